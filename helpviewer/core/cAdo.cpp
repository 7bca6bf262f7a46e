/*
 * Reads connection strings, opens a help connection and serves recordsets from it. A connection of
 * the XML kind needs only its folder, and a Jet one needs the Data Source file. openSource then
 * reads an XML recordset file for adCmdFile, or runs a narrow SELECT on a Jet table, sorted when
 * asked. cAdo holds the connection through a shared pointer and makes a new one on each
 * bOpenConnection. Failures go to the message handler with password values cut from the connection
 * string.
 */
#include "helpviewer/core/cAdo.h"

#include "helpviewer/core/xmlrecordset.h"

#include "services/core/CMessageHandler.h"
#include "services/core/mousepointer.h"

#include "platform/fileops.h"

#include <QRegularExpression>

namespace {

// The nOptions value that makes openSource read a recordset file instead of running a query.
constexpr qint32 adCmdFile = 256;
constexpr qint32 kErrUnspecified = -2147467259;  // 0x80004005
constexpr qint32 kErrSyntax = -2147217900;  // 0x80040E14

// One item of a connection string: [keyStart, valueStart) is "key=", [valueStart, end)
// the value, quoted or not.
struct Item {
    qsizetype keyStart, valueStart, end;
};

// The items of a connection string; a value in single or double quotes may hold ";"
// (a doubled quote stands for one).
QList<Item> itemsOf(const QString& s)
{
    QList<Item> items;
    qsizetype i = 0;
    // For "Data Source='a;b';Pwd=x" this gives the items {0,12,17} and {18,22,23}. The quoted ";"
    // stays inside the first value.
    while (i < s.size()) {
        const qsizetype keyStart = i;
        while (i < s.size() && s.at(i) != QLatin1Char('=') && s.at(i) != QLatin1Char(';'))
            ++i;
        // A segment with no "=", such as the empty one in ";;" or a bare "foo", yields no item.
        if (i >= s.size() || s.at(i) == QLatin1Char(';')) {
            ++i;
            continue;
        }
        const qsizetype valueStart = ++i;
        // Leading spaces are skipped only to spot an opening quote; valueStart still counts them,
        // and unquoted trims them later.
        while (i < s.size() && s.at(i) == QLatin1Char(' '))
            ++i;
        if (i < s.size() && (s.at(i) == QLatin1Char('"') || s.at(i) == QLatin1Char('\''))) {
            const QChar q = s.at(i++);
            while (i < s.size()) {
                if (s.at(i) == q) {
                    // A doubled quote stays inside the quoted value and does not close it.
                    if (i + 1 < s.size() && s.at(i + 1) == q) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        }
        // Any text after the closing quote, up to the next ";", joins the value.
        while (i < s.size() && s.at(i) != QLatin1Char(';'))
            ++i;
        items.append({keyStart, valueStart, i});
        ++i;
    }
    return items;
}

QString unquoted(QString v)
{
    v = v.trimmed();
    // Strips one pair of matching outer quotes and turns doubled quotes back into one, so
    // "'It''s'" gives "It's". Quotes that do not match are left as they are.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front()) {
        const QString q(v.front());
        v = v.mid(1, v.size() - 2).replace(q + q, q);
    }
    return v;
}

AdoError adoError(const plat::VbError& e, const QString& source)
{
    AdoError a;
    a.Number = e.number();
    a.Source = source;
    a.Description = e.description();
    return a;
}

}  // namespace

QString HelpConnection::dataSource(const QString& connectionString)
{
    for (const Item& it : itemsOf(connectionString)) {
        // valueStart - 1 is the "=", so the key is the trimmed text before it. The first "Data
        // Source", in any case, wins.
        const QString key = connectionString.mid(it.keyStart, it.valueStart - 1 - it.keyStart).trimmed();
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return unquoted(connectionString.mid(it.valueStart, it.end - it.valueStart));
    }
    return QString();
}

plat::Status HelpConnection::Open(const QString& connectionString)
{
    Close();
    ConnectionString = connectionString;
    // The XML kind stores the connection string but opens nothing by it; only the folder must
    // exist.
    if (m_kind == Kind::Xml) {
        if (!plat::isFolder(m_xmlFolder))
            return plat::VbError(plat::vbErrPathNotFound, QStringLiteral("Help folder not found: ") + m_xmlFolder);
        m_open = true;
        return plat::Status();
    }
    const QString file = dataSource(connectionString);
    // A Jet connection without a Data Source fails before m_jet is touched.
    if (file.isEmpty())
        return plat::VbError(kErrUnspecified, QStringLiteral("The connection string names no Data Source"));
    const plat::Status s = m_jet.open(file);
    if (!s)
        return s;
    m_open = true;
    return plat::Status();
}

void HelpConnection::Close()
{
    m_jet.close();
    m_open = false;
}

plat::Result<HelpRecordset> HelpConnection::openSource(const QString& source, qint32 nOptions)
{
    // openSource before a successful Open fails with this error.
    if (!m_open)
        return plat::VbError(3709, QStringLiteral("The connection cannot be used to perform this operation"));
    if (nOptions == adCmdFile) {
        if (m_kind != Kind::Xml)
            return plat::VbError(kErrUnspecified, QStringLiteral("A recordset file needs the XML connection"));
        return xmlrecordset::read(source);
    }
    if (m_kind != Kind::Jet)
        return plat::VbError(kErrUnspecified, QStringLiteral("A query needs the Jet connection"));
    // Only "SELECT * FROM table" is accepted, with an optional "ORDER BY field" and ASC or DESC,
    // plus a trailing ";". For "select * from [Help Topics] order by Title desc" the captures are
    // "[Help Topics]", "Title" and "desc".
    static const QRegularExpression query(
        QStringLiteral(
            R"(^\s*SELECT\s+\*\s+FROM\s+(\[[^\]]+\]|\w+)(?:\s+ORDER\s+BY\s+(\[[^\]]+\]|\w+)(?:\s+(ASC|DESC))?)?\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = query.match(source);
    if (!m.hasMatch())
        return plat::VbError(kErrSyntax, QStringLiteral("Syntax error in query: ") + source);
    // "[Help Topics]" becomes "Help Topics"; a bare name passes unchanged.
    const auto bare = [](QString name) {
        if (name.startsWith(QLatin1Char('[')))
            name = name.mid(1, name.size() - 2);
        return name;
    };
    plat::Result<HelpRecordset> rs = m_jet.readTable(bare(m.captured(1)));
    // A failed read, or a query without ORDER BY, returns the table as read.
    if (!rs || !m.capturedLength(2))
        return rs;
    HelpRecordset sorted = rs.value();
    const QString field = bare(m.captured(2));
    // An unknown sort field is an error, where sortBy alone would leave the order as it is.
    if (sorted.fieldIndex(field) < 0)
        return plat::VbError(
            -2147217904, QStringLiteral("No value given for one or more required parameters: ") + field);
    // Only DESC sorts descending; ASC and no direction both sort ascending.
    sorted.sortBy(field, m.captured(3).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0);
    return sorted;
}

// Kind and folder are kept so that bOpenConnection can build each new connection the same way.
cAdo::cAdo(HelpConnection::Kind kind, const QString& xmlFolder)
    : mCon(std::make_shared<HelpConnection>(kind, xmlFolder)), m_kind(kind), m_xmlFolder(xmlFolder)
{ }

cAdo::~cAdo() { CloseDatabase(true); }

// Cuts the value of each key holding "password" or "pwd" but keeps the "key=". "Data
// Source=h.mdb;Pwd='x'" becomes "Data Source=h.mdb;Pwd=".
QString cAdo::sHidePasswords(const QString& connectionString)
{
    QString out = connectionString;
    const QList<Item> items = itemsOf(connectionString);
    // From the end, so that the earlier positions stay valid.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const QString key = connectionString.mid(it->keyStart, it->valueStart - 1 - it->keyStart);
        if (key.contains(QLatin1String("password"), Qt::CaseInsensitive)
            || key.contains(QLatin1String("pwd"), Qt::CaseInsensitive))
            out.remove(it->valueStart, it->end - it->valueStart);
    }
    return out;
}

bool cAdo::bOpenConnection(const QString& sConnectionString, const QString& sUser, const QString& sPwd, int iTimeout,
    bool bQuiet, qint32 nOptions, bool bShowHourglass)
{
    Q_UNUSED(sUser);
    Q_UNUSED(sPwd);
    Q_UNUSED(nOptions);
    CMessageHandler& h = msgHandler();
    // XML mode needs no connection text: its files are opened by their path.
    if (m_kind == HelpConnection::Kind::Jet && sConnectionString.isEmpty()
        && (!mCon || mCon->ConnectionString.isEmpty())) {
        h.LogMessage(QStringLiteral("cAdo.bOpenConnection: Invalid connection string"));
        return false;
    }
    if (mCon && mCon->isOpen())
        mCon->Close();
    // Each call builds a new connection, so Errors and ConnectionString from earlier calls are not
    // carried over.
    mCon = std::make_shared<HelpConnection>(m_kind, m_xmlFolder);
    mCon->ConnectionTimeout = iTimeout;
    // The hourglass wraps only Open and is turned off whichever way Open ends.
    if (bShowHourglass)
        services::setHourglass(true);
    const plat::Status s = mCon->Open(sConnectionString);
    if (bShowHourglass)
        services::setHourglass(false);
    if (s)
        return true;
    mCon->Errors.append(adoError(s.error(), QStringLiteral("Lexovia help database")));
    // Quiet mode only logs the error and the connection string. Otherwise the string goes to
    // ErrorHandler; in both cases its passwords are cut.
    if (bQuiet) {
        h.ErrorHandlerLog(s.error(), QStringLiteral("bOpenConnection"));
        h.LogMessage(QStringLiteral("cAdo.bOpenConnection: Could not open database connection"));
        h.LogMessage(QStringLiteral("cAdo.bOpenConnection: Connect String = [") + sHidePasswords(sConnectionString)
            + QLatin1Char(']'));
    } else {
        h.ErrorHandler(s.error(), QStringLiteral("bOpenConnection"), sHidePasswords(sConnectionString));
    }
    return false;
}

void cAdo::CloseDatabase(bool bIgnoreError)
{
    // After this mCon is null, which bOpenConnection allows for before it makes a new connection.
    Q_UNUSED(bIgnoreError);
    if (mCon)
        mCon->Close();
    mCon.reset();
}
