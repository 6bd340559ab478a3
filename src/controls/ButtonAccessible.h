#pragma once

#include <QAccessibleWidget>

class Button;

// What assistive technology (screen readers, AT-SPI) sees of a Button: a
// push button, or a check box with its checked state while the button acts
// as one; named after its caption without the "&" markers; with a press
// action that clicks the button as a left mouse click does.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(Button *button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // The caption as it reads: each single "&" dropped, "&&" read as "&".
    static QString readableCaption(const QString &caption);

private:
    Button *button() const;
    // The access key as the platform writes it ("Alt+C"), or empty.
    QString accelerator() const;
};
