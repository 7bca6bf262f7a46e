// Drops on the pool view and Add Icons, through the pool view's own drop events and the
// questions' real dialogs, answered by their controls.
#include "setspools/tests/poolfixture.h"

#include "setspools/core/PoolFile.h"
#include "setspools/pooldrops.h"
#include "setspools/poolreader.h"

#include "iconviews/dragprotocol.h"
#include "iconviews/modFrmMainQuestions.h"

#include "services/core/ButtonTag.h"
#include "services/core/modIniUtil.h"
#include "services/core/vbkeys.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <memory>

using ivtest::Folders;

namespace {

// One drag record as the drop tests need it: the source, the key, the tooltip, the command and the
// picture's path, each given as UTF-8 text so data rows stay short.
struct Drag {
    // The default constructor is needed because Q_DECLARE_METATYPE, addColumn and QFETCH store the
    // struct as a metatype, which must be default constructible.
    Drag() = default;
    Drag(const char* s, const char* k, const char* t, const char* c, const char* p)
        : src(QString::fromUtf8(s)), key(QString::fromUtf8(k)), tip(QString::fromUtf8(t)), cmd(QString::fromUtf8(c)),
          path(QString::fromUtf8(p))
    { }
    QString src;
    QString key;
    QString tip;
    QString cmd;
    QString path;  // host-folder form; empty: a picture file of the key's name is made
};

// Builds a QStringList from UTF-8 literals, so the expected key lists and dialog names in the data
// rows fit on one line.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Turns a Drag into the record text a drag carries, so every drop in these tests looks as if it
// came from a bar button.
QString dragText(const Drag& d)
{
    ButtonTag t;
    // IDX and BAR are fixed at 5 and 2 because the pool handler is not tested on them here; BMP is
    // always the key, so the picture's name matches the key. The record uses NAME:value; pairs, as
    // the hand-written rows in aDropNamingNoPictureAddsNothing_data show.
    t.append(u"KEY", d.key).append(u"IDX", u"5").append(u"BAR", u"2").append(u"BMP", d.key);
    t.append(u"BMPPATH", d.path).append(u"TIP", d.tip).append(u"CMD", d.cmd).append(u"SRC", d.src);
    // take() hands back the finished text; the tag is not used again after this.
    return t.take();
}

// Drags the text over the pool view's empty room below its pictures, so the selection
// stays, and drops it there with the modifiers, as the platform would.
void dropOn(ImageView& view, const QString& text, Qt::KeyboardModifiers modifiers)
{
    // The view must be shown and exposed before events are sent, so that its height is real and
    // the point below its pictures lies inside it.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The unique_ptr owns the mime data and frees it after both events have been sent, since the
    // events only borrow it.
    const std::unique_ptr<QMimeData> data(iconviews::dragprotocol::mimeData(text, 20));
    const QPoint below(5, view.height() - 20);
    // An enter event comes first so the view accepts the drag; only the drop carries the
    // modifiers, because the handler reads the shift state from the drop alone.
    QDragEnterEvent enter(below, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Events go to hWnd(), the widget that really receives the drag events, not to the view object
    // itself.
    QCoreApplication::sendEvent(view.hWnd(), &enter);
    QDropEvent drop(below, Qt::MoveAction, data.get(), Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(view.hWnd(), &drop);
}

// Gives a key's picture as TIP|CMD|BMPPATH, the form of the "checked" column, or "none" when
// search finds no match (a result below 1, since indexes start at 1). For example, the fixture's
// K03 reads "p2_K03||#Icons\p2_K03.bmp": its tooltip is its picture's name and its command is
// empty.
QString describe(const ImageView& v, const QString& key)
{
    const qint32 n = v.model().search(key, 1, 1);
    if (n < 1)
        return QStringLiteral("none");
    return v.sGetImgTip(n) + QLatin1Char('|') + v.sGetImgCmd(n) + QLatin1Char('|') + v.sGetImgPath(n);
}

}  // namespace

// Registers Drag so it can be a test-data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Drag)

class TestPoolDrops : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so one test's multi-delete mode never
    // leaks into the next.
    void init();
    void drops_data();
    void drops();
    void dropsOnOtherPoolsAreIgnored_data();
    void dropsOnOtherPoolsAreIgnored();
    void aDropNamingNoPictureAddsNothing_data();
    void aDropNamingNoPictureAddsNothing();
    void aPictureOfTheHostFolderEntersInItsStoredForm();
    void addIconsThreeFilesOneTooLarge();
    void addIconsTakesTheFilesOneByOne();
    void picturesInAnIconFolderTheLinesCannotReadBackAreRefused();
    void addIconsOnBlankPoolSavesFirst();
    void addIconsOnlyOnAllAndCustom();
};

void TestPoolDrops::init() { gbMultiDeleteMode = false; }

// One row per kind of drop. A modifier picks the kind: none or Ctrl is a plain drop, Shift
// replaces the selected picture, Alt copies text onto it. The row gives the dialog answer, what
// the pool holds afterwards, the number of saves and the dialogs and boxes shown.
void TestPoolDrops::drops_data()
{
    QTest::addColumn<Drag>("drag");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("selectKey");  // empty: nothing selected
    QTest::addColumn<QString>("answer");  // the button the question gets pressed
    // The option the dialog is left on before the button is pressed; -1 leaves the dialog's own
    // choice alone.
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("checkKey");
    QTest::addColumn<QString>("checked");  // TIP|CMD|BMPPATH of checkKey
    QTest::addColumn<int>("saves");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QStringList>("boxes");

    // The keys the fixture puts in the pool before every row. Their pictures are named p1_K01,
    // p2_K03 and p3_K05, which is why unchanged keys read back with those tooltips and paths.
    const QStringList start = L({"K01", "K03", "K05"});
    // K02 sorts between K01 and K03. Its path is empty, so drops() has the fixture make K02.bmp
    // for it.
    const Drag newBar("BAR", "K02", "new tip", "NEW;[1];", "");
    // Modifiers are kept as ints in the data and turned back into Qt::KeyboardModifiers in
    // drops().
    const int none = int(Qt::NoModifier);
    const int shift = int(Qt::ShiftModifier);
    const int alt = int(Qt::AltModifier);
    const QStringList noDialogs;
    const QStringList noBoxes;

    QTest::newRow("plain drop of a new key: sorted in, selected, saved")
        << newBar << none << QString() << QString() << -1 << L({"K01", "K02", "K03", "K05"}) << "K02"
        << "new tip|NEW;[1];|#Icons\\K02.bmp" << 1 << noDialogs << noBoxes;
    QTest::newRow("Ctrl drop is a plain drop")
        << newBar << int(Qt::ControlModifier) << "K05" << QString() << -1 << L({"K01", "K02", "K03", "K05"}) << "K02"
        << "new tip|NEW;[1];|#Icons\\K02.bmp" << 1 << noDialogs << noBoxes;
    QTest::newRow("pool to the same pool: nothing, no save")
        << Drag("POOL", "K03", "x", "X;", "") << none << "K01" << QString() << -1 << start << "K03"
        << "p2_K03||#Icons\\p2_K03.bmp" << 0 << noDialogs << noBoxes;
    // Option 0 of the add dialog keeps the old tooltip and empty command and takes only the new
    // picture path, so K03 now points at K03.bmp.
    QTest::newRow("key there, option 0: old tooltip and command, new picture")
        << Drag("BAR", "K03", "new tip", "NEW;", "") << none << QString() << "cmdOK" << 0 << start << "K03"
        << "p2_K03||#Icons\\K03.bmp" << 1 << L({"frmAddIcon"}) << noBoxes;
    QTest::newRow("key there, option 1: new text and picture")
        << Drag("BAR", "K03", "new tip", "NEW;", "") << none << QString() << "cmdOK" << 1 << start << "K03"
        << "new tip|NEW;|#Icons\\K03.bmp" << 1 << L({"frmAddIcon"}) << noBoxes;
    QTest::newRow("key there, Cancel: nothing")
        << Drag("BAR", "K03", "new tip", "NEW;", "") << none << QString() << "cmdCancel" << -1 << start << "K03"
        << "p2_K03||#Icons\\p2_K03.bmp" << 0 << L({"frmAddIcon"}) << noBoxes;
    QTest::newRow("picture drop of a key already there: refused, whatever is selected")
        << Drag("BAR", "K03", "t", "C;", "") << shift << "K01" << QString() << -1 << start << "K01"
        << "p1_K01||#Icons\\p1_K01.bmp" << 0 << noDialogs << L({"K03 already exists in this pool"});
    // The selected K05 is rekeyed to K04: the key list loses K05 and gains K04, but the tooltip
    // stays p3_K05 while the path becomes K04.bmp.
    QTest::newRow("picture drop on the selected picture: its text kept, the picture new")
        << Drag("BAR", "K04", "t", "C;", "") << shift << "K05"
        << "cmdOK" << -1 << L({"K01", "K03", "K04"}) << "K04"
        << "p3_K05||#Icons\\K04.bmp" << 1 << L({"frmReplaceIconPic"}) << noBoxes;
    QTest::newRow("picture drop answered No: nothing")
        << Drag("BAR", "K04", "t", "C;", "") << shift << "K05"
        << "cmdCancel" << -1 << start << "K05"
        << "p3_K05||#Icons\\p3_K05.bmp" << 0 << L({"frmReplaceIconPic"}) << noBoxes;
    QTest::newRow("picture drop with nothing selected: nothing")
        << Drag("BAR", "K04", "t", "C;", "") << shift << QString() << "cmdOK" << -1 << start << "K04"
        << "none" << 0 << noDialogs << noBoxes;
    // The only row with a path of its own: drops() writes a 9000-byte big.bmp for it, which is
    // refused, so nothing is saved.
    QTest::newRow("picture drop of a file too large: the old picture stays")
        << Drag("BAR", "K04", "t", "C;", "#Icons\\big.bmp") << shift << "K05"
        << "cmdOK" << -1 << start << "K05"
        << "p3_K05||#Icons\\p3_K05.bmp" << 0 << L({"frmReplaceIconPic"}) << L({"File Is Too Large"});
    // K09 is not in the pool. A text drop keeps the selected key, K03, and copies only the tooltip
    // and command onto it.
    QTest::newRow("text drop on the selected picture: tooltip and command copied")
        << Drag("BAR", "K09", "new tip", "NEW;[2];", "") << alt << "K03"
        << "cmdOK" << -1 << start << "K03"
        << "new tip|NEW;[2];|#Icons\\p2_K03.bmp" << 1 << L({"frmReplaceIconText"}) << noBoxes;
    QTest::newRow("text drop answered No: nothing")
        << Drag("BAR", "K09", "new tip", "NEW;", "") << alt << "K03"
        << "cmdCancel" << -1 << start << "K03"
        << "p2_K03||#Icons\\p2_K03.bmp" << 0 << L({"frmReplaceIconText"}) << noBoxes;
    QTest::newRow("text drop with nothing selected: nothing")
        << Drag("BAR", "K09", "new tip", "NEW;", "") << alt << QString() << "cmdOK" << -1 << start << "K01"
        << "p1_K01||#Icons\\p1_K01.bmp" << 0 << noDialogs << noBoxes;
}

// Builds the pool, sets the selection and answers the dialogs for one row, then checks the keys,
// the picture checked, the file written, the dialogs and boxes and the enabled states.
void TestPoolDrops::drops()
{
    QFETCH(Drag, drag);
    QFETCH(int, modifiers);
    QFETCH(QString, selectKey);
    QFETCH(QString, answer);
    QFETCH(int, option);
    QFETCH(QStringList, keys);
    QFETCH(QString, checkKey);
    QFETCH(QString, checked);
    QFETCH(int, saves);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, boxes);

    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    // Pool 52 is the custom pool; dropsOnOtherPoolsAreIgnored shows pools 0 and 53 refusing drops.
    giCurPool = 52;
    ivtest::addKeys(w.view, f, {QStringLiteral("K01"), QStringLiteral("K03"), QStringLiteral("K05")});
    if (!selectKey.isEmpty())
        w.view.setSelectedIndex(w.view.nSearch(selectKey, 1, 1));
    if (drag.path.isEmpty())
        drag.path = f.picture(drag.key);
    else
        f.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\big.bmp"), QByteArray(9000, 'x'));
    // Routes the view's own drop signal to the pool handler, as the main window wires it, so drops
    // sent as events reach pooldrops. The unused pointer and float arguments are dropped.
    QObject::connect(
        &w.view, &ImageView::OleDragDrop, &w.view, [&w](const QMimeData* data, int*, int, int shift, float, float) {
            pooldrops::PoolImageView_OLEDragDrop(w, data, shift, false);
        });
    QStringList seen;
    // Each modal dialog is answered by pressing the row's button after setting the row's option,
    // and its name is recorded in seen for the dialogs comparison.
    f.prompts.onModal = pressIn(&seen, answer, option);

