// The conversion job's runs, with stand-in converters written by the test.
#include "AVC.h"
#include "EventRecorder.h"
#include "FakeConverter.h"
#include "StrictWarnings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Longest wait for a run, in milliseconds. The QTRY macros return as soon as their condition
// holds, so the full time is spent only on a failure.
constexpr int RunTimeoutMs = 20000;

// A file that is not there yet reads as empty, so tests can poll for one that a script is still to
// write.
QString readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

qint64 pidFromFile(const QString &path) {
    // Text that is no number gives 0, so a missing or empty file reads as pid 0 and callers wait
    // for a value above it.
    return readFile(path).trimmed().toLongLong();
}

// Alive and not a zombie waiting to be reaped.
bool processAlive(qint64 pid) {
    // Signal 0 delivers nothing and only asks whether the process can be signalled. The pid is
    // checked first because kill takes 0 and negative numbers as process groups.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    const QString stat = readFile(u"/proc/%1/stat"_s.arg(pid));
    // The state letter follows the program name in parentheses, and the name may hold spaces and
    // parentheses itself. Counting from the last one finds it: in "12 (a) b) Z 1" the Z stands two
    // characters after that. Without a readable stat file the answer of kill stands.
    const qsizetype close = stat.lastIndexOf(u')');
    return close < 0 || stat.mid(close + 2, 1) != u"Z"_s;
}

// A process this test starts whose name ends in the converter's name, as a
// converter of another program would.
class Decoy {
public:
    // Runs a copy of sleep under the wanted name, so the process really carries that name.
    // QFile::copy takes the permissions along, which keeps the copy executable.
    explicit Decoy(const QString &name = AVC::converterFileName()) {
        const QString path = m_dir.filePath(name);
        QFile::copy(u"/bin/sleep"_s, path);
        m_process.start(path, {u"60"_s});
        m_process.waitForStarted();
    }
    ~Decoy() {
        // Ends the process before the members go: QProcess warns when it is destroyed with its
        // process running, and the folder holding the program is removed after that.
        m_process.kill();
        m_process.waitForFinished();
    }
    // processId() is 0 when nothing runs, so a decoy that failed to start counts as not alive.
    bool alive() const { return processAlive(m_process.processId()); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

} // namespace

// Most tests here use the same parts: a FakeConverter whose script plays the converter, a timer
// lent to the job, the AVC job, and an EventRecorder that turns what the job raises into texts
// such as "ErrorEvent:...". The recorder is attached before the start, so that no event is missed,
// and the timer is declared before the job that borrows it, so that it is destroyed later.
class TestAVC : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every data row, not just once per test function.
    void init() { failOnUnexpectedWarnings(); }

