#pragma once

// The panel fixture with what removing, the trash, command drops, multi-delete and the
// swap add: two trash pictures, the removal, drop and multi-delete controllers, and a
// window that records what they ask of it.

#include "panelfixture.h"

#include "buttonedit/RemoveWindow.h"
#include "buttonedit/core/commandrow.h"
#include "buttonedit/core/removerules.h"
#include "buttonedit/frmMainCommandDrop.h"
#include "buttonedit/frmMainMultiDelete.h"
#include "buttonedit/frmMainRemove.h"
#include "iconviews/dragprotocol.h"
#include "services/core/msgbox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

namespace removetest {

struct Rig final : RemoveWindow {
    paneltest::Panel p;
    QLabel* trashPics[2] = {nullptr, nullptr};
    std::unique_ptr<frmMainRemove> remove;
    std::unique_ptr<frmMainCommandDrop> drop;
    std::unique_ptr<frmMainMultiDelete> md;
    QString setFile = QStringLiteral("C:\\CC2\\fcw32.mnu");
    QString poolFile = QStringLiteral("C:\\Quorvane\\Pools\\mine.pool");
    bool blank = false;
    QList<QPair<bool, bool>> locks;  // (pool mode, locked) in call order
    int setPresses = 0;
    int poolPresses = 0;
    int propertiesShown = 0;

    Rig()
    {
        gsBarName = {QStringLiteral("RightIconBar2"), QStringLiteral("RightIconBar1"), QStringLiteral("LeftIconBar2"),
            QStringLiteral("LeftIconBar1"), QStringLiteral("FileIconBar"), QStringLiteral("CustomIconBar2"),
            QStringLiteral("CustomIconBar4"), QStringLiteral("CustomIconBar3")};
        for (int i = 0; i < 2; ++i) {
            trashPics[i] = new QLabel(p.root.get());
            trashPics[i]->setObjectName(QStringLiteral("picTrash(%1)").arg(i));
            trashPics[i]->setGeometry(800, 400 + 40 * i, 32, 32);
            trashPics[i]->show();
        }
        remove = std::make_unique<frmMainRemove>(*this, *p.ctl);
        drop = std::make_unique<frmMainCommandDrop>(*p.ctl);
        drop->nothingLoaded = [this] { return blank; };
        md = std::make_unique<frmMainMultiDelete>(*this, *remove, *p.ctl);
    }
    ~Rig()
    {
        md.reset();
        drop.reset();
        remove.reset();
    }

    IconBar* iconBar(int index) override { return p.iconBar(index); }
    ImageView* poolImageView() override { return p.pool; }
    ImageView* imageViewHolder() override { return p.holder; }
    QWidget* trash(int index) override { return index == 0 || index == 1 ? trashPics[index] : nullptr; }
    QWidget* mainWindow() override { return p.root.get(); }
    // As the pool tools remove a picture: asked unless quiet, then removed and saved.
    void removePoolIcon(qint32 nIdx, bool bQuiet) override
    {
        if (p.pool->ImageCount() == 0)
            return;
        if (!bQuiet
            && modPrompt::msgBox(QStringLiteral("Remove ") + p.pool->sGetImgKey().toUpper() + QStringLiteral("?"),
                   modPrompt::vbYesNo + modPrompt::vbQuestion + modPrompt::vbSystemModal, QStringLiteral("Remove Icon"))
                != modPrompt::vbYes)
            return;
        p.pool->RemoveIcon(nIdx);
        saveCurrentPool();
    }
    bool saveCurrentPool() override { return p.saveCurrentPool(); }
    void showIconProperties() override { ++propertiesShown; }
    QString currentSetFile() override { return setFile; }
    QString currentPoolFile() override { return poolFile; }
    bool nothingLoaded() override { return blank; }
    void setMultiDeleteLock(bool poolMode, bool locked) override { locks.append({poolMode, locked}); }
    void pressCurrentSet() override
    {
        ++setPresses;
        // As the set strip's button does: the bar's focus comes back and raises a click.
        if (p.bars[0]->ButtonCount() > 0)
            p.bars[0]->focusElement(1, false);
    }
    void pressCurrentPool() override { ++poolPresses; }

    QStringList keys(int bar) const
    {
        QStringList out;
        for (int i = 1; i <= p.bars[bar]->ButtonCount(); ++i)
            out << p.barField(bar, i, "KEY");
        return out;
    }
};

// Sends a drag's enter, move and drop (or leave) to a widget as Qt delivers them; returns
// whether the drop was accepted. dropIt false: the pointer leaves again.
inline bool dragTo(QWidget* target, const QMimeData* data, bool dropIt = true)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    if (!dropIt) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// The data of an icon drag of this run (a bar button or pool picture), as the views make
// it; thisRun false: of another run of the program, which makes the same data.
inline std::unique_ptr<QMimeData> iconDrag(const QString& text, bool thisRun = true)
{
    std::unique_ptr<QMimeData> data(iconviews::dragprotocol::mimeData(text, 20));
    if (thisRun)
        dragkinds::markAsThisRunsForTests(*data);
    return data;
}

// Plain text from another program.
inline std::unique_ptr<QMimeData> foreignText(const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

inline std::unique_ptr<QMimeData> trashDrag()
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(removerules::kTrashMimeType), QByteArray());
    return data;
}

inline std::unique_ptr<QMimeData> rowDrag(const commandrow::Row& row)
{
    return std::unique_ptr<QMimeData>(commandrow::mimeData(row));
}

}  // namespace removetest
