#pragma once

#include <QString>

class ImageView;

// What the pool reader and the pool writer need of the main window: the pool view, the
// pool buttons' files, the status panels and the steps other parts of the window own (the
// custom pool chooser, the Button Info panel, the sort labels). The main window implements
// it; tests implement it over a bare pool view.
class PoolsWindow
{
public:
    // The pool view "PoolImageView"; nullptr while the window has none.
    virtual ImageView* poolImageView() = 0;
    // The file a pool button stands for (its ToolTipText): a full path, "Blank" or
    // "Combined Pool"; and setting it.
    virtual QString poolButtonFile(qint16 slot) const = 0;
    virtual void setPoolButtonFile(qint16 slot, const QString& file) = 0;
    // A status panel by its key ("PoolFile", "Misc").
    virtual void setPanelText(const QString& key, const QString& text) = 0;
    // The custom pool chooser: a full path; "CANCEL" when the user cancelled; "" when it
    // named no file for another reason.
    virtual QString sGetCustomIconPoolFile() = 0;
    // Whether the Button Info panel shows an icon bar button (its position box holds
    // text); the reader empties the panel otherwise (ClearButtonInfo).
    virtual bool buttonInfoShowsBarButton() const = 0;
    virtual void ClearButtonInfo() = 0;
    // The sort labels of the pool frame, ascending or descending.
    virtual void LoadSortLabels(bool bAscending) = 0;
    // True while another pool is inserted into the custom pool: the present pictures stay.
    virtual bool addPoolToPool() const = 0;
    // The option "Show Missing Icons on Load" of the Pools menu.
    virtual bool showMissingIconsOnLoadPool() const = 0;
    // The window behind a message is painted again (the splash window during start-up).
    virtual void repaintAfterMessage() = 0;

protected:
    ~PoolsWindow() = default;
};
