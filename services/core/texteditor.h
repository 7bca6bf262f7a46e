#pragma once

#include <QString>

namespace services {

// Opens one of the program's or the host's text files in the desktop's text editor, where
// the host's programs opened Notepad. A desktop without a program for text files gets one
// message that says so and names the file by its path on this machine, so that the user
// can open it another way (the file is there; "File not found" would say otherwise). Any
// other failure goes to the error report under location, with input. False when the file
// was not opened.
bool openTextFile(
    const QString& winPath, const QString& whatItIs, const QString& location, const QString& input = QString());

// The message for a desktop without a program for text files: whatItIs ("today's log")
// cannot be shown, and the file it is.
QString noTextEditorText(const QString& whatItIs, const QString& nativePath);

}  // namespace services
