// helpjet <folder> <out.mdb>: writes the help's two tables, read from tHelp.xml and
// tHelpContent.xml in the folder, into a Jet 4 file, so that the help can be read from
// either form.
#include "tools/jetwriter/JetWriter.h"

#include "helpviewer/core/xmlrecordset.h"

#include "platform/winpath.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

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

int fail(const QString& text)
{
    std::fprintf(stderr, "helpjet: %s\n", qPrintable(text));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: helpjet <folder of tHelp.xml and tHelpContent.xml> <out.mdb>"));
    const QString folder = plat::toWindows(args.at(1));
    const auto topics = xmlrecordset::read(folder + QStringLiteral("\\tHelp.xml"));
    if (!topics)
        return fail(QStringLiteral("tHelp.xml: ") + topics.error().description());
    const auto contents = xmlrecordset::read(folder + QStringLiteral("\\tHelpContent.xml"));
    if (!contents)
        return fail(QStringLiteral("tHelpContent.xml: ") + contents.error().description());
    QString error;
    const QByteArray file = jetwriter::write(
        {jetwriter::helpTopicTable(rowsOf(topics.value(),
             {QStringLiteral("HelpTopic"), QStringLiteral("HelpContentKey"), QStringLiteral("HelpID"),
                 QStringLiteral("RelatedTopics"), QStringLiteral("ContentType")})),
            jetwriter::helpContentTable(rowsOf(contents.value(),
                {QStringLiteral("HelpContentKey"), QStringLiteral("Content"), QStringLiteral("Caption")}))},
        &error);
    if (file.isEmpty())
        return fail(error);
    QSaveFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
        return fail(args.at(2) + QStringLiteral(": ") + out.errorString());
    return 0;
}
