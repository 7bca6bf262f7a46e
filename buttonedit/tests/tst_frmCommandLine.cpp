/*
 * Tests the Button Properties window that iconprops::ShowIconProperties opens for a bar item:
 * which picture it shows for the item's tag, what its boxes show, that each opening builds a new
 * window which Esc or the Close button closes, and how a picture file loads into the form. Each
 * test builds a Host, which writes a program folder, an icon folder and a picture library. The
 * window is never run: prompts.onModal receives it, snapshot copies its controls into a Seen, and
 * the lambda returns the result. cleanup resets the service globals after every test function.
 */
#include "buttonedit/frmCommandLine.h"
#include "buttonedit/iconproperties.h"
#include "platform/pelibrary.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/dibbuilder.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Three distinct colours, so the centre pixel tells which source the shown picture came from: the
// icon folder, the program's missing picture, or the picture library.
const QRgb kFileColour = qRgb(10, 200, 30);
const QRgb kXColour = qRgb(250, 0, 0);
const QRgb kDllColour = qRgb(0, 0, 240);

// Writes a 16x15 image of one colour into a byte array in the given format, so writeFile can put a
// real picture file in the folder.
QByteArray encoded(QRgb colour, const char* format)
{
    QImage img(16, 15, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

// A program folder with its missing-picture placeholder, a host with a picture library
// holding LINE and an icon folder holding ARC.bmp and a file that is no picture.
struct Host {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    Host()
    {
        // Twips per pixel is set to 15 for the test and reset to 0 in the destructor, together
        // with clearing the library cache, so one test's library does not carry over into the
        // next.
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        // AppPics names ExePics as the program's picture folder, which is where X.gif, the missing
        // picture, is written.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\X.gif"), encoded(kXColour, "PNG"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\ARC.bmp"), encoded(kFileColour, "BMP"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Text.bmp"), "not a picture");
        QImage line(16, 15, QImage::Format_RGB32);
        line.fill(kDllColour);
        // The library holds a single bitmap resource, named LINE, language 0x0409, stored as a
        // 24-bit DIB of a blue image; a tag asking for ZOOM therefore finds nothing in it.
        pf.writeFile(gsPicDll,
            qvtest::pe::buildPe({{plat::pe::ResourceId::fromNumber(plat::pe::rtBitmap),
                plat::pe::ResourceId::fromName(QStringLiteral("LINE")), 0x0409, qvtest::img::dibOf(line, 24)}}));
    }
    ~Host()
    {
        plat::pe::clearLibraryCache();
        plat::setTwipsPerPixelForTests(0, 0);
    }
    // loadFromFile reads this log to check that a failure was written there rather than shown in a
    // box.
    QByteArray log() const { return pf.readFile(gMsgHandler->logFilePath()); }
};

template <typename T> T* child(QWidget& w, const char* name) { return w.findChild<T*>(QString::fromLatin1(name)); }

// The colour in the middle of the picture shown, or 0 when it shows none.
QRgb shownColour(QWidget& w)
{
    const QPixmap pm = child<QLabel>(w, "picMissing")->pixmap();
    // ORing in full alpha makes the pixel equal a qRgb value, which always carries alpha 0xff; for
    // example, qRgb(10, 200, 30) is 0xff0ac81e. A null pixmap gives 0, which no qRgb colour can
    // equal.
    return pm.isNull() ? 0 : pm.toImage().pixel(pm.width() / 2, pm.height() / 2) | 0xff000000u;
}

// What the window showed while it was open.
struct Seen {
    bool picShown = false;
    QRgb colour = 0;
    QString tooltip, title;
    bool internal = false;
    QString internalTip;
    QMap<QString, QString> boxes;
    QString tag;
    QStringList writable;
};
// Records the visibility and tooltip of both picture labels, the title, the text of every line
// edit keyed by object name, and the names of those that are not read-only.
Seen snapshot(QDialog& d)
{
    Seen s;
    s.picShown = !child<QLabel>(d, "picMissing")->isHidden();
    s.colour = shownColour(d);
    s.tooltip = child<QLabel>(d, "picMissing")->toolTip();
    s.title = d.windowTitle();
    s.internal = !child<QLabel>(d, "picInternal")->isHidden();
    s.internalTip = child<QLabel>(d, "picInternal")->toolTip();
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
        s.boxes[e->objectName()] = e->text();
        if (!e->isReadOnly())
            s.writable << e->objectName();
    }
    s.tag = child<QPlainTextEdit>(d, "txtTag")->toPlainText();
    return s;
}

// Fixed item values; only icon and tag vary, and boxes() overrides position, command, rightClick
// and split afterwards.
IconPanelFields fields(const QString& icon, const QString& tag)
{
    IconPanelFields f;
    f.position = QStringLiteral("204");
    f.icon = icon;
    f.tooltip = QStringLiteral("Arc");
    f.command = QStringLiteral("|AR");
    f.key = QStringLiteral("ARC");
    f.idx = QStringLiteral("3");
    f.tag = tag;
    return f;
}

}  // namespace

