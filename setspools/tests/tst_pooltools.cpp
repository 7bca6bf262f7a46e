// The pool frame's tools on a pool view: find, the labels toggle, the sort order, the
// Delete key; and the text editor for host files.
#include "setspools/tests/poolfixture.h"

#include "setspools/pooltools.h"

#include "services/core/modIniUtil.h"
#include "services/modFrmMainNotepad.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using ivtest::Folders;

namespace {

// The header's widgets, as the strip makes them.
struct Header {
    // The frame parents the find box and both buttons, so Qt deletes them with it. The menu stands
    // apart and collects the items PoolTools adds, which the tests later look up by object name.
    QWidget frame;
    QLineEdit* find = new QLineEdit(&frame);
    QPushButton* labels = new QPushButton(&frame);
    QPushButton* order = new QPushButton(&frame);
    QMenu menu;
};

// Builds a QStringList from UTF-8 literals in the given order, so the data rows can state key
// lists inline.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Looks only at the menu's own actions and returns the first whose object name matches, or
// nullptr. Callers check the result with QVERIFY before they trigger it.
QAction* menuItem(const QMenu& menu, const char* name)
{
    for (QAction* a : menu.actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

}  // namespace

// Each _data slot fills the rows that Qt Test feeds, one at a time, to the test slot of the same
// name.
class TestPoolTools : public QObject
{
    Q_OBJECT
private slots:
    void findWalksMatchesAndWraps_data();
    void findWalksMatchesAndWraps();
    void findByTyping();
    void malformedPatternSelectsNothing();
    void labelsToggledTwiceRestore();
    void orderToggledTwiceRestores();
    void deleteKey_data();
    void deleteKey();
    void notepad_data();
    void notepad();
};

void TestPoolTools::findWalksMatchesAndWraps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("startKey");  // selected first
    QTest::addColumn<QStringList>("clicks");  // the key selected after each click
    // In view order ARC9, BOX, LINE, WARC, a click searches forward from the selection and wraps.
    // From BOX, LINE fails and WARC matches; the wrap then reaches ARC9, then WARC again.
    QTest::newRow("two matches, then back to the first") << "arc"
                                                         << "BOX" << L({"WARC", "ARC9", "WARC"});
    QTest::newRow("from the first picture") << "ARC"
                                            << "ARC9" << L({"WARC", "ARC9"});
    // With no match the selection stays where it was, so every click leaves BOX.
    QTest::newRow("a text no key holds changes nothing") << "zzz"
                                                         << "BOX" << L({"BOX", "BOX"});
    QTest::newRow("the text in any case") << "Ox"
                                          << "ARC9" << L({"BOX", "BOX"});
    // The text is a pattern, with anything allowed before and after it.
    QTest::newRow("a star matches every key") << "*"
                                              << "BOX" << L({"LINE", "WARC", "ARC9", "BOX"});
    // a?c matches the same keys as arc, ARC9 and WARC, so the walk is the same.
    QTest::newRow("? stands for one character") << "a?c"
                                                << "BOX" << L({"WARC", "ARC9", "WARC"});
    QTest::newRow("# stands for a digit") << "C#"
                                          << "BOX" << L({"ARC9", "ARC9"});
    // Only BOX holds b and only LINE holds l, so from ARC9 the clicks alternate between those two.
    QTest::newRow("a list") << "[bl]"
                            << "ARC9" << L({"BOX", "LINE", "BOX"});
    QTest::newRow("a range") << "[v-x]"
                             << "ARC9" << L({"BOX", "WARC", "BOX"});
    // The only W is in WARC, and it is followed by A, so nothing matches and BOX stays selected.
    QTest::newRow("a list it must not hold") << "W[!a]"
                                             << "BOX" << L({"BOX"});
    // Only ARC9 has an a with a 9 after it; from LINE the search wraps past WARC to reach it.
    QTest::newRow("a star inside the text") << "a*9"
                                            << "LINE" << L({"ARC9", "ARC9"});
}

// The start key is selected through the view's own search, so a row names a key rather than an
// index.
void TestPoolTools::findWalksMatchesAndWraps()
{
    QFETCH(QString, text);
    QFETCH(QString, startKey);
    QFETCH(QStringList, clicks);
    Folders f;
    FakePoolWindow w;
    ivtest::addKeys(w.view, f, L({"ARC9", "BOX", "LINE", "WARC"}));
    Header h;
    PoolTools tools(w, h.find, h.labels, h.order, &h.menu);
    w.view.setSelectedIndex(w.view.nSearch(startKey, 1, 1));
    {
        // Blocking the box's signals stops find-as-you-type from moving the selection, so only the
        // clicks below search.
        const QSignalBlocker quiet(h.find);
        h.find->setText(text);
    }
    // The Find button is a child tool button of the line edit, named cmdFindPic. QVERIFY ends the
    // test before a null click.
    auto* button = h.find->findChild<QToolButton*>(QStringLiteral("cmdFindPic"));
    QVERIFY(button);
    for (const QString& expected : std::as_const(clicks)) {
        button->click();
        QCOMPARE(w.view.sGetImgKey(), expected);
    }
}

// Index 1 is ARC9, since index 2 is BOX in the test below. Each keystroke searches, and "li" ends
// on LINE, the only key that holds it.
void TestPoolTools::findByTyping()
{
    Folders f;
    FakePoolWindow w;
    ivtest::addKeys(w.view, f, L({"ARC9", "BOX", "LINE", "WARC"}));
    Header h;
    PoolTools tools(w, h.find, h.labels, h.order, &h.menu);
    w.view.setSelectedIndex(1);
    QTest::keyClicks(h.find, QStringLiteral("li"));
    QCOMPARE(w.view.sGetImgKey(), QStringLiteral("LINE"));
}

// A "[" without its "]" is no pattern: the Find button says so once and selects nothing;
// typing it, on the way to a whole list, says nothing and finds nothing.
void TestPoolTools::malformedPatternSelectsNothing()
{
    Folders f;
    FakePoolWindow w;
    ivtest::addKeys(w.view, f, L({"ARC9", "BOX", "LINE", "WARC"}));
    Header h;
    PoolTools tools(w, h.find, h.labels, h.order, &h.menu);
    w.view.setSelectedIndex(2);
    QTest::keyClicks(h.find, QStringLiteral("["));
    QCOMPARE(w.view.sGetImgKey(), QStringLiteral("BOX"));
    QVERIFY(f.prompts.boxes.isEmpty());

    auto* button = h.find->findChild<QToolButton*>(QStringLiteral("cmdFindPic"));
    button->click();
    QCOMPARE(f.prompts.boxes.size(), 1);
    QVERIFY2(f.prompts.boxes[0].text.startsWith(QLatin1String("The search text is not a valid pattern:")),
        qPrintable(f.prompts.boxes[0].text));
    // The pattern is shown on a line of its own, between CRLF pairs.
    QVERIFY(f.prompts.boxes[0].text.contains(QLatin1String("\r\n[\r\n")));
    // 0x70 keeps the icon part of the box style and drops the button bits in the low four.
    QCOMPARE(f.prompts.boxes[0].style & 0x70, int(modPrompt::vbExclamation));
    QCOMPARE(w.view.sGetImgKey(), QStringLiteral("BOX"));

    // Finished, the list finds.
    QTest::keyClicks(h.find, QStringLiteral("l]"));
    QCOMPARE(w.view.sGetImgKey(), QStringLiteral("LINE"));
    QCOMPARE(f.prompts.boxes.size(), 1);
}

// state gathers the button's Tag and tooltip, the menu text, the view spacing, the labels flag and
// the ShowLabels entry of the POOLS ini section.
void TestPoolTools::labelsToggledTwiceRestore()
{
    Folders f;
    FakePoolWindow w;
    ivtest::addKeys(w.view, f, L({"A", "B", "C"}));
    Header h;
    PoolTools tools(w, h.find, h.labels, h.order, &h.menu);
    w.view.setSelectedIndex(2);
    QAction* item = menuItem(h.menu, "mnuShowLabels");
    QVERIFY(item);
    const auto state = [&] {
        return QStringList{h.labels->property("Tag").toString(), h.labels->toolTip(), item->text(),
            QString::number(w.view.SpaceH()), QString::number(w.view.SpaceV()),
            w.view.bShowLabels() ? QStringLiteral("labels") : QStringLiteral("bare"),
            modIniUtil::sGetStringFromIni(QStringLiteral("ShowLabels"), QString(), QStringLiteral("POOLS"))};
    };
    const QStringList first = state();
    // Only the first six values are checked at the start. The ini entry is checked after each
    // toggle: False when labels are hidden, True once they are shown again.
    QCOMPARE(first.mid(0, 6), L({"Showing", "Hide Labels", "Hide &Labels", "1", "1", "labels"}));
    h.labels->click();
    // Hiding the labels widens both spacings from 1 to 3, and the selection stays on index 2.
    QCOMPARE(state(), L({"Hidden", "Show Labels", "Show &Labels", "3", "3", "bare", "False"}));
    QCOMPARE(w.view.SelectedIndex(), 2);
    // The menu item runs the button's handler.
    item->trigger();
    QCOMPARE(state(), first.mid(0, 6) << QStringLiteral("True"));
    QCOMPARE(w.view.SelectedIndex(), 2);
}

// The Tag names the current order, and the menu text names the order a click switches to.
void TestPoolTools::orderToggledTwiceRestores()
{
    Folders f;
    FakePoolWindow w;
    ivtest::addKeys(w.view, f, L({"A", "B", "C"}));
    Header h;
    PoolTools tools(w, h.find, h.labels, h.order, &h.menu);
    QAction* item = menuItem(h.menu, "mnuPoolSortOrder");
    QVERIFY(item);
    const auto labels = [&] { return QStringList{h.order->property("Tag").toString(), item->text()}; };
    QCOMPARE(labels(), L({"Ascend", "&Order Z to A"}));
    h.order->click();
    QCOMPARE(ivtest::keysInOrder(w.view), L({"C", "B", "A"}));
    QCOMPARE(labels(), L({"Descend", "&Order A to Z"}));
    QVERIFY(w.view.bDescending());
    item->trigger();
    QCOMPARE(ivtest::keysInOrder(w.view), L({"A", "B", "C"}));
    QCOMPARE(labels(), L({"Ascend", "&Order Z to A"}));
    QVERIFY(!w.view.bDescending());
}

// Only pools 51 and 52 ask before removing. Pools 0 and 53, the SEPARATOR key and multi-delete
// mode ask nothing and keep all three keys. A Yes removes the key and saves once; a No keeps every
// key and saves nothing.
void TestPoolTools::deleteKey_data()
{
    QTest::addColumn<int>("pool");
    QTest::addColumn<QString>("selectKey");
    QTest::addColumn<bool>("multiDelete");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("saves");
    QTest::addColumn<QStringList>("questions");
    const QStringList all = L({"A", "B", "SEPARATOR"});
    QTest::newRow("ALL pool: asked, removed, saved")
        << 51 << "B" << false << int(modPrompt::vbYes) << L({"A", "SEPARATOR"}) << 1 << L({"Remove B?"});
    QTest::newRow("custom pool: asked, removed, saved")
        << 52 << "A" << false << int(modPrompt::vbYes) << L({"B", "SEPARATOR"}) << 1 << L({"Remove A?"});
    QTest::newRow("answered No: kept") << 52 << "A" << false << int(modPrompt::vbNo) << all << 0 << L({"Remove A?"});
    QTest::newRow("application pool: refused")
        << 0 << "A" << false << int(modPrompt::vbYes) << all << 0 << QStringList();
    QTest::newRow("library pool: refused") << 53 << "A" << false << int(modPrompt::vbYes) << all << 0 << QStringList();
    QTest::newRow("SEPARATOR: refused") << 52 << "SEPARATOR" << false << int(modPrompt::vbYes) << all << 0
                                        << QStringList();
    QTest::newRow("multi-delete mode: nothing")
        << 52 << "A" << true << int(modPrompt::vbYes) << all << 0 << QStringList();
}

// giCurPool and gbMultiDeleteMode are globals, so they are set on each row before the Delete key
// is pressed on the view's window.
void TestPoolTools::deleteKey()
{
    QFETCH(int, pool);
    QFETCH(QString, selectKey);
    QFETCH(bool, multiDelete);
    QFETCH(int, answer);
    QFETCH(QStringList, keys);
    QFETCH(int, saves);
    QFETCH(QStringList, questions);
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    ivtest::addKeys(w.view, f, L({"A", "B", "SEPARATOR"}));
    Header h;
    PoolTools tools(w, h.find, h.labels, h.order, &h.menu);
    giCurPool = qint16(pool);
    gbMultiDeleteMode = multiDelete;
    w.view.setSelectedIndex(w.view.nSearch(selectKey, 1, 1));
    // The answer is queued; it is used only if the handler asks a question.
    f.prompts.answers = {answer};
    QTest::keyClick(w.view.hWnd(), Qt::Key_Delete);
    // The mode is reset before the checks, because a failing QCOMPARE returns at once and would
    // leave it set for later rows and tests.
    gbMultiDeleteMode = false;
    QCOMPARE(ivtest::keysInOrder(w.view), keys);
    QCOMPARE(w.quietSaves, saves);
    QCOMPARE(f.prompts.texts(), questions);
}

// A path with blanks or a quote reaches the editor as one argument, unchanged. An empty path
// starts nothing.
void TestPoolTools::notepad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("a path with blanks, as one argument")
        << "C:\\CC2\\My Pools\\a b.pool" << L({"C:\\CC2\\My Pools\\a b.pool"});
    QTest::newRow("a path with a quote") << "C:\\CC2\\x\" y.pool" << L({"C:\\CC2\\x\" y.pool"});
    QTest::newRow("empty: nothing") << "" << QStringList();
}

