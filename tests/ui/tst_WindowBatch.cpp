// Several input files at once: chosen, dropped or given on the command line,
// and converted one after another as a batch.

#include "ProgramRun.h"
#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QDir>
#include <QProcessEnvironment>

namespace {

QString makeFile(const QTemporaryDir &folder, const QString &name) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("media");
    return path;
}

} // namespace

class WindowBatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        failOnUnexpectedWarnings();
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
        QCOMPARE(window.text(1)->text(), QStringLiteral("3 files: a.mp4, b.mkv, c.avi"));
        QCOMPARE(window.status(), QStringLiteral("Loaded 3 files"));
        // The input box stays closed to typing.
        QVERIFY(window.text(1)->isReadOnly());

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
        QTest::addRow("a missing file left out")
            << QStringList{QStringLiteral("a.mp4"), QStringLiteral("gone.avi"),
                           QStringLiteral("c.avi")}
            << QStringLiteral("Loaded 2 files") << QStringLiteral("2 files: a.mp4, c.avi")
            << QStringLiteral("trellin-media-converter: cannot load \"gone.avi\": no such file\n");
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
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TRELLIN_REPORT_SHOWN"), QStringLiteral("quit"));
        const ProgramRun run = runProgram(
            qEnvironmentVariable("TRELLIN_BIN_DIR") + QStringLiteral("/trellin-media-converter"),
            arguments, ProgramOptions().timeout(30000).with(environment).in(folder.path()));
        QVERIFY2(run.succeeded(), run.err.constData());
        const QString expected =
            QStringLiteral("window-shown\nstatus: ") + status + QStringLiteral("\ninput: ") +
            QString(input).replace(QStringLiteral("<dir>"), folder.path()) + u'\n';
        QCOMPARE(QString::fromLocal8Bit(run.out), expected);
        QCOMPARE(QString::fromLocal8Bit(run.err), errors);
    }
};

TRELLIN_UI_TEST_MAIN(WindowBatchTest)
#include "tst_WindowBatch.moc"
