/*
 * Checks how modFrmMain resolves the custom set and pool folders from the settings file and how
 * its two choosers use the folder picker. Each case builds a Fixture, which writes the SETS and
 * POOLS sections under C:\Quorvane, resets globals and answers every modal dialog as the picker.
 * Resolution cases compare the folder returned, that it exists on disk, and the setting left
 * behind. Choice cases first set the current file global, then call the chooser, and compare the
 * path returned, that global, gsDirResult and the stored folder.
 */
#include "setspools/modFrmMainCustomFiles.h"

#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "testsupport/qvtest.h"

#include "platform/fileops.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

// The settings file every Fixture writes; the folder rows expect relative names to resolve below
// its folder, C:\Quorvane.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

QString setting(const QString& key, const QString& section = QStringLiteral("SETS"))
{
    return modIniUtil::sGetStringFromIni(key, QStringLiteral("<none>"), section);
}

// Pool folders live under CustomPoolDir in the POOLS section, where rows expect relative names
// such as "Pools" or "Other\Deep".
QString poolSetting() { return setting(QStringLiteral("CustomPoolDir"), QStringLiteral("POOLS")); }

struct Fixture {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    // What the picker showed, and how it is answered: OK on a file (or on no file), Cancel,
    // or closed.
    QString shownFolder;
    QString shownFile;
    QString title;
    // One of "ok", "cancel" or "close"; an empty pickFolder or pickFile leaves the picker as it
    // opened.
    QString answer = QStringLiteral("ok");
    QString pickFolder;
    QString pickFile;

    explicit Fixture(const QByteArray& sets, const QByteArray& pools = QByteArray())
    {
        // Each sets value ends in \r\n so that the POOLS header starts its own line; for example
        // "CustomSetDir=MySets\r\n" gives "[SETS]\r\nCustomSetDir=MySets\r\n[POOLS]\r\n".
        pf.writeFile(kIni, "[SETS]\r\n" + sets + "[POOLS]\r\n" + pools);
        gMsgHandler = std::make_unique<CMessageHandler>();
        resetFilesGlobals();
        // Every modal dialog is taken to be the picker; the reference dynamic_cast throws
        // std::bad_cast if any other dialog comes up.
        prompts.onModal = [this](QDialog& d) {
            auto& dir = dynamic_cast<frmDir&>(d);
            shownFolder = dir.oDir->FilePath();
            shownFile = dir.oDir->FileName();
            title = dir.windowTitle();
            // Returns Rejected without pressing any button, as closing the window would.
            if (answer == QLatin1String("close"))
                return int(QDialog::Rejected);
            if (!pickFolder.isEmpty())
                dir.SetDir(pickFolder);
            if (!pickFile.isEmpty())
                dir.SelectFile(pickFile);
            // Presses the picker's own OK or Cancel button, so the picker's code sets its results
            // rather than this hook.
            QTest::mouseClick(
                dir.findChild<QPushButton*>(
                    answer == QLatin1String("cancel") ? QStringLiteral("cmdCancel") : QStringLiteral("cmdOK")),
                Qt::LeftButton);
            return 0;
        };
    }
    ~Fixture()
    {
        // Resets both sets of globals so that the next data row starts without the previous row's
        // results.
        resetFilesGlobals();
        resetServiceGlobals();
    }
};

}  // namespace

// The custom set and pool choosers and their folders, through the folder picker's own
// buttons.
class TestCustomSetFile : public QObject
{
    Q_OBJECT
private slots:
    void folderResolution_data();
    void folderResolution();
    void choice_data();
    void choice();
    void emptyFolderOpensOnTheFirstDrive();
    void poolFolderResolution_data();
    void poolFolderResolution();
    void poolChoice_data();
    void poolChoice();
    void emptyPoolFolderOpensThere();
    void aChosenFolderEndingInABlankIsKept_data();
    void aChosenFolderEndingInABlankIsKept();
};

