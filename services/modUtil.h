#pragma once

#include "platform/vberror.h"

#include <QString>

class QComboBox;
class QListWidget;

// Helpers over the program's list boxes, combo boxes and file list boxes, the unloading
// of every form at shutdown, and two character tests.
//
// A list box is a QListWidget; a file list box is the QListWidget that lists the files of
// a folder (the picker control's file list). After a search selects an item, the
// control's dynamic property "Tag" holds the item's index as decimal text.
namespace modUtil {

// Closes every top-level form, which runs its own close handling, and releases each
// form that accepted the close. A form that refuses stays.
void UnloadAllForms();

// Sets the combo's current index (-1 for none) and stores the index read back in its Tag.
// An index outside the list is error 380 for the caller to report.
plat::Status SetComboIndex(QComboBox* combo, qint16 index);

// True when an item equals the text exactly; that item is removed when bRemove is True.
bool bFindInList(QListWidget* list, const QString& text, bool bRemove);
// True when an item at or after iFirst contains the text; selects it and scrolls it to
// the top.
bool bFindAndSetInListLike(QListWidget* list, const QString& find, bool bIgnoreCase, qint16 iFirst);
// True when an item (or its text before the delimiter) equals the text, ignoring case;
// selects it. An item without the delimiter compares as the empty text.
bool bFindAndSelectInListBox(QListWidget* list, const QString& text, const QString& delimiter);
bool bFindAndSetInCombo(
    QComboBox* combo, const QString& find, const QString& delimiter, bool bIgnoreCase, bool bPartial);
bool bFindAndSetInFileBox(QListWidget* fileList, const QString& text, const QString& delimiter);

// True when every character is a letter A to Z or a to z; True for "".
bool bIsAlphaOnly(const QString& text);
// True for a text from "A" to "Z", "a" to "z" or "0" to "9" (compared as a whole, by
// character code), or "$" or "-".
bool bIsValidNameChar(const QString& text);

}  // namespace modUtil
