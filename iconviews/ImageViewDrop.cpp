#include "iconviews/ImageViewDrop.h"

#include "iconviews/dragprotocol.h"

#include "services/core/modUtil_2.h"

namespace ImageViewDrop {

QString sDragText(const QString& key, qint32 index, const QString& tag, const QString& controlName)
{
    const QString source
        = controlName == QLatin1String("ImageViewHolder") ? QStringLiteral("SRC:HOLD;") : QStringLiteral("SRC:POOL;");
    return QStringLiteral("KEY:") + key + QStringLiteral(";IDX:") + QString::number(index) + QLatin1Char(';') + tag
        + source;
}

bool CanAcceptDrop(bool bMultiDeleteMode, bool bDragToAllowed, const QMimeData* data, int& effect)
{
    if (bMultiDeleteMode)
        return false;
    bool hasText = false;
    const QString text = iconviews::dragprotocol::dragText(data, &hasText);
    if (!bDragToAllowed || !hasText) {
        effect = 0;
        return false;
    }
    const QString k = modUtil_2::sGetKeyValue(text, QStringLiteral("KEY"));
    // Upper case for the separator, exact case for the placeholder: a picture really named
    // "Missing" may still be dropped.
    if (k.toUpper() == QLatin1String("SEPARATOR") || k == QLatin1String("MISSING")) {
        effect = 0;
        return false;
    }
    return true;
}

bool bRaisesDrop(bool bMultiDeleteMode, bool bDragToAllowed, const QMimeData* data, int& effect)
{
    return !bMultiDeleteMode && CanAcceptDrop(bMultiDeleteMode, bDragToAllowed, data, effect);
}

}  // namespace ImageViewDrop