void TestCustomSetFile::folderResolution_data()
{
    QTest::addColumn<QByteArray>("sets");
    // writeBack picks the arguments sCustomSetFolder gets, (!writeBack, writeBack), and stored is
    // the setting read after that call.
    QTest::addColumn<bool>("writeBack");  // the save's resolution writes the folder back
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stored");

    const QString sets = QStringLiteral("C:\\Quorvane\\Sets");
    // With no CustomSetDir, the full path is stored even though this row does not ask for the
    // write back.
    QTest::newRow("empty, no default: Sets below the program folder, written back")
        << QByteArray() << false << sets << sets;
    QTest::newRow("empty, a default name")
        << QByteArray("CustomSetDirDefault=Mine\r\n") << false << "C:\\Quorvane\\Mine"
        << "C:\\Quorvane\\Mine";
    QTest::newRow("empty, a default holding the program folder")
        << QByteArray("CustomSetDirDefault=c:\\quorvane\\Other\r\n") << false << "c:\\quorvane\\Other"
        << "c:\\quorvane\\Other";
    // The bare name resolves below the program folder, but the setting keeps "MySets" until the
    // save's write back in the last row.
    QTest::newRow("a bare name: below the program folder, not written")
        << QByteArray("CustomSetDir=MySets\r\n") << false << "C:\\Quorvane\\MySets"
        << "MySets";
    // The folder returned drops the trailing backslash, while the setting keeps it.
    QTest::newRow("a bare name with a trailing backslash")
        << QByteArray("CustomSetDir=MySets\\\r\n") << false << "C:\\Quorvane\\MySets"
        << "MySets\\";
    QTest::newRow("a full path stays") << QByteArray("CustomSetDir=C:\\Elsewhere\\Sets\r\n") << false
                                       << "C:\\Elsewhere\\Sets"
                                       << "C:\\Elsewhere\\Sets";
    QTest::newRow("the save writes a bare name back as the full path")
        << QByteArray("CustomSetDir=MySets\r\n") << true << "C:\\Quorvane\\MySets"
        << "C:\\Quorvane\\MySets";
}

void TestCustomSetFile::folderResolution()
{
    QFETCH(QByteArray, sets);
    QFETCH(bool, writeBack);
    QFETCH(QString, folder);
    QFETCH(QString, stored);
    Fixture fx(sets);
    // Every row also requires the folder to exist afterwards, including C:\Elsewhere\Sets, which
    // the fixture never makes, so resolution makes the folder it returns.
    QCOMPARE(modFrmMain::sCustomSetFolder(!writeBack, writeBack), folder);
    QVERIFY(plat::isFolder(folder));
    QCOMPARE(setting(QStringLiteral("CustomSetDir")), stored);
}

void TestCustomSetFile::choice_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("pickFolder");
    QTest::addColumn<QString>("pickFile");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("customSetFile");
    QTest::addColumn<QString>("dirResult");
    QTest::addColumn<QString>("stored");

    // The current file before the call; Cancel, closing, and OK with no file all leave it
    // unchanged.
    const QString earlier = QStringLiteral("C:\\Old\\earlier.mnu");
    // No folder or file is picked, so OK takes what the picker offered: the passed file's name in
    // the resolved folder, lowercased.
    QTest::newRow("the current set's file is offered and chosen")
        << "ok" << QString() << QString() << "c:\\quorvane\\sets\\b.mnu"
        << "c:\\quorvane\\sets\\b.mnu"
        << "c:\\quorvane\\sets"
        << "c:\\quorvane\\sets";
    QTest::newRow("a file in another folder: that folder is stored") << "ok"
                                                                     << "C:\\Other"
                                                                     << "x.mnu"
                                                                     << "c:\\other\\x.mnu"
                                                                     << "c:\\other\\x.mnu"
                                                                     << "c:\\other"
                                                                     << "c:\\other";
    // Cancel still leaves C:\Quorvane\Sets stored, because resolving the empty setting writes that
    // path back, as in folderResolution's first row.
    QTest::newRow("Cancel: nothing changes") << "cancel" << QString() << QString() << QString() << earlier << "CANCEL"
                                             << "C:\\Quorvane\\Sets";
    QTest::newRow("closed: as Cancel") << "close" << QString() << QString() << QString() << earlier << "CANCEL"
                                       << "C:\\Quorvane\\Sets";
    // OK with no file selected behaves like Cancel: gsDirResult reads "CANCEL" and the earlier
    // file stays.
    QTest::newRow("OK on a folder without a file: no file, nothing stored")
        << "ok"
        << "C:\\Other\\Empty" << QString() << QString() << QString() << "CANCEL"
        << "C:\\Quorvane\\Sets";
}

