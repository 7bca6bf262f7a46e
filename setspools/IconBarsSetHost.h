#pragma once

#include "setspools/SetWriterHost.h"

#include <QList>
#include <QObject>
#include <QPointer>

class IconBar;

// The set writer's view of the main window's eight icon bars. Until the set strip exists it
// also holds the current set (slot and file) and tells of a change by a signal, which the
// set strip and the status panel "MnuFile" take over.
class IconBarsSetHost : public QObject, public SetWriterHost
{
    Q_OBJECT
public:
    explicit IconBarsSetHost(const QList<IconBar*>& bars, QObject* parent = nullptr);

    int buttonCount(int bar) const override;
    QString buttonTag(int bar, int place) const override;
    QString barName(int bar) const override;
    void setCurrentButton(int bar, int place) override;
    QString currentSetFile() const override { return m_currentFile; }
    void makeCurrentSet(int slot, const QString& file) override;

    int currentSet() const { return m_currentSlot; }
    const AppStrip* setStrip() const override { return m_setStrip; }
    void setSetStrip(const AppStrip* strip) { m_setStrip = strip; }

signals:
    void currentSetChanged(int slot, const QString& file);

private:
    IconBar* bar(int i) const;

    QList<QPointer<IconBar>> m_bars;
    int m_currentSlot = 51;
    QString m_currentFile;
    const AppStrip* m_setStrip = nullptr;
};
