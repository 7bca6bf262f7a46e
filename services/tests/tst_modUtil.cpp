/*
 * Drives the list, combo, character and form helpers of modUtil through Qt Test, one private slot
 * per behaviour. Each slot builds its own widgets, calls one helper, and checks the returned
 * success, the widget's current row or index, and the "Tag" property the helpers set to the last
 * matched row or index. Slots ending in _data fill a table, and QTest runs the slot of the same
 * name once for each row. The form slots count close requests and then deliver pending deferred
 * deletions to see which top-level widgets the unload helper destroyed.
 */
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modUtil.h"
#include "testsupport/qvtest.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace modUtil;

namespace {

// Returns an unparented list that owns the items in order. The fixed 200 x 60 size leaves only a
// few rows visible, so a helper that scrolls its match to the top changes which row sits at the
// viewport's corner.
std::unique_ptr<QListWidget> listOf(const QStringList& items)
{
    auto l = std::make_unique<QListWidget>();
    l->addItems(items);
    l->resize(200, 60);  // a few rows, so scrolling to the top shows
    return l;
}

// An unset property converts to an empty string, which the checks read as no match ever recorded.
QString tagOf(const QObject& o) { return o.property("Tag").toString(); }

// A form whose close handling can refuse, and which counts its close requests.
class Form : public QWidget
{
public:
    bool refuse = false;
    // Counts every close request, whether refused or accepted, so a check can see that each form
    // was asked exactly once.
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

}  // namespace

class TestModUtil : public QObject
{
    Q_OBJECT

private slots:
    // bFindInList compares whole items with case kept. Its third argument removes the matching
    // item rather than selecting it, and the current row stays -1 either way.
    void findsInAList()
    {
        auto l = listOf({QStringLiteral("Archive"), QStringLiteral("Backup"), QStringLiteral("Cmd")});
        QVERIFY(bFindInList(l.get(), QStringLiteral("Backup"), false));
        QVERIFY(!bFindInList(l.get(), QStringLiteral("backup"), false));
        QCOMPARE(l->count(), 3);
        QCOMPARE(l->currentRow(), -1);  // nothing is selected
        // The removal drops the count from 3 to 2, so the same search then finds nothing.
        QVERIFY(bFindInList(l.get(), QStringLiteral("Backup"), true));
        QCOMPARE(l->count(), 2);
        QVERIFY(!bFindInList(l.get(), QStringLiteral("Backup"), false));
        // An empty list finds nothing, even for empty text.
        auto empty = listOf({});
        QVERIFY(!bFindInList(empty.get(), QString(), false));
    }

    void findsTextInsideItems()
    {
        // Rows are "map one" at 0, "Map two" at 1, fillers at 2 to 31, "MAPS" at 32, "town map" at
        // 33, and 30 more fillers up to row 63.
        QStringList items;
        items << QStringLiteral("map one") << QStringLiteral("Map two");
        for (int i = 0; i < 30; ++i)
            items << QStringLiteral("filler %1").arg(i);
        items << QStringLiteral("MAPS") << QStringLiteral("town map");
        for (int i = 0; i < 30; ++i)
            items << QStringLiteral("more %1").arg(i);
        auto l = listOf(items);
        // Shown so the list has a real viewport, which the scrolling check below reads.
        l->show();
        // Starting at row 2 passes over the two leading matches. With case ignored, the first
        // later item containing "map" is "MAPS". It becomes the current, selected row, is written
        // to Tag as "32", and is scrolled to the top.
        QVERIFY(bFindAndSetInListLike(l.get(), QStringLiteral("map"), true, 2));
        QCOMPARE(l->currentRow(), 32);
        QVERIFY(l->item(32)->isSelected());
        QCOMPARE(tagOf(*l), QStringLiteral("32"));
        QCOMPARE(l->indexAt(QPoint(5, 2)).row(), 32);  // scrolled to the top

        // Case kept: "MAPS" does not contain "map".
        QVERIFY(bFindAndSetInListLike(l.get(), QStringLiteral("map"), false, 2));
        QCOMPARE(l->currentRow(), 33);
        // Neither "town map" nor anything after it holds an upper-case "MAP", so the search fails
        // and the earlier tag "33" stays.
        QVERIFY(!bFindAndSetInListLike(l.get(), QStringLiteral("MAP"), false, 33));
        QCOMPARE(tagOf(*l), QStringLiteral("33"));
        // From row 40 on, only "more" fillers remain.
        QVERIFY(!bFindAndSetInListLike(l.get(), QStringLiteral("map"), true, 40));
        auto empty = listOf({});
        QVERIFY(!bFindAndSetInListLike(empty.get(), QStringLiteral("x"), true, 0));
    }