void TestCustomSetFile::choice()
{
    QFETCH(QString, answer);
    QFETCH(QString, pickFolder);
    QFETCH(QString, pickFile);
    // An empty SETS section, so the chooser's folder resolves to C:\Quorvane\Sets.
    Fixture fx{QByteArray()};
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Sets\\a.mnu"), "#0,A:[a]a;\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Sets\\b.mnu"), "#0,B:[b]b;\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Other\\x.mnu"), "#0,X:[x]x;\r\n");
    fx.pf.makeFolder(QStringLiteral("C:\\Other\\Empty"));
    gsCustomSetFile = QStringLiteral("C:\\Old\\earlier.mnu");
    fx.answer = answer;
    fx.pickFolder = pickFolder;
    fx.pickFile = pickFile;

    // The argument lies on another drive; the picker still opens on c:\quorvane\sets with b.mnu,
    // so only the file name is carried over.
    const QString result = modFrmMain::sGetCustomIconBarPath(QStringLiteral("D:\\Anywhere\\B.MNU"));

    QCOMPARE(fx.title, QStringLiteral("Choose Custom IconBar Set"));
    QCOMPARE(fx.shownFolder, QStringLiteral("c:\\quorvane\\sets"));
    QCOMPARE(fx.shownFile, QStringLiteral("b.mnu"));
    QTEST(result, "result");
    QTEST(gsCustomSetFile, "customSetFile");
    QTEST(gsDirResult, "dirResult");
    QTEST(setting(QStringLiteral("CustomSetDir")), "stored");
}

void TestCustomSetFile::emptyFolderOpensOnTheFirstDrive()
{
    Fixture fx("CustomSetDir=C:\\Nothing\r\n");
    fx.answer = QStringLiteral("cancel");
    QVERIFY(modFrmMain::sGetCustomIconBarPath(QString()).isEmpty());
    QCOMPARE(fx.shownFolder, QStringLiteral("c:\\"));
    QVERIFY(plat::isFolder(QStringLiteral("C:\\Nothing")));
}

void TestCustomSetFile::poolFolderResolution_data()
{
    QTest::addColumn<QByteArray>("pools");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stored");

    // Unlike sets, pool folders below the program folder are stored relative to it, so "Pools"
    // rather than the full path.
    QTest::newRow("empty, no default: Pools below the program folder, written back")
        << QByteArray() << "C:\\Quorvane\\Pools"
        << "Pools";
    QTest::newRow("empty, a default name") << QByteArray("CustomPoolDirDefault=Mine\r\n") << "C:\\Quorvane\\Mine"
                                           << "Mine";
    // A default inside the program folder is stored as the relative "Other\Deep", while the
    // returned folder keeps the default's own case.
    QTest::newRow("empty, a default holding the program folder")
        << QByteArray("CustomPoolDirDefault=c:\\quorvane\\Other\\Deep\r\n") << "c:\\quorvane\\Other\\Deep"
        << "Other\\Deep";
    QTest::newRow("a bare name: below the program folder, kept")
        << QByteArray("CustomPoolDir=MyPools\r\n") << "C:\\Quorvane\\MyPools"
        << "MyPools";
    QTest::newRow("a trailing backslash") << QByteArray("CustomPoolDir=MyPools\\\r\n") << "C:\\Quorvane\\MyPools"
                                          << "MyPools\\";
    QTest::newRow("a relative path with folders: below the program folder")
        << QByteArray("CustomPoolDir=Pools\\Old\r\n") << "C:\\Quorvane\\Pools\\Old"
        << "Pools\\Old";
    QTest::newRow("a full path stays") << QByteArray("CustomPoolDir=C:\\Elsewhere\\Pools\r\n")
                                       << "C:\\Elsewhere\\Pools"
                                       << "C:\\Elsewhere\\Pools";
}

void TestCustomSetFile::poolFolderResolution()
{
    QFETCH(QByteArray, pools);
    QFETCH(QString, folder);
    QFETCH(QString, stored);
    Fixture fx(QByteArray(), pools);
    QCOMPARE(modFrmMain::sCustomPoolFolder(), folder);
    QVERIFY(plat::isFolder(folder));
    QCOMPARE(poolSetting(), stored);
}

