#include "tools/artwork/listpictures.h"

#include "tools/artwork/drawing.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace artwork {
namespace {

constexpr int kSize = 24;
const QColor kPaper(252, 252, 244), kFolder(236, 196, 72), kFolderEdge(150, 110, 20), kRow(120, 120, 120),
    kHeader(200, 212, 232), kPencil(230, 170, 40), kPencilEdge(120, 80, 10);

QImage picture(const std::function<void(QPainter&)>& draw)
{
    QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// A sheet of the list: paper with ruled rows.
void sheet(QPainter& p, const QRect& r)
{
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(kRow, 1));
    for (int y = r.top() + 4; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(r.left() + 3, y + 0.5), QPointF(r.right() - 2, y + 0.5));
}

// The command list: a grid with a header row and columns.
void grid(QPainter& p, const QRect& r)
{
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 3), kHeader);
    p.setPen(QPen(kRow, 1));
    for (int y = r.top() + 4; y < r.bottom(); y += 4)
        p.drawLine(QPointF(r.left() + 1, y + 0.5), QPointF(r.right(), y + 0.5));
    const int split = r.left() + r.width() / 3;
    p.drawLine(QPointF(split + 0.5, r.top() + 1), QPointF(split + 0.5, r.bottom()));
}

// A pull-down menu: the menu bar's title and the list of items hanging from it.
void menu(QPainter& p, const QRect& r)
{
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kHeader);
    p.drawRect(QRectF(r.left(), r.top(), 8, 5).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left(), r.top() + 5, r.width(), r.height() - 5).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(kNavy, 1.5));
    for (int y = r.top() + 9; y < r.bottom() - 1; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// A pencil writing towards its lower left tip.
void pencil(QPainter& p, const QPointF& tip)
{
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(QPen(kPencilEdge, 1));
    p.setBrush(kPencil);
    p.drawRect(QRectF(4, -2.5, 11, 5));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(4, -2.5), QPointF(4, 2.5)}));
    p.setBrush(kMaroon);
    p.drawRect(QRectF(15, -2.5, 3, 5));
    p.restore();
}

// A thick arrow from one point to another.
void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& c)
{
    p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::FlatCap));
    const QLineF line(from, to);
    QLineF shaft = line;
    shaft.setLength(line.length() - 4);
    p.drawLine(shaft);
    QLineF back(to, from);
    back.setLength(6);
    const QLineF left = QLineF::fromPolar(6, back.angle() + 35).translated(to);
    const QLineF right = QLineF::fromPolar(6, back.angle() - 35).translated(to);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({to, left.p2(), right.p2()}));
}

}  // namespace

QList<QPair<QString, QImage>> listWindowPictures()
{
    QList<QPair<QString, QImage>> out;
    // Clear List: the list struck out.
    out << qMakePair(QStringLiteral("ListClear.ico"), picture([](QPainter& p) {
        sheet(p, QRect(4, 2, 16, 20));
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 7), QPointF(18, 19));
        p.drawLine(QPointF(18, 7), QPointF(6, 19));
    }));
    // Load List From File: a list coming out of an open folder.
    out << qMakePair(QStringLiteral("ListLoadFile.ico"), picture([](QPainter& p) {
        sheet(p, QRect(9, 1, 12, 13));
        p.setPen(QPen(kFolderEdge, 1));
        p.setBrush(kFolder);
        p.drawPolygon(QPolygonF({QPointF(1.5, 9.5), QPointF(7.5, 9.5), QPointF(9.5, 11.5), QPointF(15.5, 11.5),
            QPointF(15.5, 21.5), QPointF(1.5, 21.5)}));
        p.drawPolygon(QPolygonF({QPointF(4.5, 14.5), QPointF(22.5, 14.5), QPointF(18.5, 21.5), QPointF(1.5, 21.5)}));
    }));
    // Scan For Scripts: a file looked through.
    out << qMakePair(QStringLiteral("ListScan.ico"), picture([](QPainter& p) {
        sheet(p, QRect(2, 1, 14, 18));
        p.setPen(QPen(kBlack, 1.5));
        p.setBrush(QColor(210, 235, 250, 200));
        p.drawEllipse(QPointF(14, 13), 5.5, 5.5);
        p.setPen(QPen(kMaroon, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 17), QPointF(22, 21));
    }));
    // Load From Command List: rows of the command list taken into the list.
    out << qMakePair(QStringLiteral("ListLoadCommands.ico"), picture([](QPainter& p) {
        grid(p, QRect(1, 3, 13, 17));
        sheet(p, QRect(14, 6, 9, 14));
        arrow(p, QPointF(6, 12), QPointF(20, 12), kGreen);
    }));
    // Test Sort for Menu Fragment: the menu's items put in order.
    out << qMakePair(QStringLiteral("ListTestSort.ico"), picture([](QPainter& p) {
        menu(p, QRect(1, 2, 14, 20));
        p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(19, 3), QPointF(19, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawPolygon(QPolygonF({QPointF(15, 16), QPointF(23, 16), QPointF(19, 22)}));
    }));
    // Write Menu Fragment: the menu written.
    out << qMakePair(QStringLiteral("ListWriteMenu.ico"), picture([](QPainter& p) {
        menu(p, QRect(1, 1, 15, 18));
        pencil(p, QPointF(12, 22));
    }));
    // Write To Command List: the command list written.
    out << qMakePair(QStringLiteral("ListWriteCommands.ico"), picture([](QPainter& p) {
        grid(p, QRect(1, 1, 16, 18));
        pencil(p, QPointF(12, 22));
    }));
    return out;
}

}  // namespace artwork
