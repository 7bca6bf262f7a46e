/*
 * Keeps the buttons of one icon bar in a vector of elements. Slot 0 is a template whose size and
 * place new elements copy, and slots 1 to m_buttonCount are the bar's places, each of which can
 * also carry a separator box. Filling (AddIcon, InsertButton and the SetButton2Other family) loads
 * the picture that a tag's BMPPATH names, writes POS and IDX marks into the tag, and shows or
 * drops the place's box; removal shifts the later places down one at a time. DropOnBar reads a
 * drag text's fields and picks a text-only, picture-only, copy or move drop. Changes end in
 * modelChanged(), which tells the attached view, and questions go through the hooks when set, or
 * else through the host's dialogs owned by questionOwner().
 */
#include "iconviews/IconBarModel.h"

#include "iconviews/modBitmap.h"
#include "iconviews/modFrmMainQuestions.h"
#include "iconviews/picturefile.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modFrmMainPaths.h"
#include "services/core/ButtonTag.h"
#include "services/core/foreignrecord.h"
#include "services/modPrompt.h"
#include "services/core/vbruntime.h"

#include <algorithm>

namespace {

// A place counts as a separator when its tag's BMP field or its tooltip equals this text exactly,
// case included; a drag's BMP is compared with it too.
const QString kSeparator = QStringLiteral("Separator");

// New elements start at the template's place and size; the design put the template
// buttons at 390 by 390 twips.
constexpr qint32 kTemplateSize = 390;
// The surface's border adds this much to the bar's thickness.
constexpr qint32 kBarBorder = 60;

QString number(qint64 n) { return QString::number(n); }

}  // namespace

// The template is loaded with its box, so element(0) returns it and loadElement always has a size
// and place to copy from m_el[0].
IconBarModel::IconBarModel()
{
    m_el.resize(1);
    IconBarElement& tmpl = m_el[0];
    tmpl.loaded = true;
    tmpl.width = kTemplateSize;
    tmpl.height = kTemplateSize;
    tmpl.sepLoaded = true;
    tmpl.sepWidth = kTemplateSize;
    tmpl.sepHeight = kTemplateSize;
}

IconBarModel::~IconBarModel() { CleanUp(); }

void IconBarModel::modelChanged()
{
    if (m_view)
        m_view->modelChanged();
}

QWidget* IconBarModel::questionOwner() const { return m_view ? m_view->questionOwner() : nullptr; }

// Rewrites the POS of every place for the new index: moving to bar 2 makes place 3's POS 202.
void IconBarModel::moveToBar(int index)
{
    m_barIndex = index;
    for (int i = 1; i <= m_buttonCount; ++i)
        setPos(i);
    modelChanged();
}

// With 20 and "Open" this reads "This IconBar is full (20 items)." followed by two line breaks and
// "The Open icon cannot be added"; InsertButton asks for no closing period, the other callers do.
QString IconBarModel::barFullText(qint16 maxButtons, const QString& name, bool period)
{
    return QStringLiteral("This IconBar is full (") + number(maxButtons) + QStringLiteral(" items).") + vb::vbCrLf
        + vb::vbCrLf + QStringLiteral("The ") + name + QStringLiteral(" icon cannot be added")
        + (period ? QStringLiteral(".") : QString());
}

// --- elements ---------------------------------------------------------------------------

const IconBarElement* IconBarModel::element(int i) const
{
    // Null stands for "no such element" throughout: a negative or too-large index and an unloaded
    // slot are treated alike.
    if (i < 0 || i >= int(m_el.size()) || !m_el[size_t(i)].loaded)
        return nullptr;
    return &m_el[size_t(i)];
}

// The const_cast only strips the const that element() added; the element lives in this model's
// non-const vector.
IconBarElement* IconBarModel::loadedElement(int i) { return const_cast<IconBarElement*>(element(i)); }

