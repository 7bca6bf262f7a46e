#pragma once

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "commands/frmMainCommands.h"
#include "mainwindow/frmMainHolder.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "buttonedit/frmMainButtonInfo.h"
#include "commands/fraCommands.h"
#include "grid/GridView.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "platform/screen.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/frmQuestion.h"
#include "testsupport/otherprograms.h"
#include "testsupport/qvtest.h"
#include "testsupport/xinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QDeadlineTimer>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

// The main window as a user drags things about in it: a copy of the demo host with the
// City set in the bars, the ALL pool (Castle, Road, Tower) beside the holder, the command
// builder shown with its three grids, the panel showing the Open button of bar 4. Places
// are in screen coordinates, for a hand moved by the X server.
struct DragDesk {
    static inline const QString kAll = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");
    static inline const QString kCommands = QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn");

    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::function<void(QDialog&)> next;
    std::unique_ptr<frmMain> form;

    static QByteArray bmp(QRgb colour) { return qvtest::bmpOf(colour); }

    // The command builder hidden (the holder in sight), beside the pool, or widened over it
    // (the only way its modifiers show).
    enum class Layout { Plain, Builder, WideBuilder };

    explicit DragDesk(Layout layout = Layout::Plain, const QByteArray& moreIni = QByteArray())
    {
        plat::setTwipsPerPixelForTests(15, 15);
        const QString demo = qvtest::demoHost();
        pf.copyTree(demo, QStringLiteral("C:\\CC2"));
        for (int k = 0; k <= 9; ++k)
            pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Proxy%1.bmp").arg(k), bmp(qRgb(20 * k, 100, 200)));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCity=city.mnu\r\nIconPoolCC2=fcw32.mnu\r\n"
            "[PICS]\r\nAppPics=ExePics\r\nAllPics=AllPics.Lst\r\nCC2Icons=Icons\r\n[POOLS]\r\nCustomPoolDirDefault=Pools\r\n"
            "CustomPoolDir=Pools\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n[ALIGNMENT]\r\nView=Custom\r\n[CMDBLDR]\r\n"
            "CmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\nCB_Overwrite=1\r\nCB_DragCat=0\r\n"
            + moreIni);
        pf.writeFile(kCommands, "Cave` CAVE`Draw`\r\nLine`LINE`Draw:Lines`user\r\nArc`ARC`none`\r\n");
        pf.writeFile(kAll,
            "_#Icons\\Castle.bmp:[Walls]CASTLE;\r\n_#Icons\\Road.bmp:[A road]ROAD;\r\n"
            "_#Icons\\Tower.bmp:[Keep]TOWER;\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), bmp(qRgb(200, 200, 200)));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Separator.gif"), bmp(qRgb(150, 150, 150)));
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        glMaxFileSize = 8200;
        prompts.onModal = [this](QDialog& d) {
            if (next)
                next(d);
            return 0;
        };
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->move(0, 0);
        form->resize(1150, 980);
        form->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(form.get());
        form->SetupHolder();
        next = [](QDialog& d) {
            if (auto* q = qobject_cast<frmQuestion*>(&d)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
        };
        form->optIconBarSetClick(0);
        next = nullptr;
        QTest::mouseClick(form->strips().poolStrip->button(51), Qt::LeftButton);
        if (layout != Layout::Plain) {
            auto* find = child<QLineEdit>("txtFindPic");
            find->setFocus();
            QTest::keyClick(find, Qt::Key_F5);
        }
        if (layout == Layout::WideBuilder)
            QTest::mouseClick(child<QPushButton>("cmdOpenCmdBldr"), Qt::LeftButton);
        form->AlignBars(true);
        QCoreApplication::processEvents();
        // A pool picture selected, and the panel on bar 4's Open.
        pool()->setSelectedIndex(3);
        bar(4)->focusElement(1, false);
        QCoreApplication::processEvents();
        prompts.boxes.clear();
    }
    ~DragDesk()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    template <class W = QWidget> W* child(const char* name) const
    {
        return form->findChild<W*>(QString::fromLatin1(name));
    }
    IconBar* bar(int i) const { return form->cc2IconBar.at(i); }
    ImageView* pool() const { return form->pools().PoolImageView; }
    ImageView* holder() const { return child<ImageView>("ImageViewHolder"); }
    frmMainButtonInfo& panel() const { return form->buttonInfo().controller(); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }

    static QPoint global(QWidget* w, const QPoint& local) { return w->mapToGlobal(local); }
    QPoint barPlace(int b, int place, bool separator = false) const
    {
        return global(bar(b), bar(b)->elementRect(place, separator).center());
    }
    // Past the last button of a bar, on its surface.
    QPoint barSurface(int b) const
    {
        IconBar* on = bar(b);
        const QRect last = on->elementRect(on->ButtonCount(), false);
        const QPoint at = on->width() < on->height() ? QPoint(last.center().x(), last.bottom() + 3 * last.height())
                                                      : QPoint(last.right() + 3 * last.width(), last.center().y());
        return global(on, at);
    }
    // The pool view where no picture is.
    QPoint poolSpace() const
    {
        QWidget* port = pool()->hWnd();
        return global(port, QPoint(port->width() / 2, port->height() - 20));
    }
    void splitCommandLines() const
    {
        QTest::mouseClick(child<QPushButton>("cmdSplitCommandLines"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Another program with a window beside this one, or over it at `place` (its top left),
    // from which a drag of text or of a file starts; at: the middle of its window (for a text
    // box, a place on its selected words). Ends with the returned process.
    std::unique_ptr<QProcess> startOtherProgram(const QString& kind, const QString& what, QPoint* at,
        std::optional<QPoint> place = std::nullopt, const QString& program = qvtest::dragSource()) const
    {
        const QRect frame = form->frameGeometry();
        auto p = qvtest::startOtherProgram(program, kind, what, place.value_or(QPoint(frame.right() + 20, 400)), at);
        if (p && !place && frame.contains(*at))
            return nullptr;
        return p;
    }
    // The middle of picture index of a view, scrolled into sight.
    static QPoint picture(ImageView* view, qint32 index)
    {
        if (!view->element(index).imageVisible)
            view->setSelectedIndex(index);
        const QRect r = view->element(index).image;
        const QPoint at(
            (r.left() + r.width() / 2) / plat::twipsPerPixelX(), (r.top() + r.height() / 2) / plat::twipsPerPixelY());
        return global(view->hWnd(), at);
    }
    QPoint gridCell(const char* grid, int row, int col) const
    {
        auto* g = child<GridView>(grid);
        const QRect r = g->visualRect(g->model()->index(row - 1, col - 1));
        return global(g->viewport(), r.center());
    }
    QPoint centreOf(QWidget* w) const { return global(w, w->rect().center()); }
};
