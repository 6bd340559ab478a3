// The real window with the real converter and FFmpeg: choose a clip, pick a
// profile, press Convert, and check what comes out; then cancel a run; then
// the same with a batch of clips.

#include "AVC.h"
#include "ProcessTree.h"
#include "ProgramRun.h"
#include "ProgressPanel.h"
#include "RealtimeFfmpeg.h"
#include "RunNotices.h"
#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "TestMedia.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

// The exit code is handed over only when the caller passes a pointer. A caller that leaves it out,
// as the ffprobe check below does, has to notice a failed run from the returned text. The timeout
// is in milliseconds, so a tool gets two minutes.
QString runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr) {
    const ProgramRun run =
        runProgram(program, arguments, ProgramOptions().timeout(120000).merged());
    if (exitCode)
        *exitCode = run.exitCode;
    return QString::fromUtf8(run.out);
}

} // namespace

// Each test follows the same path: make clips in the shared m_clips folder, build a fresh
// WindowFixture, copy the real converter into its application folder, queue the file dialog's
// answer, pick a profile and click the real buttons. Results are then read from the status label,
// the panels and the files in the output folder. Conversions run while the event loop spins, so
// outcomes are awaited with the QTRY macros and not compared straight after a click.
class WindowEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A skip or failure here keeps Qt Test from running the test functions at all, so they may
    // rely on both tools being on the path and on m_converter being set. With TRELLIN_BIN_DIR
    // unset the path becomes "/avformat.dll", which the failure message then shows.
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
            QSKIP("ffmpeg and ffprobe are needed");
        m_converter = qEnvironmentVariable("TRELLIN_BIN_DIR") + QStringLiteral("/avformat.dll");
        QVERIFY2(QFileInfo(m_converter).isExecutable(), qPrintable(m_converter));
        QVERIFY(m_clips.isValid());
    }

    // Qt Test calls this before every test function, so each one sets up its warning check and
    // clears options before its window is built.
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    // The clip's name has a space in it, so the path must survive intact from the dialog through
    // the converter to the output name.
    void convertsChosenClipWithChosenProfile() {
        const QString clip = makeClip(QStringLiteral("holiday clip.mov"), 3);
        WindowFixture window;
        openWithProfile(window, clip, QStringLiteral("AVI (MPEG4-XviD-Compatible)"));
        // A failed QVERIFY inside openWithProfile returns from that helper only. This comparison
        // is what stops the test here if the clip was not loaded.
        QCOMPARE(window.status(), QStringLiteral("Loaded holiday clip.mov"));

        auto *progress = window.form->findChild<ProgressPanel *>();
        QVERIFY(progress);
        QVERIFY(progress->isHidden());
        // The panel is hidden both before and after the run, so its appearance can only be caught
        // in between. The flag is updated on each Progress signal and stays true once set.
        bool progressSeen = false;
        // The watcher is the connection's context object. Declared after progressSeen and the
        // window, it is destroyed before them, which cuts the connection before the captured
        // locals go away.
        QObject watcher;
        connect(window.form->job(), &AVC::Progress, &watcher,
                [&] { progressSeen |= progress->isVisible(); });

        QTest::mouseClick(window.button(QStringLiteral("Command1")), Qt::LeftButton);
        // No event loop has run since the click, so the conversion must already count as started
        // when the click handler returns.
        QVERIFY(window.form->isConverting());
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Done"), 90000);
        QVERIFY(progressSeen);
        QVERIFY(progress->isHidden());
        QVERIFY(window.button(QStringLiteral("Command3"))->isHidden());

        // The folder text and the file name are joined without a separator, so this also relies on
        // the text box holding a trailing slash. The output takes the clip's base name with the
        // profile's extension: "holiday clip.mov" becomes "holiday clip.avi".
        const QString output = window.text(2)->text() + QStringLiteral("holiday clip.avi");
        QVERIFY2(QFileInfo(output).size() > 0, qPrintable(output));
        // In this compact format p=0 drops the section name and nk=0 keeps the keys, giving one
        // line of key=value pairs per stream. ffprobe prints fields in its own order, not the
        // requested one, so codec_name comes before codec_type in the expected text.
        const QString streams = runTool(
            QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("stream=codec_type,codec_name,width,height,sample_rate,channels"),
             QStringLiteral("-of"), QStringLiteral("compact=p=0:nk=0"), output});
        QVERIFY2(streams.contains(
                     QStringLiteral("codec_name=mpeg4|codec_type=video|width=640|height=480")),
                 qPrintable(streams));
        // makeClip records one channel, so channels=2 shows that the profile's sound settings were
        // applied. The match starts at codec_type and leaves the audio codec unchecked.
        QVERIFY2(streams.contains(QStringLiteral("codec_type=audio|sample_rate=22050|channels=2")),
                 qPrintable(streams));
    }

    // The tracks a profile leaves out are said beside the status line, whose
    // own text stays "Done", and to a screen reader with it.
    void leftOutTracksAreSaid() {
        const QString clip = m_clips.filePath(QStringLiteral("two languages.mkv"));
        // Inputs 0, 1 and 2 are a test picture and two tones. The explicit maps are needed because
        // ffmpeg would otherwise pick just one audio stream, and nothing would be left out. The
        // second tone is tagged "ger", which the notice must turn into "German".
        const ProgramRun made = runProgram(QStringLiteral("ffmpeg"),
                                           {QStringLiteral("-nostdin"),
                                            QStringLiteral("-v"),
                                            QStringLiteral("error"),
                                            QStringLiteral("-f"),
                                            QStringLiteral("lavfi"),
                                            QStringLiteral("-i"),
                                            QStringLiteral("testsrc=s=160x120:d=1"),
                                            QStringLiteral("-f"),
                                            QStringLiteral("lavfi"),
                                            QStringLiteral("-i"),
                                            QStringLiteral("sine=d=1"),
                                            QStringLiteral("-f"),
                                            QStringLiteral("lavfi"),
                                            QStringLiteral("-i"),
                                            QStringLiteral("sine=f=300:d=1"),
                                            QStringLiteral("-map"),
                                            QStringLiteral("0"),
                                            QStringLiteral("-map"),
                                            QStringLiteral("1"),
                                            QStringLiteral("-map"),
                                            QStringLiteral("2"),
                                            QStringLiteral("-c:v"),
                                            QStringLiteral("mjpeg"),
                                            QStringLiteral("-c:a"),
                                            QStringLiteral("pcm_s16le"),
                                            QStringLiteral("-metadata:s:a:0"),
                                            QStringLiteral("language=eng"),
                                            QStringLiteral("-metadata:s:a:1"),
                                            QStringLiteral("language=ger"),
                                            clip},
                                           ProgramOptions().timeout(60000));
        QVERIFY2(made.succeeded(), made.err.constData());
        WindowFixture window;
        openWithProfile(window, clip, QStringLiteral("AVI (MPEG4-XviD-Compatible)"));

        QTest::mouseClick(window.button(QStringLiteral("Command1")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Done"), 90000);
        const QString leftOut =
            QStringLiteral("Left out: the German sound track (this profile keeps one)");
        QCOMPARE(window.form->runNotices(), QStringList{leftOut});
        auto *notices = window.form->findChild<RunNotices *>();
        QVERIFY(notices->isVisible());
        QCOMPARE(notices->toolTip(), leftOut);
        auto *status = window.control<QLabel>(QStringLiteral("Label9"));
        QCOMPARE(status->text(), QStringLiteral("Done"));
        // Strictly greater means the notice begins past the label's last pixel column, so the two
        // never overlap.
        QVERIFY(notices->geometry().left() > status->geometry().right());
        QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name),
                 QStringLiteral("Done\n") + leftOut);
    }

    // The clip is two minutes long so that the run is still going when Cancel is clicked.
    void cancelledRunLeavesNoOutput() {
        const QString clip = makeClip(QStringLiteral("long.avi"), 120);
        WindowFixture window;
        installRealConverter(window);
        window.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
        // The answer must be queued before browseInputFile asks for a file.
        window.dialogs.fileAnswers = {clip};
        window.form->browseInputFile();
        window.combo(1)->setCurrentIndex(
            window.combo(1)->findText(QStringLiteral("AVI (MPEG4-XviD-Best Quality)")));

        QTest::mouseClick(window.button(QStringLiteral("Command1")), Qt::LeftButton);
        // Only the start of the message is matched, so whatever follows it is free to differ.
        QTRY_VERIFY_WITH_TIMEOUT(
            window.status().startsWith(QStringLiteral("Please wait while converting media")),
            10000);
        QVERIFY(window.form->job()->isRunning());
        QTest::mouseClick(window.button(QStringLiteral("Command3")), Qt::LeftButton);
        // The button is disabled as soon as the click is handled, while the job may still be
        // stopping. The final status is therefore awaited separately below.
        QVERIFY(!window.button(QStringLiteral("Command3"))->Enabled());
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Conversion cancelled"), 20000);
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->isHidden());

        const QDir outputFolder(window.text(2)->text());
        QVERIFY(!QFileInfo::exists(outputFolder.filePath(QStringLiteral("long.avi"))));
        // Nothing half-written is left behind either.
        QCOMPARE(outputFolder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void batchConvertsEveryClipPastABrokenOne() {
        const QString first = makeClip(QStringLiteral("first.mov"), 1);
        const QString broken = m_clips.filePath(QStringLiteral("broken.avi"));
        {
            // The inner block closes the file, and so flushes it, before the converter reads it.
            // The content is 4096 letters "x", which has the name of a video but no container
            // header.
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        const QString last = makeClip(QStringLiteral("last one.mkv"), 1);
        WindowFixture window;
        installRealConverter(window);
        // The inner braces form one dialog answer holding three files; the outer ones are the
        // queue of answers.
        window.dialogs.fileListAnswers = {{first, broken, last}};
        window.form->browseInputFile();
        window.combo(1)->setCurrentIndex(
            window.combo(1)->findText(QStringLiteral("MP3 Sound (MP3)")));

        QTest::mouseClick(window.button(QStringLiteral("Command1")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 90000);
        QCOMPARE(window.status(), QStringLiteral("Done: 2 converted, 1 failed"));
        QCOMPARE(window.dialogs.warnings.size(), 1);
        const QString warning = window.dialogs.warnings.constFirst().text;
        // Only the prefix is compared, because the reason after "Conversion failed: " comes from
        // the run itself.
        QVERIFY2(warning.startsWith(QStringLiteral("1 of 3 files could not be converted:\n\n"
                                                   "broken.avi: Conversion failed: ")),
                 qPrintable(warning));

        const QDir outputFolder(window.text(2)->text());
        // entryList sorts by name, so the expected order is fixed. An exact match also shows that
        // the broken clip left no file, hidden ones included.
        QCOMPARE(outputFolder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("first.mp3"), QStringLiteral("last one.mp3")}));
        for (const QString &name : {QStringLiteral("first.mp3"), QStringLiteral("last one.mp3")}) {
            // The extension alone would not prove the format, so the codec is read from the
            // stream.
            const QJsonObject audio =
                firstStream(probeMedia(outputFolder.filePath(name)), QStringLiteral("audio"));
            QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("mp3"));
        }
    }

    // Cancel during the second file: the first stays, the second leaves no
    // partial file, the third never starts, and no converter or FFmpeg is
    // left running.
    void cancelledBatchLeavesNoPartialFileAndNoProcess() {
        // The first clip is short so that it finishes quickly; the other two are long enough to
        // leave time to cancel during the second.
        const QString first = makeClip(QStringLiteral("one.avi"), 1);
        const QString second = makeClip(QStringLiteral("two.avi"), 20);
        const QString third = makeClip(QStringLiteral("three.avi"), 20);
        // The wrapper sits in the clip folder, so its own path also contains the text that the
        // final process search looks for.
        const QString wrapper = m_clips.filePath(QStringLiteral("realtime-ffmpeg"));
        QVERIFY2(writeRealtimeFfmpeg(wrapper), "ffmpeg is needed on PATH");
        qputenv("TRELLIN_FFMPEG", QFile::encodeName(wrapper));
        // The guard clears the variable even when a failed check returns early. Being declared
        // before the window, it runs after the window is destroyed.
        const auto restore = qScopeGuard([] { qunsetenv("TRELLIN_FFMPEG"); });

        WindowFixture window;
        installRealConverter(window);
        window.dialogs.fileListAnswers = {{first, second, third}};
        window.form->browseInputFile();
        window.combo(1)->setCurrentIndex(
            window.combo(1)->findText(QStringLiteral("MP3 Sound (MP3)")));
        window.form->show();
        auto *progress = window.form->findChild<ProgressPanel *>();

        QTest::mouseClick(window.button(QStringLiteral("Command1")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Converting two.avi (2 of 3)"),
                                  30000);
        // FFmpeg is writing the second file by now.
        QTRY_VERIFY_WITH_TIMEOUT(progress->percent() > 35, 15000);
        // Finding a process by the clip's path here shows that the search works, which gives the
        // empty result at the end its meaning.
        QVERIFY(!processesMentioning(QFile::encodeName(second)).isEmpty());
        QTest::mouseClick(window.button(QStringLiteral("Command3")), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 20000);
        QCOMPARE(window.status(), QStringLiteral("Conversion cancelled: 1 of 3 converted"));
        // A cancelled batch ends with its status line alone, unlike the batch with a failed clip,
        // which also raises a warning.
        QVERIFY(window.dialogs.warnings.isEmpty());
        const QDir outputFolder(window.text(2)->text());
        QCOMPARE(outputFolder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("one.mp3")});
        QVERIFY(processesMentioning(QFile::encodeName(m_clips.path())).isEmpty());
    }

