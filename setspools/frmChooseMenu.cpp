#include "setspools/frmChooseMenu.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPushButton>

frmChooseMenu::frmChooseMenu(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChooseMenu"));
    setWindowTitle(QStringLiteral("Choose Base Menu"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    column->addLayout(row);
    buildSetStrip(*column);
    connect(cmdOK, &QPushButton::clicked, this, &frmChooseMenu::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChooseMenu::cmdCancel_Click);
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
    reject();
}
