/*
 * Builds the refusal texts for a backtick in a command-list field, and the line form that checks a
 * command's path for one. The form searches the whole path, and its messages name the backtick as
 * the end of a field.
 */
#include "services/core/commandlisttext.h"

namespace commandlisttext {

namespace {

// Gives the position of the first backtick anywhere in the path, or -1 when there is none.
qsizetype firstInPath(QStringView path) { return path.indexOf(kSeparator); }

QString commandReads(QChar mark)
{
    return QStringLiteral("the command this name is written in goes into the command list, which reads \"") + mark
        + QStringLiteral("\" as the end of a field");
}

QString commandLeftOutHead()
{
    return QStringLiteral("Left out, as the commands their names would be written in go into the command list, "
                          "which reads these characters as marks of its own");
}

}  // namespace

QString refusalReason(const QString& in)
{
    return QStringLiteral("A backtick (`) cannot be used in ") + in
        + QStringLiteral(": the command lists use it to separate their fields.");
}

QString refusalOf(QStringView text, const QString& in) { return holdsSeparator(text) ? refusalReason(in) : QString(); }

const pathtext::LineForm& commandPathForm()
{
    static const pathtext::LineForm form{&firstInPath, &commandReads, &commandLeftOutHead};
    return form;
}

}  // namespace commandlisttext
