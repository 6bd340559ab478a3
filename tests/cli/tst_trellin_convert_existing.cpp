/*
 * Converts two short clips to MP3 in a folder where some output names are already taken, then
 * checks what became of the old files and which new ones appeared. The clips are made once in
 * initTestCase() and serve as sources for all the tests. Every test that converts makes its own
 * temporary output folder and fills it with write(), so no result depends on the order of the
 * tests. Old files hold plain text, which lets contentOf() tell a kept file from a replaced one.
 */
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// An output file that exists already: replaced as documented, kept with
// -n/--no-clobber (its input is skipped, and that is said), or kept with
// --keep-both while the new file is written beside it, numbered.
class tst_trellin_convert_existing : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_holiday;
    QString m_song;

    QString program() const {
        return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s;
    }

    // The options go between the output folder and the inputs, and both clips are converted in
    // every call, holiday before song.
    ProgramRun convert(const QString &outputDir, const QStringList &options) const {
        return runProgram(program(),
                          QStringList{u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s, outputDir} + options +
                              QStringList{m_holiday, m_song},
                          ProgramOptions().timeout(120000));
    }

    // A file that cannot be opened reads as empty, so a deleted file counts as changed when it is
    // compared with its old text.
    static QByteArray contentOf(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool write(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(QFileInfo(program()).isExecutable());
        // Half a second at 64x48 is enough, because the tests look at names, at old contents and
        // at whether a file has streams, not at quality.
        TestClipSpec sound;
        sound.size = u"64x48"_s;
        sound.seconds = 0.5;
        m_holiday = m_work.filePath(u"holiday.avi"_s);
        m_song = m_work.filePath(u"song.wav"_s);
        QVERIFY(makeTestClip(m_holiday, sound));
        QVERIFY(makeTestClip(m_song, sound));
    }

    void existingOutputs_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("keptAsItWas");
        // Must be listed in sorted order, because existingOutputs() sorts the names it finds
        // before comparing.
        QTest::addColumn<QStringList>("printed"); // output files named on standard output
        QTest::addColumn<QString>("said");        // on standard error, or empty

        QTest::addRow("replaced as documented")
            << QStringList() << false << QStringList{u"holiday.mp3"_s, u"song.mp3"_s} << QString();
        // In the message %1 stands for the input and %2 for the output that exists;
        // existingOutputs() fills them in, as the temporary paths are not known here.
        QTest::addRow("-n skips and says so")
            << QStringList{u"-n"_s} << true << QStringList{u"song.mp3"_s}
            << u"Skipped: %1: %2 already exists"_s;
        QTest::addRow("--no-clobber skips and says so")
            << QStringList{u"--no-clobber"_s} << true << QStringList{u"song.mp3"_s}
            << u"Skipped: %1: %2 already exists"_s;
        QTest::addRow("--keep-both writes beside it")
            << QStringList{u"--keep-both"_s} << true
            << QStringList{u"holiday (2).mp3"_s, u"song.mp3"_s} << QString();
    }

    // holiday.mp3 exists (a file that is no MP3 at all); song.mp3 does not.
    void existingOutputs() {
        QFETCH(QStringList, options);
        QFETCH(bool, keptAsItWas);
        QFETCH(QStringList, printed);
        QFETCH(QString, said);

        QTemporaryDir out;
        const QString existing = out.filePath(u"holiday.mp3"_s);
        QVERIFY(write(existing, "the user's own file"));
        const ProgramRun run = convert(out.path(), options);
        const QString errors = QString::fromLocal8Bit(run.err);
        // Status 0 is expected in the skipping rows too: an input passed over on request is no
        // failure.
        QVERIFY2(run.exitCode == 0, qPrintable(errors));

        QStringList named;
        for (const QString &line : QString::fromLocal8Bit(run.out).split(u'\n', Qt::SkipEmptyParts))
            named.append(QFileInfo(line).fileName());
        named.sort();
        QCOMPARE(named, printed);
        // The text put into holiday.mp3 has no streams, so in the first row this also proves that
        // a real MP3 took its place.
        for (const QString &name : printed)
            QVERIFY2(probeMedia(out.filePath(name)).contains(u"streams"_s), qPrintable(name));
        // Comparing the result of == with the column checks both directions: kept where it should
        // be kept, and changed where it should be replaced.
        QCOMPARE(contentOf(existing) == "the user's own file", keptAsItWas);
        // The two-argument arg() fills both places in one pass, so a percent sign in the first
        // path is not taken for a placeholder.
        if (!said.isEmpty())
            QVERIFY2(errors.contains(said.arg(m_holiday, existing)), qPrintable(errors));
        else
            QVERIFY2(!errors.contains(u"Skipped"_s), qPrintable(errors));
    }

    // Each run keeps what the one before wrote.
    void keepBothCountsOn() {
        QTemporaryDir out;
        QVERIFY(write(out.filePath(u"holiday.mp3"_s), "first"));
        QVERIFY(write(out.filePath(u"holiday (2).mp3"_s), "second"));
        // The first run finds holiday.mp3 and holiday (2).mp3 taken and writes holiday (3).mp3,
        // while song.mp3 is free. The second run then writes holiday (4).mp3 and song (2).mp3,
        // which makes six files in all.
        QCOMPARE(convert(out.path(), {u"--keep-both"_s}).exitCode, 0);
        QCOMPARE(convert(out.path(), {u"--keep-both"_s}).exitCode, 0);
        // Sorted by name, the numbered files come before the plain one, because a space sorts
        // before a dot.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name),
                 QStringList({u"holiday (2).mp3"_s, u"holiday (3).mp3"_s, u"holiday (4).mp3"_s,
                              u"holiday.mp3"_s, u"song (2).mp3"_s, u"song.mp3"_s}));
        QCOMPARE(contentOf(out.filePath(u"holiday (2).mp3"_s)), QByteArray("second"));
    }

    // The number goes after the name as it is, whatever it holds.
    void keepBothKeepsTheName_data() {
        QTest::addColumn<QString>("base");

        // addRow() takes a printf format, hence the doubled percent signs. The names hold what
        // QString::arg() treats as placeholders: "%1 mix" has to become "%1 mix (2).mp3", with its
        // own %1 untouched.
        QTest::addRow("%%1") << u"%1 mix"_s;
        QTest::addRow("%%1 and %%2") << u"side %2 of %1"_s;
        QTest::addRow("%%L1 and %%99") << u"100%L1 %99"_s;
    }

    void keepBothKeepsTheName() {
        QFETCH(QString, base);

        QTemporaryDir out;
        const QString input = m_work.filePath(base + u".wav"_s);
        // QFile::copy() does not overwrite and returns false if the target exists.
        QFile::remove(input);
        QVERIFY(QFile::copy(m_song, input));
        QVERIFY(write(out.filePath(base + u".mp3"_s), "the user's own file"));
        // Calls runProgram() directly, since convert() would add the two shared clips to the
        // inputs.
        const ProgramRun run = runProgram(
            program(),
            {u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s, out.path(), u"--keep-both"_s, input},
            ProgramOptions().timeout(120000));
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QString written = out.filePath(base + u" (2).mp3"_s);
        // Compared whole, so the numbered file must be the one thing printed on standard output.
        QCOMPARE(QString::fromLocal8Bit(run.out), written + u'\n');
        QVERIFY(probeMedia(written).contains(u"streams"_s));
        QCOMPARE(contentOf(out.filePath(base + u".mp3"_s)), QByteArray("the user's own file"));
    }

    void bothAtOnceIsBadUsage() {
        const ProgramRun run =
            runProgram(program(), {u"-n"_s, u"--keep-both"_s, m_holiday}, ProgramOptions());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(QString::fromLocal8Bit(run.err).contains(u"give one"_s));
    }
};

QTEST_GUILESS_MAIN(tst_trellin_convert_existing)
#include "tst_trellin_convert_existing.moc"
