#pragma once

#include "helpviewer/core/HelpRecordset.h"
#include "helpviewer/core/jetdatabase.h"

#include "platform/vberror.h"

#include <QList>
#include <QString>

#include <memory>

// One error of a connection's error collection.
struct AdoError {
    qint32 Number = 0;
    qint32 NativeError = 0;
    QString Source;
    QString SQLState;
    QString Description;
};

// The help database's connection. Two real sources stand behind it: in XML mode the
// folder of the recordset files (the connection opens when that folder exists), in Jet
// mode the database file that the connection string's "Data Source=" names, opened
// read-only.
class HelpConnection
{
public:
    enum class Kind { Jet, Xml };

    HelpConnection(Kind kind, QString xmlFolder) : m_kind(kind), m_xmlFolder(std::move(xmlFolder)) { }

    Kind kind() const { return m_kind; }
    QString ConnectionString;
    qint32 ConnectionTimeout = 15;
    QList<AdoError> Errors;

    plat::Status Open(const QString& connectionString);
    bool isOpen() const { return m_open; }
    void Close();

    // The rows of a source: in XML mode a recordset file (nOptions 256), in Jet mode the
    // query text "SELECT * FROM table [ORDER BY field [ASC|DESC]]", its order applied here.
    plat::Result<HelpRecordset> openSource(const QString& source, qint32 nOptions);

    // The "Data Source=" value of a connection string, unquoted; empty when there is none.
    static QString dataSource(const QString& connectionString);

private:
    Kind m_kind;
    QString m_xmlFolder;
    bool m_open = false;
    JetDatabase m_jet;
};

// The connection wrapper.
class cAdo
{
public:
    explicit cAdo(HelpConnection::Kind kind = HelpConnection::Kind::Jet, const QString& xmlFolder = QString());
    ~cAdo();
    cAdo(const cAdo&) = delete;
    cAdo& operator=(const cAdo&) = delete;

    std::shared_ptr<HelpConnection> mCon;

    bool bOpenConnection(const QString& sConnectionString, const QString& sUser, const QString& sPwd, int iTimeout,
        bool bQuiet, qint32 nOptions, bool bShowHourglass);
    std::shared_ptr<HelpConnection> Connection() const { return mCon; }
    void CloseDatabase(bool bIgnoreError);

    // The connection string with the value of every password item blanked, for the log.
    static QString sHidePasswords(const QString& connectionString);

private:
    HelpConnection::Kind m_kind;
    QString m_xmlFolder;
};
