// Folders as the window's input: dropped or picked, loaded as a library and
// converted into the same folders below the output folder.

#include "FilesBelow.h"
#include "InputFileDialog.h"
#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// Writes the last argument, the output file, after a moment of progress.
const QByteArray progressingConverter = QByteArrayLiteral("#!/bin/sh\n"
                                                          "for last; do :; done\n"
                                                          "echo '#trellin:duration 1.000'\n"
                                                          "sleep 0.1\n"
                                                          "echo converted > \"$last\"\n");

void writeFile(const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("media");
}

// Three albums of two songs, a cover and a text, in `root`.
QStringList makeLibrary(const QString &root) {
    QStringList folders;
    for (const QString &album :
         {QStringLiteral("A/One"), QStringLiteral("A/Two"), QStringLiteral("B/Three")}) {
        folders.append(root + u'/' + album);
        writeFile(folders.last() + QStringLiteral("/01.wav"));
        writeFile(folders.last() + QStringLiteral("/02.flac"));
        writeFile(folders.last() + QStringLiteral("/cover.jpg"));
    }
    writeFile(root + QStringLiteral("/notes.txt"));
    return folders;
}

bool dropOnto(QWidget *target, const QList<QUrl> &urls) {
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint pos(100, 40);
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
}

} // namespace

class WindowLibraryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    // Three album folders dropped together load as one library, and Convert
    // writes each song into a folder named after its album.
    void droppedFoldersConvertIntoTheMirroredTree() {
        WindowFixture window;
        window.installConverter(progressingConverter);
        QTemporaryDir music;
        const QStringList albums = makeLibrary(music.path());
        QTemporaryDir out;
        window.text(2)->setText(out.path() + u'/');
        window.form->show();

        QList<QUrl> urls;
        for (const QString &album : albums)
            urls.append(QUrl::fromLocalFile(album));
        QVERIFY(dropOnto(window.form.get(), urls));
        QCOMPARE(window.text(1)->text(), QStringLiteral("3 folders, 6 files"));
        QCOMPARE(window.status(), QStringLiteral("Loaded 6 files"));
        QCOMPARE(window.form->libraryRoots(), albums);
        QCOMPARE(window.form->batchFiles().size(), 6);
        QCOMPARE(window.text(1)->toolTip(), albums.join(u'\n'));

        window.form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 20000);
        QCOMPARE(window.status(), QStringLiteral("Done"));
        QVERIFY(window.dialogs.warnings.isEmpty());
        // Each folder keeps its name, so that the three 01.wav do not meet.
        QCOMPARE(filesBelow(out.path()),
                 (QStringList{QStringLiteral("One/01.avi"), QStringLiteral("One/02.avi"),
                              QStringLiteral("Three/01.avi"), QStringLiteral("Three/02.avi"),
                              QStringLiteral("Two/01.avi"), QStringLiteral("Two/02.avi")}));
    }

    // One folder holding the albums mirrors them; two 01.wav of different
    // albums no longer meet, and a folder is counted with the files of the
    // drop's single files.
    void droppedFolderMirrorsItsAlbums() {
        WindowFixture window;
        window.installConverter(progressingConverter);
        QTemporaryDir music;
        makeLibrary(music.path());
        QTemporaryDir loose;
        const QString single = loose.filePath(QStringLiteral("single.mp3"));
        writeFile(single);
        QTemporaryDir out;
        window.text(2)->setText(out.path() + u'/');
        window.form->show();

        QVERIFY(dropOnto(window.form.get(),
                         {QUrl::fromLocalFile(music.path()), QUrl::fromLocalFile(single)}));
        QCOMPARE(window.text(1)->text(), QStringLiteral("1 folder, 7 files"));
        window.form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 20000);
        QCOMPARE(window.status(), QStringLiteral("Done"));
        QCOMPARE(filesBelow(out.path()),
                 (QStringList{QStringLiteral("A/One/01.avi"), QStringLiteral("A/One/02.avi"),
                              QStringLiteral("A/Two/01.avi"), QStringLiteral("A/Two/02.avi"),
                              QStringLiteral("B/Three/01.avi"), QStringLiteral("B/Three/02.avi"),
                              QStringLiteral("single.avi")}));
    }

    // The output folder inside the dropped folder is not read; a folder
    // without media files loads nothing; the output folder itself is refused.
    void foldersThatGiveNothingToConvert() {
        WindowFixture window;
        QTemporaryDir music;
        makeLibrary(music.path());
        const QString inside = music.filePath(QStringLiteral("Converted"));
        writeFile(inside + QStringLiteral("/old.mp3"));
        window.text(2)->setText(inside + u'/');
        QVERIFY(dropOnto(window.form.get(), {QUrl::fromLocalFile(music.path())}));
        QCOMPARE(window.text(1)->text(), QStringLiteral("1 folder, 6 files"));
        QVERIFY(!window.form->batchFiles().join(u'\n').contains(QStringLiteral("old.mp3")));

        QTemporaryDir empty;
        writeFile(empty.filePath(QStringLiteral("readme.txt")));
        QVERIFY(dropOnto(window.form.get(), {QUrl::fromLocalFile(empty.path())}));
        QCOMPARE(window.status(), QStringLiteral("No media files found"));
        QCOMPARE(window.text(1)->text(), QStringLiteral("1 folder, 6 files"));

        window.text(2)->setText(music.path() + u'/');
        QVERIFY(dropOnto(window.form.get(), {QUrl::fromLocalFile(music.path())}));
        QCOMPARE(window.dialogs.warnings.size(), 1);
        QVERIFY2(
            window.dialogs.warnings.constFirst().text.contains(QStringLiteral("output folder")),
            qPrintable(window.dialogs.warnings.constFirst().text));
    }

    // A folder picked in the input chooser loads as a library too.
    void chooserPicksAFolder() {
        WindowFixture window;
        QTemporaryDir music;
        makeLibrary(music.path());
        window.dialogs.fileListAnswers = {{music.path()}};
        window.form->browseInputFile();
        QCOMPARE(window.text(1)->text(), QStringLiteral("1 folder, 6 files"));
        QCOMPARE(window.form->libraryRoots(), QStringList{music.path()});
        // A single file afterwards is the single-file case again.
        window.chooseInput(QStringLiteral("clip.avi"));
        QVERIFY(window.form->libraryRoots().isEmpty());
        QVERIFY(window.form->batchFiles().isEmpty());
    }

    // In the real chooser, a folder selected in the list and Open take the
    // folder itself instead of going into it.
    void realChooserReturnsASelectedFolder() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Album")));
        InputFileDialog dialog(nullptr, Form1::inputDialogTitle(), dir.path(),
                               Form1::inputFileFilters(), Form1::inputFileFilters().constLast());
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
        const QModelIndex album = view->model()->index(0, 0, view->rootIndex());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(album).center());
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QPushButton *open = buttons->button(QDialogButtonBox::Open);
        QVERIFY(open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenPaths(), QStringList{dir.filePath(QStringLiteral("Album"))});
    }
};

TRELLIN_UI_TEST_MAIN(WindowLibraryTest)
#include "tst_WindowLibrary.moc"
