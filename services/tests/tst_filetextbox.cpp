#include "services/filetextbox.h"

#include "services/core/filetext.h"

#include "testsupport/qvtest.h"
#include "testsupport/windowmanager.h"
#include "testsupport/xinput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// How a guarded one-line box takes what the user enters and what the program sets.
namespace {

const QString kArrow = QString(QChar(0x2192));

void paste(QLineEdit& box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

// Text dragged from another program and let go at the box's end.
void drop(QLineEdit& box, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(box.width() - 3, box.height() / 2);
    QDragEnterEvent in(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &in);
    QDropEvent letGo(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &letGo);
}

void type(QLineEdit& box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&box, &press);
    }
}

struct Box {
    qvtest::Prompts prompts;
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QStringList changes;

    Box()
    {
        filetext::guard(*box);
        QObject::connect(box, &QLineEdit::textChanged, box, [this](const QString& t) { changes << t; });
        window.show();
        box->setFocus();
    }
    // The boxes shown once the entry is over.
    QStringList shown()
    {
        QCoreApplication::processEvents();
        return prompts.texts();
    }
};

}  // namespace

class TestFileTextBox : public QObject
{
    Q_OBJECT
private slots:
    // What the program puts into the box (a file's line, a tag) is taken as it is, and
    // typing next to it checks only what is typed.
    void theProgramsTextIsTakenAsItIs()
    {
        Box b;
        const QString read = QStringLiteral("Com\tpass") + QChar(0x81);
        b.box->setText(read);
        QCOMPARE(b.box->text(), read);
        b.box->end(false);
        QTest::keyClicks(b.box, QStringLiteral("!"));
        QCOMPARE(b.box->text(), read + QLatin1Char('!'));
        b.box->home(false);
        paste(*b.box, QStringLiteral("a\tb"));
        QCOMPARE(b.box->text(), QStringLiteral("a b") + read + QLatin1Char('!'));
        QVERIFY(b.shown().isEmpty());
    }

    // A refused entry leaves the text, the selection it would have replaced and the change
    // handlers as they were; one box names its first refused character.
    void aRefusedEntryChangesNothing()
    {
        Box b;
        b.box->setText(QStringLiteral("Compass Rose"));
        b.changes.clear();
        b.box->setSelection(8, 4);
        paste(*b.box, QStringLiteral("Road ") + kArrow + QStringLiteral(" North"));
        QCOMPARE(b.box->text(), QStringLiteral("Compass Rose"));
        QVERIFY(b.changes.isEmpty());
        QCOMPARE(b.shown(),
            QStringList{QStringLiteral("\"→\" (U+2192) cannot be used: the files this text is saved in hold only "
                                       "Western European characters (Windows code page 1252).")});
        QCOMPARE(b.prompts.boxes.first().title, QStringLiteral("Bad Character"));
        // The box's own editing goes on: undo takes back the last accepted entry.
        QTest::keyClicks(b.box, QStringLiteral("x"));
        QCOMPARE(b.box->text(), QStringLiteral("Compass x"));
        b.box->undo();
        QCOMPARE(b.box->text(), QStringLiteral("Compass Rose"));
    }

    // Keys typed ahead of the box (all refused) give one box, not one each.
    void refusalsBeforeTheBoxShowsGiveOneBox()
    {
        Box b;
        type(*b.box, kArrow + kArrow + QStringLiteral("a") + QChar(0x2713));
        QCOMPARE(b.box->text(), QStringLiteral("a"));
        QCOMPARE(b.shown().size(), 1);
        type(*b.box, QString(QChar(0x2713)));
        QCOMPARE(b.shown().size(), 2);
    }

    // A character outside the basic plane is entered and named whole.
    void aCharacterOutsideTheBasicPlaneIsNamedWhole()
    {
        Box b;
        b.box->setText(QStringLiteral("x\U0001F600"));
        b.box->end(false);
        paste(*b.box, QStringLiteral("\U0001F601"));
        QCOMPARE(b.box->text(), QStringLiteral("x\U0001F600"));
        QCOMPARE(b.shown().value(0).left(14), QStringLiteral("\"\U0001F601\" (U+1F601)"));
    }

