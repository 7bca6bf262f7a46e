// The Button Info panel through its real boxes: what a click shows, which boxes may be
// edited, what typing stores where, the refused characters, split mode and the popup key.
#include "panelfixture.h"

#include "buttonedit/core/commandparts.h"
#include "services/core/modIniUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace paneltest;
using buttoninfo::Boxes;

// Lets data rows carry Boxes values through QFETCH.
Q_DECLARE_METATYPE(buttoninfo::Boxes)

namespace {

// Pastes text over the whole box, in one change.
void paste(QLineEdit* box, const QString& text)
{
    // Selecting everything first makes the paste replace the whole text in one change, unlike
    // retype's key-by-key typing.
    box->setFocus();
    box->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // A box the paste gives shows once the paste is over.
    QCoreApplication::processEvents();
}

// Replaces a box's text the way the user does: select everything and type.
void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    // An empty text is typed as a single Backspace over the selection.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

// Reads the look off the widgets, not the controller. The tooltip box sets the reference, and both
// command boxes must match its read-only state and Base colour, else -1. Unlocked reads as
// Editable. When locked, grey 128 is Disabled, 224 is Locked and any other colour is -1.
Boxes shownLook(const Panel& p)
{
    const QColor base = p.box("txtTooltip")->palette().color(QPalette::Base);
    const bool locked = p.box("txtTooltip")->isReadOnly();
    for (const char* name : {"txtCommand", "txtCommand2"}) {
        if (p.box(name)->isReadOnly() != locked || p.box(name)->palette().color(QPalette::Base) != base)
            return Boxes(-1);
    }
    if (!locked)
        return Boxes::Editable;
    return base == QColor(128, 128, 128) ? Boxes::Disabled : base == QColor(224, 224, 224) ? Boxes::Locked : Boxes(-1);
}

}  // namespace

class TestButtonInfo : public QObject
{
    Q_OBJECT
private slots:
    void lockTable_data();
    void lockTable();
    void nothingToShowIsDisabled();
    void showsTheClickedButton();
    void typingStoresIntoTheButtonsTag();
    void caseOnlyChangeCounts_data();
    void caseOnlyChangeCounts();
    void pastedBracketRefusedOnce();
    void refusedCharacters_data();
    void refusedCharacters();
    void bracketWithNothingSelectedWaitsForFocusLoss_data();
    void bracketWithNothingSelectedWaitsForFocusLoss();
    void aBacktickReadFromTheFileStaysThroughAnEdit();
    void splitModeJoins();
    void splitModeOffStoresAsTyped();
    void aCommandThatDoesNotSplitBackIsShownWhole_data();
    void aCommandThatDoesNotSplitBackIsShownWhole();
    void togglingSplitModeStoresNothing_data();
    void togglingSplitModeStoresNothing();
    void splitSwitchCaptionsAndSetting();
    void splitModeRestoredAtStart_data();
    void splitModeRestoredAtStart();
    void poolEdits_data();
    void poolEdits();
    void poolWriteWaitsForTheUserToMoveOn_data();
    void poolWriteWaitsForTheUserToMoveOn();
    void poolWriteSkippedWhenTheViewChanged();
    void briefStripFollowsEdits();
    void clearedBarTakesNoEdit();
    void swappedBarsShowTheirOwnButton();
    void viewSelectionMovedTakesNoEdit();
    void clearButtonInfoKeepsTheBriefStrip();
    void shiftF2OpensThePopup_data();
    void shiftF2OpensThePopup();
};

void TestButtonInfo::lockTable_data()
{
    // where picks the bar, the pool view or the holder; curPool goes into giCurPool before
    // anything is added or shown.
    QTest::addColumn<QString>("where");  // bar, pool, holder
    QTest::addColumn<QString>("bmp");
    QTest::addColumn<int>("curPool");
    QTest::addColumn<Boxes>("look");
    // On a bar, only a separator locks the boxes; the current pool number does not matter there.
    QTest::newRow("bar button") << "bar"
                                << "Arc" << 0 << Boxes::Editable;
    QTest::newRow("bar separator") << "bar"
                                   << "Separator" << 51 << Boxes::Locked;
    QTest::newRow("bar button made from the placeholder") << "bar"
                                                          << "Missing" << 51 << Boxes::Editable;
    // In the pool view, pools 51 and 52 take edits except for a separator or a missing picture,
    // while pools 0 and 53 lock even an ordinary picture.
    QTest::newRow("ALL pool picture") << "pool"
                                      << "Arc" << 51 << Boxes::Editable;
    QTest::newRow("custom pool picture") << "pool"
                                         << "Arc" << 52 << Boxes::Editable;
    QTest::newRow("ALL pool separator") << "pool"
                                        << "Separator" << 51 << Boxes::Locked;
    QTest::newRow("custom pool missing picture") << "pool"
                                                 << "missing" << 52 << Boxes::Locked;
    QTest::newRow("application pool picture") << "pool"
                                              << "Arc" << 0 << Boxes::Locked;
    QTest::newRow("internal pictures pool") << "pool"
                                            << "Arc" << 53 << Boxes::Locked;
    // In the holder, only the proxy picture under pool 51 is editable.
    QTest::newRow("holder proxy in the ALL pool") << "holder"
                                                  << "Proxy0" << 51 << Boxes::Editable;
    QTest::newRow("holder proxy in an application pool") << "holder"
                                                         << "Proxy0" << 3 << Boxes::Locked;
    QTest::newRow("holder placeholder in the custom pool") << "holder"
                                                           << "Missing" << 52 << Boxes::Locked;
    QTest::newRow("holder separator in the ALL pool") << "holder"
                                                      << "Separator" << 51 << Boxes::Locked;
}

