/*
 * Exercises the registry reader in plat::registry against Wine-format hive text files. Each test
 * makes a qvtest::ProgramFolder, writes user.reg and/or system.reg under its prefix (copied from
 * fixture files or built inline), then calls readValue or keyExists for Root::CurrentUser or
 * Root::LocalMachine. Success is checked through Result<Value>: ok(), then text, type, rawType,
 * dword and bytes. Failure is checked through error().number() and description(). Other tests
 * replace or enlarge a hive between reads, follow link keys, and bound the indexing work for
 * deeply nested keys through indexedKeyChars.
 */
#include "testsupport/filetimes.h"
#include "testsupport/qvtest.h"
#include "platform/fileops.h"
#include "platform/registry.h"

#include <QFile>
#include <QTest>

using namespace plat;
using namespace plat::registry;

namespace {

// Stored key shared by the fixture-based tests; the "any case" row of keys_data shows it also
// matches when spelled in other letter cases.
const QString kCC2Key = QStringLiteral("SOFTWARE\\EvolutionComputing\\CampaignCartographer");

// Builds the path by joining the QV_TEST_DATA_DIR string literal with "/" at compile time. A
// missing fixture stops the whole run through qFatal rather than failing a single test.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(QV_TEST_DATA_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// Truncates any earlier file of that name under the prefix. QVERIFY only returns from this helper,
// so a failed open records a failure but the calling test carries on.
void writeHive(const qvtest::ProgramFolder& pf, const char* file, const QByteArray& bytes)
{
    QFile f(pf.prefix() + QLatin1Char('/') + QLatin1String(file));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Tests call this after constructing the ProgramFolder, since the files go under its prefix.
void installFixtures(const qvtest::ProgramFolder& pf)
{
    writeHive(pf, "user.reg", fixture("user.reg"));
    writeHive(pf, "system.reg", fixture("system.reg"));
}

// A fresh 64-bit prefix's link keys as Wine writes them, and a few made to go wrong.
void installLinkFixtures(const qvtest::ProgramFolder& pf)
{
    // This is the same user.reg that installFixtures writes, so a machine link pointing into the
    // user's hive can reach kCC2Key's AppPath.
    writeHive(pf, "user.reg", fixture("user.reg"));
    writeHive(pf, "system.reg", fixture("links/system.reg"));
}

}  // namespace

// Each slot builds its own ProgramFolder, so no hive written by one test is read by another. Each
// _data slot supplies rows that QFETCH reads in the slot of the same name.
class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    // rawType is the stored type number: 1 for a plain string, 2 for an expandable one (returned
    // unexpanded), and 7 for a multi-string. A multi-string maps to Value::Other and keeps its NUL
    // separators. An empty name selects the key's default value.
    void strings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rawType");
        // The numeric Value::String is kept in an int so rows can share the int column with raw
        // numbers.
        const int s = Value::String;
        QTest::newRow("backslash") << "AppPath"
                                   << "C:\\CC2" << s << 1;
        QTest::newRow("name in any case") << "apppath"
                                          << "C:\\CC2" << s << 1;
        QTest::newRow("quotes and backslash") << "Quoted"
                                              << "say \"hi\"\\there" << s << 1;
        QTest::newRow("C escapes") << "Lines"
                                   << "one\ntwo\tend" << s << 1;
        QTest::newRow("hex escapes") << "Wide" << QString::fromUtf8("caf\u00e9 \u263aAB") << s << 1;
        QTest::newRow("octal escapes") << "Octal" << QStringLiteral("a") + QChar(0) + QStringLiteral("b\nc") << s << 1;
        QTest::newRow("expandable, unexpanded") << "Expand"
                                                << "%USERPROFILE%\\cc2" << s << 2;
        QTest::newRow("multi-string keeps its NULs")
            << "Multi" << QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0) << int(Value::Other) << 7;
        QTest::newRow("unterminated string stored as hex") << "Unterminated"
                                                           << "CC2" << s << 1;
        QTest::newRow("default value") << ""
                                       << "the default" << s << 1;
    }
    void strings()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(int, rawType);
        qvtest::ProgramFolder pf;
        installFixtures(pf);
        // QVERIFY2 prints the reader's own error description if the lookup fails.
        const Result<Value> v = readValue(Root::CurrentUser, kCC2Key, name);
        QVERIFY2(v.ok(), qPrintable(v.error().description()));
        QCOMPARE(v.value().text, text);
        QCOMPARE(int(v.value().type), type);
        QCOMPARE(int(v.value().rawType), rawType);
    }

    // C:\CC2 has six characters. As UTF-16LE that makes 12 bytes, plus a two-byte NUL terminator,
    // giving 14; the embedded NULs need the explicit length in the QByteArray constructor.
    void stringBytesAreUtf16WithTerminator()
    {
        qvtest::ProgramFolder pf;
        installFixtures(pf);
        const Result<Value> v = readValue(Root::CurrentUser, kCC2Key, QStringLiteral("AppPath"));
        QVERIFY(v.ok());
        QCOMPARE(v.value().bytes,
            QByteArray("C\0:\0\\\0C\0C\0"
                       "2\0\0\0",
                14));
    }

    // Count holds 42, which is 0x2a, kept little-endian in four bytes. TOOLDIR holds the bytes 0
    // through 31. Raw is an Other value with no bytes. Qword has raw type 11, the 64-bit number
    // type, which Value reports as Other with its eight bytes.
    void numbersAndBytes()
    {
        qvtest::ProgramFolder pf;
        installFixtures(pf);
        const Result<Value> count = readValue(Root::CurrentUser, kCC2Key, QStringLiteral("Count"));
        QVERIFY(count.ok());
        QCOMPARE(count.value().type, Value::DWord);
        QCOMPARE(count.value().dword, 42u);
        QCOMPARE(count.value().bytes, QByteArray("\x2a\0\0\0", 4));

        const Result<Value> tool = readValue(Root::CurrentUser, kCC2Key, QStringLiteral("TOOLDIR"));
        QVERIFY(tool.ok());
        QCOMPARE(tool.value().type, Value::Binary);
        QByteArray expected;
        for (int i = 0; i < 32; ++i)
            expected += char(i);
        QCOMPARE(tool.value().bytes, expected);

        const Result<Value> raw = readValue(Root::CurrentUser, kCC2Key, QStringLiteral("Raw"));
        QVERIFY(raw.ok());
        QCOMPARE(raw.value().type, Value::Other);
        QVERIFY(raw.value().bytes.isEmpty());

        const Result<Value> qword = readValue(Root::CurrentUser, kCC2Key, QStringLiteral("Qword"));
        QVERIFY(qword.ok());
        QCOMPARE(qword.value().type, Value::Other);
        QCOMPARE(qword.value().rawType, 11u);
        QCOMPARE(qword.value().bytes.size(), 8);
    }

    void keys_data()
    {
        QTest::addColumn<int>("root");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("exists");
        const int cu = int(Root::CurrentUser);
        QTest::newRow("stored key") << cu << kCC2Key << true;
        QTest::newRow("any case") << cu << "software\\evolutioncomputing\\CAMPAIGNCARTOGRAPHER" << true;
        QTest::newRow("key without values") << cu << kCC2Key + QStringLiteral("\\Empty") << true;
        // This key exists although only keys below it are stored, so implied parents count as
        // keys.
        QTest::newRow("parent of stored keys only") << cu << "Software\\Deep\\Only" << true;
        QTest::newRow("escaped brackets in a name") << cu << "Software\\Odd [name]" << true;
        QTest::newRow("missing key") << cu << "Software\\Nobody" << false;
        // A leading fragment of a stored component's name is not a key; matching goes by whole
        // components.
        QTest::newRow("part of a name is no key") << cu << "Software\\Evolution" << false;
        QTest::newRow("machine root key")
            << int(Root::LocalMachine) << "SOFTWARE\\Classes\\FastCAD\\DefaultIcon" << true;
    }
    void keys()
    {
        QFETCH(int, root);
        QFETCH(QString, key);
        QFETCH(bool, exists);
        qvtest::ProgramFolder pf;
        installFixtures(pf);
        QCOMPARE(keyExists(Root(root), key), exists);
    }

    // With no hive files, even the key lookup gives kErrKeyMissing. Once files exist, a missing
    // key gives vbErrPathNotFound and a missing value gives vbErrFileNotFound. Each of these puts
    // the missing path or name in its description.
    void missingThingsAreErrors()
    {
        qvtest::ProgramFolder pf;
        // No files at all: every key is missing.
        QVERIFY(!keyExists(Root::CurrentUser, kCC2Key));
        Result<Value> v = readValue(Root::CurrentUser, kCC2Key, QStringLiteral("AppPath"));
        QCOMPARE(v.error().number(), kErrKeyMissing);

        installFixtures(pf);
        v = readValue(Root::CurrentUser, QStringLiteral("Software\\Nobody"), QStringLiteral("AppPath"));
        QCOMPARE(v.error().number(), int(vbErrPathNotFound));
        QVERIFY(v.error().description().contains(QStringLiteral("Software\\Nobody")));
        v = readValue(Root::CurrentUser, kCC2Key, QStringLiteral("NoSuchValue"));
        QCOMPARE(v.error().number(), int(vbErrFileNotFound));
        QVERIFY(v.error().description().contains(QStringLiteral("NoSuchValue")));
        // A key without values has no default value either.
        v = readValue(Root::CurrentUser, kCC2Key + QStringLiteral("\\Empty"), QString());
        QCOMPARE(v.error().number(), kErrValueMissing);
    }

    void machineKeysOfA32BitProgram()
    {
        qvtest::ProgramFolder pf;
        installFixtures(pf);
        // CR-LF lines, a 64-bit prefix: the 32-bit view comes first, shared keys stay where they are.
        const Result<Value> path = readValue(Root::LocalMachine,
            QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\FCW32.EXE"),
            QStringLiteral("Path"));
        QVERIFY(path.ok());
        QCOMPARE(path.value().text, QStringLiteral("Path=C:\\CC2\\"));
        const Result<Value> icon
            = readValue(Root::LocalMachine, QStringLiteral("SOFTWARE\\Classes\\FastCAD\\DefaultIcon"), QString());
        QVERIFY(icon.ok());
        QCOMPARE(icon.value().text, QStringLiteral("C:\\CC2\\fcw32.exe,0"));
    }

    // A hive larger than any real prefix holds is refused before it is read.
    void anOversizedHiveIsRefused()
    {
        // The file starts with a valid key and value and is then padded past kMaxHiveFileBytes.
        // The access error shows the size check rejects it before any of it is parsed.
        qvtest::ProgramFolder pf;
        writeHive(pf, "user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=\"x\"\n");
        QFile f(pf.prefix() + QStringLiteral("/user.reg"));
        QVERIFY(f.open(QIODevice::ReadWrite) && f.resize(kMaxHiveFileBytes + 1));
        f.close();
        const Result<Value> v = readValue(Root::CurrentUser, QStringLiteral("Software\\A"), QStringLiteral("v"));
        QCOMPARE(v.error().number(), int(vbErrPathFileAccess));
    }

    // The second value is longer, so the file changes in size as well as content; the second read
    // must return the new text.
    void aRewrittenFileIsReadAgain()
    {
        qvtest::ProgramFolder pf;
        writeHive(pf, "user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=\"first\"\n");
        QCOMPARE(readValue(Root::CurrentUser, QStringLiteral("Software\\A"), QStringLiteral("v")).value().text,
            QStringLiteral("first"));
        writeHive(pf, "user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=\"second, longer\"\n");
        QCOMPARE(readValue(Root::CurrentUser, QStringLiteral("Software\\A"), QStringLiteral("v")).value().text,
            QStringLiteral("second, longer"));
    }

    void linkKeysAreFollowed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");  // null: the error below
        QTest::addColumn<int>("error");
        // A null QString. The "" literals in other rows become empty but non-null strings, so only
        // rows using none take the error branch of linkKeysAreFollowed.
        const QString none;
        QTest::newRow("a 32-bit installer's class through Wow6432Node\\Classes")
            << "SOFTWARE\\Classes\\FastCAD\\DefaultIcon"
            << ""
            << "C:\\CC2\\fcw32.exe,0" << 0;
        QTest::newRow("a chain of two links in the 32-bit view") << "Software\\Classes\\AppId\\{5f0c1a2b}"
                                                                 << ""
                                                                 << "shared by both views" << 0;
        QTest::newRow("a link on the way in the native view")
            << "Software\\Microsoft\\Windows\\CurrentVersion\\Time Zones\\UTC"
            << "Std"
            << "Coordinated Universal Time" << 0;
        QTest::newRow("the link key itself shows its target's values")
            << "Software\\Microsoft\\Windows\\CurrentVersion\\Time Zones"
            << "Order"
            << "UTC" << 0;
        // The link key's SymbolicLinkValue is not visible through it, because lookups on the link
        // key read the target, where no such value exists.
        QTest::newRow("the link's own value is not the target's")
            << "Software\\Microsoft\\Windows\\CurrentVersion\\Time Zones"
            << "SymbolicLinkValue" << none << kErrValueMissing;
        QTest::newRow("a chain whose target is named in capitals") << "Software\\Quorvane\\Chain1"
                                                                   << "v"
                                                                   << "end of chain" << 0;
        QTest::newRow("a link into the user's hive") << "Software\\Quorvane\\ToUser\\CampaignCartographer"
                                                     << "AppPath"
                                                     << "C:\\CC2" << 0;
        QTest::newRow("a value named like a link without the mark is a value") << "Software\\Quorvane\\NotALink"
                                                                               << "own"
                                                                               << "kept" << 0;
        // These last rows use links in links/system.reg that are made to go wrong: dangling,
        // looping, self-referring or leaving the files. All of them read as a missing key rather
        // than hanging or failing otherwise.
        QTest::newRow("a link to nothing") << "Software\\Quorvane\\Dangling"
                                           << "" << none << kErrKeyMissing;
        QTest::newRow("two links in a loop") << "Software\\Quorvane\\LoopA"
                                             << "" << none << kErrKeyMissing;
        QTest::newRow("a link to itself") << "Software\\Quorvane\\Self\\Below"
                                          << "" << none << kErrKeyMissing;
        QTest::newRow("a link outside the registry files") << "Software\\Quorvane\\Outside"
                                                           << "" << none << kErrKeyMissing;
    }
    void linkKeysAreFollowed()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, error);
        qvtest::ProgramFolder pf;
        installLinkFixtures(pf);
        const Result<Value> v = readValue(Root::LocalMachine, key, name);
        if (text.isNull()) {
            QCOMPARE(v.error().number(), error);
            // keyExists must agree with readValue: it reports the key as absent exactly when
            // readValue failed with kErrKeyMissing.
            QCOMPARE(keyExists(Root::LocalMachine, key), error != kErrKeyMissing);
            return;
        }
        QVERIFY2(v.ok(), qPrintable(v.error().description()));
        QCOMPARE(v.value().text, text);
        QVERIFY(keyExists(Root::LocalMachine, key));
    }

    void aReplacedFileWithItsOldTimesIsReadAgain_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("rewritten in place") << true;
        QTest::newRow("renamed over") << false;
    }
    // "first" and "other" both have five characters, and replaceKeepingTimes keeps the old times.
    // The new file therefore matches the old one in size and times, whether rewritten in place or
    // renamed over, and the second read must still return "other".
    void aReplacedFileWithItsOldTimesIsReadAgain()
    {
        QFETCH(bool, inPlace);
        qvtest::ProgramFolder pf;
        writeHive(pf, "user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=\"first\"\n");
        const QString key = QStringLiteral("Software\\A");
        QCOMPARE(readValue(Root::CurrentUser, key, QStringLiteral("v")).value().text, QStringLiteral("first"));
        qvtest::replaceKeepingTimes(
            hiveFile(Root::CurrentUser), "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n\"v\"=\"other\"\n", inPlace);
        QCOMPARE(readValue(Root::CurrentUser, key, QStringLiteral("v")).value().text, QStringLiteral("other"));
    }

    // If every key were indexed by its full path, 20000 paths of up to 40008 characters would add
    // up to about 400 million characters. The file itself is only about 120 thousand bytes.
    void deeplyNestedKeysCostWhatTheirTextCosts()
    {
        qvtest::ProgramFolder pf;
        constexpr int kLevels = 20000;
        QByteArray header = "[Software";
        // Each level adds three bytes, a doubled backslash (the hive's escape) and "a". The header
        // is therefore 9 + 3·20000 = 60009 bytes, and it appears twice in the file.
        for (int i = 0; i < kLevels; ++i)
            header += "\\\\a";
        const QByteArray file
            = "WINE REGISTRY Version 2\n\n" + header + "] 1\n\"v\"=\"deep\"\n" + header + "\\\\b] 1\n@=\"deeper\"\n";
        writeHive(pf, "user.reg", file);
        QString path = QStringLiteral("Software");
        // The lookup path uses single backslashes and a capital A, relying on case-insensitive
        // component matching.
        for (int i = 0; i < kLevels; ++i)
            path += QStringLiteral("\\A");
        QCOMPARE(readValue(Root::CurrentUser, path, QStringLiteral("v")).value().text, QStringLiteral("deep"));
        QCOMPARE(readValue(Root::CurrentUser, path + QStringLiteral("\\b"), QString()).value().text,
            QStringLiteral("deeper"));
        // path has 8 + 2·20000 = 40008 characters. Its left 20004 end right after the 9998th "\A",
        // which names a key stored only as a parent.
        QVERIFY(keyExists(Root::CurrentUser, path.left(path.size() / 2)));
        // Every parent once, by its own name: a fraction of the file, not the square of it.
        QVERIFY2(indexedKeyChars(Root::CurrentUser) <= file.size(),
            qPrintable(QString::number(indexedKeyChars(Root::CurrentUser))));
    }

    // Each body follows a valid [Software\\A] header, and found says whether v can still be read.
    // A trailing hex continuation at end of file still yields the value. In "later line wins" V
    // matches v case-insensitively, so a value is found.
    void malformedLinesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::newRow("unclosed string") << QByteArray("\"v\"=\"open\n") << false;
        QTest::newRow("bad hex") << QByteArray("\"v\"=hex:zz,01\n") << false;
        QTest::newRow("continuation at the end of the file") << QByteArray("\"v\"=hex:01,\\") << true;
        QTest::newRow("empty dword") << QByteArray("\"v\"=dword:\n") << false;
        QTest::newRow("unknown form") << QByteArray("\"v\"=something\n") << false;
        QTest::newRow("later line wins") << QByteArray("\"v\"=\"a\"\n\"V\"=\"b\"\n") << true;
        QTest::newRow("no equals sign") << QByteArray("\"v\" \"a\"\n") << false;
        // Without its closing bracket the header opens no key. The v line after it still stops
        // belonging to Software\A, so nothing is found.
        QTest::newRow("broken header ends the key") << QByteArray("[Software\\\\B\n\"v\"=\"x\"\n") << false;
    }
    void malformedLinesAreSkipped()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        qvtest::ProgramFolder pf;
        writeHive(pf, "user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\A] 1\n" + body);
        QCOMPARE(readValue(Root::CurrentUser, QStringLiteral("Software\\A"), QStringLiteral("v")).ok(), found);
    }
};

// Runs the slots without a GUI application object. The moc include supplies the Q_OBJECT code for
// a class defined inside a .cpp file.
QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
