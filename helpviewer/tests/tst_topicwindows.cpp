/*
 * Tests of the help viewer's topic windows, the text window and the picture window opened from the
 * topic list, and of the options dialog. Each test builds a ViewerFixture, loads topic rows and
 * content rows through v.help and data files through v.file, then drives the list by opening a row
 * as a double-click does. It checks window captions, which of the list and the topic window is
 * visible, the message boxes recorded in v.prompts, the log and the settings file. Data-driven
 * tests take each row of their _data function through QFETCH, so a row's columns must match the
 * body's QFETCH names and types.
 */
#include "helpviewer/tests/viewerfixture.h"

#include "helpviewer/core/modMainHelpDB.h"
#include "helpviewer/frmOptions.h"
#include "helpviewer/frmPicture.h"
#include "helpviewer/frmRichTextBox.h"
#include "helpviewer/helpforms.h"

#include "grid/core/modUtilSpread.h"
#include "tools/jetwriter/JetWriter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// The type field that marks a picture topic; rows typed "TXT" or "RTF" open in the text window
// instead.
const QString kPic = QStringLiteral("PIC");

// Opens row's topic as a double-click in the list does.
void open(frmHelp& list, int row) { list.sprHelp_DblClick(1, row); }

// A picture topic "Map" opened from the list: its window shown, the list hidden.
frmPicture* openMap(ViewerFixture& v)
{
    // Content row K1 names map.bmp with the caption "A Map"; the bitmap written next is 300 x 100
    // pixels.
    v.help({{QStringLiteral("Map"), QStringLiteral("K1"), QString(), QStringLiteral("g"), kPic}},
        {{QStringLiteral("K1"), QStringLiteral("map.bmp"), QStringLiteral("A Map")}});
    v.file(QStringLiteral("map.bmp"), ViewerFixture::bmp(300, 100));
    open(v.list(), 1);
    // Null if opening the row never created the picture window, which is why callers check the
    // pointer before its visibility.
    return helpforms::pictureIfLoaded();
}

}  // namespace

// Each test runs on its own fixture, so the topics, files, prompts and exit counts of one test do
// not reach the next.
class TestTopicWindows : public QObject
{
    Q_OBJECT

private slots:
    // Rows are opened in order. caption is the text window's title afterwards, boxes the message
    // texts shown, and shown whether that window ends visible with its error flag clear.
    void textTopicCaptions_data()
    {
        // Each row opens the topics in order; the caption after the last one.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("before any RTF topic")
            << QList<int>{1} << QStringLiteral("Quorvane Help Text") << QStringList() << true;
        QTest::newRow("RTF topic") << QList<int>{2} << QStringLiteral("Second help text") << QStringList() << true;
        QTest::newRow("TXT after RTF keeps it")
            << QList<int>{2, 1} << QStringLiteral("Second help text") << QStringList() << true;
        // K3 has no content row, so no caption is found: the title becomes an empty caption joined
        // to " help text", a box reports the key, and the window is not shown.
        QTest::newRow("RTF key not in the table")
            << QList<int>{3} << QStringLiteral(" help text")
            << QStringList{QStringLiteral("Could not find help topic K3")} << false;
        // gone.rtf is never written, so the box names its path in the help folder while the
        // caption stays that of the RTF topic opened before.
        QTest::newRow("RTF file missing keeps the caption")
            << QList<int>{2, 4} << QStringLiteral("Second help text")
            << QStringList{QStringLiteral("Topic not found\r\n\r\nFile:C:\\Quorvane\\Help\\gone.rtf")} << false;
        QTest::newRow("a failed topic, then a good one")
            << QList<int>{4, 1} << QStringLiteral("Quorvane Help Text")
            << QStringList{QStringLiteral("Topic not found\r\n\r\nFile:C:\\Quorvane\\Help\\gone.rtf")} << true;
    }