void TestButtonInfo::lockTable()
{
    QFETCH(QString, where);
    QFETCH(QString, bmp);
    QFETCH(int, curPool);
    QFETCH(Boxes, look);
    Panel p;
    giCurPool = qint16(curPool);
    if (where == QLatin1String("bar")) {
        p.addButton(2, QStringLiteral("ONE"), QStringLiteral("One"), QStringLiteral("One"), QStringLiteral("O;"));
        p.addButton(2, QStringLiteral("ARC"), bmp, QStringLiteral("Arc"), QStringLiteral("AR;"));
        // Button 2 is clicked so that the item shown is not simply the first one.
        p.clickButton(2, 2);
        QCOMPARE(p.ctl->selected(), buttoninfo::Selected::IconBar);
        // Clicking a bar button also makes its bar the current one.
        QCOMPARE(giCurIconBar, 2);
    } else {
        ImageView* view = where == QLatin1String("pool") ? p.pool : p.holder;
        p.addPicture(view, QStringLiteral("ONE"), QStringLiteral("One"), QStringLiteral("One"), QStringLiteral("O;"));
        p.addPicture(view, QStringLiteral("ARC"), bmp, QStringLiteral("Arc"), QStringLiteral("AR;"));
        // Selecting index 2 in the view is what makes the controller show it.
        view->setSelectedIndex(2);
        QCOMPARE(p.ctl->selected(), view == p.pool ? buttoninfo::Selected::PoolView : buttoninfo::Selected::Holder);
    }
    QCOMPARE(p.box("txtIcon")->text(), bmp);
    // The controller's own notion of the look and the widgets' look must agree.
    QCOMPARE(p.ctl->boxes(), look);
    QCOMPARE(shownLook(p), look);
    // The position box stays locked grey in every row, editable or not.
    QVERIFY(p.box("txtPosition")->isReadOnly());
    QCOMPARE(p.box("txtPosition")->palette().color(QPalette::Base), QColor(224, 224, 224));
}

void TestButtonInfo::nothingToShowIsDisabled()
{
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 1);
    // What the removal of a bar's last button does.
    p.ctl->SetButtonInfoEditable(false, QString(), QString());
    // Disabled is the grey 128 look, and it reaches txtIcon as well.
    QCOMPARE(shownLook(p), Boxes::Disabled);
    QCOMPARE(p.box("txtIcon")->palette().color(QPalette::Base), QColor(128, 128, 128));
    // Typing into the disabled tooltip stores nothing in the button.
    QTest::keyClicks(p.box("txtTooltip"), QStringLiteral("x"));
    QCOMPARE(p.barField(0, 1, "TIP"), QStringLiteral("Arc"));
}

void TestButtonInfo::showsTheClickedButton()
{
    Panel p;
    p.addButton(1, QStringLiteral("ONE"), QStringLiteral("One"), QStringLiteral("One"), QStringLiteral("O;"));
    p.addButton(1, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc tip"), QStringLiteral("AR;"));
    p.clickButton(1, 2);
    // 101 is bar 1 times 100 plus the one button before it.
    QCOMPARE(p.box("txtPosition")->text(), QStringLiteral("101"));
    QCOMPARE(p.box("txtIcon")->text(), QStringLiteral("Arc"));
    QCOMPARE(p.box("txtTooltip")->text(), QStringLiteral("Arc tip"));
    QCOMPARE(p.box("txtCommand")->text(), QStringLiteral("AR;"));
    QCOMPARE(p.box("txtKey")->text(), QStringLiteral("ARC"));
    QCOMPARE(p.box("txtIdx")->text(), QStringLiteral("2"));
    QCOMPARE(p.box("txtTag")->text(), p.bars[1]->element(2)->tag);
    // The picture label holds a pixmap once a button is shown.
    QVERIFY(!p.frame->findChild<QLabel*>(QStringLiteral("imgInfo"))->pixmap().isNull());
    // Showing a button alone neither marks the bar changed nor raises a message.
    QVERIFY(!p.bars[1]->Changed());
    QVERIFY(p.prompts.boxes.isEmpty());

    // A current button past the end shows the last one.
    p.bars[1]->setCurrentButton(9);
    p.ctl->cc2IconBar_Click(1);
    // The click clamps the current button to the bar's count, so 9 becomes 2.
    QCOMPARE(p.bars[1]->CurrentButton(), qint16(2));
    QCOMPARE(p.box("txtIdx")->text(), QStringLiteral("2"));
}

void TestButtonInfo::typingStoresIntoTheButtonsTag()
{
    Panel p;
    p.addButton(0, QStringLiteral("ONE"), QStringLiteral("One"), QStringLiteral("One"), QStringLiteral("O;"));
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 2);
    const QString other = p.bars[0]->element(1)->tag;
    p.box("txtTooltip")->setFocus();
    // end(false) moves the cursor past the text without selecting it, so the key is appended.
    p.box("txtTooltip")->end(false);
    QTest::keyClicks(p.box("txtTooltip"), QStringLiteral("s"));
    QCOMPARE(p.barField(0, 2, "TIP"), QStringLiteral("Arcs"));
    // The first stored keystroke marks the bar changed.
    QVERIFY(p.bars[0]->Changed());
    // What the bar shows under the pointer follows.
    QCOMPARE(p.bars[0]->element(2)->toolTip, QStringLiteral("Arcs"));
    retype(p.box("txtCommand"), QStringLiteral("CIRCLE;"));
    QCOMPARE(p.barField(0, 2, "CMD"), QStringLiteral("CIRCLE;"));
    // Edits land on the shown button only; button 1's tag is untouched.
    QCOMPARE(p.bars[0]->element(1)->tag, other);
    QVERIFY(p.prompts.boxes.isEmpty());
}

void TestButtonInfo::caseOnlyChangeCounts_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // Each row's text differs from the stored one only in letter case: Arc to ARC, AR; to ar;.
    QTest::newRow("tooltip") << "txtTooltip"
                             << "TIP"
                             << "ARC";
    QTest::newRow("command") << "txtCommand"
                             << "CMD"
                             << "ar;";
}

