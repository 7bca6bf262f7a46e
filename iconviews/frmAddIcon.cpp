/*
 * Builds the duplicate-name question as a tool window laid out in twips and turns the chosen
 * option into miReturn. The caller fills in the name and the existing picture through the setters
 * before showing the form. OK records 0 or 1 from the checked option and answers through
 * QuestionDialog; Cancel sets -1 and only hides the form.
 */
#include "iconviews/frmAddIcon.h"

#include "iconviews/dialogparts.h"

#include "services/twipsgeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace dialogparts;
using services::placeTwips;

frmAddIcon::frmAddIcon(QWidget* parent) : QuestionDialog(parent)
{
    makeToolWindow(*this, "frmAddIcon", QString(), 5235, 3525);
    picOld = pictureBox(this, QStringLiteral("picOld"));
    placeTwips(picOld, 315, 195, 240, 240);
    // Hidden until setOldPic gives it a picture, so without one the name box stands alone on the
    // first row.
    picOld->hide();
    txtIconName = lockedBox(this, "txtIconName");
    txtIconName->setFont(arial(12));
    // A placeholder that setIconName replaces.
    txtIconName->setText(QStringLiteral("Name"));
    placeTwips(txtIconName, 855, 195, 3510, 360);
    Text1[1] = staticText(this, QStringLiteral("Text1(1)"), QStringLiteral("An icon with this name already exists"),
        Qt::AlignLeft, 14.25, kDarkRed);
    placeTwips(Text1[1], 270, 690, 4920, 330);
    Text1[0] = staticText(this, QStringLiteral("Text1(0)"),
        QStringLiteral("Choose an option to overwrite the old icon:"), Qt::AlignLeft, 12);
    placeTwips(Text1[0], 285, 1350, 4920, 300);
    optQuestion[0] = option(
        this, QStringLiteral("optQuestion(0)"), QStringLiteral("Use new picture with existing command text."), 11.25);
    placeTwips(optQuestion[0], 270, 1875, 4935, 435);
    optQuestion[1] = option(
        this, QStringLiteral("optQuestion(1)"), QStringLiteral("Use new picture and new command text."), 11.25);
    placeTwips(optQuestion[1], 270, 2325, 4935, 435);
    // The second option starts checked, so OK pressed without a choice yields 1.
    optQuestion[1]->setChecked(true);
    cmdOK = button(this, "cmdOK", QStringLiteral("OK"));
    placeTwips(cmdOK, 1477, 3015, 825, 360);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"));
    placeTwips(cmdCancel, 2932, 3015, 825, 360);
    m_escapeButton = cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Runs last, once every control it may touch exists.
    Form_Load();
}

void frmAddIcon::Form_Load()
{
    QuestionDialog::Form_Load();
    // The answer is 0 after loading, before either button is pressed.
    miReturn = 0;
}

void frmAddIcon::setOldPic(const QImage& pic)
{
    picOld->show();
    picOld->setPicture(pic);
}

void frmAddIcon::setIconName(const QString& s) { txtIconName->setText(s); }

void frmAddIcon::cmdOK_Click()
{
    // Radio buttons sharing a parent are exclusive and one starts checked, so one branch normally
    // applies; with neither checked, miReturn keeps its earlier value.
    if (optQuestion[0]->isChecked())
        miReturn = 0;
    else if (optQuestion[1]->isChecked())
        miReturn = 1;
    answer(false);
}

void frmAddIcon::cmdCancel_Click()
{
    // Unlike OK, this gives no answer through QuestionDialog.
    miReturn = -1;
    // mbCancel stays as it is: True, as it was loaded.
    hide();
}
