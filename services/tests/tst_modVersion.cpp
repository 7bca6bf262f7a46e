/*
 * Drives modVersion::sGetFileVersion against executables written into a test program folder. These
 * are the demo host's own image, small images built with qvtest::pe around a chosen version
 * resource, and files with no usable resource. Each case compares the returned string and the
 * message boxes qvtest::Prompts caught, and some also read the message handler's log. The cases
 * pin which string table the first translation entry selects and how values are cut. They also pin
 * what unreadable images and missing tables return, and the fallback that scans the raw block when
 * there is no translation entry to follow.
 */
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modUtilWinVer.h"
#include "services/modVersion.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"

#include <QFile>
#include <QTest>

namespace {

// Every case writes its image here and queries it; missingStringTable and the scanning cases also
// expect this path verbatim in the message and the log.
const QString kExe = QStringLiteral("C:\\CC2\\fcw32.exe");
// Text of the box expected for each image that gives no readable version resource.
const QString kNoInfo = QStringLiteral("No Version Info available!");

// Reads the demo host built beside the tests; qFatal ends the whole run rather than one case,
// since theDemoHost and the truncated-image row cannot be set up without it.
QByteArray demoExe()
{
    QFile f(qvtest::demoHost() + QStringLiteral("/fcw32.exe"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("the demo host executable is not built");
    return f.readAll();
}

qvtest::pe::StringTable table(const char* name, const QString& productVersion)
{
    return qvtest::pe::StringTable{QString::fromLatin1(name),
        {{QStringLiteral("FileVersion"), QStringLiteral("9.9.9.9")},
            {QStringLiteral("ProductVersion"), productVersion}}};
}

// Reads the file at gMsgHandler's log path through the test program folder.
QByteArray logText(const qvtest::ProgramFolder& pf) { return pf.readFile(gMsgHandler->logFilePath()); }

}  // namespace

class TestModVersion : public QObject
{
    Q_OBJECT

private slots:
    void theDemoHost()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(kExe, demoExe());
        // A successful query shows no box, which the check at the end of this case pins.
        QCOMPARE(modVersion::sGetFileVersion(kExe, QStringLiteral("ProductVersion")), QStringLiteral("6.1"));
        // This path differs from kExe only in letter case and still finds the file written under
        // kExe.
        QCOMPARE(modVersion::sGetFileVersion(QStringLiteral("c:\\cc2\\FCW32.EXE"), QStringLiteral("FileVersion")),
            QStringLiteral("6.1.0.0"));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void theFirstTranslationNamesTheTable_data()
    {
        QTest::addColumn<QList<quint32>>("translations");
        QTest::addColumn<QString>("expected");
        // The shift binds tighter than the OR, so the entry is 0x04E40409: language 0x0409 in the
        // low word and code page 1252 (hex 4E4) in the high word, which names table 040904E4.
        QTest::newRow("0409/1252 reads 040904E4") << QList<quint32>{0x0409 | 1252u << 16} << "6.038";
        // Code page 1200 is hex 4B0; the table is written as 040904b0 and is still found, so the
        // name is matched without regard to case.
        QTest::newRow("0409/1200 reads 040904B0") << QList<quint32>{0x0409 | 1200u << 16} << "unicode";
        // With two entries only the first is followed, although the second also names a table that
        // exists.
        QTest::newRow("only the first entry counts")
            << QList<quint32>{0x0409 | 1200u << 16, 0x0409 | 1252u << 16} << "unicode";
    }
    void theFirstTranslationNamesTheTable()
    {
        QFETCH(QList<quint32>, translations);
        QFETCH(QString, expected);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Both tables are present in every row, so only the translation list decides which one
        // answers.
        const QByteArray block = qvtest::pe::buildVersionBlock(
            {table("040904b0", QStringLiteral("unicode")), table("040904E4", QStringLiteral("6.038"))}, translations);
        pf.writeFile(kExe, qvtest::pe::buildVersionPe(block));
        QCOMPARE(modVersion::sGetFileVersion(kExe, QStringLiteral("ProductVersion")), expected);
        QVERIFY(prompts.boxes.isEmpty());
    }

    void textEndsAtItsFirstNulAnd255Characters()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        const QByteArray block = qvtest::pe::buildVersionBlock(
            {{QStringLiteral("040904E4"),
                {{QStringLiteral("ProductVersion"), QStringLiteral("6.1") + QChar(0) + QStringLiteral("junk")},
                    {QStringLiteral("Comments"), QString(300, QLatin1Char('c'))}}}},
            {0x0409 | 1252u << 16});
        pf.writeFile(kExe, qvtest::pe::buildVersionPe(block));
        // A NUL inside the value ends it, so the text after it is not returned.
        QCOMPARE(modVersion::sGetFileVersion(kExe, QStringLiteral("ProductVersion")), QStringLiteral("6.1"));
        // A 300-character value comes back cut to its first 255 characters.
        QCOMPARE(modVersion::sGetFileVersion(kExe, QStringLiteral("Comments")), QString(255, QLatin1Char('c')));
    }

    void noVersionInformation_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("text file named .exe") << QByteArray("ProductVersion 6.1 \r\nnot a program\r\n");
        QTest::newRow("image without version resource")
            << qvtest::pe::buildPe({{plat::pe::ResourceId::fromNumber(plat::pe::rtBitmap),
                   plat::pe::ResourceId::fromNumber(1), 0x0409, "bits"}});
        QTest::newRow("truncated image") << demoExe().left(0x300);
        QTest::newRow("no file") << QByteArray();
    }
    void noVersionInformation()
    {
        QFETCH(QByteArray, file);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // The no-file row writes nothing, so the query names a path with no file behind it.
        if (!file.isEmpty())
            pf.writeFile(kExe, file);
        QCOMPARE(modVersion::sGetFileVersion(kExe, QStringLiteral("ProductVersion")), QString());
        // Each row shows exactly one box with this text, and its style and title are pinned too.
        QCOMPARE(prompts.texts(), QStringList{kNoInfo});
        QCOMPARE(prompts.boxes.first().style, 48);
        QCOMPARE(prompts.boxes.first().title, QStringLiteral("Quorvane"));
    }

