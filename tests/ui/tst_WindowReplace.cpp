// Before a conversion would replace an existing output file the window asks,
// through its dialog service: for one file Replace, Keep both or Cancel, for
// a batch Replace all, Keep both, Skip them or Cancel.

#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QDir>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to both
// converted and usersOwn, neither of which is empty.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because QVERIFY expands to a plain return. A failure here is recorded but leaves
// only this helper, and the calling test goes on. The QFile closes at the end of the scope, so the
// bytes are on disk before a conversion starts.
void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Must match, byte for byte, what the script below prints. printf adds no line end, so there is
// none here either.
const QByteArray converted = QByteArrayLiteral("converted media");

// Writes that into the file it is told to write, at once.
const QByteArray quickWritingConverter =
    QByteArrayLiteral("#!/bin/sh\nfor last; do :; done\nprintf 'converted media' > \"$last\"\n");
// Differs from the converter's output, so the content of a file tells whether it was overwritten
// or left alone.
const QByteArray usersOwn = QByteArrayLiteral("the user's own file");

// A window that converts into a fresh "Converted" folder with "MP3 Sound
// (MP3)" and a quick stand-in converter that writes its output.
struct ReplaceWindow : WindowFixture {
    // The order matters: the folder has to exist and the scripted folder answer has to be in place
    // before browseOutputFolder() asks for it.
    ReplaceWindow() {
        installConverter(quickWritingConverter);
        QDir(appFolder.path()).mkpath(QStringLiteral("out/Converted"));
        dialogs.folderAnswers = {output(QString())};
        form->browseOutputFolder();
        // findText() gives -1 for a text that is no entry, and setCurrentIndex(-1) would leave no
        // profile selected.
        combo(1)->setCurrentIndex(combo(1)->findText(QStringLiteral("MP3 Sound (MP3)")));
    }
    // An empty name gives the folder itself with a trailing slash, which the constructor and
    // outputs() rely on.
    QString output(const QString &name) const {
        return appFolder.filePath(QStringLiteral("out/Converted/") + name);
    }
    // Sorted by name, so the expected lists have to be in that order too: "a (2).mp3" comes before
    // "a.mp3" because a blank sorts before a dot.
    QStringList outputs() const {
        return QDir(output(QString())).entryList(QDir::Files, QDir::Name);
    }
    // The wait keeps the event loop running, so the converter's end can be noticed. After a Cancel
    // nothing is running and the wait ends at once. A timeout fails the test but returns only from
    // this helper.
    void convertToTheEnd() {
        form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isConverting(), 15000);
    }
};

} // namespace

