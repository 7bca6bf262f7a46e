// Draws every picture the demo host and the program ship, and writes them into the source
// tree. Run by hand after changing a drawing, then commit the pictures:
//   build/tools/qv_artwork <repository folder>
// Writes demo/resources/bitmaps/*.bmp and icons/*.ico (the demo picture library's
// resources: every button picture both as a bitmap and as a group icon of the same name,
// since the host's older editions look for bitmaps and its newer ones for icons),
// demo/CC2/Icons/*.bmp (the demo host's icon folder), data/ExePics/*.gif (the program's
// placeholder pictures, the icon bar names, the alignment pictures and the holder's
// separator) and *.ico (the pool tools' and the list windows' toolbar pictures),
// data/Icons/*.bmp (the holder's proxies, copied into the host's icons) and
// data/HTML/*.bmp (the help's picture topics). Every file is read back and compared
// before it counts.

#include "tools/artwork/drawing.h"
#include "tools/artwork/helppictures.h"
#include "tools/artwork/listpictures.h"
#include "tools/artwork/writers.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cstdio>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>

using namespace artwork;

namespace {

struct Resource {
    QString file;  // name of the .bmp file
    int size = 16;
    int height = 16;
    int bits = 24;
    Draw draw;
};

// The pictures with integer identifiers: mixed sizes and depths, one 16 by 15.
QList<Resource> numberedBitmaps()
{
    QList<Resource> r;
    r << Resource{QStringLiteral("101"), 24, 24, 24, [](QPainter& p) {
                      // A compass rose.
                      pen(p, kBlack);
                      p.setBrush(kRed);
                      p.drawPolygon(poly({8, 1, 10, 8, 6, 8}));
                      p.setBrush(kWhite);
                      p.drawPolygon(poly({8, 15, 10, 8, 6, 8}));
                      p.setBrush(kGray);
                      p.drawPolygon(poly({1, 8, 8, 6, 8, 10}));
                      p.drawPolygon(poly({15, 8, 8, 6, 8, 10}));
                  }};
    r << Resource{QStringLiteral("102"), 16, 16, 8, [](QPainter& p) {
                      // The selection pointer.
                      pen(p, kBlack);
                      p.setBrush(kWhite);
                      p.drawPolygon(poly({3, 1, 3, 13, 6, 10, 9, 15, 11, 14, 8, 9, 12, 9}));
                  }};
    r << Resource{QStringLiteral("103"), 16, 15, 4, [](QPainter& p) {
                      // A crosshair.
                      pen(p, kRed);
                      p.drawLine(7, 1, 7, 13);
                      p.drawLine(1, 7, 13, 7);
                      pen(p, kBlack);
                      p.drawRect(5, 5, 4, 4);
                  }};
    r << Resource{QStringLiteral("200"), 24, 24, 8, [](QPainter& p) {
                      // A map sheet with a river.
                      pen(p, kBlack);
                      p.setBrush(kYellow);
                      p.drawRect(1, 2, 13, 11);
                      pen(p, kBlue, 2);
                      p.drawPolyline(poly({2, 10, 5, 8, 8, 9, 12, 5}));
                      p.fillRect(3, 4, 2, 2, kGreen);
                  }};
    return r;
}

// The demo host's own icon files: landscape pictures in full colour.
QList<QPair<QString, Draw>> hostIcons()
{
    const QColor leaf(46, 139, 60), darkLeaf(25, 90, 40), trunk(120, 72, 30), stone(150, 150, 140),
        darkStone(95, 95, 90), roof(178, 34, 34), water(40, 110, 210), sand(222, 196, 132), wood(160, 110, 60),
        sky(200, 230, 255), grass(110, 180, 70);
    QList<QPair<QString, Draw>> d;
    auto tree = [=](QPainter& p, qreal x, qreal y, qreal s, QColor c) {
        p.setPen(Qt::NoPen);
        p.setBrush(trunk);
        p.drawRect(QRectF(x - s * 0.12, y + s * 0.2, s * 0.24, s * 0.5));
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y), s * 0.45, s * 0.45);
    };
    d << qMakePair(QStringLiteral("Tree"), Draw([=](QPainter& p) { tree(p, 8, 6, 11, leaf); }));
    d << qMakePair(QStringLiteral("House"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(sand);
        p.drawRect(QRectF(3.5, 7.5, 9, 7));
        p.setBrush(roof);
        p.drawPolygon(QPolygonF({QPointF(1.5, 8), QPointF(8, 2), QPointF(14.5, 8)}));
        p.setBrush(wood);
        p.drawRect(QRectF(7, 10.5, 2.5, 4));
    }));
    d << qMakePair(QStringLiteral("Castle"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(stone);
        p.drawPolygon(QPolygonF({QPointF(1.5, 14.5), QPointF(1.5, 4.5), QPointF(4.5, 4.5), QPointF(4.5, 7.5),
            QPointF(6.5, 7.5), QPointF(6.5, 5.5), QPointF(9.5, 5.5), QPointF(9.5, 7.5), QPointF(11.5, 7.5),
            QPointF(11.5, 4.5), QPointF(14.5, 4.5), QPointF(14.5, 14.5)}));
        p.setBrush(darkStone);
        p.drawRect(QRectF(6.5, 10.5, 3, 4));
    }));
    d << qMakePair(QStringLiteral("Tower"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(stone);
        p.drawRect(QRectF(5.5, 5.5, 5, 9));
        p.setBrush(roof);
        p.drawPolygon(QPolygonF({QPointF(4, 6), QPointF(8, 0.5), QPointF(12, 6)}));
        p.fillRect(QRectF(7.5, 8, 1, 2), Qt::black);
    }));
    d << qMakePair(QStringLiteral("Bridge"), Draw([=](QPainter& p) {
        p.fillRect(QRectF(0, 10, 16, 6), water);
        p.setPen(QPen(darkStone, 1.5));
        p.setBrush(stone);
        QPainterPath path;
        path.moveTo(0.5, 7);
        path.lineTo(15.5, 7);
        path.lineTo(15.5, 13);
        path.quadTo(8, 4, 0.5, 13);
        path.closeSubpath();
        p.drawPath(path);
    }));
    d << qMakePair(QStringLiteral("River"), Draw([=](QPainter& p) {
        p.fillRect(QRectF(0, 0, 16, 16), grass);
        p.setPen(QPen(water, 3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath path;
        path.moveTo(1, 1);
        path.cubicTo(14, 3, 2, 12, 15, 15);
        p.drawPath(path);
    }));
    d << qMakePair(QStringLiteral("Mountain"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(darkStone);
        p.drawPolygon(QPolygonF({QPointF(0.5, 14.5), QPointF(6, 3), QPointF(11.5, 14.5)}));
        p.setBrush(stone);
        p.drawPolygon(QPolygonF({QPointF(6, 14.5), QPointF(11, 6), QPointF(15.5, 14.5)}));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(4.6, 6), QPointF(6, 3), QPointF(7.4, 6)}));
    }));
    d << qMakePair(QStringLiteral("Forest"), Draw([=](QPainter& p) {
        tree(p, 4.5, 5, 7, darkLeaf);
        tree(p, 11.5, 5, 7, leaf);
        tree(p, 8, 9.5, 7, leaf.lighter(115));
    }));
    d << qMakePair(QStringLiteral("Road"), Draw([=](QPainter& p) {
        p.fillRect(QRectF(0, 0, 16, 16), grass);
        p.setPen(Qt::NoPen);
        p.setBrush(sand);
        p.drawPolygon(QPolygonF({QPointF(6, 0), QPointF(10, 0), QPointF(15, 16), QPointF(1, 16)}));
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        p.drawLine(QPointF(8, 0), QPointF(8, 16));
    }));
    d << qMakePair(QStringLiteral("Wall"), Draw([=](QPainter& p) {
        p.fillRect(QRectF(0, 3, 16, 10), roof.darker(120));
        p.setPen(QPen(sand, 1));
        for (int y = 3; y <= 13; y += 3)
            p.drawLine(QPointF(0, y + 0.5), QPointF(16, y + 0.5));
        for (int row = 0; row < 4; ++row)
            for (int x = (row % 2) * 3; x < 16; x += 6)
                p.drawLine(QPointF(x + 0.5, 3 + row * 3), QPointF(x + 0.5, 6 + row * 3));
    }));
    d << qMakePair(QStringLiteral("Gate"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(stone);
        p.drawRect(QRectF(0.5, 2.5, 15, 12));
        p.setBrush(wood);
        QPainterPath arch;
        arch.moveTo(4.5, 14.5);
        arch.lineTo(4.5, 8);
        arch.arcTo(QRectF(4.5, 4.5, 7, 7), 180, -180);
        arch.lineTo(11.5, 14.5);
        arch.closeSubpath();
        p.drawPath(arch);
    }));
    d << qMakePair(QStringLiteral("Well"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(stone);
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        p.setPen(QPen(wood, 1.5));
        p.drawLine(QPointF(4.5, 9), QPointF(4.5, 3));
        p.drawLine(QPointF(11.5, 9), QPointF(11.5, 3));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(roof);
        p.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(8, 0.5), QPointF(14, 4)}));
        p.fillRect(QRectF(4.5, 10, 7, 1.5), water);
    }));
    d << qMakePair(QStringLiteral("Church"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 8.5, 11, 6));
        p.drawRect(QRectF(9.5, 4.5, 4, 4));
        p.setPen(QPen(QColor(200, 160, 0), 1.2));
        p.drawLine(QPointF(11.5, 0.5), QPointF(11.5, 4));
        p.drawLine(QPointF(10, 1.8), QPointF(13, 1.8));
        p.fillRect(QRectF(5, 11, 2, 3.5), wood);
    }));
    d << qMakePair(QStringLiteral("Mill"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(sand);
        p.drawPolygon(QPolygonF({QPointF(5.5, 15), QPointF(6.5, 7.5), QPointF(9.5, 7.5), QPointF(10.5, 15)}));
        p.setPen(QPen(wood, 1.5));
        p.drawLine(QPointF(2, 2), QPointF(14, 12));
        p.drawLine(QPointF(14, 2), QPointF(2, 12));
    }));
    d << qMakePair(QStringLiteral("Farm"), Draw([=](QPainter& p) {
        p.fillRect(QRectF(0, 9, 16, 7), grass);
        p.setPen(QPen(QColor(200, 170, 60), 1));
        for (int x = 1; x < 16; x += 3)
            p.drawLine(QPointF(x + 0.5, 10), QPointF(x + 0.5, 15));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(roof);
        p.drawRect(QRectF(2.5, 4.5, 8, 5));
        p.setBrush(darkStone);
        p.drawPolygon(QPolygonF({QPointF(1.5, 5), QPointF(6.5, 1), QPointF(11.5, 5)}));
    }));
    d << qMakePair(QStringLiteral("Ship"), Draw([=](QPainter& p) {
        p.fillRect(QRectF(0, 12, 16, 4), water);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(wood);
        p.drawPolygon(QPolygonF({QPointF(1, 10.5), QPointF(15, 10.5), QPointF(12.5, 13.5), QPointF(3.5, 13.5)}));
        p.drawLine(QPointF(8, 10.5), QPointF(8, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(8.5, 1.5), QPointF(14, 9), QPointF(8.5, 9)}));
    }));
    d << qMakePair(QStringLiteral("Compass"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(sky);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setBrush(roof);
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(10, 8), QPointF(6, 8)}));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(8, 14.5), QPointF(10, 8), QPointF(6, 8)}));
    }));
    d << qMakePair(QStringLiteral("Scale"), Draw([=](QPainter& p) {
        p.fillRect(QRectF(1, 7, 7, 3), Qt::black);
        p.fillRect(QRectF(8, 7, 7, 3), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 6.5, 15, 4));
        p.drawLine(QPointF(0.5, 4), QPointF(0.5, 6.5));
        p.drawLine(QPointF(15.5, 4), QPointF(15.5, 6.5));
    }));
    d << qMakePair(QStringLiteral("Legend"), Draw([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(250, 240, 210));
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        const QColor keys[] = {roof, leaf, water};
        for (int i = 0; i < 3; ++i) {
            p.fillRect(QRectF(2.5, 2.5 + i * 4.5, 3, 3), keys[i]);
            p.drawLine(QPointF(7, 4 + i * 4.5), QPointF(13.5, 4 + i * 4.5));
        }
    }));
    d << qMakePair(QStringLiteral("Border"), Draw([=](QPainter& p) {
        p.setPen(QPen(wood, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
    }));
    return d;
}

QImage paint(int width, int height, int units, const QColor& background, bool smooth, const Draw& draw)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.scale(qreal(width) / units, qreal(width) / units);
    draw(p);
    p.end();
    return img;
}

