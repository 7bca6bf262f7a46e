// The floor of the start-up measured from outside (bench_startup, StartUpProcess): the least
// a Qt program does to show one main window. An empty QMainWindow of the given size
// (default 900 x 640) is shown and the program ends at its first paint exactly as Quorvane
// does under QUORVANE_QUIT_WHEN_SHOWN (mainwindow/frmMainStartupProbe).
//   bench_emptywindow [width height]
#include "mainwindow/frmMainStartupProbe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QMainWindow window;
    window.resize(args.size() >= 3 ? args.at(1).toInt() : 900, args.size() >= 3 ? args.at(2).toInt() : 640);
    window.show();
    startupprobe::quitAtFirstPaint(&window, nullptr);
    return QApplication::exec();
}