    // Text dragged from another program goes through the same checks as typing.
    void aDropFromAnotherProgramIsChecked_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("boxes");
        QTest::newRow("line break") << QStringLiteral("a\r\nb") << QStringLiteral("Xa b") << 0;
        QTest::newRow("refused") << QStringLiteral("a") + kArrow << QStringLiteral("X") << 1;
        QTest::newRow("held") << QStringLiteral("Größe") << QStringLiteral("XGröße") << 0;
    }
    void aDropFromAnotherProgramIsChecked()
    {
        QFETCH(QString, dropped);
        QFETCH(QString, text);
        QFETCH(int, boxes);
        Box b;
        b.box->setText(QStringLiteral("X"));
        drop(*b.box, dropped);
        // What the box holds once the drop is over.
        QCOMPARE(b.shown().size(), boxes);
        QCOMPARE(b.box->text(), text);
    }

    // A grid's cell editors are guarded; a cell the program fills keeps its text.
    void aGridsCellEditorsAreGuarded()
    {
        qvtest::Prompts prompts;
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("Li\tne"));
        QTableView view;
        view.setModel(&model);
        filetext::guardEditors(view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.edit(model.index(0, 0));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("Li\tne"));
        editor->end(false);
        paste(*editor, QStringLiteral("a\nb"));
        paste(*editor, kArrow);
        QCOMPARE(editor->text(), QStringLiteral("Li\tnea b"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Li\tnea b"));
        QCOMPARE(prompts.texts().size(), 1);
    }

    // Control characters pasted or dropped become blanks, as a tab does; one read from a
    // file stays.
    void controlCharactersBecomeBlanks_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("text");
        const QString pasted
            = QStringLiteral("K\u001AL\u0007M") + QChar(0) + QStringLiteral("\u001B\u007F\u0080\u0081");
        QTest::newRow("pasted") << pasted << false << QStringLiteral("Read\u0007K L M     ");
        QTest::newRow("dropped") << pasted << true << QStringLiteral("Read\u0007K L M     ");
    }
    void controlCharactersBecomeBlanks()
    {
        QFETCH(QString, entered);
        QFETCH(bool, dropped);
        QFETCH(QString, text);
        Box b;
        b.box->setText(QStringLiteral("Read\u0007"));
        b.box->end(false);
        if (dropped)
            drop(*b.box, entered);
        else
            paste(*b.box, entered);
        QVERIFY(b.shown().isEmpty());
        QCOMPARE(b.box->text(), text);
        // The change handlers saw the box's text before and after the entry, nothing between.
        QCOMPARE(b.changes, (QStringList{QStringLiteral("Read\u0007"), text}));
    }

    // A paste the check changed or refused is a step of the box's undo as any paste is: Ctrl+Z
    // takes it back, then what was typed before it; Ctrl+Shift+Z brings both back. The same in
    // a grid's cell editor, and in a box whose own rule takes a character ("]") out of it.
    void undoTakesBackAChangedOrRefusedPaste_data()
    {
        QTest::addColumn<bool>("inCell");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("rule");
        // The text after: typing, the paste, Ctrl+Z, Ctrl+Z, Ctrl+Shift+Z, Ctrl+Shift+Z.
        const QStringList changed{QStringLiteral("Start ab"), QStringLiteral("Start abc d"), QStringLiteral("Start ab"),
            QStringLiteral("Start"), QStringLiteral("Start ab"), QStringLiteral("Start abc d")};
        const QStringList refused{QStringLiteral("Start ab"), QStringLiteral("Start ab"), QStringLiteral("Start"),
            QStringLiteral("Start"), QStringLiteral("Start ab"), QStringLiteral("Start ab")};
        for (const bool cell : {false, true}) {
            const char* where = cell ? "cell editor" : "box";
            QTest::addRow("%s, line break", where) << cell << QStringLiteral("c\r\nd") << changed << false;
            QTest::addRow("%s, control character", where) << cell << QStringLiteral("c\u001Ad") << changed << false;
            QTest::addRow("%s, refused", where)
                << cell << QStringLiteral("c") + kArrow + QStringLiteral("d") << refused << false;
        }
        QTest::newRow("box, a character its own rule takes out")
            << false << QStringLiteral("c]d")
            << QStringList{QStringLiteral("Start ab"), QStringLiteral("Start abcd"), QStringLiteral("Start ab"),
                   QStringLiteral("Start"), QStringLiteral("Start ab"), QStringLiteral("Start abcd")}
            << true;
        QTest::newRow("box, a line break and a character its own rule takes out")
            << false << QStringLiteral("c]\nd") << changed << true;
        QTest::newRow("box with a rule, refused") << false << QStringLiteral("c]") + kArrow << refused << true;
    }
    void undoTakesBackAChangedOrRefusedPaste()
    {
        QFETCH(bool, inCell);
        QFETCH(QString, pasted);
        QFETCH(QStringList, texts);
        QFETCH(bool, rule);
        qvtest::Prompts prompts;
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("Start"));
        QTableView view;
        view.setModel(&model);
        filetext::guardEditors(view);
        QWidget window;
        QLineEdit plain(&window);
        filetext::guard(plain);
        if (rule) {
            filetext::guard(plain, [](const QString& entry) {
                if (!entry.contains(QLatin1Char(']')))
                    return filetext::Refusal();
                return filetext::Refusal{
                    QStringLiteral("no ]"), QStringLiteral("Rule"), true, QString(entry).remove(QLatin1Char(']'))};
            });
        }
        QLineEdit* box = &plain;
        if (inCell) {
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            view.edit(model.index(0, 0));
            box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(box);
        } else {
            plain.setText(QStringLiteral("Start"));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            plain.setFocus();
        }
        QStringList seen;
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral(" ab"));
        seen << box->text();
        paste(*box, pasted);
        seen << box->text();
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            seen << box->text();
        }
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            seen << box->text();
        }
        QCOMPARE(seen, texts);
        QCoreApplication::processEvents();
        QCOMPARE(prompts.texts(),
            pasted.contains(kArrow)                         ? QStringList{filetext::refusalMessage(kArrow)}
                : rule && pasted.contains(QLatin1Char(']')) ? QStringList{QStringLiteral("no ]")}
                                                            : QStringList());
        if (inCell) {
            QTest::keyClick(box, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(model.data(model.index(0, 0)).toString(), texts.last());
        }
    }

    // Whatever way the entry the check changed came, it is one step of the box's undo: pasted
    // from the box's own menu, dropped from another program, committed by an input method.
    void everyWayOfAChangedEntryIsOneStep_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("paste from the box's menu") << 0;
        QTest::newRow("drop") << 1;
        QTest::newRow("input method") << 2;
    }
    void everyWayOfAChangedEntryIsOneStep()
    {
        QFETCH(int, way);
        Box b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        b.box->setText(QStringLiteral("Start"));
        b.box->end(false);
        QTest::keyClicks(b.box, QStringLiteral(" ab"));
        const QString entered = QStringLiteral("c\nd");
        switch (way) {
        case 0: {
            QGuiApplication::clipboard()->setText(entered);
            QContextMenuEvent ask(QContextMenuEvent::Keyboard, QPoint(5, 5), b.box->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(b.box, &ask);
            QAction* paste = nullptr;
            for (QAction* a : b.box->findChildren<QAction*>())
                if (a->text().startsWith(QLatin1String("&Paste")))
                    paste = a;
            QVERIFY(paste);
            paste->trigger();
            qobject_cast<QWidget*>(paste->parent())->close();
            break;
        }
        case 1:
            drop(*b.box, entered);
            break;
        case 2: {
            QInputMethodEvent commit;
            commit.setCommitString(entered);
            QCoreApplication::sendEvent(b.box, &commit);
            break;
        }
        }
        QVERIFY(b.shown().isEmpty());
        QCOMPARE(b.box->text(), QStringLiteral("Start abc d"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Start ab"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Start"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Start abc d"));
    }

    // A paste over a selection that the check changed is taken back with the selection, as
    // any paste over a selection is.
    void undoOfAChangedPasteOverASelection()
    {
        Box b;
        b.box->setText(QStringLiteral("Compass Rose"));
        b.box->setSelection(8, 4);
        paste(*b.box, QStringLiteral("Wind\tRose"));
        QCOMPARE(b.box->text(), QStringLiteral("Compass Wind Rose"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Compass Rose"));
        QCOMPARE(b.box->selectedText(), QStringLiteral("Rose"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Compass Wind Rose"));
        QVERIFY(b.shown().isEmpty());
    }

    // An undo brings back what the box had, a text read from a file with its tab as well.
    void undoBringsBackTheProgramsTextAsItWas()
    {
        Box b;
        const QString read = QStringLiteral("Com\tpass\u0007");
        b.box->setText(read);
        b.box->end(false);
        QTest::keyClicks(b.box, QStringLiteral("!"));
        b.box->selectAll();
        QTest::keyClicks(b.box, QStringLiteral("x"));
        QCOMPARE(b.box->text(), QStringLiteral("x"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), read + QLatin1Char('!'));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), read);
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(b.box->text(), read + QLatin1Char('!'));
        QVERIFY(b.shown().isEmpty());
    }

    // A change handler of the form, connected before the guard, that takes a character out
    // again with setText while the box reports the entry: the entries after it are taken as
    // any other, a paste with a tab with a blank.
    void entriesAfterAHandlerTookACharacterOutAreTaken_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("kept");
        QTest::newRow("typed") << true << QStringLiteral("ab]") << QStringLiteral("ab");
        QTest::newRow("pasted with a tab") << false << QStringLiteral("a]b\tc") << QStringLiteral("ab c");
    }
    void entriesAfterAHandlerTookACharacterOutAreTaken()
    {
        QFETCH(bool, typed);
        QFETCH(QString, entered);
        QFETCH(QString, kept);
        qvtest::Prompts prompts;
        QWidget window;
        QLineEdit box(&window);
        QObject::connect(&box, &QLineEdit::textChanged, &box, [&box](const QString& text) {
            if (text.contains(u']'))
                box.setText(QString(text).remove(u']'));
        });
        filetext::guard(box);
        window.show();
        box.setFocus();
        if (typed)
            QTest::keyClicks(&box, entered);
        else
            paste(box, entered);
        QCOMPARE(box.text(), kept);
        paste(box, QStringLiteral("x\ty"));
        QCOMPARE(box.text(), kept + QStringLiteral("x y"));
        paste(box, QStringLiteral("\nz"));
        QCOMPARE(box.text(), kept + QStringLiteral("x y z"));
        QCoreApplication::processEvents();
        QVERIFY(prompts.texts().isEmpty());
    }

    // A key that comes right after a changed paste lands after the pasted text, and whatever
    // the next event is for finds the paste in the box: keys handled one after the other, keys
    // that wait in the queue before the program handles any, a click on a button.
    void whatComesAfterAChangedPasteFindsItIn_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("keys handled one after the other") << 0;
        QTest::newRow("keys queued before the program handles any") << 1;
        QTest::newRow("a click on a button") << 2;
    }
    void whatComesAfterAChangedPasteFindsItIn()
    {
        QFETCH(int, way);
        Box b;
        QPushButton* button = new QPushButton(QStringLiteral("Read"), &b.window);
        button->move(0, 40);
        QString read;
        QObject::connect(button, &QPushButton::clicked, button, [&] { read = b.box->text(); });
        QVERIFY(QTest::qWaitForWindowActive(&b.window));
        b.box->setText(QStringLiteral("Start"));
        b.box->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("c\nd"));
        const auto post = [&b](QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers held, const QString& text) {
            QCoreApplication::postEvent(b.box, new QKeyEvent(type, key, held, text));
        };
        switch (way) {
        case 0:
            QTest::keyPress(b.box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyPress(b.box, Qt::Key_X, Qt::NoModifier);
            QTest::keyRelease(b.box, Qt::Key_X, Qt::NoModifier);
            QTest::keyRelease(b.box, Qt::Key_V, Qt::ControlModifier);
            break;
        case 1:
            post(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString());
            post(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            post(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            post(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString());
            QCoreApplication::processEvents();
            break;
        case 2:
            QTest::keyPress(b.box, Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(read, QStringLiteral("Startc d"));
            QTest::keyRelease(b.box, Qt::Key_V, Qt::ControlModifier);
            b.box->setFocus();
            QTest::keyClicks(b.box, QStringLiteral("x"));
            break;
        }
        QCOMPARE(b.box->text(), QStringLiteral("Startc dx"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Startc d"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Start"));
    }

    // The same with the keys of the X server: Ctrl+V and a letter typed at once reach the
    // program together, and the letter lands after the pasted text. Only on an X server (the
    // _wm run).
    void lettersTypedRightAfterAChangedPasteLandAfterIt()
    {
        qvtest::XInput hand;
        // Offscreen there are no keys to press; on an X server keys that cannot be pressed
        // are a failure.
        if (!hand.ok() && QGuiApplication::platformName() == QLatin1String("xcb"))
            QFAIL(qPrintable(QStringLiteral("the keys need the X server's test extension: ") + hand.whyNot()));
        if (!hand.ok())
            QSKIP(qPrintable(hand.whyNot()));
        Box b;
        b.window.activateWindow();
        QVERIFY(qvtest::waitForWindowManager());
        QVERIFY(QTest::qWaitForWindowActive(&b.window));
        b.box->setFocus();
        b.box->setText(QStringLiteral("Start"));
        b.box->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("c\r\nd"));
        hand.modifiers(Qt::ControlModifier, true);
        hand.letter('v');
        hand.modifiers(Qt::ControlModifier, false);
        hand.letter('x');
        hand.letter('y');
        hand.sync();
        QTRY_COMPARE(b.box->text(), QStringLiteral("Startc dxy"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Startc d"));
        QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box->text(), QStringLiteral("Start"));
    }
};

QTEST_MAIN(TestFileTextBox)
#include "tst_filetextbox.moc"
