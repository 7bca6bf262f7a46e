// Edits of a pool through the main window's own controls, on a copy of the demo host, and
// what its file holds afterwards: a backup restored stays restored whatever the custom pool
// chooser answers next, the lines of a pool file that give no picture are named once and
// kept at every save, and multi-delete lists only the pictures clicked while it is open.
#include "poolsdesk.h"

#include "buttonedit/core/globals.h"
#include "buttonedit/frmMultiDelete.h"
#include "mainwindow/frmMainFrames.h"

#include "platform/screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace poolsdesk;

namespace {

const QString kMinePool = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");
const QString kMineBackup = QStringLiteral("C:\\Quorvane\\Backup\\Mine.pool");
const QString kOtherPool = QStringLiteral("C:\\Quorvane\\Pools\\Other.pool");
const QString kAllPics = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");

// Where a user clicks pool picture index (0: in the view beside the pictures).
QPoint pictureAt(ImageView& view, qint32 index)
{
    QWidget* port = view.hWnd();
    if (index == 0)
        return QPoint(port->width() / 2, port->height() - 10);
    const QRect r = view.element(index).image;
    return QPoint(
        (r.left() + r.width() / 2) / plat::twipsPerPixelX(), (r.top() + r.height() / 2) / plat::twipsPerPixelY());
}

void clickPicture(ImageView& view, qint32 index)
{
    QTest::mouseClick(view.hWnd(), Qt::LeftButton, Qt::NoModifier, pictureAt(view, index));
}

QLineEdit* tooltipBox(frmMain& form) { return form.findChild<QLineEdit*>(QStringLiteral("txtTooltip")); }

// Pool picture index clicked, text typed at the end of its tooltip in the Tooltip box, and
// the box left with Tab, as a user goes on to the next thing.
void typeIntoTooltip(frmMain& form, qint32 index, const QString& text)
{
    clickPicture(*form.pools().PoolImageView, index);
    QLineEdit* box = tooltipBox(form);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// The window made the active one, as the window manager does on a click into it. (A window
// whose tool window is active counts as active itself to QWidget; the platform's focus
// window tells them apart.)
void activate(QWidget& window)
{
    window.activateWindow();
    QVERIFY(QTest::qWaitFor([&window] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
}

// The window shown and active, the pool of slot chosen on its strip (custom: the file the
// chooser answers), with no box asked before that choice; the pool holds the pictures named.
void showPool(std::unique_ptr<frmMain>& form, DemoPools& demo, int slot, const QStringList& pictures,
    const QString& custom = QString())
{
    form = shownForm();
    QVERIFY(form);
    activate(*form);
    demo.chosenPools = {custom};
    demo.prompts.boxes.clear();
    press(*form, slot);
    QCOMPARE(int(giCurPool), slot);
    QCOMPARE(keys(*form->pools().PoolImageView), pictures);
}

const QStringList kMinePictures = {QStringLiteral("CASTLE"), QStringLiteral("TOWER")};

}  // namespace

class TestPoolEdits : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { gbMultiDeleteMode = false; }
    void aRestoreStandsWhateverTheChooserAnswers_data();
    void aRestoreStandsWhateverTheChooserAnswers();
    void unreadableLinesAreNamedOnceAndKeptAtEverySave_data();
    void unreadableLinesAreNamedOnceAndKeptAtEverySave();
    void multiDeleteListsOnlyThePicturesClicked_data();
    void multiDeleteListsOnlyThePicturesClicked();
};

void TestPoolEdits::aRestoreStandsWhateverTheChooserAnswers_data()
{
    QTest::addColumn<QString>("chosen");  // the chooser's answer after the restore ("": Cancel)
    QTest::addColumn<int>("edited");  // the picture edited afterwards
    QTest::addColumn<QString>("file");  // the file that edit goes into
    QTest::addColumn<QByteArray>("written");
    const QByteArray mine = "_#Icons\\Castle.bmp:[A castle]CASTLE;\r\n_#Icons\\Tower.bmp:[A tower Y]TOWER;\r\n";
    QTest::newRow("Cancel: the restored file") << QString() << 2 << kMinePool << mine;
    QTest::newRow("the same file") << kMinePool << 2 << kMinePool << mine;
    QTest::newRow("another file: that one, the restored file left as restored")
        << kOtherPool << 1 << kOtherPool << QByteArray("_#Icons\\Well.bmp:[A well Y]WELL;\r\n");
}

// A custom pool shown, " X" added to picture 1's tooltip (saved at once), its backup
// restored from the pool button's menu; then the chooser that follows answered, and " Y"
// typed into a picture's tooltip. The restored file never gets " X" back.
void TestPoolEdits::aRestoreStandsWhateverTheChooserAnswers()
{
    QFETCH(QString, chosen);
    QFETCH(int, edited);
    QFETCH(QString, file);
    QFETCH(QByteArray, written);
    DemoPools demo;
    std::unique_ptr<frmMain> form;
    showPool(form, demo, 52, kMinePictures, kMinePool);
    if (QTest::currentTestFailed())
        return;

    typeIntoTooltip(*form, 1, QStringLiteral(" X"));
    const QByteArray withX = "_#Icons\\Castle.bmp:[A castle X]CASTLE;\r\n_#Icons\\Tower.bmp:[A tower]TOWER;\r\n";
    QCOMPARE(demo.pf.readFile(kMinePool), withX);
    QCOMPARE(demo.pf.readFile(kMineBackup), QByteArray(kMine));

    restoreCustomPool(demo, *form, chosen);
    QCOMPARE(demo.pf.readFile(kMinePool), QByteArray(kMine));
    QCOMPARE(demo.pf.readFile(kMineBackup), withX);
    QCOMPARE(status(*form).toLower(), (QStringLiteral("Pool: ") + file).toLower());

    typeIntoTooltip(*form, edited, QStringLiteral(" Y"));
    QCOMPARE(demo.pf.readFile(file), written);
    if (file != kMinePool)
        QCOMPARE(demo.pf.readFile(kMinePool), QByteArray(kMine));
    QVERIFY2(!demo.pf.readFile(kMinePool).contains(" X"), demo.pf.readFile(kMinePool).constData());
}

void TestPoolEdits::unreadableLinesAreNamedOnceAndKeptAtEverySave_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("pictures");  // the pool's pictures, in view order
    QTest::addColumn<QString>("named");  // the box's lines naming the lines that cannot be read
    QTest::addColumn<QByteArray>("first");  // the file after " X" in picture 1's tooltip
    QTest::addColumn<QByteArray>("second");  // and after " Y" in picture 2's
    const QString tree = QStringLiteral("_#Icons\\Tree.bmp:[Tree; (no \"]\" after the first \"[\")");
    const QString noBracket = QStringLiteral("_NoBracket; (no \"[\" after the bitmap)");
    QTest::newRow("pictures from files")
        << QByteArray("_#Icons\\Tower.bmp:[A tower]TOWER;\r\n_#Icons\\Tree.bmp:[Tree;\r\n"
                      "_#Icons\\Castle.bmp:[A castle]CASTLE;\r\n_NoBracket;\r\n")
        << kMinePictures
        << QStringLiteral("    line 2: ") + tree + QStringLiteral("\r\n    line 4: ") + noBracket
        << QByteArray("_#Icons\\Castle.bmp:[A castle X]CASTLE;\r\n_NoBracket;\r\n"
                      "_#Icons\\Tower.bmp:[A tower]TOWER;\r\n_#Icons\\Tree.bmp:[Tree;\r\n")
        << QByteArray("_#Icons\\Castle.bmp:[A castle X]CASTLE;\r\n_NoBracket;\r\n"
                      "_#Icons\\Tower.bmp:[A tower Y]TOWER;\r\n_#Icons\\Tree.bmp:[Tree;\r\n");
    // The library's pictures named by their resource numbers keep "#" in their keys.
    QTest::newRow("library pictures named by number")
        << QByteArray("_#101:[Fractal Line]FLINE;\r\n_#102:[Two]TWO;\r\n_#103:[Three]THREE;\r\n"
                      "_#Icons\\Tree.bmp:[Tree;\r\n_#200:[Last]LAST;\r\n_NoBracket;\r\n")
        << QStringList{QStringLiteral("#101"), QStringLiteral("#102"), QStringLiteral("#103"), QStringLiteral("#200")}
        << QStringLiteral("    line 4: ") + tree + QStringLiteral("\r\n    line 6: ") + noBracket
        << QByteArray("_#101:[Fractal Line X]FLINE;\r\n_#102:[Two]TWO;\r\n_#103:[Three]THREE;\r\n"
                      "_#Icons\\Tree.bmp:[Tree;\r\n_#200:[Last]LAST;\r\n_NoBracket;\r\n")
        << QByteArray("_#101:[Fractal Line X]FLINE;\r\n_#102:[Two Y]TWO;\r\n_#103:[Three]THREE;\r\n"
                      "_#Icons\\Tree.bmp:[Tree;\r\n_#200:[Last]LAST;\r\n_NoBracket;\r\n");
}

// A pool file with lines the reader cannot cut: one box names them when the pool is shown,
// and every save keeps them in the file as they were, each after the picture above it.
void TestPoolEdits::unreadableLinesAreNamedOnceAndKeptAtEverySave()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, pictures);
    QFETCH(QString, named);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    DemoPools demo;
    demo.pf.writeFile(kMinePool, file);
    std::unique_ptr<frmMain> form;
    showPool(form, demo, 52, pictures, kMinePool);
    if (QTest::currentTestFailed())
        return;
    // The file as the custom pool chooser spelled it.
    QCOMPARE(demo.prompts.texts().size(), 1);
    QCOMPARE(demo.prompts.texts().front().toLower(),
        (QStringLiteral("POOL: CUSTOM\r\nFILE: C:\\Quorvane\\Pools\\Mine.pool\r\n\r\nThese 2 lines of the "
                        "file cannot be read as pictures:\r\n")
            + named
            + QStringLiteral("\r\n\r\nThe pool does not show them, and saving the pool keeps them in the file as "
                             "they are."))
            .toLower());

    typeIntoTooltip(*form, 1, QStringLiteral(" X"));
    QCOMPARE(demo.pf.readFile(kMinePool), first);
    QCOMPARE(demo.pf.readFile(kMineBackup), file);
    typeIntoTooltip(*form, 2, QStringLiteral(" Y"));
    QCOMPARE(demo.pf.readFile(kMinePool), second);
    QCOMPARE(demo.pf.readFile(kMineBackup), first);
    // Said once, at the read; the saves say nothing.
    QCOMPARE(demo.prompts.boxes.size(), 1);
}

