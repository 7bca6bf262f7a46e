/*
 * Tests the reader of Windows executable images (plat::PeFile) and the picture readers built on
 * it, against the demo program's libraries, images built by the test builder and images spoilt or
 * cut short on purpose. The helpers in the unnamed namespace walk an image's resource tree on
 * their own, straight from the PE headers, so that the positions of resource data, picture ends
 * and useful cut points do not depend on the code under test. Built images come with a
 * qvtest::pe::Layout that gives the offsets of their headers, section table and data entries, and
 * the spoiling rows write raw bytes at those offsets. The truncation tests open many prefixes of
 * one image. A prefix that opens must give back either nothing or exactly what the whole image
 * gives, and where pictures lie wholly before the cut they must read as they did.
 */
#include "testsupport/dibbuilder.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"
#include "platform/peimages.h"
#include "platform/pefile.h"
#include "platform/versioninfo.h"
#include "platform/winpath.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QtEndian>
#include <QTest>

#include <functional>

using namespace plat;
using namespace plat::pe;

namespace {

const QString kDemoHost = qvtest::demoHost();

// Wraps an integer resource identifier, as the "#7" form that texts() prints.
ResourceId num(quint16 n) { return ResourceId::fromNumber(n); }
// Wraps a text name; the lookups below find such names in any letter case, as name("line") finding
// "LINE" shows.
ResourceId name(const char* s) { return ResourceId::fromName(QString::fromLatin1(s)); }

// Turns identifiers into their printed form so that whole lists compare with one QCOMPARE.
QStringList texts(const QList<ResourceId>& ids)
{
    QStringList out;
    for (const ResourceId& id : ids)
        out << id.toString();
    return out;
}

// Writes v little-endian into four bytes at off, the byte order PE headers use; the array must
// already reach off + 4.
void set32(QByteArray& b, qint64 off, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char((v >> (8 * i)) & 0xff);
}

// Writes the low 16 bits of v little-endian at off and off + 1, for the count and length fields of
// PE headers.
void set16(QByteArray& b, qint64 off, quint32 v)
{
    b[off] = char(v & 0xff);
    b[off + 1] = char((v >> 8) & 0xff);
}

// The data of one resource of a well-formed image, where its headers place it.
struct Blob {
    // File offset of the first data byte, already turned from the entry's relative address.
    qint64 at = 0;
    qint64 size = 0;
    quint32 type = 0;  // 0 for a type with a text name
    QString name;  // the text name, or "#" and the identifier
    // One past the last data byte, the offset where a cut first leaves this resource whole.
    qint64 end() const { return at + size; }
};

// Every resource's data, read from the headers here without the reader under test; sorted
// by where it lies.
QList<Blob> resourceBlobs(const QByteArray& pe)
{
    // Unchecked little-endian reads, so the input must be a whole, well-formed image; the tests
    // pass only unspoilt images here.
    const auto u16 = [&pe](qint64 at) { return qint64(qFromLittleEndian<quint16>(pe.constData() + at)); };
    const auto u32 = [&pe](qint64 at) { return qint64(qFromLittleEndian<quint32>(pe.constData() + at)); };
    // By the PE standard, offset 0x3c holds the offset of the PE signature; the file header
    // follows it, section count at +6 and optional header size at +20, and the section table
    // starts at +24 plus that size.
    const qint64 header = u32(0x3c);
    const qint64 sections = header + 24 + u16(header + 20);
    qint64 base = -1, rva = 0;
    // Each section header takes 40 bytes; its relative address is at +12 and its raw data offset
    // at +20. When no section is named ".rsrc", base stays -1 and the list comes back empty.
    for (qint64 i = 0; i < u16(header + 6); ++i) {
        const qint64 at = sections + 40 * i;
        if (pe.mid(at, 5) == ".rsrc") {
            rva = u32(at + 12);
            base = u32(at + 20);
        }
    }
    QList<Blob> blobs;
    if (base < 0)
        return blobs;
    // A resource directory has a 16-byte header whose counts of named and numbered entries sit at
    // +12 and +14, then 8-byte entries: a key, then an offset. Depth 0 is the type level, 1 the
    // name level, 2 the language level.
    const std::function<void(qint64, int, quint32, const QString&)> walk
        = [&](qint64 dir, int depth, quint32 type, const QString& name) {
              const qint64 count = u16(base + dir + 12) + u16(base + dir + 14);
              for (qint64 k = 0; k < count; ++k) {
                  const qint64 key = u32(base + dir + 16 + 8 * k);
                  const qint64 entry = u32(base + dir + 16 + 8 * k + 4);
                  QString id = QLatin1Char('#') + QString::number(key & 0xffff);
                  // A set high bit in the key makes it the offset of a counted UTF-16 string
                  // within the section, so the name is that text and not "#" and the number.
                  if (key & 0x80000000) {
                      const qint64 str = base + (key & 0x7fffffff);
                      id.clear();
                      for (qint64 c = 0; c < u16(str); ++c)
                          id += QChar(char16_t(u16(str + 2 + 2 * c)));
                  }
                  // A set high bit in the offset leads to a subdirectory. The type is fixed on
                  // leaving depth 0 (0 for a named type) and the name on leaving depth 1; depth <
                  // 2 bounds the recursion at three levels.
                  if (entry & 0x80000000) {
                      if (depth < 2)
                          walk(entry & 0x7fffffff, depth + 1,
                              depth == 0 ? ((key & 0x80000000) ? 0 : quint32(key)) : type, depth == 1 ? id : name);
                  } else {
                      // A data entry holds a relative address and a size; subtracting the
                      // section's relative address and adding its raw offset gives the file
                      // offset. For example, address 0x1230 in a section at 0x1000 whose raw data
                      // starts at 0x400 lies at 0x630.
                      blobs.append({u32(base + entry) - rva + base, u32(base + entry + 4), type, name});
                  }
              }
          };
    walk(0, 0, 0, QString());
    // Sorted by position so that callers can read off the first data byte and each blob's
    // neighbours.
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.at < b.at; });
    return blobs;
}