QImage paintIcon(int size, int bits, const Draw& draw)
{
    // Drawn on the button face, then the face made transparent.
    QImage img = paint(size, size, 16, kSilver, bits == 32, draw).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (img.pixel(x, y) == kSilver.rgb())
                img.setPixel(x, y, 0);
    return img;
}

void writeChecked(const QString& path, const QByteArray& bytes, const QImage& expected)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    f.close();
    if (expected.isNull())
        return;
    const QImage back(path);
    if (back.convertToFormat(QImage::Format_RGB32) != expected.convertToFormat(QImage::Format_RGB32))
        throw std::runtime_error("read back differs: " + path.toStdString());
}

// The icon form of a button picture: drawn on a clear ground, so that what the drawing
// leaves untouched is transparent. Smooth drawing gives partly transparent edges.
// The holder's own pictures: the separator (an etched upright line) in the program picture
// folder, and the ten proxies (a dashed button face with its digit) in the program's icon
// folder, which the first run copies into the host's.
void writeHolderPictures(const QString& root)
{
    const QImage separator = paint(16, 16, 16, kSilver, false, [](QPainter& p) {
        pen(p, kGray);
        p.drawLine(7, 1, 7, 14);
        pen(p, kWhite);
        p.drawLine(8, 1, 8, 14);
    });
    writeChecked(root + QStringLiteral("/data/ExePics/Separator.gif"), artwork::gifFile(separator), separator);

    // Digits of three by five cells, a row a number, the leftmost cell the highest bit.
    static constexpr int kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
        {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    for (int k = 0; k <= 9; ++k) {
        const QImage proxy = paint(16, 16, 16, kSilver, false, [k](QPainter& p) {
            pen(p, kNavy, 1, Qt::DashLine);
            p.drawRect(0, 0, 15, 15);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (kDigits[k][row] & (4 >> col))
                        p.fillRect(5 + 2 * col, 3 + 2 * row, 2, 2, kNavy);
        });
        writeChecked(root + QStringLiteral("/data/Icons/Proxy%1.bmp").arg(k), artwork::bmpFile(proxy, 24), proxy);
    }
}

QImage paintClear(int size, bool smooth, const Draw& draw)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// What a reader must give back for an icon image: paletted images keep only the mask's
// transparency (fully clear or fully opaque), 32-bit ones their alpha.
QRgb expectedIconPixel(const artwork::IconImage& icon, int x, int y)
{
    const QRgb c = icon.image.pixel(x, y);
    if (qAlpha(c) == 0)
        return 0;
    return icon.bitsPerPixel == 32 ? c : (c | 0xff000000u);
}

// Writes an icon file and reads every image back through Qt's own icon reader.
void writeIconChecked(const QString& path, const QList<artwork::IconImage>& images)
{
    const QByteArray bytes = artwork::icoFile(images);
    writeChecked(path, bytes, QImage());
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    if (reader.imageCount() != images.size())
        throw std::runtime_error("read back differs (image count): " + path.toStdString());
    for (const artwork::IconImage& icon : images) {
        const QImage back = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (back.size() != icon.image.size())
            throw std::runtime_error("read back differs (size): " + path.toStdString());
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const QRgb want = expectedIconPixel(icon, x, y);
                const QRgb got = back.pixel(x, y);
                if (want == 0 ? qAlpha(got) != 0 : got != want)
                    throw std::runtime_error("read back differs: " + path.toStdString());
            }
        reader.jumpToNextImage();
    }
}