void TestButtonInfo::caseOnlyChangeCounts()
{
    QFETCH(QString, boxName);
    QFETCH(QString, key);
    QFETCH(QString, text);
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 1);
    // The bar starts unchanged, so the later check sees only this edit.
    QVERIFY(!p.bars[0]->Changed());
    // As the popup editor or a drop replaces the text: in one change.
    p.box(qPrintable(boxName))->setText(text);
    QCOMPARE(p.barField(0, 1, qPrintable(key)), text);
    // A case-only change still counts as a change of the button.
    QVERIFY(p.bars[0]->Changed());
}

void TestButtonInfo::pastedBracketRefusedOnce()
{
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 1);
    QLineEdit* tip = p.box("txtTooltip");
    // While the box waits (and takes the keyboard, so the box's focus-out check runs), the
    // character is already out of the box and the tag.
    QStringList whileShown;
    // The prompt hook records the box and the tag while the message is up, then answers OK.
    p.prompts.onBox = [&](const modPrompt::MsgBoxCall&) {
        whileShown << tip->text() << p.barField(0, 1, "TIP");
        return int(modPrompt::vbOK);
    };
    // Pasting a]b takes the ] out, leaving ab.
    paste(tip, QStringLiteral("a]b"));
    QCOMPARE(whileShown, (QStringList{QStringLiteral("ab"), QStringLiteral("ab")}));
    QCOMPARE(p.prompts.texts(), QStringList{QStringLiteral("']' cannot be used in a tooltip")});
    QCOMPARE(p.prompts.boxes.value(0).title, QStringLiteral("Bad Tooltip"));
    // Masking with 0xFFF keeps the button, icon and default-button bits and drops the modality
    // bits from 0x1000 up.
    QCOMPARE(p.prompts.boxes.value(0).style & 0xFFF, int(modPrompt::vbInformation));
    QCOMPARE(tip->text(), QStringLiteral("ab"));
    // The cursor stays behind what went in, nothing selected.
    QVERIFY(!tip->hasSelectedText());
    // Position 2 is right after "ab", where the paste ended once the ] was removed.
    QCOMPARE(tip->cursorPosition(), 2);
    QCOMPARE(p.barField(0, 1, "TIP"), QStringLiteral("ab"));
}

void TestButtonInfo::refusedCharacters_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("] in a tooltip") << "txtTooltip"
                                    << "a]b"
                                    << "TIP"
                                    << "ab"
                                    << "']' cannot be used in a tooltip";
    // [ and ; are allowed in a tooltip; only ] and the backtick are refused there.
    QTest::newRow("[ in a tooltip is fine") << "txtTooltip"
                                            << "a[b"
                                            << "TIP"
                                            << "a[b"
                                            << "";
    QTest::newRow("; in a tooltip is fine") << "txtTooltip"
                                            << "a;b"
                                            << "TIP"
                                            << "a;b"
                                            << "";
    // The command scan takes the tooltip into the master command list, whose fields a
    // backtick separates: taken out as "]" is, one box naming each.
    const QString backtickInTooltip = QStringLiteral(
        "A backtick (`) cannot be used in a tooltip: the command lists use it to separate their fields.");
    QTest::newRow("backtick in a tooltip") << "txtTooltip"
                                           << "a;b`c"
                                           << "TIP"
                                           << "a;bc" << backtickInTooltip;
    // Both refused characters in one paste give a single message with both texts, ] first, joined
    // by CRLF.
    QTest::newRow("] and backticks in a tooltip")
        << "txtTooltip"
        << "`a]b`"
        << "TIP"
        << "ab" << QStringLiteral("']' cannot be used in a tooltip\r\n") + backtickInTooltip;
    // A backtick in the command refuses the whole paste: box and tag keep AR;, rather than the
    // text without the backtick.
    QTest::newRow("backtick in the command") << "txtCommand"
                                             << "a`b"
                                             << "CMD"
                                             << "AR;"
                                             << "A backtick (`) cannot be used in a command: the command lists use it "
                                                "to separate their fields.";
    // In the command box, ; and ] are ordinary characters.
    QTest::newRow("; and ] in the command are fine") << "txtCommand"
                                                     << "a;]b"
                                                     << "CMD"
                                                     << "a;]b"
                                                     << "";
}

void TestButtonInfo::refusedCharacters()
{
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 1);
    paste(p.box(qPrintable(boxName)), typed);
    QCOMPARE(p.barField(0, 1, qPrintable(key)), stored);
    QCOMPARE(p.box(qPrintable(boxName))->text(), stored);
    // An empty message column means that no prompt is shown at all.
    QCOMPARE(p.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestButtonInfo::bracketWithNothingSelectedWaitsForFocusLoss_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("message");
    QTest::newRow("]") << "]"
                       << "']' cannot be used in a tooltip";
    QTest::newRow("backtick") << "`"
                              << "A backtick (`) cannot be used in a tooltip: the command lists use it to separate "
                                 "their fields.";
}

