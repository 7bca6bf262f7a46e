/*
 * Sets up the shared test fixtures. ProgramFolder builds a temporary Wine prefix with a program
 * folder in it, sets the program's identity and twip scale, and on destruction puts back every
 * test hook it or the tests may have changed. Its file helpers turn Windows paths into native ones
 * through plat::toNative and drop plat's directory cache after each change. Prompts installs the
 * modPrompt handlers for message boxes, modal dialogs and file dialogs; each call is answered from
 * a queue or a callback, or shown for real and answered by a timer that polls for the active box.
 * pressAndReleaseApart delivers a key as a desktop does, and RecordedShell and ExitRecorder swap a
 * platform hook for their lifetime.
 */
#include "testsupport/qvtest.h"
#include "testsupport/windowmanager.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/exithook.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"

#include "platform/fileops.h"
#include "platform/knowncontent.h"
#include "platform/screen.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace qvtest {

ProgramFolder::ProgramFolder(const QString& title)
{
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("prefix/drive_c/Quorvane"));
    root.mkpath(QStringLiteral("prefix/dosdevices"));
    // The links are relative to dosdevices, so c: resolves to prefix/drive_c wherever the
    // temporary folder lies; z: points at the filesystem root.
    QFile::link(QStringLiteral("../drive_c"), m_dir.path() + QStringLiteral("/prefix/dosdevices/c:"));
    QFile::link(QStringLiteral("/"), m_dir.path() + QStringLiteral("/prefix/dosdevices/z:"));
    plat::setWinePrefix(prefix());

    services::AppInfo a;
    a.programFolder = QStringLiteral("C:\\Quorvane");
    a.title = title;
    a.exeName = title;
    a.productName = title;
    a.copyright = QStringLiteral("Copyright (c) the Quorvane developers");
    a.major = 1;
    a.minor = 3;
    a.revision = 2;
    services::setAppInfo(a);
    // Fifteen twips per pixel on both axes: a 100-pixel width is 1500 twips.
    plat::setTwipsPerPixelForTests(15.0f, 15.0f);
    // Called both here and in the destructor, so each test starts from the same service state and
    // leaves it that way.
    resetServiceGlobals();
}

ProgramFolder::~ProgramFolder()
{
    // Every test hook goes back to its empty or default value; settle time returns to 2 seconds.
    resetServiceGlobals();
    services::setNowForTests(QDateTime());
    plat::setWriteFaultForTests({});
    plat::setListFaultForTests({});
    plat::setReadFaultForTests({});
    plat::setReadOnlyFaultForTests({});
    plat::setSettleSecondsForTests(2);
    plat::setSyncObserverForTests({});
    plat::forgetRememberedContentForTests();
    plat::setTwipsPerPixelForTests(0, 0);
    plat::setScreenForTests(QRect(), QRect());
    plat::setOtherScreensForTests({});
    plat::setWinePrefix(QString());
}

QString ProgramFolder::winPath() const { return QStringLiteral("C:\\Quorvane"); }
QString ProgramFolder::prefix() const { return m_dir.path() + QStringLiteral("/prefix"); }
QString ProgramFolder::driveC() const { return prefix() + QStringLiteral("/drive_c"); }
QString ProgramFolder::nativePath() const { return driveC() + QStringLiteral("/Quorvane"); }

QString ProgramFolder::nativeOf(const QString& winPath) const
{
    const plat::Result<QString> n = plat::toNative(winPath);
    // An empty path when the conversion fails, so a later read of it gives nothing.
    return n ? n.value() : QString();
}

void ProgramFolder::writeFile(const QString& winPath, const QByteArray& bytes) const
{
    const QString native = nativeOf(winPath);
    // Creates the parent folders first, so a file deep in a tree that does not exist yet can still
    // be written.
    QDir().mkpath(QFileInfo(native).path());
    QFile f(native);
    // On failure QVERIFY2 records the test failure with the native path as its message and returns
    // at once.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(native));
    f.write(bytes);
    f.close();
    // Dropped after each change, so later lookups through plat are not answered from a listing
    // taken before it.
    plat::invalidateDirCache();
}

