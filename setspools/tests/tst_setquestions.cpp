/*
 * Drives the set-loading questions through Qt Test with data-driven rows. It covers the
 * frmQuestion form answered by mouse, keys and closing, the bAskToTopLoadSet rules that decide
 * whether to ask and how to load, the bClearIconBarSet question, and the pool-changed check.
 * SetsHost supplies the fake window and a prompt recorder, whose onModal hook or queued answers
 * reply to each prompt the code shows. LoadingWindow wraps the host's bars so the loading flag can
 * be set per row. Globals such as gbAutoClear and giPrevSet are set by a row before the call under
 * test.
 */
#include "setsfixture.h"

#include "setspools/frmQuestion.h"
#include "setspools/modFrmMainSetQuestions.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The window over plain bars, with the main window's loading state settable.
class LoadingWindow final : public SetsWindow
{
public:
    explicit LoadingWindow(FakeSetsWindow& bars) : m_bars(bars) { }
    // Returned by mbLoading; a row sets it so the load mode rules see the main window in the
    // middle of a load.
    bool loading = false;
    // Bar access goes straight to the host's fake, so the counts and changed flags checked after
    // the call are the ones the code under test touched.
    IconBarModel& iconBar(int bar) override { return m_bars.iconBar(bar); }
    QString barTag(int bar) const override { return m_bars.barTag(bar); }
    void setBarTag(int bar, const QString& tag) override { m_bars.setBarTag(bar, tag); }
    void setPanelText(const QString& key, const QString& text) override { m_bars.setPanelText(key, text); }
    qint16 customAlignment(qint16 bar) override { return m_bars.customAlignment(bar); }
    QString sGetCustomIconBarPath() override { return QString(); }
    QString setButtonFile(qint16 slot) const override { return m_bars.setButtonFile(slot); }
    void setSetButtonFile(qint16 slot, const QString& path) override { m_bars.setSetButtonFile(slot, path); }
    QString shownSetFile() const override { return m_bars.shownSetFile(); }
    void setShownSetFile(const QString& path) override { m_bars.setShownSetFile(path); }
    // The screen steps from here on do nothing, which keeps these tests to the rules and the state
    // they change.
    void showNoSet() override { }
    void clearBarsQuietly() override { }
    void showButtonInfo(int) override { }
    void warnIfIconBarsFull() override { }
    void alignBars() override { }
    void repaintAfterMessage() override { }
    bool showMissingIconsOnLoadSet() const override { return false; }
    bool mbLoading() const override { return loading; }

private:
    // Held by reference, so the FakeSetsWindow must outlive this wrapper, as host.window does
    // inside each test.
    FakeSetsWindow& m_bars;
};

}  // namespace

// The load mode question, its rules, and the clear question.
class TestSetQuestions : public QObject
{
    Q_OBJECT
private slots:
    void frmQuestionAnswers_data();
    void frmQuestionAnswers();
    void loadModeRules_data();
    void loadModeRules();
    void clearQuestion_data();
    void clearQuestion();
    void poolChanged_data();
    void poolChanged();
};

void TestSetQuestions::frmQuestionAnswers_data()
{
    // how encodes the answer: 'ok' or an option number clicks that option and then OK; 'cancel'
    // clicks Cancel; 'esc' and 'close' dismiss the form; 'return X' and 'enter X' press the key
    // with focus on option X or on Cancel.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("mode");
    // OK with no option chosen answers with the preselected option 0.
    QTest::newRow("OK as loaded: clear") << "ok" << false << 0;
    QTest::newRow("Top") << "1" << false << 1;
    QTest::newRow("Bottom") << "2" << false << 2;
    // Every dismissal without OK expects mbCancel set and miReturn left at 0.
    QTest::newRow("Cancel") << "cancel" << true << 0;
    QTest::newRow("Esc") << "esc" << true << 0;
    QTest::newRow("close box") << "close" << true << 0;
    // Return answers with the button that has the focus, and from an option with OK.
    QTest::newRow("Return from Bottom") << "return 2" << false << 2;
    QTest::newRow("keypad Enter from Top") << "enter 1" << false << 1;
    QTest::newRow("Return on Cancel") << "return cancel" << true << 0;
}

