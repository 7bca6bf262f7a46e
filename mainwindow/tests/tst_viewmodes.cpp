/*
 * Checks how the main window docks, shows and hides its eight CC2 icon bars in each view mode
 * (custom, CC2, all, loaded, hide). A test sets the global giBarAlign codes, directly or through a
 * modMain call or a menu item, and then checks three things: the codes, each bar's Alignment() and
 * geometry, and what is recorded (the ALIGNMENT section of the settings file, the "View" status
 * label and the menu check marks). The Window helper builds a program folder, collects prompts,
 * settles startup and shows a frmMain. Host docking comes from a Wine user.reg that
 * writeHostRegistry writes into the folder's prefix.
 */
#include "services/core/CMessageHandler.h"
#include "iconviews/IconBar.h"
#include "mainwindow/frmMain.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "mainwindow/modMainViews.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegion>
#include <QTest>

using Codes = std::array<qint16, 8>;
// Registered as a metatype so the eight giBarAlign codes can be held in a QVariant and compared as
// one value.
Q_DECLARE_METATYPE(Codes)

namespace {

// The settings file is named by its Windows path, which the program folder's writeFile and
// readFile take as given.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
// The exact text of the single box shown when the host's registry key is absent.
const QString kNoHostKey = QStringLiteral("Can't retrieve registry settings for CC2 IconBars");
// The five view items whose check marks checkedItems reads, in menu order.
const QStringList kViewItems = {QStringLiteral("mnuMyIconBarAlignment"), QStringLiteral("mnuCC2IconBarAlignment"),
    QStringLiteral("mnuShowAllIconBars"), QStringLiteral("mnuHideAllIconBars"),
    QStringLiteral("mnuShowLoadedIconBars")};

// The host's user.reg with its docking value, or without the host's key.
void writeHostRegistry(const qvtest::ProgramFolder& pf, const QByteArray& toolDir, bool withKey = true)
{
    QByteArray reg = "WINE REGISTRY Version 2\n\n#arch=win32\n\n";
    // Without the key the file keeps only its header, so the CC2 mode finds no docking value.
    // toHex(',') writes the bytes as comma-separated hex pairs, which is the form of a registry
    // hex value.
    if (withKey)
        reg += "[Software\\\\EvolutionComputing\\\\CampaignCartographer] 1700000000\n\"ToolDir\"=hex:"
            + toolDir.toHex(',') + "\n";
    QFile f(pf.prefix() + QStringLiteral("/user.reg"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reg);
}

// A ToolDir value with the host's docking codes of bars 0-7 at their bytes.
QByteArray hostDocking(const QList<char>& codes)
{
    // Unset bytes stay zero. The offsets are not in bar order: bar 2's code goes at byte 24 and
    // bar 3's at byte 20.
    QByteArray b(48, '\0');
    const int offsets[] = {12, 16, 24, 20, 32, 36, 40, 44};
    for (int i = 0; i < 8; ++i)
        b[offsets[i]] = codes.at(i);
    return b;
}

// Gives a bar n buttons (separators need no pictures).
void fill(IconBar* bar, int n)
{
    // Separators need no picture, so any count of buttons can be added. Their IDX values count up
    // from 1.
    for (int i = 0; i < n; ++i)
        bar->AddIcon(QStringLiteral("Separator"), QStringLiteral("Separator"),
            QStringLiteral("KEY:Separator;BMP:Separator;IDX:") + QString::number(i + 1) + QStringLiteral(";"));
}

// A program folder with its settings and a shown main window.
struct Window {
    // Members are built in the order they are declared: folder, prompts, then settleStartup, then
    // the form. The form therefore never sees unsettled settings.
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    // The window's load runs on settled settings; each case writes its own afterwards.
    bool settled = (qvtest::settleStartup(), true);
    frmMain form;

    explicit Window(const QByteArray& ini = QByteArray())
    {
        // The settings are written after the form is constructed and before it is shown.
        pf.writeFile(kIni, ini);
        form.show();
    }
    // Finds the bar by its object name, for example "cc2IconBar(6)" for bar 6.
    IconBar* bar(int i) const { return form.findChild<IconBar*>(QStringLiteral("cc2IconBar(%1)").arg(i)); }
    QWidget* area() const { return form.centralWidget(); }
    // Alignment() uses its own numbering, not the docking code: from the tests below, code 1 gives
    // 3, code 2 gives 2, code 3 gives 4, code 4 gives 1, and 0 or any unknown code gives 0.
    QList<qint32> orientations() const
    {
        QList<qint32> out;
        for (int i = 0; i < 8; ++i)
            out << bar(i)->Alignment();
        return out;
    }
    // The bars shown, by index.
    QList<int> shown() const
    {
        QList<int> out;
        for (int i = 0; i < 8; ++i)
            if (!bar(i)->isHidden())
                out << i;
        return out;
    }
    QString status() const { return form.findChild<QLabel*>(QStringLiteral("View"))->text(); }
    // The view items of the Sets menu that carry a check mark.
    QStringList checkedItems() const
    {
        QStringList out;
        for (const QString& name : kViewItems)
            if (form.findChild<QAction*>(name)->isChecked())
                out << name;
        return out;
    }
    // Triggering the action runs the same slot a menu click would.
    void choose(const QString& item) const { form.findChild<QAction*>(item)->trigger(); }
    QString storedView() const
    {
        // Reads the View key of the ALIGNMENT section, with an empty default.
        return modIniUtil::sGetStringFromIni(QStringLiteral("View"), QString(), QStringLiteral("ALIGNMENT"));
    }
};

}  // namespace

// Each test builds its own folder, and usually its own window, so no case depends on another
// case's settings.
class TestViewModes : public QObject
{
    Q_OBJECT

private slots:
    void customDefaultsDockInTheirOrder()
    {
        Window w;
        w.choose(QStringLiteral("mnuMyIconBarAlignment"));
        // The custom defaults. Code 1 docks left, 2 top, 3 right, 4 bottom, and 0 hides the bar,
        // so bar 5 is the one not shown.
        QCOMPARE(giBarAlign, Codes({3, 3, 1, 1, 1, 0, 4, 4}));
        QCOMPARE(w.orientations(), QList<qint32>({4, 4, 3, 3, 3, 0, 1, 1}));
        QCOMPARE(w.shown(), QList<int>({0, 1, 2, 3, 4, 6, 7}));

        // Earlier in the docking order is further out: bar 0 against the right edge, bar 3
        // against the left, bar 6 against the bottom; the bottom bars lie between the sides.
        const auto check = [&w] {
            const int width = w.area()->width();
            const int height = w.area()->height();
            QCOMPARE(w.bar(0)->geometry().right(), width - 1);
            QCOMPARE(w.bar(1)->geometry().right(), w.bar(0)->x() - 1);
            QCOMPARE(w.bar(3)->x(), 0);
            QCOMPARE(w.bar(2)->x(), w.bar(3)->geometry().right() + 1);
            QCOMPARE(w.bar(4)->x(), w.bar(2)->geometry().right() + 1);
            QCOMPARE(w.bar(6)->geometry().bottom(), height - 1);
            QCOMPARE(w.bar(7)->geometry().bottom(), w.bar(6)->y() - 1);
            QCOMPARE(w.bar(6)->x(), w.bar(4)->geometry().right() + 1);
            QCOMPARE(w.bar(6)->geometry().right(), w.bar(1)->x() - 1);
            QCOMPARE(w.bar(0)->y(), 0);
            QCOMPARE(w.bar(0)->height(), height);
            // Thickness: bar 0's buttons and the bar's border, at 15 twips per pixel.
            QCOMPARE(w.bar(0)->width(), (w.bar(0)->ButtonWidth() + 60) / 15);
            QCOMPARE(w.bar(6)->height(), (w.bar(0)->ButtonHeight() + 60) / 15);
        };
        check();
        // The bars follow the window.
        w.form.resize(700, 500);
        // The layout follows the resize only after events are processed, so the test waits until
        // the central area has caught up.
        QTRY_COMPARE(w.area()->width(), w.form.width());
        check();
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    // IconBar3 is bar index 2, whose default code is 1. A missing or unreadable number falls back
    // to that default. Codes outside 0-4 are kept as they are. Halves round to even, so 2.5 gives
    // 2 and 3.5 gives 4.
    void customValueOfABar_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("overflow");
        QTest::newRow("top") << QByteArray("IconBar3=2") << 2 << 2 << false;
        QTest::newRow("no number") << QByteArray("IconBar3=abc") << 1 << 3 << false;
        QTest::newRow("empty") << QByteArray("IconBar3=") << 1 << 3 << false;
        QTest::newRow("unknown code kept") << QByteArray("IconBar3=7") << 7 << 0 << false;
        QTest::newRow("negative code kept") << QByteArray("IconBar3=-1") << -1 << 0 << false;
        QTest::newRow("half to even, down") << QByteArray("IconBar3=2.5") << 2 << 2 << false;
        QTest::newRow("half to even, up") << QByteArray("IconBar3=3.5") << 4 << 1 << false;
        QTest::newRow("blanks around") << QByteArray("IconBar3= 3 ") << 3 << 4 << false;
        // A value outside the qint16 range leaves code 0 and produces one error box.
        QTest::newRow("over 16 bits") << QByteArray("IconBar3=99999") << 0 << 0 << true;
        QTest::newRow("under 16 bits") << QByteArray("IconBar3=-32769") << 0 << 0 << true;
    }
    void customValueOfABar()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, code);
        QFETCH(int, orientation);
        QFETCH(bool, overflow);
        Window w("[ALIGNMENT]\r\n" + ini + "\r\n");
        // Reads the custom settings again after the window has loaded, then redocks the bars.
        modMain::GetAndSetCustomIconBarAlignment();
        QCOMPARE(int(giBarAlign[2]), code);
        QCOMPARE(w.bar(2)->Alignment(), orientation);
        // A bar is hidden exactly when its orientation is 0.
        QCOMPARE(w.bar(2)->isHidden(), orientation == 0);
        // The other bars keep their defaults.
        QCOMPARE(giBarAlign[0], qint16(3));
        QCOMPARE(giBarAlign[6], qint16(4));
        if (orientation == 2) {
            // A top bar lies between the side bars docked before it (0, 1 right, 3 left).
            QCOMPARE(w.bar(2)->y(), 0);
            QCOMPARE(w.bar(2)->x(), w.bar(3)->geometry().right() + 1);
            QCOMPARE(w.bar(2)->geometry().right(), w.bar(1)->x() - 1);
            QCOMPARE(w.bar(4)->y(), w.bar(2)->geometry().bottom() + 1);
        }
        if (overflow) {
            QCOMPARE(w.prompts.boxes.size(), 1);
            QVERIFY(w.prompts.boxes[0].text.contains(QStringLiteral("modMain.iGetDefaultCustomAlignment()")));
            QVERIFY(w.prompts.boxes[0].text.contains(QStringLiteral("Overflow")));
        } else {
            QVERIFY(w.prompts.boxes.isEmpty());
        }
    }

    void defaultsByIndex_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("code");
        // Indexes outside 0-7 give 0, as does bar 5, whose default is already hidden.
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("0") << 0 << 3;
        QTest::newRow("1") << 1 << 3;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("5") << 5 << 0;
        QTest::newRow("6") << 6 << 4;
        QTest::newRow("7") << 7 << 4;
        QTest::newRow("8") << 8 << 0;
    }
    void defaultsByIndex()
    {
        QFETCH(int, bar);
        QFETCH(int, code);
        qvtest::ProgramFolder pf;
        // Only a program folder is needed here; the defaults do not depend on a window.
        QCOMPARE(int(modMain::iGetDefaultCustomAlignment(qint16(bar))), code);
    }

    void storedCustomAlignment()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // SetIniCustomAlignment(index, code) writes the key IconBar{index+1}, so index 2 gives
        // IconBar3 and index 7 gives IconBar8.
        modMain::SetIniCustomAlignment(2, 2);
        modMain::SetIniCustomAlignment(7, 0);
        QVERIFY(pf.readFile(kIni).contains("IconBar3=2\r\n"));
        QVERIFY(pf.readFile(kIni).contains("IconBar8=0\r\n"));
        QCOMPARE(modMain::iGetDefaultCustomAlignment(2), qint16(2));
        QCOMPARE(modMain::iGetDefaultCustomAlignment(7), qint16(0));
        // A stored value overrides the default; bar 6, which was not written, keeps its default of
        // 4.
        QCOMPARE(modMain::iGetDefaultCustomAlignment(6), qint16(4));
    }

    void loadedShowsTheFilledBars()
    {
        Window w;
        // The custom defaults with bar 6 hidden, then a set fills bars 0, 2 and 6.
        giBarAlign = {3, 3, 1, 1, 1, 0, 0, 4};
        w.form.AlignBars(true);
        fill(w.bar(0), 3);
        fill(w.bar(2), 1);
        fill(w.bar(6), 2);
        w.choose(QStringLiteral("mnuShowLoadedIconBars"));
        // Only the filled bars stay docked. Bar 6 comes back at 4, the same as its custom default,
        // and every empty bar goes to 0.
        QCOMPARE(giBarAlign, Codes({3, 0, 1, 0, 0, 0, 4, 0}));
        QCOMPARE(w.orientations(), QList<qint32>({4, 0, 3, 0, 0, 0, 1, 0}));
        QCOMPARE(w.shown(), QList<int>({0, 2, 6}));
        QCOMPARE(w.bar(6)->geometry().bottom(), w.area()->height() - 1);
        QCOMPARE(w.storedView(), QStringLiteral("LOADED"));
        QCOMPARE(w.status(), QStringLiteral("View: Visible"));
    }

    void allPlacesOnlyHiddenBars()
    {
        Window w;
        // A code outside 0-4 is kept and leaves its bar hidden.
        giBarAlign = {0, 2, 0, 3, 7, 0, 1, 0};
        w.form.AlignBars(true);
        fill(w.bar(1), 2);
        modMain::ShowAllIconBars();
        // Every 0 becomes 4 (bottom). Docked codes, and the unknown 7, are kept. Filling bar 1 has
        // no effect on this.
        QCOMPARE(giBarAlign, Codes({4, 2, 4, 3, 7, 4, 1, 4}));
        QCOMPARE(w.orientations(), QList<qint32>({1, 2, 1, 4, 0, 1, 3, 1}));
        QCOMPARE(w.shown(), QList<int>({0, 1, 2, 3, 5, 6, 7}));
        QCOMPARE(w.bar(1)->y(), 0);
        QCOMPARE(w.status(), QStringLiteral("View: All"));
    }

    void hideHidesEveryBar()
    {
        Window w;
        // Starts from the custom layout so that there are shown bars to hide.
        modMain::GetAndSetCustomIconBarAlignment();
        w.choose(QStringLiteral("mnuHideAllIconBars"));
        QCOMPARE(giBarAlign, Codes({0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(w.shown(), QList<int>());
        QCOMPARE(w.orientations(), QList<qint32>({0, 0, 0, 0, 0, 0, 0, 0}));
        // The key is written in capitals; the lookup by "View" in other tests returns its value.
        QVERIFY(w.pf.readFile(kIni).contains("[ALIGNMENT]\r\nVIEW=HIDE\r\n"));
        QCOMPARE(w.status(), QStringLiteral("View: Hide"));
        QCOMPARE(w.checkedItems(), QStringList{QStringLiteral("mnuHideAllIconBars")});
    }

    void eachModeRemembersAndShowsItself_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("status");
        QTest::newRow("loaded") << "mnuShowLoadedIconBars"
                                << "LOADED"
                                << "View: Visible";
        QTest::newRow("all") << "mnuShowAllIconBars"
                             << "ALL"
                             << "View: All";
        QTest::newRow("hide") << "mnuHideAllIconBars"
                              << "HIDE"
                              << "View: Hide";
        QTest::newRow("custom") << "mnuMyIconBarAlignment"
                                << "Custom"
                                << "View: Custom";
        QTest::newRow("cc2") << "mnuCC2IconBarAlignment"
                             << "CC2"
                             << "View: CC2";
    }
    void eachModeRemembersAndShowsItself()
    {
        QFETCH(QString, item);
        QFETCH(QString, stored);
        QFETCH(QString, status);
        Window w("[ALIGNMENT]\r\nView=AsIs\r\n");
        // All eight host codes are 0 (left), so the CC2 item finds its key and shows no box.
        writeHostRegistry(w.pf, hostDocking({0, 0, 0, 0, 0, 0, 0, 0}));
        // Every item, chosen twice, keeps exactly its own check mark.
        w.choose(item);
        w.choose(item);
        QCOMPARE(w.storedView(), stored);
        QCOMPARE(w.status(), status);
        QCOMPARE(w.checkedItems(), QStringList{item});
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    void viewStatusReadsTheStoredMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("checked");
        QTest::newRow("Custom as written") << "Custom"
                                           << "View: Custom"
                                           << "mnuMyIconBarAlignment";
        QTest::newRow("lower case") << "loaded"
                                    << "View: Visible"
                                    << "mnuShowLoadedIconBars";
        QTest::newRow("cc2") << "cc2"
                             << "View: CC2"
                             << "mnuCC2IconBarAlignment";
        QTest::newRow("AsIs") << "AsIs"
                              << "View: Default"
                              << "";
        QTest::newRow("empty") << ""
                               << "View: Default"
                               << "";
    }
    void viewStatusReadsTheStoredMode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, status);
        QFETCH(QString, checked);
        Window w;
        // HIDE is set first so that the second call has to move the check mark, or clear it for an
        // unknown mode.
        w.form.SetViewStatus(QStringLiteral("HIDE"));
        w.form.SetViewStatus(stored);
        QCOMPARE(w.status(), status);
        QCOMPARE(w.checkedItems(), checked.isEmpty() ? QStringList() : QStringList{checked});
    }

    void cc2DocksAsTheHost()
    {
        Window w;
        // Host codes 0 left, 1 top, 2 right, 3 bottom, 4 not docked; 9 is none of them.
        writeHostRegistry(w.pf, hostDocking({0, 1, 2, 3, 4, 0, 3, 9}));
        modMain::GetAndSetCC2IconBarAlignment();
        // Host codes 0, 1, 2, 3 map to 1, 2, 3, 4. Host 4 and the unknown 9 both map to 0, so bars
        // 4 and 7 are hidden.
        QCOMPARE(giBarAlign, Codes({1, 2, 3, 4, 0, 1, 4, 0}));
        QCOMPARE(w.orientations(), QList<qint32>({3, 2, 4, 1, 0, 3, 1, 0}));
        QCOMPARE(w.shown(), QList<int>({0, 1, 2, 3, 5, 6}));
        QCOMPARE(w.storedView(), QStringLiteral("CC2"));
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    // The prefix the run script makes for the demo host docks the bars as a host would.
    void theDemoPrefixDocksTheBars()
    {
        Window w;
        QProcess script;
        // The script builds a Wine prefix in the folder from the demo data; it must exit with 0
        // before the registry is read.
        script.start(QStringLiteral("bash"),
            {QStringLiteral(QV_SOURCE_DIR "/scripts/demo-prefix.sh"), w.pf.prefix(),
                QStringLiteral(QV_SOURCE_DIR "/demo/CC2")});
        QVERIFY(script.waitForFinished(30000));
        QCOMPARE(script.exitCode(), 0);
        modMain::GetAndSetCC2IconBarAlignment();
        QVERIFY(w.prompts.boxes.isEmpty());
        QCOMPARE(giBarAlign, Codes({1, 1, 2, 2, 3, 3, 0, 4}));
        QCOMPARE(w.shown(), QList<int>({0, 1, 2, 3, 4, 5, 7}));
        QCOMPARE(w.status(), QStringLiteral("View: CC2"));
    }

    void cc2WithoutTheHostShowsOneBox()
    {
        Window w;
        // A fresh message handler, so the log counted below holds only this test's entries.
        gMsgHandler = std::make_unique<CMessageHandler>();
        writeHostRegistry(w.pf, QByteArray(), false);
        modMain::GetAndSetCustomIconBarAlignment();
        modMain::GetAndSetCC2IconBarAlignment();
        QCOMPARE(giBarAlign, Codes({0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(w.shown(), QList<int>());
        QCOMPARE(w.prompts.texts(), QStringList{kNoHostKey});
        // Only the low byte of the style is compared, since the higher bits can carry other
        // options.
        QCOMPARE(w.prompts.boxes[0].style & 0xff, 16);
        // One read of the registry for the whole change.
        QCOMPARE(w.pf.readFile(gMsgHandler->logFilePath()).count("GetToolDirByteArray()"), 1);
        QCOMPARE(w.status(), QStringLiteral("View: CC2"));
        // The next change reads afresh and shows its own box.
        modMain::GetAndSetCC2IconBarAlignment();
        QCOMPARE(w.prompts.boxes.size(), 2);
    }

    void modesWithoutTheMainWindow()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Without a window there are no bars to inspect, so the loaded mode keeps every code as it
        // is.
        giBarAlign = {1, 0, 2, 0, 3, 0, 4, 0};
        modMain::ShowLoadedIconBars();
        QCOMPARE(giBarAlign, Codes({1, 0, 2, 0, 3, 0, 4, 0}));
        modMain::ShowAllIconBars();
        // The all mode fills only the zeros, with 4.
        QCOMPARE(giBarAlign, Codes({1, 4, 2, 4, 3, 4, 4, 4}));
        modMain::HideAllIconBars();
        QCOMPARE(giBarAlign, Codes({0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("View"), QString(), QStringLiteral("ALIGNMENT")),
            QStringLiteral("HIDE"));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void theWindowCannotShrinkBelowItsBarsAndMiddle_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("hidden") << QStringLiteral("mnuHideAllIconBars");
        QTest::newRow("custom") << QStringLiteral("mnuMyIconBarAlignment");
        QTest::newRow("all") << QStringLiteral("mnuShowAllIconBars");
    }
    void theWindowCannotShrinkBelowItsBarsAndMiddle()
    {
        QFETCH(QString, mode);
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.choose(mode);
        // Code 1 or 3 puts a bar on a side and adds to the width needed. Code 2 or 4 puts it on
        // the top or bottom and adds to the height.
        int across = 0;  // bars docked left and right
        int along = 0;  // bars docked top and bottom
        for (const qint16 code : giBarAlign) {
            across += code == 1 || code == 3;
            along += code == 2 || code == 4;
        }
        // The side thickness from button width is used for both directions here.
        const int thick = (w.bar(0)->ButtonWidth() + 60) / 15;  // the buttons and the border
        // Both sizes are far below any minimum, so the window has to refuse them.
        w.form.resize(10, 41);
        // For example, the custom mode docks five bars on the sides, so the width must reach 320
        // plus five thicknesses.
        QTRY_VERIFY(w.area()->width() >= 320 + across * thick);
        QVERIFY(w.area()->height() >= 240 + along * thick);
        QVERIFY(w.form.width() > 10);
        QVERIFY(w.form.height() > 41);
        // Every docked bar keeps its length and the bars leave the middle free.
        QRegion middle(w.area()->rect());
        for (const int i : w.shown()) {
            QVERIFY(w.bar(i)->width() >= thick);
            QVERIFY(w.bar(i)->height() >= thick);
            middle -= w.bar(i)->geometry();
        }
        // Once every shown bar's rectangle is cut away, what is left must still span at least 320
        // by 240.
        QVERIFY(middle.boundingRect().width() >= 320);
        QVERIFY(middle.boundingRect().height() >= 240);
    }

    void minimisedWindowKeepsItsBars()
    {
        Window w;
        modMain::GetAndSetCustomIconBarAlignment();
        // The geometry is taken while the window is shown and docked.
        const QRect before = w.bar(0)->geometry();
        w.form.showMinimized();
        QTRY_VERIFY(w.form.isMinimized());
        // While the window is minimised the mode changes, but the bars keep their places.
        modMain::HideAllIconBars();
        QCOMPARE(w.bar(0)->geometry(), before);
        // The status label still records the new mode.
        QCOMPARE(w.shown(), QList<int>({0, 1, 2, 3, 4, 6, 7}));
        QCOMPARE(w.status(), QStringLiteral("View: Hide"));
    }
};

QTEST_MAIN(TestViewModes)
#include "tst_viewmodes.moc"
