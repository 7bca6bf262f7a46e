#include "services/straydrags.h"

#include "services/dragkinds.h"

#include <QDropEvent>

namespace straydrags {
namespace {

// The server's times are milliseconds that wrap around: a is later than b.
bool later(quint32 a, quint32 b) { return qint32(a - b) > 0; }

// Enough for the presses around any drag the program is asked about.
constexpr qsizetype kKeptSteps = 512;

}  // namespace

void PressRecord::press(quint32 time)
{
    m_pressSeen = true;
    add({time, Kind::Press});
}

void PressRecord::release(quint32 time) { m_lastRelease = time; }

void PressRecord::dropped(quint32 time) { add({time, Kind::End}); }

void PressRecord::left()
{
    if (m_lastRelease)
        add({*m_lastRelease, Kind::End});
}

void PressRecord::add(const Step& step)
{
    // The server reports the presses in its order; a drag's end is told when the program gets
    // to it, which may be after later presses: it goes after every step of its time or before.
    qsizetype at = m_steps.size();
    while (at > 0 && later(m_steps.at(at - 1).time, step.time))
        --at;
    m_steps.insert(at, step);
    if (m_steps.size() > kKeptSteps)
        m_steps.removeFirst();
}

std::optional<bool> PressRecord::heldAt(quint32 time) const
{
    if (!m_pressSeen)
        return std::nullopt;
    // Whether the last step up to that time is a press, not a drag's end.
    bool pressed = false;
    for (const Step& s : m_steps) {
        if (later(s.time, time))
            break;
        pressed = s.kind == Kind::Press;
    }
    return pressed;
}

}  // namespace straydrags

StrayDragGuard::StrayDragGuard(QObject* parent) : StrayDragGuard(straydrags::platformSign(), parent) { }

StrayDragGuard::StrayDragGuard(std::unique_ptr<straydrags::EntrySign> sign, QObject* parent)
    : QObject(parent), m_sign(std::move(sign))
{
}

StrayDragGuard::~StrayDragGuard() = default;

bool StrayDragGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop && type != QEvent::DragLeave)
        return QObject::eventFilter(watched, event);
    // The desktop's drag reaches a window first, and the window hands it to its widgets: a
    // drag refused at the window never reaches them.
    if (!watched->isWindowType())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::DragLeave) {
        m_stray = false;
        return QObject::eventFilter(watched, event);
    }
    auto* e = static_cast<QDropEvent*>(event);
    if (type == QEvent::DragEnter) {
        const std::optional<bool> held = m_sign && dragkinds::fromOutside(*e) ? m_sign->heldAtEntry() : std::nullopt;
        m_stray = held == false;
    }
    if (!m_stray)
        return QObject::eventFilter(watched, event);
    dragkinds::refuseDrop(*e);
    // A drop ends the drag; the next one is judged as it enters.
    if (type == QEvent::Drop)
        m_stray = false;
    return true;
}
