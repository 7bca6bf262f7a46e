#pragma once

#include "services/core/msgbox.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Every message box, modal dialog and file dialog of the program goes through here, so a
// test can answer them without a real modal loop. The message box itself is declared with
// the widget-free part of the seam; this part shows the real one.
namespace modPrompt {

// Makes the real message box the one msgBox shows. Every program that links these services
// runs it before main (modPromptInstall.cpp), so no program depends on calling it.
void installMessageBox();

// Runs a dialog modally and returns its result.
int showModal(QDialog& dialog);

struct FileDialogCall {
    // A file to write, which need not exist (a save dialog); else an existing file to read.
    bool save = false;
    // With save: the dialog asks before an existing file is chosen. Off where the caller
    // keeps or asks about the old file itself.
    bool confirmOverwrite = true;
    QString caption;
    QString folder;  // Windows form
    QString fileName;
    QString filter;  // the host's form: "Text (*.txt)|*.txt|All (*.*)|*.*"
    int filterIndex = 1;
    QString defaultExt;  // added to a typed name without extension ("rtf", no dot)
    // Several existing files may be chosen (not with save).
    bool multiSelect = false;
    // With save: the other files a save under the chosen path writes, named from it (the
    // backup copy beside it), whose names must fit the system too.
    std::function<QStringList(const QString& chosen)> alsoWritten;
};
// The chosen file in Windows form, or "" when cancelled. With multiSelect and more than one
// file chosen: the folder and the file names, each after a NUL character. The filter index of the chosen
// filter (1-based) comes back through chosenFilter.
// An answer the caller could not use is refused with one box that says why, and the dialog
// comes back at once in the deepest folder of the answer that is there, its name box holding
// the rest of the path as typed (the names, with several files), to be mended or cancelled:
// - a file to write whose path holds a name longer than the system can write
//   (modUtilFile::bNameFitsOrRefused): the save could write neither the file nor its work copy;
// - a file whose folder is not there, and a file to read that is not there
//   (modUtilFile::bChosenFilesThereOrRefused): Qt's own dialog lets a save through to a
//   missing folder, where the write would stop with error 76, and refuses a file to read with
//   a box of its own that names neither the folder nor where the dialog goes.
// The dialog and these boxes belong to parent's window, else to the window a box would.
QString fileDialog(const FileDialogCall& call, int* chosenFilter = nullptr, QWidget* parent = nullptr);

// Test seams: an empty function puts the real dialogs back.
using ModalHandler = std::function<int(QDialog&)>;
using FileDialogHandler = std::function<QString(const FileDialogCall&, int* chosenFilter)>;
void setModalHandler(ModalHandler handler);
void setFileDialogHandler(FileDialogHandler handler);

}  // namespace modPrompt
