/*
 * Builds the Yes/No question that offers to replace one button picture with another. Two rows each
 * hold a caption, a picture box and a locked name box, followed by the question, a note and two
 * buttons, all placed in twips. The caller fills both rows through the four setters before showing
 * the form. Yes and No both answer through QuestionDialog::answer, with false and true
 * respectively.
 */
#include "iconviews/frmReplaceIconPic.h"

#include "iconviews/dialogparts.h"

#include "services/twipsgeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace dialogparts;
using services::placeTwips;

frmReplaceIconPic::frmReplaceIconPic(QWidget* parent) : QuestionDialog(parent)
{
    makeToolWindow(*this, "frmReplaceIconPic", QStringLiteral("Copy Icon Button Picture"), 4185, 3180);
    Text1[2] = staticText(this, QStringLiteral("Text1(2)"), QStringLiteral("Old Picture"), Qt::AlignRight, 12);
    placeTwips(Text1[2], 30, 345, 1440, 300);
    picOld = pictureBox(this, QStringLiteral("picOld"));
    // A 240-twip square that sizes itself to the picture it is given, growing from its top left
    // toward the name box.
    placeTwips(picOld, 1530, 375, 240, 240);
    txtOldPic = lockedBox(this, "txtOldPic");
    placeTwips(txtOldPic, 1875, 315, 2190, 360);
    Text1[3] = staticText(this, QStringLiteral("Text1(3)"), QStringLiteral("New Picture"), Qt::AlignRight, 12);
    placeTwips(Text1[3], 30, 1020, 1440, 300);
    picNew = pictureBox(this, QStringLiteral("picNew"));
    placeTwips(picNew, 1530, 1035, 240, 240);
    txtNewPic = lockedBox(this, "txtNewPic");
    placeTwips(txtNewPic, 1875, 990, 2190, 360);
    Text1[1] = staticText(this, QStringLiteral("Text1(1)"), QStringLiteral("Replace the old with the new?"),
        Qt::AlignHCenter, 14.25, kDarkRed);
    placeTwips(Text1[1], 180, 1620, 3855, 390);
    Text1[0] = staticText(this, QStringLiteral("Text1(0)"),
        QStringLiteral("(command text and tooltip will not change)"), Qt::AlignHCenter, 9.75);
    placeTwips(Text1[0], 195, 2115, 3855, 330);
    cmdOK = button(this, "cmdOK", QStringLiteral("Yes"));
    placeTwips(cmdOK, 982, 2625, 825, 360);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("No"));
    placeTwips(cmdCancel, 2437, 2625, 825, 360);
    m_escapeButton = cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmReplaceIconPic::setOldPicTxt(const QString& s) { txtOldPic->setText(s); }
void frmReplaceIconPic::setNewPicTxt(const QString& s) { txtNewPic->setText(s); }
// Unlike frmAddIcon's box, these are shown from the start; an empty picture leaves them blank at
// their placed size.
void frmReplaceIconPic::setOldPic(const QImage& pic) { picOld->setPicture(pic); }
void frmReplaceIconPic::setNewPic(const QImage& pic) { picNew->setPicture(pic); }

void frmReplaceIconPic::cmdOK_Click() { answer(false); }

// No answers rather than only hiding, so both buttons end the question the same way.
void frmReplaceIconPic::cmdCancel_Click() { answer(true); }
