/*
 * Tests the topic list window (frmHelp) by driving it the way a user would and then reading back
 * what it holds. Nearly every test builds its own ViewerFixture, feeds it topic and content
 * records with v.help (or ini text with v.ini), and only then calls v.list() to get the window.
 * The tests work it through its grid, buttons, boxes, menus and keys, then check the spread's
 * cells and the fields msTopic, msFilter, msFind, msRelated and mbFoundTopic. Spread coordinates
 * are 1-based, as (column, row), and cell (0,0) holds the row count; the grid model is 0-based, so
 * the helpers below convert between the two. Message boxes go to v.prompts instead of being shown,
 * and endings are counted in v.exits.
 */
#include "helpviewer/tests/viewerfixture.h"

#include "helpviewer/frmRichTextBox.h"
#include "helpviewer/helpforms.h"

#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "grid/core/modUtilSpread.h"
#include "helpviewer/core/modMainHelpDB.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Turns a 1-based spread row and column into the model's 0-based index; row 1, column 1 becomes
// index (0,0). It returns that cell's centre in viewport coordinates, which is where clicks sent
// to grid()->viewport() must land.
QPoint cellCentre(GridView* grid, int row, int col = 1)
{
    return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
}

// Reads column 1 of rows 1 to MaxRows through GetText(column, row), so the titles come back in the
// order they are shown. It skips the count cell at row 0 and gives an empty list when no rows are
// left.
QStringList columnOne(frmHelp& list)
{
    QStringList out;
    for (int r = 1; r <= list.spread().MaxRows(); ++r)
        out.append(list.spread().GetText(1, r));
    return out;
}

// Looks the control up by object name and ends the whole test program with qFatal if it is
// missing, so callers can use the pointer without a null check.
template <class T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

}  // namespace

class TestFrmHelp : public QObject
{
    Q_OBJECT

private slots:
    // Seven topics give MaxRows 7 and a count cell of "7". The model tester keeps checking the
    // spread's model for consistency for as long as this test runs.
    void loadFillsTheGridAndCountsItsRows()
    {
        ViewerFixture v;
        v.help(numberedTopics(7));
        frmHelp& list = v.list();
        QAbstractItemModelTester tester(&list.spread().model());
        QCOMPARE(list.windowTitle(), QStringLiteral("Lexovia"));
        QCOMPARE(list.spread().MaxRows(), 7);
        QCOMPARE(list.spread().GetText(0, 0), QStringLiteral("7"));
        QCOMPARE(list.spread().GetText(4, 3), QStringLiteral("Group0"));
        QCOMPARE(list.msTopic, QStringLiteral("Topic 01"));
        QVERIFY(list.mbFoundTopic);
        QVERIFY(v.prompts.boxes.isEmpty());
        // Nothing stays open between reads.
        QVERIFY(!gAdo && !gAdoRS);
    }

    // The ini points the XML folder at one that does not exist, and GetHelpSettings reads it
    // before the list opens. The result is one reported prompt, and the grid keeps its single
    // design-time row with its sample text.
    void databaseThatCannotOpenKeepsTheDesignContent()
    {
        ViewerFixture v;
        v.ini("UseXML=True\r\nXmlDir=NoSuchFolder\r\n");
        modMain::GetHelpSettings();
        frmHelp& list = v.list();
        QCOMPARE(v.prompts.texts(), QStringList{QStringLiteral("Could not open Help file")});
        QCOMPARE(list.spread().MaxRows(), 1);
        QCOMPARE(list.spread().GetText(1, 1), QStringLiteral("This is some sample TEXT."));
    }

