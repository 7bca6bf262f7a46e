/*
 * Asks the drop code's overwrite questions: each function builds its dialog on the stack, hands it
 * the texts and pictures to show, runs it modally and reads the answer from the form's fields once
 * showModal returns, while the form still exists.
 */
#include "iconviews/modFrmMainQuestions.h"

#include "iconviews/frmAddIcon.h"
#include "iconviews/frmReplaceIconPic.h"
#include "iconviews/frmReplaceIconText.h"

#include "services/modPrompt.h"

namespace modFrmMain {

bool bAskToReplaceText(const QString& sOldCmd, const QString& sNewCmd, const QString& sOldTip, const QString& sNewTip,
    const QImage& oldPic, const QImage& newPic, QWidget* owner)
{
    // A fresh form for every question: no answer carries over.
    frmReplaceIconText form(owner);
    form.setOldCmd(sOldCmd);
    form.setNewCmd(sNewCmd);
    form.setOldTip(sOldTip);
    form.setNewTip(sNewTip);
    form.setOldPic(oldPic);
    form.setNewPic(newPic);
    modPrompt::showModal(form);
    // mbCancel must be read here, before the form goes out of scope; any answer other than Yes
    // counts as No.
    return !form.mbCancel;
}

bool bAskToReplacePic(
    const QString& sOldPic, const QImage& oldPic, const QString& sNewPic, const QImage& newPic, QWidget* owner)
{
    frmReplaceIconPic form(owner);
    form.setOldPicTxt(sOldPic);
    form.setOldPic(oldPic);
    form.setNewPicTxt(sNewPic);
    form.setNewPic(newPic);
    modPrompt::showModal(form);
    return !form.mbCancel;
}

bool bAskToOverwritePoolIcon(const QString& sKey, const QImage& oldPic, qint16& iAnswer)
{
    frmAddIcon form;
    form.setIconName(sKey);
    form.setOldPic(oldPic);
    modPrompt::showModal(form);
    // Returning before the next line keeps Cancel from writing iAnswer.
    if (form.mbCancel)
        return false;
    iAnswer = form.miReturn;
    return true;
}

}  // namespace modFrmMain