void TestCustomSetFile::poolChoice_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("pickFolder");
    QTest::addColumn<QString>("pickFile");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("customPoolFile");
    QTest::addColumn<QString>("dirResult");
    QTest::addColumn<QString>("stored");

    const QString earlier = QStringLiteral("C:\\Old\\earlier.pool");
    // After a choice, the stored relative name takes the picker's lowercase, as "pools".
    QTest::newRow("the current pool's file is offered and chosen")
        << "ok" << QString() << QString() << "c:\\quorvane\\pools\\b.pool"
        << "c:\\quorvane\\pools\\b.pool"
        << "c:\\quorvane\\pools"
        << "pools";
    // A .mnu file can be chosen in the pool chooser, and its subfolder is stored relative to the
    // program folder, as "pools\old".
    QTest::newRow("a menu file in a sub folder: stored relative to the program folder")
        << "ok"
        << "C:\\Quorvane\\Pools\\Old"
        << "m.mnu"
        << "c:\\quorvane\\pools\\old\\m.mnu"
        << "c:\\quorvane\\pools\\old\\m.mnu"
        << "c:\\quorvane\\pools\\old"
        << "pools\\old";
    QTest::newRow("a file in another folder: stored whole") << "ok"
                                                            << "C:\\Other"
                                                            << "x.pool"
                                                            << "c:\\other\\x.pool"
                                                            << "c:\\other\\x.pool"
                                                            << "c:\\other"
                                                            << "c:\\other";
    QTest::newRow("Cancel: nothing changes") << "cancel" << QString() << QString() << QString() << earlier << "CANCEL"
                                             << "Pools";
    QTest::newRow("closed: as Cancel") << "close" << QString() << QString() << QString() << earlier << "CANCEL"
                                       << "Pools";
    QTest::newRow("OK on a folder without a file: no file, nothing stored")
        << "ok"
        << "C:\\Other\\Empty" << QString() << QString() << QString() << "CANCEL"
        << "Pools";
}

void TestCustomSetFile::poolChoice()
{
    QFETCH(QString, answer);
    QFETCH(QString, pickFolder);
    QFETCH(QString, pickFile);
    // CustomPoolDir=Pools makes the pool chooser start in C:\Quorvane\Pools, where b.pool matches
    // the B.POOL passed at the call.
    Fixture fx(QByteArray(), "CustomPoolDir=Pools\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\a.pool"), "_A:[a]a;\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\b.pool"), "_B:[b]b;\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\c.lst"), "_C:[c]c;\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Old\\m.mnu"), "#0,M:[m]m;\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Other\\x.pool"), "_X:[x]x;\r\n");
    fx.pf.makeFolder(QStringLiteral("C:\\Other\\Empty"));
    gsCustomPoolFile = QStringLiteral("C:\\Old\\earlier.pool");
    fx.answer = answer;
    fx.pickFolder = pickFolder;
    fx.pickFile = pickFile;

    const QString result = modFrmMain::sGetCustomIconPoolFile(QStringLiteral("D:\\Anywhere\\B.POOL"));

    QCOMPARE(fx.title, QStringLiteral("Choose Custom IconBar Pool"));
    QCOMPARE(fx.shownFolder, QStringLiteral("c:\\quorvane\\pools"));
    QCOMPARE(fx.shownFile, QStringLiteral("b.pool"));
    QTEST(result, "result");
    QTEST(gsCustomPoolFile, "customPoolFile");
    QTEST(gsDirResult, "dirResult");
    QTEST(poolSetting(), "stored");
}

// Unlike the set chooser's, the pool chooser stays on its own folder when it is empty.
void TestCustomSetFile::emptyPoolFolderOpensThere()
{
    // The named gone.pool does not exist, so the picker opens in the empty folder with no file
    // selected.
    Fixture fx(QByteArray(), "CustomPoolDir=C:\\Nothing\r\n");
    fx.answer = QStringLiteral("cancel");
    QVERIFY(modFrmMain::sGetCustomIconPoolFile(QStringLiteral("C:\\Nothing\\gone.pool")).isEmpty());
    QCOMPARE(fx.shownFolder, QStringLiteral("c:\\nothing"));
    QCOMPARE(fx.shownFile, QString());
    QVERIFY(plat::isFolder(QStringLiteral("C:\\Nothing")));
    QCOMPARE(gsDirResult, QStringLiteral("CANCEL"));
}