void TestButtonInfo::bracketWithNothingSelectedWaitsForFocusLoss()
{
    QFETCH(QString, character);
    QFETCH(QString, message);
    Panel p;
    QLineEdit* tip = p.box("txtTooltip");
    tip->setFocus();
    // Typed key by key with nothing selected, the refused character stays in the box until the
    // focus leaves it.
    QTest::keyClicks(tip, QStringLiteral("a") + character + QStringLiteral("bc"));
    // The cursor left behind the "b".
    tip->setCursorPosition(3);
    QCOMPARE(tip->text(), QStringLiteral("a") + character + QStringLiteral("bc"));
    QVERIFY(p.prompts.boxes.isEmpty());
    // Another window taking the keyboard for a while does not leave the box.
    QVERIFY(QTest::qWaitForWindowActive(p.root.get()));
    {
        // The other window takes the activation and is destroyed when the block ends.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    p.root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.root.get()));
    QVERIFY(tip->hasFocus());
    QCOMPARE(tip->text(), QStringLiteral("a") + character + QStringLiteral("bc"));
    QVERIFY(p.prompts.boxes.isEmpty());
    // Giving the focus to the command box runs the check: one message, and the character taken
    // out.
    p.box("txtCommand")->setFocus();
    QCOMPARE(p.prompts.texts(), QStringList{message});
    QCOMPARE(tip->text(), QStringLiteral("abc"));
    // Back in the box, still behind the "b" and with nothing selected: a key typed next goes
    // in there, not over the whole tooltip.
    QVERIFY(tip->hasFocus());
    QVERIFY(!tip->hasSelectedText());
    // Position 2 is the old 3 minus the removed character that stood before it.
    QCOMPARE(tip->cursorPosition(), 2);
}

// A tooltip read from a file keeps a backtick it holds: what the user types into it is
// checked, not what the program read (the command scan leaves such a line out and names it).
void TestButtonInfo::aBacktickReadFromTheFileStaysThroughAnEdit()
{
    Panel p;
    // The tooltip as added holds a backtick between X and Y.
    p.addButton(0, QStringLiteral("MTN"), QStringLiteral("Mountain"), QStringLiteral("MountainsX`Y"),
        QStringLiteral("INSSYM Mountain"));
    p.clickButton(0, 1);
    QLineEdit* tip = p.box("txtTooltip");
    QCOMPARE(tip->text(), QStringLiteral("MountainsX`Y"));
    tip->setFocus();
    tip->end(false);
    QTest::keyClicks(tip, QStringLiteral(" edited"));
    p.box("txtCommand")->setFocus();
    QCOMPARE(p.prompts.texts(), QStringList());
    QCOMPARE(tip->text(), QStringLiteral("MountainsX`Y edited"));
    // Both the box and the tag keep the backtick together with the new text.
    QCOMPARE(p.barField(0, 1, "TIP"), QStringLiteral("MountainsX`Y edited"));
}

void TestButtonInfo::splitModeJoins()
{
    Panel p;
    // In {R0;}L the right-click part R0 sits in braces with its semicolon, and the left-click part
    // L follows.
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("{R0;}L"));
    p.clickButton(0, 1);
    QTest::mouseClick(p.button("cmdSplitCommandLines"), Qt::LeftButton);
    QVERIFY(gbSplitCommandLines);
    QCOMPARE(p.box("txtCommand")->text(), QStringLiteral("L"));
    QCOMPARE(p.box("txtCommand2")->text(), QStringLiteral("R0"));
    // Switching split mode on only redisplays the command, so the bar stays unchanged.
    QVERIFY(!p.bars[0]->Changed());

    retype(p.box("txtCommand2"), QStringLiteral("R"));
    // Retyping the right part as R stores {R;}L: the braces and the semicolon are put back around
    // it.
    QCOMPARE(p.barField(0, 1, "CMD"), QStringLiteral("{R;}L"));
    QVERIFY(p.bars[0]->Changed());
    retype(p.box("txtCommand"), QStringLiteral("L2"));
    QCOMPARE(p.barField(0, 1, "CMD"), QStringLiteral("{R;}L2"));
    retype(p.box("txtCommand2"), QString());
    // An emptied right part drops the braces too, leaving just L2.
    QCOMPARE(p.barField(0, 1, "CMD"), QStringLiteral("L2"));
    // A right-click menu of the host folder is stored without the folder.
    retype(p.box("txtCommand2"), QStringLiteral("|CMENU C:\\CC2\\System\\Doors.mnc"));
    QCOMPARE(p.barField(0, 1, "CMD"), QStringLiteral("{|CMENU System\\Doors.mnc;}L2"));
}

void TestButtonInfo::splitModeOffStoresAsTyped()
{
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 1);
    retype(p.box("txtCommand"), QStringLiteral("{|CMENU C:\\CC2\\System\\Doors.mnc;}X"));
    // With split mode off nothing is rewritten; the host folder stays in the stored menu path.
    QCOMPARE(p.barField(0, 1, "CMD"), QStringLiteral("{|CMENU C:\\CC2\\System\\Doors.mnc;}X"));
}

// In split mode a command is shown as its two parts only when they join back into it.
// Otherwise the command box shows it whole and the right-click box is empty and locked and
// opens no popup; a letter typed into the command box is stored with the whole command, as
// with split mode off, and nothing of it is lost.
void TestButtonInfo::aCommandThatDoesNotSplitBackIsShownWhole_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("whole");
    // What a letter typed at the command box's end stores.
    QTest::addColumn<QString>("stored");
    // whole false: braces at the start with a closing ;} followed by the left part split and join
    // back.
    QTest::newRow("parts that join back") << QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;RIVER") << false
                                          << QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;RIVERy");
    QTest::newRow("braces pasted after the parts") << QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;RIVER{}x") << true
                                                   << QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;RIVER{}xy");
    QTest::newRow("a brace in the right part") << QStringLiteral("{a}b;}L") << true << QStringLiteral("{a}b;}Ly");
    QTest::newRow("text before the right part")
        << QStringLiteral("pre{r;}post") << true << QStringLiteral("pre{r;}posty");
    QTest::newRow("no ; before }") << QStringLiteral("{r}l") << true << QStringLiteral("{r}ly");
    QTest::newRow("no }") << QStringLiteral("{abc") << true << QStringLiteral("{abcy");
    QTest::newRow("an empty right part") << QStringLiteral("{;}l") << true << QStringLiteral("{;}ly");
    // A command without braces is not shown whole but as its parts.
    QTest::newRow("no right part") << QStringLiteral("l") << false << QStringLiteral("ly");
}

