/*
 * Tests how modBitmap reads pictures from a PE resource library built in memory. It covers lookup
 * by text name or "#number", enumeration, drawing onto a 20 x 20 surface, falling back to picture
 * files in the icon folder, and how a missing or damaged library is reported. Host sets the
 * globals the module reads, writes the library and some files into a qvtest::ProgramFolder, and
 * collects message boxes in Prompts. The global bPicsAreIcons chooses between bitmaps and group
 * icons and is read at each call. A CDllPicRead object groups calls into one operation, so a
 * failure box appears once per operation. The Layout returned by hostLibrary gives the byte
 * offsets the damage tests cut or overwrite.
 */
#include "services/core/CMessageHandler.h"
#include "testsupport/dibbuilder.h"
#include "services/core/globals.h"
#include "iconviews/modBitmap.h"
#include "services/modFrmMainPaths.h"
#include "testsupport/pebuilder.h"
#include "platform/pelibrary.h"
#include "testsupport/qvtest.h"

#include <QBuffer>
#include <QtEndian>
#include <QTest>

#include <functional>

using plat::pe::ResourceId;

namespace {

// Every path lives under gsCC2Path as Host sets it; kNoDll is never written, so every read of it
// fails.
const QString kDll = QStringLiteral("C:\\CC2\\Pics.dll");
const QString kNoDll = QStringLiteral("C:\\CC2\\none.dll");
const QString kIconDir = QStringLiteral("C:\\CC2\\Icons");

// Builds a resource identifier from a number; name() builds one from a text name, so tests can
// place and look up both kinds.
ResourceId num(quint16 n) { return ResourceId::fromNumber(n); }
ResourceId name(const char* s) { return ResourceId::fromName(QString::fromLatin1(s)); }

QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// The image is encoded as a BMP through an in-memory QBuffer; converting to RGB32 first leaves no
// alpha channel in the file.
QByteArray bmpFile(QSize size, QRgb c)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    filled(size.width(), size.height(), c).convertToFormat(QImage::Format_RGB32).save(&b, "BMP");
    return bytes;
}

// A library holding both kinds: bitmaps LINE (16 x 15, red), Circle, #7, #123 (8 x 8,
// blue) and BIG (30 x 30), and group icons ICON_LINE (a green 16 x 16 image beside a
// yellow 32 x 32 one) and #9 (32 x 32 only); a type with a text name holds one more.
QByteArray hostLibrary(qvtest::pe::Layout* layout = nullptr)
{
    // Each entry gives a type, a name, the language 0x0409 and the data. The PNG type has a text
    // name, so its LOGO entry belongs to neither kind the module reads.
    QList<qvtest::pe::Resource> res{
        {num(plat::pe::rtBitmap), name("LINE"), 0x0409, qvtest::img::dibOf(filled(16, 15, qRgb(255, 0, 0)), 24)},
        {num(plat::pe::rtBitmap), name("Circle"), 0x0409, qvtest::img::dibOf(filled(16, 15, qRgb(0, 0, 0)), 4)},
        {num(plat::pe::rtBitmap), num(7), 0x0409, qvtest::img::dibOf(filled(16, 15, qRgb(0, 255, 0)), 8)},
        {num(plat::pe::rtBitmap), num(123), 0x0409, qvtest::img::dibOf(filled(8, 8, qRgb(0, 0, 255)), 24)},
        {num(plat::pe::rtBitmap), name("BIG"), 0x0409, qvtest::img::dibOf(filled(30, 30, qRgb(9, 9, 9)), 24)},
        {name("PNG"), name("LOGO"), 0x0409, QByteArray("not listed")},
    };
    res += qvtest::img::iconGroup(name("ICON_LINE"),
        {qvtest::img::iconImage(filled(32, 32, qRgb(255, 255, 0)), 32),
            qvtest::img::iconImage(filled(16, 16, qRgb(0, 128, 0)), 8)},
        1);
    res += qvtest::img::iconGroup(num(9), {qvtest::img::iconImage(filled(32, 32, qRgb(0, 0, 128)), 24)}, 5);
    return qvtest::pe::buildPe(res, false, layout);
}

