// The batch with its real conversions: the converter adapter and FFmpeg on
// generated clips.
#include "AVC.h"
#include "ConversionBatch.h"
#include "JobConversion.h"
#include "ProcessTree.h"
#include "RealtimeFfmpeg.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString binDir() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR");
}

// Everything in a folder, hidden files included.
QStringList folderContents(const QString &folder) {
    return QDir(folder).entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class BatchConversionsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_shortClip;
    QString m_longClip;

    BatchRequest request(const QStringList &inputs, const QString &outputFolder, int parallel) {
        BatchRequest request;
        request.inputs = inputs;
        request.profileName = u"MP3 Sound (MP3)"_s;
        request.outputFolder = outputFolder;
        request.parallel = parallel;
        return request;
    }

    // A copy of a clip under another name, so that each input has its own output.
    QString copyOf(const QString &clip, const QString &name) {
        const QString path = m_work.filePath(name);
        QFile::remove(path);
        QFile::copy(clip, path);
        return path;
    }

    QString freshFolder(const QString &name) {
        const QString folder = m_work.filePath(name);
        QDir().mkpath(folder);
        return folder;
    }

private Q_SLOTS:
    void init() {
        failOnUnexpectedWarnings();
        qunsetenv("TRELLIN_FFMPEG");
    }

    void initTestCase() {
        QVERIFY(m_work.isValid());
        TestClipSpec spec;
        spec.frameRate = 10;
        QByteArray errors;
        m_shortClip = m_work.filePath(u"short.avi"_s);
        QVERIFY2(makeTestClip(m_shortClip, spec, &errors), errors.constData());
        spec.seconds = 20;
        m_longClip = m_work.filePath(u"long.avi"_s);
        QVERIFY2(makeTestClip(m_longClip, spec, &errors), errors.constData());
    }

    // Every good file is converted although one in the middle is no media
    // file; that one fails with FFmpeg's reason and leaves no file.
    void convertsTheGoodFilesPastABadOne() {
        const QString broken = m_work.filePath(u"broken.avi"_s);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is no media file");
        file.close();
        const QStringList inputs{copyOf(m_shortClip, u"first.avi"_s), broken,
                                 copyOf(m_shortClip, u"third.avi"_s)};
        const QString out = freshFolder(u"good-and-bad"_s);
        ConversionBatch batch(request(inputs, out, 2), jobConversions(binDir()));
        QSignalSpy finished(&batch, &ConversionBatch::finished);
        QVERIFY(batch.start());
        QVERIFY(finished.wait(60000));

        QCOMPARE(batch.succeededCount(), 2);
        QCOMPARE(batch.file(1).state, BatchFile::State::Failed);
        QVERIFY2(batch.file(1).reason.startsWith(u"Conversion failed: "_s),
                 qPrintable(batch.file(1).reason));
        QCOMPARE(folderContents(out), (QStringList{u"first.mp3"_s, u"third.mp3"_s}));
        const QJsonObject probed = probeMedia(out + u"/third.mp3"_s);
        QCOMPARE(firstStream(probed, u"audio"_s).value(u"codec_name"_s).toString(), u"mp3"_s);
        for (int i = 0; i < batch.count(); ++i)
            QVERIFY(batch.file(i).endedNs > batch.file(i).startedNs);
    }

    // Stopped while two files convert: every converter and FFmpeg has ended
    // when the batch reports its end, and no output or temporary file is left.
    void stopLeavesNoProcessAndNoFile() {
        const QString wrapper = m_work.filePath(u"realtime-ffmpeg"_s);
        QVERIFY2(writeRealtimeFfmpeg(wrapper), "ffmpeg is needed on PATH");
        qputenv("TRELLIN_FFMPEG", QFile::encodeName(wrapper));
        const QString out = freshFolder(u"stopped"_s);
        const QStringList inputs{copyOf(m_longClip, u"one.avi"_s), copyOf(m_longClip, u"two.avi"_s),
                                 copyOf(m_longClip, u"three.avi"_s)};
        ConversionBatch batch(request(inputs, out, 2), jobConversions(binDir()));
        QSignalSpy finished(&batch, &ConversionBatch::finished);
        QVERIFY(batch.start());
        // Both have written part of their output.
        QTRY_VERIFY_WITH_TIMEOUT(batch.file(0).percent > 0 && batch.file(1).percent > 0, 30000);
        QCOMPARE(folderContents(out).size(), 2);

        batch.stop();
        QVERIFY(finished.wait(10000));
        QVERIFY(processesMentioning(QFile::encodeName(out)).isEmpty());
        QVERIFY(descendants(int(QCoreApplication::applicationPid())).isEmpty());
        QCOMPARE(folderContents(out), QStringList());
        QCOMPARE(batch.cancelledCount(), 2);
        QCOMPARE(batch.file(0).reason, u"Conversion cancelled"_s);
        QCOMPARE(batch.file(2).state, BatchFile::State::Waiting);
    }

    // A conversion may run on a job its caller keeps; the job stays the
    // caller's, ready for the next run.
    void borrowedJobConverts() {
        AVC job(nullptr);
        job.setApplicationFolder(binDir());
        const QString out = freshFolder(u"borrowed"_s);
        const auto onTheJob = [&job](const ConversionChoices &choices) {
            return std::unique_ptr<FileConversion>(std::make_unique<JobConversion>(choices, job));
        };
        for (const QString &name : {u"again.avi"_s, u"once.avi"_s}) {
            ConversionBatch batch(request({copyOf(m_shortClip, name)}, out, 1), onTheJob);
            QSignalSpy finished(&batch, &ConversionBatch::finished);
            QVERIFY(batch.start());
            QVERIFY(finished.wait(30000));
            QCOMPARE(batch.succeededCount(), 1);
        }
        QVERIFY(!job.isRunning());
        QCOMPARE(folderContents(out), (QStringList{u"again.mp3"_s, u"once.mp3"_s}));
    }
};

QTEST_GUILESS_MAIN(BatchConversionsTest)
#include "tst_batch_conversions.moc"
