// Zoom Icons and Shrink Icons on a copy of the demo host, through the shown main window: a set
// merged below another, a tooltip edited in the Button Info panel and a pool picture dropped
// on a bar, then the buttons made larger or smaller by the keys or by the Sets menu. The
// buttons take the new size, and every unsaved change stays: on the bars, in the panel, in
// the question Exit asks and in the file a save writes.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/modMainStartup.h"

#include "buttonedit/core/globals.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "setspools/AppStrip.h"
#include "setspools/frmQuestion.h"
#include "testsupport/qvtest.h"
#include "testsupport/windowmanager.h"
#include "testsupport/xinput.h"

#include "platform/screen.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString kCity = QStringLiteral("C:\\CC2\\city.mnu");
const QString kSetQuestion
    = QStringLiteral("You have changed your current IconBar Set.\r\n\r\nIf you exit your changes will be lost.\r\n\r\n"
                     "Do you really want to exit?");

// A copy of the demo host in C:\CC2 with its three applications and a list of all pictures,
// buttons of 24 by 24 pixels, in a shown main window that holds the keyboard.
struct Desk {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::ExitRecorder exits;
    int loadMode = 0;
    std::function<void(QDialog&)> next;
    std::unique_ptr<frmMain> form;

    Desk()
    {
        plat::setTwipsPerPixelForTests(15, 15);
        QVERIFY(pf.copyTree(qvtest::demoHost(), QStringLiteral("C:\\CC2")));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nAllPics=AllPics.Lst\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n"
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\n[ALIGNMENT]\r\nView=Custom\r\n"
            "[SETS]\r\nCustomSetDirDefault=Sets\r\nShowMissingIconsOnLoadSet=False\r\nButtonWidth=24\r\n"
            "ButtonHeight=24\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"),
            "_#Icons\\Castle.bmp:[Walls]CASTLE;\r\n_#Icons\\Tower.bmp:[Keep]TOWER;\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        // The demo's pictures are larger than the shipped limit of a pool picture.
        glMaxFileSize = 8200;
        modMain::resetExitForTests();
        prompts.onModal = [this](QDialog& d) {
            if (auto* q = qobject_cast<frmQuestion*>(&d)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(%1)").arg(loadMode))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            } else if (next) {
                next(d);
            }
            return 0;
        };
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->resize(1000, 760);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), qvtest::kWindowManagerWaitMs));
    }
    ~Desk()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    QLineEdit* box(const char* name) const { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    IconBar* bar(int i) const { return form->findChild<IconBar*>(QStringLiteral("cc2IconBar(%1)").arg(i)); }
    QAction* item(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }
    QString stored(const char* key) const
    {
        return modIniUtil::sGetStringFromIni(QString::fromLatin1(key), QString(), QStringLiteral("SETS"));
    }

    void pressSet(int slot, int mode)
    {
        loadMode = mode;
        auto* b = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(%1)").arg(slot));
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }

    // The place of the first button of the bar whose picture key is key; 0 when none is.
    int placeOf(int b, const QString& key) const
    {
        for (int i = 1; i <= bar(b)->ButtonCount(); ++i)
            if (ButtonTag(bar(b)->element(i)->tag).value(u"KEY").compare(key, Qt::CaseInsensitive) == 0)
                return i;
        return 0;
    }

    // A picture of the pool view dragged onto the free part of a bar, after its last button.
    void dropPoolPicture(const QString& key, int b)
    {
        ImageView* view = form->pools().PoolImageView;
        const qint32 index = view->nSearch(key, 1, 1);
        QVERIFY(index > 0);
        QMimeData data;
        int allowed = 0;
        QVERIFY(view->StartImageDrag(index, data, allowed));
        IconBar* target = bar(b);
        const QRect last = target->elementRect(target->ButtonCount(), false);
        const bool column = target->Alignment() == 3 || target->Alignment() == 4;
        const QPoint at = column ? QPoint(last.center().x(), last.bottom() + last.height() / 2)
                                 : QPoint(last.right() + last.width() / 2, last.center().y());
        QVERIFY(target->rect().contains(at));
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
    }

    // Every button's tag by bar and place, and each bar's Changed mark.
    QStringList everything() const
    {
        QStringList out;
        for (int b = 0; b < 8; ++b) {
            out << QStringLiteral("bar %1 changed %2").arg(b).arg(bar(b)->Changed());
            for (int i = 1; i <= bar(b)->ButtonCount(); ++i)
                out << QStringLiteral("bar %1 place %2: ").arg(b).arg(i) + bar(b)->element(i)->tag;
        }
        return out;
    }
};

