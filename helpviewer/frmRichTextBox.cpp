/*
 * Shows one text topic read from the help source, either the Content field itself as rich text
 * (bLoadFromDB) or the RTF or plain-text file that field names (bLoadFromRtf). The constructor
 * builds the header, a toolbar with a find box and the read-only text box, then Form_Load lays
 * them out and restores the window's position. SetDimensions lays everything out again on each
 * resize, Form_Activate applies the stored background colour on each show and activation, and
 * SetForeColor applies the stored text colour after Options closes. Hidden font combo boxes follow
 * the selection's format through rtbText_SelChange.
 */
#include "helpviewer/frmRichTextBox.h"

#include "helpviewer/core/helpglobals.h"
#include "helpviewer/core/modMainCleanup.h"
#include "helpviewer/core/modMainHelpDB.h"
#include "helpviewer/core/modMainSettings.h"
#include "helpviewer/frmHelp.h"
#include "helpviewer/frmOptions.h"
#include "helpviewer/helpforms.h"
#include "helpviewer/helpkeys.h"
#include "helpviewer/helpsettings.h"
#include "helpviewer/modUtilPosViewer.h"

#include "grid/GridView.h"
#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/core/msgbox.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/rtf.h"
#include "services/twipsgeometry.h"

#include "platform/fileops.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Source tag handed to helpforms::backToList by this window's three list buttons.
const QString kTextSource = QStringLiteral("SRC:RTF");
const QString kNotFound = QStringLiteral("Could not find help topic ");
const QString kFromTop = QStringLiteral("Find From Top");
const QString kFromHere = QStringLiteral("Find From Here");
// The colour list's entries and their RGB values, red in the low byte.
const QStringList kColorNames{
    QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Magenta"), QStringLiteral("Red")};
constexpr qint32 kColorValues[] = {0, 0xFF0000, 0xFF00FF, 0xFF};

QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace

frmRichTextBox::frmRichTextBox(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmRichTextBox"));
    setWindowTitle(QStringLiteral("Quorvane Help Text"));
    setFont(arial(12));

    txtHeader = new QLineEdit(this);
    txtHeader->setObjectName(QStringLiteral("txtHeader"));
    txtHeader->setReadOnly(true);
    txtHeader->setFont(arial(14.25, true));
    services::placeTwips(txtHeader, 60, 15, 10620, 480);

    pnlRTB = new QFrame(this);
    pnlRTB->setObjectName(QStringLiteral("pnlRTB"));
    pnlRTB->setFrameShape(QFrame::StyledPanel);
    services::placeTwips(pnlRTB, 60, 450, 10620, 8070);
    pnlToolbar = new QFrame(pnlRTB);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    services::placeTwips(pnlToolbar, 15, 30, 10530, 405);

    // A checkable button used as a check box: checked searches from the top, unchecked from the
    // current selection.
    chkFromTop = new QPushButton(kFromTop, pnlToolbar);
    chkFromTop->setObjectName(QStringLiteral("chkFromTop"));
    chkFromTop->setCheckable(true);
    chkFromTop->setChecked(true);
    chkFromTop->setFont(arial(11.25));
    services::placeTwips(chkFromTop, 0, 0, 1755, 360);
    cmdFind = new QPushButton(QStringLiteral("Find"), pnlToolbar);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setFont(arial(11.25));
    services::placeTwips(cmdFind, 1770, 0, 690, 360);
    txtFind = new QLineEdit(pnlToolbar);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setFont(arial(11.25, true));
    txtFind->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFE1; color: #400000; }"));
    services::placeTwips(txtFind, 2475, 0, 8070, 390);

    rtbText = new QTextEdit(pnlRTB);
    rtbText->setObjectName(QStringLiteral("rtbText"));
    rtbText->setFont(arial(12, true));
    rtbText->setAcceptRichText(true);
    // Nothing typed is ever kept: the text is for reading and finding.
    rtbText->setReadOnly(true);
    rtbText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    services::placeTwips(rtbText, 0, 435, 10545, 7575);

    // The three font combo boxes stay hidden; rtbText_SelChange keeps them in step with the
    // selection's size, family and colour.
    cmbFontName = new QComboBox(this);
    cmbFontName->setObjectName(QStringLiteral("cmbFontName"));
    cmbFontSize = new QComboBox(this);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontColor = new QComboBox(this);
    cmbFontColor->setObjectName(QStringLiteral("cmbFontColor"));
    for (QComboBox* c : {cmbFontName, cmbFontSize, cmbFontColor})
        c->hide();

    cmdAllTopics = button("cmdAllTopics", QStringLiteral("&All Topics"), QStringLiteral("Show all topics"), 1380);
    cmdRelatedTopics
        = button("cmdRelatedTopics", QStringLiteral("&Related Topics"), QStringLiteral("Show related topics"), 1785);
    cmdBack = button("cmdBack", QStringLiteral("&Back"), QString(), 900);
    cmdOptions = button("cmdOptions", QStringLiteral("&Options"), QStringLiteral("Change help options"), 1035);
    cmdClose = button("cmdClose", QStringLiteral("&Close"), QString(), 960);

    connect(chkFromTop, &QPushButton::clicked, this, &frmRichTextBox::chkFromTop_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmRichTextBox::cmdFind_Click);
    connect(txtFind, &QLineEdit::returnPressed, this, &frmRichTextBox::cmdFind_Click);
    // Any edit to the find text makes the next search start from the top again.
    connect(txtFind, &QLineEdit::textChanged, this, [this] {
        chkFromTop->setChecked(true);
        chkFromTop->setText(kFromTop);
    });
    connect(rtbText, &QTextEdit::selectionChanged, this, &frmRichTextBox::rtbText_SelChange);
    connect(cmdAllTopics, &QPushButton::clicked, this, &frmRichTextBox::cmdAllTopics_Click);
    connect(cmdRelatedTopics, &QPushButton::clicked, this, &frmRichTextBox::cmdRelatedTopics_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmRichTextBox::cmdBack_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &frmRichTextBox::cmdOptions_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Every key the window previews goes straight to bWindowKey, with no Return case of its own as
    // the picture window has.
    new helpkeys::KeyPreview(*this, [this](int code, int shift) { return helpkeys::bWindowKey(*this, code, shift); });
    services::setDefaultButton(*this);

    setMinimumSize(services::pixelsX(6000), services::pixelsY(7000));
    resize(services::pixelsX(10740), services::pixelsY(8940));
    // Form_Load runs last because SetDimensions moves every widget built above.
    Form_Load();
}

QPushButton* frmRichTextBox::button(const char* name, const QString& caption, const QString& tip, double width)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->resize(services::pixelsX(width), services::pixelsY(360));
    return b;
}

void frmRichTextBox::Form_Load()
{
    // m_bLoading keeps resizeEvent from saving the position while the window is laid out and its
    // position restored.
    m_bLoading = true;
    m_bErr = false;
    SetHeaderText(QString());
    SetDimensions();
    modUtilPos::RestoreOrSaveFormPosition(*this, QString());
    Form_LoadComboBoxes();
    m_bLoading = false;
}

void frmRichTextBox::Form_LoadComboBoxes()
{
    cmbFontColor->addItems(kColorNames);
    cmbFontColor->setCurrentIndex(0);
    QStringList fonts = QFontDatabase::families();
    fonts.sort(Qt::CaseInsensitive);
    cmbFontName->addItems(fonts);
    // An empty font list leaves no entry chosen.
    cmbFontName->setCurrentIndex(fonts.isEmpty() ? -1 : 0);
    // Even sizes 8 to 72, 33 entries, with 10 preselected below.
    for (int size = 8; size <= 72; size += 2)
        cmbFontSize->addItem(QString::number(size));
    cmbFontSize->setCurrentText(QStringLiteral("10"));
}

void frmRichTextBox::SetHeaderText(const QString& sHeader) { txtHeader->setText(sHeader); }

// Opens the help source under sReader's name; bLoadFromRtf always uses it, bLoadFromDB only
// outside XML mode.
bool frmRichTextBox::bOpenContent(const QString& sReader) { return modMain::bOpenHelpSource(true, sReader); }

bool frmRichTextBox::bLoadFromDB()
{
    m_bErr = false;
    // Without the help database the text box keeps its old content and the call returns false.
    if (!modMain::bInitializeHelpDB()) {
        m_bErr = true;
        modMain::CloseHelpDB();
        return false;
    }
    bool result = false;
    // This reader logs under its database name in both modes.
    bool opened = false;
    if (gbUseXML) {
        // In XML mode the content file is opened as a recordset directly instead of through
        // bOpenContent.
        gsSql = modMain::sContentFile();
        qint32 nErr = 0;
        opened = gAdoRS->bOpenRS(
            gsSql, 256, true, false, 1, QStringLiteral("frmRichTextBox.bLoadFromDB:MDB"), 3, 0, true, nErr);
    } else {
        opened = bOpenContent(QStringLiteral("frmRichTextBox.bLoadFromDB"));
    }
    if (!opened) {
        msgHandler().LogMessage(QStringLiteral("Error loading item [frmRichTextBox.bLoadFromDB:MDB]"));
        m_bErr = true;
    } else {
        HelpRecordset& rs = *gAdoRS->mRS;
        rs.MoveFirst();
        // A missing key shows a critical message and sets m_bErr, yet result still becomes true
        // because the table did open; only an open failure returns false.
        if (!rs.FindForward(QStringLiteral("HelpContentKey"), ms_HelpContentKey)) {
            msgHandler().MessageAndLog(kNotFound + ms_HelpContentKey, modPrompt::vbCritical);
            m_bErr = true;
        } else {
            // Here the Content field itself holds the topic's rich text.
            rtf::setText(*rtbText->document(), rs.Fields(QStringLiteral("Content")));
        }
        result = true;
    }
    modMain::CloseHelpDB();
    return result;
}

bool frmRichTextBox::bLoadFromRtf()
{
    m_bErr = false;
    if (!modMain::bInitializeHelpDB()) {
        m_bErr = true;
        modMain::CloseHelpDB();
        return false;
    }
    const QString folder = modMain::sViewerSubFolder(modMain::helpkey::RTFDIR, QStringLiteral("RTFDir"));
    const QString source = QStringLiteral("frmRichTextBox.bLoadFromRtf");
    // A table that will not open is logged and ends the call with false and m_bErr set.
    if (!bOpenContent(source)) {
        msgHandler().LogMessage(QStringLiteral("Error loading from rtf file [") + source
            + (gbUseXML ? QStringLiteral(":XML]") : QStringLiteral(":MDB]")));
        m_bErr = true;
        modMain::CloseHelpDB();
        return false;
    }
    HelpRecordset& rs = *gAdoRS->mRS;
    rs.MoveFirst();
    QString caption;
    bool result = true;
    // A key not found sets m_bErr but keeps result true, so the title becomes just " help text"
    // with an empty caption.
    if (!rs.FindForward(QStringLiteral("HelpContentKey"), ms_HelpContentKey)) {
        msgHandler().MessageAndLog(kNotFound + ms_HelpContentKey, modPrompt::vbCritical);
        m_bErr = true;
    } else {
        // Here Content is a file name under the RTF folder, not the text itself.
        m_sFullPathToFile = helpsettings::sJoinPath(folder, rs.Fields(QStringLiteral("Content")));
        caption = rs.Fields(QStringLiteral("Caption"));
        const plat::Result<QByteArray> bytes = plat::readFile(m_sFullPathToFile);
        if (!bytes) {
            const plat::VbError& e = bytes.error();
            msgHandler().ErrorHandlerLog(e, source, QStringLiteral("File:") + m_sFullPathToFile);
            // These four errors, a file or path not found or access refused, also tell the user in
            // a message box. Every read error is logged, sets m_bErr and returns false with the
            // title left unchanged.
            if (e.number() == plat::vbErrFileNotFound || e.number() == plat::vbErrPathNotFound
                || e.number() == plat::vbErrPermissionDenied || e.number() == plat::vbErrPathFileAccess)
                msgHandler().Message(
                    QStringLiteral("Topic not found\r\n\r\nFile:") + m_sFullPathToFile, modPrompt::vbInformation);
            m_bErr = true;
            modMain::CloseHelpDB();
            return false;
        }
        // A file that is no RTF shows as plain text, as a rich-text box loads one.
        if (rtf::looksLikeRtf(bytes.value()))
            rtf::toTextDocument(rtf::parse(bytes.value()), *rtbText->document());
        else
            rtbText->setPlainText(QString::fromLatin1(bytes.value()));
    }
    setWindowTitle(caption + QStringLiteral(" help text"));
    modMain::CloseHelpDB();
    return result;
}

void frmRichTextBox::SetForeColor()
{
    const QColor color = helpsettings::colorFromRgb(helpsettings::nColorSetting(helpsettings::kTextForeColor, 0));
    // The colour is merged over the whole document, so fonts, sizes and other formats are kept.
    QTextCursor all(rtbText->document());
    all.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setForeground(color);
    all.mergeCharFormat(f);
    QTextCursor start(rtbText->document());
    // Puts the visible cursor at the start with no selection.
    rtbText->setTextCursor(start);
    // The header is a line edit, so its text colour goes through its palette.
    QPalette p = txtHeader->palette();
    p.setColor(QPalette::Text, color);
    txtHeader->setPalette(p);
}

void frmRichTextBox::Form_Activate()
{
    // Runs on each show and each activation, so a background chosen in Options takes effect when
    // this window is active again.
    modUtilPos::PositionFormWithinScreen(*this);
    const QColor back = helpsettings::colorFromRgb(
        helpsettings::nColorSetting(helpsettings::kTextBackColor, helpsettings::kDefaultBackColor));
    for (QWidget* w : {static_cast<QWidget*>(rtbText), static_cast<QWidget*>(txtHeader)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, back);
        w->setPalette(p);
    }
}

void frmRichTextBox::SetDimensions()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    modUtilPos::LockWindow(this, true);
    // Twips per pixel, at least 1 so pixels() never divides by zero.
    const int px = std::max<int>(gnTwipsPerPixelX, 1);
    const auto pixels = [px](double twips) { return int(twips / px); };
    const int w = width();
    // The header keeps the same margin on both sides, and the panel and toolbar take its width.
    const int headerWidth = w - 2 * txtHeader->x();
    txtHeader->resize(headerWidth, txtHeader->height());
    const int closeHeight = cmdClose->height();
    // A window 700 high, panel at y 30, Close 24 high and pixels(60) = 4 give a panel 700 - 30 -
    // 24 - 4 = 642 high; the max keeps a very short window from giving a negative height.
    const int panelHeight = std::max(height() - pnlRTB->y() - closeHeight - pixels(60), 0);
    pnlRTB->setGeometry(txtHeader->x(), pnlRTB->y(), headerWidth, panelHeight);
    // The bottom button row sits two pixels below the panel: Close at its right edge, Options just
    // left of Close, and All, Related and Back at fixed offsets from the left.
    const int buttonTop = pnlRTB->y() + panelHeight + 2;
    cmdClose->move(pnlRTB->x() + headerWidth - cmdClose->width(), buttonTop);
    cmdOptions->move(cmdClose->x() - cmdOptions->width() - services::pixelsX(15), buttonTop);
    cmdAllTopics->move(services::pixelsX(60), buttonTop);
    cmdRelatedTopics->move(services::pixelsX(1455), buttonTop);
    cmdBack->move(services::pixelsX(3255), buttonTop);
    // The text box fills the panel below the toolbar, again never below zero height.
    rtbText->setGeometry(0, rtbText->y(), headerWidth - 2, std::max(panelHeight - rtbText->y() - 2, 0));
    pnlToolbar->resize(headerWidth, pnlToolbar->height());
    chkFromTop->move(0, 0);
    cmdFind->move(chkFromTop->x() + chkFromTop->width() + 1, 0);
    txtFind->move(cmdFind->x() + cmdFind->width() + 1, 0);
    // The find box stretches to the toolbar's right edge less 5 pixels.
    txtFind->resize(std::max(pnlToolbar->width() - txtFind->x() - 5, 0), txtFind->height());
    if (isVisible())
        modUtilPos::PositionFormWithinScreen(*this);
    modUtilPos::LockWindow(this, false);
}

