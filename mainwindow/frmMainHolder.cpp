#include "mainwindow/frmMainHolder.h"

#include "iconviews/ImageView.h"
#include "iconviews/picturefile.h"
#include "services/core/globals.h"
#include "services/modHelp.h"

#include <QPushButton>

frmMainHolder::frmMainHolder(QWidget* fraPool) : QObject(fraPool)
{
    ImageViewHolder = new ImageView(fraPool);
    // Its name makes its drags "SRC:HOLD;".
    ImageViewHolder->setObjectName(QStringLiteral("ImageViewHolder"));
    // Pictures only: a name beside each would not fit the holder's width.
    ImageViewHolder->setbShowLabels(false);
    // Nothing handles a drop on the holder, so none is offered.
    ImageViewHolder->setDragToAllowed(false);
    // The window keeps the holder's scroll bar hidden, a wheel turn still scrolls it; its
    // pictures fill the whole width.
    ImageViewHolder->KeepScrollBarHidden(true);

    cmdHelpIconPool = new QPushButton(QStringLiteral("?"), fraPool);
    cmdHelpIconPool->setObjectName(QStringLiteral("cmdHelpIconPool"));
    cmdHelpIconPool->setToolTip(QStringLiteral("Pools Help"));
    cmdHelpIconPool->setFocusPolicy(Qt::ClickFocus);
    connect(cmdHelpIconPool, &QPushButton::clicked, this,
        [] { modHelp::RunHelp(QStringLiteral("Pool"), QStringLiteral("IconBar Pool")); });
}

frmMainHolder::~frmMainHolder() = default;

QList<frmMainHolder::Item> frmMainHolder::holderItems(const QString& appPicsFolder, const QString& iconDir)
{
    QList<Item> items = {{QStringLiteral("Separator"), appPicsFolder + QStringLiteral("\\Separator.gif")},
        {QStringLiteral("Missing"), appPicsFolder + QStringLiteral("\\Missing.gif")}};
    for (int k = 0; k <= 9; ++k)
        items.append({QStringLiteral("Proxy%1").arg(k), iconDir + QStringLiteral("\\Proxy%1.bmp").arg(k)});
    return items;
}

void frmMainHolder::SetupHolder()
{
    ImageView& holder = *ImageViewHolder;
    // Filled again when the host folder is found later: the pictures of the folder that
    // was missing go.
    holder.ClearAllImages();
    holder.VisibleScrollBar(false);
    for (const Item& item : holderItems(iconviews::appPicsFolder(), gsCC2IconDir))
        holder.bAddIcon(item.path, QString(), QString(), item.key, item.key);
    holder.LoadAndShowVisibleImages();
    holder.VisibleScrollBar(false);
}
