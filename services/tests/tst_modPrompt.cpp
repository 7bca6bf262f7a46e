#include "services/modPrompt.h"
#include "testsupport/filedialogs.h"
#include "testsupport/qvtest.h"

#include "platform/fileops.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

using namespace modPrompt;

namespace {

QMessageBox* openBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// The window a box or dialog belongs to, as the desktop learns it: the window it is a
// transient window of.
QWidget* ownerOf(const QWidget* window)
{
    const QWindow* parent = window && window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
    if (!parent)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == parent)
            return w;
    return nullptr;
}

QWidget* keyTarget(QMessageBox* box)
{
    QWidget* focus = box->focusWidget();
    return focus ? focus : box;
}

// What happened to the real box while it was open.
struct Seen {
    bool opened = false;
    bool openAfterEsc = false;
    bool openAfterClose = false;
    bool closeButton = true;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget* owner = nullptr;
    Qt::WindowFlags flags;
    bool enabled = false;
};

// Runs the real box once the modal loop has started, then acts on it.
int runBox(int style, const std::function<void(QMessageBox*, Seen&)>& act, Seen& seen)
{
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openBox();
        if (!box)
            return;
        seen.opened = true;
        seen.closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        seen.icon = box->icon();
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.owner = ownerOf(box);
        seen.flags = box->windowFlags();
        seen.enabled = box->isEnabled();
        act(box, seen);
    });
    // Should the box stay open (not found, or a button not clicked), end it rather than
    // wait; the checks on what was seen then fail.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QMessageBox* box = openBox())
            box->done(-1);
    });
    watchdog.start(10000);
    return msgBox(QStringLiteral("Continue program? "), style, QStringLiteral("Quorvane 1.3.2"));
}

// Esc (when asked), then the close box, then the given button, as long as the box stays open.
void escCloseThenClick(QMessageBox* box, Seen& seen, bool sendEsc, QMessageBox::StandardButton button)
{
    if (sendEsc)
        QTest::keyClick(keyTarget(box), Qt::Key_Escape);
    seen.openAfterEsc = box->isVisible();
    if (!seen.openAfterEsc)
        return;
    box->close();
    seen.openAfterClose = box->isVisible();
    if (!seen.openAfterClose)
        return;
    box->button(button)->click();
}

// What the real file dialog was handed, seen while it was open, and the boxes it showed.
struct SeenDialog {
    bool opened = false;
    int acceptMode = -1;
    int fileMode = -1;
    bool confirmsOverwrite = false;
    QString directory;
    QStringList boxes;
};

// Answers a box the file dialog shows itself: Yes where it asks, else its only button.
void answerDialogBox(SeenDialog& seen)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    seen.boxes << box->text();
    if (QAbstractButton* yes = box->button(QMessageBox::Yes))
        yes->click();
    else if (!box->buttons().isEmpty())
        box->buttons().first()->click();
}

// Runs the real file dialog (the widget one, as on a desktop without a native dialog) for
// call; once its modal loop runs, types name into its file name box and presses Return, as
// a user does. A box the dialog or the program opens then is answered from that box's own
// loop; a dialog still open after that, or shown again, is cancelled, and anything still open
// after ten seconds is ended, so the test cannot hang.
QString runFileDialog(const FileDialogCall& call, const QString& name, SeenDialog& seen)
{
    QTimer boxes;
    boxes.setInterval(0);
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        answerDialogBox(seen);
        auto* again = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (again && seen.opened && again->isVisible())
            again->reject();
    });
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        seen.opened = true;
        seen.acceptMode = dlg->acceptMode();
        seen.fileMode = dlg->fileMode();
        seen.confirmsOverwrite = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
        seen.directory = dlg->directory().absolutePath();
        auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit) {
            boxes.start();
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        if (dlg->isVisible())
            dlg->reject();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            open->done(-1);
    });
    watchdog.start(10000);
    return fileDialog(call);
}

}  // namespace

