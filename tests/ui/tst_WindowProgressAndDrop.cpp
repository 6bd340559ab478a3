// The progress bar and the converter's notices beside the status line, and
// dropping files and folders onto the window.

#include "AVC.h"
#include "MediaDrop.h"
#include "ProgressEstimator.h"
#include "ProgressPanel.h"
#include "RunNotices.h"
#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

namespace {

// How far a simulated drag got. A refusal ends the drag at that stage and the later flags keep
// their initial false, so a true dropAccepted means that the enter and the move were accepted as
// well.
struct DropOutcome {
    bool enterAccepted = false;
    bool moveAccepted = false;
    bool dropAccepted = false;
};

// Drags `mime` onto `target` at `pos` (target coordinates) and drops it, the
// way the platform delivers a drag.
DropOutcome dragAndDrop(QWidget *target, const QMimeData &mime, const QPoint &pos) {
    DropOutcome outcome;
    // The drag offers copy, move and link together, as a file manager may, and leaves the choice
    // to the target. The bare drops sent further down offer copy alone.
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime,
                          Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and returns after the handlers have run, so the answer can be
    // read on the next line, and the event and its data only have to live through this function.
    QCoreApplication::sendEvent(target, &enter);
    outcome.enterAccepted = enter.isAccepted();
    // A widget that refuses the enter gets no moves and no drop from the platform, so the helper
    // stops here too. Sending them anyway would test a sequence that a user cannot cause.
    if (!outcome.enterAccepted)
        return outcome;
    QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime,
                        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    outcome.moveAccepted = move.isAccepted();
    if (!outcome.moveAccepted)
        return outcome;
    QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    outcome.dropAccepted = drop.isAccepted();
    return outcome;
}

// The caller owns the result and has to delete it; the tests here put it into a unique_ptr.
// QMimeData is a QObject and cannot be copied, hence the pointer.
QMimeData *urlsMime(const QList<QUrl> &urls) {
    auto *mime = new QMimeData;
    mime->setUrls(urls);
    return mime;
}

// What the status bar says to assistive technology; it is announced with
// every text the line shows.
QString spokenStatus(QWidget *statusLine) {
    return QAccessible::queryAccessibleInterface(statusLine)->text(QAccessible::Name);
}

// QVERIFY leaves only this helper when the file cannot be opened: the failure is recorded, but the
// calling test goes on. The file is closed on return, so its content is on disk before the caller
// uses the path.
void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Tests that need a window build their own fixture, so no input, batch or run passes from one to
// the next. Runs use small converter scripts: one that ends by itself where the result matters, an
// endless one where the test must act in the middle of a run. A test that starts the endless one
// has to cancel it and wait for the end. Drops go through dragAndDrop, which sends the events
// directly and needs no real pointer.
class WindowProgressAndDropTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a row cannot
    // depend on options left by the row before it.
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    // Progress.

    void progressFollowsTheConverter() {
        WindowFixture window;
        window.installConverter(succeedingConverter);
        window.chooseInput();
        window.form->show();
        auto *progress = window.form->findChild<ProgressPanel *>();
        QVERIFY(progress->isHidden());

        // Both lists are declared before the watcher because the lambda below holds references to
        // them. Locals are destroyed in reverse order, so the watcher goes first and takes the
        // connection with it, before the lists are gone.
        QList<int> percents;
        QStringList statusWhileProgressing;
        QObject watcher;
        // Connected before convert(), so that the first report is not missed. Slots run in the
        // order of their connection, so this one, made after the window was built, finds the panel
        // already updated for the same report.
        connect(window.form->job(), &AVC::Progress, &watcher, [&](int percent, int) {
            QVERIFY(progress->isVisible());
            QCOMPARE(progress->percent(), percent);
            // A failed check above leaves the lambda early, so a percentage is noted only if the
            // panel was visible and showed the same value.
            percents.append(percent);
            statusWhileProgressing.append(window.status());
        });
        window.form->convert();
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Done"), 15000);
        // Checked without waiting: the panel has to be gone by the time the status line reads
        // Done.
        QVERIFY(progress->isHidden());
        // A value from the middle shows that progress arrives during the run and not only at its
        // end. It also proves that the list is not empty, which constLast() below requires.
        QVERIFY2(percents.contains(50), qPrintable(QString::number(percents.size())));
        QCOMPARE(percents.constLast(), 100);
        // The status line keeps its own texts: the one it had, then the animation.
        for (const QString &status : statusWhileProgressing)
            QVERIFY2(status == QStringLiteral("Loaded clip.avi") ||
                         status.startsWith(QStringLiteral("Please wait while converting media .")),
                     qPrintable(status));
    }