void TestSetQuestions::frmQuestionAnswers()
{
    QFETCH(QString, how);
    frmQuestion form;
    form.show();
    // The form opens with option 0 checked and no title; rows that never click an option rely on
    // this.
    QVERIFY(form.findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->isChecked());
    QVERIFY(form.windowTitle().isEmpty());
    if (how.startsWith(QLatin1String("return ")) || how.startsWith(QLatin1String("enter "))) {
        // For 'return 2' this yields '2', and for 'return cancel' it yields 'cancel'.
        const QString on = how.section(u' ', 1);
        QWidget* focus = on == QLatin1String("cancel")
            ? static_cast<QWidget*>(form.findChild<QPushButton*>(QStringLiteral("cmdCancel")))
            : form.findChild<QRadioButton*>(QStringLiteral("optQuestion(%1)").arg(on));
        // Only an option is clicked first, so it is both checked and the key's target; Cancel is
        // only focused.
        if (auto* option = qobject_cast<QRadioButton*>(focus))
            option->click();
        focus->setFocus();
        // Keypad Enter arrives as Key_Enter with KeypadModifier, a different key from Return, so
        // both must answer.
        if (how.startsWith(QLatin1String("enter ")))
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(focus, Qt::Key_Return);
    } else if (how == QLatin1String("esc")) {
        QTest::keyClick(&form, Qt::Key_Escape);
    } else if (how == QLatin1String("close")) {
        form.close();
    } else if (how == QLatin1String("cancel")) {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    } else {
        if (how != QLatin1String("ok"))
            form.findChild<QRadioButton*>(QStringLiteral("optQuestion(%1)").arg(how))->click();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    }
    // Every path must hide the form before its answer fields are read.
    QVERIFY(!form.isVisible());
    QTEST(form.mbCancel, "cancel");
    // miReturn is cast to int to match the int column of the row.
    QTEST(int(form.miReturn), "mode");
}

void TestSetQuestions::loadModeRules_data()
{
    QTest::addColumn<int>("prevSet");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("autoClear");
    QTest::addColumn<int>("answer");  // the question's option, -1 Cancel
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("changed");

    // With giPrevSet 51 nothing is asked and the held button stays, but the bar's changed flag
    // still ends cleared.
    QTest::newRow("nothing loaded before: replace, nothing cleared")
        << 51 << false << false << 2 << false << true << 0 << false << false;
    // While the window is loading, the bars are cleared and the mode becomes 1 without a question.
    QTest::newRow("the window loading: top into cleared bars")
        << 0 << true << false << 2 << false << true << 1 << true << false;
    QTest::newRow("AutoClear: replace") << 0 << false << true << 2 << false << true << 0 << true << false;
    // Choosing the clear option empties the bar, which also drops its changed flag; top and bottom
    // keep both the button and the flag.
    QTest::newRow("asked, clear") << 0 << false << false << 0 << true << true << 0 << true << false;
    QTest::newRow("asked, top") << 0 << false << false << 1 << true << true << 1 << false << true;
    QTest::newRow("asked, bottom") << 0 << false << false << 2 << true << true << 2 << false << true;
    // Cancel makes the call return false and leaves mode at the 7 it was given.
    QTest::newRow("asked, Cancel: mode untouched") << 0 << false << false << -1 << true << false << 7 << false << true;
}

void TestSetQuestions::loadModeRules()
{
    QFETCH(int, prevSet);
    QFETCH(bool, loading);
    QFETCH(bool, autoClear);
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    SetsHost host;
    LoadingWindow window(host.window);
    window.loading = loading;
    // Both globals are set on every row because a global keeps the previous row's value otherwise.
    gbAutoClear = autoClear;
    giPrevSet = qint16(prevSet);
    // One button with its changed flag set makes both the clearing and the flag reset visible
    // after the call.
    host.window.bars[0].AddIcon(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("KEY:A;BMP:A;"));
    host.window.bars[0].setChanged(true);
    int questions = 0;
    // Answers each modal question by clicking the row's option and then OK, or Cancel when answer
    // is negative, and counts how often it runs.
    host.prompts.onModal = [&](QDialog& d) {
        // dynamic_cast on a reference throws std::bad_cast if any other dialog is shown, which
        // fails the row.
        auto& q = dynamic_cast<frmQuestion&>(d);
        ++questions;
        if (answer < 0) {
            QTest::mouseClick(q.cmdCancel, Qt::LeftButton);
        } else {
            q.optQuestion[answer]->click();
            QTest::mouseClick(q.cmdOK, Qt::LeftButton);
        }
        return 0;
    };
    // 7 is no mode that any row expects from an answer, so an untouched value shows.
    qint16 mode = 7;
    QTEST(modFrmMain::bAskToTopLoadSet(window, mode), "result");
    QFETCH(bool, asked);
    QCOMPARE(questions, asked ? 1 : 0);
    QTEST(int(mode), "mode");
    QCOMPARE(host.window.bars[0].ButtonCount(), qint16(cleared ? 0 : 1));
    QTEST(host.window.bars[0].Changed(), "changed");
}

