/*
 * Tests for the message window that modMessage::MessageForm opens: button layout, size and
 * centring, argument errors, keys, saving to RTF or text, and the remembered last save file. Each
 * test gets a fresh DialogFixture from init and closes every message window in cleanup. The
 * fixture's prompt hooks (onFileDialog, onModal, onShown) stand in for the user, and its recorded
 * boxes, file dialogs, shell calls and file store are what the tests check. Modeless windows come
 * from showMessage; modal ones, with show style 1, are driven from inside the onModal or onShown
 * hook.
 */
#include "services/tests/dialogfixture.h"

#include "services/core/CMessageHandler.h"
#include "services/frmAbout.h"
#include "services/core/globals.h"
#include "services/frmMessage.h"
#include "services/core/modIniUtil.h"
#include "services/modMessage.h"
#include "testsupport/filedialogs.h"
#include "testsupport/qvtest.h"
#include "services/rtf.h"

#include "platform/fileops.h"
#include "platform/screen.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>

namespace {

// One paragraph break, a bold run, an italic run and an \emdash control word, so a save must keep
// formatting and turn the dash into one character.
const QString kRichText = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Line one\\par "
                                         "{\\b Bold} and {\\i italic} \\emdash  two}");

// A modeless message window through the module, as the program makes one.
frmMessage* showMessage(const QString& text, bool about, bool log, bool save, const QString& file = QString(),
    qint32 height = 0, qint32 width = 0)
{
    // Show style 0 is the modeless case, so the window is still open when the call returns; icon 5
    // is the one sizeAndCentring compares against the window icon.
    modMessage::MessageForm(text, QStringLiteral("Test Message"), 5, about, log, save, file, height, width, 0);
    // Only an open window counts, so a test that shows a second window must first close or delete
    // the first one.
    const QList<frmMessage*> windows = messageWindows();
    // Returns null unless exactly one message window is open, which lets each QVERIFY(w) also
    // check that no stray window is left.
    return windows.size() == 1 ? windows.first() : nullptr;
}

// Flattens a parsed RTF document into "text|b:text|i:text" form, one entry per run across all
// paragraphs, so run boundaries and formatting can be compared as one string.
QString describeRuns(const rtf::Document& doc)
{
    QStringList out;
    for (const rtf::Paragraph& p : doc.paragraphs)
        for (const rtf::Run& r : p.runs)
            out << (r.format.bold ? QStringLiteral("b:") : r.format.italic ? QStringLiteral("i:") : QString()) + r.text;
    return out.join(QLatin1Char('|'));
}

}  // namespace

