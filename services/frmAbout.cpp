/*
 * Builds the About dialog, a fixed-size form with every label, picture and button placed in twips,
 * and fills it from the program's information. The constructor creates and places the widgets,
 * connects the buttons and installs the dialog as event filter on itself and on each child, then
 * calls Form_Load. Form_Load sets the texts, centres the form and only then fits the fonts,
 * because fitting measures each label's current text. The event filter sends key presses to
 * Form_KeyDown and left clicks on the three link labels to their handlers, which read their
 * targets from the INTERNET section of the ini. The Commands button runs a function that
 * setCommandsList stores once for all instances.
 */
#include "services/frmAbout.h"

#include "services/defaultbutton.h"
#include "services/core/appinfo.h"
#include "services/drawnart.h"
#include "services/modUtilPos.h"
#include "services/modHelp.h"
#include "services/core/modIniUtil.h"
#include "services/modMessage.h"
#include "services/modUtilWeb.h"
#include "services/twipsgeometry.h"
#include "services/core/vbkeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The same grey fills both the window and the button roles, so the buttons match the form.
const QColor kBackground(224, 224, 224);
// The ini section that all three link handlers read their targets from.
const QString kInternet = QStringLiteral("INTERNET");

// A font of the design's family and size, made smaller where a wider substitute would not
// fit the text into its box.
void fitFont(QLabel* label, const QString& family, double points, bool bold = false, bool underline = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    const QString text = label->text();
    // Each pass shrinks the font by 0.25 points, so a title at 20.25 that fits only at 18 takes
    // nine passes; at 6 points it stops even if the text still overflows.
    while (f.pointSizeF() > 6) {
        const QFontMetrics m(f);
        if (m.horizontalAdvance(text) <= label->width() - 2 && m.height() <= label->height())
            break;
        f.setPointSizeF(f.pointSizeF() - 0.25);
    }
    label->setFont(f);
}

// The design's button font is shrunk the same way: a wider substitute of Arial would
// otherwise cut a caption at the button's edges.
void fitButtonFont(QPushButton* b)
{
    QFont f = b->font();
    // This starts from the button's current font and needs the button's final width, so it must
    // run after placement; it keeps a margin of 8 pixels, while labels keep 2.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(b->text()) >= b->width() - 8)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    b->setFont(f);
}

// A picture that looks the same while the form is disabled (as the splash window is).
class PictureBox : public QWidget
{
public:
    using QWidget::QWidget;
    void setPicture(const QPixmap& picture)
    {
        m_picture = picture;
        update();
    }

protected:
    // The picture is drawn unscaled at the top left, which is why each picture is made at its
    // box's size.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_picture); }

private:
    QPixmap m_picture;
};

// The splash window disables the whole form; its texts must stay as they are.
void keepColoursWhenDisabled(QWidget* w)
{
    QPalette pal = w->palette();
    // Both disabled roles take the active window-text colour; txtVersion and txtEmailCaption,
    // which are disabled on their own, are left out of this and keep the dimmed look.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, QPalette::WindowText));
    w->setPalette(pal);
}

