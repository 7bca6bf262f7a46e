// The switch that ends the program at its main window's first paint, for start-up measured
// from outside: with QUORVANE_QUIT_WHEN_SHOWN set, the event loop ends (code 0) once the
// window has painted; without it, or with it empty, nothing changes.
#include "mainwindow/frmMainStartupProbe.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

class TestStartupProbe : public QObject
{
    Q_OBJECT
private slots:
    void endsAtTheFirstPaintOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("value");  // "-": not set
        QTest::addColumn<int>("code");
        QTest::newRow("not set") << QByteArray("-") << 7;
        QTest::newRow("set empty") << QByteArray("") << 7;
        // Last: an application told to exit lets no later event loop run.
        QTest::newRow("asked") << QByteArray("1") << 0;
    }
    void endsAtTheFirstPaintOnlyWhenAsked()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, code);
        if (value == "-")
            qunsetenv(startupprobe::kQuitWhenShown);
        else
            qputenv(startupprobe::kQuitWhenShown, value);
        QMainWindow window;
        window.resize(300, 200);
        window.show();
        int described = 0;
        static int* counter = nullptr;
        counter = &described;
        startupprobe::quitAtFirstPaint(&window, [](QWidget*) {
            ++*counter;
            return QByteArray("set=1");
        });
        QEventLoop loop;
        // The loop ends by itself only when asked; otherwise this ends it.
        QTimer::singleShot(3000, &loop, [&loop] { loop.exit(7); });
        QCOMPARE(loop.exec(), code);
        QCOMPARE(described, code == 0 ? 1 : 0);
        QVERIFY(window.isVisible());
        qunsetenv(startupprobe::kQuitWhenShown);
    }
};

QTEST_MAIN(TestStartupProbe)
#include "tst_startupprobe.moc"