QByteArray ProgramFolder::readFile(const QString& winPath) const
{
    QFile f(nativeOf(winPath));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void ProgramFolder::makeFolder(const QString& winPath) const
{
    QDir().mkpath(nativeOf(winPath));
    plat::invalidateDirCache();
}

QString ProgramFolder::logText() const
{
    QString all;
    const QDir dir(nativeOf(QStringLiteral("C:\\Quorvane\\Log")));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        all += QString::fromLatin1(readFile(QStringLiteral("C:\\Quorvane\\Log\\") + name));
    return all;
}

bool ProgramFolder::copyTree(const QString& nativeFrom, const QString& winTo) const
{
    const QDir from(nativeFrom);
    const QString to = nativeOf(winTo);
    bool ok = true;
    QDirIterator it(nativeFrom, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path relative to the source keeps the subfolders: /src/x/y.bmp copied to C:\A lands
        // at nativeOf(C:\A)/x/y.bmp.
        const QString target = to + QLatin1Char('/') + from.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        // The copy comes before the &&, so every file is still tried after one has failed;
        // QFile::copy fails when the target exists.
        ok = QFile::copy(file, target) && ok;
    }
    plat::invalidateDirCache();
    return ok;
}

void writeHostRegistry(const ProgramFolder& pf, const QString& winHostFolder)
{
    QFile reg(pf.prefix() + QStringLiteral("/user.reg"));
    QVERIFY(reg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Backslashes are doubled for the registry file's string escaping: C:\Host is written as
    // C:\\Host.
    reg.write("WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
              "#arch=win32\n\n[Software\\\\EvolutionComputing\\\\CampaignCartographer] 1700000000\n"
              "\"AppPath\"=\""
        + QString(winHostFolder).replace(QStringLiteral("\\"), QStringLiteral("\\\\")).toLatin1()
        + "\"\n\"ToolDir\"=hex:00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,01,00,00,00,"
          "01,00,00,00,00,00,00,00,02,00,00,00,02,00,00,00,04,00,00,00,03,00,00,00\n");
}

QByteArray bmpOf(QRgb colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "BMP");
    return bytes;
}

QString demoHost() { return QStringLiteral(QV_TEST_DEMO_HOST); }

QString programFolderFixture() { return QStringLiteral(QV_TEST_PROGRAM_DIR); }

QString installProgram(const QString& name, const QString& nativeFolder)
{
    QDir().mkpath(nativeFolder);
    const QDir from(programFolderFixture());
    // Each target is removed first because QFile::copy does not overwrite an existing file.
    for (const QString& file : {name, QStringLiteral("librotavex.so")}) {
        const QString target = nativeFolder + u'/' + file;
        QFile::remove(target);
        if (!QFile::copy(from.filePath(file), target))
            return QString();
    }
    const QString exe = nativeFolder + u'/' + name;
    // Adds the owner's execute bit to whatever permissions the copy already has.
    if (!QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner))
        return QString();
    plat::invalidateDirCache();
    return exe;
}

Prompts::Prompts()
{
    // Each box is recorded first. It is then shown for real when real boxes are on and a shower
    // exists; otherwise it is answered by onBox, then by the queue, then by the first button of
    // its style.
    modPrompt::setMsgBoxHandler([this](const modPrompt::MsgBoxCall& call) {
        boxes.append(call);
        if (m_realBoxes) {
            if (const modPrompt::MsgBoxHandler shower = modPrompt::msgBoxShower())
                return shower(call);
        }
        if (eventsRunWhileOpen)
            QCoreApplication::processEvents();
        if (onBox)
            return onBox(call);
        // The queue is consumed in order: with answers {vbNo}, the first box gets No and the
        // second gets its style's first button.
        return answers.isEmpty() ? modPrompt::firstButtonAnswer(call.style) : answers.takeFirst();
    });
    // Order of precedence: onShown shows the dialog for real, onModal answers it, and otherwise it
    // is rejected without being shown.
    modPrompt::setModalHandler([this](QDialog& dlg) {
        if (eventsRunWhileOpen)
            QCoreApplication::processEvents();
        if (onShown)
            return showForReal(dlg);
        if (onModal)
            return onModal(dlg);
        dlg.reject();
        return int(QDialog::Rejected);
    });
    modPrompt::setFileDialogHandler([this](const modPrompt::FileDialogCall& call, int* chosen) {
        fileDialogs.append(call);
        return onFileDialog ? onFileDialog(call, chosen) : QString();
    });
}