    if (selectKey.isEmpty()) {
        // A view that has shown selects its first picture when it takes the focus; with
        // nothing selected the drop can only come straight from the handler.
        QMimeData data;
        data.setText(dragText(drag));
        // vbkeys::shiftState turns Qt modifiers into the shift-state int the handler takes, the
        // same value the event path passes on.
        pooldrops::PoolImageView_OLEDragDrop(w, &data, vbkeys::shiftState(Qt::KeyboardModifiers(modifiers)), false);
    } else {
        dropOn(w.view, dragText(drag), Qt::KeyboardModifiers(modifiers));
    }

    QCOMPARE(ivtest::keysInOrder(w.view), keys);
    QCOMPARE(describe(w.view, checkKey), checked);
    QCOMPARE(w.quietSaves, saves);
    // The pool file is rewritten after a change, and only then.
    const QByteArray written = f.pf.readFile(w.files[52]);
    if (saves == 0) {
        QVERIFY(written.isEmpty());
    } else {
        // Rebuilds the expected pool line from the checked fields: "_" then BMPPATH, then ":[" TIP
        // "]", then CMD and ";\r\n". For the option 0 row this gives
        // "_#Icons\K03.bmp:[p2_K03];\r\n".
        const QStringList fields = checked.split(QLatin1Char('|'));
        const QString line = QLatin1Char('_') + fields[2] + QStringLiteral(":[") + fields[0] + QLatin1Char(']')
            + fields[1] + QStringLiteral(";\r\n");
        QVERIFY2(written.contains(line.toLatin1()), written.constData());
        // One CRLF per key means the rewritten file holds exactly one line per picture in the
        // view, with nothing left from a replaced picture.
        QCOMPARE(written.count("\r\n"), qsizetype(keys.size()));
    }
    QCOMPARE(seen, dialogs);
    QStringList shown;
    // Boxes are compared by text, except the too-large box, which is compared by its title because
    // its text carries the file's path and size.
    for (const modPrompt::MsgBoxCall& b : std::as_const(f.prompts.boxes))
        shown << (b.title == QLatin1String("File Is Too Large") ? b.title : b.text);
    QCOMPARE(shown, boxes);
    // Disabled while the drop ran, enabled again after.
    QCOMPARE(w.enabledStates, (QList<bool>{false, true}));
    // After a save the dropped key is selected, except after a text drop (key K09), which keeps
    // the selected K03 under its own key.
    if (saves > 0)
        QCOMPARE(w.view.sGetImgKey(), drag.key == QLatin1String("K09") ? QStringLiteral("K03") : drag.key);
}

