#pragma once

#include "services/core/vbruntime.h"

#include "platform/screen.h"

#include <QStringView>

// The image view's conversions between pixels and twips and its reading of a tag's
// numbers, shared by the files the view is written in.
namespace imageviewunits {

inline double tppX() { return double(plat::twipsPerPixelX()); }
inline double tppY() { return double(plat::twipsPerPixelY()); }

// Pixels to twips, halves to even, as the host's conversions to whole numbers round.
inline qint32 pxToTwX(double px) { return vb::toInt32(px * tppX()); }
inline qint32 pxToTwY(double px) { return vb::toInt32(px * tppY()); }

inline qint32 valOf(QStringView s) { return vb::toInt32(vb::val(s)); }

}  // namespace imageviewunits