Prompts::~Prompts()
{
    // Cleared so that no handler keeps a pointer to this object after it is gone.
    modPrompt::setMsgBoxHandler({});
    modPrompt::setModalHandler({});
    modPrompt::setFileDialogHandler({});
}

void Prompts::showRealBoxes(Qt::Key key)
{
    answerRealBoxes([key](QWidget&, QWindow* keys) { pressAndReleaseApart(key, Qt::NoModifier, keys); });
}

void Prompts::showRealBoxesClicking(int answer)
{
    // Any answer other than Yes, No or Cancel clicks Ok.
    QMessageBox::StandardButton which = QMessageBox::NoButton;
    switch (answer) {
    case modPrompt::vbYes:
        which = QMessageBox::Yes;
        break;
    case modPrompt::vbNo:
        which = QMessageBox::No;
        break;
    case modPrompt::vbCancel:
        which = QMessageBox::Cancel;
        break;
    default:
        which = QMessageBox::Ok;
        break;
    }
    answerRealBoxes([which](QWidget& box, QWindow*) {
        // When the box has no such button nothing is clicked; the box stays up and is tried again
        // at the next tick.
        if (QAbstractButton* button = static_cast<QMessageBox&>(box).button(which))
            QTest::mouseClick(button, Qt::LeftButton);
    });
}

void Prompts::answerRealBoxes(const std::function<void(QWidget& box, QWindow* keys)>& answer)
{
    m_realBoxes = true;
    // Replacing the pointer destroys any earlier timer and its connection, so a second call
    // replaces the answer rather than adding one.
    m_realBoxKeys = std::make_unique<QTimer>();
    m_realBoxKeys->setInterval(20);
    QObject::connect(m_realBoxKeys.get(), &QTimer::timeout, [this, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No message box is up, so the count of ticks spent waiting for the keyboard starts over.
        if (!box) {
            m_waited = 0;
            return;
        }
        QWindow* keys = QGuiApplication::focusWindow();
        // A box is answered only once its own window holds the keyboard focus.
        if (keys && keys == box->windowHandle()) {
            m_waited = 0;
            // m_lookedAt keeps whileRealBoxUp to one run per box; as a QPointer it clears itself
            // when that box is deleted.
            if (whileRealBoxUp && m_lookedAt != box) {
                m_lookedAt = box;
                // A copy: the test may replace it while it runs. The box is answered at a
                // later turn, once it holds the keyboard still.
                const std::function<void(QWidget&)> look = whileRealBoxUp;
                look(*box);
                return;
            }
            answer(*box, keys);
            return;
        }
        // Counts the ticks a box stays up without the keyboard; once they add up to
        // kWindowManagerWaitMs, done(-1) ends the box's loop with -1 as its result.
        if (++m_waited * m_realBoxKeys->interval() >= kWindowManagerWaitMs) {
            m_waited = 0;
            ++boxesWithoutKeyboard;
            box->done(-1);
        }
    });
    m_realBoxKeys->start();
}

namespace {

// Queues a key's release as its press is delivered: the modifiers' presses go first, and
// events run between them, so a release queued before would come ahead of the key's press.
class ReleaseOnPress : public QObject
{
public:
    ReleaseOnPress(std::function<void()> release, Qt::Key key) : m_release(std::move(release)), m_key(key)
    {
        qApp->installEventFilter(this);
    }
    ~ReleaseOnPress() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the key is matched, so the presses of its modifiers pass through without queueing
        // the release.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key) {
            // Removed at the first match, so the release is queued exactly once.
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, m_release, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_release;
    Qt::Key m_key;
};

}  // namespace