private:
    // All clips share one folder for the whole run, so each test uses its own file names. A
    // failure is given as a warning because QVERIFY expands to a bare return, which cannot be used
    // in a function that returns a value.
    QString makeClip(const QString &name, int seconds) {
        const QString path = m_clips.filePath(name);
        TestClipSpec spec;
        spec.seconds = seconds;
        spec.videoCodec = QStringLiteral("mjpeg");
        spec.videoQuality = QStringLiteral("10");
        spec.channels = 1;
        QByteArray errors;
        if (!makeTestClip(path, spec, &errors))
            qWarning("%s", errors.constData());
        return path;
    }

    // The window with the real converter, the clip chosen through its
    // Browse button and the profile picked.
    void openWithProfile(WindowFixture &window, const QString &clip, const QString &profile) {
        // The order matters: the converter is in place before any file is chosen, the window is
        // exposed before it is clicked, and the dialog's answer is queued before the click that
        // uses it.
        installRealConverter(window);
        window.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
        window.dialogs.fileAnswers = {clip};
        QTest::mouseClick(window.button(QStringLiteral("Command2")), Qt::LeftButton);
        window.combo(1)->setCurrentIndex(window.combo(1)->findText(profile));
    }

    void installRealConverter(const WindowFixture &window) const {
        const QString target = window.appFolder.filePath(QStringLiteral("avformat.dll"));
        // QFile::copy refuses to overwrite, so an existing target has to go first. The result of
        // the removal is ignored because the file may not be there; the checked copy catches a
        // target that could not be replaced.
        QFile::remove(target);
        QVERIFY(QFile::copy(m_converter, target));
    }

    QString m_converter;
    // The folder and the clips in it are deleted when the test object is destroyed.
    QTemporaryDir m_clips;
};

TRELLIN_UI_TEST_MAIN(WindowEndToEndTest)
#include "tst_WindowEndToEnd.moc"
