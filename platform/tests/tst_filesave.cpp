// Saves the user relies on: a backup spent only by a save that is made, every replaced file
// on the disk before the save says it is done, a file changed by someone else told apart
// from one this program wrote, and settings writers of two processes that lose nothing.
#include "platform/fileops.h"
#include "platform/knowncontent.h"
#include "platform/profile.h"
#include "platform/textfile.h"
#include "platform/updatelock.h"
#include "platform/winpath.h"
#include "platform/workcopy.h"
#include "testsupport/qvtest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

using namespace plat;

namespace {

const QString kFile = QStringLiteral("C:\\CC2\\test.mnu");
const QString kBackup = QStringLiteral("C:\\Quorvane\\Backup\\test.mnu");

void makeReadOnly(const qvtest::ProgramFolder& pf, const QString& winPath)
{
    ::chmod(QFile::encodeName(pf.nativeOf(winPath)).constData(), 0444);
}

// The names in a native folder, hidden ones too.
QStringList namesIn(const QString& nativeFolder)
{
    QStringList names = QDir(nativeFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

}  // namespace

class TestFileSave : public QObject
{
    Q_OBJECT
private slots:
    void backupIsSpentOnlyByASaveThatIsMade_data();
    void backupIsSpentOnlyByASaveThatIsMade();
    void aRestoreCanBeUndoneByASecondOne();
    void everyReplaceReachesTheDiskBeforeItReturns_data();
    void everyReplaceReachesTheDiskBeforeItReturns();
    void contentTellsOthersChangesFromOurs();
    void aWriterKnowsWhatItLeftItself();
    void updateLocksOfOneProcessNest();
    void twoProcessesWritingSettingsLoseNoKey();
};

void TestFileSave::backupIsSpentOnlyByASaveThatIsMade_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("error");  // 0: the save is made
    QTest::addColumn<int>("step");

    QTest::newRow("made") << QString() << 0 << int(SaveStep::None);
    QTest::newRow("the file read-only") << QStringLiteral("read-only") << int(vbErrPermissionDenied)
                                        << int(SaveStep::Target);
    QTest::newRow("the disk full at the file")
        << QStringLiteral("full at file") << int(vbErrDiskFull) << int(SaveStep::Target);
    QTest::newRow("the disk full at the backup")
        << QStringLiteral("full at backup") << int(vbErrDiskFull) << int(SaveStep::Backup);
    QTest::newRow("a folder in the backup's place")
        << QStringLiteral("backup folder") << int(vbErrPathFileAccess) << int(SaveStep::Backup);
    QTest::newRow("no folder for the file")
        << QStringLiteral("no folder") << int(vbErrPathNotFound) << int(SaveStep::Target);
}

void TestFileSave::backupIsSpentOnlyByASaveThatIsMade()
{
    QFETCH(QString, failure);
    QFETCH(int, error);
    QFETCH(int, step);
    qvtest::ProgramFolder pf;
    const QString file = failure == QLatin1String("no folder") ? QStringLiteral("C:\\Gone\\test.mnu") : kFile;
    if (file == kFile)
        pf.writeFile(kFile, "current\r\n");
    pf.writeFile(kBackup, "older\r\n");
    if (failure == QLatin1String("read-only"))
        makeReadOnly(pf, kFile);
    if (failure == QLatin1String("full at file") || failure == QLatin1String("full at backup")) {
        const QString native = pf.nativeOf(failure == QLatin1String("full at file") ? kFile : kBackup);
        setWriteFaultForTests([native](const QString& path) { return path == native; });
    }
    if (failure == QLatin1String("backup folder")) {
        QFile::remove(pf.nativeOf(kBackup));
        QVERIFY(QDir().mkpath(pf.nativeOf(kBackup)));
    }

    SaveStep failed = SaveStep::Target;
    const Status s = writeFileKeepingBackup(file, "new\r\n", kBackup, &failed);
    setWriteFaultForTests({});
    QCOMPARE(s.error().number(), error);
    QCOMPARE(int(failed), step);
    if (error == 0) {
        QCOMPARE(pf.readFile(kFile), QByteArray("new\r\n"));
        QCOMPARE(pf.readFile(kBackup), QByteArray("current\r\n"));
    } else if (file == kFile) {
        QCOMPARE(pf.readFile(kFile), QByteArray("current\r\n"));
        if (failure != QLatin1String("backup folder"))
            QCOMPARE(pf.readFile(kBackup), QByteArray("older\r\n"));
    }
    // Nothing of the save's own is left beside either file.
    if (file == kFile)
        QCOMPARE(namesIn(pf.nativeOf(QStringLiteral("C:\\CC2"))), QStringList{QStringLiteral("test.mnu")});
    if (failure != QLatin1String("backup folder"))
        QCOMPARE(namesIn(pf.nativeOf(QStringLiteral("C:\\Quorvane\\Backup"))), QStringList{QStringLiteral("test.mnu")});
}

// A restore writes the backup over the file and keeps the file as the backup: the second
// restore puts back what the first replaced. A new file gets no backup; a missing backup
// folder is made.
void TestFileSave::aRestoreCanBeUndoneByASecondOne()
{
    qvtest::ProgramFolder pf;
    pf.writeFile(kFile, "mine\r\n");
    pf.writeFile(kBackup, "earlier\r\n");
    for (const QByteArray& expected : {QByteArray("earlier\r\n"), QByteArray("mine\r\n"), QByteArray("earlier\r\n")}) {
        const Result<QByteArray> backup = readFile(kBackup);
        QVERIFY(backup.ok());
        QVERIFY(writeFileKeepingBackup(kFile, backup.value(), kBackup).ok());
        QCOMPARE(pf.readFile(kFile), expected);
    }
    QCOMPARE(pf.readFile(kBackup), QByteArray("mine\r\n"));

    const QString fresh = QStringLiteral("C:\\CC2\\fresh.mnu");
    const QString freshBackup = QStringLiteral("C:\\Elsewhere\\Backup\\fresh.mnu");
    QVERIFY(writeFileKeepingBackup(fresh, "first\r\n", freshBackup).ok());
    QVERIFY(!pathExists(freshBackup));
    QVERIFY(writeFileKeepingBackup(fresh, "second\r\n", freshBackup).ok());
    QCOMPARE(pf.readFile(freshBackup), QByteArray("first\r\n"));
}

void TestFileSave::everyReplaceReachesTheDiskBeforeItReturns_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("atomic write (menu files, pools)") << QStringLiteral("atomic");
    QTest::newRow("save keeping a backup") << QStringLiteral("backup");
    QTest::newRow("copy (backups, restores)") << QStringLiteral("copy");
    QTest::newRow("named work copy (command lists)") << QStringLiteral("named");
    QTest::newRow("text lines (picture lists)") << QStringLiteral("lines");
    QTest::newRow("a setting") << QStringLiteral("setting");
}

