#include "buttonedit/modFrmMainPopup.h"

#include "buttonedit/frmPopupText.h"
#include "grid/core/Spread.h"
#include "services/filetextbox.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QLineEdit>
#include <QPointer>

namespace modFrmMain {

namespace {

QPointer<QWidget>& poolFrame()
{
    static QPointer<QWidget> frame;
    return frame;
}

// The strip is shown modally and read after it is hidden; the window manager's close
// leaves no result, which reads as a cancel.
bool edit(QWidget* owner, double top, const QString& old, QString& text, const filetext::Rule& rule = {})
{
    frmPopupText dlg(owner);
    // What the edited box may not hold, the strip does not take either.
    if (rule)
        filetext::guard(*dlg.txtPopup, rule);
    dlg.txtPopup->setText(old);
    dlg.setTopTwips(top);
    modPrompt::showModal(dlg);
    text = dlg.txtPopup->text();
    return dlg.bAccepted() && text != old;
}

}  // namespace

void setPopupPoolFrame(QWidget* fraPool) { poolFrame() = fraPool; }

void ShowPopupCommand(QLineEdit& box)
{
    QWidget* main = box.window();
    double top = modUtilPos::formRect(*main).top;
    if (QWidget* frame = poolFrame(); frame && frame->window() == main)
        top += services::twipsY(frame->mapTo(main, QPoint(0, 0)).y());
    top += 2 * services::twipsY(box.height());
    QString text;
    if (edit(main, top, box.text(), text, filetext::ruleOf(box)))
        box.setText(text);
}

bool ShowPopupText(Spread& grid, qint32 top, int col, int row)
{
    QString text;
    // The user's text, as if typed into the cell: the grid refuses what a cell may not hold.
    return edit(nullptr, top, grid.GetText(col, row), text) && grid.EnterText(col, row, text);
}

}  // namespace modFrmMain
