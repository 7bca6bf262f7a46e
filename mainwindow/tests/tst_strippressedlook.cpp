// The pressed look of the set and pool strips after every way a choice can end, on a copy of
// the demo host. As on a desktop, the mouse press on a strip button opens a real modal window
// (the unsaved-changes question, the load mode question, the picker, a report), the mouse
// button comes up over the main window while that window blocks it, and the window is
// answered with its own buttons.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "files/frmDir.h"
#include "iconviews/IconBar.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/PoolsWindow.h"
#include "setspools/frmQuestion.h"
#include "testsupport/qvtest.h"

#include "platform/fileops.h"
#include "platform/screen.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

const QString kMine = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");
const QString kOther = QStringLiteral("C:\\Quorvane\\Pools\\Other.pool");

// A script of answers, or what a strip looks like ("set 1", "pool 2 down").
QStringList texts(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromLatin1(item);
    return out;
}

// A click on a control of a top-level window, through that window as the window system
// delivers it.
void clickIn(QWidget& window, QWidget& control)
{
    QTest::mouseClick(
        window.windowHandle(), Qt::LeftButton, Qt::NoModifier, control.mapTo(&window, control.rect().center()));
}

// Answers the modal windows the program opens, each from inside its own modal loop, by the
// steps of a script: "frmQuestion:Cancel", "frmQuestion:Esc", "frmQuestion:1" (Top, then
// OK), "QMessageBox:No", "frmDir:Cancel", "frmDir:close" (its close box), "frmDir:<file>"
// (the file chosen, then OK). A window the script does not expect is recorded and closed.
class RealModals : public QObject
{
public:
    explicit RealModals(QWidget& main) : m_main(main)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(5);
    }

    QStringList script;
    // Each window as it came: its class and the step that answered it.
    QStringList seen;

    // A left press on a control of the main window. The button comes up while a modal
    // window the press opened is showing (the main window, blocked, never sees it), or
    // after the press when none opened.
    void press(QWidget& control)
    {
        m_at = control.mapTo(&m_main, control.rect().center());
        m_releasePending = true;
        QTest::mousePress(m_main.windowHandle(), Qt::LeftButton, Qt::NoModifier, m_at);
        release();
    }

private:
    void release()
    {
        if (!m_releasePending)
            return;
        m_releasePending = false;
        QTest::mouseRelease(m_main.windowHandle(), Qt::LeftButton, Qt::NoModifier, m_at);
    }

    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_handling || !modal->windowHandle()
            || !modal->windowHandle()->isExposed())
            return;
        const QPointer<QWidget> outer = m_handling;
        m_handling = modal;
        release();
        answer(*modal);
        m_handling = outer;
    }

    void answer(QWidget& modal)
    {
        const QString kind = QString::fromLatin1(modal.metaObject()->className());
        QString step = script.isEmpty() ? QString() : script.takeFirst();
        const qsizetype colon = step.indexOf(u':');
        if (step.left(colon) != kind)
            step = QStringLiteral("<unexpected>");
        const QString how = step.mid(colon + 1);
        seen << kind + u':' + how;
        if (auto* box = qobject_cast<QMessageBox*>(&modal); box && how == QLatin1String("<unexpected>"))
            seen.last() += u' ' + box->text();
        if (auto* question = qobject_cast<frmQuestion*>(&modal); question && how != QLatin1String("<unexpected>")) {
            if (how == QLatin1String("Cancel")) {
                clickIn(modal, *question->cmdCancel);
            } else if (how == QLatin1String("Esc")) {
                QTest::keyClick(modal.windowHandle(), Qt::Key_Escape);
            } else {
                clickIn(modal, *question->optQuestion[how.toInt()]);
                clickIn(modal, *question->cmdOK);
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            QAbstractButton* b = box->button(how == QLatin1String("Yes") ? QMessageBox::Yes
                    : how == QLatin1String("No")                         ? QMessageBox::No
                                                                         : QMessageBox::Ok);
            if (!b)
                b = box->buttons().value(0);
            clickIn(modal, *b);
        } else if (auto* dir = qobject_cast<frmDir*>(&modal); dir && how != QLatin1String("<unexpected>")) {
            if (how == QLatin1String("Cancel")) {
                clickIn(modal, *dir->cmdCancel);
            } else if (how == QLatin1String("close")) {
                modal.close();
            } else {
                const qsizetype slash = how.lastIndexOf(u'\\');
                dir->SetDir(how.left(slash));
                dir->SelectFile(how.mid(slash + 1));
                clickIn(modal, *dir->cmdOK);
            }
        } else {
            modal.close();
        }
    }

    QWidget& m_main;
    QTimer m_poll;
    QPoint m_at;
    bool m_releasePending = false;
    QPointer<QWidget> m_handling;
};