// Writes v little-endian, low byte first, over four bytes at off, as PE fields are stored. The
// damage rows use it to overwrite directory entries and sizes in place.
void set32(QByteArray& b, qint64 off, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char((v >> (8 * i)) & 0xff);
}

using Spoil = std::function<void(QByteArray&, const qvtest::pe::Layout&)>;

// Each test builds its own Host, so every test starts from the same globals, the same library file
// and a fresh message handler.
struct Host {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;

    Host()
    {
        // A new handler for each Host; log() reads the file this handler writes.
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        bPicsAreIcons = false;
        // The library and three files are written before any call. Text.bmp holds bytes that do
        // not decode as a picture.
        pf.writeFile(kDll, hostLibrary());
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Zoom.bmp"), bmpFile(QSize(16, 15), qRgb(1, 2, 3)));
        pf.writeFile(QStringLiteral("C:\\CC2\\Other\\Pan.BMP"), bmpFile(QSize(12, 10), qRgb(4, 5, 6)));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Text.bmp"), "not a picture");
    }
    ~Host()
    {
        // Resets the switch and clears the library cache, so the next test does not see this
        // test's mode or a library read by it.
        bPicsAreIcons = false;
        plat::pe::clearLibraryCache();
    }
    QByteArray log() const { return pf.readFile(gMsgHandler->logFilePath()); }
    // The text is encoded as UTF-8 before searching the raw log bytes.
    bool logHas(const QString& text) const { return log().contains(text.toUtf8()); }
};

QStringList enumerated(const QString& dll)
{
    QStringList names;
    // Collects the names in the order the callback receives them; the enumeration tests compare
    // that order.
    modBitmap::EnumDllPics(dll, [&names](const QString& n) { names << n; });
    return names;
}

}  // namespace

// Registers Spoil so QTest can carry it as a data column.
Q_DECLARE_METATYPE(Spoil)

class TestModBitmap : public QObject
{
    Q_OBJECT

private slots:
    void lookups_data()
    {
        QTest::addColumn<bool>("icons");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("found");
        QTest::newRow("text name") << false << "LINE" << true;
        QTest::newRow("text name, other case") << false << "line" << true;
        QTest::newRow("mixed case stored") << false << "CIRCLE" << true;
        // "#0123" reads as the number 123 once the leading zero is parsed away. "123" without "#"
        // is looked up as a text name and is not found. "#12a" is not a number at all.
        QTest::newRow("#123 is identifier 123") << false << "#123" << true;
        QTest::newRow("#0123 too") << false << "#0123" << true;
        QTest::newRow("#7") << false << "#7" << true;
        QTest::newRow("an identifier not there") << false << "#124" << false;
        QTest::newRow("123 without # is a text name") << false << "123" << false;
        QTest::newRow("not an identifier") << false << "#12a" << false;
        QTest::newRow("empty name") << false << "" << false;
        QTest::newRow("a group icon in bitmap mode") << false << "ICON_LINE" << false;
        QTest::newRow("a type with a text name") << false << "LOGO" << false;
        QTest::newRow("icon mode: group icon") << true << "icon_line" << true;
        QTest::newRow("icon mode: #9") << true << "#9" << true;
        QTest::newRow("icon mode: a bitmap") << true << "LINE" << false;
        QTest::newRow("icon mode: a single icon image is no group") << true << "#1" << false;
    }
    void lookups()
    {
        QFETCH(bool, icons);
        QFETCH(QString, picture);
        QFETCH(bool, found);
        Host host;
        // Set after Host is built, because Host's constructor sets the switch to false.
        bPicsAreIcons = icons;
        QCOMPARE(modBitmap::bFindBmpInDll(kDll, picture), found);
        // pic starts as a 3 x 3 image, so a null result after a failed load shows the load cleared
        // it.
        QImage pic = filled(3, 3, qRgb(1, 1, 1));
        QCOMPARE(modBitmap::bLoadDllPic(kDll, picture, pic), found);
        QCOMPARE(pic.isNull(), !found);
        // Failed lookups in a readable library show no box; only an unreadable library does.
        QVERIFY(host.prompts.boxes.isEmpty());
    }

