/*
 * Loads and shows one picture topic: bLoadFromPicture looks the topic key up in the help source,
 * reads the picture file the record names and sets the caption, then ResizeForm fits the window
 * around the picture. ResizeForm calls MoveControlsForNarrowForm and then
 * MoveControlsForVeryNarrowForm as the picture gets too narrow for one button row. The buttons go
 * back to the topic list through helpforms::backToList, and the window saves its position when it
 * loses focus, closes or is laid out again while shown.
 */
#include "helpviewer/frmPicture.h"

#include "helpviewer/core/helpglobals.h"
#include "helpviewer/core/modMainCleanup.h"
#include "helpviewer/core/modMainHelpDB.h"
#include "helpviewer/core/modMainSettings.h"
#include "helpviewer/frmHelp.h"
#include "helpviewer/helpforms.h"
#include "helpviewer/helpkeys.h"
#include "helpviewer/helpsettings.h"
#include "helpviewer/modUtilPosViewer.h"

#include "grid/GridView.h"
#include "services/core/CMessageHandler.h"
#include "services/core/vbkeys.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include "platform/fileops.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const QString kPictureSource = QStringLiteral("SRC:PIC");
const QString kMissing = QStringLiteral("Missing.Bmp");
// A help picture is a screen's worth at most; anything larger is no picture of ours.
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

// The picture of a file, or the error: 53 for a file that is not there, 481 for one that is
// no picture.
plat::Result<QImage> readPicture(const QString& winPath)
{
    const plat::Result<QByteArray> bytes = plat::readFile(winPath, kMaxPictureBytes);
    if (!bytes)
        return bytes.error();
    QImage image;
    // A file that reads but does not decode, or decodes to a null image, counts as no picture.
    if (!image.loadFromData(bytes.value()) || image.isNull())
        return plat::VbError(plat::vbErrInvalidPicture);
    return image;
}

}  // namespace

frmPicture::frmPicture(QWidget* parent) : QWidget(parent, Qt::Window)
{
    m_bLoading = true;
    setObjectName(QStringLiteral("frmPicture"));
    // Its size follows the picture: no maximise button, no sizing frame.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);
    picContainer = new QLabel(this);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    services::placeTwips(picContainer, 210, 60, 5430, 4560);
    cmdAllTopics = button("cmdAllTopics", QStringLiteral("&All"), QStringLiteral("Show all topics"), 495);
    cmdRelatedTopics
        = button("cmdRelatedTopics", QStringLiteral("&Related"), QStringLiteral("Show related topics"), 900);
    cmdBack = button("cmdBack", QStringLiteral("&Back"), QString(), 750);
    cmdClose = button("cmdClose", QStringLiteral("&Close"), QString(), 735);
    connect(cmdAllTopics, &QPushButton::clicked, this, &frmPicture::cmdAllTopics_Click);
    connect(cmdRelatedTopics, &QPushButton::clicked, this, &frmPicture::cmdRelatedTopics_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmPicture::cmdBack_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    new helpkeys::KeyPreview(*this, [this](int code, int shift) { return Form_KeyDown(code, shift); });

    resize(services::pixelsX(6270), services::pixelsY(5205));
    m_bErr = false;
    modUtilPos::RestoreOrSaveFormPosition(*this, QString());
    m_bLoading = false;
}

QPushButton* frmPicture::button(const char* name, const QString& caption, const QString& tip, double width)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    b->setFont(f);
    b->setAutoDefault(false);
    b->resize(services::pixelsX(width), services::pixelsY(360));
    return b;
}

