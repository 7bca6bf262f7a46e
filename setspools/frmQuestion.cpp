/*
 * Lays out the load-mode question at fixed twip positions: explanatory labels, three radio options
 * with the first one checked, and OK and Cancel. OK stores the index of the checked option in
 * miReturn, then answers through QuestionDialog.
 */
#include "setspools/frmQuestion.h"

#include "iconviews/dialogparts.h"

#include "services/twipsgeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace dialogparts;
using services::placeTwips;

frmQuestion::frmQuestion(QWidget* parent) : QuestionDialog(parent)
{
    // The client area is fixed at 3300 by 2880 twips. Every placeTwips below uses the same units;
    // the button row ends at 2385 + 375 = 2760.
    makeToolWindow(*this, "frmQuestion", QString(), 3300, 2880);

    QLabel* text = staticText(
        this, QStringLiteral("lblLoadAnd"), QStringLiteral("Load new IconBar Set and"), Qt::AlignLeft, 9.75);
    placeTwips(text, 195, 120, 2910, 285);
    optQuestion[0] = option(this, QStringLiteral("optQuestion(0)"), QStringLiteral("Clear current IconBar Set"), 9.75);
    placeTwips(optQuestion[0], 360, 435, 2745, 330);
    text = staticText(this, QStringLiteral("lblOr"), QStringLiteral("OR"), Qt::AlignHCenter, 14.25, kDarkRed);
    placeTwips(text, 195, 810, 2910, 390);
    text
        = staticText(this, QStringLiteral("lblLoadAt"), QStringLiteral("Load new IconBar Set at"), Qt::AlignLeft, 9.75);
    placeTwips(text, 195, 1245, 2910, 285);
    // All three options have this dialog as their parent, so Qt's default auto-exclusivity lets
    // only one be checked at a time.
    optQuestion[1] = option(this, QStringLiteral("optQuestion(1)"), QStringLiteral("Top"), 9.75);
    placeTwips(optQuestion[1], 360, 1560, 1185, 330);
    optQuestion[2] = option(this, QStringLiteral("optQuestion(2)"), QStringLiteral("Bottom"), 9.75);
    placeTwips(optQuestion[2], 1650, 1560, 1455, 330);
    text = staticText(this, QStringLiteral("lblExisting"), QStringLiteral("of existing set."), Qt::AlignLeft, 9.75);
    placeTwips(text, 195, 1935, 2910, 285);
    optQuestion[0]->setChecked(true);

    cmdOK = button(this, "cmdOK", QStringLiteral("OK"));
    placeTwips(cmdOK, 465, 2385, 1050, 375);
    // Return from the options answers with the chosen one.
    m_defaultButton = cmdOK;
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"));
    placeTwips(cmdCancel, 1785, 2385, 1050, 375);
    m_escapeButton = cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Cancel only hides: mbCancel stays True, as loaded.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { hide(); });
    Form_Load();
}

void frmQuestion::Form_Load()
{
    QuestionDialog::Form_Load();
    // Resets miReturn to 0, the index of the option checked at construction.
    miReturn = 0;
}

void frmQuestion::cmdOK_Click()
{
    // The first checked option wins. If none is checked, miReturn keeps its earlier value.
    for (qint16 i = 0; i < 3; ++i) {
        if (optQuestion[i]->isChecked()) {
            miReturn = i;
            break;
        }
    }
    answer(false);
}
