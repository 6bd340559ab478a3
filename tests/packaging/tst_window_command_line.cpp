/*
 * Tests how the window program reads its arguments and which of the named files it loads at the
 * start. Parsing works on the words alone and gives an action, a list of files and an error text;
 * the named files need not exist. Choosing the start files is tried against real files in a
 * temporary folder and gives absolute paths to load plus notes on what was left out. Lists are
 * compared whole, so their order counts as well as their content.
 */
#include "StartFiles.h"
#include "StrictWarnings.h"
#include "WindowCommandLine.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Action = WindowCommandLine::Action;

// The window program's command line and the file it starts with.
class WindowCommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // The rows fix the precedence of the actions: help comes before a refusal and before the
    // version, whatever the order of the words. The error text stays empty unless the action is
    // Refuse.
    void parses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("error");

        QTest::addRow("nothing") << QStringList() << Action::OpenWindow << QStringList()
                                 << QString();
        QTest::addRow("files") << QStringList{u"a.mp4"_s, u"b c.mkv"_s} << Action::OpenWindow
                               << QStringList{u"a.mp4"_s, u"b c.mkv"_s} << QString();
        // File names are still collected when the action will not open a window.
        QTest::addRow("help") << QStringList{u"a.mp4"_s, u"--help"_s} << Action::ShowHelp
                              << QStringList{u"a.mp4"_s} << QString();
        QTest::addRow("short help")
            << QStringList{u"-h"_s} << Action::ShowHelp << QStringList() << QString();
        QTest::addRow("version") << QStringList{u"--version"_s} << Action::ShowVersion
                                 << QStringList() << QString();
        QTest::addRow("help wins over version") << QStringList{u"--version"_s, u"--help"_s}
                                                << Action::ShowHelp << QStringList() << QString();
        QTest::addRow("help wins over an unknown option")
            << QStringList{u"--bogus"_s, u"--help"_s} << Action::ShowHelp << QStringList()
            << QString();
        // Only the first unknown option is reported: "--bogus" is named and "-x" is not. The file
        // before them stays in the list.
        QTest::addRow("unknown option")
            << QStringList{u"a.mp4"_s, u"--bogus"_s, u"-x"_s} << Action::Refuse
            << QStringList{u"a.mp4"_s} << u"unknown option '--bogus'"_s;
        // The double dash is dropped, and the words behind it are file names even if they look
        // like options. That makes "--help" a file here and leaves the action at OpenWindow.
        QTest::addRow("files after --")
            << QStringList{u"--"_s, u"--help"_s, u"-x.mp4"_s} << Action::OpenWindow
            << QStringList{u"--help"_s, u"-x.mp4"_s} << QString();
        QTest::addRow("a lone dash is a name")
            << QStringList{u"-"_s} << Action::OpenWindow << QStringList{u"-"_s} << QString();
    }

    void parses() {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QStringList, files);
        QFETCH(QString, error);
        const WindowCommandLine commandLine = WindowCommandLine::parse(arguments);
        QCOMPARE(commandLine.action(), action);
        QCOMPARE(commandLine.files(), files);
        QCOMPARE(commandLine.errorText(), error);
    }

    void helpNamesEveryOption() {
        const QString help = WindowCommandLine::helpText();
        QVERIFY(help.startsWith(u"Usage: trellin-media-converter "_s));
        QVERIFY(help.contains(u"-h, --help"_s));
        QVERIFY(help.contains(u"--version"_s));
        // The text carries its own line end. A new version number has to be entered here as well.
        QCOMPARE(WindowCommandLine::versionText(), u"trellin-media-converter 1.0\n"_s);
    }

    void choosesTheStartFiles_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("loaded"); // relative to the folder
        QTest::addColumn<QStringList>("notes");

        QTest::addRow("none") << QStringList() << QStringList() << QStringList();
        QTest::addRow("one") << QStringList{u"clip.avi"_s} << QStringList{u"clip.avi"_s}
                             << QStringList();
        QTest::addRow("several, in their order")
            << QStringList{u"song.mp3"_s, u"clip.avi"_s, u"sub/other.mkv"_s}
            << QStringList{u"song.mp3"_s, u"clip.avi"_s, u"sub/other.mkv"_s} << QStringList();
        // Each name left out gives one note, in the order of the arguments, while the usable files
        // keep their own order. A missing file and a folder get different reasons.
        QTest::addRow("missing and folders are left out")
            << QStringList{u"gone.avi"_s, u"clip.avi"_s, u"sub"_s, u"song.mp3"_s}
            << QStringList{u"clip.avi"_s, u"song.mp3"_s}
            << QStringList{u"cannot load \"gone.avi\": no such file"_s,
                           u"cannot load \"sub\": not a file"_s};
        QTest::addRow("nothing usable") << QStringList{u"sub"_s} << QStringList()
                                        << QStringList{u"cannot load \"sub\": not a file"_s};
        // A name with a place marker of Qt's arg() is printed as it is.
        QTest::addRow("percent in the name")
            << QStringList{u"100%1%2.avi"_s, u"gone%1.avi"_s} << QStringList{u"100%1%2.avi"_s}
            << QStringList{u"cannot load \"gone%1.avi\": no such file"_s};
    }

    void choosesTheStartFiles() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, notes);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        // The folder has two uses: it is an argument that must be refused, and it holds other.mkv.
        // It has to exist before the loop below, because opening a file for writing does not
        // create its folder.
        QVERIFY(dir.mkdir(u"sub"_s));
        for (const QString &name :
             {u"clip.avi"_s, u"song.mp3"_s, u"100%1%2.avi"_s, u"sub/other.mkv"_s}) {
            // Opening for writing creates an empty file, which is enough: the files need only
            // exist to be chosen.
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The names in the table are relative, so the choice has to be made from inside the
        // temporary folder. The old folder is restored before the comparisons, because a failed
        // comparison leaves the function at once and later rows would then start in a folder that
        // has been deleted.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        const StartFiles start = chooseStartFiles(files);
        QDir::setCurrent(previous);

        // The window, like the input chooser, gets absolute paths.
        QStringList expected;
        // Joins the temporary folder's absolute path with the relative name, subfolder included.
        for (const QString &name : loaded)
            expected.append(dir.filePath(name));
        QCOMPARE(start.paths, expected);
        QCOMPARE(start.notes, notes);
    }
};

QTEST_GUILESS_MAIN(WindowCommandLineTest)
#include "tst_window_command_line.moc"
