#include "BatchEstimate.h"
#include "EstimateLine.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QFile>
#include <QGroupBox>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// A converter that answers an estimate with 1 MB and 10 seconds and a
// notice, noting each question; a conversion ends at once.
const QByteArray estimatingConverter =
    "#!/bin/sh\n"
    "if [ \"$1\" = --estimate ]; then\n"
    "  echo \"$*\" >> \"$(dirname \"$0\")/estimates\"\n"
    "  echo 'avformat.dll: To fit in 25 MB: video at 970 kbit/s'\n"
    "  echo 'Estimate: 1000000 bytes, 10 seconds'\n"
    "  exit 0\n"
    "fi\n"
    "exit 0\n";

// One whose first estimate takes a long time, noting its process.
const QByteArray slowFirstEstimate =
    "#!/bin/sh\n"
    "log=\"$(dirname \"$0\")/estimates\"\n"
    "if [ ! -e \"$log\" ]; then echo $$ > \"$log\"; exec sleep 60; fi\n"
    "echo $$ >> \"$log\"\n"
    "echo 'Estimate: 2000000 bytes, 20 seconds'\n";

const QByteArray refusingConverter =
    "#!/bin/sh\n"
    "echo 'A 2-hour video cannot fit in 10 MB: the picture would get 9 kbit/s. Choose at least "
    "130 MB, or a shorter part.'\n"
    "exit 1\n";

QString spoken(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

QStringList estimates(const WindowFixture &window) {
    QFile log(window.appFolder.filePath(u"estimates"_s));
    return log.open(QIODevice::ReadOnly)
               ? QString::fromLocal8Bit(log.readAll()).split(u'\n', Qt::SkipEmptyParts)
               : QStringList();
}

} // namespace

// The expected size and time in the window: shown without a click under
// the profile list once the choice has settled, told to screen readers,
// the batch's total, and never in the way of a conversion.
class WindowEstimateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void shownAndAnnouncedAfterLoading() {
        WindowFixture window;
        window.installConverter(estimatingConverter);
        window.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
        auto *line = window.control<EstimateLine>(u"Estimate"_s);
        QVERIFY(line->isHidden());
        window.chooseInput();
        QTRY_COMPARE_WITH_TIMEOUT(line->wholeText(), u"About 1 MB, about 0:10"_s, 10000);
        QVERIFY(line->isVisible());
        QCOMPARE(line->details(), QStringList{u"To fit in 25 MB: video at 970 kbit/s"_s});
        QVERIFY(line->toolTip().contains(u"To fit in 25 MB"_s));
        QCOMPARE(spoken(line), u"About 1 MB, about 0:10"_s);
        // The status line keeps its own words and says the estimate aside.
        auto *status = window.control<QLabel>(u"Label9"_s);
        QCOMPARE(window.status(), u"Loaded clip.avi"_s);
        QCOMPARE(spoken(status), u"Loaded clip.avi\nAbout 1 MB, about 0:10"_s);
        QCOMPARE(estimates(window).size(), 1);
        QVERIFY(estimates(window).first().startsWith(u"--estimate -i "_s));
    }

    // The line has space of its own: inside the frame, under the profile
    // list and the buttons, over no other control.
    void hidesNothing() {
        WindowFixture window;
        auto *line = window.control<EstimateLine>(u"Estimate"_s);
        auto *frame = window.control<QGroupBox>(u"Frame5"_s);
        QCOMPARE(line->parentWidget(), frame);
        QVERIFY(frame->rect().contains(line->geometry()));
        for (QWidget *control : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control != line)
                QVERIFY2(!control->geometry().intersects(line->geometry()),
                         qPrintable(control->objectName()));
        }
        QVERIFY(line->fontMetrics().height() <= line->height());
    }

    // A new choice stops the question about the old one.
    void newChoiceStopsTheOldEstimate() {
        WindowFixture window;
        window.installConverter(slowFirstEstimate);
        window.form->show();
        window.chooseInput();
        QTRY_COMPARE_WITH_TIMEOUT(estimates(window).size(), 1, 10000);
        const pid_t first = pid_t(estimates(window).first().toInt());
        QVERIFY(::kill(first, 0) == 0);
        window.combo(1)->setCurrentIndex(window.combo(1)->findText(u"MP4 (H.264 + AAC)"_s));
        QTRY_VERIFY_WITH_TIMEOUT(::kill(first, 0) != 0, 5000);
        auto *line = window.control<EstimateLine>(u"Estimate"_s);
        QTRY_COMPARE_WITH_TIMEOUT(line->wholeText(), u"About 2 MB, about 0:20"_s, 10000);
    }

    void batchShowsItsTotal() {
        WindowFixture window;
        window.installConverter(estimatingConverter);
        window.form->show();
        QStringList paths;
        for (const QString &name : {u"a.avi"_s, u"b.mkv"_s}) {
            QFile file(window.appFolder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("media");
            paths << file.fileName();
        }
        window.dialogs.fileListAnswers = {paths};
        window.form->browseInputFile();
        auto *line = window.control<EstimateLine>(u"Estimate"_s);
        QTRY_COMPARE_WITH_TIMEOUT(line->wholeText(), u"About 2 MB, about 0:20 for 2 files"_s,
                                  10000);
        QCOMPARE(line->details(), (QStringList{u"a.avi: To fit in 25 MB: video at 970 kbit/s"_s,
                                               u"b.mkv: To fit in 25 MB: video at 970 kbit/s"_s}));
    }

    void refusalIsShown() {
        WindowFixture window;
        window.installConverter(refusingConverter);
        window.form->show();
        window.chooseInput();
        auto *line = window.control<EstimateLine>(u"Estimate"_s);
        QTRY_VERIFY_WITH_TIMEOUT(line->wholeText().startsWith(u"A 2-hour video cannot fit"_s),
                                 10000);
        QCOMPARE(line->toolTip(), line->wholeText());
        QVERIFY(spoken(line).endsWith(u"or a shorter part."_s));
    }

    // Without a converter the conversion says what is wrong; the line
    // stays out of the way.
    void missingConverterShowsNothing() {
        WindowFixture window;
        window.form->show();
        window.chooseInput();
        QTest::qWait(Form1::estimateDelayMs + 500);
        QVERIFY(window.control<EstimateLine>(u"Estimate"_s)->isHidden());
        QCOMPARE(spoken(window.control<QLabel>(u"Label9"_s)), u"Loaded clip.avi"_s);
    }

    // Convert takes the converter's time for the run: the question waits,
    // and is asked after the run for a choice made meanwhile.
    void noEstimateDuringARun() {
        WindowFixture window;
        window.installConverter(
            "#!/bin/sh\n"
            "if [ \"$1\" = --estimate ]; then echo \"$*\" >> \"$(dirname \"$0\")/estimates\"; "
            "echo 'Estimate: 1000000 bytes, 10 seconds'; exit 0; fi\n"
            "sleep 2\n");
        window.form->show();
        window.chooseInput();
        window.form->convert();
        QVERIFY(window.form->isConverting());
        QTest::qWait(Form1::estimateDelayMs + 500);
        QCOMPARE(estimates(window).size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(estimates(window).size(), 1, 10000);
    }
};

TRELLIN_UI_TEST_MAIN(WindowEstimateTest)
#include "tst_WindowEstimate.moc"
