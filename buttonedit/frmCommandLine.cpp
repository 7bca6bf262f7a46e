/*
 * Builds the read-only "Button Properties" dialog: locked line edits and a read-only tag box
 * placed in a four-column grid under right-aligned captions, with the item's picture and a painted
 * mark beside Position, and a Close button that rejects the dialog. The constructor builds
 * everything, then calls Form_Load to size and centre the window. Callers fill the public boxes
 * afterwards and pass the picture through setPicture.
 */
#include "buttonedit/frmCommandLine.h"

#include "buttonedit/lockedbox.h"

#include "services/defaultbutton.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A star on a blue disc: the picture came with the host, it is no file of the user's.
QPixmap internalMark()
{
    // A new pixmap's pixels start undefined, so it is filled transparent first and only the disc
    // and star become opaque.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    // Inset by half a pixel so the antialiased 15-pixel disc stays inside the 16-pixel square.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(QColor(255, 215, 0));
    // Ten points alternate between outer tips and inner corners, starting with the top tip at (8,
    // 2).
    const QPointF star[] = {
        {8, 2}, {9.6, 6.3}, {14, 6.3}, {10.4, 9}, {11.8, 13.5}, {8, 10.8}, {4.2, 13.5}, {5.6, 9}, {2, 6.3}, {6.4, 6.3}};
    p.drawPolygon(star, 10);
    return pm;
}

}  // namespace

frmCommandLine::frmCommandLine(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCommandLine"));
    setWindowTitle(designCaption());

    // Made without a parent: adding them to the grid gives them the dialog as parent.
    txtPosition = buttonedit::lockedLineEdit(nullptr, "txtPosition");
    txtIcon = buttonedit::lockedLineEdit(nullptr, "txtIcon");
    txtTooltip = buttonedit::lockedLineEdit(nullptr, "txtTooltip");
    txtCommand = buttonedit::lockedLineEdit(nullptr, "txtCommand");
    txtLeftClick = buttonedit::lockedLineEdit(nullptr, "txtLeftClick");
    txtRightClick = buttonedit::lockedLineEdit(nullptr, "txtRightClick");
    txtIconPath = buttonedit::lockedLineEdit(nullptr, "txtIconPath");
    txtLine = buttonedit::lockedLineEdit(nullptr, "txtLine");
    txtKey = buttonedit::lockedLineEdit(nullptr, "txtKey");
    txtIdx = buttonedit::lockedLineEdit(nullptr, "txtIdx");
    txtTag = new QPlainTextEdit;
    txtTag->setObjectName(QStringLiteral("txtTag"));
    txtTag->setReadOnly(true);
    buttonedit::lockBox(txtTag);

    picMissing = new QLabel;
    picMissing->setObjectName(QStringLiteral("picMissing"));
    picInternal = new QLabel;
    picInternal->setObjectName(QStringLiteral("picInternal"));
    picInternal->setToolTip(QStringLiteral("Official Icon"));
    picInternal->setPixmap(internalMark());
    // Fixed to its hint, the 16x16 mark, so the row of pictures does not stretch it.
    picInternal->setFixedSize(picInternal->sizeHint());
    picInternal->hide();

    cmdClose = new QPushButton(QStringLiteral("&Close"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Puts the caption in column 0 and the box in column 1, spanning three columns unless told
    // otherwise; each call uses the next row.
    const auto add = [&](const char* caption, QWidget* box, int span = 3) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(box, row, 1, 1, span);
        ++row;
    };
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(picMissing, 0, Qt::AlignTop);
    pictures->addWidget(picInternal, 0, Qt::AlignTop);
    pictures->addStretch();
    // Position takes only column 1, because the two pictures share this row in columns 2 and 3.
    grid->addWidget(new QLabel(QStringLiteral("Position:")), row, 0, Qt::AlignRight);
    grid->addWidget(txtPosition, row, 1);
    grid->addLayout(pictures, row, 2, 1, 2);
    ++row;
    add("Icon:", txtIcon);
    add("Tooltip:", txtTooltip);
    add("Command:", txtCommand);
    add("Left-Click:", txtLeftClick);
    add("Right-Click:", txtRightClick);
    add("Icon Path:", txtIconPath);
    add("[Line]:", txtLine);
    // Key and Idx share one row: Key's box sits in column 1, and Idx's caption and box sit in
    // columns 2 and 3.
    grid->addWidget(new QLabel(QStringLiteral("[Key]:")), row, 0, Qt::AlignRight);
    grid->addWidget(txtKey, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("[Idx]:")), row, 2, Qt::AlignRight);
    grid->addWidget(txtIdx, row, 3);
    ++row;
    add("[Tag]:", txtTag);
    grid->addWidget(cmdClose, row, 3, Qt::AlignRight);
    // With a 3:1 stretch, column 1 takes three quarters of any extra width and column 3 takes the
    // rest.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
    // Close is the cancel button, not a default one.
    services::setDefaultButton(*this);
    // Runs last, so the window is sized and centred only after the layout is complete.
    Form_Load();
}

void frmCommandLine::setPicture(const QImage& picture)
{
    picMissing->setPixmap(QPixmap::fromImage(picture));
    // A null picture gets a 0x0 label and takes no room; any other picture gets a label exactly
    // its size, for example 32x32.
    picMissing->setFixedSize(picture.isNull() ? QSize(0, 0) : picture.size());
}

void frmCommandLine::Form_Load()
{
    // The design size is kept in twips and converted to pixels one axis at a time.
    resize(services::pixelsX(7695), services::pixelsY(5145));
    modUtilPos::CenterFormInWorkArea(*this);
}
