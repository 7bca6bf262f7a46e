#pragma once

#include <QString>

#include <array>

class IconBarModel;
class SetsWindow;

// The set reader: the button lines of a host menu file into the eight icon bars.
namespace setreader {

// The running state of one read, shared by the lines of all eight bars.
struct ReadRun {
    bool loadOnTop = false;  // top mode: the set goes in front of what the bars hold
    int previousBar = -1;
    int previousNumber = -1;
    int topCounter = 0;
    // Each bar's button count when the read began: the set goes after them in bottom mode.
    std::array<qint16, 8> startCount{};
};

// One usable button line, cut and named.
struct PlacedLine {
    int bar = 0;
    int number = 0;  // bar * 100 + position
    int position = 0;
    QString name;  // picture key: the bitmap without folder and .bmp/.dib extension
    QString tooltip;
    QString tag;
};

// The list of a set's missing pictures as the message window shows it: the set's name and
// file, the count, the list (each path ended by a line break) and what to do about them.
QString missingPicturesText(const QString& setName, const QString& path, int n, const QString& list);

// The tag of a gap's separator at a place of the bar.
QString separatorTag(int place);

// Puts the separators before the line and then its button on the bar, by the load mode of
// the run: in top mode in file order in front of the buttons the bar held, else at the
// line's own position after the buttons the bar held (a separator standing at that place
// gives way to the button). False when the bar fills up before the line's button is on it;
// the read then ends as for a full bar.
bool placeLine(IconBarModel& bar, ReadRun& run, const PlacedLine& line);

// The picture key of a bitmap field and its BMPPATH: a .bmp/.dib file's name without
// folder and extension (its path brought into host-folder form, which may copy the file
// into the host icon folder); any other bitmap (a library name) is both unchanged.
void pictureNames(const QString& bitmap, QString& name, QString& bmpPath);

// The button size of [SETS] ButtonWidth or ButtonHeight (pixels, "24" by default) in twips.
qint32 storedButtonTwips(const QString& key, float twipsPerPixel);

// frmMain.bLoadIconBarSet: reads the set of application slot Index (0-52; sMnuPath only
// for the custom slot 52, empty asks the user) into the window's bars. True when the set
// is on the bars: read to its end, or up to a line that met a full bar (one message names
// the file, the bar and that line; the lines from there on are not read). False when the
// custom choice was cancelled, no bar is in use, or the file could not be read.
bool bLoadIconBarSet(SetsWindow& window, qint16 Index, const QString& sMnuPath);

// The file of a set slot 0-50: [APPS] IconPool + its name, up to the first ";", under the
// host folder.
QString slotFile(qint16 Index);

}  // namespace setreader

namespace modFrmMain {

// Fills giBarAlign for the set of slot Index and gives the number of bars in use (also in
// giNumIconBars); -1 after a reported failure.
qint16 iGetNumberOfIconBars(SetsWindow& window, qint16 Index);

// Shrink Icons (-1) and Zoom Icons (+1): the stored button size one pixel smaller or
// larger, kept between 8 and 64 pixels; when a set is shown, every bar's buttons take that
// size in place (each button, its tag, the bars' Changed marks and the current buttons kept)
// and the bars are docked again.
void ChangeIconSize(SetsWindow& window, int pixels);

// Opens the file picker in delete mode on the file's folder with the file selected;
// nothing when the folder holds no file of the mask.
void DeleteMnuFile(const QString& sFile, const QString& sCaption, const QString& sMask);

}  // namespace modFrmMain