// The depths of the small (16 by 16) and large (32 by 32) image of each picture's icon, in
// turn, so that the library holds every form an icon reader meets: 4- and 8-bit images
// with an AND mask, 32-bit images with alpha, and mixed groups.
struct IconForm {
    int smallBits;
    int largeBits;
};
constexpr IconForm kIconForms[] = {{4, 4}, {8, 8}, {32, 32}, {4, 8}, {8, 32}};
// The one picture whose large image is stored PNG-compressed.
const QString kPngIcon = QStringLiteral("ARC");

QList<artwork::IconImage> iconImages(const QString& name, const IconForm& form, const Draw& draw)
{
    QList<artwork::IconImage> images;
    for (const auto& [size, bits] : {std::pair{16, form.smallBits}, std::pair{32, form.largeBits}}) {
        artwork::IconImage icon;
        // Paletted images are drawn sharp, so every pixel keeps one of the drawing's colours;
        // a 32-bit image is drawn smooth where it has room for it.
        icon.image = paintClear(size, bits == 32 && size == 32, draw);
        icon.bitsPerPixel = bits;
        icon.png = size == 32 && name == kPngIcon;
        images.append(icon);
    }
    return images;
}

// The name of each icon bar laid over the start of the bar: black on pale yellow with a
// border, written along the bar (upwards in a column, so it reads with the head tilted
// left), 18 pixels thick to sit inside the thinnest bar. Drawn without smoothing, so
// every pixel keeps one of three colours.
QImage barNamePicture(const QString& text, bool column)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    const int length = QFontMetrics(font).horizontalAdvance(text) + 8;
    constexpr int thickness = 18;
    QImage img(column ? thickness : length, column ? length : thickness, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 192));
    QPainter p(&img);
    p.setFont(font);
    pen(p, kBlack);
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    if (column) {
        p.translate(0, length);
        p.rotate(-90);
    }
    p.drawText(QRect(0, 0, length, thickness), Qt::AlignCenter, text);
    p.end();
    return img;
}

