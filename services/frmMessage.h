#pragma once

#include "platform/vberror.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QTextEdit;
class QToolButton;

// The message window: a rich-text box (RTF or plain text) above a strip of up to four small
// buttons (Save, Today's log, About, Close). modMessage.MessageForm creates, fills and shows
// one for each message. Sizes and places are in twips; Width and Height are the window's
// inside, which its frame surrounds.
class frmMessage : public QDialog
{
    Q_OBJECT

public:
    explicit frmMessage(QWidget* parent = nullptr);

    // The window icon becomes picIcon(index), 0 to 6; another index is error 9.
    plat::Status FormIconPic(qint16 index);
    void FormCaption(const QString& caption);
    // RTF, or a text that is not RTF shown as plain text.
    void FormRtf(const QString& text);
    // Shows or hides cmdBtn(index), 0 to 3, and sets its Tag to "Visible" or "Invisible".
    plat::Status CmdVisible(int index, bool visible);
    QString SaveFilename() const { return m_saveFilename; }
    void setSaveFilename(const QString& file) { m_saveFilename = file; }
    void CenterButtons();
    void CenterRtfBox();

    qint32 Width() const;
    qint32 Height() const;
    // Error 380 for a size below 0.
    plat::Status setWidth(qint32 twips);
    plat::Status setHeight(qint32 twips);

    QTextEdit* rtfMain = nullptr;
    QWidget* picButtons = nullptr;
    QList<QToolButton*> cmdBtn;  // 0 Close, 1 About, 2 Today's log, 3 Save
    QList<QLabel*> picIcon;  // seven hidden icon pictures

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    // True when the key was the form's own.
    bool Form_KeyDown(int KeyCode, int Shift);
    void cmdBtn_Click(int Index);
    void ShowAbout();
    void SaveMessage();

    QString m_saveFilename;
    qint32 m_widthTwips = -1;
    qint32 m_heightTwips = -1;
};