// Pool 0 is the application pool and 53 the library pool. Pool 52 is the custom pool, which still
// refuses drops while multi-delete mode is on.
void TestPoolDrops::dropsOnOtherPoolsAreIgnored_data()
{
    QTest::addColumn<int>("pool");
    QTest::addColumn<bool>("multiDelete");
    QTest::newRow("application pool") << 0 << false;
    QTest::newRow("library pool") << 53 << false;
    QTest::newRow("custom pool in multi-delete mode") << 52 << true;
}

void TestPoolDrops::dropsOnOtherPoolsAreIgnored()
{
    QFETCH(int, pool);
    QFETCH(bool, multiDelete);
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    // The keys are added while pool 52 is current, and then the pool under test is set, so the
    // view holds a picture the drop could change.
    giCurPool = 52;
    ivtest::addKeys(w.view, f, {QStringLiteral("K01")});
    giCurPool = qint16(pool);
    gbMultiDeleteMode = multiDelete;
    Drag d("BAR", "K02", "t", "C;", "");
    d.path = f.picture(QStringLiteral("K02"));
    QMimeData data;
    data.setText(dragText(d));
    // A shift state of 0 is a plain drop, the kind the custom pool would accept.
    pooldrops::PoolImageView_OLEDragDrop(w, &data, 0, false);
    // Cleared before the checks so a failing check does not leave the global set; init clears it
    // as well.
    gbMultiDeleteMode = false;
    QCOMPARE(ivtest::keysInOrder(w.view), QStringList{QStringLiteral("K01")});
    QCOMPARE(w.quietSaves, 0);
}

