#pragma once

#include <QIcon>
#include <QPixmap>

// The command builder's pictures, drawn here: the picture buttons' faces and the drag
// picture a grid row drag starts with (a grey arrowhead pointing left).
namespace builderpictures {

enum Picture { Add, Find, Filter, Help, ExclusionList, MenuFragment };

QIcon picture(Picture which);
QPixmap rowDragPicture();

}  // namespace builderpictures
