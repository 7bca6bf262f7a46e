/*
 * Provides search-and-select helpers over list widgets and combo boxes, a routine that closes
 * every top-level window, and two character tests. Each search first passes its control through
 * missing(), which logs an object-not-set error under "modUtil." plus the function name and makes
 * the search return false. A list match is selected and scrolled to the top by selectAtTop, which
 * also stores its index in the "Tag" property; a combo match goes through SetComboIndex, which
 * does the same for the combo. comparedPart decides whether an item is compared whole or only its
 * text before a delimiter.
 */
#include "services/modUtil.h"

#include "services/core/CMessageHandler.h"
#include "services/core/modUtil_2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QWidget>

namespace modUtil {
namespace {

// Returns true for a null control, so each caller returns false at once.
bool missing(const QObject* control, const char* function)
{
    if (control)
        return false;
    msgHandler().ErrorHandlerLog(
        plat::VbError(plat::vbErrObjectNotSet), QStringLiteral("modUtil.") + QLatin1String(function));
    return true;
}

// The language's InStr test: an empty text contains nothing, a non-empty text contains "".
bool contains(const QString& text, const QString& find) { return !text.isEmpty() && text.contains(find); }

// With an empty delimiter the whole item text is compared.
QString comparedPart(const QString& item, const QString& delimiter)
{
    return delimiter.isEmpty() ? item : modUtil_2::sGetTextBeforeDelimiterFromLeft(item, delimiter);
}

// The index must be valid: the item is dereferenced without a check, so callers pass only indices
// below count().
void selectAtTop(QListWidget* list, int index)
{
    list->setCurrentRow(index);
    QListWidgetItem* item = list->item(index);
    list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    item->setSelected(true);
    list->setProperty("Tag", QString::number(index));
}

// Uppercases both sides, so the match ignores case, and the first match wins; with an empty
// delimiter, "abc" selects an item "ABC".
bool findAndSelect(QListWidget* list, const QString& text, const QString& delimiter)
{
    if (list->count() == 0)
        return false;
    const QString wanted = text.toUpper();
    for (int i = 0; i < list->count(); ++i) {
        if (comparedPart(list->item(i)->text(), delimiter).toUpper() == wanted) {
            selectAtTop(list, i);
            return true;
        }
    }
    return false;
}

}  // namespace

void UnloadAllForms()
{
    // Guarded pointers, because closing one form may delete another before the loop reaches it.
    QList<QPointer<QWidget>> forms;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all) {
        // Only the program's own windows: menus, tool tips and the popups of combo boxes
        // belong to their controls.
        const Qt::WindowType type = w->windowType();
        if (w->parentWidget() || type == Qt::Desktop || type == Qt::Popup || type == Qt::ToolTip)
            continue;
        forms.append(w);
    }
    for (const QPointer<QWidget>& form : forms) {
        if (!form)
            continue;
        // The form is checked again after close(), since its close handling may already have
        // deleted it; deleteLater defers the delete to the event loop.
        if (form->close() && form)
            form->deleteLater();
    }
}

plat::Status SetComboIndex(QComboBox* combo, qint16 index)
{
    if (!combo)
        return plat::VbError(plat::vbErrObjectNotSet);
    // -1 is allowed for no selection; with 3 items, -1 to 2 pass and 3 is refused.
    if (index < -1 || index >= combo->count())
        return plat::VbError(plat::vbErrInvalidPropertyValue);
    combo->setCurrentIndex(index);
    combo->setProperty("Tag", QString::number(combo->currentIndex()));
    return {};
}

bool bFindInList(QListWidget* list, const QString& text, bool bRemove)
{
    if (missing(list, "bFindInList") || list->count() == 0)
        return false;
    for (int i = 0; i < list->count(); ++i) {
        // Exact and case-sensitive; only the first equal item is removed.
        if (list->item(i)->text() == text) {
            if (bRemove)
                delete list->takeItem(i);
            return true;
        }
    }
    return false;
}

bool bFindAndSetInListLike(QListWidget* list, const QString& find, bool bIgnoreCase, qint16 iFirst)
{
    if (missing(list, "bFindAndSetInListLike") || list->count() == 0)
        return false;
    const QString wanted = bIgnoreCase ? find.toUpper() : find;
    // A negative iFirst starts at 0; an iFirst at or past the end finds nothing.
    for (int i = qMax<int>(iFirst, 0); i < list->count(); ++i) {
        const QString item = bIgnoreCase ? list->item(i)->text().toUpper() : list->item(i)->text();
        // By that test an empty find matches the first non-empty item.
        if (contains(item, wanted)) {
            selectAtTop(list, i);
            return true;
        }
    }
    return false;
}

bool bFindAndSelectInListBox(QListWidget* list, const QString& text, const QString& delimiter)
{
    if (missing(list, "bFindAndSelectInListBox"))
        return false;
    return findAndSelect(list, text, delimiter);
}

bool bFindAndSetInFileBox(QListWidget* fileList, const QString& text, const QString& delimiter)
{
    if (missing(fileList, "bFindAndSetInFileBox"))
        return false;
    return findAndSelect(fileList, text, delimiter);
}

bool bFindAndSetInCombo(
    QComboBox* combo, const QString& find, const QString& delimiter, bool bIgnoreCase, bool bPartial)
{
    if (missing(combo, "bFindAndSetInCombo") || combo->count() == 0)
        return false;
    const QString wanted = bIgnoreCase ? find.toUpper() : find;
    for (int i = 0; i < combo->count(); ++i) {
        QString part = comparedPart(combo->itemText(i), delimiter);
        if (bIgnoreCase)
            part = part.toUpper();
        // bPartial searches for the text anywhere in the compared part; otherwise the part must be
        // equal.
        if (bPartial ? contains(part, wanted) : part == wanted) {
            const plat::Status s = SetComboIndex(combo, qint16(i));
            if (!s) {
                // A failure here is logged, and no item counts as found.
                msgHandler().ErrorHandlerLog(s.error(), QStringLiteral("modUtil.bFindAndSetInCombo"));
                return false;
            }
            // Scrolls the popup's view as well, so the item is at the top when the list next
            // opens.
            combo->view()->scrollTo(combo->model()->index(i, combo->modelColumn()), QAbstractItemView::PositionAtTop);
            return true;
        }
    }
    return false;
}

bool bIsAlphaOnly(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII letters only: accented letters and digits fail.
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

bool bIsValidNameChar(const QString& text)
{
    auto between = [&text](const char* low, const char* high) {
        // Compares the whole text against each bound, so longer texts can pass: "AB" lies between
        // "A" and "Z" and passes, while "Za" sorts after "Z" and fails; "" sorts before "A" and
        // fails.
        return text.compare(QLatin1String(low)) >= 0 && text.compare(QLatin1String(high)) <= 0;
    };
    return between("A", "Z") || between("a", "z") || between("0", "9") || text == QLatin1String("$")
        || text == QLatin1String("-");
}

}  // namespace modUtil
