// Xapian's headers use words that Qt's headers define as macros: they come first.
#include <xapian.h>

#include "search/SearchIndex.h"

#include "files/ContentNames.h"
#include "search/DocumentText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <optional>
#include <set>

namespace search {

namespace {
// Off by default: QT_LOGGING_RULES='textbook.*=true' shows what a course met.
Q_LOGGING_CATEGORY(lcSearch, "textbook.search", QtCriticalMsg)
// A title word counts as much as this many words of the text.
constexpr unsigned kTitleWeight = 5;
// Longer words made from a query word ("моделирование" for "модели") count for this
// share of the word itself, so that they come after its own forms.
constexpr double kLongerWordShare = 0.3;
// How many of the longer words one query word takes in, the most frequent first.
constexpr Xapian::termcount kLongerWords = 50;
// Shorter stems would take in unrelated words.
constexpr int kLongerWordStem = 4;
// Far more links than a page holds: each link is looked up, and a page of a million links to
// nowhere would else cost minutes.
constexpr qsizetype kMaxLinksPerPage = 2000;
// Bytes of text around the words; two bytes make a Cyrillic letter.
constexpr size_t kSnippetBytes = 320;
// Longer texts have their snippet taken from the first good piece, and the words to find
// in the page looked for near their start first.
constexpr qsizetype kExhaustiveSnippetChars = qsizetype(256) * 1024;
// Far more pages than a course holds; a folder of generated pages stops here.
constexpr std::size_t kMaxPages = 20000;

// The Russian stemmer, with ё read as е, for the texts as they stand: the snippets are
// cut from the page's own text, where the words keep their ё.
class RussianStem final : public Xapian::StemImplementation {
public:
    std::string operator()(const std::string& word) override
    {
        std::string w = word;
        for (std::size_t at = 0; (at = w.find("\xD1\x91", at)) != std::string::npos;)
            w.replace(at, 2, "\xD0\xB5");
        return m_russian(w);
    }
    std::string get_description() const override { return "russian, ё as е"; }

private:
    Xapian::Stem m_russian{"russian"};
};

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString fromUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing;
}

// The words of a text as they stand, in order.
template <class F> void forEachWord(const QString& text, F&& f)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        while (i < n && !isWordChar(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && isWordChar(text[i]))
            ++i;
        if (i > start && !f(QStringView(text).mid(start, i - start)))
            return;
    }
}

QString escaped(const QString& s)
{
    return s.toHtmlEscaped();
}
} // namespace

QString normalised(const QString& text)
{
    QString s = text.toLower();
    s.replace(QChar(0x0451), QChar(0x0435));
    return s;
}

struct SearchIndex::Data {
    Xapian::WritableDatabase db{std::string(), Xapian::DB_BACKEND_INMEMORY};
    Xapian::Stem stem{new RussianStem};
    Xapian::TermGenerator terms;
    std::vector<Page> pages;
    std::vector<QString> texts;

    Data()
    {
        terms.set_stemmer(stem);
        terms.set_stemming_strategy(Xapian::TermGenerator::STEM_SOME);
    }

    struct QueryWord {
        std::string raw; // lower case, ё as е
        std::string stem; // empty where the word is not stemmed (it starts with a digit)
        bool longer = false;
    };

    std::vector<QueryWord> parse(const QString& query)
    {
        std::vector<QueryWord> words;
        forEachWord(normalised(query), [&](QStringView w) {
            QueryWord q;
            q.raw = utf8(w.toString());
            if (w.front().isLetter()) {
                q.stem = stem(q.raw);
                q.longer = fromUtf8(q.stem).size() >= kLongerWordStem;
            }
            words.push_back(std::move(q));
            return true;
        });
        return words;
    }

    static Xapian::Query wordQuery(const QueryWord& w)
    {
        if (w.stem.empty())
            return Xapian::Query(w.raw);
        // The form as typed weighs a little more than the other forms of the word.
        std::vector<Xapian::Query> forms{Xapian::Query("Z" + w.stem), Xapian::Query(w.raw)};
        if (w.longer)
            forms.emplace_back(Xapian::Query::OP_SCALE_WEIGHT,
                Xapian::Query(Xapian::Query::OP_WILDCARD, "Z" + w.stem, kLongerWords,
                    Xapian::Query::WILDCARD_LIMIT_MOST_FREQUENT),
                kLongerWordShare);
        return Xapian::Query(Xapian::Query::OP_OR, forms.begin(), forms.end());
    }

    // How many pages hold a query word in any of its forms: the fewer, the more it says.
    Xapian::doccount frequency(const QueryWord& w) const
    {
        return db.get_termfreq(w.stem.empty() ? w.raw : "Z" + w.stem);
    }

