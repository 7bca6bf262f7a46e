#pragma once

#include <QString>

class frmMessage;

// Texts too long for a message box go to a message window of their own.
namespace modMessage {

// Creates a new message window with the text (RTF or plain), caption and icon (0 to 6),
// shows the About, Today's log and Save buttons where asked (Close always), offers sFile
// first on Save, sizes it (twips; 0 keeps the design size) and shows it modeless (0) or
// modal (1). A save file the window has then is remembered in [MAIN] LastSaveFile.
// Returns the modeless window it showed (it deletes itself when closed), so a caller can
// find that window again; nullptr for a modal one or when it showed none.
frmMessage* MessageForm(const QString& sText, const QString& sCaption, qint16 iIcon, bool bAbout, bool bLog, bool bSave,
    const QString& sFile, qint32 nHeight, qint32 nWidth, qint16 nShowStyle);

}  // namespace modMessage