class TestFrmMessage : public QObject
{
    Q_OBJECT

private:
    // Recreated for every test, so prompts, shell calls and files never carry over between tests.
    std::unique_ptr<DialogFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<DialogFixture>(); }

    void cleanup()
    {
        // Windows close before the fixture goes, because they may still use its hooks while
        // closing.
        closeMessageWindows();
        m_fx.reset();
    }

    void buttonPlacement_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<bool>("log");
        QTest::addColumn<bool>("save");
        // Button indices follow the shown array below: 0 is Close, 1 About, 2 log, 3 Save.
        QTest::addColumn<QList<int>>("order");  // visible buttons from left to right
        QTest::newRow("only Close") << false << false << false << QList<int>{0};
        QTest::newRow("Save and Close") << false << false << true << QList<int>{3, 0};
        QTest::newRow("all four") << true << true << true << QList<int>{3, 2, 1, 0};
        QTest::newRow("About and log") << true << true << false << QList<int>{2, 1, 0};
    }

    void buttonPlacement()
    {
        QFETCH(bool, about);
        QFETCH(bool, log);
        QFETCH(bool, save);
        QFETCH(QList<int>, order);
        frmMessage* w = showMessage(QStringLiteral("Some text"), about, log, save);
        QVERIFY(w);
        // Close is always shown; the other three follow their flags, and the "Tag" property must
        // agree with the visibility.
        const bool shown[] = {true, about, log, save};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w->cmdBtn.at(i)->isVisible(), shown[i]);
            QCOMPARE(w->cmdBtn.at(i)->property("Tag").toString(),
                shown[i] ? QStringLiteral("Visible") : QStringLiteral("Invisible"));
        }
        // One pixel apart, in the strip's order.
        for (qsizetype k = 0; k + 1 < order.size(); ++k) {
            const QRect left = w->cmdBtn.at(order[k])->geometry();
            const QRect right = w->cmdBtn.at(order[k + 1])->geometry();
            QCOMPARE(left.x() + left.width() + 1, right.x());
            QCOMPARE(left.y(), right.y());
        }
        // The leftmost visible button sits at x 0 inside the button strip.
        QCOMPARE(w->cmdBtn.at(order.first())->x(), 0);
        // The strip: 24-pixel buttons, a pixel after each and three more, centred at the bottom.
        const QRect strip = w->picButtons->geometry();
        const int n = int(order.size());
        // Each button is 24 pixels plus one pixel of gap, plus 3 more: with all four shown, 4 * 25
        // + 3 = 103 pixels.
        QCOMPARE(strip.width(), n * 25 + 3);
        // Integer halves on both sides, so an odd width rounds the same way the layout does.
        QCOMPARE(strip.x(), w->width() / 2 - strip.width() / 2);
        QCOMPARE(strip.y() + strip.height(), w->height() - 2);
        // The text box fills the rest and does not reach the strip.
        const QRect box = w->rtfMain->geometry();
        // The text box keeps a 6-pixel left and 7-pixel top margin, ends 2 pixels above the strip
        // and 7 pixels before the right edge.
        QCOMPARE(box.topLeft(), QPoint(6, 7));
        QCOMPARE(box.y() + box.height(), strip.y() - 2);
        QCOMPARE(box.x() + box.width(), w->width() - 7);
    }

    void sizeAndCentring()
    {
        frmMessage* w = showMessage(QStringLiteral("x"), false, false, false);
        QVERIFY(w);
        // Width and Height, capitalised, are the window's own size accessors, not the Qt pixel
        // ones; with height and width 0 the defaults 6090 by 4905 are used.
        QCOMPARE(w->Width(), 6090);
        QCOMPARE(w->Height(), 4905);
        // The fixture's screen is expected to be 1024 by 768, and the frame, not the client area,
        // is centred on it.
        QCOMPARE(w->frameGeometry().center(), QRect(0, 0, 1024, 768).center());
        // Deleting the window means showMessage finds exactly one window on the next call.
        delete w;

        // showMessage takes height before width, so 4800 is the height and 7500 the width.
        w = showMessage(QStringLiteral("x"), false, false, false, QString(), 4800, 7500);
        QVERIFY(w);
        QCOMPARE(w->Width(), 7500);
        QCOMPARE(w->Height(), 4800);
        // Centred after its size was set.
        QCOMPARE(w->frameGeometry().center(), QRect(0, 0, 1024, 768).center());
        QCOMPARE(w->windowTitle(), QStringLiteral("Test Message"));
        // The window icon is the picture at index 5 of picIcon, the index passed as the icon
        // argument.
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), w->picIcon.at(5)->pixmap().toImage());
    }

    void badArgumentsAreReported_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("error");
        // Each row breaks one argument and expects the error code in the box title: icon 7 or -1
        // is out of range, a negative height is refused, and show style 2 is unknown.
        QTest::newRow("icon out of range") << 7 << 0 << 0 << 9;
        QTest::newRow("negative icon") << -1 << 0 << 1 << 9;
        QTest::newRow("negative height") << 3 << -5 << 0 << 380;
        QTest::newRow("unknown show style") << 3 << 0 << 2 << 5;
    }

    void badArgumentsAreReported()
    {
        QFETCH(int, icon);
        QFETCH(int, height);
        QFETCH(int, style);
        QFETCH(int, error);
        // The About, log and Save flags are all set, so only the bad argument can cause the
        // failure.
        modMessage::MessageForm(QStringLiteral("x"), QStringLiteral("c"), qint16(icon), true, true, true, QString(),
            height, 0, qint16(style));
        QCOMPARE(m_fx->prompts.boxes.size(), 1);
        QVERIFY(m_fx->prompts.boxes.first().text.startsWith(QStringLiteral("Location   [modMessage.MessageForm]")));
        QVERIFY(m_fx->prompts.boxes.first().title.contains(QStringLiteral("Error Code [%1]").arg(error)));
        // On a bad argument no window is created, and any busy cursor set during the call is taken
        // down again.
        QVERIFY(messageWindows().isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void plainTextAndRichText()
    {
        // Text that only looks like RTF is shown as it stands: the "\r\n" makes two blocks and the
        // braces stay literal.
        frmMessage* w = showMessage(QStringLiteral("not {\\b rich}\r\nsecond"), false, false, false);
        QVERIFY(w);
        QCOMPARE(w->rtfMain->document()->blockCount(), 2);
        QCOMPARE(rtf::plainText(*w->rtfMain->document()), QStringLiteral("not {\\b rich}\r\nsecond"));
        // FormRtf replaces the content with parsed rich text; the \par becomes "\r\n" in plainText
        // and \emdash becomes U+2014.
        w->FormRtf(kRichText);
        QCOMPARE(rtf::plainText(*w->rtfMain->document()), QStringLiteral("Line one\r\nBold and italic \u2014 two"));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << true;
        // Only Esc and Alt+X with no other modifier close the window; adding Shift or Ctrl to
        // Alt+X, or pressing X alone, leaves it open.
        QTest::newRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier) << true;
        QTest::newRow("X alone") << int(Qt::Key_X) << 0 << false;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << false;
        QTest::newRow("Shift+Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier | Qt::ControlModifier) << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        // QPointer, because a closed window deletes itself and the test must not touch a dangling
        // pointer.
        QPointer<frmMessage> w = showMessage(QStringLiteral("text"), true, true, true);
        QVERIFY(w);
        // Whichever control has the focus, the form sees the key first.
        for (QWidget* target : {static_cast<QWidget*>(w->rtfMain), static_cast<QWidget*>(w->cmdBtn.at(3))}) {
            // After the first key has closed the window it may already be gone, so the second
            // target is skipped.
            if (!w)
                break;
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(w->isVisible(), !closes);
        }
        if (closes)
            QTRY_VERIFY(w.isNull());
    }

    void keysOpenLogAndSettings()
    {
        // A message handler must exist before the log can be opened; the fixture does not provide
        // one.
        gMsgHandler = std::make_unique<CMessageHandler>();
        frmMessage* w = showMessage(QStringLiteral("text"), true, true, true);
        QVERIFY(w);
        QTest::keyClick(w->rtfMain, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(w->rtfMain, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(m_fx->shell.shell().calls.size(), 2);
        QCOMPARE(m_fx->shell.shell().calls.at(0).kind, QStringLiteral("edit"));
        QVERIFY(m_fx->shell.shell().calls.at(0).program.endsWith(QStringLiteral(".Log")));
        QCOMPARE(m_fx->shell.shell().calls.at(1).program, QStringLiteral("C:\\Quorvane\\Quorvane.ini"));
        QVERIFY(w->isVisible());
        // Neither key closes the window or changes its text.
        QCOMPARE(w->rtfMain->toPlainText(), QStringLiteral("text"));

        // Button 2 is the log button, and clicking it makes the same kind of "edit" shell call as
        // Ctrl+Alt+G.
        QTest::mouseClick(w->cmdBtn.at(2), Qt::LeftButton);
        QCOMPARE(m_fx->shell.shell().calls.size(), 3);
        QCOMPARE(m_fx->shell.shell().calls.at(2).kind, QStringLiteral("edit"));
    }

    void keysMoveTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("edge");
        QTest::newRow("left") << int(Qt::Key_L) << "left";
        QTest::newRow("right") << int(Qt::Key_R) << "right";
        QTest::newRow("top") << int(Qt::Key_T) << "top";
        QTest::newRow("bottom") << int(Qt::Key_B) << "bottom";
    }

    void keysMoveTheWindow()
    {
        QFETCH(int, key);
        QFETCH(QString, edge);
        frmMessage* w = showMessage(QStringLiteral("text"), false, false, false);
        QVERIFY(w);
        const QRect before = w->frameGeometry();
        // Ctrl+Alt+L, R, T and B push the window against that screen edge and leave the other axis
        // unchanged.
        QTest::keyClick(w->rtfMain, Qt::Key(key), Qt::ControlModifier | Qt::AltModifier);
        const QRect after = w->frameGeometry();
        if (edge == QLatin1String("left") || edge == QLatin1String("right")) {
            QCOMPARE(after.y(), before.y());
            // Without a task bar the placement takes the left edge for the bar's edge, so the
            // window overlaps it by two border widths there.
            QCOMPARE(edge == QLatin1String("left") ? after.left() : after.right(),
                edge == QLatin1String("left") ? -2 : 1023);
        } else {
            QCOMPARE(after.x(), before.x());
            QCOMPARE(
                edge == QLatin1String("top") ? after.top() : after.bottom(), edge == QLatin1String("top") ? 0 : 767);
        }
        // Ctrl+Alt+C centres the window again, and since it started centred its frame is back to
        // where it began.
        QTest::keyClick(w->rtfMain, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(w->frameGeometry(), before);
    }

    void saveAsRtfReadsBack()
    {
        // No file name is given, so the first Save dialog opens with an empty name box and RTF
        // listed first.
        frmMessage* w = showMessage(kRichText, false, false, true);
        QVERIFY(w);
        const QString file = QStringLiteral("C:\\Quorvane\\message.rtf");
        m_fx->prompts.onFileDialog = [&](const modPrompt::FileDialogCall&, int*) { return file; };
        // Button 3 is Save; the hook answers the file dialog with the chosen path, so the save
        // runs without a user.
        QTest::mouseClick(w->cmdBtn.at(3), Qt::LeftButton);

        QCOMPARE(m_fx->prompts.fileDialogs.size(), 1);
        const modPrompt::FileDialogCall call = m_fx->prompts.fileDialogs.first();
        QVERIFY(call.save);
        // The dialog asks before an old file is replaced.
        QVERIFY(call.confirmOverwrite);
        QCOMPARE(call.caption, QStringLiteral("Save Message Contents"));
        QCOMPARE(call.filter, QStringLiteral("Rich Text (*.rtf)|*.rtf|Text (*.txt)|*.txt"));
        QCOMPARE(call.defaultExt, QStringLiteral("rtf"));
        QVERIFY(call.fileName.isEmpty());

        const QByteArray saved = m_fx->pf.readFile(file);
        QVERIFY(rtf::looksLikeRtf(saved));
        // The saved RTF reads back with the same runs and formatting as kRichText, the em dash
        // included.
        QCOMPARE(describeRuns(rtf::parse(saved)), QStringLiteral("Line one|b:Bold| and |i:italic| \u2014 two"));
        QCOMPARE(w->SaveFilename(), file);
        // A later save offers the file saved last.
        QTest::mouseClick(w->cmdBtn.at(3), Qt::LeftButton);
        QCOMPARE(m_fx->prompts.fileDialogs.last().fileName, file);
    }

    void saveAsPlainText()
    {
        const QString file = QStringLiteral("C:\\Quorvane\\Out.TXT");
        // A starting name ending in ".TXT" puts the text filter first and makes "txt" the default
        // extension, whatever the case of the extension.
        frmMessage* w = showMessage(kRichText, false, false, true, file);
        QVERIFY(w);
        // The hook accepts whatever name the dialog offers, so the save goes to the starting file.
        m_fx->prompts.onFileDialog = [&](const modPrompt::FileDialogCall& call, int*) { return call.fileName; };
        QTest::mouseClick(w->cmdBtn.at(3), Qt::LeftButton);
        const modPrompt::FileDialogCall call = m_fx->prompts.fileDialogs.first();
        QCOMPARE(call.fileName, file);
        QCOMPARE(call.filter, QStringLiteral("Text (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf"));
        QCOMPARE(call.defaultExt, QStringLiteral("txt"));
        // As text, the paragraph break becomes "\r\n", formatting is dropped, and the em dash is
        // written as the single Windows-1252 byte 0x97.
        QCOMPARE(m_fx->pf.readFile(file), QByteArray("Line one\r\nBold and italic \x97 two"));
    }

    // A name too long for the system to write (its work copy adds 15 bytes to the 255 a name
    // holds) is refused with one box that says so, and the dialog comes back in the same
    // folder with the name: nothing is written, no error report offers to end the program,
    // and the window stays.
    void aNameTooLongGivesOneBoxAndTheDialogComesBack_data()
    {
        QTest::addColumn<QString>("name");
        // 237 + ".rtf" is 241 bytes, one over the 240 limit; the other rows reach 255 bytes and
        // 300 characters.
        QTest::newRow("241 bytes") << QString(237, u'a') + QStringLiteral(".rtf");
        QTest::newRow("255 bytes") << QString(251, u'b') + QStringLiteral(".txt");
        QTest::newRow("300 letters") << QString(296, u'c') + QStringLiteral(".rtf");
    }
    void aNameTooLongGivesOneBoxAndTheDialogComesBack()
    {
        QFETCH(QString, name);
        frmMessage* w = showMessage(kRichText, false, false, true);
        QVERIFY(w);
        const QString folder = QStringLiteral("C:\\Quorvane\\Out");
        m_fx->pf.makeFolder(folder);
        m_fx->prompts.onFileDialog = [&](const modPrompt::FileDialogCall&, int*) {
            // Only the first dialog returns the long name; the second returns an empty string, so
            // the retry ends as a cancel.
            return m_fx->prompts.fileDialogs.size() == 1 ? folder + u'\\' + name : QString();
        };
        QTest::mouseClick(w->cmdBtn.at(3), Qt::LeftButton);
        // The box gives the name's length and its first 60 characters followed by "...".
        QCOMPARE(m_fx->prompts.texts(),
            QStringList{QStringLiteral("The file name is too long: it has %1 characters, and a file name can have at "
                                       "most 240 (fewer with letters and signs beyond A to Z).\r\n\r\n%2...")
                            .arg(name.size())
                            .arg(name.left(60))});
        QCOMPARE(m_fx->prompts.boxes.first().title, QStringLiteral("Name Too Long"));
        QCOMPARE(m_fx->prompts.fileDialogs.size(), 2);
        QCOMPARE(m_fx->prompts.fileDialogs.at(1).folder, folder);
        QCOMPARE(m_fx->prompts.fileDialogs.at(1).fileName, name);
        QCOMPARE(m_fx->prompts.fileDialogs.at(1).filter, m_fx->prompts.fileDialogs.at(0).filter);
        QVERIFY(w->isVisible());
        // The folder is still empty and SaveFilename stays empty, so the refused name was never
        // written or remembered.
        QCOMPARE(QDir(m_fx->pf.nativeOf(folder)).entryList(QDir::Files), QStringList());
        QCOMPARE(w->SaveFilename(), QString());
    }

    // A path typed into the real Save dialog whose folder is not there is refused with one box
    // naming that folder, and the dialog comes back in the deepest folder of the path that is
    // there with the rest of the path in its name box, to be mended or cancelled: nothing is
    // written, no error report offers to end the program, and the settings' last save file
    // never names the missing path. "{C}" stands for drive C's native folder.
    void aMissingFolderGivesOneBoxAndTheDialogComesBack_data()
    {
        QTest::addColumn<QString>("typed");
        // A null "mended" means the dialog that comes back is cancelled, so only one name is
        // typed.
        QTest::addColumn<QString>("mended");  // typed into the dialog that comes back; null: cancelled
        QTest::addColumn<QString>("named");  // the folder the box names
        QTest::addColumn<QString>("backFolder");
        QTest::addColumn<QString>("backName");
        QTest::addColumn<QString>("saved");  // the file the window saved last at the end
        const QString old = QStringLiteral("C:\\Quorvane\\Out\\old.rtf");
        QTest::newRow("a folder mistyped")
            << "{C}/Quorvane/Oot/note.rtf" << QString() << "C:\\Quorvane\\Oot" << "C:\\Quorvane" << "Oot/note.rtf"
            << old;
        QTest::newRow("a folder mistyped, then mended")
            << "{C}/Quorvane/Oot/note.txt" << "Out/note.txt" << "C:\\Quorvane\\Oot" << "C:\\Quorvane"
            << "Oot/note.txt" << "C:\\Quorvane\\Out\\note.txt";
        // Pasting a full path after an existing name yields a folder named "old.rtf{C}\..." under
        // Out, which does not exist; the dialog returns in Out with the whole typed text as the
        // name.
        QTest::newRow("a path pasted after the name")
            << "old.rtf{C}/Quorvane/Out/new.rtf" << QString() << "C:\\Quorvane\\Out\\old.rtf{C}\\Quorvane\\Out"
            << "C:\\Quorvane\\Out" << "old.rtf{C}/Quorvane/Out/new.rtf" << old;
    }
    void aMissingFolderGivesOneBoxAndTheDialogComesBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QFETCH(QString, named);
        QFETCH(QString, backFolder);
        QFETCH(QString, backName);
        QFETCH(QString, saved);
        const QString old = QStringLiteral("C:\\Quorvane\\Out\\old.rtf");
        // The old file must exist and keep its "old" contents, proving the failed save never
        // touched it.
        m_fx->pf.writeFile(old, "old");
        // Both helpers put the drive-C folder in place of "{C}"; native gives the store's own path
        // form and windows, with true, the form shown to the user.
        const auto native = [&](const QString& s) { return qvtest::onDriveC(m_fx->pf, s); };
        const auto windows = [&](const QString& s) { return qvtest::onDriveC(m_fx->pf, s, true); };
        const QStringList before = QDir(m_fx->pf.nativeOf(QStringLiteral("C:\\Quorvane\\Out"))).entryList(QDir::Files);
        QStringList names{native(typed)};
        if (!mended.isNull())
            names << native(mended);
        // Drives the real Save dialogs and types the listed names into them in order.
        qvtest::RealFileDialogs user(names);
        QString savedThere;
        // The window is modal here, so the whole user session runs inside the onShown hook: save,
        // then close with button 0.
        m_fx->prompts.onShown = [&](QDialog& dlg) {
            auto& w = static_cast<frmMessage&>(dlg);
            QTest::mouseClick(w.cmdBtn.at(3), Qt::LeftButton);
            savedThere = w.SaveFilename();
            QVERIFY(w.isVisible());
            QTest::mouseClick(w.cmdBtn.at(0), Qt::LeftButton);
        };
        // Show style 1 is modal, and the starting file makes the first dialog open in Out with
        // "old.rtf" in its name box.
        modMessage::MessageForm(kRichText, QStringLiteral("Modal"), 6, false, false, true, old, 0, 0, 1);
        QCOMPARE(user.withoutKeyboard, 0);
        QCOMPARE(user.shown.size(), 2);
        QCOMPARE(user.shown.at(0).folder, m_fx->pf.nativeOf(QStringLiteral("C:\\Quorvane\\Out")));
        QCOMPARE(user.shown.at(0).name, QStringLiteral("old.rtf"));
        QCOMPARE(user.shown.at(1).folder, m_fx->pf.nativeOf(backFolder));
        QCOMPARE(user.shown.at(1).name, native(backName));
        QCOMPARE(m_fx->prompts.texts(),
            QStringList{QStringLiteral("This folder does not exist:\r\n\r\n") + windows(named)
                + QStringLiteral("\r\n\r\nCorrect the path, or choose a folder that is there.")});
        QCOMPARE(m_fx->prompts.boxes.first().title, QStringLiteral("Folder Not Found"));
        // The box names the folder, and that folder must still not exist afterwards, so no folder
        // was made along the way.
        QVERIFY(!plat::pathExists(windows(named)));
        QCOMPARE(savedThere, saved);
        QCOMPARE(
            modIniUtil::sGetStringFromIni(QStringLiteral("LastSaveFile"), QString(), QStringLiteral("MAIN")), saved);
        QStringList after = before;
        // Only a mended save adds a file to Out, found by its name after the last backslash.
        if (saved != old)
            after << saved.mid(saved.lastIndexOf(u'\\') + 1);
        after.sort();
        QCOMPARE(QDir(m_fx->pf.nativeOf(QStringLiteral("C:\\Quorvane\\Out"))).entryList(QDir::Files), after);
        QCOMPARE(m_fx->pf.readFile(old), QByteArray("old"));
    }

    // Text pasted into the window and saved as a text file follows the rule of every file the
    // program writes: a control character becomes a blank (line ends and tabs stay, as a text
    // file holds them), and a character the code page lacks is named in one box and nothing is
    // written. Rich text keeps every character.
    void pastedTextSavedAsAFile_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("file");
        // The box shown (empty: none), and the text the file reads back as (empty: no file).
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("readBack");
        const QString arrow = QString(QChar(0x2192));
        const QString refused = QStringLiteral("Bad Character: \"") + arrow
            + QStringLiteral("\" (U+2192) cannot be used: the files this text is saved in hold only Western European "
                             "characters (Windows code page 1252). Saved as Rich Text (*.rtf), the text keeps it.");
        // A leading space, U+2192 and BEL: the arrow is not in Windows-1252, so the box is shown
        // and no file is written.
        QTest::newRow("arrow and BEL, as text") << QStringLiteral(" P") + arrow + QStringLiteral("Q\u0007R")
                                                << QStringLiteral("msg.txt") << refused << QString();
        QTest::newRow("BEL, ESC and a tab, as text")
            << QStringLiteral(" P\u0007Q\u001BR\tS") << QStringLiteral("msg.txt") << QString()
            << QStringLiteral("Missing: P Q R\tS\r\nTower.bmp");
        QTest::newRow("a letter of the code page's upper half, as text")
            << QStringLiteral(" Ch\u00E2teau \u20AC") << QStringLiteral("MSG.TXT") << QString()
            << QStringLiteral("Missing: Ch\u00E2teau \u20AC\r\nTower.bmp");
        QTest::newRow("arrow, as rich text")
            << QStringLiteral(" P") + arrow + QStringLiteral("Q") << QStringLiteral("msg.rtf") << QString()
            << QStringLiteral("Missing: P") + arrow + QStringLiteral("Q|Tower.bmp");
    }
    void pastedTextSavedAsAFile()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, file);
        QFETCH(QString, box);
        QFETCH(QString, readBack);
        frmMessage* w = showMessage(QStringLiteral("Missing:\r\nTower.bmp"), false, false, true);
        QVERIFY(w);
        // The text box must be editable, or the paste below would do nothing.
        QVERIFY(!w->rtfMain->isReadOnly());
        w->rtfMain->setFocus();
        QTextCursor at = w->rtfMain->textCursor();
        at.movePosition(QTextCursor::Start);
        // The cursor goes to the end of the first line, so the pasted text lands right after
        // "Missing:".
        at.movePosition(QTextCursor::EndOfLine);
        w->rtfMain->setTextCursor(at);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(w->rtfMain, Qt::Key_V, Qt::ControlModifier);
        const QString path = QStringLiteral("C:\\Quorvane\\") + file;
        m_fx->prompts.onFileDialog = [&](const modPrompt::FileDialogCall&, int*) { return path; };
        QTest::mouseClick(w->cmdBtn.at(3), Qt::LeftButton);
        QStringList shown;
        for (const modPrompt::MsgBoxCall& b : std::as_const(m_fx->prompts.boxes))
            shown << b.title + QStringLiteral(": ") + b.text;
        QCOMPARE(shown, box.isEmpty() ? QStringList() : QStringList{box});
        // An empty readBack means the save was refused: no file and no remembered name.
        if (readBack.isEmpty()) {
            QVERIFY(!plat::pathExists(path));
            QVERIFY(w->SaveFilename().isEmpty());
            return;
        }
        const QByteArray saved = m_fx->pf.readFile(path);
        if (file.endsWith(QLatin1String(".rtf"))) {
            QStringList paragraphs;
            for (const rtf::Paragraph& p : rtf::parse(saved).paragraphs) {
                QString text;
                for (const rtf::Run& r : p.runs)
                    text += r.text;
                paragraphs << text;
            }
            QCOMPARE(paragraphs.join(u'|'), readBack);
        } else {
            // Text files are read back from Windows-1252, so the comparison is on characters
            // rather than bytes.
            QCOMPARE(plat::fromCp1252(saved), readBack);
        }
        QCOMPARE(w->SaveFilename(), path);
    }

    void cancelledSaveWritesNothing()
    {
        const QString file = QStringLiteral("C:\\Quorvane\\kept.rtf");
        frmMessage* w = showMessage(kRichText, false, false, true, file);
        QVERIFY(w);
        // No onFileDialog handler is set, so the dialog is expected to come back without a choice;
        // the window keeps its given file name.
        QTest::mouseClick(w->cmdBtn.at(3), Qt::LeftButton);
        QCOMPARE(m_fx->prompts.fileDialogs.size(), 1);
        QVERIFY(!plat::pathExists(file));
        QCOMPARE(w->SaveFilename(), file);
    }

    void failedSaveIsReported()
    {
        frmMessage* w = showMessage(kRichText, false, false, true, QStringLiteral("C:\\Quorvane\\old.rtf"));
        QVERIFY(w);
        m_fx->pf.writeFile(QStringLiteral("C:\\Quorvane\\full.rtf"), "earlier");
        // The write fault hits only paths ending in "full.rtf", so the failure is reported as an
        // error from SaveMessage.
        plat::setWriteFaultForTests([](const QString& native) { return native.endsWith(QLatin1String("full.rtf")); });
        m_fx->prompts.onFileDialog
            = [](const modPrompt::FileDialogCall&, int*) { return QStringLiteral("C:\\Quorvane\\full.rtf"); };
        QTest::mouseClick(w->cmdBtn.at(3), Qt::LeftButton);
        QCOMPARE(m_fx->prompts.boxes.size(), 1);
        QVERIFY(m_fx->prompts.boxes.first().text.startsWith(QStringLiteral("Location   [frmMessage.SaveMessage]")));
        // The earlier contents survive a failed write, and SaveFilename keeps the starting file
        // rather than the one that failed.
        QCOMPARE(m_fx->pf.readFile(QStringLiteral("C:\\Quorvane\\full.rtf")), QByteArray("earlier"));
        QCOMPARE(w->SaveFilename(), QStringLiteral("C:\\Quorvane\\old.rtf"));
    }

    void lastSaveFileIsRemembered()
    {
        const QString key = QStringLiteral("LastSaveFile");
        const QString main = QStringLiteral("MAIN");
        // With no file name the setting is left unset, so the default "none" comes back.
        showMessage(QStringLiteral("x"), false, false, true);
        QCOMPARE(modIniUtil::sGetStringFromIni(key, QStringLiteral("none"), main), QStringLiteral("none"));
        // Modeless: right after it is shown.
        showMessage(QStringLiteral("x"), false, false, true, QStringLiteral("C:\\Quorvane\\first.txt"));
        QCOMPARE(modIniUtil::sGetStringFromIni(key, QString(), main), QStringLiteral("C:\\Quorvane\\first.txt"));
        // The private slots are called directly to start the modal half with a fresh fixture and
        // no open windows.
        cleanup();
        init();

        // Modal: the file saved while it was open.
        m_fx->prompts.onFileDialog
            = [](const modPrompt::FileDialogCall&, int*) { return QStringLiteral("C:\\Quorvane\\chosen.rtf"); };
        // The modal run happens inside onModal: save to the path the file dialog returns, close,
        // and report Rejected.
        m_fx->prompts.onModal = [](QDialog& dlg) {
            auto& w = static_cast<frmMessage&>(dlg);
            QTest::mouseClick(w.cmdBtn.at(3), Qt::LeftButton);
            QTest::mouseClick(w.cmdBtn.at(0), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        modMessage::MessageForm(kRichText, QStringLiteral("Modal"), 6, false, false, true, QString(), 0, 0, 1);
        QCOMPARE(modIniUtil::sGetStringFromIni(key, QString(), main), QStringLiteral("C:\\Quorvane\\chosen.rtf"));
        QVERIFY(plat::pathExists(QStringLiteral("C:\\Quorvane\\chosen.rtf")));
        // The busy cursor is gone once the modal call has returned.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Message after message, the window's buttons show the same pictures: drawn once, they
    // add nothing to Qt's pixmap cache for each message shown.
    void repeatedMessagesReuseTheirPictures()
    {
        QList<QList<qint64>> seen;
        m_fx->prompts.onModal = [&seen](QDialog& dlg) {
            auto& w = static_cast<frmMessage&>(dlg);
            // Painted as the user sees it, which puts the buttons' pictures through the cache.
            w.grab();
            QList<qint64> keys;
            for (QToolButton* b : std::as_const(w.cmdBtn))
                keys << b->icon().pixmap(b->iconSize()).cacheKey();
            // Five keys per message: the four buttons in cmdBtn order, then the 32-pixel window
            // icon.
            keys << w.windowIcon().pixmap(QSize(32, 32)).cacheKey();
            seen << keys;
            QTest::mouseClick(w.cmdBtn.at(0), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        for (int i = 0; i < 3; ++i)
            modMessage::MessageForm(QStringLiteral("SET:  Test\r\nFILE: C:\\CC2\\test.mnu"),
                QStringLiteral("Missing Pictures"), 0, false, false, true, QString(), 0, 0, 1);
        QCOMPARE(seen.size(), 3);
        // Close (0) and Save (3) are shown, so their pictures must be real pixmaps with a nonzero
        // cache key.
        QVERIFY(seen[0][0] != 0 && seen[0][3] != 0);
        // Equal keys on later messages mean the same pixmaps were used again rather than drawn
        // anew.
        QCOMPARE(seen[1], seen[0]);
        QCOMPARE(seen[2], seen[0]);
    }

    void aboutButtonShowsTheAboutBoxModally()
    {
        frmMessage* w = showMessage(QStringLiteral("x"), true, false, false);
        QVERIFY(w);
        QString shown;
        m_fx->prompts.onModal = [&](QDialog& dlg) {
            // Only the About box is recorded; any other modal dialog is simply rejected.
            if (qobject_cast<frmAbout*>(&dlg))
                shown = dlg.windowTitle();
            return int(QDialog::Rejected);
        };
        // Button 1 is About; the message window stays open after the About box closes.
        QTest::mouseClick(w->cmdBtn.at(1), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("About Quorvane 1.3.2"));
        QVERIFY(w->isVisible());
    }
};

// Builds a QApplication-based main that runs every private slot of TestFrmMessage, calling init
// and cleanup around each test.
QTEST_MAIN(TestFrmMessage)
#include "tst_frmMessage.moc"
