#pragma once

class frmHelp;
class frmPicture;
class frmRichTextBox;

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
// Every window deleted at once (tests, the end of a run).
void deleteAll();

}  // namespace helpforms
