#pragma once

#include <QObject>

class ImageView;
class QPushButton;
class QWidget;

// The right end of the pool frame's header: the holder view "ImageViewHolder", twelve
// fixed pictures to drag onto the bars (the separator, the missing-picture placeholder and
// the ten proxies of the host's icon folder), and the Pools help button "cmdHelpIconPool".
// The frame layout places both; a click on a holder picture goes to the Button Info panel.
class frmMainHolder : public QObject
{
    Q_OBJECT
public:
    // Both are made in the pool frame.
    explicit frmMainHolder(QWidget* fraPool);
    ~frmMainHolder() override;

    ImageView* ImageViewHolder;
    QPushButton* cmdHelpIconPool;

    // frmMain.SetupHolder: fills the holder with the items of its table, in table order.
    void SetupHolder();

    // The holder's items: key (also the bitmap name) and picture file, in table order, for
    // the program folder's picture folder and the host's icon folder.
    struct Item {
        QString key;
        QString path;
    };
    static QList<Item> holderItems(const QString& appPicsFolder, const QString& iconDir);
};
