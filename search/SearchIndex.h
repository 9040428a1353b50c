#pragma once

#include "search/DocumentText.h"
#include "search/PageText.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace search {

// A page to index and who shows it: the screen that owns it, named as the program names
// its screens, and that screen's window caption.
struct Source {
    QString path; // absolute local path
    QString owner; // "Form17"
    QString caption; // "Лабораторная работа №5"
};

// One page the index holds.
struct Page {
    QString path;
    QString owner;
    QString caption;
    QString title;
    // Reached through a link of another page of the same owner rather than named by a screen.
    bool linked = false;
    // A page shown in a frame: the frameset document it is shown in and the frame's name;
    // empty for a page shown on its own.
    QString frameset;
    QString frame;
    // A page, or a slide show or PDF read for its text.
    DocumentKind kind = DocumentKind::Page;
};

struct Match {
    int page = -1; // index into SearchIndex::pages()
    double weight = 0;
    // A piece of the page's text around the words, as HTML: the text escaped, each word
    // that matched between <b> and </b>.
    QString snippet;
    // What to look for in the page once it is shown, as the page writes it: the query's
    // words where they stand together, else the first form of its rarest word.
    QString word;
};

// The whole textbook's text in memory, searched with Russian morphology: a query word
// finds every form of it ("модели": "модель", "моделей"), longer words made from it later
// ("моделирование"); case and ё/е do not matter. Built once, then only read: queries may
// come from any one thread at a time.
class SearchIndex {
public:
    SearchIndex();
    ~SearchIndex();
    SearchIndex(SearchIndex&&) noexcept;
    SearchIndex& operator=(SearchIndex&&) noexcept;

    // Reads the sources and the pages under the content root that they reach through frames,
    // iframes and links, to any depth, nearest first: a page reached twice belongs to the
    // first that names it. Unreadable pages, and pages that lie outside the content root once
    // the links in their path are followed, are left out; a page is read in part past the
    // bounds of PageText.h.
    static SearchIndex build(const std::vector<Source>& sources, const QString& root);

    void add(const Source& source, const PageText& text, bool linked = false);
    const std::vector<Page>& pages() const;
    // Best first, at most `limit`.
    std::vector<Match> find(const QString& query, int limit = 20) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// The words of a query as the index takes them: lower case, ё as е.
QString normalised(const QString& text);

} // namespace search
