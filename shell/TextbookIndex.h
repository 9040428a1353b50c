#pragma once

#include "search/SearchIndex.h"
#include "web/TextbookSearch.h"

#include <QHash>
#include <QString>
#include <QThreadPool>
#include <optional>
#include <vector>

namespace platform {
class Form;
}

// The pages the screens open of their own, under the content root, each with the screen
// that owns it; found as the views find them where the name differs in letter case.
std::vector<search::Source> textbookSources(const QString& root);

// The search of the whole textbook the program's find bars reach: the pages are read in
// a worker thread once the main menu has first been shown, so start-up does not wait for
// them; a chosen match is shown by the screen that owns its page.
class TextbookIndex final : public platform::TextbookSearch {
    Q_OBJECT
public:
    using platform::TextbookSearch::TextbookSearch;

    // Reads the pages in a worker thread; `ready` comes on this object's thread. Only the
    // first call reads.
    void start(std::vector<search::Source> sources, const QString& root);
    // Starts when the menu is first shown: after the splash has handed over to it.
    void startAfterHandOver(platform::Form& menu);

    bool isReady() const override { return m_index.has_value(); }
    std::vector<platform::TextbookMatch> find(const QString& query) override;
    // In a worker thread, one query at a time: while one runs, only the newest waits.
    void findThen(const QString& query, const Answer& answer) override;
    void open(int id, const QString& query) override;

    const search::SearchIndex* index() const { return m_index ? &*m_index : nullptr; }

private:
    void take(search::SearchIndex index);
    std::vector<platform::TextbookMatch> listed(const std::vector<search::Match>& matches);
    void runPending();

    bool m_started = false;
    std::optional<search::SearchIndex> m_index;
    // The word each page of the last answer was listed for, by page.
    QHash<int, QString> m_words;
    std::optional<std::pair<QString, Answer>> m_pending;
    bool m_running = false;
    // Last, so that it goes first: its query ends before the index it reads is gone.
    QThreadPool m_queries;
};
