/*
 * Fills the modal properties window for one Button Info item and shows it. ShowIconProperties
 * copies the panel's fields and the tag's BMPPATH into the window's boxes. showPicture then picks
 * the missing placeholder, a DLL picture or the picture file. Last come the command, its left- and
 * right-click parts, the tooltip and the rebuilt menu line. Picture paths have "#" or "$" replaced
 * and are tested against the host folder before they are read.
 */
#include "buttonedit/iconproperties.h"

#include "buttonedit/core/commandparts.h"
#include "buttonedit/frmCommandLine.h"
#include "iconviews/modBitmap.h"
#include "iconviews/picturefile.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/mousepointer.h"
#include "services/modFrmMainPaths.h"
#include "services/modPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace iconprops {

namespace {

const QString kLocation = QStringLiteral("frmMain.ShowIconProperties( )");

// Replaces "#" or "$" first; sTestCC2Path then works on that result.
QString expanded(const QString& path) { return modFrmMain::sTestCC2Path(modFrmMain::sReplacePoundOrDollar(path)); }

// The placeholder of a missing picture; this view reads its folder with an empty default.
QImage missingPicture()
{
    // A failed read gives a null image rather than an error.
    const plat::Result<QImage> img
        = iconviews::readPictureFile(iconviews::appPicsFolder(QString()) + QStringLiteral("\\X.gif"));
    return img ? img.value() : QImage();
}

void showPictureFile(frmCommandLine& form, const QString& path)
{
    // Reads the expanded path; on success the picture is shown and nothing else happens.
    const plat::Result<QImage> img = iconviews::readPictureFile(expanded(path));
    if (img) {
        form.setPicture(img.value());
        return;
    }
    const int n = img.error().number();
    // Only a missing file or path falls back to the logging loader, and picMissing is hidden when
    // that fails too. Every other read error goes to the error handler under kLocation.
    if (n == plat::vbErrFileNotFound || n == plat::vbErrPathNotFound) {
        // A picture file can vanish after its item was read: the window shows no picture.
        if (!bLoadFromFileToFrmCommandLine(form, form.txtIconPath->text()))
            form.picMissing->hide();
        return;
    }
    msgHandler().ErrorHandler(img.error(), kLocation);
}

void showPicture(frmCommandLine& form, const IconPanelFields& f)
{
    // MISSING=1 is checked before DLL=1; a tag with neither flag is read as a file.
    const ButtonTag tag(f.tag);
    if (tag.value(u"MISSING") == QLatin1String("1")) {
        form.setPicture(missingPicture());
        form.picMissing->setToolTip(QStringLiteral("Missing Picture"));
        return;
    }
    if (tag.value(u"DLL") == QLatin1String("1")) {
        QImage pic;
        // A DLL picture that cannot be loaded shows the placeholder instead.
        if (!modBitmap::bLoadDllPic(gsPicDll, form.txtIconPath->text(), pic))
            pic = missingPicture();
        form.setPicture(pic);
        form.picInternal->show();
        form.picMissing->setToolTip(f.icon);
        // The path box is overwritten only after bLoadDllPic has read the path from it.
        form.txtIconPath->setText(QStringLiteral("DLL CC2 ICON"));
        return;
    }
    showPictureFile(form, form.txtIconPath->text());
    // After the file is shown, an icon name of SEPARATOR in any letter case hides the picture, and
    // MISSING replaces it with the placeholder.
    const QString icon = f.icon.toUpper();
    if (icon == QLatin1String("SEPARATOR"))
        form.picMissing->hide();
    else if (icon == QLatin1String("MISSING"))
        form.setPicture(missingPicture());
    form.picMissing->setToolTip(f.icon);
}

}  // namespace

// On a failed read the error is logged, false is returned and the picture is left as it was.
bool bLoadFromFileToFrmCommandLine(frmCommandLine& form, const QString& sPath)
{
    const plat::Result<QImage> img = iconviews::readPictureFile(expanded(sPath));
    if (!img) {
        msgHandler().ErrorHandlerLog(img.error(), QStringLiteral("frmMain.bLoadFromFileToFrmCommandLine"));
        return false;
    }
    form.setPicture(img.value());
    return true;
}

void ShowIconProperties(const IconPanelFields& f, QWidget* parent)
{
    frmCommandLine form(parent);
    form.txtIdx->setText(f.idx);
    form.txtKey->setText(f.key);
    form.txtTag->setPlainText(f.tag);
    form.txtIcon->setText(f.icon);
    form.txtIconPath->setText(ButtonTag(f.tag).value(u"BMPPATH"));
    // Hidden by default; only the DLL branch of showPicture shows it again.
    form.picInternal->hide();
    showPicture(form, f);

    const QString command = sItemCommand(f);
    form.txtCommand->setText(command);
    form.txtLeftClick->setText(modFrmMain::sGetLeftClickCommandPart(command));
    form.txtRightClick->setText(modFrmMain::sGetRightClickCommandPart(command));
    form.txtPosition->setText(f.position);
    form.txtTooltip->setText(f.tooltip);
    form.setWindowTitle(frmCommandLine::designCaption() + QStringLiteral(": ") + f.icon);
    form.txtLine->setText(sRebuiltMenuLine(f));
    // setText leaves each cursor at the end; moving it to 0 shows long texts from their start.
    for (QLineEdit* box : form.findChildren<QLineEdit*>())
        box->setCursorPosition(0);

    modPrompt::showModal(form);
    // Runs after the modal window has closed.
    services::restoreDefaultPointer();
}

}  // namespace iconprops
