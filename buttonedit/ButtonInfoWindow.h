#pragma once

class IconBar;
class ImageView;

// What the Button Info panel needs of the main window: the eight bars, the pool view and
// the holder view, the quiet save of the current pool, and the few window states its
// handlers read. The main window implements it; tests implement it over bare controls.
class ButtonInfoWindow
{
public:
    // Bar 0-7; nullptr when the window has none.
    virtual IconBar* iconBar(int index) = 0;
    virtual ImageView* poolImageView() = 0;
    // The holder view beside the pool buttons; nullptr while the window has none.
    virtual ImageView* imageViewHolder() = 0;
    // modFrmMain.SaveCurrentPool: False when the write failed (it has been reported).
    virtual bool saveCurrentPool() = 0;
    // The brief strip under the pool view is shown: txtTag follows every edit.
    virtual bool briefStripVisible() const = 0;
    // frmMain.mbLoading.
    virtual bool loading() const = 0;
    // frmMain.AlignBars with True: the frames laid out again for the panel's new height.
    virtual void alignBars() = 0;

protected:
    ~ButtonInfoWindow() = default;
};
