// The yardstick for Wendrel's start-up time and idle memory: the least a Qt 6 Widgets program
// with the same kind of main window needs. A main window of the same size with a menu bar
// (four menus), a tab widget with one page and a status bar, shown once.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    for (const char *title : {"File", "Calc", "Tools", "Help"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("Entry"));
    }
    auto *tabs = new QTabWidget(&window);
    tabs->addTab(new QLabel(QStringLiteral("Start")), QStringLiteral("Start"));
    window.setCentralWidget(tabs);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.setFixedSize(764, 525);
    window.move(10, 10);
    window.show();
    return QApplication::exec();
}