// Grows the vector as needed: loading slot 5 into a vector of size 2 makes it size 6, and slots 2
// to 4 stay unloaded. An element that is already loaded is returned untouched.
IconBarElement& IconBarModel::loadElement(int i)
{
    if (i >= int(m_el.size()))
        m_el.resize(size_t(i) + 1);
    IconBarElement& e = m_el[size_t(i)];
    if (!e.loaded) {
        // A new element copies the template's size and place and starts hidden.
        const IconBarElement& tmpl = m_el[0];
        e = IconBarElement();
        e.loaded = true;
        e.left = tmpl.left;
        e.top = tmpl.top;
        e.width = tmpl.width;
        e.height = tmpl.height;
    }
    return e;
}

// Slot 0 is never unloaded. Trailing unloaded slots are popped afterwards, so the vector ends at
// the last loaded slot and never shrinks below one entry.
void IconBarModel::unloadElement(int i)
{
    if (i < 1 || i >= int(m_el.size()))
        return;
    m_el[size_t(i)] = IconBarElement();
    while (m_el.size() > 1 && !m_el.back().loaded)
        m_el.pop_back();
}

// Drops only the box: the button at the place keeps its tag, picture and tooltip. The template's
// box is never touched.
void IconBarModel::unloadSeparator(int i)
{
    IconBarElement* e = loadedElement(i);
    if (i < 1 || !e)
        return;
    e->sepLoaded = false;
    e->sepVisible = false;
    e->sepTag.clear();
    e->sepBackColor = QColor();
}

// False when the place has no loaded box, so a colour is never stored for a box that is not there.
bool IconBarModel::setSeparatorBackColor(int i, const QColor& color)
{
    IconBarElement* e = loadedElement(i);
    if (i < 1 || !e || !e->sepLoaded)
        return false;
    e->sepBackColor = color;
    return true;
}

bool IconBarModel::IsSeparatorLoaded(qint16 a) const
{
    const IconBarElement* e = element(a);
    return e && e->sepLoaded;
}

bool IconBarModel::isSeparatorPlace(int i) const
{
    const IconBarElement* e = element(i);
    return e && (ButtonTag(e->tag).value(u"BMP") == kSeparator || e->toolTip == kSeparator);
}

// --- properties -------------------------------------------------------------------------

QImage IconBarModel::pGetImgPic(qint32 n) const
{
    // Any n outside 1 to ButtonCount, including the default 0, falls back to the current button.
    if (n < 1 || n > m_buttonCount)
        n = m_currentButton;
    const IconBarElement* e = element(n);
    return e ? e->picture : QImage();
}

QString IconBarModel::CurrentButtonKey() const { return ButtonTag(CurrentButtonTag()).value(u"KEY"); }

QString IconBarModel::CurrentButtonTag() const
{
    // A current button past the last place reads as an empty tag, and so as an empty KEY in
    // CurrentButtonKey.
    if (m_currentButton > m_buttonCount)
        return QString();
    const IconBarElement* e = element(m_currentButton);
    return e ? e->tag : QString();
}

plat::Status IconBarModel::setCurrentButtonTag(const QString& s)
{
    IconBarElement* e = loadedElement(m_currentButton);
    // Error 340 is returned, not raised, when the current button's slot is not loaded.
    if (!e)
        return plat::VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(m_currentButton));
    e->tag = s;
    modelChanged();
    return {};
}

// The template and separator places keep their tooltips, so a separator's "Separator" tooltip
// cannot be replaced here.
void IconBarModel::setCurrentButtonToolTip(const QString& s)
{
    IconBarElement* e = loadedElement(m_currentButton);
    if (!e || m_currentButton < 1 || isSeparatorPlace(m_currentButton))
        return;
    e->toolTip = s;
}

// The member pointer picks the template's width or height; buttons already placed keep their size,
// and only ResizeButtons changes them.
plat::Status IconBarModel::setTemplateSize(qint32 IconBarElement::*side, qint32 n)
{
    if (n < 0)
        return plat::VbError(plat::vbErrInvalidPropertyValue);
    m_el[0].*side = n;
    modelChanged();
    return {};
}

plat::Status IconBarModel::setButtonWidth(qint32 n) { return setTemplateSize(&IconBarElement::width, n); }
plat::Status IconBarModel::setButtonHeight(qint32 n) { return setTemplateSize(&IconBarElement::height, n); }

