// Start-up defaults, restoring the stored options and writing them back.

#include "SettingsFile.h"
#include "SmallFileSystem.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// Read from the environment at each call, so the path follows the private configuration folder of
// the test run.
QString storeFolder() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vexmira");
}

QString storeFile() {
    return storeFolder() + QStringLiteral("/Vexmira.conf");
}

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that compare
// two readings therefore need to know that the first one held something.
QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Most tests follow one path: storeOption() fills the store, a new WindowFixture shows what it
// read, form->close() writes the options back, and storedOption() or the raw file shows the
// result. Options have to be stored before the window is constructed, because it restores them at
// start-up.
class WindowSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Empties the store before every test function and data row; without that, the tests of the
    // defaults would depend on what ran before them.
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    void storeLivesInPrivateConfigFolder() {
        const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        // With an empty variable the expected path would start at the root folder, outside the
        // private one.
        QVERIFY(!configHome.isEmpty());
        {
            // The window lives in its own block, so it is closed and destroyed before the test
            // looks for the file.
            WindowFixture window;
            window.form->close();
        }
        // Spelled out instead of taken from storeFile(), so the check does not lean on the helper
        // the other tests use.
        const QString expected = configHome + QStringLiteral("/Vexmira/Vexmira.conf");
        QVERIFY2(QFileInfo::exists(expected), qPrintable(expected));
    }

    void firstStartShowsDefaults() {
        WindowFixture window;
        QCOMPARE(window.combo(1)->currentText(), QStringLiteral("AVI (MPEG4-XviD-Best Quality)"));
        QCOMPARE(window.combo(2)->currentText(), QStringLiteral("mpeg4"));
        QCOMPARE(window.combo(3)->currentText(), QStringLiteral("360"));
        QCOMPARE(window.combo(7)->currentText(), QStringLiteral("29.97"));
        QCOMPARE(window.combo(8)->currentText(), QStringLiteral("320x240"));
        QCOMPARE(window.combo(4)->currentText(), QStringLiteral("mp2"));
        QCOMPARE(window.combo(5)->currentText(), QStringLiteral("128"));
        QCOMPARE(window.combo(6)->currentText(), QStringLiteral("44100"));
        QCOMPARE(window.combo(9)->currentText(), QStringLiteral(".avi"));
        QVERIFY(!window.check(1)->isChecked());
        QVERIFY(!window.check(2)->isChecked());
        QVERIFY(!window.option(1)->isChecked());
        QVERIFY(window.option(2)->isChecked());
        // The panel shows its values but stays disabled, since the default profile is not "Custom
        // Format".
        QVERIFY(!window.combo(2)->isEnabled());
        QVERIFY(!window.option(2)->isEnabled());
        QVERIFY(window.text(1)->text().isEmpty());
        QCOMPARE(window.text(2)->text(), window.appFolder.path() + QStringLiteral("/Converted/"));
        // The test does not create this folder; it is there once the window has started.
        QVERIFY(QFileInfo(window.appFolder.filePath(QStringLiteral("Converted"))).isDir());
        QCOMPARE(window.status(), QStringLiteral("Idle"));
        QCOMPARE(window.form->dotPhase(), 0);
    }

    void existingOutputFolderIsLeftAlone() {
        // Builds the form directly instead of through WindowFixture, because the folder and the
        // file in it have to exist before the form's constructor runs.
        QTemporaryDir appFolder;
        QVERIFY(QDir(appFolder.path()).mkdir(QStringLiteral("Converted")));
        QFile kept(appFolder.filePath(QStringLiteral("Converted/earlier.avi")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("earlier");
        // Closing flushes the seven bytes, so the size on disk is settled before the form starts.
        kept.close();
        // Declared before the form that holds a pointer to it, so it is destroyed after the form.
        ScriptedDialogs dialogs;
        Form1 form(&dialogs, appFolder.path());
        // The file is closed, so size() asks the file system. "earlier" has 7 bytes; an emptied or
        // removed file would give 0.
        QCOMPARE(kept.size(), qint64(7));
    }

    void storedValuesAreRestored() {
        using enum StoredOption;
        // Every value differs from the default that firstStartShowsDefaults() expects, so an
        // option that was not restored shows up. For example, Mono is True here while the default
        // is stereo, and the frame rate is 12.5 instead of 29.97.
        const QList<QPair<StoredOption, QString>> stored{
            {ProfileName, QStringLiteral("Custom Format")},
            {VideoCodec, QStringLiteral("h264")},
            {VideoBitrate, QStringLiteral("777k")},
            {AudioCodec, QStringLiteral("aac")},
            {AudioBitrate, QStringLiteral("96k")},
            {SampleRate, QStringLiteral("22050")},
            {FrameRate, QStringLiteral("12.5")},
            {Resolution, QStringLiteral("640x480")},
            {MaintainQuality, QStringLiteral("1")},
            {Interlace, QStringLiteral("1")},
            {Mono, QStringLiteral("True")},
            {Stereo, QStringLiteral("False")},
            {Extension, QStringLiteral(".mkv")}};
        for (const auto &[option, text] : stored)
            storeOption(option, text);

        WindowFixture window;
        QCOMPARE(window.combo(1)->currentText(), QStringLiteral("Custom Format"));
        QCOMPARE(window.combo(2)->currentText(), QStringLiteral("h264"));
        QCOMPARE(window.combo(3)->currentText(), QStringLiteral("777k"));
        QCOMPARE(window.combo(4)->currentText(), QStringLiteral("aac"));
        QCOMPARE(window.combo(5)->currentText(), QStringLiteral("96k"));
        QCOMPARE(window.combo(6)->currentText(), QStringLiteral("22050"));
        QCOMPARE(window.combo(7)->currentText(), QStringLiteral("12.5"));
        QCOMPARE(window.combo(8)->currentText(), QStringLiteral("640x480"));
        QVERIFY(window.check(1)->isChecked());
        QVERIFY(window.check(2)->isChecked());
        QVERIFY(window.option(1)->isChecked());
        QVERIFY(!window.option(2)->isChecked());
        QCOMPARE(window.combo(9)->currentText(), QStringLiteral(".mkv"));
        // "Custom Format" enables the panel from the start.
        const QList<QWidget *> panel{window.combo(9), window.combo(2),  window.combo(3),
                                     window.combo(4), window.combo(5),  window.combo(6),
                                     window.combo(7), window.combo(8),  window.check(1),
                                     window.check(2), window.option(1), window.option(2)};
        // The object name goes into the failure message, because the loop alone would not tell
        // which control was disabled.
        for (QWidget *control : panel)
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));

        // Typed texts that are no entries are kept as typed and written back.
        window.form->close();
        // Compares with the same list that was stored, so this is a full round trip through the
        // window.
        for (const auto &[option, text] : stored)
            QCOMPARE(storedOption(option), text);
    }

    // The shipped profile files come after the built-ins in the list, and a
    // stored choice of one is restored like a built-in's.
    void storedProfileFileIsRestored() {
        const QString stored = QStringLiteral("MP4 (H.264 + AAC)");
        storeOption(StoredOption::ProfileName, stored);
        WindowFixture window;
        QCOMPARE(window.combo(1)->currentText(), stored);
        // Indexes start at 0, so 29 or more means that at least 29 entries stand before this one.
        QVERIFY(window.combo(1)->currentIndex() >= 29);
        window.form->close();
        QCOMPARE(storedOption(StoredOption::ProfileName), stored);
    }

    // The stored name stays stored: a profile file that is missing for a
    // while (an unmounted folder) must not lose the choice.
    void profileThatIsNoEntryLeavesNoSelection_data() {
        // Each row is a stored text that must match no entry. The case and blank rows show that
        // names are compared exactly, with no trimming: "Custom Format " is not "Custom Format".
        QTest::addColumn<QString>("stored");
        QTest::addRow("unknown name") << QStringLiteral("DivX Deluxe");
        QTest::addRow("profile file missing") << QStringLiteral("My Own MKV");
        QTest::addRow("wrong case") << QStringLiteral("custom format");
        QTest::addRow("trailing blank") << QStringLiteral("Custom Format ");
        // A stored empty name differs from no stored name: this leaves no selection, while an
        // empty store shows the default AVI profile.
        QTest::addRow("empty") << QString();
    }

    void profileThatIsNoEntryLeavesNoSelection() {
        QFETCH(QString, stored);
        storeOption(StoredOption::ProfileName, stored);
        WindowFixture window;
        // An index of -1 is Qt's value for no selection; falling back to the first entry or to the
        // default would fail here.
        QCOMPARE(window.combo(1)->currentIndex(), -1);
        QCOMPARE(window.combo(1)->currentText(), QString());
        // For the rows that nearly spell "Custom Format" this also shows that the panel is not
        // enabled by a loose match.
        QVERIFY(!window.combo(2)->isEnabled());
        window.form->close();
        // The combo box shows an empty text at this point, so writing that text back would lose
        // the stored name.
        QCOMPARE(storedOption(StoredOption::ProfileName), stored);
    }

    // A store file that is no regular file or is too large is never opened:
    // the defaults show and nothing is written over it.
    void unusableStoreFileIsNeitherReadNorReplaced_data() {
        // The kind selects how the file is made further down; the flag selects which of two paths
        // it takes.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("organisationFile");
        QTest::addRow("FIFO") << QStringLiteral("fifo") << false;
        // QSettings also falls back to a file named after the organisation alone, one folder
        // higher, so that path has to be guarded as well.
        QTest::addRow("FIFO as the organisation's file") << QStringLiteral("fifo") << true;
        QTest::addRow("link to a device") << QStringLiteral("device") << false;
        QTest::addRow("larger than 1 MB") << QStringLiteral("large") << false;
    }

    void unusableStoreFileIsNeitherReadNorReplaced() {
        QFETCH(QString, kind);
        QFETCH(bool, organisationFile);
        const QString path = organisationFile ? qEnvironmentVariable("XDG_CONFIG_HOME") +
                                                    QStringLiteral("/Vexmira.conf")
                                              : storeFile();
        // mkfifo() and link() both fail when the name is already taken.
        QFile::remove(path);
        // A failed check returns early, so the removal is tied to the scope. A FIFO left behind
        // could block a later test that opens the store.
        const auto removeIt = qScopeGuard([&path] { QFile::remove(path); });
        // Readable options that name another profile: if the file were read, the window would show
        // "MP3 Sound (MP3)" instead of the default.
        QByteArray large = "[Options]\nOp1=MP3 Sound (MP3)\n";
        if (kind == QStringLiteral("fifo")) {
            // Opening a FIFO for reading blocks until a writer comes, so a window that simply
            // opened it would hang here.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else if (kind == QStringLiteral("device")) {
            // Reading this device never reaches an end, so the window must see what the link
            // points to before it reads.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            // The padding is 2,097,152 bytes, over the 1 MB limit. A semicolon starts a comment in
            // an INI file, so the size is what makes the file unusable, not its syntax.
            large += QByteArray(2 * 1024 * 1024, ';');
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(large);
        }
        {
            WindowFixture window;
            QCOMPARE(window.combo(1)->currentText(),
                     QStringLiteral("AVI (MPEG4-XviD-Best Quality)"));
            window.form->close();
        }
        // Asks for the file's properties without opening it; reading the FIFO or the device here
        // would block or never end.
        const QFileInfo after(path);
        // The large file must be unchanged byte for byte. For the other two kinds the type is
        // compared, since a regular file in their place would mean that the store had been written
        // over.
        if (kind == QStringLiteral("large"))
            QCOMPARE(contentsOf(path), large);
        else
            QVERIFY(kind == QStringLiteral("fifo") ? !after.isFile() : after.isSymLink());
    }

    // A full disk keeps the options saved before, and closing the window
    // says so.
    void fullDiskKeepsTheSavedOptions_data() {
        // The two rows make the save fail at different points: with no room at all, and with
        // enough for the lock file but not for the options.
        QTest::addColumn<qint64>("room");
        QTest::addRow("no room") << qint64(0);
        QTest::addRow("room for the lock file only") << qint64(4096);
    }

    void fullDiskKeepsTheSavedOptions() {
        QFETCH(qint64, room);
        // Set up before the first storeOption(), so that the options saved below already lie on
        // the small disk.
        const SmallFileSystem disk(storeFolder());
        // Where such a disk cannot be set up the row is skipped with the reason, not failed.
        if (!disk.problem().isEmpty())
            QSKIP(qPrintable(disk.problem()));
        storeOption(StoredOption::ProfileName, QStringLiteral("MP3 Sound (MP3)"));
        const QByteArray saved = contentsOf(storeFile());
        // Makes sure that there is something to lose; otherwise the comparison at the end could
        // match two empty arrays.
        QVERIFY(saved.contains("MP3 Sound"));
        // The disk is filled after the first save, which needs the room itself.
        disk.fill(room);
        {
            WindowFixture window;
            // Gives the window a choice that differs from the saved one, so that closing has a
            // change to write.
            window.combo(1)->setCurrentText(QStringLiteral("Zune WMV"));
            window.form->close();
            // One warning for the whole save, not one for each option.
            QCOMPARE(window.dialogs.warnings.size(), 1);
            QCOMPARE(window.dialogs.warnings.at(0).title, QStringLiteral("Options Not Saved"));
            QVERIFY2(window.dialogs.warnings.at(0).text.contains(storeFile()),
                     qPrintable(window.dialogs.warnings.at(0).text));
        }
        QCOMPARE(contentsOf(storeFile()), saved);
        // Nothing but the filler and the old store may remain, so a lock or temporary file left by
        // the failed save would show up, hidden or not. QDir sorts without regard to case by
        // default, which puts "filler" before "Vexmira.conf".
        QCOMPARE(
            QDir(storeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({QStringLiteral("filler"), QStringLiteral("Vexmira.conf")}));
    }

    // The first two columns are the stored texts, the last two the buttons expected to be checked
    // after start-up.
    void optionButtons_data() {
        QTest::addColumn<QString>("monoText");
        QTest::addColumn<QString>("stereoText");
        QTest::addColumn<bool>("mono");
        QTest::addColumn<bool>("stereo");
        QTest::addRow("mono") << QStringLiteral("True") << QStringLiteral("False") << true << false;
        QTest::addRow("both true: stereo wins")
            << QStringLiteral("True") << QStringLiteral("True") << false << true;
        // Having neither button checked is a valid stored state and is not turned into the
        // default.
        QTest::addRow("both false: none")
            << QStringLiteral("False") << QStringLiteral("False") << false << false;
        QTest::addRow("stereo") << QStringLiteral("False") << QStringLiteral("True") << false
                                << true;
        // Texts that are neither True nor False change nothing, so the buttons stay as on a first
        // start, with stereo checked.
        QTest::addRow("no truth values: design state")
            << QStringLiteral("maybe") << QStringLiteral("") << false << true;
    }

    void optionButtons() {
        QFETCH(QString, monoText);
        QFETCH(QString, stereoText);
        QFETCH(bool, mono);
        QFETCH(bool, stereo);
        storeOption(StoredOption::Mono, monoText);
        storeOption(StoredOption::Stereo, stereoText);
        WindowFixture window;
        QCOMPARE(window.option(1)->isChecked(), mono);
        QCOMPARE(window.option(2)->isChecked(), stereo);
        window.form->close();
        // What is written comes from the buttons, not from the text read. When both were stored as
        // True, Mono is written back as False; "maybe" becomes False as well.
        QCOMPARE(storedOption(StoredOption::Mono),
                 mono ? QStringLiteral("True") : QStringLiteral("False"));
        QCOMPARE(storedOption(StoredOption::Stereo),
                 stereo ? QStringLiteral("True") : QStringLiteral("False"));
    }

    // Just the text "1" checks the box; other numbers and words count as unchecked.
    void checkBoxTexts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checked");
        QTest::addRow("1") << QStringLiteral("1") << true;
        QTest::addRow("0") << QStringLiteral("0") << false;
        QTest::addRow("2 is no state") << QStringLiteral("2") << false;
        QTest::addRow("text is no state") << QStringLiteral("yes") << false;
    }

    void checkBoxTexts() {
        QFETCH(QString, stored);
        QFETCH(bool, checked);
        storeOption(StoredOption::MaintainQuality, stored);
        WindowFixture window;
        QCOMPARE(window.check(1)->isChecked(), checked);
        window.form->close();
        // An invalid text is not kept, unlike a typed one in a combo box: "2" and "yes" both come
        // back as "0".
        QCOMPARE(storedOption(StoredOption::MaintainQuality),
                 checked ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void emptyExtensionBecomesAvi() {
        // Stores an empty text, which is not the same as having no key: the window has to replace
        // a value that it did find.
        storeOption(StoredOption::Extension, QString());
        WindowFixture window;
        QCOMPARE(window.combo(9)->currentText(), QStringLiteral(".avi"));
    }

    void everyKeyIsWrittenAtClose() {
        {
            WindowFixture window;
            // A text that is no entry of the list, to show that the box's text is saved and not
            // its index.
            window.combo(7)->setEditText(QStringLiteral("23.976 typed"));
            window.check(2)->setChecked(true);
            window.form->close();
        }
        // Under the keys every earlier version wrote, so that stored options
        // carry over.
        QSettings file(storeFile(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Options"));
        QStringList written = file.childKeys();
        QStringList expected;
        // Builds Op1 to Op13, one for each of the thirteen options in storedValuesAreRestored().
        for (int i = 1; i <= 13; ++i)
            expected.append(QStringLiteral("Op%1").arg(i));
        // Both lists are sorted as text, where Op10 comes before Op2; the order matters less than
        // that it is the same in both.
        written.sort();
        expected.sort();
        QCOMPARE(written, expected);
        // The profile was not touched in this test, so this shows that unchanged defaults are
        // written too.
        QCOMPARE(storedOption(StoredOption::ProfileName),
                 QStringLiteral("AVI (MPEG4-XviD-Best Quality)"));
        QCOMPARE(storedOption(StoredOption::FrameRate), QStringLiteral("23.976 typed"));
        QCOMPARE(storedOption(StoredOption::Interlace), QStringLiteral("1"));
        QCOMPARE(storedOption(StoredOption::Stereo), QStringLiteral("True"));

        // A second window on the same store shows that the values written can also be read back.
        WindowFixture again;
        QCOMPARE(again.combo(7)->currentText(), QStringLiteral("23.976 typed"));
        QVERIFY(again.check(2)->isChecked());
    }

    void outputFolderIsNotKept() {
        {
            WindowFixture window;
            // Changes the folder just before closing, so that a stored copy would reach the next
            // window.
            window.text(2)->setText(QStringLiteral("/somewhere/else/"));
            window.form->close();
        }
        // This fixture has its own application folder, and the default is expected below that one,
        // not below the first window's.
        WindowFixture window;
        QCOMPARE(window.text(2)->text(), window.appFolder.path() + QStringLiteral("/Converted/"));
    }

    void disabledPanelKeepsItsValuesThroughClose() {
        // The profile and the codec are stored separately and need not fit together. Restoring the
        // profile must not put another value over the stored codec.
        storeOption(StoredOption::ProfileName, QStringLiteral("MP3 Sound (MP3)"));
        storeOption(StoredOption::VideoCodec, QStringLiteral("theora"));
        WindowFixture window;
        QVERIFY(!window.combo(2)->isEnabled());
        QCOMPARE(window.combo(2)->currentText(), QStringLiteral("theora"));
        window.form->close();
        // Being disabled does not keep a control from being saved, so the codec survives for a
        // later switch to "Custom Format".
        QCOMPARE(storedOption(StoredOption::VideoCodec), QStringLiteral("theora"));
    }

    void unloadRunsOnce() {
        WindowFixture window;
        // Connected before close(), because the signal is expected during that call and a later
        // spy would miss it.
        QSignalSpy unloaded(window.form.get(), &Form1::unloaded);
        window.form->close();
        // The window has already been unloaded by close(), so this second call must not send the
        // signal again.
        window.form->unload();
        QCOMPARE(unloaded.size(), 1);
        QVERIFY(window.form->isUnloaded());
    }
};

TRELLIN_UI_TEST_MAIN(WindowSettingsTest)
#include "tst_WindowSettings.moc"
