/*
 * Test scaffolding for the pool reader and writer: in-memory picture bytes, a host picture library
 * built as a resource file, a fake pool window that records what the code under test tells it, and
 * a host set-up that fills the service globals and writes the settings and picture files.
 * PoolsHost sets the globals before it makes the window, so the window's view can be given the
 * library and icon folder at once. Teardown runs in the reverse order: the window first, then the
 * globals, the twips scale and the library cache.
 */
#pragma once

#include "setspools/PoolsWindow.h"

#include "iconviews/ImageView.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/dibbuilder.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"

#include "platform/pelibrary.h"
#include "platform/screen.h"

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QStringList>

#include <array>
#include <memory>

namespace pooltest {

// A picture file of 16 by 15 pixels.
inline QByteArray bmpBytes(QRgb colour = qRgb(10, 20, 30))
{
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer must be open for writing before QImage::save can put the BMP bytes into it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A host picture library holding the bitmaps ARC, LINE and #101.
inline QByteArray hostLibrary()
{
    using plat::pe::ResourceId;
    // All three resources share one red picture; two are named and one is numbered, so lookups by
    // name and by number can both be exercised.
    QImage pic(16, 15, QImage::Format_RGB32);
    pic.fill(qRgb(200, 0, 0));
    const QByteArray dib = qvtest::img::dibOf(pic, 24);
    return qvtest::pe::buildPe(
        {{ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::fromName(QStringLiteral("ARC")), 0x0409, dib},
            {ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::fromName(QStringLiteral("LINE")), 0x0409, dib},
            {ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::fromNumber(101), 0x0409, dib}});
}

// The pool view and what the reader and writer tell the window, recorded.
class FakePoolsWindow final : public PoolsWindow
{
public:
    FakePoolsWindow()
    {
        view.setObjectName(QStringLiteral("PoolImageView"));
        // ResizeControl is called after the resize so the view works from the 400 by 300 size.
        view.resize(400, 300);
        view.ResizeControl();
    }

    ImageView view;
    // Setting this false makes poolImageView return null, which covers code paths that run without
    // a pool view.
    bool hasView = true;
    std::array<QString, 54> files;
    QMap<QString, QString> panels;
    // The chooser's answer; "CANCEL" by default, and a test sets a path here to stand for a chosen
    // file.
    QString customChoice = QStringLiteral("CANCEL");
    int chooserCalls = 0;
    bool barButtonShown = false;
    int clearButtonInfoCalls = 0;
    QList<bool> sortLabels;
    bool adding = false;
    bool showMissing = false;
    // Whether the view was enabled at each chooser call.
    QList<bool> enabledAtChooser;

    ImageView* poolImageView() override { return hasView ? &view : nullptr; }
    QString poolButtonFile(qint16 slot) const override { return files[std::size_t(slot)]; }
    void setPoolButtonFile(qint16 slot, const QString& file) override { files[std::size_t(slot)] = file; }
    void setPanelText(const QString& key, const QString& text) override { panels[key] = text; }
    QString sGetCustomIconPoolFile() override
    {
        ++chooserCalls;
        // Records whether the view was enabled at the moment the chooser was called.
        enabledAtChooser << view.isEnabled();
        return customChoice;
    }
    bool buttonInfoShowsBarButton() const override { return barButtonShown; }
    void ClearButtonInfo() override { ++clearButtonInfoCalls; }
    void LoadSortLabels(bool bAscending) override { sortLabels << bAscending; }
    bool addPoolToPool() const override { return adding; }
    bool showMissingIconsOnLoadPool() const override { return showMissing; }
    void repaintAfterMessage() override { }

    // The pictures in view order as "KEY|BMPPATH|TIP|CMD|DLL".
    QStringList pictures() const
    {
        QStringList out;
        // View positions are 1-based, 1 through ImageCount; KEY and DLL come from each picture's
        // tag.
        for (qint32 i = 1; i <= view.ImageCount(); ++i)
            out << ButtonTag(view.sGetImgTag(i)).value(u"KEY") + u'|' + view.sGetImgPath(i) + u'|' + view.sGetImgTip(i)
                    + u'|' + view.sGetImgCmd(i) + u'|' + ButtonTag(view.sGetImgTag(i)).value(u"DLL");
        return out;
    }
};

// A program folder C:\Quorvane with its settings (pool folder "Pools", the lists
// AllPics.Lst and Lang.Lst, the backup folder "Backup"), a host folder C:\CC2 with its icon
// folder and picture library, a logging message handler, answered prompts and 15 twips to
// the pixel. Slot 0 is the application "Test" whose menu file is C:\CC2\test.mnu.
struct PoolsHost {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<FakePoolsWindow> window;

    static inline const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
    static inline const QString kAllPics = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");
    static inline const QString kDllList = QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst");
    static inline const QString kMenu = QStringLiteral("C:\\CC2\\test.mnu");

    explicit PoolsHost(const QByteArray& extraIni = QByteArray())
    {
        // Both axes use 15 twips per pixel; the destructor sets 0, 0 again.
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        glMaxFileSize = 8200;
        // Slot 0 is the one application, and slots 51, 52 and 53 are the fixed ALL, CUSTOM and DLL
        // pools; the current pool starts at 51.
        gsPoolName[0] = QStringLiteral("Test");
        gsPoolName[51] = QStringLiteral("ALL");
        gsPoolName[52] = QStringLiteral("CUSTOM");
        gsPoolName[53] = QStringLiteral("DLL");
        giCurPool = 51;
        pf.makeFolder(gsCC2IconDir);
        pf.writeFile(gsPicDll, hostLibrary());
        // The placeholder sits under the AppPics folder named in the settings (ExePics); its
        // content is white BMP bytes, whatever its extension says.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), bmpBytes(qRgb(255, 255, 255)));
        // extraIni is appended after the [POOLS] lines, so its lines join that section unless they
        // open a section of their own.
        pf.writeFile(kIni,
            "[MAIN]\r\nBackupDir=Backup\r\n[APPS]\r\nIconPoolTest=test.mnu;test.pool\r\n[PICS]\r\nAppPics=ExePics\r\n"
            "AllPics=AllPics.Lst\r\n[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang."
            "Lst\r\n"
                + extraIni);
        // The window is made only after the globals are set, so the library and icon folder below
        // are the fixture's.
        window = std::make_unique<FakePoolsWindow>();
        window->view.setBitmapDll(gsPicDll);
        window->view.setIconDir(gsCC2IconDir);
    }
    ~PoolsHost()
    {
        // The window, and with it the view, goes before the globals it was given are reset.
        window.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
        plat::pe::clearLibraryCache();
    }

    QString picture(const QString& name) const
    {
        // For example, picture("A") writes C:\CC2\Icons\A.bmp and returns "#Icons\A.bmp", the form
        // in which # stands for the host folder.
        pf.writeFile(gsCC2IconDir + u'\\' + name + QStringLiteral(".bmp"), bmpBytes());
        return QStringLiteral("#Icons\\") + name + QStringLiteral(".bmp");
    }
    // Reads the file that the message handler logs to.
    QByteArray log() const { return pf.readFile(gMsgHandler->logFilePath()); }
};

}  // namespace pooltest