    void theSwitchIsReadAtEveryCall()
    {
        Host host;
        QVERIFY(modBitmap::bFindBmpInDll(kDll, QStringLiteral("LINE")));
        bPicsAreIcons = true;
        QVERIFY(!modBitmap::bFindBmpInDll(kDll, QStringLiteral("LINE")));
        QVERIFY(modBitmap::bFindBmpInDll(kDll, QStringLiteral("ICON_LINE")));
    }

    void enumeration()
    {
        Host host;
        // Text names come first in case-insensitive order, then numeric identifiers ascending,
        // which is the order a PE resource directory keeps. LOGO and the single icon images are
        // not listed.
        QCOMPARE(enumerated(kDll),
            QStringList({QStringLiteral("BIG"), QStringLiteral("Circle"), QStringLiteral("LINE"), QStringLiteral("#7"),
                QStringLiteral("#123")}));
        bPicsAreIcons = true;
        QCOMPARE(enumerated(kDll), QStringList({QStringLiteral("ICON_LINE"), QStringLiteral("#9")}));
        QVERIFY(host.prompts.boxes.isEmpty());
        // No callback: nothing happens.
        modBitmap::EnumDllPics(kDll, nullptr);
    }

    void bitmapsStandTopLeftOnTheSurface()
    {
        Host host;
        QImage pic;
        QVERIFY(modBitmap::bLoadDllPic(kDll, QStringLiteral("line"), pic));
        // 300 twips at 15 twips a pixel: the box's size, not the bitmap's 16 x 15.
        QCOMPARE(pic.size(), QSize(20, 20));
        QCOMPARE(pic.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(pic.pixel(15, 14), qRgb(255, 0, 0));
        // Pixels outside the 16 x 15 bitmap stay fully transparent; the picture is not stretched
        // to fill the surface.
        QCOMPARE(qAlpha(pic.pixel(16, 0)), 0);
        QCOMPARE(qAlpha(pic.pixel(0, 15)), 0);
        // Larger than the box: cut at its edges.
        QVERIFY(modBitmap::bLoadDllPic(kDll, QStringLiteral("BIG"), pic));
        QCOMPARE(pic.size(), QSize(20, 20));
        QCOMPARE(pic.pixel(19, 19), qRgb(9, 9, 9));
    }

    void iconsAreDrawnAtTheShownSize()
    {
        Host host;
        bPicsAreIcons = true;
        QImage pic;
        // The group's 16 x 16 image, whole, not the top-left corner of its 32 x 32 one.
        QVERIFY(modBitmap::bLoadDllPic(kDll, QStringLiteral("ICON_LINE"), pic));
        QCOMPARE(pic.size(), QSize(20, 20));
        QCOMPARE(pic.pixel(0, 0), qRgb(0, 128, 0));
        QCOMPARE(pic.pixel(15, 15), qRgb(0, 128, 0));
        QCOMPARE(qAlpha(pic.pixel(16, 16)), 0);
        // Only a 32 x 32 image: scaled to 16 x 16.
        QVERIFY(modBitmap::bLoadDllPic(kDll, QStringLiteral("#9"), pic));
        QCOMPARE(pic.pixel(15, 15), qRgb(0, 0, 128));
        QCOMPARE(qAlpha(pic.pixel(16, 16)), 0);
    }

    void iconBarFallsBackOnFiles_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<QSize>("size");
        QTest::newRow("in the library") << "LINE" << true << true << QSize(20, 20);
        QTest::newRow("name: icon folder .bmp") << "Zoom" << true << false << QSize(16, 15);
        // A leading "#" or "$" is replaced through sReplacePoundOrDollar. The "$" row gives a path
        // in another case than the file's and is still found. Files keep their own size, 12 x 10
        // here, unlike library pictures drawn on the 20 x 20 surface.
        QTest::newRow("path with # and .bmp") << "#Other\\Pan.BMP" << true << false << QSize(12, 10);
        QTest::newRow("path with $ and .bmp") << "$other\\pan.bmp" << true << false << QSize(12, 10);
        QTest::newRow("missing file") << "Nothing" << false << false << QSize(0, 0);
        QTest::newRow("missing path") << "#Nowhere\\x.bmp" << false << false << QSize(0, 0);
    }
    void iconBarFallsBackOnFiles()
    {
        QFETCH(QString, picture);
        QFETCH(bool, result);
        QFETCH(bool, internal);
        QFETCH(QSize, size);
        Host host;
        QImage pic = filled(2, 2, 0);
        QImage img = filled(2, 2, 0);
        // bInternal starts as the opposite of the expected value, so the comparison below proves
        // the call wrote it.
        bool bInternal = !internal;
        QCOMPARE(modBitmap::bLoadDllPicForIconBarsToImage(kDll, picture, pic, img, kIconDir, bInternal), result);
        QCOMPARE(bInternal, internal);
        QCOMPARE(pic.size(), size);
        // For a file, the picture and the image come back equal.
        if (!internal)
            QCOMPARE(pic, img);
        QVERIFY(host.prompts.boxes.isEmpty());
        if (!result) {
            // A failure is logged with the resolved path, one location line and the arguments as
            // given.
            QVERIFY(host.logHas(QStringLiteral("File not found: ") + modFrmMain::sReplacePoundOrDollar(picture)));
            QCOMPARE(host.log().count("Location [modBitmap.bLoadFilePicToImage]"), 1);
            QVERIFY(host.logHas(QStringLiteral("sBmp = ") + picture + QStringLiteral(", sIconDir = C:\\CC2\\Icons")));
        }
    }

