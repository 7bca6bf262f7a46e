#pragma once

#include <QString>

// The main program's module of start-up and shared routines.
namespace modMain {

// How many characters of the text equal the character.
qint16 nCountChar(const QString& text, const QString& character);

// Shows the Commands List (the program's shortcut keys and mouse actions) in a message
// window, modeless (0) or modal (1); when it is open already, brings that window forward.
void ShowHelp(qint16 nShowStyle);

// TABs before, the key, ":", TABs after the key, the text, TABs after, then CR-LF pairs.
QString sFormatHelpLine(const QString& sKey, qint16 nTabsAfterKey, const QString& sText, qint16 nTabsBefore,
    qint16 nTabsAfter, qint16 nLineEnds);

// The text of the Commands List.
QString sCommandsListText();

}  // namespace modMain
