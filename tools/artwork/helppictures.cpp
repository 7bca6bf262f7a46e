/*
 * Paints the help pages' pictures in code. Each private function fills a canvas of fixed size,
 * draws a simplified window out of frames, buttons, text boxes, icon bars and labels at fixed
 * pixel positions, and returns the image. helpPictures pairs each image with its file name. The
 * drawing helpers all work on the one painter passed in, and each sets the pen and brush it needs,
 * leaving them changed for the next call.
 */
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

// pointSize isn't used as points: the font's pixel size is pointSize + 3, so the default 8 gives
// 11-pixel text and the 5 of small captions gives 8. The text is always black.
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
    // A 1-pixel outline covers one pixel more than the rectangle's width and height, so r is
    // shrunk on the right and bottom to keep the edge inside it. Buttons are 10-pixel squares at a
    // 14-pixel pitch, inset 3 pixels. The loop stops at the first button that would cross r, so
    // fewer than `buttons` may be drawn: an 18 by 150 column holds ten, and an eleventh would run
    // from 143 to 152, past r's last row at 149. The colours cycle through eight by i % 8.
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
    // The filled dot of radius 2 marks the end at `to`, on the thing named. The brush is cleared
    // afterwards so the next outline isn't filled.
    pen(p, kNote, 1);
    p.drawLine(from, to);
    p.setBrush(kNote);
    p.drawEllipse(to, 2, 2);
    p.setBrush(Qt::NoBrush);
}

// A frame of the main window: its title at the top left, over a box.
void frame(QPainter& p, const QRect& r, const QString& title)
{
    // The title is a bold label of size 6 (9-pixel text) in a 10-pixel strip, drawn over the box's
    // top edge.
    p.setPen(kFrame);
    p.setBrush(kWindow);
    p.drawRect(r);
    label(p, QRect(r.left() + 3, r.top() + 1, r.width() - 6, 10), title, 6, true, Qt::AlignLeft | Qt::AlignVCenter);
}

// A push button with its caption.
void button(QPainter& p, const QRect& r, const QString& caption, int pointSize = 6)
{
    p.setPen(kFrame);
    p.setBrush(kSilver);
    p.drawRect(r);
    label(p, r, caption, pointSize);
}

// A one-line text box.
void box(QPainter& p, const QRect& r, const QColor& ground = kWhite)
{
    p.setPen(kFrame);
    p.setBrush(ground);
    p.drawRect(r);
}

// The window takes the left 300 pixels of the 440 by 300 image, and the notes sit in the strip to
// its right. Each note's arrow starts at x 330 at the note's height, and its text starts 4 pixels
// further right.
QImage mainWindow()
{
    QImage img = canvas(440, 300, kWhite);
    QPainter p(&img);
    const QRect win(10, 10, 300, 270);
    p.setPen(kFrame);
    p.setBrush(kWindow);
    p.drawRect(win);
    // The title bar is filled 1 pixel in from the window's corner so the frame's outline stays
    // visible around it.
    p.fillRect(QRect(11, 11, 299, 16), kNavy);
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kWhite);
        p.drawText(QRect(16, 11, 200, 16), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Quorvane"));
    }
    label(p, QRect(16, 28, 280, 12), QStringLiteral("File  Sets  Pools  Commands  Options  Help"), 7, false,
        Qt::AlignLeft | Qt::AlignVCenter);
    // The eight icon bars docked around the window's edges, as CC2 docks them.
    iconBar(p, QRect(46, 44, 226, 14), false, 12);
    iconBar(p, QRect(46, 60, 226, 14), false, 10);
    iconBar(p, QRect(14, 44, 14, 200), true, 13);
    iconBar(p, QRect(30, 44, 14, 200), true, 9);
    iconBar(p, QRect(276, 44, 14, 200), true, 8);
    iconBar(p, QRect(292, 44, 14, 200), true, 11);
    iconBar(p, QRect(46, 246, 226, 14), false, 6);

    // Between them, from the top: the set strip, the Button Info panel and the icon pool.
    frame(p, QRect(48, 78, 222, 28), QStringLiteral("IconBar Set"));
    const QColor apps[] = {kBlue, kMaroon, kRed};
    for (int i = 0; i < 3; ++i) {
        box(p, QRect(52 + i * 16, 90, 13, 13), kSilver);
        p.fillRect(QRect(55 + i * 16, 93, 7, 7), apps[i]);
    }
    const char* setButtons[] = {"C", "S", "?", "X"};
    for (int i = 0; i < 4; ++i)
        button(p, QRect(150 + i * 16, 90, 13, 13), QString::fromLatin1(setButtons[i]));
    p.fillRect(QRect(218, 89, 10, 14), kGray);

    frame(p, QRect(48, 110, 222, 40), QStringLiteral("Button Info"));
    label(p, QRect(52, 123, 40, 10), QStringLiteral("Tooltip"), 5, false, Qt::AlignLeft | Qt::AlignVCenter);
    box(p, QRect(90, 122, 128, 11), QColor(255, 255, 225));
    label(p, QRect(52, 136, 40, 10), QStringLiteral("Command"), 5, false, Qt::AlignLeft | Qt::AlignVCenter);
    box(p, QRect(90, 135, 128, 11), QColor(255, 255, 225));
    button(p, QRect(222, 121, 44, 13), QStringLiteral("Commands"), 5);

    frame(p, QRect(48, 154, 222, 88), QStringLiteral("Icon Pool"));
    box(p, QRect(52, 166, 60, 11));
    const char* poolButtons[] = {"Add", "Save", "DLL", "ALL", "CUST"};
    for (int i = 0; i < 5; ++i)
        button(p, QRect(116 + i * 28, 165, 25, 13), QString::fromLatin1(poolButtons[i]), 5);
    p.setPen(kFrame);
    p.setBrush(kWhite);
    p.drawRect(52, 182, 214, 56);
    // Olive where (row + col) is a multiple of 3, teal elsewhere. Twelve columns at a 17-pixel
    // pitch end at x 254, inside the pool's edge at 266.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 12; ++col)
            p.fillRect(56 + col * 17, 186 + row * 17, 11, 11, (row + col) % 3 ? kTeal : kOlive);

    // The status bar: the set's file and the pool's file.
    label(p, QRect(16, 264, 288, 12), QStringLiteral("IconBar Set: fcw32.mnu          Pool: AllPics.Lst"), 5,
        false, Qt::AlignLeft | Qt::AlignVCenter);

    // `at` is where the arrow ends on the picture, and `y` is the height of both the arrow's start
    // and the note's text.
    const struct {
        QPoint at;
        int y;
        const char* text;
    } notes[] = {{{120, 96}, 70, "set strip"}, {{200, 51}, 40, "icon bars"}, {{200, 128}, 125, "Button Info panel"},
        {{180, 205}, 205, "icon pool"}};
    for (const auto& n : notes) {
        pointer(p, QPoint(330, n.y), n.at);
        label(p, QRect(334, n.y - 8, 104, 16), QString::fromLatin1(n.text), 8, false, Qt::AlignLeft | Qt::AlignVCenter);
    }
    return img;
}

