/*
 * Qt Test cases for `poolreader::bLoadIconPoolImages`, run against a `PoolsHost` fixture that
 * supplies files through `pf`, a window with a view, status panels and a per-slot `files` array,
 * and a recorder for message boxes and dialogs. Each case writes pool text, sets `giCurPool` or
 * window flags where needed, and calls the reader with a slot number and an in/out file string. It
 * then checks the view's pictures and keys, the panels, the recorded prompts and the log. The slot
 * picks the source: 0 reads `kMenu`, 51 `kAllPics`, 52 a handed-in or chosen custom file, and 53
 * `kDllList`. Some cases then save through `modFrmMain::SaveCurrentPool` or
 * `poolwriter::bWriteToFile`, to check that lines the read could not parse, and picture checks it
 * deferred, survive or finish under the save. The long-pool cases show the view, so only the first
 * screen is checked during the read, and then wait in the event loop for the rest.
 */
#include "poolsfixture.h"

#include "setspools/poolreader.h"
#include "setspools/poolwriter.h"

#include "platform/fileops.h"
#include "services/core/modUtilFile.h"

#include <QDialog>
#include <QEventLoop>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using pooltest::PoolsHost;

namespace {

// Custom pool file used as the slot 52 source; the fixture's `pf` stores files under such
// Windows-style paths.
const QString kCustom = QStringLiteral("C:\\Quorvane\\Pools\\mine.pool");

}  // namespace

// Each `_data` slot fills the columns that the slot of the same name reads with `QFETCH`, so one
// body runs once per row.
class TestPoolReader : public QObject
{
    Q_OBJECT
private slots:
    void slotFiles_data();
    void slotFiles();
    void pictures_data();
    void pictures();
    void buttonLineGivesThePoolLinesPicture();
    void fileOutsideHostFolderIsCopiedIn();
    void onlyOtherLinesGiveAnEmptyPool();
    void brokenRecordsAreNamedOnceAndKeptByTheWriter();
    void readSortsAndShowsAscendingLabels();
    void missingFile();
    void missingListOfAllPicturesKeepsTheProgramRunning_data();
    void missingListOfAllPicturesKeepsTheProgramRunning();
    void unreadableFile();
    void customChooser_data();
    void customChooser();
    void insertingKeepsThePresentPictures();
    void buttonInfo_data();
    void buttonInfo();
    void missingPictures_data();
    void missingPictures();
    void noPoolViewReadsNothing();
    void picturesOutOfSightAreCheckedAfterTheFirstScreen();
    void userActionsDuringTheChecks_data();
    void userActionsDuringTheChecks();
    void aFileThatCannotBeLookedAtDuringASave();
};

// Columns: the slot number, the file handed in (empty where the reader knows the path itself), the
// path the reader must end up with, and the drag-to state the read must leave on the view.
void TestPoolReader::slotFiles_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("handedIn");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("drops");
    QTest::newRow("application") << 0 << QString() << PoolsHost::kMenu << false;
    QTest::newRow("ALL") << 51 << QString() << PoolsHost::kAllPics << true;
    QTest::newRow("custom") << 52 << kCustom << kCustom << true;
    QTest::newRow("DLL") << 53 << QString() << PoolsHost::kDllList << false;
}

void TestPoolReader::slotFiles()
{
    QFETCH(int, slot);
    QFETCH(QString, handedIn);
    QFETCH(QString, path);
    QFETCH(bool, drops);
    PoolsHost host;
    // A header line, a menu-form record (`#0,`) and a pool-form record (`_`); the header gives
    // nothing, so the view must hold 2 pictures.
    host.pf.writeFile(path, "#ICON BARS FOLLOW:\r\n#0,LINE:[Line]LINE;\r\n_ARC:[Arc]ARC;\r\n");
    // Starts from the opposite state, so the check below proves that the read sets the flag for
    // this slot.
    host.window->view.setDragToAllowed(!drops);
    giCurPool = qint16(slot);

    // `sFile` is in/out: empty for fixed slots, and returned holding the path that was read.
    QString sFile = handedIn;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, qint16(slot), sFile));
    QCOMPARE(sFile, path);
    QCOMPARE(host.window->files[std::size_t(slot)], path);
    QCOMPARE(host.window->panels.value(QStringLiteral("PoolFile")), QStringLiteral("Pool: ") + path);
    // The "unset" default tells an absent key from one the read wrote as empty.
    QCOMPARE(host.window->panels.value(QStringLiteral("Misc"), QStringLiteral("unset")), QString());
    QCOMPARE(host.window->view.DragToAllowed(), drops);
    QCOMPARE(host.window->view.ImageCount(), 2);
    QVERIFY(host.window->view.isEnabled());
    QVERIFY2(host.prompts.boxes.isEmpty(), qPrintable(host.prompts.texts().join(u'\n')));
    // With a file handed in, or a fixed slot, the custom chooser must not open.
    QCOMPARE(host.window->chooserCalls, 0);
    // The log entry names the pool by its `gsPoolName` entry for the slot.
    QVERIFY(host.log().contains(QByteArray("Attempting to load " + gsPoolName[std::size_t(slot)].toLatin1())));
}

