/*
 * Builds the Options dialog over the ini settings that modIniUtil reads and writes. The
 * constructor lays out two centring check boxes and two colour buttons, then InitData sets the
 * boxes from their stored keys. Each colour button runs chooseColor, which writes its key only
 * when the colour dialog is accepted. done stores both check boxes whenever the dialog ends and
 * then lets QDialog close it.
 */
#include "helpviewer/frmOptions.h"

#include "helpviewer/helpsettings.h"

#include "services/defaultbutton.h"
#include "services/core/modIniUtil.h"
#include "services/core/vbruntime.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QPushButton>

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    // Fixed size: the controls sit at fixed offsets and nothing lays them out again on a resize.
    setFixedSize(services::pixelsX(4395), services::pixelsY(2850));

    auto* fraScreenPositioning = new QGroupBox(QStringLiteral("Screen Positioning"), this);
    fraScreenPositioning->setObjectName(QStringLiteral("fraScreenPositioning"));
    services::placeTwips(fraScreenPositioning, 120, 60, 4155, 1080);
    const QString captions[2]
        = {QStringLiteral("Always center picture objects"), QStringLiteral("Always center text objects")};
    // Index 0 is the picture setting and index 1 the text setting, the same order InitData and
    // done use for kCenterPictures and kCenterText.
    for (int i = 0; i < 2; ++i) {
        chkAlwaysCenter[i] = new QCheckBox(captions[i], fraScreenPositioning);
        chkAlwaysCenter[i]->setObjectName(QStringLiteral("chkAlwaysCenter(%1)").arg(i));
        services::placeTwips(chkAlwaysCenter[i], 120, 330 + i * 330, 3900, 300);
    }
    auto* fraTextBackColor = new QGroupBox(QStringLiteral("Text Color"), this);
    fraTextBackColor->setObjectName(QStringLiteral("fraTextBackColor"));
    services::placeTwips(fraTextBackColor, 120, 1200, 4155, 900);
    cmdBackColor = new QPushButton(QStringLiteral("BackColor"), fraTextBackColor);
    cmdBackColor->setObjectName(QStringLiteral("cmdBackColor"));
    cmdBackColor->setToolTip(QStringLiteral("Choose text background color"));
    services::placeTwips(cmdBackColor, 120, 360, 1800, 400);
    cmdForeColor = new QPushButton(QStringLiteral("ForeColor"), fraTextBackColor);
    cmdForeColor->setObjectName(QStringLiteral("cmdForeColor"));
    cmdForeColor->setToolTip(QStringLiteral("Choose text color"));
    services::placeTwips(cmdForeColor, 2235, 360, 1800, 400);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Close Options"));
    services::placeTwips(cmdClose, 3000, 2250, 1275, 420);

    connect(cmdBackColor, &QPushButton::clicked, this, &frmOptions::cmdBackColor_Click);
    connect(cmdForeColor, &QPushButton::clicked, this, &frmOptions::cmdForeColor_Click);
    // Close only accepts; accept reaches done, which writes the check boxes.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // No default button: Return on a check box opens no colour dialog.
    services::setDefaultButton(*this);

    modUtilPos::CenterFormInWorkArea(*this, false, false, false, false);
    InitData();
}

void frmOptions::InitData()
{
    const QString keys[2] = {helpsettings::kCenterPictures, helpsettings::kCenterText};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        // A missing key reads as "0". Only text that converts to exactly 1 checks the box; text
        // that fails to convert, or any other number such as 2, leaves it unchecked.
        const double n = vb::toDouble(modIniUtil::sGetStringFromIni(keys[i], QStringLiteral("0")), &ok);
        chkAlwaysCenter[i]->setChecked(ok && n == 1.0);
    }
}

void frmOptions::chooseColor(const QString& title, const QString& key, qint32 def)
{
    // The dialog opens on the colour nColorSetting gives for key and def.
    QColorDialog dialog(helpsettings::colorFromRgb(helpsettings::nColorSetting(key, def)), this);
    dialog.setObjectName(QStringLiteral("dlgColor"));
    dialog.setWindowTitle(title);
    // Cancel returns here, so the stored colour stays as it was.
    if (modPrompt::showModal(dialog) != QDialog::Accepted)
        return;
    // Stored as the number rgbFromColor gives, the form colorFromRgb reads back.
    modIniUtil::WriteToIni(key, QString::number(helpsettings::rgbFromColor(dialog.currentColor())));
}

void frmOptions::cmdBackColor_Click()
{
    chooseColor(
        QStringLiteral("Choose Text Background Color"), helpsettings::kTextBackColor, helpsettings::kDefaultBackColor);
}

void frmOptions::cmdForeColor_Click()
{
    chooseColor(QStringLiteral("Choose Text Color"), helpsettings::kTextForeColor, 0);
}

// QDialog sends accept, reject and Escape through done, so the boxes are stored however the dialog
// ends.
void frmOptions::done(int result)
{
    // Closing by the button or the close box: the check boxes are stored now.
    const modIniUtil::CIniWrite operation;
    // Each box is stored as "1" or "0", the two values InitData tells apart.
    modIniUtil::WriteToIni(
        helpsettings::kCenterPictures, chkAlwaysCenter[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    modIniUtil::WriteToIni(
        helpsettings::kCenterText, chkAlwaysCenter[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(result);
}
