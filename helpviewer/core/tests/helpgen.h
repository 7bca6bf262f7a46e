/*
 * Builds made-up help tables and writes them in the persisted-recordset XML form the viewer reads.
 * makeHelp produces matching topic and content rows keyed "K" plus five digits. recordsetXml
 * writes a schema with one string attribute per field, then one z:row per row. escaped makes each
 * value fit inside a single-quoted attribute.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Help tables made up for tests and benchmarks, and their persisted-recordset XML.
namespace helpgen {

inline QByteArray escaped(const QString& v)
{
    // The ampersand is replaced first so the entities added afterwards are not escaped again: "<"
    // becomes "&lt;", not "&amp;lt;".
    QString s = v;
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('\''), QLatin1String("&apos;"))
        .replace(QLatin1Char('\n'), QLatin1String("&#xa;"))
        .replace(QLatin1Char('\r'), QLatin1String("&#xd;"))
        .replace(QLatin1Char('\t'), QLatin1String("&#x9;"));
    return s.toUtf8();
}

// A null value is left out of its row, as the persisted form writes nulls.
inline QByteArray recordsetXml(const QStringList& fields, const QList<QStringList>& rows)
{
    QByteArray x = "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\n"
                   "\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
                   "\txmlns:rs='urn:schemas-microsoft-com:rowset'\n"
                   "\txmlns:z='#RowsetSchema'>\n"
                   "<s:Schema id='RowsetSchema'>\n"
                   "\t<s:ElementType name='row' content='eltOnly'>\n";
    // rs:number counts fields from 1, so the first field gets rs:number='1'.
    for (int i = 0; i < fields.size(); ++i)
        x += "\t\t<s:AttributeType name='" + escaped(fields.at(i)) + "' rs:number='" + QByteArray::number(i + 1)
            + "' rs:nullable='true'>\n\t\t\t<s:datatype dt:type='string' dt:maxLength='255'/>\n"
              "\t\t</s:AttributeType>\n";
    x += "\t\t<s:extends type='rs:rowbase'/>\n\t</s:ElementType>\n</s:Schema>\n<rs:data>\n";
    for (const QStringList& r : rows) {
        x += "\t<z:row";
        // A row shorter than the field list drops its trailing fields, the same as nulls.
        for (int i = 0; i < fields.size(); ++i)
            if (i < r.size() && !r.at(i).isNull())
                x += ' ' + escaped(fields.at(i)) + "='" + escaped(r.at(i)) + '\'';
        x += "/>\n";
    }
    return x + "</rs:data>\n</xml>\n";
}

inline const QStringList kTopicFields{QStringLiteral("HelpTopic"), QStringLiteral("HelpContentKey"),
    QStringLiteral("HelpID"), QStringLiteral("RelatedTopics"), QStringLiteral("ContentType")};
inline const QStringList kContentFields{
    QStringLiteral("HelpContentKey"), QStringLiteral("Content"), QStringLiteral("Caption")};

// n topics in a scrambled order, each with its content (every seventh one a long text).
struct Help {
    QList<QStringList> topics;
    QList<QStringList> contents;
};
inline Help makeHelp(int n)
{
    Help h;
    const QString types[] = {QStringLiteral("TXT"), QStringLiteral("RTF"), QStringLiteral("PIC")};
    for (int i = 0; i < n; ++i) {
        // For n = 10, i = 1 gives 7919 % 10 = 9 and i = 2 gives 15838 % 10 = 8.
        const int k = int((qint64(i) * 7919) % n);
        // k = 9 gives "K00009".
        const QString key = QStringLiteral("K%1").arg(k, 5, 10, QLatin1Char('0'));
        // For k = 9 the row is "Topic b 9", "K00009", "9", "Group9;All", "TXT". For k = 0 it is
        // "Topic B 0" with a null HelpID, since 0 % 5 is 0.
        h.topics.append({QStringLiteral("Topic %1 %2").arg(k % 2 ? QStringLiteral("b") : QStringLiteral("B")).arg(k),
            key, k % 5 ? QString::number(k) : QString(), QStringLiteral("Group%1;All").arg(k % 13), types[k % 3]});
        // When k is a multiple of 7 the text is 3000 + k w's, so k = 0 gives 3000 of them.
        const QString text = k % 7
            ? QStringLiteral("{\\rtf1\\ansi Topic %1 \u00e9t\u00e9.\\par}").arg(k)
            : QStringLiteral("{\\rtf1 ") + QString(3000 + k, QLatin1Char('w')) + QLatin1Char('}');
        // The caption is null when k is a multiple of 3, so recordsetXml leaves it out of that
        // row.
        h.contents.append({key, text, k % 3 ? QStringLiteral("Caption %1").arg(k) : QString()});
    }
    return h;
}

}  // namespace helpgen
