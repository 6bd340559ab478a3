/*
 * Prints what each input's conversion is expected to give, without converting. The batch request
 * goes to a BatchEstimate, whose fileAnswered signal prints one input's notices and then its
 * estimate, refusal or lack of one. A local event loop keeps the function waiting until finished
 * arrives, and the total and the exit status follow from what was gathered.
 */
#include "EstimateConversions.h"

#include "BatchEstimate.h"
#include "ConverterEstimate.h"
#include "EstimateText.h"
#include "InputChoices.h"
#include "TextOutput.h"

#include <QCoreApplication>
#include <QEventLoop>

using namespace Qt::StringLiterals;

int estimateConversions(const CliOptions &options, const QString &outputFolder) {
    BatchEstimate estimate(batchRequestFor(options, outputFolder),
                           QCoreApplication::applicationDirPath());
    bool allEstimated = true;
    QEventLoop loop;
    QObject::connect(
        &estimate, &BatchEstimate::fileAnswered, &loop,
        [&estimate, &options, &allEstimated](int index) {
            using Kind = BatchEstimate::Answer::Kind;
            const BatchEstimate::Answer &answer = estimate.answer(index);
            const QString input = options.inputs.at(index) + u": "_s;
            for (const QString &notice : answer.notices)
                printTo(stdout, input + notice + u'\n');
            if (answer.kind == Kind::Estimated)
                printTo(stdout, input + EstimateText::of(answer.bytes, answer.seconds) + u'\n');
            else if (answer.kind == Kind::Refused)
                printTo(stdout, input + answer.reason + u'\n');
            else
                printTo(stdout, input + ConverterEstimate::noEstimateText(answer.reason) + u'\n');
            // Once false it stays false, so one input without an estimate decides the exit status
            // whatever the later ones give.
            allEstimated = allEstimated && answer.kind == Kind::Estimated;
        });
    QObject::connect(&estimate, &BatchEstimate::finished, &loop, &QEventLoop::quit);
    estimate.start();
    // If everything was answered inside start(), quit() has already been called on a loop that was
    // not running, which has no effect, and exec() would then wait forever.
    if (!estimate.isFinished())
        loop.exec();
    if (estimate.count() > 1 && estimate.estimatedCount() > 0) {
        const QString total = EstimateText::forFiles(estimate.totalBytes(), estimate.totalSeconds(),
                                                     estimate.estimatedCount());
        printTo(stdout, u"Total: "_s + total + u'\n');
    }
    // Exit status 2 is for bad usage: an input that gets no estimate is
    // like one that would not convert.
    return allEstimated ? 0 : 1;
}
