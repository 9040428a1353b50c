#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

// One page that answers a search of the whole textbook, as the find bar lists it.
struct TextbookMatch {
    int id = -1; // the search's own; handed back to open()
    QString title; // the page's title
    QString screen; // the caption of the screen that shows it
    QString snippet; // HTML: escaped text, the words that matched between <b> and </b>
};

// The search of the whole textbook as every browser view's find bar reaches it. The
// program has one (installTextbookSearch); without it the find bar searches its page only.
class TextbookSearch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the textbook's pages are read: until then find() has nothing to answer with.
    virtual bool isReady() const = 0;
    // Best first; empty until ready.
    virtual std::vector<TextbookMatch> find(const QString& query) = 0;
    // The same handed to `answer` on this object's thread once found; here at once. A search
    // that takes long finds elsewhere, so that the field takes the next key meanwhile; the
    // caller drops an answer to a query its field no longer holds.
    using Answer = std::function<void(std::vector<TextbookMatch>)>;
    virtual void findThen(const QString& query, const Answer& answer) { answer(find(query)); }
    // Shows the screen that owns the match's page, with the page in its view and the
    // query's words found in it.
    virtual void open(int id, const QString& query) = 0;

signals:
    // Once, when the pages are read.
    void ready();
};

// Installed by the program before it creates its screens, and removed before it ends.
void installTextbookSearch(TextbookSearch* search);
TextbookSearch* textbookSearch();

} // namespace platform
