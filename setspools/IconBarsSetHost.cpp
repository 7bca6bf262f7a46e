#include "setspools/IconBarsSetHost.h"

#include "iconviews/IconBar.h"
#include "services/core/globals.h"

IconBarsSetHost::IconBarsSetHost(const QList<IconBar*>& bars, QObject* parent) : QObject(parent)
{
    for (IconBar* b : bars)
        m_bars.append(b);
}

IconBar* IconBarsSetHost::bar(int i) const { return i >= 0 && i < m_bars.size() ? m_bars[i].data() : nullptr; }

int IconBarsSetHost::buttonCount(int i) const
{
    const IconBar* b = bar(i);
    return b ? b->ButtonCount() : 0;
}

QString IconBarsSetHost::buttonTag(int i, int place) const
{
    const IconBar* b = bar(i);
    const IconBarElement* e = b ? b->element(place) : nullptr;
    return e ? e->tag : QString();
}

QString IconBarsSetHost::barName(int i) const { return i >= 0 && i < 8 ? gsBarName[size_t(i)] : QString(); }

void IconBarsSetHost::setCurrentButton(int i, int place)
{
    if (IconBar* b = bar(i))
        b->setCurrentButton(qint16(place));
}

void IconBarsSetHost::makeCurrentSet(int slot, const QString& file)
{
    m_currentSlot = slot;
    m_currentFile = file;
    emit currentSetChanged(slot, file);
}
