/*
 * Builds the widgets the small picture dialogs are made of. Each factory creates its widget as a
 * child of the given parent (so Qt's parent owns it), names it and sets its font or palette, and
 * the caller then places it. makeToolWindow shapes the form itself, arial supplies the fonts, and
 * fitText shrinks a label's font once its text is set. PictureBox keeps its own picture, paints it
 * at its top left and reports a left-button release as clicked.
 */
#include "iconviews/dialogparts.h"

#include "services/twipsgeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace dialogparts {

PictureBox::PictureBox(QWidget* parent, bool autoSize) : QWidget(parent), m_autoSize(autoSize) { }

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    // An empty picture leaves the size alone, so a box placed in twips keeps that placement until
    // a real picture arrives.
    if (m_autoSize && !picture.isNull())
        resize(picture.size());
    // Repaints even when the size is unchanged, since a new picture may have the same size as the
    // old.
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    // Drawn unscaled at the top left; with autoSize off, a larger picture is cut off at the box's
    // edges.
    if (!m_picture.isNull())
        QPainter(this).drawImage(QPoint(0, 0), m_picture);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button clicks, but the base handler still sees every release.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

QFont arial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

void fitText(QLabel* label)
{
    QFont f = label->font();
    // Shrinks in quarter-point steps until the text fits or the size is 6 points or less. For
    // example, a 9.75-point label that first fits at 9.0 is tried at 9.75, 9.5 and 9.25 and ends
    // at 9.0.
    while (f.pointSizeF() > 6) {
        const QFontMetrics m(f);
        // The width keeps a 2-pixel margin, while the height allows a line up to 2 pixels taller
        // than the label.
        if (m.horizontalAdvance(label->text()) <= label->width() - 2 && m.height() <= label->height() + 2)
            break;
        f.setPointSizeF(f.pointSizeF() - 0.25);
    }
    label->setFont(f);
}

void makeToolWindow(
    QWidget& form, const char* objectName, const QString& caption, double widthTwips, double heightTwips, bool sizable)
{
    form.setObjectName(QLatin1String(objectName));
    form.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form.setWindowTitle(caption);
    form.setFont(arial(9.75));
    // A fixed size also stops the user resizing; a sizable form gets this only as its starting
    // size.
    const QSize size(services::pixelsX(widthTwips), services::pixelsY(heightTwips));
    if (sizable)
        form.resize(size);
    else
        form.setFixedSize(size);
}

QLabel* staticText(QWidget* parent, const QString& objectName, const QString& text, Qt::Alignment align, double points,
    const QColor& colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    // Vertical centring is always added to whatever horizontal alignment the caller passes.
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(arial(points));
    // The default, invalid colour keeps the palette's own text colour.
    if (colour.isValid()) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
    }
    return l;
}

QLineEdit* lockedBox(QWidget* parent, const char* objectName)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(objectName));
    e->setReadOnly(true);
    QPalette pal = e->palette();
    // The base is tinted 8% lighter than the window colour, so the read-only box stands apart from
    // an editable one.
    pal.setColor(QPalette::Base, pal.color(QPalette::Window).lighter(108));
    e->setPalette(pal);
    return e;
}

QPushButton* button(QWidget* parent, const char* objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(objectName));
    return b;
}

QRadioButton* option(QWidget* parent, const QString& objectName, const QString& caption, double points)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(objectName);
    o->setFont(arial(points));
    return o;
}

PictureBox* pictureBox(QWidget* parent, const QString& objectName, bool autoSize)
{
    auto* p = new PictureBox(parent, autoSize);
    p->setObjectName(objectName);
    return p;
}

}  // namespace dialogparts
