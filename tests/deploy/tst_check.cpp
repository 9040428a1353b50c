// textbook3d-check, driven from outside on small content folders made here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run runChecker(
    const QStringList& args, const QString& workingDir = {}, const QStringList& wrapper = {})
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    if (wrapper.isEmpty()) {
        p.start(QStringLiteral(CHECKER_BINARY), args);
    } else {
        p.start(
            wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral(CHECKER_BINARY)} + args);
    }
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The report's line for one file, e.g. `  НЕТ ФАЙЛА   "1/lab5.htm"`.
QString lineFor(const QString& report, const QString& relative)
{
    const QString quoted = QLatin1Char('"') + relative + QLatin1Char('"');
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        if (line.contains(quoted))
            return line;
    }
    return {};
}

QStringList contentList()
{
    const Run run = runChecker({QStringLiteral("--list")});
    return run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString sampleClip()
{
    return QStringLiteral(SAMPLE_CONTENT "/Video/1.avi");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A content folder: every page and slide show as a small file, and the clips asked for as
// copies of one sample clip.
bool makeContent(const QString& root, bool withClips)
{
    for (const QString& relative : contentList()) {
        const QString path = root + QLatin1Char('/') + relative;
        if (relative.startsWith(QLatin1String("Video/"))) {
            if (!withClips)
                continue;
            QDir().mkpath(QFileInfo(path).path());
            if (!QFile::copy(sampleClip(), path))
                return false;
        } else if (!writeFile(path, "<html><body>page</body></html>\n")) {
            return false;
        }
    }
    return true;
}

// A second of silence as a WAV file: plays, but shows no picture.
QByteArray silentWave()
{
    const quint32 rate = 8000, bytes = rate * 2;
    QByteArray w;
    QDataStream s(&w, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + bytes);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << bytes;
    w.append(QByteArray(int(bytes), '\0'));
    return w;
}

QByteArray sampleBytes()
{
    QFile f(sampleClip());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample clip with its video codec renamed to one no decoder knows.
QByteArray unknownVideoCodec()
{
    QByteArray d = sampleBytes();
    d.replace("XVID", "ZQZQ").replace("xvid", "zqzq");
    return d;
}

// The sample clip with its sound format tag set to one no decoder knows.
QByteArray unknownSoundFormat()
{
    QByteArray d = sampleBytes();
    const qsizetype format = d.indexOf("strf", d.indexOf("auds")) + 8;
    d[format] = '\x77';
    d[format + 1] = '\x77';
    return d;
}

bool canDropFileAccessRights()
{
    if (::geteuid() != 0)
        return true;
    return !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()
        && QProcess::execute(QStringLiteral("setpriv"),
               {QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
                   QStringLiteral("true")})
        == 0;
}

using Damage = std::function<bool(const QString& root)>;

} // namespace

Q_DECLARE_METATYPE(Damage)

class TestCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sampleContentPasses();
    void missingAndBrokenClipsAreNamed();
    void faultIsNamed_data();
    void faultIsNamed();
    void checksCurrentFolderByDefault();
    void listNamesEveryFile();
    void commandLine_data();
    void commandLine();
};

void TestCheck::initTestCase()
{
    QVERIFY2(QFile::exists(QStringLiteral(CHECKER_BINARY)), CHECKER_BINARY);
    QVERIFY2(QFile::exists(sampleClip()), qPrintable(sampleClip()));
}

void TestCheck::sampleContentPasses()
{
    const Run run = runChecker({QStringLiteral(SAMPLE_CONTENT)});
    QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
    QCOMPARE(run.out.count(QRegularExpression(
                 QStringLiteral("^  в порядке"), QRegularExpression::MultilineOption)),
        48);
    QVERIFY(
        lineFor(run.out, QStringLiteral("Video/2 .avi")).startsWith(QStringLiteral("  в порядке")));
    QVERIFY(run.out.contains(QStringLiteral("Всё содержимое на месте.")));
}

// A full folder, with an odd name, where one clip is missing and another is cut short: both
// are named, nothing else is, and the exit code says something is wrong.
void TestCheck::missingAndBrokenClipsAreNamed()
{
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("Курс 3D (копия)"));
    QVERIFY(makeContent(root, true));
    QVERIFY(QFile::remove(root + QStringLiteral("/Video/2 .avi")));
    QVERIFY(QFile::resize(root + QStringLiteral("/Video/7.avi"), sampleBytes().size() / 2));

    const Run run = runChecker({root});
    QCOMPARE(run.code, 1);
    QVERIFY(run.out.contains(root));
    QVERIFY2(lineFor(run.out, QStringLiteral("Video/2 .avi")).contains(QStringLiteral("НЕТ ФАЙЛА")),
        qPrintable(run.out));
    const QString broken = lineFor(run.out, QStringLiteral("Video/7.avi"));
    QVERIFY2(
        broken.contains(QStringLiteral("ИСПОРЧЕН")) && broken.contains(QStringLiteral("обрезан")),
        qPrintable(broken));
    QCOMPARE(run.out.count(QRegularExpression(
                 QStringLiteral("^  в порядке"), QRegularExpression::MultilineOption)),
        46);
    QVERIFY(run.out.contains(QStringLiteral("нет: 1;")));
    QVERIFY(run.out.contains(QStringLiteral("испорчены: 1.")));
}