// How the user asks for the new size.
enum class Way { Keys, ServerKeys, Menu };

}  // namespace

Q_DECLARE_METATYPE(Way)

class TestIconSizeKeepsEdits : public QObject
{
    Q_OBJECT
private slots:
    void unsavedChangesStay_data();
    void unsavedChangesStay();
};

void TestIconSizeKeepsEdits::unsavedChangesStay_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("pixels");
    QTest::newRow("Ctrl+NumPad+") << "mnuZoomIcons" << Way::Keys << 25;
    QTest::newRow("Ctrl+NumPad-") << "mnuShrinkIcons" << Way::Keys << 23;
    QTest::newRow("Ctrl+NumPad+ from the X server") << "mnuZoomIcons" << Way::ServerKeys << 25;
    QTest::newRow("Ctrl+NumPad- from the X server") << "mnuShrinkIcons" << Way::ServerKeys << 23;
    QTest::newRow("Sets > Zoom Icons") << "mnuZoomIcons" << Way::Menu << 25;
    QTest::newRow("Sets > Shrink Icons") << "mnuShrinkIcons" << Way::Menu << 23;
}

void TestIconSizeKeepsEdits::unsavedChangesStay()
{
    QFETCH(QString, item);
    QFETCH(Way, way);
    QFETCH(int, pixels);
    const bool zoom = item == QLatin1String("mnuZoomIcons");
    std::unique_ptr<qvtest::XInput> hand;
    if (way == Way::ServerKeys) {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("an X server's run only (the _wm run, scripts/under-wm.sh)");
        hand = std::make_unique<qvtest::XInput>();
        QVERIFY2(hand->ok(), qPrintable(hand->whyNot()));
    }
    Desk d;

    // The CC2 set with the City set merged below it: the merge is not saved.
    d.pressSet(0, 0);
    QCOMPARE(giCurSet, qint16(0));
    d.pressSet(1, 2);
    QCOMPARE(giCurSet, qint16(1));
    QVERIFY(d.bar(0)->Changed());
    QVERIFY(d.placeOf(0, QStringLiteral("LINE")) > 0);
    QVERIFY(d.placeOf(0, QStringLiteral("House")) > 0);

    // A picture of the ALL pool dropped on the terrain bar.
    QTest::mouseClick(d.form->strips().poolStrip->button(51), Qt::LeftButton);
    const qint16 terrainCount = d.bar(3)->ButtonCount();
    d.dropPoolPicture(QStringLiteral("CASTLE"), 3);
    QCOMPARE(d.bar(3)->ButtonCount(), qint16(terrainCount + 1));
    QCOMPARE(d.placeOf(3, QStringLiteral("CASTLE")), terrainCount + 1);

    // The mountain clicked and its tooltip added to in the panel.
    const int mountain = d.placeOf(3, QStringLiteral("Mountain"));
    QVERIFY(mountain > 0);
    IconBar* terrain = d.bar(3);
    QTest::mouseClick(terrain, Qt::LeftButton, Qt::NoModifier, terrain->elementRect(mountain, false).center());
    QLineEdit* tip = d.box("txtTooltip");
    QCOMPARE(tip->text(), QStringLiteral("Mountains"));
    tip->setFocus();
    tip->end(false);
    QTest::keyClicks(tip, QStringLiteral(" edited"));
    QCOMPARE(ButtonTag(terrain->element(mountain)->tag).value(u"TIP"), QStringLiteral("Mountains edited"));
    QVERIFY(terrain->Changed());

    const QStringList before = d.everything();
    const QString shownTag = d.box("txtTag")->text();
    d.prompts.boxes.clear();
    // Pressed where the user typed.
    QCOMPARE(QApplication::focusWidget(), tip);
    switch (way) {
    case Way::Keys:
        // The release coming apart from the press.
        qvtest::pressAndReleaseApart(
            zoom ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, d.form->windowHandle());
        break;
    case Way::ServerKeys:
        // As a keyboard sends them, with the character the server gives the keypad key.
        hand->modifiers(Qt::ControlModifier, true);
        hand->keypad(zoom ? '+' : '-');
        hand->modifiers(Qt::ControlModifier, false);
        hand->sync();
        QTRY_COMPARE(d.stored("ButtonWidth"), QString::number(pixels));
        break;
    case Way::Menu:
        d.item(item.toLatin1().constData())->trigger();
        break;
    }
    QCoreApplication::processEvents();

    // Nothing was asked, and the new size is stored and applies to every bar.
    QCOMPARE(d.prompts.texts(), QStringList());
    QCOMPARE(d.stored("ButtonWidth"), QString::number(pixels));
    QCOMPARE(d.stored("ButtonHeight"), QString::number(pixels));
    for (int b = 0; b < 8; ++b) {
        QCOMPARE(d.bar(b)->ButtonWidth(), pixels * 15);
        QCOMPARE(d.bar(b)->ButtonHeight(), pixels * 15);
        for (int i = 1; i <= d.bar(b)->ButtonCount(); ++i)
            QCOMPARE(d.bar(b)->elementRect(i, false).size(), QSize(pixels, pixels));
    }
    // The terrain bar is docked again as thick as the buttons and its border.
    const bool column = terrain->Alignment() == 3 || terrain->Alignment() == 4;
    QVERIFY(terrain->isVisible());
    QCOMPARE(column ? terrain->width() : terrain->height(), pixels + 4);
    QCOMPARE(terrain->elementRect(2, false).topLeft() - terrain->elementRect(1, false).topLeft(),
        column ? QPoint(0, pixels) : QPoint(pixels, 0));

    // Every button, tooltip, command and separator, and the Changed marks, are as they were;
    // the panel still shows the mountain with the edit.
    QCOMPARE(d.everything(), before);
    QCOMPARE(giCurIconBar, qint16(3));
    QCOMPARE(terrain->CurrentButton(), qint16(mountain));
    QCOMPARE(tip->text(), QStringLiteral("Mountains edited"));
    QCOMPARE(d.box("txtTag")->text(), shownTag);

    // Exit asks about the changes; keeping them keeps the program.
    d.prompts.answers = {int(modPrompt::vbNo)};
    d.item("mnuExit")->trigger();
    QCOMPARE(d.prompts.texts(), QStringList{kSetQuestion});
    QVERIFY(d.form->isVisible());
    QCOMPARE(d.exits.calls, 0);

    // Saved over the City set's file: the merge, the dropped picture and the edit are in it.
    d.next
        = [](QDialog& dlg) { QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); };
    d.item("mnuSaveSet")->trigger();
    d.next = nullptr;
    const QByteArray saved = d.pf.readFile(kCity);
    QVERIFY2(saved.contains("#0,LINE:[Line]{|CMENU System\\Draw.mnc;}LINE;\r\n"), saved.constData());
    QVERIFY2(saved.contains(",#Icons\\House.bmp:[House]"), saved.constData());
    const QByteArray mountainLine = "#" + QByteArray::number(300 + mountain - 1)
        + ",#Icons\\Mountain.bmp:[Mountains edited]{|CMENU System\\Symbols.mnc;}CATALOG Symbols\\Terrain.fsc;INSSYM "
          "Mountain;\r\n";
    QVERIFY2(saved.contains(mountainLine), saved.constData());
    const QByteArray castleLine
        = "#" + QByteArray::number(300 + terrainCount) + ",#Icons\\Castle.bmp:[Walls]CASTLE;\r\n";
    QVERIFY2(saved.contains(castleLine), saved.constData());
    for (int b = 0; b < 8; ++b)
        QVERIFY(!d.bar(b)->Changed());
}

QTEST_MAIN(TestIconSizeKeepsEdits)
#include "tst_iconsizekeepsedits.moc"
