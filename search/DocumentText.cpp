/*
 * Turns a slide show or a PDF into a PageText with a title, the words and a mark telling whether
 * reading stopped early. slideShowText first lists the package's entries, then inflates the
 * properties and the slides one at a time through readEntry, and passes the XML to documentTitle
 * and slideText. pdfText has Poppler do the decoding and joins the text page by page. Both give
 * nothing when the file does not open as their kind; once reading has begun, a bound that is
 * reached keeps the text gathered so far and sets `partial`. Time is looked at between slides or
 * pages, so one already begun is finished.
 */
#include "search/DocumentText.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <memory>
#include <poppler-document.h>
#include <poppler-page.h>
#include <zip.h>

namespace search {

DocumentKind documentKind(const QString& path)
{
    // Only what follows the last dot counts, in either case: "week.2.PPTX" gives "pptx". The file
    // itself is not opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ppsx") || suffix == QLatin1String("pptx"))
        return DocumentKind::SlideShow;
    if (suffix == QLatin1String("pdf"))
        return DocumentKind::Pdf;
    return DocumentKind::Page;
}

namespace {
struct ZipClose {
    // Discarding frees the archive without writing anything back, which suits one opened for
    // reading only.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// At most `limit` bytes of an entry, whatever its header says it holds; nothing where it
// does not inflate. `partial` tells that it went on past the limit.
std::optional<QByteArray> readEntry(zip_t* archive, zip_uint64_t index, qint64 limit, bool& partial)
{
    std::unique_ptr<zip_file_t, ZipFileClose> f(zip_fopen_index(archive, index, 0));
    if (!f)
        return std::nullopt;
    QByteArray out;
    char buffer[64 * 1024];
    // The loop goes on at exactly `limit` bytes, since only one more read tells a full entry from
    // a longer one. With a 4 MiB limit and full 64 KiB reads, 64 reads reach the limit; the 65th
    // returns 0 for an entry that ends there, or brings bytes that are then cut off. The excess
    // held is never more than one buffer.
    while (out.size() <= limit) {
        const zip_int64_t n = zip_fread(f.get(), buffer, sizeof buffer);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return out;
        out.append(buffer, qsizetype(n));
    }
    partial = true;
    out.truncate(qsizetype(limit));
    return out;
}

// The words of a slide: the text runs (<a:t>) of each paragraph (<a:p>) joined, paragraphs
// on their own lines.
QString slideText(const QByteArray& xml)
{
    // Broken or cut XML puts the reader at its end, so the words before the break are kept.
    QXmlStreamReader reader(xml);
    QString text;
    QString paragraph;
    bool inRun = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (reader.qualifiedName() == QLatin1String("a:t"))
                inRun = true;
            else if (reader.qualifiedName() == QLatin1String("a:br"))
                paragraph += QLatin1Char(' ');
            break;
        case QXmlStreamReader::EndElement:
            if (reader.qualifiedName() == QLatin1String("a:t")) {
                inRun = false;
            } else if (reader.qualifiedName() == QLatin1String("a:p")) {
                if (!paragraph.trimmed().isEmpty())
                    text += paragraph.trimmed() + QLatin1Char('\n');
                paragraph.clear();
            }
            break;
        case QXmlStreamReader::Characters:
            // Indentation between elements arrives as characters too; only what stands inside a
            // run is text.
            if (inRun)
                paragraph += reader.text();
            break;
        default:
            break;
        }
    }
    // A slide cut inside a paragraph never reaches its closing tag, so the words still held are
    // added here.
    if (!paragraph.trimmed().isEmpty())
        text += paragraph.trimmed() + QLatin1Char('\n');
    return text;
}

QString documentTitle(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement
            && reader.qualifiedName() == QLatin1String("dc:title"))
            return reader.readElementText(QXmlStreamReader::SkipChildElements).simplified();
    return {};
}

