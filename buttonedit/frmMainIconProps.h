#pragma once

#include "buttonedit/core/iconfields.h"

#include <QFrame>
#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class fraButtonInfo;
class frmMainButtonInfo;

// The brief strip under the pool view: the shown item's key, index and whole tag, in locked
// boxes the Button Info panel fills.
class fraKeyAndIndex : public QFrame
{
    Q_OBJECT
public:
    explicit fraKeyAndIndex(QWidget* parent = nullptr);

    QLabel* labKey = nullptr;
    QLabel* labIdx = nullptr;
    QLabel* labLine = nullptr;
    QLineEdit* txtKey = nullptr;
    QLineEdit* txtIdx = nullptr;
    QLineEdit* txtTag = nullptr;

    // Takes the Button Info panel's own key, index and tag boxes in place of the strip's, so
    // the strip shows what the panel fills and the panel sees the strip's visibility.
    void useBoxes(QLineEdit* key, QLineEdit* idx, QLineEdit* tag);

private:
    void placeBoxes();
};

// The two icon properties views of the main window: the brief strip in the pool frame (F3)
// and the Button Properties window (F4). Both show what the Button Info panel shows.
class frmMainIconProps : public QObject
{
    Q_OBJECT
public:
    // The strip goes into fraPool, under poolView.
    frmMainIconProps(QWidget& fraPool, QWidget& poolView, QObject* parent = nullptr);

    fraKeyAndIndex* strip = nullptr;

    // What the panel shows; until a panel gives it, the strip's key, index and tag.
    std::function<IconPanelFields()> panelFields;
    // The wide command builder stands where the strip would go.
    std::function<bool()> wideCommandBuilderShown;

    // Both views read this panel from now on, and its Shift+F2 opens the popup editor.
    void attachPanel(fraButtonInfo& panel, frmMainButtonInfo& controller);

    void ToggleIconPropertiesBrief();
    void ShowIconProperties();
    // The pool frame laid the pool view out anew over its whole height: the strip, when
    // shown, takes its place under it again.
    void poolViewPlaced();

private:
    // Places the strip under the view and shrinks the view; False when the view is too low.
    bool showUnderView(bool letEventsRun);

    QPointer<QWidget> m_poolView;
};