    void progressPanelShowsPercentAndTimeLeft() {
        WindowFixture window;
        // This converter does not end by itself, so the run stays open while the test sends
        // reports of its own with chosen numbers.
        window.installConverter(endlessConverter);
        window.chooseInput();
        window.form->show();
        auto *progress = window.form->findChild<ProgressPanel *>();
        window.form->convert();
        QVERIFY(window.form->isConverting());

        // The signal is emitted from outside in place of the converter's output. 75 seconds are
        // one minute and 15 seconds, hence "1:15 left".
        Q_EMIT window.form->job()->Progress(37, 75);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->percent(), 37);
        QCOMPARE(progress->timeLeftText(), QStringLiteral("1:15 left"));
        // A time of -1 means unknown. The percentage still moves on, and the text of the report
        // before must be cleared, not left standing.
        Q_EMIT window.form->job()->Progress(38, -1);
        QCOMPARE(progress->percent(), 38);
        QCOMPARE(progress->timeLeftText(), QString());

        // Cancelling does not end the run at once, so the test waits for isConverting() to turn
        // false before it looks at the panel and the status.
        window.form->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        QVERIFY(progress->isHidden());
        QCOMPARE(window.status(), QStringLiteral("Conversion cancelled"));
    }

    // A report that comes while no run is open must neither bring up the panel nor touch the
    // status text.
    void progressIsIgnoredWhileIdle() {
        WindowFixture window;
        window.form->show();
        Q_EMIT window.form->job()->Progress(50, 10);
        QVERIFY(window.form->findChild<ProgressPanel *>()->isHidden());
        QCOMPARE(window.status(), QStringLiteral("Idle"));
    }

    void progressSitsRightOfTheStatusLine() {
        WindowFixture window;
        auto *progress = window.form->findChild<ProgressPanel *>();
        const QRect status = window.control<QLabel>(QStringLiteral("Label9"))->geometry();
        // QRect::right() is the last column inside the rectangle, not the one after it. With the
        // status line at x 8 and 273 wide it is 8 + 273 - 1 = 280, so the panel has to start at
        // 281 or further right.
        QVERIFY(progress->geometry().left() > status.right());
        QVERIFY(progress->geometry().right() < window.form->width());
        QVERIFY(progress->geometry().bottom() < window.form->height());
        QCOMPARE(progress->geometry().top(), status.top());
        QCOMPARE(status, QRect(8, 504, 273, 25));
    }

    // The rows cover the changes of format. 605 seconds are 10 * 60 + 5, "10:05"; 3723 are 3600 +
    // 2 * 60 + 3, "1:02:03", where the minutes get a leading zero because hours stand before them.
    // Zero is a known time and gives a text, unlike -1.
    void timeLeftTexts_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addRow("unknown") << -1 << QString();
        QTest::addRow("none") << 0 << "0:00 left";
        QTest::addRow("seconds") << 9 << "0:09 left";
        QTest::addRow("minutes") << 605 << "10:05 left";
        QTest::addRow("hours") << 3723 << "1:02:03 left";
    }

    void timeLeftTexts() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ProgressEstimator::timeLeftText(seconds), text);
    }

    // Notices.

    // A substituted encoder is said beside the status line, which keeps its
    // own words, and with the end of the run to a screen reader; it goes
    // when another input is loaded, and a run without notices shows none.
    void noticesShowBesideTheStatusLine() {
        WindowFixture window;
        window.installConverter(noticingConverter);
        window.chooseInput();
        window.form->show();
        auto *notices = window.form->findChild<RunNotices *>();
        auto *status = window.control<QLabel>(QStringLiteral("Label9"));
        QVERIFY(notices->isHidden());
        QStringList statusWhileRunning;
        QObject watcher;
        // As in the progress test, the watcher is declared after the list it fills, so the
        // connection ends before the list does.
        connect(window.form->job(), &AVC::Converting, &watcher,
                [&] { statusWhileRunning.append(window.status()); });

        window.form->convert();
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Done"), 15000);
        QCOMPARE(window.form->runNotices(), QStringList{substitutionNotice});
        QVERIFY(notices->isVisible());
        // Only the beginning of the visible text is compared. The tooltip and the accessible
        // description have to carry the notice in full.
        QVERIFY2(notices->text().startsWith(QStringLiteral("\u26a0 This FFmpeg has no libx264")),
                 qPrintable(notices->text()));
        QCOMPARE(notices->toolTip(), substitutionNotice);
        QCOMPARE(notices->accessibleDescription(), substitutionNotice);
        QVERIFY(notices->geometry().left() > status->geometry().right());
        QVERIFY(notices->geometry().right() < window.form->width());
        for (const QString &text : statusWhileRunning)
            QVERIFY2(text == QStringLiteral("Loaded clip.avi") ||
                         text.startsWith(QStringLiteral("Please wait while converting media .")),
                     qPrintable(text));
        // The spoken name is the status text, a line break and then the notice, while the visible
        // status remains plain "Done".
        QCOMPARE(spokenStatus(status), QStringLiteral("Done\n") + substitutionNotice);

        // Loading an input is enough to clear the notice, from the window and from the spoken
        // text; no new run is needed.
        window.chooseInput(QStringLiteral("next.avi"));
        QVERIFY(notices->isHidden());
        QCOMPARE(spokenStatus(status), QStringLiteral("Loaded next.avi"));

        // The second run uses a converter without notices, so the list kept by the form must be
        // empty again and not still hold the entry of the first run.
        window.installConverter(succeedingConverter);
        window.form->convert();
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Done"), 15000);
        QVERIFY(notices->isHidden());
        QCOMPARE(window.form->runNotices(), QStringList());
        QCOMPARE(spokenStatus(status), QStringLiteral("Done"));
    }

    // Drag and drop.

    void droppedMediaFileBecomesTheInput() {
        WindowFixture window;
        // An endless run leaves time to look at the job's arguments while it is still working.
        window.installConverter(endlessConverter);
        const QString clip = window.appFolder.filePath(QStringLiteral("my movie.mov"));
        writeFile(clip, "media");
        std::unique_ptr<QMimeData> mime(urlsMime({QUrl::fromLocalFile(clip)}));

        const DropOutcome outcome = dragAndDrop(window.form.get(), *mime, QPoint(100, 40));
        QVERIFY(outcome.dropAccepted);
        QCOMPARE(window.text(1)->text(), clip);
        QCOMPARE(window.status(), QStringLiteral("Loaded my movie.mov"));
        QCOMPARE(window.form->inputFileTitle(), QStringLiteral("my movie.mov"));

        // The request names its output after the dropped file.
        window.form->convert();
        QVERIFY(window.form->job()->isRunning());
        // The last argument is the output file: the output box's text with the title joined
        // directly to it, "my movie.mov" becoming "my movie.avi". The box's text therefore has to
        // end with a separator.
        QCOMPARE(window.form->job()->converterArguments(true).constLast(),
                 window.text(2)->text() + QStringLiteral("my movie.avi"));
        window.form->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
    }

    void droppedMediaFilesBecomeABatch() {
        WindowFixture window;
        QStringList clips;
        for (const QString &name :
             {QStringLiteral("a.avi"), QStringLiteral("b c.mp3"), QStringLiteral("c.webm")}) {
            // One name holds a space, so that splitting a path or the summary at spaces would show
            // up.
            clips.append(window.appFolder.filePath(name));
            writeFile(clips.constLast(), "media");
        }
        std::unique_ptr<QMimeData> mime(
            urlsMime({QUrl::fromLocalFile(clips[0]), QUrl::fromLocalFile(clips[1]),
                      QUrl::fromLocalFile(clips[2])}));
        QVERIFY(dragAndDrop(window.form.get(), *mime, QPoint(100, 40)).dropAccepted);
        // The batch keeps the order of the drop. The input box shows only a summary with the bare
        // names, and the full paths are in the tooltip, one to a line.
        QCOMPARE(window.form->batchFiles(), clips);
        QCOMPARE(window.text(1)->text(), QStringLiteral("3 files: a.avi, b c.mp3, c.webm"));
        QCOMPARE(window.text(1)->toolTip(), clips.join(u'\n'));
        QCOMPARE(window.status(), QStringLiteral("Loaded 3 files"));

        // One file dropped afterwards is the one input again.
        std::unique_ptr<QMimeData> one(urlsMime({QUrl::fromLocalFile(clips[1])}));
        QVERIFY(dragAndDrop(window.form.get(), *one, QPoint(100, 40)).dropAccepted);
        // One file is not kept as a batch of one: the list is empty, and the tooltip with the
        // three paths has to be cleared as well.
        QVERIFY(window.form->batchFiles().isEmpty());
        QCOMPARE(window.text(1)->text(), clips[1]);
        QCOMPARE(window.text(1)->toolTip(), QString());
        QCOMPARE(window.status(), QStringLiteral("Loaded b c.mp3"));
        QCOMPARE(window.form->inputFileTitle(), QStringLiteral("b c.mp3"));
    }

    // The same file twice is one file, loaded as a single input.
    void droppedRepeatsAreOneFile() {
        WindowFixture window;
        const QString clip = window.appFolder.filePath(QStringLiteral("a.avi"));
        writeFile(clip, "media");
        // The second address names the same file by way of "/./", so comparing the paths as plain
        // strings would count two files and make a batch.
        std::unique_ptr<QMimeData> mime(
            urlsMime({QUrl::fromLocalFile(clip),
                      QUrl::fromLocalFile(window.appFolder.path() + QStringLiteral("/./a.avi"))}));
        QVERIFY(dragAndDrop(window.form.get(), *mime, QPoint(100, 40)).dropAccepted);
        QVERIFY(window.form->batchFiles().isEmpty());
        QCOMPARE(window.text(1)->text(), clip);
        QCOMPARE(window.status(), QStringLiteral("Loaded a.avi"));
    }

    void dropOntoAChildReachesTheWindow() {
        WindowFixture window;
        const QString clip = window.appFolder.filePath(QStringLiteral("song.mp3"));
        writeFile(clip, "ID3");
        std::unique_ptr<QMimeData> mime(urlsMime({QUrl::fromLocalFile(clip)}));
        // The events go to the edit field inside the combo box, not to the form, and still the
        // form's input has to change.
        const DropOutcome outcome = dragAndDrop(window.combo(2)->lineEdit(), *mime, QPoint(5, 5));
        QVERIFY(outcome.dropAccepted);
        QCOMPARE(window.text(1)->text(), clip);
        // The list's own text is untouched.
        QCOMPARE(window.combo(2)->currentText(), QStringLiteral("mpeg4"));
    }

    void droppedFolderOnOutputBoxBecomesTheOutput() {
        WindowFixture window;
        QTemporaryDir folder;
        std::unique_ptr<QMimeData> mime(urlsMime({QUrl::fromLocalFile(folder.path())}));
        // The target decides what a folder means: on the output box it becomes the output folder,
        // with a slash added at its end, and the input and the status stay as they were.
        const DropOutcome outcome = dragAndDrop(window.text(2), *mime, QPoint(10, 10));
        QVERIFY(outcome.dropAccepted);
        QCOMPARE(window.text(2)->text(), folder.path() + QStringLiteral("/"));
        QCOMPARE(window.status(), QStringLiteral("Idle"));
        QVERIFY(window.text(1)->text().isEmpty());
    }

    // In the two mixed rows the first file would be accepted alone, so they show that one
    // unsuitable entry refuses the whole drop and nothing is loaded in part.
    void otherDropsAreRefused_data() {
        QTest::addColumn<QString>("what");
        QTest::addRow("media file with a file that is no media") << "with-not-media";
        QTest::addRow("media file with a remote address") << "with-remote";
        QTest::addRow("remote address") << "remote";
        QTest::addRow("plain text") << "text";
        QTest::addRow("file that is no media") << "not-media";
        QTest::addRow("file that does not exist") << "missing";
    }

    void otherDropsAreRefused() {
        QFETCH(QString, what);
        WindowFixture window;
        // The output box may already hold a text, so its content is noted here and compared at the
        // end instead of being expected empty.
        const QString text2Before = window.text(2)->text();
        const QString clipA = window.appFolder.filePath(QStringLiteral("a.avi"));
        const QString clipB = window.appFolder.filePath(QStringLiteral("b.avi"));
        const QString notes = window.appFolder.filePath(QStringLiteral("notes.txt"));
        writeFile(clipA, "media");
        writeFile(clipB, "media");
        writeFile(notes, "just some words\n");

        std::unique_ptr<QMimeData> mime(new QMimeData);
        QWidget *target = window.form.get();
        QPoint pos(100, 40);
        if (what == QStringLiteral("with-not-media")) {
            mime->setUrls({QUrl::fromLocalFile(clipA), QUrl::fromLocalFile(notes)});
        } else if (what == QStringLiteral("with-remote")) {
            mime->setUrls({QUrl::fromLocalFile(clipA),
                           QUrl(QStringLiteral("https://example.org/video.avi"))});
        } else if (what == QStringLiteral("remote")) {
            // This row aims at the output box, the other place that takes drops, so that an
            // address which is not local is refused there too.
            mime->setUrls({QUrl(QStringLiteral("https://example.org/video.avi"))});
            target = window.text(2);
            pos = QPoint(10, 10);
        } else if (what == QStringLiteral("text")) {
            // The text is the path of a media file that exists, so the refusal comes from its
            // being plain text and not from a bad path.
            mime->setText(clipA);
        } else if (what == QStringLiteral("not-media")) {
            mime->setUrls({QUrl::fromLocalFile(notes)});
        } else {
            // The extension is a media one but the file was not written, so a fitting name alone
            // is not enough.
            mime->setUrls(
                {QUrl::fromLocalFile(window.appFolder.filePath(QStringLiteral("gone.avi")))});
        }
        const DropOutcome outcome = dragAndDrop(target, *mime, pos);
        // The answer to the enter is left open: the window may refuse there or wait until the
        // move. If the enter is refused, the move is not sent and its flag is still false.
        QVERIFY(!outcome.moveAccepted);
        QVERIFY(!outcome.dropAccepted);

        // Even a drop delivered without a drag before it changes nothing.
        QDropEvent drop(pos, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QVERIFY(!drop.isAccepted());
        QVERIFY(window.text(1)->text().isEmpty());
        QCOMPARE(window.text(2)->text(), text2Before);
        QCOMPARE(window.status(), QStringLiteral("Idle"));
    }

    void nothingIsDroppedDuringAConversion() {
        WindowFixture window;
        window.installConverter(endlessConverter);
        const QString first = window.chooseInput(QStringLiteral("first.avi"));
        const QString second = window.appFolder.filePath(QStringLiteral("second.avi"));
        writeFile(second, "media");
        window.form->show();
        window.form->convert();
        QVERIFY(window.form->isConverting());

        // The same data serves for three drops, two during the run and one after it, so it has to
        // outlive them all.
        std::unique_ptr<QMimeData> file(urlsMime({QUrl::fromLocalFile(second)}));
        QVERIFY(!dragAndDrop(window.form.get(), *file, QPoint(100, 40)).dropAccepted);
        QDropEvent drop(QPointF(100, 40), Qt::CopyAction, file.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(window.form.get(), &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(window.text(1)->text(), first);

        QTemporaryDir folder;
        std::unique_ptr<QMimeData> dir(urlsMime({QUrl::fromLocalFile(folder.path())}));
        const QString outputBefore = window.text(2)->text();
        // The output box is closed during a run as well, even for a folder that it would take when
        // idle.
        QVERIFY(!dragAndDrop(window.text(2), *dir, QPoint(10, 10)).dropAccepted);
        QCOMPARE(window.text(2)->text(), outputBefore);

        window.form->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        // The same file is accepted once the run has ended, which shows that the run was the
        // reason for the refusals and not the file.
        QVERIFY(dragAndDrop(window.form.get(), *file, QPoint(100, 40)).dropAccepted);
        QCOMPARE(window.text(1)->text(), second);
    }

    // The contents are a few bytes and no playable media, so a positive answer cannot depend on a
    // readable stream. The upper-case row guards against comparing extensions by case.
    void mediaFilesAreRecognised_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("media");
        QTest::addRow("avi") << "x.avi" << QByteArray("RIFF") << true;
        QTest::addRow("upper-case extension") << "X.MPG" << QByteArray("data") << true;
        QTest::addRow("mkv") << "x.mkv" << QByteArray("data") << true;
        QTest::addRow("ogg") << "x.ogg" << QByteArray("data") << true;
        QTest::addRow("flac") << "x.flac" << QByteArray("data") << true;
        QTest::addRow("text") << "x.txt" << QByteArray("words") << false;
        QTest::addRow("picture") << "x.png" << QByteArray("\x89PNG") << false;
    }

    void mediaFilesAreRecognised() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, media);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        writeFile(path, content);
        QCOMPARE(MediaDrop::isMediaFile(path), media);
    }
};

TRELLIN_UI_TEST_MAIN(WindowProgressAndDropTest)
#include "tst_WindowProgressAndDrop.moc"
