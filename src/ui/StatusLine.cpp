#include "StatusLine.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A label would be announced as plain text that nobody watches; as a status
// bar a screen reader can read it on request and knows what its changes are.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QLabel *line) : QAccessibleWidget(line, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<const StatusLine *>(widget())->spokenText();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *statusLineInterface(const QString &className, QObject *object) {
    if (className == QLatin1String("StatusLine"))
        return new StatusLineAccessible(static_cast<StatusLine *>(object));
    return nullptr;
}

} // namespace

StatusLine::StatusLine(const QString &text, QWidget *parent) : QLabel(text, parent) {
    static const bool interfaceInstalled = [] {
        QAccessible::installFactory(statusLineInterface);
        return true;
    }();
    Q_UNUSED(interfaceInstalled);
}

QString StatusLine::spokenText() const {
    return (QStringList{text()} + m_notes).join(u'\n');
}

// A label announces a new text by itself; the same text again it passes
// over in silence, but a second refusal of the same kind is news to the
// user as well.
void StatusLine::setText(const QString &text) {
    if (text != QLabel::text()) {
        QLabel::setText(text);
        return;
    }
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
