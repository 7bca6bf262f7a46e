#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

class QMimeData;

// One row of the command builder's grids, as it travels in a drag to the Button Info panel.
// The grids (the command list, the modifier list and the right-click menu list) put the
// active row into the drag as this private format beside a plain text, so the panel reads
// the row itself and never reaches back into the grid that started the drag; a text dragged
// in from another program carries no row and fills nothing.
namespace commandrow {

// The private format of a dragged grid row. It keeps the program's private prefix: the icon
// targets (bars, picture views, trash) refuse data that carries such a format beside its
// text (iconviews/dragprotocol.h), so a row never reaches them as a drag text.
inline constexpr char kMimeType[] = "application/x-quorvane-command-row";

// Which grid the row comes from; it decides which fields mean anything.
enum class Kind {
    Command,  // the command list (sprCommands)
    Modifier,  // the modifier list (sprModifiers)
    MenuFile,  // the right-click menu list (sprMNC)
};

// The row's cells as the grid shows them, untrimmed. Only the fields of the row's kind are
// read; the others stay empty.
struct Row {
    Kind kind = Kind::Command;

    // Command rows (sprCommands): column 2 the command, column 3 its tooltip, column 4
    // its category (put before the tooltip only when "Drag Category" is ticked).
    QString command;
    QString tooltip;
    QString category;

    // Modifier rows (sprModifiers): column 1 the modifier text, column 3 where it goes:
    // "FIRST" (any case) before the command with no blank, anything else after it.
    QString modifier;
    QString position;

    // Right-click menu rows (sprMNC): column 1 the menu file's name ("Doors.mnc"),
    // column 2 its folder as listed, ending in "\".
    QString menuFile;
    QString folder;

    bool operator==(const Row&) const = default;
};

// The bytes of the private format for a row.
QByteArray encode(const Row& row);
// The row held by bytes of the private format; nothing for bytes that are not one (a
// damaged or foreign payload, an unknown kind).
std::optional<Row> decode(const QByteArray& bytes);

// The plain text that travels beside the row, for other programs: the command, the
// modifier, or the menu file's folder and name.
QString plainText(const Row& row);

// Drag data for a row: the private format plus the plain text. The caller owns it until
// it hands it to a QDrag.
QMimeData* mimeData(const Row& row);
// The row a drag carries; nothing when it carries no row of this program.
std::optional<Row> fromMimeData(const QMimeData* data);

}  // namespace commandrow

Q_DECLARE_METATYPE(commandrow::Row)