    void selectsAnEqualItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("row");
        // Items are "_castle:Keeps", "_city:Town pictures" and "_Town". With ":" only the part
        // before it is compared, case ignored, so "_CITY" meets row 1.
        QTest::newRow("before the delimiter, any case") << "_CITY"
                                                        << ":" << 1;
        // An empty delimiter compares the whole item, still ignoring case.
        QTest::newRow("whole item") << "_town"
                                    << "" << 2;
        QTest::newRow("whole item with a delimiter in it") << "_city:town pictures"
                                                           << "" << 1;
        // Read together with the next row: an item lacking the delimiter acts as if its part
        // before the delimiter were empty, so "_town" misses "_Town" while empty text selects it.
        QTest::newRow("item without the delimiter never matches") << "_town"
                                                                  << ":" << -1;
        QTest::newRow("empty text matches an item without the delimiter") << ""
                                                                          << ":" << 2;
        QTest::newRow("no such item") << "_village"
                                      << ":" << -1;
    }
    void selectsAnEqualItem()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, row);
        const QStringList items
            = {QStringLiteral("_castle:Keeps"), QStringLiteral("_city:Town pictures"), QStringLiteral("_Town")};
        // Both helpers run, each on a fresh list, and must give the same answer.
        for (const bool fileBox : {false, true}) {
            auto l = listOf(items);
            const bool found = fileBox ? bFindAndSetInFileBox(l.get(), text, delimiter)
                                       : bFindAndSelectInListBox(l.get(), text, delimiter);
            QCOMPARE(found, row >= 0);
            QCOMPARE(l->currentRow(), row);
            QCOMPARE(tagOf(*l), row >= 0 ? QString::number(row) : QString());
        }
    }

    void findsInACombo_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("index");
        // Items are "none", "Draw", "Symbols" and "MACRO;user". Without partial, the whole item
        // must equal the text, so a mere prefix such as "Sym" misses.
        QTest::newRow("equal in any case") << "symbols"
                                           << "" << true << false << 2;
        QTest::newRow("only the start of an item") << "Sym"
                                                   << "" << true << false << -1;
        QTest::newRow("case kept") << "symbols"
                                   << "" << false << false << -1;
        QTest::newRow("exact case") << "Symbols"
                                    << "" << false << false << 2;
        // Partial looks for the text anywhere in the item: "BOL" is inside "Symbols" once case is
        // ignored.
        QTest::newRow("partial") << "BOL"
                                 << "" << true << true << 2;
        QTest::newRow("partial, case kept") << "BOL"
                                            << "" << false << true << -1;
        QTest::newRow("before the delimiter") << "MACRO"
                                              << ";" << false << false << 3;
        // Only "MACRO" is compared here, so "user" is not found even as a partial match.
        QTest::newRow("after the delimiter is not compared") << "user"
                                                             << ";" << true << true << -1;
    }
    void findsInACombo()
    {
        QFETCH(QString, find);
        QFETCH(QString, delimiter);
        QFETCH(bool, ignoreCase);
        QFETCH(bool, partial);
        QFETCH(int, index);
        QComboBox c;
        c.addItems(
            {QStringLiteral("none"), QStringLiteral("Draw"), QStringLiteral("Symbols"), QStringLiteral("MACRO;user")});
        // Starting at 0 lets a miss show up as an index that did not move.
        c.setCurrentIndex(0);
        QCOMPARE(bFindAndSetInCombo(&c, find, delimiter, ignoreCase, partial), index >= 0);
        QCOMPARE(c.currentIndex(), index >= 0 ? index : 0);
        QCOMPARE(tagOf(c), index >= 0 ? QString::number(index) : QString());
        QComboBox empty;
        QVERIFY(!bFindAndSetInCombo(&empty, find, delimiter, ignoreCase, partial));
    }

    void setsAComboIndex()
    {
        QComboBox c;
        c.addItems({QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(SetComboIndex(&c, 1));
        QCOMPARE(c.currentIndex(), 1);
        QCOMPARE(tagOf(c), QStringLiteral("1"));
        // -1 is accepted and tagged like any other index.
        QVERIFY(SetComboIndex(&c, -1));
        QCOMPARE(tagOf(c), QStringLiteral("-1"));
        // Index 2 is past the last of two items. The status is false with
        // vbErrInvalidPropertyValue, and the tag keeps its earlier -1.
        const plat::Status s = SetComboIndex(&c, 2);
        QVERIFY(!s);
        QCOMPARE(s.error().number(), int(plat::vbErrInvalidPropertyValue));
        QCOMPARE(tagOf(c), QStringLiteral("-1"));
    }

    // A null control goes to two helpers. Each must return false and log an entry naming itself,
    // with no box raised.
    void aMissingControlIsOnlyLogged()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // A fresh handler, so lastText reflects only the calls below.
        gMsgHandler = std::make_unique<CMessageHandler>();
        QVERIFY(!bFindAndSetInCombo(nullptr, QStringLiteral("x"), QString(), true, false));
        QVERIFY(gMsgHandler->lastText().contains(QStringLiteral("Location [modUtil.bFindAndSetInCombo]")));
        QVERIFY(!bFindAndSetInFileBox(nullptr, QStringLiteral("x"), QString()));
        QVERIFY(gMsgHandler->lastText().contains(QStringLiteral("Location [modUtil.bFindAndSetInFileBox]")));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void alphaOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // The empty string counts as all letters, while a digit, a blank or the accented letter in
        // the last row fails.
        QTest::newRow("letters") << "Tools" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("digit") << "Tool1" << false;
        QTest::newRow("blank") << "My Tools" << false;
        QTest::newRow("accented") << QStringLiteral("Caf\u00e9") << false;
    }
    void alphaOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(bIsAlphaOnly(text), expected);
    }

    void validNameChar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // Letters, digits, "$" and "-" are accepted; each row is named after its character.
        for (const char* yes : {"A", "z", "5", "$", "-", "M", "0", "9"})
            QTest::newRow(yes) << QString::fromLatin1(yes) << true;
        for (const char* no : {"_", " ", "[", "", "@", "{", "."})
            QTest::newRow(*no ? no : "empty") << QString::fromLatin1(no) << false;
    }
    void validNameChar()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(bIsValidNameChar(text), expected);
    }

    // Three top-level forms, the third refusing to close; a gets a menu and b a plain child.
    void unloadsEveryForm()
    {
        QPointer<Form> a = new Form;
        QPointer<Form> b = new Form;
        QPointer<Form> stays = new Form;
        stays->refuse = true;
        a->show();
        QPointer<QMenu> menu = new QMenu(a);  // a popup of a form is no form of its own
        QPointer<QWidget> child = new QWidget(b);

        // Each top-level form gets one close request. Forms that accept are destroyed later rather
        // than at once, since their counters are still readable here.
        UnloadAllForms();
        QCOMPARE(a->closes, 1);
        QCOMPARE(b->closes, 1);
        QCOMPARE(stays->closes, 1);
        // Delivers the pending deferred deletions, after which the QPointers of destroyed widgets
        // read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a);
        QVERIFY(!b);
        QVERIFY(!menu);
        QVERIFY(!child);
        // The refusing form survives the unload and is deleted by hand.
        QVERIFY(stays);
        delete stays.data();
    }

    // One form's close handler destroys another top-level form while UnloadAllForms is still going
    // through the forms. Both must end up gone without the loop touching the deleted one.
    void aFormClosingAnotherDoesNotTripTheLoop()
    {
        QPointer<Form> second = new Form;
        struct Closer : QWidget {
            QPointer<Form> other;
            void closeEvent(QCloseEvent* e) override
            {
                // If second was already closed and destroyed, the QPointer is null and the delete
                // does nothing.
                delete other.data();
                e->accept();
            }
        };
        QPointer<Closer> first = new Closer;
        first->other = second;
        UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(!second);
    }
};

// Creates the application object that QTest needs and runs every private slot.
QTEST_MAIN(TestModUtil)
#include "tst_modUtil.moc"
