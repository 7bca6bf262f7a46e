#include "setspools/AppStrip.h"
#include "setspools/DialogStrip.h"
#include "setspools/SetWriterHost.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmSaveIconBarSet.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include "platform/pelibrary.h"
#include "platform/screen.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray bmp(QRgb colour)
{
    QImage image(5, 12, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QImage solid(QRgb colour)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A program folder with a log, answered prompts and 15 twips to the pixel.
struct StripHost {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    QWidget container;

    explicit StripHost(bool arrowFiles)
    {
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        QByteArray ini = "[PICS]\r\nAppPics=ExePics\r\n";
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), ini);
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\ExePics"));
        if (arrowFiles) {
            const char* names[] = {"NextHollow.gif", "NextOpaque.gif", "PrevHollow.gif", "PrevOpaque.gif"};
            QRgb colour = 0xff101010;
            for (const char* n : names)
                pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\") + QString::fromLatin1(n), bmp(colour += 0x10));
        }
        AppStrip::clearPictureCache();
        container.resize(800, 100);
    }
    ~StripHost()
    {
        AppStrip::clearPictureCache();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }
    QByteArray log() const { return pf.readFile(gMsgHandler->logFilePath()); }
};

// A set strip of count applications laid out between a label ending at 2400 and a Custom
// Set button at customLeft.
AppStrip* setStrip(QWidget& container, int count, int customLeft = 6000)
{
    auto* strip = new AppStrip(AppStrip::Kind::Set, &container, QStringLiteral("frmMain"));
    QList<appregistry::AppSlot> apps;
    for (int i = 0; i < count; ++i) {
        appregistry::AppSlot s;
        s.entry = {
            QStringLiteral("A%1").arg(i), QStringLiteral("a%1.mnu").arg(i), QStringLiteral("C:\\CC2\\a%1.mnu").arg(i)};
        s.picture = solid(qRgb(i * 20, 0, 0));
        s.enabled = i != 1;
        apps << s;
    }
    strip->showApplications(apps);
    strip->SetupAppSets(2400, customLeft);
    return strip;
}

class FakeWriterHost final : public SetWriterHost
{
public:
    const AppStrip* strip = nullptr;
    int buttonCount(int) const override { return 0; }
    QString buttonTag(int, int) const override { return QString(); }
    QString barName(int) const override { return QString(); }
    QString currentSetFile() const override { return QString(); }
    QString setButtonFile(int) const override { return QString(); }
    void makeCurrentSet(int, const QString&) override { }
    void unsetChanged() override { }
    const AppStrip* setStrip() const override { return strip; }
};

}  // namespace

// The application strip as a widget: its controls by name, the buttons acting on the mouse
// press, paging by clicks and double clicks, the arrow pictures, and the dialogs' strips.
class TestAppStrip : public QObject
{
    Q_OBJECT
private slots:
    void controlsKeepTheirNames_data()
    {
        QTest::addColumn<bool>("pool");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("set") << false
                             << QStringList{QStringLiteral("optIconBarSet(0)"), QStringLiteral("optIconBarSet(52)"),
                                    QStringLiteral("picIconSetButtons"), QStringLiteral("picIconSetAdvance(1)"),
                                    QStringLiteral("picNextSet(0)"), QStringLiteral("picNextSet(3)")};
        QTest::newRow("pool") << true
                              << QStringList{QStringLiteral("optIconPool(0)"), QStringLiteral("optIconPool(53)"),
                                     QStringLiteral("picIconPoolButtons"), QStringLiteral("picIconPoolAdvance(0)"),
                                     QStringLiteral("picNextPool(1)"), QStringLiteral("picNextPool(2)")};
    }
    void controlsKeepTheirNames()
    {
        QFETCH(bool, pool);
        QFETCH(QStringList, names);
        StripHost host(true);
        AppStrip strip(pool ? AppStrip::Kind::Pool : AppStrip::Kind::Set, &host.container, QStringLiteral("frmMain"));
        strip.loadButton(0);
        strip.loadButton(pool ? 53 : 52);
        for (const QString& name : names)
            QVERIFY2(host.container.findChild<QWidget*>(name), qPrintable(name));
        // Application buttons live in the clipping window, the fixed ones beside it.
        QCOMPARE(strip.button(0)->parentWidget(), strip.window());
        QCOMPARE(strip.button(pool ? 53 : 52)->parentWidget(), &host.container);
        QCOMPARE(strip.loadButton(0), strip.button(0));
        QVERIFY(!strip.loadButton(54));
        // Arrows 0 and 2 stand in box 0, 1 and 3 in box 1.
        QCOMPARE(strip.arrow(2)->parentWidget(), strip.box(0));
        QCOMPARE(strip.arrow(1)->parentWidget(), strip.box(1));
    }