void writeBarNamePictures(const QString& folder)
{
    const std::pair<const char*, const char*> names[] = {{"RightIconBar2", "Right IconBar 2"},
        {"RightIconBar1", "Right IconBar 1"}, {"LeftIconBar2", "Left IconBar 2"}, {"LeftIconBar1", "Left IconBar 1"},
        {"FileIconBar", "File IconBar"}, {"CustomIconBar2", "Custom IconBar 2"}, {"CustomIconBar3", "Custom IconBar 3"},
        {"CustomIconBar4", "Custom IconBar 4"}};
    for (const auto& [file, text] : names)
        for (const bool column : {true, false}) {
            const QImage img = barNamePicture(QString::fromLatin1(text), column);
            writeChecked(folder + QString::fromLatin1(column ? "NameVert_" : "NameHoriz_") + QString::fromLatin1(file)
                    + QStringLiteral(".bmp"),
                artwork::bmpFile(img, 24), img);
        }

    // The names toggle shows what a click gives: a bar with its name tag over its start
    // (WithNames), or the bar alone (NoNames).
    for (const bool withNames : {true, false}) {
        const QImage img = paint(32, 32, 32, kSilver, false, [withNames](QPainter& p) {
            pen(p, kBlack);
            p.setBrush(kWhite);
            p.drawRect(4, 12, 24, 8);
            for (int x = 6; x < 27; x += 5)
                p.fillRect(x, 14, 3, 4, kNavy);
            if (withNames) {
                p.setBrush(kYellow);
                p.drawRect(2, 3, 14, 8);
                p.fillRect(4, 6, 10, 2, kBlack);
            }
        });
        writeChecked(folder + QString::fromLatin1(withNames ? "IconBar_WithNames.bmp" : "IconBar_NoNames.bmp"),
            artwork::bmpFile(img, 4), img);
    }
}

