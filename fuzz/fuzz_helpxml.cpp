// libFuzzer target of the help's XML recordset reader: the input is a recordset file. A
// file that reads must give every row one value per field; and where its field names and
// values can be written again, writing them as a persisted recordset and reading that back
// must give the same fields and rows, nulls included.

#include "helpviewer/core/xmlrecordset.h"

#include "helpviewer/core/tests/helpgen.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool writable(const HelpRecordset& rs)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    QSet<QString> seen;
    for (const QString& f : rs.fieldNames()) {
        if (!name.match(f).hasMatch() || seen.contains(f))
            return false;
        seen.insert(f);
    }
    for (const QStringList& r : rs.rows())
        for (const QString& v : r)
            for (const QChar c : v)
                if ((c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
                    || c.isSurrogate() || c.unicode() >= 0xfffe)
                    return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const plat::Result<HelpRecordset> rs = xmlrecordset::parse(input);
    if (!rs)
        return 0;
    const HelpRecordset& t = rs.value();
    if (t.RecordCount() != t.rows().size())
        abort();
    for (const QStringList& r : t.rows())
        if (r.size() != t.fieldNames().size())
            abort();
    if (!writable(t))
        return 0;
    const plat::Result<HelpRecordset> again = xmlrecordset::parse(helpgen::recordsetXml(t.fieldNames(), t.rows()));
    if (!again || again.value().fieldNames() != t.fieldNames() || again.value().rows() != t.rows())
        abort();
    for (int i = 0; i < t.RecordCount(); ++i)
        for (int c = 0; c < t.fieldNames().size(); ++c)
            if (again.value().rows().at(i).at(c).isNull() != t.rows().at(i).at(c).isNull())
                abort();
    return 0;
}
