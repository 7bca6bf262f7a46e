#include "testsupport/framecheck.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>

namespace qvtest {
namespace {

// A title bar as the usual window managers draw it: a margin at each end and a square
// button per caption button, beside the title in the bold title font.
constexpr int kTitleMargin = 8;
constexpr int kTitleButton = 24;

QString nameOf(const QWidget* w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

QString rectText(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Whether a widget lies in the viewport of a scrolling view (inside the window).
bool scrolls(const QWidget* w, const QWidget& window)
{
    for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p)
            return true;
    }
    return false;
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)
        || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w);
}

bool hasShownChildren(const QWidget* w)
{
    for (const QObject* o : w->children()) {
        const auto* child = qobject_cast<const QWidget*>(o);
        if (child && !child->isWindow() && !child->isHidden())
            return true;
    }
    return false;
}

// A control that has something to show when it has room: a caption, a picture, a box to
// type in or a list. A grid's header and corner button of no size are the grid hiding them.
bool showsSomething(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty() || !b->icon().isNull();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty() || !l->pixmap().isNull();
    if (qobject_cast<const QHeaderView*>(w))
        return false;
    return isControl(w);
}

// A caption as it is drawn: the mnemonic's "&" gone, "&&" one "&".
QString shownText(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The room a button's style leaves for its caption, and what the caption needs.
void buttonCaption(const QAbstractButton* b, QStringList& faults)
{
    if (b->text().isEmpty())
        return;
    QStyle::SubElement element;
    if (qobject_cast<const QPushButton*>(b))
        element = QStyle::SE_PushButtonContents;
    else if (qobject_cast<const QCheckBox*>(b))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b))
        element = QStyle::SE_RadioButtonContents;
    else
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect room = b->style()->subElementRect(element, &opt, b);
    const QFontMetrics fm = b->fontMetrics();
    int width = fm.horizontalAdvance(shownText(b->text()));
    if (!b->icon().isNull())
        width += b->iconSize().width() + 4;
    const int height = fm.tightBoundingRect(shownText(b->text())).height();
    if (width > room.width() || height > room.height())
        faults << QStringLiteral("%1: caption \"%2\" needs %3x%4, has %5x%6")
                      .arg(nameOf(b), b->text())
                      .arg(width)
                      .arg(height)
                      .arg(room.width())
                      .arg(room.height());
}

void labelCaption(const QLabel* l, QStringList& faults)
{
    const QString text = l->text();
    if (text.isEmpty() || l->wordWrap())
        return;
    QSize need;
    const QFontMetrics fm = l->fontMetrics();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        need = doc.size().toSize();
    } else {
        const QStringList lines = shownText(text).split(QLatin1Char('\n'));
        int width = 0;
        for (const QString& line : lines)
            width = qMax(width, fm.horizontalAdvance(line));
        const int height = lines.size() == 1 ? fm.tightBoundingRect(lines.first()).height()
                                             : int(lines.size()) * fm.lineSpacing();
        need = QSize(width, height);
    }
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (need.width() > room.width() || need.height() > room.height())
        faults << QStringLiteral("%1: text \"%2\" needs %3x%4, has %5x%6")
                      .arg(nameOf(l), text.left(40))
                      .arg(need.width())
                      .arg(need.height())
                      .arg(room.width())
                      .arg(room.height());
}

// The caption buttons a window's title bar carries.
int titleButtons(const QWidget& window)
{
    const Qt::WindowFlags f = window.windowFlags();
    if (!f.testFlag(Qt::CustomizeWindowHint))
        return window.windowType() == Qt::Window ? 3 : 1;
    return int(f.testFlag(Qt::WindowCloseButtonHint)) + int(f.testFlag(Qt::WindowMinimizeButtonHint))
        + int(f.testFlag(Qt::WindowMaximizeButtonHint));
}

bool hasTitleBar(const QWidget& window)
{
    const Qt::WindowFlags f = window.windowFlags();
    if (f.testFlag(Qt::FramelessWindowHint) || window.windowType() == Qt::Popup
        || window.windowType() == Qt::ToolTip || window.windowType() == Qt::SplashScreen)
        return false;
    return !f.testFlag(Qt::CustomizeWindowHint) || f.testFlag(Qt::WindowTitleHint);
}

}  // namespace

QStringList frameFaults(const QWidget& window)
{
    QStringList faults;
    if (hasTitleBar(window) && !window.windowTitle().isEmpty()) {
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 2 * kTitleMargin
            + titleButtons(window) * kTitleButton;
        if (need > window.frameGeometry().width())
            faults << QStringLiteral("title \"%1\" needs %2 pixels, the window is %3 wide")
                          .arg(window.windowTitle())
                          .arg(need)
                          .arg(window.frameGeometry().width());
    }
    // Children come after their holder; a control cut off is said once, not again for
    // each part of it.
    QSet<const QWidget*> cut;
    const auto inCut = [&cut, &window](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (cut.contains(p))
                return true;
        return false;
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&window) || scrolls(w, window) || inCut(w))
            continue;
        if (w->width() <= 0 || w->height() <= 0) {
            if (showsSomething(w)) {
                faults << nameOf(w) + QStringLiteral(": no room (%1)").arg(rectText(w->geometry()));
                cut.insert(w);
            }
            continue;
        }
        // A frame that only holds controls may hide its own edge outside its holder; what
        // counts is that the controls in it are whole.
        if (!isControl(w) && hasShownChildren(w))
            continue;
        // The nearest holder that cuts it off.
        for (const QWidget* holder = w->parentWidget(); holder; holder = holder->parentWidget()) {
            const QRect at(w->mapTo(holder, QPoint(0, 0)), w->size());
            if (!holder->rect().contains(at)) {
                faults << QStringLiteral("%1 (%2) reaches outside %3 (%4x%5)")
                              .arg(nameOf(w), rectText(at), nameOf(holder))
                              .arg(holder->width())
                              .arg(holder->height());
                cut.insert(w);
                break;
            }
            if (holder == &window)
                break;
        }
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            buttonCaption(b, faults);
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            labelCaption(l, faults);
    }
    return faults;
}

QString frameFaultText(const QWidget& window, const QStringList& faults)
{
    return QStringLiteral("%1 \"%2\" %3x%4:\n  ")
               .arg(nameOf(&window), window.windowTitle())
               .arg(window.width())
               .arg(window.height())
        + faults.join(QStringLiteral("\n  "));
}

}  // namespace qvtest
