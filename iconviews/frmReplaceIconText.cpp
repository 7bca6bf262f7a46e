/*
 * Builds the Yes/No question for replacing a button's tip and command text. Four rows (old tip,
 * new tip, old command, new command) each hold a right-aligned caption, a small picture box and a
 * wide locked box, followed by the question and the two buttons. Local lambdas create and place
 * each row's parts and derive array-style object names. The old picture appears on both old rows
 * and the new one on both new rows, and Yes and No answer with false and true.
 */
#include "iconviews/frmReplaceIconText.h"

#include "iconviews/dialogparts.h"

#include "services/twipsgeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace dialogparts;
using services::placeTwips;

frmReplaceIconText::frmReplaceIconText(QWidget* parent) : QuestionDialog(parent)
{
    makeToolWindow(*this, "frmReplaceIconText", QStringLiteral("Copy Icon Button Text"), 8640, 2715);
    // Joins a base and an index, so "Text1" and 1 give "Text1(1)".
    const auto name = [](const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); };
    // The index picks the Text1 slot: slots 1 to 4 are row captions, and slot 0 is the question
    // set further down.
    const auto caption = [&](int i, const QString& text, double top) {
        Text1[i] = staticText(this, name("Text1", i), text, Qt::AlignRight, 12);
        // Right-aligned, it ends where the design ends it; its left end stays in the window.
        placeTwips(Text1[i], 0, top, 1740, 330);
    };
    const auto locked = [&](const char* objectName, double top) {
        QLineEdit* e = lockedBox(this, objectName);
        placeTwips(e, 2250, top, 6285, 360);
        return e;
    };
    const auto picture = [&](const char* base, int i, double left, double top) {
        PictureBox* p = pictureBox(this, name(base, i));
        placeTwips(p, left, top, 240, 240);
        return p;
    };
    caption(1, QStringLiteral("Old Tip"), 75);
    // Index 0 of each picture array sits on a tip row and index 1 on a command row, which is why
    // setOldPic and setNewPic fill both.
    picOld[0] = picture("picOld", 0, 1890, 90);
    txtOldTip = locked("txtOldTip", 30);
    caption(2, QStringLiteral("New Tip"), 525);
    picNew[0] = picture("picNew", 0, 1875, 540);
    txtNewTip = locked("txtNewTip", 480);
    caption(3, QStringLiteral("Old Command"), 1185);
    picOld[1] = picture("picOld", 1, 1875, 1200);
    txtOldCmd = locked("txtOldCmd", 1140);
    caption(4, QStringLiteral("New Command"), 1635);
    picNew[1] = picture("picNew", 1, 1875, 1650);
    txtNewCmd = locked("txtNewCmd", 1590);
    // The question shares the buttons' row and ends left of Yes, at 6060 twips against Yes at
    // 6465.
    Text1[0] = staticText(this, name("Text1", 0), QStringLiteral("Replace the old text with the new text?"),
        Qt::AlignHCenter, 14.25, kDarkRed);
    placeTwips(Text1[0], 45, 2235, 6015, 390);
    cmdOK = button(this, "cmdOK", QStringLiteral("Yes"));
    placeTwips(cmdOK, 6465, 2220, 825, 360);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("No"));
    placeTwips(cmdCancel, 7695, 2220, 825, 360);
    m_escapeButton = cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmReplaceIconText::setOldCmd(const QString& s) { txtOldCmd->setText(s); }
void frmReplaceIconText::setNewCmd(const QString& s) { txtNewCmd->setText(s); }
void frmReplaceIconText::setOldTip(const QString& s) { txtOldTip->setText(s); }
void frmReplaceIconText::setNewTip(const QString& s) { txtNewTip->setText(s); }

void frmReplaceIconText::setOldPic(const QImage& pic)
{
    picOld[0]->setPicture(pic);
    picOld[1]->setPicture(pic);
}

void frmReplaceIconText::setNewPic(const QImage& pic)
{
    picNew[0]->setPicture(pic);
    picNew[1]->setPicture(pic);
}

void frmReplaceIconText::cmdOK_Click() { answer(false); }

// No also answers, with true, rather than only hiding as frmAddIcon's Cancel does.
void frmReplaceIconText::cmdCancel_Click() { answer(true); }