// Unlike setButtonWidth, this resizes every loaded button as well as the template, and resizes a
// box only where one is loaded. AlignButtons then lays the places out again with the new sizes.
plat::Status IconBarModel::ResizeButtons(qint32 width, qint32 height)
{
    if (width < 0 || height < 0)
        return plat::VbError(plat::vbErrInvalidPropertyValue);
    m_el[0].width = width;
    m_el[0].height = height;
    for (std::size_t i = 1; i < m_el.size(); ++i) {
        IconBarElement& e = m_el[i];
        if (!e.loaded)
            continue;
        e.width = width;
        e.height = height;
        if (e.sepLoaded) {
            e.sepWidth = width;
            e.sepHeight = height;
        }
    }
    AlignButtons();
    return {};
}

// --- layout -----------------------------------------------------------------------------

void IconBarModel::PositionButton(qint16 a)
{
    IconBarElement* e = loadedElement(a);
    if (!e || a < 1)
        return;
    switch (m_alignment) {
    case 1:
    case 2:
        e->left = (a - 1) * ButtonWidth();
        e->top = 0;
        break;
    case 3:
    case 4:
        e->left = 0;
        e->top = (a - 1) * ButtonHeight();
        break;
    default:
        break;
    }
}

// The box covers exactly the rectangle of the button at its place.
void IconBarModel::ShowSeparator(qint16 a)
{
    IconBarElement* e = loadedElement(a);
    // A place whose tag was made a separator after it was filled has no box to show.
    if (!e || a < 1 || !e->sepLoaded || !isSeparatorPlace(a))
        return;
    e->sepVisible = true;
    e->sepLeft = e->left;
    e->sepTop = e->top;
    e->sepWidth = e->width;
    e->sepHeight = e->height;
}

// The template's box is hidden after each pass, so only real places show a box.
void IconBarModel::AlignButtons()
{
    for (qint16 i = 1; i <= m_buttonCount; ++i) {
        PositionButton(i);
        ShowSeparator(i);
    }
    m_el[0].sepVisible = false;
    modelChanged();
}

// Returns the control's size in twips: a row's height, or a column's width, becomes the button
// size plus the border, for example 390 + 60 = 450. Alignment 0 sets the width but does not
// reposition anything.
QSize IconBarModel::ResizeLayout(const QSize& controlTwips)
{
    QSize size = controlTwips;
    switch (m_alignment) {
    case 0:
        size.setWidth(ButtonWidth() + kBarBorder);
        return size;
    case 1:
    case 2:
        size.setHeight(ButtonHeight() + kBarBorder);
        break;
    case 3:
    case 4:
        size.setWidth(ButtonWidth() + kBarBorder);
        break;
    default:
        return size;
    }
    // Runs over every slot up to the vector's end; PositionButton skips the unloaded ones.
    for (int i = 1; i < int(m_el.size()); ++i)
        PositionButton(qint16(i));
    modelChanged();
    return size;
}

// --- removal ----------------------------------------------------------------------------

IconBarState IconBarModel::state() const
{
    // A full snapshot that includes the template and the missing-picture list, which restoreState
    // puts back as a whole.
    return IconBarState{m_el, m_changed, m_buttonCount, m_currentButton, m_maxButtons, m_iconDir, m_bitmapDll,
        m_missingPics, m_iMissingPics};
}

void IconBarModel::restoreState(const IconBarState& state)
{
    m_el = state.elements;
    // An empty snapshot still leaves slot 0 in place, so index 0 stays valid.
    if (m_el.empty())
        m_el.resize(1);
    m_changed = state.changed;
    m_buttonCount = state.buttonCount;
    m_currentButton = state.currentButton;
    m_maxButtons = state.maxButtons;
    m_iconDir = state.iconDir;
    m_bitmapDll = state.bitmapDll;
    m_missingPics = state.missingPics;
    m_iMissingPics = state.iMissingPics;
    modelChanged();
}

// Keeps only the template; the button count is reset by Clear, not here.
void IconBarModel::CleanUp() { m_el.resize(1); }

void IconBarModel::Clear()
{
    CleanUp();
    m_buttonCount = 0;
    m_iMissingPics = 0;
    m_changed = true;
    modelChanged();
}

