#include "services/modPrompt.h"

#include "services/core/modUtilFile.h"
#include "services/core/pathtext.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

namespace modPrompt {
namespace {

struct Handlers {
    ModalHandler modal;
    FileDialogHandler fileDialog;
};

Handlers& handlers()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* h = new Handlers;
    return *h;
}

struct ButtonDef {
    QMessageBox::StandardButton button;
    int answer;
};

QMessageBox::StandardButton buttonOf(int answer)
{
    switch (answer) {
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QList<ButtonDef> buttonsFor(int style)
{
    QList<ButtonDef> defs;
    for (const int answer : buttonAnswers(style))
        defs.append({buttonOf(answer), answer});
    return defs;
}

QMessageBox::Icon iconFor(int style)
{
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

bool hasCancel(const QList<ButtonDef>& defs)
{
    return std::any_of(defs.cbegin(), defs.cend(), [](const ButtonDef& d) { return d.answer == vbCancel; });
}

// Swallows Esc and close requests, so that only a button ends the box. Clearing the
// escape button is not enough: the box then detects No as its escape button again.
class MustChooseFilter : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// "Text (*.txt)|*.txt|All (*.*)|*.*" -> "Text (*.txt);;All (*.*)" with the patterns in
// the shown names, as Qt takes its filters.
QStringList qtFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        const QString patterns = parts.at(i + 1);
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' '))
                + QLatin1Char(')');
        out.append(name);
    }
    return out;
}

// The window the last box or modal dialog belonged to. Once one is answered the program has
// no active window until the desktop hands the keyboard back, and a question asked at once
// after another (the load mode question after the changed-set question) belongs where the
// one before it did.
QPointer<QWidget>& lastOwner()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* w = new QPointer<QWidget>;
    return *w;
}

QWidget* shownWindow(QObject* o)
{
    QWidget* w = qobject_cast<QWidget*>(o);
    if (w)
        w = w->window();
    return w && w->isVisible() ? w : nullptr;
}

// The window a box or dialog opened now belongs to: the modal dialog in front, which takes
// every key and whose boxes are about what it does; else the window the question is about
// (AskingAbout); else the active window; else the window the last box belonged to. A disabled
// window stays the owner (the main window during a set load or a scan, a list window while
// it writes): a box of no window is a window of its own, which a Wayland desktop lets fall
// behind the main window at a click there, leaving the program frozen to the user. The box
// is its transient window only (belongTo), so it stays enabled under a disabled owner.
QObject* findOwner(QObject* named)
{
    // A program without widgets (a core test) has no window to own a box.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QList<QObject*> candidates{
        QApplication::activeModalWidget(), named, QApplication::activeWindow(), lastOwner().data()};
    for (QObject* candidate : candidates) {
        if (QWidget* w = shownWindow(candidate))
            return w;
    }
    return nullptr;
}

// Makes a window without a parent of its own the transient window of its owner, as the
// desktop learns it (X11's WM_TRANSIENT_FOR, Wayland's parent of a top-level surface): the
// desktop keeps it above the owner and brings the owner forward with it, and Qt centres a
// dialog on it. Not as a child widget: a child window of a disabled window would be
// disabled with it, and could not be answered.
void belongTo(QWidget& window, QWidget* owner)
{
    if (!owner || owner == &window || window.parentWidget() || !owner->windowHandle())
        return;
    // The native window is made here, so that it has its transient parent before it is
    // shown: the desktop reads it as the window appears.
    window.winId();
    if (QWindow* handle = window.windowHandle())
        handle->setTransientParent(owner->windowHandle());
}

