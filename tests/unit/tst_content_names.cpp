// Finding course files as the system they were written on found them. Each row lays out a
// small tree and asks for one path; the answer is the file found, relative to the root.
#include "files/AuthorPaths.h"
#include "files/ContentFiles.h"
#include "files/ContentNames.h"
#include "files/FileKinds.h"
#include "files/SlideExport.h"

#include <QSet>
#include <QStringDecoder>
#include <QtTest>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary folder removed by its bytes: Qt's own cannot remove names that are not
// UTF-8.
class TempFolder {
public:
    // mkdtemp writes the name it chose over the X's in place, so it needs a buffer of our own,
    // which then holds the path. If it fails, the path stays empty and isValid() says so.
    TempFolder()
    {
        QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/tst_content_names-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    // FTW_DEPTH gives a folder after its contents, since only an empty folder can be removed.
    // FTW_PHYS takes a symbolic link as itself: the tests make links that point out of the folder
    // or back into it, and following them would remove the wrong file or walk in circles.
    ~TempFolder()
    {
        if (!m_path.isEmpty())
            ::nftw(
                m_path.constData(),
                [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
                FTW_DEPTH | FTW_PHYS);
    }
    bool isValid() const { return !m_path.isEmpty(); }
    const QByteArray& path() const { return m_path; }

private:
    // Empty if the folder could not be made; the destructor then removes nothing.
    QByteArray m_path;
};

// Creates the file and the folders above it, names taken as raw bytes; a trailing '/' makes
// a folder. False if the file could not be made.
[[nodiscard]] bool make(const QByteArray& root, const QByteArray& relative)
{
    QByteArray path = root;
    // "2/" splits into "2" and an empty part. The 2 is not the last part and so becomes a folder,
    // and the empty part is passed over, which leaves a folder without a file.
    const QList<QByteArray> parts = relative.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        path += '/' + parts[i];
        // The result of mkdir is not looked at, because files of one tree often share a folder
        // that is there already. A folder that really could not be made shows up when the file
        // below it fails to open.
        if (i + 1 < parts.size()) {
            ::mkdir(path.constData(), 0755);
        } else {
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
            if (fd < 0) {
                qWarning() << "cannot make" << path;
                return false;
            }
            ::close(fd);
        }
    }
    return true;
}

// "%E7" style escapes in the test data stand for raw bytes.
QByteArray raw(const char* s)
{
    return QByteArray::fromPercentEncoding(s);
}

} // namespace