// A main window over a copy of the demo host (CC2, CTY and DUN in slots 0 to 2), with no
// prompt answered by a seam: every box and dialog is the real one.
struct Demo {
    qvtest::ProgramFolder pf;
    std::unique_ptr<frmMain> form;
    std::unique_ptr<RealModals> modals;

    Demo()
    {
        plat::setTwipsPerPixelForTests(15, 15);
        pf.copyTree(qvtest::demoHost(), QStringLiteral("C:\\CC2"));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n"
            "IconPoolCTY=city.mnu\r\nIconPoolDUN=dungeon.mnu\r\n[PICS]\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n"
            "AppPics=ExePics\r\nAllPics=AllPics.Lst\r\nMaxFileSize=8200\r\n[ALIGNMENT]\r\nView=Custom\r\n[SETS]\r\n"
            "CustomSetDirDefault=Sets\r\nShowMissingIconsOnLoadSet=False\r\n[POOLS]\r\nCustomPoolDirDefault=Pools\r\n"
            "CustomPoolDir=Pools\r\nShowMissingIconsOnLoadPool=False\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"), "_#Icons\\Tower.bmp:[]TOWER;\r\n");
        pf.writeFile(kMine, "_#Icons\\Castle.bmp:[A castle]CASTLE;\r\n");
        pf.writeFile(kOther, "_#Icons\\Mill.bmp:[A mill]MILL;\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        gsIconDir = QStringLiteral("C:\\Quorvane\\Icons");
        glMaxFileSize = 8200;
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->resize(1000, 700);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        modals = std::make_unique<RealModals>(*form);
    }
    ~Demo()
    {
        modals.reset();
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    AppStrip* strip(bool pool) const { return pool ? form->strips().poolStrip : form->strips().setStrip; }
    // A left click on a strip button, the windows it opens answered by the script.
    void click(bool pool, int slot, const QStringList& script = {})
    {
        modals->script = script;
        modals->press(*strip(pool)->button(slot));
    }

    // Every button of both strips that looks pressed, and how: "set 1" checked, "set 2 down".
    QStringList pressedLook() const
    {
        QStringList out;
        for (const bool pool : {false, true}) {
            for (StripButton* b : strip(pool)->elements()) {
                const QString name
                    = (pool ? QStringLiteral("pool ") : QStringLiteral("set ")) + QString::number(b->index());
                if (b->isChecked())
                    out << name;
                if (b->isDown())
                    out << name + QStringLiteral(" down");
            }
        }
        return out;
    }
};

}  // namespace

class TestStripPressedLook : public QObject
{
    Q_OBJECT
private slots:
    void thePressedLookFollowsTheCurrentSetAndPool_data();
    void thePressedLookFollowsTheCurrentSetAndPool();
};

