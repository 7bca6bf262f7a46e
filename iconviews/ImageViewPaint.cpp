#include "iconviews/ImageView.h"
#include "iconviews/focusmark.h"

#include "services/twipsgeometry.h"

#include <QPainter>
#include <QStaticText>

// The view paints the records in sight: a label (the selected one marked) and a picture in
// a frame, sunken when selected, and marked while the view has the keyboard focus.

void ImageView::paintViewport(QPainter& p, const QRect& dirty) const
{
    const QPalette& pal = palette();
    const bool focused = m_picPoolView->hasFocus();
    p.fillRect(dirty, pal.color(QPalette::Window));
    auto toPx = [](const QRect& tw) {
        const int l = services::pixelsX(tw.left());
        const int t = services::pixelsY(tw.top());
        return QRect(
            l, t, services::pixelsX(tw.left() + tw.width()) - l, services::pixelsY(tw.top() + tw.height()) - t);
    };
    forEachInSight([&](qint32 i) {
        const ImageRecord& e = m_model.at(i);
        if (e.labelVisible) {
            const QRect r = toPx(QRect(e.labelLeft, m_model.labelTop(i), e.labelWidth, e.labelHeight));
            if (r.intersects(dirty)) {
                QColor ink = pal.color(QPalette::WindowText);
                if (e.look == LabelLook::SelectedFocus) {
                    p.fillRect(r, pal.color(QPalette::Highlight));
                    ink = pal.color(QPalette::Base);
                } else if (e.look == LabelLook::SelectedNoFocus) {
                    ink = pal.color(QPalette::Highlight);
                }
                if (e.look != LabelLook::Plain) {
                    p.setPen(pal.color(QPalette::WindowText));
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                }
                p.save();
                p.setClipRect(r.adjusted(1, 1, -1, -1));
                p.setPen(ink);
                // The caption is laid out once and kept with the picture; a scroll only
                // moves it.
                if (!e.captionText)
                    e.captionText.emplace();
                QStaticText& text = *e.captionText;
                if (text.text() != e.caption) {
                    text.setTextFormat(Qt::PlainText);
                    text.setText(e.caption);
                    text.prepare(p.transform(), p.font());
                }
                const QRectF box = r.adjusted(2, 0, -1, 0);
                p.drawStaticText(QPointF(box.left(), box.top() + (box.height() - text.size().height()) / 2), text);
                p.restore();
            }
        }
        if (e.imageVisible) {
            const QRect r = toPx(QRect(e.left, m_model.imageTop(i), e.width, e.height));
            if (r.intersects(dirty)) {
                const QRect inner = r.adjusted(1, 1, -1, -1);
                if (!e.picture.isNull())
                    p.drawImage(inner, e.picture);
                if (e.raised3D) {
                    // Sunken: dark above and left, light below and right, two lines deep.
                    const QRect o = r.adjusted(0, 0, -1, -1);
                    p.setPen(pal.color(QPalette::Dark));
                    p.drawLine(o.topLeft(), o.topRight());
                    p.drawLine(o.topLeft(), o.bottomLeft());
                    p.setPen(pal.color(QPalette::Light));
                    p.drawLine(o.bottomLeft(), o.bottomRight());
                    p.drawLine(o.topRight(), o.bottomRight());
                    const QRect in = o.adjusted(1, 1, -1, -1);
                    p.setPen(pal.color(QPalette::Shadow));
                    p.drawLine(in.topLeft(), in.topRight());
                    p.drawLine(in.topLeft(), in.bottomLeft());
                    p.setPen(pal.color(QPalette::Midlight));
                    p.drawLine(in.bottomLeft(), in.bottomRight());
                    p.drawLine(in.topRight(), in.bottomRight());
                } else {
                    p.setPen(pal.color(QPalette::WindowText));
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                }
                // The selected picture of the view with the keyboard focus, over its frame:
                // the label's look alone is no mark while the labels are hidden.
                if (focused && i == mlSelected && e.raised3D)
                    iconviews::paintFocusMark(p, r, pal);
            }
        }
        return true;
    });
}