void TestCheck::faultIsNamed_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("wrapper"); // runs the checker

    const auto row = [](const char* name, const Damage& damage, const char* file,
                         const char* status, const char* detail, const QStringList& wrapper = {}) {
        QTest::newRow(name) << damage << QString::fromUtf8(file) << QString::fromUtf8(status)
                            << QString::fromUtf8(detail) << wrapper;
    };
    const auto write = [](const QString& relative, const QByteArray& bytes) {
        return Damage([=](const QString& root) { return writeFile(root + '/' + relative, bytes); });
    };
    const auto rename = [](const QString& from, const QString& to) {
        return Damage([=](const QString& root) { return QDir(root).rename(from, to); });
    };
    const auto remove = [](const QString& relative) {
        return Damage([=](const QString& root) { return QFile::remove(root + '/' + relative); });
    };
    // Root reads any file; without these two rights it is held to the permission bits.
    const QStringList withoutRootRights{"setpriv", "--bounding-set=-dac_override,-dac_read_search"};

    row("page missing", remove("1/lab5.htm"), "1/lab5.htm", "НЕТ ФАЙЛА", "");
    row("page name in other letter case", rename("1/t3.htm", "1/T3.HTM"), "1/t3.htm", "НЕТ ФАЙЛА",
        "есть \"1/T3.HTM\"");
    row("clip name without its blank",
        Damage([](const QString& r) { return QFile::copy(sampleClip(), r + "/Video/2.avi"); }),
        "Video/2 .avi", "НЕТ ФАЙЛА", "есть \"Video/2.avi\"");
    row("folder name in other letter case", rename("Present", "present"), "Present/4.ppsx",
        "НЕТ ФАЙЛА", "есть \"present/4.ppsx\"");
    row("clip in a lookalike folder beside the right one", Damage([](const QString& r) {
        return QDir(r).mkpath("video") && QFile::copy(sampleClip(), r + "/video/3.avi");
    }),
        "Video/3.avi", "НЕТ ФАЙЛА", "есть \"video/3.avi\"");
    row("page is a named pipe", Damage([](const QString& r) {
        return QFile::remove(r + "/1/t2.htm")
            && ::mkfifo(QFile::encodeName(r + "/1/t2.htm").constData(), 0644) == 0;
    }),
        "1/t2.htm", "НЕ ЧИТАЕТСЯ", "не обычный файл");
    row("page is a folder", Damage([](const QString& r) {
        return QFile::remove(r + "/1/ukaz.htm") && QDir(r).mkdir("1/ukaz.htm");
    }),
        "1/ukaz.htm", "НЕ ЧИТАЕТСЯ", "папка");
    row("page without read permission",
        Damage([](const QString& r) { return QFile::setPermissions(r + "/1/t4.htm", {}); }),
        "1/t4.htm", "НЕ ЧИТАЕТСЯ", "Permission denied", withoutRootRights);
    row("empty page", write("1/t1.htm", {}), "1/t1.htm", "ИСПОРЧЕН", "файл пуст");
    row("slide show is a dangling link", Damage([](const QString& r) {
        return QFile::remove(r + "/Present/2.ppsx")
            && QFile::link(r + "/nowhere.ppsx", r + "/Present/2.ppsx");
    }),
        "Present/2.ppsx", "НЕТ ФАЙЛА", "ссылка");
    row("clip of garbage", write("Video/3.avi", QByteArray(64 * 1024, '\x5a')), "Video/3.avi",
        "ИСПОРЧЕН", "не воспроизводится");
    row("clip cut short", write("Video/5.avi", sampleBytes().left(sampleBytes().size() / 3)),
        "Video/5.avi", "ИСПОРЧЕН", "файл обрезан");
    row("clip header only", write("Video/5.avi", sampleBytes().left(12)), "Video/5.avi", "ИСПОРЧЕН",
        "файл обрезан");
    row("clip with an unknown video codec", write("Video/6.avi", unknownVideoCodec()),
        "Video/6.avi", "ИСПОРЧЕН", "нет декодера видео (video/x-avi-unknown, кодек ZQZQ)");
    row("clip of a codec whose decoder is not installed", write("Video/10.avi", sampleBytes()),
        "Video/10.avi", "ИСПОРЧЕН",
        "нет декодера видео (video/mpeg, mpegversion=4): установите пакеты gstreamer1.0-libav",
        {"env", "GST_PLUGIN_FEATURE_RANK=avdec_mpeg4:NONE"});
    row("clip with an unknown sound format", write("Video/8.avi", unknownSoundFormat()),
        "Video/8.avi", "ИСПОРЧЕН", "нет декодера звука");
    row("clip without a picture", write("Video/9.avi", silentWave()), "Video/9.avi", "ИСПОРЧЕН",
        "в файле нет видео");
}