// Each test puts the user's files in the output folder and scripts the answer first, then
// converts, then checks the question asked, the folder's listing, the content and the status line.
// The answer passes through the data tables as an int and is cast back to ReplaceAnswer.
class WindowReplaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so options stored by one window do not
    // reach the next.
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    void oneFile_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QByteArray>("holidayHolds");
        QTest::addRow("replace") << int(ReplaceAnswer::Replace)
                                 << QStringList{QStringLiteral("holiday.mp3")} << converted;
        // The user's file keeps its name and content; the new output takes the numbered name.
        QTest::addRow("keep both")
            << int(ReplaceAnswer::KeepBoth)
            << QStringList{QStringLiteral("holiday (2).mp3"), QStringLiteral("holiday.mp3")}
            << usersOwn;
        // The content is the same as for "keep both", so the listing is what shows that no second
        // file was made.
        QTest::addRow("cancel") << int(ReplaceAnswer::Cancel)
                                << QStringList{QStringLiteral("holiday.mp3")} << usersOwn;
    }
    void oneFile() {
        QFETCH(int, answer);
        QFETCH(QStringList, outputs);
        QFETCH(QByteArray, holidayHolds);
        ReplaceWindow window;
        window.chooseInput(QStringLiteral("holiday.avi"));
        writeFile(window.output(QStringLiteral("holiday.mp3")), usersOwn);
        window.dialogs.replaceAnswers = {ReplaceAnswer(answer)};

        window.convertToTheEnd();
        // Checked before constFirst(), which must not be called on an empty list; QCOMPARE leaves
        // the test when it fails.
        QCOMPARE(window.dialogs.replaceQuestions.size(), 1);
        const ReplaceQuestion &asked = window.dialogs.replaceQuestions.constFirst();
        // The question names the folder by its last part, not by its full path.
        QCOMPARE(asked.text(),
                 QStringLiteral("holiday.mp3 already exists in Converted. Replace it?"));
        // A single file has no "Skip them" button, which is why the table has no row for Skip.
        QCOMPARE(asked.buttonCaptions(),
                 (QStringList{QStringLiteral("Replace"), QStringLiteral("Keep both"),
                              QStringLiteral("Cancel")}));
        QCOMPARE(window.outputs(), outputs);
        QCOMPARE(contentOf(window.output(QStringLiteral("holiday.mp3"))), holidayHolds);
        if (ReplaceAnswer(answer) == ReplaceAnswer::Cancel) {
            // Nothing started: the line still shows the loaded file.
            QCOMPARE(window.status(), QStringLiteral("Loaded holiday.avi"));
            QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
            QVERIFY(window.button(QStringLiteral("Command2"))->Enabled());
        } else {
            QCOMPARE(window.status(), QStringLiteral("Done"));
            // The first name in the sorted list is the file just written: "holiday (2).mp3" for
            // Keep both, and the sole entry "holiday.mp3" for Replace.
            QCOMPARE(window.form->resultFiles(), QStringList{window.output(outputs.constFirst())});
        }
    }

    // No question where nothing would be replaced.
    void newFileAsksNothing() {
        ReplaceWindow window;
        window.chooseInput(QStringLiteral("holiday.avi"));
        window.convertToTheEnd();
        QVERIFY(window.dialogs.replaceQuestions.isEmpty());
        QCOMPARE(window.outputs(), QStringList{QStringLiteral("holiday.mp3")});
    }

    void batch_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QString>("status");
        QTest::addRow("replace all")
            << int(ReplaceAnswer::Replace)
            << QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3"),
                           QStringLiteral("c.mp3")}
            << QStringLiteral("Done");
        // b.mp3 has no clash and keeps its plain name, so two files of the user and three new ones
        // make five.
        QTest::addRow("keep both")
            << int(ReplaceAnswer::KeepBoth)
            << QStringList{QStringLiteral("a (2).mp3"), QStringLiteral("a.mp3"),
                           QStringLiteral("b.mp3"), QStringLiteral("c (2).mp3"),
                           QStringLiteral("c.mp3")}
            << QStringLiteral("Done");
        // The listing equals that of "replace all"; the status and the content of a.mp3 tell the
        // two apart. Of three inputs two clash, which leaves one converted and two skipped.
        QTest::addRow("skip them") << int(ReplaceAnswer::Skip)
                                   << QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3"),
                                                  QStringLiteral("c.mp3")}
                                   << QStringLiteral("Done: 1 converted, 2 skipped");
        // Cancel stops the whole batch, so b.mp3 is not made although nothing stood in its way.
        QTest::addRow("cancel") << int(ReplaceAnswer::Cancel)
                                << QStringList{QStringLiteral("a.mp3"), QStringLiteral("c.mp3")}
                                << QStringLiteral("Loaded 3 files");
    }
    // a.mp3 and c.mp3 exist; b.mp3 does not.
    void batch() {
        QFETCH(int, answer);
        QFETCH(QStringList, outputs);
        QFETCH(QString, status);
        ReplaceWindow window;
        QStringList inputs;
        for (const QString &name :
             {QStringLiteral("a.avi"), QStringLiteral("b.avi"), QStringLiteral("c.avi")})
            inputs.append(window.chooseInput(name));
        // Hands over the three paths collected from chooseInput() as one batch.
        window.form->setInputFiles(inputs);
        writeFile(window.output(QStringLiteral("a.mp3")), usersOwn);
        writeFile(window.output(QStringLiteral("c.mp3")), usersOwn);
        window.dialogs.replaceAnswers = {ReplaceAnswer(answer)};

        window.convertToTheEnd();
        // Two files clash, yet there is one question for the whole batch.
        QCOMPARE(window.dialogs.replaceQuestions.size(), 1);
        const ReplaceQuestion &asked = window.dialogs.replaceQuestions.constFirst();
        QVERIFY(asked.batch);
        // Lists just the clashing outputs, so b.mp3 must not appear.
        QCOMPARE(asked.fileNames, (QStringList{QStringLiteral("a.mp3"), QStringLiteral("c.mp3")}));
        QCOMPARE(asked.text(), QStringLiteral("These 2 output files already exist in "
                                              "Converted:\n\na.mp3\nc.mp3\n\nReplace them?"));
        QCOMPARE(asked.buttonCaptions(),
                 (QStringList{QStringLiteral("Replace all"), QStringLiteral("Keep both"),
                              QStringLiteral("Skip them"), QStringLiteral("Cancel")}));
        QCOMPARE(window.outputs(), outputs);
        QCOMPARE(window.status(), status);
        // Replace is the one answer that changes a.mp3; the other three rows expect the user's
        // bytes.
        const bool replaced = ReplaceAnswer(answer) == ReplaceAnswer::Replace;
        QCOMPARE(contentOf(window.output(QStringLiteral("a.mp3"))),
                 replaced ? converted : usersOwn);
    }
};

TRELLIN_UI_TEST_MAIN(WindowReplaceTest)
#include "tst_WindowReplace.moc"