void TestButtonInfo::aCommandThatDoesNotSplitBackIsShownWhole()
{
    QFETCH(QString, command);
    QFETCH(bool, whole);
    QFETCH(QString, stored);
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), command);
    p.addButton(0, QStringLiteral("BOX"), QStringLiteral("Box"), QStringLiteral("Box"), QStringLiteral("{r;}l"));
    QLineEdit* left = p.box("txtCommand");
    QLineEdit* right = p.box("txtCommand2");
    // Two orders are checked: split switched on with the button shown, and the button shown with
    // split already on.
    for (const bool clickFirst : {true, false}) {
        // Split mode switched on with the button shown, or the button shown in split mode.
        if (clickFirst)
            p.clickButton(0, 1);
        QTest::mouseClick(p.button("cmdSplitCommandLines"), Qt::LeftButton);
        QVERIFY(gbSplitCommandLines);
        if (!clickFirst) {
            // Clicking button 2 and then button 1 shows button 1 anew in split mode.
            p.clickButton(0, 2);
            p.clickButton(0, 1);
        }
        QCOMPARE(left->text(), whole ? command : modFrmMain::sGetLeftClickCommandPart(command));
        QCOMPARE(right->text(), whole ? QString() : modFrmMain::sGetRightClickCommandPart(command));
        // The right-click box is locked exactly when the command is shown whole.
        QCOMPARE(right->isReadOnly(), whole);
        QCOMPARE(right->palette().color(QPalette::Base) == QColor(224, 224, 224), whole);
        QCOMPARE(p.ctl->commandShownWhole(), whole);
        QVERIFY(!left->isReadOnly());
        // Showing the command never changes what is stored.
        QCOMPARE(p.barField(0, 1, "CMD"), command);
        QTest::mouseClick(p.button("cmdSplitCommandLines"), Qt::LeftButton);
        QVERIFY(!gbSplitCommandLines);
        QCOMPARE(left->text(), command);
        QVERIFY(!right->isReadOnly());
    }
    // Neither pass marks the bar changed.
    QVERIFY(!p.bars[0]->Changed());

    // Split mode stays on for the rest of the test.
    QTest::mouseClick(p.button("cmdSplitCommandLines"), Qt::LeftButton);
    left->setFocus();
    left->end(false);
    QTest::keyClicks(left, QStringLiteral("y"));
    // In every row the y ends the stored command: shown whole it is appended directly, and
    // otherwise the left part is the command's tail.
    QCOMPARE(p.barField(0, 1, "CMD"), stored);
    // The right-click box shown whole takes no popup.
    int popups = 0;
    // The hook replaces the popup, so the test only counts the openings.
    p.ctl->showPopupCommand = [&popups](QLineEdit*) { ++popups; };
    right->setFocus();
    QTest::keyClick(right, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(popups, whole ? 0 : 1);
    // Shown again, the stored command is shown as before: whole, or its parts.
    p.clickButton(0, 2);
    p.clickButton(0, 1);
    // A command shown whole shows the stored text again; parts show the stored command's new left
    // part.
    QCOMPARE(left->text(), whole ? stored : modFrmMain::sGetLeftClickCommandPart(stored));
    QCOMPARE(p.ctl->commandShownWhole(), whole);
    // Another button that splits: the right-click box takes edits again.
    p.clickButton(0, 2);
    // Button 2's {r;}l splits, so showing it lifts the lock from the right-click box.
    QCOMPARE(right->text(), QStringLiteral("r"));
    QVERIFY(!right->isReadOnly());
    QVERIFY(!p.ctl->commandShownWhole());
    // Split mode is switched back off at the end.
    QTest::mouseClick(p.button("cmdSplitCommandLines"), Qt::LeftButton);
}

void TestButtonInfo::togglingSplitModeStoresNothing_data()
{
    QTest::addColumn<QString>("command");
    // Commands that split and ones that do not, with host-folder paths, odd spacing, nested braces
    // and the empty command.
    const char* const commands[] = {"{|CMENU C:\\CC2\\System\\Doors.mnc;}CATALOG x", "{|cmenu c:\\cc2\\a.mnc;}y",
        "{OPEN C:\\CC2\\x.fcw;}OPEN C:\\CC2\\y.fcw", "{abc}x", "{abc;;}x", "{ abc ; }x", "{abc", "pre{r;}post",
        "{a{b;}c}d", " CATALOG x; ", "{r;}l", "{r;;}l", "l", ""};
    for (const char* c : commands)
        QTest::newRow(c) << QString::fromLatin1(c);
}

void TestButtonInfo::togglingSplitModeStoresNothing()
{
    QFETCH(QString, command);
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), command);
    // Pool 52 makes the pool picture editable as well, so a stored edit would show.
    giCurPool = 52;
    p.addPicture(p.pool, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), command);
    const QString barTag = p.bars[0]->element(1)->tag;
    const QString poolTag = p.pool->sGetImgTag(1);
    QCOMPARE(ButtonTag(barTag).value(u"CMD"), command);

    // Checked once on a bar button and once on a pool picture.
    for (const bool onBar : {true, false}) {
        if (onBar)
            p.clickButton(0, 1);
        else
            p.pool->setSelectedIndex(1);
        QCOMPARE(p.box("txtCommand")->text(), command);
        // Switching on and off again must bring back exactly the text shown before.
        QTest::mouseClick(p.button("cmdSplitCommandLines"), Qt::LeftButton);
        QVERIFY(gbSplitCommandLines);
        QTest::mouseClick(p.button("cmdSplitCommandLines"), Qt::LeftButton);
        QVERIFY(!gbSplitCommandLines);
        QCOMPARE(p.box("txtCommand")->text(), command);
    }
    // Toggling stored nothing, even for the host-folder commands that an edit would shorten: tags
    // identical, bar unchanged, no pool save.
    QCOMPARE(p.bars[0]->element(1)->tag, barTag);
    QVERIFY(!p.bars[0]->Changed());
    QCOMPARE(p.pool->sGetImgTag(1), poolTag);
    QCOMPARE(p.poolSaves, 0);
}

