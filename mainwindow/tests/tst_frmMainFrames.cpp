// The frame layout applied to the main window on a copy of the demo host: with bars docked
// on all four sides the frames fill the middle without overlapping the bars or each other,
// no shown control is cut off by its frame, the exit button closes the window and a
// minimised window is left alone. QV_SCREENSHOTS names a folder for pictures of the window.

#include "iconviews/IconBar.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainStrips.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/frmQuestion.h"
#include "testsupport/qvtest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kBuiltHost = QStringLiteral(QV_BINARY_DIR "/demo/CC2");

// A copy of the demo host with its three applications and the host's set loaded.
struct DemoWindow {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;

    DemoWindow()
    {
        plat::setTwipsPerPixelForTests(15, 15);
        computePixelSizes();
        QDirIterator it(kBuiltHost, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = pf.driveC() + QStringLiteral("/CC2/") + QDir(kBuiltHost).relativeFilePath(file);
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n"
            "[SETS]\r\nCustomSetDirDefault=Sets\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        prompts.onModal = [](QDialog& d) {
            if (auto* q = dynamic_cast<frmQuestion*>(&d)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
            return 0;
        };
        form = std::make_unique<frmMain>();
        form->show();
        if (auto* host = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(0)"))) {
            QTest::mousePress(host, Qt::LeftButton);
            QTest::mouseRelease(host, Qt::LeftButton);
        }
    }
    ~DemoWindow()
    {
        form.reset();
        resetServiceGlobals();
    }

    // Two bars on each edge, then the window at w x h pixels.
    void dockAllSidesAt(int w, int h)
    {
        giBarAlign = {2, 2, 1, 1, 3, 3, 4, 4};
        form->resize(w, h);
        QCoreApplication::processEvents();
        form->AlignBars(true);
    }
    QWidget* child(const QString& name) const { return form->findChild<QWidget*>(name); }
    QRect inArea(const QWidget* w) const { return QRect(w->mapTo(form->centralWidget(), QPoint(0, 0)), w->size()); }
};

// Shown direct children of a frame that reach outside it, or overlap a shown sibling.
QStringList clippedOrOverlapping(const QWidget* frame)
{
    QStringList faults;
    QList<const QWidget*> shown;
    for (const QObject* o : frame->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isHidden() || w->width() == 0 || w->height() == 0)
            continue;
        if (!frame->rect().contains(w->geometry()))
            faults << w->objectName() + QStringLiteral(" cut off");
        for (const QWidget* other : std::as_const(shown))
            if (w->geometry().intersects(other->geometry()))
                faults << w->objectName() + QStringLiteral(" over ") + other->objectName();
        shown << w;
    }
    return faults;
}

}  // namespace

class TestFrmMainFrames : public QObject
{
    Q_OBJECT
private slots:
    void barsOnAllSides_data();
    void barsOnAllSides();
    void exitButtonClosesTheWindow();
    void minimisedWindowIsLeftAlone();
};

void TestFrmMainFrames::barsOnAllSides_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void TestFrmMainFrames::barsOnAllSides()
{
    QFETCH(QSize, size);
    DemoWindow w;
    w.dockAllSidesAt(size.width(), size.height());

    QWidget* setFrame = w.child(QStringLiteral("fraSelectIconBarSet"));
    QWidget* pool = w.child(QStringLiteral("fraPool"));
    QWidget* exit = w.child(QStringLiteral("cmdExit"));
    QVERIFY(setFrame && pool && exit);
    const QList<QWidget*> frames = {setFrame, pool, exit};
    for (QWidget* f : frames)
        QVERIFY2(f->isVisible() && f->width() > 0 && f->height() > 0, qPrintable(f->objectName()));

    // The frames stay inside the middle: clear of every docked bar and of each other.
    for (int i = 0; i < 8; ++i) {
        const IconBar* bar = w.form->cc2IconBar[i];
        QVERIFY(bar->isVisible());
        for (QWidget* f : frames)
            QVERIFY2(!w.inArea(f).intersects(bar->geometry()),
                qPrintable(f->objectName() + QStringLiteral(" over bar ") + QString::number(i)));
    }
    QVERIFY(!w.inArea(setFrame).intersects(w.inArea(exit)));
    QVERIFY(!w.inArea(setFrame).intersects(w.inArea(pool)));
    QVERIFY(!w.inArea(exit).intersects(w.inArea(pool)));
    QVERIFY(w.form->centralWidget()->rect().contains(w.inArea(pool)));

    // Inside the frames nothing shown is cut off or covers its neighbour.
    QCOMPARE(clippedOrOverlapping(setFrame), QStringList());
    QCOMPARE(clippedOrOverlapping(pool), QStringList());
    for (const char* name : {"optIconBarSet(52)", "cmdSaveIconBarSet", "cmdHelpIconBarSet", "optIconBarSet(51)",
             "picTrash(0)", "picTrash(1)", "labChooseCC2App", "PoolImageView", "optIconPool(53)"})
        QVERIFY2(w.child(QString::fromLatin1(name))->isVisible(), name);

    const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(w.form->grab().save(folder + QStringLiteral("/frames-%1x%2.png").arg(size.width()).arg(size.height())));
}

void TestFrmMainFrames::exitButtonClosesTheWindow()
{
    qvtest::ExitRecorder exits;
    DemoWindow w;
    QVERIFY(w.form->isVisible());
    QTest::mouseClick(w.form->frames().cmdExit, Qt::LeftButton);
    QVERIFY(!w.form->isVisible());
    QCOMPARE(exits.calls, 1);
}

void TestFrmMainFrames::minimisedWindowIsLeftAlone()
{
    DemoWindow w;
    w.dockAllSidesAt(1000, 700);
    QWidget* pool = w.child(QStringLiteral("fraPool"));
    QWidget* view = w.child(QStringLiteral("PoolImageView"));
    const QRect before = pool->geometry();
    w.form->showMinimized();
    QVERIFY(w.form->isMinimized());
    w.form->CenterFrames(0, 0, 0, 0);
    QCOMPARE(pool->geometry(), before);
    QVERIFY(w.form->frames().lastLayout().skipped);
    QVERIFY(view->isEnabled());
    QVERIFY(w.form->isEnabled());
}

QTEST_MAIN(TestFrmMainFrames)
#include "tst_frmMainFrames.moc"
