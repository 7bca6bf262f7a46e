#include "setspools/core/PoolDrop.h"

#include "services/core/ButtonTag.h"
#include "services/core/foreignrecord.h"
#include "services/core/msgbox.h"

#include <QLocale>

namespace pooldrop {

DropFields DropFields::read(const QString& text)
{
    const ButtonTag t(text);
    DropFields f;
    f.src = t.value(u"SRC").toUpper();
    f.key = t.value(u"KEY");
    f.bmp = t.value(u"BMP");
    f.bmpPath = t.value(u"BMPPATH");
    f.tip = t.value(u"TIP");
    f.cmd = t.value(u"CMD");
    f.idx = t.value(u"IDX");
    f.bar = t.value(u"BAR");
    return f;
}

bool DropFields::namesPicture() const { return ButtonTag::namesPicture(key, bmp, bmpPath); }

Kind kindOf(int shift)
{
    switch (foreignrecord::partsFor(shift)) {
    case foreignrecord::Picture:
        return Kind::ReplacePicture;
    case foreignrecord::Texts:
        return Kind::CopyText;
    default:
        return Kind::Plain;
    }
}

namespace {

Decision refuse(const QString& text, const QString& title, int style)
{
    Decision d;
    d.step = Step::Refuse;
    d.text = text;
    d.title = title;
    d.style = style;
    return d;
}

Decision step(Step s, qint32 target)
{
    Decision d;
    d.step = s;
    d.target = target;
    return d;
}

Decision decideStep(const DropFields& drop, int shift, const PoolState& pool)
{
    // A drop that names no picture (text or a file from another program) would add a
    // nameless picture and write a line of nothing into the pool file, or, as a text-only
    // drop, empty the selected picture's texts after an "Unknown Source" box; the view
    // refuses such a drag on its way, and a drop of one does nothing.
    if (!drop.namesPicture())
        return Decision();
    // Exact case: a picture really named "separator" in lower case is an ordinary one.
    if (drop.bmp == QLatin1String("Separator"))
        return refuse(QStringLiteral("'Separator' can't be added to a Pool"), QStringLiteral("Can't Drop"),
            modPrompt::vbExclamation);
    if (drop.bmp == QLatin1String("Missing"))
        return refuse(QStringLiteral("'Missing' can't be added to a Pool"), QStringLiteral("Can't Drop"),
            modPrompt::vbExclamation);

    switch (kindOf(shift)) {
    case Kind::ReplacePicture:
        // Refused whichever picture is selected: the pool would hold the key twice.
        if (pool.found > 0)
            return refuse(drop.key + QStringLiteral(" already exists in this pool"),
                drop.src == QLatin1String("POOL") ? QStringLiteral("Can't Copy Icon From Pool to Pool")
                                                  : QStringLiteral("Can't Copy Icon"),
                modPrompt::vbInformation);
        // Nothing selected: there is no picture to replace, and no other may change.
        if (pool.selected < 1)
            return Decision();
        return step(Step::AskReplacePicture, pool.selected);
    case Kind::CopyText: {
        if (pool.selected < 1)
            return Decision();
        const QString k = pool.selectedKey.toUpper();
        if (k == QLatin1String("SEPARATOR"))
            return refuse(QStringLiteral("Can't overwrite the SEPARATOR icon."), QString(), modPrompt::vbInformation);
        if (k == QLatin1String("MISSING"))
            return refuse(QStringLiteral("Can't overwrite the MISSING icon."), QString(), modPrompt::vbInformation);
        return step(Step::AskReplaceText, pool.selected);
    }
    case Kind::Plain:
        break;
    }
    if (drop.src == QLatin1String("POOL"))
        return Decision();
    if (pool.found > 0)
        return step(Step::AskOverwrite, pool.found);
    return step(Step::Add, 0);
}

}  // namespace

Decision decide(const DropFields& drop, int shift, const PoolState& pool)
{
    Decision d = decideStep(drop, shift, pool);
    d.tip = drop.tip;
    d.cmd = drop.cmd;
    if (d.step == Step::Nothing || d.step == Step::Refuse)
        return d;
    // Each step that writes comes from one shift state, so what it writes is what that
    // state writes of a record.
    const int parts = foreignrecord::partsToCheck(drop.src, drop.fromOutside, shift);
    if (parts == 0)
        return d;
    const foreignrecord::Verdict entered
        = foreignrecord::judge({drop.key, drop.bmp, drop.bmpPath, drop.tip, drop.cmd}, parts);
    if (!entered.taken())
        return refuse(entered.message, entered.title, modPrompt::vbInformation);
    d.tip = entered.tip;
    d.cmd = entered.cmd;
    return d;
}

QString tagWithText(const QString& tag, const QString& tip, const QString& cmd)
{
    return ButtonTag(tag).set(u"TIP", tip).set(u"CMD", cmd).take();
}

QString addIconsDropText(const QString& name, const QString& path)
{
    ButtonTag t;
    t.append(u"KEY", name).append(u"TIP", u"").append(u"SRC", u"Add").append(u"BMP", name).append(u"BMPPATH", path);
    return t.take();
}

QString nameWithoutExtension(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? file : file.left(dot);
}

QString tooLargeText(const QString& folder, const QString& file, qint64 size)
{
    // Digit grouping as the host's number format writes it, whatever the user's locale.
    const QString bytes = QLocale(QLocale::English, QLocale::UnitedStates).toString(size);
    return folder + QLatin1Char('\\') + file + QStringLiteral("\r\n\r\nat ") + bytes
        + QStringLiteral(" bytes this file is too large, and will not be added to the pool.");
}

}  // namespace pooldrop
