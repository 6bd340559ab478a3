/*
 * Creates the window's controls, each as a child of the given parent, which then owns and deletes
 * it. The functions share a pattern: set the object name, the look and a fixed geometry in the
 * parent's coordinates, then return the control for the caller to fill and connect. Toggles
 * differ, as the caller creates them and styleToggle only dresses them.
 */
#include "WindowControls.h"

#include "Button.h"
#include "Picture.h"
#include "WindowFonts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

QGroupBox *addFrame(QWidget *parent, const QString &name, const QString &caption,
                    const QRect &geometry) {
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    return frame;
}

QFrame *addPanel(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setBackgroundRole(QPalette::Window);
    // Without this the panel would not paint its background role, and whatever lies behind it
    // would show through.
    panel->setAutoFillBackground(true);
    panel->setGeometry(geometry);
    return panel;
}

QLabel *addPicture(QWidget *parent, const QString &name, const QString &resource,
                   const QRect &geometry) {
    auto *picture = new Picture(resource, parent);
    picture->setObjectName(name);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(geometry);
    return picture;
}

QLabel *addLabel(QWidget *parent, const QString &name, const QString &caption,
                 const QRect &geometry) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(sansSerifFont(8.25));
    label->setGeometry(geometry);
    // Comes after setFont, since setting the font later would undo the fitted size.
    shrinkFontToFit(label, caption, geometry.width());
    return label;
}

QLineEdit *addTextBox(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *text = new QLineEdit(parent);
    text->setObjectName(name);
    text->setFont(sansSerifFont(9.75));
    text->setGeometry(geometry);
    // Drops are handled by the window as a whole.
    text->setAcceptDrops(false);
    return text;
}

QComboBox *addEditableList(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    // Must come before the calls on the line edit and the completer: a combo box that is not
    // editable has no line edit, so lineEdit() would return null.
    list->setEditable(true);
    // Entries are suggestions only: typed text is neither added, completed
    // nor changed.
    list->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box gets a completer of its own, so it is removed here.
    list->setCompleter(nullptr);
    list->setDuplicatesEnabled(true);
    list->setMaxVisibleItems(12);
    list->setFont(sansSerifFont(8.25));
    list->lineEdit()->setAcceptDrops(false);
    // The box shows its own object name until other text is set.
    list->setEditText(name);
    list->setGeometry(geometry);
    return list;
}

Button *addPushButton(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *button = new Button(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

// Check boxes and option buttons sit on the window-background colour with
// the window-text colour.
void styleToggle(QAbstractButton *toggle, const QString &name, const QRect &geometry) {
    // The caption must be set before this call, because the fitting at the end measures the
    // toggle's present text.
    toggle->setObjectName(name);
    toggle->setFont(sansSerifFont(8.25));
    toggle->setBackgroundRole(QPalette::Base);
    toggle->setForegroundRole(QPalette::WindowText);
    toggle->setAutoFillBackground(true);
    toggle->setGeometry(geometry);
    // The caption shares the box with the indicator and the gap beside it.
    const bool isCheckBox = toggle->inherits("QCheckBox");
    const QStyle *style = toggle->style();
    // Styles give check boxes and option buttons separate measurements, so both the indicator and
    // the spacing are chosen by kind.
    const int indicator = style->pixelMetric(isCheckBox ? QStyle::PM_IndicatorWidth
                                                        : QStyle::PM_ExclusiveIndicatorWidth,
                                             nullptr, toggle);
    const int spacing = style->pixelMetric(isCheckBox ? QStyle::PM_CheckBoxLabelSpacing
                                                      : QStyle::PM_RadioButtonLabelSpacing,
                                           nullptr, toggle);
    // With a width of 120, an indicator of 13 and a spacing of 6, the caption has 101 pixels to
    // fit into.
    shrinkFontToFit(toggle, toggle->text(), geometry.width() - indicator - spacing);
}