// One bar lies along each side of the window's middle, with the side's name printed beyond it.
QImage alignment()
{
    QImage img = canvas(360, 250, kWhite);
    QPainter p(&img);
    // The main window's middle, which the bars are docked around.
    p.setPen(kFrame);
    p.setBrush(kWindow);
    p.drawRect(60, 50, 240, 150);
    const char* frames[] = {"IconBar Set", "Button Info", "Icon Pool"};
    for (int i = 0; i < 3; ++i) {
        p.setPen(kFrame);
        p.setBrush(kPaper);
        const QRect r(70, 58 + i * 46, 220, 40);
        p.drawRect(r);
        label(p, r, QString::fromLatin1(frames[i]), 9);
    }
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
    // The topic list window: Filter and Find above the list, its five buttons below it.
    QImage img = canvas(220, 170, kWhite);
    QPainter p(&img);
    p.setPen(kFrame);
    p.setBrush(kWindow);
    p.drawRect(4, 4, 211, 161);
    button(p, QRect(8, 8, 30, 14), QStringLiteral("Filter"));
    box(p, QRect(40, 8, 64, 14));
    button(p, QRect(110, 8, 30, 14), QStringLiteral("Find"));
    box(p, QRect(142, 8, 68, 14));
    p.setBrush(kWhite);
    p.drawRect(8, 26, 202, 112);
    p.fillRect(9, 27, 201, 13, kSilver);
    label(p, QRect(9, 27, 201, 13), QStringLiteral("Help Topic"), 6, true);
    // Row 1 is highlighted as the selected topic; its fill goes down before its text so the text
    // stays on top.
    for (int i = 0; i < 7; ++i) {
        if (i == 1)
            p.fillRect(9, 41 + i * 14, 201, 13, kBar);
        label(p, QRect(14, 41 + i * 14, 190, 13), QStringLiteral("Help topic %1").arg(i + 1), 6, false,
            Qt::AlignLeft | Qt::AlignVCenter);
    }
    const char* names[] = {"Display", "All", "Related", "Options", "Close"};
    // Five buttons 38 wide at a 41-pixel pitch: the last runs from 172 to 210, inside the window's
    // right edge at 215.
    for (int i = 0; i < 5; ++i)
        button(p, QRect(8 + i * 41, 144, 38, 16), QString::fromLatin1(names[i]));
    return img;
}

QImage missing()
{
    QImage img = canvas(160, 100, kWindow);
    QPainter p(&img);
    p.setPen(kGray);
    p.drawRect(0, 0, 159, 99);
    // pen() gives square caps, so the 4-wide strokes reach 2 pixels past each end of the cross.
    pen(p, kRed, 4);
    p.drawLine(60, 14, 100, 54);
    p.drawLine(100, 14, 60, 54);
    label(p, QRect(0, 64, 160, 24), QStringLiteral("Picture not found"), 8, true);
    return img;
}

}  // namespace

// Draws all four images again on each call; the names are the file names the images are listed
// under.
QList<QPair<QString, QImage>> helpPictures()
{
    return {{QStringLiteral("MainWindow.bmp"), mainWindow()}, {QStringLiteral("Alignment.bmp"), alignment()},
        {QStringLiteral("HelpViewer.bmp"), helpViewer()}, {QStringLiteral("Missing.Bmp"), missing()}};
}

}  // namespace artwork