int showMessageBox(const MsgBoxCall& call)
{
    const int style = call.style;
    // The box belongs to the window the question is about, or else to the one the user is
    // working in: the desktop then keeps it above that window and centres it there rather
    // than on the screen.
    const QPointer<QWidget> owner = shownWindow(call.owner.data());
    QMessageBox box;
    box.setWindowTitle(call.title);
    box.setText(call.text);
    box.setIcon(iconFor(style));
    const QList<ButtonDef> defs = buttonsFor(style);
    for (qsizetype i = 0; i < defs.size(); ++i) {
        QPushButton* button = box.addButton(defs.at(i).button);
        if (i < call.buttonTexts.size())
            button->setText(call.buttonTexts.at(i));
    }
    const int defaultAnswer = defaultButtonAnswer(style);
    box.setDefaultButton(buttonOf(defaultAnswer));
    if (style & vbSystemModal)
        box.setWindowModality(Qt::ApplicationModal);

    // A box without Cancel must be answered with one of its buttons: Esc or the close box
    // would otherwise pick No, and No on an error report ends the program.
    const bool mustChoose = defs.size() > 1 && !hasCancel(defs);
    MustChooseFilter mustChooseFilter;
    // The flags are spelled out: with the bare dialog type some window managers add
    // minimise and maximise buttons to the box.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (mustChoose)
        box.installEventFilter(&mustChooseFilter);
    else
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    box.setWindowFlags(flags);

    belongTo(box, owner);

    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    if (owner)
        lastOwner() = owner;
    // The keyboard goes back to the window the box belongs to, where the caller may hand
    // the focus to a control again. Left to itself, a window manager passes it on by rules
    // of its own (openbox hands it to the main window rather than to a tool window such as
    // the picture size window, whose keys then reach the main window); with no window
    // manager no window gets it at all.
    if (owner && owner->isVisible() && owner->isEnabled())
        owner->activateWindow();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonDef& d : defs)
        if (d.button == clicked)
            return d.answer;
    // Ended without a button (the event loop was left under it): Cancel where there is
    // one, else the answer the box offered as its default.
    if (hasCancel(defs))
        return vbCancel;
    return defaultAnswer;
}

}  // namespace

void installMessageBox()
{
    setMsgBoxShower(&showMessageBox);
    setBoxOwnerFinder(&findOwner);
}

int showModal(QDialog& dialog)
{
    // A dialog without a parent belongs to its owner as a box does; one with a parent
    // belongs to that parent's window.
    const QPointer<QWidget> owner
        = dialog.parentWidget() ? dialog.parentWidget()->window() : qobject_cast<QWidget*>(boxOwner());
    belongTo(dialog, owner);
    const int result = handlers().modal ? handlers().modal(dialog) : dialog.exec();
    if (owner)
        lastOwner() = owner;
    return result;
}