bool frmPicture::bLoadFromPicture()
{
    m_bErr = false;
    // With no help database the window keeps its old picture and title and the call returns false.
    if (!modMain::bInitializeHelpDB()) {
        m_bErr = true;
        modMain::CloseHelpDB();
        return false;
    }
    // Path and caption start on the missing picture, so a failed lookup below still shows it.
    const QString folder = modMain::sViewerSubFolder(modMain::helpkey::PICDIR, QStringLiteral("GrfDir"));
    QString path = helpsettings::sJoinPath(folder, kMissing);
    QString caption = QStringLiteral("Missing Picture");
    bool result = false;
    const QString source = QStringLiteral("frmPicture.bLoadFromPicture");
    // A table that will not open and a key not found both leave result false; the log line after
    // CloseHelpDB follows either.
    if (!modMain::bOpenHelpSource(true, source)) {
        // In both modes the missing picture stands in for a table that cannot be read.
        msgHandler().LogMessage(QStringLiteral("Error loading picture [") + source
            + (gbUseXML ? QStringLiteral(":XML]") : QStringLiteral(":MDB]")));
    } else {
        HelpRecordset& rs = *gAdoRS->mRS;
        rs.MoveFirst();
        if (rs.RecordCount() != 0 && rs.FindForward(QStringLiteral("HelpContentKey"), ms_HelpContentKey)) {
            path = helpsettings::sJoinPath(folder, rs.Fields(QStringLiteral("Content")));
            caption = rs.Fields(QStringLiteral("Caption"));
            result = true;
        }
    }
    modMain::CloseHelpDB();
    if (!result)
        msgHandler().LogMessage(QStringLiteral("Could not find help topic ") + ms_HelpContentKey);

    plat::Result<QImage> image = readPicture(path);
    // A found key whose file is absent retries with Missing.Bmp. When result is false the path is
    // already Missing.Bmp, so there is no retry; read errors other than file-not-found are not
    // retried either.
    if (!image && image.error().number() == plat::vbErrFileNotFound && result) {
        msgHandler().LogMessage(QStringLiteral("Could not find help topic ") + ms_HelpContentKey);
        path = helpsettings::sJoinPath(folder, kMissing);
        image = readPicture(path);
    }
    if (!image) {
        // The missing picture itself unreadable is the list's error; the window stays hidden.
        const bool missingToo = path.endsWith(kMissing, Qt::CaseInsensitive);
        // The error names frmHelp.sprHelp_DblClick when even Missing.Bmp failed. The old picture
        // stays, m_bErr is set, and the return value still reports the lookup.
        msgHandler().ErrorHandler(image.error(),
            missingToo ? QStringLiteral("frmHelp.sprHelp_DblClick") : QStringLiteral("frmPicture.bLoadFromPicture"),
            path);
        m_bErr = true;
        return result;
    }
    picContainer->setPixmap(QPixmap::fromImage(image.value()));
    picContainer->resize(image.value().size());
    setWindowTitle(caption);
    ResizeForm();
    return result;
}

void frmPicture::ResizeForm()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    const int pw = picContainer->width();
    const int ph = picContainer->height();
    const int h = cmdRelatedTopics->height();
    // Picture at the top left; the buttons start in one row below it, All, Related and Back from
    // the left and Close at the right edge.
    picContainer->move(0, 0);
    const int top = ph + 1;
    for (QPushButton* b : {cmdAllTopics, cmdRelatedTopics, cmdBack, cmdClose})
        b->move(b->x(), top);
    cmdAllTopics->move(0, top);
    cmdRelatedTopics->move(cmdAllTopics->x() + cmdAllTopics->width() + 1, top);
    cmdBack->move(cmdRelatedTopics->x() + cmdRelatedTopics->width() + 1, top);
    cmdClose->move(pw - cmdClose->width(), top);
    // Reset before the narrow layouts add their rows, so repeated calls do not pile up height.
    m_extraHeight = 0;
    // With buttons 33, 60, 50 and 49 wide and a picture 150 wide: 0+33+60+50+49 = 192 > 150, so
    // Back and Close drop to a second row.
    if (cmdAllTopics->x() + cmdAllTopics->width() + cmdRelatedTopics->width() + cmdBack->width() + cmdClose->width()
        > pw)
        MoveControlsForNarrowForm();
    // Checked after the narrow layout has widened All to Related's width. With Related 60 wide, a
    // picture under 0+60+60 = 120, say 100, also takes the single column, and m_extraHeight ends
    // at three button rows.
    if (cmdAllTopics->x() + cmdAllTopics->width() + cmdRelatedTopics->width() > pw)
        MoveControlsForVeryNarrowForm();

    // A window no narrower than its widest button stands for the smallest window a system
    // allows; a narrower picture is centred in it.
    int clientWidth = pw;
    for (QPushButton* b : {cmdAllTopics, cmdRelatedTopics, cmdBack, cmdClose})
        clientWidth = std::max(clientWidth, b->width());
    // A picture 50 wide under a widest button of 60 gives shift (60 - 50) / 2 = 5. The picture
    // moves to x 5 and each button moves right by 5, clamped so it stays inside the 60.
    if (clientWidth > pw) {
        const int shift = (clientWidth - pw) / 2;
        picContainer->move(shift, 0);
        for (QPushButton* b : {cmdAllTopics, cmdRelatedTopics, cmdBack, cmdClose})
            b->move(std::clamp(b->x() + shift, 0, clientWidth - b->width()), b->y());
    }
    setFixedSize(clientWidth, ph + h + 1 + m_extraHeight);
    if (isVisible())
        modUtilPos::PositionFormWithinScreen(*this);
    if (!m_bLoading && isVisible())
        modUtilPos::SaveFormPosition(*this, QString());
}