// The text can be selected with the mouse but not edited; every alignment is also centred
// vertically.
QLabel* textBox(QWidget* parent, const char* name, Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// These are plain labels, not rich-text links: the dialog's event filter handles their clicks, and
// Form_Load adds the underline.
QLabel* linkBox(QWidget* parent, const char* name, Qt::Alignment align, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(align | Qt::AlignVCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(pal);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // The design's font, which fitButtonFont may later shrink to fit the caption.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    b->setFont(f);
    return b;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    using services::placeTwips;
    setObjectName(QStringLiteral("frmAbout"));
    // A title bar, system menu and close button, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About..."));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    pal.setColor(QPalette::Button, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    // The design's size in twips is converted to pixels separately for each axis.
    setFixedSize(services::pixelsX(7590), services::pixelsY(5835));

    txtTitle = textBox(this, "txtTitle", Qt::AlignHCenter);
    placeTwips(txtTitle, 585, 75, 6420, 480);
    txtVersion = textBox(this, "txtVersion", Qt::AlignHCenter);
    placeTwips(txtVersion, 585, 555, 6420, 375);
    txtVersion->setEnabled(false);
    txtCopyright = textBox(this, "txtCopyright", Qt::AlignHCenter);
    placeTwips(txtCopyright, 585, 975, 6420, 285);

    txtWebsiteZRT = linkBox(this, "txtWebsiteZRT", Qt::AlignRight, QStringLiteral("Quorvane Web Site"));
    placeTwips(txtWebsiteZRT, 945, 1365, 2205, 285);
    txtEmailCaption = textBox(this, "txtEmailCaption", Qt::AlignRight);
    txtEmailCaption->setText(QStringLiteral("E-mail:"));
    txtEmailCaption->setEnabled(false);
    placeTwips(txtEmailCaption, 3390, 1365, 1065, 285);
    txtEmailZRT = linkBox(this, "txtEmailZRT", Qt::AlignLeft, QStringLiteral("Send us a note"));
    placeTwips(txtEmailZRT, 4470, 1365, 2250, 285);

    // The picture is made from the box's size, so placeTwips has to come first.
    auto* bars = new PictureBox(this);
    bars->setObjectName(QStringLiteral("picAbout"));
    placeTwips(bars, 98, 1845, 3495, 2925);
    bars->setPicture(art::iconBarsPicture(bars->size()));
    picAbout = bars;
    auto* map = new PictureBox(this);
    map->setObjectName(QStringLiteral("picMap"));
    placeTwips(map, 3728, 1845, 3765, 2925);
    map->setPicture(art::mapPicture(map->size()));
    picMap = map;

    txtTagline = textBox(this, "txtTagline", Qt::AlignHCenter);
    txtTagline->setText(QStringLiteral("A utility for use with Campaign Cartographer 2 by ProFantasy Ltd"));
    placeTwips(txtTagline, 293, 4965, 7005, 255);

    cmdAcknowledgements = button(this, "cmdAcknowledgements", QStringLiteral("Thanks"));
    placeTwips(cmdAcknowledgements, 165, 5340, 945, 375);
    cmdCommands = button(this, "cmdCommands", QStringLiteral("Commands"));
    placeTwips(cmdCommands, 1230, 5340, 1170, 375);
    txtWebsitePF = linkBox(this, "txtWebsitePF", Qt::AlignHCenter, QStringLiteral("ProFantasy Ltd"));
    placeTwips(txtWebsitePF, 2790, 5415, 2010, 285);
    cmdLegal = button(this, "cmdLegal", QStringLiteral("Legal"));
    placeTwips(cmdLegal, 5520, 5340, 900, 375);
    cmdOK = button(this, "cmdOK", QStringLiteral("Close"));
    placeTwips(cmdOK, 6540, 5340, 915, 375);
    // This runs after every button has been placed, because fitting depends on each button's
    // width.
    for (QPushButton* b : {cmdAcknowledgements, cmdCommands, cmdLegal, cmdOK})
        fitButtonFont(b);

    for (QLabel* l : {txtTitle, txtCopyright, txtTagline, txtWebsiteZRT, txtEmailZRT, txtWebsitePF})
        keepColoursWhenDisabled(l);

    // Escape and F1 also close the box, through Form_KeyDown.
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAcknowledgements, &QPushButton::clicked, this, [this] { cmdAcknowledgements_Click(); });
    connect(cmdCommands, &QPushButton::clicked, this, [this] { cmdCommands_Click(); });
    connect(cmdLegal, &QPushButton::clicked, this, [this] { cmdLegal_Click(); });
    services::setDefaultButton(*this);

    // Only the form and the children that exist at this point get the filter; a widget added later
    // would neither reach Form_KeyDown nor have its clicks handled.
    installEventFilter(this);
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);

    // Runs once from the constructor, after every widget it fills exists.
    Form_Load();
}

void frmAbout::Form_Load()
{
    const services::AppInfo& a = services::appInfo();
    modUtilPos::CenterFormInWorkArea(*this);
    const QString version = services::versionText();
    // The title becomes "About " followed by the product name, a space and the version text.
    setWindowTitle(QStringLiteral("About ") + a.productName + QLatin1Char(' ') + version);
    txtTitle->setText(a.productName);
    txtVersion->setText(QStringLiteral(" Version ") + version);
    txtCopyright->setText(a.copyright);

    // The tagline's text was set in the constructor; every other label's text was set just above,
    // before its font is fitted.
    const QString arial = QStringLiteral("Arial");
    fitFont(txtTitle, arial, 20.25, true);
    fitFont(txtVersion, arial, 15.75);
    fitFont(txtCopyright, arial, 11.25);
    fitFont(txtTagline, arial, 11.25);
    fitFont(txtEmailCaption, QStringLiteral("MS Sans Serif"), 8.25, true);
    for (QLabel* link : {txtWebsiteZRT, txtEmailZRT, txtWebsitePF})
        fitFont(link, arial, 9.75, false, true);

    // The Thanks button starts with the focus.
    cmdAcknowledgements->setFocus();
}

