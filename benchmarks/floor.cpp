// The least a Qt Widgets program does to put a window of the splash screen's size on the
// screen: the floor the textbook's start-up is compared with.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("bench-floor"));
    w.setWindowFlag(Qt::FramelessWindowHint);
    w.setGeometry(156, 184, 705, 373);
    w.show();
    return QApplication::exec();
}
