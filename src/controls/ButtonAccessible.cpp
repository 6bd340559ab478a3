/*
 * Connects Button to Qt's accessibility framework: a factory hands Qt an adapter for a Button, and
 * the adapter answers queries by reading the live widget, with no copy of its own to keep in step.
 * Role, state and action names branch on the same CheckBoxBehaviour flag, so they agree on whether
 * this is a push button or a check box. The accelerator text serves both the text query and the
 * key bindings.
 */
#include "ButtonAccessible.h"

#include "Button.h"
#include "ButtonAccessibility.h"

#include <QKeySequence>

namespace {

QAccessibleInterface *buttonInterface(const QString &className, QObject *object) {
    Q_UNUSED(className);
    if (auto *button = qobject_cast<Button *>(object))
        return new ButtonAccessible(button);
    // Null tells Qt that this factory has no interface for the object, so that other factories are
    // asked.
    return nullptr;
}

} // namespace

ButtonAccessible::ButtonAccessible(Button *button)
    : QAccessibleWidget(button, QAccessible::PushButton) {}

void installButtonAccessibility() {
    // The static initialiser runs on the first call only; later calls find it done and install no
    // second factory.
    static const bool installed = [] {
        QAccessible::installFactory(buttonInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

Button *ButtonAccessible::button() const {
    return static_cast<Button *>(widget());
}

QString ButtonAccessible::readableCaption(const QString &caption) {
    QString text;
    text.reserve(caption.size());
    // A doubled marker is taken as a pair by the extra step of i: "Save && E&xit" becomes "Save &
    // Exit", and a lone "&" at the end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            text.append(caption.at(i));
        else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            text.append(caption.at(++i));
    }
    return text;
}

QString ButtonAccessible::accelerator() const {
    const QChar key = button()->accessKey();
    if (key.isNull())
        return {};
    return QKeySequence::mnemonic(QStringLiteral("&") + key).toString(QKeySequence::NativeText);
}

QAccessible::Role ButtonAccessible::role() const {
    return button()->CheckBoxBehaviour() ? QAccessible::CheckBox : QAccessible::PushButton;
}

QString ButtonAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        // A name set on the widget wins over the caption.
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        return readableCaption(button()->Caption());
    case QAccessible::Accelerator:
        return accelerator();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    const Button *b = button();
    if (b->CheckBoxBehaviour()) {
        s.checkable = true;
        s.checked = b->Value();
        // A checked button always shows its down look; only an unchecked
        // one shows a press.
        s.pressed = !b->Value() && b->LastState() == FaceState::Down;
    } else {
        s.pressed = b->LastState() == FaceState::Down;
    }
    return s;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names;
    // A disabled button offers neither press nor toggle, only what the base class lists.
    if (widget()->isEnabled()) {
        names << pressAction();
        if (button()->CheckBoxBehaviour())
            names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString &actionName) {
    if (actionName == pressAction() || actionName == toggleAction())
        button()->performClick();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList ButtonAccessible::keyBindingsForAction(const QString &actionName) const {
    if (actionName == pressAction() || actionName == toggleAction()) {
        const QString key = accelerator();
        return key.isEmpty() ? QStringList() : QStringList{key};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