    // What to look for in the page once it is shown, as the page writes it: the query's
    // words where they stand side by side in the text; else the first form of its rarest
    // word that the text holds; else a longer word made from one of them.
    QString wordsInText(const QString& text, const std::vector<QueryWord>& words)
    {
        struct Token {
            qsizetype start, end;
            int exact = -1; // the query word it is a form of
            int longer = -1; // the query word it is made from
        };
        std::set<std::string> distinct;
        for (const QueryWord& q : words)
            distinct.insert(q.raw);
        // For one word the first of its forms is the answer: a long text is read no further.
        const bool single = distinct.size() == 1;
        std::vector<Token> tokens;
        QHash<QString, std::string> stems;
        forEachWord(text, [&](QStringView w) {
            const QString n = normalised(w.toString());
            auto it = stems.find(n);
            if (it == stems.end())
                it = stems.insert(n, stem(utf8(n)));
            const std::string& s = *it;
            const std::string raw = utf8(n);
            Token t{w.data() - text.data(), w.data() - text.data() + w.size()};
            for (int i = 0; i < int(words.size()); ++i) {
                const QueryWord& q = words[std::size_t(i)];
                if ((!q.stem.empty() && s == q.stem) || raw == q.raw) {
                    t.exact = i;
                    break;
                }
                if (t.longer < 0 && q.longer && s.compare(0, q.stem.size(), q.stem) == 0)
                    t.longer = i;
            }
            tokens.push_back(t);
            return !(single && t.exact >= 0);
        });

        if (!single) {
            // A run of answering words, parted by blanks only, that holds every query word.
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                std::set<std::string> seen;
                for (std::size_t j = i; j < tokens.size() && tokens[j].exact >= 0; ++j) {
                    if (j > i
                        && !text.mid(tokens[j - 1].end, tokens[j].start - tokens[j - 1].end)
                                .trimmed()
                                .isEmpty())
                        break;
                    seen.insert(words[std::size_t(tokens[j].exact)].raw);
                    if (seen.size() == distinct.size())
                        return text.mid(tokens[i].start, tokens[j].end - tokens[i].start);
                }
            }
        }
        std::vector<int> order(words.size());
        for (int i = 0; i < int(order.size()); ++i)
            order[std::size_t(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return frequency(words[std::size_t(a)]) < frequency(words[std::size_t(b)]);
        });
        for (int i : order)
            for (const Token& t : tokens)
                if (t.exact == i)
                    return text.mid(t.start, t.end - t.start);
        for (const Token& t : tokens)
            if (t.longer >= 0)
                return text.mid(t.start, t.end - t.start);
        return {};
    }
};

SearchIndex::SearchIndex()
    : d(std::make_unique<Data>())
{
}

SearchIndex::~SearchIndex() = default;
SearchIndex::SearchIndex(SearchIndex&&) noexcept = default;
SearchIndex& SearchIndex::operator=(SearchIndex&&) noexcept = default;

const std::vector<Page>& SearchIndex::pages() const
{
    return d->pages;
}

void SearchIndex::add(const Source& source, const PageText& text, bool linked)
{
    Xapian::Document doc;
    d->terms.set_document(doc);
    // No query asks where the words stand (the snippets and the words to find are cut from
    // the text itself), and the in-memory index keeps a word's positions at a cost that grows
    // with the square of its count: a page of one word written a million times took minutes.
    d->terms.index_text_without_positions(utf8(normalised(text.title)), kTitleWeight);
    d->terms.index_text_without_positions(utf8(normalised(text.text)));
    d->db.add_document(doc);
    d->pages.push_back({source.path, source.owner, source.caption,
        text.title.isEmpty() ? QFileInfo(source.path).fileName() : text.title, linked, {}, {},
        DocumentKind::Page});
    d->texts.push_back(text.text);
}

std::vector<Match> SearchIndex::find(const QString& query, int limit) const
{
    std::vector<Match> out;
    const std::vector<Data::QueryWord> words = d->parse(query);
    if (words.empty() || d->pages.empty() || limit <= 0)
        return out;
    std::vector<Xapian::Query> parts;
    parts.reserve(words.size());
    for (const auto& w : words)
        parts.push_back(Data::wordQuery(w));

    Xapian::Enquire enquire(d->db);
    enquire.set_query(Xapian::Query(Xapian::Query::OP_AND, parts.begin(), parts.end()));
    Xapian::MSet mset = enquire.get_mset(0, Xapian::doccount(limit));
    // No page has all the words: the pages with most of them.
    if (mset.empty() && parts.size() > 1) {
        enquire.set_query(Xapian::Query(Xapian::Query::OP_OR, parts.begin(), parts.end()));
        mset = enquire.get_mset(0, Xapian::doccount(limit));
    }
    for (auto it = mset.begin(); it != mset.end(); ++it) {
        const int page = int(*it) - 1;
        const QString& text = d->texts[std::size_t(page)];
        Match m;
        m.page = page;
        m.weight = it.get_weight();
        // A whole book in one page: the first good piece, not the best of all of them.
        const unsigned exhaustive = text.size() > kExhaustiveSnippetChars
            ? 0u
            : unsigned(Xapian::MSet::SNIPPET_EXHAUSTIVE);
        m.snippet = fromUtf8(mset.snippet(utf8(text), kSnippetBytes, d->stem,
            Xapian::MSet::SNIPPET_BACKGROUND_MODEL | exhaustive, "<b>", "</b>", "…"));
        // In a whole book the words are looked for near its start first.
        if (text.size() > kExhaustiveSnippetChars)
            m.word = d->wordsInText(text.left(kExhaustiveSnippetChars), words);
        if (m.word.isEmpty())
            m.word = d->wordsInText(text, words);
        if (m.word.isEmpty())
            m.word = d->wordsInText(d->pages[std::size_t(page)].title, words);
        if (m.snippet.isEmpty())
            m.snippet = escaped(text.left(160));
        out.push_back(std::move(m));
    }
    return out;
}