    void aFileThatIsNoPictureIsReported()
    {
        Host host;
        QImage img = filled(2, 2, 0);
        // Text.bmp exists but does not decode. Unlike a missing file, this shows a box with the
        // location, logs the arguments and leaves img null.
        QVERIFY(!modBitmap::bLoadFilePicToImage(kIconDir, QStringLiteral("Text"), img));
        QVERIFY(img.isNull());
        QCOMPARE(host.prompts.boxes.size(), 1);
        QVERIFY(host.prompts.boxes.first().text.contains(QStringLiteral("Location   [modBitmap.bLoadFilePicToImage]")));
        QVERIFY(host.logHas(QStringLiteral("sBmp=Text, img=Image1, sIconDir=C:\\CC2\\Icons")));
    }

    void aMissingLibrary_data()
    {
        QTest::addColumn<QString>("dll");
        QTest::newRow("no such file") << kNoDll;
        QTest::newRow("not a library") << "C:\\CC2\\Icons\\Zoom.bmp";
        QTest::newRow("a folder") << kIconDir;
    }
    void aMissingLibrary()
    {
        QFETCH(QString, dll);
        Host host;
        const QString box = QStringLiteral("Can't load library ") + dll;
        // The lookup says so at every call.
        QVERIFY(!modBitmap::bFindBmpInDll(dll, QStringLiteral("LINE")));
        QVERIFY(!modBitmap::bFindBmpInDll(dll, QStringLiteral("LINE")));
        QCOMPARE(host.prompts.texts(), QStringList({box, box}));
        // The low byte of the style is 16, the critical (stop) icon of a message box.
        QCOMPARE(host.prompts.boxes.first().style & 0xff, 16);
        QCOMPARE(host.log().count(box.toUtf8()), 2);

        // The drawing procedures stay silent and touch nothing.
        QImage pic = filled(2, 2, qRgb(7, 7, 7));
        QImage img = filled(3, 3, qRgb(8, 8, 8));
        QVERIFY(!modBitmap::bLoadDllPic(dll, QStringLiteral("LINE"), pic));
        QCOMPARE(pic, filled(2, 2, qRgb(7, 7, 7)));
        // Both starting values of bInternal are tried, to show a failed load leaves the flag as it
        // was, not set to one fixed value.
        for (const bool before : {false, true}) {
            bool bInternal = before;
            QVERIFY(
                !modBitmap::bLoadDllPicForIconBarsToImage(dll, QStringLiteral("Zoom"), pic, img, kIconDir, bInternal));
            QCOMPARE(bInternal, before);
            QCOMPARE(pic, filled(2, 2, qRgb(7, 7, 7)));
            QCOMPARE(img, filled(3, 3, qRgb(8, 8, 8)));
        }
        // Still the two boxes from the lookups: painting and icon-bar loads never show one.
        QCOMPARE(host.prompts.boxes.size(), 2);

        // The enumeration says so too.
        QVERIFY(enumerated(dll).isEmpty());
        QCOMPARE(host.prompts.boxes.size(), 3);
    }