// The picture column is joined by '|' in the field order noted below; the last field is 1 for a
// picture taken from the library by name and 0 for one read from a bitmap file.
void TestPoolReader::pictures_data()
{
    QTest::addColumn<QString>("line");
    // KEY|BMPPATH|TIP|CMD|DLL
    QTest::addColumn<QString>("picture");
    QTest::newRow("library picture") << QStringLiteral("_ARC:[Arc]{|CMENU System\\Draw.mnc;}ARC;")
                                     << QStringLiteral("ARC|ARC|Arc|{|CMENU System\\Draw.mnc;}ARC|1");
    QTest::newRow("numbered library picture")
        << QStringLiteral("_#101:[Fractal Line]FRACTAL;") << QStringLiteral("#101|#101|Fractal Line|FRACTAL|1");
    // An unknown three-letter name falls back to a bitmap in the host icon folder, written in the
    // `#Icons` form with `.bmp` added.
    QTest::newRow("three letters the library lacks: a file")
        << QStringLiteral("_XYZ:[x]c;") << QStringLiteral("XYZ|#Icons\\XYZ.bmp|x|c|0");
    QTest::newRow("bare name in capitals: a file in the icon folder")
        << QStringLiteral("_ABC.BMP:[a]c;") << QStringLiteral("ABC|#Icons\\ABC.bmp|a|c|0");
    QTest::newRow("bare name with .bmp") << QStringLiteral("_abc.bmp:[a]c;")
                                         << QStringLiteral("abc|#Icons\\abc.bmp|a|c|0");
    // An explicit extension makes even a library name a file, and the bare-name form lowers `.BMP`
    // to `.bmp`.
    QTest::newRow("library name with .BMP is a file")
        << QStringLiteral("_ARC.BMP:[a]c;") << QStringLiteral("ARC|#Icons\\ARC.bmp|a|c|0");
    QTest::newRow("host folder form") << QStringLiteral("_#Icons\\Border.bmp:[Map Border]BORDER;")
                                      << QStringLiteral("Border|#Icons\\Border.bmp|Map Border|BORDER|0");
    // In the `#Icons` form the extension's case is kept as written.
    QTest::newRow("host folder form in capitals stays")
        << QStringLiteral("_#Icons\\Gate.BMP:[g]c;") << QStringLiteral("Gate|#Icons\\Gate.BMP|g|c|0");
    // A full path under the host icon folder is rewritten to the short `#Icons` form.
    QTest::newRow("full path under the host folder")
        << QStringLiteral("_C:\\CC2\\Icons\\Tree.bmp:[t]c;") << QStringLiteral("Tree|#Icons\\Tree.bmp|t|c|0");
    QTest::newRow("empty tooltip shows the name")
        << QStringLiteral("_LINE:[]LINE;") << QStringLiteral("LINE|LINE|LINE|LINE|1");
    // The tooltip ends at the first ']'; everything after it, including ';', '[' and ']', stays in
    // the command, and only the final ';' closes the record.
    QTest::newRow("command with ; [ ] whole")
        << QStringLiteral("_LINE:[t]{x;}[y]z;") << QStringLiteral("LINE|LINE|t|{x;}[y]z|1");
    QTest::newRow("tooltip cut at ]") << QStringLiteral("_LINE:[a]b]c;") << QStringLiteral("LINE|LINE|a|b]c|1");
}

// Each row's line is the whole file, read as the custom slot, so the view must hold exactly that
// one picture.
void TestPoolReader::pictures()
{
    QFETCH(QString, line);
    QFETCH(QString, picture);
    PoolsHost host;
    host.pf.writeFile(kCustom, line.toLatin1() + "\r\n");
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(host.window->pictures(), QStringList{picture});
}

// For each rest, a pool-form line (`_` prefix) and a menu-form line (`#412,` prefix) must give
// identical pictures; the files have no trailing CRLF, so a last line without one is read too.
void TestPoolReader::buttonLineGivesThePoolLinesPicture()
{
    PoolsHost host;
    const QStringList rests = {
        QStringLiteral("ARC:[Arc]ARC;"), QStringLiteral("#Icons\\Border.bmp:[B]{|x;}[y];"), QStringLiteral("XYZ:[]z;")};
    QStringList viaPool, viaMenu;
    for (const QString& rest : rests) {
        host.pf.writeFile(kCustom, (u'_' + rest).toLatin1());
        QString sFile = kCustom;
        QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
        viaPool += host.window->pictures();
        host.pf.writeFile(kCustom, (QStringLiteral("#412,") + rest).toLatin1());
        // `sFile` still holds `kCustom` from the previous read, so the same file is read again
        // after it is rewritten.
        QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
        viaMenu += host.window->pictures();
    }
    QCOMPARE(viaMenu, viaPool);
    QCOMPARE(viaPool.size(), 3);
}

