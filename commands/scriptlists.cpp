#include "commands/scriptlists.h"

#include "commands/frmScriptCommandsList.h"
#include "commands/core/listplacement.h"

#include "services/core/CMessageHandler.h"
#include "services/core/vbruntime.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/placewatch.h"
#include "services/twipsgeometry.h"

#include "platform/screen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <optional>

qint16 g_iScriptListFormCount = 0;
qint16 g_iMenuListFormCount = 0;

namespace scriptlists {
namespace {

CommandGridSource* gSource = nullptr;

// The list windows on screen whose list is not saved.
QList<QPointer<frmScriptCommandsList>> unsavedWindows()
{
    QList<QPointer<frmScriptCommandsList>> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* list = qobject_cast<frmScriptCommandsList*>(w);
        if (list && list->isVisible() && list->spread().ChangeMade())
            out << list;
    }
    return out;
}

// Brings a list window in front of the others, the main window among them, and makes it the
// active one: the window a question is about, which a maximised main window would hide.
void bringToFront(QWidget& list)
{
    if (list.isMinimized())
        list.setWindowState(list.windowState() & ~Qt::WindowMinimized);
    list.raise();
    list.activateWindow();
}

// The other list windows on the screen.
QList<frmScriptCommandsList*> otherLists(const QWidget& form)
{
    QList<frmScriptCommandsList*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* list = qobject_cast<frmScriptCommandsList*>(w);
        if (list && list != &form && list->isVisible() && !list->isMinimized())
            out << list;
    }
    return out;
}

// What of a window must stay in view beside another for the user to see it is there and to
// take hold of it: twice the height of its title bar.
qint64 enoughInView(const QWidget& w)
{
    const int bar = placewatch::frameOf(w).top();
    return 2 * (bar > 0 ? qint64(services::twipsY(bar)) : qint64(modUtilPos::nGetTitleBarHeight()));
}

// A place a list window may open at: its outer top-left corner in twips, and the placement
// that puts it there.
struct Spot {
    qint64 left = 0;
    qint64 top = 0;
    std::function<void()> place;
};

// Places a list window opened while others are open where it covers none of them. It tries
// where it would go by the rules (the placement its window loaded, for the first of its mode;
// the top right corner of the free screen, for the second), then the other corners of the
// free screen, and takes the first place that leaves enough of every other list window in
// view, else the one that leaves the most. Only a window left where it loaded keeps the
// shared placement: the corner another one took is no place to open the first one at.
void placeApart(frmScriptCommandsList& form, bool second)
{
    std::optional<QPoint> loaded;
    if (!second) {
        const modUtilPos::TwipsRect r = modUtilPos::formRect(form);
        loaded = QPoint(r.left, r.top);
    }
    form.setKeepsPlacement(false);
    placewatch::placeWhenShown(form, [&form, loaded] {
        const QList<frmScriptCommandsList*> others = otherLists(form);
        const modUtilPos::TwipsRect size = modUtilPos::formRect(form);
        const QRect screen = plat::screenGeometry();
        const QRect free = plat::availableGeometry().translated(-screen.topLeft());
        const qint64 freeLeft = qint64(services::twipsX(free.left()));
        const qint64 freeTop = qint64(services::twipsY(free.top()));
        const qint64 right = std::max(freeLeft, qint64(services::twipsX(free.left() + free.width())) - size.width);
        const qint64 bottom = std::max(freeTop, qint64(services::twipsY(free.top() + free.height())) - size.height);
        const auto corner = [&form](bool bTop, bool bRight, bool bBottom, bool bLeft) {
            return [&form, bTop, bRight, bBottom, bLeft] {
                modUtilPos::centreInWorkAreaNow(form, bTop, bRight, bBottom, bLeft);
            };
        };
        QList<Spot> spots;
        if (loaded)
            spots.append(
                {loaded->x(), loaded->y(), [&form, at = *loaded] { modUtilPos::moveForm(form, at.x(), at.y()); }});
        spots.append({right, freeTop, corner(true, true, false, false)});
        spots.append({freeLeft, freeTop, corner(true, false, false, true)});
        spots.append({right, bottom, corner(false, true, true, false)});
        spots.append({freeLeft, bottom, corner(false, false, true, true)});

        QList<listplacement::Rect> places;
        for (const Spot& spot : spots)
            places.append({spot.left, spot.top, size.width, size.height});
        QList<listplacement::Open> open;
        for (const frmScriptCommandsList* other : others) {
            const modUtilPos::TwipsRect r = modUtilPos::formRect(*other);
            open.append({{r.left, r.top, r.width, r.height}, enoughInView(*other)});
        }
        const qsizetype best = listplacement::bestPlace(places, open);
        spots.at(best).place();
        form.setKeepsPlacement(loaded && best == 0);
    });
}

}  // namespace

void setCommandGridSource(CommandGridSource* source) { gSource = source; }
CommandGridSource* commandGridSource() { return gSource; }

frmScriptCommandsList* OpenList(bool bScript, QWidget* parent)
{
    qint16& count = bScript ? g_iScriptListFormCount : g_iMenuListFormCount;
    if (count >= 2) {
        msgHandler().Message(QStringLiteral("You already have 2 ")
                + (bScript ? QStringLiteral("Script Command List") : QStringLiteral("Menu Fragment Command List"))
                + QStringLiteral(" forms open") + vb::vbCrLf + vb::vbCrLf
                + QStringLiteral("Close one before opening another one"),
            modPrompt::vbExclamation);
        return nullptr;
    }
    ++count;
    auto* form = new frmScriptCommandsList(parent);
    form->InitForm(bScript);
    // The second goes to the top right corner, placed before it is shown: the desktop then
    // takes it in there, and the placement is made good once the desktop has framed it. Moved
    // while the desktop was still taking it in at the first one's place, it was seen to stay
    // there, over the first. Where that corner, or the placement the window loaded, would
    // cover a list window open already, it goes where it covers none.
    if (count == 2 || !otherLists(*form).isEmpty())
        placeApart(*form, count == 2);
    // A window of the mode open already comes forward with the new one: the user may be
    // asking for it, hidden behind the main window, and should see it is there.
    for (frmScriptCommandsList* other : otherLists(*form))
        if (other->isScriptMode() == bScript)
            other->raise();
    form->show();
    return form;
}

bool bKeepsUnsavedLists()
{
    for (const QPointer<frmScriptCommandsList>& list : unsavedWindows()) {
        if (!list)
            continue;
        // The question is about this list, whose box belongs to it: the list comes out of
        // its minimised state to be seen with the box, and a list kept stays in front, the
        // active window, where the user goes on with it.
        bringToFront(*list);
        // Its close asks, and stays open on No.
        if (!list->close()) {
            if (list)
                bringToFront(*list);
            return true;
        }
    }
    return false;
}

QStringList unsavedLists()
{
    QStringList out;
    for (const QPointer<frmScriptCommandsList>& list : unsavedWindows())
        out << QStringLiteral("The list in the window \"") + list->windowTitle() + u'"';
    return out;
}

void connectOpener(QAction* item, QWidget* parent, bool bScript)
{
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, item, [parent, bScript] { OpenList(bScript, parent); });
}

void connectOpener(QAbstractButton* button, QWidget* parent, bool bScript)
{
    button->setEnabled(true);
    QObject::connect(button, &QAbstractButton::clicked, button, [parent, bScript] { OpenList(bScript, parent); });
}

}  // namespace scriptlists