class TestModPrompt : public QObject
{
    Q_OBJECT

private slots:
    void aQuestionWithoutCancelIsAnsweredOnlyByItsButtons_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("sendEsc");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("expected");
        const int errorReport = vbSystemModal + vbCritical + vbYesNo;
        QTest::newRow("error report, Esc and close box") << errorReport << true << int(QMessageBox::Yes) << int(vbYes);
        QTest::newRow("error report, close box") << errorReport << false << int(QMessageBox::Yes) << int(vbYes);
        QTest::newRow("yes/no, No default")
            << (vbQuestion + vbYesNo + vbDefaultButton2) << true << int(QMessageBox::Yes) << int(vbYes);
        QTest::newRow("abort/retry/ignore")
            << (vbCritical + vbAbortRetryIgnore) << true << int(QMessageBox::Retry) << int(vbRetry);
    }
    void aQuestionWithoutCancelIsAnsweredOnlyByItsButtons()
    {
        QFETCH(int, style);
        QFETCH(bool, sendEsc);
        QFETCH(int, button);
        QFETCH(int, expected);
        Seen seen;
        const int answer = runBox(
            style,
            [sendEsc, button](
                QMessageBox* box, Seen& s) { escCloseThenClick(box, s, sendEsc, QMessageBox::StandardButton(button)); },
            seen);
        QVERIFY(seen.opened);
        QVERIFY(seen.openAfterEsc);
        QVERIFY(seen.openAfterClose);
        QCOMPARE(answer, expected);
        QVERIFY(!seen.closeButton);
    }

    void escAndTheCloseBoxStillAnswerWhereTheHostLetsThem_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("useEsc");
        QTest::addColumn<int>("expected");
        QTest::newRow("yes/no/cancel, Esc") << int(vbYesNoCancel) << true << int(vbCancel);
        QTest::newRow("yes/no/cancel, close box") << int(vbYesNoCancel) << false << int(vbCancel);
        QTest::newRow("ok/cancel, Esc") << int(vbOKCancel) << true << int(vbCancel);
        QTest::newRow("retry/cancel, close box") << int(vbRetryCancel) << false << int(vbCancel);
        QTest::newRow("ok only, Esc") << int(vbInformation) << true << int(vbOK);
        QTest::newRow("ok only, close box") << int(vbCritical) << false << int(vbOK);
    }
    void escAndTheCloseBoxStillAnswerWhereTheHostLetsThem()
    {
        QFETCH(int, style);
        QFETCH(bool, useEsc);
        QFETCH(int, expected);
        Seen seen;
        const int answer = runBox(
            style,
            [useEsc](QMessageBox* box, Seen&) {
                if (useEsc)
                    QTest::keyClick(keyTarget(box), Qt::Key_Escape);
                else
                    box->close();
                // Should the box still be open, end it with a button that is not expected.
                if (box->isVisible())
                    box->buttons().last()->click();
            },
            seen);
        QVERIFY(seen.opened);
        QVERIFY(seen.closeButton);
        QCOMPARE(answer, expected);
    }

    void enterPicksTheDefaultButton_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << (vbQuestion + vbYesNo) << int(QMessageBox::Yes) << int(vbYes);
        QTest::newRow("second") << (vbQuestion + vbYesNo + vbDefaultButton2) << int(QMessageBox::No) << int(vbNo);
        QTest::newRow("third") << (vbYesNoCancel + vbDefaultButton3) << int(QMessageBox::Cancel) << int(vbCancel);
        QTest::newRow("beyond the buttons") << (vbOKOnly + vbDefaultButton2) << int(QMessageBox::Ok) << int(vbOK);
    }
    void enterPicksTheDefaultButton()
    {
        QFETCH(int, style);
        QFETCH(int, defaultButton);
        QFETCH(int, expected);
        Seen seen;
        const int answer = runBox(
            style, [](QMessageBox* box, Seen&) { QTest::keyClick(box, Qt::Key_Return); }, seen);
        QVERIFY(seen.opened);
        QCOMPARE(int(seen.defaultButton), defaultButton);
        QCOMPARE(answer, expected);
    }

    void theStyleChoosesTheIcon_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::newRow("none") << int(vbOKOnly) << int(QMessageBox::NoIcon);
        QTest::newRow("critical") << (vbSystemModal + vbCritical) << int(QMessageBox::Critical);
        QTest::newRow("question") << int(vbQuestion) << int(QMessageBox::Question);
        QTest::newRow("exclamation") << int(vbExclamation) << int(QMessageBox::Warning);
        QTest::newRow("information") << int(vbInformation) << int(QMessageBox::Information);
        QTest::newRow("question, yes/no, second default") << 292 << int(QMessageBox::Question);
    }
    void theStyleChoosesTheIcon()
    {
        QFETCH(int, style);
        QFETCH(int, icon);
        Seen seen;
        runBox(
            style, [](QMessageBox* box, Seen&) { box->buttons().first()->click(); }, seen);
        QVERIFY(seen.opened);
        QCOMPARE(int(seen.icon), icon);
    }

    void theBoxBelongsToTheWindowInFrontAndIsADialog_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("ok only") << int(vbExclamation) << true;
        QTest::newRow("yes/no/cancel") << int(vbYesNoCancel) << true;
        QTest::newRow("error report") << (vbSystemModal + vbCritical + vbYesNo) << false;
    }
    void theBoxBelongsToTheWindowInFrontAndIsADialog()
    {
        QFETCH(int, style);
        QFETCH(bool, closeButton);
        QWidget window;
        window.setObjectName(QStringLiteral("frmMain"));
        window.setGeometry(300, 200, 400, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Seen seen;
        runBox(
            style, [](QMessageBox* box, Seen&) { box->buttons().first()->click(); }, seen);
        QVERIFY(seen.opened);
        QCOMPARE(seen.owner, &window);
        QCOMPARE(seen.flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(seen.flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(seen.flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!seen.flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!seen.flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(seen.flags.testFlag(Qt::WindowCloseButtonHint), closeButton);
        QVERIFY(seen.enabled);
    }

    void withNoWindowInFrontTheBoxHasNoOwner()
    {
        Seen seen;
        runBox(
            vbInformation, [](QMessageBox* box, Seen&) { box->buttons().first()->click(); }, seen);
        QVERIFY(seen.opened);
        QCOMPARE(seen.owner, nullptr);
    }

    // The window a box and a modal dialog belong to, as the real ones are handed it, and as a
    // test's handler sees it: the desktop keeps each above its window, centred there, and
    // brings that window forward with it. The window the question is about (AskingAbout)
    // rather than the one the user works in; a disabled window still, with the box or dialog
    // itself enabled (the main window during a set load or a scan: a box of no window falls
    // behind it on a Wayland desktop, and the program looks frozen); the window of the box
    // just answered while the desktop has handed the keyboard to no window yet.
    void aBoxAndADialogBelongToTheWindowTheQuestionIsAbout_data()
    {
        QTest::addColumn<QString>("about");  // the window AskingAbout names, if any
        QTest::addColumn<bool>("mainEnabled");
        QTest::addColumn<QString>("active");  // the window the user works in, if any
        QTest::addColumn<bool>("afterABox");  // another box answered just before
        QTest::addColumn<QString>("owner");
        QTest::newRow("the window the user works in") << "none" << true << "main" << false << "main";
        QTest::newRow("a list asked about from the main window") << "list" << true << "main" << false << "list";
        QTest::newRow("the main window disabled for an operation") << "none" << false << "main" << false << "main";
        QTest::newRow("a list asked about from the disabled main window")
            << "list" << false << "main" << false << "list";
        QTest::newRow("a window asked about that is not shown") << "hidden" << true << "main" << false << "main";
        QTest::newRow("a modal dialog in front owns what it asks") << "list" << true << "dialog" << false << "dialog";
        QTest::newRow("right after another box") << "none" << true << "list" << true << "list";
        QTest::newRow("no window shown") << "none" << true << "none" << false << "none";
    }
    void aBoxAndADialogBelongToTheWindowTheQuestionIsAbout()
    {
        QFETCH(QString, about);
        QFETCH(bool, mainEnabled);
        QFETCH(QString, active);
        QFETCH(bool, afterABox);
        QFETCH(QString, owner);
        QWidget main;
        main.setObjectName(QStringLiteral("main"));
        main.setGeometry(100, 100, 500, 400);
        QWidget list(nullptr, Qt::Window);
        list.setObjectName(QStringLiteral("list"));
        list.setGeometry(700, 300, 300, 300);
        QWidget hidden(nullptr, Qt::Window);
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("dialog"));
        dialog.setGeometry(200, 600, 250, 150);
        dialog.setModal(true);
        const QHash<QString, QWidget*> windows{{QStringLiteral("main"), &main}, {QStringLiteral("list"), &list},
            {QStringLiteral("hidden"), &hidden}, {QStringLiteral("dialog"), &dialog}};
        if (active != QLatin1String("none")) {
            main.show();
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            QWidget* front = windows.value(active);
            front->show();
            front->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(front));
        }
        main.setEnabled(mainEnabled);
        QWidget* const want = windows.value(owner);
        std::optional<AskingAbout> asking;
        if (about != QLatin1String("none"))
            asking.emplace(windows.value(about));
        if (afterABox) {
            Seen first;
            runBox(
                vbInformation, [](QMessageBox* box, Seen&) { box->buttons().first()->click(); }, first);
            QCOMPARE(first.owner, want);
        }

        // What a test's handler is told.
        QObject* told = nullptr;
        setMsgBoxHandler([&told](const MsgBoxCall& call) {
            told = call.owner.data();
            return int(vbNo);
        });
        msgBox(QStringLiteral("Do you really want to close this form?"), vbYesNo + vbQuestion);
        setMsgBoxHandler({});
        QCOMPARE(told, static_cast<QObject*>(want));

        // The real box.
        Seen seen;
        QRect placed;
        const int answer = runBox(
            vbYesNo + vbQuestion,
            [&placed](QMessageBox* box, Seen&) {
                placed = box->frameGeometry();
                box->button(QMessageBox::No)->click();
            },
            seen);
        QVERIFY(seen.opened);
        QCOMPARE(seen.owner, want);
        QVERIFY(seen.enabled);
        QCOMPARE(answer, int(vbNo));
        if (want)
            QVERIFY2(want->frameGeometry().contains(placed.center()),
                qPrintable(QStringLiteral("the box at %1,%2").arg(placed.center().x()).arg(placed.center().y())));

        // A modal dialog without a parent of its own.
        QDialog question;
        question.resize(160, 90);
        QWidget* dialogOwner = nullptr;
        bool dialogEnabled = false;
        QRect dialogPlaced;
        Qt::WindowModality modality = Qt::NonModal;
        QTimer::singleShot(0, &question, [&] {
            dialogOwner = ownerOf(&question);
            dialogEnabled = question.isEnabled();
            dialogPlaced = question.frameGeometry();
            modality = question.windowModality();
            question.reject();
        });
        showModal(question);
        QCOMPARE(dialogOwner, want);
        QVERIFY(dialogEnabled);
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY(question.parentWidget() == nullptr);
        if (want)
            QVERIFY(want->frameGeometry().contains(dialogPlaced.center()));
    }

    // Once the box is answered the window it belongs to has the keyboard again, also a tool
    // window over the main window (which a window manager would rather hand it to).
    void theWindowTheBoxBelongsToHasTheKeyboardAgain()
    {
        QWidget main;
        main.setGeometry(300, 200, 400, 300);
        main.show();
        QWidget tool(&main, Qt::Tool);
        tool.setGeometry(350, 250, 150, 80);
        tool.show();
        tool.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tool));
        Seen seen;
        runBox(
            vbCritical, [](QMessageBox* box, Seen&) { QTest::keyClick(keyTarget(box), Qt::Key_Return); }, seen);
        QVERIFY(seen.opened);
        QCOMPARE(seen.owner, &tool);
        QTRY_COMPARE(QGuiApplication::focusWindow(), tool.windowHandle());
    }

    // A question's own words on its buttons, left to right; the answers stay the style's,
    // and Cancel stays what Esc picks.
    void buttonsCarryTheQuestionsOwnWords_data()
    {
        QTest::addColumn<bool>("clickFirst");
        QTest::addColumn<int>("expected");
        QTest::newRow("Save anyway") << true << int(vbOK);
        QTest::newRow("Esc") << false << int(vbCancel);
    }
    void buttonsCarryTheQuestionsOwnWords()
    {
        QFETCH(bool, clickFirst);
        QFETCH(int, expected);
        QStringList texts;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = openBox();
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons())
                texts << b->text();
            if (clickFirst)
                box->button(QMessageBox::Ok)->click();
            else
                QTest::keyClick(keyTarget(box), Qt::Key_Escape);
        });
        const int answer
            = msgBox(QStringLiteral("FILE: C:\\CC2\\fcw32.mnu"), vbOKCancel + vbExclamation + vbDefaultButton2,
                QString(), {QStringLiteral("Save anyway"), QStringLiteral("Cancel")});
        texts.sort();
        QCOMPARE(texts, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Save anyway")}));
        QCOMPARE(answer, expected);
    }

    // The real dialog gets the call's mode: a file to write opens a save dialog that takes a
    // name not there yet, asking before an old one only when the call says so; a file to
    // read opens an open dialog, which finds no file under a new name.
    void theRealFileDialogOpensInTheCallsMode_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("confirmOverwrite");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("acceptMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("boxes");  // boxes the dialog or the program showed
        QTest::addColumn<QString>("chosen");
        const int save = QFileDialog::AcceptSave;
        const int open = QFileDialog::AcceptOpen;
        const int any = QFileDialog::AnyFile;
        const int existing = QFileDialog::ExistingFile;
        QTest::newRow("save, a new name") << true << true << "new" << save << any << 0 << "C:\\Lists\\new.qmf";
        QTest::newRow("save, an old name, asked")
            << true << true << "old.qmf" << save << any << 1 << "C:\\Lists\\old.qmf";
        QTest::newRow("save, an old name, not asked")
            << true << false << "old.qmf" << save << any << 0 << "C:\\Lists\\old.qmf";
        QTest::newRow("save without the question, a new name")
            << true << false << "new" << save << any << 0 << "C:\\Lists\\new.qmf";
        QTest::newRow("open, an old name")
            << false << true << "old.qmf" << open << existing << 0 << "C:\\Lists\\old.qmf";
        // Refused with the program's box (not Qt's own), the dialog back where it was.
        QTest::newRow("open, a new name") << false << true << "new.qmf" << open << existing << 1 << "";
    }
    void theRealFileDialogOpensInTheCallsMode()
    {
        QFETCH(bool, save);
        QFETCH(bool, confirmOverwrite);
        QFETCH(QString, typed);
        QFETCH(int, acceptMode);
        QFETCH(int, fileMode);
        QFETCH(int, boxes);
        QFETCH(QString, chosen);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\Lists\\old.qmf"), "x");
        const bool nativeDialogs = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FileDialogCall call;
        call.save = save;
        call.confirmOverwrite = confirmOverwrite;
        call.caption = QStringLiteral("QVN Command Files");
        call.folder = QStringLiteral("C:\\Lists");
        call.filter = QStringLiteral("QVN Menu Fragment (*.qmf)|*.qmf|All Files (*.*)|*.*");
        call.defaultExt = QStringLiteral("qmf");
        SeenDialog seen;
        const QString result = runFileDialog(call, typed, seen);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !nativeDialogs);
        QVERIFY(seen.opened);
        QCOMPARE(seen.acceptMode, acceptMode);
        QCOMPARE(seen.fileMode, fileMode);
        if (save)
            QCOMPARE(seen.confirmsOverwrite, confirmOverwrite);
        QCOMPARE(seen.directory, pf.nativeOf(QStringLiteral("C:\\Lists")));
        QCOMPARE(seen.boxes.size(), boxes);
        QCOMPARE(result, chosen);
        // Choosing a file writes nothing: the old file is as it was, the new one not made.
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Lists\\old.qmf")), QByteArray("x"));
        QVERIFY(!QFileInfo::exists(pf.nativeOf(QStringLiteral("C:\\Lists\\new.qmf"))));
    }

    // A name typed into the real save dialog that is too long for the system to write (the
    // work copy a file is written through adds 15 bytes to the 255 a name holds) is refused
    // with one box that says so, and the dialog comes back at once in the same folder with
    // the name typed, to be shortened or cancelled; a name that fits comes back as chosen,
    // and so does any name an open dialog gives (a file that is there).
    void aNameTooLongBringsTheRealDialogBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("241 bytes") << QString(237, u'a') + QStringLiteral(".qmf") << 2 << QString();
        QTest::newRow("two-byte letters, 242 bytes")
            << QString(119, QChar(0x00E9)) + QStringLiteral(".qmf") << 2 << QString();
        QTest::newRow("240 bytes") << QString(236, u'b') + QStringLiteral(".qmf") << 1
                                   << QStringLiteral("C:\\Lists\\") + QString(236, u'b') + QStringLiteral(".qmf");
    }
    void aNameTooLongBringsTheRealDialogBack()
    {
        QFETCH(QString, typed);
        QFETCH(int, dialogs);
        QFETCH(QString, chosen);
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\Lists"));
        const bool nativeDialogs = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FileDialogCall call;
        call.save = true;
        call.caption = QStringLiteral("QVN Command Files");
        call.folder = QStringLiteral("C:\\Lists");
        call.filter = QStringLiteral("QVN Menu Fragment (*.qmf)|*.qmf|All Files (*.*)|*.*");
        call.defaultExt = QStringLiteral("qmf");
        // Each dialog as it opens: the first is given the name and Return, a later one is
        // looked at and cancelled; each box is read and closed with its button.
        QList<QPair<QString, QString>> shown;  // each dialog's folder and name box
        QStringList boxes;
        bool busy = false;
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (busy)
                return;
            busy = true;
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dlg = qobject_cast<QFileDialog*>(modal); dlg && dlg->isVisible()) {
                auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                shown.append({dlg->directory().absolutePath(), edit ? edit->text() : QString()});
                if (shown.size() == 1 && edit) {
                    edit->setText(typed);
                    QTest::keyClick(edit, Qt::Key_Return);
                } else {
                    dlg->reject();
                }
            } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
                boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
                box->buttons().first()->click();
            }
            busy = false;
        });
        user.start();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->done(-1);
        });
        watchdog.start(20000);
        const QString result = fileDialog(call);
        user.stop();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !nativeDialogs);
        QCOMPARE(result, chosen);
        QCOMPARE(shown.size(), dialogs);
        QCOMPARE(shown.at(0).first, pf.nativeOf(QStringLiteral("C:\\Lists")));
        if (dialogs == 1) {
            QCOMPARE(boxes, QStringList());
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(QStringLiteral("Name Too Long: The file name is too long: it has %1 "
                                                         "characters, and a file name can have at most 240")
                                              .arg(typed.size())),
            qPrintable(boxes.first()));
        QCOMPARE(shown.at(1).first, pf.nativeOf(QStringLiteral("C:\\Lists")));
        QCOMPARE(shown.at(1).second, typed);
        QVERIFY(QDir(pf.nativeOf(QStringLiteral("C:\\Lists"))).isEmpty());
    }

    // A path typed into the real save dialog whose folder is not there (a mistyped folder, a
    // path pasted after the name the box held) is refused with one box naming that folder,
    // and the dialog comes back in the deepest folder of the path that is there, its name box
    // holding the rest of the path as typed, to be mended or cancelled. No folder is made.
    // "{C}" stands for drive C's native folder.
    void aMissingFolderBringsTheRealDialogBack_data()
    {
        QTest::addColumn<QString>("preset");  // the name the dialog is opened with
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mended");  // typed into the dialog that comes back; null: cancelled
        QTest::addColumn<QString>("named");  // the folder the box names
        QTest::addColumn<QString>("backFolder");
        QTest::addColumn<QString>("backName");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a folder mistyped, then mended")
            << QString() << "{C}/CC2/Sytem/essai.mnu" << "System/essai.mnu" << "C:\\CC2\\Sytem" << "C:\\CC2"
            << "Sytem/essai.mnu" << "C:\\CC2\\System\\essai.mnu";
        QTest::newRow("a path pasted after the name, then the name taken away")
            << "essai.mnu" << "essai.mnu{C}/Other/x.mnu" << "{C}/Other/x.mnu" << "C:\\Lists\\essai.mnu{C}\\Other"
            << "C:\\Lists" << "essai.mnu{C}/Other/x.mnu" << "C:\\Other\\x.mnu";
        QTest::newRow("two missing folders, cancelled")
            << QString() << "{C}/New/Sub/a.mnu" << QString() << "C:\\New\\Sub" << "C:\\" << "New/Sub/a.mnu"
            << QString();
    }
    void aMissingFolderBringsTheRealDialogBack()
    {
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QFETCH(QString, named);
        QFETCH(QString, backFolder);
        QFETCH(QString, backName);
        QFETCH(QString, chosen);
        qvtest::ProgramFolder pf;
        for (const char* folder : {"C:\\Lists", "C:\\CC2\\System", "C:\\Other"})
            pf.makeFolder(QLatin1String(folder));
        const auto native = [&](const QString& s) { return qvtest::onDriveC(pf, s); };
        const auto windows = [&](const QString& s) { return qvtest::onDriveC(pf, s, true); };
        FileDialogCall call;
        call.save = true;
        call.caption = QStringLiteral("QVN Command Files");
        call.folder = QStringLiteral("C:\\Lists");
        call.fileName = preset;
        call.filter = QStringLiteral("CC2 Menu (*.mnu)|*.mnu|All Files (*.*)|*.*");
        call.defaultExt = QStringLiteral("mnu");
        QStringList names{native(typed)};
        if (!mended.isNull())
            names << native(mended);
        qvtest::RealFileDialogs user(names);
        const QString result = fileDialog(call);
        QCOMPARE(result, chosen);
        QCOMPARE(user.boxes,
            QStringList{QStringLiteral("Folder Not Found: This folder does not exist:\r\n\r\n") + windows(named)
                + QStringLiteral("\r\n\r\nCorrect the path, or choose a folder that is there.")});
        QCOMPARE(user.withoutKeyboard, 0);
        QCOMPARE(user.shown.size(), 2);
        QCOMPARE(user.shown.at(0).folder, pf.nativeOf(QStringLiteral("C:\\Lists")));
        QCOMPARE(user.shown.at(1).folder, QDir(pf.nativeOf(backFolder)).absolutePath());
        QCOMPARE(user.shown.at(1).name, native(backName));
        QVERIFY(user.shown.at(1).save);
        QVERIFY(!plat::pathExists(windows(named)));
    }

    // In the real dialog for files to read, a typed file that is not there, or one in a folder
    // that is not there, gets the program's one box, not Qt's own (which names the file alone
    // and keeps the dialog where it was), and the dialog comes back in the deepest folder that
    // is there with the rest of the path typed; a file that is there is taken as it was.
    void anOpenDialogGivesItsOwnBoxInTheRealDialog_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");  // "" for none
        QTest::addColumn<QString>("backFolder");
        QTest::addColumn<QString>("backName");
        QTest::addColumn<QString>("chosen");
        const QString file = QStringLiteral(
            "File Not Found: This file does not exist:\r\n\r\nC:\\Pics\\Zed.bmp\r\n\r\nCorrect the path, or choose a "
            "file that is there.");
        for (const bool multi : {false, true}) {
            const char* how = multi ? ", several files allowed" : "";
            QTest::addRow("a file not there%s", how)
                << multi << "{C}/Pics/Zed.bmp" << file << "C:\\Pics" << "Zed.bmp" << QString();
            QTest::addRow("a folder not there%s", how)
                << multi << "{C}/Pix/Zed.bmp"
                << "Folder Not Found: This folder does not exist:\r\n\r\nC:\\Pix\r\n\r\nCorrect the path, or "
                   "choose a folder that is there."
                << "C:\\" << "Pix/Zed.bmp" << QString();
            QTest::addRow("a file there%s", how)
                << multi << "{C}/Pics/Arc.bmp" << QString() << QString() << QString() << "C:\\Pics\\Arc.bmp";
        }
        // Qt's dialog takes from several names typed only those it finds in its folder, and a
        // missing one would be dropped without a word.
        QTest::newRow("several typed, one not there")
            << true << "\"Arc.bmp\" \"Zed.bmp\"" << file << "C:\\Pics" << "\"Arc.bmp\" \"Zed.bmp\"" << QString();
        QTest::newRow("several typed without their ending, one not there")
            << true << "\"Arc\" \"Zed\"" << file << "C:\\Pics" << "\"Arc.bmp\" \"Zed.bmp\"" << QString();
        QTest::newRow("several typed, one a path not there")
            << true << "\"Arc.bmp\" \"{C}/Pics/Zed.bmp\"" << file << "C:\\Pics" << "\"Arc.bmp\" \"Zed.bmp\""
            << QString();
        QTest::newRow("several typed, all there")
            << true << "\"Arc.bmp\" \"Bay.bmp\"" << QString() << QString() << QString()
            << QStringLiteral("C:\\Pics") + QChar(0) + QStringLiteral("Arc.bmp") + QChar(0) + QStringLiteral("Bay.bmp");
    }
    void anOpenDialogGivesItsOwnBoxInTheRealDialog()
    {
        QFETCH(bool, multi);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, backFolder);
        QFETCH(QString, backName);
        QFETCH(QString, chosen);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\Pics\\Arc.bmp"), "x");
        pf.writeFile(QStringLiteral("C:\\Pics\\Bay.bmp"), "x");
        const auto native = [&](const QString& s) { return qvtest::onDriveC(pf, s); };
        FileDialogCall call;
        call.caption = QStringLiteral("Add Icons");
        call.folder = QStringLiteral("C:\\Pics");
        call.filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
        call.defaultExt = QStringLiteral("bmp");
        call.multiSelect = multi;
        // The first answer only: a dialog that comes back is cancelled.
        qvtest::RealFileDialogs user({native(typed)});
        const QString result = fileDialog(call);
        QCOMPARE(user.withoutKeyboard, 0);
        if (box.isEmpty()) {
            QCOMPARE(result, chosen);
            QCOMPARE(user.boxes, QStringList());
            QCOMPARE(user.shown.size(), 1);
            return;
        }
        QCOMPARE(result, QString());
        QCOMPARE(user.boxes, QStringList{box});
        QCOMPARE(user.shown.size(), 2);
        QCOMPARE(user.shown.at(1).folder, QDir(pf.nativeOf(backFolder)).absolutePath());
        QCOMPARE(user.shown.at(1).name, native(backName));
        QVERIFY(!user.shown.at(1).save);
    }

    // A Windows path typed into the real dialog, as the program shows its paths, is a name
    // holding "\" on this system, which no file of the program can hold: one box says so, and
    // the dialog comes back in the folder it showed with the name as typed, to be mended,
    // instead of the dialog ending with nothing chosen or opening the root folder.
    void aWindowsPathTypedBringsTheRealDialogBack_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");
        QTest::newRow("save, a folder mistyped") << true << "C:\\Lists\\Sytem\\essai.mnu";
        QTest::newRow("save, a folder that is there") << true << "C:\\Lists\\essai.mnu";
        QTest::newRow("open, a file that is there") << false << "Z:\\Lists\\Arc.mnu";
    }
    void aWindowsPathTypedBringsTheRealDialogBack()
    {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\Lists\\Arc.mnu"), "x");
        FileDialogCall call;
        call.save = save;
        call.caption = QStringLiteral("QVN Command Files");
        call.folder = QStringLiteral("C:\\Lists");
        call.filter = QStringLiteral("CC2 Menu (*.mnu)|*.mnu|All Files (*.*)|*.*");
        call.defaultExt = QStringLiteral("mnu");
        qvtest::RealFileDialogs user({typed});
        QCOMPARE(fileDialog(call), QString());
        QCOMPARE(user.withoutKeyboard, 0);
        QCOMPARE(user.boxes.size(), 1);
        QVERIFY2(user.boxes.first().startsWith(QStringLiteral("Bad Character: \"\\\"")), qPrintable(user.boxes.first()));
        QCOMPARE(user.shown.size(), 2);
        QCOMPARE(user.shown.at(1).folder, pf.nativeOf(QStringLiteral("C:\\Lists")));
        QCOMPARE(user.shown.at(1).name, typed);
        QCOMPARE(user.shown.at(1).save, save);
    }

    // The box that refuses a file dialog's answer belongs to the window the dialog was opened
    // for, not to the window the user worked in before it, nor to the one a box last belonged
    // to: the desktop raises that window with the box, over the one the dialog is about.
    void aRefusedAnswerIsAskedAboutTheDialogsWindow()
    {
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\Lists"));
        QWidget main;
        main.setGeometry(100, 100, 500, 400);
        QWidget list(nullptr, Qt::Window);
        list.setGeometry(700, 300, 300, 300);
        main.show();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        qvtest::Prompts prompts;
        QList<QObject*> owners;
        prompts.onBox = [&owners](const MsgBoxCall& call) {
            owners << call.owner.data();
            return int(vbOK);
        };
        prompts.onFileDialog = [&prompts](const FileDialogCall&, int*) {
            return prompts.fileDialogs.size() == 1 ? QStringLiteral("C:\\Lists\\Sytem\\essai.mnu") : QString();
        };
        FileDialogCall call;
        call.save = true;
        call.folder = QStringLiteral("C:\\Lists");
        QCOMPARE(fileDialog(call, nullptr, &list), QString());
        QCOMPARE(prompts.fileDialogs.size(), 2);
        QCOMPARE(owners, QList<QObject*>{&list});
    }

    // A file an open dialog gives that is not there (a mistyped name or folder, a file gone
    // since) is refused the same way, one box for all the files chosen, and the dialog comes
    // back with the names: the read that would follow could not find it. A file that is
    // there is taken.
    void anOpenDialogRefusesAFileThatIsNotThere_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("answer");  // "|" for the NUL between several files
        QTest::addColumn<QString>("box");  // "" for none
        QTest::addColumn<QString>("backFolder");
        QTest::addColumn<QString>("backName");
        const QString again = QStringLiteral("\r\n\r\nCorrect the path, or choose a file that is there.");
        QTest::newRow("a file not there")
            << false << "C:\\Pics\\Zed.bmp"
            << QStringLiteral("File Not Found: This file does not exist:\r\n\r\nC:\\Pics\\Zed.bmp") + again
            << "C:\\Pics" << "Zed.bmp";
        QTest::newRow("a folder not there")
            << false << "C:\\Pix\\Zed.bmp"
            << "Folder Not Found: This folder does not exist:\r\n\r\nC:\\Pix\r\n\r\nCorrect the path, or choose a "
               "folder that is there."
            << "C:\\" << "Pix\\Zed.bmp";
        QTest::newRow("two files, one not there")
            << true << "C:\\Pics|Arc.bmp|Zed.bmp"
            << QStringLiteral("File Not Found: This file does not exist:\r\n\r\nC:\\Pics\\Zed.bmp") + again
            << "C:\\Pics" << "\"Arc.bmp\" \"Zed.bmp\"";
        QTest::newRow("three files, two not there")
            << true << "C:\\Pics|Arc.bmp|Zed.bmp|Yew.bmp"
            << QStringLiteral("File Not Found: These files do not exist:\r\n\r\nC:\\Pics\\Zed.bmp\r\nC:\\Pics\\Yew.bmp")
                + QStringLiteral("\r\n\r\nCorrect the paths, or choose files that are there.")
            << "C:\\Pics" << "\"Arc.bmp\" \"Zed.bmp\" \"Yew.bmp\"";
        QTest::newRow("a file there") << false << "C:\\Pics\\Arc.bmp" << QString() << QString() << QString();
        QTest::newRow("two files there") << true << "C:\\Pics|Arc.bmp|Bay.bmp" << QString() << QString() << QString();
    }
    void anOpenDialogRefusesAFileThatIsNotThere()
    {
        QFETCH(bool, multi);
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(QString, backFolder);
        QFETCH(QString, backName);
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\Pics\\Arc.bmp"), "x");
        pf.writeFile(QStringLiteral("C:\\Pics\\Bay.bmp"), "x");
        qvtest::Prompts prompts;
        const QString given = QString(answer).replace(u'|', QChar(0));
        prompts.onFileDialog = [&](const FileDialogCall&, int*) {
            return prompts.fileDialogs.size() == 1 ? given : QString();
        };
        FileDialogCall call;
        call.caption = QStringLiteral("Add Icons");
        call.folder = QStringLiteral("C:\\Pics");
        call.filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
        call.multiSelect = multi;
        const QString result = fileDialog(call);
        if (box.isEmpty()) {
            QCOMPARE(result, given);
            QCOMPARE(prompts.texts(), QStringList());
            QCOMPARE(prompts.fileDialogs.size(), 1);
            return;
        }
        QCOMPARE(result, QString());
        QStringList boxes;
        for (const MsgBoxCall& b : std::as_const(prompts.boxes))
            boxes << b.title + QStringLiteral(": ") + b.text;
        QCOMPARE(boxes, QStringList{box});
        QCOMPARE(prompts.fileDialogs.size(), 2);
        QCOMPARE(prompts.fileDialogs.at(1).folder, backFolder);
        QCOMPARE(prompts.fileDialogs.at(1).fileName, backName);
        QVERIFY(!prompts.fileDialogs.at(1).save);
        QCOMPARE(prompts.fileDialogs.at(1).multiSelect, multi);
        QCOMPARE(prompts.fileDialogs.at(1).caption, call.caption);
    }
};

QTEST_MAIN(TestModPrompt)
#include "tst_modPrompt.moc"
