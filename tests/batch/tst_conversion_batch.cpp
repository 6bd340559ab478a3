// The batch with fake conversions: order, the parallel limit, failures,
// refusals, stopping and the overall progress.
#include "ConversionBatch.h"
#include "FakeConversion.h"
#include "FirstStartValues.h"
#include "StrictWarnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The batch's signals as "start a", "notice a: text", "ok a", "fail a: reason", "finished",
// with the most files that ran at once.
class BatchLog : public QObject {
public:
    // Must be built before start(), because a batch can start and even end files inside that call.
    // Each connection has the log as its context, so deleting the log ends them.
    explicit BatchLog(ConversionBatch &batch) : m_batch(batch) {
        connect(&batch, &ConversionBatch::fileStarted, this, [this](int index) {
            add(u"start "_s, index);
            // The peak is taken at each start, after counting the new file; ends only lower the
            // current count. It therefore catches a limit that is exceeded for a moment between
            // two checks of a test.
            m_maxRunning = std::max(m_maxRunning, ++m_running);
        });
        connect(&batch, &ConversionBatch::fileSucceeded, this, [this](int index) {
            add(u"ok "_s, index);
            --m_running;
        });
        connect(&batch, &ConversionBatch::fileFailed, this,
                [this](int index, const QString &reason) {
                    add(u"fail "_s, index, u": "_s + reason);
                    --m_running;
                });
        connect(&batch, &ConversionBatch::fileNotice, this, [this](int index, const QString &text) {
            add(u"notice "_s, index, u": "_s + text);
        });
        // Progress is kept apart from the events, so that tests can compare the exact order of
        // starts and ends without listing every percentage.
        connect(&batch, &ConversionBatch::progress, this, [this](int percent, int secondsLeft) {
            m_progress.append({percent, secondsLeft});
        });
        connect(&batch, &ConversionBatch::finished, this, [this] { events.append(u"finished"_s); });
    }

    QStringList events;
    int maxRunning() const { return m_maxRunning; }
    bool finished() const { return events.contains(u"finished"_s); }
    QList<QPair<int, int>> progress() const { return m_progress; }

private:
    // Looks the input up in the batch by index and keeps only its file name, so a log entry reads
    // the same whatever folder the input is in.
    void add(const QString &what, int index, const QString &detail = {}) {
        events.append(what + QFileInfo(m_batch.file(index).input).fileName() + detail);
    }

    ConversionBatch &m_batch;
    int m_running = 0;
    int m_maxRunning = 0;
    QList<QPair<int, int>> m_progress;
};

// The MP3 profile turns /in/clip1.avi into /tmp/batch-out/clip1.mp3. Fake conversions write
// nothing, so neither the inputs nor this folder need to exist.
BatchRequest request(const QStringList &inputs, int parallel = 1) {
    BatchRequest request;
    request.inputs = inputs;
    request.profileName = u"MP3 Sound (MP3)"_s;
    request.outputFolder = u"/tmp/batch-out"_s;
    request.parallel = parallel;
    return request;
}

// Numbering starts at 1, so clip1.avi is the batch's file 0. The prefix can steer the fakes:
// "bad-" gives inputs that fail as soon as they start.
QStringList names(int count, const QString &prefix = u"clip"_s) {
    QStringList inputs;
    for (int i = 1; i <= count; ++i)
        inputs.append(u"/in/%1%2.avi"_s.arg(prefix).arg(i));
    return inputs;
}

using State = BatchFile::State;

} // namespace

class ConversionBatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // a.mp3 exists in the output folder, b.mp3 does not; "a (2).avi" would
    // give the numbered name that keeping both would choose for a.mp3.
    void existingOutputs_data() {
        // The expected events leave out the third input, which behaves alike in all rows and is
        // added by the test itself. The destinations are those of the first two inputs.
        QTest::addColumn<int>("existing");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("destinations");
        QTest::addRow("replaced") << int(ExistingOutput::Replace)
                                  << QStringList{u"start ok-a.avi"_s, u"ok ok-a.avi"_s,
                                                 u"start ok-b.avi"_s, u"ok ok-b.avi"_s,
                                                 u"finished"_s}
                                  << QStringList{u"ok-a.mp3"_s, u"ok-b.mp3"_s};
        // A skipped file has no start or end among the events, yet its destination still names the
        // file that was in the way.
        QTest::addRow("skipped") << int(ExistingOutput::Skip)
                                 << QStringList{u"start ok-b.avi"_s, u"ok ok-b.avi"_s,
                                                u"finished"_s}
                                 << QStringList{u"ok-a.mp3"_s, u"ok-b.mp3"_s};
        // The number 2 is not free although no such file is on disk: the third input of the same
        // batch will write "ok-a (2).mp3". The choice must look at the batch's other outputs as
        // well as the folder, and arrives at 3.
        QTest::addRow("kept both")
            << int(ExistingOutput::KeepBoth)
            << QStringList{u"start ok-a.avi"_s, u"ok ok-a.avi"_s, u"start ok-b.avi"_s,
                           u"ok ok-b.avi"_s, u"finished"_s}
            << QStringList{u"ok-a (3).mp3"_s, u"ok-b.mp3"_s};
    }
    void existingOutputs() {
        QFETCH(int, existing);
        QFETCH(QStringList, events);
        QFETCH(QStringList, destinations);
        QTemporaryDir out;
        QFile present(out.filePath(u"ok-a.mp3"_s));
        // Opening for writing creates the empty file, which is all that is needed for the output
        // to count as existing.
        QVERIFY(present.open(QIODevice::WriteOnly));
        BatchRequest asked = request({u"/in/ok-a.avi"_s, u"/in/ok-b.avi"_s});
        asked.inputs.append(u"/in/ok-a (2).mp4"_s);
        // The trailing slash checks that an output folder may be given with one.
        asked.outputFolder = out.path() + u'/';
        asked.existing = ExistingOutput(existing);
        FakeFactory fakes;
        ConversionBatch batch(asked, fakes.factory());
        QVERIFY(!batch.refusal());
        BatchLog log(batch);
        QStringList skipped;
        // Skips have their own signal, which the log does not record, so they are gathered here.
        // The connection is made before start() so that none is missed.
        connect(&batch, &ConversionBatch::fileSkipped, this,
                [&](int index) { skipped.append(QFileInfo(batch.file(index).input).fileName()); });
        QVERIFY(batch.start());
        QTRY_VERIFY(log.finished());
        // Both go in just before the closing "finished": the start first, then the end, which
        // lands after it.
        events.insert(events.size() - 1, u"start ok-a (2).mp4"_s);
        events.insert(events.size() - 1, u"ok ok-a (2).mp4"_s);
        QCOMPARE(log.events, events);
        QCOMPARE(QFileInfo(batch.file(0).destination).fileName(), destinations.at(0));
        QCOMPARE(QFileInfo(batch.file(1).destination).fileName(), destinations.at(1));
        QCOMPARE(QFileInfo(batch.file(2).destination).fileName(), u"ok-a (2).mp3"_s);
        // When skipping, the first file to start is ok-b.avi, so the first fake made is not the
        // one for ok-a.avi. Its output name is empty too, because only a numbered name has to be
        // passed on.
        const bool skips = ExistingOutput(existing) == ExistingOutput::Skip;
        QCOMPARE(skipped, skips ? QStringList{u"ok-a.avi"_s} : QStringList());
        QCOMPARE(batch.file(0).state, skips ? State::Skipped : State::Succeeded);
        QCOMPARE(batch.skippedCount(), skips ? 1 : 0);
        // The conversion is told the name it writes.
        if (ExistingOutput(existing) == ExistingOutput::KeepBoth)
            QCOMPARE(fakes.made().constFirst()->outputName(), u"ok-a (3).mp3"_s);
        else
            QVERIFY(fakes.made().constFirst()->outputName().isEmpty());
    }

    // Files start in the order given, never more than the limit at once, and
    // the next one starts inside the handler of the end that freed its slot.
    void startsInOrderWithinTheLimit_data() {
        // The last two rows cover the edges: a limit above the number of files, and a limit of 0,
        // which must not leave the batch stuck.
        QTest::addColumn<int>("parallel");
        QTest::addColumn<int>("files");
        QTest::addRow("one at a time") << 1 << 4;
        QTest::addRow("two at once") << 2 << 5;
        QTest::addRow("more slots than files") << 8 << 3;
        QTest::addRow("no slot given means one") << 0 << 2;
    }

    void startsInOrderWithinTheLimit() {
        QFETCH(int, parallel);
        QFETCH(int, files);
        FakeFactory fakes;
        ConversionBatch batch(request(names(files), parallel), fakes.factory());
        BatchLog log(batch);
        QVERIFY(batch.start());
        // Brings the limit into the range from 1 to the number of files: 0 becomes 1, and 8 slots
        // for 3 files become 3. The clamp needs at least one file, which every row has.
        const int slots = std::clamp(parallel, 1, files);
        // The free slots are filled inside start(), before the event loop runs.
        QCOMPARE(fakes.running(), slots);

        // Always end the oldest running one, without giving the event loop a turn.
        QStringList expected;
        for (int i = 1; i <= slots; ++i)
            expected << u"start clip%1.avi"_s.arg(i);
        // With 5 files and 2 slots, ending clip1 starts clip3, clip2 starts clip4 and clip3 starts
        // clip5. From clip4 on nothing is waiting, so the running count falls to 1 and then 0. The
        // end is expected in the log before the start that it makes possible.
        for (int i = 1; i <= files; ++i) {
            FakeConversion *oldest = fakes.conversion(u"clip%1.avi"_s.arg(i));
            QVERIFY(oldest && !oldest->hasEnded());
            oldest->succeed();
            expected << u"ok clip%1.avi"_s.arg(i);
            if (i + slots <= files)
                expected << u"start clip%1.avi"_s.arg(i + slots);
            QCOMPARE(fakes.running(), std::min(slots, files - i));
        }
        expected << u"finished"_s;
        QCOMPARE(log.events, expected);
        QCOMPARE(log.maxRunning(), slots);
        QCOMPARE(batch.succeededCount(), files);
        QVERIFY(!batch.isRunning());

        // Each file's converter started no earlier than the end of the file
        // whose slot it took.
        for (int i = slots; i < files; ++i)
            QVERIFY(batch.file(i).startedNs >= batch.file(i - slots).endedNs);
    }

    // A failed file is reported with its reason, and the batch goes on.
    void failureInTheMiddleCarriesOn() {
        FakeFactory fakes;
        ConversionBatch batch(request(names(4), 2), fakes.factory());
        BatchLog log(batch);
        QVERIFY(batch.start());
        // The second file ends before the first, so clip3 takes over its slot while clip1 is still
        // running. A failure must free a slot just as a success does.
        fakes.conversion(u"clip2.avi"_s)->fail(u"Conversion failed: Invalid data"_s);
        fakes.conversion(u"clip1.avi"_s)->succeed();
        fakes.conversion(u"clip3.avi"_s)->succeed();
        fakes.conversion(u"clip4.avi"_s)->succeed();
        QCOMPARE(log.events,
                 (QStringList{u"start clip1.avi"_s, u"start clip2.avi"_s,
                              u"fail clip2.avi: Conversion failed: Invalid data"_s,
                              u"start clip3.avi"_s, u"ok clip1.avi"_s, u"start clip4.avi"_s,
                              u"ok clip3.avi"_s, u"ok clip4.avi"_s, u"finished"_s}));
        QCOMPARE(batch.succeededCount(), 3);
        QCOMPARE(batch.failedCount(), 1);
        QCOMPARE(batch.file(1).state, State::Failed);
        QCOMPARE(batch.file(1).reason, u"Conversion failed: Invalid data"_s);
        QCOMPARE(batch.file(0).destination, u"/tmp/batch-out/clip1.mp3"_s);
    }

    // Conversions that end while they start (a refused input) neither stop
    // the batch nor pile up on the stack, however many there are.
    void filesEndingAtTheirStartRunThrough() {
        QStringList inputs = names(3000, u"bad-"_s);
        // Index 1500 lies between bad-1500 and bad-1501, so one good file has failures on both
        // sides and shows that a success in the middle is still counted as one.
        inputs.insert(1500, u"/in/ok-middle.avi"_s);
        FakeFactory fakes;
        ConversionBatch batch(request(inputs, 2), fakes.factory());
        BatchLog log(batch);
        QVERIFY(batch.start());
        QVERIFY(log.finished()); // all of it inside start()
        QCOMPARE(batch.failedCount(), 3000);
        QCOMPARE(batch.succeededCount(), 1);
        QCOMPARE(batch.file(1500).state, State::Succeeded);
        // Two slots are allowed, but each file has ended before the next one starts, so no two
        // ever overlap.
        QCOMPARE(log.maxRunning(), 1);
        QCOMPARE(log.progress().last(), qMakePair(100, 0));
    }

    void emptyBatchFinishesAtOnce() {
        FakeFactory fakes;
        ConversionBatch batch(request({}), fakes.factory());
        BatchLog log(batch);
        // Having no inputs is not a refusal: start() returns true and the end is signalled before
        // it returns.
        QVERIFY(batch.start());
        QCOMPARE(log.events, QStringList{u"finished"_s});
    }

    // Two inputs giving one output, or an output replacing an input, refuse
    // the whole batch before anything starts, naming the files.
    void collisionsRefuseTheWholeBatch_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("outputFolder");
        QTest::addColumn<QStringList>("lines");
        // The extension of the input plays no part: song.wav and song.ogg both become song.mp3.
        // The harmless x.wav between them must not be named.
        QTest::addRow("same name in two folders")
            << QStringList{u"/a/song.wav"_s, u"/a/x.wav"_s, u"/b/song.ogg"_s} << u"/out"_s
            << QStringList{u"/a/song.wav and /b/song.ogg would both be converted to "
                           u"/out/song.mp3."_s};
        // The two paths are spelled differently but lead to the same place once ".." is resolved.
        // The text quotes each input as it was given, while the doubled slash that "/out/" could
        // cause does not appear.
        QTest::addRow("same input twice")
            << QStringList{u"/a/song.wav"_s, u"/a/../a/song.wav"_s} << u"/out/"_s
            << QStringList{u"/a/song.wav and /a/../a/song.wav would both be converted to "
                           u"/out/song.mp3."_s};
        // One pair of inputs breaks several rules, and each breach gets its own line. The song.mp3
        // input would be overwritten by the output of song.wav and also by its own, and the two
        // outputs are the same file.
        QTest::addRow("output is another input")
            << QStringList{u"/music/song.wav"_s, u"/out/song.mp3"_s} << u"/out"_s
            << QStringList{u"The output file of /music/song.wav would replace the input "
                           u"/out/song.mp3."_s,
                           u"/music/song.wav and /out/song.mp3 would both be converted to "
                           u"/out/song.mp3."_s,
                           u"The output file of /out/song.mp3 would replace the input "
                           u"/out/song.mp3."_s};
        // With more than one input, a file that would overwrite itself refuses the whole batch.
        // The same input alone is let through, as noCollision shows.
        QTest::addRow("output replaces its own input in a batch")
            << QStringList{u"/out/a.mp3"_s, u"/in/b.wav"_s} << u"/out"_s
            << QStringList{u"The output file of /out/a.mp3 would replace the input "
                           u"/out/a.mp3."_s};
    }

    void collisionsRefuseTheWholeBatch() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, outputFolder);
        QFETCH(QStringList, lines);
        FakeFactory fakes;
        BatchRequest asked = request(inputs);
        asked.outputFolder = outputFolder;
        ConversionBatch batch(asked, fakes.factory());
        BatchLog log(batch);
        // The refusal is known once the batch is constructed, so a caller can show it without
        // trying to start.
        const std::optional<BatchRefusal> refusal = batch.refusal();
        QVERIFY(refusal);
        QCOMPARE(refusal->title, u"Output Files Collide"_s);
        // The text has one line per collision, and their order is part of what is checked.
        QCOMPARE(refusal->text.split(u'\n'), lines);
        QVERIFY(!batch.start());
        QVERIFY(fakes.made().isEmpty());
        // A refused batch does not even signal "finished", so a caller must act on the false
        // result of start() and not wait for an end.
        QVERIFY(log.events.isEmpty());
        QVERIFY(!batch.isRunning());
    }

    // Names that differ but lead to one file through a link collide too.
    void collisionThroughALinkedFolder() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"music"_s));
        // The output folder is "linked", so the output linked/song.mp3 and the input
        // music/song.mp3 are one file under two names. Comparing the path texts alone would miss
        // this.
        QVERIFY(QFile::link(dir.filePath(u"music"_s), dir.filePath(u"linked"_s)));
        QFile input(dir.filePath(u"music/song.mp3"_s));
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.close();
        FakeFactory fakes;
        BatchRequest asked = request({dir.filePath(u"in/song.wav"_s), input.fileName()});
        asked.outputFolder = dir.filePath(u"linked"_s);
        ConversionBatch batch(asked, fakes.factory());
        const std::optional<BatchRefusal> refusal = batch.refusal();
        QVERIFY(refusal);
        // Only the beginning is compared because more lines may follow: the second input would
        // also collide with its own output.
        QVERIFY2(refusal->text.startsWith(u"The output file of "_s +
                                          dir.filePath(u"in/song.wav"_s) +
                                          u" would replace the input "_s + input.fileName()),
                 qPrintable(refusal->text));
    }

    // Batches that must start: distinct outputs, and a single input whose
    // output is itself, which its own job refuses as a single conversion does.
    void noCollision_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addRow("distinct names")
            << QStringList{u"/a/one.wav"_s, u"/a/two.wav"_s, u"/b/three.mp3"_s};
        // This is the path that request() gives for an input called "a", because its output folder
        // is /tmp/batch-out.
        QTest::addRow("one input replacing itself") << QStringList{u"/tmp/batch-out/a.mp3"_s};
        // Song.mp3 and song.mp3 count as two outputs, so the comparison must heed upper and lower
        // case.
        QTest::addRow("names differing in case") << QStringList{u"/a/Song.wav"_s, u"/a/song.wav"_s};
    }

    void noCollision() {
        QFETCH(QStringList, inputs);
        FakeFactory fakes;
        // Three slots are enough for the longest row, so every input has its conversion as soon as
        // start() returns. None of the names makes a fake end by itself, so the batch is destroyed
        // with all of them still running.
        ConversionBatch batch(request(inputs, 3), fakes.factory());
        QVERIFY(!batch.refusal());
        QVERIFY(batch.start());
        QCOMPARE(fakes.made().size(), inputs.size());
    }

    // The request's own refusals hold for the whole batch, with its texts.
    void unusableProfileRefusesTheBatch_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addRow("unknown profile") << u"No Such Profile"_s << QString() << u"Not Supported"_s
                                         << u"Error: No Such Profile is not defined."_s;
        // The extension comes from the custom format, so this row has to choose that profile for
        // it to matter.
        QTest::addRow("extension with a separator")
            << u"Custom Format"_s << u"/../x.avi"_s << u"Invalid Extension"_s
            << u"The extension \"/../x.avi\" cannot be used: it holds a folder separator, "
               u"which would write outside the output folder."_s;
    }

    void unusableProfileRefusesTheBatch() {
        QFETCH(QString, profile);
        QFETCH(QString, extension);
        QFETCH(QString, title);
        QFETCH(QString, text);
        BatchRequest asked = request(names(2));
        asked.profileName = profile;
        // The custom format is filled with usable values first and only its extension is replaced,
        // so that nothing else in it can be the cause of the refusal.
        asked.custom = firstStartCustomFormat();
        asked.custom.extension = extension;
        FakeFactory fakes;
        ConversionBatch batch(asked, fakes.factory());
        const std::optional<BatchRefusal> refusal = batch.refusal();
        QVERIFY(refusal);
        QCOMPARE(refusal->title, title);
        QCOMPARE(refusal->text, text);
        QVERIFY(!batch.start());
        QVERIFY(fakes.made().isEmpty());
    }

    // Stop cancels every running conversion, starts nothing more, and the
    // batch finishes once the cancelled ones have ended.
    void stopCancelsTheRunningAndStartsNoMore_data() {
        // Covers both ways a conversion can answer cancel(). Ending inside the call changes the
        // batch's state while stop() is still going through the running files.
        QTest::addColumn<bool>("endsInsideCancel");
        QTest::addRow("cancel ends later") << false;
        QTest::addRow("cancel ends at once") << true;
    }

    void stopCancelsTheRunningAndStartsNoMore() {
        QFETCH(bool, endsInsideCancel);
        FakeFactory fakes;
        // Set before start(), since the batch has its conversions made from then on.
        fakes.cancelsInside = endsInsideCancel;
        ConversionBatch batch(request(names(5), 2), fakes.factory());
        BatchLog log(batch);
        QVERIFY(batch.start());
        fakes.conversion(u"clip1.avi"_s)->succeed();
        // Ending clip1 has let clip3 in, so clip2 and clip3 are running and two files wait when
        // the stop comes.
        QCOMPARE(fakes.made().size(), 3);

        batch.stop();
        QVERIFY(batch.isStopping());
        QVERIFY(fakes.conversion(u"clip2.avi"_s)->wasCancelled());
        QVERIFY(fakes.conversion(u"clip3.avi"_s)->wasCancelled());
        // When the fakes end later, the finish needs the event loop; when they end inside
        // cancel(), it has already come and this does not wait.
        QTRY_VERIFY(log.finished());
        QCOMPARE(fakes.made().size(), 3);
        QCOMPARE(batch.runningCount(), 0);
        const QList<State> states{batch.file(0).state, batch.file(1).state, batch.file(2).state,
                                  batch.file(3).state, batch.file(4).state};
        // Files that never started stay Waiting and are not marked as cancelled, which is why the
        // count below is 2 and not 4.
        QCOMPARE(states, (QList<State>{State::Succeeded, State::Cancelled, State::Cancelled,
                                       State::Waiting, State::Waiting}));
        QCOMPARE(batch.file(1).reason, u"Conversion cancelled"_s);
        QCOMPARE(batch.cancelledCount(), 2);
        QCOMPARE(batch.failedCount(), 0);
        QVERIFY(!log.events.contains(u"start clip4.avi"_s));
        // Two conversions end after the stop, but the batch must report its end once, not once for
        // each.
        QCOMPARE(log.events.count(u"finished"_s), 1);

        batch.stop(); // a second stop, after the end, changes nothing
        QCOMPARE(log.events.count(u"finished"_s), 1);
    }

    // A stop that comes before the start (a signal while the program
    // starts up) still means that nothing is converted.
    void stopBeforeStartConvertsNothing() {
        FakeFactory fakes;
        ConversionBatch batch(request(names(2)), fakes.factory());
        BatchLog log(batch);
        // Before the start there is nothing to finish, so stop() itself stays silent and is only
        // remembered.
        batch.stop();
        QVERIFY(log.events.isEmpty());
        // The start is accepted and ends at once, so a caller that waits for "finished" is not
        // left hanging.
        QVERIFY(batch.start());
        QCOMPARE(log.events, QStringList{u"finished"_s});
        QVERIFY(fakes.made().isEmpty());
    }

    // Going away mid-batch cancels nothing twice and reports nothing more.
    void destroyedWhileRunning() {
        FakeFactory fakes;
        BatchLog *log = nullptr;
        {
            ConversionBatch batch(request(names(3), 2), fakes.factory());
            // The log is made on the heap so that it outlives the inner block and is still
            // connected while the batch is being destroyed.
            log = new BatchLog(batch);
            QVERIFY(batch.start());
        }
        // The factory holds guarded pointers, so its list keeps both entries after the fakes are
        // deleted. A third entry would mean that the waiting file was started during destruction.
        QVERIFY(fakes.made().size() == 2);
        QVERIFY(!fakes.made().first()); // deleted with the batch
        delete log;
    }

    // Each file weighs the same; an ended file counts as done, whether or
    // not it was converted.
    void overallProgressOfSeveralFiles() {
        FakeFactory fakes;
        ConversionBatch batch(request(names(4), 2), fakes.factory());
        BatchLog log(batch);
        QVERIFY(batch.start());
        fakes.conversion(u"clip1.avi"_s)->report(50, 10);
        // Each of the four files is worth 25 points, and fractions are dropped: half of one file
        // is 12.5, shown as 12.
        QCOMPARE(batch.percent(), 12);
        fakes.conversion(u"clip2.avi"_s)->report(50, 10);
        QCOMPARE(batch.percent(), 25);
        fakes.conversion(u"clip2.avi"_s)->fail(u"Conversion failed: x"_s);
        // The failed clip2 now counts in full and clip1 still half, so 150 / 4 = 37.5 gives 37.
        // The newly started clip3 adds nothing yet.
        QCOMPARE(batch.percent(), 37);
        fakes.conversion(u"clip1.avi"_s)->succeed();
        QCOMPARE(batch.percent(), 50);
        fakes.conversion(u"clip3.avi"_s)->succeed();
        fakes.conversion(u"clip4.avi"_s)->succeed();
        QCOMPARE(batch.percent(), 100);
        QCOMPARE(batch.secondsLeft(), 0);
        QCOMPARE(log.progress().last(), qMakePair(100, 0));
        // A file keeps the last percentage its conversion reported; success does not raise it to
        // 100. The overall figure therefore has to count ended files by their state.
        QCOMPARE(batch.file(0).percent, 50);
    }

    // Each file's notices are told as they come and kept with that file,
    // whether the file is converted or not.
    void noticesStayWithTheirFile() {
        FakeFactory fakes;
        ConversionBatch batch(request(names(3), 2), fakes.factory());
        BatchLog log(batch);
        QVERIFY(batch.start());
        const QString substitution =
            u"This FFmpeg has no libx264 encoder for h264 video; using mpeg4 instead"_s;
        fakes.conversion(u"clip2.avi"_s)->notice(substitution);
        fakes.conversion(u"clip1.avi"_s)->notice(u"first"_s);
        fakes.conversion(u"clip1.avi"_s)->notice(u"second"_s);
        fakes.conversion(u"clip2.avi"_s)->succeed();
        fakes.conversion(u"clip1.avi"_s)->fail(u"Conversion failed: x"_s);
        fakes.conversion(u"clip3.avi"_s)->succeed();
        // Leaves out the two starts and stops before the start of clip3. The notices must appear
        // in the order they came, across both files, and not grouped by file.
        QCOMPARE(log.events.mid(2, 4),
                 (QStringList{u"notice clip2.avi: "_s + substitution, u"notice clip1.avi: first"_s,
                              u"notice clip1.avi: second"_s, u"ok clip2.avi"_s}));
        QCOMPARE(batch.file(0).notices, (QStringList{u"first"_s, u"second"_s}));
        QCOMPARE(batch.file(1).notices, QStringList{substitution});
        QCOMPARE(batch.file(2).notices, QStringList());
    }

    // One file is shown exactly as its own conversion reports it.
    void singleFileProgressIsTheFilesOwn() {
        FakeFactory fakes;
        ConversionBatch batch(request(names(1)), fakes.factory());
        BatchLog log(batch);
        QVERIFY(batch.start());
        FakeConversion *only = fakes.conversion(u"clip1.avi"_s);
        // A time of -1 has to pass through unchanged, not be taken for a real number of seconds.
        only->report(3, -1);
        only->report(40, 75);
        only->report(100, 0);
        only->succeed();
        // Three reports give exactly three entries, so neither the start nor the end of a single
        // file adds one of its own.
        QCOMPARE(log.progress(), (QList<QPair<int, int>>{{3, -1}, {40, 75}, {100, 0}}));
    }
};

// Supplies a main function with an event loop but no need for a display. The moc file is included
// after it because the test class, with its Q_OBJECT, is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(ConversionBatchTest)
#include "tst_conversion_batch.moc"
