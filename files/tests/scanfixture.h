/*
 * Test support for the scans: a progress recorder and a front recorder that take the place of the
 * main window's progress bars and fronts, and a fixture that lays out a program folder and a host
 * folder around them. Each recorder call is written as one text line into the front's single calls
 * list, so the lines of both bars and of the front stay in the order the scan made them. The
 * RecordingFront constructor registers the object as scan status, pool, builder and splash front,
 * so any scan a test starts afterwards reports to it. Tests then read calls whole or pick out one
 * kind with of().
 */
#pragma once

#include "files/tests/filesfixture.h"

#include "files/scanfronts.h"
#include "files/SortedLines.h"
#include "files/modFrmMainScans.h"

#include "platform/textfile.h"

#include <QStringList>

// Records a progress bar's calls under its name ("pool", "cmd").
struct RecordingProgress : modFrmMain::ScanProgress {
    // A reference to the front's list, so each bar's lines fall into the same sequence as the
    // front's own calls; the list must outlive the bar.
    QStringList& calls;
    QString name;

    RecordingProgress(QStringList& record, const QString& barName) : calls(record), name(barName) { }
    void showProgress() override { calls << QStringLiteral("show ") + name; }
    // One line per value, named by the bar: "value pool 40" and "value cmd 40" stay apart under
    // of().
    void setProgressValue(int v) override { calls << QStringLiteral("value %1 %2").arg(name).arg(v); }
    void hideProgress() override { calls << QStringLiteral("hide ") + name; }
};

// Records what a scan asks of the window's fronts, one line per call.
struct RecordingFront : modFrmMain::ScanStatus,
                        modFrmMain::PoolFront,
                        modFrmMain::BuilderFront,
                        modFrmMain::SplashFront {
    // Every recorded call in the order made, shared by both progress bars.
    QStringList calls;
    // Holds only the last status text given; each call replaces it rather than adding to calls.
    QString misc;
    bool enabled = true;
    // Run right after "save pool" is recorded, so a test can act at the moment a pool is saved;
    // when empty nothing more happens.
    std::function<void()> onSave;
    // What poolImageView hands out; null unless a test sets it.
    ImageView* pool = nullptr;
    // Members are built in declaration order, so calls exists before the bars bind their
    // references to it.
    RecordingProgress poolBar{calls, QStringLiteral("pool")};
    RecordingProgress cmdBar{calls, QStringLiteral("cmd")};

    RecordingFront()
    {
        // Registering here puts the front in place before any scan the test runs.
        modFrmMain::setScanStatus(this);
        modFrmMain::setPoolFront(this);
        modFrmMain::setBuilderFront(this);
        modFrmMain::setSplashFront(this);
    }

    void setMainEnabled(bool e) override
    {
        enabled = e;
        calls << QStringLiteral("enabled %1").arg(e);
    }
    void setMiscStatus(const QString& text) override { misc = text; }
    modFrmMain::ScanProgress& pbScanNewPoolProgress() override { return poolBar; }
    modFrmMain::ScanProgress& pbCmdBldrProgress() override { return cmdBar; }
    void hideControlsForProgress(bool v) override { calls << QStringLiteral("controls %1").arg(v); }
    void clearPool() override { calls << QStringLiteral("clear pool"); }
    void resizeForm() override { calls << QStringLiteral("resize"); }
    void unClickAllOptPool(qint16 i) override { calls << QStringLiteral("unclick %1").arg(i); }
    void optIconPoolClick(qint16 i) override { calls << QStringLiteral("load pool %1").arg(i); }
    void splashToTopLeft() override { calls << QStringLiteral("splash top left"); }
    ImageView* poolImageView() override { return pool; }
    void saveCurrentPool() override
    {
        calls << QStringLiteral("save pool");
        if (onSave)
            onSave();
    }

    // The calls of one kind ("value pool", "unclick").
    QStringList of(const QString& prefix) const
    {
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(prefix))
                out << c;
        return out;
    }
};

// A program folder C:\Quorvane with its settings and folders, a host folder C:\CC2 with
// its icon folder, the host globals set, a log and a recording front.
struct ScanFixture : FilesFixture {
    qvtest::Prompts prompts;
    // Declared after prompts, so it is built after it and destroyed before it.
    RecordingFront front;

    static QString ini() { return QStringLiteral("C:\\Quorvane\\Quorvane.ini"); }
    static QString allPics() { return QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"); }
    static QString dllPool() { return QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"); }
    static QString commands() { return QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn"); }

    // extraIni is appended after the [CMDBLDR] lines, so text without its own section header lands
    // in that section.
    explicit ScanFixture(const QByteArray& extraIni = QByteArray())
    {
        pf.writeFile(ini(),
            "[MAIN]\r\nRunMaintenance1_0_6=False\r\n"
            "[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n"
            "[PICS]\r\nAllPics=AllPics.Lst\r\nFcwPics=Lang.Lst\r\n"
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n"
            "[SETS]\r\nCustomSetDirDefault=Sets\r\n"
            "[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n"
                + extraIni);
        // The folders are made empty so that scans find each of them present.
        for (const char* folder : {"C:\\Quorvane\\Pools", "C:\\Quorvane\\Sets", "C:\\Quorvane\\Cmd", "C:\\CC2\\Icons"})
            pf.makeFolder(QLatin1String(folder));
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsCC2Version = QStringLiteral("6.038");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        giCurPool = 51;
        // Started after the settings file is written, creating the handler that writes the log the
        // tests read.
        startLog();
    }
    ~ScanFixture()
    {
        // Both command lists are emptied so one test's rows do not carry into the next.
        modFrmMain::lbCommands(0).Clear();
        modFrmMain::lbCommands(1).Clear();
    }

    // Writes text lines (CR-LF) to a file.
    void lines(const QString& winPath, const QStringList& text) const
    {
        // Every line, the last included, is written in code page 1252 and followed by CR-LF.
        QByteArray bytes;
        for (const QString& l : text)
            bytes += plat::toCp1252(l) + "\r\n";
        pf.writeFile(winPath, bytes);
    }
    // Reads the file back the same way it is written: decoded from code page 1252, then split into
    // lines.
    QStringList lines(const QString& winPath) const { return plat::splitLines(plat::fromCp1252(pf.readFile(winPath))); }
    bool exists(const QString& winPath) const { return QFile::exists(pf.nativeOf(winPath)); }
};