// Where each picture of a kind ends in the file, by name: a bitmap's data, or a group
// icon's data and that of every icon it names.
QMap<QString, qint64> pictureEnds(const QByteArray& pe, quint16 kind)
{
    const QList<Blob> blobs = resourceBlobs(pe);
    QMap<QString, qint64> ends;
    for (const Blob& b : blobs) {
        // Every other type is skipped, bare icons too: an icon counts only through the group that
        // names it.
        if (b.type != kind)
            continue;
        qint64 end = b.end();
        // A group icon is drawn from its member icons, so its picture ends where the last of the
        // group's data and the icons it names ends.
        if (kind == rtGroupIcon) {
            for (const GroupIconEntry& e : parseGroupIcon(pe.mid(b.at, b.size)))
                for (const Blob& icon : blobs)
                    if (icon.type == rtIcon && icon.name == QLatin1Char('#') + QString::number(e.id))
                        end = std::max(end, icon.end());
        }
        // A name stored in several languages keeps the farthest end; value() gives 0 for a name
        // not seen yet.
        ends[b.name] = std::max(ends.value(b.name), end);
    }
    return ends;
}

// A picture of that kind as the program reads it.
QImage pictureOf(const PeFile& pe, quint16 kind, const QString& picture)
{
    // The key of pictureEnds ("LINE" or "#9") parses back into the identifier it was printed from.
    const ResourceId id = ResourceId::parse(picture);
    // Icons are read at 16x16, which picks one image of a group that holds several sizes.
    return kind == rtGroupIcon ? loadIcon(pe, id, QSize(16, 16)) : loadBitmap(pe, id);
}

QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// A picture library as resource compilers lay one out: a type with a text name first, then
// the bitmaps, the icons, the group icons, and behind them a version resource and a
// manifest, none of which the program reads.
QByteArray pictureLibrary()
{
    // The text-named "PNG" type comes first, so the reader must pass over a type it does not treat
    // as a picture; the three bitmaps have 24, 4 and 8 bits per pixel.
    QList<qvtest::pe::Resource> res{
        {name("PNG"), name("LOGO"), 0x0409, QByteArray("not a picture the program reads")},
        {num(rtBitmap), name("LINE"), 0x0409, qvtest::img::dibOf(filled(16, 15, qRgb(255, 0, 0)), 24)},
        {num(rtBitmap), name("Circle"), 0x0409, qvtest::img::dibOf(filled(16, 15, qRgb(0, 0, 0)), 4)},
        {num(rtBitmap), num(7), 0x0409, qvtest::img::dibOf(filled(16, 15, qRgb(0, 255, 0)), 8)},
        {num(rtVersion), num(1), 0x0409,
            qvtest::pe::buildVersionBlock(
                {{QStringLiteral("040904E4"), {{QStringLiteral("ProductVersion"), QStringLiteral("6.1")}}}},
                {0x04E40409})},
        {num(24), num(2), 0x0409, QByteArray(700, 'm')},
    };
    // Two icon groups, one named by text and one by number, the first holding two images of
    // different sizes.
    res += qvtest::img::iconGroup(name("ICON_LINE"),
        {qvtest::img::iconImage(filled(32, 32, qRgb(255, 255, 0)), 32),
            qvtest::img::iconImage(filled(16, 16, qRgb(0, 128, 0)), 8)},
        1);
    res += qvtest::img::iconGroup(num(9), {qvtest::img::iconImage(filled(32, 32, qRgb(0, 0, 128)), 24)}, 5);
    return qvtest::pe::buildPe(res);
}

QByteArray demoLibrary()
{
    QFile dll(kDemoHost + QStringLiteral("/fcwlang.dll"));
    // An empty array when the demo library is missing; the tests that use it check for emptiness
    // and fail there.
    return dll.open(QIODevice::ReadOnly) ? dll.readAll() : QByteArray();
}

// Where to cut an image so that every cut tells something: at every length through the
// headers and the resource directories (a cut there changes what the reader believes),
// at each resource's first bytes and around its end (where it turns from refused to
// whole), and at a stride through the rest, which only holds data already refused.
QList<qsizetype> cutPoints(const QByteArray& pe)
{
    const QList<Blob> blobs = resourceBlobs(pe);
    // Starts at the file size so that an image without resources cuts at every length.
    qint64 firstData = pe.size();
    for (const Blob& b : blobs)
        firstData = std::min(firstData, b.at);
    QList<qsizetype> cuts;
    // For example, with data from offset 1200 every length 0 through 1200 is cut, and past it
    // 1255, 1506 and so on, the multiples of 251.
    for (qsizetype n = 0; n < pe.size(); ++n)
        if (n <= firstData || n % 251 == 0)
            cuts.append(n);
    for (const Blob& b : blobs) {
        for (qint64 n = b.at; n < b.at + 16; ++n)
            cuts.append(n);
        // Lengths from two bytes short of the end to two past it, so that both the last missing
        // byte and the first whole length are tried.
        for (qint64 n = b.end() - 2; n <= b.end() + 2; ++n)
            cuts.append(n);
    }
    std::sort(cuts.begin(), cuts.end());
    // Sorted and made unique, since a blob's end window can meet the next blob's start or the
    // stride.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // End windows may reach past the file; the whole length is also dropped, so every cut is a
    // strict prefix.
    cuts.removeIf([&pe](qsizetype n) { return n < 0 || n >= pe.size(); });
    return cuts;
}

