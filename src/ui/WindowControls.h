#pragma once

#include <QString>

class Button;
class QAbstractButton;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRect;
class QWidget;

// Builders for the window's controls, each with its name, place and look.
// Geometry is in pixels relative to the parent.

// A titled group.
QGroupBox *addFrame(QWidget *parent, const QString &name, const QString &caption,
                    const QRect &geometry);
// A borderless panel with the window's background.
QFrame *addPanel(QWidget *parent, const QString &name, const QRect &geometry);
// A picture from the resources, shown at its own size and sharp at any
// device pixel ratio.
QLabel *addPicture(QWidget *parent, const QString &name, const QString &resource,
                   const QRect &geometry);
QLabel *addLabel(QWidget *parent, const QString &name, const QString &caption,
                 const QRect &geometry);
QLineEdit *addTextBox(QWidget *parent, const QString &name, const QRect &geometry);
// A drop-down list whose entries are suggestions: the text is whatever the
// user types or picks. It shows its own name until it gets a text.
QComboBox *addEditableList(QWidget *parent, const QString &name, const QRect &geometry);
Button *addPushButton(QWidget *parent, const QString &name, const QRect &geometry);
// Gives a check box or option button its name, place and look.
void styleToggle(QAbstractButton *toggle, const QString &name, const QRect &geometry);
