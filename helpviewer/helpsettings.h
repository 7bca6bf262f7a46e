#pragma once

#include <QColor>
#include <QString>

// The [MAIN] settings of Lexovia.ini that the viewer's windows share.
namespace helpsettings {

inline const QString kCenterPictures = QStringLiteral("AlwaysCenterPictureObjects");
inline const QString kCenterText = QStringLiteral("AlwaysCenterTextObjects");
inline const QString kTextBackColor = QStringLiteral("TextBackColor");
inline const QString kTextForeColor = QStringLiteral("TextForeColor");
// &HE0E0E0, light grey.
inline constexpr qint32 kDefaultBackColor = 14737632;

// A Boolean text: "True"/"False" in any case, or a number, 0 meaning False; anything else
// reads False.
bool bBoolSetting(const QString& key, const QString& def = QStringLiteral("0"));
// A colour stored as decimal RGB text, red in the low byte.
qint32 nColorSetting(const QString& key, qint32 def);
QColor colorFromRgb(qint32 rgb);
// A folder and a file name joined by one backslash.
QString sJoinPath(const QString& folder, const QString& file);
qint32 rgbFromColor(const QColor& color);

}  // namespace helpsettings
