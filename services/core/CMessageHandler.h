#pragma once

#include "platform/vberror.h"

#include <QString>

#include <functional>

// The one logging and error-reporting object of a program: its message boxes (system
// modal, titled with the program's name and version), the error report with its choice
// to end the program, and the daily log.
class CMessageHandler
{
public:
    // Composes the title, finds the log file and writes the run's opening lines.
    CMessageHandler();
    // Writes the closing entry and the END line (not after an abnormal close).
    ~CMessageHandler();

    CMessageHandler(const CMessageHandler&) = delete;
    CMessageHandler& operator=(const CMessageHandler&) = delete;

    QString gsAppName;
    QString gsTitle;

    QString LogDirName() const { return m_logDirName; }
    void setLogDirName(const QString& name) { m_logDirName = name; }
    QString LogFileName() const { return m_logFileName; }
    void setLogFileName(const QString& name) { m_logFileName = name; }
    // The day's log in Windows form.
    QString logFilePath() const;

    void LoadLogFile();
    // The error report for a trapped error; returns the box's answer (6 Yes, 7 No, 1 OK).
    // Answer No ends the program, unless the user then keeps unsaved work.
    int ErrorHandler(
        const plat::VbError& error, const QString& Source, const QString& InputStr = QString(), bool bYesNo = true);
    int Message(const QString& MsgStr, int nButtons, const QString& sTitle = QString());
    int MessageAndLogBrief(const QString& MsgStr, int nButtons, const QString& sTitle = QString());
    int MessageAndLog(const QString& MsgStr, int nButtons, const QString& sTitle = QString());
    void ErrorHandlerLog(const plat::VbError& error, const QString& Source, const QString& InputStr = QString());
    void LogMessage(const QString& sInputStr);
    void LogMessageBrief(const QString& sInputStr);
    void LogFile(const QString& sMsg);

    // The last log entry or error report an operation composed.
    QString lastText() const { return m_lastText; }

    // What the abnormal close runs before the process ends: the program's exit
    // procedure, given the caller's location followed by " CMessageHandler.ErrorHandler".
    // mayEnd, when given, runs first and asks what the program's exit asks: False (the
    // user keeps unsaved work) leaves the log open, and the report returns as after Yes.
    static void setAbnormalCloseHook(
        std::function<void(const QString&)> hook, std::function<bool()> mayEnd = std::function<bool()>());

    static QString beginLine();
    static QString endLine();

private:
    friend CMessageHandler& msgHandler();
    struct Quiet {
    };
    explicit CMessageHandler(Quiet);

    void MakeLogFilename();
    QString stamp() const;

    QString m_logDirName;
    QString m_logFileName;
    QString m_lastText;
    bool m_closedAbnormally = false;
    bool m_logFailureNoted = false;
    bool m_quiet = false;  // the stand-in: no log
};

// The program's handler; a quiet stand-in (boxes, no log) when none exists yet, so that
// shared code can always report.
CMessageHandler& msgHandler();
