#pragma once

// Shared set-up of the image view tests: a program folder with the placeholder pictures,
// a host folder with picture files, and views sized for a given number of columns.

#include "iconviews/ImageView.h"
#include "services/core/globals.h"
#include "services/core/modUtil_2.h"
#include "iconviews/picturefile.h"
#include "services/sysmetrics.h"
#include "testsupport/qvtest.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

namespace ivtest {

// A 16 x 16 picture file: a coloured square with a dark diagonal, so a screenshot shows
// which way up it is.
inline QByteArray pictureBytes(const QColor& colour, const char* format = "BMP", int size = 16)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(colour);
    QPainter p(&img);
    p.setPen(colour.darker(250));
    p.drawLine(0, 0, size - 1, size - 1);
    p.drawRect(0, 0, size - 1, size - 1);
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

inline QColor colourFor(int i) { return QColor::fromHsv((i * 47) % 360, 160, 230); }

// The program folder (C:\Quorvane, pictures in ExePics), the host folder C:\CC2 and the
// pool limits the main program sets at start.
struct Folders {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;

    Folders()
    {
        gsCC2Path = QStringLiteral("C:\\CC2");
        glMaxFileSize = 8200;
        giCurPool = 51;
        gsPoolName[51] = QStringLiteral("ALL");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), pictureBytes(Qt::white, "PNG"));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\BadIcon.gif"), pictureBytes(Qt::black, "PNG"));
    }

    // A picture file in the host icon folder; its path in host-folder form.
    QString picture(const QString& name, const QColor& colour = Qt::green) const
    {
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\") + name + QStringLiteral(".bmp"), pictureBytes(colour));
        return QStringLiteral("#Icons\\") + name + QStringLiteral(".bmp");
    }
};

// What lies right of the scroll bar's left edge: the bar and the window frame beside it.
inline int rightOfScrollBar()
{
    return services::systemMetric(services::SM_CXHTHUMB) + services::systemMetric(services::SM_CXFRAME);
}

// A width that makes pictures added one by one fill rows of `columns` (the adds measure
// from the scroll bar's left edge, 1770 twips per cell with labels, 285 without).
inline int widthFor(const ImageView&, int columns, bool labels)
{
    const int cellPx = labels ? 118 : 19;
    return cellPx * columns + 5 + rightOfScrollBar();
}

// Sizes the view (hidden) and lays it out, as its resize would.
inline void place(ImageView& v, int width, int height)
{
    v.resize(width, height);
    v.ResizeControl();
}

// Keys K01, K02, ... Kn.
inline QStringList numbered(int n)
{
    QStringList keys;
    for (int i = 1; i <= n; ++i)
        keys << QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
    return keys;
}

// Adds pictures with the given keys, each from its own file.
inline void addKeys(ImageView& v, const Folders& f, const QStringList& keys)
{
    int i = 0;
    for (const QString& k : keys) {
        ++i;
        const QString path = f.picture(QStringLiteral("p%1_").arg(i) + k, colourFor(i));
        QVERIFY(v.bAddIcon(path, QString(), QString(), k, QString()));
    }
}

inline QStringList keysInOrder(const ImageView& v)
{
    QStringList out;
    for (qint32 i = 1; i <= v.ImageCount(); ++i)
        out << v.sGetImgKey(i);
    return out;
}

inline QStringList bmpsInOrder(const ImageView& v)
{
    QStringList out;
    for (qint32 i = 1; i <= v.ImageCount(); ++i)
        out << v.sGetImgBmp(i);
    return out;
}

// Two views hold the same pictures in the same places, looking the same: tags, keys,
// rectangles, captions, the selection's look, the rows and the scroll bar.
inline void compareViews(const ImageView& actual, const ImageView& expected)
{
    QCOMPARE(actual.ImageCount(), expected.ImageCount());
    QCOMPARE(actual.Rows(), expected.Rows());
    QCOMPARE(actual.Columns(), expected.Columns());
    QCOMPARE(actual.scrollBar()->maximum(), expected.scrollBar()->maximum());
    QCOMPARE(actual.bScrollBarShown(), expected.bScrollBarShown());
    for (qint32 i = 0; i <= expected.ImageCount(); ++i) {
        QCOMPARE(actual.sGetImgTag(i), expected.sGetImgTag(i));
        if (i > 0)
            QCOMPARE(actual.sGetImgKey(i), expected.sGetImgKey(i));
        const ImageView::ElementState a = actual.element(i);
        const ImageView::ElementState b = expected.element(i);
        QCOMPARE(a.image, b.image);
        QCOMPARE(a.label, b.label);
        QCOMPARE(a.caption, b.caption);
        QCOMPARE(a.raised3D, b.raised3D);
        QCOMPARE(a.look, b.look);
    }
}

}  // namespace ivtest