// Closes the gap by copying each later place down one. With four buttons, clearing 2 copies 3 into
// 2 and 4 into 3, unloads 4, and leaves a count of 3. An index past the count only drops a box
// left at that slot.
void IconBarModel::ClearButton(qint16 i)
{
    const qint16 n = m_buttonCount;
    if (i >= 1 && i <= n) {
        for (qint16 a = i; a <= n - 1; ++a) {
            unloadSeparator(a);
            SetButton2OtherButton(a, qint16(a + 1), false);
        }
        unloadElement(n);
        m_buttonCount = qint16(n - 1);
    } else if (i > n) {
        unloadSeparator(i);
    }
    // Keeps the current button inside the bar after it shrinks.
    if (m_buttonCount < m_currentButton)
        m_currentButton = m_buttonCount;
    m_changed = true;
    modelChanged();
}

// --- filling ----------------------------------------------------------------------------

void IconBarModel::setPos(int i)
{
    IconBarElement* e = loadedElement(i);
    if (e)
        ButtonTag::setIn(e->tag, u"POS", number(100 * m_barIndex + i - 1));
}

// The box takes the button's tag and the button is hidden, so the box is what shows at a separator
// place.
void IconBarModel::showSeparatorFor(int i)
{
    IconBarElement& e = m_el[size_t(i)];
    e.sepLoaded = true;
    e.sepTag = e.tag;
    e.visible = false;
    ShowSeparator(qint16(i));
}

// Looks first at the host-resolved file path, then through modBitmap in the picture library or
// icon folder by the tag's own path. The outcome says which source answered or why none did.
IconBarModel::Found IconBarModel::loadButtonPicture(
    const QString& filePath, const QString& bmpPath, QImage& picture, bool& fromLibrary)
{
    picture = QImage();
    // Loading an empty path gives a button without a picture, as the host's loader does.
    if (filePath.isEmpty())
        return Found::File;
    const plat::Result<QImage> file = iconviews::readPictureFile(filePath);
    if (file) {
        picture = file.value();
        return Found::File;
    }
    // Only a file that is not there sends the search on; one that is there but cannot be
    // read as a picture stands for the picture it should have held, so the library's
    // file fallback (which would read it again and report it) is not asked.
    const int err = file.error().number();
    if (err != plat::vbErrFileNotFound && err != plat::vbErrPathNotFound)
        return Found::Unreadable;
    m_picture1 = QImage();
    QImage scratch;
    // m_picture1 receives the library's picture and is copied out on success.
    if (modBitmap::bLoadDllPicForIconBarsToImage(m_bitmapDll, bmpPath, m_picture1, scratch, m_iconDir, fromLibrary)) {
        picture = m_picture1;
        return fromLibrary ? Found::Library : Found::IconFolder;
    }
    return Found::Nothing;
}

void IconBarModel::noteMissing(const QString& bmpPath)
{
    // The missing list joins the paths with CRLF, and the counter keeps pace with it.
    m_missingPics += bmpPath + vb::vbCrLf;
    ++m_iMissingPics;
}

