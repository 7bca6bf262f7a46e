/*
 * Converts the help's two XML recordsets in a folder into one database file on disk. Each
 * recordset is read through xmlrecordset from a Windows-form path. rowsOf then reduces it to the
 * named columns, in the order that jetwriter's helpTopicTable and helpContentTable declare, and
 * the tables are passed to jetwriter::write. The bytes are saved through QSaveFile, and every
 * failure comes back as text.
 */
#include "tools/jetwriter/HelpJet.h"

#include "tools/jetwriter/JetWriter.h"

#include "helpviewer/core/xmlrecordset.h"

#include "platform/winpath.h"

#include <QFileInfo>
#include <QSaveFile>

namespace helpjet {
namespace {

// A field missing from the recordset yields a null QString in every row, which jetwriter stores as
// a null value.
QList<QStringList> rowsOf(const HelpRecordset& rs, const QStringList& fields)
{
    QList<QStringList> rows;
    for (const QStringList& r : rs.rows()) {
        QStringList out;
        for (const QString& f : fields) {
            const int c = rs.fieldIndex(f);
            out.append(c < 0 ? QString() : r.at(c));
        }
        rows.append(out);
    }
    return rows;
}

}  // namespace

QString write(const QString& folder, const QString& outFile)
{
    // The Windows form names a folder from the root of Z: on, so a relative one is made
    // absolute first.
    const QString winFolder = plat::toWindows(QFileInfo(folder).absoluteFilePath());
    const auto topics = xmlrecordset::read(winFolder + QStringLiteral("\\tHelp.xml"));
    if (!topics)
        return QStringLiteral("tHelp.xml: ") + topics.error().description();
    const auto contents = xmlrecordset::read(winFolder + QStringLiteral("\\tHelpContent.xml"));
    if (!contents)
        return QStringLiteral("tHelpContent.xml: ") + contents.error().description();
    QString error;
    const QByteArray file = jetwriter::write(
        {jetwriter::helpTopicTable(rowsOf(topics.value(),
             {QStringLiteral("HelpTopic"), QStringLiteral("HelpContentKey"), QStringLiteral("HelpID"),
                 QStringLiteral("RelatedTopics"), QStringLiteral("ContentType")})),
            jetwriter::helpContentTable(rowsOf(contents.value(),
                {QStringLiteral("HelpContentKey"), QStringLiteral("Content"), QStringLiteral("Caption")}))},
        &error);
    // An empty result means jetwriter failed; its message is returned when it set one.
    if (file.isEmpty())
        return error.isEmpty() ? QStringLiteral("nothing written") : error;
    // QSaveFile replaces outFile only on commit, so a failed write leaves any existing file
    // unchanged.
    QSaveFile out(outFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
        return outFile + QStringLiteral(": ") + out.errorString();
    return QString();
}

}  // namespace helpjet
