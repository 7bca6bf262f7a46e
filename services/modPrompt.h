#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Every message box, modal dialog and file dialog of the program goes through here, so a
// test can answer them without a real modal loop.
namespace modPrompt {

// Message box styles and answers, with the host's numbers.
enum Style : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSystemModal = 4096,
};
enum Answer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxCall {
    QString text;
    int style = 0;
    QString title;
};

// Shows a message box and returns the answer. An empty title is the program title.
int msgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// Runs a dialog modally and returns its result.
int showModal(QDialog& dialog);

struct FileDialogCall {
    bool save = false;
    QString caption;
    QString folder;  // Windows form
    QString fileName;
    QString filter;  // the host's form: "Text (*.txt)|*.txt|All (*.*)|*.*"
    int filterIndex = 1;
    QString defaultExt;  // added to a typed name without extension ("rtf", no dot)
};
// The chosen file in Windows form, or "" when cancelled. The filter index of the chosen
// filter (1-based) comes back through chosenFilter.
QString fileDialog(const FileDialogCall& call, int* chosenFilter = nullptr, QWidget* parent = nullptr);

// Test seams: an empty function puts the real dialogs back.
using MsgBoxHandler = std::function<int(const MsgBoxCall&)>;
using ModalHandler = std::function<int(QDialog&)>;
using FileDialogHandler = std::function<QString(const FileDialogCall&, int* chosenFilter)>;
void setMsgBoxHandler(MsgBoxHandler handler);
void setModalHandler(ModalHandler handler);
void setFileDialogHandler(FileDialogHandler handler);

// The first button's answer for a style: what Enter would pick on a fresh box.
int firstButtonAnswer(int style);

}  // namespace modPrompt