// At the work copy's sync the file still holds its old content and the work copy all of
// the new; at the folder's sync after the rename the file holds the new.
void TestFileSave::everyReplaceReachesTheDiskBeforeItReturns()
{
    QFETCH(QString, writer);
    qvtest::ProgramFolder pf;
    const QString file = QStringLiteral("C:\\P\\data.txt");
    const QByteArray oldBytes = "[S]\r\nold=1\r\n";
    pf.writeFile(file, oldBytes);
    pf.writeFile(QStringLiteral("C:\\P\\source.txt"), "[S]\r\nnew=2\r\n");
    pf.writeFile(kFile, "current\r\n");
    const QString native = pf.nativeOf(file);
    const QString folder = pf.nativeOf(QStringLiteral("C:\\P"));

    QStringList calls;
    QStringList faults;
    setSyncObserverForTests([&](SyncKind kind, const QString& path) {
        if (kind == SyncKind::WorkCopy) {
            calls << QStringLiteral("work copy");
            QFile work(path);
            if (path == native || !work.open(QIODevice::ReadOnly) || work.size() == 0)
                faults << QStringLiteral("the work copy is not a full file beside it: ") + path;
            if (pf.readFile(file) != oldBytes && path.startsWith(folder))
                faults << QStringLiteral("the file was replaced before its work copy was synced");
        } else {
            calls << QStringLiteral("folder ") + (path == folder ? QStringLiteral("P") : path);
            if (path == folder && pf.readFile(file) == oldBytes)
                faults << QStringLiteral("the folder was synced before the rename");
        }
    });
    Status s;
    QStringList expected{QStringLiteral("work copy"), QStringLiteral("folder P")};
    if (writer == QLatin1String("atomic")) {
        s = writeFileAtomic(file, "[S]\r\nnew=2\r\n");
    } else if (writer == QLatin1String("backup")) {
        s = writeFileKeepingBackup(file, "[S]\r\nnew=2\r\n", QStringLiteral("C:\\B\\data.txt"));
        // The backup is a copy of its own, made lasting before the file is replaced.
        expected = QStringList{QStringLiteral("work copy"), QStringLiteral("work copy"),
            QStringLiteral("folder ") + pf.nativeOf(QStringLiteral("C:\\B")), QStringLiteral("folder P")};
    } else if (writer == QLatin1String("copy")) {
        s = copyFile(QStringLiteral("C:\\P\\source.txt"), file);
    } else if (writer == QLatin1String("named")) {
        s = replaceFileThroughWorkCopy(file, QStringLiteral("C:\\P\\data.wrk"), "[S]\r\nnew=2\r\n");
    } else if (writer == QLatin1String("lines")) {
        s = writeTextLines(file, {QStringLiteral("[S]"), QStringLiteral("new=2")});
    } else {
        s = profile::writeString(file, QStringLiteral("S"), QStringLiteral("new"), QStringLiteral("2"));
    }
    setSyncObserverForTests({});
    QVERIFY(s.ok());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(calls, expected);
    QVERIFY(pf.readFile(file) != oldBytes);
}