// Each test that needs files builds them in a TempFolder of its own, so no row sees what another
// left behind. The expected answers fix an order of preference: the exact name, then a name that
// differs in letter case, then a damaged one.
class TestContentNames : public QObject {
    Q_OBJECT
private slots:
    void resolve_data()
    {
        QTest::addColumn<QByteArrayList>("tree");
        QTest::addColumn<QByteArray>("wanted");
        QTest::addColumn<QByteArray>("found"); // empty: nothing found

        QTest::newRow("exact path")
            << QByteArrayList{"1/lab1.htm"} << QByteArray("1/lab1.htm") << QByteArray("1/lab1.htm");
        QTest::newRow("leading slash and dots ignored") << QByteArrayList{
            "1/lab1.htm"} << QByteArray("/1/./lab1.htm") << QByteArray("1/lab1.htm");
        QTest::newRow("file name in capitals")
            << QByteArrayList{"1/LAB1.HTM"} << QByteArray("1/lab1.htm") << QByteArray("1/LAB1.HTM");
        QTest::newRow("folder in another case")
            << QByteArrayList{"video/1.avi"} << QByteArray("Video/1.avi")
            << QByteArray("video/1.avi");
        QTest::newRow("every part in another case")
            << QByteArrayList{"PRESENT/Slides/1.PPSX"} << QByteArray("present/slides/1.ppsx")
            << QByteArray("PRESENT/Slides/1.PPSX");
        // Capitals come before small letters in byte order, so both lookalikes sort ahead of the
        // exact name, which must win all the same.
        QTest::newRow("exact name wins over an earlier lookalike") << QByteArrayList{"1/LAB1.htm",
            "1/Lab1.htm", "1/lab1.htm"} << QByteArray("1/lab1.htm") << QByteArray("1/lab1.htm");
        QTest::newRow("exact folder wins over an earlier lookalike")
            << QByteArrayList{"VIDEO/2.avi", "Video/1.avi"} << QByteArray("Video/1.avi")
            << QByteArray("Video/1.avi");
        // No name matches "Lab1.htm" exactly. In byte order "LAB1" comes before "LaB1" and that
        // before "lab1", so the answer does not depend on the order in which the folder gives its
        // names.
        QTest::newRow("of several lookalikes the first in byte order")
            << QByteArrayList{"1/lab1.htm", "1/LaB1.HTM", "1/LAB1.htm"} << QByteArray("1/Lab1.htm")
            << QByteArray("1/LAB1.htm");
        // "VIDEO" comes first in byte order but lacks the file, so the search has to go back and
        // try the next folder that matches.
        QTest::newRow("lookalike folder without the file is passed over")
            << QByteArrayList{"VIDEO/other.avi", "video/1.avi"} << QByteArray("Video/1.avi")
            << QByteArray("video/1.avi");
        // "VIDEO" is a plain file here and sorts first; the search must go past it to the folder.
        QTest::newRow("a file does not stand for a folder") << QByteArrayList{"VIDEO",
            "video/1.avi"} << QByteArray("Video/1.avi") << QByteArray("video/1.avi");
        QTest::newRow("Cyrillic in another case")
            << QByteArrayList{"1/ЗАДАНИЕ.htm"} << QByteArray("1/задание.htm")
            << QByteArray("1/ЗАДАНИЕ.htm");
        QTest::newRow("Cyrillic Ё and ё")
            << QByteArrayList{"1/ёлка.htm"} << QByteArray("1/Ёлка.HTM") << QByteArray("1/ёлка.htm");
        // Full case folding would turn the sharp s into "ss" and find this file. The comparison
        // expected here takes one letter for one letter.
        QTest::newRow("German sharp s folds only to itself")
            << QByteArrayList{"1/STRASSE.htm"} << QByteArray("1/straße.htm") << QByteArray();
        QTest::newRow("blank before the dot is not dropped")
            << QByteArrayList{"Video/2.avi"} << QByteArray("Video/2 .avi") << QByteArray();
        QTest::newRow("missing file")
            << QByteArrayList{"1/lab1.htm"} << QByteArray("1/lab2.htm") << QByteArray();
        QTest::newRow("missing folder")
            << QByteArrayList{"1/lab1.htm"} << QByteArray("2/lab1.htm") << QByteArray();
        // The entry "2/" makes an empty folder for the path to pass through. The last part is
        // still matched without regard to case after the step back.
        QTest::newRow("dot-dot inside the root")
            << QByteArrayList{"1/lab1.htm", "2/"} << QByteArray("2/../1/LAB1.htm")
            << QByteArray("1/lab1.htm");
        QTest::newRow("dot-dot above the root")
            << QByteArrayList{"1/lab1.htm"} << QByteArray("../x/1/lab1.htm") << QByteArray();
        // These bytes are not well-formed UTF-8, so they are read as windows-1251, where 0xE7 is
        // "з"; the name on disk is in UTF-8.
        QTest::newRow("windows-1251 name when UTF-8 finds nothing") << QByteArrayList{
            "1/задание.htm"} << raw("1/%E7%E0%E4%E0%ED%E8%E5.htm") << QByteArray("1/задание.htm");
        QTest::newRow("windows-1251 name in another case")
            << QByteArrayList{"1/Задание.HTM"} << raw("1/%E7%E0%E4%E0%ED%E8%E5.htm")
            << QByteArray("1/Задание.HTM");
        // Both files could answer. The one whose name has the very bytes of the link comes before
        // the one found by converting them.
        QTest::newRow("windows-1251 bytes on disk are found as they are")
            << QByteArrayList{raw("1/%E7%E0%E4%E0%ED%E8%E5.htm"), "1/задание.htm"}
            << raw("1/%E7%E0%E4%E0%ED%E8%E5.htm") << raw("1/%E7%E0%E4%E0%ED%E8%E5.htm");
        // The second name is what the UTF-8 bytes of the first turn into when read as
        // windows-1251: "з" is D0 B7, which reads as "Р·". A link in good UTF-8 must not be led to
        // it.
        QTest::newRow("UTF-8 reading first")
            << QByteArrayList{"1/задание.htm", "1/" + QByteArray("Р·Р°РґР°РЅРёРµ.htm")}
            << QByteArray("1/задание.htm") << QByteArray("1/задание.htm");
        // The raw name is the same word in windows-1251 capitals, and its first byte, 0xC7, sorts
        // before the 0xD0 of the UTF-8 name. The UTF-8 name that differs only in case is still the
        // answer.
        QTest::newRow("name on disk not UTF-8 is passed over by lookalikes")
            << QByteArrayList{raw("1/%C7%C0%C4%C0%CD%C8%C5.htm"), "1/ЗАДАНИЕ.htm"}
            << QByteArray("1/задание.htm") << QByteArray("1/ЗАДАНИЕ.htm");
        // Names a copy to Linux damaged, each as the tool named writes "Задание.htm".
        QTest::newRow("cp866 bytes (old unzip, 7-Zip)")
            << QByteArrayList{raw("1/%87%A0%A4%A0%AD%A8%A5.htm")} << QByteArray("1/Задание.htm")
            << raw("1/%87%A0%A4%A0%AD%A8%A5.htm");
        QTest::newRow("cp1251 bytes (Samba without iocharset, unrar)")
            << QByteArrayList{raw("1/%C7%E0%E4%E0%ED%E8%E5.htm")} << QByteArray("1/Задание.htm")
            << raw("1/%C7%E0%E4%E0%ED%E8%E5.htm");
        // Each byte of the UTF-8 name became one cp437 character, and those were written as UTF-8
        // again: "З" is D0 97, which cp437 shows as "╨ù".
        QTest::newRow("UTF-8 read as cp437 (file-roller, bsdtar)")
            << QByteArrayList{"1/╨ù╨░╨┤╨░╨╜╨╕╨╡.htm"} << QByteArray("1/Задание.htm")
            << QByteArray("1/╨ù╨░╨┤╨░╨╜╨╕╨╡.htm");
        // Two steps of damage: the cp866 bytes were read as cp437 and the characters written as
        // Latin-1. "З" is 0x87 in cp866, which cp437 reads as "ç", and that is 0xE7 in Latin-1.
        QTest::newRow("Debian unzip of a Windows archive")
            << QByteArrayList{raw("1/%E7%E1%F1%E1%A1%BF%D1.htm")} << QByteArray("1/Задание.htm")
            << raw("1/%E7%E1%F1%E1%A1%BF%D1.htm");
        // "Й" is stored as "И" (D0 98) followed by a combining breve (CC 86). It is the same text
        // in other bytes, so the two forms must be compared as equal.
        QTest::newRow("decomposed on disk (a Mac's copy)")
            << QByteArrayList{raw("1/%D0%98%CC%86%D0%BE%D0%B4.htm")} << QByteArray("1/Йод.htm")
            << raw("1/%D0%98%CC%86%D0%BE%D0%B4.htm");
        QTest::newRow("decomposed in the link")
            << QByteArrayList{"1/Йод.htm"} << raw("1/%D0%98%CC%86%D0%BE%D0%B4.htm")
            << QByteArray("1/Йод.htm");
        // The bytes are the word in cp866 capitals while the link has small letters, so the damage
        // has to be undone and the letter case ignored in one comparison.
        QTest::newRow("damaged and in another case")
            << QByteArrayList{raw("1/%87%80%84%80%8D%88%85.htm")} << QByteArray("1/задание.HTM")
            << raw("1/%87%80%84%80%8D%88%85.htm");
        // Folders are matched by the same rules as the file at the end of the path.
        QTest::newRow("damaged folder")
            << QByteArrayList{"╨Ü╤â╤Ç╤ü/lab.htm"} << QByteArray("Курс/lab.htm")
            << QByteArray("╨Ü╤â╤Ç╤ü/lab.htm");
        // Neither side is UTF-8: the link has to be read as windows-1251 and the name on disk as
        // cp866 before the two meet in the same word.
        QTest::newRow("windows-1251 link to a cp866 name")
            << QByteArrayList{raw("1/%87%A0%A4%A0%AD%A8%A5.htm")}
            << raw("1/%C7%E0%E4%E0%ED%E8%E5.htm") << raw("1/%87%A0%A4%A0%AD%A8%A5.htm");
        QTest::newRow("exact name wins over a damaged one")
            << QByteArrayList{raw("1/%87%A0%A4%A0%AD%A8%A5.htm"), "1/Задание.htm"}
            << QByteArray("1/Задание.htm") << QByteArray("1/Задание.htm");
        // The damaged name stands for the exact spelling and sorts first, 0x87 before 0xD0, yet
        // the undamaged name in another case is preferred.
        QTest::newRow("letter case wins over a damaged name")
            << QByteArrayList{raw("1/%87%A0%A4%A0%AD%A8%A5.htm"), "1/ЗАДАНИЕ.htm"}
            << QByteArray("1/Задание.htm") << QByteArray("1/ЗАДАНИЕ.htm");
        // The tree lists the windows-1251 name first, but 0x87 sorts before 0xC7, so the cp866
        // name is the answer.
        QTest::newRow("of two damaged names the first in byte order")
            << QByteArrayList{raw("1/%C7%E0%E4%E0%ED%E8%E5.htm"),
                   raw("1/%87%A0%A4%A0%AD%A8%A5.htm")}
            << QByteArray("1/Задание.htm") << raw("1/%87%A0%A4%A0%AD%A8%A5.htm");
        // The first folder is "Курс" in cp866 and sorts first, 0x8A before 0xE2. It lacks the
        // file, so the search goes on to the other damaged form of the same name.
        QTest::newRow("damaged folder without the file is passed over")
            << QByteArrayList{raw("%8A%E3%E0%E1/other.htm"), "╨Ü╤â╤Ç╤ü/lab.htm"}
            << QByteArray("Курс/lab.htm") << QByteArray("╨Ü╤â╤Ç╤ü/lab.htm");
        // Undoing the damage gives "Задание", not "Задача": a damaged name is accepted only if it
        // stands for the name asked for.
        QTest::newRow("another name damaged is not the file")
            << QByteArrayList{raw("1/%87%A0%A4%A0%AD%A8%A5.htm")} << QByteArray("1/Задача.htm")
            << QByteArray();
        QTest::newRow("empty path is the root")
            << QByteArrayList{"1/lab1.htm"} << QByteArray("") << QByteArray("");
    }