    // The choosing code owns the pressed state: a mouse press tells which button went down,
    // a click never toggles it, and the press does not sink it (a window the choice opens
    // would take the release, and the button would stay down).
    void buttonsActOnThePress_data()
    {
        QTest::addColumn<Qt::MouseButton>("mouse");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("middle") << Qt::MiddleButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void buttonsActOnThePress()
    {
        QFETCH(Qt::MouseButton, mouse);
        StripHost host(true);
        AppStrip* strip = setStrip(host.container, 3);
        host.container.show();
        QSignalSpy down(strip, &AppStrip::buttonMouseDown);
        StripButton* b = strip->button(2);
        QTest::mousePress(b, mouse);
        QCOMPARE(down.size(), 1);
        QCOMPARE(down.first().at(0).toInt(), 2);
        QCOMPARE(down.first().at(1).value<Qt::MouseButton>(), mouse);
        QVERIFY(!b->isDown());
        QTest::mouseRelease(b, mouse);
        QVERIFY(!b->isChecked());
        QVERIFY(!b->autoExclusive());
        QCOMPARE(b->focusPolicy(), Qt::ClickFocus);
    }

    // Ten applications behind a window of 3255 twips; clicks and double clicks on the real
    // arrows.
    void arrowsPage_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("prevPicture");
        QTest::addColumn<QString>("nextPicture");
        QTest::newRow("one click right") << 2 << false << 1 << 1 << "PrevOpaque.gif"
                                         << "NextOpaque.gif";
        QTest::newRow("a double click pages twice") << 3 << true << 1 << 2 << "PrevOpaque.gif"
                                                    << "NextOpaque.gif";
        QTest::newRow("right to the end") << 3 << false << 9 << 7 << "PrevOpaque.gif"
                                          << "NextHollow.gif";
        QTest::newRow("left to the end") << 0 << true << 6 << -9 << "PrevHollow.gif"
                                         << "NextOpaque.gif";
    }
    void arrowsPage()
    {
        QFETCH(int, arrow);
        QFETCH(bool, doubleClick);
        QFETCH(int, times);
        QFETCH(int, shift);
        QFETCH(QString, prevPicture);
        QFETCH(QString, nextPicture);
        StripHost host(true);
        AppStrip* strip = setStrip(host.container, 10);
        host.container.show();
        QCOMPARE(strip->windowWidthTwips(), 3255);
        QVERIFY(strip->box(0)->isVisibleTo(&host.container));
        QCOMPARE(strip->arrow(0)->pictureName(), QStringLiteral("PrevOpaque.gif"));
        QCOMPARE(strip->arrow(3)->pictureName(), QStringLiteral("NextOpaque.gif"));
        StripArrow* target = strip->arrow(arrow);
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(target, Qt::LeftButton);
            if (doubleClick) {
                // The second press of a double click arrives as a press and a double click.
                QTest::mousePress(target, Qt::LeftButton);
                QTest::mouseDClick(target, Qt::LeftButton);
                QTest::mouseRelease(target, Qt::LeftButton);
            }
        }
        QCOMPARE(strip->shift(), shift);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(strip->button(i)->x(), (shift + i) * 29);
            QCOMPARE(strip->button(i)->isVisibleTo(&host.container), shift + i >= 0);
        }
        for (int a = 0; a < 4; ++a) {
            StripArrow* arr = strip->arrow(a);
            QCOMPARE(arr->pictureName(), a < 2 ? prevPicture : nextPicture);
            QVERIFY(!arr->grab().isNull());
        }
        // A layout brings the row home.
        strip->SetupAppSets(2400, 6000);
        QCOMPARE(strip->shift(), 0);
        QCOMPARE(strip->button(0)->x(), 0);
    }

    // A missing arrow picture is logged once, never boxed, however often the strip is laid
    // out; the arrow is drawn plain, hollow or solid as the row stands.
    void missingArrowPictureLoggedOnce()
    {
        StripHost host(false);
        AppStrip* strip = setStrip(host.container, 10);
        for (int i = 0; i < 5; ++i) {
            strip->SetupAppSets(2400, 6000);
            strip->NextClick(2);
        }
        QVERIFY(host.prompts.boxes.isEmpty());
        const QByteArray log = host.log();
        QCOMPARE(log.count("NextOpaque.gif"), 1);
        QCOMPARE(log.count("PrevOpaque.gif"), 1);
        QVERIFY(log.contains("frmMain.SetNextSetPics"));
        QCOMPARE(strip->arrow(2)->look(), StripArrow::Look::Opaque);
        // The plain arrow is painted where the picture would be.
        const QImage painted = strip->arrow(2)->grab().toImage();
        QVERIFY(painted.pixelColor(0, 7) != painted.pixelColor(4, 0));
    }

    void selectOnePressesOneButton()
    {
        StripHost host(true);
        AppStrip* strip = setStrip(host.container, 4);
        strip->loadButton(51)->show();
        strip->loadButton(52)->show();
        host.container.show();
        QVERIFY(QTest::qWaitForWindowActive(&host.container));
        strip->selectOne(2);
        strip->selectOne(52);
        for (StripButton* b : strip->elements())
            QCOMPARE(b->isChecked(), b->index() == 52);
        QCOMPARE(QApplication::focusWidget(), strip->button(52));
    }

    // The dialogs' strips copy the main window's buttons: pictures, enabled state (an
    // application whose menu file is missing stays disabled), tooltips from gsPoolFile; both
    // boxes show with the design glyphs until the first click.
    void dialogsCopyTheMainStrip()
    {
        StripHost host(true);
        AppStrip* main = setStrip(host.container, 3);
        giNumApps = 3;
        for (int i = 0; i < 3; ++i)
            gsPoolFile[std::size_t(i)] = QStringLiteral("C:\\CC2\\a%1.mnu").arg(i);
        FakeWriterHost writer;
        writer.strip = main;
        frmSaveIconBarSet saver(writer);
        frmChooseMenu chooser(&saver);
        for (const QDialog* d : {static_cast<QDialog*>(&saver), static_cast<QDialog*>(&chooser)}) {
            auto* frame = d->findChild<QWidget*>(QStringLiteral("fraSelectToolbarSet"), Qt::FindDirectChildrenOnly);
            QVERIFY(frame);
            for (int i = 0; i < 3; ++i) {
                auto* b = frame->findChild<StripButton*>(QStringLiteral("optIconBarSet(%1)").arg(i));
                QVERIFY(b);
                QCOMPARE(b->picture(), main->button(i)->picture());
                QCOMPARE(b->isEnabled(), i != 1);
                QCOMPARE(b->toolTip(), gsPoolFile[std::size_t(i)]);
            }
            QVERIFY(frame->findChild<StripButton*>(QStringLiteral("optIconBarSet(52)")));
            for (int a = 0; a < 4; ++a) {
                auto* arrow = frame->findChild<StripArrow*>(QStringLiteral("picNextSet(%1)").arg(a));
                QCOMPARE(arrow->look(), StripArrow::Look::Design);
            }
            QVERIFY(frame->findChild<QWidget*>(QStringLiteral("picIconSetAdvance(0)"))->isVisibleTo(frame));
        }
        QVERIFY(chooser.findChild<StripButton*>(QStringLiteral("optIconBarSet(51)")));
        // Two clicks bring the last application into the first slot; a third cannot move
        // the row and still sets the file pictures.
        auto* arrow = saver.findChild<StripArrow*>(QStringLiteral("picNextSet(0)"));
        QTest::mouseClick(arrow, Qt::LeftButton);
        QCOMPARE(arrow->pictureName(), QStringLiteral("PrevOpaque.gif"));
        QTest::mouseClick(arrow, Qt::LeftButton);
        QTest::mouseClick(arrow, Qt::LeftButton);
        QCOMPARE(arrow->pictureName(), QStringLiteral("PrevHollow.gif"));
        QCOMPARE(saver.setStrip()->shift(), -2);
    }

    // In the chooser a right click, or any click on the button already chosen, changes
    // nothing; a middle click chooses like a left click. The save dialog tests the same.
    void dialogMouseChooses_data()
    {
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<int>("slot");
        QTest::addColumn<Qt::MouseButton>("mouse");
        QTest::addColumn<int>("choice");
        QTest::newRow("chooser, left") << true << 2 << Qt::LeftButton << 2;
        QTest::newRow("chooser, middle") << true << 0 << Qt::MiddleButton << 0;
        QTest::newRow("chooser, right") << true << 0 << Qt::RightButton << 51;
        QTest::newRow("chooser, None already chosen") << true << 51 << Qt::LeftButton << 51;
        QTest::newRow("chooser, Custom") << true << 52 << Qt::LeftButton << 52;
        QTest::newRow("save, left") << false << 1 << Qt::LeftButton << 1;
        QTest::newRow("save, right") << false << 1 << Qt::RightButton << 52;
    }
    void dialogMouseChooses()
    {
        QFETCH(bool, chooser);
        QFETCH(int, slot);
        QFETCH(Qt::MouseButton, mouse);
        QFETCH(int, choice);
        StripHost host(true);
        AppStrip* main = setStrip(host.container, 3);
        main->button(1)->setEnabled(true);
        giNumApps = 3;
        FakeWriterHost writer;
        writer.strip = main;
        frmSaveIconBarSet saver(writer);
        frmChooseMenu menu(&saver);
        QDialog& dialog = chooser ? static_cast<QDialog&>(menu) : static_cast<QDialog&>(saver);
        int& chosen = chooser ? menu.giIconBarSet : saver.giSaveIconBarSet;
        if (chooser)
            menu.UnClickAllOptSet(51);
        else
            saver.UnClickAllOptSet(52);
        dialog.show();
        auto* frame = dialog.findChild<QWidget*>(QStringLiteral("fraSelectToolbarSet"), Qt::FindDirectChildrenOnly);
        auto* b = frame->findChild<StripButton*>(QStringLiteral("optIconBarSet(%1)").arg(slot));
        QVERIFY(b);
        QTest::mouseClick(b, mouse);
        QCOMPARE(chosen, choice);
        for (StripButton* e : frame->findChildren<StripButton*>())
            QCOMPARE(e->isChecked(), e->index() == choice);
    }

    // A key on a strip button with the focus, as a desktop delivers it (the release apart,
    // in a main window and in a dialog): Space, Return and Enter without a modifier choose
    // in the main window, only Space in a dialog; with Shift, Ctrl or Alt held they choose
    // nothing, and no key leaves a button sunk beside the chosen one, also when the modifier
    // comes up before the key.
    void keysLeaveNoButtonDown_data()
    {
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("modifierUpFirst");
        QTest::addColumn<bool>("chooses");
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers keypad;
        } keys[] = {
            {"Space", Qt::Key_Space, {}}, {"Return", Qt::Key_Return, {}}, {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};
        const struct {
            const char* name;
            Qt::KeyboardModifiers held;
        } modifiers[] = {{"", {}}, {"Shift+", Qt::ShiftModifier}, {"Ctrl+", Qt::ControlModifier},
            {"Alt+", Qt::AltModifier}, {"Ctrl+Shift+", Qt::ControlModifier | Qt::ShiftModifier}};
        for (const bool inDialog : {false, true}) {
            for (const auto& k : keys) {
                for (const auto& m : modifiers) {
                    const bool plain = m.held == Qt::NoModifier;
                    // Return in a dialog is its default button's (the dialog key tests).
                    if (inDialog && plain && k.key != Qt::Key_Space)
                        continue;
                    for (const bool upFirst : {false, true}) {
                        if (plain && upFirst)
                            continue;
                        QTest::addRow("%s, %s%s%s", inDialog ? "dialog" : "main window", m.name, k.name,
                            upFirst ? ", the modifier up first" : "")
                            << inDialog << int(k.key) << int((m.held | k.keypad).toInt()) << upFirst << plain;
                    }
                }
            }
        }
    }
    void keysLeaveNoButtonDown()
    {
        QFETCH(bool, inDialog);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, modifierUpFirst);
        QFETCH(bool, chooses);
        StripHost host(true);
        AppStrip* main = setStrip(host.container, 3);
        main->setTabStops(true);
        giNumApps = 3;
        FakeWriterHost writer;
        writer.strip = main;
        frmSaveIconBarSet saver(writer);
        saver.UnClickAllOptSet(52);
        QWidget& window = inDialog ? static_cast<QWidget&>(saver) : host.container;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<StripButton*> elements = window.findChildren<StripButton*>();
        StripButton* b = nullptr;
        for (StripButton* e : elements)
            b = e->index() == 2 ? e : b;
        QVERIFY(b);
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(b->hasFocus());
        QSignalSpy down(main, &AppStrip::buttonMouseDown);

        const auto held = Qt::KeyboardModifiers::fromInt(modifiers);
        if (modifierUpFirst) {
            QTest::keyPress(window.windowHandle(), Qt::Key(key), held);
            QCoreApplication::processEvents();
            QTest::keyRelease(window.windowHandle(), Qt::Key(key), held & Qt::KeypadModifier);
        } else {
            qvtest::pressAndReleaseApart(Qt::Key(key), held);
        }
        QCoreApplication::processEvents();

        for (StripButton* e : elements)
            QVERIFY2(!e->isDown(), qPrintable(e->objectName()));
        if (inDialog) {
            QCOMPARE(saver.giSaveIconBarSet, chooses ? 2 : 52);
            for (StripButton* e : elements)
                QCOMPARE(e->isChecked(), e->index() == saver.giSaveIconBarSet);
        } else {
            QCOMPARE(down.size(), chooses ? 1 : 0);
        }
        // Return and Enter in a dialog went on to its default button, whatever that did.
        if (!inDialog || key == Qt::Key_Space)
            QVERIFY(host.prompts.boxes.isEmpty());
    }
};

QTEST_MAIN(TestAppStrip)
#include "tst_appstrip.moc"