// One bitmap "LINE" and one bitmap #7 and a group icon; the layout tells where to spoil it.
QByteArray smallLibrary(qvtest::pe::Layout* layout, bool pe32Plus = false)
{
    // The second argument of buildPe chooses PE32+; the layout it fills gives the offsets that the
    // spoiling rows of spoiltImages write to.
    return qvtest::pe::buildPe({{num(rtBitmap), name("LINE"), 0x0409, QByteArray("line-bits")},
                                   {num(rtBitmap), num(7), 0x0409, QByteArray("seven")},
                                   {num(rtGroupIcon), name("ICON_LINE"), 0x0409, QByteArray("group")}},
        pe32Plus, layout);
}

// A library whose bitmap type holds `count` integer names, all sharing one language
// directory and one data entry: the biggest directory the format allows.
QByteArray hugeDirectory(int count)
{
    // The root directory's 16-byte header plus its single type entry puts the name directory at
    // offset 24.
    const quint32 names = 16 + 8;
    // For 65535 names: 24 + 16 + 8 × 65535 = 524320 is where the one shared language directory
    // starts, the data entry is at 524344 and the four data bytes at 524360.
    const quint32 langs = names + 16 + 8 * quint32(count);
    const quint32 entry = langs + 16 + 8;
    const quint32 data = entry + 16;
    QByteArray r(data + 4, '\0');
    set16(r, 14, 1);
    // Type entry: the bitmap type, its offset flagged with the high bit as a subdirectory.
    set32(r, 16, rtBitmap);
    set32(r, 20, 0x80000000u | names);
    // Only the numbered count at +14 is set; the named count at +12 stays zero.
    set16(r, names + 14, quint32(count));
    for (int i = 0; i < count; ++i) {
        set32(r, names + 16 + quint32(i) * 8, quint32(count - i));  // stored descending: enumeration sorts
        set32(r, names + 16 + quint32(i) * 8 + 4, 0x80000000u | langs);
    }
    set16(r, langs + 14, 1);
    set32(r, langs + 16, 0x0409);
    set32(r, langs + 20, entry);
    // The data entry's address counts the data's offset from 0x1000, the relative address this
    // directory gives its own section.
    set32(r, entry, 0x1000 + data);
    set32(r, entry + 4, 4);
    r.replace(data, 4, "DATA");
    // Put that directory into a built image in place of its own.
    qvtest::pe::Layout layout;
    QByteArray pe = qvtest::pe::buildPe({{num(rtBitmap), num(1), 0x0409, r}}, false, &layout);
    // The built image is cut where its resource section starts and this directory takes its place.
    pe.truncate(layout.rsrcOffset);
    pe += r;
    // Pads to a multiple of 0x200; for example 1000 bytes become (1000 + 511) & ~511 = 1024.
    pe.resize((pe.size() + 0x1ff) & ~0x1ff, '\0');
    // Section header fields by the PE standard: the virtual size at +8 becomes the directory's
    // size, and the raw size at +16 covers everything to the padded end of the file.
    set32(pe, layout.sectionTable + 8, quint32(r.size()));
    set32(pe, layout.sectionTable + 16, quint32(pe.size() - layout.rsrcOffset));
    return pe;
}

}  // namespace