void TestStripPressedLook::thePressedLookFollowsTheCurrentSetAndPool_data()
{
    QTest::addColumn<QStringList>("before");  // what the user did before the click
    QTest::addColumn<bool>("pool");  // the pool strip, else the set strip
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<int>("current");  // the set or pool shown after

    // CTY (slot 1) is shown in both strips; the click is on DUN (2), the custom button (52)
    // or the set strip's Clear All (51).
    const QStringList none;
    QTest::newRow("set: load question cancelled") << none << false << 2 << texts({"frmQuestion:Cancel"}) << 1;
    QTest::newRow("set: load question left by Esc") << none << false << 2 << texts({"frmQuestion:Esc"}) << 1;
    QTest::newRow("set: load question, Clear") << none << false << 2 << texts({"frmQuestion:0"}) << 2;
    QTest::newRow("set: load question, Top") << none << false << 2 << texts({"frmQuestion:1"}) << 2;
    QTest::newRow("set: load question, Bottom") << none << false << 2 << texts({"frmQuestion:2"}) << 2;
    QTest::newRow("set: unsaved changes kept") << texts({"edit"}) << false << 2 << texts({"QMessageBox:No"}) << 1;
    QTest::newRow("set: unsaved changes kept, Clear All")
        << texts({"edit"}) << false << 51 << texts({"QMessageBox:No"}) << 1;
    QTest::newRow("set: custom set chooser cancelled")
        << none << false << 52 << texts({"frmQuestion:0", "frmDir:Cancel"}) << 1;
    QTest::newRow("set: custom set chooser closed")
        << none << false << 52 << texts({"frmQuestion:0", "frmDir:close"}) << 1;
    QTest::newRow("set: a failed load") << texts({"no dungeon.mnu"}) << false << 2
                                        << texts({"frmQuestion:0", "QMessageBox:OK"}) << 1;
    QTest::newRow("pool: a failed load") << texts({"no dungeon.mnu"}) << true << 2 << texts({"QMessageBox:OK"}) << 2;
    QTest::newRow("pool: custom pool chooser cancelled") << none << true << 52 << texts({"frmDir:Cancel"}) << 1;
    QTest::newRow("pool: custom pool chooser closed") << none << true << 52 << texts({"frmDir:close"}) << 1;
    QTest::newRow("pool: a combined pool kept") << texts({"combined"}) << true << 2 << texts({"QMessageBox:No"}) << 52;
    QTest::newRow("pool: a custom pool chosen")
        << none << true << 52 << QStringList{QStringLiteral("frmDir:") + kMine} << 52;
}

// Whatever way a choice ends, only the current set's and the current pool's buttons look
// pressed: none stays down from the press that opened a window.
void TestStripPressedLook::thePressedLookFollowsTheCurrentSetAndPool()
{
    QFETCH(QStringList, before);
    QFETCH(bool, pool);
    QFETCH(int, slot);
    QFETCH(QStringList, script);
    QFETCH(int, current);
    Demo d;
    // Built, shown and exposed.
    QVERIFY(d.modals);
    d.click(false, 1);
    d.click(true, 1);
    QVERIFY2(d.modals->seen.isEmpty(), qPrintable(d.modals->seen.join(u'|')));
    QCOMPARE(giCurSet, qint16(1));
    QCOMPARE(giCurPool, qint16(1));
    QCOMPARE(d.pressedLook(), texts({"set 1", "pool 1"}));
    if (before.contains(QStringLiteral("edit"))) {
        IconBar* bar = d.form->cc2IconBar[0];
        bar->AddIcon(QStringLiteral("E"), QStringLiteral("e"), QStringLiteral("KEY:E;BMP:E;TIP:e;CMD:e`"));
        bar->setChanged(true);
    }
    if (before.contains(QStringLiteral("no dungeon.mnu")))
        QVERIFY(plat::deleteFile(QStringLiteral("C:\\CC2\\dungeon.mnu")));
    if (before.contains(QStringLiteral("combined"))) {
        d.click(true, 52, {QStringLiteral("frmDir:") + kMine});
        d.modals->script = QStringList{QStringLiteral("frmDir:") + kOther};
        d.form->pools().popmnuAddPoolToPool->trigger();
        QCOMPARE(d.form->poolsWindow().poolButtonFile(52), QStringLiteral("Combined Pool"));
    }
    d.modals->seen.clear();

    d.click(pool, slot, script);

    QCOMPARE(d.modals->seen, script);
    QCOMPARE(pool ? giCurPool : giCurSet, qint16(current));
    const QStringList expected
        = {QStringLiteral("set ") + QString::number(giCurSet), QStringLiteral("pool ") + QString::number(giCurPool)};
    QCOMPARE(d.pressedLook().join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")));
    QVERIFY(d.form->isEnabled());
}

QTEST_MAIN(TestStripPressedLook)
#include "tst_strippressedlook.moc"