    // "COL~ALL@" on the command line shows columns 2 to 5, and each F12 press flips them. So
    // COL~ALL followed by one F12 hides them, while two F12 presses with no command line end
    // hidden. The key is matched case-sensitively: "col~ALL@" shows nothing.
    void columns_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<int>("f12Presses");
        QTest::addColumn<bool>("extraColumnsShown");
        QTest::newRow("topic column only") << QString() << 0 << false;
        QTest::newRow("COL~ALL") << QStringLiteral("COL~ALL@") << 0 << true;
        QTest::newRow("COL~ALL, F12 hides") << QStringLiteral("COL~ALL@") << 1 << false;
        QTest::newRow("F12 shows") << QString() << 1 << true;
        QTest::newRow("F12 twice") << QString() << 2 << false;
        QTest::newRow("key in small letters") << QStringLiteral("col~ALL@") << 0 << false;
    }

    void columns()
    {
        QFETCH(QString, commandLine);
        QFETCH(int, f12Presses);
        QFETCH(bool, extraColumnsShown);
        ViewerFixture v(commandLine);
        v.help(numberedTopics(3));
        frmHelp& list = v.list();
        for (int i = 0; i < f12Presses; ++i) {
            QTest::keyClick(list.grid(), Qt::Key_F12);
            // A held key acts once per tick of the key timer.
            QTRY_VERIFY(!child<QTimer>(list, "timKeyDown")->isActive());
        }
        // The topic column is never hidden. Spread column c is grid column c-1, and both are
        // checked so that the spread's ColHidden and the view agree.
        QVERIFY(!list.grid()->isColumnHidden(0));
        for (int c = 2; c <= 5; ++c) {
            QCOMPARE(!list.spread().ColHidden(c), extraColumnsShown);
            QCOMPARE(!list.grid()->isColumnHidden(c - 1), extraColumnsShown);
        }
    }

    // RefreshForm makes the current topic's row active and sets TopRow to that row minus five,
    // never below 1. Row 12 gives top 7, row 7 gives 2, and rows 6, 5 and 1 all give 1.
    void currentTopicStandsFiveRowsDown_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("topRow");
        QTest::newRow("5th row at the top") << 5 << 1;
        QTest::newRow("12th row, 7th first visible") << 12 << 7;
        QTest::newRow("first row") << 1 << 1;
        QTest::newRow("6th row") << 6 << 1;
        QTest::newRow("7th row") << 7 << 2;
    }

    void currentTopicStandsFiveRowsDown()
    {
        QFETCH(int, row);
        QFETCH(int, topRow);
        ViewerFixture v;
        v.help(numberedTopics(60));
        frmHelp& list = v.list();
        // The title is built with two digits and a zero pad (5 becomes "Topic 05"); RefreshForm
        // looks up the active row by this title.
        list.msTopic = QStringLiteral("Topic %1").arg(row, 2, 10, QLatin1Char('0'));
        list.RefreshForm();
        QCOMPARE(list.spread().ActiveRow(), row);
        QCOMPARE(list.spread().TopRow(), topRow);
        // rowAt(0) is the view's 0-based first visible row; adding 1 makes it comparable with the
        // spread's 1-based TopRow.
        QCOMPARE(list.grid()->rowAt(0) + 1, topRow);
    }

    // The related field is split on ';'. An empty word between separators is kept, but a trailing
    // ';' adds none: "a;;b;" gives a, "" and b. A lone ";" gives one empty word, an empty field
    // gives none, and '&' stays plain text in the word.
    void relatedWords_data()
    {
        QTest::addColumn<QString>("related");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("a;;b;") << QStringLiteral("a;;b;")
                               << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::newRow("one word") << QStringLiteral("Set") << QStringList{QStringLiteral("Set")};
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("a lone ;") << QStringLiteral(";") << QStringList{QString()};
        QTest::newRow("ampersand") << QStringLiteral("Save & Load;x")
                                   << QStringList{QStringLiteral("Save & Load"), QStringLiteral("x")};
    }

    void relatedWords()
    {
        QFETCH(QString, related);
        QFETCH(QStringList, words);
        ViewerFixture v;
        v.help({{QStringLiteral("First"), QStringLiteral("K1"), QString(), related, QStringLiteral("TXT")},
            {QStringLiteral("Second"), QStringLiteral("K2"), QString(), QStringLiteral("b;x"), QStringLiteral("TXT")},
            {QStringLiteral("Third"), QStringLiteral("K3"), QString(), QStringLiteral("zzz"), QStringLiteral("TXT")}});
        frmHelp& list = v.list();
        // A right-click on row 1 fills the related menu from that row's related field, the one
        // being tested here.
        QTest::mouseClick(list.grid()->viewport(), Qt::RightButton, {}, cellCentre(list.grid(), 1));
        QMenu* menu = list.relatedMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("mnuRelatedTopics"));
        const QList<QAction*> items = menu->actions();
        // The menu has two fixed items and then one per word. Each word item is named
        // mnuRelatedTopicsItem(n), where n is its action index starting at 2, and its data carries
        // the word.
        QCOMPARE(items.size(), 2 + words.size());
        QCOMPARE(items.at(0)->text(), QStringLiteral("All Topics"));
        QCOMPARE(items.at(1)->text(), QStringLiteral("All Related"));
        for (int i = 0; i < words.size(); ++i) {
            QCOMPARE(items.at(i + 2)->objectName(), QStringLiteral("mnuRelatedTopicsItem(%1)").arg(i + 2));
            QCOMPARE(items.at(i + 2)->data().toString(), words.at(i));
        }
        menu->hide();
        // The words' items go once the popup has closed.
        QTRY_COMPARE(menu->actions().size(), 2);
    }

    // The menu items here are All Topics, All Related, "a", "", and "b" at index 4. Picking "b"
    // keeps "a;;b;", "ab" and "B" and drops "zzz", so three rows remain and the count cell shows
    // "3".
    void popupWordShowsItsRelatedTopics()
    {
        ViewerFixture v;
        v.help({{QStringLiteral("First"), QStringLiteral("K1"), QString(), QStringLiteral("a;;b;"),
                    QStringLiteral("TXT")},
            {QStringLiteral("Second"), QStringLiteral("K2"), QString(), QStringLiteral("ab"), QStringLiteral("TXT")},
            {QStringLiteral("Third"), QStringLiteral("K3"), QString(), QStringLiteral("zzz"), QStringLiteral("TXT")},
            {QStringLiteral("Fourth"), QStringLiteral("K4"), QString(), QStringLiteral("B"), QStringLiteral("TXT")}});
        frmHelp& list = v.list();
        QTest::mouseClick(list.grid()->viewport(), Qt::RightButton, {}, cellCentre(list.grid(), 1));
        list.relatedMenu()->actions().at(4)->trigger();  // "b"
        list.relatedMenu()->hide();
        // A word inside a longer one counts, without regard to case.
        QCOMPARE(columnOne(list),
            (QStringList{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Fourth")}));
        QCOMPARE(list.msRelated, QStringLiteral("b"));
        QCOMPARE(list.spread().GetText(0, 0), QStringLiteral("3"));
        // All Topics brings every topic back.
        QTest::mouseClick(list.grid()->viewport(), Qt::RightButton, {}, cellCentre(list.grid(), 1));
        // Index 0 is All Topics: it reloads all four rows and clears msRelated.
        list.relatedMenu()->actions().at(0)->trigger();
        list.relatedMenu()->hide();
        QCOMPARE(list.spread().MaxRows(), 4);
        QVERIFY(list.msRelated.isEmpty());
    }

    // Each filter works on the rows the one before it left, and ';' inside one filter means either
    // word. "pool", then "save", then "set" narrows five rows to three (Set Pool, Pool, Save
    // Pool), then to Save Pool, then to none.
    void filtersAddUp_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("one word") << QStringList{QStringLiteral(
            "set")} << QStringList{QStringLiteral("Save Set"), QStringLiteral("Set Pool"), QStringLiteral("Set")};
        QTest::newRow("second filters what the first left")
            << QStringList{QStringLiteral("set"), QStringLiteral("pool")} << QStringList{QStringLiteral("Set Pool")};
        QTest::newRow("either word") << QStringList{QStringLiteral("save;pool")}
                                     << QStringList{QStringLiteral("Save Set"), QStringLiteral("Set Pool"),
                                            QStringLiteral("Pool"), QStringLiteral("Save Pool")};
        QTest::newRow("narrowed to nothing")
            << QStringList{QStringLiteral("pool"), QStringLiteral("save"), QStringLiteral("set")} << QStringList();
    }

    void filtersAddUp()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, left);
        ViewerFixture v;
        QList<QStringList> topics;
        for (const char* t : {"Save Set", "Set Pool", "Pool", "Set", "Save Pool"})
            topics.append({QLatin1String(t), QLatin1String(t), QString(), QString(), QStringLiteral("TXT")});
        v.help(topics);
        frmHelp& list = v.list();
        for (const QString& f : filters) {
            child<QLineEdit>(list, "txtFilter")->setText(f);
            QTest::mouseClick(child<QPushButton>(list, "cmdFilter"), Qt::LeftButton);
        }
        QCOMPARE(columnOne(list), left);
        QCOMPARE(list.spread().GetText(0, 0), QString::number(left.size()));
        // msFilter keeps only the last filter applied, not the filters added together.
        QCOMPARE(list.msFilter, filters.last());
        // All reloads every topic, and the filter box no longer shows a filter.
        QTest::mouseClick(child<QPushButton>(list, "cmdShowAll"), Qt::LeftButton);
        QCOMPARE(list.spread().MaxRows(), 5);
        QCOMPARE(child<QLineEdit>(list, "txtFilter")->text(), QString());
        QCOMPARE(list.spread().GetText(0, 0), QStringLiteral("5"));
    }

    // The first double-click sorts descending and the second ascending. Titles sort without regard
    // to case, so Charlie comes before Bravo before alpha. Help ids sort as numbers: 10, 3, 2
    // descending puts alpha first, and ascending puts Bravo (2) first, where a text sort would
    // not.
    void headerDoubleClickedTwiceSortsBothWays_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("firstAfterOne");
        QTest::addColumn<QString>("firstAfterTwo");
        QTest::newRow("topic") << 1 << QStringLiteral("Charlie") << QStringLiteral("alpha");
        QTest::newRow("help id, as numbers") << 3 << QStringLiteral("alpha") << QStringLiteral("Bravo");
    }

    void headerDoubleClickedTwiceSortsBothWays()
    {
        QFETCH(int, column);
        QFETCH(QString, firstAfterOne);
        QFETCH(QString, firstAfterTwo);
        ViewerFixture v(QStringLiteral("COL~ALL@"));
        v.help({{QStringLiteral("Bravo"), QStringLiteral("K1"), QStringLiteral("2"), QString(), QStringLiteral("TXT")},
            {QStringLiteral("alpha"), QStringLiteral("K2"), QStringLiteral("10"), QString(), QStringLiteral("TXT")},
            {QStringLiteral("Charlie"), QStringLiteral("K3"), QStringLiteral("3"), QString(), QStringLiteral("TXT")}});
        frmHelp& list = v.list();
        QHeaderView* header = list.grid()->horizontalHeader();
        // The point is 4 pixels into the 0-based section, at half the header's height, in the
        // header viewport's coordinates.
        const QPoint at(header->sectionViewportPosition(column - 1) + 4, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(list.spread().GetText(1, 1), firstAfterOne);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(list.spread().GetText(1, 1), firstAfterTwo);
        // The current topic stays selected through the sorts.
        QCOMPARE(list.spread().GetText(1, list.spread().ActiveRow()), list.msTopic);
    }

    // Each right-click on a header opens the find, filter and sort tool on its column; two
    // quick ones through the window (a press, then what Qt makes a double-click) open it
    // twice and sort nothing.
    void quickRightClicksOnAHeaderOpenTheToolTwice()
    {
        ViewerFixture v(QStringLiteral("COL~ALL@"));
        v.help({{QStringLiteral("Bravo"), QStringLiteral("K1"), QStringLiteral("2"), QString(), QStringLiteral("TXT")},
            {QStringLiteral("alpha"), QStringLiteral("K2"), QStringLiteral("10"), QString(), QStringLiteral("TXT")},
            {QStringLiteral("Charlie"), QStringLiteral("K3"), QStringLiteral("3"), QString(), QStringLiteral("TXT")}});
        frmHelp& list = v.list();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const auto topics = [&] {
            return QStringList{list.spread().GetText(1, 1), list.spread().GetText(1, 2), list.spread().GetText(1, 3)};
        };
        const QStringList before = topics();
        QStringList tools;
        // Records each modal dialog's title and answers it with 0, so the tool never waits for
        // input.
        v.prompts.onModal = [&](QDialog& d) {
            tools << d.windowTitle();
            return 0;
        };
        QHeaderView* header = list.grid()->horizontalHeader();
        // The point is mapped into the list's own coordinates because the clicks go to the window
        // handle, where Qt itself turns the second press into a double-click.
        const QPoint at
            = header->viewport()->mapTo(&list, QPoint(header->sectionViewportPosition(0) + 4, header->height() / 2));
        QTest::mouseDClick(list.windowHandle(), Qt::RightButton, {}, at);
        QCOMPARE(tools, QStringList(2, QStringLiteral("Find, Filter & Sort Help Topic")));
        // An unchanged order shows that right-button double-clicks never reached the header's
        // sort.
        QCOMPARE(topics(), before);
    }

    // A typed letter moves to the next row after the active one whose title starts with that
    // letter, matched without regard to case and past leading blanks, wrapping at the end. The
    // rows are Alpha 1, Beta 2, Bravo 3, Charlie 4, "  delta" 5, the accented title 6 and "7 Seas"
    // 7. So "bbb" goes 2, 3, then wraps to 2, and "z" with no match keeps row 2.
    void letterSearchUsesTheKeysText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("next topic with the letter") << QStringLiteral("b") << QList<int>{2};
        QTest::newRow("steps, then wraps") << QStringLiteral("bbb") << QList<int>{2, 3, 2};
        QTest::newRow("capital finds the same") << QStringLiteral("C") << QList<int>{4};
        QTest::newRow("no topic with it keeps the row") << QStringLiteral("bz") << QList<int>{2, 2};
        QTest::newRow("leading blanks are passed over") << QStringLiteral("d") << QList<int>{5};
        QTest::newRow("a letter of another keyboard") << QStringLiteral("\u00e9") << QList<int>{6};
        QTest::newRow("digits are no letters") << QStringLiteral("7") << QList<int>{1};
    }

    void letterSearchUsesTheKeysText()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, rows);
        ViewerFixture v;
        QList<QStringList> topics;
        for (const char* t : {"Alpha", "Beta", "Bravo", "Charlie", "  delta", "\xc3\xa9t\xc3\xa9", "7 Seas"})
            topics.append({QString::fromUtf8(t), QString::fromUtf8(t), QString(), QString(), QStringLiteral("TXT")});
        v.help(topics);
        frmHelp& list = v.list();
        // RefreshForm makes row 1 active, the starting point every letter search here counts from.
        list.RefreshForm();
        QCOMPARE(list.spread().ActiveRow(), 1);
        for (int i = 0; i < typed.size(); ++i) {
            // The key's text decides, whatever key produced it.
            QTest::sendKeyEvent(QTest::Click, list.grid(), Qt::Key_unknown, QString(typed.at(i)), Qt::NoModifier);
            QCOMPARE(list.spread().ActiveRow(), rows.at(i));
            QCOMPARE(list.msTopic, list.spread().GetText(1, rows.at(i)));
        }
    }

    // Each click on cmdFind moves to the next title that contains the text, without regard to
    // case: "set" goes to row 1 and then row 3. When no title matches, the miss is still reported
    // and the related lists are searched next.
    void findStepsThroughTopicsThenRelatedLists()
    {
        ViewerFixture v;
        v.help({{QStringLiteral("Set One"), QStringLiteral("K1"), QString(), QStringLiteral("x"),
                    QStringLiteral("TXT")},
            {QStringLiteral("Pool"), QStringLiteral("K2"), QString(), QStringLiteral("y"), QStringLiteral("TXT")},
            {QStringLiteral("Set Two"), QStringLiteral("K3"), QString(), QStringLiteral("z"), QStringLiteral("TXT")},
            {QStringLiteral("Other"), QStringLiteral("K4"), QString(), QStringLiteral("Alpha;Beta"),
                QStringLiteral("TXT")}});
        frmHelp& list = v.list();
        auto* find = child<QLineEdit>(list, "txtFind");
        auto* button = child<QPushButton>(list, "cmdFind");
        find->setText(QStringLiteral("set"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(list.spread().ActiveRow(), 1);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(list.spread().ActiveRow(), 3);
        QVERIFY(v.prompts.boxes.isEmpty());
        QVERIFY(list.mbFoundTopic);

        // A word of a related list only: the title search says so, the related lists find it.
        find->setText(QStringLiteral("beta"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The message appears even though the related lists do find "beta", in row 4's
        // "Alpha;Beta" field.
        QCOMPARE(v.prompts.texts(), QStringList{QStringLiteral("[*beta*] not found")});
        QCOMPARE(list.spread().ActiveRow(), 4);
        QVERIFY(list.mbFoundTopic);
        QCOMPARE(list.msFind, QStringLiteral("beta"));

        find->setText(QStringLiteral("nothing"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!list.mbFoundTopic);
    }

    // A search text that is no pattern is said once, by the title search: the look in the
    // related lists that follows a title search without a hit is silent.
    void findWithATextThatIsNoPatternSaysSoOnce()
    {
        ViewerFixture v;
        v.help(
            {{QStringLiteral("Set One"), QStringLiteral("K1"), QString(), QStringLiteral("x"), QStringLiteral("TXT")},
                {QStringLiteral("Other"), QStringLiteral("K2"), QString(), QStringLiteral("Alpha;Beta"),
                    QStringLiteral("TXT")}});
        frmHelp& list = v.list();
        child<QLineEdit>(list, "txtFind")->setText(QStringLiteral("["));
        QTest::mouseClick(child<QPushButton>(list, "cmdFind"), Qt::LeftButton);
        // Exactly one box appears, although a title search without a hit is followed by a search
        // of the related lists.
        QCOMPARE(v.prompts.boxes.size(), 1);
        QVERIFY2(v.prompts.boxes.at(0).text.startsWith(QStringLiteral("The search text is not a valid pattern:")),
            qPrintable(v.prompts.boxes.at(0).text));
        QVERIFY(!list.mbFoundTopic);
        // Return in the box runs the same search, and says it once again.
        v.prompts.boxes.clear();
        auto* find = child<QLineEdit>(list, "txtFind");
        // The box needs the focus so that the Return key reaches its own search handler.
        find->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(v.prompts.boxes.size(), 1);
    }

    // A negative turn scrolls toward the end by one row per notch, and TopRow is clamped at 1.
    // With 40 rows, -3 then +1 moves the top to 4 and back to 3. With three rows, everything is
    // already in sight, so the top stays at 1.
    void wheelKeepsTheTopRowInTheList_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<int>("topRow");
        // Three rows are all in sight: there is nothing to scroll.
        QTest::newRow("towards the end, three rows") << 3 << QList<int>{-10} << 1;
        QTest::newRow("towards the start") << 3 << QList<int>{-1, 10} << 1;
        QTest::newRow("one notch") << 40 << QList<int>{-1} << 2;
        QTest::newRow("three notches, one back") << 40 << QList<int>{-3, 1} << 3;
    }

    void wheelKeepsTheTopRowInTheList()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, turns);
        QFETCH(int, topRow);
        ViewerFixture v;
        v.help(numberedTopics(rows));
        frmHelp& list = v.list();
        for (int t : turns)
            list.rvHelp_WheelRotate(qint16(t), list.grid());
        QCOMPARE(list.spread().TopRow(), topRow);
        // A turn over another control scrolls nothing.
        list.rvHelp_WheelRotate(-5, child<QLineEdit>(list, "txtFind"));
        QCOMPARE(list.spread().TopRow(), topRow);
    }

    void twoTopicsMakeTwoOpenCloseCycles()
    {
        ViewerFixture v;
        v.help({{QStringLiteral("First"), QStringLiteral("K1"), QString(), QStringLiteral("g"), QStringLiteral("TXT")},
                   {QStringLiteral("Second"), QStringLiteral("K2"), QString(), QStringLiteral("g"),
                       QStringLiteral("TXT")}},
            {{QStringLiteral("K1"), QStringLiteral("{\\rtf1 first text}"), QString()},
                {QStringLiteral("K2"), QStringLiteral("{\\rtf1 second text}"), QString()}});
        frmHelp& list = v.list();
        // Double-clicking row 1 opens its text in the rich text window and hides the list.
        QTest::mouseDClick(list.grid()->viewport(), Qt::LeftButton, {}, cellCentre(list.grid(), 1));
        frmRichTextBox* text = helpforms::textIfLoaded();
        QVERIFY(text && text->isVisible());
        QVERIFY(!list.isVisible());
        QCOMPARE(text->text()->toPlainText(), QStringLiteral("first text"));
        QVERIFY(!gAdo && !gAdoRS);

        // The content file is read afresh for the next topic: nothing of it was kept open.
        v.file(QStringLiteral("tHelpContent.xml"),
            helpgen::recordsetXml(helpgen::kContentFields,
                {{QStringLiteral("K1"), QStringLiteral("x"), QString()},
                    {QStringLiteral("K2"), QStringLiteral("{\\rtf1 second, rewritten}"), QString()}}));
        QTest::mouseClick(text->findChild<QPushButton*>(QStringLiteral("cmdAllTopics")), Qt::LeftButton);
        QVERIFY(list.isVisible());
        QVERIFY(!text->isVisible());
        QTest::mouseDClick(list.grid()->viewport(), Qt::LeftButton, {}, cellCentre(list.grid(), 2));
        QCOMPARE(text->text()->toPlainText(), QStringLiteral("second, rewritten"));
        // txtHeader shows the title of the topic that was opened.
        QCOMPARE(text->findChild<QLineEdit*>(QStringLiteral("txtHeader"))->text(), QStringLiteral("Second"));
        QVERIFY(!gAdo && !gAdoRS);
    }

    // Only a known content type opens a window. "DOC" opens nothing, whether by Return on the grid
    // or otherwise, and "TXT" content that is not RTF is shown as it is.
    void displayOpensTheActiveRowAndEnterToo()
    {
        ViewerFixture v;
        v.help({{QStringLiteral("Only"), QStringLiteral("K1"), QString(), QString(), QStringLiteral("TXT")},
                   {QStringLiteral("Strange"), QStringLiteral("K2"), QString(), QString(), QStringLiteral("DOC")}},
            {{QStringLiteral("K1"), QStringLiteral("plain words"), QString()}});
        frmHelp& list = v.list();
        list.RefreshForm();
        // A content type of no window opens nothing.
        modUtilSpread::SelectSprRow(list.spread(), 2, -1, false);
        QTest::keyClick(list.grid(), Qt::Key_Return);
        QVERIFY(!helpforms::textIfLoaded() || !helpforms::textIfLoaded()->isVisible());
        modUtilSpread::SelectSprRow(list.spread(), 1, -1, false);
        QTest::mouseClick(child<QPushButton>(list, "cmdDisplay"), Qt::LeftButton);
        QVERIFY(helpforms::textIfLoaded() && helpforms::textIfLoaded()->isVisible());
        QCOMPARE(helpforms::textIfLoaded()->text()->toPlainText(), QStringLiteral("plain words"));
    }

    // Escape closes the list, as it closes the topic windows, from whichever control has
    // the focus; the viewer ends with it, once.
    void escapeClosesTheList_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("the grid") << "sprHelp";
        QTest::newRow("the filter box") << "txtFilter";
        QTest::newRow("the find box") << "txtFind";
        QTest::newRow("a button") << "cmdShowAll";
    }

    // exits.calls counts how often the viewer ends. The log count shows that the list's unload
    // cleanup runs exactly once, whichever control had the focus.
    void escapeClosesTheList()
    {
        QFETCH(QString, control);
        ViewerFixture v;
        v.help(numberedTopics(2));
        frmHelp& list = v.list();
        auto* focus = list.findChild<QWidget*>(control);
        QVERIFY(focus);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        QCOMPARE(v.exits.calls, 1);
        QCOMPARE(v.log().count("Cleanup Source:frmHelp.Unload"), 1);
    }

    // Shift+Escape ends nothing and leaves the list shown.
    void escapeWithAModifierLeavesTheList()
    {
        ViewerFixture v;
        v.help(numberedTopics(2));
        frmHelp& list = v.list();
        QTest::keyClick(list.grid(), Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE(v.exits.calls, 0);
        QVERIFY(list.isVisible());
    }

    // The Close button ends the viewer through the same single unload as Escape.
    void closeEndsTheViewerOnce()
    {
        ViewerFixture v;
        v.help(numberedTopics(2));
        frmHelp& list = v.list();
        QTest::mouseClick(child<QPushButton>(list, "cmdClose"), Qt::LeftButton);
        QCOMPARE(v.exits.calls, 1);
        QCOMPARE(v.log().count("Cleanup Source:frmHelp.Unload"), 1);
    }

    // With no place saved yet, opening the list writes its place into the ini at once, under a
    // [POSITION] section with an frmHelpWidth key.
    void firstStartCentresAndSavesThePlace()
    {
        ViewerFixture v;
        v.help(numberedTopics(2));
        v.list();
        const QByteArray ini = v.pf.readFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"));
        QVERIFY2(ini.contains("[POSITION]"), ini.constData());
        QVERIFY2(ini.contains("frmHelpWidth="), ini.constData());
    }
};

// QTEST_MAIN creates the application and runs each private slot, with its _data rows, in order.
// The moc include is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFrmHelp)
#include "tst_frmHelp.moc"
