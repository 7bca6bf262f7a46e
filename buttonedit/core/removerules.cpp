/*
 * Turns a drag's tag text into what a drop on the trash removes, picks the arrow-key presses that
 * move focus after a removal, and builds the captions and question around it. trashRefusesDrag
 * decides at once from the source tag alone; trashDrop then reads the source, index and bar tags
 * and checks them before naming anything to remove. The other functions hold no state and depend
 * on no call order.
 */
#include "buttonedit/core/removerules.h"

#include "services/core/ButtonTag.h"

namespace removerules {

namespace {

// The SRC tag's value as written, without changing its case.
QString src(const QString& dragText) { return ButtonTag::valueIn(dragText, u"SRC"); }

// A number written as the program writes one: digits only, no sign or blanks.
bool plainNumber(const QString& text, qint32& out)
{
    // Nine digits at most (999999999) stay below the largest qint32, so toInt cannot overflow, and
    // with no sign allowed the result is never negative.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // out is only written when every character is a digit; on false the caller's value is left as
    // it was.
    out = text.toInt();
    return true;
}

}  // namespace

// The source is upper-cased before it is compared, so "hold" or "Add" is refused as well.
bool trashRefusesDrag(const QString& dragText, bool fromProgram)
{
    if (!fromProgram)
        return true;
    const QString s = src(dragText).toUpper();
    return s == QLatin1String("HOLD") || s == QLatin1String("ADD");
}

TrashDrop trashDrop(const QString& dragText, bool fromProgram, bool multiDelete, qint32 poolCount, int curPool)
{
    TrashDrop d;
    // In multi-delete mode, or for a drag from outside this run, the default TrashDrop (Nothing,
    // bar -1, index 0) is returned.
    if (multiDelete || !fromProgram)
        return d;
    const QString s = src(dragText);
    qint32 idx = 0;
    // A missing, signed or non-numeric IDX stops every kind of drop, pool drops included.
    if (!plainNumber(ButtonTag::valueIn(dragText, u"IDX"), idx))
        return d;
    if (s == QLatin1String("POOL")) {
        if (idx < 1 || idx > poolCount)
            return d;
        // Only pool 51 or 52 makes the drop a removal; in any other pool the picture is only
        // selected.
        d.kind = curPool == 51 || curPool == 52 ? TrashKind::RemovePicture : TrashKind::SelectPicture;
        d.index = idx;
        return d;
    }
    qint32 bar = -1;
    // SRC must be "BAR" exactly as written, and the bar a plain number of at most 7, which
    // plainNumber already keeps at 0 or more.
    if (s != QLatin1String("BAR") || !plainNumber(ButtonTag::valueIn(dragText, u"BAR"), bar) || bar > 7 || idx < 1)
        return d;
    d.kind = TrashKind::RemoveButton;
    d.bar = bar;
    d.index = idx;
    return d;
}

FocusMoves focusMovesAfterRemoval(bool separatorAtCur, bool removedSeparator, int cur)
{
    constexpr int kUp = 38;
    constexpr int kDown = 40;
    // With a separator at cur 1 focus goes Up twice; at cur 4 it goes Down three times (cur - 1);
    // with no separator and a plain button removed, no key is pressed.
    if (separatorAtCur)
        return cur == 1 ? FocusMoves{kUp, 2} : FocusMoves{kDown, cur - 1};
    if (removedSeparator)
        return {kUp, 1};
    return {};
}

QString clearBarQuestion(const QString& barName)
{
    return QStringLiteral("Do you want to clear the ") + barName + QStringLiteral(" IconBar?");
}

QString barPropertiesCaption(const QString& buttonToolTip) { return buttonToolTip + QStringLiteral(" Properties"); }

QString barRemoveCaption(const QString& buttonToolTip)
{
    return QStringLiteral("Remove ") + buttonToolTip + QStringLiteral(" From IconBar");
}

// The key is upper-cased: "tree" gives "TREE Properties".
QString poolPropertiesCaption(const QString& key) { return key.toUpper() + QStringLiteral(" Properties"); }

QString poolRemoveCaption(const QString& key)
{
    return QStringLiteral("Remove ") + key.toUpper() + QStringLiteral(" From Pool");
}

}  // namespace removerules