// What was read is remembered; this program's own writes keep up with it, another's do
// not. Files never remembered are not followed.
void TestFileSave::contentTellsOthersChangesFromOurs()
{
    qvtest::ProgramFolder pf;
    pf.writeFile(kFile, "as read\r\n");
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Unknown);
    rememberContent(QStringLiteral("c:\\cc2\\TEST.MNU"), "as read\r\n");
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Same);

    // Our writes, each of its own kind.
    QVERIFY(writeFileAtomic(kFile, "ours\r\n").ok());
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Same);
    QVERIFY(writeFileKeepingBackup(kFile, "ours again\r\n", kBackup).ok());
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Same);
    QVERIFY(copyFile(kBackup, kFile).ok());
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Same);
    QVERIFY(replaceFileThroughWorkCopy(kFile, QStringLiteral("C:\\CC2\\test.wrk"), "named\r\n").ok());
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Same);

    // Another program's write, even one that keeps the size and the time.
    const QString native = pf.nativeOf(kFile);
    const QDateTime stamp = QFileInfo(native).lastModified();
    QFile other(native);
    QVERIFY(other.open(QIODevice::ReadWrite));
    other.write("NAMED\r\n");
    other.close();
    QVERIFY(other.open(QIODevice::ReadWrite) && other.setFileTime(stamp, QFileDevice::FileModificationTime));
    other.close();
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Changed);
    // Read again, it is what is known.
    rememberContent(kFile, "NAMED\r\n");
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Same);
    QVERIFY(QFile::remove(native));
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Gone);
}

// What one writer left in a file is its own: another writer, or other bytes, or a file it
// never wrote, are not taken for it; another spelling of the file is the same file.
void TestFileSave::aWriterKnowsWhatItLeftItself()
{
    qvtest::ProgramFolder pf;
    pf.writeFile(kFile, "left\r\n");
    QVERIFY(!writtenBy(u"one", kFile, "left\r\n"));
    rememberWrittenBy(u"one", kFile, "left\r\n");
    QVERIFY(writtenBy(u"one", QStringLiteral("c:\\cc2\\TEST.MNU"), "left\r\n"));
    QVERIFY(!writtenBy(u"one", kFile, "left\r\nmore\r\n"));
    QVERIFY(!writtenBy(u"two", kFile, "left\r\n"));
    QVERIFY(!writtenBy(u"one", kBackup, "left\r\n"));
    // Apart from what is known of the file otherwise.
    QCOMPARE(contentSinceRemembered(kFile), ContentSince::Unknown);
    forgetRememberedContentForTests();
    QVERIFY(!writtenBy(u"one", kFile, "left\r\n"));
}

// A read-modify-write inside another of the same process goes on at once: the folder's
// lock is this process's already.
void TestFileSave::updateLocksOfOneProcessNest()
{
    qvtest::ProgramFolder pf;
    const QString ini = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
    const UpdateLock outer(ini);
    QVERIFY(outer.held());
    QElapsedTimer clock;
    clock.start();
    {
        const UpdateLock inner(QStringLiteral("C:\\Quorvane\\Lexovia.ini"));
        QVERIFY(inner.held());
        QVERIFY(profile::writeString(ini, QStringLiteral("MAIN"), QStringLiteral("Key"), QStringLiteral("1")).ok());
    }
    QVERIFY(clock.elapsed() < kUpdateLockWaitMs);
    QCOMPARE(pf.readFile(ini), QByteArray("[MAIN]\r\nKey=1\r\n"));
    QVERIFY(!UpdateLock(QStringLiteral("C:\\Nowhere\\x.ini")).held());
}

// Two processes (this one's helper program, twice) each write their own keys into one
// settings file, one write a key, at the same time. Every key of both is there at the end.
void TestFileSave::twoProcessesWritingSettingsLoseNoKey()
{
    qvtest::ProgramFolder pf;
    const QString ini = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
    pf.writeFile(ini, "[MAIN]\r\nVirgin=0\r\n");
    // The helper knows no drive of this test's prefix: the file by its Z: path.
    const QString winIni = QStringLiteral("Z:") + pf.nativeOf(ini).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/qv_profile_writer");
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    constexpr int kKeys = 200;
    QProcess a;
    QProcess b;
    a.start(helper, {winIni, QStringLiteral("A"), QString::number(kKeys)});
    b.start(helper, {winIni, QStringLiteral("B"), QString::number(kKeys)});
    QVERIFY(a.waitForFinished(120000) && b.waitForFinished(120000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    const QStringList lines = splitLines(fromCp1252(pf.readFile(ini)));
    QStringList lost;
    for (const char* writer : {"A", "B"}) {
        for (int i = 0; i < kKeys; ++i) {
            const QString line = QLatin1String(writer) + QString::number(i) + QLatin1Char('=') + QString::number(i);
            if (!lines.contains(line))
                lost << line;
        }
    }
    QVERIFY2(lost.isEmpty(),
        qPrintable(QString::number(lost.size()) + QStringLiteral(" keys lost, the first: ") + lost.value(0)));
    QVERIFY(lines.contains(QStringLiteral("Virgin=0")));
}

QTEST_MAIN(TestFileSave)
#include "tst_filesave.moc"
