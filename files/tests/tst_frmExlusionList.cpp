/*
 * Tests the scan exclusion list dialog by driving it with simulated keys, clicks and pastes. Each
 * test first writes a settings file whose SCAN section holds a star-separated list of names. It
 * then builds the dialog and checks three things: what the list box shows, what the setting holds
 * afterwards, and which message boxes were raised. ListFixture owns the settings file and the host
 * folder path. Its prompts member records every box and file dialog, and answers them from queued
 * answers or scripted callbacks. Tests that need focus, keyboard input or item geometry show the
 * dialog with showNow before they act on it.
 */
#include "files/tests/filesfixture.h"

#include "files/frmExlusionList.h"
#include "files/scanexclusion.h"

#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Every fixture writes this settings file, and storedLine reads it raw. The Add and Remove tests
// expect the dialog's own writes to land here.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

// A program folder whose settings hold the exclusion list (absent for a null value).
struct ListFixture : FilesFixture {
    // Records the message boxes and file dialogs the dialog raises. It answers them from answers,
    // onFileDialog or onModal, which a test must set before the click that raises the prompt.
    qvtest::Prompts prompts;
    // A null value leaves out the SCAN section entirely, while an empty string writes the key with
    // nothing after it. The "absent" and "empty" rows of load rely on this difference.
    explicit ListFixture(const QString& value = QString())
    {
        // The text has CRLF line endings. storedLine trims the trailing '\r' when it reads a line
        // back.
        QByteArray ini = "[MAIN]\r\nCC2Dir=C:\\CC2\r\n";
        if (!value.isNull())
            ini += "[SCAN]\r\nScanExclusionList=" + value.toLatin1() + "\r\n";
        pf.writeFile(kIni, ini);
        // Sets the host folder; browse overwrites it per row and browseAgainOpensWhereItLeft
        // clears it.
        gsCC2Path = QStringLiteral("C:\\CC2");
    }
    // Reads through the same ini utility the program uses. The "<absent>" default lets a missing
    // key be told apart from an empty one, as in add's "empty" row and remove's "the last name"
    // row.
    static QString setting(const QString& def = QStringLiteral("<absent>"))
    {
        return modIniUtil::sGetStringFromIni(QStringLiteral("ScanExclusionList"), def, QStringLiteral("SCAN"));
    }
    // Reads the folder that a pick through the file dialog records; "<absent>" means nothing was
    // written.
    static QString lastDir()
    {
        return modIniUtil::sGetStringFromIni(
            QStringLiteral("LastDir"), QStringLiteral("<absent>"), QStringLiteral("SCAN"));
    }
};

// Returns the texts in display order, so a comparison also checks the sort order.
QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Returns the first selected text, or a null string when nothing is selected; the data rows use
// QString() for that case.
QString selected(const QListWidget* list)
{
    const QList<QListWidgetItem*> s = list->selectedItems();
    return s.isEmpty() ? QString() : s.first()->text();
}

// Clicks the centre of the matching item's rectangle in the viewport, so selection goes through
// the same mouse path a user takes. A text that is not listed clicks nothing, which is how
// remove's "nothing selected" row leaves the selection empty.
void select(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            return;
        }
    }
}

// QVERIFY inside a void helper only returns from the helper, but a failure is still recorded
// against the running test.
void showNow(QDialog& d)
{
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
}

// The list's line in the settings file as it is stored, whatever a read would give.
QByteArray storedLine(const FilesFixture& fx)
{
    // Splits the raw bytes on '\n' and returns the text after the key without parsing it. The
    // result therefore shows the whole stored value, however long it is.
    for (const QByteArray& line : fx.pf.readFile(kIni).split('\n'))
        if (line.startsWith("ScanExclusionList="))
            return line.trimmed().mid(int(qstrlen("ScanExclusionList=")));
    return "<absent>";
}

}  // namespace