void IconBarModel::AddIcon(const QString& idxPic, const QString& sTip, const QString& sTag, qint16* iPos)
{
    // A full bar shows the message and returns without adding a place or writing *iPos.
    if (m_buttonCount >= m_maxButtons) {
        modPrompt::msgBox(barFullText(m_maxButtons, ButtonTag(sTag).value(u"CMD"), true), modPrompt::vbCritical);
        return;
    }
    ++m_buttonCount;
    // Places are always appended; any other place would leave a gap in the bar.
    const qint16 place = m_buttonCount;
    if (iPos)
        *iPos = place;

    loadElement(place);
    bool missing = false;
    bool fromLibrary = false;
    QImage picture;
    QImage downPicture;
    // Matched case-insensitively; a separator place gets no picture at all.
    const bool separator = idxPic.toUpper() == QLatin1String("SEPARATOR");
    if (!separator) {
        const QString bmpPath = ButtonTag(sTag).value(u"BMPPATH");
        const QString filePath = modFrmMain::sTestCC2Path(modFrmMain::sReplacePoundOrDollar(bmpPath));
        const Found found = loadButtonPicture(filePath, bmpPath, picture, fromLibrary);
        // Both a lost file and an unreadable one get the Missing picture, a MISSING mark and DLL
        // 0.
        if (found == Found::Nothing || found == Found::Unreadable) {
            noteMissing(bmpPath);
            missing = true;
            fromLibrary = false;
            picture = iconviews::appPicture(QStringLiteral("Missing.gif"));
        }
        downPicture = picture;
    }

    IconBarElement& e = m_el[size_t(place)];
    e.toolTip = sTip;
    e.picture = picture;
    e.downPicture = downPicture;
    // The marks are appended even when the tag carries them already: the first one is
    // the one read, so a tag copied from another button keeps what it said.
    ButtonTag tag(sTag);
    if (missing)
        tag.append(u"MISSING", u"1");
    tag.append(u"DLL", fromLibrary ? u"1" : u"0");
    // IDX is replaced, unlike the appended marks, so it always names the place the button now
    // holds.
    tag.set(u"IDX", number(place));
    e.tag = tag.take();
    e.visible = true;
    // m_buttonCount equals place here, so the new button is laid out at the end.
    PositionButton(m_buttonCount);
    setPos(place);

    if (separator)
        showSeparatorFor(place);
    else
        unloadSeparator(place);
    modelChanged();
}

void IconBarModel::SetButton2OtherButtonText(
    qint16 iNew, const QString&, const QString& sTipSrc, const QString& sTagSrc, qint32, qint32)
{
    // The place must already be loaded, as MakeRoomAt leaves it; the first, fifth and sixth
    // parameters are not read.
    if (!loadedElement(iNew) || iNew < 1)
        return;
    const QString bmpPath = ButtonTag(sTagSrc).value(u"BMPPATH");
    // The picture the tag names, with the host folder put in as AddIcon does, so a
    // non-.bmp picture under "#" loads in the middle of the bar as well as at its end.
    const QString filePath = modFrmMain::sTestCC2Path(modFrmMain::sReplacePoundOrDollar(bmpPath));
    QImage picture;
    bool fromLibrary = false;
    ButtonTag tag(sTagSrc);
    const Found found = loadButtonPicture(filePath, bmpPath, picture, fromLibrary);
    // Only a picture found nowhere brings up a message box, and it leaves no MISSING mark or entry
    // in the missing list.
    if (found == Found::Nothing) {
        modPrompt::msgBox(
            QStringLiteral("IconBar Picture '") + bmpPath + QStringLiteral("' not found."), modPrompt::vbCritical);
        picture = iconviews::appPicture(QStringLiteral("Missing.gif"));
    } else if (found == Found::Unreadable) {
        // As AddIcon records it: the file is there, so the user learns of it from the
        // missing list rather than from a box in the middle of a drop.
        noteMissing(bmpPath);
        tag.append(u"MISSING", u"1");
        picture = iconviews::appPicture(QStringLiteral("Missing.gif"));
    }
    IconBarElement& e = m_el[size_t(iNew)];
    e.toolTip = sTipSrc;
    e.picture = picture;
    e.downPicture = picture;
    e.tag = tag.take();
    e.visible = true;
    setPos(iNew);
    if (isSeparatorPlace(iNew))
        showSeparatorFor(iNew);
    else
        unloadSeparator(iNew);
    modelChanged();
}

void IconBarModel::SetButton2OtherButton(qint16 iNew, qint16 iSource, bool)
{
    const IconBarElement* src = element(iSource);
    // The flag is ignored. Both places must hold loaded buttons.
    if (iNew < 1 || iSource < 1 || !loadedElement(iNew) || !src)
        return;
    const IconButtonData data{src->toolTip, src->picture, src->tag};
    const bool sourceBox = src->sepLoaded;
    SetButtonObject2OtherButton(iNew, data, false);
    // A separator copied from a place that had a box takes that box away from the source, so the
    // shift does not leave two boxes showing one separator.
    if (isSeparatorPlace(iNew) && sourceBox)
        unloadSeparator(iSource);
}

