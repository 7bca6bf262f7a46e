/*
 * Writes a grid row as a compact JSON object for a drag, reads it back, and packs it into
 * QMimeData beside a plain-text form. kKindNames and kFields drive both encode and decode, so a
 * field added to the table is written and read alike. Empty fields are left out when encoding and
 * come back empty when decoding.
 */
#include "buttonedit/core/commandrow.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace commandrow {

namespace {

// The payload names its kind in words so that a row written by one build reads the same in
// another; the numbers of the enum are not part of the format.
struct KindName {
    Kind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {Kind::Command, "command"},
    {Kind::Modifier, "modifier"},
    {Kind::MenuFile, "menufile"},
};

struct FieldRef {
    const char* name;
    QString Row::*member;
};
constexpr FieldRef kFields[] = {
    {"command", &Row::command},
    {"tooltip", &Row::tooltip},
    {"category", &Row::category},
    {"modifier", &Row::modifier},
    {"position", &Row::position},
    {"menuFile", &Row::menuFile},
    {"folder", &Row::folder},
};

}  // namespace

QByteArray encode(const Row& row)
{
    QJsonObject o;
    for (const KindName& k : kKindNames) {
        if (k.kind == row.kind) {
            o.insert(QStringLiteral("kind"), QString::fromLatin1(k.name));
        }
    }
    for (const FieldRef& f : kFields) {
        const QString& v = row.*(f.member);
        if (!v.isEmpty()) {
            o.insert(QString::fromLatin1(f.name), v);
        }
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Row> decode(const QByteArray& bytes)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    // Malformed JSON, or valid JSON that is an array or scalar, yields no row.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    const QString kind = o.value(QStringLiteral("kind")).toString();
    Row row;
    bool known = false;
    for (const KindName& k : kKindNames) {
        if (kind == QLatin1String(k.name)) {
            row.kind = k.kind;
            known = true;
        }
    }
    // A missing "kind" reads as an empty string, matches no name and rejects the payload.
    if (!known) {
        return std::nullopt;
    }
    for (const FieldRef& f : kFields) {
        const QJsonValue v = o.value(QString::fromLatin1(f.name));
        // An absent key is allowed and reads back empty. A key holding a number, object, array or
        // null fails the whole decode.
        if (!v.isUndefined() && !v.isString()) {
            return std::nullopt;
        }
        row.*(f.member) = v.toString();
    }
    return row;
}

QString plainText(const Row& row)
{
    switch (row.kind) {
    case Kind::Command:
        return row.command;
    case Kind::Modifier:
        return row.modifier;
    case Kind::MenuFile:
        // The folder already ends in a backslash, so "Doors.mnc" listed in "System\" gives
        // "System\Doors.mnc".
        return row.folder + row.menuFile;
    }
    return {};
}

QMimeData* mimeData(const Row& row)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), encode(row));
    data->setText(plainText(row));
    return data;
}

std::optional<Row> fromMimeData(const QMimeData* data)
{
    // A drag without the private format gives no row, even when its text looks like one.
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kMimeType))) {
        return std::nullopt;
    }
    return decode(data->data(QString::fromLatin1(kMimeType)));
}

}  // namespace commandrow