void TestButtonInfo::splitSwitchCaptionsAndSetting()
{
    Panel p;
    QPushButton* split = p.button("cmdSplitCommandLines");
    QCOMPARE(split->text(), QStringLiteral("Split -->"));
    // The right-click box is hidden while split mode is off.
    QVERIFY(!p.box("txtCommand2")->isVisibleTo(p.frame));
    QTest::mouseClick(split, Qt::LeftButton);
    QCOMPARE(split->text(), QStringLiteral("<-- Split"));
    QCOMPARE(split->toolTip(), QStringLiteral("Combine Left- and Right-Click Commands"));
    QVERIFY(p.box("txtCommand2")->isVisibleTo(p.frame));
    QVERIFY(p.frame->findChild<QLabel*>(QStringLiteral("labCommand2"))->isVisibleTo(p.frame));
    // Each switch writes True or False as SplitCommandLines in [MAIN] of the ini.
    QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("SplitCommandLines"), QString(), QStringLiteral("MAIN")),
        QStringLiteral("True"));
    // Each switch asks the window to realign the bars once.
    QCOMPARE(p.aligns, 1);
    // The Split button and the picture move down to the third row.
    QVERIFY(split->y() > p.box("txtCommand")->y());
    QTest::mouseClick(split, Qt::LeftButton);
    QCOMPARE(split->text(), QStringLiteral("Split -->"));
    QCOMPARE(split->toolTip(), QStringLiteral("Split Left- and Right-Click Commands"));
    QVERIFY(!p.box("txtCommand2")->isVisibleTo(p.frame));
    QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("SplitCommandLines"), QString(), QStringLiteral("MAIN")),
        QStringLiteral("False"));
    QCOMPARE(p.aligns, 2);
}

void TestButtonInfo::splitModeRestoredAtStart_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("split");
    QTest::newRow("True") << QByteArray("True") << true;
    // Lower-case true also counts as on; any other value, or none at all, is off.
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("False") << QByteArray("False") << false;
    QTest::newRow("not a Boolean") << QByteArray("yes") << false;
    QTest::newRow("absent") << QByteArray() << false;
}

void TestButtonInfo::splitModeRestoredAtStart()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, split);
    Panel p;
    // Restored while the window reports loading; no realignment is expected then.
    p.isLoading = true;
    // Nothing is written for the absent row, so the ini keeps only its [PICS] section.
    if (!stored.isEmpty())
        p.pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[MAIN]\r\nSplitCommandLines=" + stored + "\r\n");
    p.ctl->RestoreSplitCommandLines();
    QCOMPARE(gbSplitCommandLines, split);
    QCOMPARE(
        p.button("cmdSplitCommandLines")->text(), split ? QStringLiteral("<-- Split") : QStringLiteral("Split -->"));
    QCOMPARE(p.box("txtCommand2")->isVisibleTo(p.frame), split);
    QCOMPARE(p.aligns, 0);
}

void TestButtonInfo::poolEdits_data()
{
    QTest::addColumn<bool>("holder");
    QTest::addColumn<int>("curPool");
    QTest::addColumn<bool>("stored");
    // Only pictures of the pool view in pools 51 and 52 store edits; pool 0 and the holder do not.
    QTest::newRow("ALL pool") << false << 51 << true;
    QTest::newRow("custom pool") << false << 52 << true;
    QTest::newRow("application pool") << false << 0 << false;
    QTest::newRow("holder in the ALL pool") << true << 51 << false;
}

