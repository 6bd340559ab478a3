/*
 * Checks how the expected size and duration of a batch are gathered and worded, with a shell
 * script standing in for the converter. All but the wording test write small input files, build a
 * request and start an estimate, then compare what it reports with the log the script leaves
 * beside itself. That log shows how often the converter was asked and with which arguments, which
 * the signals alone cannot tell. Signal spies are attached before start() because a refusal ends
 * the estimate inside that call.
 */
#include "BatchEstimate.h"
#include "EstimateText.h"
#include "FakeConverter.h"
#include "StrictWarnings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Kind = BatchEstimate::Answer::Kind;

namespace {

// Answers 1 MB and 10 seconds for each input, and notes what it was asked.
const QString answeringConverter = u"echo \"$*\" >> \"$(dirname \"$0\")/asked\"\n"
                                   u"echo 'avformat.dll: a notice'\n"
                                   u"echo 'Estimate: 1000000 bytes, 10 seconds'"_s;

// The content is filler and only the size matters, since the totals of a large batch are scaled by
// input bytes. The path is returned even when the file could not be opened.
QString writeInput(const QTemporaryDir &folder, const QString &name, qsizetype bytes) {
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(bytes, 'x'));
    return file.fileName();
}

// Gives one entry per converter call, as the script appends its arguments as a single line. The
// log does not exist before the first call, so a file that cannot be opened reads as "nobody was
// asked".
QStringList asked(const FakeConverter &fake) {
    QFile file(fake.file(u"asked"_s));
    return file.open(QIODevice::ReadOnly)
               ? QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
               : QStringList();
}

} // namespace

// The expected sizes and times of a batch, asked of the converter one input
// at a time, and their totals.
class TestBatchEstimate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void texts() {
        QCOMPARE(EstimateText::of(36900000, 95), u"About 37 MB, about 1:35"_s);
        QCOMPARE(EstimateText::of(1234000000, 3725.4), u"About 1.2 GB, about 1:02:05"_s);
        // Very short times do not vanish: 0.2 seconds shows as 0:01, not 0:00.
        QCOMPARE(EstimateText::of(850000, 0.2), u"About 850 kB, about 0:01"_s);
        QCOMPARE(EstimateText::forFiles(110000000, 290, 1204),
                 u"About 110 MB, about 4:50 for 1,204 files"_s);
    }

    void eachInputInTurnAndTheTotals() {
        FakeConverter fake(answeringConverter);
        QVERIFY(fake.isValid());
        QTemporaryDir inputs;
        BatchRequest request;
        request.inputs = {writeInput(inputs, u"a.avi"_s, 10), writeInput(inputs, u"b.mkv"_s, 10)};
        request.profileName = u"MP4 (H.264 + AAC)"_s;
        request.outputFolder = inputs.filePath(u"out"_s);
        BatchEstimate estimate(request, fake.folder());
        QSignalSpy answered(&estimate, &BatchEstimate::fileAnswered);
        QSignalSpy finished(&estimate, &BatchEstimate::finished);
        estimate.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(answered.size(), 2);
        QCOMPARE(estimate.estimatedCount(), 2);
        QCOMPARE(estimate.totalBytes(), qint64(2000000));
        QCOMPARE(estimate.totalSeconds(), 20.0);
        QVERIFY(!estimate.isScaledUp());
        // The script prints "avformat.dll: a notice"; the part up to the colon is not kept.
        QCOMPARE(estimate.answer(0).notices, QStringList{u"a notice"_s});
        const QStringList lines = asked(fake);
        QCOMPARE(lines.size(), 2);
        // The estimate mode, the conversion's arguments, and the output's
        // name in a folder of the estimate's own.
        QVERIFY2(lines.at(0).startsWith(u"--estimate -i "_s + request.inputs.at(0) + u" -y "_s),
                 qPrintable(lines.at(0)));
        QVERIFY(lines.at(0).endsWith(u"/a.mp4"_s));
        QVERIFY(!lines.at(0).contains(request.outputFolder));
        QVERIFY(!QFileInfo::exists(request.outputFolder));
    }

    void choicesTheRequestRefusesNeedNoConverter() {
        FakeConverter fake(answeringConverter);
        QTemporaryDir inputs;
        BatchRequest request;
        request.inputs = {writeInput(inputs, u"a.avi"_s, 10)};
        request.profileName = u"No such profile"_s;
        BatchEstimate estimate(request, fake.folder());
        QSignalSpy finished(&estimate, &BatchEstimate::finished);
        estimate.start();
        // No event loop turn lies between start() and this check, so the end must be signalled
        // inside start().
        QCOMPARE(finished.size(), 1);
        QCOMPARE(int(estimate.answer(0).kind), int(Kind::Refused));
        QCOMPARE(estimate.answer(0).reason, u"Error: No such profile is not defined."_s);
        QCOMPARE(asked(fake), QStringList());
    }

    // Of a large batch the first inputs are asked about, and the totals
    // scaled up by the bytes of all the inputs.
    void largeBatchIsScaledUp() {
        FakeConverter fake(answeringConverter);
        QTemporaryDir inputs;
        BatchRequest request;
        request.inputs = {writeInput(inputs, u"a.avi"_s, 100), writeInput(inputs, u"b.avi"_s, 100),
                          writeInput(inputs, u"c.avi"_s, 200), writeInput(inputs, u"d.avi"_s, 400)};
        request.profileName = u"MP4 (H.264 + AAC)"_s;
        // The last argument limits how many inputs are asked about, here the first two of four.
        BatchEstimate estimate(request, fake.folder(), 2);
        QSignalSpy finished(&estimate, &BatchEstimate::finished);
        estimate.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(estimate.askedCount(), 2);
        QCOMPARE(asked(fake).size(), 2);
        QVERIFY(estimate.isScaledUp());
        // The two asked inputs hold 200 of the 800 bytes, so their 2,000,000 bytes and 20 seconds
        // are multiplied by four.
        QCOMPARE(estimate.totalBytes(), qint64(8000000));
        QCOMPARE(estimate.totalSeconds(), 80.0);
    }

    void cancelAsksNoMore() {
        // The exec makes the sleep take over the shell's process, so ending that one process
        // leaves no sleeping child behind.
        FakeConverter fake(u"echo \"$*\" >> \"$(dirname \"$0\")/asked\"\nexec sleep 30"_s);
        QTemporaryDir inputs;
        BatchRequest request;
        request.inputs = {writeInput(inputs, u"a.avi"_s, 10), writeInput(inputs, u"b.avi"_s, 10)};
        request.profileName = u"MP4 (H.264 + AAC)"_s;
        BatchEstimate estimate(request, fake.folder());
        QSignalSpy answered(&estimate, &BatchEstimate::fileAnswered);
        QSignalSpy finished(&estimate, &BatchEstimate::finished);
        estimate.start();
        // Cancelling before the script has logged its call would prove nothing about a converter
        // that is already at work.
        QTRY_COMPARE(asked(fake).size(), 1);
        estimate.cancel();
        QVERIFY(!estimate.isRunning());
        // Gives a late answer, or a call for the second input, time to show up before the counts
        // are checked.
        QTest::qWait(200);
        QCOMPARE(answered.size(), 0);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(asked(fake).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBatchEstimate)
#include "tst_batch_estimate.moc"
