#include "services/filetextbox.h"

#include "services/core/CMessageHandler.h"
#include "services/core/filetext.h"
#include "services/core/msgbox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace filetext {

namespace {

// The part of now that differs from before: what an edit replaced the text between with.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};

Span changedSpan(const QString& before, const QString& now)
{
    const qsizetype most = std::min(before.size(), now.size());
    qsizetype head = 0;
    while (head < most && before.at(head) == now.at(head))
        ++head;
    // A character outside the basic plane is entered whole: never split it.
    if (head > 0 && now.at(head - 1).isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < most - head && before.at(before.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    if (tail > 0 && now.at(now.size() - tail).isLowSurrogate())
        --tail;
    return {head, now.size() - head - tail};
}

// Whether a refusal's box is due or up.
bool& refusing()
{
    static bool due = false;
    return due;
}

// The box shows once the edit that was refused is over: the line control is in the middle
// of it while it asks its validator. Entries refused before the box could show (keys typed
// ahead) give no further box.
void tellRefused(const Refusal& refusal)
{
    if (refusing())
        return;
    refusing() = true;
    QTimer::singleShot(0, qApp, [refusal] {
        msgHandler().Message(refusal.message, modPrompt::vbInformation, refusal.title);
        refusing() = false;
    });
}

// An entry the check changed, on its way into its box. The line control asks its validator in
// the middle of an edit, and a text the validator hands back in changed form replaces the
// box's whole text and clears its undo history. So the check refuses the entry as it came,
// which leaves the box and its history as they were before it, and the changed entry is put
// in here, through the box's own editing, as one step that Ctrl+Z takes back. That happens
// once the line control is done with the edit: before the next event the program handles,
// whatever it is for, so a key typed right after a paste lands after the pasted text and
// whatever reads the box next finds the entry in it.
class ChangedEntry : public QObject
{
public:
    static ChangedEntry& instance()
    {
        static QPointer<ChangedEntry> one;
        if (!one)
            one = new ChangedEntry(qApp);
        return *one;
    }

    // box holds before; wanted is its text with the changed entry.
    void hold(QLineEdit& box, const QString& before, const QString& wanted)
    {
        put();
        m_box = &box;
        m_before = before;
        m_wanted = wanted;
        // Installed last, it sees each event before every other filter of the program.
        qApp->installEventFilter(this);
        // An entry with no event behind it goes in all the same.
        QMetaObject::invokeMethod(
            this, [this] { put(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The line control asks the box these while it still finishes the edit.
        if (event->type() != QEvent::InputMethodQuery)
            put();
        return false;
    }

private:
    using QObject::QObject;

    void put()
    {
        // A box gone before its entry went in leaves nothing to put, and nothing to watch for.
        qApp->removeEventFilter(this);
        if (!m_box)
            return;
        QLineEdit& box = *m_box;
        m_box = nullptr;
        if (box.text() != m_before)
            return;
        // Once refused, the box has the cursor or the selection back where the entry went in;
        // else the entry is what changed.
        int start = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
        int end = box.hasSelectedText() ? box.selectionEnd() : start;
        if (!wantedAround(start, end)) {
            const Span span = changedSpan(m_before, m_wanted);
            start = int(span.start);
            end = int(m_before.size() - (m_wanted.size() - span.start - span.length));
        }
        if (end == start)
            startStep(box, start);
        else if (box.selectionStart() != start || box.selectionEnd() != end)
            box.setSelection(start, end - start);
        box.insert(m_wanted.mid(start, m_wanted.size() - (m_before.size() - end) - start));
        startStep(box, box.cursorPosition());
    }

    // Whether the wanted text is the text before with what stood from start to end replaced.
    bool wantedAround(int start, int end) const
    {
        const QStringView before(m_before);
        return m_wanted.size() >= start + before.size() - end && m_wanted.startsWith(before.left(start))
            && m_wanted.endsWith(before.mid(end));
    }

    // The next edit of the box starts a step of its undo of its own, with the cursor at at: a
    // move of the cursor ends the step before it, and so does emptying an empty box.
    static void startStep(QLineEdit& box, int at)
    {
        if (box.text().isEmpty()) {
            box.clear();
            return;
        }
        box.setCursorPosition(at == 0 ? int(box.text().size()) : 0);
        box.setCursorPosition(at);
    }

    QPointer<QLineEdit> m_box;
    QString m_before;
    QString m_wanted;
};

class EntryCheck : public QValidator
{
public:
    explicit EntryCheck(QLineEdit& box) : QValidator(&box), m_box(box), m_before(box.text())
    {
        // What the box holds, not what the signal carries: a handler of the form that sets
        // the box's text while the change is being told (one that takes a character out
        // again) has the box hold another text by the time this one hears of it.
        connect(&box, &QLineEdit::textChanged, this, [this] { m_before = m_box.text(); });
    }

    void setRule(Rule rule) { m_rule = std::move(rule); }
    const Rule& rule() const { return m_rule; }

    State validate(QString& input, int& pos) const override
    {
        Q_UNUSED(pos)
        // The program's own setText clears the box's undo history before the text is asked
        // about, and an undo brings back a text the box had, perhaps the program's: only what
        // the user entered since is checked (a redo brings back what was checked as it came).
        if (!m_box.isUndoAvailable() || m_box.isRedoAvailable())
            return Acceptable;
        const Span span = changedSpan(m_before, input);
        if (span.length == 0)
            return Acceptable;
        const QStringView entered = QStringView(input).mid(span.start, span.length);
        const Entry entry = enter(entered);
        if (!entry.refused.isEmpty()) {
            tellRefused({refusalMessage(entry.refused), refusalTitle()});
            return Invalid;
        }
        QString taken = entry.text;
        if (m_rule) {
            if (Refusal refusal = m_rule(entry.text); !refusal.message.isEmpty()) {
                tellRefused(refusal);
                if (!refusal.takeOut)
                    return Invalid;
                taken = refusal.kept;
            }
        }
        if (taken != entered) {
            // An entry that was only what the rule takes out leaves the box as it was.
            if (taken.isEmpty())
                return Invalid;
            QString wanted = input;
            wanted.replace(span.start, span.length, taken);
            ChangedEntry::instance().hold(m_box, m_before, wanted);
            return Invalid;
        }
        return Acceptable;
    }

private:
    QLineEdit& m_box;
    QString m_before;
    Rule m_rule;
};

class GuardedCells : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            guard(*box);
        return editor;
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        // The refusal's box borrows the keyboard: the cell stays in editing, with the text it
        // had, and the keys that follow the box go on into it.
        if (event->type() == QEvent::FocusOut && refusing())
            return false;
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

}  // namespace

void guard(QLineEdit& box, Rule rule)
{
    auto* check = const_cast<EntryCheck*>(dynamic_cast<const EntryCheck*>(box.validator()));
    if (!check) {
        check = new EntryCheck(box);
        box.setValidator(check);
    }
    if (rule)
        check->setRule(std::move(rule));
}

Rule ruleOf(const QLineEdit& box)
{
    const auto* check = dynamic_cast<const EntryCheck*>(box.validator());
    return check ? check->rule() : Rule();
}

void guardEditors(QAbstractItemView& view) { view.setItemDelegate(new GuardedCells(&view)); }

}  // namespace filetext
