/*
 * Reads a Jet file through a libmdb handle kept in Impl, null while closed. open checks the path
 * and opens the file. readTable finds the table in the catalog without regard to case, binds one
 * buffer per column, and copies each fetched row into a HelpRecordset as text. close runs before
 * each open and in the destructor, so an earlier handle is released first.
 */
#include "helpviewer/core/jetdatabase.h"

#include "platform/winpath.h"

#include <QFileInfo>

#include <memory>
#include <vector>

#include <mdbtools.h>

namespace {

// The longest value read whole; longer memos are cut here. A help topic is far below it.
constexpr size_t kBindSize = 4 * 1024 * 1024;

// Every libmdb failure carries this one error number; only the text tells them apart.
plat::VbError jetError(const QString& what) { return plat::VbError(-2147467259, what); }

}  // namespace

struct JetDatabase::Impl {
    MdbHandle* mdb = nullptr;
};

JetDatabase::JetDatabase() : d(std::make_unique<Impl>()) { }

JetDatabase::~JetDatabase() { close(); }

bool JetDatabase::isOpen() const { return d->mdb != nullptr; }

void JetDatabase::close()
{
    if (d->mdb)
        mdb_close(d->mdb);
    d->mdb = nullptr;
}

plat::Status JetDatabase::open(const QString& winPath)
{
    // Reopening releases the handle held so far, even when the new open then fails.
    close();
    // The Windows-form path is turned into a native one; a failure there is returned as it stands.
    const plat::Result<QString> native = plat::toNative(winPath);
    if (!native)
        return native.error();
    // libmdb would open a folder or a pipe as well; only a plain file is a database.
    if (!QFileInfo(native.value()).isFile())
        return plat::VbError(
            plat::vbErrFileNotFound, QStringLiteral("Could not find file '") + winPath + QLatin1Char('\''));
    // encodeName gives the file name in the local 8-bit encoding that the C library expects.
    d->mdb = mdb_open(QFile::encodeName(native.value()).constData(), MDB_NOFLAGS);
    if (!d->mdb)
        return jetError(QStringLiteral("Unrecognized database format '") + winPath + QLatin1Char('\''));
    // Tells libmdb the size of the buffers readTable binds, kBindSize each.
    mdb_set_bind_size(d->mdb, kBindSize);
    return plat::Status();
}

plat::Result<HelpRecordset> JetDatabase::readTable(const QString& table) const
{
    if (!d->mdb)
        return jetError(QStringLiteral("The connection is closed"));
    // The catalog is read afresh at every call.
    if (!mdb_read_catalog(d->mdb, MDB_TABLE))
        return jetError(QStringLiteral("Could not read the database's catalog"));

    QByteArray name;
    // The first table whose name matches ignoring case wins, and its stored spelling is used for
    // the read below.
    for (unsigned i = 0; i < d->mdb->num_catalog; ++i) {
        const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d->mdb->catalog, i));
        if (entry->object_type == MDB_TABLE
            && QString::fromUtf8(entry->object_name).compare(table, Qt::CaseInsensitive) == 0) {
            name = entry->object_name;
            break;
        }
    }
    if (name.isEmpty())
        return plat::VbError(-2147217865,
            QStringLiteral("The Microsoft Jet database engine cannot find the input table or query '") + table
                + QStringLiteral("'"));

    MdbTableDef* t = mdb_read_table_by_name(d->mdb, name.data(), MDB_TABLE);
    if (!t)
        return jetError(QStringLiteral("Could not read the table ") + table);
    // Frees the table definition on every return from here on.
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> guard(t, mdb_free_tabledef);
    if (!mdb_read_columns(t))
        return jetError(QStringLiteral("Could not read the columns of ") + table);

    const unsigned n = t->num_cols;
    QStringList names;
    // One kBindSize buffer per column: a five-column table takes 5 × 4 MiB = 20 MiB for the call.
    std::vector<std::unique_ptr<char[]>> values;
    std::vector<int> lengths(n, 0);
    for (unsigned i = 0; i < n; ++i) {
        const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        names.append(QString::fromUtf8(col->name));
        values.emplace_back(new char[kBindSize]);
        // libmdb numbers bound columns from 1, hence i + 1.
        mdb_bind_column(t, int(i + 1), values.back().get(), &lengths[i]);
    }
    HelpRecordset rs(names);
    // Rewinding makes the fetch loop start at the first stored row.
    mdb_rewind_table(t);
    while (mdb_fetch_row(t)) {
        QStringList row;
        row.reserve(n);
        for (unsigned i = 0; i < n; ++i) {
            // A length of 0, as for a null, gives a null QString. Longer values are cut to
            // kBindSize - 1 bytes, so a 10-byte value reads all 10.
            const int len = lengths[i];
            row.append(len > 0 ? QString::fromUtf8(values[i].get(), qMin<qsizetype>(len, qsizetype(kBindSize) - 1))
                               : QString());
        }
        rs.appendRow(std::move(row));
    }
    return rs;
}
