/*
 * Drives a DockWindow fixture, which holds the main form, its eight docked bars, the recorded
 * prompts and the file store, through the bar-name toggle, the docking layout and the settings
 * that size the buttons. Each test builds its own DockWindow. Most load the custom alignment with
 * modMain::GetAndSetCustomIconBarAlignment first, then act on the form and check the eight
 * picIconBarNames labels, the toggle's Tag and the bars' places. The global giBarAlign holds one
 * code per bar, and AlignBars reads it when it docks. The tests also check that no message box was
 * recorded.
 */
#include "mainwindow/frmAlign.h"
#include "mainwindow/frmMainDock.h"
#include "mainwindow/modMainViews.h"
#include "services/core/CMessageHandler.h"
#include "mainwindow/tests/dockfixture.h"

#include <QLabel>
#include <QPushButton>

using Codes = std::array<qint16, 8>;

namespace {

// Name of the toggle's click handler; the log line written for a missing name picture has to carry
// it.
const QString kLog = QStringLiteral("frmMain.cmdShowIconBarNames_Click");

// Both sides of each picture comparison are brought to RGB32, so a pixmap's own format cannot make
// equal pictures differ.
QImage shown(const QLabel* box) { return box->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

// The bar name pictures over the docked bars, their toggle, and the docking's button size.
class tst_barnames : public QObject
{
    Q_OBJECT
private slots:
    void firstClickShowsSecondHides()
    {
        DockWindow w;
        modMain::GetAndSetCustomIconBarAlignment();
        QPushButton* toggle = w.find<QPushButton>(QStringLiteral("cmdShowIconBarNames"));
        QVERIFY(toggle);
        QCOMPARE(toggle->toolTip(), QStringLiteral("Toggle IconBar Names"));
        // Tag holds the state now shown, while the icon shows what a click would give: NoNames
        // with the WithNames picture here, and the reverse after the click.
        QCOMPARE(toggle->property("Tag").toString(), QStringLiteral("NoNames"));
        QCOMPARE(toggle->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
            DockWindow::image(QStringLiteral("IconBar_WithNames.bmp")));

        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->property("Tag").toString(), QStringLiteral("WithNames"));
        QCOMPARE(toggle->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
            DockWindow::image(QStringLiteral("IconBar_NoNames.bmp")));
        // Bar 5 is hidden (code 0); bars 6 and 7 show in each other's box.
        const QStringList files = {QStringLiteral("NameVert_RightIconBar2.bmp"),
            QStringLiteral("NameVert_RightIconBar1.bmp"), QStringLiteral("NameVert_LeftIconBar2.bmp"),
            QStringLiteral("NameVert_LeftIconBar1.bmp"), QStringLiteral("NameVert_FileIconBar.bmp"), QString(),
            QStringLiteral("NameHoriz_CustomIconBar4.bmp"), QStringLiteral("NameHoriz_CustomIconBar3.bmp")};
        // Box k belongs to the k-th entry of files. An empty entry (box 5) must be hidden, and
        // every other box must show exactly that picture.
        for (int k = 0; k < 8; ++k) {
            const QLabel* box = w.find<QLabel>(QStringLiteral("picIconBarNames(%1)").arg(k));
            QVERIFY(box);
            QCOMPARE(box->isVisible(), !files[k].isEmpty());
            if (!files[k].isEmpty())
                QCOMPARE(shown(box), DockWindow::image(files[k]));
        }
        // Bar 3, the outer left column at x 0 and 28 pixels wide: its 18-pixel picture is
        // centred across it (5 pixels in) and as far below the bar's top.
        const QLabel* left1 = w.find<QLabel>(QStringLiteral("picIconBarNames(3)"));
        // Worked number: the bar is 28 pixels wide and the picture 18, so (28 - 18) / 2 = 5 pixels
        // in from the left, and the same 5 pixels down from the bar's top.
        QCOMPARE(left1->pos(), QPoint(w.bar(3)->x() + 5, w.bar(3)->y() + 5));
        // Bar 6, the outer bottom row: the picture of bar 6 is box 7.
        const QLabel* bottom = w.find<QLabel>(QStringLiteral("picIconBarNames(7)"));
        QCOMPARE(bottom->pos(), QPoint(w.bar(6)->x() + 5, w.bar(6)->y() + 5));
        // Over the bars.
        QVERIFY(w.bar(3)->geometry().contains(left1->geometry()));

        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->property("Tag").toString(), QStringLiteral("NoNames"));
        for (int k = 0; k < 8; ++k)
            QVERIFY(w.find<QLabel>(QStringLiteral("picIconBarNames(%1)").arg(k))->isHidden());
        // A second click turns the names off again. The whole round trip raises no message box.
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    // While shown, the names follow every docking; bars no longer placed lose theirs.
    void namesFollowTheBars()
    {
        DockWindow w;
        modMain::GetAndSetCustomIconBarAlignment();
        w.form.cmdShowIconBarNames_Click();
        const QLabel* right2 = w.find<QLabel>(QStringLiteral("picIconBarNames(0)"));
        w.form.resize(w.form.width() + 200, w.form.height());
        // The layout after a resize may only run once events are handled, so the comparison is
        // retried until it holds or times out.
        QTRY_COMPARE(right2->x(), w.bar(0)->x() + 5);

        // A code no one can choose (7): no picture, no error.
        giBarAlign[4] = 7;
        // AlignBars(true) redocks with the changed code. Bar 4 loses its name, and the others keep
        // theirs.
        w.form.AlignBars(true);
        QVERIFY(w.find<QLabel>(QStringLiteral("picIconBarNames(4)"))->isHidden());
        QVERIFY(right2->isVisible());

        modMain::HideAllIconBars();
        for (int k = 0; k < 8; ++k)
            QVERIFY(w.find<QLabel>(QStringLiteral("picIconBarNames(%1)").arg(k))->isHidden());
        // Hiding the bars hides the names but leaves the toggle in its WithNames state.
        QCOMPARE(w.form.dock().cmdShowIconBarNames->property("Tag").toString(), QStringLiteral("WithNames"));
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    void barSixOnTheLeft()
    {
        DockWindow w;
        // Only bar 6 has a code, 1. Its name goes to box 7, as a vertical picture, because the bar
        // stands in a column.
        giBarAlign = {0, 0, 0, 0, 0, 0, 1, 0};
        w.form.AlignBars(true);
        w.form.cmdShowIconBarNames_Click();
        const QLabel* box = w.find<QLabel>(QStringLiteral("picIconBarNames(7)"));
        QVERIFY(box->isVisible());
        QCOMPARE(shown(box), DockWindow::image(QStringLiteral("NameVert_CustomIconBar3.bmp")));
    }

    // A missing picture: a plain box in its place, one line in the log however often the
    // layout runs, no message box.
    void missingPictureIsAPlaceholder()
    {
        DockWindow w(QByteArray(), {QStringLiteral("NameVert_FileIconBar.bmp")});
        // A fresh handler, so the log read below holds only what this test writes.
        gMsgHandler = std::make_unique<CMessageHandler>();
        modMain::GetAndSetCustomIconBarAlignment();
        w.form.cmdShowIconBarNames_Click();
        // Three layouts on purpose: the missing picture must still be logged just once.
        for (int i = 0; i < 3; ++i)
            w.form.AlignBars(true);
        const QLabel* box = w.find<QLabel>(QStringLiteral("picIconBarNames(4)"));
        QVERIFY(box->isVisible());
        // The placeholder keeps the 18 by 80 size of a vertical name picture and lies over bar 4.
        QCOMPARE(box->size(), QSize(18, 80));
        QVERIFY(w.bar(4)->geometry().intersects(box->geometry()));
        QVERIFY(w.prompts.boxes.isEmpty());
        const QByteArray log = w.pf.readFile(gMsgHandler->logFilePath());
        QCOMPARE(log.count("NameVert_FileIconBar.bmp"), 1);
        QVERIFY(log.contains(kLog.toLatin1()));
    }

    // The alignment procedure hides the names before the dialog opens; they stay hidden.
    void alignmentHidesTheNames()
    {
        DockWindow w;
        modMain::GetAndSetCustomIconBarAlignment();
        w.form.cmdShowIconBarNames_Click();
        QStringList seen;
        // Records each modal dialog's name and any name label still visible at that moment.
        // Rejected closes the dialog without changes.
        w.prompts.onModal = [&](QDialog& d) {
            seen << d.objectName();
            for (int k = 0; k < 8; ++k)
                if (w.find<QLabel>(QStringLiteral("picIconBarNames(%1)").arg(k))->isVisible())
                    seen << QStringLiteral("name %1 shown").arg(k);
            return int(QDialog::Rejected);
        };
        w.form.mnuAlignment_Click();
        QCOMPARE(seen, QStringList{QStringLiteral("frmAlign")});
        // Opening the alignment turns the names off, not merely hides them: the Tag goes back to
        // NoNames.
        QCOMPARE(w.form.dock().cmdShowIconBarNames->property("Tag").toString(), QStringLiteral("NoNames"));
        for (int k = 0; k < 8; ++k)
            QVERIFY(w.find<QLabel>(QStringLiteral("picIconBarNames(%1)").arg(k))->isHidden());
    }

    void buttonSizeFromTheSettings_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<int>("twips");
        QTest::addColumn<QString>("stored");
        // Buttons are stored in pixels and kept in twips, 15 to a pixel: 30 gives 450. -1 is
        // raised to 8 (120), 100 is cut to 64 (960), and a non-number leaves 30 in place (450).
        QTest::newRow("30") << QByteArray("30") << 450 << "30";
        QTest::newRow("negative") << QByteArray("-1") << 120 << "8";
        QTest::newRow("too large") << QByteArray("100") << 960 << "64";
        QTest::newRow("no number") << QByteArray("big") << 450 << "30";
    }
    void buttonSizeFromTheSettings()
    {
        QFETCH(QByteArray, setting);
        QFETCH(int, twips);
        QFETCH(QString, stored);
        // The settings start at 30 by 30 and are docked once before ButtonWidth is rewritten, so
        // the second AlignBars reads the new value.
        DockWindow w("[SETS]\r\nButtonWidth=30\r\nButtonHeight=30\r\n");
        w.form.AlignBars(true);
        modIniUtil::WriteToIni(QStringLiteral("ButtonWidth"), QString::fromLatin1(setting), QStringLiteral("SETS"));
        w.form.AlignBars(true);
        QCOMPARE(w.ini(QStringLiteral("ButtonWidth"), QStringLiteral("SETS")), stored);
        QCOMPARE(w.ini(QStringLiteral("ButtonHeight"), QStringLiteral("SETS")), QStringLiteral("30"));
        // Every bar takes bar 0's size, and is as thick as it.
        for (int b = 0; b < 8; ++b)
            QCOMPARE(w.bar(b)->ButtonWidth(), twips);
        // The bar is 60 twips thicker than a button, in pixels: (450 + 60) / 15 = 34 for the 30
        // row.
        QCOMPARE(w.bar(0)->width(), (twips + 60) / 15);
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    void showIconBars()
    {
        DockWindow w;
        modMain::GetAndSetCustomIconBarAlignment();
        // Showing or hiding works on every bar, but bar 5 stays hidden when shown, because its
        // code is 0.
        w.form.ShowIconBars(false);
        for (int b = 0; b < 8; ++b)
            QVERIFY(w.bar(b)->isHidden());
        w.form.ShowIconBars(true);
        for (int b = 0; b < 8; ++b)
            QCOMPARE(w.bar(b)->isHidden(), b == 5);
        // Docking without showing: the bars are placed and stay hidden until shown.
        w.form.AlignBars(false);
        QVERIFY(w.bar(0)->isHidden());
        // AlignBars(false) still places bar 0, with alignment code 4, but leaves it hidden.
        QCOMPARE(w.bar(0)->Alignment(), 4);
        w.form.ShowIconBars(true);
        QVERIFY(w.bar(0)->isVisible());
    }

    void alignStatusFromTheSetting()
    {
        // With View=loaded in [ALIGNMENT], the View panel reads "View: Visible".
        DockWindow w("[ALIGNMENT]\r\nView=loaded\r\n");
        w.form.SetAlignStatus();
        QCOMPARE(w.form.findChild<QLabel*>(QStringLiteral("View"))->text(), QStringLiteral("View: Visible"));
    }
};

// QTEST_MAIN supplies main() and the QApplication the widgets need.
QTEST_MAIN(tst_barnames)
#include "tst_barnames.moc"