// A bitmap outside the host folder is copied byte for byte into the host icon folder, and the
// picture keeps the copy's full path with the extension's case unchanged.
void TestPoolReader::fileOutsideHostFolderIsCopiedIn()
{
    PoolsHost host;
    host.pf.writeFile(QStringLiteral("C:\\Art\\Far.BMP"), pooltest::bmpBytes());
    host.pf.writeFile(kCustom, "_C:\\Art\\Far.BMP:[far]FAR;\r\n");
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(host.window->pictures(), QStringList{QStringLiteral("Far|C:\\CC2\\Icons\\Far.BMP|far|FAR|0")});
    QCOMPARE(host.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\Far.BMP")), pooltest::bmpBytes());
}

// None of these lines is a record: a blank line, an `&File:` line, the header, a `_` line with no
// closing ';', an indented line and a '#' comment. The pool is empty, Misc is cleared from "old",
// and nothing is logged as skipped.
void TestPoolReader::onlyOtherLinesGiveAnEmptyPool()
{
    PoolsHost host;
    host.pf.writeFile(kCustom, "\r\n&File:\r\n#ICON BARS FOLLOW:\r\n_LINE:[Line]LINE\r\n  Line;x\r\n#comment\r\n");
    host.window->panels[QStringLiteral("Misc")] = QStringLiteral("old");
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(host.window->view.ImageCount(), 0);
    QCOMPARE(host.window->panels.value(QStringLiteral("Misc")), QString());
    QVERIFY(!host.log().contains("skipped"));
}

// Record lines that do not cut cost only themselves: the pool shows the others, one box
// names the lines (the log keeps its entry), and the pool's save writes them back as they
// were, each after the picture above it in the file.
void TestPoolReader::brokenRecordsAreNamedOnceAndKeptByTheWriter()
{
    PoolsHost host;
    const QByteArray file
        = "_#101:[x]c;\r\n_ARC:[Arc]ARC;\r\n_BROKEN;\r\n_LINE:[Line]LINE;\r\n_NO:[close;\r\n_:[]x;\r\n";
    host.pf.writeFile(kCustom, file);
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(host.window->view.ImageCount(), 3);
    QCOMPARE(host.prompts.texts(),
        QStringList{QStringLiteral(
            "POOL: CUSTOM\r\nFILE: C:\\Quorvane\\Pools\\mine.pool\r\n\r\nThese 3 lines of the file cannot be read as "
            "pictures:\r\n    line 3: _BROKEN; (no \"[\" after the bitmap)\r\n    line 5: _NO:[close; (no \"]\" after "
            "the first \"[\")\r\n    line 6: _:[]x; (no bitmap)\r\n\r\nThe pool does not show them, and saving the "
            "pool keeps them in the file as they are.")});
    // Masking with 0xF0 keeps only the icon bits of the box style.
    QCOMPARE(host.prompts.boxes.front().style & 0xF0, int(modPrompt::vbExclamation));
    QCOMPARE(host.prompts.boxes.front().title, QStringLiteral("Load Icon Pool"));
    const QByteArray log = host.log();
    // One log entry covers all the broken lines, naming their count and the first of them.
    QCOMPARE(log.count("skipped"), 1);
    const QByteArray expected = "3 record line(s) of " + kCustom.toLatin1()
        + " skipped; the first, line 3 (no \"[\" after the bitmap): _BROKEN;";
    QVERIFY2(log.contains(expected), log.constData());

    // Saved twice, with a picture gone between: the lines stay, the backup keeps them too.
    giCurPool = 52;
    QVERIFY(modFrmMain::SaveCurrentPool(*host.window));
    // The first save reproduces the file byte for byte, with each broken line put back after the
    // picture above it.
    QCOMPARE(host.pf.readFile(kCustom), file);
    // Index 1 is #101, first in the sorted view, so the second save starts at ARC while the broken
    // lines keep their places.
    host.window->view.RemoveIcon(1);
    QVERIFY(modFrmMain::SaveCurrentPool(*host.window));
    QCOMPARE(host.pf.readFile(kCustom),
        QByteArray("_ARC:[Arc]ARC;\r\n_BROKEN;\r\n_LINE:[Line]LINE;\r\n_NO:[close;\r\n_:[]x;\r\n"));
    // The backup holds the file as it was before the second save, so the removed #101 line is
    // still there.
    QCOMPARE(host.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\mine.pool")), file);
    // Saving raises no box; the single box is the one from the read.
    QCOMPARE(host.prompts.boxes.size(), 1);

    // Another pool read in its place has none of them.
    host.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\other.pool"), "_LINE:[l]L;\r\n");
    sFile = QStringLiteral("C:\\Quorvane\\Pools\\other.pool");
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    // Reading another pool into the same view drops the unread lines, so its save writes only its
    // own record.
    QVERIFY(poolreader::unreadLines(host.window->view).isEmpty());
    QVERIFY(modFrmMain::SaveCurrentPool(*host.window));
    QCOMPARE(host.pf.readFile(sFile), QByteArray("_LINE:[l]L;\r\n"));
}

void TestPoolReader::readSortsAndShowsAscendingLabels()
{
    PoolsHost host;
    // The file order is LINE, ARC in menu form, Castle and #101. '#' sorts before letters, so the
    // view order becomes #101, ARC, CASTLE, LINE.
    host.pf.writeFile(kCustom, "_LINE:[l]1;\r\n#5,ARC:[a]2;\r\n_#Icons\\Castle.bmp:[c]3;\r\n_#101:[n]4;\r\n");
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QStringList keys;
    for (qint32 i = 1; i <= host.window->view.ImageCount(); ++i)
        keys << host.window->view.sGetImgKey(i);
    QCOMPARE(keys,
        (QStringList{QStringLiteral("#101"), QStringLiteral("ARC"), QStringLiteral("CASTLE"), QStringLiteral("LINE")}));
    // One call that turns the view's sort labels on, in ascending order.
    QCOMPARE(host.window->sortLabels, QList<bool>{true});
}

void TestPoolReader::missingFile()
{
    PoolsHost host;
    // The first read fills the view, so the failed read below must visibly empty it.
    host.pf.writeFile(kCustom, "_ARC:[a]b;");
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(host.window->view.ImageCount(), 1);

    const QString gone = QStringLiteral("C:\\Quorvane\\Pools\\gone.pool");
    sFile = gone;
    QVERIFY(!poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    // A failed read leaves the file name it was handed unchanged.
    QCOMPARE(sFile, gone);
    QCOMPARE(host.prompts.texts(), QStringList{QStringLiteral("File ") + gone + QStringLiteral(" not found!")});
    QCOMPARE(host.prompts.boxes[0].title, QStringLiteral("Load Icon Pool"));
    QCOMPARE(host.prompts.boxes[0].style & 0xF0, int(modPrompt::vbCritical));
    // The button and the status already name the missing file, and the view is cleared.
    QCOMPARE(host.window->files[52], gone);
    QCOMPARE(host.window->panels.value(QStringLiteral("PoolFile")), QStringLiteral("Pool: ") + gone);
    QCOMPARE(host.window->view.ImageCount(), 0);
    QVERIFY(host.window->view.isEnabled());
}

// For slot 51 the not-found box is followed by a second box saying the list must exist; slot 53
// gives only the first.
void TestPoolReader::missingListOfAllPicturesKeepsTheProgramRunning_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("messages");
    const QString all = PoolsHost::kAllPics;
    QTest::newRow("ALL") << 51
                         << QStringList{QStringLiteral("File ") + all + QStringLiteral(" not found!"),
                                all + QStringLiteral(" must exist.")};
    QTest::newRow("DLL") << 53
                         << QStringList{QStringLiteral("File ") + PoolsHost::kDllList + QStringLiteral(" not found!")};
}

void TestPoolReader::missingListOfAllPicturesKeepsTheProgramRunning()
{
    QFETCH(int, slot);
    QFETCH(QStringList, messages);
    PoolsHost host;
    // Counts calls that would exit the program; a missing list must make none.
    qvtest::ExitRecorder exit;
    host.pf.writeFile(kCustom, "_ARC:[a]b;");
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));

    // An empty name makes the reader use the slot's fixed path.
    sFile.clear();
    QVERIFY(!poolreader::bLoadIconPoolImages(*host.window, qint16(slot), sFile));
    QCOMPARE(host.prompts.texts(), messages);
    QCOMPARE(exit.calls, 0);
    QCOMPARE(host.window->view.ImageCount(), 0);
    QVERIFY(host.window->view.isEnabled());
    QVERIFY(host.log().contains("not found!"));
}

