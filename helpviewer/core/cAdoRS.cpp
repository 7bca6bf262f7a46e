/*
 * Opens one recordset at a time on the bound HelpConnection and reports failures. bOpenRS first
 * drops any open recordset, then asks the connection's openSource for the rows and keeps them in
 * mRS on success. On failure it keeps the error, adds it to the connection's Errors, logs the call
 * source with the query text, and passes on to adoErrorHandler. adoErrorHandler turns that
 * collection into boxes or log lines and may clear it.
 */
#include "helpviewer/core/cAdoRS.h"

#include "services/core/CMessageHandler.h"
#include "services/core/msgbox.h"
#include "services/core/mousepointer.h"
#include "services/core/vbruntime.h"

// Starts with its own unopened Jet connection; setConnection replaces it with the shared one the
// caller opened.
cAdoRS::cAdoRS() : m_con(std::make_shared<HelpConnection>(HelpConnection::Kind::Jet, QString())) { }

cAdoRS::~cAdoRS() { CloseRS(); }

bool cAdoRS::bOpenRS(const QString& sSql, qint32 nOptions, bool bDisplayMsgbox, bool bShowHourglass, int iCacheSize,
    const QString& sCallSource, qint32 nLockType, qint32 nCursorType, bool bClearErrors, qint32& nErr)
{
    Q_UNUSED(iCacheSize);
    Q_UNUSED(nLockType);
    Q_UNUSED(nCursorType);
    // Closing first means a failed open leaves mRS null rather than the previous rows.
    CloseRS();
    if (bShowHourglass)
        services::setHourglass(true);
    // With no connection bound, the failure is error 3709 "No connection" and is reported like any
    // other.
    plat::Result<HelpRecordset> rs = m_con
        ? m_con->openSource(sSql, nOptions)
        : plat::Result<HelpRecordset>(plat::VbError(3709, QStringLiteral("No connection")));
    if (bShowHourglass)
        services::setHourglass(false);
    if (rs) {
        mRS = std::make_unique<HelpRecordset>(rs.value());
        return true;
    }
    // Kept so adoErrorHandler still has something to log when there is no connection and hence no
    // collection.
    m_lastError = rs.error();
    nErr = rs.error().number();
    if (m_con) {
        // NativeError and SQLState keep their defaults, 0 and empty, so the detail report shows
        // them as such.
        AdoError e;
        e.Number = rs.error().number();
        e.Source = QStringLiteral("Lexovia help database");
        e.Description = rs.error().description();
        m_con->Errors.append(e);
    }
    // With sCallSource "frmHelp.LoadHelpTopics:XML" this logs "frmHelp.LoadHelpTopics:XML
    // cAdoRS.bOpenRS() , Sql:", then CRLF and the query text or file.
    msgHandler().LogMessage(
        sCallSource + QStringLiteral(" cAdoRS.bOpenRS() ") + QStringLiteral(", Sql:") + vb::vbCrLf + sSql);
    // The source puts "cAdoRS.bOpenRS() " first, so the header box reads "cAdoRS.bOpenRS()
    // frmHelp.LoadHelpTopics:XML SPAWNED 1 errors".
    adoErrorHandler(QStringLiteral("cAdoRS.bOpenRS() ") + sCallSource, bDisplayMsgbox, bClearErrors);
    return false;
}

void cAdoRS::MoveNext()
{
    if (mRS)
        mRS->MoveNext();
}

// Returns true whether or not a recordset was open.
bool cAdoRS::CloseRS()
{
    mRS.reset();
    return true;
}

void cAdoRS::adoErrorHandler(const QString& sSource, bool bDisplayMsgbox, bool bClearErrors)
{
    CMessageHandler& h = msgHandler();
    // With no collection to walk, only m_lastError is logged, and no box is shown whatever
    // bDisplayMsgbox says.
    if (!m_con || m_con->Errors.isEmpty()) {
        h.ErrorHandlerLog(m_lastError, sSource);
        return;
    }
    // Shows a box and logs when bDisplayMsgbox is set, else logs only.
    const auto report = [&](const QString& text, int style) {
        if (bDisplayMsgbox)
            h.MessageAndLog(text, style);
        else
            h.LogMessage(text);
    };
    report(sSource + QStringLiteral(" SPAWNED ") + QString::number(m_con->Errors.size()) + QStringLiteral(" errors"),
        modPrompt::vbExclamation);
    // std::as_const keeps the range loop from detaching the implicitly shared list.
    for (const AdoError& e : std::as_const(m_con->Errors)) {
        report(e.Description + vb::vbCrLf + QStringLiteral("[Number:") + QString::number(e.Number) + QLatin1Char(']')
                + vb::vbCrLf + QStringLiteral("[Native Error:") + QString::number(e.NativeError) + QLatin1Char(']')
                + vb::vbCrLf + QStringLiteral("[Source:") + e.Source + QLatin1Char(']') + vb::vbCrLf
                + QStringLiteral("[State:") + e.SQLState + QLatin1Char(']') + vb::vbCrLf
                + QStringLiteral("[Description:") + e.Description + QStringLiteral("] "),
            modPrompt::vbInformation);
        // These two end the report and leave the collection as it is.
        if ((e.Number == -2147467259 && e.NativeError == 11) || (e.Number == -2147217900 && e.NativeError == 2812))
            return;
    }
    // Reached only when no error ended the loop early, so after such an error the collection keeps
    // every entry even with bClearErrors set.
    if (bClearErrors)
        m_con->Errors.clear();
}
