#include "modPrompt.h"

#include "appinfo.h"

#include <winpath.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace modPrompt {
namespace {

struct Handlers {
    MsgBoxHandler msgBox;
    ModalHandler modal;
    FileDialogHandler fileDialog;
};

Handlers& handlers()
{
    static Handlers h;
    return h;
}

struct ButtonDef {
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonDef> buttonsFor(int style)
{
    switch (style & 15) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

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
            name += QStringLiteral(" (") + QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
        out.append(name);
    }
    return out;
}

}  // namespace

int firstButtonAnswer(int style)
{
    return buttonsFor(style).first().answer;
}

int msgBox(const QString& text, int style, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? services::appInfo().title : title;
    if (handlers().msgBox)
        return handlers().msgBox(MsgBoxCall{text, style, shownTitle});

    QMessageBox box;
    box.setWindowTitle(shownTitle);
    box.setText(text);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const QList<ButtonDef> defs = buttonsFor(style);
    for (const ButtonDef& d : defs)
        box.addButton(d.button);
    const int defaultIndex = (style & 0x300) >> 8;
    if (defaultIndex < defs.size())
        box.setDefaultButton(defs.at(defaultIndex).button);
    if (style & vbSystemModal)
        box.setWindowModality(Qt::ApplicationModal);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonDef& d : defs)
        if (d.button == clicked)
            return d.answer;
    // Closed with Esc or the close box: the cancel answer where there is one.
    for (const ButtonDef& d : defs)
        if (d.answer == vbCancel || d.answer == vbNo)
            return d.answer;
    return defs.first().answer;
}

int showModal(QDialog& dialog)
{
    if (handlers().modal)
        return handlers().modal(dialog);
    return dialog.exec();
}

QString fileDialog(const FileDialogCall& call, int* chosenFilter, QWidget* parent)
{
    if (handlers().fileDialog)
        return handlers().fileDialog(call, chosenFilter);

    QFileDialog dlg(parent, call.caption);
    dlg.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(call.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (call.save)
        dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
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
        QString name = call.fileName;
        if (plat::hasDrive(name)) {
            const plat::Result<QString> n = plat::toNative(name);
            if (n)
                name = n.value();
        }
        dlg.selectFile(name);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    if (chosenFilter)
        *chosenFilter = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return plat::toWindows(dlg.selectedFiles().first());
}

void setMsgBoxHandler(MsgBoxHandler handler) { handlers().msgBox = std::move(handler); }
void setModalHandler(ModalHandler handler) { handlers().modal = std::move(handler); }
void setFileDialogHandler(FileDialogHandler handler) { handlers().fileDialog = std::move(handler); }

}  // namespace modPrompt
