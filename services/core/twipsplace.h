#pragma once

// A control's place in twips and whether it is shown, as the layouts of the main window's
// frames and of the command builder give it. A line (lineTop, linPool) is a place of height
// 0 whose width is its length. It stands below both so that each layout lives with the
// folder that owns its widgets and they still hand places to each other.
namespace services {

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool operator==(const Place& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height && visible == o.visible;
    }
    bool operator!=(const Place& o) const { return !(*this == o); }
};

}  // namespace services