    void textTopicCaptions()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, caption);
        QFETCH(QStringList, boxes);
        QFETCH(bool, shown);
        ViewerFixture v;
        v.help({{QStringLiteral("First"), QStringLiteral("K1"), QString(), QString(), QStringLiteral("TXT")},
                   {QStringLiteral("Second"), QStringLiteral("K2"), QString(), QString(), QStringLiteral("RTF")},
                   {QStringLiteral("Third"), QStringLiteral("K3"), QString(), QString(), QStringLiteral("RTF")},
                   {QStringLiteral("Fourth"), QStringLiteral("K4"), QString(), QString(), QStringLiteral("RTF")}},
            {{QStringLiteral("K1"), QStringLiteral("{\\rtf1 one}"), QString()},
                {QStringLiteral("K2"), QStringLiteral("second.RTF"), QStringLiteral("Second")},
                {QStringLiteral("K4"), QStringLiteral("gone.rtf"), QStringLiteral("Fourth")}});
        // Written as "Second.rtf" although the content row names "second.RTF"; the "RTF topic" row
        // only passes if the lookup ignores that difference in case.
        v.file(QStringLiteral("Second.rtf"), "{\\rtf1\\ansi {\\b Second} text\\par}");
        frmHelp& list = v.list();
        for (int row : rows)
            open(list, row);
        frmRichTextBox& text = helpforms::text();
        QCOMPARE(text.windowTitle(), caption);
        QCOMPARE(v.prompts.texts(), boxes);
        // The error flag is set exactly when the last topic failed to show.
        QCOMPARE(text.m_bErr, !shown);
        // A failed last topic leaves whatever was in front.
        if (shown || rows.size() == 1) {
            QCOMPARE(text.isVisible(), shown);
            QCOMPARE(list.isVisible(), !shown);
        }
    }

    // In "aaaa b AAA", "aa" matches at 0, 1 and 2, and in "AAA" at 7 and 8. Each search starts one
    // character after the last match start, not after its end.
    void findStartsOneCharacterAfterTheLastMatch()
    {
        ViewerFixture v;
        v.help({{QStringLiteral("First"), QStringLiteral("K1"), QString(), QString(), QStringLiteral("TXT")}},
            {{QStringLiteral("K1"), QStringLiteral("aaaa b AAA"), QString()}});
        frmHelp& list = v.list();
        open(list, 1);
        frmRichTextBox& text = helpforms::text();
        auto* find = text.findChild<QLineEdit*>(QStringLiteral("txtFind"));
        auto* button = text.findChild<QPushButton*>(QStringLiteral("cmdFind"));
        auto* fromTop = text.findChild<QPushButton*>(QStringLiteral("chkFromTop"));
        find->setText(QStringLiteral("aa"));
        QCOMPARE(fromTop->text(), QStringLiteral("Find From Top"));
        QList<int> starts;
        // Five clicks give the five matches; each selection's start is read from the text cursor.
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(button, Qt::LeftButton);
            starts.append(text.text()->textCursor().selectionStart());
        }
        // Overlapping matches count, case does not; at the end the box, the place kept.
        QCOMPARE(starts, (QList<int>{0, 1, 2, 7, 8}));
        // The sixth click searches from 9, where only one "A" is left, so it reports not found.
        // The button then reads "Find From Here" because the last place is kept.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(v.prompts.texts(), QStringList{QStringLiteral("<aa> not found")});
        QCOMPARE(fromTop->text(), QStringLiteral("Find From Here"));
        // Editing the text starts at the top again.
        find->setText(QStringLiteral("b"));
        QCOMPARE(fromTop->text(), QStringLiteral("Find From Top"));
        QTest::mouseClick(button, Qt::LeftButton);
        // "b" is at 5, after "aaaa " (four letters and a space), found from the top even though
        // the last "aa" match was at 8.
        QCOMPARE(text.text()->textCursor().selectionStart(), 5);
    }

    // button is pressed in the topic window, type is given to all three topics, and listed is the
    // topic column afterwards, top to bottom.
    void topicButtonsGoBackToTheList_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("listed");
        // All Topics lists all three in table order.
        QTest::newRow("text: all topics")
            << "cmdAllTopics"
            << "TXT" << QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2")};
        // A1's groups "x;groupA" share groupA with A2 but nothing with B1's groupB.
        QTest::newRow("text: related") << "cmdRelatedTopics"
                                       << "TXT" << QStringList{QStringLiteral("A1"), QStringLiteral("A2")};
        // Back returns to the view narrowed to "x", which holds A1 alone.
        QTest::newRow("text: back to the related view") << "cmdBack"
                                                        << "TXT" << QStringList{QStringLiteral("A1")};
        QTest::newRow("picture: all topics")
            << "cmdAllTopics"
            << "PIC" << QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2")};
        QTest::newRow("picture: related") << "cmdRelatedTopics"
                                          << "PIC" << QStringList{QStringLiteral("A1"), QStringLiteral("A2")};
        QTest::newRow("picture: back") << "cmdBack"
                                       << "PIC" << QStringList{QStringLiteral("A1")};
    }

    void topicButtonsGoBackToTheList()
    {
        QFETCH(QString, button);
        QFETCH(QString, type);
        QFETCH(QStringList, listed);
        ViewerFixture v;
        v.help({{QStringLiteral("A1"), QStringLiteral("K1"), QString(), QStringLiteral("x;groupA"), type},
                   {QStringLiteral("B1"), QStringLiteral("K2"), QString(), QStringLiteral("groupB"), type},
                   {QStringLiteral("A2"), QStringLiteral("K3"), QString(), QStringLiteral("groupA"), type}},
            {{QStringLiteral("K1"), type == kPic ? QStringLiteral("p.bmp") : QStringLiteral("text"), QString()}});
        v.file(QStringLiteral("p.bmp"), ViewerFixture::bmp(300, 40));
        // Missing.Bmp is the picture shown when a topic's own picture cannot be loaded.
        v.file(QStringLiteral("Missing.Bmp"), ViewerFixture::bmp(50, 50));
        frmHelp& list = v.list();
        // The topic opened from the list narrowed to "x": Back shows that view again, Related
        // the topic's own related list.
        list.ExternalRelatedTopics(false, QStringLiteral("x"));
        // Only A1 carries "x", so the narrowed list has one row.
        QCOMPARE(list.spread().MaxRows(), 1);
        open(list, 1);
        QWidget* topic = type == kPic ? static_cast<QWidget*>(helpforms::pictureIfLoaded())
                                      : static_cast<QWidget*>(helpforms::textIfLoaded());
        QVERIFY(topic && topic->isVisible());
        QVERIFY(!list.isVisible());
        QTest::mouseClick(topic->findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(!topic->isVisible());
        QVERIFY(list.isVisible());
        QVERIFY(list.grid()->isVisible());
        QStringList shown;
        for (int r = 1; r <= list.spread().MaxRows(); ++r)
            shown.append(list.spread().GetText(1, r));
        QCOMPARE(shown, listed);
        // After Related or Back the list's Tag is empty; after All Topics it is not checked.
        QVERIFY(list.Tag.isEmpty() || button == QLatin1String("cmdAllTopics"));
    }

    // contentFile becomes tHelpContent.xml, pictureThere decides whether map.bmp exists, and
    // caption, size and result are what the picture window shows and what bLoadFromPicture
    // returns.
    void pictureTopicFallsBackToTheMissingPicture_data()
    {
        QTest::addColumn<QByteArray>("contentFile");
        QTest::addColumn<bool>("pictureThere");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("result");
        const QByteArray content = helpgen::recordsetXml(
            helpgen::kContentFields, {{QStringLiteral("K1"), QStringLiteral("map.bmp"), QStringLiteral("A Map")}});
        // The topic's own 300 x 200 picture and its content caption; the load succeeds.
        QTest::newRow("found") << content << true << QStringLiteral("A Map") << QSize(300, 200) << true;
        // map.bmp is absent: the 70 x 40 Missing.Bmp shows, but the caption is still the content
        // row's and the load still reports success.
        QTest::newRow("file missing: the topic's caption")
            << content << false << QStringLiteral("A Map") << QSize(70, 40) << true;
        // With no row for K1, whether from another key, an empty table or a file that is not a
        // recordset, the caption is "Missing Picture" and the load reports failure.
        QTest::newRow("key not in the table") << helpgen::recordsetXml(
            helpgen::kContentFields, {{QStringLiteral("K9"), QStringLiteral("map.bmp"), QString()}})
                                              << true << QStringLiteral("Missing Picture") << QSize(70, 40) << false;
        QTest::newRow("empty table") << helpgen::recordsetXml(helpgen::kContentFields, {}) << true
                                     << QStringLiteral("Missing Picture") << QSize(70, 40) << false;
        QTest::newRow("content file unreadable") << QByteArray("<xml>not a recordset") << true
                                                 << QStringLiteral("Missing Picture") << QSize(70, 40) << false;
    }

    void pictureTopicFallsBackToTheMissingPicture()
    {
        QFETCH(QByteArray, contentFile);
        QFETCH(bool, pictureThere);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(bool, result);
        ViewerFixture v;
        v.help({{QStringLiteral("Map"), QStringLiteral("K1"), QString(), QString(), kPic}});
        v.file(QStringLiteral("tHelpContent.xml"), contentFile);
        if (pictureThere)
            v.file(QStringLiteral("map.bmp"), ViewerFixture::bmp(300, 200));
        v.file(QStringLiteral("Missing.Bmp"), ViewerFixture::bmp(70, 40, Qt::red));
        frmHelp& list = v.list();
        v.prompts.boxes.clear();
        frmPicture& pic = helpforms::picture();
        // The key is set directly so bLoadFromPicture runs without the list opening the topic.
        pic.ms_HelpContentKey = QStringLiteral("K1");
        QCOMPARE(pic.bLoadFromPicture(), result);
        // Falling back to Missing.Bmp is not an error, so the window's error flag stays clear in
        // every row.
        QVERIFY(!pic.m_bErr);
        QCOMPARE(pic.windowTitle(), caption);
        QCOMPARE(pic.picture()->pixmap().size(), size);
        if (!result || !pictureThere)
            QVERIFY(v.log().contains("Could not find help topic K1"));
        // Only an unreadable content file says so in boxes (the recordset's own report).
        for (const modPrompt::MsgBoxCall& b : std::as_const(v.prompts.boxes))
            QVERIFY2(b.text.contains(QLatin1String("SPAWNED")) || b.text.contains(QLatin1String("[Number:")),
                qPrintable(b.text));
        // Through the list: the window shows and the list hides.
        open(list, 1);
        QVERIFY(pic.isVisible());
        QVERIFY(!list.isVisible());
        // gAdo and gAdoRS must both be null again once the picture has loaded.
        QVERIFY(!gAdo && !gAdoRS);
    }

    // The same fallback when the topics come from a Jet database rather than XML.
    void pictureTopicWhoseJetReadFailsShowsTheMissingPicture()
    {
        ViewerFixture v;
        // A Jet database with the topic table only: the content query fails.
        const QList<QStringList> topics{{QStringLiteral("Map"), QStringLiteral("K1"), QString(), QString(), kPic}};
        QString error;
        // The database holds the topic table only, so the list fills but the content query fails.
        const QByteArray mdb = jetwriter::write({jetwriter::helpTopicTable(topics)}, &error);
        QVERIFY2(!mdb.isEmpty(), qPrintable(error));
        v.pf.writeFile(QStringLiteral("C:\\Quorvane\\MDB\\help.mdb"), mdb);
        // Settings are rewritten for the MDB and re-read by GetHelpSettings before the list is
        // built, so the list loads from help.mdb.
        v.ini("UseXML=False\r\nDBName=help.mdb\r\nGrfDir=Help\r\n");
        modMain::GetHelpSettings();
        v.file(QStringLiteral("Missing.Bmp"), ViewerFixture::bmp(70, 40));
        frmHelp& list = v.list();
        QCOMPARE(list.spread().MaxRows(), 1);
        open(list, 1);
        frmPicture* pic = helpforms::pictureIfLoaded();
        QVERIFY(pic && pic->isVisible());
        QCOMPARE(pic->windowTitle(), QStringLiteral("Missing Picture"));
        QCOMPARE(pic->picture()->pixmap().size(), QSize(70, 40));
        // The failed read is only logged under the frmPicture.bLoadFromPicture:MDB source; no box
        // is shown.
        QVERIFY(v.prompts.boxes.isEmpty());
        QVERIFY(v.log().contains("Error loading picture [frmPicture.bLoadFromPicture:MDB]"));
    }

    // Neither gone.bmp nor Missing.Bmp exists, so the picture window cannot show anything at all.
    void missingPictureItselfMissingLeavesTheList()
    {
        ViewerFixture v;
        v.help({{QStringLiteral("Map"), QStringLiteral("K1"), QString(), QString(), kPic}},
            {{QStringLiteral("K1"), QStringLiteral("gone.bmp"), QStringLiteral("Gone")}});
        frmHelp& list = v.list();
        // One answer is queued for the one box the failed open raises.
        v.prompts.answers = {modPrompt::vbYes};
        open(list, 1);
        QVERIFY(helpforms::pictureIfLoaded()->m_bErr);
        QVERIFY(!helpforms::pictureIfLoaded()->isVisible());
        QVERIFY(list.isVisible());
        QCOMPARE(v.prompts.boxes.size(), 1);
        // The box names the list's double-click handler, where the open failed, and the list stays
        // in front.
        QVERIFY2(v.prompts.boxes.first().text.contains(QLatin1String("frmHelp.sprHelp_DblClick")),
            qPrintable(v.prompts.boxes.first().text));
    }

    // width is the picture's width in pixels; rows is how many button rows the window lays out
    // below it.
    void pictureWindowFitsItsButtons_data()
    {
        // In pixels at 15 twips each: All 33, Related 60, Back 50, Close 49, height 24.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::newRow("one row") << 300 << 1;
        // 33 + 60 + 50 + 49 + 2 = 194 pixels, just enough for all four buttons side by side.
        QTest::newRow("just wide enough for one row") << 33 + 60 + 50 + 49 + 2 << 1;
        // 150 pixels holds two buttons per row but not all four, giving two rows.
        QTest::newRow("two rows") << 150 << 2;
        // 80 pixels holds only one button, so each button gets its own row.
        QTest::newRow("one column") << 80 << 4;
        // 20 pixels is narrower than the smallest button (33), yet buttons are not split, so there
        // are still four rows.
        QTest::newRow("narrower than a button") << 20 << 4;
    }

    void pictureWindowFitsItsButtons()
    {
        QFETCH(int, width);
        QFETCH(int, rows);
        ViewerFixture v;
        v.help({{QStringLiteral("Map"), QStringLiteral("K1"), QString(), QString(), kPic}},
            {{QStringLiteral("K1"), QStringLiteral("map.bmp"), QStringLiteral("A Map")}});
        v.file(QStringLiteral("map.bmp"), ViewerFixture::bmp(width, 100));
        frmPicture& pic = helpforms::picture();
        pic.ms_HelpContentKey = QStringLiteral("K1");
        pic.bLoadFromPicture();
        const QList<QPushButton*> buttons{pic.findChild<QPushButton*>(QStringLiteral("cmdAllTopics")),
            pic.findChild<QPushButton*>(QStringLiteral("cmdRelatedTopics")),
            pic.findChild<QPushButton*>(QStringLiteral("cmdBack")),
            pic.findChild<QPushButton*>(QStringLiteral("cmdClose"))};
        // Counting distinct button tops gives the row count; each button must also lie inside the
        // window and below the picture.
        QSet<int> tops;
        for (QPushButton* b : buttons) {
            tops.insert(b->y());
            QVERIFY2(b->x() >= 0 && b->x() + b->width() <= pic.width(), qPrintable(b->objectName()));
            QVERIFY(b->y() > pic.picture()->y() + pic.picture()->height() - 1);
        }
        QCOMPARE(tops.size(), rows);
        const int h = buttons.first()->height();
        // Height is the picture plus one button height and a pixel per row: with 24-pixel buttons,
        // two rows give 100 + 2 × 25 = 150.
        QCOMPARE(pic.height(), 100 + rows * (h + 1));
        // The window only keeps the picture's width when the picture is at least as wide as a
        // button; otherwise the buttons widen it.
        if (width >= buttons.first()->width())
            QCOMPARE(pic.width(), width);
        // In a single row Close ends flush with the picture's right edge.
        if (rows == 1)
            QCOMPARE(buttons.at(3)->x() + buttons.at(3)->width(), width);
        if (rows == 4)
            for (QPushButton* b : buttons)
                QCOMPARE(b->x(), buttons.first()->x());

        // A wide picture after a narrow one: one row, the narrow layout's widths kept.
        if (rows > 1) {
            // The file is rewritten at 400 pixels and reloaded into the same window.
            v.file(QStringLiteral("map.bmp"), ViewerFixture::bmp(400, 100));
            pic.bLoadFromPicture();
            QCOMPARE(buttons.at(1)->y(), buttons.at(0)->y());
            QCOMPARE(buttons.at(0)->width(), buttons.at(1)->width());
            QCOMPARE(pic.height(), 100 + h + 1);
        }
    }

    void enterInThePictureWindowPressesBack()
    {
        ViewerFixture v;
        frmPicture* pic = openMap(v);
        QVERIFY(pic && pic->isVisible());
        // Return is sent to the Close button, yet it acts as Back: the picture hides, the list
        // returns, and nothing exits.
        QTest::keyClick(pic->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::Key_Return);
        QVERIFY(!pic->isVisible());
        QVERIFY(helpforms::list().isVisible());
        QCOMPARE(v.exits.calls, 0);
    }

    void escapeClosesThePictureWindow()
    {
        ViewerFixture v;
        frmPicture* pic = openMap(v);
        QVERIFY(pic && pic->isVisible());
        // Escape is sent to the Back button, yet it ends the program: one exit call and one unload
        // cleanup line in the log.
        QTest::keyClick(pic->findChild<QPushButton*>(QStringLiteral("cmdBack")), Qt::Key_Escape);
        QCOMPARE(v.exits.calls, 1);
        QCOMPARE(v.log().count("Cleanup Source:frmPicture.Unload"), 1);
    }

    // key and modifiers are given as ints so they fit QTest columns; ends is whether the key ends
    // the program.
    void windowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Alt+X closes") << int(Qt::Key_X) << int(Qt::AltModifier) << true;
        QTest::newRow("Esc closes") << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Shift+Esc does not") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << false;
        // Alt+X ends only without Ctrl, and Escape only without Shift.
        QTest::newRow("Ctrl+Alt+X does not") << int(Qt::Key_X) << int(Qt::AltModifier | Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Shift+Alt+C leaves it")
            << int(Qt::Key_C) << int(Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier) << false;
    }

    void windowKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, ends);
        ViewerFixture v;
        v.help({{QStringLiteral("First"), QStringLiteral("K1"), QString(), QString(), QStringLiteral("TXT")}},
            {{QStringLiteral("K1"), QStringLiteral("text"), QString()}});
        frmHelp& list = v.list();
        open(list, 1);
        frmRichTextBox& text = helpforms::text();
        // Recorded so a key that does not end the program can be shown to leave the window where
        // it was.
        const QPoint before = text.pos();
        QTest::keyClick(text.text(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(v.exits.calls, ends ? 1 : 0);
        if (ends)
            QCOMPARE(v.log().count("Cleanup Source:frmRichTextBox.Unload"), 1);
        else
            QCOMPARE(text.pos(), before);
    }

    void textColourReplacesEveryColourOfTheTopic()
    {
        ViewerFixture v;
        v.help({{QStringLiteral("First"), QStringLiteral("K1"), QString(), QString(), QStringLiteral("TXT")}},
            {{QStringLiteral("K1"), QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red} words"),
                QString()}});
        // 16711680 is 0xFF0000; the checks below expect blue, so the stored colour's high byte is
        // read as blue.
        v.pf.writeFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"),
            v.pf.readFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini")) + "[MAIN]\r\nTextForeColor=16711680\r\n");
        frmHelp& list = v.list();
        open(list, 1);
        QTextCursor c(helpforms::text().text()->document());
        // The first character is inside the red run; End reaches the plain "words". Both come out
        // in the stored colour.
        c.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0, 255));
        c.movePosition(QTextCursor::End);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0, 255));
    }

    void options_data()
    {
        QTest::addColumn<bool>("acceptColour");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("notWritten");
        // 65280 is 0x00FF00, the green the dialog handler picks.
        QTest::newRow("colour chosen") << true << QByteArray("TextForeColor=65280") << QByteArray();
        // Cancelling the colour writes no colour, while the checkbox change is still saved on
        // Close.
        QTest::newRow("colour dialog cancelled")
            << false << QByteArray("AlwaysCenterTextObjects=1") << QByteArray("TextForeColor");
    }

    void options()
    {
        QFETCH(bool, acceptColour);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, notWritten);
        ViewerFixture v;
        QString colourTitle;
        QColor startColour;
        // Any modal dialog other than the colour picker is rejected. The picker's title and start
        // colour are recorded, then green is set and the dialog accepted or rejected as the row
        // says.
        v.prompts.onModal = [&](QDialog& d) {
            auto* colour = qobject_cast<QColorDialog*>(&d);
            if (!colour)
                return int(QDialog::Rejected);
            colourTitle = colour->windowTitle();
            startColour = colour->currentColor();
            colour->setCurrentColor(QColor(0, 255, 0));
            return int(acceptColour ? QDialog::Accepted : QDialog::Rejected);
        };
        frmOptions options;
        // Nothing is stored yet, so the text centring box starts unchecked.
        QVERIFY(!options.findChild<QCheckBox*>(QStringLiteral("chkAlwaysCenter(1)"))->isChecked());
        options.findChild<QCheckBox*>(QStringLiteral("chkAlwaysCenter(1)"))->setChecked(true);
        QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("cmdForeColor")), Qt::LeftButton);
        QCOMPARE(colourTitle, QStringLiteral("Choose Text Color"));
        // With no stored colour the picker starts at black.
        QCOMPARE(startColour, QColor(0, 0, 0));
        // Read before Close to tell what the colour choice wrote by itself.
        const QByteArray before = v.pf.readFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"));
        QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        const QByteArray ini = v.pf.readFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"));
        QVERIFY2(ini.contains(written), ini.constData());
        // Close also writes the picture centring box, still unchecked.
        QVERIFY2(ini.contains("AlwaysCenterPictureObjects=0"), ini.constData());
        if (!notWritten.isEmpty())
            QVERIFY2(!ini.contains(notWritten), ini.constData());
        // The colour is in the file before Close exactly when it was accepted, so accepting the
        // picker saves it at once.
        QVERIFY(before.contains("TextForeColor") == acceptColour);
        // The next dialog starts from what is stored.
        frmOptions again;
        QVERIFY(again.findChild<QCheckBox*>(QStringLiteral("chkAlwaysCenter(1)"))->isChecked());
    }
};

QTEST_MAIN(TestTopicWindows)
#include "tst_topicwindows.moc"
