#include "setspools/frmChooseMenu.h"

#include "services/drawnart.h"
#include "services/modHelp.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* note(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmChooseMenu::frmChooseMenu(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmChooseMenu"));
    setWindowTitle(QStringLiteral("Choose Pull-Down Menu System"));
    setFixedSize(QSize(services::pixelsX(4860), services::pixelsY(2895)));

    txtExplain[0] = note(this, "txtExplain(0)",
        QStringLiteral(
            "Each CC2 application (CC2, DD2, CD2, etc) has it's own pull-down menu structure, in addition to "
            "the IconBars."));
    services::placeTwips(txtExplain[0], 120, 90, 4620, 690);
    txtExplain[1] = note(
        this, "txtExplain(1)", QStringLiteral("Choose a pull-down menu system to associate with this IconBar Set.\n"));
    services::placeTwips(txtExplain[1], 120, 810, 4620, 465);

    fraSelectToolbarSet = new QGroupBox(this);
    fraSelectToolbarSet->setObjectName(QStringLiteral("fraSelectToolbarSet"));
    services::placeTwips(fraSelectToolbarSet, 120, 1290, 4620, 840);

    cmdOK = button(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    services::placeTwips(cmdOK, 1125, 2310, 1050, 375);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"));
    services::placeTwips(cmdCancel, 2265, 2310, 1050, 375);
    cmdHelp = button(this, "cmdHelp", QString());
    cmdHelp->setIcon(QIcon(art::helpBadge()));
    cmdHelp->setToolTip(QStringLiteral("Base Menus Help "));
    services::placeTwips(cmdHelp, 3405, 2310, 420, 375);

    connect(cmdOK, &QPushButton::clicked, this, &frmChooseMenu::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChooseMenu::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmChooseMenu::cmdHelp_Click);
    Form_Load();
}

void frmChooseMenu::Form_Load()
{
    giIconBarSet = 0;
    modUtilPos::CenterFormInWorkArea(*this);
    mbCancel = false;
}

// OK and Cancel only set the result and hide the dialog; the caller reads it.
void frmChooseMenu::cmdOK_Click()
{
    mbCancel = false;
    accept();
}

void frmChooseMenu::cmdCancel_Click()
{
    mbCancel = true;
    QDialog::reject();
}

void frmChooseMenu::reject() { cmdCancel_Click(); }

void frmChooseMenu::closeEvent(QCloseEvent* event)
{
    mbCancel = true;
    QDialog::closeEvent(event);
}

void frmChooseMenu::cmdHelp_Click()
{
    modHelp::RunHelp(QStringLiteral("Menu;Set"), QStringLiteral("Base Menu Structure"));
}
