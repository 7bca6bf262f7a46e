#include "iconviews/ImageView.h"

#include "iconviews/imageviewunits.h"
#include "iconviews/modBitmap.h"
#include "iconviews/picturefile.h"

#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modUtilFile.h"
#include "services/core/vbruntime.h"
#include "services/modFrmMainPaths.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"

#include <QLocale>

#include <algorithm>

// Adding pictures to the view: one at a time, or a pool's list together.

using namespace imageviewunits;

namespace {

const QString kCrLf2 = vb::vbCrLf + vb::vbCrLf;

// A whole number's digits, written without a heap allocation.
class Digits
{
public:
    explicit Digits(qint64 n)
    {
        const bool negative = n < 0;
        quint64 u = negative ? quint64(0) - quint64(n) : quint64(n);
        qsizetype at = std::size(m_buf);
        do {
            m_buf[--at] = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (negative)
            m_buf[--at] = u'-';
        m_view = QStringView(m_buf + at, std::size(m_buf) - at);
    }
    QStringView view() const { return m_view; }

private:
    char16_t m_buf[21];
    QStringView m_view;
};

}  // namespace

bool ImageView::bAddIcon(const QString& sBmpPath, const QString& sTip, const QString& sCmd, const QString& sKey,
    const QString& sBmp, bool bSelect, bool bSorted)
{
    const QString expanded = modFrmMain::sReplacePoundOrDollar(sBmpPath);
    if (refusedAsTooLarge(expanded, modUtilFile::nFileSize(expanded)))
        return false;

    SetImageHighlight(false, -1);
    appendIcon(sBmpPath, sTip, sCmd, sKey, sBmp, addingWidthTw());
    SetMaxToViewableRows();

    const qint32 n = m_model.count();
    if (bSelect)
        SelectImage(n);
    if (bSorted)
        BubbleSort(1, n, mbDescending);
    SetImageHighlight(true, -1);
    return true;
}

qint32 ImageView::AddIcons(const std::vector<NewIcon>& icons)
{
    // The files of a stretch are sized first and its records made after. One picture at a
    // time, the few hundred bytes of work each record takes waited on memory and code that
    // the file system's look-up had just pushed out of the caches, and cost more than the
    // look-up itself. A stretch is small enough to keep its sizes on the stack.
    constexpr size_t kStretch = 256;
    constexpr qint64 kFailed = -2;  // sized with an error other than "not found"
    qint64 sizes[kStretch];
    std::vector<plat::VbError> failures;
    qint32 added = 0;
    for (size_t from = 0; from < icons.size(); from += kStretch) {
        const size_t to = std::min(icons.size(), from + kStretch);
        failures.clear();
        for (size_t i = from; i < to; ++i) {
            const plat::Result<qint64> n = plat::fileLength(modFrmMain::sReplacePoundOrDollar(icons[i].bmpPath));
            if (n) {
                sizes[i - from] = n.value();
            } else if (modUtilFile::isNotFound(n.error())) {
                sizes[i - from] = -1;
            } else {
                sizes[i - from] = kFailed;
                failures.push_back(n.error());
            }
        }

        // The width is measured again after a message box, which lets other work run.
        bool remeasure = true;
        qint32 usable = 0;
        auto failure = failures.cbegin();
        for (size_t i = from; i < to; ++i) {
            const NewIcon& icon = icons[i];
            qint64 size = sizes[i - from];
            if (size < -1 || size > glMaxFileSize) {
                // The user sees the pool as it stands while a box is up.
                SetMaxToViewableRows();
                remeasure = true;
                const QString expanded = modFrmMain::sReplacePoundOrDollar(icon.bmpPath);
                if (size == kFailed)
                    size = modUtilFile::nFileSize(*failure++, expanded);
                if (refusedAsTooLarge(expanded, size))
                    continue;
            }
            if (remeasure) {
                usable = addingWidthTw();
                remeasure = false;
            }
            SetImageHighlight(false, -1);
            appendIcon(icon.bmpPath, icon.tip, icon.cmd, icon.key, icon.bmp, usable);
            SetImageHighlight(true, -1);
            ++added;
        }
        SetMaxToViewableRows();
    }
    return added;
}

bool ImageView::refusedAsTooLarge(const QString& expanded, qint64 size)
{
    if (size <= glMaxFileSize)
        return false;
    const QString pool = (giCurPool >= 0 && giCurPool < kPoolSlots) ? gsPoolName[size_t(giCurPool)] : QString();
    msgHandler().Message(expanded + kCrLf2 + QStringLiteral("at ")
            + QLocale(QLocale::English, QLocale::UnitedStates).toString(size)
            + QStringLiteral(" bytes this file is too large,") + kCrLf2
            + QStringLiteral("and will not be added to the pool.") + kCrLf2 + QStringLiteral("Manually Remove:")
            + kCrLf2 + QStringLiteral("Right-click the ") + pool + QStringLiteral(" icon,") + kCrLf2
            + QStringLiteral("Choose 'Open mnu File'."),
        modPrompt::vbExclamation, QStringLiteral("File Is Too Large"));
    SetImageHighlight(true, -1);
    return true;
}

qint32 ImageView::addingWidthTw() const
{
    // Measured from the scroll bar whether it shows or not, so a growing pool keeps room
    // for the bar it is about to need.
    return vb::toInt32((mbScrollBarKeptHidden ? viewportWidthTw() : double(scrollBarLeftTw())) - tppX());
}

void ImageView::appendIcon(const QString& sBmpPath, const QString& sTip, const QString& sCmd, const QString& sKey,
    const QString& sBmp, qint32 usable)
{
    const qint32 lastIndex = m_model.count();
    const QString& lastTag = m_model.tag(lastIndex);
    const imagelayout::NextPlace place = imagelayout::nextPlace(m_grid, usable, m_model.at(lastIndex).left,
        valOf(ButtonTag::storedValueIn(lastTag, u"ROW")), valOf(ButtonTag::storedValueIn(lastTag, u"COL")), mlColumns);
    const qint32 row = place.row;
    mlColumns = place.columns;

    const qint32 n = lastIndex + 1;
    m_model.appendFromTemplate();
    qint32 top = 0;
    if (row != 1) {
        const qint32 above = std::max(n - mlColumns, 0);
        top = vb::toInt32(double(m_model.imageTop(above)) + m_grid.imageHeight + m_grid.spaceV);
    }
    m_model.setImagePos(n, place.left, top);

    QString bmp = sBmp;
    if (bmp.isEmpty()) {
        // The file's name after the last "\" and before its last "." (none when the "."
        // comes first), read in place.
        QStringView name = sBmpPath;
        const qsizetype slash = name.lastIndexOf(QLatin1Char('\\'));
        if (slash >= 0)
            name = name.mid(slash + 1);
        if (sBmpPath.contains(QLatin1Char('.'))) {
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            name = dot <= 0 ? QStringView() : name.left(dot);
        }
        bmp = name.size() == sBmpPath.size() ? sBmpPath : name.toString();
    }
    const QString key = sKey.isEmpty() ? bmp : sKey;
    const QString tip = sTip.isEmpty() ? bmp : sTip;

    const QStringView flag = iconviews::mayBeLibraryName(sBmpPath) && modBitmap::bFindBmpInDll(msBitmapDll, bmp)
        ? QStringView(u"1")
        : QStringView(u"0");

    // Built into room of its size, and ten more for the "MISSING:0;" an exchange adds, so
    // the pool's first sort rewrites the tag where it is instead of in new memory.
    const Digits idx(n);
    const Digits rowText(row);
    const Digits colText(place.col);
    const struct {
        QStringView name;
        QStringView value;
    } fields[] = {{u"IDX", idx.view()}, {u"KEY", key}, {u"TIP", tip}, {u"CMD", sCmd}, {u"ROW", rowText.view()},
        {u"COL", colText.view()}, {u"BMP", bmp}, {u"BMPPATH", sBmpPath}, {u"DLL", flag}};
    qsizetype tagSize = 0;
    for (const auto& f : fields)
        tagSize += f.name.size() + f.value.size() + 2;
    ButtonTag tag;
    tag.reserve(tagSize + 10);
    for (const auto& f : fields)
        tag.append(f.name, f.value);
    QString text = tag.take();
    m_model.setTag(n, std::move(text));

    ImageRecord& e = m_model.at(n);
    if (m_grid.labels) {
        // No gap after the image here, unlike the full layout's one pixel.
        m_model.setLabelPos(n, e.left + m_grid.imageWidth, m_model.imageTop(n));
        e.labelWidth = m_grid.labelWidth;
        e.labelHeight = m_model.at(0).height;
    }
    e.caption = bmp;
    mlRows = row;
}