void frmPicture::MoveControlsForNarrowForm()
{
    const int pw = picContainer->width();
    m_extraHeight += cmdClose->height() + 1;
    const int w = cmdRelatedTopics->width();
    // All, Back and Close take Related's width, so the two rows line up in two columns: All and
    // Related above, Back and Close below.
    for (QPushButton* b : {cmdAllTopics, cmdBack, cmdClose})
        b->resize(w, b->height());
    cmdBack->move(0, cmdBack->y() + cmdBack->height() + 1);
    cmdClose->move(pw - cmdClose->width(), cmdBack->y());
    cmdRelatedTopics->move(pw - cmdRelatedTopics->width(), cmdRelatedTopics->y());
}

void frmPicture::MoveControlsForVeryNarrowForm()
{
    const int pw = picContainer->width();
    // Two more rows on top of the one MoveControlsForNarrowForm added, making four rows of one
    // button each.
    m_extraHeight += 2 * (cmdClose->height() + 1);
    cmdRelatedTopics->move(cmdRelatedTopics->x(), cmdAllTopics->y() + cmdAllTopics->height() + 1);
    cmdBack->move(cmdBack->x(), cmdRelatedTopics->y() + cmdRelatedTopics->height() + 1);
    cmdClose->move(cmdClose->x(), cmdBack->y() + cmdBack->height() + 1);
    // Centres the column under the picture using All's width, which the narrow layout has already
    // made equal to the others'.
    const int left = pw / 2 + picContainer->x() - cmdAllTopics->width() / 2;
    for (QPushButton* b : {cmdAllTopics, cmdRelatedTopics, cmdBack, cmdClose})
        b->move(left, b->y());
}

bool frmPicture::Form_KeyDown(int keyCode, int shift)
{
    // Back is the window's default button.
    if (keyCode == vbkeys::vbKeyReturn && shift == 0) {
        cmdBack->click();
        return true;
    }
    return helpkeys::bWindowKey(*this, keyCode, shift);
}

void frmPicture::backToList(int which) { helpforms::backToList(*this, kPictureSource, which); }

void frmPicture::cmdAllTopics_Click() { backToList(0); }
void frmPicture::cmdRelatedTopics_Click() { backToList(1); }
void frmPicture::cmdBack_Click() { backToList(2); }

void frmPicture::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only activation changes of a shown window matter: gaining focus pulls it back on screen,
    // losing it saves where it is.
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow())
        modUtilPos::PositionFormWithinScreen(*this);
    else
        modUtilPos::SaveFormPosition(*this, QString());
}

void frmPicture::closeEvent(QCloseEvent* event)
{
    // The close always goes ahead; the position is saved before the help database closes and the
    // viewer cleans up.
    event->accept();
    modUtilPos::SaveFormPosition(*this, QString());
    modMain::CloseHelpDB();
    modMain::CleanupViewer(QStringLiteral("frmPicture.Unload"));
}