// Text or a file from another program, or a record without a key or a picture: the pool
// would gain a nameless picture and its file a line of nothing.
void TestPoolDrops::aDropNamingNoPictureAddsNothing_data()
{
    // asFile sends the text as a local file URL, as another program's file drop would arrive,
    // rather than as plain text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asFile");
    QTest::newRow("words") << "some words" << false;
    QTest::newRow("a file") << "/tmp/Road.bmp" << true;
    QTest::newRow("a key and no picture") << "KEY:K02;TIP:t;" << false;
    QTest::newRow("a picture and no key") << "BMP:K02;BMPPATH:#Icons\\K02.bmp;SRC:BAR;" << false;
}

void TestPoolDrops::aDropNamingNoPictureAddsNothing()
{
    QFETCH(QString, text);
    QFETCH(bool, asFile);
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    giCurPool = 52;
    ivtest::addKeys(w.view, f, {QStringLiteral("K01"), QStringLiteral("K03")});
    QObject::connect(
        &w.view, &ImageView::OleDragDrop, &w.view, [&w](const QMimeData* data, int*, int, int shift, float, float) {
            pooldrops::PoolImageView_OLEDragDrop(w, data, shift, false);
        });
    w.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.view));
    // Both the plain drop and the picture drop must ignore such data.
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        QMimeData data;
        if (asFile)
            data.setUrls({QUrl::fromLocalFile(text)});
        else
            data.setText(text);
        const QPoint below(5, w.view.height() - 20);
        // Copy and move are both offered here, as another program's drag would offer them.
        QDragEnterEvent enter(below, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.view.hWnd(), &enter);
        QDropEvent drop(below, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(w.view.hWnd(), &drop);
    }
    QCOMPARE(ivtest::keysInOrder(w.view), L({"K01", "K03"}));
    QCOMPARE(w.quietSaves, 0);
    // Such drops are ignored silently: no box is shown for them.
    QVERIFY(f.prompts.boxes.isEmpty());
}

