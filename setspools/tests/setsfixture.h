#pragma once

#include "setspools/SetsWindow.h"

#include "iconviews/IconBarModel.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include "platform/pelibrary.h"
#include "platform/screen.h"

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QStringList>

#include <array>

// A picture file of 16 by 15 pixels.
inline QByteArray bmpBytes(QRgb colour = qRgb(10, 20, 30))
{
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The eight bars as plain models, with what the reader tells the window recorded.
class FakeSetsWindow final : public SetsWindow
{
public:
    FakeSetsWindow()
    {
        for (int b = 0; b < 8; ++b)
            bars[std::size_t(b)].setBarIndex(b);
    }

    std::array<IconBarModel, 8> bars;
    std::array<QString, 8> tags;
    std::array<QString, 53> files;
    QString shown;  // the file the bars' set came from
    QMap<QString, QString> panels;
    QString customChoice = QStringLiteral("CANCEL");
    bool showMissing = false;
    int noSetCalls = 0;
    int clearCalls = 0;
    int alignCalls = 0;
    int warnCalls = 0;
    QList<int> buttonInfo;

    IconBarModel& iconBar(int bar) override { return bars[std::size_t(bar)]; }
    QString barTag(int bar) const override { return tags[std::size_t(bar)]; }
    void setBarTag(int bar, const QString& tag) override { tags[std::size_t(bar)] = tag; }
    void setPanelText(const QString& key, const QString& text) override { panels[key] = text; }
    qint16 customAlignment(qint16) override { return 4; }
    QString sGetCustomIconBarPath() override { return customChoice; }
    QString setButtonFile(qint16 slot) const override { return files[std::size_t(slot)]; }
    void setSetButtonFile(qint16 slot, const QString& path) override { files[std::size_t(slot)] = path; }
    QString shownSetFile() const override { return shown; }
    void setShownSetFile(const QString& path) override { shown = path; }
    void showNoSet() override
    {
        ++noSetCalls;
        clearBarsQuietly();
    }
    void clearBarsQuietly() override
    {
        ++clearCalls;
        for (IconBarModel& bar : bars) {
            bar.Clear();
            bar.setChanged(false);
        }
    }
    void showButtonInfo(int bar) override { buttonInfo << bar; }
    void warnIfIconBarsFull() override { ++warnCalls; }
    void alignBars() override { ++alignCalls; }
    void repaintAfterMessage() override { }
    bool showMissingIconsOnLoadSet() const override { return showMissing; }

    // A bar's places by their BMP, "-" for a separator: "A,-,B".
    QString places(int b) const
    {
        const IconBarModel& bar = bars[std::size_t(b)];
        QStringList out;
        for (int i = 1; i <= bar.ButtonCount(); ++i) {
            const QString bmp = ButtonTag(bar.element(i)->tag).value(u"BMP");
            out << (bmp == QLatin1String("Separator") ? QStringLiteral("-") : bmp);
        }
        return out.join(QLatin1Char(','));
    }
};

// A host folder C:\CC2 with its icon folder, the settings file, a logging message handler,
// answered prompts and 15 twips to the pixel. Slot 0 is the application "Test" whose menu
// file is C:\CC2\test.mnu; the bars are docked by their custom alignment, so no test asks
// the host's registry.
struct SetsHost {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    FakeSetsWindow window;

    static inline const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
    static inline const QString kMenu = QStringLiteral("C:\\CC2\\test.mnu");

    explicit SetsHost(const QByteArray& extraIni = QByteArray())
    {
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        gsSetName[0] = QStringLiteral("Test");
        pf.makeFolder(gsCC2IconDir);
        pf.writeFile(kIni, "[APPS]\r\nIconPoolTest=test.mnu;test.pool\r\n[ALIGNMENT]\r\nView=Custom\r\n" + extraIni);
    }
    ~SetsHost()
    {
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
        plat::pe::clearLibraryCache();
    }

    void writeMenu(const QByteArray& bytes, const QString& path = kMenu) const { pf.writeFile(path, bytes); }
    QByteArray log() const { return pf.readFile(gMsgHandler->logFilePath()); }
};
