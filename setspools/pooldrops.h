#pragma once

#include <QString>

class PoolWindow;
class QMimeData;

// Pictures entering the ALL and the custom pool: a drop on the pool view and the Add Icons
// files. The steps come from pooldrop::decide; these carry them out on the pool view, ask
// the questions and save the pool quietly after every change.
namespace pooldrops {

// The pool view's drop: nothing in multi-delete mode or on a pool that takes no drops;
// the window is disabled while the drop is handled. fromOutside: the drag comes from
// outside this run of the program (dragprotocol::fromOutside), and what it writes is
// checked as it enters; every caller says so, as a record taken unchecked would reach the
// pool's file. False when the drop was refused with a box: nothing changed, and the view
// hands nothing back.
bool PoolImageView_OLEDragDrop(PoolWindow& w, const QMimeData* data, int shift, bool fromOutside);

// frmMain.IconPoolDrop: the drag text sData dropped with the shift state iShift; false
// when it was refused with a box.
bool IconPoolDrop(PoolWindow& w, const QString& sData, int iShift, bool fromOutside);

// frmMain.ShowAddIconsDlg: bitmap files chosen in the open-file dialog, copied into the
// host icon folder and dropped on the pool one by one. rememberedFolder is the folder of
// the last choice this run; a non-empty sStartDir replaces it.
void ShowAddIconsDlg(PoolWindow& w, QString& rememberedFolder, const QString& sStartDir);

}  // namespace pooldrops
