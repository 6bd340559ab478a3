/*
 * Places a percentage bar and a time text side by side by hand, without a layout. The two child
 * widgets hold the last figures themselves, so the getters read back what is displayed. Each
 * progress report shows the panel and clear() hides it.
 */
#include "ProgressPanel.h"

#include "ProgressEstimator.h"
#include "WindowFonts.h"

#include <QLabel>
#include <QProgressBar>

namespace {
constexpr int timeLeftWidth = 86;
constexpr int gap = 6;
} // namespace

ProgressPanel::ProgressPanel(QWidget *parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_timeLeft(new QLabel(this)) {
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(true);
    m_bar->setFormat(QStringLiteral("%p%"));
    m_bar->setAlignment(Qt::AlignCenter);
    m_bar->setFont(sansSerifFont(8.25));
    m_bar->setAccessibleName(QStringLiteral("Conversion progress"));
    m_timeLeft->setObjectName(QStringLiteral("TimeLeft"));
    m_timeLeft->setFont(sansSerifFont(8.25));
    m_timeLeft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ProgressPanel::setProgress(int percent, int secondsLeft) {
    // QProgressBar ignores values outside its range, so 104 would leave the old figure standing;
    // bounded, it shows 100.
    m_bar->setValue(qBound(0, percent, 100));
    m_timeLeft->setText(ProgressEstimator::timeLeftText(secondsLeft));
    show();
}

void ProgressPanel::clear() {
    hide();
    m_bar->setValue(0);
    m_timeLeft->clear();
}

int ProgressPanel::percent() const {
    return m_bar->value();
}

QString ProgressPanel::timeLeftText() const {
    return m_timeLeft->text();
}

void ProgressPanel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // At width 300 the bar gets 208 and the text starts at 214 with 86. At width 50 the bar
    // shrinks to 0 and the text keeps 44.
    const int barWidth = qMax(0, width() - timeLeftWidth - gap);
    m_bar->setGeometry(0, 0, barWidth, height());
    m_timeLeft->setGeometry(barWidth + gap, 0, width() - barWidth - gap, height());
}