namespace {

// Qt's dialog for files to read refuses a file that is not there with a box of its own, which
// names only the file and leaves the typed path as it was. Such an answer is handed on here
// instead: fileDialog refuses it with the program's own box, naming the folder that is not
// there or the files, and shows the dialog again where it can be mended.
class FileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // What the user chose: the files Qt selected, unless several names were typed and one of
    // them is not among those.
    QStringList answer() const { return m_typed.isEmpty() ? selectedFiles() : m_typed; }

protected:
    void accept() override
    {
        m_typed.clear();
        const FileMode mode = fileMode();
        if (mode == ExistingFile || mode == ExistingFiles) {
            // Of several names typed, Qt selects those it finds in the folder and gives only
            // those: a missing one would be left out without a word.
            const QStringList selected = selectedFiles();
            const QStringList typed = typedNames();
            const bool typedLeftOut = std::any_of(
                typed.cbegin(), typed.cend(), [&selected](const QString& f) { return !selected.contains(f); });
            const QStringList files = typedLeftOut ? typed : selected;
            const bool allThere = std::all_of(
                files.cbegin(), files.cend(), [](const QString& f) { return plat::pathExists(plat::toWindows(f)); });
            if (!files.isEmpty() && !allThere) {
                if (typedLeftOut)
                    m_typed = typed;
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    // The names typed into the name box as several ("Arc.bmp" "Bay"), each a full path in
    // the dialog's folder, with the dialog's ending where a name has none, as Qt reads them.
    QStringList typedNames() const
    {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (fileMode() != ExistingFiles || !edit || !edit->text().contains(u'"'))
            return {};
        const QStringList tokens = edit->text().split(u'"');
        const QDir folder = directory();
        QStringList names;
        // The names are the odd pieces: the even ones are the blanks between the quotes.
        for (qsizetype i = 1; i < tokens.size(); i += 2) {
            QString name = tokens.at(i);
            if (name.isEmpty())
                continue;
            if (!defaultSuffix().isEmpty() && !QFileInfo(name).fileName().contains(u'.')
                && !QFileInfo(folder, name).isDir())
                name += u'.' + defaultSuffix();
            names << QDir::cleanPath(folder.absoluteFilePath(name));
        }
        return names;
    }

    QStringList m_typed;
};

QString showFileDialog(const FileDialogCall& call, int* chosenFilter, QWidget* parent, QWidget* owner)
{
    if (handlers().fileDialog)
        return handlers().fileDialog(call, chosenFilter);

    FileDialog dlg(parent, call.caption);
    belongTo(dlg, owner);
    dlg.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(
        call.save ? QFileDialog::AnyFile : (call.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
    if (call.save)
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !call.confirmOverwrite);
    if (!call.defaultExt.isEmpty())
        dlg.setDefaultSuffix(call.defaultExt);
    const QStringList filters = qtFilters(call.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        const int idx = qBound(1, call.filterIndex, int(filters.size()));
        dlg.selectNameFilter(filters.at(idx - 1));
    }
    if (!call.folder.isEmpty()) {
        const plat::Result<QString> n = plat::toNative(call.folder);
        if (n)
            dlg.setDirectory(n.value());
    }
    if (!call.fileName.isEmpty()) {
        QString name = plat::relativeToNative(call.fileName);
        // A full path (the one kept in the settings) opens its folder; a name that only starts
        // as one (a Windows path typed into the dialog, which comes back with it) stays a name.
        if (plat::hasDrive(call.fileName) && call.fileName.size() > 2 && call.fileName.at(2) == u'\\') {
            const plat::Result<QString> n = plat::toNative(call.fileName);
            name = n ? n.value() : call.fileName;
        }
        dlg.selectFile(name);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.answer().isEmpty())
        return QString();
    if (chosenFilter)
        *chosenFilter = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    const QStringList files = dlg.answer();
    if (files.size() == 1)
        return plat::toWindows(files.first());
    // The open-file dialog's form for several files: the folder, then each name after a NUL.
    QString joined = plat::toWindows(QFileInfo(files.first()).absolutePath());
    for (const QString& f : files)
        joined += QChar(0) + QFileInfo(f).fileName();
    return joined;
}

// Where a dialog whose answer was refused comes back: in the deepest folder of the answer
// that is there, its name box holding the rest of the path below it as it was typed, so that
// a mistyped folder is mended there; several files chosen come back as the dialog lists them.
void comeBack(FileDialogCall& shown, const modUtilFile::ChosenFiles& chosen)
{
    QString folder = chosen.folder;
    if (folder.endsWith(u'\\'))
        folder.chop(1);
    QStringList below;
    for (;;) {
        const QString there = folder.endsWith(u':') ? folder + u'\\' : folder;
        if (!folder.isEmpty() && plat::isFolder(there)) {
            shown.folder = there;
            break;
        }
        const qsizetype slash = folder.lastIndexOf(u'\\');
        // No folder of it is there (a drive that is not mapped): the dialog stays where it was.
        if (slash < 0) {
            below.clear();
            break;
        }
        below.prepend(folder.mid(slash + 1));
        folder.truncate(slash);
    }
    const QString rest = below.isEmpty() ? QString() : below.join(u'\\') + u'\\';
    QStringList names;
    for (const QString& file : chosen.files)
        names << rest + file;
    shown.fileName = names.size() == 1 ? names.first() : u'"' + names.join(QStringLiteral("\" \"")) + u'"';
}

}  // namespace

QString fileDialog(const FileDialogCall& call, int* chosenFilter, QWidget* parent)
{
    // The dialog and every box that refuses its answer belong to one window: the one it was
    // opened for, else the one a box would belong to now. Once the dialog has closed, the
    // program has no active window until the desktop hands the keyboard back, and a box would
    // otherwise go to whichever window asked last, which the desktop then raises.
    const QPointer<QWidget> owner = parent ? parent->window() : qobject_cast<QWidget*>(boxOwner());
    const AskingAbout about(owner);
    FileDialogCall shown = call;
    for (;;) {
        const QString chosen = showFileDialog(shown, chosenFilter, parent, owner);
        if (chosen.isEmpty())
            return chosen;
        const modUtilFile::ChosenFiles files = modUtilFile::splitChosenFiles(chosen);
        // A name the system cannot hold (or one whose work copy it cannot) would stop the
        // write that follows with error 52, a folder that is not there the save with error
        // 76 and a file that is not there the read with error 53, each of which offers to end
        // the program. Qt's own dialog checks none of them for a save.
        // So would a name the program cannot hold (a "\" in it, as in a Windows path typed in
        // here): each caller refuses it, and the dialog comes back to have it mended. A caller
        // of several files takes those it can hold and names the others.
        if ((!call.save
                || modUtilFile::bNameFitsOrRefused(chosen, call.alsoWritten ? call.alsoWritten(chosen) : QStringList()))
            && (call.multiSelect || pathtext::heldOrRefused(chosen, pathtext::Kind::File))
            && modUtilFile::bChosenFilesThereOrRefused(files, !call.save))
            return chosen;
        comeBack(shown, files);
        if (chosenFilter && *chosenFilter > 0)
            shown.filterIndex = *chosenFilter;
    }
}

void setModalHandler(ModalHandler handler) { handlers().modal = std::move(handler); }
void setFileDialogHandler(FileDialogHandler handler) { handlers().fileDialog = std::move(handler); }

}  // namespace modPrompt