void TestSetQuestions::clearQuestion_data()
{
    QTest::addColumn<bool>("autoClear");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("result");

    // The prefix 'Now: ' passed to the call starts the question; without plain, the hint sentence
    // follows it.
    const QString question = QStringLiteral("Now: Do you want to clear the current IconBar set?");
    // AutoClear and empty bars both return true with no prompt shown.
    QTest::newRow("AutoClear: no question") << true << true << false << 0 << QString() << true;
    QTest::newRow("empty bars: no question") << false << false << false << 0 << QString() << true;
    QTest::newRow("plain, Yes") << false << true << true << int(modPrompt::vbYes) << question << true;
    // Answering No returns false and leaves the buttons in place.
    QTest::newRow("with the hint, No") << false << true << false << int(modPrompt::vbNo)
                                       << question
            + QStringLiteral("\r\n\r\nChoose 'No', to have the new set load on top or bottom of the old set.")
                                       << false;
}

void TestSetQuestions::clearQuestion()
{
    QFETCH(bool, autoClear);
    QFETCH(bool, buttons);
    QFETCH(bool, plain);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(bool, result);
    SetsHost host;
    gbAutoClear = autoClear;
    // Buttons on bars 3 and 5 check that the clear reaches bars other than 0.
    if (buttons) {
        host.window.bars[3].AddIcon(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("KEY:A;BMP:A;"));
        host.window.bars[5].AddIcon(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("KEY:B;BMP:B;"));
    }
    // One queued reply; a call that asks nothing leaves it unused and records no text.
    host.prompts.answers = {answer};
    QCOMPARE(modFrmMain::bClearIconBarSet(host.window, QStringLiteral("Now: "), plain), result);
    QCOMPARE(host.prompts.texts(), asked.isEmpty() ? QStringList() : QStringList{asked});
    // A button stays only when the question was answered No; AutoClear and Yes both empty the
    // bars.
    QCOMPARE(host.window.bars[3].ButtonCount(), qint16(buttons && !result ? 1 : 0));
    QCOMPARE(host.window.bars[5].ButtonCount(), qint16(buttons && !result ? 1 : 0));
}

void TestSetQuestions::poolChanged_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("asked");
    // Asking depends on the file name and the picture count: the combined pool asks, a pool file
    // never does, and Blank asks only once it holds pictures.
    QTest::newRow("a combined pool asks") << "Combined Pool" << 3 << true;
    QTest::newRow("a pool with its own file never") << "C:\\CC2\\test.pool" << 3 << false;
    QTest::newRow("an empty blank pool never") << "Blank" << 0 << false;
    QTest::newRow("a blank pool pictures were dropped into asks") << "Blank" << 2 << true;
}

void TestSetQuestions::poolChanged()
{
    QFETCH(QString, file);
    QFETCH(int, pictures);
    QFETCH(bool, asked);
    SetsHost host;
    // No is the reply to the exit question; with it, bIsPoolChangedMsg returns true exactly in the
    // rows that ask.
    host.prompts.answers = {int(modPrompt::vbNo)};
    QCOMPARE(modFrmMain::bIsPoolChanged(file, pictures), asked);
    QCOMPARE(modFrmMain::bIsPoolChangedMsg(file, pictures, QStringLiteral("exit")), asked);
    // The verb given, 'exit', appears in both places in the message.
    QCOMPARE(host.prompts.texts(),
        asked
            ? QStringList{QStringLiteral("You have changed your current Pool.\r\n\r\nIf you exit your changes will be "
                                         "lost.\r\n\r\nDo you really want to exit?")}
            : QStringList());
}

// QTEST_MAIN builds the application object that the widgets in these tests need.
QTEST_MAIN(TestSetQuestions)
#include "tst_setquestions.moc"
