// Several input files at once: chosen, dropped or given on the command line,
// and converted one after another as a batch.

#include "ConversionBatch.h"
#include "ProcessTree.h"
#include "ProgramRun.h"
#include "ProgressPanel.h"
#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QDir>
#include <QProcessEnvironment>

namespace {

// Returns the path even when the file could not be written, so a failure here shows up only in the
// checks that follow.
QString makeFile(const QTemporaryDir &folder, const QString &name) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("media");
    return path;
}

// Reads what batchConverter notes: one line with the input path for each start, in starting order.
// A log that does not exist gives an empty list, which means that no converter ran.
QStringList orderLog(const WindowFixture &window) {
    QFile log(window.appFolder.filePath(QStringLiteral("order.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Loads `names`, made in the application folder, as the window's batch.
QStringList loadBatch(WindowFixture &window, const QStringList &names) {
    QStringList paths;
    for (const QString &name : names)
        paths.append(makeFile(window.appFolder, name));
    // One answer holding all the paths, as if the user had picked them together in a single use of
    // the chooser. It replaces whatever answers the script still held.
    window.dialogs.fileListAnswers = {paths};
    window.form->browseInputFile();
    return paths;
}

// Convert disabled, input Browse disabled, Cancel shown and enabled.
bool showsConverting(const WindowFixture &window) {
    // isVisible is true only when the window itself is on screen, so a test has to show the form
    // before it calls this.
    return !window.button(QStringLiteral("Command1"))->Enabled() &&
           !window.button(QStringLiteral("Command2"))->Enabled() &&
           window.button(QStringLiteral("Command3"))->isVisible() &&
           window.button(QStringLiteral("Command3"))->Enabled();
}

// Convert and input Browse enabled, Cancel hidden and enabled.
bool showsEnded(const WindowFixture &window) {
    // isHidden looks at the button's own state, so this also works in tests that never show the
    // window. Cancel has to be enabled again although it is hidden, because a cancelled run
    // disables it and the next run needs it.
    return window.button(QStringLiteral("Command1"))->Enabled() &&
           window.button(QStringLiteral("Command2"))->Enabled() &&
           window.button(QStringLiteral("Command3"))->isHidden() &&
           window.button(QStringLiteral("Command3"))->Enabled();
}

} // namespace

class WindowBatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        failOnUnexpectedWarnings();
        // Keeps options saved by one test's window from reaching the next. The settings cleared
        // are those in the private folder that the test main sets up.
        clearOptions();
    }

    // Selection.

    void chooserTakesSeveralFiles() {
        WindowFixture window;
        const QStringList files{QStringLiteral("/videos/a.mp4"), QStringLiteral("/videos/b.mkv"),
                                QStringLiteral("/music/c.avi")};
        window.dialogs.fileListAnswers = {files};
        QTest::mouseClick(window.button(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(window.dialogs.fileRequests.size(), 1);
        QCOMPARE(window.dialogs.fileRequests.constFirst().title,
                 QStringLiteral("Select File To Convert"));
        QCOMPARE(window.form->batchFiles(), files);
        // The box shows the count and bare names, while batchFiles keeps the full paths; the files
        // here even come from two different folders.
        QCOMPARE(window.text(1)->text(), QStringLiteral("3 files: a.mp4, b.mkv, c.avi"));
        QCOMPARE(window.status(), QStringLiteral("Loaded 3 files"));
        // The input box stays closed to typing, and shows the count first.
        QVERIFY(window.text(1)->isReadOnly());
        QCOMPARE(window.text(1)->cursorPosition(), 0);

        // The next use starts from the first file of the batch; a cancel
        // keeps the batch.
        window.form->browseInputFile();
        QCOMPARE(window.dialogs.fileRequests.at(1).startPath, files.constFirst());
        QCOMPARE(window.form->batchFiles(), files);
        QCOMPARE(window.status(), QStringLiteral("Loaded 3 files"));
    }

    // Picking one file in the multiple chooser is the single-file case.
    void chooserWithOneFileIsTheSingleCase() {
        WindowFixture window;
        // The first answer loads a batch of two and the second a single file, so the checks also
        // prove that nothing of the earlier batch stays behind in the file list, the box or its
        // tool tip.
        window.dialogs.fileListAnswers = {
            {QStringLiteral("/videos/a.mp4"), QStringLiteral("/videos/b.mkv")},
            {QStringLiteral("/videos/clip.mov")}};
        window.form->browseInputFile();
        window.form->browseInputFile();
        QVERIFY(window.form->batchFiles().isEmpty());
        QCOMPARE(window.text(1)->text(), QStringLiteral("/videos/clip.mov"));
        QCOMPARE(window.text(1)->toolTip(), QString());
        QCOMPARE(window.status(), QStringLiteral("Loaded clip.mov"));
        QCOMPARE(window.form->inputFileTitle(), QStringLiteral("clip.mov"));
    }

    // Converting.

    void batchRunsEachFileInTurn() {
        WindowFixture window;
        window.installConverter(batchConverter);
        const QStringList inputs = loadBatch(
            window, {QStringLiteral("a.avi"), QStringLiteral("b.mkv"), QStringLiteral("c.mp4")});
        window.form->show();
        auto *progress = window.form->findChild<ProgressPanel *>();

        window.form->convert();
        QVERIFY(window.form->isConverting());
        // The first file's status is already set when convert returns, so it is compared without
        // waiting.
        QCOMPARE(window.status(), QStringLiteral("Converting a.avi (1 of 3)"));
        QVERIFY(showsConverting(window));

        // batchConverter sleeps for half a second on each file, which keeps every status on show
        // long enough for the polling to catch it.
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Converting b.mkv (2 of 3)"),
                                  10000);
        QVERIFY(showsConverting(window));
        // The bar shows the batch: the first of three files is done.
        QVERIFY(progress->isVisible());
        // One finished file of three is 33 percent and two are 67. The converter reports second 1
        // of 2 for the running file, so the bar may move to (1 + 0.5) / 3, or 50 percent, but has
        // to stay below 67 while b.mkv is running.
        QVERIFY2(progress->percent() >= 33 && progress->percent() < 67,
                 qPrintable(QString::number(progress->percent())));
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Converting c.mp4 (3 of 3)"),
                                  10000);

        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        QCOMPARE(window.status(), QStringLiteral("Done"));
        QVERIFY(showsEnded(window));
        QVERIFY(progress->isHidden());
        QVERIFY(window.dialogs.warnings.isEmpty());
        // The log holds full paths, so this checks both that each file ran exactly once and that
        // they ran in the order chosen.
        QCOMPARE(orderLog(window), inputs);
        // The batch stays loaded for another run.
        QCOMPARE(window.text(1)->text(), QStringLiteral("3 files: a.avi, b.mkv, c.mp4"));
        QCOMPARE(window.form->dotPhase(), 0);
    }

    // Each file's notice is shown with its name; the batch's texts stay.
    void noticeOfOneFileNamesIt() {
        WindowFixture window;
        window.installConverter(batchConverter);
        // batchConverter prints the notice only for an input with "notice" in its name, so a.avi
        // must add no entry.
        loadBatch(window, {QStringLiteral("a.avi"), QStringLiteral("notice.mkv")});
        window.form->show();
        window.form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        QCOMPARE(window.status(), QStringLiteral("Done"));
        QVERIFY(window.dialogs.warnings.isEmpty());
        // The converter writes the notice to standard error behind "avformat.dll: "; the window is
        // expected to drop that prefix and put the input's name there instead.
        QCOMPARE(window.form->runNotices(),
                 QStringList{QStringLiteral("notice.mkv: ") + substitutionNotice});
    }

    void failedFileInTheMiddle() {
        WindowFixture window;
        window.installConverter(batchConverter);
        // Both names with "bad" in them make the converter exit with 1, so four inputs give two
        // converted and two failed. Their spaces also check that a path reaches the converter as
        // one argument.
        const QStringList inputs =
            loadBatch(window, {QStringLiteral("a.avi"), QStringLiteral("bad one.avi"),
                               QStringLiteral("bad two.avi"), QStringLiteral("d.avi")});
        window.form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 20000);

        // The files after the failures were converted all the same.
        QCOMPARE(orderLog(window), inputs);
        QCOMPARE(window.status(), QStringLiteral("Done: 2 converted, 2 failed"));
        QVERIFY(showsEnded(window));
        // Failures are gathered and reported in a single warning after the last file, not in one
        // dialog for each.
        QCOMPARE(window.dialogs.warnings.size(), 1);
        QCOMPARE(window.dialogs.warnings.constFirst().title, QStringLiteral("Files Not Converted"));
        // Each line starts with the bare file name, but the converter's own message quotes the
        // full input path, which %1 and %2 stand for. Giving both paths to a single arg call keeps
        // a percent sign in the first from being taken as a place marker for the second.
        QCOMPARE(window.dialogs.warnings.constFirst().text,
                 QStringLiteral("2 of 4 files could not be converted:\n\n"
                                "bad one.avi: Conversion failed: %1: Invalid data found when "
                                "processing input\n"
                                "bad two.avi: Conversion failed: %2: Invalid data found when "
                                "processing input")
                     .arg(inputs[1], inputs[2]));
    }

    void cancelStopsTheRunningFileAndTheRest() {
        WindowFixture window;
        window.installConverter(endlessConverter);
        loadBatch(window,
                  {QStringLiteral("a.avi"), QStringLiteral("b.avi"), QStringLiteral("c.avi")});
        window.form->show();
        window.form->convert();
        // Gives the converter time to start, so that the click stops a running process.
        // endlessConverter never finishes by itself, so a.avi is still the current file.
        QTest::qWait(300);
        QTest::mouseClick(window.button(QStringLiteral("Command3")), Qt::LeftButton);
        // While the converter is being stopped, the window is in a state of its own: Convert is
        // not back yet, and Cancel stays in view but takes no second click.
        QVERIFY(!window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->isVisible());
        QVERIFY(!window.button(QStringLiteral("Command3"))->Enabled());

        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        // The file that was cut off does not count as converted, and the two behind it never
        // started, hence 0 of 3.
        QCOMPARE(window.status(), QStringLiteral("Conversion cancelled: 0 of 3 converted"));
        QVERIFY(showsEnded(window));
        // A cancelled file is no failure to report.
        QVERIFY(window.dialogs.warnings.isEmpty());
        // The batch object lives only as long as the run; the list of chosen files is kept apart
        // from it.
        QVERIFY(window.form->batch() == nullptr);
    }

    // A batch that cannot start is refused as a whole with one warning; the
    // window returns to where it was.
    void refusedBatch_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("outputBesideInputs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("named");

        // This profile writes .avi files named after the input, so a.avi and a.mp4 would both
        // become a.avi in the output folder. The warning has to name both of them.
        QTest::addRow("two inputs, one output")
            << QStringList{QStringLiteral("a.avi"), QStringLiteral("a.mp4"),
                           QStringLiteral("b.avi")}
            << QStringLiteral("AVI (MPEG4-XviD-Best Quality)") << false
            << QStringLiteral("Output Files Collide")
            << QStringList{QStringLiteral("a.avi"), QStringLiteral("a.mp4")};
        // With the output folder set to the inputs' own, b.avi would be written over itself. a.mp4
        // becomes a.avi, which is no input, so only b.avi has to be named.
        QTest::addRow("output replaces an input")
            << QStringList{QStringLiteral("a.mp4"), QStringLiteral("b.avi")}
            << QStringLiteral("AVI (MPEG4-XviD-Best Quality)") << true
            << QStringLiteral("Output Files Collide") << QStringList{QStringLiteral("b.avi")};
        QTest::addRow("no profile")
            << QStringList{QStringLiteral("a.avi"), QStringLiteral("b.avi")} << QString() << false
            << QStringLiteral("Not Supported") << QStringList();
    }
    void refusedBatch() {
        QFETCH(QStringList, names);
        QFETCH(QString, profile);
        QFETCH(bool, outputBesideInputs);
        QFETCH(QString, title);
        QFETCH(QStringList, named);

        WindowFixture window;
        window.installConverter(batchConverter);
        loadBatch(window, names);
        // findText returns -1 for a text that the list does not hold, and index -1 leaves the
        // combo box with nothing selected; the row without a profile relies on this.
        window.combo(1)->setCurrentIndex(window.combo(1)->findText(profile));
        if (outputBesideInputs)
            window.text(2)->setText(window.appFolder.path() + u'/');
        // Taken after loading, so it holds the text about the loaded files, which a refused run
        // has to leave or put back.
        const QString statusBefore = window.status();

        window.form->convert();
        QVERIFY(!window.form->isConverting());
        QVERIFY(showsEnded(window));
        QCOMPARE(window.status(), statusBefore);
        QCOMPARE(window.dialogs.warnings.size(), 1);
        QCOMPARE(window.dialogs.warnings.constFirst().title, title);
        for (const QString &name : named)
            QVERIFY2(window.dialogs.warnings.constFirst().text.contains(name),
                     qPrintable(window.dialogs.warnings.constFirst().text));
        // A converter started by mistake would get time here to write its line in order.log, which
        // it does before its progress output. Without the wait, an empty log would prove little.
        QTest::qWait(200);
        QCOMPARE(orderLog(window), QStringList());
    }

    // A long name gives way to the file's place in the batch.
    void longNameIsShortenedInTheStatusLine() {
        WindowFixture window;
        window.installConverter(endlessConverter);
        // 124 characters are too wide for the status line yet still a valid file name, since
        // loadBatch really creates the file.
        const QString longName = QString(120, u'x') + QStringLiteral(".avi");
        loadBatch(window, {longName, QStringLiteral("b.avi")});
        window.form->show();
        window.form->convert();
        const QString status = window.status();
        QVERIFY2(status.startsWith(QStringLiteral("Converting xxx")), qPrintable(status));
        QVERIFY2(status.endsWith(QStringLiteral(".avi (1 of 2)")), qPrintable(status));
        // U+2026 is the ellipsis character. It stands inside the name, so the start of the name,
        // its extension and "(1 of 2)" all stay readable.
        QVERIFY(status.contains(QChar(0x2026)));
        auto *label = window.control<QLabel>(QStringLiteral("Label9"));
        // Measured in pixels with the label's own font, because a limit in characters would not
        // show whether the text fits.
        QVERIFY(label->fontMetrics().horizontalAdvance(status) <= label->contentsRect().width());
        window.form->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
    }

    // Closing the window stops the batch: no converter is left running, and
    // the files after it never start.
    void closingTheWindowStopsTheBatch() {
        WindowFixture window;
        // The script adds its process number to pids and then uses exec, so sleep takes over that
        // same process and the number stays right for the converter itself. Sleeping for 60
        // seconds outlasts the waits below, so an earlier end must come from closing the window.
        window.installConverter(
            QByteArrayLiteral("#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/pids\"\nexec sleep 60\n"));
        loadBatch(window, {QStringLiteral("a.avi"), QStringLiteral("b.avi")});
        window.form->show();
        window.form->convert();
        const QString pidsPath = window.appFolder.filePath(QStringLiteral("pids"));
        // A new QFileInfo is made at each poll, since an existing one may go on giving a cached
        // size.
        QTRY_VERIFY(QFileInfo(pidsPath).size() > 0);
        QFile pids(pidsPath);
        QVERIFY(pids.open(QIODevice::ReadOnly));
        const int pid = pids.readAll().trimmed().toInt();
        QVERIFY(pid > 0);
        // The converter must be seen alive first; otherwise finding it gone after the close would
        // prove nothing.
        QVERIFY(!isGone(pid));

        window.form->close();
        QVERIFY(window.form->isUnloaded());
        QTRY_VERIFY_WITH_TIMEOUT(isGone(pid), 5000);
        // Leaves time for b.avi to start, in case stopping the first file were to move the batch
        // on to the next.
        QTest::qWait(300);
        // Reads the file again from its start through the handle that is already open. Each
        // converter start adds a line, so a single line means that b.avi was never begun.
        pids.seek(0);
        QCOMPARE(pids.readAll().trimmed().split('\n').size(), 1);
    }

    // The window program loads the files named on its command line.
    void commandLineFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("input"); // "<dir>" stands for the files' folder
        QTest::addColumn<QString>("errors");

        QTest::addRow("one file") << QStringList{QStringLiteral("a.mp4")}
                                  << QStringLiteral("Loaded a.mp4") << QStringLiteral("<dir>/a.mp4")
                                  << QString();
        QTest::addRow("several files")
            << QStringList{QStringLiteral("a.mp4"), QStringLiteral("b c.mkv"),
                           QStringLiteral("c.avi")}
            << QStringLiteral("Loaded 3 files") << QStringLiteral("3 files: a.mp4, b c.mkv, c.avi")
            << QString();
        // gone.avi is never created by the test. It is reported on standard error, and the count
        // and the list cover the two remaining files only.
        QTest::addRow("a missing file left out")
            << QStringList{QStringLiteral("a.mp4"), QStringLiteral("gone.avi"),
                           QStringLiteral("c.avi")}
            << QStringLiteral("Loaded 2 files") << QStringLiteral("2 files: a.mp4, c.avi")
            << QStringLiteral("trellin-media-converter: cannot load \"gone.avi\": no such file\n");
        // With nothing left to load the program still opens its window, idle and with an empty
        // input box.
        QTest::addRow("the only file missing")
            << QStringList{QStringLiteral("gone.avi")} << QStringLiteral("Idle") << QString()
            << QStringLiteral("trellin-media-converter: cannot load \"gone.avi\": no such file\n");
    }

    void commandLineFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, status);
        QFETCH(QString, input);
        QFETCH(QString, errors);

        QTemporaryDir folder;
        for (const QString &name :
             {QStringLiteral("a.mp4"), QStringLiteral("b c.mkv"), QStringLiteral("c.avi")})
            makeFile(folder, name);
        QTemporaryDir configHome;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child gets a settings folder of its own, so options from the tests in this process
        // cannot influence it.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TRELLIN_REPORT_SHOWN"), QStringLiteral("quit"));
        // Runs inside the files' folder, because the arguments are bare names to be found relative
        // to it. For a single file the window must still show the full path.
        const ProgramRun run = runProgram(
            qEnvironmentVariable("TRELLIN_BIN_DIR") + QStringLiteral("/trellin-media-converter"),
            arguments, ProgramOptions().timeout(30000).with(environment).in(folder.path()));
        // Holds for the rows with missing files too: leaving a file out is reported but does not
        // make the program fail.
        QVERIFY2(run.succeeded(), run.err.constData());
        // For several files this gives the lines "window-shown", "status: Loaded 3 files" and
        // "input: 3 files: a.mp4, b c.mkv, c.avi". The folder is filled in only now because the
        // data rows are built before the temporary folder exists.
        const QString expected =
            QStringLiteral("window-shown\nstatus: ") + status + QStringLiteral("\ninput: ") +
            QString(input).replace(QStringLiteral("<dir>"), folder.path()) + u'\n';
        QCOMPARE(QString::fromLocal8Bit(run.out), expected);
        QCOMPARE(QString::fromLocal8Bit(run.err), errors);
    }
};

TRELLIN_UI_TEST_MAIN(WindowBatchTest)
#include "tst_WindowBatch.moc"
