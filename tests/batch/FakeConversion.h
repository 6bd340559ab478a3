#pragma once

#include "FileConversion.h"

#include <QList>
#include <QPointer>
#include <QString>

// A conversion that runs nothing: it ends when the test says so, or at once
// when its input's name asks for it ("ok-…" succeeds, "bad-…" fails).
class FakeConversion : public FileConversion {
public:
    explicit FakeConversion(const ConversionChoices &choices) : m_choices(choices) {}

    void start() override;
    void cancel() override;

    QString name() const { return m_choices.inputFileTitle; }
    // The output name in place of the usual one, or empty.
    QString outputName() const { return m_choices.outputName; }
    bool wasCancelled() const { return m_cancelled; }
    bool hasEnded() const { return m_ended; }
    // A cancelled conversion ends inside cancel() instead of a moment later.
    bool endsInsideCancel = false;

    void succeed();
    void fail(const QString &reason);
    void report(int percent, int secondsLeft) { Q_EMIT progressed(percent, secondsLeft); }
    void notice(const QString &text) { Q_EMIT noticed(text); }

private:
    ConversionChoices m_choices;
    bool m_cancelled = false;
    bool m_ended = false;
};

// Makes fake conversions and keeps track of them, in the order made.
class FakeFactory {
public:
    ConversionFactory factory();

    const QList<QPointer<FakeConversion>> &made() const { return m_made; }
    FakeConversion *conversion(const QString &name) const;
    // Started and not yet ended.
    int running() const;
    bool cancelsInside = false;

private:
    QList<QPointer<FakeConversion>> m_made;
};