    void resolve()
    {
        QFETCH(QByteArrayList, tree);
        QFETCH(QByteArray, wanted);
        QFETCH(QByteArray, found);
        TempFolder dir;
        QVERIFY(dir.isValid());
        const QByteArray& root = dir.path();
        for (const QByteArray& f : tree)
            QVERIFY(make(root, f));

        const std::optional<QByteArray> got = files::resolveContentPath(root, wanted);
        // An empty "found" means "nothing" in every row but this one, where it means the root
        // itself. The row's name tells them apart, so renaming it in resolve_data() needs the same
        // change here.
        const bool expectRoot = QByteArray(QTest::currentDataTag()) == "empty path is the root";
        if (found.isEmpty() && !expectRoot) {
            QVERIFY2(!got, got ? got->constData() : "");
            return;
        }
        QVERIFY(got);
        // The root is to come back without a slash added to its end.
        QCOMPARE(*got, found.isEmpty() ? root : root + '/' + found);
    }

    // A link to the author's own disk finds the course's copy by the longest tail of its path
    // that the course holds.
    void authorPaths_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown"); // empty: no path on the author's disk
        QTest::addColumn<QByteArray>("found"); // empty: not in the course
        QTest::newRow("file address") << "file:///C:/Курс/1/lab2.htm"
                                      << "C:\\Курс\\1\\lab2.htm" << QByteArray("1/lab2.htm");
        // QUrl takes the "C" before the colon for a scheme, so the drive has to be recognised from
        // there and not from a file path.
        QTest::newRow("backslashes, read as a scheme")
            << "C:\\Курс\\1\\lab2.htm"
            << "C:\\Курс\\1\\lab2.htm" << QByteArray("1/lab2.htm");
        QTest::newRow("old bar for the colon")
            << "file:///d|/Курс/1/lab2.htm"
            << "D:\\Курс\\1\\lab2.htm" << QByteArray("1/lab2.htm");
        // A browser that does not know the bar form appends it to the folder of the page. The
        // drive is then found in the middle of the path, and what stands before it is dropped.
        QTest::newRow("bar form read relative to the page")
            << "file:///srv/course/1/C|/Курс/1/lab2.htm"
            << "C:\\Курс\\1\\lab2.htm" << QByteArray("1/lab2.htm");
        // The address is that of the first row, but for this row authorPaths() adds a second copy
        // under "Курс". Both tails exist, and the longer one must win.
        QTest::newRow("longest tail first")
            << "file:///C:/Курс/1/lab2.htm"
            << "C:\\Курс\\1\\lab2.htm" << QByteArray("Курс/1/lab2.htm");
        // The path shown keeps the capitals of the link, while its bytes are already read as
        // windows-1251. The file found has its name as it is on disk.
        QTest::newRow("letter case and windows-1251 as in any link")
            << "file:///C:/Work/1/%E7%E0%E4%E0%ED%E8%E5.HTM"
            << "C:\\Work\\1\\задание.HTM" << QByteArray("1/задание.htm");
        QTest::newRow("file the course lacks") << "file:///C:/Курс/1/lab9.htm"
                                               << "C:\\Курс\\1\\lab9.htm" << QByteArray();
        // The file secret.txt does exist beside the course folder, so a tail that kept its
        // dot-dots could reach it.
        QTest::newRow("no climbing out by dot-dot")
            << "file:///C:/a/../../../secret.txt"
            << "C:\\a\\..\\..\\..\\secret.txt" << QByteArray();
        // A local address without a drive letter is not a path on the author's disk, so there is
        // nothing to show or to look for.
        QTest::newRow("a page of the course") << "file:///srv/course/1/lab2.htm"
                                              << "" << QByteArray();
        // The "C:" in the path of a web address does not count as a drive.
        QTest::newRow("web address") << "http://example.org/C:/x.htm"
                                     << "" << QByteArray();
    }

    void authorPaths()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QFETCH(QByteArray, found);
        TempFolder dir;
        QVERIFY(dir.isValid());
        // The course is one level below the temporary folder, which leaves room for a file outside
        // it.
        const QByteArray root = dir.path() + "/course";
        for (const char* f : {"course/1/lab2.htm", "course/1/задание.htm", "secret.txt"})
            QVERIFY(make(dir.path(), f));
        // Added for this row only. With it in every tree, the other rows that link to
        // C:/Курс/1/lab2.htm would find this longer tail and not 1/lab2.htm.
        if (QByteArray(QTest::currentDataTag()) == "longest tail first")
            QVERIFY(make(root, "Курс/1/lab2.htm"));

        const auto path = files::authorPath(QUrl(url));
        if (shown.isEmpty()) {
            QVERIFY(!path);
            return;
        }
        QVERIFY(path);
        QCOMPARE(path->shown(), shown);
        const auto got = files::resolveAuthorPath(root, *path);
        if (found.isEmpty()) {
            QVERIFY2(!got, got ? got->constData() : "");
            return;
        }
        QVERIFY(got);
        QCOMPARE(*got, root + '/' + found);
    }

    // The root itself may be any bytes, as an unzip with the wrong character set names it,
    // and a root at "/" gives no double slash.
    void roots_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("UTF-8") << QByteArray("Курс");
        QTest::newRow("CP866 bytes") << raw("%8A%E3%E0%E1");
        QTest::newRow("CP1251 bytes") << raw("%CA%F3%F0%F1");
        // On Linux a backslash is an ordinary byte in a name, so it must not be taken for a
        // separator in the root, though it is one in the links of the author's disk.
        QTest::newRow("blanks and a backslash") << QByteArray("my course\\2");
    }

    void roots()
    {
        QFETCH(QByteArray, folder);
        TempFolder dir;
        QVERIFY(dir.isValid());
        const QByteArray root = dir.path() + '/' + folder;
        QCOMPARE(::mkdir(root.constData(), 0755), 0);
        QVERIFY(make(root, "Video/1.avi"));

        // The old folder is entered again before the answer is compared. A failed comparison
        // leaves the test at once, and the process would otherwise stay in a folder that is about
        // to be removed.
        const QByteArray before = files::currentRoot();
        QCOMPARE(::chdir(root.constData()), 0);
        const QByteArray current = files::currentRoot();
        QCOMPARE(::chdir(before.constData()), 0);
        QCOMPARE(current, root);

        QCOMPARE(
            files::resolveContentPath(current, "video/1.AVI").value_or(""), root + "/Video/1.avi");
        // The root here is the one read back from the system, so this holds for names that are not
        // UTF-8 as well.
        QVERIFY(files::isInside(current, root + "/Video/1.avi"));
        // A file URL carries the bytes there and back.
        const QUrl url = files::fileUrl(root + "/Video/1.avi");
        QVERIFY(url.isValid());
        QVERIFY(url.isLocalFile());
        QCOMPARE(files::localPath(url), root + "/Video/1.avi");
    }

    void rootAtTop()
    {
        // The root already ends in a slash, so joining must not give "//etc". This uses the real
        // /etc of the machine.
        QCOMPARE(files::resolveContentPath("/", "ETC/../etc").value_or(""), QByteArray("/etc"));
        // An empty root finds nothing; it is not taken for the current folder or for "/".
        QVERIFY(!files::resolveContentPath("", "1/lab1.htm"));
    }

    // A page may read what lies inside the content folder only; a link inside that points
    // out is outside.
    void inside_data()
    {
        QTest::addColumn<QByteArray>("path"); // relative to the temporary folder
        QTest::addColumn<bool>("inside");
        QTest::newRow("file in the root") << QByteArray("root/1/lab1.htm") << true;
        QTest::newRow("the root itself") << QByteArray("root") << true;
        // "root2" begins with the letters of "root", so comparing the paths as plain text would
        // let it in. The match has to end at a slash or at the end of the path.
        QTest::newRow("sibling with the root's name as prefix")
            << QByteArray("root2/secret.txt") << false;
        QTest::newRow("dot-dot out of the root") << QByteArray("root/1/../../secret.txt") << false;
        // By its text this path lies inside the root. Only following the link shows that it ends
        // at secret.txt outside.
        QTest::newRow("symbolic link pointing out") << QByteArray("root/1/link.txt") << false;
        // What does not exist is not inside, even if its folder is.
        QTest::newRow("missing file") << QByteArray("root/1/none.htm") << false;
    }

    void inside()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, inside);
        TempFolder dir;
        QVERIFY(dir.isValid());
        const QByteArray& top = dir.path();
        QVERIFY(make(top, "root/1/lab1.htm"));
        QVERIFY(make(top, "root2/secret.txt"));
        QVERIFY(make(top, "secret.txt"));
        // The link is given a full path, so it leads to the same file wherever it is read from.
        QCOMPARE(
            ::symlink((top + "/secret.txt").constData(), (top + "/root/1/link.txt").constData()),
            0);
        // The path is joined as text, with its dot-dots left in, so that isInside() itself has to
        // work them out.
        QCOMPARE(files::isInside(top + "/root", top + '/' + path), inside);
    }

    // What a click on a link to the file does. Only a document, picture, sound, video or
    // archive goes to the desktop, and only when its bytes are what its name says; a
    // program under any name, and every other type, is refused.
    void kinds_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<files::FileKind>("kind");
        using K = files::FileKind;
        const QByteArray ole("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8);
        // The length is given because of the zero bytes, which would otherwise end the string; the
        // samples below with zeros do the same.
        const QByteArray zip("PK\x03\x04\x14\0\0\0", 8);
        // An MP4 file starts with the length of its first box, here 0x18, and the word "ftyp"
        // follows at byte 4. The literal is in two parts because the "f" would otherwise be read
        // as another digit of the hexadecimal escape.
        const QByteArray mp4("\0\0\0\x18"
                             "ftypmp42",
            12);
        // Split for the same reason: "E" is a hexadecimal digit too.
        const QByteArray elf("\x7f"
                             "ELF\x02\x01\x01\0",
            8);
        // A tar archive has no mark at its start. The word "ustar" stands at byte 257, after 257
        // bytes of filling here, so the check has to read that far. The split keeps the zeros
        // after "\0" from becoming part of the octal escape.
        const QByteArray tar = QByteArray(257, 'a')
            + QByteArray("ustar\0"
                         "00",
                8);
        const QByteArray entry("[Desktop Entry]\nType=Application\nExec=touch pwned\n");
        // Shown in the view.
        QTest::newRow("page") << QByteArray("lab2.HTM") << QByteArray("<html>") << K::Page;
        QTest::newRow("picture") << QByteArray("a.JPG") << QByteArray("\xff\xd8") << K::Page;
        QTest::newRow("text") << QByteArray("notes.txt") << QByteArray("plain") << K::Page;
        QTest::newRow("pdf") << QByteArray("book.PDF") << QByteArray("%PDF-1.4") << K::Pdf;
        // Handed to the desktop.
        QTest::newRow("word") << QByteArray("task.doc") << QByteArray("\xd0\xcf\x11\xe0")
                              << K::Document;
        QTest::newRow("word 2007") << QByteArray("Task.DOCX") << zip << K::Document;
        QTest::newRow("slide show") << QByteArray("1.ppsx") << zip << K::Document;
        QTest::newRow("opendocument") << QByteArray("notes.odt") << zip << K::Document;
        QTest::newRow("rtf") << QByteArray("notes.rtf") << QByteArray("{\\rtf1\\ansi")
                             << K::Document;
        // Three forms are accepted under ".doc": the old binary one, RTF and the zip form of Word
        // 2007.
        QTest::newRow("Word's RTF under .doc")
            << QByteArray("lab.doc") << QByteArray("{\\rtf1\\ansi") << K::Document;
        QTest::newRow("Word 2007 under .doc") << QByteArray("lab.doc") << zip << K::Document;
        QTest::newRow("djvu") << QByteArray("scan.djvu") << QByteArray("AT&T") << K::Document;
        QTest::newRow("tiff") << QByteArray("scan.tif") << QByteArray("II*\0", 4) << K::Document;
        QTest::newRow("mp3") << QByteArray("lecture.mp3") << QByteArray("ID3\x04") << K::Document;
        QTest::newRow("wav") << QByteArray("sound.wav") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)
                             << K::Document;
        QTest::newRow("mp4") << QByteArray("lesson.MP4") << mp4 << K::Document;
        QTest::newRow("avi") << QByteArray("clip.avi") << QByteArray("RIFF\x24\0\0\0AVI LIST", 16)
                             << K::Document;
        QTest::newRow("mkv") << QByteArray("clip.mkv") << QByteArray("\x1a\x45\xdf\xa3")
                             << K::Document;
        QTest::newRow("zip") << QByteArray("models.zip") << QByteArray("PK\x03\x04") << K::Document;
        // A zip archive with nothing in it has no file entry and starts with its end record, "PK"
        // 5 6.
        QTest::newRow("empty zip")
            << QByteArray("MODELS.ZIP") << QByteArray("PK\x05\x06") << K::Document;
        QTest::newRow("rar") << QByteArray("models.rar") << QByteArray("Rar!\x1a\x07\x01")
                             << K::Document;
        QTest::newRow("7z") << QByteArray("models.7z") << QByteArray("7z\xbc\xaf\x27\x1c")
                            << K::Document;
        QTest::newRow("tar") << QByteArray("models.tar") << tar << K::Document;
        // Programs under any name.
        QTest::newRow("ELF under a document's name")
            << QByteArray("notes.doc") << elf << K::Refused;
        // Pictures and pages are shown in the view and not handed to the desktop, yet their bytes
        // are checked for a program as well.
        QTest::newRow("ELF under a picture's name")
            << QByteArray("picture.png") << elf << K::Refused;
        QTest::newRow("ELF under a page's name") << QByteArray("lab3.htm") << elf << K::Refused;
        QTest::newRow("script under a document's name")
            << QByteArray("notes.txt") << QByteArray("#!/bin/sh\n") << K::Refused;
        QTest::newRow("Windows program under a video's name")
            << QByteArray("lesson.avi") << QByteArray("MZ\x90") << K::Refused;
        QTest::newRow("desktop entry under a document's name")
            << QByteArray("lecture.doc") << entry << K::Refused;
        // A byte order mark, a comment and a blank line may come before the group's heading, so
        // looking at the first bytes alone would miss the entry.
        QTest::newRow("desktop entry under a PDF's name")
            << QByteArray("book.pdf") << QByteArray("\xef\xbb\xbf# made by hand\n\n") + entry
            << K::Refused;
        QTest::newRow("desktop launcher") << QByteArray("open.desktop") << entry << K::Refused;
        // Types the desktop would run, install or run macros of.
        QTest::newRow("Windows program")
            << QByteArray("setup.EXE") << QByteArray("MZ\x90") << K::Refused;
        QTest::newRow("batch file") << QByteArray("run.bat") << QByteArray("echo") << K::Refused;
        // Nothing in these bytes gives a program away, so the name has to be enough to refuse it.
        QTest::newRow("shell script without #!")
            << QByteArray("go.sh") << QByteArray("rm") << K::Refused;
        QTest::newRow("Windows shortcut") << QByteArray("Lab.lnk") << QByteArray("L") << K::Refused;
        QTest::newRow("Java Web Start")
            << QByteArray("start.jnlp") << QByteArray("<?xml version=\"1.0\"?><jnlp>")
            << K::Refused;
        QTest::newRow("windowless Python")
            << QByteArray("tool.pyw") << QByteArray("import os") << K::Refused;
        // The same bytes are a document under ".docx" above; here the extension alone makes the
        // difference.
        QTest::newRow("Word with macros") << QByteArray("macros.docm") << zip << K::Refused;
        QTest::newRow("Excel with macros") << QByteArray("sheet.xlsm") << zip << K::Refused;
        QTest::newRow("Java archive") << QByteArray("tool.jar") << zip << K::Refused;
        // An installer package has the container format of the old Word files, so its bytes alone
        // would not set it apart from one.
        QTest::newRow("installer package") << QByteArray("setup.msi") << ole << K::Refused;
        QTest::newRow("no extension") << QByteArray("README") << QByteArray("text") << K::Refused;
        QTest::newRow("unknown type")
            << QByteArray("model.xyz") << QByteArray("data") << K::Refused;
        // Bytes that are not what the name says.
        QTest::newRow("document that is not one")
            << QByteArray("task.doc") << QByteArray("plain text") << K::Refused;
        // These bytes would do for a document, but not for this one: they have to fit the type
        // that the name claims.
        QTest::newRow("archive under a sound's name")
            << QByteArray("sound.mp3") << zip << K::Refused;
        // Wave sound and AVI video both start with "RIFF"; the four characters at byte 8 tell them
        // apart.
        QTest::newRow("video under a sound's name")
            << QByteArray("sound.wav") << QByteArray("RIFF\x24\0\0\0AVI LIST", 16) << K::Refused;
        // With no bytes there is nothing to bear out the name, so an empty file is refused.
        QTest::newRow("empty document") << QByteArray("empty.docx") << QByteArray() << K::Refused;
    }

    void kinds()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, content);
        QFETCH(files::FileKind, kind);
        TempFolder dir;
        QVERIFY(dir.isValid());
        QFile f(QFile::decodeName(dir.path() + '/' + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closed before the check, so that the content has left the buffer and is in the file when
        // fileKind() reads it.
        f.close();
        QCOMPARE(files::fileKind(dir.path() + '/' + name), kind);
    }

    // Every file the textbook opens, on a copy whose every folder and file name has its
    // letters in alternating case: each is found, and each as its own file.
    void everyContentFileInAnotherCase()
    {
        TempFolder dir;
        QVERIFY(dir.isValid());
        // Capitals and small letters take turns over the letters of the whole path, digits and
        // separators not counting: "1/lab1.htm" becomes "1/LaB1.hTm". The casts are needed because
        // the character functions take no negative values, which a plain char may have.
        const auto scramble = [](QByteArray name) {
            bool upper = true;
            for (char& c : name)
                if (std::isalpha(static_cast<unsigned char>(c))) {
                    c = upper ? char(std::toupper(static_cast<unsigned char>(c)))
                              : char(std::tolower(static_cast<unsigned char>(c)));
                    upper = !upper;
                }
            return name;
        };
        QSet<QByteArray> found;
        for (const files::ContentFile& f : files::kContentFiles) {
            QByteArray relative(f.literal.data(), qsizetype(f.literal.size()));
            // The table writes its paths with backslashes and a separator in front. The separator
            // is left off to make the file, but kept in the expected answer, where it joins the
            // path to the root; being no letter, it does not shift the turns of the case.
            relative.replace('\\', '/');
            QVERIFY(make(dir.path(), scramble(relative.mid(1))));
            const auto got = files::resolveContentPath(dir.path(), relative);
            QVERIFY2(got, relative.constData());
            QCOMPARE(*got, dir.path() + scramble(relative));
            // The answers are collected in a set: if two entries led to the same file, the set
            // would end up smaller than the table.
            found.insert(*got);
        }
        QCOMPARE(found.size(), qsizetype(files::kContentFiles.size()));
    }

    // A folder is listed once while it stays as it is: a file added since, its folder's time
    // put back, is found by its exact name only; once the folder's time moves on, by any case.
    // Without it, every name in another letter case read and sorted its whole folder again.
    void folderListedOnce()
    {
        TempFolder dir;
        QVERIFY(dir.isValid());
        const QByteArray folder = dir.path() + "/1";
        for (int i = 0; i < 2000; ++i)
            QVERIFY(make(dir.path(), "1/page" + QByteArray::number(i) + ".htm"));
        // A fixed time for access and modification, so that the folder can later be given exactly
        // the time it had when it was listed.
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, folder.constData(), old, 0), 0);
        // Every name is asked for in capitals, so none can be found by its exact spelling and each
        // needs the folder's list of names.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(
                files::resolveContentPath(dir.path(), "1/PAGE" + QByteArray::number(i) + ".HTM"));

        QVERIFY(make(dir.path(), "1/Added.htm"));
        // Making the file moved the folder's time to the present. With the old time back, the
        // folder looks unchanged since it was listed.
        QCOMPARE(::utimensat(AT_FDCWD, folder.constData(), old, 0), 0);
        QCOMPARE(files::resolveContentPath(dir.path(), "1/Added.htm"), folder + "/Added.htm");
        // This miss is the proof that the list was kept: a new reading of the folder would have
        // found "Added.htm".
        QCOMPARE(files::resolveContentPath(dir.path(), "1/added.htm"), std::nullopt);

        // A time 100 seconds later makes the kept list out of date, so the next search reads the
        // folder again.
        const timespec later[2] = {{1000000100, 0}, {1000000100, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, folder.constData(), later, 0), 0);
        QCOMPARE(files::resolveContentPath(dir.path(), "1/added.htm"), folder + "/Added.htm");
    }

    // Links back to their own folder in two spellings: a path through them is found, and one
    // that leads nowhere is answered at once, each folder searched once for each rest of the
    // path, not once for every spelling of the way there (2^40 here).
    void linksBackIntoTheFolder()
    {
        TempFolder dir;
        QVERIFY(dir.isValid());
        QVERIFY(make(dir.path(), "1/lab1.htm"));
        // Both links lead back to folder 1, so each step "A/" has two spellings that match, and
        // the search stays in the same folder however often it is taken.
        QCOMPARE(::symlink(".", (dir.path() + "/1/a").constData()), 0);
        QCOMPARE(::symlink(".", (dir.path() + "/1/A").constData()), 0);
        // Linux follows no more than 40 links in one path, so this is as deep as a path that can
        // still be opened may go.
        const QByteArray deep = "1/" + QByteArray("A/").repeated(40);
        // The last part is in another case, so the whole path cannot be opened as written. The
        // answer keeps the "A" of each step, since the exact name comes first.
        QCOMPARE(files::resolveContentPath(dir.path(), deep + "LAB1.HTM"),
            dir.path() + '/' + deep + "lab1.htm");
        QCOMPARE(files::resolveContentPath(dir.path(), deep + "missing.htm"), std::nullopt);
        // Here a folder is missing and not the file at the end, so the search fails one part
        // earlier and must be just as quick.
        QCOMPARE(files::resolveContentPath(dir.path(), deep + "x/missing.htm"), std::nullopt);
    }

    // One validator for names and pages: well-formed UTF-8 only, as Qt's decoder reads it.
    void utf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ASCII") << QByteArray("lab1.htm") << true;
        QTest::newRow("Cyrillic") << QByteArray("задание") << true;
        // F4 8F BF BF is U+10FFFF, and the row "past U+10FFFF" has the next value, F4 90 80 80,
        // which would be 0x110000. The two rows hold the limit from both sides.
        QTest::newRow("four bytes, the last code point") << raw("%F4%8F%BF%BF") << true;
        QTest::newRow("windows-1251") << raw("%E7%E0%E4") << false;
        QTest::newRow("cut inside a sequence") << raw("%D0") << false;
        // C0 AF would decode to 0x2F, a slash. Accepting it would let a separator into a name
        // unseen; the three-byte form below gives the same character.
        QTest::newRow("overlong slash") << raw("%C0%AF") << false;
        QTest::newRow("overlong, three bytes") << raw("%E0%80%AF") << false;
        // ED A0 80 would be U+D800, half of a UTF-16 pair, which is not a character of its own.
        QTest::newRow("surrogate") << raw("%ED%A0%80") << false;
        QTest::newRow("past U+10FFFF") << raw("%F4%90%80%80") << false;
        QTest::newRow("stray continuation") << raw("a%80b") << false;
    }
    void utf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(files::isValidUtf8(bytes), valid);
        // Without the stateless flag the decoder would keep a sequence cut off at the end for the
        // next call and report no error. It decodes only when its result is turned into a string,
        // which is why that is done and the string thrown away.
        QStringDecoder qt(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(qt(bytes));
        QCOMPARE(!qt.hasError(), valid);
    }

    void windows1251()
    {
        QCOMPARE(files::windows1251ToUtf8(raw("%E7%E0%E4%E0%ED%E8%E5")), QByteArray("задание"));
        // Ё, ё and № lie outside the unbroken run of Russian letters from 0xC0 to 0xFF, and ASCII
        // passes through unchanged.
        QCOMPARE(files::windows1251ToUtf8(raw("%C0%DF%A8%B8%B9 ok")), QByteArray("АЯЁё№ ok"));
        // Every byte is one character, 0x98 (unassigned) the replacement character.
        QCOMPARE(files::fromWindows1251(raw("%98%A0%B9")), QStringLiteral("\uFFFD\u00A0№"));
    }

    // The notice a slide show's web export shows other browsers leads to its slides; a page
    // that only speaks of that browser, or links such a folder among others, is a page.
    void slideExportNotice_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("slides"); // the link as written; empty: no notice
        const QByteArray head = "<html><head><meta name=ProgId content=PowerPoint.Slide></head>";
        const QByteArray notice = "<p>This presentation contains content that your browser may "
                                  "not be able to show properly. This presentation was optimized "
                                  "for more recent versions of Microsoft Internet Explorer.</p>";
        QTest::newRow("the export's notice")
            << head + "<body>" + notice + "<p>click <a href=\"Лекция_files/frame.htm\">here</a>"
            << QByteArray("Лекция_files/frame.htm");
        // The value has no quotes, blanks stand around the equals sign, and the link has a
        // backslash and a fragment. It comes back just as written, without being tidied.
        QTest::newRow("unquoted, upper case, to the full screen")
            << head + "<BODY>" + notice + "<A HREF = L1_FILES\\FullScreen.htm#slide2>here</A>"
            << QByteArray("L1_FILES\\FullScreen.htm#slide2");
        // This page has neither the ProgId nor the English sentence of the rows above, so the
        // notice has to be known by the browser's name and the link.
        QTest::newRow("a Russian notice without the program's name")
            << QByteArray("<p>Презентация оптимизирована для Microsoft Internet Explorer. "
                          "Чтобы продолжить, щелкните <a href='p_files/frame.htm'>здесь</a>")
            << QByteArray("p_files/frame.htm");
        QTest::newRow("no word of that browser")
            << head + "<body><a href=\"p_files/frame.htm\">слайды</a>" << QByteArray();
        // The notice is there, but the link goes to a single slide and not to the frame or the
        // full screen page.
        QTest::newRow("a link elsewhere")
            << head + "<body>" + notice + "<a href=\"p_files/slide0001.htm\">1</a>" << QByteArray();
        // The browser is named and the slides are linked, but a second link leads elsewhere, which
        // makes this a page of the course.
        QTest::newRow("a course page with a link to the slides among others") << QByteArray(
            "<p>Смотрите в Internet Explorer: <a href=\"p_files/frame.htm\">слайды"
            "</a>, <a href=\"lab2.htm\">лабораторная</a>") << QByteArray();
        // The same notice with as many blanks after it as the limit has bytes, so the whole is
        // sure to be over it.
        QTest::newRow("longer than a notice")
            << head + "<body>" + notice + "<a href=p_files/frame.htm>here</a>"
                + QByteArray(files::kMaxSlideExportNotice, ' ')
            << QByteArray();
    }
    void slideExportNotice()
    {
        QFETCH(QByteArray, html);
        QFETCH(QByteArray, slides);
        // No notice is compared as an empty array, which is how the table writes it.
        QCOMPARE(files::slideExportSlides(html).value_or(QByteArray()), slides);
    }

    // Which pages get the players of their demonstrations: those whose <object> or <embed>
    // shows Flash, VRML or X3D, and no other.
    void demonstrations_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("embeds");
        // The 3000 blanks put the name of the movie far from the opening tag, as parameters may
        // be. The class id in the tag is a mark of Flash by itself.
        const QByteArray flashObject
            = "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=400>"
              "<PARAM NAME=quality VALUE=high>"
            + QByteArray(3000, ' ') + "<PARAM NAME=movie VALUE=\"Анимация.SWF\"></OBJECT>";
        QTest::newRow("Flash object by class id") << flashObject << true;
        // The extension is followed by a query, so the address does not end in ".swf".
        QTest::newRow("Flash embed") << QByteArray("<embed src=\"1/demo.swf?x=1\">") << true;
        // The address says nothing here; the type has to be enough.
        QTest::newRow("Flash by type alone")
            << QByteArray("<embed type=\"application/x-shockwave-flash\" src=\"m\">") << true;
        QTest::newRow("VRML embed") << QByteArray("<EMBED SRC=teapot.WRL width=300>") << true;
        // The source has no extension and "CLSID" is in capitals, so the class id must be
        // recognised in any letter case.
        QTest::newRow("Cortona object")
            << QByteArray("<object classid=\"CLSID:86A88967-7A20-11D2-8EDA-00600818EDB1\">"
                          "<param name=src value=\"scene\"></object>")
            << true;
        QTest::newRow("X3D object") << QByteArray("<object data=\"model.x3d\"></object>") << true;
        QTest::newRow("a plain page") << QByteArray("<p>Текст</p><img src=\"a.gif\">") << false;
        // Both file names occur, but in a link and in plain text, where no player is needed.
        QTest::newRow("a link to a movie")
            << QByteArray("<a href=\"demo.swf\">скачать</a><p>teapot.wrl</p>") << false;
        QTest::newRow("a clip's embed") << QByteArray("<embed src=\"../Video/1.avi\">") << false;
        // The ".swf" comes after the object has ended, so it must not be counted as part of it.
        QTest::newRow("a picture's object")
            << QByteArray("<object data=\"pic.gif\"></object><p>.swf</p>") << false;
        QTest::newRow("an applet")
            << QByteArray("<applet code=\"Demo.class\">Нужна Java</applet>") << false;
    }

    void demonstrations()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, embeds);
        QCOMPARE(files::embedsDemonstration(html), embeds);
    }
};

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestContentNames)
#include "tst_content_names.moc"
