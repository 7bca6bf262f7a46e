#include "services/filetextbox.h"

#include "testsupport/qvtest.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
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
        QMimeData data;
        data.setText(dropped);
        const QPoint at(b.box->width() - 3, b.box->height() / 2);
        QDragEnterEvent in(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b.box, &in);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b.box, &drop);
        QCOMPARE(b.box->text(), text);
        QCOMPARE(b.shown().size(), boxes);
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
        if (dropped) {
            QMimeData data;
            data.setText(entered);
            const QPoint at(b.box->width() - 3, b.box->height() / 2);
            QDragEnterEvent in(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(b.box, &in);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(b.box, &drop);
        } else {
            paste(*b.box, entered);
        }
        QVERIFY(b.shown().isEmpty());
        QCOMPARE(b.box->text(), text);
        // The change handlers saw the box's text before and after the entry, nothing between.
        QCOMPARE(b.changes, (QStringList{QStringLiteral("Read\u0007"), text}));
    }
};

QTEST_MAIN(TestFileTextBox)
#include "tst_filetextbox.moc"