// "ppt/slides/slide12.xml": 12; else 0.
int slideNumber(const char* name)
{
    static constexpr char prefix[] = "ppt/slides/slide";
    const QByteArray n(name);
    if (!n.startsWith(prefix) || !n.endsWith(".xml"))
        return 0;
    bool ok = false;
    // `sizeof prefix` counts the closing zero, hence the 1 taken off: for
    // "ppt/slides/slide12.xml", 22 characters long, this takes 22 - 16 - 4 = 2 characters from
    // position 16, "12".
    const int number
        = n.mid(sizeof prefix - 1, n.size() - qsizetype(sizeof prefix - 1) - 4).toInt(&ok);
    return ok && number > 0 ? number : 0;
}
} // namespace

std::optional<PageText> slideShowText(const QString& path)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipClose> archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return std::nullopt;
    const QDeadlineTimer deadline{kPageTimeMs};
    PageText page;
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    if (entries < 0)
        return std::nullopt;
    if (entries > kMaxSlideShowEntries)
        page.partial = true;
    // Ordered by slide number, not by place in the archive, so slide 10 follows slide 2. Of two
    // entries with the same number the first is kept.
    std::map<int, zip_uint64_t> slides;
    std::optional<zip_uint64_t> core;
    for (zip_int64_t i = 0; i < std::min<zip_int64_t>(entries, kMaxSlideShowEntries); ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), 0);
        if (!name)
            continue;
        if (const int n = slideNumber(name))
            slides.emplace(n, zip_uint64_t(i));
        else if (qstrcmp(name, "docProps/core.xml") == 0)
            core = zip_uint64_t(i);
    }
    // A package with no slide is some other document, or no presentation at all.
    if (slides.empty())
        return std::nullopt;
    qint64 budget = kMaxSlideShowBytes;
    if (core) {
        bool cut = false;
        if (const auto xml = readEntry(archive.get(), *core, kMaxSlideBytes, cut)) {
            page.title = documentTitle(*xml);
            budget -= xml->size();
        }
    }
    for (const auto& [number, index] : slides) {
        // The budget is shared: if nothing else were charged to it, eight slides of 4 MiB would
        // use up the 32 MiB, and a ninth would mark the text as partial.
        if (deadline.hasExpired() || budget <= 0) {
            page.partial = true;
            break;
        }
        bool cut = false;
        const auto xml = readEntry(archive.get(), index, std::min(kMaxSlideBytes, budget), cut);
        if (!xml)
            continue;
        page.partial = page.partial || cut;
        budget -= xml->size();
        page.text += slideText(*xml);
    }
    return page;
}

std::optional<PageText> pdfText(const QString& path)
{
    const QFileInfo info(path);
    // The size is checked before Poppler loads anything.
    if (!info.isFile() || info.size() > kMaxPdfBytes)
        return std::nullopt;
    // Poppler tells of every fault of a damaged file on the standard error: not ours to show.
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
    if (!doc || doc->is_locked())
        return std::nullopt;
    const QDeadlineTimer deadline{kPageTimeMs};
    PageText page;
    // The UTF-8 comes as a byte array with no closing zero, so its length must be passed along.
    const auto title = doc->info_key("Title").to_utf8();
    page.title = QString::fromUtf8(title.data(), qsizetype(title.size())).simplified();
    const int pages = doc->pages();
    page.partial = pages > kMaxPdfPages;
    for (int i = 0; i < std::min(pages, kMaxPdfPages); ++i) {
        if (deadline.hasExpired() || page.text.size() > kMaxPageBytes) {
            page.partial = true;
            break;
        }
        const std::unique_ptr<poppler::page> p(doc->create_page(i));
        if (!p)
            continue;
        const auto text = p->text().to_utf8();
        page.text += QString::fromUtf8(text.data(), qsizetype(text.size()));
        // Keeps the last word of a page apart from the first word of the next.
        page.text += QLatin1Char('\n');
    }
    return page;
}

} // namespace search
