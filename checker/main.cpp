// textbook3d-check: tells a teacher whether a folder holds the content the textbook opens.
#include "Check.h"
#include "ContentFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

using namespace checker;

namespace {

const char* const kHelp
    = "Использование: textbook3d-check [ПАПКА]\n"
      "               textbook3d-check --list\n"
      "\n"
      "Проверяет содержимое электронного учебника «3D Графика и анимация» в ПАПКЕ\n"
      "(если она не указана — в текущей папке). Учебник открывает файлы из той папки,\n"
      "в которой его запустили: 33 страницы в папке 1, 10 видеоуроков в папке Video\n"
      "и 5 презентаций в папке Present, по точным именам (с учётом регистра букв и\n"
      "пробелов, например \"Video/2 .avi\").\n"
      "\n"
      "Для каждого файла печатается строка: в порядке, НЕТ ФАЙЛА, НЕ ЧИТАЕТСЯ или\n"
      "ИСПОРЧЕН, и что именно не так. Каждый видеоурок открывается и проигрывается\n"
      "(без звука) теми же средствами, что и в учебнике: начало и последняя секунда.\n"
      "\n"
      "  --list      только перечислить файлы, которые открывает учебник\n"
      "  -h, --help  показать эту справку\n"
      "\n"
      "Код выхода: 0 — все файлы в порядке; 1 — какого-то файла нет, он не читается\n"
      "или испорчен; 2 — неверная командная строка или папка не найдена.\n";

QString label(Status status)
{
    switch (status) {
    case Status::Ok:
        return QStringLiteral("в порядке");
    case Status::Missing:
        return QStringLiteral("НЕТ ФАЙЛА");
    case Status::Unreadable:
        return QStringLiteral("НЕ ЧИТАЕТСЯ");
    case Status::Broken:
        return QStringLiteral("ИСПОРЧЕН");
    }
    return {};
}

struct Section {
    ContentKind kind;
    const char* title;
    const char* folder;
};

const Section kSections[] = {
    {ContentKind::Page, "Страницы", "1"},
    {ContentKind::Clip, "Видеоуроки", "Video"},
    {ContentKind::SlideShow, "Презентации", "Present"},
};

QString quoted(const QString& path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

int check(const QDir& root, QTextStream& out)
{
    out << "Проверка содержимого учебника в папке " << root.absolutePath() << "\n";
    ClipProbe probe;
    int counts[4] = {};
    for (const Section& section : kSections) {
        out << "\n" << section.title << " (папка " << section.folder << ")";
        if (!QFileInfo(root.filePath(QString::fromLatin1(section.folder))).isDir())
            out << ": такой папки нет";
        out << ":\n";
        for (const ContentFile& file : kContentFiles) {
            if (file.kind != section.kind)
                continue;
            const QString relative = relativePath(file.literal);
            Finding finding = checkFile(root, relative);
            if (finding.status == Status::Ok && file.kind == ContentKind::Clip)
                finding = probe.probe(root.filePath(relative));
            if (finding.status == Status::Missing && finding.detail.isEmpty()) {
                const QString other = lookalike(root, relative);
                if (!other.isEmpty())
                    finding.detail = QStringLiteral("есть %1; переименуйте его точно в %2")
                                         .arg(quoted(other), quoted(relative));
            }
            ++counts[int(finding.status)];
            out << "  " << label(finding.status).leftJustified(12) << quoted(relative);
            if (finding.status == Status::Ok && !finding.detail.isEmpty())
                out << " (" << finding.detail << ")";
            else if (!finding.detail.isEmpty())
                out << " — " << finding.detail;
            out << "\n";
            out.flush();
        }
    }
    const int total = int(kContentFiles.size());
    out << "\nИтого файлов: " << total << "; в порядке: " << counts[int(Status::Ok)]
        << "; нет: " << counts[int(Status::Missing)]
        << "; не читаются: " << counts[int(Status::Unreadable)]
        << "; испорчены: " << counts[int(Status::Broken)] << ".\n";
    const bool allGood = counts[int(Status::Ok)] == total;
    out << (allGood ? "Всё содержимое на месте.\n"
                    : "Учебник не сможет показать файлы, отмеченные выше.\n");
    return allGood ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The same media layer as the textbook's.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // Sound is decoded but never heard: with the device sinks ranked out, GStreamer's automatic
    // sink falls back to a fake one, so no sound device is opened and its libraries stay quiet.
    QByteArray ranks = qgetenv("GST_PLUGIN_FEATURE_RANK");
    if (!ranks.isEmpty())
        ranks += ',';
    ranks += "pulsesink:NONE,pipewiresink:NONE,alsasink:NONE,openalsink:NONE,jackaudiosink:NONE,"
             "oss4sink:NONE,osssink:NONE";
    qputenv("GST_PLUGIN_FEATURE_RANK", ranks);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    bool list = false;
    QString folder;
    bool options = true;
    for (const QString& a : args) {
        if (options && (a == QLatin1String("-h") || a == QLatin1String("--help"))) {
            out << kHelp;
            return 0;
        }
        if (options && a == QLatin1String("--list")) {
            list = true;
        } else if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            err << "textbook3d-check: неизвестный параметр " << a
                << "\nСправка: textbook3d-check --help\n";
            return 2;
        } else if (folder.isNull()) {
            folder = a;
        } else {
            err << "textbook3d-check: укажите одну папку\nСправка: textbook3d-check --help\n";
            return 2;
        }
    }

    if (list) {
        for (const ContentFile& file : kContentFiles)
            out << relativePath(file.literal) << "\n";
        return 0;
    }

    const QString path = folder.isNull() ? QDir::currentPath() : folder;
    if (!QFileInfo(path).isDir()) {
        err << "textbook3d-check: папка не найдена: " << path << "\n";
        return 2;
    }
    return check(QDir(path), out);
}
