// The search of the whole textbook, timed: building the index of a course (reading and
// parsing its pages included) and answering queries as the find bar asks them (the 20 best
// matches with their snippets and the words to find in the page), for the sample course,
// for one ten times its size, and for that one with a whole book saved as one 5 MB page.
//   bench-search --content DIR [--scale N] [--builds N] [--passes N] [--markdown]
#include "search/PageText.h"
#include "search/SearchIndex.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
// Single words and their other forms, pairs, a short stem, a Latin word and a miss.
// clang-format off
const QStringList kQueries{
    "модели", "моделей", "моделирование", "анимация", "анимации персонажа", "скелетную анимацию",
    "камеры", "освещение сцены", "текстурные координаты", "сплайн", "NURBS", "зачёт", "зачет",
    "трассировка лучей", "ключевые кадры", "частицы", "булевы операции", "Фонга", "кадр",
    "интерьер", "вершины рёбра грани", "кашалот",
};
// clang-format on

double percentile(std::vector<double> v, double p)
{
    // Sorts its own copy and interpolates between neighbours, so the caller's order stays as it
    // was. With five values and p = 0.95, at is 3.8 and the result lies 0.8 of the way from v[3]
    // to v[4]. The list must hold at least one value.
    std::sort(v.begin(), v.end());
    const double at = p * double(v.size() - 1);
    const auto lo = std::size_t(at);
    const auto hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

std::vector<search::Source> pagesIn(const QString& folder)
{
    std::vector<search::Source> out;
    QDir dir(folder);
    // Sorting by name gives the same page order on each run, and with it the same pairs of pages
    // in biggerCourse().
    for (const QString& f : dir.entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name))
        out.push_back({dir.filePath(f), QStringLiteral("Form9"), QStringLiteral("c")});
    return out;
}

// A course ten times the sample: each page's sentences mixed with another page's, written
// out as pages of their own, so that the words and their spread grow as a course's would.
std::vector<search::Source> biggerCourse(const QString& sample, int scale, const QString& out)
{
    std::vector<QStringList> sentences;
    for (const search::Source& s : pagesIn(sample)) {
        QFile f(s.path);
        (void)f.open(QIODevice::ReadOnly);
        // The lookbehind leaves the full stop, question or exclamation mark on its sentence and
        // takes only the blanks after it as the separator.
        sentences.push_back(search::extractText(f.readAll())
                                .text.split(QRegularExpression(QStringLiteral("(?<=[.?!])\\s+"))));
    }
    const int n = int(sentences.size());
    std::vector<search::Source> pages;
    for (int k = 0; k < scale; ++k) {
        for (int i = 0; i < n; ++i) {
            const QStringList& a = sentences[std::size_t(i)];
            // The partner page changes with both i and k: of 10 pages, page 2 is mixed with page 5
            // in copy 0 and with page 0 in copy 1.
            const QStringList& b = sentences[std::size_t((i * 7 + k * 5 + 1) % n)];
            QString body;
            for (int j = 0; j < std::max(a.size(), b.size()); ++j) {
                // Even copies take even-numbered sentences from a and odd ones from b; odd copies
                // do it the other way round, so two copies of a page differ. Once a has run out,
                // its turns go to b.
                if ((j + k) % 2 == 0 && j < a.size())
                    body += QStringLiteral("<p>") + a[j].toHtmlEscaped() + QStringLiteral("</p>\n");
                else if (j < b.size())
                    body += QStringLiteral("<p>") + b[j].toHtmlEscaped() + QStringLiteral("</p>\n");
            }
            const QString path = QStringLiteral("%1/c%2_%3.htm").arg(out).arg(k).arg(i);
            QFile f(path);
            (void)f.open(QIODevice::WriteOnly);
            f.write(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1 %2</title></head>"
                                   "<body>%3</body></html>")
                        .arg(a.value(0).left(60).toHtmlEscaped())
                        .arg(k)
                        .arg(body)
                        .toUtf8());
            pages.push_back({path, QStringLiteral("Form9"), QStringLiteral("c")});
        }
    }
    return pages;
}

// A whole book saved from Word as one page of about `bytes`: the sample's sentences over and
// over, beside the bigger course.
search::Source bookPage(const std::vector<search::Source>& course, qint64 bytes, const QString& out)
{
    QString body;
    for (std::size_t i = 0; qint64(body.size()) * 2 < bytes; i = (i + 1) % course.size()) {
        QFile f(course[i].path);
        (void)f.open(QIODevice::ReadOnly);
        body += QStringLiteral("<p>") + search::extractText(f.readAll()).text.toHtmlEscaped()
            + QStringLiteral("</p>\n");
    }
    const QString path = out + QStringLiteral("/book.htm");
    QFile f(path);
    (void)f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Книга</title></head>"
                           "<body>%1</body></html>")
                .arg(body)
                .toUtf8());
    return {path, QStringLiteral("Form9"), QStringLiteral("c")};
}