namespace {
// A page of the course, read as the views read one: only a file that is, once every link in
// its path is followed, inside the content folder; at most kMaxPageBytes of it, so that a
// page of any size costs the index a bounded time and memory. Slide shows and PDFs are read
// for their text, within their own bounds.
std::optional<PageText> readPage(const QString& path, const QByteArray& root)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (!files::isInside(root, bytes)) {
        qCInfo(lcSearch) << "page not read, outside the content folder:" << path;
        return std::nullopt;
    }
    if (!QFileInfo(path).isFile()) {
        qCInfo(lcSearch) << "page not read, no such file:" << path;
        return std::nullopt;
    }
    switch (documentKind(path)) {
    case DocumentKind::SlideShow:
        return slideShowText(path);
    case DocumentKind::Pdf:
        return pdfText(path);
    case DocumentKind::Page:
        break;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCInfo(lcSearch) << "page not read:" << path << f.errorString();
        return std::nullopt;
    }
    // One byte more than the bound tells the reader the page goes on.
    return extractText(f.read(kMaxPageBytes + 1));
}

// The page of the course a link leads to, found as the views find it (letter case aside,
// windows-1251 names), or nothing: other sites, anchors in the same page, pages outside the
// content root and files that are not pages, slide shows or PDFs are not followed.
QString linkedPage(const QString& from, const QString& link, const QByteArray& root)
{
    const QUrl url = QUrl::fromEncoded(link.trimmed().toUtf8());
    if (!url.isValid() || (!url.scheme().isEmpty() && url.scheme() != QLatin1String("file")))
        return {};
    const QUrl target = files::fileUrl(QFile::encodeName(from)).resolved(url);
    const QByteArray path = target.path(QUrl::FullyEncoded).toLatin1();
    QByteArray top = files::fileUrl(root).path(QUrl::FullyEncoded).toLatin1();
    if (!top.endsWith('/'))
        top += '/';
    if (!target.isLocalFile() || !path.startsWith(top))
        return {};
    const std::optional<QByteArray> found = files::resolveEncodedPath(root, path.mid(top.size()));
    if (!found)
        return {};
    QString name = QFile::decodeName(*found);
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html")
        && documentKind(name) == DocumentKind::Page)
        return {};
    return name;
}

QString key(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}
} // namespace

SearchIndex SearchIndex::build(const std::vector<Source>& sources, const QString& root)
{
    const QByteArray rootBytes = QFile::encodeName(QDir::cleanPath(root));
    SearchIndex index;
    QSet<QString> seen;
    struct Pending {
        Source source; // the screen's page the chain began at; path: the page to read
        bool linked;
        QString frameset;
        QString frame;
    };
    std::deque<Pending> queue;
    QSet<QString> queued;
    for (const Source& s : sources)
        queue.push_back({s, false, {}, {}});
    while (!queue.empty() && index.d->pages.size() < kMaxPages) {
        Pending p = std::move(queue.front());
        queue.pop_front();
        if (seen.contains(key(p.source.path)))
            continue;
        const std::optional<PageText> text = readPage(p.source.path, rootBytes);
        if (!text)
            continue;
        seen.insert(key(p.source.path));
        index.add(p.source, *text, p.linked);
        index.d->pages.back().kind = documentKind(p.source.path);
        index.d->pages.back().frameset = p.frameset;
        index.d->pages.back().frame = p.frame;
        qsizetype looked = 0;
        for (const Reference& r : text->references) {
            if (r.kind != ReferenceKind::Link && r.kind != ReferenceKind::Frame)
                continue;
            if (++looked > kMaxLinksPerPage)
                break;
            const QString path = linkedPage(p.source.path, r.address, rootBytes);
            if (path.isEmpty())
                continue;
            // Each page waits once: pages that all link each other would else queue each
            // other over and over.
            const QString k = key(path);
            if (seen.contains(k) || queued.contains(k))
                continue;
            queued.insert(k);
            Pending next{{path, p.source.owner, p.source.caption}, true, {}, {}};
            const QString target = r.target.toLower();
            if (r.kind == ReferenceKind::Frame) {
                // Nested framesets are shown by the outermost, which holds every frame.
                next.frameset = p.frameset.isEmpty() ? p.source.path : p.frameset;
                next.frame = r.target;
            } else if (target.isEmpty() || target == QLatin1String("_self")) {
                next.frameset = p.frameset;
                next.frame = p.frame;
            } else if (!target.startsWith(QLatin1Char('_')) && !p.frameset.isEmpty()) {
                // A table of contents that opens its pages in the frame beside it.
                next.frameset = p.frameset;
                next.frame = r.target;
            }
            queue.push_back(std::move(next));
        }
    }
    return index;
}

} // namespace search
