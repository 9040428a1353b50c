// The least a Qt WebEngine program does to show one local page, on the same kind of
// off-the-record profile the textbook uses.
//   bench-webview PAGE            one window with the page
//   bench-webview --switch PAGE   a menu window whose button shows a page window (loaded
//                                 while hidden) whose button hides it again
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    bool switching = false;
    if (args.size() > 1 && QByteArray(args[1]) == "--switch") {
        switching = true;
        args.erase(args.begin() + 1);
    }
    if (args.size() != 2) {
        fprintf(stderr, "usage: bench-webview [--switch] PAGE\n");
        return 2;
    }
    const QString page = QString::fromLocal8Bit(args[1]);
    args.pop_back();
    // Chromium's sandbox cannot start as root.
    char engineArgs[] = "--webEngineArgs";
    char noSandbox[] = "--no-sandbox";
    if (::geteuid() == 0) {
        args.push_back(engineArgs);
        args.push_back(noSandbox);
    }
    int n = int(args.size());
    args.push_back(nullptr);
    // What Qt WebEngine asks of a widgets program before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(n, args.data());
    QApplication::setQuitOnLastWindowClosed(false);

    auto* profile = new QWebEngineProfile(&app);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget pageWindow;
    pageWindow.setWindowTitle(QStringLiteral("bench-webview page"));
    auto* view = new QWebEngineView(&pageWindow);
    view->setPage(new QWebEnginePage(profile, view));
    view->setGeometry(0, 41, 1020, 670);
    view->load(QUrl::fromLocalFile(page));

    if (!switching) {
        pageWindow.resize(1020, 711);
        pageWindow.show();
        const int code = QApplication::exec();
        delete view;
        return code;
    }

    auto* back = new QPushButton(QStringLiteral("Back"), &pageWindow);
    back->setGeometry(425, 5, 196, 30);
    pageWindow.setGeometry(area);

    QWidget menu;
    menu.setWindowTitle(QStringLiteral("bench-webview menu"));
    auto* open = new QPushButton(QStringLiteral("Open"), &menu);
    open->setGeometry(432, 307, 181, 18);
    menu.setGeometry(area);
    QObject::connect(open, &QPushButton::clicked, &pageWindow, [&] {
        pageWindow.setGeometry(area);
        pageWindow.show();
        pageWindow.activateWindow();
    });
    QObject::connect(back, &QPushButton::clicked, &pageWindow, [&] { pageWindow.hide(); });
    menu.show();
    const int code = QApplication::exec();
    delete view;
    return code;
}
