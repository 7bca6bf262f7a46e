/*
 * Writes the program's log and shows its message boxes. Building the full handler composes the
 * title, picks the log folder and file from settings or defaults, and writes the BEGIN entry. The
 * destructor writes the END entry. msgHandler hands out the program's handler, or else a quiet one
 * that shows boxes but never writes a log. ErrorHandler logs a report and shows it. On No it asks
 * the registered question, then runs the close hook and ends the process. Both hooks are kept in
 * static holders that are never destroyed.
 */
#include "services/core/CMessageHandler.h"

#include "services/core/appinfo.h"
#include "services/core/exithook.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/msgbox.h"
#include "services/core/mousepointer.h"
#include "services/core/texteditor.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/textfile.h"

#include <QDebug>

namespace {

// Never destroyed, as the handler that runs them may outlive the order of static
// destruction.
std::function<void(const QString&)>& abnormalCloseHook()
{
    // Empty until setAbnormalCloseHook fills it, so ErrorHandler tests it before calling it.
    static auto* h = new std::function<void(const QString&)>;
    return *h;
}

std::function<bool()>& abnormalCloseQuestion()
{
    static auto* q = new std::function<bool()>;
    return *q;
}

// Keeps only the last two digits, zero-padded: 7 gives "07" and 123 gives "23".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); }

}  // namespace

// Both frame lines come to 68 characters: 6 + 62 and 4 + 64.
QString CMessageHandler::beginLine() { return QStringLiteral("=BEGIN") + QString(62, QLatin1Char('=')); }
QString CMessageHandler::endLine() { return QStringLiteral("=END") + QString(64, QLatin1Char('=')); }

CMessageHandler::CMessageHandler()
{
    const services::AppInfo& a = services::appInfo();
    gsTitle = gsAppName + a.title + QLatin1Char(' ') + services::versionText();
    // Must come before the first LogFile, since logFilePath is built from the folder and name set
    // here.
    MakeLogFilename();
    LogFile(beginLine());
    LogFile(QLatin1Char('[') + stamp() + QStringLiteral("] ") + gsAppName + QLatin1Char(' ') + gsTitle + vb::vbCrLf
        + QStringLiteral("Initialize ") + a.title + QStringLiteral(" - ") + a.exeName + QStringLiteral(".exe"));
}

CMessageHandler::CMessageHandler(Quiet) : m_quiet(true)
{
    gsTitle = services::appInfo().title + QLatin1Char(' ') + services::versionText();
}

CMessageHandler::~CMessageHandler()
{
    // The quiet handler has no log to close, and an abnormal close has already written its own END
    // line.
    if (m_quiet || m_closedAbnormally)
        return;
    LogMessageBrief(QStringLiteral("Close Application - ") + services::appInfo().exeName + QStringLiteral(".exe"));
    LogFile(endLine() + vb::vbCrLf);
}

CMessageHandler& msgHandler()
{
    if (gMsgHandler)
        return *gMsgHandler;
    static CMessageHandler quiet{CMessageHandler::Quiet{}};
    // Recomputed on every call, so the title follows app info that is set after the quiet handler
    // was first built.
    quiet.gsTitle = services::appInfo().title + QLatin1Char(' ') + services::versionText();
    return quiet;
}

void CMessageHandler::setAbnormalCloseHook(std::function<void(const QString&)> hook, std::function<bool()> mayEnd)
{
    abnormalCloseHook() = std::move(hook);
    abnormalCloseQuestion() = std::move(mayEnd);
}

QString CMessageHandler::stamp() const { return vb::generalDate(services::nowParts()); }