class tst_frmCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { resetServiceGlobals(); }

    void picture_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("iconPath");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<int>("messages");

        // messages counts the prompt boxes shown. Every row expects the title to be "Button
        // Properties: " plus icon.
        QTest::newRow("picture file") << "ARC"
                                      << "KEY:ARC;BMP:ARC;BMPPATH:#Icons\\ARC.bmp;" << true << uint(kFileColour)
                                      << "ARC"
                                      << "#Icons\\ARC.bmp" << false << 0;
        // The label is hidden for a Separator but still holds ARC.bmp's pixmap, because the colour
        // is read whether or not the label is visible.
        QTest::newRow("separator shows no picture")
            << "Separator"
            << "KEY:Separator;BMP:Separator;BMPPATH:#Icons\\ARC.bmp;" << false << uint(kFileColour) << "Separator"
            << "#Icons\\ARC.bmp" << false << 0;
        // MISSING:1 makes the window show X.gif with the tooltip "Missing Picture", even though
        // BMPPATH names a file that does not exist.
        QTest::newRow("MISSING:1 shows X.gif")
            << "ARC"
            << "KEY:ARC;BMP:ARC;MISSING:1;BMPPATH:#Icons\\Gone.bmp;" << true << uint(kXColour) << "Missing Picture"
            << "#Icons\\Gone.bmp" << false << 0;
        // With DLL:1 the picture comes from the library by its BMP name, the path box shows "DLL
        // CC2 ICON" and the picInternal label is shown.
        QTest::newRow("library picture") << "LINE"
                                         << "KEY:LINE;BMP:LINE;DLL:1;BMPPATH:LINE;" << true << uint(kDllColour)
                                         << "LINE"
                                         << "DLL CC2 ICON" << true << 0;
        QTest::newRow("library picture the library lacks shows X.gif")
            << "ZOOM"
            << "KEY:ZOOM;BMP:ZOOM;DLL:1;BMPPATH:ZOOM;" << true << uint(kXColour) << "ZOOM"
            << "DLL CC2 ICON" << true << 0;
        // A BMPPATH whose file or folder is gone hides the picture and shows no message.
        QTest::newRow("vanished picture file") << "ARC"
                                               << "KEY:ARC;BMP:ARC;BMPPATH:#Icons\\Gone.bmp;" << false << 0u << "ARC"
                                               << "#Icons\\Gone.bmp" << false << 0;
        QTest::newRow("vanished folder") << "ARC"
                                         << "KEY:ARC;BMP:ARC;BMPPATH:C:\\Gone\\ARC.bmp;" << false << 0u << "ARC"
                                         << "C:\\Gone\\ARC.bmp" << false << 0;
        QTest::newRow("the holder's placeholder shows X.gif")
            << "Missing"
            << "KEY:Missing;BMP:Missing;BMPPATH:#Icons\\ARC.bmp;" << true << uint(kXColour) << "Missing"
            << "#Icons\\ARC.bmp" << false << 0;
        // Any other failure is reported, and the window still opens with the rest.
        QTest::newRow("file that is no picture")
            << "TEXT"
            << "KEY:TEXT;BMP:TEXT;BMPPATH:#Icons\\Text.bmp;" << true << 0u << "TEXT"
            << "#Icons\\Text.bmp" << false << 1;
    }
    // Returning 0 from onModal lets ShowIconProperties return without a user, and opened must be
    // exactly 1.
    void picture()
    {
        QFETCH(QString, icon);
        QFETCH(QString, tag);
        QFETCH(bool, shown);
        QFETCH(uint, colour);
        QFETCH(QString, tooltip);
        QFETCH(QString, iconPath);
        QFETCH(bool, internal);
        QFETCH(int, messages);
        Host host;
        int opened = 0;
        Seen seen;
        host.prompts.onModal = [&](QDialog& d) {
            ++opened;
            seen = snapshot(d);
            return 0;
        };
        iconprops::ShowIconProperties(fields(icon, tag), nullptr);
        QCOMPARE(opened, 1);
        QCOMPARE(seen.picShown, shown);
        QCOMPARE(seen.colour, QRgb(colour));
        QCOMPARE(seen.tooltip, tooltip);
        QCOMPARE(seen.boxes.value(QStringLiteral("txtIconPath")), iconPath);
        QCOMPARE(seen.internal, internal);
        // The internal label's tooltip is checked even in rows where that label is hidden.
        QCOMPARE(seen.internalTip, QStringLiteral("Official Icon"));
        QCOMPARE(seen.title, QStringLiteral("Button Properties: ") + icon);
        QCOMPARE(host.prompts.boxes.size(), messages);
        if (messages)
            QVERIFY(host.prompts.boxes.first().text.contains(QStringLiteral("frmMain.ShowIconProperties( )")));
    }

    void boxes_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("rightClick");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("wholeCommand");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");

        // The line is built as "#" position "," key ":[" tooltip "]" command ";", so 204, ARC, Arc
        // and |AR give "#204,ARC:[Arc]|AR;". With an empty position the line starts with "_"
        // instead of "#204,".
        QTest::newRow("bar button") << "204"
                                    << "|AR"
                                    << "" << false << "#204,ARC:[Arc]|AR;"
                                    << "|AR"
                                    << "|AR"
                                    << "";
        QTest::newRow("pool picture") << ""
                                      << "|AR"
                                      << "" << false << "_ARC:[Arc]|AR;"
                                      << "|AR"
                                      << "|AR"
                                      << "";
        QTest::newRow("split mode joins the boxes without the host folder")
            << "204"
            << "CATALOG x"
            << "|CMENU c:\\cc2\\System\\Doors.mnc" << true << "#204,ARC:[Arc]{|CMENU System\\Doors.mnc;}CATALOG x;"
            << "{|CMENU System\\Doors.mnc;}CATALOG x"
            << "CATALOG x"
            << "|CMENU System\\Doors.mnc";
        // With split mode off, the stale rightClick value is ignored and both click boxes come
        // from splitting "{r;}l".
        QTest::newRow("split off: the parts of the command box, not the hidden box")
            << "204"
            << "{r;}l"
            << "stale" << false << "#204,ARC:[Arc]{r;}l;"
            << "{r;}l"
            << "l"
            << "r";
    }
    // writable must be empty, since every line edit in the window is read-only.
    void boxes()
    {
        QFETCH(QString, position);
        QFETCH(QString, command);
        QFETCH(QString, rightClick);
        QFETCH(bool, split);
        QFETCH(QString, line);
        QFETCH(QString, wholeCommand);
        QFETCH(QString, left);
        QFETCH(QString, right);
        Host host;
        IconPanelFields f = fields(QStringLiteral("ARC"), QStringLiteral("KEY:ARC;BMP:ARC;BMPPATH:#Icons\\ARC.bmp;"));
        f.position = position;
        f.command = command;
        f.rightClick = rightClick;
        f.split = split;
        Seen seen;
        host.prompts.onModal = [&](QDialog& d) {
            seen = snapshot(d);
            return 0;
        };
        iconprops::ShowIconProperties(f, nullptr);
        const auto shows = [&](const char* name) { return seen.boxes.value(QString::fromLatin1(name)); };
        QCOMPARE(shows("txtLine"), line);
        QCOMPARE(shows("txtCommand"), wholeCommand);
        QCOMPARE(shows("txtLeftClick"), left);
        QCOMPARE(shows("txtRightClick"), right);
        QCOMPARE(shows("txtPosition"), position);
        QCOMPARE(shows("txtIcon"), QStringLiteral("ARC"));
        QCOMPARE(shows("txtTooltip"), QStringLiteral("Arc"));
        QCOMPARE(shows("txtKey"), QStringLiteral("ARC"));
        QCOMPARE(shows("txtIdx"), QStringLiteral("3"));
        QCOMPARE(seen.tag, f.tag);
        QCOMPARE(seen.writable, QStringList());
    }

    // Each opening builds its own window, closed by Esc or the Close button, and shows the
    // item of that moment.
    void freshWindows_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("Close button") << false;
    }
    // A QPointer turns null once its dialog is deleted, so each null entry shows that the window
    // is destroyed once its opening ends.
    void freshWindows()
    {
        QFETCH(bool, byEsc);
        Host host;
        QList<QPointer<QDialog>> windows;
        QStringList captions;
        QList<int> results;
        host.prompts.onModal = [&](QDialog& d) {
            windows << &d;
            captions << d.windowTitle();
            if (byEsc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(child<QPushButton>(d, "cmdClose"), Qt::LeftButton);
            results << d.result();
            return d.result();
        };
        iconprops::ShowIconProperties(fields(QStringLiteral("ARC"), QStringLiteral("KEY:ARC;")), nullptr);
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows[0].isNull());
        iconprops::ShowIconProperties(fields(QStringLiteral("LINE"), QStringLiteral("KEY:LINE;")), nullptr);
        QCOMPARE(windows.size(), 2);
        QVERIFY(windows[1].isNull());
        QCOMPARE(captions,
            QStringList({QStringLiteral("Button Properties: ARC"), QStringLiteral("Button Properties: LINE")}));
        // Both Esc and the Close button end the dialog as Rejected.
        QCOMPARE(results, QList<int>({QDialog::Rejected, QDialog::Rejected}));
    }

    // "#Icons\\arc.BMP" differs from ARC.bmp only in case and still loads. The missing Gone.bmp
    // returns false, shows no box and writes the log.
    void loadFromFile()
    {
        Host host;
        frmCommandLine form;
        QVERIFY(iconprops::bLoadFromFileToFrmCommandLine(form, QStringLiteral("#Icons\\arc.BMP")));
        QCOMPARE(shownColour(form), kFileColour);
        QVERIFY(!iconprops::bLoadFromFileToFrmCommandLine(form, QStringLiteral("#Icons\\Gone.bmp")));
        QVERIFY(host.prompts.boxes.isEmpty());
        QVERIFY(host.log().contains("frmMain.bLoadFromFileToFrmCommandLine"));
    }
};

QTEST_MAIN(tst_frmCommandLine)
#include "tst_frmCommandLine.moc"