void TestPoolReader::unreadableFile()
{
    PoolsHost host;
    // A folder passes the existence test but cannot be read as a file.
    const QString folder = QStringLiteral("C:\\Quorvane\\Pools\\folder.pool");
    host.pf.makeFolder(folder);
    QString sFile = folder;
    QVERIFY(!poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(host.prompts.boxes.size(), 1);
    // The error box names the routine and the pool it was reading.
    QVERIFY2(host.prompts.boxes[0].text.contains(QStringLiteral("frmMain.bLoadIconPoolImages CUSTOM")),
        qPrintable(host.prompts.boxes[0].text));
    QVERIFY(host.window->view.isEnabled());
}

// The chooser's answer: "CANCEL" returns true and changes nothing, an empty answer returns false
// and changes nothing, and a path is read, giving 2 pictures.
void TestPoolReader::customChooser_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("pictures");
    QTest::newRow("cancel") << QStringLiteral("CANCEL") << true << 1;
    QTest::newRow("no file, no cancel") << QString() << false << 1;
    QTest::newRow("a file") << QStringLiteral("C:\\Quorvane\\Pools\\two.pool") << true << 2;
}

void TestPoolReader::customChooser()
{
    QFETCH(QString, choice);
    QFETCH(bool, result);
    QFETCH(int, pictures);
    PoolsHost host;
    host.pf.writeFile(kCustom, "_ARC:[a]b;");
    host.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\two.pool"), "_ARC:[a]b;\r\n_LINE:[l]c;");
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    const auto panels = host.window->panels;
    // Set to another slot, so the check below proves that the read makes 52 current even when the
    // chooser is cancelled.
    giCurPool = 51;

    host.window->customChoice = choice;
    sFile.clear();
    QCOMPARE(poolreader::bLoadIconPoolImages(*host.window, 52, sFile), result);
    QCOMPARE(host.window->chooserCalls, 1);
    // The view was disabled while the chooser was open and is enabled again afterwards.
    QCOMPARE(host.window->enabledAtChooser, QList<bool>{false});
    QCOMPARE(giCurPool, qint16(52));
    QCOMPARE(host.window->view.ImageCount(), pictures);
    QVERIFY(host.window->view.isEnabled());
    if (pictures == 1) {
        // Nothing else changes: the button and the status keep their texts.
        QCOMPARE(host.window->files[52], kCustom);
        QCOMPARE(host.window->panels, panels);
        QCOMPARE(sFile, QString());
    } else {
        QCOMPARE(sFile, choice);
        QCOMPARE(host.window->files[52], choice);
    }
}