    void versionDataOutsideTheFile()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        qvtest::pe::Layout layout;
        QByteArray pe = qvtest::pe::buildPe(
            {{plat::pe::ResourceId::fromNumber(plat::pe::rtVersion), plat::pe::ResourceId::fromNumber(1), 0x0409,
                qvtest::pe::buildVersionBlock({table("040904E4", QStringLiteral("6.1"))}, {0x0409 | 1252u << 16})}},
            false, &layout);
        // Sets the most significant byte of the four-byte little-endian address field, making the
        // address at least 0x7F000000.
        pe[layout.dataEntries[0] + 3] = char(0x7f);  // RVA far beyond the file
        pf.writeFile(kExe, pe);
        // An address outside the file is handled like no version information: empty result and the
        // same box.
        QCOMPARE(modVersion::sGetFileVersion(kExe, QStringLiteral("ProductVersion")), QString());
        QCOMPARE(prompts.texts(), QStringList{kNoInfo});
    }

    void missingStringTable()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // A fresh message handler for this case, whose title and log the checks below read.
        gMsgHandler = std::make_unique<CMessageHandler>();
        const QByteArray block
            = qvtest::pe::buildVersionBlock({table("040904E4", QStringLiteral("6.1"))}, {0x0407 | 1252u << 16});
        pf.writeFile(kExe, qvtest::pe::buildVersionPe(block));
        QCOMPARE(modVersion::sGetFileVersion(kExe, QStringLiteral("ProductVersion")), QString());
        // Unlike the no-information rows, this message names the path after two line breaks.
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Get CC2 File Version Failed.\r\n\r\n") + kExe});
        // Only the low byte of the style is compared, so flags above it are left free.
        QCOMPARE(prompts.boxes.first().style & 0xff, 16);
        QCOMPARE(prompts.boxes.first().title, gMsgHandler->gsTitle);
        // The log records the failed query step, with the path on the next line.
        QVERIFY(logText(pf).contains("] VerQueryValue (2) failed.\r\nC:\\CC2\\fcw32.exe"));
    }

    void withoutTranslationTheBlockIsScanned_data()
    {
        QTest::addColumn<QString>("productVersion");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // With no translation entry the block is scanned for the text ProductVersion, and its
        // value is read up to the first blank: 6.2 beta gives 6.2.
        QTest::newRow("text after ProductVersion up to a blank") << "6.2 beta"
                                                                 << "ProductVersion"
                                                                 << "6.2";
        // The key asked for plays no part in the scan, so FileVersion also returns the
        // ProductVersion text.
        QTest::newRow("whatever the key") << "6.2 beta"
                                          << "FileVersion"
                                          << "6.2";
        // Without a blank after the value the scan returns an empty string, yet no box is shown.
        QTest::newRow("no blank after it") << "6.2"
                                           << "ProductVersion"
                                           << "";
    }
    void withoutTranslationTheBlockIsScanned()
    {
        QFETCH(QString, productVersion);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        gMsgHandler = std::make_unique<CMessageHandler>();
        // The false argument gives the block without a translation list; the next case keeps an
        // empty one and gets the same scan.
        const QByteArray block = qvtest::pe::buildVersionBlock({table("040904E4", productVersion)}, {}, false);
        pf.writeFile(kExe, qvtest::pe::buildVersionPe(block));
        QCOMPARE(modVersion::sGetFileVersion(kExe, key), expected);
        QVERIFY(prompts.boxes.isEmpty());
        // The scan logs the value it found and the path, even when the value is empty.
        QVERIFY(logText(pf).contains(
            (QStringLiteral("] CC2 Version: ") + expected + QStringLiteral(" at C:\\CC2\\fcw32.exe\r\n")).toLatin1()));
    }

    void anEmptyTranslationTableIsScannedToo()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // The trailing blank after 7.0 is what ends the value here.
        const QByteArray block = qvtest::pe::buildVersionBlock({table("040904E4", QStringLiteral("7.0 "))}, {});
        pf.writeFile(kExe, qvtest::pe::buildVersionPe(block));
        QCOMPARE(modVersion::sGetFileVersion(kExe, QStringLiteral("ProductVersion")), QStringLiteral("7.0"));
    }

    void platform()
    {
        // Pins the platform id this machine reports, and that IsWin9xPlatform answers false.
        QCOMPARE(modUtilWinVer::GetPlatformId(), qint16(2));
        QVERIFY(!modUtilWinVer::IsWin9xPlatform());
    }
};

QTEST_MAIN(TestModVersion)
#include "tst_modVersion.moc"