void IconBarModel::SetButtonObject2OtherButton(qint16 iNew, const IconButtonData& oSource, bool)
{
    IconBarElement* e = loadedElement(iNew);
    if (!e || iNew < 1)
        return;
    // The pressed picture is the source's normal picture, and POS is worked out for the new place
    // rather than taken from the source.
    e->toolTip = oSource.toolTip;
    e->picture = oSource.picture;
    e->downPicture = oSource.picture;
    e->tag = oSource.tag;
    e->visible = true;
    setPos(iNew);
    if (isSeparatorPlace(iNew))
        showSeparatorFor(iNew);
    else
        unloadSeparator(iNew);
    modelChanged();
}

void IconBarModel::MakeRoomAt(qint16 a)
{
    // Only places that already exist can be made room at; appending is the callers' job.
    if (a < 1 || a > m_buttonCount)
        return;
    qint16 last = 0;
    // An empty tag means an empty BMPPATH, which loadButtonPicture takes as a file with no
    // picture, so this blank place gets no MISSING mark.
    AddIcon(QStringLiteral("1"), QString(), QString(), &last);
    // Copies from the end backwards so nothing is overwritten before it is moved: with three
    // buttons and a = 2, place 4 takes 3 and then 3 takes 2. Place a keeps its old contents until
    // the caller fills it.
    for (qint16 b = m_buttonCount; b >= a + 1; --b) {
        if (isSeparatorPlace(b))
            unloadSeparator(b);
        SetButton2OtherButton(b, qint16(b - 1), false);
        IconBarElement* e = loadedElement(b);
        const IconBarElement* before = element(b - 1);
        if (!e || !before)
            continue;
        // The leading "0" makes an empty POS read as 0 rather than fail to parse.
        const double pos = vb::val(QStringLiteral("0") + ButtonTag(before->tag).value(u"POS")) + 1;
        ButtonTag::setIn(e->tag, u"POS", number(qint64(pos)));
        ButtonTag::setIn(e->tag, u"IDX", number(b));
    }
}

bool IconBarModel::InsertButton(qint16 iPos, const QString& idxPic, const QString& sTip, const QString& sTag)
{
    if (m_buttonCount >= m_maxButtons) {
        modPrompt::msgBox(barFullText(m_maxButtons, ButtonTag(sTag).value(u"BMP"), false), modPrompt::vbCritical);
        return false;
    }
    // A position past the end appends; a position below 1 inserts nothing and returns false.
    if (iPos > m_buttonCount) {
        AddIcon(idxPic, sTip, sTag);
        return true;
    }
    if (iPos < 1)
        return false;
    MakeRoomAt(iPos);
    SetButton2OtherButtonText(iPos, idxPic, sTip, sTag);
    return true;
}

bool IconBarModel::InsertButtonObject(qint16 iPos, const IconButtonData& btn)
{
    if (m_buttonCount >= m_maxButtons) {
        modPrompt::msgBox(barFullText(m_maxButtons, ButtonTag(btn.tag).value(u"CMD"), true), modPrompt::vbCritical);
        return false;
    }
    if (iPos > m_buttonCount) {
        // Appending passes the tooltip as the picture name, so a "Separator" tooltip makes a
        // separator. The picture is loaded again from the tag's BMPPATH, and btn.picture is not
        // used.
        AddIcon(btn.toolTip, btn.toolTip, btn.tag);
        return true;
    }
    if (iPos < 1)
        return false;
    MakeRoomAt(iPos);
    SetButtonObject2OtherButton(iPos, btn, false);
    return true;
}

// --- drag and drop ----------------------------------------------------------------------

QString IconBarModel::BarDragText() const
{
    // The text holds BAR, this bar's index, and IDX, the current button, then the button's own tag
    // fields, then SRC BAR.
    const IconBarElement* e = element(m_currentButton);
    ButtonTag text;
    text.append(u"BAR", number(m_barIndex)).append(u"IDX", number(m_currentButton));
    if (e)
        text.appendFields(e->tag);
    return text.append(u"SRC", u"BAR").take();
}

int IconBarModel::CheckBarDragOver(const QString& text, bool hasText, int effect)
{
    if (!hasText || text.isEmpty())
        return effect;
    // A drag whose SRC is ADD, in any case, is refused with effect 0; any other drag keeps the
    // effect it came with.
    if (ButtonTag(text).value(u"SRC").toUpper() == QLatin1String("ADD"))
        return 0;
    return effect;
}