void TestButtonInfo::poolEdits()
{
    QFETCH(bool, holder);
    QFETCH(int, curPool);
    QFETCH(bool, stored);
    Panel p;
    giCurPool = qint16(curPool);
    ImageView* view = holder ? p.holder : p.pool;
    p.addPicture(view, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    view->setSelectedIndex(1);
    const QString before = view->sGetImgTag(1);
    p.box("txtTooltip")->setFocus();
    // Typed into the tooltip box, which holds the focus.
    QTest::keyClicks(p.box("txtTooltip"), QStringLiteral("xy"));
    // Whatever the lock, a change of the text that reaches the box (the popup editor) runs
    // the handlers.
    p.box("txtCommand")->setText(QStringLiteral("NEW;"));
    // The view holds the edits at once; the pool's file is written once, when the user
    // leaves the box.
    QCOMPARE(p.poolSaves, 0);
    // Moving the focus to the pool view is what writes the file, once.
    p.pool->setFocus();
    if (stored) {
        QCOMPARE(p.pictureField(view, 1, "TIP"), QStringLiteral("Arcxy"));
        QCOMPARE(p.pictureField(view, 1, "CMD"), QStringLiteral("NEW;"));
        QCOMPARE(p.poolSaves, 1);
    } else {
        // A locked view's tag is left exactly as it was, and nothing is written.
        QCOMPARE(view->sGetImgTag(1), before);
        QCOMPARE(p.poolSaves, 0);
    }
}

// Ten keys typed into a pool picture's box write the pool's file once, at the first of the
// moments the user moves on, and before whatever the user moves on to acts.
void TestButtonInfo::poolWriteWaitsForTheUserToMoveOn_data()
{
    QTest::addColumn<QString>("moveOn");
    QTest::newRow("a pause in typing") << "pause";
    QTest::newRow("the focus leaves the box") << "focus";
    QTest::newRow("the other command box") << "otherBox";
    QTest::newRow("a press on a button that takes no focus") << "press";
    QTest::newRow("a command key in the box") << "commandKey";
    QTest::newRow("Enter in the box") << "enter";
    QTest::newRow("another pool picture selected") << "picture";
    QTest::newRow("a bar button clicked") << "barButton";
    QTest::newRow("the panel cleared for a pool switch") << "clear";
    QTest::newRow("the window closing") << "flush";
}

void TestButtonInfo::poolWriteWaitsForTheUserToMoveOn()
{
    QFETCH(QString, moveOn);
    Panel p;
    giCurPool = 52;
    p.addPicture(p.pool, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.addPicture(p.pool, QStringLiteral("BOX"), QStringLiteral("Box"), QStringLiteral("Box"), QStringLiteral("BO;"));
    p.addButton(0, QStringLiteral("ONE"), QStringLiteral("One"), QStringLiteral("One"), QStringLiteral("O;"));
    auto* noFocus = new QToolButton(p.root.get());
    noFocus->setGeometry(800, 400, 40, 40);
    noFocus->show();
    int savesWhenPressed = -1;
    // Records the save count at the moment of the press, while the click is still going on.
    QObject::connect(noFocus, &QToolButton::pressed, [&] { savesWhenPressed = p.poolSaves; });
    p.pool->setSelectedIndex(1);
    QLineEdit* tip = p.box("txtTooltip");
    tip->setFocus();
    tip->end(false);
    // Ten digits, then Backspace and Left: the tag already holds Arc012345678, yet nothing has
    // been written.
    QTest::keyClicks(tip, QStringLiteral("0123456789"));
    QTest::keyClick(tip, Qt::Key_Backspace);
    QTest::keyClick(tip, Qt::Key_Left);
    QCOMPARE(p.pictureField(p.pool, 1, "TIP"), QStringLiteral("Arc012345678"));
    QCOMPARE(p.poolSaves, 0);
    QVERIFY(p.ctl->poolWritePending());

    if (moveOn == QLatin1String("pause")) {
        // Waits up to ten write delays for the timer's single write.
        QTRY_COMPARE_WITH_TIMEOUT(p.poolSaves, 1, 10 * frmMainButtonInfo::kPoolWriteDelayMs);
    } else if (moveOn == QLatin1String("focus")) {
        p.pool->setFocus();
    } else if (moveOn == QLatin1String("otherBox")) {
        p.box("txtCommand")->setFocus();
    } else if (moveOn == QLatin1String("press")) {
        QTest::mouseClick(noFocus, Qt::LeftButton);
        // The write happened before the press's own handler ran, and the box keeps the focus.
        QCOMPARE(savesWhenPressed, 1);
        QVERIFY(tip->hasFocus());
    } else if (moveOn == QLatin1String("commandKey")) {
        QTest::keyClick(tip, Qt::Key_F12);
    } else if (moveOn == QLatin1String("enter")) {
        QTest::keyClick(tip, Qt::Key_Return);
    } else if (moveOn == QLatin1String("picture")) {
        p.pool->setSelectedIndex(2);
        // By the time the panel shows BOX, the write for ARC has been done.
        QCOMPARE(p.box("txtKey")->text(), QStringLiteral("BOX"));
    } else if (moveOn == QLatin1String("barButton")) {
        p.clickButton(0, 1);
        QCOMPARE(p.box("txtKey")->text(), QStringLiteral("ONE"));
    } else if (moveOn == QLatin1String("clear")) {
        p.ctl->ClearButtonInfo();
    } else {
        // flushPoolWrite returns true when it wrote something.
        QVERIFY(p.ctl->flushPoolWrite());
    }
    // Every way of moving on gives exactly one write and leaves nothing pending.
    QCOMPARE(p.poolSaves, 1);
    QVERIFY(!p.ctl->poolWritePending());
    // Nothing more is due: neither the timer nor a later press writes again.
    QTest::mouseClick(noFocus, Qt::LeftButton);
    // Twice the delay is long enough for any leftover timer to have fired.
    QTest::qWait(2 * frmMainButtonInfo::kPoolWriteDelayMs);
    QCOMPARE(p.poolSaves, 1);
    QCOMPARE(p.pictureField(p.pool, 1, "TIP"), QStringLiteral("Arc012345678"));
}

// The file is written from the view: a view emptied or read anew before the write was
// due is not written over the pool's file.
void TestButtonInfo::poolWriteSkippedWhenTheViewChanged()
{
    Panel p;
    giCurPool = 51;
    p.addPicture(p.pool, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.pool->setSelectedIndex(1);
    p.box("txtTooltip")->setFocus();
    QTest::keyClicks(p.box("txtTooltip"), QStringLiteral("xy"));
    QVERIFY(p.ctl->poolWritePending());
    // Clearing the view before the write is due drops the write: the flush reports false and
    // nothing stays pending.
    p.pool->ClearAllImages();
    QVERIFY(!p.ctl->flushPoolWrite());
    QCOMPARE(p.poolSaves, 0);
    QVERIFY(!p.ctl->poolWritePending());

    // Another pool shown in the same view: not written either.
    p.addPicture(p.pool, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.pool->setSelectedIndex(1);
    // The tooltip box still has the focus from the typing above.
    QTest::keyClicks(p.box("txtTooltip"), QStringLiteral("z"));
    // Changing giCurPool while a write is pending counts as another pool in the view; after three
    // delays nothing has been saved.
    giCurPool = 52;
    QTest::qWait(3 * frmMainButtonInfo::kPoolWriteDelayMs);
    QCOMPARE(p.poolSaves, 0);
    QVERIFY(!p.ctl->poolWritePending());
}

void TestButtonInfo::briefStripFollowsEdits()
{
    Panel p;
    // With the brief strip showing, the tag box follows each stored edit.
    p.brief = true;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 1);
    retype(p.box("txtCommand"), QStringLiteral("X;"));
    QCOMPARE(p.box("txtTag")->text(), p.bars[0]->element(1)->tag);
    // The command is followed by the backtick, as barTag builds it.
    QVERIFY(p.box("txtTag")->text().contains(QLatin1String("CMD:X;`")));
}

void TestButtonInfo::clearedBarTakesNoEdit()
{
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 1);
    // The bar is emptied and refilled without the panel being told, so the shown item and the bar
    // no longer match.
    p.bars[0]->model().Clear();
    p.addButton(0, QStringLiteral("NEW"), QStringLiteral("New"), QStringLiteral("New"), QStringLiteral("NE;"));
    p.bars[0]->setCurrentButton(1);
    // The changed flag is cleared so that the check below sees only what the panel does.
    p.bars[0]->setChanged(false);
    // The panel still shows ARC; a change of its box must not land on NEW.
    p.box("txtTooltip")->setText(QStringLiteral("changed"));
    QCOMPARE(p.barField(0, 1, "TIP"), QStringLiteral("New"));
    QVERIFY(!p.bars[0]->Changed());
    QCOMPARE(p.box("txtKey")->text(), QStringLiteral("NEW"));
    // The stale edit is refused, and the panel then shows the bar's new button.
    QCOMPARE(p.box("txtTooltip")->text(), QStringLiteral("New"));
}

void TestButtonInfo::swappedBarsShowTheirOwnButton()
{
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.addButton(1, QStringLiteral("BOX"), QStringLiteral("Box"), QStringLiteral("Box"), QStringLiteral("BO;"));
    // Bar 1's current button is set so that bar 0 has a current button once the models are
    // swapped.
    p.bars[1]->setCurrentButton(1);
    p.clickButton(0, 1);
    p.bars[0]->swapModel(*p.bars[1]);
    // Clicking into the box shows what bar 0 holds now before anything is typed.
    p.box("txtTooltip")->setFocus();
    QCOMPARE(p.box("txtKey")->text(), QStringLiteral("BOX"));
    QTest::keyClicks(p.box("txtTooltip"), QStringLiteral("!"));
    QCOMPARE(p.barField(0, 1, "TIP"), QStringLiteral("Box!"));
    // The edit goes to BOX, the button bar 0 now holds; the ARC that moved to bar 1 is untouched.
    QCOMPARE(p.barField(1, 1, "TIP"), QStringLiteral("Arc"));
}

void TestButtonInfo::viewSelectionMovedTakesNoEdit()
{
    Panel p;
    giCurPool = 51;
    p.addPicture(p.pool, QStringLiteral("ONE"), QStringLiteral("One"), QStringLiteral("One"), QStringLiteral("O;"));
    p.addPicture(p.pool, QStringLiteral("TWO"), QStringLiteral("Two"), QStringLiteral("Two"), QStringLiteral("T;"));
    p.pool->setSelectedIndex(1);
    // Shown: picture 2, while the view's selection stays on picture 1.
    p.ctl->SelectImageViewItem(p.pool, 2);
    QCOMPARE(p.box("txtKey")->text(), QStringLiteral("TWO"));
    p.box("txtTooltip")->setText(QStringLiteral("changed"));
    // The edit lands on neither picture, and nothing is saved.
    QCOMPARE(p.pictureField(p.pool, 1, "TIP"), QStringLiteral("One"));
    QCOMPARE(p.pictureField(p.pool, 2, "TIP"), QStringLiteral("Two"));
    QCOMPARE(p.poolSaves, 0);
}

void TestButtonInfo::clearButtonInfoKeepsTheBriefStrip()
{
    Panel p;
    p.addButton(0, QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Arc"), QStringLiteral("AR;"));
    p.clickButton(0, 1);
    const QString tag = p.box("txtTag")->text();
    p.ctl->ClearButtonInfo();
    QCOMPARE(p.ctl->selected(), buttoninfo::Selected::None);
    // Every shown field is emptied and the picture is cleared.
    for (const char* name : {"txtPosition", "txtIcon", "txtTooltip", "txtCommand", "txtCommand2"})
        QVERIFY2(p.box(name)->text().isEmpty(), name);
    QVERIFY(p.frame->findChild<QLabel*>(QStringLiteral("imgInfo"))->pixmap().isNull());
    // Key, tag and index stay, so the brief strip keeps showing the button.
    QCOMPARE(p.box("txtKey")->text(), QStringLiteral("ARC"));
    QCOMPARE(p.box("txtTag")->text(), tag);
    QCOMPARE(p.box("txtIdx")->text(), QStringLiteral("1"));
    QCOMPARE(p.barField(0, 1, "TIP"), QStringLiteral("Arc"));
    QVERIFY(!p.bars[0]->Changed());
    QTest::keyClicks(p.box("txtCommand"), QStringLiteral("x"));
    // With nothing selected, typing stores nothing in the button.
    QCOMPARE(p.barField(0, 1, "CMD"), QStringLiteral("AR;"));
}

void TestButtonInfo::shiftF2OpensThePopup_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Shift+F2 in the command box") << "txtCommand" << int(Qt::ShiftModifier) << true;
    QTest::newRow("Shift+F2 in the right-click box") << "txtCommand2" << int(Qt::ShiftModifier) << true;
    // Only Shift alone with F2 opens the popup, and only in the two command boxes.
    QTest::newRow("F2 alone") << "txtCommand" << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Shift+F2") << "txtCommand" << int(Qt::ShiftModifier | Qt::ControlModifier) << false;
    QTest::newRow("Alt+Shift+F2") << "txtCommand" << int(Qt::ShiftModifier | Qt::AltModifier) << false;
    QTest::newRow("Shift+F2 in the tooltip box") << "txtTooltip" << int(Qt::ShiftModifier) << false;
}

void TestButtonInfo::shiftF2OpensThePopup()
{
    QFETCH(QString, boxName);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    Panel p;
    QLineEdit* opened = nullptr;
    // The hook records which box asked for the popup instead of opening one.
    p.ctl->showPopupCommand = [&opened](QLineEdit* box) { opened = box; };
    QLineEdit* box = p.box(qPrintable(boxName));
    QTest::keyClick(box, Qt::Key_F2, Qt::KeyboardModifiers(modifiers));
    // opened stays null when the key is not taken as the popup key.
    QCOMPARE(opened, opens ? box : nullptr);
}

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestButtonInfo)
#include "tst_buttoninfo.moc"