    void oneBoxPerOperation()
    {
        Host host;
        const QString box = QStringLiteral("Can't load library ") + kNoDll;
        modBitmap::CDllPicRead operation;
        for (int i = 0; i < 50; ++i)
            QVERIFY(!modBitmap::bFindBmpInDll(kNoDll, QStringLiteral("LINE"), operation));
        QStringList names;
        modBitmap::EnumDllPics(
            kNoDll, [&names](const QString& n) { names << n; }, operation);
        QCOMPARE(host.prompts.texts(), QStringList{box});
        // Boxes are limited per operation but the log is not: the 50 lookups plus the enumeration
        // give 51 entries.
        QCOMPARE(host.log().count(box.toUtf8()), 51);
        // A new operation shows it again.
        modBitmap::CDllPicRead next;
        QVERIFY(!modBitmap::bFindBmpInDll(kNoDll, QStringLiteral("LINE"), next));
        QCOMPARE(host.prompts.boxes.size(), 2);
        // Within an operation a readable library answers as usual.
        QVERIFY(modBitmap::bFindBmpInDll(kDll, QStringLiteral("LINE"), next));
    }

    // A library that lost only what lies behind the pictures of the kind the program reads
    // (pictures of the other kind, the padding of its section) gives every picture as it
    // was and is named nowhere; one cut inside a picture it reads is named once, and the
    // pictures before the cut still show.
    void aLibraryCutBehindItsPicturesIsNotNamed_data()
    {
        QTest::addColumn<bool>("icons");
        // Entry indexes follow the order of the data entries in the resource directory.
        QTest::addColumn<int>("entry");  // the resource whose data the cut goes into, in directory order:
        // 0 the text-named type, 1-5 bitmaps BIG, Circle, LINE, #7, #123, 6-8 icons, 9-10 groups
        QTest::addColumn<int>("into");  // bytes into its data (its size: just behind it)
        QTest::addColumn<QStringList>("whole");  // pictures as they were in the uncut library
        QTest::addColumn<QStringList>("lost");
        const QStringList bitmaps{QStringLiteral("BIG"), QStringLiteral("Circle"), QStringLiteral("LINE"),
            QStringLiteral("#7"), QStringLiteral("#123")};
        const QStringList groups{QStringLiteral("ICON_LINE"), QStringLiteral("#9")};
        // Cutting at byte 0 of the first icon image, with the switch off, leaves every bitmap
        // whole, since all of them lie before it. The "-1" rows cut just behind the last group's
        // data.
        QTest::newRow("bitmaps, cut into the icons") << false << 6 << 0 << bitmaps << QStringList();
        QTest::newRow("bitmaps, cut behind the last group") << false << 10 << -1 << bitmaps << QStringList();
        QTest::newRow("icons, cut behind the last group") << true << 10 << -1 << groups << QStringList();
        // Cutting 4 bytes into #123's data loses #123 only; BIG through #7 lie before it and stay
        // readable.
        QTest::newRow("bitmaps, cut into the last bitmap")
            << false << 5 << 4 << bitmaps.mid(0, 4) << QStringList{QStringLiteral("#123")};
        // With the switch on, cutting into #9's group data loses #9. ICON_LINE, whose group and
        // images lie earlier, stays readable.
        QTest::newRow("icons, cut into the last group")
            << true << 10 << 4 << QStringList{QStringLiteral("ICON_LINE")} << QStringList{QStringLiteral("#9")};
    }
    void aLibraryCutBehindItsPicturesIsNotNamed()
    {
        QFETCH(bool, icons);
        QFETCH(int, entry);
        QFETCH(int, into);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, lost);
        Host host;
        bPicsAreIcons = icons;
        qvtest::pe::Layout layout;
        QByteArray library = hostLibrary(&layout);
        // Eleven data entries: one under the text-named type, five bitmaps, three icon images and
        // two groups.
        QCOMPARE(layout.dataEntries.size(), 11);
        const auto u32 = [&library](qint64 at) { return qint64(qFromLittleEndian<quint32>(library.constData() + at)); };
        // A data entry's first field is an RVA. Subtracting the section's RVA and adding its file
        // offset gives the file position. For example, RVA 0x3050 in a section at RVA 0x3000 with
        // file offset 0x400 gives 0x450.
        const qint64 data = u32(layout.dataEntries[entry]) - layout.rsrcRva + layout.rsrcOffset;
        // The data entry's second field is the data's size, so into = -1 cuts exactly where that
        // resource's data ends.
        const qint64 cut = data + (into < 0 ? u32(layout.dataEntries[entry] + 4) : into);
        QVERIFY(cut < library.size());