// Each slot named with _data supplies the rows for the slot of the same name without the suffix.
class TestFrmExlusionList : public QObject
{
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("listed");
        // " a.mnu*b.mnu " loses only the blanks around the whole value, while "*a.mnu**b.mnu*"
        // drops the empty pieces between the stars.
        QTest::newRow("blanks around the value")
            << QStringLiteral(" a.mnu*b.mnu ") << QStringList{QStringLiteral("a.mnu"), QStringLiteral("b.mnu")};
        QTest::newRow("empty pieces") << QStringLiteral("*a.mnu**b.mnu*")
                                      << QStringList{QStringLiteral("a.mnu"), QStringLiteral("b.mnu")};
        QTest::newRow("only a star") << QStringLiteral("*") << QStringList();
        QTest::newRow("empty") << QString(QLatin1String("")) << QStringList();
        QTest::newRow("absent") << QString() << QStringList();
        // The sort ignores case, so a.MNU, B.mnu, c.mnu comes out in that order, and each name
        // keeps its own case.
        QTest::newRow("sorted ignoring case")
            << QStringLiteral("c.mnu*B.mnu*a.MNU")
            << QStringList{QStringLiteral("a.MNU"), QStringLiteral("B.mnu"), QStringLiteral("c.mnu")};
        // A blank at the start of a piece is kept, and " z.mnu" sorts before "x y.mnu" because a
        // space orders before letters.
        QTest::newRow("inner blanks kept")
            << QStringLiteral("x y.mnu* z.mnu") << QStringList{QStringLiteral(" z.mnu"), QStringLiteral("x y.mnu")};
    }
    void load()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, listed);
        ListFixture fx(value);
        // The dialog is never shown, so the list must be filled when it is constructed.
        frmExlusionList d;
        QCOMPARE(items(d.lbFiles), listed);
    }

    void add_data()
    {
        // Columns: the stored value, the typed text, the setting expected after Add, the box texts
        // expected, and the item expected to be selected afterwards.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("selection");
        QTest::newRow("new name") << QStringLiteral("a.mnu*b.mnu") << QStringLiteral("c.mnu")
                                  << QStringLiteral("a.mnu*b.mnu*c.mnu") << QStringList() << QStringLiteral("c.mnu");
        // A name added to "b.mnu" is written back in sorted order: typing A.mnu stores
        // "A.mnu*b.mnu" and selects A.mnu.
        QTest::newRow("sorted into place") << QStringLiteral("b.mnu") << QStringLiteral("A.mnu")
                                           << QStringLiteral("A.mnu*b.mnu") << QStringList() << QStringLiteral("A.mnu");
        // The duplicate check is case-sensitive, so A.MNU is added next to a.mnu rather than
        // refused.
        QTest::newRow("same name in another case")
            << QStringLiteral("a.mnu") << QStringLiteral("A.MNU") << QStringLiteral("a.mnu*A.MNU") << QStringList()
            << QStringLiteral("A.MNU");
        QTest::newRow("trimmed") << QStringLiteral("a.mnu") << QStringLiteral("  c.mnu  ")
                                 << QStringLiteral("a.mnu*c.mnu") << QStringList() << QStringLiteral("c.mnu");
        // An existing name raises one information box, writes nothing and selects the existing
        // item.
        QTest::newRow("already listed") << QStringLiteral("a.mnu*b.mnu") << QStringLiteral("b.mnu")
                                        << QStringLiteral("a.mnu*b.mnu")
                                        << QStringList{QStringLiteral("b.mnu is already in the Exclusion List")}
                                        << QStringLiteral("b.mnu");
        // Text that trims to nothing writes nothing, raises no box and selects nothing.
        QTest::newRow("blank") << QStringLiteral("a.mnu") << QStringLiteral("   ") << QStringLiteral("a.mnu")
                               << QStringList() << QString();
        // With no setting at all and nothing typed, the key stays absent instead of being written
        // empty.
        QTest::newRow("empty") << QString() << QString() << QStringLiteral("<absent>") << QStringList() << QString();
    }
    void add()
    {
        QFETCH(QString, value);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QStringList, boxes);
        QFETCH(QString, selection);
        ListFixture fx(value);
        frmExlusionList d;
        showNow(d);
        QTest::keyClicks(d.txtAddFile, typed);
        QTest::mouseClick(d.cmdAddFile, Qt::LeftButton);
        QCOMPARE(ListFixture::setting(), written);
        QCOMPARE(fx.prompts.texts(), boxes);
        if (!boxes.isEmpty())
            QCOMPARE(fx.prompts.boxes.first().style & 0xFF, int(modPrompt::vbInformation));
        QCOMPARE(selected(d.lbFiles), selection);
        // Add leaves the box's text untouched, including the untrimmed "  c.mnu  ".
        QCOMPARE(d.txtAddFile->text(), typed);
        // The list shows what the setting holds.
        QCOMPARE(items(d.lbFiles), scanexclusion::parse(written == QLatin1String("<absent>") ? QString() : written));
    }

    void remove_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("written");
        // The answer for the confirmation box must be queued before the click, because the box
        // takes its answer from the queue when it is raised.
        QTest::newRow("Yes") << QStringLiteral("a.mnu*b.mnu") << QStringLiteral("b.mnu") << int(modPrompt::vbYes)
                             << QStringLiteral("Remove b.mnu?") << QStringLiteral("a.mnu");
        // Removing the only name stores an empty value rather than deleting the key, so parse("")
        // gives an empty list.
        QTest::newRow("the last name") << QStringLiteral("a.mnu") << QStringLiteral("a.mnu") << int(modPrompt::vbYes)
                                       << QStringLiteral("Remove a.mnu?") << QString(QLatin1String(""));
        QTest::newRow("No") << QStringLiteral("a.mnu*b.mnu") << QStringLiteral("a.mnu") << int(modPrompt::vbNo)
                            << QStringLiteral("Remove a.mnu?") << QStringLiteral("a.mnu*b.mnu");
        // With nothing selected the question still comes up, with an empty name, and even a Yes
        // leaves the setting as it was.
        QTest::newRow("nothing selected") << QStringLiteral("a.mnu*b.mnu") << QString() << int(modPrompt::vbYes)
                                          << QStringLiteral("Remove ?") << QStringLiteral("a.mnu*b.mnu");
    }
    void remove()
    {
        QFETCH(QString, value);
        QFETCH(QString, pick);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, written);
        ListFixture fx(value);
        frmExlusionList d;
        showNow(d);
        select(d.lbFiles, pick);
        fx.prompts.answers << answer;
        QTest::mouseClick(d.cmdRemoveFile, Qt::LeftButton);
        QCOMPARE(fx.prompts.texts(), QStringList{question});
        // The box must offer Yes and No with the question icon; the mask works as in add.
        QCOMPARE(fx.prompts.boxes.first().style & 0xFF, int(modPrompt::vbYesNo + modPrompt::vbQuestion));
        QCOMPARE(ListFixture::setting(), written);
        QCOMPARE(items(d.lbFiles), scanexclusion::parse(written));
    }

    // A list longer than a setting's reading limit is shown whole, and an Add or a Remove
    // writes back every name the user did not touch.
    void longListKeepsEveryName_data()
    {
        // An empty action only opens the dialog, a leading '-' removes the named item, and any
        // other text is typed and added.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("shown") << QString() << addonNames(1, 24);
        QTest::newRow("Add") << QStringLiteral("addon_25.mnu") << addonNames(1, 25);
        QTest::newRow("Remove") << QStringLiteral("-addon_01.mnu") << addonNames(2, 24);
        QTest::newRow("Remove the last") << QStringLiteral("-addon_24.mnu") << addonNames(1, 23);
    }
    void longListKeepsEveryName()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, listed);
        ListFixture fx(addonNames(1, 24).join(u'*'));
        // Checks the test's premise: the stored line really is longer than 259 characters before
        // the dialog opens.
        QVERIFY(storedLine(fx).size() > 259);
        frmExlusionList d;
        showNow(d);
        if (action.startsWith(u'-')) {
            select(d.lbFiles, action.mid(1));
            fx.prompts.answers << int(modPrompt::vbYes);
            QTest::mouseClick(d.cmdRemoveFile, Qt::LeftButton);
        } else if (!action.isEmpty()) {
            QTest::keyClicks(d.txtAddFile, action);
            QTest::mouseClick(d.cmdAddFile, Qt::LeftButton);
        }
        QCOMPARE(items(d.lbFiles), listed);
        // When nothing was done the stored line must still equal the original join, so opening the
        // dialog never shortens the stored list.
        QCOMPARE(storedLine(fx), (action.isEmpty() ? addonNames(1, 24) : listed).join(u'*').toLatin1());
        // Only a Remove raises a box, its confirmation question; neither Add nor simply opening
        // the dialog raises one.
        QCOMPARE(fx.prompts.texts(),
            action.startsWith(u'-') ? QStringList{QStringLiteral("Remove ") + action.mid(1) + u'?'} : QStringList());
    }

    // "*" separates the list's names: a name holding one is refused as it enters, with one
    // box; the box keeps the text it had and nothing is written.
    void starIsRefused_data()
    {
        // Columns: how the text arrives (typed, pasted or picked), the text already in the box,
        // and the text that arrives.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("entry");
        QTest::newRow("typed") << QStringLiteral("typed") << QStringLiteral("ab") << QStringLiteral("*");
        QTest::newRow("typed into an empty box") << QStringLiteral("typed") << QString() << QStringLiteral("*");
        QTest::newRow("pasted name") << QStringLiteral("pasted") << QString() << QStringLiteral("p*q.mnu");
        QTest::newRow("pasted pattern") << QStringLiteral("pasted") << QStringLiteral("x") << QStringLiteral("*.mnu");
        // The picked path holds a star, and the test expects the same refusal as for typed or
        // pasted text.
        QTest::newRow("picked with ...") << QStringLiteral("picked") << QStringLiteral("typed")
                                         << QStringLiteral("C:\\CC2\\p*q.mnu");
    }
    void starIsRefused()
    {
        QFETCH(QString, way);
        QFETCH(QString, before);
        QFETCH(QString, entry);
        ListFixture fx(QStringLiteral("a.mnu"));
        // The snapshot is taken before the dialog exists, so the byte compare at the end catches
        // any write, including one made on opening.
        const QByteArray ini = fx.pf.readFile(kIni);
        frmExlusionList d;
        showNow(d);
        QTest::keyClicks(d.txtAddFile, before);
        if (way == QLatin1String("typed")) {
            QTest::keyClicks(d.txtAddFile, entry);
        } else if (way == QLatin1String("pasted")) {
            // The paste uses the real system clipboard, then Ctrl+V in the box.
            QGuiApplication::clipboard()->setText(entry);
            QTest::keyClick(d.txtAddFile, Qt::Key_V, Qt::ControlModifier);
        } else {
            // An open dialog gives a file that is there.
            fx.pf.writeFile(entry, "x");
            // The picked path is returned as is, with its star, and the file was just written so
            // that it exists.
            fx.prompts.onFileDialog = [&](const modPrompt::FileDialogCall&, int*) { return entry; };
            // The refusal itself is checked by the comparisons below, which expect the same box
            // and unchanged text as for typing and pasting.
            QTest::mouseClick(d.cmdGetExternalBmp, Qt::LeftButton);
        }
        // Flushes posted events so that a refusal handled through a queued event has run before
        // the checks.
        QCoreApplication::processEvents();
        QCOMPARE(fx.prompts.texts(),
            QStringList{QStringLiteral("'*' cannot be used in a file name: the exclusion list separates its names "
                                       "with it")});
        QCOMPARE(fx.prompts.boxes.first().title, QStringLiteral("Bad File Name"));
        QCOMPARE(d.txtAddFile->text(), before);
        // The cursor must sit at the end of the restored text, just as it was before the refused
        // entry.
        QCOMPARE(d.txtAddFile->cursorPosition(), int(before.size()));
        QCOMPARE(items(d.lbFiles), QStringList{QStringLiteral("a.mnu")});
        // Byte-for-byte equality: the refused entry leaves the settings file untouched.
        QCOMPARE(fx.pf.readFile(kIni), ini);
    }

    // The refused entry is no step of the box's undo, and the steps before it stay: Ctrl+Z
    // takes back the typing, Ctrl+Shift+Z brings it back.
    void starRefusalKeepsTheUndo_data()
    {
        // true types the entry key by key; false pastes it from the clipboard.
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("entry");
        QTest::newRow("typed") << true << QStringLiteral("*");
        QTest::newRow("pasted") << false << QStringLiteral("*.mnu");
    }
    void starRefusalKeepsTheUndo()
    {
        QFETCH(bool, typed);
        QFETCH(QString, entry);
        ListFixture fx;
        frmExlusionList d;
        showNow(d);
        QTest::keyClicks(d.txtAddFile, QStringLiteral("ab"));
        if (typed) {
            QTest::keyClicks(d.txtAddFile, entry);
        } else {
            QGuiApplication::clipboard()->setText(entry);
            QTest::keyClick(d.txtAddFile, Qt::Key_V, Qt::ControlModifier);
        }
        QCoreApplication::processEvents();
        // Exactly one box is raised for the refused entry.
        QCOMPARE(fx.prompts.boxes.size(), 1);
        QCOMPARE(fx.prompts.boxes.first().title, QStringLiteral("Bad File Name"));
        QCOMPARE(d.txtAddFile->text(), QStringLiteral("ab"));
        // One Ctrl+Z must clear all of "ab", which shows the refused entry left no step of its
        // own.
        QTest::keyClick(d.txtAddFile, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.txtAddFile->text(), QString());
        QTest::keyClick(d.txtAddFile, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d.txtAddFile->text(), QStringLiteral("ab"));
        // Redoing the typing raises no second box.
        QCOMPARE(fx.prompts.boxes.size(), 1);
    }

    void closes_data()
    {
        // Each row names a key and the widget that has focus when it is pressed, or the Close
        // button.
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc in the list") << QStringLiteral("Esc list");
        QTest::newRow("F8 in the list") << QStringLiteral("F8 list");
        QTest::newRow("Esc in the text box") << QStringLiteral("Esc text");
        QTest::newRow("F8 in the text box") << QStringLiteral("F8 text");
        QTest::newRow("Close") << QStringLiteral("Close");
    }
    void closes()
    {
        QFETCH(QString, how);
        ListFixture fx(QStringLiteral("a.mnu"));
        frmExlusionList d;
        // Runs while the dialog sits in its modal loop. It first adds b.mnu, then closes the
        // dialog the row's way and returns the dialog's result to showModal.
        fx.prompts.onModal = [&](QDialog& dlg) {
            showNow(dlg);
            QTest::keyClicks(d.txtAddFile, QStringLiteral("b.mnu"));
            QTest::mouseClick(d.cmdAddFile, Qt::LeftButton);
            // The cast gives both branches of the conditional the same pointer type.
            QWidget* target = how.endsWith(QLatin1String("text")) ? static_cast<QWidget*>(d.txtAddFile) : d.lbFiles;
            target->setFocus();
            if (how.startsWith(QLatin1String("Esc")))
                QTest::keyClick(target, Qt::Key_Escape);
            else if (how.startsWith(QLatin1String("F8")))
                QTest::keyClick(target, Qt::Key_F8);
            else
                QTest::mouseClick(d.cmdClose, Qt::LeftButton);
            return dlg.result();
        };
        modPrompt::showModal(d);
        // Checking the setting after the close shows that Add stored b.mnu at once and that
        // closing did not undo it.
        QVERIFY(!d.isVisible());
        // What was added before stays stored.
        QCOMPARE(ListFixture::setting(), QStringLiteral("a.mnu*b.mnu"));
    }

    void otherKeysStayOpen()
    {
        ListFixture fx(QStringLiteral("a.mnu"));
        frmExlusionList d;
        showNow(d);
        // F7 in the list and an ordinary key in the text box must not close the dialog; the X is
        // simply typed.
        QTest::keyClick(d.lbFiles, Qt::Key_F7);
        QTest::keyClick(d.txtAddFile, Qt::Key_X);
        QVERIFY(d.isVisible());
        QCOMPARE(d.txtAddFile->text(), QStringLiteral("x"));
    }

    void browse_data()
    {
        // Columns: the host folder, a stored LastDir, the path the file dialog returns (empty
        // means cancelled), the folder the dialog should open in, the expected box text, and the
        // expected LastDir afterwards.
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("lastDir");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("opensIn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("writtenDir");
        // With a host folder the dialog opens there. The pick puts only the file name in the box
        // and records the picked file's own folder, C:\CC2\Sub, as LastDir.
        QTest::newRow("picked") << QStringLiteral("C:\\CC2") << QString() << QStringLiteral("C:\\CC2\\Sub\\extra.mnu")
                                << QStringLiteral("C:\\CC2") << QStringLiteral("extra.mnu")
                                << QStringLiteral("C:\\CC2\\Sub");
        // A cancel leaves the typed text and writes no LastDir.
        QTest::newRow("cancelled") << QStringLiteral("C:\\CC2") << QString() << QString() << QStringLiteral("C:\\CC2")
                                   << QStringLiteral("typed") << QStringLiteral("<absent>");
        // With no host folder the dialog opens in the stored LastDir, C:\Maps.
        QTest::newRow("no host folder: the last folder")
            << QString() << QStringLiteral("C:\\Maps") << QStringLiteral("C:\\Maps\\m.mnu")
            << QStringLiteral("C:\\Maps") << QStringLiteral("m.mnu") << QStringLiteral("C:\\Maps");
    }
    void browse()
    {
        QFETCH(QString, host);
        QFETCH(QString, lastDir);
        QFETCH(QString, picked);
        QFETCH(QString, opensIn);
        QFETCH(QString, text);
        QFETCH(QString, writtenDir);
        ListFixture fx(QStringLiteral("a.mnu"));
        gsCC2Path = host;
        if (!lastDir.isEmpty())
            modIniUtil::WriteToIni(QStringLiteral("LastDir"), lastDir, QStringLiteral("SCAN"));
        // Writes the file so that the picked path exists on disk.
        if (!picked.isEmpty())
            fx.pf.writeFile(picked, "x");
        frmExlusionList d;
        showNow(d);
        d.txtAddFile->setText(QStringLiteral("typed"));
        bool enabledWhileOpen = true;
        // Records whether the dialog was disabled while the file dialog was up. The later check
        // expects that it was, and that it is enabled again once the file dialog returns.
        fx.prompts.onFileDialog = [&](const modPrompt::FileDialogCall&, int*) {
            enabledWhileOpen = d.isEnabled();
            return picked;
        };
        QTest::mouseClick(d.cmdGetExternalBmp, Qt::LeftButton);
        QCOMPARE(fx.prompts.fileDialogs.size(), 1);
        const modPrompt::FileDialogCall call = fx.prompts.fileDialogs.first();
        QVERIFY(!call.save);
        QCOMPARE(call.caption, QStringLiteral("External Bitmap File"));
        // The filter uses pipe-separated pairs of description and pattern.
        QCOMPARE(call.filter, QStringLiteral("mnu (*.mnu)|*.mnu|All Files (*.*)|*.*"));
        QCOMPARE(call.defaultExt, QStringLiteral("mnu"));
        QCOMPARE(call.folder, opensIn);
        QVERIFY(!enabledWhileOpen);
        QVERIFY(d.isEnabled());
        QCOMPARE(d.txtAddFile->text(), text);
        // Every row gives a non-empty writtenDir, so the expected LastDir is always the row's
        // writtenDir.
        QCOMPARE(ListFixture::lastDir(), writtenDir.isEmpty() ? lastDir : writtenDir);
        // Nothing is added until Add.
        QCOMPARE(ListFixture::setting(), QStringLiteral("a.mnu"));
    }

    void browseAgainOpensWhereItLeft()
    {
        ListFixture fx;
        // With no host folder, the second dialog can only open in a folder that the first pick
        // recorded.
        gsCC2Path.clear();
        fx.pf.writeFile(QStringLiteral("C:\\A\\x.mnu"), "x");
        frmExlusionList d;
        fx.prompts.onFileDialog = [](const modPrompt::FileDialogCall&, int*) { return QStringLiteral("C:\\A\\x.mnu"); };
        QTest::mouseClick(d.cmdGetExternalBmp, Qt::LeftButton);
        QTest::mouseClick(d.cmdGetExternalBmp, Qt::LeftButton);
        // The first pick recorded C:\A, the folder of x.mnu, and the second dialog opens there.
        QCOMPARE(fx.prompts.fileDialogs.at(1).folder, QStringLiteral("C:\\A"));
    }

    void helpButton()
    {
        ListFixture fx;
        // Records shell calls instead of running them; the help button must make exactly one,
        // whose first argument holds the topic string.
        qvtest::RecordedShell shell;
        frmExlusionList d;
        QTest::mouseClick(d.cmdHelp, Qt::LeftButton);
        QCOMPARE(shell.shell().calls.size(), 1);
        QVERIFY(shell.shell().calls.first().arguments.value(0).contains(
            QStringLiteral("@TOP~Scan Exclusion List@REL~Command;Scan@RTF~RUN@")));
    }

    void form()
    {
        ListFixture fx(QStringLiteral("fr.mnu*city.mnu*dungeon.mnu"));
        frmExlusionList d;
        showNow(d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Scan File Exclusion List"));
        QCOMPARE(d.cmdAddFile->toolTip(), QStringLiteral("Add to Exclusion List"));
        QCOMPARE(d.cmdRemoveFile->toolTip(), QStringLiteral("Remove Selected File"));
        QCOMPARE(d.cmdHelp->toolTip(), QStringLiteral("Exclusion List Help"));
        // Every control's geometry must lie inside the dialog's rectangle, and a failure names the
        // offending control by its object name.
        const QRect inside = d.rect();
        for (QWidget* w :
            {static_cast<QWidget*>(d.lbFiles), static_cast<QWidget*>(d.cmdAddFile), static_cast<QWidget*>(d.txtAddFile),
                static_cast<QWidget*>(d.cmdGetExternalBmp), static_cast<QWidget*>(d.cmdRemoveFile),
                static_cast<QWidget*>(d.cmdHelp), static_cast<QWidget*>(d.cmdClose)})
            QVERIFY2(inside.contains(w->geometry()), qPrintable(w->objectName()));
        // Renders the shown dialog and saves it into the build folder; the save must succeed.
        QVERIFY(d.grab().save(QStringLiteral(QV_BINARY_DIR "/frmExlusionList.png")));
    }
};

QTEST_MAIN(TestFrmExlusionList)
#include "tst_frmExlusionList.moc"
