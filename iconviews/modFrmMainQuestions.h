#pragma once

#include <QImage>
#include <QString>

class QWidget;

// The questions the drop code asks before it overwrites something. Each shows a fresh
// modal dialog and only asks: the caller does the replacing. owner is the main window,
// which the two replace questions belong to.
namespace modFrmMain {

// "Copy Icon Button Text": True when the user answered "Yes".
bool bAskToReplaceText(const QString& sOldCmd, const QString& sNewCmd, const QString& sOldTip, const QString& sNewTip,
    const QImage& oldPic, const QImage& newPic, QWidget* owner = nullptr);
// "Copy Icon Button Picture": True when the user answered "Yes".
bool bAskToReplacePic(const QString& sOldPic, const QImage& oldPic, const QString& sNewPic, const QImage& newPic,
    QWidget* owner = nullptr);
// The pool already holds a picture of that key: True on "OK" with iAnswer 0 (keep the
// command text) or 1 (new command text); False on Cancel, iAnswer then unchanged.
bool bAskToOverwritePoolIcon(const QString& sKey, const QImage& oldPic, qint16& iAnswer);

}  // namespace modFrmMain
