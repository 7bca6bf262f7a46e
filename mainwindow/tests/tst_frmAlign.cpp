#include "mainwindow/frmAlign.h"
#include "mainwindow/frmMainDock.h"
#include "services/core/globals.h"
#include "mainwindow/tests/dockfixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using Codes = std::array<qint16, 8>;
// Registers the eight-code array with Qt's meta-type system, which a type needs to be held in a
// QVariant.
Q_DECLARE_METATYPE(Codes)

namespace {

// Renders the button's icon at 16x16 in one fixed format, so two pictures compare by their pixels
// and not by how they happen to be stored.
QImage iconImage(const QToolButton* b)
{
    return b->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32);
}

// Indexed by alignment code, 0 to 4, so kArrows[code] names the picture a bar with that code
// should show.
const char* const kArrows[] = {"ArrowNone.bmp", "ArrowLeft.bmp", "ArrowUp.bmp", "ArrowRight.bmp", "ArrowDown.bmp"};

}  // namespace

class tst_frmAlign : public QObject
{
    Q_OBJECT
private slots:
    // The caption title-cases the stored View word, so "cc2" reads CC2 and "LOADED" reads Loaded;
    // with no ini the caption reads Default and As Is is checked, and "aSiS" also checks As Is.
    void captionAndOption_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("option");
        QTest::newRow("none") << QByteArray() << "Current View: Default"
                              << "optAsIsAlignment";
        QTest::newRow("cc2") << QByteArray("[ALIGNMENT]\r\nView=cc2\r\n") << "Current View: CC2"
                             << "optCC2Alignment";
        QTest::newRow("loaded") << QByteArray("[ALIGNMENT]\r\nView=LOADED\r\n") << "Current View: Loaded"
                                << "optShowLoadedAlignment";
        QTest::newRow("all") << QByteArray("[ALIGNMENT]\r\nView=ALL\r\n") << "Current View: All"
                             << "optShowAllAlignment";
        QTest::newRow("hide") << QByteArray("[ALIGNMENT]\r\nView=HIDE\r\n") << "Current View: Hide"
                              << "optHideAllAlignment";
        QTest::newRow("custom") << QByteArray("[ALIGNMENT]\r\nView=Custom\r\n") << "Current View: Custom"
                                << "optCustomAlignment";
        QTest::newRow("other text") << QByteArray("[ALIGNMENT]\r\nView=aSiS\r\n") << "Current View: Asis"
                                    << "optAsIsAlignment";
    }
    void captionAndOption()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, caption);
        QFETCH(QString, option);
        DockWindow w(ini);
        frmAlign dialog;
        QCOMPARE(dialog.windowTitle(), caption);
        const QList<QPushButton*> options = dialog.fraTop->findChildren<QPushButton*>();
        // The top frame holds exactly six option buttons, and exactly the one matching the view is
        // checked.
        QCOMPARE(options.size(), 6);
        for (QPushButton* b : options)
            QCOMPARE(b->isChecked(), b->objectName() == option);
        // As Is stays hidden even in the rows where it is the checked option.
        QVERIFY(dialog.optAsIsAlignment->isHidden());
        // Selecting the option on load runs no view mode: the codes, the view and the bars stay.
        QCOMPARE(giBarAlign, Codes({3, 3, 1, 1, 1, 0, 4, 4}));
        QVERIFY(w.prompts.boxes.isEmpty());
        // The pictures show the codes.
        for (int bar = 0; bar < 8; ++bar)
            QCOMPARE(iconImage(dialog.picAlign[std::size_t(bar)]),
                DockWindow::image(QString::fromLatin1(kArrows[giBarAlign[std::size_t(bar)]])));
    }

    // Rows run top to bottom in the order 0, 1, 3, 2, 4, 5, 7, 6, not in bar order.
    void rowsByBar()
    {
        DockWindow w;
        frmAlign dialog;
        // Each picture beside its bar's name; bars 6 and 7 are the host's Custom 3 and 4.
        const QList<QPair<int, QString>> rows
            = {{0, QStringLiteral("Right IconBar 2")}, {1, QStringLiteral("Right IconBar 1")},
                {3, QStringLiteral("Left IconBar 1")}, {2, QStringLiteral("Left IconBar 2")},
                {4, QStringLiteral("File IconBar")}, {5, QStringLiteral("Custom IconBar 2")},
                {7, QStringLiteral("Custom IconBar 4")}, {6, QStringLiteral("Custom IconBar 3")}};
        int lastTop = -1;
        for (const auto& [bar, name] : rows) {
            QToolButton* pic = dialog.findChild<QToolButton*>(QStringLiteral("picAlign(%1)").arg(bar));
            QVERIFY(pic);
            // Strictly rising tops prove the rows appear in the listed order.
            QVERIFY(pic->y() > lastTop);
            lastTop = pic->y();
            QLabel* label = nullptr;
            // A label belongs to a picture when its top lies inside the picture's vertical span;
            // if several match, the last one found is used.
            for (QLabel* l : dialog.fraCustom->findChildren<QLabel*>())
                if (l->geometry().top() >= pic->y() && l->geometry().top() < pic->geometry().bottom())
                    label = l;
            QVERIFY(label);
            QCOMPARE(label->text(), name);
        }
    }

    // Each click steps the code round, writes it as the bar's custom code and docks at once.
    void pictureClickCycles()
    {
        DockWindow w;
        // Docks the bars first, so the click's effect on bar 4 shows up in its alignment and
        // visibility.
        w.form.AlignBars(true);
        frmAlign dialog;
        dialog.show();
        // Bar 4 starts at code 1, and each click adds one modulo 5: 1 becomes 2, then 3, 4, 0, 1.
        // The matching orientations are 2, 4, 1, 0, 3, and code 0 hides the bar.
        const QList<int> codes = {2, 3, 4, 0, 1};
        const QList<int> orientations = {2, 4, 1, 0, 3};
        for (int i = 0; i < codes.size(); ++i) {
            QTest::mouseClick(dialog.picAlign[4], Qt::LeftButton);
            QCOMPARE(int(giBarAlign[4]), codes[i]);
            // The ini key is one-based, so bar index 4 is stored under IconBar5.
            QCOMPARE(w.ini(QStringLiteral("IconBar5"), QStringLiteral("ALIGNMENT")), QString::number(codes[i]));
            QCOMPARE(w.bar(4)->Alignment(), orientations[i]);
            QCOMPARE(w.bar(4)->isHidden(), codes[i] == 0);
            QCOMPARE(iconImage(dialog.picAlign[4]), DockWindow::image(QString::fromLatin1(kArrows[codes[i]])));
        }
        // The view mode and the caption stay.
        QCOMPARE(w.ini(QStringLiteral("View"), QStringLiteral("ALIGNMENT")), QStringLiteral("(none)"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Current View: Default"));
        QVERIFY(dialog.optAsIsAlignment->isChecked());
        // A double click is two steps (sent to the window, as a real one arrives: two
        // presses and releases, the second press also a double click).
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The click goes to the window handle at the picture's centre in dialog coordinates, so Qt
        // delivers both presses as it would for a real double click.
        QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
            dialog.picAlign[4]->mapTo(&dialog, dialog.picAlign[4]->rect().center()));
        // After five clicks the code is back at 1; the double click counts as two steps, giving 3.
        QCOMPARE(int(giBarAlign[4]), 3);
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    void unknownCodeStays()
    {
        DockWindow w;
        // Code 7 lies outside the 0 to 4 table.
        giBarAlign[2] = 7;
        frmAlign dialog;
        dialog.show();
        const QImage before = iconImage(dialog.picAlign[2]);
        QTest::mouseClick(dialog.picAlign[2], Qt::LeftButton);
        // A click on an unknown code leaves it at 7 and keeps its picture, still writes "7" to the
        // ini, and leaves the bar hidden with alignment 0.
        QCOMPARE(int(giBarAlign[2]), 7);
        QCOMPARE(w.ini(QStringLiteral("IconBar3"), QStringLiteral("ALIGNMENT")), QStringLiteral("7"));
        QCOMPARE(iconImage(dialog.picAlign[2]), before);
        QCOMPARE(w.bar(2)->Alignment(), 0);
        QVERIFY(w.bar(2)->isHidden());
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    void optionRunsTheViewMode()
    {
        // Starts from Custom, so choosing Hide is a real change of view mode.
        DockWindow w("[ALIGNMENT]\r\nView=Custom\r\n");
        frmAlign dialog;
        dialog.show();
        QTest::mouseClick(dialog.optHideAllAlignment, Qt::LeftButton);
        // Hide sets all eight codes to 0, so every picture becomes ArrowNone.
        QCOMPARE(giBarAlign, Codes({0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(w.ini(QStringLiteral("View"), QStringLiteral("ALIGNMENT")), QStringLiteral("HIDE"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Current View: Hide"));
        QVERIFY(w.bar(0)->isHidden());
        QCOMPARE(w.form.findChild<QLabel*>(QStringLiteral("View"))->text(), QStringLiteral("View: Hide"));
        for (int bar = 0; bar < 8; ++bar)
            QCOMPARE(iconImage(dialog.picAlign[std::size_t(bar)]), DockWindow::image(QStringLiteral("ArrowNone.bmp")));
        QTest::mouseClick(dialog.optShowAllAlignment, Qt::LeftButton);
        QCOMPARE(giBarAlign, Codes({4, 4, 4, 4, 4, 4, 4, 4}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Current View: All"));
    }

    void saveAsCustom_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        // With Yes each bar's ALIGNMENT key gets the current code, 0 after Hide; with No nothing
        // is written and each key reads "(none)", the same value an unwritten View key gives.
        QTest::newRow("yes") << int(modPrompt::vbYes) << "0";
        QTest::newRow("no") << int(modPrompt::vbNo) << "(none)";
    }
    void saveAsCustom()
    {
        QFETCH(int, answer);
        QFETCH(QString, stored);
        DockWindow w;
        frmAlign dialog;
        dialog.show();
        QTest::mouseClick(dialog.optHideAllAlignment, Qt::LeftButton);
        w.prompts.answers << answer;
        QTest::mouseClick(dialog.cmdSaveAsCustom, Qt::LeftButton);
        QCOMPARE(w.prompts.texts(),
            QStringList{QStringLiteral("Set the current IconBar alignment as your custom alignment?")});
        // Only the low byte of the style is compared: the button set plus the icon.
        QCOMPARE(w.prompts.boxes[0].style & 0xff, modPrompt::vbYesNo + modPrompt::vbQuestion);
        for (int bar = 1; bar <= 8; ++bar)
            QCOMPARE(w.ini(QStringLiteral("IconBar%1").arg(bar), QStringLiteral("ALIGNMENT")), stored);
    }

    void closes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << int(Qt::ShiftModifier);
        QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Alt+F6") << int(Qt::Key_F6) << int(Qt::ControlModifier | Qt::AltModifier);
        // A key of 0 means the row clicks the Close button instead of pressing a key.
        QTest::newRow("Close") << 0 << 0;
    }
    void closes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        DockWindow w;
        w.form.AlignBars(true);
        frmAlign dialog;
        dialog.show();
        QTest::mouseClick(dialog.picAlign[0], Qt::LeftButton);
        // Keys reach the dialog wherever its focus is.
        dialog.cmdSaveAsCustom->setFocus();
        if (key)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key(key),
                Qt::KeyboardModifiers(modifiers));
        else
            QTest::mouseClick(dialog.cmdClose, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Nothing is undone.
        QCOMPARE(int(giBarAlign[0]), 4);
        // Code 4 docks with alignment 1, the same mapping as in pictureClickCycles.
        QCOMPARE(w.bar(0)->Alignment(), 1);
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    void missingArrowsArePlaceholders()
    {
        // The fixture's second argument lists ArrowLeft.bmp, which bar 2's code 1 would otherwise
        // show.
        DockWindow w(QByteArray(), {QStringLiteral("ArrowLeft.bmp")});
        frmAlign dialog;
        QCOMPARE(dialog.picAlign[2]->icon().pixmap(16, 16).size(), QSize(16, 16));
        QVERIFY(iconImage(dialog.picAlign[2]) != DockWindow::image(QStringLiteral("ArrowLeft.bmp")));
        QVERIFY(w.prompts.boxes.isEmpty());
    }
};

QTEST_MAIN(tst_frmAlign)
#include "tst_frmAlign.moc"
