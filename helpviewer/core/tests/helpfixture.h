#pragma once

#include "helpviewer/core/helpglobals.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QByteArray>
#include <QString>

// A viewer's program folder (C:\Quorvane, titled "Lexovia") with answered boxes, a recorded
// exit and a log, its help globals reset before and after.
struct HelpFixture {
    qvtest::ProgramFolder pf{QStringLiteral("Lexovia")};
    qvtest::Prompts prompts;
    qvtest::ExitRecorder exits;
    QString logPath;

    explicit HelpFixture(const QString& commandLine = QString())
    {
        resetHelpGlobals();
        gsHelpCommandLine = commandLine;
        gMsgHandler = std::make_unique<CMessageHandler>();
        logPath = gMsgHandler->logFilePath();
    }
    ~HelpFixture() { resetHelpGlobals(); }

    void ini(const QByteArray& helpSection) const
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"), "[HELP]\r\n" + helpSection);
    }
    QByteArray log() const { return pf.readFile(logPath); }
};
