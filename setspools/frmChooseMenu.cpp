/*
 * Builds the base menu chooser. A fixed-size column holds two wrapped notes, the application
 * strip, and a row of OK, Cancel and Help buttons. Slot 0 is selected on load. buildSetStrip
 * builds and wires the strip; this file only moves the strip's frame into place and handles the
 * buttons. Form_Load clears mbCancel, and Cancel, Escape and the title-bar close set it again, so
 * the caller can tell OK from every other way out.
 */
#include "setspools/frmChooseMenu.h"

#include "setspools/DialogStrip.h"

#include "services/defaultbutton.h"
#include "services/drawnart.h"
#include "services/modHelp.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>

namespace {

// The label is centred at the top and wraps, so a long note breaks into lines instead of widening
// the dialog.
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
    return b;
}

}  // namespace

frmChooseMenu::frmChooseMenu(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmChooseMenu"));
    setWindowTitle(QStringLiteral("Choose Pull-Down Menu System"));

    txtExplain[0] = note(this, "txtExplain(0)",
        QStringLiteral(
            "Each CC2 application (CC2, DD2, CD2, etc) has it's own pull-down menu structure, in addition to "
            "the IconBars."));
    txtExplain[1] = note(
        this, "txtExplain(1)", QStringLiteral("Choose a pull-down menu system to associate with this IconBar Set.\n"));
    cmdOK = button(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdHelp = button(this, "cmdHelp", QString());
    cmdHelp->setIcon(QIcon(art::helpBadge()));
    cmdHelp->setToolTip(QStringLiteral("Base Menus Help "));

    // The texts wrap to the strip's width, and the dialog takes the size they all need.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(txtExplain[0]);
    column->addWidget(txtExplain[1]);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    row->addWidget(cmdHelp);
    row->addStretch();
    column->addLayout(row);
    buildSetStrip(*column);
    // buildSetStrip put the frame at index 0, above the notes. Taking it out and inserting it at 2
    // gives the order note 0, note 1, strip, button row.
    column->removeWidget(m_setStrip->fraSelectToolbarSet);
    column->insertWidget(2, m_setStrip->fraSelectToolbarSet);
    connect(cmdOK, &QPushButton::clicked, this, &frmChooseMenu::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChooseMenu::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmChooseMenu::cmdHelp_Click);
    services::setDefaultButton(*this, cmdOK);
    // Form_Load must come after buildSetStrip: UnClickAllOptSet goes through m_setStrip, which is
    // null until buildSetStrip creates it.
    Form_Load();
}

void frmChooseMenu::Form_Load()
{
    // This replaces the header's default of 51 (None), so the chooser opens on slot 0. It also
    // clears mbCancel, so only a later cancel path sets it.
    giIconBarSet = 0;
    modUtilPos::CenterFormInWorkArea(*this);
    mbCancel = false;
    UnClickAllOptSet(0);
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

// Escape arrives here, and routing it through cmdCancel_Click sets mbCancel just as the Cancel
// button does.
void frmChooseMenu::reject() { cmdCancel_Click(); }

void frmChooseMenu::closeEvent(QCloseEvent* event)
{
    // The title-bar close counts as a cancel, because Form_Load cleared the flag.
    mbCancel = true;
    QDialog::closeEvent(event);
}

void frmChooseMenu::cmdHelp_Click()
{
    modHelp::RunHelp(QStringLiteral("Menu;Set"), QStringLiteral("Base Menu Structure"));
}
