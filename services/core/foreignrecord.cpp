#include "services/core/foreignrecord.h"

#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/commandlisttext.h"
#include "services/core/filetext.h"
#include "services/core/msgbox.h"
#include "services/core/pathtext.h"
#include "services/core/pictureline.h"
#include "services/core/tooltiptext.h"

namespace foreignrecord {

namespace {

Verdict refused(QString message, QString title)
{
    Verdict v;
    v.message = std::move(message);
    v.title = std::move(title);
    return v;
}

}  // namespace

Verdict judge(const Record& record, int parts)
{
    Verdict v;
    v.tip = record.tip;
    v.cmd = record.cmd;
    if (parts & Picture) {
        const std::pair<const QString*, const pathtext::LineForm*> names[]
            = {{&record.bmpPath, &pictureline::fileForm()}, {&record.bmp, &pictureline::nameForm()},
                {&record.key, &pictureline::nameForm()}};
        for (const auto& [name, form] : names) {
            if (!pathtext::firstUnheld(*name, *form).isEmpty())
                return refused(pathtext::refusalMessage(*name, pathtext::Kind::File, *form), filetext::refusalTitle());
        }
    }
    if (!(parts & Texts))
        return v;
    for (QString* text : {&v.tip, &v.cmd}) {
        const filetext::Entry entry = filetext::enter(*text);
        if (!entry.refused.isEmpty())
            return refused(filetext::refusalMessage(entry.refused), filetext::refusalTitle());
        *text = entry.text;
    }
    // Refused rather than left out: the tooltip would not be the one the other program
    // showed, and a drop, unlike typing, leaves the user no box to see it in before it is
    // written.
    if (tooltiptext::holdsEnd(v.tip))
        return refused(tooltiptext::endRefusal(), tooltiptext::endRefusalTitle());
    // The command scan takes both into the master command list, whose fields a backtick
    // separates: refused as the tooltip and command boxes refuse one.
    if (tooltiptext::holdsSeparator(v.tip))
        return refused(tooltiptext::separatorRefusal(), tooltiptext::endRefusalTitle());
    if (const QString refusal = commandlisttext::refusalOf(v.cmd, QStringLiteral("a command")); !refusal.isEmpty())
        return refused(refusal, filetext::refusalTitle());
    return v;
}

Verdict enter(const Record& record, int parts)
{
    Verdict v = judge(record, parts);
    if (!v.taken())
        msgHandler().Message(v.message, modPrompt::vbInformation, v.title);
    return v;
}

int partsFor(int shift) { return shift == 1 ? Picture : shift == 4 ? Texts : Whole; }

int partsToCheck(const QString& source, bool fromOutside, int shift)
{
    if (fromOutside)
        return partsFor(shift);
    // A holder picture's path was made here, never read from a file: it enters as a picture
    // from outside does. The holder has no texts to write.
    return source == QLatin1String("HOLD") ? partsFor(shift) & Picture : 0;
}

Verdict judgeDragText(const QString& text, int shift)
{
    const ButtonTag tag(text);
    if (!tag.namesPicture())
        return Verdict();
    return judge({tag.value(u"KEY"), tag.value(u"BMP"), tag.value(u"BMPPATH"), tag.value(u"TIP"), tag.value(u"CMD")},
        partsFor(shift));
}

}  // namespace foreignrecord