// The picker enters a folder whose name ends in a blank, and the chooser keeps it for the
// next choice and the save dialogs: the settings file drops a value's end blanks, and the
// folder named without them, which does not exist, was made afresh and shown instead.
void TestCustomSetFile::aChosenFolderEndingInABlankIsKept_data()
{
    QTest::addColumn<bool>("pool");
    QTest::addColumn<QString>("folder");  // as the picker gives it back
    QTest::addColumn<QString>("stored");

    // A backslash is stored after the blank so that the settings file, which drops trailing
    // blanks, keeps it: "c:\other\trail " is stored as "c:\other\trail \".
    QTest::newRow("set") << false << "c:\\other\\trail " << "c:\\other\\trail \\";
    QTest::newRow("set, two blanks") << false << "c:\\other\\trail  " << "c:\\other\\trail  \\";
    QTest::newRow("pool elsewhere") << true << "c:\\other\\trail " << "c:\\other\\trail \\";
    // Below the program folder the pool folder is stored relative to it, with the same trailing
    // backslash.
    QTest::newRow("pool below the program folder")
        << true << "c:\\quorvane\\pools\\trail " << "pools\\trail \\";
}

void TestCustomSetFile::aChosenFolderEndingInABlankIsKept()
{
    QFETCH(bool, pool);
    QFETCH(QString, folder);
    Fixture fx(QByteArray(), "CustomPoolDir=Pools\r\n");
    const QString file = pool ? QStringLiteral("x.pool") : QStringLiteral("x.mnu");
    fx.pf.writeFile(folder + u'\\' + file, "_X:[x]x;\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Sets\\a.mnu"), "#0,A:[a]a;\r\n");
    // The folder above the chosen one, for example "c:\other" for "c:\other\trail "; its subfolder
    // list is taken here and compared at the end to show that no blankless twin was made.
    const QString parent = folder.left(folder.lastIndexOf(u'\\'));
    const QStringList before = QDir(fx.pf.nativeOf(parent)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    fx.pickFolder = folder;
    fx.pickFile = file;
    const auto choose = [&] {
        // An empty path means no file is suggested, so only the stored folder decides where the
        // picker opens.
        return pool ? modFrmMain::sGetCustomIconPoolFile(QString()) : modFrmMain::sGetCustomIconBarPath(QString());
    };

    QCOMPARE(choose(), folder + u'\\' + file);
    // No message box may appear while the blank-ending folder is chosen.
    QCOMPARE(fx.prompts.texts(), QStringList());
    QTEST(pool ? poolSetting() : setting(QStringLiteral("CustomSetDir")), "stored");
    // The folder the save dialogs and the next choice start in.
    if (pool) {
        // Lowercased because a relative setting is rebuilt from "C:\Quorvane", whose case differs
        // from the picker's lowercase folder.
        QCOMPARE(modFrmMain::sCustomPoolFolder().toLower(), folder);
    } else {
        // The first argument pair returns the folder without a trailing backslash and the second
        // with one, and the write back must leave the stored value as it was.
        QCOMPARE(modFrmMain::sCustomSetFolder(true, false), folder);
        QCOMPARE(modFrmMain::sCustomSetFolder(false, true), folder + u'\\');
        QTEST(setting(QStringLiteral("CustomSetDir")), "stored");
    }
    fx.pickFolder.clear();
    fx.pickFile.clear();
    // With nothing picked and Cancel pressed, shownFolder shows where the next choice opens: the
    // blank-ending folder itself.
    fx.answer = QStringLiteral("cancel");
    QVERIFY(choose().isEmpty());
    QCOMPARE(fx.shownFolder, folder);
    QCOMPARE(fx.prompts.texts(), QStringList());
    QCOMPARE(QDir(fx.pf.nativeOf(parent)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
}

QTEST_MAIN(TestCustomSetFile)
#include "tst_customsetfile.moc"
