// The command builder in the main window, on a copy of the demo host: F5 and the menu item
// open and close it, the frame layout puts it beside the pool view or over the pool area,
// and a window resize keeps the wide form. QV_SCREENSHOTS names a folder for pictures of
// the window with the builder open narrow and wide.

#include "buttonedit/frmMainIconProps.h"
#include "commands/fraCommands.h"
#include "commands/frmMainCommands.h"
#include "commands/grid/core/Spread.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainStrips.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/twipsgeometry.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kBuiltHost = QStringLiteral(QV_BINARY_DIR "/demo/CC2");

struct BuilderWindow {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;

    explicit BuilderWindow(const QByteArray& ini = QByteArray())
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
            "[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n" + ini);
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn"),
            "Trim`|TRI`Edit`\r\nLine`LINE`Draw:Lines`user\r\nArc`ARC`none`\r\nText`TEXT`MACRO`\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->resize(1100, 760);
        form->show();
        QCoreApplication::processEvents();
        form->AlignBars(true);
    }
    ~BuilderWindow()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }
    template <class W = QWidget> W* child(const char* name) const
    {
        return form->findChild<W*>(QString::fromLatin1(name));
    }
    QAction* menuItem() const { return child<QAction>("mnuCommandList"); }
    fraCommands* panel() const { return child<fraCommands>("fraCommands"); }
    QWidget* poolView() const { return child("PoolImageView"); }
    QWidget* fraPool() const { return child("fraPool"); }
    void pressF5() const
    {
        QLineEdit* box = child<QLineEdit>("txtFindPic");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F5);
    }
    void shoot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
        if (!folder.isEmpty())
            QVERIFY(form->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

}  // namespace

class TestCommandBuilder : public QObject
{
    Q_OBJECT

private slots:
    // F5 twice opens and closes the panel; the menu item's check mark and the Commands
    // button follow; the menu item does the same.
    void f5OpensAndCloses()
    {
        BuilderWindow w;
        QAction* item = w.menuItem();
        QVERIFY(item->isEnabled());
        QVERIFY(w.panel()->isHidden());
        w.pressF5();
        QVERIFY(w.panel()->isVisible());
        QVERIFY(item->isChecked());
        QVERIFY(w.child<QPushButton>("chkCommands")->isChecked());
        QCOMPARE(w.form->commands().sprCommands().MaxRows(), 4);
        QCOMPARE(w.form->commands().sprMNC().GetText(1, 0), QStringLiteral("MNC (6)"));
        w.pressF5();
        QVERIFY(w.panel()->isHidden());
        QVERIFY(!item->isChecked());
        QVERIFY(!w.child<QPushButton>("chkCommands")->isChecked());
        item->trigger();
        QVERIFY(w.panel()->isVisible());
        QVERIFY(item->isChecked());
        QTest::mouseClick(w.child<QPushButton>("chkCommands"), Qt::LeftButton);
        QVERIFY(w.panel()->isHidden());
        QVERIFY(!item->isChecked());
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    // Narrow: the pool view keeps the left half, the builder takes the right half under the
    // pool buttons, each of its controls inside it; the modifier frame is hidden.
    void narrowBesideThePoolView()
    {
        BuilderWindow w;
        w.pressF5();
        const framelayout::Layout& out = w.form->frames().lastLayout();
        QVERIFY(out.layOutNarrowBuilder);
        const QRect frame = w.panel()->geometry();
        QCOMPARE(frame.x(), services::pixelsX(out.fraCommands.left));
        QCOMPARE(frame.width(), services::pixelsX(out.fraCommands.width));
        QVERIFY(w.poolView()->isVisible());
        QVERIFY(w.poolView()->geometry().right() < frame.left());
        QVERIFY(w.fraPool()->rect().contains(frame));
        QVERIFY(w.child("fraModifiers")->isHidden());
        for (const char* name : {"sprCommands", "fraMNC", "fraUtil", "fraScan", "picFindCmd", "picFindTip",
                 "picFindCat", "cmdHelpCmdBldr", "cmdAddCmd"}) {
            QWidget* c = w.child(name);
            QVERIFY2(c->isVisible(), name);
            QVERIFY2(w.panel()->rect().contains(c->geometry()), name);
        }
        w.shoot(QStringLiteral("builder-narrow"));
    }

    // Wide: over the whole pool area under its buttons, the pool view hidden; a resize of
    // the window lays the wide form out again at the new width; narrow again brings the
    // pool view back.
    void wideOverThePoolArea()
    {
        BuilderWindow w;
        w.pressF5();
        QTest::mouseClick(w.child<QPushButton>("cmdOpenCmdBldr"), Qt::LeftButton);
        QCOMPARE(w.child<QPushButton>("cmdOpenCmdBldr")->text(), QStringLiteral(">"));
        QVERIFY(w.poolView()->isHidden());
        QCOMPARE(w.panel()->width(), w.fraPool()->width());
        QVERIFY(w.child("fraModifiers")->isVisible());
        // The brief properties strip stays away while the builder is open wide.
        w.form->ToggleIconPropertiesBrief();
        QVERIFY(w.child("fraKeyAndIndex")->isHidden());
        w.shoot(QStringLiteral("builder-wide"));

        w.form->resize(1300, 800);
        QCoreApplication::processEvents();
        w.form->AlignBars(true);
        QCOMPARE(w.panel()->width(), w.fraPool()->width());
        QVERIFY(w.poolView()->isHidden());
        for (const char* name : {"fraModifiers", "fraMNC", "fraUtil", "fraScan", "sprCommands"}) {
            QWidget* c = w.child(name);
            QVERIFY2(c->isVisible(), name);
            QVERIFY2(c->geometry().bottom() <= w.panel()->height(), name);
        }
        QTest::mouseClick(w.child<QPushButton>("cmdOpenCmdBldr"), Qt::LeftButton);
        QVERIFY(w.poolView()->isVisible());
        QVERIFY(w.panel()->width() < w.fraPool()->width() / 2 + 2);
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("Mode"), QString(), QStringLiteral("CMDBLDR")),
            QStringLiteral("Narrow"));
    }

    // A builder stored wide opens wide; closing it shows the pool view again.
    void opensWideWhenStored()
    {
        BuilderWindow w("Mode=Wide\r\n");
        w.pressF5();
        QCOMPARE(w.child<QPushButton>("cmdOpenCmdBldr")->text(), QStringLiteral(">"));
        QVERIFY(w.poolView()->isHidden());
        QVERIFY(w.panel()->isVisible());
        w.pressF5();
        QVERIFY(w.poolView()->isVisible());
        QVERIFY(w.panel()->isHidden());
    }
};

QTEST_MAIN(TestCommandBuilder)
#include "tst_commandbuilder.moc"