void TestPoolReader::insertingKeepsThePresentPictures()
{
    PoolsHost host;
    host.pf.writeFile(kCustom, "_LINE:[l]1;\r\n_XYZ:[x]2;");
    host.pf.writeFile(PoolsHost::kAllPics, "_ARC:[a]3;\r\n_#101:[n]4;");
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    // With `adding` set, the slot 51 read merges its pictures into those already shown, and the
    // union is sorted.
    host.window->adding = true;
    sFile.clear();
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 51, sFile));
    QStringList keys;
    for (qint32 i = 1; i <= host.window->view.ImageCount(); ++i)
        keys << host.window->view.sGetImgKey(i);
    QCOMPARE(keys,
        (QStringList{QStringLiteral("#101"), QStringLiteral("ARC"), QStringLiteral("LINE"), QStringLiteral("XYZ")}));
    // A merged view is labelled "Combined Pool" on the button and in the status, while `sFile`
    // still reports the file that was read.
    QCOMPARE(host.window->files[51], QStringLiteral("Combined Pool"));
    QCOMPARE(host.window->panels.value(QStringLiteral("PoolFile")), QStringLiteral("Pool: Combined Pool"));
    QCOMPARE(sFile, PoolsHost::kAllPics);
    // One clear counted across both reads.
    QCOMPARE(host.window->clearButtonInfoCalls, 1);
}

// The read clears the button info unless a bar button's info is on show.
void TestPoolReader::buttonInfo_data()
{
    QTest::addColumn<bool>("barButtonShown");
    QTest::addColumn<int>("clears");
    QTest::newRow("pool picture or nothing shown: emptied") << false << 1;
    QTest::newRow("bar button shown: kept") << true << 0;
}

void TestPoolReader::buttonInfo()
{
    QFETCH(bool, barButtonShown);
    QFETCH(int, clears);
    PoolsHost host;
    host.pf.writeFile(kCustom, "_ARC:[a]b;");
    host.window->barButtonShown = barButtonShown;
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(host.window->clearButtonInfoCalls, clears);
}

void TestPoolReader::missingPictures_data()
{
    QTest::addColumn<bool>("showMissing");
    QTest::addColumn<QString>("misc");
    QTest::addColumn<int>("reports");
    QTest::newRow("option on") << true << QStringLiteral("Pool Missing: [2] Icons") << 1;
    QTest::newRow("option off") << false << QString() << 0;
}