// Each kind of fault on a folder of pages and slide shows without clips: the file's line says
// what is wrong with it.
void TestCheck::faultIsNamed()
{
    QFETCH(Damage, damage);
    QFETCH(QString, file);
    QFETCH(QString, status);
    QFETCH(QString, detail);
    QFETCH(QStringList, wrapper);

    if (wrapper.value(0) == QLatin1String("setpriv")) {
        if (::geteuid() != 0)
            wrapper.clear();
        else if (!canDropFileAccessRights())
            QSKIP("running as root, and setpriv cannot drop the right to read any file");
    }
    QTemporaryDir tmp;
    QVERIFY(makeContent(tmp.path(), false));
    QDir().mkpath(tmp.filePath(QStringLiteral("Video")));
    QVERIFY(damage(tmp.path()));

    const Run run = runChecker({tmp.path()}, {}, wrapper);
    QCOMPARE(run.code, 1);
    const QString line = lineFor(run.out, file);
    QVERIFY2(line.startsWith(QStringLiteral("  ") + status), qPrintable(run.out));
    QVERIFY2(line.contains(detail), qPrintable(line));
}

void TestCheck::checksCurrentFolderByDefault()
{
    QTemporaryDir tmp;
    QVERIFY(makeContent(tmp.path(), false));
    const Run run = runChecker({}, tmp.path());
    QCOMPARE(run.code, 1);
    QVERIFY2(run.out.startsWith(QStringLiteral("Проверка содержимого учебника в папке ")
                 + QDir(tmp.path()).canonicalPath()),
        qPrintable(run.out));
    QVERIFY(lineFor(run.out, QStringLiteral("1/Str.Vzl.htm"))
                .startsWith(QStringLiteral("  в порядке")));
    QVERIFY(
        lineFor(run.out, QStringLiteral("Video/1.avi")).startsWith(QStringLiteral("  НЕТ ФАЙЛА")));
    QVERIFY(run.out.contains(QStringLiteral("Видеоуроки (папка Video): такой папки нет")));
}

void TestCheck::listNamesEveryFile()
{
    const QStringList files = contentList();
    QCOMPARE(files.size(), 48);
    QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), 48);
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^1/[^/]+\\.htm$"))).size(), 33);
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^Video/[^/]+\\.avi$"))).size(), 10);
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^Present/[1-5]\\.ppsx$"))).size(), 5);
    QVERIFY(files.contains(QStringLiteral("Video/2 .avi")));
    QVERIFY(files.contains(QStringLiteral("1/Porolnaya zachita.htm")));
    QVERIFY(!files.contains(QStringLiteral("1/lab3.htm")));
}

void TestCheck::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString binary = QStringLiteral(CHECKER_BINARY);
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << "Использование: textbook3d-check [ПАПКА]"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Код выхода: 0"
                        << "";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << ""
                                    << "неизвестный параметр --frobnicate";
    QTest::newRow("two folders") << QStringList{"a", "b"} << 2 << ""
                                 << "укажите одну папку";
    QTest::newRow("no such folder") << QStringList{"/nonexistent/content"} << 2 << ""
                                    << "папка не найдена: /nonexistent/content";
    QTest::newRow("a file, not a folder") << QStringList{binary} << 2 << ""
                                          << "папка не найдена";
    QTest::newRow("folder named like an option, after --") << QStringList{"--", "--list"} << 2 << ""
                                                           << "папка не найдена: --list";
}

void TestCheck::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QTemporaryDir tmp;
    const Run run = runChecker(args, tmp.path());
    QCOMPARE(run.code, code);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
