/*
 * Checks how the host's icon-bar settings are read from a Wine registry file. Each test writes
 * user.reg into a throwaway program folder, puts a ToolDir binary value under the host key, and
 * reads it back through nGetIconBarRegValue, GetToolDirByteArray and sGetSubKeyValue. A Prompts
 * object records every message box instead of showing it. Where a test installs gMsgHandler,
 * logText reads back the log file that handler writes. The last tests cover the bar 6/7 swap and
 * the helpers that turn 16-bit registry bytes into a QString.
 */
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modCC2Reg.h"
#include "testsupport/qvtest.h"

#include <QFile>
#include <QTest>

using namespace modCC2Reg;

namespace {

// These are the box and log texts expected when the host key, or its ToolDir value, can't be read;
// each failing read is checked against these exact words.
const QString kNoKey = QStringLiteral("Can't retrieve registry settings for CC2 IconBars");
const QString kNoValue = QStringLiteral("Can't retrieve registry subkey settings for CC2 IconBars");
const QByteArray kNoKeyLog = "Can't retrieve SOFTWARE\\EvolutionComputing\\CampaignCartographer GetToolDirByteArray()";
const QByteArray kNoValueLog
    = "Can't retrieve SOFTWARE\\EvolutionComputing\\CampaignCartographer subkey ToolDir GetToolDirByteArray()";

// user.reg as Wine writes it, with the host key holding these lines.
void writeUserReg(const qvtest::ProgramFolder& pf, const QByteArray& keyBody, bool withKey = true)
{
    QByteArray reg
        = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n\n"
          "[Software\\\\Wine] 1700000000\n\"Version\"=\"win7\"\n\n";
    // With withKey false the file has no host key at all, and the reader must report that as
    // kNoKey rather than kNoValue.
    if (withKey)
        reg += "[Software\\\\EvolutionComputing\\\\CampaignCartographer] 1700000000\n#time=1d0\n" + keyBody;
    QFile f(pf.prefix() + QStringLiteral("/user.reg"));
    // QVERIFY returns from this helper on failure, which marks the calling test failed before
    // anything is written.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reg);
}

// "ToolDir"=hex:... over several lines, as Wine breaks long values.
QByteArray toolDirLine(const QByteArray& bytes)
{
    QByteArray line = "\"ToolDir\"=hex:";
    // count is the current column. The 14-character prefix plus 3 per byte with its comma reaches
    // 77 after 21 bytes, so the first line breaks there. Later lines start at column 2 (the
    // indent) and break after 25 bytes. No comma follows the last byte, so no break can trail the
    // value.
    int count = int(line.size());
    for (int i = 0; i < bytes.size(); ++i) {
        line += QByteArray::number(quint8(bytes[i]), 16).rightJustified(2, '0');
        count += 2;
        if (i < bytes.size() - 1) {
            line += ',';
            if (++count > 76) {
                line += "\\\n  ";
                count = 2;
            }
        }
    }
    return line + '\n';
}

// Places eight host codes, given in bar order, at the listed byte offsets, so bar 2's code lands
// at 24 and bar 3's at 20. Offsets not below size are skipped, and missing codes read as 0 through
// QList::value.
QByteArray hostDocking(const QList<int>& codesAt12_16_24_20_32_36_40_44, int size = 48)
{
    QByteArray b(size, '\0');
    const int offsets[] = {12, 16, 24, 20, 32, 36, 40, 44};
    for (int i = 0; i < 8; ++i)
        if (offsets[i] < size)
            b[offsets[i]] = char(codesAt12_16_24_20_32_36_40_44.value(i));
    return b;
}

// Reads bars 0 to 7 through the single-bar form, so each failing call can show its own box.
QList<qint32> allBars()
{
    QList<qint32> codes;
    for (int bar = 0; bar < 8; ++bar)
        codes << nGetIconBarRegValue(bar);
    return codes;
}

// Returns empty when no handler was installed, so counting a log line then gives 0.
QByteArray logText(const qvtest::ProgramFolder& pf)
{
    return gMsgHandler ? pf.readFile(gMsgHandler->logFilePath()) : QByteArray();
}

}  // namespace

