#pragma once

#include "platform/pefile.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Small Windows images built in memory for tests: a PE file whose only section holds the
// given resources, and version resources of chosen content.
namespace qvtest::pe {

struct Resource {
    plat::pe::ResourceId type;
    plat::pe::ResourceId name;
    quint16 language = 0x0409;
    QByteArray data;
};

// Where the parts of a built image lie, for tests that spoil one of them.
struct Layout {
    qint64 rsrcOffset = 0;  // file offset of the resource section (and of the root directory)
    quint32 rsrcRva = 0;
    qint64 sectionTable = 0;
    qint64 optionalHeader = 0;
    QList<qint64> dataEntries;  // file offsets of the data entries, in directory order
};

// A PE32 (or PE32+) image with one ".rsrc" section. The directories are sorted as a
// resource compiler writes them: text names first (by upper case), then identifiers.
QByteArray buildPe(const QList<Resource>& resources, bool pe32Plus = false, Layout* layout = nullptr);

struct StringTable {
    QString name;  // "040904E4"
    QList<QPair<QString, QString>> strings;
};
// A VS_VERSIONINFO block. translations: language | code page << 16 each; the table is left
// out when withTranslation is false.
QByteArray buildVersionBlock(
    const QList<StringTable>& tables, const QList<quint32>& translations, bool withTranslation = true);

// A PE image holding just that version block.
QByteArray buildVersionPe(const QByteArray& versionBlock);

}  // namespace qvtest::pe
