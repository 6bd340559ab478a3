// The real input chooser, driven as a user would: the filters it shows,
// the files each one lists, and a typed name of a file not made yet.

#include "Form1.h"
#include "InputFileDialog.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Leaves an empty file behind, closed when the QFile goes out of scope. A failed open is recorded
// as a test failure, but QVERIFY returns from this helper only, so the calling test runs on.
void makeFile(const QTemporaryDir &dir, const QString &name) {
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The names in the dialog's file list, sorted.
QStringList listedFiles(const QFileDialog &dialog) {
    // QFileDialog gives its inner list this object name when Qt draws the dialog itself; a native
    // dialog would have no such child and the pointer would be null.
    const auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
    QStringList names;
    // The model covers the file system as a tree, so rows are counted and read under the view's
    // root index, which is the folder on show.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
    // The default sort is case-sensitive and puts capitals first, so "README" comes before
    // "clip.flv"; the expected lists must be written in that order.
    names.sort();
    return names;
}

// Shows the dialog on the screen, as exec() would.
bool showOnScreen(QFileDialog &dialog) {
    // The offscreen test screen cannot hand size hints to a window manager.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    // Unlike exec(), show() returns at once and leaves the test free to drive the dialog. The
    // expected message has to be announced before this call, and the test fails if it never comes.
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
}

} // namespace

class InputFileDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // The user sees "All media files" first, then the classic filters
    // exactly as they are named.
    void showsTheFiltersAsNamed() {
        InputFileDialog dialog(nullptr, Form1::inputDialogTitle(), QString(),
                               Form1::inputFileFilters(), Form1::mediaFilesFilter());
        const auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown.append(types->itemText(i));
        // The sizes are compared first because constFirst() needs a list that is not empty.
        QCOMPARE(shown.size(), Form1::inputFileFilters().size());
        QCOMPARE(shown.constFirst(), QStringLiteral("All media files"));
        QCOMPARE(shown.mid(1), Form1::inputFileFilters().mid(1));
        QCOMPARE(types->currentText(), QStringLiteral("All media files"));
        // The active filter is compared with the full filter string, whereas the combo box above
        // is compared with the text the user reads.
        QCOMPARE(dialog.activeFilter(), Form1::mediaFilesFilter());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select File To Convert"));
    }

    void filterListsItsFiles_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        // Holds the same names that filterListsItsFiles() creates, in sorted order; a file added
        // in one place must be added in the other.
        const QStringList everyFile{QStringLiteral("HOLIDAY.MP4"), QStringLiteral("README"),
                                    QStringLiteral("clip.flv"),    QStringLiteral("list.m3u8"),
                                    QStringLiteral("notes.txt"),   QStringLiteral("song.mp3"),
                                    QStringLiteral("take.mkv"),    QStringLiteral("take.webm.part"),
                                    QStringLiteral("voice.opus")};
        // "HOLIDAY.MP4" must be listed despite its capitals, while "list.m3u8" and
        // "take.webm.part" must stay out.
        QTest::addRow("all media files, in any case, no playlists")
            << Form1::mediaFilesFilter()
            << QStringList{QStringLiteral("HOLIDAY.MP4"), QStringLiteral("clip.flv"),
                           QStringLiteral("song.mp3"), QStringLiteral("take.mkv"),
                           QStringLiteral("voice.opus")};
        // Read as a plain wildcard, "*.*" would demand a dot, yet this row expects "README" as
        // well.
        QTest::addRow("all files, with or without a dot") << "All Files (*.*)" << everyFile;
        QTest::addRow("one type") << "FLV (*.flv)" << QStringList{QStringLiteral("clip.flv")};
        // The second star takes the ".part" in "take.webm.part", which a pattern of "*.webm" would
        // miss.
        QTest::addRow("pattern with a tail")
            << "WebM (*.webm*)" << QStringList{QStringLiteral("take.webm.part")};
    }

    void filterListsItsFiles() {
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        for (const char *name : {"HOLIDAY.MP4", "README", "clip.flv", "list.m3u8", "notes.txt",
                                 "song.mp3", "take.mkv", "take.webm.part", "voice.opus"})
            makeFile(dir, QString::fromLatin1(name));
        InputFileDialog dialog(nullptr, Form1::inputDialogTitle(), dir.path(),
                               Form1::inputFileFilters(), filter);
        QVERIFY(showOnScreen(dialog));
        // The file system model fills in the background, so the list may still be empty or partial
        // just after the window appears; the comparison is repeated until it holds or times out.
        QTRY_COMPARE(listedFiles(dialog), listed);
        QCOMPARE(dialog.activeFilter(), filter);
    }

    // The chooser opens where the last choice was, with that file selected,
    // and returns a file without a dot like any other.
    void returnsTheChosenFile() {
        QTemporaryDir dir;
        makeFile(dir, QStringLiteral("README"));
        const QString chosen = dir.filePath(QStringLiteral("README"));
        // The start path is a file here, not a folder as in the other tests.
        InputFileDialog dialog(nullptr, Form1::inputDialogTitle(), chosen,
                               Form1::inputFileFilters(), QStringLiteral("All Files (*.*)"));
        QVERIFY(showOnScreen(dialog));
        // Checked before anything is accepted, so the path can only come from the preselection.
        QCOMPARE(dialog.chosenPath(), chosen);
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object. Dialog and test share a thread, so the call is direct and the result is set
        // when it returns.
        QMetaObject::invokeMethod(&dialog, "accept");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenPath(), chosen);
    }

    void acceptsTheNameOfAFileNotMadeYet() {
        QTemporaryDir dir;
        InputFileDialog dialog(nullptr, Form1::inputDialogTitle(), dir.path(),
                               Form1::inputFileFilters(), QStringLiteral("FLV (*.flv)"));
        QVERIFY(showOnScreen(dialog));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // The keys go to the name field itself, and Return then accepts the dialog as it would for
        // a user.
        QTest::keyClicks(name, QStringLiteral("recording.flv"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenPath(), dir.filePath(QStringLiteral("recording.flv")));
        // The chooser only hands back a path; accepting it must not create the file.
        QVERIFY(!QFile::exists(dialog.chosenPath()));
    }

    void picksSeveralFiles() {
        QTemporaryDir dir;
        makeFile(dir, QStringLiteral("a.flv"));
        makeFile(dir, QStringLiteral("b.flv"));
        InputFileDialog dialog(nullptr, Form1::inputDialogTitle(), dir.path(),
                               Form1::inputFileFilters(), QStringLiteral("FLV (*.flv)"));
        QVERIFY(showOnScreen(dialog));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // QFileDialog takes several names when each stands in double quotes with a space between
        // them. The raw string keeps those quotes, so the field holds "a.flv" "b.flv".
        name->setText(QStringLiteral(R"("a.flv" "b.flv")"));
        QMetaObject::invokeMethod(&dialog, "accept");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Bare names come back as full paths in the start folder, in the order they were typed.
        QCOMPARE(dialog.chosenPaths(), QStringList({dir.filePath(QStringLiteral("a.flv")),
                                                    dir.filePath(QStringLiteral("b.flv"))}));
    }
};

TRELLIN_UI_TEST_MAIN(InputFileDialogTest)
#include "tst_InputFileDialog.moc"