class TestModCC2Reg : public QObject
{
    Q_OBJECT

private slots:
    // Codes 0, 1, 2, 3, 4 become 1, 2, 3, 4, 0, and 9 becomes 0. Bar 2 gets 3 and bar 3 gets 4
    // although their bytes sit at 24 and 20, so each bar reads its own offset rather than 12 + 4 ×
    // bar.
    void hostDockingBecomesAlignment()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Bars 2 and 3 are crossed in the value; 9 is no host code.
        writeUserReg(pf, toolDirLine(hostDocking({0, 1, 2, 3, 4, 0, 3, 9})));
        QCOMPARE(allBars(), QList<qint32>({1, 2, 3, 4, 0, 1, 4, 0}));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void aShortValueReadsZerosBeyondItsEnd()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Only 20 bytes: bar 0 reads offset 12 (3 → 4), bar 1 reads offset 16 (2 → 3), and bars 2
        // to 7 read past the end, get 0 and so give 1.
        QByteArray b(20, '\0');
        b[12] = 3;
        b[16] = 2;
        writeUserReg(pf, toolDirLine(b));
        QCOMPARE(allBars(), QList<qint32>({4, 3, 1, 1, 1, 1, 1, 1}));
        bool bFailed = true;
        // GetToolDirByteArray pads the stored value with zeros to 255 bytes, which is why a short
        // value reads like a full one.
        const QByteArray full = GetToolDirByteArray(bFailed);
        QVERIFY(!bFailed);
        QCOMPARE(full.size(), 255);
        QCOMPARE(full.left(20), b);
        QCOMPARE(full.mid(20), QByteArray(235, '\0'));
        QVERIFY(prompts.boxes.isEmpty());
    }

    // Bar numbers 8 and -1 give 0 with no box, although every stored code is 3, which bar 7 shows
    // maps to 4.
    void barsOutsideTheTableGiveHidden()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        writeUserReg(pf, toolDirLine(hostDocking({3, 3, 3, 3, 3, 3, 3, 3})));
        QCOMPARE(nGetIconBarRegValue(8), 0);
        QCOMPARE(nGetIconBarRegValue(-1), 0);
        QCOMPARE(nGetIconBarRegValue(7), 4);
        QVERIFY(prompts.boxes.isEmpty());
    }

    // Three ways the value can't be read: no host key, a key without ToolDir, and a ToolDir one
    // byte longer than 255. The last two give the same box and log line.
    void unreadableValues_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QByteArray>("log");
        QTest::newRow("no host key") << false << QByteArray() << kNoKey << kNoKeyLog;
        QTest::newRow("no ToolDir value")
            << true << QByteArray("\"AppPath\"=\"C:\\\\CC2\"\n") << kNoValue << kNoValueLog;
        QTest::newRow("value over 255 bytes") << true << toolDirLine(QByteArray(256, '\1')) << kNoValue << kNoValueLog;
    }
    void unreadableValues()
    {
        QFETCH(bool, withKey);
        QFETCH(QByteArray, body);
        QFETCH(QString, box);
        QFETCH(QByteArray, log);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // A handler is made so the failure goes to the log file that logText reads.
        gMsgHandler = std::make_unique<CMessageHandler>();
        writeUserReg(pf, body, withKey);

        QCOMPARE(nGetIconBarRegValue(0), 0);
        QCOMPARE(prompts.texts(), QStringList{box});
        // Only the low byte of the box style is compared, so flags above it don't affect the
        // check.
        QCOMPARE(prompts.boxes.first().style & 0xff, 16);
        QCOMPARE(logText(pf).count(log), 1);

        // bFailed starts false so the check shows that the call sets it. This direct call shows a
        // second box of its own.
        bool bFailed = false;
        QVERIFY(GetToolDirByteArray(bFailed).isEmpty());
        QVERIFY(bFailed);
        QCOMPARE(prompts.boxes.size(), 2);
    }

    void oneBoxForAllBarsOfAnOperation()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        gMsgHandler = std::make_unique<CMessageHandler>();
        writeUserReg(pf, QByteArray(), false);

        // One CIconBarRegRead carries all reads of an operation: its eight failing reads show one
        // box yet still log eight lines.
        CIconBarRegRead operation;
        for (int bar = 0; bar < 8; ++bar)
            QCOMPARE(nGetIconBarRegValue(bar, operation), 0);
        QCOMPARE(prompts.texts(), QStringList{kNoKey});
        QCOMPARE(logText(pf).count(kNoKeyLog), 8);

        // A fresh operation shows its box again; the single-bar form shows one every time.
        CIconBarRegRead next;
        nGetIconBarRegValue(0, next);
        QCOMPARE(prompts.boxes.size(), 2);
        allBars();
        // allBars uses the single-bar form, so it adds eight boxes: 2 + 8 = 10.
        QCOMPARE(prompts.boxes.size(), 10);
    }

    void subKeyValue()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Index n reads the byte at 4 × (n − 1): 1 → byte 0 gives 255, 2 → byte 4 gives 7, and 64
        // → byte 252 gives 42.
        QByteArray b(255, '\0');
        b[0] = char(255);
        b[4] = 7;
        b[252] = 42;
        QCOMPARE(sGetSubKeyValue(b, 1), QStringLiteral("255"));
        QCOMPARE(sGetSubKeyValue(b, 2), QStringLiteral("7"));
        QCOMPARE(sGetSubKeyValue(b, 64), QStringLiteral("42"));
        QVERIFY(prompts.boxes.isEmpty());
        // Index 255 and index -4 are outside the array; 4 * 8193 does not fit in 16 bits.
        QCOMPARE(sGetSubKeyValue(b, 65), QString());
        QCOMPARE(sGetSubKeyValue(b, 0), QString());
        QCOMPARE(sGetSubKeyValue(b, 8193), QString());
        // Each of the three bad indexes returns an empty string and shows one box; the first box
        // names the function and the subscript error, the third the overflow.
        QCOMPARE(prompts.boxes.size(), 3);
        QVERIFY(prompts.boxes[0].text.contains(QStringLiteral("modCC2Reg.sGetSubKeyValue()")));
        QVERIFY(prompts.boxes[0].text.contains(QStringLiteral("Subscript out of range")));
        QVERIFY(prompts.boxes[2].text.contains(QStringLiteral("Overflow")));
    }

    void swapBar67_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("swapped");
        // Only 6 and 7 trade places; 0, 5 and 8 pass through unchanged.
        QTest::newRow("6") << 6 << 7;
        QTest::newRow("7") << 7 << 6;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("8") << 8 << 8;
    }
    void swapBar67()
    {
        QFETCH(int, bar);
        QFETCH(int, swapped);
        QCOMPARE(int(nSwapBar67(qint16(bar))), swapped);
    }

    void byteConversions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The converter keeps bytes 0, 2, 4 and so on, drops an odd trailing byte's partner only,
        // decodes through the ANSI code page as the row names show, and keeps embedded NULs as
        // QChar(0).
        QTest::newRow("low bytes of a 16-bit text") << QByteArray("A\0B\0", 4) << "AB";
        QTest::newRow("odd length keeps the last even byte") << QByteArray("A\0B", 3) << "AB";
        QTest::newRow("ANSI code page") << QByteArray("\x80\x01\xe9\x00", 4) << QString::fromUtf8("\u20ac\u00e9");
        QTest::newRow("NULs stay") << QByteArray("\0\0A\0", 4) << QStringLiteral("") + QChar(0) + QStringLiteral("A");
        QTest::newRow("empty") << QByteArray() << "";
    }
    void byteConversions()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(CvOctetStr2vStr_StripEveryOther(bytes), text);
    }

    void stripNulls()
    {
        QCOMPARE(sStripNulls(QStringLiteral("P") + QChar(0) + QStringLiteral("V") + QChar(0) + QChar(0)),
            QStringLiteral("PV"));
        QCOMPARE(sStripNulls(QString()), QString());
        // Bytes 6,0,.,0,0,0,1,0 keep 6, ., NUL and 1; stripping the NUL then gives 6.1.
        QCOMPARE(sStripNulls(CvOctetStr2vStr_StripEveryOther(QByteArray("6\0.\0\0\0"
                                                                        "1\0",
                     8))),
            QStringLiteral("6.1"));
    }
};

QTEST_MAIN(TestModCC2Reg)
#include "tst_modCC2Reg.moc"