void frmRichTextBox::chkFromTop_Click() { chkFromTop->setText(chkFromTop->isChecked() ? kFromTop : kFromHere); }

void frmRichTextBox::cmdFind_Click()
{
    const QString find = txtFind->text();
    // From here starts one past the selection's start, so finding again moves on to the next hit:
    // a hit selected at 10 makes the next search begin at 11.
    const int start = chkFromTop->isChecked() ? 0 : rtbText->textCursor().selectionStart() + 1;
    const QTextCursor hit = rtbText->document()->find(find, start);
    // An empty find text or no hit only shows a message; the selection and the button stay as they
    // were.
    if (find.isEmpty() || hit.isNull()) {
        msgHandler().Message(QLatin1Char('<') + find + QStringLiteral("> not found"), modPrompt::vbInformation);
        return;
    }
    rtbText->setTextCursor(hit);
    // After a hit, the next Find continues from it.
    chkFromTop->setChecked(false);
    chkFromTop_Click();
}

void frmRichTextBox::rtbText_SelChange()
{
    const QTextCursor c = rtbText->textCursor();
    // The selection's formats: one value each, or none when the selection mixes them.
    std::optional<double> size;
    std::optional<QString> family;
    std::optional<QColor> color;
    bool mixedSize = false, mixedFamily = false, mixedColor = false;
    const auto note = [&](const QTextCharFormat& f) {
        // A format without its own size or family falls back to the text box's font.
        const double s = f.fontPointSize() > 0 ? f.fontPointSize() : rtbText->font().pointSizeF();
        const QStringList families = f.fontFamilies().toStringList();
        const QString fam = families.isEmpty() ? rtbText->font().family() : families.first();
        const QColor col = f.foreground().color();
        if (size && *size != s)
            mixedSize = true;
        if (family && *family != fam)
            mixedFamily = true;
        if (color && *color != col)
            mixedColor = true;
        size = s;
        family = fam;
        color = col;
    };
    if (!c.hasSelection()) {
        note(c.charFormat());
    } else {
        // Walks each block the selection touches and notes every fragment overlapping it, so a
        // selection across a 12-point and a 14-point fragment sets mixedSize.
        for (QTextBlock b = rtbText->document()->findBlock(c.selectionStart());
             b.isValid() && b.position() < c.selectionEnd(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (frag.position() + frag.length() > c.selectionStart() && frag.position() < c.selectionEnd())
                    note(frag.charFormat());
            }
    }
    // A mixed size leaves the size list as it was; a mixed family blanks the font name.
    if (size && !mixedSize)
        cmbFontSize->setCurrentText(QString::number(*size));
    cmbFontName->setCurrentText(family && !mixedFamily ? *family : QString());
    // The colour list changes only for one of its four exact values; any other colour leaves it as
    // it was.
    if (color && !mixedColor)
        for (int i = 0; i < kColorNames.size(); ++i)
            if (helpsettings::rgbFromColor(*color) == kColorValues[i])
                cmbFontColor->setCurrentIndex(i);
}

// which is 0 for All Topics, 1 for Related Topics and 2 for Back.
void frmRichTextBox::backToList(int which) { helpforms::backToList(*this, kTextSource, which); }

void frmRichTextBox::cmdAllTopics_Click() { backToList(0); }
void frmRichTextBox::cmdRelatedTopics_Click() { backToList(1); }
void frmRichTextBox::cmdBack_Click() { backToList(2); }

void frmRichTextBox::cmdOptions_Click()
{
    frmOptions options(this);
    modPrompt::showModal(options);
    // The foreground is applied again once Options closes; the background waits for Form_Activate.
    SetForeColor();
}

void frmRichTextBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetDimensions();
    // Every resize lays the window out again; the position is saved only once loading is over and
    // the window shows.
    if (!m_bLoading && isVisible())
        modUtilPos::SaveFormPosition(*this, QString());
}

void frmRichTextBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frmRichTextBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    // Gaining focus keeps the window on screen and applies the background again; losing it saves
    // the position.
    if (isActiveWindow())
        Form_Activate();
    else
        modUtilPos::SaveFormPosition(*this, QString());
}

void frmRichTextBox::closeEvent(QCloseEvent* event)
{
    // Closing always proceeds: the position is saved, then the help database closes and the viewer
    // cleans up.
    event->accept();
    modUtilPos::SaveFormPosition(*this, QString());
    modMain::CloseHelpDB();
    modMain::CleanupViewer(QStringLiteral("frmRichTextBox.Unload"));
}