// The holder's pictures come with their full path; in the pool they are kept, and written,
// with the host-folder mark as every other line of a pool file.
void TestPoolDrops::aPictureOfTheHostFolderEntersInItsStoredForm()
{
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    giCurPool = 52;
    ivtest::addKeys(w.view, f, {QStringLiteral("K01")});
    // Makes Proxy1.bmp in the host's icon folder, so the full path the holder's record names is a
    // real file.
    f.picture(QStringLiteral("Proxy1"));
    QMimeData data;
    data.setText(dragText(Drag("HOLD", "PROXY1", "Proxy1", "", "C:\\CC2\\Icons\\Proxy1.bmp")));
    pooldrops::PoolImageView_OLEDragDrop(w, &data, 0, false);
    QCOMPARE(ivtest::keysInOrder(w.view), L({"K01", "PROXY1"}));
    // The full path C:\CC2\Icons\Proxy1.bmp is kept as #Icons\Proxy1.bmp, and the holder's
    // tooltip, Proxy1, is carried over.
    QCOMPARE(describe(w.view, QStringLiteral("PROXY1")), QStringLiteral("Proxy1||#Icons\\Proxy1.bmp"));
    QVERIFY2(f.pf.readFile(w.files[52]).contains("_#Icons\\Proxy1.bmp:[Proxy1];\r\n"),
        f.pf.readFile(w.files[52]).constData());
}