// Both routines are called with the same path, so each path is expected twice, and every recorded
// call must be an "edit".
void TestPoolTools::notepad()
{
    QFETCH(QString, file);
    QFETCH(QStringList, opened);
    qvtest::RecordedShell shell;
    qvtest::Prompts prompts;
    modFrmMain::OpenFileInNotepad(file);
    modFrmMain::OpenGridFileInNotepad(file);
    QStringList seen;
    for (const plat::RecordingShell::Call& c : std::as_const(shell.shell().calls)) {
        QCOMPARE(c.kind, QStringLiteral("edit"));
        seen << c.program;
    }
    QCOMPARE(seen, opened + opened);
    // An editor that cannot start is reported under the routine's name.
    shell.shell().result = false;
    modFrmMain::OpenFileInNotepad(file);
    // An empty path starts nothing, so it gives no box even when the shell is set to fail.
    QCOMPARE(prompts.boxes.size(), file.isEmpty() ? 0 : 1);
    if (!file.isEmpty())
        QVERIFY(prompts.boxes[0].text.contains(QStringLiteral("modFrmMain.OpenFileInNotepad")));
}

// QTEST_MAIN supplies main. The moc include compiles the Q_OBJECT code for a class declared in
// this .cpp.
QTEST_MAIN(TestPoolTools)
#include "tst_pooltools.moc"
