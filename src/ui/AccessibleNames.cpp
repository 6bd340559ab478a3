#include "AccessibleNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void labelInput(QLabel *label, QWidget *input, const QString &accessibleName) {
    label->setBuddy(input);
    if (accessibleName != label->text())
        label->setAccessibleName(accessibleName);
    nameInput(input, accessibleName);
}

void nameInput(QWidget *input, const QString &accessibleName) {
    input->setAccessibleName(accessibleName);
    // Focus goes to the text field of an editable list, so that field is
    // what a screen reader announces when the user tabs into the list.
    if (auto *list = qobject_cast<QComboBox *>(input); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(accessibleName);
}