void TestPoolReader::missingPictures()
{
    QFETCH(bool, showMissing);
    QFETCH(QString, misc);
    QFETCH(int, reports);
    PoolsHost host;
    // Creates Here.bmp in the icon folder; Gone.bmp and the XYZ fallback file are never created,
    // and ARC is a library picture that is not checked as a file.
    host.picture(QStringLiteral("Here"));
    host.pf.writeFile(kCustom, "_#Icons\\Here.bmp:[h]1;\r\n_#Icons\\Gone.bmp:[g]2;\r\n_ARC:[a]3;\r\n_XYZ:[x]4;\r\n");
    host.window->showMissing = showMissing;
    QStringList reportTexts;
    // Records each modal dialog's title and the plain text of its `rtfMain` box, then closes it
    // with 0.
    host.prompts.onModal = [&reportTexts](QDialog& d) {
        const QTextEdit* text = d.findChild<QTextEdit*>(QStringLiteral("rtfMain"));
        reportTexts << d.windowTitle() + u'|' + (text ? text->toPlainText() : QString());
        return 0;
    };
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    // Missing pictures still count in the view: all 4 are shown.
    QCOMPARE(host.window->view.ImageCount(), 4);
    QCOMPARE(host.window->panels.value(QStringLiteral("Misc")), misc);
    QCOMPARE(reportTexts.size(), reports);
    if (reports > 0) {
        const QString& report = reportTexts[0];
        QVERIFY2(report.startsWith(QStringLiteral("Missing Pictures|POOL: CUSTOM")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("The following 2 picture files were not found:")), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("    #Icons\\Gone.bmp")));
        QVERIFY(report.contains(QStringLiteral("    #Icons\\XYZ.bmp")));
        QVERIFY(!report.contains(QStringLiteral("Here")));
        QVERIFY(!report.contains(QStringLiteral("ARC")));
    }
}

void TestPoolReader::noPoolViewReadsNothing()
{
    PoolsHost host;
    host.pf.writeFile(kCustom, "_ARC:[a]b;");
    host.window->hasView = false;
    QString sFile = kCustom;
    // Without a pool view the read fails before touching the slot's file entry, and slots 54 and
    // -1 are refused as well.
    QVERIFY(!poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(host.window->files[52], QString());
    QVERIFY(!poolreader::bLoadIconPoolImages(*host.window, 54, sFile));
    QVERIFY(!poolreader::bLoadIconPoolImages(*host.window, -1, sFile));
}

namespace {

// A pool longer than the view's screen: four hundred pictures whose keys sort as they are
// numbered, the first and the last of them too large, the second and the second to last
// missing; "Bad" and "Gone" name the files.
struct LongPool {
    // 400 is enough that the first screen of the view holds far fewer pictures (the check below
    // expects under half).
    static constexpr int kPictures = 400;
    QStringList names;
    QByteArray text;

    explicit LongPool(PoolsHost& host)
    {
        for (int i = 0; i < kPictures; ++i) {
            // Zero-padded to three digits, so string order matches number order: P009 sorts before
            // P010.
            QString name = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
            if (i == 0 || i == kPictures - 1)
                name += QStringLiteral("Bad");
            else if (i == 1 || i == kPictures - 2)
                name += QStringLiteral("Gone");
            names << name;
            if (name.endsWith(QLatin1String("Bad")))
                host.pf.writeFile(gsCC2IconDir + u'\\' + name + QStringLiteral(".bmp"), QByteArray(9000, 'x'));
            else if (!name.endsWith(QLatin1String("Gone")))
                host.picture(name);
        }
        // The file's order is not the view's: the sort puts them in order of their keys.
        for (int i = kPictures - 1; i >= 0; --i)
            text += "_#Icons\\" + names.at(i).toLatin1() + ".bmp:[t]c;\r\n";
    }
};

// Keeps the first line of each "File Is Too Large" box; a text with no '\r' gives -1 to `left()`,
// which returns the whole text.
QStringList tooLargeBoxes(const qvtest::Prompts& prompts)
{
    QStringList out;
    for (const modPrompt::MsgBoxCall& box : prompts.boxes)
        if (box.title == QLatin1String("File Is Too Large"))
            out << box.text.left(box.text.indexOf(u'\r'));
    return out;
}

// Lets the event loop run until the read's checks are over.
bool checksEnd(ImageView& view)
{
    // True once the view has no child named "poolPictureChecks"; false if one is still there after
    // 20 s.
    return QTest::qWaitFor(
        [&view] { return !view.findChild<QObject*>(QStringLiteral("poolPictureChecks")); }, 20000);
}

}  // namespace

void TestPoolReader::picturesOutOfSightAreCheckedAfterTheFirstScreen()
{
    PoolsHost host;
    const LongPool pool(host);
    host.pf.writeFile(kCustom, pool.text);
    host.window->showMissing = true;
    QStringList reports;
    host.prompts.onModal = [&reports](QDialog& d) {
        const QTextEdit* text = d.findChild<QTextEdit*>(QStringLiteral("rtfMain"));
        reports << (text ? text->toPlainText() : QString());
        return 0;
    };
    ImageView& view = host.window->view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QString sFile = kCustom;
    // The file lists P399 first and P000 last, but the sorted view puts P000Bad on the first
    // screen, so only it has been checked when the read returns.
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    // The first screen waited for its own pictures only: the too-large one in sight has
    // gone, the one at the far end is still to come, and so is the missing report.
    QCOMPARE(tooLargeBoxes(host.prompts).size(), 1);
    QVERIFY(tooLargeBoxes(host.prompts).at(0).endsWith(QLatin1String("\\Icons\\P000Bad.bmp")));
    // P000Bad has been dropped, so the missing P001Gone is shown at index 1; a missing picture
    // stays in the view.
    QCOMPARE(view.sGetImgKey(1).toUpper(), QStringLiteral("P001GONE"));
    QVERIFY(reports.isEmpty());
    QVERIFY(view.IndexesInSight().size() < LongPool::kPictures / 2);

    // Lets the deferred batches run for the pictures out of sight.
    QVERIFY(checksEnd(view));
    // The same messages as a read that checked every file first: each once.
    const QStringList boxes = tooLargeBoxes(host.prompts);
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes.at(1).endsWith(QLatin1String("\\Icons\\P399Bad.bmp")));
    // Exactly two boxes in all, so no file was reported twice across the first screen and the
    // batches.
    QCOMPARE(host.prompts.boxes.size(), 2);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.at(0).contains(QStringLiteral("The following 2 picture files were not found:")),
        qPrintable(reports.at(0)));
    // Listed in the order of the file.
    const qsizetype far = reports.at(0).indexOf(QStringLiteral("    #Icons\\P398Gone.bmp"));
    const qsizetype near = reports.at(0).indexOf(QStringLiteral("    #Icons\\P001Gone.bmp"));
    // The file lists P398Gone before P001Gone, so the report follows the file, not the view.
    QVERIFY(far >= 0 && near > far);
    QCOMPARE(host.window->panels.value(QStringLiteral("Misc")), QStringLiteral("Pool Missing: [2] Icons"));
    // 398 = 400 minus the two too-large pictures; both missing ones are kept.
    QCOMPARE(view.ImageCount(), LongPool::kPictures - 2);
    QCOMPARE(view.sGetImgKey(1).toUpper(), QStringLiteral("P001GONE"));
    QCOMPARE(view.sGetImgKey(view.ImageCount()).toUpper(), QStringLiteral("P398GONE"));
}

