#pragma once

#include "setspools/SetWriterHost.h"

class SetsWindow;

// The set writer's view of the window's eight icon bars. The current set is the window's
// (its set buttons and giCurSet): this only reads it and, after a save, sets it.
class IconBarsSetHost final : public SetWriterHost
{
public:
    explicit IconBarsSetHost(SetsWindow& window) : m_window(window) { }

    int buttonCount(int bar) const override;
    QString buttonTag(int bar, int place) const override;
    QString barName(int bar) const override;
    QString currentSetFile() const override;
    QString setButtonFile(int slot) const override;
    void makeCurrentSet(int slot, const QString& file) override;
    void unsetChanged() override;
    const AppStrip* setStrip() const override { return m_setStrip; }
    void setSetStrip(const AppStrip* strip) { m_setStrip = strip; }

private:
    SetsWindow& m_window;
    const AppStrip* m_setStrip = nullptr;
};