// Times are in milliseconds. The percentiles and the maximum are of single queries over all the
// passes, while indexMs is the median of whole builds.
struct Figures {
    int pages = 0;
    double indexMs = 0;
    double p50 = 0, p95 = 0, max = 0;
    int queries = 0;
};

// Times the builds first and then puts the queries to the index the last build left. Both counts
// must be at least 1, since percentile() and max_element need a value.
Figures measure(
    const std::vector<search::Source>& sources, const QString& root, int builds, int passes)
{
    Figures f;
    std::vector<double> indexTimes;
    search::SearchIndex index;
    for (int b = 0; b < builds; ++b) {
        QElapsedTimer t;
        t.start();
        // The assignment falls inside the timed span, together with whatever it costs to replace
        // the index of the build before.
        index = search::SearchIndex::build(sources, root);
        indexTimes.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    f.pages = int(index.pages().size());
    f.indexMs = percentile(indexTimes, 0.5);
    std::vector<double> queryTimes;
    std::size_t answers = 0;
    for (int p = 0; p < passes; ++p) {
        for (const QString& q : kQueries) {
            QElapsedTimer t;
            t.start();
            // The sizes are added up so that a run in which no query matches is reported below;
            // its times would say little about a real search.
            answers += index.find(q).size();
            queryTimes.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    f.queries = int(queryTimes.size());
    f.p50 = percentile(queryTimes, 0.5);
    // With 20 passes over the 22 queries there are 440 times, and the 95th percentile falls at
    // 417.05, just past the 418th smallest.
    f.p95 = percentile(queryTimes, 0.95);
    f.max = *std::max_element(queryTimes.begin(), queryTimes.end());
    if (answers == 0)
        std::fprintf(stderr, "bench-search: no query found anything\n");
    return f;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addOption({"content", "the sample content root (holding 1/)", "dir"});
    cli.addOption({"scale", "how many times the sample the bigger course is", "n", "10"});
    cli.addOption({"builds", "index builds timed", "n", "5"});
    cli.addOption({"passes", "passes over the queries", "n", "20"});
    cli.addOption({"markdown", "print rows for RESULTS.md"});
    cli.process(app);
    const QString sample = cli.value("content") + QStringLiteral("/1");
    if (pagesIn(sample).empty()) {
        std::fprintf(stderr, "bench-search: no pages in %s\n", qPrintable(sample));
        return 1;
    }
    const int scale = cli.value("scale").toInt();
    QTemporaryDir tmp;
    const Figures small = measure(pagesIn(sample), cli.value("content"),
        cli.value("builds").toInt(), cli.value("passes").toInt());
    std::vector<search::Source> course = biggerCourse(sample, scale, tmp.path());
    const Figures big
        = measure(course, tmp.path(), cli.value("builds").toInt(), cli.value("passes").toInt());
    course.push_back(bookPage(course, qint64(5) * 1024 * 1024, tmp.path()));
    const Figures book
        = measure(course, tmp.path(), cli.value("builds").toInt(), cli.value("passes").toInt());

    const auto row = [&](const char* what, const Figures& f) {
        if (cli.isSet("markdown")) {
            std::printf("| Search: index of %s, %d pages (median of %s builds) | %.0f ms | | | "
                        "after the hand-over, in a worker thread | |\n",
                what, f.pages, qPrintable(cli.value("builds")), f.indexMs);
            std::printf(
                "| Search: a query of %s, 20 best with snippets (%d queries) | median %.1f ms, "
                "95th %.1f ms, max %.1f ms | | | 95th < 50 ms | %s |\n",
                what, f.queries, f.p50, f.p95, f.max, f.p95 < 50 ? "met" : "**missed**");
        } else {
            std::printf(
                "%s: %d pages, index %.1f ms; query median %.2f ms, 95th %.2f ms, max %.2f ms "
                "(%d queries)\n",
                what, f.pages, f.indexMs, f.p50, f.p95, f.max, f.queries);
        }
    };
    row("the sample course", small);
    const QByteArray bigger = QStringLiteral("a course %1 times the sample").arg(scale).toUtf8();
    row(bigger.constData(), big);
    const QByteArray withBook = bigger + " and a 5 MB page";
    row(withBook.constData(), book);
    return big.p95 < 50 && book.p95 < 50 ? 0 : 2;
}
