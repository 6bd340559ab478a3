// Whole percent and smoothed time left from duration and position readings.
#include "ProgressEstimator.h"
#include "StrictWarnings.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Checks the arithmetic that turns readings into a percent and a time left. update() takes the
// duration and position in seconds and the elapsed time in milliseconds, and returns true only
// when the whole percent has changed; finish() closes a run at 100. Both figures are -1 while
// unknown. The estimator carries state from one reading to the next, so each test starts with a
// new one and feeds it in order of time.
class TestProgressEstimator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void percentOnlyWhenItChanges() {
        ProgressEstimator estimator;
        // The first reading moves the percent from unknown to 0, which counts as a change.
        QVERIFY(estimator.update(10, 0, 100));
        QCOMPARE(estimator.percent(), 0);
        // Fractions are cut off, not rounded: 0.05 of 10 is 0.5 percent and stays 0, 0.19 stays 1,
        // and 9.99 gives 99.
        QVERIFY(!estimator.update(10, 0.05, 200));
        QVERIFY(estimator.update(10, 0.1, 300));
        QCOMPARE(estimator.percent(), 1);
        QVERIFY(!estimator.update(10, 0.19, 400));
        QVERIFY(estimator.update(10, 9.99, 500));
        QCOMPARE(estimator.percent(), 99);
        QVERIFY(estimator.update(10, 12, 600)); // past the end: 100, no more
        QCOMPARE(estimator.percent(), 100);
        QCOMPARE(estimator.secondsLeft(), 0);
        QVERIFY(!estimator.update(10, 13, 700));
    }

    void neverGoesBack() {
        ProgressEstimator estimator;
        QVERIFY(estimator.update(10, 5, 100));
        // Position 2 would be 20 percent, but the 50 already reached is kept.
        QVERIFY(!estimator.update(10, 2, 200));
        QCOMPARE(estimator.percent(), 50);
    }

    void unknownDurationGivesNothing_data() {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("finishes"); // a known length ends in 100
        QTest::addRow("no duration") << -1.0 << 3.0 << false;
        QTest::addRow("zero duration") << 0.0 << 3.0 << false;
        // The length is known here and only the position is missing, so update() gives nothing
        // while finish() can still go to 100.
        QTest::addRow("no position") << 10.0 << -1.0 << true;
    }

    void unknownDurationGivesNothing() {
        QFETCH(double, duration);
        QFETCH(double, position);
        QFETCH(bool, finishes);
        ProgressEstimator estimator;
        QVERIFY(!estimator.update(duration, position, 3000));
        QCOMPARE(estimator.percent(), -1);
        QCOMPARE(estimator.secondsLeft(), -1);
        QCOMPARE(estimator.finish(duration), finishes);
    }

    void finish() {
        ProgressEstimator estimator;
        QVERIFY(estimator.update(10, 9.5, 1000));
        QVERIFY(estimator.finish(10));
        QCOMPARE(estimator.percent(), 100);
        QCOMPARE(estimator.secondsLeft(), 0);
        // The percent is already 100, so a second finish() reports no change and a caller will not
        // raise it twice.
        QVERIFY(!estimator.finish(10));

        ProgressEstimator noReading; // a known length, but no statistics came
        QVERIFY(noReading.finish(10));
    }

    void timeLeftOnceMeaningful_data() {
        QTest::addColumn<double>("position");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<bool>("known");
        // One percent after half a second meets neither condition. The next two rows show that 2
        // percent done or 2 seconds elapsed is enough by itself.
        QTest::addRow("early") << 1.0 << qint64(500) << false;
        QTest::addRow("two percent") << 2.0 << qint64(500) << true;
        QTest::addRow("two seconds") << 1.0 << qint64(2000) << true;
        // At position 0 there is no speed to reckon with, however long the run has lasted.
        QTest::addRow("nothing done after two seconds") << 0.0 << qint64(3000) << false;
    }

    void timeLeftOnceMeaningful() {
        QFETCH(double, position);
        QFETCH(qint64, elapsedMs);
        QFETCH(bool, known);
        ProgressEstimator estimator;
        estimator.update(100, position, elapsedMs);
        QCOMPARE(estimator.secondsLeft() >= 0, known);
    }

    // At a steady speed the estimate is the true time left.
    void steadySpeed() {
        ProgressEstimator estimator;
        for (int s = 1; s <= 30; ++s)
            estimator.update(100, 2.0 * s, s * 1000); // twice real time
        // After 30 seconds the position is 60; the 40 seconds of input left at double speed take
        // 20.
        QCOMPARE(estimator.secondsLeft(), 20);
    }

    // Output in bursts (nothing for three readings, then a jump) moves the
    // estimate less than the raw speed-so-far figure.
    void smoothed() {
        ProgressEstimator estimator;
        const double duration = 400;
        double position = 0;
        int previous = -1;
        double previousRaw = -1;
        int largestStep = 0;
        double largestRawStep = 0;
        for (int s = 1; s <= 80; ++s) {
            // Eight seconds of input every fourth second is double speed on average, delivered in
            // jumps.
            if (s % 4 == 0)
                position += 8;
            estimator.update(duration, position, s * 1000);
            // Up to the first jump the position is 0 and the raw figure below would divide by
            // zero.
            if (position <= 0)
                continue;
            const double raw = (duration - position) / (position / s);
            // The first 20 seconds only let the estimate settle. After that the raw figure still
            // leaps: from second 23 to 24 the position goes from 40 to 48 and raw falls from 207
            // to 176.
            if (s > 20) {
                largestStep = qMax(largestStep, qAbs(estimator.secondsLeft() - previous));
                largestRawStep = qMax(largestRawStep, qAbs(raw - previousRaw));
            }
            previous = estimator.secondsLeft();
            previousRaw = raw;
        }
        QVERIFY2(largestStep < largestRawStep / 2,
                 qPrintable(u"%1 against %2"_s.arg(largestStep).arg(largestRawStep)));
        // After 80 seconds, 20 jumps have brought the position to 160 of 400, hence the 240 left
        // and the 120 seconds expected.
        QVERIFY(qAbs(previous - 120) <= 10); // 240 s of input left at 2x
    }
};

QTEST_GUILESS_MAIN(TestProgressEstimator)
#include "tst_progressestimator.moc"
