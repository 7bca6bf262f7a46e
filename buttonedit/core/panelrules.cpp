/*
 * Holds the Button Info panel's rules: which boxes an item may edit, what an edit changes and how
 * a command is stored and split between the command and right-click boxes. They also set which
 * characters the tooltip and right-click boxes refuse and how multi-delete rows are spelled. Each
 * function takes the panel's state as arguments and keeps none of its own.
 */
#include "buttonedit/core/panelrules.h"

#include "buttonedit/core/commandparts.h"

#include "services/core/tooltiptext.h"

#include <QStringList>

#include <algorithm>

namespace buttoninfo {

namespace {

const QLatin1String kSeparator("SEPARATOR");
const QLatin1String kMissing("MISSING");

bool is(const QString& s, QLatin1String upper) { return s.compare(upper, Qt::CaseInsensitive) == 0; }

}  // namespace

bool isEditablePool(qint16 pool) { return pool == 51 || pool == 52; }

// Every pool other than 51 and 52 gets the tag "CC2", which boxesFor locks.
QString poolTagFor(qint16 pool) { return isEditablePool(pool) ? QString() : QStringLiteral("CC2"); }

Boxes boxesForIcon(const QString& sIcon)
{
    return is(sIcon, kSeparator) || is(sIcon, kMissing) ? Boxes::Locked : Boxes::Editable;
}

Boxes boxesFor(bool bEnabled, Selected selected, const QString& sBmp, const QString& sPoolTag)
{
    if (!bEnabled)
        return Boxes::Disabled;
    // A bar button made from the holder's placeholder is a real button the user fills in;
    // the placeholder itself is not.
    const bool missingOk = selected == Selected::IconBar || !is(sBmp, kMissing);
    // A pool picture whose bitmap is "missing" is locked, while a bar button with it stays
    // editable. A separator bitmap or the CC2 pool tag locks either.
    if (missingOk && !is(sBmp, kSeparator) && !is(sPoolTag, QLatin1String("CC2")))
        return Boxes::Editable;
    return Boxes::Locked;
}

EditTarget editTarget(Selected selected, qint16 curPool)
{
    switch (selected) {
    case Selected::IconBar:
        return EditTarget::BarButton;
    case Selected::PoolView:
        return isEditablePool(curPool) ? EditTarget::PoolPicture : EditTarget::Nothing;
    case Selected::Holder:
    case Selected::None:
        break;
    }
    return EditTarget::Nothing;
}

QString commandToStore(bool fromRightClickBox, bool split, const QString& left, const QString& right)
{
    // An edit in the right-click box is joined even out of split mode.
    if (fromRightClickBox || split)
        return modFrmMain::JoinCommandParts(left, right);
    return left;
}

CommandBoxes commandBoxesFor(const QString& sCommand, bool split, const QString& keptCommand2)
{
    // A command that would not split back is shown whole in the command box, with an empty
    // right-click box and true in the last field.
    if (split && !modFrmMain::bSplitsBack(sCommand))
        return {sCommand, QString(), true};
    if (split)
        return {modFrmMain::sGetLeftClickCommandPart(sCommand), modFrmMain::sGetRightClickCommandPart(sCommand)};
    // Out of split mode the right-click box keeps the text it had.
    return {sCommand, keptCommand2};
}

namespace {

Refused tooltipRefusal(const QString& text, bool separatorToo)
{
    const bool end = tooltiptext::holdsEnd(text);
    const bool separator = separatorToo && tooltiptext::holdsSeparator(text);
    if (!end && !separator)
        return {text, QString(), QString()};
    // Every "]" goes, not only the first. When both checks fail, the two reasons are joined by a
    // line break under the end refusal's title.
    QString clean = text;
    QStringList why;
    if (end) {
        clean.remove(QLatin1Char(']'));
        why << tooltiptext::endRefusal();
    }
    if (separator) {
        clean.remove(commandlisttext::kSeparator);
        why << tooltiptext::separatorRefusal();
    }
    return {clean, why.join(QStringLiteral("\r\n")), tooltiptext::endRefusalTitle()};
}

}  // namespace

Refused refuseInTooltip(const QString& text) { return tooltipRefusal(text, true); }

Refused refuseEndInTooltip(const QString& text) { return tooltipRefusal(text, false); }

qsizetype keptBefore(const QString& text, const QString& clean, qsizetype at)
{
    // The characters taken out are left out wherever they stand, so walking both texts
    // together pairs each kept character with itself.
    qsizetype kept = 0;
    // Text "a]b", clean "ab" and at 2 give 1, because one kept character lies before position 2.
    for (qsizetype i = 0; i < std::min(at, text.size()) && kept < clean.size(); ++i) {
        if (text.at(i) == clean.at(kept))
            ++kept;
    }
    return kept;
}

Refused refuseInRightClick(const QString& text)
{
    const QString brace = modFrmMain::firstBrace(text);
    if (brace.isEmpty())
        return {text, QString(), QString()};
    QString clean = text;
    clean.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return {clean, modFrmMain::braceRefusal(brace), modFrmMain::braceRefusalTitle()};
}

}  // namespace buttoninfo

namespace buttoninfo {

QString multiDeleteItemForBar(const QString& sPos, const QString& sKey)
{
    QString p = sPos;
    // Positions of one or two characters are padded with zeros to three: "5" with key "ARC" gives
    // "005-ARC".
    if (p.size() == 1)
        p.prepend(QLatin1String("00"));
    else if (p.size() == 2)
        p.prepend(QLatin1Char('0'));
    return p + QLatin1Char('-') + sKey;
}

QString multiDeleteItemForPicture(qint32 index, const QString& sKey)
{
    QString n = QString::number(index);
    // Index 12 with key "tree" gives "0012-TREE"; five or more digits stay as they are.
    if (n.size() < 4)
        n.prepend(QString(4 - n.size(), QLatin1Char('0')));
    return n + QLatin1Char('-') + sKey.toUpper();
}

}  // namespace buttoninfo
