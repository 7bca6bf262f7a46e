#include "tools/artwork/helppictures.h"

#include "tools/artwork/drawing.h"

#include <QFont>
#include <QPainter>

namespace artwork {
namespace {

const QColor kWindow(236, 236, 236), kPaper(250, 246, 232), kFrame(90, 90, 90), kBar(214, 224, 240),
    kBarEdge(70, 100, 160), kNote(128, 0, 0);

QImage canvas(int width, int height, const QColor& ground)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(ground);
    return img;
}

void label(
    QPainter& p, const QRect& r, const QString& text, int pointSize = 8, bool bold = false, int flags = Qt::AlignCenter)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pointSize + 3);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(kBlack);
    p.drawText(r, flags, text);
}

// A row or column of small buttons, as one icon bar shows them.
void iconBar(QPainter& p, const QRect& r, bool column, int buttons)
{
    p.setPen(kBarEdge);
    p.setBrush(kBar);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QColor colours[] = {kRed, kGreen, kBlue, kOlive, kTeal, kPurple, kMaroon, kNavy};
    for (int i = 0; i < buttons; ++i) {
        const QRect b = column ? QRect(r.left() + 3, r.top() + 3 + i * 14, 10, 10)
                               : QRect(r.left() + 3 + i * 14, r.top() + 3, 10, 10);
        if (!r.contains(b))
            break;
        p.fillRect(b, colours[i % 8]);
    }
}

// An arrow from a note to what it names.
void pointer(QPainter& p, QPoint from, QPoint to)
{
    pen(p, kNote, 1);
    p.drawLine(from, to);
    p.setBrush(kNote);
    p.drawEllipse(to, 2, 2);
    p.setBrush(Qt::NoBrush);
}

QImage mainWindow()
{
    QImage img = canvas(440, 300, kWhite);
    QPainter p(&img);
    const QRect win(10, 10, 300, 260);
    p.setPen(kFrame);
    p.setBrush(kWindow);
    p.drawRect(win);
    p.fillRect(QRect(11, 11, 299, 16), kNavy);
    p.setPen(kWhite);
    label(p, QRect(14, 11, 200, 16), QString(), 8);
    p.setPen(kWhite);
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(16, 11, 200, 16), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Quorvane"));
    }
    label(p, QRect(16, 28, 280, 12), QStringLiteral("File  Sets  Pools  Commands  Options  Help"), 7, false,
        Qt::AlignLeft | Qt::AlignVCenter);
    // The set strip, the bars around the drawing, the pool and the Button Info panel.
    for (int i = 0; i < 6; ++i) {
        p.setPen(kFrame);
        p.setBrush(i == 1 ? kYellow : kSilver);
        p.drawRect(16 + i * 30, 44, 26, 12);
    }
    iconBar(p, QRect(16, 62, 190, 16), false, 12);
    iconBar(p, QRect(16, 82, 16, 110), true, 7);
    iconBar(p, QRect(190, 82, 16, 110), true, 7);
    p.setPen(kFrame);
    p.setBrush(kPaper);
    p.drawRect(36, 82, 150, 110);
    label(p, QRect(36, 82, 150, 110), QStringLiteral("drawing area"), 8);
    p.setBrush(kWhite);
    p.drawRect(16, 198, 190, 60);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 11; ++col)
            p.fillRect(22 + col * 17, 204 + row * 17, 11, 11, (row + col) % 3 ? kTeal : kOlive);
    p.setBrush(kSilver);
    p.drawRect(214, 62, 90, 196);
    label(p, QRect(214, 66, 90, 14), QStringLiteral("Button Info"), 8, true);
    for (int i = 0; i < 5; ++i) {
        p.setPen(kFrame);
        p.setBrush(kWhite);
        p.drawRect(220, 86 + i * 24, 78, 16);
    }

    const struct {
        QPoint at;
        int y;
        const char* text;
    } notes[] = {{{100, 50}, 40, "set strip"}, {{120, 70}, 75, "icon bars"}, {{110, 225}, 215, "icon pool"},
        {{300, 120}, 130, "Button Info panel"}};
    for (const auto& n : notes) {
        pointer(p, QPoint(330, n.y), n.at);
        label(p, QRect(334, n.y - 8, 104, 16), QString::fromLatin1(n.text), 8, false, Qt::AlignLeft | Qt::AlignVCenter);
    }
    return img;
}

QImage alignment()
{
    QImage img = canvas(360, 250, kWhite);
    QPainter p(&img);
    p.setPen(kFrame);
    p.setBrush(kPaper);
    p.drawRect(60, 50, 240, 150);
    label(p, QRect(60, 50, 240, 150), QStringLiteral("the drawing"), 9);
    iconBar(p, QRect(60, 26, 240, 18), false, 16);
    iconBar(p, QRect(60, 206, 240, 18), false, 16);
    iconBar(p, QRect(36, 50, 18, 150), true, 10);
    iconBar(p, QRect(306, 50, 18, 150), true, 10);
    label(p, QRect(60, 8, 240, 16), QStringLiteral("top"), 8, true);
    label(p, QRect(60, 228, 240, 16), QStringLiteral("bottom"), 8, true);
    label(p, QRect(0, 110, 34, 16), QStringLiteral("left"), 8, true);
    label(p, QRect(326, 110, 34, 16), QStringLiteral("right"), 8, true);
    return img;
}

QImage helpViewer()
{
    // Narrow on purpose: its window puts the four buttons in two rows.
    QImage img = canvas(150, 130, kWhite);
    QPainter p(&img);
    p.setPen(kFrame);
    p.setBrush(kWindow);
    p.drawRect(4, 4, 141, 121);
    // Filter above the list; All, Related and Close below it.
    const char* names[] = {"Filter", "All", "Related", "Close"};
    for (int i = 0; i < 4; ++i) {
        const QRect b = i == 0 ? QRect(10, 10, 40, 18) : QRect(10 + (i - 1) * 44, 100, 40, 18);
        p.setPen(kFrame);
        p.setBrush(kSilver);
        p.drawRect(b);
        label(p, b, QString::fromLatin1(names[i]), 6);
    }
    p.setBrush(kWhite);
    p.drawRect(10, 32, 128, 62);
    for (int i = 0; i < 4; ++i) {
        if (i == 1)
            p.fillRect(11, 34 + i * 14, 127, 13, kBar);
        label(p, QRect(14, 34 + i * 14, 120, 13), QStringLiteral("Help topic %1").arg(i + 1), 6, false,
            Qt::AlignLeft | Qt::AlignVCenter);
    }
    return img;
}

QImage missing()
{
    QImage img = canvas(160, 100, kWindow);
    QPainter p(&img);
    p.setPen(kGray);
    p.drawRect(0, 0, 159, 99);
    pen(p, kRed, 4);
    p.drawLine(60, 14, 100, 54);
    p.drawLine(100, 14, 60, 54);
    label(p, QRect(0, 64, 160, 24), QStringLiteral("Picture not found"), 8, true);
    return img;
}

}  // namespace

QList<QPair<QString, QImage>> helpPictures()
{
    return {{QStringLiteral("MainWindow.bmp"), mainWindow()}, {QStringLiteral("Alignment.bmp"), alignment()},
        {QStringLiteral("HelpViewer.bmp"), helpViewer()}, {QStringLiteral("Missing.Bmp"), missing()}};
}

}  // namespace artwork
