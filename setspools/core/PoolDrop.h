#pragma once

#include "services/core/modUtilFile.h"

#include <QString>
#include <QStringList>

// What a drop on the pool view and the Add Icons files do, as plain values: which step a
// drop takes for its drag text, its shift state and the pool's state, and the texts it
// shows. The pool widget carries the steps out and asks the questions.
namespace pooldrop {

// The fields of a drag text the pool reads.
struct DropFields {
    QString src;  // upper case: "BAR", "POOL", "HOLD", "ADD"
    QString key;
    QString bmp;
    QString bmpPath;
    QString tip;
    QString cmd;
    QString idx;
    QString bar;
    // Dropped from outside this run of the program: what the drop writes is checked as it
    // enters (foreignrecord).
    bool fromOutside = false;

    static DropFields read(const QString& text);
    // A key, and a picture's name or path: what every drop needs to change the pool.
    bool namesPicture() const;
};

// Shift state 1 exactly is the picture-only drop, 4 exactly the text-only drop; Ctrl, or
// Shift with another key, is a plain drop.
enum class Kind { Plain, ReplacePicture, CopyText };
Kind kindOf(int shift);

// What the pool holds that a drop decides on: the picture whose key equals the dropped
// key (0 when none) and the selected picture (0 when none) with its key.
struct PoolState {
    qint32 found = 0;
    qint32 selected = 0;
    QString selectedKey;
};

enum class Step {
    Nothing,  // no change and no save
    Refuse,  // a message box, no change and no save
    AskReplacePicture,  // on the selected picture
    AskReplaceText,  // on the selected picture
    AskOverwrite,  // on the found picture
    Add,
};

struct Decision {
    Step step = Step::Nothing;
    // The refusal's box.
    QString text;
    QString title;
    int style = 0;
    // The picture the step works on: the selected one, or the found one for AskOverwrite.
    qint32 target = 0;
    // The tooltip and command the step writes: the dropped ones, made one line when they
    // come from outside.
    QString tip;
    QString cmd;
};

// A drop from outside that would write what its check refuses (foreignrecord::judge: a
// picture name the pool file cannot hold or read back, or such a text, or a "]" in the
// tooltip) is refused with the check's box, before any question; so is a holder picture
// whose path the pool file cannot hold or read back.
Decision decide(const DropFields& drop, int shift, const PoolState& pool);

// The tag of the selected picture after a text-only drop: TIP and then CMD replaced.
QString tagWithText(const QString& tag, const QString& tip, const QString& cmd);

// The drag text Add Icons hands to the drop for one file: name is the file name without
// its extension, path its place in the host icon folder in host-folder form.
QString addIconsDropText(const QString& name, const QString& path);

// What the open-file dialog returned: one full path, or the folder and the names separated
// by NUL characters. No files for an empty result.
using ChosenFiles = modUtilFile::ChosenFiles;
using modUtilFile::splitChosenFiles;

// A file name without its extension: the text before its last "."; the whole name when it
// has none.
QString nameWithoutExtension(const QString& file);

// The report of a file over the size limit.
QString tooLargeText(const QString& folder, const QString& file, qint64 size);

}  // namespace pooldrop