class TestPeFile : public QObject
{
    Q_OBJECT

private slots:
    void theDemoLibrary()
    {
        // The demo library is a 32-bit image, so the PE32 branch of the reader is checked against
        // a real file.
        const Result<PeFile> f = PeFile::read(toWindows(kDemoHost + QStringLiteral("/fcwlang.dll")));
        QVERIFY2(f.ok(), qPrintable(f.error().description()));
        QVERIFY(!f.value().isPe32Plus());
        QCOMPARE(f.value().machine(), quint16(0x14c));
        QCOMPARE(texts(f.value().resourceTypes()),
            QStringList({QStringLiteral("#2"), QStringLiteral("#3"), QStringLiteral("#14")}));

        // Names come before numbers in the listing, so the four numbered bitmaps are the last four
        // of 48.
        const QStringList bitmaps = texts(f.value().resourceNames(num(rtBitmap)));
        QCOMPARE(bitmaps.size(), 48);
        QCOMPARE(bitmaps.mid(44),
            QStringList(
                {QStringLiteral("#101"), QStringLiteral("#102"), QStringLiteral("#103"), QStringLiteral("#200")}));
        for (const char* n : {"LINE", "PLINE", "ZOOMALL", "HELP", "SNAP"})
            QVERIFY2(bitmaps.contains(QLatin1String(n)), n);
        // Every bitmap again as a group icon of the same name, and three icons of their own.
        const QStringList groups = texts(f.value().resourceNames(num(rtGroupIcon)));
        // The same four numbers end the 51 groups: 48 named after the bitmaps and three icons of
        // their own.
        QCOMPARE(groups.size(), 51);
        QCOMPARE(groups.mid(47),
            QStringList(
                {QStringLiteral("#101"), QStringLiteral("#102"), QStringLiteral("#103"), QStringLiteral("#200")}));
        for (const QString& b : bitmaps)
            QVERIFY2(groups.contains(b), qPrintable(b));
        for (const char* n : {"ICON_BOX", "ICON_CIRCLE", "ICON_LINE"})
            QVERIFY2(groups.contains(QLatin1String(n)), n);
        // The name is asked for in lower case and is still found.
        QCOMPARE(f.value().resourceLanguages(num(rtBitmap), name("line")), QList<quint16>{0x0409});

        // A bitmap resource is the picture file without its 14-byte file header.
        QFile bmp(QStringLiteral(QV_SOURCE_DIR "/demo/resources/bitmaps/LINE.bmp"));
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> line
            = f.value().resourceData(num(rtBitmap), ResourceId::parse(QStringLiteral("line")));
        QVERIFY(line);
        // The bitmap file on disk differs only by its 14-byte file header, so the resource matches
        // it byte for byte from there on.
        QCOMPARE(*line, bmp.readAll().mid(14));
        const std::optional<QByteArray> b103
            = f.value().resourceData(num(rtBitmap), ResourceId::parse(QStringLiteral("#103")));
        QVERIFY(b103);
        // In the bitmap info header the width is at +4 and the height at +8: bitmap #103 is 16 by
        // 15.
        QCOMPARE(qFromLittleEndian<qint32>(b103->constData() + 4), 16);
        QCOMPARE(qFromLittleEndian<qint32>(b103->constData() + 8), 15);
        QVERIFY(!f.value().resourceData(num(rtBitmap), ResourceId::parse(QStringLiteral("#104"))));
        // ICON_LINE names a group icon, not a bitmap: lookups look in one type only.
        QVERIFY(!f.value().resourceData(num(rtBitmap), ResourceId::parse(QStringLiteral("ICON_LINE"))));
    }

