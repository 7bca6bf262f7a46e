/*
 * Builds a test program folder whose settings name ExePics as the picture folder, fills it with
 * bitmaps copied from the source tree's data/ExePics except any named in a skip list, then lets
 * startup settle. DockWindow derives from DockFolder, so the folder is fully written before its
 * frmMain member is constructed. It then sets the global bar alignment and shows the form. Helpers
 * find children by object name and read settings through modIniUtil.
 */
#pragma once

#include "iconviews/IconBar.h"
#include "mainwindow/frmMain.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "testsupport/qvtest.h"

#include <QFile>
#include <QTest>

// A program folder whose settings name its picture folder "ExePics", holding the program's
// own pictures but those listed in without.
struct DockFolder {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;

    DockFolder(const QByteArray& ini, const QStringList& without)
    {
        // The caller's ini text is appended after the [PICS] section, so it can add further
        // sections or keys.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n" + ini);
        const QStringList pictures
            = {QStringLiteral("ArrowNone.bmp"), QStringLiteral("ArrowLeft.bmp"), QStringLiteral("ArrowUp.bmp"),
                QStringLiteral("ArrowRight.bmp"), QStringLiteral("ArrowDown.bmp"), QStringLiteral("AlignHelp.bmp"),
                QStringLiteral("IconBar_WithNames.bmp"), QStringLiteral("IconBar_NoNames.bmp"),
                QStringLiteral("NameVert_CustomIconBar3.bmp"), QStringLiteral("NameHoriz_CustomIconBar4.bmp"),
                QStringLiteral("NameVert_LeftIconBar1.bmp"), QStringLiteral("NameVert_LeftIconBar2.bmp"),
                QStringLiteral("NameVert_RightIconBar1.bmp"), QStringLiteral("NameVert_RightIconBar2.bmp"),
                QStringLiteral("NameVert_FileIconBar.bmp"), QStringLiteral("NameHoriz_FileIconBar.bmp"),
                QStringLiteral("NameHoriz_CustomIconBar3.bmp"), QStringLiteral("NameVert_CustomIconBar4.bmp")};
        // A name listed in without is never written, so that picture is absent from the folder.
        for (const QString& name : pictures)
            if (!without.contains(name))
                pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\") + name, picture(name));
        qvtest::settleStartup();
    }

    // A picture file as the program ships it.
    static QByteArray picture(const QString& name)
    {
        QFile f(QStringLiteral(QV_SOURCE_DIR "/data/ExePics/") + name);
        // A source picture that cannot be opened yields an empty array, which is then written as
        // an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QImage image(const QString& name)
    {
        // A missing file gives a null image, and converting it keeps it null.
        return QImage(QStringLiteral(QV_SOURCE_DIR "/data/ExePics/") + name).convertToFormat(QImage::Format_RGB32);
    }
};

// The folder and a shown main window made in it.
struct DockWindow : DockFolder {
    frmMain form;

    explicit DockWindow(const QByteArray& ini = QByteArray(), const QStringList& without = {})
        : DockFolder(ini, without)
    {
        // The bars start at the custom defaults, not yet docked.
        giBarAlign = {3, 3, 1, 1, 1, 0, 4, 4};
        // giBarAlign is assigned before show, so the shown form starts from these values.
        form.show();
    }
    template <typename T> T* find(const QString& name) const
    {
        T* w = form.findChild<T*>(name);
        // A missing child is logged and null is returned, so callers must check the pointer.
        if (!w)
            qWarning("no %s", qPrintable(name));
        return w;
    }
    IconBar* bar(int i) const { return find<IconBar>(QStringLiteral("cc2IconBar(%1)").arg(i)); }
    QString ini(const QString& key, const QString& section) const
    {
        // A key absent from the section reads back as "(none)", not as an empty string.
        return modIniUtil::sGetStringFromIni(key, QStringLiteral("(none)"), section);
    }
};
