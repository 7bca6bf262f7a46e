#pragma once

class frmHelp;
class frmPicture;
class frmRichTextBox;
class QString;
class QWidget;

// The viewer's three windows, one of each for the whole run. A window is created (loaded,
// hidden) the first time it is asked for; "forgotten" drops it, so the next use creates it
// afresh.
namespace helpforms {

frmHelp* listIfLoaded();
// Creates the list window, which loads the topics.
frmHelp& list();
frmRichTextBox* textIfLoaded();
frmRichTextBox& text();
frmPicture* pictureIfLoaded();
frmPicture& picture();

void forgetText();
void forgetPicture();
void forgetList();
// A topic window's All Topics (0), Related Topics (1) and Back (2): the topic window
// hides and the list shows again; the list learns from source ("SRC:RTF", "SRC:PIC")
// which window it came back from.
void backToList(QWidget& from, const QString& source, int which);

// Every window deleted at once (tests, the end of a run).
void deleteAll();

}  // namespace helpforms
