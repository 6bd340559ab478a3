// The README's recipe for many machines, run for real: two SSH servers on
// 127.0.0.1 stand for two machines, GNU parallel spreads a library of 12
// files in 3 folders over them with one trellin-convert a file, one server
// is stopped while it sends a result back, --resume-failed finishes on the
// other, and the check on this side converts what never came back.

#include "FilesBelow.h"
#include "ProcessTree.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString mp3 = u"MP3 Sound (MP3)"_s;

QString program() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s;
}

// A port on 127.0.0.1 that nothing listens on now.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool writeText(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// One SSH server of the test's own on 127.0.0.1: its host key and the one
// key it lets in live in the test's private folder.
class SshServer {
public:
    ~SshServer() { stop(); }

    // The reason it could not be started, or an empty text. Each command
    // runs in `disk`, which stands for the machine's own disk.
    QString start(const QString &folder, const QString &keys, const QString &disk) {
        m_port = freePort();
        m_disk = disk;
        m_returnTrap = u"%1/lose-return-%2"_s.arg(folder).arg(m_port);
        QDir().mkpath(disk);
        const QString remoteSide = u"%1/remote-side-%2"_s.arg(folder).arg(m_port);
        if (!writeText(remoteSide, remoteSideScript()))
            return u"cannot write "_s + remoteSide;
        const QString config = u"%1/sshd-%2.conf"_s.arg(folder).arg(m_port);
        const QByteArray text = u"Port %1\nListenAddress 127.0.0.1\nHostKey %2/host\n"
                                u"AuthorizedKeysFile %2/client.pub\nPidFile none\n"
                                u"PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                u"PermitRootLogin prohibit-password\nStrictModes no\nUsePAM no\n"
                                u"ForceCommand sh %3\n"_s.arg(m_port)
                                    .arg(keys, remoteSide)
                                    .toUtf8();
        if (!writeText(config, text))
            return u"cannot write "_s + config;
        // Where sshd separates its privileges; the package's boot script
        // makes it on a machine that runs the service.
        if (::geteuid() == 0)
            QDir().mkpath(u"/run/sshd"_s);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(u"/usr/sbin/sshd"_s, {u"-D"_s, u"-e"_s, u"-f"_s, config});
        if (!m_process.waitForStarted())
            return u"sshd does not start: "_s + m_process.errorString();
        return {};
    }

    int port() const { return m_port; }
    QString disk() const { return m_disk; }
    qint64 pid() const { return m_process.processId(); }
    QString log() { return QString::fromLocal8Bit(m_process.readAll()); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    // As when its machine is switched off: the server and its sessions end
    // at once; what they ran loses its connection and ends with it.
    void stopSuddenly() {
        QList<ProcessInfo> tree = descendants(int(pid()));
        for (const ProcessInfo &info : tree) {
            if (info.name == "sshd")
                ::kill(info.pid, SIGKILL);
        }
        m_process.kill();
        m_process.waitForFinished();
        m_orphans = tree;
    }

    // The next result this machine is asked to send back (the --return's
    // rsync) does not come: the machine waits, as one whose network goes
    // away mid-transfer, until it is stopped.
    bool loseNextReturn() { return writeText(m_returnTrap, {}); }
    // Whether it is holding back a result now, or has held one back.
    bool heldBackAReturn() const { return QFileInfo::exists(m_returnTrap + u".taken"_s); }

    // Whether everything the server was running has ended.
    bool orphansGone() const {
        return std::all_of(m_orphans.cbegin(), m_orphans.cend(),
                           [](const ProcessInfo &info) { return isGone(info.pid); });
    }

    void stop() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }

private:
    // What the machine runs for each SSH command: the command, in its disk.
    // A return asked for while the trap is set reads its connection until
    // the connection ends, and sends nothing.
    QByteArray remoteSideScript() const {
        const QByteArray trap = QFile::encodeName(m_returnTrap);
        return "cd '" + QFile::encodeName(m_disk) +
               "' || exit 1\n"
               "case $SSH_ORIGINAL_COMMAND in\n"
               "*'rsync --server --sender '*)\n"
               "    if [ -e '" +
               trap + "' ] && mkdir '" + trap +
               ".taken' 2>/dev/null; then exec cat > /dev/null; fi ;;\n"
               "esac\n"
               "eval \"$SSH_ORIGINAL_COMMAND\"\n";
    }

    QProcess m_process;
    int m_port = 0;
    QString m_disk;
    QString m_returnTrap;
    QList<ProcessInfo> m_orphans;
};

} // namespace

class LibraryParallelTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_keys;
    QString m_local; // the machine the library is on
    SshServer m_first;
    SshServer m_second;
    QProcessEnvironment m_environment;

    // One line of an --sshloginfile: one job at a time on that machine.
    QString loginLine(const SshServer &server) const {
        return u"1/ssh -F /dev/null -i %1/client -o BatchMode=yes -o StrictHostKeyChecking=no "
               u"-o UserKnownHostsFile=%1/known_hosts -p %2 %3@127.0.0.1\n"_s.arg(m_keys)
                   .arg(server.port())
                   .arg(QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
    }

    void writeMachines(const QList<const SshServer *> &servers) {
        QByteArray lines;
        for (const SshServer *server : servers)
            lines += loginLine(*server).toUtf8();
        QVERIFY(writeText(m_work.filePath(u"machines"_s), lines));
    }

    // GNU parallel in the library's folder, with a private home folder.
    QStringList parallelArguments(const QStringList &more) const {
        return QStringList{u"--colsep"_s,       u"\t"_s,
                           u"--sshloginfile"_s, m_work.filePath(u"machines"_s),
                           u"--joblog"_s,       m_work.filePath(u"convert.log"_s)} +
               more +
               QStringList{u"--transferfile"_s,
                           u"{1}"_s,
                           u"--return"_s,
                           u"{2}"_s,
                           u"--cleanup"_s,
                           program(),
                           u"-p"_s,
                           u"'"_s + mp3 + u"'"_s,
                           u"-o"_s,
                           u"{2//}"_s,
                           u"{1}"_s,
                           u"::::"_s,
                           m_work.filePath(u"jobs.tsv"_s)};
    }

    bool canReach(const SshServer &server) const {
        QString line = loginLine(server).trimmed();
        QStringList words = line.mid(2).split(u' ');
        const QString ssh = words.takeFirst();
        return runProgram(ssh, words + QStringList{u"true"_s},
                          ProgramOptions().timeout(10000).with(m_environment))
            .succeeded();
    }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() {
        for (const QString &tool : {u"parallel"_s, u"rsync"_s, u"ssh"_s, u"ssh-keygen"_s})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                     qPrintable(tool + u" is missing; scripts/install-deps.sh installs it"_s));
        if (!QFileInfo(u"/usr/sbin/sshd"_s).isExecutable())
            QSKIP("no sshd can be started: /usr/sbin/sshd is missing (the package "
                  "openssh-server, which scripts/install-deps.sh installs)");
        QVERIFY(m_work.isValid());
        m_keys = m_work.filePath(u"keys"_s);
        m_local = m_work.filePath(u"local"_s);
        QVERIFY(QDir().mkpath(m_keys) && QDir().mkpath(m_local + u"/Music"_s));
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(u"HOME"_s, m_work.path());
        for (const QString &key : {u"host"_s, u"client"_s})
            QVERIFY(runProgram(u"ssh-keygen"_s, {u"-q"_s, u"-t"_s, u"ed25519"_s, u"-N"_s, QString(),
                                                 u"-f"_s, m_keys + u'/' + key})
                        .succeeded());
        for (SshServer *server : {&m_first, &m_second}) {
            const QString disk = m_work.filePath(server == &m_first ? u"first"_s : u"second"_s);
            if (const QString problem = server->start(m_work.path(), m_keys, disk);
                !problem.isEmpty())
                QSKIP(qPrintable(u"no sshd can be started: "_s + problem));
        }
        for (SshServer *server : {&m_first, &m_second}) {
            QTRY_VERIFY_WITH_TIMEOUT(canReach(*server) || !server->isRunning(), 10000);
            if (!server->isRunning())
                QSKIP(qPrintable(u"no sshd can be started: "_s + server->log()));
        }

        // The library: 3 folders of 4 songs.
        TestClipSpec spec;
        spec.extraArguments = {u"-vn"_s};
        const QString clip = m_work.filePath(u"clip.wav"_s);
        QVERIFY(makeTestClip(clip, spec));
        for (const QString &album : {u"A"_s, u"B"_s, u"C"_s}) {
            QVERIFY(QDir().mkpath(m_local + u"/Music/"_s + album));
            for (int song = 1; song <= 4; ++song)
                QVERIFY(QFile::copy(clip, u"%1/Music/%2/0%3.wav"_s.arg(m_local, album).arg(song)));
        }
    }

    // The library on a folder every machine shares: no transfers, and a run
    // over the finished library skips every file.
    void sharedFolderWithSkipExisting() {
        writeMachines({&m_first, &m_second});
        const QString music = m_local + u"/Music"_s;
        const QString out = m_work.filePath(u"shared-out"_s);
        QByteArray inputs;
        for (const QString &input : filesBelow(music))
            inputs += QFile::encodeName(input) + '\n';
        QVERIFY(writeText(m_work.filePath(u"inputs"_s), inputs));
        const QStringList arguments{u"--sshloginfile"_s,
                                    m_work.filePath(u"machines"_s),
                                    u"--workdir"_s,
                                    music,
                                    program(),
                                    u"--skip-existing"_s,
                                    u"-p"_s,
                                    u"'"_s + mp3 + u"'"_s,
                                    u"-o"_s,
                                    out + u"/{//}"_s,
                                    u"{}"_s,
                                    u"::::"_s,
                                    m_work.filePath(u"inputs"_s)};
        const auto runParallel = [&] {
            return runProgram(u"parallel"_s, arguments,
                              ProgramOptions().timeout(180000).in(music).with(m_environment));
        };
        const ProgramRun first = runParallel();
        QVERIFY2(first.succeeded(), first.err.constData());
        QCOMPARE(filesBelow(out).size(), 12);
        QVERIFY(!probeMedia(out + u"/B/03.mp3"_s).isEmpty());
        const ProgramRun again = runParallel();
        QVERIFY2(again.succeeded(), again.err.constData());
        QCOMPARE(QString::fromLocal8Bit(again.err).count(u"Done: 1 skipped, 0 converted"_s), 12);
    }

    void spreadsOverTwoMachinesAndRecoversALostOne() {
        const QString music = m_local + u"/Music"_s;
        // The job list: each input beside the output path it gives, made
        // as the README makes it.
        QStringList inputs = filesBelow(music);
        QCOMPARE(inputs.size(), 12);
        QVERIFY(writeText(m_work.filePath(u"inputs.txt"_s), inputs.join(u'\n').toUtf8() + '\n'));
        const ProgramRun names = runProgram(u"parallel"_s,
                                            {u"-k"_s, program(), u"--print-output-name"_s,
                                             u"'"_s + mp3 + u"'"_s, u"-o"_s, u"out/{//}"_s, u"{}"_s,
                                             u"::::"_s, m_work.filePath(u"inputs.txt"_s)},
                                            ProgramOptions().in(music).with(m_environment));
        QVERIFY2(names.succeeded(), names.err.constData());
        const QList<QByteArray> outputs = names.out.split('\n');
        QCOMPARE(outputs.size(), inputs.size() + 1);
        QByteArray jobs;
        for (qsizetype i = 0; i < inputs.size(); ++i)
            jobs += QFile::encodeName(inputs.at(i)) + '\t' + outputs.at(i) + '\n';
        QVERIFY(writeText(m_work.filePath(u"jobs.tsv"_s), jobs));
        writeMachines({&m_first, &m_second});

        QProcess first;
        first.setProcessEnvironment(m_environment);
        first.setWorkingDirectory(music);
        first.setProcessChannelMode(QProcess::MergedChannels);
        QVERIFY(m_second.loseNextReturn());
        first.start(u"parallel"_s, parallelArguments({}));
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_second.heldBackAReturn(), 60000);
        m_second.stopSuddenly();
        QVERIFY(first.waitForFinished(120000));
        const QString firstLog = QString::fromLocal8Bit(first.readAll());
        // Each job on the lost machine failed, and counts in the exit status.
        QVERIFY2(first.exitCode() > 0 && first.exitCode() < 12, qPrintable(firstLog));
        QTRY_VERIFY_WITH_TIMEOUT(m_second.orphansGone(), 20000);

        // Resumed without the lost machine, only the failed jobs run again.
        writeMachines({&m_first});
        const ProgramRun second =
            runProgram(u"parallel"_s, parallelArguments({u"--resume-failed"_s}),
                       ProgramOptions().timeout(180000).in(music).with(m_environment).merged());
        QVERIFY2(second.succeeded(), second.out.constData());

        // The job whose result was lost on its way back ended with 0 on its
        // machine, so parallel counts it as done. The check on this side
        // converts here whatever did not come back.
        const ProgramRun check =
            runProgram(u"parallel"_s,
                       {u"--colsep"_s, u"\t"_s, program(), u"--skip-existing"_s, u"-p"_s,
                        u"'"_s + mp3 + u"'"_s, u"-o"_s, u"{2//}"_s, u"{1}"_s, u"::::"_s,
                        m_work.filePath(u"jobs.tsv"_s)},
                       ProgramOptions().timeout(180000).in(music).with(m_environment).merged());
        QVERIFY2(check.succeeded(), check.out.constData());
        QCOMPARE(QString::fromLocal8Bit(check.out).count(u"Done: "_s), 12);

        QStringList converted;
        for (const QString &input : inputs)
            converted.append(QString(input).replace(u".wav"_s, u".mp3"_s));
        QCOMPARE(filesBelow(music + u"/out"_s), converted);
        for (const QString &output : converted) {
            const QJsonObject probed = probeMedia(music + u"/out/"_s + output);
            QCOMPARE(firstStream(probed, u"audio"_s).value(u"codec_name"_s).toString(), u"mp3"_s);
        }
        // Nothing stays on the machine that worked to the end; the lost one
        // did its share before it went.
        QVERIFY2(filesBelow(m_first.disk()).isEmpty(),
                 qPrintable(filesBelow(m_first.disk()).join(u' ')));
    }
};

QTEST_GUILESS_MAIN(LibraryParallelTest)
#include "tst_library_parallel.moc"