    void refusals_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("converter"); // file, folder or none
        QTest::addColumn<QString>("expected");
        const QString noSource = u"No source filename defined"_s;
        const QString noDest = u"No destination filename defined"_s;
        const QString missing = u"Unable to locate avformat.dll"_s;
        const QString ownInput = u"The output file would replace the input file"_s;
        // With both names empty the source is the one complained about, which fixes the order of
        // the two checks.
        QTest::addRow("both empty") << QString() << QString() << u"file"_s << noSource;
        QTest::addRow("no source") << QString() << u"<dir>/out.avi"_s << u"file"_s << noSource;
        QTest::addRow("no destination") << u"<dir>/in.avi"_s << QString() << u"file"_s << noDest;
        QTest::addRow("converter missing")
            << u"<dir>/in.avi"_s << u"<dir>/out.avi"_s << u"none"_s << missing;
        // Folders usually carry the execute permission too, so looking only at existence or at
        // that permission would accept this one.
        QTest::addRow("converter is a folder")
            << u"<dir>/in.avi"_s << u"<dir>/out.avi"_s << u"folder"_s << missing;
        QTest::addRow("output is the input")
            << u"<dir>/clip.avi"_s << u"<dir>/clip.avi"_s << u"file"_s << ownInput;
        // link.avi is a symbolic link to clip.avi, made by the test. The two paths differ as text,
        // so the refusal depends on following the link.
        QTest::addRow("output is the input through a link")
            << u"<dir>/clip.avi"_s << u"<dir>/link.avi"_s << u"file"_s << ownInput;
        // With no file at either path there is nothing on disk to compare. The paths themselves
        // have to be reduced: "sub/.." and the doubled slash fall away and both become
        // <dir>/new.avi.
        QTest::addRow("output is the input, neither exists")
            << u"<dir>/sub/../new.avi"_s << u"<dir>//new.avi"_s << u"file"_s << ownInput;
    }

    // A refusal raises one ErrorEvent, starts nothing and keeps the settings.
    void refusals() {
        QFETCH(QString, source);
        QFETCH(QString, dest);
        QFETCH(QString, converter);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile(dir.filePath(u"clip.avi"_s)).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(dir.filePath(u"clip.avi"_s), dir.filePath(u"link.avi"_s)));
        const QString converterPath = dir.filePath(AVC::converterFileName());
        // An empty file without execute permission is enough, since each row that uses it is
        // refused before a converter would be started.
        if (converter == u"file"_s)
            QFile(converterPath).open(QIODevice::WriteOnly);
        else if (converter == u"folder"_s)
            QVERIFY(QDir(dir.path()).mkdir(AVC::converterFileName()));

        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        job.setApplicationFolder(dir.path());
        // The rows are written before the folder exists, so they carry <dir> as a mark that is
        // filled in here. An empty name stays empty.
        job.setSourceFile(source.replace(u"<dir>"_s, dir.path()));
        job.setDestFile(dest.replace(u"<dir>"_s, dir.path()));
        // Gives the command line something to lose: a refusal that cleared the settings would show
        // in the comparison with lineBefore.
        job.setVideoCodec(u"mpeg4"_s);
        const QString lineBefore = job.commandLine(true);

        job.ConvertMedia(true);
        // Compared with no wait in between, so the refusal has to be raised inside the
        // ConvertMedia call itself.
        QCOMPARE(recorder.events(), QStringList{"ErrorEvent:"_L1 + expected});
        QVERIFY(!job.isRunning());
        QVERIFY(!timer.isActive());
        QCOMPARE(job.commandLine(true), lineBefore);

        job.ConvertMedia(true);
        QCOMPARE(recorder.events().size(), 2);
        QCOMPARE(recorder.lastEvent(), "ErrorEvent:"_L1 + expected);
        // Longer than one 300 ms tick, so a timer left running would add a Converting to the list.
        QTest::qWait(400);
        QCOMPARE(recorder.events().size(), 2);
    }

    // The end of a run is one last Converting, then Complete, with the
    // settings already cleared and the job idle.
    void endSequence() {
        FakeConverter fake(u"echo working\nexit 0"_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.setVideoCodec(u"mpeg4"_s);
        job.setSameQuality(true);
        QString lineInHandler;
        // Both flags start as true, so the checks below pass only if the handler ran and found the
        // job idle and the timer stopped.
        bool runningInHandler = true;
        bool timerInHandler = true;
        // Reads the state from inside the ending event. Looking only after the wait could not tell
        // settings cleared before the event from settings cleared after it.
        recorder.onEnd = [&] {
            lineInHandler = job.commandLine(false);
            runningInHandler = job.isRunning();
            timerInHandler = timer.isActive();
        };

        job.ConvertMedia(true);
        QVERIFY(job.isRunning());
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 300);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        const QStringList events = recorder.events();
        QCOMPARE(events.last(), u"Complete"_s);
        QCOMPARE(events.at(events.size() - 2), u"Converting"_s);
        QCOMPARE(recorder.ends(), 1);
        // What is left with empty settings: the codec and the quality option are gone and both
        // file names are empty.
        QCOMPARE(lineInHandler, fake.path() + uR"( -i "" "")"_s);
        QVERIFY(!runningInHandler);
        QVERIFY(!timerInHandler);
        // Leaves room for another 300 ms tick, so a late Converting or a second end would change
        // the list.
        QTest::qWait(400);
        QCOMPARE(recorder.events(), events);
    }

    // A new run started from the end handler starts from empty settings.
    void restartFromCompleteHandler() {
        // Writes each argument on its own line into "args" beside the script. Appending keeps both
        // runs in one file, in the order they ran.
        FakeConverter fake(u"printf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/args\"\nexit 0"_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.setVideoCodec(u"mpeg4"_s);
        QStringList nestedEvents;
        recorder.onEnd = [&] {
            // The refusal raised below is an end too and calls this handler again from within
            // itself. Acting on the first end alone keeps it from starting runs without limit.
            if (recorder.ends() != 1)
                return;
            // Refused because the finished run has cleared the source. Had the old settings
            // survived, this call would start the same conversion again.
            job.ConvertMedia(false);
            nestedEvents.append(recorder.lastEvent());
            job.setSourceFile(u"again.avi"_s);
            job.setDestFile(u"again.mp4"_s);
            job.ConvertMedia(false);
        };

        job.ConvertMedia(true);
        // The three ends are the first run's Complete, the refusal inside the handler and the
        // second run's Complete.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.ends(), 3, RunTimeoutMs);
        QCOMPARE(nestedEvents, QStringList{u"ErrorEvent:No source filename defined"_s});
        QCOMPARE(recorder.lastEvent(), u"Complete"_s);
        const QString in = fake.file(u"in.avi"_s);
        const QString out = fake.file(u"out.avi"_s);
        // The first run, started with true, has -y and the codec. The second, started with false,
        // has neither, so nothing was carried over from the first.
        QCOMPARE(readFile(fake.file(u"args"_s)), "-i\n"_L1 + in + "\n-y\n-vcodec\nmpeg4\n"_L1 +
                                                     out + "\n-i\nagain.avi\nagain.mp4\n"_L1);
    }

    // Every converter this program starts is told of one folder, private to
    // this user, where it keeps FFmpeg's answers for the next conversion.
    void convertersShareAPrivateAnswerFolder() {
        FakeConverter fake(
            u"echo \"$TRELLIN_FFMPEG_ANSWERS $(stat -c %a \"$TRELLIN_FFMPEG_ANSWERS\")\""
            u" >> \"$(dirname \"$0\")/seen\"\nexit 0"_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        // A new job for each round, so the equal answers below cannot come from one job
        // remembering its folder.
        for (int run = 0; run < 2; ++run) {
            AVC job(&timer);
            EventRecorder recorder(job);
            fake.useFor(job);
            job.ConvertMedia(true);
            QTRY_COMPARE_WITH_TIMEOUT(recorder.ends(), 1, RunTimeoutMs);
        }
        const QStringList seen = readFile(fake.file(u"seen"_s)).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.at(0), seen.at(1));
        // A line looks like "/some/folder 700", where mode 700 lets in the owner alone. With the
        // variable unset the line would not begin with a slash.
        QVERIFY2(seen.at(0).startsWith(u'/') && seen.at(0).endsWith(u" 700"_s),
                 qPrintable(seen.at(0)));
    }

    // Ticks of the borrowed timer raise Converting every 300 ms.
    void convertingOnEveryTick() {
        FakeConverter fake(u"sleep 1.5"_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.ConvertMedia(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QCOMPARE(recorder.lastEvent(), u"Complete"_s);
        // A run of 1.5 s has room for ticks at 300, 600, 900 and 1200 ms, and the Converting
        // before Complete adds one more. Asking for four leaves slack for a late tick.
        QVERIFY2(recorder.count(u"Converting"_s) >= 4, qPrintable(recorder.events().join(u',')));
        QVERIFY(!timer.isActive());
    }

    // Without a timer to borrow the job keeps time with its own.
    void ownTimerWhenNoneGiven() {
        FakeConverter fake(u"sleep 0.8"_s);
        QVERIFY(fake.isValid());
        AVC job(nullptr);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.ConvertMedia(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QCOMPARE(recorder.lastEvent(), u"Complete"_s);
        // The end of a run gives one Converting by itself, so a second one proves that a timer
        // ticked.
        QVERIFY(recorder.count(u"Converting"_s) >= 2);
    }

    // A pause in the output, or output that ends while the converter still
    // works, does not end the run: the converter's exit does.
    void quietOutputDoesNotEndRun_data() {
        QTest::addColumn<QString>("script");
        QTest::addRow("silent for a while") << u"sleep 0.8\necho done"_s;
        // The redirection lets go of both output streams while the shell lives on, so the reader
        // sees the end of the output about 0.8 s before the exit.
        QTest::addRow("output closed early") << u"echo bye\nexec >/dev/null 2>&1\nsleep 0.8"_s;
    }

    void quietOutputDoesNotEndRun() {
        QFETCH(QString, script);
        FakeConverter fake(script);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        QElapsedTimer clock;
        clock.start();
        job.ConvertMedia(true);
        // At 500 ms both scripts are still in their 0.8 s sleep, one before its first output and
        // one after its last.
        QTest::qWait(500);
        QVERIFY(!recorder.ended());
        QVERIFY(job.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QCOMPARE(recorder.lastEvent(), u"Complete"_s);
        QVERIFY(clock.elapsed() >= 700);
    }

    void failures_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        // The cause goes to standard error and the line before it to standard output, so the
        // message depends on standard error being read as well.
        QTest::addRow("error line at once")
            << u"echo 'Input #0'\necho 'in.avi: No such file or directory' >&2\nexit 1"_s
            << u"Conversion failed: in.avi: No such file or directory"_s;
        // A carriage return ends a line as a newline does, lines of blanks alone do not count, and
        // the spaces around the cause are trimmed.
        QTest::addRow("blank lines and carriage returns after it")
            << u"printf 'frame=1 time=00:00:01.00\\r'\nprintf ' Error while encoding \\r\\n\\n   \\n'\nexit 1"_s
            << u"Conversion failed: Error while encoding"_s;
        // The carriage return parts "frame=1" from the marked line after it. Leaving out the
        // marked lines makes "frame=1" the last one, although an earlier line tells more.
        QTest::addRow("FFmpeg's last line before the converter's lines for programs")
            << u"printf 'in.avi: Invalid data\\n#trellin:duration 2.000\\n"
               "frame=1\\r#trellin:position 1.000\\n'\nexit 1"_s
            << u"Conversion failed: frame=1"_s;
        // The last marked line has no newline, so text still unfinished at the exit must be
        // recognised as a line for programs too.
        QTest::addRow("only lines for programs after the cause")
            << u"printf 'in.avi: Invalid data\\n#trellin:position 1.000\\n#trellin:position 2'"
               "\nexit 1"_s
            << u"Conversion failed: in.avi: Invalid data"_s;
        QTest::addRow("last line without newline")
            << u"printf 'first\\nlast words'\nexit 2"_s << u"Conversion failed: last words"_s;
        QTest::addRow("nothing printed") << u"exit 3"_s << u"Conversion failed: exit status 3"_s;
        // $$ is the shell's own pid, so the script dies from a signal and has no exit status to
        // report; the signal's name takes that place.
        QTest::addRow("crash") << u"kill -SEGV $$"_s
                               << u"Conversion failed: killed by signal SIGSEGV"_s;
    }

    // The exit status decides: a failing converter ends in ErrorEvent with
    // its last words, after one last Converting and with settings cleared.
    void failures() {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        FakeConverter fake(script);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        QString lineInHandler;
        recorder.onEnd = [&] { lineInHandler = job.commandLine(false); };
        job.ConvertMedia(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        const QStringList events = recorder.events();
        QCOMPARE(events.last(), "ErrorEvent:"_L1 + expected);
        QCOMPARE(events.at(events.size() - 2), u"Converting"_s);
        // A run that fails uses up its settings just as one that succeeds. Only a refusal or a
        // failed start keeps them.
        QCOMPARE(lineInHandler, fake.path() + uR"( -i "" "")"_s);
        QVERIFY(!timer.isActive());
    }

    // A converter that cannot be started is reported; nothing ran, so the
    // settings stay as after a refusal.
    void unableToStart() {
        // The script is there but may not be executed, so the job finds its converter and fails
        // only when starting it.
        FakeConverter fake(u"exit 0"_s, false);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        const QString lineBefore = job.commandLine(true);
        job.ConvertMedia(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        // The whole list is compared: unlike a run that fails, a failed start raises no Converting
        // before its error.
        QCOMPARE(recorder.events(), QStringList{u"ErrorEvent:Unable to start avformat.dll"_s});
        QVERIFY(!job.isRunning());
        QVERIFY(!timer.isActive());
        QCOMPARE(job.commandLine(true), lineBefore);
        QTest::qWait(400);
        QCOMPARE(recorder.events().size(), 1);
    }

    void cancelDuringRun_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("minimumMs");
        QTest::addColumn<QString>("ending");
        // The script leaves a child behind in "child" by its pid and then waits for it, so a run
        // holds two processes to stop. A trapped signal makes the shell's wait return at once.
        const QString body =
            u"sleep 30 &\necho $! > \"$(dirname \"$0\")/child\"\necho started\nwait"_s;
        const QString cancelled = u"ErrorEvent:Conversion cancelled"_s;
        QTest::addRow("converter with a child") << body << 0 << cancelled;
        // An ignored signal stays ignored in the processes a shell starts, so neither the script
        // nor its sleep goes on a terminate request. The 1900 ms demand that the job gives the
        // converter time before it uses force.
        QTest::addRow("converter ignoring terminate")
            << u"trap '' TERM\n"_s + body << 1900 << cancelled;
        // The converter ends with success once its file is delivered, also
        // when the stop comes too late to prevent that.
        QTest::addRow("converter done as the stop comes")
            << u"trap 'exit 0' TERM\n"_s + body << 0 << u"Complete"_s;
    }

    // Cancel stops the converter and its children, and nothing else; the
    // run ends as cancelled, unless the converter says it delivered its file.
    void cancelDuringRun() {
        QFETCH(QString, script);
        QFETCH(int, minimumMs);
        QFETCH(QString, ending);
        // Runs under the converter's file name all through the test, so stopping processes by name
        // would end it as well.
        Decoy decoy;
        QVERIFY(decoy.alive());
        FakeConverter fake(script);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.ConvertMedia(true);
        // The pid is written once the sleep has been started, so from here on the cancel meets a
        // converter that has its child.
        QTRY_VERIFY_WITH_TIMEOUT(pidFromFile(fake.file(u"child"_s)) > 0, RunTimeoutMs);
        const qint64 child = pidFromFile(fake.file(u"child"_s));
        QVERIFY(processAlive(child));

        QElapsedTimer clock;
        clock.start();
        job.CancelConvert();
        // The second call must change nothing: the test still expects a single end.
        job.CancelConvert();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QVERIFY(clock.elapsed() >= minimumMs);
        const QStringList events = recorder.events();
        QCOMPARE(events.last(), ending);
        QCOMPARE(events.at(events.size() - 2), u"Converting"_s);
        QCOMPARE(recorder.ends(), 1);
        // The child belongs to the script and not to this process, and it may go a moment after
        // the run's end has been raised, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(child), 5000);
        QVERIFY(decoy.alive());
        QCOMPARE(job.commandLine(false), fake.path() + uR"( -i "" "")"_s);
    }

    // Without a run of its own, Cancel does nothing at all.
    void cancelWithoutRun() {
        Decoy decoy;
        // The same name ending in capitals, which a comparison that ignores case would take for
        // the converter.
        Decoy upperCaseDecoy(u"Old-AVFORMAT.DLL"_s);
        QVERIFY(decoy.alive());
        QVERIFY(upperCaseDecoy.alive());
        FakeConverter fake(u"exit 0"_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.CancelConvert();
        QTest::qWait(300);
        QVERIFY(recorder.events().isEmpty());

        job.ConvertMedia(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        const QStringList events = recorder.events();
        job.CancelConvert();
        // Longer than the 1900 ms that cancelDuringRun asks for before force is used, so a stop
        // that was wrongly begun would have time to show.
        QTest::qWait(2500);
        QCOMPARE(recorder.events(), events);
        QVERIFY(decoy.alive());
        QVERIFY(upperCaseDecoy.alive());
    }

    void noticesPassedOn_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("progressReporting");
        QTest::addColumn<QStringList>("endEvents");
        const QString converted = u"Complete"_s;
        // Progress:100 is expected only for a run that succeeds with reporting on. Switching it
        // off removes that event while the notices still come, and a failed run never claims 100.
        QTest::addRow("converted")
            << u"exit 0"_s << true << QStringList{u"Progress:100"_s, u"Converting"_s, converted};
        QTest::addRow("converted, progress off")
            << u"exit 0"_s << false << QStringList{u"Converting"_s, converted};
        QTest::addRow("failed") << u"echo 'Error while encoding'\nexit 1"_s << true
                                << QStringList{
                                       u"Converting"_s,
                                       u"ErrorEvent:Conversion failed: Error while encoding"_s};
    }

    // The converter's notices come as they arrive, without its name, while
    // it still runs; FFmpeg's lines around them are passed over, and the
    // usual events stay as they are.
    void noticesPassedOn() {
        QFETCH(QString, ending);
        QFETCH(bool, progressReporting);
        QFETCH(QStringList, endEvents);
        // Sends one notice on each stream: the first ends in a newline, the second in a carriage
        // return and a newline. The line with "avformat.dll:" in its middle must not count as a
        // notice. The loop then holds the script until the test creates "go".
        FakeConverter fake(
            u"echo '#trellin:duration 2.000'\n"
            u"printf 'avformat.dll: This FFmpeg has no libx264 encoder for h264 video; using "
            u"mpeg4 instead\\n' >&2\n"
            u"printf 'frame=1 time=00:00:01.00\\r#trellin:position 1.000\\n"
            u"avformat.dll: mpeg4 cannot take 1x1 pictures; using 2x2 instead\\r\\n'\n"
            u"echo 'not avformat.dll: an FFmpeg line'\n"
            u"while [ ! -e \"$(dirname \"$0\")/go\" ]; do sleep 0.05; done\n"_s +
            ending);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        job.setProgressReporting(progressReporting);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.ConvertMedia(true);
        const QStringList notices{
            u"Notice:This FFmpeg has no libx264 encoder for h264 video; using mpeg4 instead"_s,
            u"Notice:mpeg4 cannot take 1x1 pictures; using 2x2 instead"_s};
        // The script cannot finish before "go" exists, so seeing the last notice here proves that
        // it was passed on during the run.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.count(notices.last()) == 1, RunTimeoutMs);
        QVERIFY(job.isRunning());
        QFile go(fake.file(u"go"_s));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QCOMPARE(recorder.notices(), notices);
        const QStringList events = recorder.events();
        // Compares the tail alone, because the number of Converting ticks before it depends on how
        // long the run took.
        QCOMPARE(events.mid(events.size() - endEvents.size()), endEvents);
    }

    // Everything written is drained: 50 MB of output, then the last words.
    void largeOutput() {
        // 52428800 bytes are 50 times 1024 times 1024, far more than a pipe holds, so the script
        // would stall if the job stopped reading. The cut may fall inside a line; the bare echo
        // ends that line before the last words are printed.
        FakeConverter fake(u"yes 'frame=  100 fps= 25 q=2.0 size=    1024kB time=00:00:04.00 "
                           u"bitrate=2097.2kbits/s' "
                           "| head -c 52428800\necho\necho 'the last words'\nexit 1"_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.ConvertMedia(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), 120000);
        QCOMPARE(recorder.lastEvent(), u"ErrorEvent:Conversion failed: the last words"_s);
    }

    // One line longer than anything kept, without a line end.
    void overlongLastLine() {
        FakeConverter fake(u"head -c 3000000 /dev/zero | tr '\\0' 'x'\nexit 4"_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.ConvertMedia(true);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        const QString last = recorder.lastEvent();
        QVERIFY(last.startsWith(u"ErrorEvent:Conversion failed: xxxx"_s));
        // Three million characters arrive as one line, and the message still has to quote its
        // text. The limit counts the message with its prefix, so only a small part of the line may
        // be kept.
        QVERIFY(last.size() < 5000);
    }

    // A second start during a run is ignored; the run goes on alone.
    void secondStartDuringRunIgnored() {
        // Writes its line after the sleep, so the file ends up with one line for each converter
        // that ran.
        FakeConverter fake(u"sleep 0.5\necho run >> \"$(dirname \"$0\")/runs\""_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        fake.useFor(job);
        job.ConvertMedia(true);
        job.ConvertMedia(true);
        // Checked before the event loop runs again: the second call returns without raising a
        // refusal.
        QVERIFY(recorder.events().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QTest::qWait(300);
        QCOMPARE(recorder.ends(), 1);
        QCOMPARE(readFile(fake.file(u"runs"_s)), u"run\n"_s);
    }

    // Releasing the job stops its converter and the converter's children.
    void destructionStopsConverter() {
        Decoy decoy;
        // The script's own pid is written before the child is started, so once "child" can be read
        // "self" is complete too.
        FakeConverter fake(u"echo $$ > \"$(dirname \"$0\")/self\"\n"
                           "sleep 30 &\necho $! > \"$(dirname \"$0\")/child\"\nwait"_s);
        QVERIFY(fake.isValid());
        QTimer timer;
        // Held by pointer so that the job can be destroyed in the middle of the test, while the
        // timer and the recorder remain to be checked.
        auto job = std::make_unique<AVC>(&timer);
        EventRecorder recorder(*job);
        fake.useFor(*job);
        job->ConvertMedia(true);
        QTRY_VERIFY_WITH_TIMEOUT(pidFromFile(fake.file(u"child"_s)) > 0, RunTimeoutMs);
        const qint64 self = pidFromFile(fake.file(u"self"_s));
        const qint64 child = pidFromFile(fake.file(u"child"_s));
        job.reset();
        // No wait here: the converter must have ended by the time the destructor returns. Its
        // child is given a few seconds more.
        QVERIFY(!processAlive(self));
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(child), 5000);
        QVERIFY(decoy.alive());
        // Destroying a job is not an end of its run: neither Complete nor ErrorEvent is raised,
        // but the borrowed timer is stopped.
        QVERIFY(!recorder.ended());
        QVERIFY(!timer.isActive());
    }
};

// Runs with a QCoreApplication, which gives the timers and processes their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestAVC)
#include "tst_avc.moc"
