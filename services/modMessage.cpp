/*
 * Builds a message window from the text, caption, icon, button choices, save file and size, then
 * shows it either modal or modeless. Any failing setter, and any show style other than 0 or 1, is
 * reported through the message handler under "modMessage.MessageForm" and ends the call with
 * nullptr. A scoped DefaultPointer keeps the arrow pointer while the window is being shown. After
 * the showing, a save file the window holds is written to [MAIN] LastSaveFile.
 */
#include "services/modMessage.h"

#include "services/core/CMessageHandler.h"
#include "services/frmMessage.h"
#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"

#include <QGuiApplication>

#include <memory>

namespace modMessage {
namespace {

// The default pointer while the window is up; the pointer before it comes back after.
class DefaultPointer
{
public:
    // Only a GUI application has a pointer to override; in a core-only program nothing is set and
    // the destructor restores nothing.
    DefaultPointer()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            m_set = true;
        }
    }
    ~DefaultPointer()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    DefaultPointer(const DefaultPointer&) = delete;
    DefaultPointer& operator=(const DefaultPointer&) = delete;

private:
    bool m_set = false;
};

// An empty name writes nothing, so a file remembered earlier stays.
void remember(const QString& saveFile)
{
    if (!saveFile.isEmpty())
        modIniUtil::WriteToIni(QStringLiteral("LastSaveFile"), saveFile, QStringLiteral("MAIN"));
}

}  // namespace

frmMessage* MessageForm(const QString& sText, const QString& sCaption, qint16 iIcon, bool bAbout, bool bLog, bool bSave,
    const QString& sFile, qint32 nHeight, qint32 nWidth, qint16 nShowStyle)
{
    const auto report
        = [](const plat::VbError& e) { msgHandler().ErrorHandler(e, QStringLiteral("modMessage.MessageForm")); };
    // The unique_ptr deletes the unfinished window on every early return below.
    auto frm = std::make_unique<frmMessage>();
    if (const plat::Status s = frm->FormIconPic(iIcon); !s) {
        report(s.error());
        return nullptr;
    }
    frm->FormCaption(sCaption);
    frm->FormRtf(sText);
    frm->CmdVisible(1, bAbout);
    frm->CmdVisible(2, bLog);
    frm->CmdVisible(3, bSave);
    if (!sFile.isEmpty())
        frm->setSaveFilename(sFile);
    if (nHeight != 0) {
        if (const plat::Status s = frm->setHeight(nHeight); !s) {
            report(s.error());
            return nullptr;
        }
    }
    if (nWidth != 0) {
        if (const plat::Status s = frm->setWidth(nWidth); !s) {
            report(s.error());
            return nullptr;
        }
    }
    // Checked before the pointer changes and before anything is shown, so a bad style shows no
    // window.
    if (nShowStyle != 0 && nShowStyle != 1) {
        report(plat::VbError(plat::vbErrInvalidCall));
        return nullptr;
    }

    // Lives until the function returns: for a modal window that covers its whole loop, for a
    // modeless one only the call to show.
    const DefaultPointer pointer;
    if (nShowStyle == 1) {
        modPrompt::showModal(*frm);
        // Read after the modal loop ends, so a file chosen with Save in that window is the one
        // stored.
        remember(frm->SaveFilename());
        return nullptr;
    }
    // A modeless window lives on until the user closes it.
    frm->setAttribute(Qt::WA_DeleteOnClose);
    // Ownership passes to the window itself, which deletes itself on close; the returned pointer
    // is only valid until then.
    frmMessage* shown = frm.release();
    shown->show();
    remember(shown->SaveFilename());
    return shown;
}

}  // namespace modMessage
