#pragma once

#include "web/TextbookSearch.h"

#include <QListView>

class QStandardItemModel;

namespace platform {

// The matches of a search of the whole textbook, listed under the find field: each with
// its page's title, the screen that shows it and a snippet with the words marked.
class SearchResultList final : public QListView {
    Q_OBJECT
public:
    explicit SearchResultList(QWidget* parent);

    void setMatches(const std::vector<TextbookMatch>& matches);
    int count() const;
    // The id of the match at a row (the current one when none is given), -1 if none.
    int idAt(int row) const;
    int currentId() const;
    int currentRow() const;
    // Moves the current row by one, wrapping round.
    void step(int by);
    // Enough height for a few rows; the rest scroll.
    QSize sizeHint() const override;
    // The row's plain text, for tests and screen readers: title, screen, snippet.
    QString rowText(int row) const;

signals:
    void chosen(int id);

private:
    QStandardItemModel* m_model;
};

} // namespace platform
