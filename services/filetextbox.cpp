#include "services/filetextbox.h"

#include "services/core/CMessageHandler.h"
#include "services/core/filetext.h"
#include "services/core/msgbox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

#include <algorithm>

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
void tellRefused(const QString& character)
{
    if (refusing())
        return;
    refusing() = true;
    QTimer::singleShot(0, qApp, [character] {
        msgHandler().Message(refusalMessage(character), modPrompt::vbInformation, refusalTitle());
        refusing() = false;
    });
}

class EntryCheck : public QValidator
{
public:
    explicit EntryCheck(QLineEdit& box) : QValidator(&box), m_box(box), m_before(box.text())
    {
        connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        // The program's own setText clears the box's undo history before the text is asked
        // about: only what the user entered since is checked.
        if (!m_box.isUndoAvailable())
            return Acceptable;
        const Span span = changedSpan(m_before, input);
        if (span.length == 0)
            return Acceptable;
        const QStringView entered = QStringView(input).mid(span.start, span.length);
        const Entry entry = enter(entered);
        if (!entry.refused.isEmpty()) {
            tellRefused(entry.refused);
            return Invalid;
        }
        if (entry.text != entered) {
            input.replace(span.start, span.length, entry.text);
            pos = int(span.start + entry.text.size());
        }
        return Acceptable;
    }

private:
    QLineEdit& m_box;
    QString m_before;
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

void guard(QLineEdit& box)
{
    if (!dynamic_cast<const EntryCheck*>(box.validator()))
        box.setValidator(new EntryCheck(box));
}

void guardEditors(QAbstractItemView& view) { view.setItemDelegate(new GuardedCells(&view)); }

}  // namespace filetext