QString CMessageHandler::logFilePath() const
{
    QString dir = m_logDirName;
    // Drops one trailing backslash so the join adds exactly one: "C:\Log\" and "C:\Log" both end
    // up as "C:\Log\" followed by the name.
    if (dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
    return dir + QLatin1Char('\\') + m_logFileName;
}

void CMessageHandler::MakeLogFilename()
{
    // Settings are read quietly here: the handler that would report a failure is the one
    // being built.
    m_logDirName = modIniUtil::sGetStringFromIni(QStringLiteral("LogDir"), QString(), QStringLiteral("MAIN"));
    if (m_logDirName.isEmpty())
        m_logDirName = services::appInfo().programFolder + QStringLiteral("\\Log");
    plat::createFolderPath(m_logDirName);  // errors ignored: later writes fail quietly

    m_logFileName = modIniUtil::sGetStringFromIni(QStringLiteral("LogFile"), QString(), QStringLiteral("MAIN"));
    if (!m_logFileName.isEmpty())
        return;
    // With no LogFile setting, one file per day is used: the title, a space, then month, day and
    // year as two digits each, and ".Log".
    const QDate today = services::now().date();
    m_logFileName = services::appInfo().title + QLatin1Char(' ') + twoDigits(today.month()) + twoDigits(today.day())
        + twoDigits(today.year()) + QStringLiteral(".Log");
}

void CMessageHandler::LogFile(const QString& sMsg)
{
    if (m_quiet)
        return;
    const plat::Status s = plat::appendTextLine(logFilePath(), sMsg);
    // A log that cannot be written must not stop the program or an error report; say so
    // once on the console and go on.
    if (!s && !m_logFailureNoted) {
        // The flag lives per handler, so only the first failed write is reported on the console.
        m_logFailureNoted = true;
        qWarning().noquote() << "Cannot write the log" << logFilePath() << ":" << s.error().description();
    }
}

void CMessageHandler::LogMessage(const QString& sInputStr)
{
    // The full entry starts with a blank line and a stamped header naming the program;
    // LogMessageBrief writes only the stamp and the text.
    m_lastText = vb::vbCrLf + QLatin1Char('[') + stamp() + QStringLiteral("] ") + gsAppName + QLatin1Char(' ') + gsTitle
        + vb::vbCrLf + sInputStr;
    LogFile(m_lastText);
}

void CMessageHandler::LogMessageBrief(const QString& sInputStr)
{
    m_lastText = QLatin1Char('[') + stamp() + QStringLiteral("] ") + sInputStr;
    LogFile(m_lastText);
}

void CMessageHandler::ErrorHandlerLog(const plat::VbError& error, const QString& Source, const QString& InputStr)
{
    QString head = vb::vbCrLf + QLatin1Char('[') + stamp() + QStringLiteral("] ") + gsAppName + gsTitle
        + QStringLiteral(": ") + QStringLiteral(" Location [") + Source + QLatin1Char(']');
    // A line of 0 means the error carries no line number, so none is shown.
    if (error.line() != 0)
        head += QStringLiteral(" Line#") + QString::number(error.line());
    m_lastText = head + vb::vbCrLf + error.description() + vb::vbCrLf + InputStr + vb::vbCrLf
        + QStringLiteral("   ==Error Code [") + QString::number(error.number()) + QStringLiteral("] ");
    LogFile(m_lastText);
}

int CMessageHandler::Message(const QString& MsgStr, int nButtons, const QString& sTitle)
{
    // System modal is always added to the caller's buttons, and an empty title falls back to
    // gsTitle.
    return modPrompt::msgBox(MsgStr, nButtons + modPrompt::vbSystemModal, sTitle.isEmpty() ? gsTitle : sTitle);
}

int CMessageHandler::MessageAndLogBrief(const QString& MsgStr, int nButtons, const QString& sTitle)
{
    const int answer = Message(MsgStr, nButtons, sTitle);
    // Logged after the box closes, with line breaks turned into spaces so the brief entry stays on
    // one line.
    LogMessageBrief(QString(MsgStr).replace(vb::vbCrLf, QStringLiteral(" ")));
    return answer;
}

int CMessageHandler::MessageAndLog(const QString& MsgStr, int nButtons, const QString& sTitle)
{
    // Unlike MessageAndLogBrief, the entry is written before the box opens.
    LogMessage(MsgStr);
    return Message(MsgStr, nButtons, sTitle);
}

int CMessageHandler::ErrorHandler(
    const plat::VbError& error, const QString& Source, const QString& InputStr, bool bYesNo)
{
    QString report = QStringLiteral("Location   [") + Source + QLatin1Char(']');
    if (error.line() != 0)
        report += QStringLiteral(" Line#") + QString::number(error.line());
    report += vb::vbCrLf + vb::vbCrLf + error.description() + vb::vbCrLf + QStringLiteral("Error Code [")
        + QString::number(error.number()) + QStringLiteral("] ") + vb::vbCrLf + InputStr + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("Continue program? ");
    LogMessage(report);
    // LogMessage left its header-prefixed entry in m_lastText; the bare report replaces it.
    m_lastText = report;

    // Without bYesNo the box offers no No button, so the close branch below cannot be reached and
    // the program goes on.
    const int style = modPrompt::vbSystemModal + modPrompt::vbCritical + (bYesNo ? modPrompt::vbYesNo : 0);
    const QString title
        = gsTitle + QStringLiteral(" Error Code [") + QString::number(error.number()) + QStringLiteral("] ");
    const int answer = modPrompt::msgBox(report, style, title);
    if (answer == modPrompt::vbNo) {
        // The exit's own question about unsaved work comes first: a No there keeps the
        // program running where it was, with the log still open.
        if (abnormalCloseQuestion() && !abnormalCloseQuestion()()) {
            LogMessageBrief(QStringLiteral("Abnormal close declined: the unsaved changes are kept"));
            services::restoreDefaultPointer();
            return answer;
        }
        LogMessage(QStringLiteral("Abnormal Close Application"));
        LogFile(endLine() + vb::vbCrLf);
        // Set before the hook and the process end, so that the destructor writes no second END
        // line.
        m_closedAbnormally = true;
        if (abnormalCloseHook())
            abnormalCloseHook()(Source + QStringLiteral(" CMessageHandler.ErrorHandler"));
        services::endProcess(0);
        return answer;
    }
    services::restoreDefaultPointer();
    return answer;
}

void CMessageHandler::LoadLogFile()
{
    services::openTextFile(
        logFilePath(), QStringLiteral("today's log"), QStringLiteral("CMessageHandler.LoadLogFile()"));
}
