/*
 * Keeps one of each viewer window behind a guarded pointer and creates it on first request, so a
 * destroyed window reads as not loaded and the next request builds a new one. Only the list runs
 * its Form_Load when created. Forgetting defers the deletion, while deleteAll deletes at once.
 */
#include "helpviewer/helpforms.h"

#include "helpviewer/frmHelp.h"
#include "helpviewer/frmPicture.h"
#include "helpviewer/frmRichTextBox.h"

#include "grid/GridView.h"

#include <QPointer>

namespace helpforms {
namespace {

QPointer<frmHelp> gList;
QPointer<frmRichTextBox> gText;
QPointer<frmPicture> gPicture;

// deleteLater lets a window forget itself from inside its own handler. The pointer is cleared now,
// so the next request builds a fresh window.
template <class T> void forget(QPointer<T>& p)
{
    if (p)
        p->deleteLater();
    p = nullptr;
}

}  // namespace

frmHelp* listIfLoaded() { return gList; }

frmHelp& list()
{
    if (!gList) {
        gList = new frmHelp();
        gList->Form_Load();
    }
    return *gList;
}

frmRichTextBox* textIfLoaded() { return gText; }

frmRichTextBox& text()
{
    if (!gText)
        gText = new frmRichTextBox();
    return *gText;
}

frmPicture* pictureIfLoaded() { return gPicture; }

frmPicture& picture()
{
    if (!gPicture)
        gPicture = new frmPicture();
    return *gPicture;
}

void forgetText() { forget(gText); }
void forgetPicture() { forget(gPicture); }
void forgetList() { forget(gList); }

void deleteAll()
{
    delete gText.data();
    delete gPicture.data();
    delete gList.data();
}

void backToList(QWidget& from, const QString& source, int which)
{
    frmHelp& l = list();
    from.hide();
    // The grid stays hidden while the list repopulates, then is shown and focused. Any which other
    // than 0 or 1 takes the Back path.
    l.grid()->hide();
    l.show();
    if (which == 0) {
        l.msLastRelated.clear();
        l.msRelated.clear();
        l.ShowAll(false);
    } else if (which == 1) {
        l.Tag = source;
        l.ExternalRelatedTopics(false, QStringLiteral("-"));
    } else {
        l.Tag = source;
        l.RunBack();
    }
    l.grid()->show();
    l.grid()->setFocus();
}

}  // namespace helpforms
