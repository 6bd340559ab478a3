#include "ExplainConversions.h"

#include "AVC.h"
#include "ConversionRequest.h"
#include "ConverterContract.h"
#include "ConverterProcess.h"
#include "InputChoices.h"
#include "ProgressParser.h"
#include "TextOutput.h"

#include <QEventLoop>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The converter asks FFmpeg a few questions; each is bounded by 10 s.
constexpr int explainTimeLimitMs = 120000;

// The converter's answer for one input, or -1 when it could not be asked.
// It is started as every conversion starts it, so that it stops with this
// program and shares FFmpeg's answers with the other inputs.
int explainOne(AVC &job, const QString &input) {
    ConverterProcess converter;
    QByteArray output;
    QEventLoop loop;
    bool answered = false;
    QObject::connect(&converter, &ConverterProcess::outputReceived, &loop,
                     [&output](const QByteArray &chunk) { output += chunk; });
    QObject::connect(&converter, &ConverterProcess::ended, &loop,
                     [&answered, &loop](ConverterProcess::Outcome outcome) {
                         answered = outcome == ConverterProcess::Outcome::Succeeded ||
                                    outcome == ConverterProcess::Outcome::Failed;
                         loop.quit();
                     });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &converter, &ConverterProcess::cancel);
    limit.start(explainTimeLimitMs);
    converter.start(job.converterPath(),
                    QStringList{u"--explain"_s} + job.converterArguments(true));
    if (converter.isRunning())
        loop.exec();
    if (!answered) {
        printTo(stderr, u"Error: %1: the converter did not answer\n"_s.arg(input));
        return -1;
    }
    static const QString prefix = AVC::converterFileName() + u": "_s;
    const QStringList lines = QString::fromLocal8Bit(output).split(u'\n', Qt::SkipEmptyParts);
    for (QString line : lines) {
        if (ProgressParser::isMachineLine(line.toLocal8Bit()))
            continue;
        if (line.startsWith(prefix))
            line.remove(0, prefix.size());
        printTo(stdout, input + u": "_s + line + u'\n');
    }
    return converter.exitStatus();
}

} // namespace

int explainConversions(const CliOptions &options, const QString &outputFolder) {
    const BatchRequest request = batchRequestFor(options, outputFolder);
    QTimer timer1;
    int result = 0;
    for (const QString &input : options.inputs) {
        // A job of its own for each input, so no setting carries over.
        AVC job(&timer1);
        if (!prepareConversion(job, request.choicesFor(input), {}))
            return 2;
        const int answer = explainOne(job, input);
        if (answer == ConverterContract::notConverted)
            result = std::max(result, 1);
        else if (answer != ConverterContract::converted)
            result = 2;
    }
    return result;
}