// The alignment dialog's pictures of a bar's code: a grey arrow with a black shadow edge
// pointing to the side the bar docks on, blank for a hidden bar; and its help button.
void writeAlignmentPictures(const QString& folder)
{
    const std::pair<const char*, int> arrows[]
        = {{"ArrowNone", -1}, {"ArrowLeft", 180}, {"ArrowUp", 270}, {"ArrowRight", 0}, {"ArrowDown", 90}};
    for (const auto& [file, angle] : arrows) {
        const QImage img = paint(16, 16, 16, kWhite, false, [angle = angle](QPainter& p) {
            if (angle < 0)
                return;
            p.translate(8, 8);
            p.rotate(angle);
            // Pointing right before the turn: a shaft and a head.
            const QPolygon arrow = poly({-6, -2, 1, -2, 1, -6, 7, 0, 1, 6, 1, 2, -6, 2});
            p.setPen(Qt::NoPen);
            p.setBrush(kBlack);
            p.drawPolygon(arrow.translated(1, 1));
            p.setBrush(kGray);
            p.drawPolygon(arrow);
        });
        writeChecked(folder + QString::fromLatin1(file) + QStringLiteral(".bmp"), artwork::bmpFile(img, 4), img);
    }
    const QImage help = paint(16, 16, 16, kSilver, false, [](QPainter& p) {
        pen(p, kNavy, 2);
        p.drawArc(QRect(4, 2, 8, 7), 0, 180 * 16);
        p.drawArc(QRect(4, 2, 8, 7), 270 * 16, 90 * 16);
        p.drawLine(8, 9, 8, 10);
        p.fillRect(7, 12, 2, 2, kNavy);
    });
    writeChecked(folder + QStringLiteral("AlignHelp.bmp"), artwork::bmpFile(help, 4), help);
}