void TestPoolDrops::addIconsThreeFilesOneTooLarge()
{
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    giCurPool = 52;
    // Add Icons copies picked files into this folder and names them there in host-folder form.
    gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
    ivtest::addKeys(w.view, f, {QStringLiteral("K01")});
    f.pf.writeFile(QStringLiteral("C:\\Pics\\Zed.bmp"), ivtest::pictureBytes(Qt::red));
    f.pf.writeFile(QStringLiteral("C:\\Pics\\big.bmp"), QByteArray(9000, 'x'));
    f.pf.writeFile(QStringLiteral("C:\\Pics\\Arc.bmp"), ivtest::pictureBytes(Qt::blue));
    // The host icon folder holds an Arc.bmp already: used as it is, never overwritten.
    const QByteArray kept = ivtest::pictureBytes(Qt::yellow);
    f.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Arc.bmp"), kept);
    // A multi-select pick comes back as the folder and then each file name, separated by NUL
    // characters. Any other dialog call returns empty, as a cancel would.
    f.prompts.onFileDialog = [](const modPrompt::FileDialogCall& call, int*) {
        return call.multiSelect
            ? QStringLiteral("C:\\Pics") + QChar(0) + u"Zed.bmp" + QChar(0) + u"big.bmp" + QChar(0) + u"Arc.bmp"
            : QString();
    };
    QString remembered;
    pooldrops::ShowAddIconsDlg(w, remembered, QString());

    // Keys are the upper-cased file names, sorted with the existing K01. big.bmp is refused for
    // its size, so only two pictures are added.
    QCOMPARE(ivtest::keysInOrder(w.view), L({"ARC", "K01", "ZED"}));
    QCOMPARE(describe(w.view, QStringLiteral("Arc")), QStringLiteral("Arc||#Icons\\Arc.bmp"));
    QCOMPARE(describe(w.view, QStringLiteral("Zed")), QStringLiteral("Zed||#Icons\\Zed.bmp"));
    // The existing Arc.bmp still holds the yellow bytes, so the blue file picked was not copied
    // over it.
    QCOMPARE(f.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\Arc.bmp")), kept);
    QCOMPARE(f.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\Zed.bmp")), ivtest::pictureBytes(Qt::red));
    QVERIFY(f.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\big.bmp")).isEmpty());
    QCOMPARE(f.prompts.boxes.size(), 1);
    QCOMPARE(f.prompts.boxes[0].title, QStringLiteral("File Is Too Large"));
    QCOMPARE(f.prompts.boxes[0].text,
        QStringLiteral("C:\\Pics\\big.bmp\r\n\r\nat 9,000 bytes this file is too large, and will not be added to the "
                       "pool."));
    // Two quiet saves, for a run that added two pictures.
    QCOMPARE(w.quietSaves, 2);
    // The picked folder is kept both in the caller's string and under AddIconDir in the POOLS
    // section, so the next run starts there.
    QCOMPARE(remembered, QStringLiteral("C:\\Pics"));
    QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("AddIconDir"), QString(), QStringLiteral("POOLS")),
        QStringLiteral("C:\\Pics"));
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
    QCOMPARE(f.prompts.fileDialogs[0].caption, QStringLiteral("Add Icons"));
    QVERIFY(!f.prompts.fileDialogs[0].save);
    QVERIFY(f.prompts.fileDialogs[0].multiSelect);
    QCOMPARE(f.prompts.fileDialogs[0].filter, QStringLiteral("Bitmap (*.bmp)|*.bmp"));

    // The next run starts in the folder chosen last; a start folder given replaces it.
    pooldrops::ShowAddIconsDlg(w, remembered, QString());
    QCOMPARE(f.prompts.fileDialogs.last().folder, QStringLiteral("C:\\Pics"));
    pooldrops::ShowAddIconsDlg(w, remembered, QStringLiteral("C:\\CC2\\Icons"));
    QCOMPARE(f.prompts.fileDialogs.last().folder, QStringLiteral("C:\\CC2\\Icons"));
}

// Each file picked is a picture of its own: those whose names the pool file cannot hold
// (a character the code page lacks) or read back ("[", "]" and "#", which its lines read as
// marks) are named in one box, a sentence each, and the others are added, written and read
// back as they were picked.
void TestPoolDrops::addIconsTakesTheFilesOneByOne()
{
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    giCurPool = 52;
    gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
    ivtest::addKeys(w.view, f, {QStringLiteral("K01")});
    const QStringList names{QStringLiteral("Tree.bmp"), QStringLiteral("Arrow→Tree.bmp"),
        QStringLiteral("Puits[1].bmp"), QStringLiteral("Moulin 2.bmp"), QStringLiteral("Maison]crochet.bmp"),
        QStringLiteral("Château.bmp"), QStringLiteral("Moulin #2.bmp"), QStringLiteral("Cost$.bmp")};
    for (const QString& name : names)
        f.pf.writeFile(QStringLiteral("C:\\Pics [1]\\") + name, ivtest::pictureBytes(Qt::red));
    f.prompts.onFileDialog = [&names](const modPrompt::FileDialogCall& call, int*) {
        return call.multiSelect ? QStringLiteral("C:\\Pics [1]") + QChar(0) + names.join(QChar(0)) : QString();
    };
    QString remembered;
    pooldrops::ShowAddIconsDlg(w, remembered, QString());

    // The sentences are joined by blank lines in the order the files were picked, and only the
    // first names a code-page character rather than a line mark.
    const QString lines = QStringLiteral(", and the pool and menu lines this name is saved in read ");
    QCOMPARE(f.prompts.texts(),
        QStringList{
            QStringLiteral("\"→\" (U+2192) cannot be used: it is in the name of the file C:\\Pics [1]\\Arrow→Tree.bmp, "
                           "and the files this name is saved in hold only Western European characters (Windows code "
                           "page 1252).\r\n\r\n"
                           "\"[\" (U+005B) cannot be used: it is in the name of the file C:\\Pics [1]\\Puits[1].bmp")
            + lines
            + QStringLiteral("\"[\" as the start of the picture's tooltip.\r\n\r\n"
                             "\"]\" (U+005D) cannot be used: it is in the name of the file C:\\Pics "
                             "[1]\\Maison]crochet.bmp")
            + lines
            + QStringLiteral("\"]\" as the end of the picture's tooltip.\r\n\r\n"
                             "\"#\" (U+0023) cannot be used: it is in the name of the file C:\\Pics [1]\\Moulin #2.bmp")
            + lines + QStringLiteral("\"#\" as the CC2 folder.")});
    QCOMPARE(f.prompts.boxes.at(0).title, QStringLiteral("Bad Character"));
    // "$" and a space are kept in names: only "[", "]", "#" and characters outside code page 1252
    // are refused.
    QCOMPARE(ivtest::keysInOrder(w.view), L({"CHÂTEAU", "COST$", "K01", "MOULIN 2", "TREE"}));
    QCOMPARE(describe(w.view, QStringLiteral("Moulin 2")), QStringLiteral("Moulin 2||#Icons\\Moulin 2.bmp"));
    QCOMPARE(remembered, QStringLiteral("C:\\Pics [1]"));
    // Refused files are never copied into the icon folder.
    for (const QString& name : {names.at(1), names.at(2), names.at(4), names.at(6)})
        QVERIFY2(!QFile::exists(f.pf.nativeOf(QStringLiteral("C:\\CC2\\Icons\\") + name)), qPrintable(name));

    // The pool file names each picture added as it was picked, and reads back into the same
    // pictures.
    const QByteArray written = f.pf.readFile(w.files[52]);
    QStringList read;
    for (const poolfile::PoolRecord& r : poolfile::parsePool(written).records)
        read << r.bitmap + u'|' + r.tooltip + u'|' + r.command + u'|' + poolfile::pictureName(r.bitmap);
    read.sort();
    QCOMPARE(read,
        (QStringList{QStringLiteral("#Icons\\Château.bmp|Château||Château"),
            QStringLiteral("#Icons\\Cost$.bmp|Cost$||Cost$"), QStringLiteral("#Icons\\Moulin 2.bmp|Moulin 2||Moulin 2"),
            QStringLiteral("#Icons\\Tree.bmp|Tree||Tree"), QStringLiteral("#Icons\\p1_K01.bmp|p1_K01||p1_K01")}));
    QString file = w.files[52];
    // Reloading the pool from its own file gives the same pictures; K01 comes back as P1_K01
    // because the reader keys each picture by its picture's name.
    QVERIFY(poolreader::bLoadIconPoolImages(w, 52, file));
    QCOMPARE(ivtest::keysInOrder(w.view), L({"CHÂTEAU", "COST$", "MOULIN 2", "P1_K01", "TREE"}));
    QCOMPARE(describe(w.view, QStringLiteral("Cost$")), QStringLiteral("Cost$||#Icons\\Cost$.bmp"));
    // Reloading shows no box of its own: there is still only the one from the pick.
    QCOMPARE(f.prompts.boxes.size(), 1);

    // One picked file that cannot be held adds nothing, and the folder is not remembered.
    f.prompts.onFileDialog
        = [](const modPrompt::FileDialogCall&, int*) { return QStringLiteral("C:\\Other\\Puits[1].bmp"); };
    f.pf.writeFile(QStringLiteral("C:\\Other\\Puits[1].bmp"), ivtest::pictureBytes(Qt::red));
    pooldrops::ShowAddIconsDlg(w, remembered, QString());
    QCOMPARE(f.prompts.boxes.size(), 2);
    QCOMPARE(ivtest::keysInOrder(w.view), L({"CHÂTEAU", "COST$", "MOULIN 2", "P1_K01", "TREE"}));
    // Nothing was added, so the folder of that pick is not remembered.
    QCOMPARE(remembered, QStringLiteral("C:\\Pics [1]"));
}

// The host's icon folder is named in every pool line of its pictures (a holder's proxy, a
// file Add Icons copies there): when the lines would read its name back as something else,
// a holder picture dropped on the pool and an Add Icons choice are refused with one box
// naming the folder, and nothing is added or written.
void TestPoolDrops::picturesInAnIconFolderTheLinesCannotReadBackAreRefused()
{
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    giCurPool = 52;
    // The "[" in the icon folder's name would be written into every pool line of a picture kept
    // there.
    gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons [1]");
    ivtest::addKeys(w.view, f, {QStringLiteral("K01")});
    // A snapshot of the pool file, so the test can show later that neither refusal rewrote it.
    const QByteArray before = f.pf.readFile(w.files[52]);
    // The same sentence names the folder in both refusals; only the form of the folder's name
    // differs.
    const QString refusal = QStringLiteral("\"[\" (U+005B) cannot be used: it is in the name of the folder %1, and the "
                                           "pool and menu lines this name is saved in read \"[\" as the start of the "
                                           "picture's tooltip.");

    f.pf.writeFile(QStringLiteral("C:\\CC2\\Icons [1]\\Proxy1.bmp"), ivtest::pictureBytes(Qt::blue));
    QMimeData data;
    data.setText(dragText(Drag("HOLD", "Proxy1", "", "", "C:\\CC2\\Icons [1]\\Proxy1.bmp")));
    // The handler returns false for the refused drop. Its box names the folder in host-folder
    // form, as the pool line would have held it.
    QVERIFY(!pooldrops::PoolImageView_OLEDragDrop(w, &data, 0, false));
    QCOMPARE(f.prompts.texts(), QStringList{refusal.arg(QStringLiteral("#Icons [1]"))});

    f.pf.writeFile(QStringLiteral("C:\\Pics\\Tree.bmp"), ivtest::pictureBytes(Qt::red));
    f.prompts.onFileDialog
        = [](const modPrompt::FileDialogCall&, int*) { return QStringLiteral("C:\\Pics\\Tree.bmp"); };
    QString remembered;
    pooldrops::ShowAddIconsDlg(w, remembered, QString());
    // Add Icons names the folder by its full path, the place it would copy into, after the drop's
    // box.
    QCOMPARE(f.prompts.texts(),
        (QStringList{refusal.arg(QStringLiteral("#Icons [1]")), refusal.arg(QStringLiteral("C:\\CC2\\Icons [1]"))}));

    QCOMPARE(ivtest::keysInOrder(w.view), L({"K01"}));
    QCOMPARE(w.quietSaves, 0);
    QCOMPARE(f.pf.readFile(w.files[52]), before);
    QVERIFY(!QFile::exists(f.pf.nativeOf(QStringLiteral("C:\\CC2\\Icons [1]\\Tree.bmp"))));
}

void TestPoolDrops::addIconsOnBlankPoolSavesFirst()
{
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    giCurPool = 52;
    // "Blank" as the pool's file name marks a pool never saved. Add Icons saves it first and shows
    // the message, and in this fixture no file dialog follows.
    w.files[52] = QStringLiteral("Blank");
    QString remembered;
    pooldrops::ShowAddIconsDlg(w, remembered, QString());
    QCOMPARE(w.poolSaves, 1);
    QCOMPARE(f.prompts.fileDialogs.size(), 0);
    QCOMPARE(f.prompts.texts(),
        QStringList{QStringLiteral("The current Pool must be saved before adding Icons, even though it's Blank")});
    QCOMPARE(w.enabledStates, (QList<bool>{false, true}));
}

void TestPoolDrops::addIconsOnlyOnAllAndCustom()
{
    Folders f;
    f.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
    FakePoolWindow w;
    giCurPool = 52;
    // Pool 0 and pool 53 are the application and library pools; neither opens the file dialog.
    for (const qint16 pool : {qint16(0), qint16(53)}) {
        giCurPool = pool;
        QString remembered;
        pooldrops::ShowAddIconsDlg(w, remembered, QString());
    }
    QCOMPARE(f.prompts.fileDialogs.size(), 0);
    // Each refused run still disables and then enables the window once, giving two pairs.
    QCOMPARE(w.enabledStates, (QList<bool>{false, true, false, true}));
}

// QTEST_MAIN provides the full application that the shown views and dialogs need.
QTEST_MAIN(TestPoolDrops)
#include "tst_pooldrops.moc"
