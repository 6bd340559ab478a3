/*
 * Plays a conversion by emitting its signals on demand. The factory's lambda makes each fake,
 * hands ownership to the caller and keeps a QPointer, through which a test finds the fake by its
 * input's name and ends it.
 */
#include "FakeConversion.h"

#include <QTimer>

using namespace Qt::StringLiterals;

void FakeConversion::start() {
    if (name().startsWith(u"ok-"_s))
        succeed();
    else if (name().startsWith(u"bad-"_s))
        fail(u"Conversion failed: broken input"_s);
}

void FakeConversion::succeed() {
    // Set before the signal, because directly connected handlers run inside the emit and may
    // already count the running fakes.
    m_ended = true;
    Q_EMIT succeeded();
}

void FakeConversion::fail(const QString &reason) {
    m_ended = true;
    Q_EMIT failed(reason);
}

void FakeConversion::cancel() {
    m_cancelled = true;
    if (endsInsideCancel)
        fail(u"Conversion cancelled"_s);
    else
        QTimer::singleShot(0, this, [this] { fail(u"Conversion cancelled"_s); });
}

ConversionFactory FakeFactory::factory() {
    return [this](const ConversionChoices &choices) {
        auto conversion = std::make_unique<FakeConversion>(choices);
        conversion->endsInsideCancel = cancelsInside;
        m_made.append(conversion.get());
        return std::unique_ptr<FileConversion>(std::move(conversion));
    };
}

FakeConversion *FakeFactory::conversion(const QString &name) const {
    for (const QPointer<FakeConversion> &made : m_made) {
        // A QPointer turns null once its fake is deleted, so deleted ones are passed over.
        if (made && made->name() == name)
            return made;
    }
    return nullptr;
}

int FakeFactory::running() const {
    int count = 0;
    for (const QPointer<FakeConversion> &made : m_made)
        count += made && !made->hasEnded() ? 1 : 0;
    return count;
}