    void resourceIds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<int>("number");
        QTest::newRow("text name") << "LINE" << true << false << 0;
        QTest::newRow("number") << "#123" << true << true << 123;
        QTest::newRow("largest number") << "#65535" << true << true << 65535;
        QTest::newRow("leading zeros") << "#007" << true << true << 7;
        // Identifiers run from 1 to 65535; zero, larger values, signs and non-digits after "#"
        // give an invalid identifier, not a name.
        QTest::newRow("zero") << "#0" << false << false << 0;
        QTest::newRow("too large") << "#65536" << false << false << 0;
        QTest::newRow("not digits") << "#12a" << false << false << 0;
        QTest::newRow("sign") << "#+5" << false << false << 0;
        QTest::newRow("bare hash") << "#" << false << false << 0;
        // Only a leading "#" marks a number; elsewhere it is an ordinary character of a name.
        QTest::newRow("hash inside a name") << "A#1" << true << false << 0;
    }
    void resourceIds()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, isNumber);
        QFETCH(int, number);
        const ResourceId id = ResourceId::parse(text);
        QCOMPARE(id.isValid(), valid);
        QCOMPARE(id.isNumber(), isNumber);
        if (isNumber) {
            QCOMPARE(int(id.number()), number);
            QCOMPARE(id.toString(), QLatin1Char('#') + QString::number(number));
        } else if (valid) {
            QCOMPARE(id.toString(), text);
        }
        // A default identifier matches nothing, not even one of every row.
        QVERIFY(!id.matches(ResourceId()));
    }

    void enumerationOrderAndNames()
    {
        // The same resources as PE32 and as PE32+, whose optional headers differ in size.
        for (const bool pe32Plus : {false, true}) {
            const QByteArray pe
                = qvtest::pe::buildPe({{num(rtBitmap), num(7), 0x0409, "7"}, {num(rtBitmap), name("b"), 0x0409, "b"},
                                          {num(rtBitmap), num(3), 0x0409, "3"}, {num(rtBitmap), name("A"), 0x0409, "A"},
                                          {name("CUSTOM"), num(1), 0x0409, "custom"}},
                    pe32Plus);
            const Result<PeFile> f = PeFile::fromBytes(pe);
            QVERIFY(f.ok());
            QCOMPARE(f.value().isPe32Plus(), pe32Plus);
            // A type with a text name is listed before the numbered bitmap type.
            QCOMPARE(texts(f.value().resourceTypes()), QStringList({QStringLiteral("CUSTOM"), QStringLiteral("#2")}));
            QCOMPARE(texts(f.value().resourceNames(num(rtBitmap))),
                QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("#3"), QStringLiteral("#7")}));
            // "B" finds the resource stored as "b".
            QCOMPARE(f.value().resourceData(num(rtBitmap), ResourceId::parse(QStringLiteral("B"))).value_or(""),
                QByteArray("b"));
            QCOMPARE(f.value().resourceData(name("custom"), num(1)).value_or(""), QByteArray("custom"));
            // A type that is absent gives an empty list, not a failure.
            QVERIFY(f.value().resourceNames(num(rtIcon)).isEmpty());
        }
    }

    void languages_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("found");
        // With no language asked for, the language-neutral entry (0) wins wherever it is stored.
        QTest::newRow("neutral first") << QList<int>{0x0407, 0x0409, 0} << 0;
        QTest::newRow("then US English") << QList<int>{0x040c, 0x0409, 0x0407} << 0x0409;
        // Without neutral or US English the first stored language is taken, whatever its value.
        QTest::newRow("else the first stored") << QList<int>{0x040c, 0x0407} << 0x0407;
    }
    void languages()
    {
        QFETCH(QList<int>, stored);
        QFETCH(int, found);
        QList<qvtest::pe::Resource> res;
        for (const int lang : stored)
            res.append({num(rtBitmap), name("X"), quint16(lang), QByteArray::number(lang)});
        const Result<PeFile> f = PeFile::fromBytes(qvtest::pe::buildPe(res));
        QVERIFY(f.ok());
        // Each language's data is its own number, so the data shows which language the reader
        // chose.
        QCOMPARE(f.value().resourceData(num(rtBitmap), name("x")).value_or(""), QByteArray::number(found));
        for (const int lang : stored)
            QCOMPARE(
                f.value().resourceData(num(rtBitmap), name("X"), quint16(lang)).value_or(""), QByteArray::number(lang));
        // A language that is asked for and absent gives nothing; there is no fallback to another.
        QVERIFY(!f.value().resourceData(num(rtBitmap), name("X"), 0x0411));
        QCOMPARE(f.value().resourceLanguages(num(rtBitmap), name("X")).size(), stored.size());
    }

    void notAnImage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("ProductVersion 6.1 \r\nThis is a text file.\r\n");
        QTest::newRow("MZ only") << QByteArray("MZ");
        QTest::newRow("header beyond the file") << [] {
            QByteArray b(64, '\0');
            b[0] = 'M';
            b[1] = 'Z';
            // The offset at 0x3c points about two gigabytes past a 64-byte file.
            set32(b, 0x3c, 0x7ffffff0);
            return b;
        }();
        QTest::newRow("no PE signature") << [] {
            QByteArray b = qvtest::pe::buildPe({});
            // A built image's signature begins at 0x40; changing its first byte leaves the image
            // without one.
            b[0x40] = 'N';
            return b;
        }();
        QTest::newRow("ROM image") << [] {
            qvtest::pe::Layout l;
            QByteArray b = qvtest::pe::buildPe({}, false, &l);
            // The optional header's magic value is set to that of a ROM image, which the reader
            // refuses.
            set16(b, l.optionalHeader, 0x107);
            return b;
        }();
        QTest::newRow("65535 sections in a small file") << [] {
            QByteArray b = qvtest::pe::buildPe({});
            // 0x46 is the section count of a built image (the file header at 0x44 plus 6); 65535
            // section headers cannot fit in so small a file.
            set16(b, 0x46, 0xffff);
            return b;
        }();
    }
    void notAnImage()
    {
        QFETCH(QByteArray, bytes);
        const Result<PeFile> f = PeFile::fromBytes(bytes);
        QVERIFY(!f.ok());
        // Each of these inputs fails with the same error, whatever made it fail.
        QCOMPARE(f.error().number(), int(vbErrInvalidFileFormat));
    }

    void missingFiles()
    {
        const Result<PeFile> f = PeFile::read(toWindows(kDemoHost + QStringLiteral("/nothing.dll")));
        QCOMPARE(f.error().number(), int(vbErrFileNotFound));
    }

    // Every spoilt image still opens or fails cleanly; what it gives back is never read
    // from outside the file.
    void spoiltImages_data()
    {
        QTest::addColumn<std::function<void(QByteArray&, const qvtest::pe::Layout&)>>("spoil");
        QTest::addColumn<QStringList>("bitmaps");
        QTest::addColumn<bool>("lineReadable");
        // An empty text means the reader must report no damage at all.
        QTest::addColumn<QString>("damage");  // how the reader names what is wrong (its start)
        using Spoil = std::function<void(QByteArray&, const qvtest::pe::Layout&)>;
        const QStringList both{QStringLiteral("LINE"), QStringLiteral("#7")};
        QTest::newRow("data outside the file")
            << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) { set32(b, l.dataEntries[0], 0x7fff0000); }) << both
            << false << "a resource lies outside the file";
        QTest::newRow("data size past the section")
            << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) { set32(b, l.dataEntries[0] + 4, 0xffffffff); })
            << both << false << "a resource claims 4294967295 bytes, more than the whole file";
        QTest::newRow("data in the zero fill past the raw data") << Spoil(
            [](QByteArray& b, const qvtest::pe::Layout& l) {
                // The virtual size grows to 0x10000 while the raw data stays as it was, and the
                // data is moved to 0x8000 into the section, a part the file does not hold.
                set32(b, l.sectionTable + 8, 0x10000);
                set32(b, l.dataEntries[0], l.rsrcRva + 0x8000);
            }) << both << false << "a resource lies outside the file";
        QTest::newRow("type directory is the root")
            << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) { set32(b, l.rsrcOffset + 16 + 4, 0x80000000u); })
            << QStringList() << false << "its resource directory leads back into itself";
        QTest::newRow("name directory is its own type directory") << Spoil(
            [](QByteArray& b, const qvtest::pe::Layout& l) {
                const quint32 typeDir = qFromLittleEndian<quint32>(b.constData() + l.rsrcOffset + 16 + 4) & 0x7fffffff;
                // The first entry of the type directory points back at that same directory.
                set32(b, l.rsrcOffset + typeDir + 16 + 4, 0x80000000u | typeDir);
            }) << both << false << "its resource directory leads back into itself";
        QTest::newRow("language level holds a directory") << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) {
            const quint32 typeDir = qFromLittleEndian<quint32>(b.constData() + l.rsrcOffset + 16 + 4) & 0x7fffffff;
            const quint32 nameDir
                = qFromLittleEndian<quint32>(b.constData() + l.rsrcOffset + typeDir + 16 + 4) & 0x7fffffff;
            // The name level's entry leads to the root, so the place where a data entry should be
            // holds a directory.
            set32(b, l.rsrcOffset + nameDir + 16 + 4, 0x80000000u);
        }) << both << false << "its resource directory leads back into itself";
        QTest::newRow("name string outside the section") << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) {
            const quint32 typeDir = qFromLittleEndian<quint32>(b.constData() + l.rsrcOffset + 16 + 4) & 0x7fffffff;
            // The first name string points far past the section, so only #7, a numbered entry, is
            // listed.
            set32(b, l.rsrcOffset + typeDir + 16, 0x80000000u | 0x7ffffff0u);
        }) << QStringList{QStringLiteral("#7")} << false << "its resource directory lists more than the file holds";
        QTest::newRow("name string longer than the section") << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) {
            const quint32 typeDir = qFromLittleEndian<quint32>(b.constData() + l.rsrcOffset + 16 + 4) & 0x7fffffff;
            const quint32 str = qFromLittleEndian<quint32>(b.constData() + l.rsrcOffset + typeDir + 16) & 0x7fffffff;
            // The name string's length becomes 65535 characters, more than the section holds.
            set16(b, l.rsrcOffset + str, 0xffff);
        }) << QStringList{QStringLiteral("#7")} << false << "its resource directory lists more than the file holds";
        QTest::newRow("counts of 65535 entries") << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) {
            const quint32 typeDir = qFromLittleEndian<quint32>(b.constData() + l.rsrcOffset + 16 + 4) & 0x7fffffff;
            // Every count is set to 65535 at both levels; "*" in the row means only that the
            // listing stays within 2 × 65535 entries.
            set16(b, l.rsrcOffset + 12, 0xffff);
            set16(b, l.rsrcOffset + 14, 0xffff);
            set16(b, l.rsrcOffset + typeDir + 12, 0xffff);
            set16(b, l.rsrcOffset + typeDir + 14, 0xffff);
        }) << QStringList{QStringLiteral("*")} << true
                                                 << "its resource directory lists more than the file holds";
        QTest::newRow("resource directory outside every section")
            << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) { set32(b, l.optionalHeader + 96 + 16, 0x50000); })
            << QStringList() << false << "its resource directory lies outside the file";
        QTest::newRow("no resource directory entry")
            << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) { set32(b, l.optionalHeader + 92, 2); })
            << QStringList() << false << QString();
        QTest::newRow("section cut off by the end of the file")
            << Spoil([](QByteArray& b, const qvtest::pe::Layout& l) { b.truncate(l.dataEntries[0] + 8); })
            << QStringList{QStringLiteral("#7")} << false << "the file is cut short: it holds ";
    }
    void spoiltImages()
    {
        QFETCH(std::function<void(QByteArray&, const qvtest::pe::Layout&)>, spoil);
        QFETCH(QStringList, bitmaps);
        QFETCH(bool, lineReadable);
        QFETCH(QString, damage);
        qvtest::pe::Layout layout;
        QByteArray pe = smallLibrary(&layout);
        // The unspoilt image must report no damage, so whatever is reported afterwards comes from
        // the spoiling.
        QVERIFY(!PeFile::fromBytes(pe).value().damage(num(rtBitmap)));
        spoil(pe, layout);
        const Result<PeFile> f = PeFile::fromBytes(pe);
        QVERIFY(f.ok());
        const QString named = f.value().damage(num(rtBitmap)).value_or(QString());
        // Only the start of the message is compared; the rest may name figures from the image.
        QVERIFY2(damage.isEmpty() ? named.isEmpty() : named.startsWith(damage), qPrintable(named));
        const QStringList names = texts(f.value().resourceNames(num(rtBitmap)));
        if (bitmaps == QStringList{QStringLiteral("*")})
            QVERIFY(names.size() <= 2 * 65535);
        else
            QCOMPARE(names, bitmaps);
        const std::optional<QByteArray> line = f.value().resourceData(num(rtBitmap), name("LINE"));
        QCOMPARE(line.has_value(), lineReadable);
        if (line)
            QCOMPARE(*line, QByteArray("line-bits"));
        // Their results are thrown away: every way of reading must still return on the spoilt
        // image.
        f.value().resourceTypes();
        f.value().resourceLanguages(num(rtBitmap), name("LINE"));
        f.value().resourceData(num(rtBitmap), num(7));
        // The picture readers go the same ways and find nothing to decode.
        QVERIFY(loadBitmap(f.value(), name("LINE")).isNull());
        QVERIFY(loadBitmap(f.value(), num(7)).isNull());
        QVERIFY(loadIcon(f.value(), name("ICON_LINE"), QSize(16, 16)).isNull());
    }

    void everyTruncationIsSafe()
    {
        QFile exe(kDemoHost + QStringLiteral("/fcw32.exe"));
        QVERIFY(exe.open(QIODevice::ReadOnly));
        const QByteArray whole = exe.readAll();
        // The whole image's version block is the reference that every cut is held to.
        const QByteArray block = PeFile::fromBytes(whole).value().resourceData(num(rtVersion), num(1)).value_or("");
        QVERIFY(!block.isEmpty());
        int opened = 0;
        for (const qsizetype n : cutPoints(whole)) {
            // A cut either fails to open, which is allowed, or must give the version block whole
            // or not at all.
            const Result<PeFile> f = PeFile::fromBytes(whole.left(n));
            if (!f.ok())
                continue;
            ++opened;
            const std::optional<QByteArray> v = f.value().resourceData(num(rtVersion), num(1));
            if (v) {
                QCOMPARE(*v, block);
                // The block found at a cut must still be one that the version reader can query.
                QVERIFY(verQueryValue(*v, QStringLiteral("\\StringFileInfo\\040904E4\\ProductVersion")));
            }
        }
        // At least one cut must open, or the loop above would have checked nothing.
        QVERIFY(opened > 0);
    }

    void theLargestDirectories()
    {
        const Result<PeFile> f = PeFile::fromBytes(hugeDirectory(65535));
        QVERIFY(f.ok());
        QVERIFY(!f.value().damage(num(rtBitmap)));
        const QList<ResourceId> names = f.value().resourceNames(num(rtBitmap));
        QCOMPARE(names.size(), 65535);
        // Stored from 65535 down to 1, the names are listed in ascending order.
        QCOMPARE(names.first().toString(), QStringLiteral("#1"));
        QCOMPARE(names.last().toString(), QStringLiteral("#65535"));
        QCOMPARE(f.value().resourceData(num(rtBitmap), num(65535)).value_or(""), QByteArray("DATA"));
        // All entries share one language directory and one data entry, so a name in the middle
        // finds the same four bytes.
        QCOMPARE(f.value().resourceData(num(rtBitmap), num(40000)).value_or(""), QByteArray("DATA"));
        // Every one of them through the picture readers: none decodes.
        for (const ResourceId& n : names) {
            QVERIFY(loadBitmap(f.value(), n).isNull());
            // "DATA" is neither a bitmap nor a group icon, so every one of the 65535 reads must
            // end with nothing.
            QVERIFY(loadIcon(f.value(), n, QSize(16, 16)).isNull());
        }
    }

    void everyTruncationOfThePictureLibraryIsSafe()
    {
        const QByteArray whole = demoLibrary();
        QVERIFY(!whole.isEmpty());
        const PeFile full = PeFile::fromBytes(whole).value();
        const QImage line = loadBitmap(full, name("LINE"));
        QVERIFY(!line.isNull());
        // The demo library must have resources that the independent walker finds, or the cuts
        // would not look at the data.
        QVERIFY(!resourceBlobs(whole).isEmpty());
        // A bitmap that decoded once decodes the same at every longer cut: its directory
        // entries and its data are all before that cut.
        QSet<QString> decoded;
        for (const qsizetype n : cutPoints(whole)) {
            const Result<PeFile> f = PeFile::fromBytes(whole.left(n));
            if (!f.ok())
                continue;
            (void)pictureDamage(f.value(), rtBitmap);
            (void)pictureDamage(f.value(), rtGroupIcon);
            for (const ResourceId& b : f.value().resourceNames(num(rtBitmap))) {
                if (decoded.contains(b.toString()))
                    continue;
                const QImage img = loadBitmap(f.value(), b);
                if (img.isNull())
                    continue;
                decoded.insert(b.toString());
                // LINE must decode exactly as it does from the whole file, not merely decode.
                if (b.matches(name("LINE")))
                    QCOMPARE(img, line);
            }
            for (const ResourceId& g : f.value().resourceNames(num(rtGroupIcon)))
                (void)loadIcon(f.value(), g, QSize(16, 16));
        }
        // The whole length is never among the cuts, so each bitmap must decode at some strictly
        // shorter one.
        QCOMPARE(decoded.size(), full.resourceNames(num(rtBitmap)).size());
    }

    // A library is damaged to the user only when a picture of the kind the program reads
    // cannot be read whole: a cut anywhere behind the last of them (into the other kind,
    // data the program never reads, the padding of the section) leaves every picture as it
    // was and names nothing; a cut before it is named, and every picture wholly before the
    // cut still reads as it was.
    void aCutBehindThePicturesIsNoDamage_data()
    {
        QTest::addColumn<QByteArray>("whole");
        QTest::addColumn<int>("kind");
        QTest::newRow("the demo library's bitmaps") << demoLibrary() << int(rtBitmap);
        QTest::newRow("the demo library's icons") << demoLibrary() << int(rtGroupIcon);
        QTest::newRow("a built library's bitmaps") << pictureLibrary() << int(rtBitmap);
        QTest::newRow("a built library's icons") << pictureLibrary() << int(rtGroupIcon);
    }
    void aCutBehindThePicturesIsNoDamage()
    {
        QFETCH(QByteArray, whole);
        QFETCH(int, kind);
        QVERIFY(!whole.isEmpty());
        const QMap<QString, qint64> ends = pictureEnds(whole, quint16(kind));
        // At least two pictures, so that some cuts fall between pictures that read and pictures
        // that do not.
        QVERIFY(ends.size() >= 2);
        qint64 lastRead = 0;
        for (const qint64 end : ends)
            lastRead = std::max(lastRead, end);
        qint64 firstData = whole.size();
        for (const Blob& b : resourceBlobs(whole))
            firstData = std::min(firstData, b.at);
        // Something the program does not read lies behind the pictures.
        QVERIFY(lastRead < whole.size());

        const PeFile full = PeFile::fromBytes(whole).value();
        // The whole library reports no damage and every picture reads, which sets the references
        // for each cut.
        QVERIFY(!pictureDamage(full, ResourceType(kind)));
        QHash<QString, QImage> pictures;
        for (auto it = ends.cbegin(); it != ends.cend(); ++it) {
            pictures.insert(it.key(), pictureOf(full, quint16(kind), it.key()));
            QVERIFY2(!pictures.value(it.key()).isNull(), qPrintable(it.key()));
        }

        // Cuts through the data and behind it: every one close to where a picture ends, to
        // the end of the last picture, of a section and of the file, and a stride through
        // the rest; each is looked at for damage, and at many of them every picture is read.
        QList<qint64> marks{lastRead, whole.size()};
        // The end of each section's raw data is a mark; the padding around it must count as no
        // damage too.
        for (const Section& sec : full.sections())
            marks.append(qint64(sec.rawPointer) + sec.rawSize);
        int sound = 0;
        int named = 0;
        for (qsizetype n = firstData; n < whole.size(); ++n) {
            // A cut is near when it falls within 2 KiB past the last picture, within 4 bytes of
            // any picture's end or within 64 bytes of a mark.
            bool near = n >= lastRead && n < lastRead + 2048;
            for (const qint64 end : ends)
                near = near || (n >= end - 4 && n <= end + 4);
            for (const qint64 mark : std::as_const(marks))
                near = near || (n >= mark - 64 && n <= mark + 64);
            // Other cuts are taken every 13 bytes behind the pictures and every 61 bytes among
            // them.
            if (!near && n % (n >= lastRead ? 13 : 61) != 0)
                continue;
            // fromRawData lets each prefix share the whole file's bytes instead of copying them.
            const Result<PeFile> f = PeFile::fromBytes(QByteArray::fromRawData(whole.constData(), n));
            QVERIFY(f.ok());
            const std::optional<QString> damage = pictureDamage(f.value(), ResourceType(kind));
            // At n equal to lastRead the last picture has just become whole, so that cut is the
            // first one that must report nothing.
            if (n >= lastRead) {
                QVERIFY2(
                    !damage, qPrintable(QStringLiteral("cut at %1 of %2: %3").arg(n).arg(whole.size()).arg(damage.value_or(QString()))));
                ++sound;
            } else {
                QVERIFY2(damage && damage->startsWith(QLatin1String("the file is cut short: it holds ")),
                    qPrintable(QStringLiteral("cut at %1: %2").arg(n).arg(damage.value_or(QStringLiteral("nothing")))));
                ++named;
            }
            // Reading every picture is slower, so it is done only at near cuts and every 251
            // bytes.
            if (!near && n % 251 != 0)
                continue;
            for (auto it = ends.cbegin(); it != ends.cend(); ++it)
                if (it.value() <= n)
                    QVERIFY2(pictureOf(f.value(), quint16(kind), it.key()) == pictures.value(it.key()),
                        qPrintable(QStringLiteral("%1 at a cut at %2").arg(it.key()).arg(n)));
        }
        QVERIFY(sound > 0);
        QVERIFY(named > 0);
    }

    void namesSharingOneLongString()
    {
        // 65535 named entries whose names are all the same 65535-character string: reading
        // stops long before it would decode four billion characters.
        const int count = 65535;
        const quint32 names = 16 + 8;
        // The string follows the 65535 entries at 24 + 16 + 8 × 65535 = 524320 and takes 2 + 2 ×
        // 65535 bytes: a length, then the characters.
        const quint32 str = names + 16 + 8 * count;
        QByteArray r(str, '\0');
        r += QByteArray(2 + 2 * 65535, 'x');
        set16(r, 14, 1);
        set32(r, 16, rtBitmap);
        set32(r, 20, 0x80000000u | names);
        set16(r, names + 12, count);
        for (int i = 0; i < count; ++i) {
            set32(r, names + 16 + quint32(i) * 8, 0x80000000u | str);
            set32(r, names + 16 + quint32(i) * 8 + 4, 0x80000000u | names);
        }
        // The same 65535-character name for 65535 entries is 65535 × 65535 characters, about 4.3
        // billion, if each were decoded.
        set16(r, str, 65535);
        qvtest::pe::Layout layout;
        QByteArray pe = qvtest::pe::buildPe({{num(rtBitmap), num(1), 0x0409, QByteArray(1, 'x')}}, false, &layout);
        pe.truncate(layout.rsrcOffset);
        pe += r;
        // The virtual size and raw size are both set to the new directory's length, which the
        // string reaches to the last byte.
        set32(pe, layout.sectionTable + 8, quint32(r.size()));
        set32(pe, layout.sectionTable + 16, quint32(r.size()));
        const Result<PeFile> f = PeFile::fromBytes(pe);
        QVERIFY(f.ok());
        const QList<ResourceId> listed = f.value().resourceNames(num(rtBitmap));
        QVERIFY(!listed.isEmpty());
        // The listing is cut off early, yet what it gives is not empty.
        QVERIFY(listed.size() < 100);
        // No data entry lies under the name directory, which only leads back to itself, so the
        // first listed name gives no data.
        QVERIFY(!f.value().resourceData(num(rtBitmap), listed.first()));
    }
};

QTEST_GUILESS_MAIN(TestPeFile)
#include "tst_pefile.moc"