bool IconBarModel::AcceptsBarDrag(const QString& text, bool hasText)
{
    return hasText && ButtonTag(text).namesPicture() && CheckBarDragOver(text, hasText, 1) != 0;
}

QImage IconBarModel::sourcePicture(
    const QString& src, const QString& bar, const QString& idx, const QString& unknownText, const QString& unknownTitle)
{
    // Only bar and pool sources have pictures. Any other source is logged with the given message
    // and title and yields a null image.
    if (src == QLatin1String("BAR") || src == QLatin1String("POOL")) {
        if (m_hooks.sourcePicture)
            return m_hooks.sourcePicture(src, bar, idx);
        return ownSourcePicture(src, bar, idx);
    }
    msgHandler().MessageAndLog(unknownText, modPrompt::vbCritical, unknownTitle);
    return QImage();
}

QImage IconBarModel::ownSourcePicture(const QString& src, const QString& bar, const QString& idx) const
{
    // Without the hook, only a button of this same bar is found; a pool source or another bar
    // yields a null image.
    if (src == QLatin1String("BAR") && bar == number(m_barIndex))
        return pGetImgPic(qint32(vb::val(idx)));
    return QImage();
}

bool IconBarModel::askToReplaceText(const QString& oldCmd, const QString& newCmd, const QString& oldTip,
    const QString& newTip, const QImage& oldPic, const QImage& newPic)
{
    // A hook set by the host takes the place of the host's standard question.
    if (m_hooks.askToReplaceText)
        return m_hooks.askToReplaceText(oldCmd, newCmd, oldTip, newTip, oldPic, newPic);
    return modFrmMain::bAskToReplaceText(oldCmd, newCmd, oldTip, newTip, oldPic, newPic, questionOwner());
}

bool IconBarModel::askToReplacePic(
    const QString& oldName, const QImage& oldPic, const QString& newName, const QImage& newPic)
{
    if (m_hooks.askToReplacePic)
        return m_hooks.askToReplacePic(oldName, oldPic, newName, newPic);
    return modFrmMain::bAskToReplacePic(oldName, oldPic, newName, newPic, questionOwner());
}

