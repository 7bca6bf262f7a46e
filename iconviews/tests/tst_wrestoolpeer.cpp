// The library reader against a second reader of the same files: wrestool (icoutils) lists
// the bitmap resources and extracts each as a BMP file, which Qt's own BMP reader decodes.
#include "services/core/CMessageHandler.h"
#include "testsupport/dibbuilder.h"
#include "services/core/globals.h"
#include "iconviews/modBitmap.h"
#include "platform/pelibrary.h"
#include "platform/peimages.h"
#include "testsupport/qvtest.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kDemoLibrary = qvtest::demoHost() + QStringLiteral("/fcwlang.dll");

QString wrestool() { return QStandardPaths::findExecutable(QStringLiteral("wrestool")); }

QByteArray run(const QStringList& args)
{
    QProcess p;
    p.start(wrestool(), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning() << "wrestool" << args << p.readAllStandardError();
    return p.readAllStandardOutput();
}

// "--type=2 --name='LINE' --language=1033 [...]" or "--name=101": the names as the
// program writes them ("#101"), of bitmaps (type 2) or group icons (type 14).
QStringList wrestoolNames(const QString& nativeLibrary, int type = 2)
{
    QStringList names;
    static const QRegularExpression re(QStringLiteral("--name=('([^']*)'|(\\d+))"));
    const QList<QByteArray> lines
        = run({QStringLiteral("-l"), QStringLiteral("--type=%1").arg(type), nativeLibrary}).split('\n');
    for (const QByteArray& line : lines) {
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(line));
        if (!m.hasMatch())
            continue;
        names << (m.captured(3).isEmpty() ? m.captured(2) : QLatin1Char('#') + m.captured(3));
    }
    return names;
}

QStringList ourNames(const QString& nativeLibrary)
{
    QStringList names;
    modBitmap::EnumDllPics(plat::toWindows(nativeLibrary), [&names](const QString& n) { names << n; });
    return names;
}

// Extracts every bitmap into a folder and compares each file, read by Qt, with our
// decoding of the same resource. Returns how many were compared.
int compareEveryBitmap(const QString& nativeLibrary)
{
    QTemporaryDir out;
    run({QStringLiteral("-x"), QStringLiteral("--type=2"), QStringLiteral("--output=") + out.path(), nativeLibrary});
    const plat::Result<std::shared_ptr<const plat::pe::PeFile>> lib
        = plat::pe::openLibrary(plat::toWindows(nativeLibrary));
    if (!lib)
        return -1;
    // wrestool names its files <library>_<type>_<name>.bmp.
    static const QRegularExpression re(QStringLiteral("_2_(.+)\\.bmp$"));
    int compared = 0;
    QDirIterator it(out.path(), QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        const QRegularExpressionMatch m = re.match(file);
        if (!m.hasMatch())
            continue;
        bool isNumber = false;
        const uint n = m.captured(1).toUInt(&isNumber);
        const plat::pe::ResourceId id
            = isNumber ? plat::pe::ResourceId::fromNumber(quint16(n)) : plat::pe::ResourceId::fromName(m.captured(1));
        const QImage ours = plat::pe::loadBitmap(*lib.value(), id);
        QFile bmp(file);
        if (!bmp.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = bmp.readAll();
        const QImage theirs = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        if (ours.isNull() || theirs.isNull() || ours.size() != theirs.size()) {
            qWarning() << "differs:" << file << ours.size() << theirs.size();
            return -1;
        }
        // Qt widens 5- and 6-bit channels by a shift (31 gives 248), the display drivers and
        // we by repeating the top bits (31 gives 255): compare the bits that were stored.
        const int bpp = bytes.size() > 30 ? int(uchar(bytes[28])) : 0;
        const bool green6
            = bytes.size() > 62 && uchar(bytes[30]) == 3 && uchar(bytes[58]) == 0xe0 && uchar(bytes[59]) == 0x07;
        const QRgb stored = bpp != 16 ? 0xffffffffu : green6 ? 0xfff8fcf8u : 0xfff8f8f8u;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                if ((ours.pixel(x, y) & stored) != (theirs.pixel(x, y) & stored)) {
                    qWarning() << "differs:" << file << x << y << Qt::hex << ours.pixel(x, y) << theirs.pixel(x, y);
                    return -1;
                }
        ++compared;
    }
    return compared;
}

}  // namespace

class TestWrestoolPeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (wrestool().isEmpty())
            QFAIL("wrestool not found: install icoutils (scripts/debian-packages.txt)");
    }

    void theDemoLibrary()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        bPicsAreIcons = false;
        const QStringList theirs = wrestoolNames(kDemoLibrary);
        QCOMPARE(theirs.size(), 48);
        QCOMPARE(ourNames(kDemoLibrary), theirs);
        QCOMPARE(compareEveryBitmap(kDemoLibrary), 48);
        // The same pictures again as group icons, and three icons of their own.
        bPicsAreIcons = true;
        const QStringList theirIcons = wrestoolNames(kDemoLibrary, 14);
        QCOMPARE(theirIcons.size(), 51);
        QCOMPARE(ourNames(kDemoLibrary), theirIcons);
        bPicsAreIcons = false;
        QVERIFY(prompts.boxes.isEmpty());
    }

    // Core-header, 1-bit, masked 16- and 32-bit, V5-header and run-length bitmaps.
    void theFuzzSeedLibrary()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        bPicsAreIcons = false;
        const QString library = QStringLiteral(QV_SOURCE_DIR "/fuzz/seeds/pictures.dll");
        const QStringList theirs = wrestoolNames(library);
        QCOMPARE(theirs,
            QStringList({QStringLiteral("B1"), QStringLiteral("B16"), QStringLiteral("B32"), QStringLiteral("BCORE"),
                QStringLiteral("BV5"), QStringLiteral("R4"), QStringLiteral("R8")}));
        QCOMPARE(ourNames(library), theirs);
        QCOMPARE(compareEveryBitmap(library), 7);
        bPicsAreIcons = true;
        QCOMPARE(ourNames(library), QStringList{QStringLiteral("PNGICON")});
        QVERIFY(modBitmap::bFindBmpInDll(plat::toWindows(library), QStringLiteral("pngicon")));
        bPicsAreIcons = false;
    }

    void twoThousandBitmaps()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        bPicsAreIcons = false;
        const QString library = pf.nativeOf(QStringLiteral("C:\\CC2\\Many.dll"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Many.dll"), qvtest::img::manyBitmapsLibrary(2000));
        const QStringList theirs = wrestoolNames(library);
        QCOMPARE(theirs.size(), 2000);
        QCOMPARE(ourNames(library), theirs);
        QCOMPARE(compareEveryBitmap(library), 2000);
        QVERIFY(prompts.boxes.isEmpty());
        plat::pe::clearLibraryCache();
    }
};

QTEST_GUILESS_MAIN(TestWrestoolPeer)
#include "tst_wrestoolpeer.moc"
