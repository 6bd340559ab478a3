/*
 * Shows an estimate as one cut line and gives assistive technology its uncut parts. showText()
 * stores the text and details, passes them on joined, then shows the label and reports a new name;
 * the accessible object reads the stored parts back.
 */
#include "EstimateLine.h"

#include <QAccessible>
#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace {

// Named by its whole text, not the part the line shows.
class EstimateLineAccessible : public QAccessibleWidget {
public:
    explicit EstimateLineAccessible(QLabel *line)
        : QAccessibleWidget(line, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const auto *line = static_cast<const EstimateLine *>(widget());
        if (kind == QAccessible::Name)
            return line->wholeText();
        if (kind == QAccessible::Description)
            return line->details().join(u'\n');
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *estimateLineInterface(const QString &className, QObject *object) {
    // Qt asks with the class names of other widgets too; null lets it go on looking.
    if (className == QLatin1String("EstimateLine"))
        return new EstimateLineAccessible(static_cast<EstimateLine *>(object));
    return nullptr;
}

} // namespace

EstimateLine::EstimateLine(QWidget *parent) : ElidedLine(parent) {
    // The static installs the factory once per process, however many lines are built.
    static const bool interfaceInstalled = [] {
        QAccessible::installFactory(estimateLineInterface);
        return true;
    }();
    Q_UNUSED(interfaceInstalled);
    setObjectName(u"Estimate"_s);
}

void EstimateLine::showText(const QString &text, const QStringList &details) {
    m_text = text;
    m_details = details;
    const QStringList parts = QStringList{m_text} + m_details;
    setLine(parts.join(u"  \u00b7  "_s), parts.join(u'\n'));
    show();
    // Sent after m_text is set, since a listener may ask for the name at once.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void EstimateLine::clear() {
    clearLine();
    m_text.clear();
    m_details.clear();
}