BarDropResult IconBarModel::DropOnBar(
    qint16 i, const QString& text, bool hasText, int effect, int shift, bool onSurface, bool fromOutside)
{
    BarDropResult r;
    r.effect = effect;
    // In multi-delete mode every drop is refused and the effect passes back unchanged.
    r.refused = gbMultiDeleteMode;
    if (gbMultiDeleteMode)
        return r;
    // The effect arrives scaled by ten and is rounded half to even: 20 gives 2 and 15 gives 2, but
    // 25 also gives 2.
    r.effect = int(vb::roundHalfEven(double(effect) / 10.0));
    r.refused = !hasText;
    if (!hasText || text.isEmpty())
        return r;

    const ButtonTag drag(text);
    if (!drag.namesPicture()) {
        r.effect = 0;
        r.refused = true;
        return r;
    }
    const QString src = drag.value(u"SRC").toUpper();
    const QString bar = drag.value(u"BAR");
    const QString idx = drag.value(u"IDX");
    const QString pos = drag.value(u"POS");
    const QString key = drag.value(u"KEY");
    const QString bmp = drag.value(u"BMP");
    const QString bmpPath = drag.value(u"BMPPATH");
    QString tip = drag.value(u"TIP");
    QString cmd = drag.value(u"CMD");
    const QString b = number(m_barIndex);
    // The POS a button dropped at place i would carry, for example 102 for bar 1 place 3.
    const QString p = number(100 * m_barIndex + i - 1);

    // Bar and position compare as text: a pool picture's drag has no BAR and must never
    // count as a button of bar 0. A record from outside is never one of this bar's buttons,
    // whatever numbers it carries: another run of the program numbers its own bars the same
    // way, and nothing here is where the record came from.
    const bool fromThisBar = !fromOutside && bar == b;
    // Dropping a button onto its own place changes nothing.
    if (fromThisBar && pos == p) {
        r.effect = 0;
        return r;
    }
    const bool draggedSeparator = bmp == kSeparator;
    // A picture-only (Shift) or text-only (Alt) drop changes only a button it lands on.
    const bool onButton = !onSurface && !draggedSeparator && element(i);
    if ((shift == 4 || shift == 1) && !onButton) {
        r.effect = 0;
        return r;
    }
    // When the source's parts need checking, the record may be refused outright or have its tip
    // and command rewritten before use.
    if (const int parts = foreignrecord::partsToCheck(src, fromOutside, shift)) {
        const foreignrecord::Verdict entered = foreignrecord::enter({key, bmp, bmpPath, tip, cmd}, parts);
        if (!entered.taken()) {
            r.effect = 0;
            r.refused = true;
            return r;
        }
        tip = entered.tip;
        cmd = entered.cmd;
    }

    ButtonTag newTag;
    newTag.append(u"BAR", b).append(u"IDX", number(i)).append(u"KEY", key).append(u"BMP", bmp).append(u"TIP", tip);
    newTag.append(u"CMD", cmd).append(u"POS", p).append(u"BMPPATH", bmpPath);

    // A text-only drop rewrites the target's CMD and TIP and keeps its picture; the old picture
    // shown in the question is the current button's.
    if (shift == 4) {
        r.effect = 0;
        const QString targetTag = element(i)->tag;
        const QString targetCmd = ButtonTag(targetTag).value(u"CMD");
        const QString targetTip = ButtonTag(targetTag).value(u"TIP");
        const QImage sourcePic = sourcePicture(
            src, bar, idx, QStringLiteral("Copy Text Only - Unknown Source!"), QStringLiteral("Copy Text"));
        const QImage targetPic = pGetImgPic();
        if (!askToReplaceText(targetCmd, cmd, targetTip, tip, targetPic, sourcePic))
            return r;
        IconBarElement* e = loadedElement(i);
        if (!e)
            return r;
        ButtonTag::setIn(e->tag, u"CMD", cmd);
        ButtonTag::setIn(e->tag, u"TIP", tip);
    } else if (shift == 1) {
        r.effect = 0;
        const IconBarElement* target = element(i);
        const QString targetTag = target->tag;
        const QImage targetPic = target->picture;
        const QImage sourcePic = sourcePicture(
            src, bar, idx, QStringLiteral("Copy Picture Only - Unknown Source!"), QStringLiteral("Copy Picture"));
        if (!askToReplacePic(ButtonTag(targetTag).value(u"BMP"), targetPic, bmp, sourcePic))
            return r;
        const QString targetTip = ButtonTag(targetTag).value(u"TIP");
        newTag.set(u"CMD", ButtonTag(targetTag).value(u"CMD")).set(u"TIP", targetTip);
        // The new picture goes in at i with the target's text, which pushes the old button to i +
        // 1, where it is then cleared.
        if (InsertButton(i, bmp, targetTip, newTag.text()))
            ClearButton(qint16(i + 1));
        r.effect = 0;
    } else if (!fromThisBar) {
        // A button from elsewhere is inserted with its KEY as the tooltip.
        if (!InsertButton(i, bmp, key, newTag.text()))
            r.effect = 0;
        else if (fromOutside)
            r.effect = std::min(r.effect, 1);  // a copy: the source's button never came here
    } else {
        // A move within the bar clears the source before inserting. The effect is then 0, so the
        // source's CompleteBarDrag does not clear a second time.
        if (r.effect == 2)
            ClearButton(qint16(vb::val(idx)));
        InsertButton(i, bmp, tip, newTag.text());
        r.effect = 0;
    }

    // Tells the view where the dropped element landed and whether it is a box, so it can give that
    // element the focus.
    r.completed = true;
    r.focusPlace = i;
    r.focusSeparator = draggedSeparator;
    m_changed = true;
    modelChanged();
    return r;
}

void IconBarModel::CompleteBarDrag(qint16 index, int effect)
{
    // Runs on the dragging bar after the drop: only a move (effect 2) removes the dragged button,
    // and never in multi-delete mode.
    if (gbMultiDeleteMode || effect != 2)
        return;
    ClearButton(index);
}
