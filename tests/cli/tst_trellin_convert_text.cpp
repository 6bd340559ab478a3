#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

extern char **environ;

// File names and track titles that hold what a terminal obeys (ESC
// sequences that set the window's title or clear the screen, BEL, a
// carriage return, DEL, C1 controls, bidi overrides) reach a terminal
// escaped, from every printing mode of trellin-convert: the real program
// on a real pseudo-terminal, converting a short clip with the real
// converter and FFmpeg.
class tst_trellin_convert_text : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_song;
    QString m_twoTracks;

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    void initTestCase();
    void hostileNamesReachTheTerminalEscaped_data();
    void hostileNamesReachTheTerminalEscaped();
    void scriptsGetTheNameAsItIs();

private:
    QString program() const {
        return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s;
    }
    QString outputDir() const { return m_work.filePath(u"out"_s); }
};

namespace {

struct TerminalRun {
    int exitCode = -1;
    QByteArray output; // standard output and standard error, as the terminal got them
};

struct CStrings {
    std::vector<QByteArray> storage;
    std::vector<char *> pointers;
    explicit CStrings(const QList<QByteArray> &items) : storage(items.cbegin(), items.cend()) {
        for (QByteArray &item : storage)
            pointers.push_back(item.data());
        pointers.push_back(nullptr);
    }
};

// Runs the program with a pseudo-terminal as its standard output and
// error, as in a terminal window (TERM=xterm), and reads what it shows.
TerminalRun runOnTerminal(const QString &program, const QStringList &arguments) {
    QList<QByteArray> argv{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        argv << QFile::encodeName(argument);
    QList<QByteArray> environment{"TERM=xterm"};
    for (char **entry = environ; *entry; ++entry) {
        if (!QByteArray(*entry).startsWith("TERM="))
            environment << QByteArray(*entry);
    }
    const CStrings argvStrings(argv);
    const CStrings environmentStrings(environment);
    winsize size{24, 120, 0, 0};
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::execve(argvStrings.pointers[0], argvStrings.pointers.data(),
                 environmentStrings.pointers.data());
        ::_exit(127);
    }
    TerminalRun run;
    const QDeadlineTimer deadline(120000);
    for (;;) {
        pollfd in{master, POLLIN, 0};
        if (::poll(&in, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                run.output.append(buffer, n);
                continue;
            }
            // EIO: every program holding the terminal has ended.
            break;
        }
        if (deadline.hasExpired()) {
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// What the terminal got, less the program's own redrawing of its status
// and the terminal's own line ends.
QByteArray withoutOwnSequences(QByteArray shown) {
    return shown.replace("\r\n", "\n").replace("\x1b[A\x1b[K", "").replace("\r\x1b[K", "");
}

// The first byte sequence the terminal would obey rather than show: a
// control character other than a line break or a tab, DEL, a C1 control
// or a bidi embedding, override or isolate (in UTF-8); empty when none.
QByteArray firstObeyed(const QByteArray &shown) {
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const auto byte = uchar(shown.at(i));
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f)
            return shown.mid(i, 1);
        const auto next = i + 1 < shown.size() ? uchar(shown.at(i + 1)) : 0;
        const auto third = i + 2 < shown.size() ? uchar(shown.at(i + 2)) : 0;
        if (byte == 0xc2 && next >= 0x80 && next <= 0x9f)
            return shown.mid(i, 2);
        if (byte == 0xe2 && ((next == 0x80 && third >= 0xaa && third <= 0xae) ||
                             (next == 0x81 && third >= 0xa6 && third <= 0xa9)))
            return shown.mid(i, 3);
    }
    return {};
}

} // namespace

void tst_trellin_convert_text::initTestCase() {
    QVERIFY(m_work.isValid());
    TestClipSpec sound;
    sound.seconds = 0.5;
    sound.extraArguments = {u"-vn"_s};
    m_song = m_work.filePath(u"song.wav"_s);
    QVERIFY(makeTestClip(m_song, sound));
    // Two sound tracks, the second titled as hostile as the names below:
    // the converter names it when it leaves it out.
    m_twoTracks = m_work.filePath(u"two.mkv"_s);
    QVERIFY(runProgram(u"ffmpeg"_s, {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-i"_s, m_song,
                                     u"-i"_s, m_song, u"-map"_s, u"0:a"_s, u"-map"_s, u"1:a"_s,
                                     u"-c:a"_s, u"pcm_s16le"_s, u"-metadata:s:a:1"_s,
                                     u"title=\x1b]0;PWNED\x07\u202etxt.exe"_s, m_twoTracks})
                .succeeded());
}

void tst_trellin_convert_text::hostileNamesReachTheTerminalEscaped_data() {
    QTest::addColumn<QString>("name");     // the input's name, without ".wav"
    QTest::addColumn<QStringList>("mode"); // what trellin-convert is asked to do
    QTest::addColumn<QString>("shown");    // the name as the terminal shows it

    const QStringList convert;
    QTest::addRow("window title (OSC, BEL)")
        << u"\x1b]0;PWNED\x07"_s << convert << u"\\e]0;PWNED\\x07"_s;
    QTest::addRow("clear screen (CSI)")
        << u"\x1b[2J\x1b[31mred"_s << convert << u"\\e[2J\\e[31mred"_s;
    QTest::addRow("carriage return") << u"real\rfake"_s << convert << u"real\\rfake"_s;
    QTest::addRow("DEL and C1 CSI")
        << u"del\x7f c1\u009b2J"_s << convert << u"del\\x7f c1\\u009b2J"_s;
    QTest::addRow("right-to-left override")
        << u"invoice\u202efdp"_s << convert << u"invoice\\u202efdp"_s;
    QTest::addRow("isolates") << u"a\u2066b\u2069c"_s << convert << u"a\\u2066b\\u2069c"_s;
    QTest::addRow("--explain") << u"\x1b]0;PWNED\x07"_s << QStringList{u"--explain"_s}
                               << u"\\e]0;PWNED\\x07"_s;
    QTest::addRow("--print-command")
        << u"\x1b]0;PWNED\x07"_s << QStringList{u"--print-command"_s} << u"\\e]0;PWNED\\x07"_s;
    QTest::addRow("--print-output-name")
        << u"\x1b]0;PWNED\x07"_s << QStringList{u"--print-output-name"_s, u"MP3 Sound (MP3)"_s}
        << u"\\e]0;PWNED\\x07"_s;
    QTest::addRow("--estimate") << u"\x1b]0;PWNED\x07"_s << QStringList{u"--estimate"_s}
                                << u"\\e]0;PWNED\\x07"_s;
}

void tst_trellin_convert_text::hostileNamesReachTheTerminalEscaped() {
    QFETCH(QString, name);
    QFETCH(QStringList, mode);
    QFETCH(QString, shown);

    QDir(outputDir()).removeRecursively();
    const QString input = m_work.filePath(name + u".wav"_s);
    QFile::remove(input);
    QVERIFY(QFile::copy(m_song, input));
    QStringList arguments = mode;
    if (!mode.contains(u"--print-output-name"_s))
        arguments << u"-p"_s << u"MP3 Sound (MP3)"_s;
    arguments << u"-o"_s << outputDir() << input;
    const TerminalRun run = runOnTerminal(program(), arguments);

    const QByteArray output = withoutOwnSequences(run.output);
    QVERIFY2(run.exitCode == 0, output.constData());
    QCOMPARE(firstObeyed(output), QByteArray());
    QVERIFY2(output.contains(shown.toUtf8()), output.constData());
    if (mode.isEmpty())
        QVERIFY(QFileInfo(outputDir() + u'/' + name + u".mp3"_s).size() > 0);
}

// A track's title, which the converter names as it leaves the track out,
// is escaped as a name is; and what goes to a script, not a terminal,
// names the output file in its own bytes.
void tst_trellin_convert_text::scriptsGetTheNameAsItIs() {
    QDir(outputDir()).removeRecursively();
    const QString name = u"\x1b]0;PWNED\x07"_s;
    const QString input = m_work.filePath(name + u".mkv"_s);
    QFile::remove(input);
    QVERIFY(QFile::copy(m_twoTracks, input));
    const QStringList arguments{u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s, outputDir(), input};

    const TerminalRun shown = runOnTerminal(program(), arguments);
    const QByteArray output = withoutOwnSequences(shown.output);
    QVERIFY2(shown.exitCode == 0, output.constData());
    QCOMPARE(firstObeyed(output), QByteArray());
    QVERIFY2(output.contains("\"\\e]0;PWNED\\x07\\u202etxt.exe\""), output.constData());

    const ProgramRun piped = runProgram(program(), arguments, ProgramOptions().timeout(120000));
    QVERIFY2(piped.exitCode == 0, piped.err.constData());
    const QString written = QDir(outputDir()).filePath(name + u".mp3"_s);
    QCOMPARE(piped.out, QFile::encodeName(written) + '\n');
    QCOMPARE(firstObeyed(piped.err), QByteArray());
}

QTEST_GUILESS_MAIN(tst_trellin_convert_text)
#include "tst_trellin_convert_text.moc"