void pressAndReleaseApart(Qt::Key key, Qt::KeyboardModifiers modifiers, QWindow* noFocus)
{
    // A QPointer, so a fallback window deleted before the release comes yields null rather than a
    // dangling window.
    const QPointer<QWindow> fallback(noFocus);
    const auto keyWindow = [fallback]() -> QWindow* {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus ? focus : fallback.data();
    };
    QWindow* w = keyWindow();
    // With no focus window and no fallback, the key is dropped and neither event is sent.
    if (!w)
        return;
    {
        // Lives only for the press: if the press never reaches the filter, the destructor removes
        // it and no release is queued.
        const ReleaseOnPress release(
            [keyWindow, key, modifiers] {
                if (QWindow* to = keyWindow())
                    QTest::keyRelease(to, key, modifiers);
            },
            key);
        QTest::keyPress(w, key, modifiers);
    }
    // Runs the queued release now, unless a loop started by the press has already run it.
    QCoreApplication::processEvents();
}

int Prompts::showForReal(QDialog& dlg)
{
    // Guarded because onShown, or the dialog itself, may delete the dialog while it is up.
    const QPointer<QDialog> shown(&dlg);
    // A zero-delay timer runs once exec() has started its loop; with the dialog as its context, it
    // is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dlg, [this, shown] {
        // Checked again after the wait, since waiting runs events that may have deleted the
        // dialog.
        if (shown && QTest::qWaitForWindowExposed(shown.data(), kWindowManagerWaitMs) && shown) {
            // A copy: onShown may be replaced while it runs.
            const std::function<void(QDialog&)> act = onShown;
            act(*shown);
        }
        if (shown && shown->isVisible())
            shown->reject();
    });
    // The dialog's result code becomes the modal handler's answer.
    return dlg.exec();
}

QStringList Prompts::texts() const
{
    QStringList out;
    for (const auto& b : boxes)
        out.append(b.text);
    return out;
}

RecordedShell::RecordedShell()
{
    auto s = std::make_unique<plat::RecordingShell>();
    // Keeps a plain pointer before ownership moves to plat::setShell; shell() relies on it.
    m_shell = s.get();
    plat::setShell(std::move(s));
}

RecordedShell::~RecordedShell() { plat::setShell(nullptr); }

ExitRecorder::ExitRecorder()
{
    // Counts each request to end the process instead of ending it; the exit code is ignored.
    services::setEndProcessHook([this](int) { ++calls; });
}

ExitRecorder::~ExitRecorder() { services::setEndProcessHook({}); }

void settleStartup()
{
    static const char* const kSettled[][3] = {
        {"MAIN", "Virgin", "0"},
        {"MAIN", "RunMaintenance", "False"},
        {"MAIN", "RunMaintenance1_0_5", "False"},
        {"MAIN", "RunMaintenance1_0_6", "False"},
        {"MAIN", "RunMaintenance1_1_0", "False"},
        {"MAIN", "RunMaintenance1_2_1", "False"},
        {"MAIN", "RunMaintenance1_3_0", "False"},
        {"MAIN", "RunMaintenance1_3_2", "False"},
        {"STARTUP", "PoolOpt", "52"},
        {"STARTUP", "PoolFile", "Blank"},
    };
    // The default passed to the lookup: a key counts as absent only when this exact value comes
    // back, so keys already set keep their values.
    const QString absent = QStringLiteral("\x01");
    for (const auto& k : kSettled) {
        const QString section = QLatin1String(k[0]);
        const QString key = QLatin1String(k[1]);
        if (modIniUtil::sGetStringFromIni(key, absent, section) == absent)
            modIniUtil::WriteToIni(key, QLatin1String(k[2]), section);
    }
}

}  // namespace qvtest