void run(const QString& root)
{
    const QString bitmaps = root + QStringLiteral("/demo/resources/bitmaps/");
    const QString icons = root + QStringLiteral("/demo/resources/icons/");
    int n = 0;
    const int depths[] = {4, 8, 24};
    const QList<QPair<QString, Draw>> buttons = buttonDrawings();
    for (const auto& [name, draw] : buttons) {
        const QImage img = paint(16, 16, 16, kSilver, false, draw);
        writeChecked(bitmaps + name + QStringLiteral(".bmp"), artwork::bmpFile(img, depths[n++ % 3]), img);
    }
    const QList<Resource> numbered = numberedBitmaps();
    for (const Resource& r : numbered) {
        const QImage img = paint(r.size, r.height, 16, kSilver, false, r.draw);
        writeChecked(bitmaps + r.file + QStringLiteral(".bmp"), artwork::bmpFile(img, r.bits), img);
    }
    // Every bitmap again as a group icon of the same name or identifier.
    int form = 0;
    auto writeIcon = [&](const QString& name, const Draw& draw) {
        const IconForm& f = kIconForms[form++ % std::size(kIconForms)];
        writeIconChecked(icons + name + QStringLiteral(".ico"), iconImages(name, f, draw));
    };
    for (const auto& [name, draw] : buttons)
        writeIcon(name, draw);
    for (const Resource& r : numbered)
        writeIcon(r.file, r.draw);

    // Group icons: several sizes and depths each, for the icon mode of the picture library.
    auto drawingOf = [&](const QString& name) {
        for (const auto& [n2, draw] : buttons)
            if (n2 == name)
                return draw;
        throw std::runtime_error("no drawing");
    };
    auto iconImage = [](const QImage& image, int bits) {
        artwork::IconImage icon;
        icon.image = image;
        icon.bitsPerPixel = bits;
        return icon;
    };
    writeIconChecked(icons + QStringLiteral("ICON_LINE.ico"),
        {iconImage(paintIcon(16, 32, drawingOf(QStringLiteral("LINE"))), 32),
            iconImage(paintIcon(32, 32, drawingOf(QStringLiteral("LINE"))), 32)});
    writeIconChecked(icons + QStringLiteral("ICON_CIRCLE.ico"),
        {iconImage(paintIcon(16, 4, drawingOf(QStringLiteral("CIRCLE"))), 4),
            iconImage(paintIcon(32, 8, drawingOf(QStringLiteral("CIRCLE"))), 8)});
    writeIconChecked(
        icons + QStringLiteral("ICON_BOX.ico"), {iconImage(paintIcon(16, 8, drawingOf(QStringLiteral("BOX"))), 8)});

    const QList<QPair<QString, Draw>> host = hostIcons();
    for (const auto& [name, draw] : host) {
        const QImage img = paint(16, 16, 16, QColor(255, 255, 255), true, draw);
        writeChecked(
            root + QStringLiteral("/demo/CC2/Icons/") + name + QStringLiteral(".bmp"), artwork::bmpFile(img, 24), img);
    }

    // The program's placeholders: a missing picture, and a picture too large for the pool.
    const QImage missing = paint(16, 16, 16, kWhite, false, [](QPainter& p) {
        pen(p, kGray);
        p.drawRect(0, 0, 15, 15);
        pen(p, kRed, 2);
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
    });
    writeChecked(root + QStringLiteral("/data/ExePics/Missing.gif"), artwork::gifFile(missing), missing);
    const QImage bad = paint(16, 16, 16, kYellow, false, [](QPainter& p) {
        pen(p, kBlack);
        p.drawRect(0, 0, 15, 15);
        p.fillRect(7, 3, 2, 7, kRed);
        p.fillRect(7, 11, 2, 2, kRed);
    });
    writeChecked(root + QStringLiteral("/data/ExePics/BadIcon.gif"), artwork::gifFile(bad), bad);
    // The properties window's stand-in for a picture it cannot show: a bold red cross.
    const QImage cross = paint(16, 16, 16, kWhite, false, [](QPainter& p) {
        pen(p, kRed, 3);
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
    });
    writeChecked(root + QStringLiteral("/data/ExePics/X.gif"), artwork::gifFile(cross), cross);

    // The paging arrows of the application strips: 5 by 12 pixels on the window's ground,
    // a triangle in the upper nine rows pointing left (Prev) or in the lower nine pointing
    // right (Next); solid while a click still moves the row, only its outline when not.
    for (const bool next : {false, true})
        for (const bool hollow : {false, true}) {
            QImage arrow(5, 12, QImage::Format_RGB32);
            arrow.fill(QColor(240, 240, 240));
            for (int row = 0; row < 9; ++row) {
                const int d = qAbs(row - 4);
                const int from = next ? 0 : d;
                const int to = next ? 4 - d : 4;
                for (int x = from; x <= to; ++x)
                    if (!hollow || x == from || x == to || d == 4)
                        arrow.setPixel(x, next ? row + 3 : row, kBlack.rgb());
            }
            const QString name = QString::fromLatin1(next ? "Next" : "Prev")
                + QString::fromLatin1(hollow ? "Hollow.gif" : "Opaque.gif");
            writeChecked(root + QStringLiteral("/data/ExePics/") + name, artwork::gifFile(arrow), arrow);
        }

    // The pool's labels toggle shows what a click gives: pictures with name labels beside
    // them (PoolLabel), or the pictures alone, closer together (PoolNoLabel).
    const auto poolPictures = [](bool labels) {
        return [labels](QPainter& p) {
            for (int row = 0; row < 3; ++row) {
                const int top = 1 + row * 5;
                for (int col = 0; col < (labels ? 1 : 3); ++col) {
                    const int left = 1 + col * 5;
                    p.fillRect(left, top, 4, 4, row == 1 ? kTeal : kNavy);
                }
                if (labels)
                    p.fillRect(7, top + 1, 8, 2, kBlack);
            }
        };
    };
    for (const bool labels : {true, false}) {
        const Draw draw = poolPictures(labels);
        writeIconChecked(
            root + QStringLiteral("/data/ExePics/") + QString::fromLatin1(labels ? "PoolLabel.ico" : "PoolNoLabel.ico"),
            {iconImage(paintIcon(16, 4, draw), 4), iconImage(paintIcon(32, 4, draw), 4)});
    }

    // The pool's sort order: the letters in the order the pool shows, an arrow downwards.
    const auto letterA = [](QPainter& p, int top) {
        pen(p, kBlack);
        p.drawPolyline(poly({1, top + 5, 3, top, 5, top + 5}));
        p.drawLine(2, top + 3, 4, top + 3);
    };
    const auto letterZ = [](QPainter& p, int top) {
        pen(p, kBlack);
        p.drawPolyline(poly({1, top, 5, top, 1, top + 5, 5, top + 5}));
    };
    for (const bool ascending : {true, false}) {
        const QImage order = paint(16, 16, 16, kSilver, false, [&](QPainter& p) {
            (ascending ? letterA : letterZ)(p, 1);
            (ascending ? letterZ : letterA)(p, 9);
            pen(p, kNavy);
            p.drawLine(11, 1, 11, 13);
            arrowHead(p, QPoint(11, 14), 0, 1, kNavy);
        });
        writeChecked(
            root + QStringLiteral("/data/ExePics/") + QString::fromLatin1(ascending ? "Sort_A-Z.gif" : "Sort_Z-A.gif"),
            artwork::gifFile(order), order);
    }

    // The trash beside the set strip and in its corner: a bin with its lid, the picture
    // a button is dropped on to leave its bar.
    const QImage trash = paint(32, 32, 32, kSilver, false, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGray);
        p.drawPolygon(poly({8, 9, 24, 9, 22, 29, 10, 29}));
        p.setBrush(kBlack);
        p.drawRect(6, 6, 20, 3);
        p.drawRect(13, 3, 6, 3);
        pen(p, kBlack);
        for (const int x : {12, 16, 20})
            p.drawLine(x, 12, x, 26);
        p.drawPolyline(poly({8, 9, 10, 29, 22, 29, 24, 9}));
    });
    writeChecked(root + QStringLiteral("/data/ExePics/Trash.gif"), artwork::gifFile(trash), trash);
    writeHolderPictures(root);
    writeBarNamePictures(root + QStringLiteral("/data/ExePics/"));
    writeAlignmentPictures(root + QStringLiteral("/data/ExePics/"));

    // The toolbars of the script and menu command list windows.
    for (const auto& [name, img] : artwork::listWindowPictures()) {
        artwork::IconImage icon;
        icon.image = img;
        icon.bitsPerPixel = 32;
        writeIconChecked(root + QStringLiteral("/data/ExePics/") + name, {icon});
    }

    // The help's picture topics, beside its text topics.
    for (const auto& [name, img] : artwork::helpPictures())
        writeChecked(root + QStringLiteral("/data/HTML/") + name, artwork::bmpFile(img, 24), img);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qv_artwork <repository folder>\n");
        return 2;
    }
    try {
        run(QFile::decodeName(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qv_artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
