#include "services/straydrags.h"

#include "services/dragkinds.h"

#include <QDropEvent>

namespace straydrags {
namespace {

// The server's times are milliseconds that wrap around: a is later than b.
bool later(quint32 a, quint32 b) { return qint32(a - b) > 0; }

// Enough for the presses and releases around any drag the program is asked about.
constexpr qsizetype kKeptSteps = 512;
// An hour of the server's time: far within the half of its span in which two of its times
// compare, far beyond the time a drag's entry and the press that holds it lie apart as the
// program is asked.
constexpr quint32 kKeptAge = 60 * 60 * 1000;

// Whether two times of the server lie within the age the record keeps, either way.
bool near(quint32 a, quint32 b)
{
    const qint32 apart = qint32(a - b);
    return apart <= qint32(kKeptAge) && apart >= -qint32(kKeptAge);
}

}  // namespace

void PressRecord::press(quint32 time)
{
    m_pressSeen = true;
    m_newest = time;
    add({time, Kind::Press});
}

void PressRecord::release(quint32 time)
{
    m_lastRelease = time;
    m_newest = time;
    add({time, Kind::Release});
}

void PressRecord::dropped(quint32 time) { add({time, Kind::End}); }

void PressRecord::left()
{
    if (m_lastRelease)
        add({*m_lastRelease, Kind::End});
}

void PressRecord::forgetOld()
{
    if (!m_newest)
        return;
    const quint32 newest = *m_newest;
    const qsizetype before = m_steps.size();
    m_steps.removeIf([newest](const Step& s) { return !near(newest, s.time); });
    m_forgot = m_forgot || m_steps.size() != before;
}

void PressRecord::add(const Step& step)
{
    forgetOld();
    // A drag's end told with a time the record no longer compares: nothing asked lies there.
    if (m_newest && !near(*m_newest, step.time))
        return;
    // The server reports the presses in its order; a drag's end is told when the program gets
    // to it, which may be after later presses: it goes after every step of its time or before.
    qsizetype at = m_steps.size();
    while (at > 0 && later(m_steps.at(at - 1).time, step.time))
        --at;
    m_steps.insert(at, step);
    if (m_steps.size() > kKeptSteps) {
        // The oldest goes, never the step just told.
        m_steps.removeAt(at == 0 ? 1 : 0);
        m_forgot = true;
    }
}

std::optional<bool> PressRecord::heldAt(quint32 time) const
{
    if (!m_pressSeen)
        return std::nullopt;
    if (m_forgot && (m_steps.isEmpty() || later(m_steps.constFirst().time, time)))
        return std::nullopt;
    // Whether the last press or drag's end up to that time is a press; and the last release
    // up to then with no press after it.
    bool pressed = false;
    bool letGo = false;
    quint32 letGoAt = 0;
    for (const Step& s : m_steps) {
        if (later(s.time, time))
            break;
        switch (s.kind) {
        case Kind::Press:
            pressed = true;
            letGo = false;
            break;
        case Kind::Release:
            letGo = true;
            letGoAt = s.time;
            break;
        case Kind::End:
            pressed = false;
            break;
        }
    }
    if (!pressed)
        return false;
    // Let go of long before the drag came in, and nothing pressed since.
    if (letGo && later(time, letGoAt + kLateEntry))
        return false;
    return true;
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
    // The program's own drag is the user's: never judged. Whatever drag from outside was
    // over the window before it has ended, though the window may not have heard it leave (its
    // source closed as it was there): the own drag then comes in as moves alone, and a stray
    // judgement of that drag must not outlive it.
    if (!dragkinds::fromOutside(*e)) {
        m_stray = false;
        return QObject::eventFilter(watched, event);
    }
    // Asked at every step, so that each entry is told once, and a drag that comes in as
    // moves alone is judged at its first.
    const bool another = m_sign && m_sign->anotherDragEntered();
    if (type == QEvent::DragEnter || another) {
        const std::optional<bool> held = m_sign ? m_sign->heldAtEntry() : std::nullopt;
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
