#pragma once

// A host folder with a few button pictures and the program's placeholder, for the icon
// bar tests.

#include "iconviews/IconBarModel.h"
#include "iconviews/ImageView.h"
#include "services/core/globals.h"
#include "services/core/ButtonTag.h"
#include "testsupport/qvtest.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

namespace iconbartest {

inline QByteArray encoded(QSize size, QColor color, const char* format)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

// C:\CC2 is the host folder; its Icons folder holds a.bmp (16 x 15, red), b.bmp (green),
// c.gif (blue) and text.bmp (no picture); the program's Missing.gif is 12 x 12.
struct HostFolder {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;

    HostFolder()
    {
        gsCC2Path = QStringLiteral("C:\\CC2");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), encoded(QSize(12, 12), Qt::gray, "PNG"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\a.bmp"), encoded(QSize(16, 15), Qt::red, "BMP"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\b.bmp"), encoded(QSize(16, 15), Qt::green, "BMP"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\c.gif"), encoded(QSize(20, 20), Qt::blue, "PNG"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\text.bmp"), "not a picture");
        pf.writeFile(QStringLiteral("C:\\CC2\\top.bmp"), encoded(QSize(16, 15), Qt::yellow, "BMP"));
    }
};

// Writes pool.bmp (16 x 16, cyan) to the host's icons and makes it picture 1 of a placed
// pool view, under the key "zoom"; false when the view refused it.
inline bool addPoolPicture(HostFolder& host, ImageView& pool)
{
    glMaxFileSize = 8200;
    host.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\pool.bmp"), encoded(QSize(16, 16), Qt::cyan, "BMP"));
    pool.ResizeControl();
    if (!pool.bAddIcon(QStringLiteral("#Icons\\pool.bmp"), QString(), QString(), QStringLiteral("zoom"), QString()))
        return false;
    pool.LoadAndShowVisibleImages();
    return true;
}

// A button tag as the set reader builds it.
inline QString buttonTag(
    const QString& key, const QString& bmpPath = QStringLiteral("#Icons\\a.bmp"), const QString& cmd = QString())
{
    const QString c = cmd.isEmpty() ? key.toUpper() : cmd;
    return QStringLiteral("KEY:") + key + QStringLiteral(";BMP:") + key + QStringLiteral(";TIP:") + key
        + QStringLiteral(" tip;CMD:") + c + QStringLiteral("`BMPPATH:") + bmpPath + QStringLiteral(";");
}

inline QString separatorTag(int n)
{
    return QStringLiteral("KEY:Separator;BMP:Separator;IDX:") + QString::number(n) + QStringLiteral(";");
}

// Fills a bar with buttons named by the letters of keys ("S" makes a separator).
inline void fill(IconBarModel& bar, const QString& keys)
{
    for (const QChar k : keys) {
        if (k == QLatin1Char('S'))
            bar.AddIcon(QStringLiteral("Separator"), QStringLiteral("Separator"), separatorTag(bar.ButtonCount() + 1));
        else
            bar.AddIcon(QString(k), QString(k), buttonTag(QString(k)));
    }
}

// The keys of the bar's buttons in place order, "A,B,C".
inline QString keys(const IconBarModel& bar)
{
    QStringList out;
    for (int i = 1; i <= bar.ButtonCount(); ++i) {
        const IconBarElement* e = bar.element(i);
        out << (e ? ButtonTag(e->tag).value(u"KEY") : QStringLiteral("?"));
    }
    return out.join(QLatin1Char(','));
}

inline QString field(const IconBarModel& bar, int place, const char* key)
{
    const IconBarElement* e = bar.element(place);
    return e ? ButtonTag(e->tag).value(QString::fromLatin1(key)) : QStringLiteral("?");
}

// Every place's POS, "200,201,202".
inline QString positions(const IconBarModel& bar)
{
    QStringList out;
    for (int i = 1; i <= bar.ButtonCount(); ++i)
        out << field(bar, i, "POS");
    return out.join(QLatin1Char(','));
}

// The drag text of place idx of a bar, as a drag from it would carry it.
inline QString dragOf(IconBarModel& bar, int idx)
{
    const qint16 keep = bar.CurrentButton();
    bar.setCurrentButton(qint16(idx));
    const QString text = bar.BarDragText();
    bar.setCurrentButton(keep);
    return text;
}

// A pool picture's drag text: upper-cased KEY and the view's index framing its tag.
inline QString poolDrag(const QString& key, int idx, const QString& src = QStringLiteral("POOL"))
{
    const QString tag = QStringLiteral("IDX:") + QString::number(idx) + QStringLiteral(";KEY:") + key
        + QStringLiteral(";TIP:") + key + QStringLiteral(";CMD:") + key.toUpper() + QStringLiteral("`ROW:1;COL:")
        + QString::number(idx) + QStringLiteral(";BMP:") + key + QStringLiteral(";BMPPATH:#Icons\\b.bmp;DLL:0;");
    return QStringLiteral("KEY:") + key.toUpper() + QStringLiteral(";IDX:") + QString::number(idx) + QStringLiteral(";")
        + tag + QStringLiteral("SRC:") + src + QStringLiteral(";");
}

}  // namespace iconbartest
