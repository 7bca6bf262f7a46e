// The floor of the start-up measured from outside (bench_startup's StartUpProcess and
// bench_lexovia's StartToTopicList): the least a Qt program does to show a main window
// with text in it. A QMainWindow of the given size (default 900 x 640) with a menu bar of
// two menus and one line of text is shown, so it loads the fonts and draws text as the
// programs measured against it do, and the program ends at its first paint exactly as
// Quorvane does under QUORVANE_QUIT_WHEN_SHOWN (mainwindow/frmMainStartupProbe).
//   bench_emptywindow [width height]
#include "mainwindow/frmMainStartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.setCentralWidget(new QLabel(QStringLiteral("A line of text, as a window shows at its start.")));
    window.resize(args.size() >= 3 ? args.at(1).toInt() : 900, args.size() >= 3 ? args.at(2).toInt() : 640);
    window.show();
    startupprobe::quitAtFirstPaint(&window, nullptr);
    return QApplication::exec();
}
