#pragma once

#include <QString>

// Texts too long for a message box go to a message window of their own.
namespace modMessage {

// Creates a new message window with the text (RTF or plain), caption and icon (0 to 6),
// shows the About, Today's log and Save buttons where asked (Close always), offers sFile
// first on Save, sizes it (twips; 0 keeps the design size) and shows it modeless (0) or
// modal (1). A save file the window has then is remembered in [MAIN] LastSaveFile.
void MessageForm(const QString& sText, const QString& sCaption, qint16 iIcon, bool bAbout, bool bLog, bool bSave,
    const QString& sFile, qint32 nHeight, qint32 nWidth, qint16 nShowStyle);

}  // namespace modMessage
