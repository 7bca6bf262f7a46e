#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the message window and the About box, drawn here rather than shipped.
namespace art {

// Window icons of the message window, indexes 0 to 6: 0 none, 1 error, 2 question,
// 3 keyboard (the Commands List), 4 exclamation, 5 information, 6 document (notices).
inline constexpr int kMessageIconCount = 7;
QPixmap messageIcon(int index);

// The question badge (message icon 2), which the dialogs' help buttons also show.
QPixmap helpBadge();

enum class ButtonPicture { Close, Log, Save };
QPixmap buttonPicture(ButtonPicture which, int size);

// The About box's two pictures: a strip of icon bars over a picture pool, and a map.
QPixmap iconBarsPicture(QSize size);
QPixmap mapPicture(QSize size);

}  // namespace art