void TestPoolReader::userActionsDuringTheChecks_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("scroll to the end") << QStringLiteral("scroll");
    QTest::newRow("another pool read") << QStringLiteral("read");
    QTest::newRow("the window closed") << QStringLiteral("close");
    QTest::newRow("a save") << QStringLiteral("save");
}

// Each row does one thing while the deferred checks are still pending after the first screen, then
// checks that the boxes, reports and view stay consistent.
void TestPoolReader::userActionsDuringTheChecks()
{
    QFETCH(QString, action);
    PoolsHost host;
    const LongPool pool(host);
    host.pf.writeFile(kCustom, pool.text);
    host.window->showMissing = true;
    int reports = 0;
    host.prompts.onModal = [&reports](QDialog&) {
        ++reports;
        return 0;
    };
    host.window->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window->view));
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(tooLargeBoxes(host.prompts).size(), 1);

    if (action == QLatin1String("scroll")) {
        auto* bar = host.window->view.findChild<QScrollBar*>();
        QVERIFY(bar);
        // Scrolling to the end brings P399Bad into sight; it is still reported once, by one of the
        // two too-large boxes in all.
        bar->setValue(bar->maximum());
        QVERIFY(checksEnd(host.window->view));
        QCOMPARE(tooLargeBoxes(host.prompts).size(), 2);
        QCOMPARE(reports, 1);
        QCOMPARE(host.window->view.ImageCount(), LongPool::kPictures - 2);
    } else if (action == QLatin1String("read")) {
        const QString other = QStringLiteral("C:\\Quorvane\\Pools\\other.pool");
        host.pf.writeFile(other, "_ARC:[a]1;\r\n_LINE:[l]2;\r\n");
        QString otherFile = other;
        // A new read into the same view ends the first pool's checks, so P399Bad and the missing
        // report never appear.
        QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, otherFile));
        QVERIFY(checksEnd(host.window->view));
        // The first pool's checks went with it.
        QCOMPARE(tooLargeBoxes(host.prompts).size(), 1);
        QCOMPARE(reports, 0);
        QCOMPARE(host.window->view.ImageCount(), 2);
        QCOMPARE(host.window->panels.value(QStringLiteral("Misc")), QString());
    } else if (action == QLatin1String("close")) {
        // Destroys the window and its view while checks are pending; the wait and event processing
        // let any queued batch fire, and none may raise a box.
        host.window.reset();
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QCOMPARE(tooLargeBoxes(host.prompts).size(), 1);
        QCOMPARE(reports, 0);
    } else {
        // The save finishes the pending checks before writing, so P399Bad is refused and left out,
        // while the missing P398Gone is written.
        QVERIFY(poolwriter::bWriteToFile(*host.window, kCustom, QStringLiteral("mine.pool"), true));
        // The save settled every picture first: the file holds none that the read refuses.
        QCOMPARE(tooLargeBoxes(host.prompts).size(), 2);
        QCOMPARE(reports, 1);
        const QByteArray written = host.pf.readFile(kCustom);
        QVERIFY(!written.contains("P399Bad"));
        QVERIFY(!written.contains("P000Bad"));
        QVERIFY(written.contains("P398Gone"));
        // After the save has settled them, the ending checks raise nothing more.
        QVERIFY(checksEnd(host.window->view));
        QCOMPARE(tooLargeBoxes(host.prompts).size(), 2);
        QCOMPARE(reports, 1);
        QCOMPARE(host.window->view.ImageCount(), LongPool::kPictures - 2);
    }
}

