/*
 * Walks a course from its start pages through links and frames, and gathers findings on pages
 * whose bytes contradict their declared type or charset, and on addresses that lead nowhere,
 * outside the root or to files others cannot read. checkReferences drives the walk: it takes a
 * page off a queue, resolves each address to a path on disk, checks that file once and queues it
 * if it is a page itself. checkPageContent judges one page alone and is also applied to the pages
 * met on the way. Two sets carry the state: pages already queued, and files or addresses already
 * reported.
 */
#include "checker/References.h"

#include "files/AuthorPaths.h"
#include "files/ContentNames.h"
#include "files/NameReadings.h"
#include "files/PageCharset.h"
#include "search/PageText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <deque>
#include <sys/stat.h>

namespace checker {

namespace {

// Far more than any course holds; a folder of generated pages stops here.
constexpr int kMaxPages = 20000;
// Far more than a page holds: each is looked up, and a missing one compared with every name
// of its folder.
constexpr int kMaxReferencesPerPage = 2000;
// A page is read up to this size (a whole book saved from Word is a few MB).
constexpr qint64 kMaxPageBytes = qint64(64) * 1024 * 1024;

// Returns at most the first kMaxPageBytes bytes. A file that cannot be opened gives an empty
// array, the same as an empty file, so callers cannot tell the two apart here; for linked files
// checkFile does that.
QByteArray readPage(const QByteArray& path)
{
    QFile f(files::textPath(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(kMaxPageBytes);
}

// The slash at the end of the prefix keeps a sibling out: with root "/c/course",
// "/c/course2/a.htm" does not match. A path that is not under the root comes back unchanged, still
// absolute.
QByteArray relativeTo(const QByteArray& root, const QByteArray& path)
{
    const QByteArray prefix = root.endsWith('/') ? root : root + '/';
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

// Decides by the ending alone, in any letter case, so "INDEX.HTM" counts. The file itself is not
// opened.
bool isPageName(const QByteArray& path)
{
    const QByteArray lower = path.toLower();
    return lower.endsWith(".htm") || lower.endsWith(".html") || lower.endsWith(".shtml")
        || lower.endsWith(".xhtml");
}

// stat follows symbolic links, so a link to a file counts as a file; a folder, a pipe or a path
// that cannot be examined does not.
bool isRegular(const QByteArray& path)
{
    struct stat st { };
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Addresses that are no file of the course: the web, mail, scripts, the page itself.
bool isNoFile(const QString& address)
{
    static const QRegularExpression scheme(
        QStringLiteral("^\\s*(https?|ftp|mailto|news|tel|javascript|vbscript|data|about|blob):"),
        QRegularExpression::CaseInsensitiveOption);
    // An empty address and "#part" both point back into the page itself, so there is nothing to
    // look up.
    const QString a = address.trimmed();
    return a.isEmpty() || a.startsWith(QLatin1Char('#')) || scheme.match(a).hasMatch();
}

// Text of a page in UTF-8 that was read as windows-1251 and written out as UTF-8 again:
// "Р—Р°РґР°РЅРёРµ" for "Задание".
bool convertedTwice(const QString& text)
{
    // Russian letters in UTF-8 start with byte D0 or D1, which windows-1251 shows as Р or С; the
    // class lists what the second byte turns into. "З" is D0 97 and becomes "Р—". Matching is
    // case-sensitive, since only the capitals stand for those lead bytes.
    static const QRegularExpression pair(QStringLiteral(
        "[РС][\\x{0402}\\x{0403}\\x{201A}\\x{0453}\\x{201E}\\x{2026}\\x{2020}\\x{2021}"
        "\\x{20AC}\\x{2030}\\x{0409}\\x{2039}\\x{040A}\\x{040C}\\x{040B}\\x{040F}\\x{0452}"
        "\\x{2018}\\x{2019}\\x{201C}\\x{201D}\\x{2022}\\x{2013}\\x{2014}\\x{2122}\\x{0459}"
        "\\x{203A}\\x{045A}\\x{045C}\\x{045B}\\x{045F}\\x{00A0}-\\x{00BF}\\x{0401}\\x{0404}"
        "\\x{0406}\\x{0407}\\x{0408}\\x{040E}\\x{0451}\\x{0454}\\x{0455}\\x{0456}\\x{0457}"
        "\\x{0458}\\x{045E}\\x{0490}\\x{0491}\\x{2116}\\x{0405}]"));
    qsizetype pairs = 0;
    for (auto it = pair.globalMatch(text); it.hasNext(); it.next())
        ++pairs;
    qsizetype cyrillic = 0;
    for (const QChar c : text)
        cyrillic += c.script() == QChar::Script_Cyrillic ? 1 : 0;
    // Ordinary text can hold a few such pairs ("Рё" in "Рёв"), so at least 8 are needed, and at
    // least one for every 4 Cyrillic letters: 8 pairs among 32 letters pass, among 33 they do not.
    return pairs >= 8 && pairs * 4 >= cyrillic;
}

QString sedHint(const QString& from, const QString& to, const QByteArray& relative)
{
    return QStringLiteral("sed -i 's/charset=%1/charset=%2/I' %3")
        .arg(from, to, shellQuoted(relative));
}

QString damageName(files::NameDamage damage)
{
    switch (damage) {
    case files::NameDamage::Cp866:
        return QStringLiteral("записано в кодировке cp866, как пишут имена старые unzip и 7-Zip");
    case files::NameDamage::Cp1251:
        return QStringLiteral(
            "записано в кодировке windows-1251, как пишут имена Samba без iocharset и unrar");
    case files::NameDamage::Cp437Utf8:
        return QStringLiteral(
            "UTF-8 прочитан как cp437, как распаковывают архивы file-roller и bsdtar");
    case files::NameDamage::UnzipOem:
        return QStringLiteral("так unzip в Debian распаковывает архивы, сделанные в Windows");
    case files::NameDamage::Decomposed:
        return QStringLiteral(
            "й и ё записаны двумя знаками: буква и значок над ней, так копирует macOS");
    }
    return {};
}

// The path's parts after the root with "." and ".." applied, as the textbook reads them.
QByteArrayList partsOf(const QByteArray& relative)
{
    QByteArrayList out;
    for (const QByteArray& p : relative.split('/')) {
        if (p.isEmpty() || p == ".")
            continue;
        if (p == "..") {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(p);
    }
    return out;
}

// The damaged names along the path the textbook found for `wanted`: each with the command
// that gives it its right name, the innermost first.
QStringList damagedNames(const QByteArray& root, const QByteArray& wanted, const QByteArray& found)
{
    const QByteArrayList want = partsOf(wanted);
    const QByteArrayList have = partsOf(relativeTo(root, found));
    QStringList out;
    // Names are compared by position, which means something only when both paths have the same
    // depth.
    if (want.size() != have.size())
        return out;
    // Innermost first, because each command names the folders as they are on disk now: with "A/B"
    // to become "a1/b1", "mv A/B A/b1" must run before "mv A a1", or its path would no longer
    // exist.
    for (qsizetype i = want.size() - 1; i >= 0; --i) {
        if (want[i] == have[i] || !files::isValidUtf8(want[i]))
            continue;
        const QString key = files::nameKey(QString::fromUtf8(want[i]));
        // A name that differs only in letter case is not damaged, so it gets no rename advice.
        if (files::isValidUtf8(have[i])
            && QString::fromUtf8(have[i]).toCaseFolded()
                == QString::fromUtf8(want[i]).toCaseFolded())
            continue;
        const auto damage = files::damageOf(have[i], key);
        if (!damage)
            continue;
        const QByteArray folder = have.mid(0, i).join('/');
        const QByteArray from = folder.isEmpty() ? have[i] : folder + '/' + have[i];
        const QByteArray to = folder.isEmpty() ? want[i] : folder + '/' + want[i];
        out << QStringLiteral("имя \"%1\" испорчено при копировании (%2); учебник найдёт его "
                              "и так, но надёжнее переименовать: mv %3 %4")
                   .arg(shown(from), damageName(*damage), shellQuoted(from), shellQuoted(to));
    }
    return out;
}

} // namespace

// Tests run in a fixed order and the first that matches gives the only finding. An empty detail
// means nothing was noticed; Status::Ok with a detail is advice, not a failure, so callers must
// look at the detail too.
Finding checkPageContent(const QByteArray& path)
{
    const QByteArray bytes = readPage(path);
    const QByteArray head = bytes.left(4096).trimmed();
    // The bare file name goes into the commands, so they work from the folder the page lies in.
    const QByteArray relative = path.mid(path.lastIndexOf('/') + 1);
    // "From:" alone could open an ordinary text, so it counts only together with
    // "multipart/related" in the first 4096 bytes; "MIME-Version:" at the very start is enough by
    // itself.
    if (head.toLower().startsWith("mime-version:")
        || (head.toLower().startsWith("from:") && head.toLower().contains("multipart/related")))
        return {Status::Broken,
            QStringLiteral("это веб-архив (.mht) под именем страницы: учебник покажет его как "
                           "текст с заголовками письма; откройте его в Word и сохраните как "
                           "«Веб-страница» (.htm) с тем же именем")};
    if (files::hasStaleWindows1251Meta(bytes))
        return {Status::Ok,
            QStringLiteral("страница перекодирована в UTF-8, а в ней осталось "
                           "charset=windows-1251; учебник читает её верно, другие программы — "
                           "нет; исправьте: %1")
                .arg(sedHint(QStringLiteral("windows-1251"), QStringLiteral("utf-8"), relative))};
    const search::PageText text = search::extractText(bytes);
    static const QRegularExpression utf8Meta(
        QStringLiteral("<meta[^>]*?charset\\s*=\\s*[\"']?\\s*utf-?8"),
        QRegularExpression::CaseInsensitiveOption);
    // The bytes are read as Latin-1 because that maps any byte to one character, so the ASCII meta
    // tag can be searched even though the page is not valid UTF-8.
    if (!files::isValidUtf8(bytes)
        && utf8Meta.match(QString::fromLatin1(bytes.left(4096))).hasMatch())
        return {Status::Broken,
            QStringLiteral("в странице записано charset=utf-8, а сама она в windows-1251: "
                           "учебник покажет вместо букв «кракозябры»; исправьте: %1")
                .arg(sedHint(QStringLiteral("utf-8"), QStringLiteral("windows-1251"), relative))};
    // The blank between title and text keeps the last letter of one from forming a false pair with
    // the first character of the other.
    if (convertedTwice(text.title + QLatin1Char(' ') + text.text))
        return {Status::Broken,
            QStringLiteral("текст страницы перекодирован дважды («РџСЂ…» вместо русских букв); "
                           "исправьте: iconv -f utf-8 -t windows-1251 %1 > /tmp/page.htm && "
                           "cp /tmp/page.htm %1")
                .arg(shellQuoted(relative))};
    return {};
}

// Breadth-first: pages are handled in the order they were found. A page enters seenPages when it
// is queued, not when it is read, so pages that link to each other, or a start page given twice,
// are walked once and the loop ends.
ReferenceReport checkReferences(const QByteArray& root, const QList<QByteArray>& startPages)
{
    ReferenceReport report;
    QSet<QByteArray> seenPages;
    // Holds absolute paths and "author:" keys side by side; the prefix keeps the two from
    // colliding. A file missing from ten pages is thus reported once, against the first page that
    // names it.
    QSet<QByteArray> reported; // each file or missing address once
    std::deque<QByteArray> queue;
    for (const QByteArray& p : startPages) {
        if (!seenPages.contains(p)) {
            seenPages.insert(p);
            queue.push_back(p);
        }
    }
    const QSet<QByteArray> starts(startPages.begin(), startPages.end());
    while (!queue.empty() && report.pages < kMaxPages) {
        const QByteArray page = queue.front();
        queue.pop_front();
        ++report.pages;
        const QByteArray pageRelative = relativeTo(root, page);
        // The start pages' own lines say this of them.
        if (!starts.contains(page)) {
            const Finding own = checkPageContent(page);
            // The detail is tested, not the status, so that advice returned with Status::Ok is
            // kept.
            if (!own.detail.isEmpty())
                report.findings.append({pageRelative, {}, own.status, own.detail, page});
        }
        const QByteArray bytes = readPage(page);
        const search::PageText text = search::extractText(bytes);
        const QUrl base = files::fileUrl(page);
        int looked = 0;
        for (const search::Reference& r : text.references) {
            if (isNoFile(r.address))
                continue;
            // Counted after web and mail addresses are skipped, so these do not use up the limit:
            // the first 2000 file addresses are handled and the next one ends the page.
            if (++looked > kMaxReferencesPerPage)
                break;
            ++report.references;
            QString address = r.address.trimmed();
            // Pages made on Windows write "img\a.gif"; with forward slashes the address resolves
            // against the page's folder like any relative one.
            address.replace(QLatin1Char('\\'), QLatin1Char('/'));
            std::optional<QByteArray> found;
            // Stays empty for an address on the author's disk, which has no path under the root to
            // compare with; the damaged name check at the end is then skipped.
            QByteArray wanted;
            if (const auto author = files::authorPath(QUrl(r.address.trimmed()))) {
                found = files::resolveAuthorPath(root, *author);
                if (!found) {
                    const QByteArray key = "author:" + author->shown().toUtf8();
                    if (!reported.contains(key)) {
                        reported.insert(key);
                        report.findings.append({pageRelative, r.address, Status::Missing,
                            QStringLiteral("ссылка на файл \"%1\" на диске автора курса; такого "
                                           "файла в папке курса нет")
                                .arg(author->shown()),
                            {}});
                    }
                    continue;
                }
            } else {
                QUrl target = base.resolved(QUrl(address));
                // "a.htm#part2" and "a.htm?x=1" name the same file, so only the path is kept for
                // the lookup.
                target.setFragment(QString());
                target.setQuery(QString());
                // Drops addresses with a scheme that isNoFile does not list but that still name no
                // local file.
                if (!target.isLocalFile())
                    continue;
                const QByteArray path = files::localPath(target);
                if (!files::isInside(root, path) && !path.startsWith(root + '/')) {
                    if (!reported.contains(path)) {
                        reported.insert(path);
                        report.findings.append({pageRelative, r.address, Status::Broken,
                            QStringLiteral("ведёт за пределы папки курса, учебник такое не "
                                           "откроет; положите файл в папку курса"),
                            {}});
                    }
                    continue;
                }
                wanted = relativeTo(root, path);
                found = files::resolveContentPath(root, wanted);
                if (!found) {
                    if (!reported.contains(path)) {
                        reported.insert(path);
                        QString detail = QStringLiteral("нет такого файла");
                        if (const auto other = lookalike(root, wanted))
                            detail = other->detail;
                        report.findings.append(
                            {pageRelative, r.address, Status::Missing, detail, {}});
                    }
                    continue;
                }
            }
            // The test before the lookup saw the path as written; this one sees the file found,
            // which a symbolic link or an author path may have placed elsewhere.
            if (!files::isInside(root, *found)) {
                if (!reported.contains(*found)) {
                    reported.insert(*found);
                    report.findings.append({pageRelative, r.address, Status::Broken,
                        QStringLiteral("символьная ссылка ведёт за пределы папки курса"), {}});
                }
                continue;
            }
            // A frame's target is shown as part of the page, so it is walked whatever its name; a
            // link's target only when its name is that of a page, so a linked archive is checked
            // as a file but not parsed.
            const bool page_ = r.kind == search::ReferenceKind::Frame
                || (r.kind == search::ReferenceKind::Link && isPageName(*found));
            // Must come before the reported test: a file first met as another kind of reference is
            // already in that set, and would otherwise never be queued when a frame names it
            // later.
            if (page_ && isRegular(*found) && !seenPages.contains(*found)) {
                seenPages.insert(*found);
                queue.push_back(*found);
            }
            if (reported.contains(*found))
                continue;
            reported.insert(*found);
            // A link may name a folder; the view lists nothing for it, and nothing is wrong.
            struct stat st { };
            if (::stat(found->constData(), &st) == 0 && S_ISDIR(st.st_mode))
                continue;
            // The name as found on disk, not as the page spells it, so that the chmod command, run
            // from the root, hits the real file.
            const QByteArray onDisk = relativeTo(root, *found);
            const Finding file = checkFile(*found);
            if (file.status != Status::Ok) {
                report.findings.append({pageRelative, r.address, file.status, file.detail, *found});
                continue;
            }
            if (const QString others = unreadableForOthers(*found); !others.isEmpty()) {
                report.findings.append({pageRelative, r.address, Status::Unreadable,
                    QStringLiteral("%1; исправьте: chmod a+r %2").arg(others, shellQuoted(onDisk)),
                    *found});
                continue;
            }
            // Reached only by files that are present and readable. The notes carry Status::Ok
            // because the textbook did find the file; they only advise a rename.
            if (!wanted.isEmpty())
                for (const QString& note : damagedNames(root, wanted, *found))
                    report.findings.append({pageRelative, r.address, Status::Ok, note, *found});
        }
    }
    return report;
}

} // namespace checker