        // The pictures are read from the whole library first, so each surviving picture can be
        // compared pixel for pixel after the cut.
        QHash<QString, QImage> before;
        for (const QString& p : whole + lost) {
            QImage pic;
            QVERIFY2(modBitmap::bLoadDllPic(kDll, p, pic), qPrintable(p));
            before.insert(p, pic);
        }
        library.truncate(cut);
        host.pf.writeFile(kDll, library);
        for (const QString& p : whole) {
            QVERIFY2(modBitmap::bFindBmpInDll(kDll, p), qPrintable(p));
            QImage pic;
            QImage img;
            bool bInternal = false;
            QVERIFY(modBitmap::bLoadDllPicForIconBarsToImage(kDll, p, pic, img, kIconDir, bInternal));
            // The icon-bar load must take the library branch (bInternal true) and give the same
            // picture as before the cut, not the Zoom.bmp file fallback.
            QVERIFY2(bInternal && pic == before.value(p), qPrintable(p));
        }
        for (const QString& p : lost)
            QVERIFY2(!modBitmap::bFindBmpInDll(kDll, p), qPrintable(p));
        // A cut that loses nothing shows no box and logs nothing. A cut that loses a picture shows
        // exactly one box, however many lookups fail.
        QCOMPARE(host.prompts.boxes.size(), lost.isEmpty() ? 0 : 1);
        if (!lost.isEmpty())
            QVERIFY2(
                host.prompts.texts().constFirst().contains(QStringLiteral("cannot be read: the file is cut short")),
                qPrintable(host.prompts.texts().constFirst()));
        QCOMPARE(host.logHas(QStringLiteral("cannot be read")), !lost.isEmpty());
    }

    void aDamagedLibraryIsNamedOnce_data()
    {
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<QString>("why");
        QTest::newRow("cut short") << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) {
            // Truncating at the offset of the third data entry record cuts into the directory
            // itself.
            b.truncate(l.dataEntries[2]);
        }) << "the file is cut short: it holds ";
        QTest::newRow("a directory that loops") << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) {
            // Every type leads back to the root.
            const int types = int(quint8(b[l.rsrcOffset + 12])) + int(quint8(b[l.rsrcOffset + 14]));
            for (int t = 0; t < types; ++t)
                set32(b, l.rsrcOffset + 16 + 8 * t + 4, 0x80000000u);
        }) << "its resource directory leads back into itself";
        QTest::newRow("sizes beyond the file") << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) {
            for (const qint64 entry : l.dataEntries)
                set32(b, entry + 4, 0x7ffffff0u);
        }) << "a resource claims 2147483632 bytes, more than the whole file";
    }
    // A library that opens but cannot be read whole is named once, with what is wrong with
    // it, however many lookups and operations meet it; painting never shows the box.
    void aDamagedLibraryIsNamedOnce()
    {
        QFETCH(Spoil, spoil);
        QFETCH(QString, why);
        Host host;
        qvtest::pe::Layout layout;
        QByteArray damaged = hostLibrary(&layout);
        spoil(damaged, layout);
        host.pf.writeFile(kDll, damaged);

        QImage pic;
        // Painting through bLoadDllPic fails without showing a box, even for a damaged library.
        QVERIFY(!modBitmap::bLoadDllPic(kDll, QStringLiteral("LINE"), pic));
        QVERIFY(host.prompts.boxes.isEmpty());
        // Two separate operations of twenty lookups and icon-bar loads each, plus an enumeration
        // outside any operation, together give a single box and a single log entry. The naming
        // goes by the damaged file, not by the operation.
        for (int run = 0; run < 2; ++run) {
            modBitmap::CDllPicRead operation;
            for (int i = 0; i < 20; ++i) {
                QImage img;
                bool bInternal = false;
                QVERIFY(!modBitmap::bFindBmpInDll(kDll, QStringLiteral("LINE"), operation));
                modBitmap::bLoadDllPicForIconBarsToImage(kDll, QStringLiteral("Zoom"), pic, img, kIconDir, bInternal);
            }
        }
        enumerated(kDll);
        QCOMPARE(host.prompts.boxes.size(), 1);
        const QString text = host.prompts.texts().constFirst();
        QVERIFY2(text.startsWith(
                     QStringLiteral("The picture library\r\n") + kDll + QStringLiteral("\r\ncannot be read: ") + why),
            qPrintable(text));
        QCOMPARE(host.log().count(QStringLiteral("The picture library %1 cannot be read: ").arg(kDll).toUtf8()), 1);

        // A sound copy put in its place is not named; the damaged one, back again, is.
        host.pf.writeFile(kDll, hostLibrary());
        QVERIFY(modBitmap::bFindBmpInDll(kDll, QStringLiteral("LINE")));
        QCOMPARE(host.prompts.boxes.size(), 1);
        // The damaged bytes come back with one byte appended and are named a second time.
        damaged.append('\0');
        host.pf.writeFile(kDll, damaged);
        QVERIFY(!modBitmap::bFindBmpInDll(kDll, QStringLiteral("LINE")));
        QCOMPARE(host.prompts.boxes.size(), 2);
    }

    void theCallsWithoutAnOperationJoinTheOneRunning()
    {
        Host host;
        {
            // Calls made without an operation argument inside the scope of a CDllPicRead share its
            // single box: twenty lookups and an enumeration give one box.
            modBitmap::CDllPicRead operation;
            for (int i = 0; i < 20; ++i)
                QVERIFY(!modBitmap::bFindBmpInDll(kNoDll, QStringLiteral("LINE")));
            modBitmap::EnumDllPics(kNoDll, [](const QString&) {});
        }
        QCOMPARE(host.prompts.boxes.size(), 1);
        // With no operation running, every call shows its box.
        QVERIFY(!modBitmap::bFindBmpInDll(kNoDll, QStringLiteral("LINE")));
        QVERIFY(!modBitmap::bFindBmpInDll(kNoDll, QStringLiteral("LINE")));
        QCOMPARE(host.prompts.boxes.size(), 3);
    }

    void aRunOfLookupsReadsTheLibraryOnce()
    {
        Host host;
        const qint64 before = plat::pe::libraryReadCount();
        for (int i = 0; i < 300; ++i)
            QVERIFY(modBitmap::bFindBmpInDll(kDll, QStringLiteral("LINE")));
        // Three hundred lookups read the file once; later lookups are answered without another
        // read.
        QCOMPARE(plat::pe::libraryReadCount(), before + 1);
        // A changed library is read again.
        host.pf.writeFile(kDll,
            qvtest::pe::buildPe({{num(plat::pe::rtBitmap), name("ONLY"), 0x0409,
                qvtest::img::dibOf(filled(4, 4, qRgb(1, 1, 1)), 24)}}));
        QVERIFY(!modBitmap::bFindBmpInDll(kDll, QStringLiteral("LINE")));
        QCOMPARE(enumerated(kDll), QStringList{QStringLiteral("ONLY")});
        // Writing a different library causes exactly one more read, which serves both the lookup
        // and the enumeration.
        QCOMPARE(plat::pe::libraryReadCount(), before + 2);
    }

    void namesAndWords()
    {
        // Numeric identifiers are written as "#" plus the number; text names come back as stored.
        QCOMPARE(modBitmap::sResName(num(7)), QStringLiteral("#7"));
        QCOMPARE(modBitmap::sResName(name("Line")), QStringLiteral("Line"));
        // iHiWord returns the upper 16 bits as a signed value: 0x00070001 gives 7, and 0xfffe0000
        // gives 0xfffe, which reads as -2.
        QCOMPARE(modBitmap::iHiWord(0x00070001), qint16(7));
        QCOMPARE(modBitmap::iHiWord(qint32(0xfffe0000u)), qint16(-2));
    }
};

QTEST_MAIN(TestModBitmap)
#include "tst_modBitmap.moc"