// A picture whose file cannot be looked at (a link to itself: stat says ELOOP, neither found
// nor not found) comes up first in a save's checks; its error box runs the event loop as a
// real one does, in which the batch queued after the first screen is due. The batch waits
// for the box, so the checks are not ended (and freed) under the save that asked for them.
void TestPoolReader::aFileThatCannotBeLookedAtDuringASave()
{
    PoolsHost host;
    const LongPool pool(host);
    const QString loop = gsCC2IconDir + QStringLiteral("\\P200Loop.bmp");
    const QByteArray native = QFile::encodeName(host.pf.nativeOf(loop));
    // A symlink whose target is itself, so stat fails with ELOOP.
    QCOMPARE(::symlink(native.constData(), native.constData()), 0);
    struct stat st {
    };
    QCOMPARE(::stat(native.constData(), &st), -1);
    QCOMPARE(errno, ELOOP);
    const plat::Result<qint64> length = plat::fileLength(loop);
    QVERIFY(!length);
    // `fileLength` fails with an error that is not "not found", so the picture is neither found
    // nor missing.
    QVERIFY(!modUtilFile::isNotFound(length.error()));

    // First in the file, so its check is the save's first; its key puts it out of sight.
    host.pf.writeFile(kCustom, "_#Icons\\P200Loop.bmp:[t]c;\r\n" + pool.text);
    host.window->showMissing = true;
    int reports = 0;
    host.prompts.onModal = [&reports](QDialog&) {
        ++reports;
        return 0;
    };
    // A box's own event loop: timers and deferred deletes run in it.
    host.prompts.onBox = [](const modPrompt::MsgBoxCall& call) {
        QEventLoop open;
        QTimer::singleShot(120, &open, &QEventLoop::quit);
        open.exec();
        return modPrompt::firstButtonAnswer(call.style);
    };
    ImageView& view = host.window->view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QString sFile = kCustom;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, 52, sFile));
    QCOMPARE(tooLargeBoxes(host.prompts).size(), 1);
    QCOMPARE(view.sGetImgKey(201).toUpper(), QStringLiteral("P200LOOP"));
    QVERIFY(!view.IndexesInSight().contains(201));
    // So far only P000Bad's box.
    QCOMPARE(host.prompts.boxes.size(), 1);

    QVERIFY(poolwriter::bWriteToFile(*host.window, kCustom, QStringLiteral("mine.pool"), true));
    QStringList loopBoxes;
    for (const modPrompt::MsgBoxCall& box : std::as_const(host.prompts.boxes))
        if (box.text.contains(QLatin1String("P200Loop")))
            loopBoxes << box.text;
    // P200Loop is reported once, by the save's checks, and no batch run inside that box reported
    // it again.
    QVERIFY2(loopBoxes.size() == 1, qPrintable(host.prompts.texts().join(u'\n')));
    QCOMPARE(tooLargeBoxes(host.prompts).size(), 2);
    // Three boxes: the two too-large ones and the one for P200Loop.
    QVERIFY2(host.prompts.boxes.size() == 3, qPrintable(host.prompts.texts().join(u'\n')));
    QCOMPARE(reports, 1);
    const QByteArray written = host.pf.readFile(kCustom);
    // The picture that could not be looked at is neither refused nor missing, so the save keeps
    // it.
    QVERIFY(written.contains("P200Loop"));
    QVERIFY(written.contains("P398Gone"));
    QVERIFY(!written.contains("P399Bad"));
    QVERIFY(checksEnd(view));
    QCOMPARE(host.prompts.boxes.size(), 3);
    QCOMPARE(reports, 1);
    QCOMPARE(host.window->panels.value(QStringLiteral("Misc")), QStringLiteral("Pool Missing: [2] Icons"));
    // 399 = 400 + P200Loop minus the two too-large pictures.
    QCOMPARE(view.ImageCount(), LongPool::kPictures - 1);
}

QTEST_MAIN(TestPoolReader)
#include "tst_poolreader.moc"
