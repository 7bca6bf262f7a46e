#include "iconviews/ImageViewDrop.h"

#include "iconviews/dragprotocol.h"

#include "services/core/ButtonTag.h"

namespace ImageViewDrop {

QString sDragText(const QString& key, qint32 index, const QString& tag, const QString& controlName)
{
    ButtonTag text;
    text.append(u"KEY", key).append(u"IDX", QString::number(index)).appendFields(tag);
    text.append(u"SRC", controlName == QLatin1String("ImageViewHolder") ? u"HOLD" : u"POOL");
    return text.take();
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
    const ButtonTag drag(text);
    const QString k = drag.value(u"KEY");
    // Upper case for the separator, exact case for the placeholder: a picture really named
    // "Missing" may still be dropped. A text that names no picture (text or a file from
    // another program) gives the host nothing to take; taken on its way, it would select
    // each picture it passed.
    if (k.toUpper() == QLatin1String("SEPARATOR") || k == QLatin1String("MISSING") || !drag.namesPicture()) {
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