QString frmAbout::LegalNotice()
{
    const QString product = services::appInfo().productName;
    // The year comes from services::now(), so the notice always shows the current year.
    const QString year = QString::number(services::now().date().year());
    // Paragraphs are separated by one empty line written with CR LF pairs.
    const QString blank = QStringLiteral("\r\n\r\n");
    return product + QStringLiteral(" Copyright \u00a9 ") + year + QStringLiteral(" the Quorvane developers.") + blank
        + QStringLiteral("All rights reserved.") + blank + QStringLiteral("You may copy and pass on ") + product
        + QStringLiteral(" free of charge, as long as it is passed on whole and unchanged, together with this notice. "
                         "It may not be sold, nor bundled with anything that is sold, without the written permission "
                         "of its makers.")
        + blank + product
        + QStringLiteral(" is provided as is, without warranty of any kind, express or implied. You use it at your own "
                         "risk: any problem that arises from its use, such as lost or damaged menu files, is yours, "
                         "not its makers'. Keep backup copies of your files.")
        + blank
        + QStringLiteral("Questions, ideas and reports of problems are welcome through the web site and mail links of "
                         "the About box.");
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Disabled, as the splash window is, the form takes no keys.
    if (event->type() == QEvent::KeyPress && isEnabled()) {
        // Returning true consumes the key, so the widget it was meant for never sees it.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(vbkeys::keyCode(*key), vbkeys::shiftState(key->modifiers())))
            return true;
    } else if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A left release on a link label runs its handler, but the event is not consumed and still
        // goes on to the base filter.
        if (watched == txtWebsiteZRT)
            txtWebsiteZRT_Click();
        else if (watched == txtEmailZRT)
            txtEmailZRT_Click();
        else if (watched == txtWebsitePF)
            txtWebsitePF_Click();
    }
    // Every event that was not consumed above continues to the dialog's normal handling.
    return QDialog::eventFilter(watched, event);
}

// The shift state is ignored; true means the key was handled.
bool frmAbout::Form_KeyDown(int KeyCode, int /*Shift*/)
{
    // F1 closes the box rather than opening help.
    if (KeyCode == vbkeys::vbKeyEscape || KeyCode == vbkeys::vbKeyF1) {
        close();
        return true;
    }
    return false;
}

void frmAbout::cmdAcknowledgements_Click()
{
    modHelp::RunHelp(QStringLiteral("Overview"), QStringLiteral("Acknowledgements"));
}

namespace {

// A function-local static, so one stored function is shared by every About box; it stays empty
// until setCommandsList is called.
std::function<void()>& commandsList()
{
    static std::function<void()> show;
    return show;
}

}  // namespace

void frmAbout::setCommandsList(std::function<void()> show) { commandsList() = std::move(show); }

void frmAbout::cmdCommands_Click()
{
    // With no function stored, the button does nothing.
    if (commandsList())
        commandsList()();
}

void frmAbout::cmdLegal_Click()
{
    modMessage::MessageForm(
        LegalNotice(), QStringLiteral("Legal Disclaimer"), 6, true, true, false, QString(), 4800, 0, 1);
}

void frmAbout::txtWebsiteZRT_Click()
{
    // Reads the WebSiteZRT key of the INTERNET section, with an empty default.
    modUtilWeb::LaunchWebsite(modIniUtil::sGetStringFromIni(QStringLiteral("WebSiteZRT"), QString(), kInternet));
}

void frmAbout::txtEmailZRT_Click()
{
    // The mail page is a name relative to the program folder and is joined to it with a backslash.
    const QString page = modIniUtil::sGetStringFromIni(QStringLiteral("mailzrt"), QString(), kInternet);
    // Without a mail page there is nothing to open (not the program folder itself).
    modUtilWeb::LaunchWebsite(
        page.isEmpty() ? QString() : services::appInfo().programFolder + QLatin1Char('\\') + page);
}

void frmAbout::txtWebsitePF_Click()
{
    // Reads the WebSitePF key of the same section, again with an empty default.
    modUtilWeb::LaunchWebsite(modIniUtil::sGetStringFromIni(QStringLiteral("WebSitePF"), QString(), kInternet));
}
