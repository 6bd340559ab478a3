// A conversion whose FFmpeg words its log differently from the FFmpeg on
// this machine (tests/support/reworded-ffmpeg writes each line backwards):
// the job's progress comes from the converter, which reads FFmpeg's report
// for programs, so it moves as with any FFmpeg, and the run succeeds.
#include "RealConverter.h"
#include "StrictWarnings.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestAvcRewordedLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void progressMoves() {
        QVERIFY(RealConverter::available());
        QTemporaryDir dir;
        const QString clip = RealConverter::makeClip(dir.path());
        QVERIFY(!clip.isEmpty());
        const QString paced = RealConverter::pacedFfmpeg(dir.path());
        QVERIFY(!paced.isEmpty());
        qputenv("TRELLIN_REAL_FFMPEG", QFile::encodeName(paced));
        const QString output = dir.filePath(u"out.avi"_s);
        const QStringList events =
            RealConverter::convertWithJob(clip, output, QStringLiteral(REWORDED_FFMPEG));
        QVERIFY2(events.value(events.size() - 1) == u"Complete"_s, qPrintable(events.join(u',')));
        const QList<int> seen = RealConverter::percents(events);
        QVERIFY2(seen.size() >= 4, qPrintable(events.join(u',')));
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.last(), 100);
        QVERIFY(QFileInfo(output).size() > 0);
    }
};

QTEST_GUILESS_MAIN(TestAvcRewordedLog)
#include "tst_avc_reworded_log.moc"