void TestPoolEdits::multiDeleteListsOnlyThePicturesClicked_data()
{
    QTest::addColumn<bool>("tooltipFocused");  // F8 pressed in the Tooltip box, else in the pool
    QTest::addColumn<bool>("listUsed");  // the list window clicked before the pool
    QTest::addColumn<QList<int>>("clicks");  // pool pictures clicked (0: beside the pictures)
    QTest::addColumn<QStringList>("listed");
    const QStringList castle{QStringLiteral("0001-CASTLE")};
    const QStringList two{QStringLiteral("0001-CASTLE"), QStringLiteral("0002-ROAD")};
    for (const bool tooltip : {true, false}) {
        const char* from = tooltip ? "from the Tooltip box" : "from the pool";
        QTest::addRow("%s, one picture", from) << tooltip << false << QList<int>{1} << castle;
        QTest::addRow("%s, the list window clicked first", from) << tooltip << true << QList<int>{1} << castle;
        QTest::addRow("%s, a press beside the pictures lists none", from)
            << tooltip << false << QList<int>{0} << QStringList();
        QTest::addRow("%s, beside, then two pictures", from) << tooltip << false << QList<int>{0, 2, 1} << two;
    }
}

// Pool picture TOWER clicked, the focus left in the Tooltip box or in the pool, F8; then the
// clicks of the row. The list holds the pictures those clicks chose, and Commit removes just
// those from the list of all pictures.
void TestPoolEdits::multiDeleteListsOnlyThePicturesClicked()
{
    QFETCH(bool, tooltipFocused);
    QFETCH(bool, listUsed);
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, listed);
    DemoPools demo;
    std::unique_ptr<frmMain> form;
    showPool(form, demo, 51, {QStringLiteral("CASTLE"), QStringLiteral("ROAD"), QStringLiteral("TOWER")});
    if (QTest::currentTestFailed())
        return;
    ImageView& view = *form->pools().PoolImageView;
    clickPicture(view, 3);
    QCOMPARE(view.sGetImgKey(), QStringLiteral("TOWER"));
    if (tooltipFocused)
        QTest::mouseClick(tooltipBox(*form), Qt::LeftButton);
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused, tooltipFocused ? static_cast<QWidget*>(tooltipBox(*form)) : view.hWnd());
    QTest::keyClick(focused, Qt::Key_F8);
    auto* list = form->findChild<frmMultiDelete*>(QStringLiteral("frmMultiDelete"));
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->txtItemCount->text(), QStringLiteral("0"));
    // The list window is the active one, as it is when it has just opened; the click on the
    // main window makes that one active again first.
    if (listUsed)
        QTest::mouseClick(list->lbMultiDelete, Qt::LeftButton);
    QCOMPARE(QGuiApplication::focusWindow(), list->windowHandle());
    activate(*form);

    for (const int at : clicks)
        clickPicture(view, at);
    QStringList rows;
    for (int i = 0; i < list->lbMultiDelete->count(); ++i)
        rows << list->lbMultiDelete->item(i)->text();
    QCOMPARE(rows, listed);
    QCOMPARE(list->txtItemCount->text(), QString::number(listed.size()));

    const QByteArray before = demo.pf.readFile(kAllPics);
    QTest::mouseClick(list->cmdCommit, Qt::LeftButton);
    QStringList left = {QStringLiteral("CASTLE"), QStringLiteral("ROAD"), QStringLiteral("TOWER")};
    for (const QString& row : std::as_const(listed))
        left.removeOne(row.mid(5));
    QCOMPARE(keys(view), left);
    const QByteArray after = demo.pf.readFile(kAllPics);
    for (const QString& name : {QStringLiteral("Castle"), QStringLiteral("Road"), QStringLiteral("Tower")}) {
        const QByteArray line = "_#Icons\\" + name.toLatin1() + ".bmp:";
        QVERIFY(before.contains(line));
        QCOMPARE(after.contains(line), left.contains(name.toUpper()));
    }
    QTest::mouseClick(list->cmdCancel, Qt::LeftButton);
    QVERIFY(!gbMultiDeleteMode);
}

QTEST_MAIN(TestPoolEdits)
#include "tst_pooledits.moc"
