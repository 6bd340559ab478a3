#include "AdapterHarness.h"
#include "ProcessTree.h"
#include "RealtimeFfmpeg.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// What goes wrong around a conversion, tried against the converter program:
// a full disk, destinations that are not files, odd names, closed
// descriptors, an FFmpeg that misbehaves, stop signals and a caller that
// dies. Whatever happens, the destination is either the complete new file
// or exactly what it was, and no temporary file is left.
class tst_ConverterFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void realFileSystemFaults_data();
    void realFileSystemFaults();
    void misbehavingFfmpeg_data();
    void misbehavingFfmpeg();
    void logPassesThroughAsItComes();
    void stopWhileListingEncoders();
    void encoderListingIsBounded_data();
    void encoderListingIsBounded();
    void answersAreKeptForTheCaller_data();
    void answersAreKeptForTheCaller();
    void endsWhenItsCallerIsKilled();
    void namedCallerMustBeTheParent_data();
    void namedCallerMustBeTheParent();
    void outputIsCheckedBeforeTheRename_data();
    void outputIsCheckedBeforeTheRename();
    void stopBeforeFfmpegOpensItsOutput();
    void stalledFfmpegIsEnded_data();
    void stalledFfmpegIsEnded();

private:
    QByteArray work(const QByteArray &name) const {
        return QFile::encodeName(m_work.path()) + '/' + name;
    }
    QString writeFakeFfmpeg(const QString &name, const QString &body);
    QString reference(const QString &extension, const QString &options);
    QString mountSmallFileSystem(const QByteArray &folder, QByteArrayView mode = "0755");
    void stopOverKeptFile(const QString &fake, const QString &pidFile);

    QTemporaryDir m_dir;  // clips and fake programs, made once
    QTemporaryDir m_work; // emptied before every test function
    QString m_clip;
    QString m_streamClip;
    QHash<QString, QString> m_references;
};

namespace {

const QByteArray precious = QByteArray("precious bytes that must survive ").repeated(100);

// What is at a path, as much as the tests compare: its type, where a link
// leads and the content of a regular file.
QByteArray fingerprint(const QByteArray &path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return "missing";
    QByteArray print = QByteArray::number(info.st_mode & S_IFMT, 8);
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
        print += " -> " + QByteArray(target, n > 0 ? n : 0);
    } else if (S_ISREG(info.st_mode)) {
        QFile file(QFile::decodeName(path));
        // Opened by descriptor: decodeName is not lossless for every name.
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            print +=
                ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
    }
    return print;
}

bool writeBytes(const QByteArray &path, const QByteArray &bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Fills the file system of the folder until `left` bytes are free.
bool fillUp(const QByteArray &folder, qint64 left) {
    struct statvfs space {};
    if (::statvfs(folder.constData(), &space) != 0)
        return false;
    const qint64 free = qint64(space.f_bavail) * qint64(space.f_frsize);
    return free > left && writeBytes(folder + "/filler", QByteArray(free - left, 'f'));
}

// What a crash, a full disk or someone with this user's rights may leave in
// place of a kept answer.
void spoilAnswers(const QByteArray &folder, const QString &how) {
    for (const QByteArray &name : AdapterHarness::rawEntries(folder)) {
        const QByteArray file = folder + '/' + name;
        if (how == u"truncated"_s) {
            QVERIFY(QFile::resize(QFile::decodeName(file),
                                  QFileInfo(QFile::decodeName(file)).size() / 2));
            continue;
        }
        QCOMPARE(::unlink(file.constData()), 0);
        if (how == u"FIFO"_s)
            QCOMPARE(::mkfifo(file.constData(), 0600), 0);
        else
            QCOMPARE(::mknod(file.constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    }
}

QByteArray contentOf(const QByteArray &path) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the converter with `program` as its FFmpeg, the given extra
// variables and its output channels merged.
void startAdapter(QProcess &adapter, const QString &program, const QStringList &arguments,
                  const QList<std::pair<QString, QString>> &variables = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TRELLIN_FFMPEG"_s, program);
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    adapter.setProcessEnvironment(environment);
    adapter.setProcessChannelMode(QProcess::MergedChannels);
    adapter.start(AdapterHarness::adapterPath(), arguments);
}

bool makeSocket(const QByteArray &path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Alive and not yet a zombie.
bool isRunning(pid_t pid) {
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(") ");
    return end >= 0 && end + 2 < text.size() && text.at(end + 2) != 'Z';
}

QList<QByteArray> hiddenOf(const QList<QByteArray> &names) {
    QList<QByteArray> hidden;
    for (const QByteArray &name : names) {
        if (name.startsWith('.'))
            hidden << name;
    }
    return hidden;
}

QList<QByteArray> split(const QString &options) {
    QList<QByteArray> list;
    for (const QString &option : options.split(u' ', Qt::SkipEmptyParts))
        list << option.toUtf8();
    return list;
}

} // namespace

void tst_ConverterFaults::initTestCase() {
    QVERIFY(m_dir.isValid() && m_work.isValid());
    QVERIFY(QFile::exists(AdapterHarness::adapterPath()));
    // Long enough that every output is written in many pieces, small enough
    // that it fits a 2 MB file system.
    m_clip = m_dir.filePath(u"clip.avi"_s);
    QVERIFY(AdapterHarness::makeClip(m_clip, u"320x240"_s, 10.0));
    // A picture header that claims 4000x4000 followed by far less noise
    // than such a picture holds, under a video file's name.
    QFile huge(m_dir.filePath(u"huge.avi"_s));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write("YUV4MPEG2 W4000 H4000 F25:1 Ip A1:1 C420jpeg\nFRAME\n");
    QByteArray noise(400000, Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + i / 3) & 0xff);
    huge.write(noise);
    huge.close();
    QVERIFY(AdapterHarness::makeClip(m_dir.filePath(u"sound.wav"_s), u"320x240"_s, 10.0, u"-vn"_s));
    m_streamClip = m_dir.filePath(u"stream.mpg"_s);
    QVERIFY(AdapterHarness::makeClip(m_streamClip, u"160x120"_s, 30.0,
                                     u"-c:v mpeg1video -c:a mp2 -f mpeg"_s));
}

void tst_ConverterFaults::init() {
    failOnUnexpectedWarnings();
    // By raw names: QDir cannot name every file the tests make.
    const auto removeOne = [](const char *path, const struct stat *, int, FTW *) {
        return ::remove(path);
    };
    const QByteArray folder = QFile::encodeName(m_work.path());
    for (const QByteArray &name : AdapterHarness::rawEntries(folder))
        QCOMPARE(::nftw(QByteArray(folder + '/' + name).constData(), removeOne, 16,
                        FTW_DEPTH | FTW_PHYS),
                 0);
}

// A stand-in for FFmpeg: a shell script with this body.
QString tst_ConverterFaults::writeFakeFfmpeg(const QString &name, const QString &body) {
    const QString script = m_dir.filePath(name);
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body.toUtf8() + '\n');
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return script;
}

// The output a conversion writes when nothing stands in its way, or nothing
// when it fails.
QString tst_ConverterFaults::reference(const QString &extension, const QString &options) {
    const QString key = extension + u' ' + options;
    if (!m_references.contains(key)) {
        const QString output =
            m_dir.filePath(u"reference-%1.%2"_s.arg(m_references.size()).arg(extension));
        const AdapterHarness::Run run = AdapterHarness::runAdapter(
            QStringList{u"-i"_s, m_clip, u"-y"_s} + options.split(u' ', Qt::SkipEmptyParts) +
            QStringList{output});
        m_references.insert(key, run.exitCode == 0 ? output : QString());
    }
    return m_references.value(key);
}

// Mounts a 2 MB tmpfs on the folder, which it creates; returns why it
// cannot, or nothing.
QString tst_ConverterFaults::mountSmallFileSystem(const QByteArray &folder, QByteArrayView mode) {
    if (::geteuid() != 0)
        return u"a small file system and device nodes need root"_s;
    const QByteArray options = "size=2m,mode=" + mode.toByteArray();
    if (::mkdir(folder.constData(), 0700) != 0 ||
        ::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID, options.constData()) != 0)
        return u"cannot mount a tmpfs here: %1"_s.arg(QString::fromLocal8Bit(strerror(errno)));
    return {};
}

void tst_ConverterFaults::realFileSystemFaults_data() {
    QTest::addColumn<QString>("existing");  // what is at the destination beforehand
    QTest::addColumn<QString>("room");      // space left: "", "none", "half", "all but the end"
    QTest::addColumn<QByteArray>("input");  // name of a copy of the clip, or empty for the clip
    QTest::addColumn<QByteArray>("output"); // destination name
    QTest::addColumn<QString>("options");
    QTest::addColumn<QList<int>>("closed"); // standard descriptors closed at the start
    QTest::addColumn<int>("status");        // -1: any failure
    QTest::addColumn<QString>("message");   // part of the last line, after the destination

    const struct {
        const char *extension;
        const char *options;
    } formats[] = {
        {"wmv", "-vcodec wmv2 -b 400k"},
        {"mp3", "-ab 320k"},
        {"flv", "-b 400k"},
    };
    for (const auto &format : formats) {
        for (const char *room : {"none", "half", "all but the end"}) {
            QTest::addRow("%s, disk full with %s of it written", format.extension,
                          room == QByteArrayView("none") ? "nothing" : room)
                << u"file"_s << QString::fromLatin1(room) << QByteArray()
                << "kept." + QByteArray(format.extension) << QString::fromLatin1(format.options)
                << QList<int>() << -1 << u"No space left on device"_s;
        }
    }
    QTest::addRow("character device")
        << u"device"_s << QString() << QByteArray() << QByteArray("device.avi") << QString()
        << QList<int>() << 2 << u"it is a device, not a regular file"_s;
    QTest::addRow("link to a character device")
        << u"link to device"_s << QString() << QByteArray() << QByteArray("link.avi") << QString()
        << QList<int>() << 2 << u"it is a device, not a regular file"_s;
    QTest::addRow("FIFO") << u"fifo"_s << QString() << QByteArray() << QByteArray("pipe.avi")
                          << QString() << QList<int>() << 2 << u"named pipe (FIFO)"_s;
    QTest::addRow("socket") << u"socket"_s << QString() << QByteArray() << QByteArray("socket.avi")
                            << QString() << QList<int>() << 2
                            << u"it is a socket, not a regular file"_s;
    QTest::addRow("folder") << u"folder"_s << QString() << QByteArray() << QByteArray("dir.avi")
                            << QString() << QList<int>() << 2 << u"it is a folder"_s;
    // Planted by someone else in a shared folder: the link is replaced, the
    // file it leads to stays as it was.
    QTest::addRow("link to a file elsewhere")
        << u"link to a file"_s << QString() << QByteArray() << QByteArray("linked.avi")
        << u"-vcodec mpeg4"_s << QList<int>() << 0 << QString();
    QTest::addRow("255-byte names")
        << u"nothing"_s << QString() << QByteArray(251, 'i') + ".avi"
        << QByteArray(251, 'o') + ".avi" << u"-vcodec mpeg4"_s << QList<int>() << 0 << QString();
    QTest::addRow("names that are not UTF-8")
        << u"file"_s << QString() << QByteArray("clip \xff\xfe.avi")
        << QByteArray("out \xe9\x80 \xc3.avi") << u"-vcodec mpeg4"_s << QList<int>() << 0
        << QString();
    QTest::addRow("standard output and error closed")
        << u"file"_s << QString() << QByteArray() << QByteArray("closed.avi") << u"-vcodec mpeg4"_s
        << QList<int>{1, 2} << 0 << QString();
    QTest::addRow("all standard descriptors closed")
        << u"file"_s << QString() << QByteArray() << QByteArray("closed.avi") << u"-vcodec mpeg4"_s
        << QList<int>{0, 1, 2} << 0 << QString();
}

void tst_ConverterFaults::realFileSystemFaults() {
    QFETCH(QString, existing);
    QFETCH(QString, room);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(QString, options);
    QFETCH(QList<int>, closed);
    QFETCH(int, status);
    QFETCH(QString, message);

    QByteArray folder = work("files");
    const bool needsRoot = !room.isEmpty() || existing.contains(u"device"_s);
    if (needsRoot) {
        const QString whyNot = mountSmallFileSystem(folder);
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
    } else {
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    }
    const auto unmount = qScopeGuard([&] {
        if (needsRoot)
            ::umount2(folder.constData(), MNT_DETACH);
    });

    const QByteArray destination = folder + '/' + output;
    if (existing == u"file"_s) {
        QVERIFY(writeBytes(destination, precious));
    } else if (existing == u"device"_s || existing == u"link to device"_s) {
        const QByteArray node = folder + "/node";
        QCOMPARE(::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        if (existing == u"device"_s)
            QCOMPARE(::rename(node.constData(), destination.constData()), 0);
        else
            QCOMPARE(::symlink("node", destination.constData()), 0);
    } else if (existing == u"link to a file"_s) {
        QVERIFY(writeBytes(work("victim"), precious));
        QCOMPARE(::symlink(work("victim").constData(), destination.constData()), 0);
    } else if (existing == u"fifo"_s) {
        QCOMPARE(::mkfifo(destination.constData(), 0644), 0);
    } else if (existing == u"socket"_s) {
        QVERIFY(makeSocket(destination));
    } else if (existing == u"folder"_s) {
        QCOMPARE(::mkdir(destination.constData(), 0755), 0);
    }
    QByteArray source = QFile::encodeName(m_clip);
    if (!input.isEmpty()) {
        source = folder + '/' + input;
        QFile clip(m_clip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        QVERIFY(writeBytes(source, clip.readAll()));
    }
    if (!room.isEmpty()) {
        const qint64 size =
            QFileInfo(reference(QString::fromUtf8(output.split('.').last()), options)).size();
        QVERIFY(size > 64 * 1024);
        const qint64 page = 4096;
        const qint64 left = room == u"none"_s   ? 0
                            : room == u"half"_s ? size / 2 / page * page
                                                : (size - 1) / page * page;
        QVERIFY2(fillUp(folder, left), "the reference output does not fit the small file system");
    }
    const QList<QByteArray> entriesBefore = AdapterHarness::rawEntries(folder);
    const QByteArray before = fingerprint(destination);

    AdapterHarness::RawOptions how;
    how.closedDescriptors = closed;
    const AdapterHarness::RawRun run = AdapterHarness::runAdapterRaw(
        QList<QByteArray>{"-i", source, "-y"} + split(options) + QList<QByteArray>{destination},
        how);

    QVERIFY(run.exited);
    const QList<QByteArray> entriesAfter = AdapterHarness::rawEntries(folder);
    QVERIFY2(hiddenOf(entriesAfter).isEmpty(), entriesAfter.join(' ').constData());
    if (status != 0) {
        QVERIFY2(status < 0 ? run.exitCode != 0 : run.exitCode == status, run.output.constData());
        QCOMPARE(fingerprint(destination), before);
        QCOMPARE(entriesAfter, entriesBefore);
        // The last line names the user's file and the real cause.
        const QByteArray last = run.lastLine();
        QVERIFY2(last.contains(QByteArray('"' + destination + "\": ")) ||
                     last.contains(QByteArray(destination + ": ")),
                 last.constData());
        QVERIFY2(last.contains(message.toUtf8()), last.constData());
        if (status == 2)
            QVERIFY2(!run.output.contains("Input #0"), "FFmpeg ran before the refusal");
        return;
    }
    QVERIFY2(run.exitCode == 0, run.output.constData());
    QVERIFY(entriesAfter.contains(output));
    // The same bytes as the same conversion with nothing in its way: no log
    // text inside, nothing lost from a name.
    QFile expected(reference(u"avi"_s, options));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QByteArray expectedBytes = expected.readAll();
    QVERIFY(writeBytes(work("expected"), expectedBytes));
    QCOMPARE(fingerprint(destination), fingerprint(work("expected")));
    if (existing == u"link to a file"_s) {
        QVERIFY(writeBytes(work("expected"), precious));
        QCOMPARE(fingerprint(work("victim")), fingerprint(work("expected")));
    }
}

void tst_ConverterFaults::misbehavingFfmpeg_data() {
    QTest::addColumn<QString>("script"); // body of a fake FFmpeg, or empty for the real one
    QTest::addColumn<QString>("options");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("lastLine"); // DEST stands for the destination

    // Questions about the input and what FFmpeg can do get no answer.
    const QString lastArgument = u"case \"$*\" in *-hide_banner*) exit 0;; esac\n"
                                 "for last; do :; done\n"_s;
    QTest::addRow("exits with 0 without writing")
        << u"exit 0"_s << QString() << QByteArray("kept.avi")
        << QByteArray("Nothing was written to \"DEST\"");
    QTest::addRow("reports trailer and close errors and exits with 0")
        << lastArgument + u"echo partial > \"$last\"\n"
                          "echo \"Error writing trailer of $last: No space left on device\" >&2\n"
                          "echo \"Error closing file $last: No space left on device\" >&2\n"
                          "exit 0"_s
        << QString() << QByteArray("kept.mp3")
        << QByteArray("Error closing file DEST: No space left on device");
    QTest::addRow("names its temporary file")
        << lastArgument + u"echo \"$last: Permission denied\" >&2\n"
                          "echo 'Conversion failed!' >&2\n"
                          "exit 1"_s
        << QString() << QByteArray("kept.avi") << QByteArray("DEST: Permission denied");
    // Someone else in the folder puts a link in place of the temporary file.
    QTest::addRow("temporary file swapped for a link")
        << u"[ \"$1\" = -hide_banner ] && exit 0\n"_s + lastArgument +
               u"echo data > \"$last\"\n"
               "rm \"$last\"\n"
               "ln -s '%1' \"$last\"\n"
               "exit 0"_s.arg(m_clip)
        << QString() << QByteArray("kept.avi")
        << QByteArray("Cannot write to \"DEST\": its temporary file was replaced during the "
                      "conversion");
    QTest::addRow("null format writes nothing")
        << QString() << u"-f null"_s << QByteArray("kept.avi")
        << QByteArray("Nothing was written to \"DEST\"");
    // Values the converter does not fit reach the encoder, whose own words
    // end the run.
    QTest::addRow("encoder refuses a parameter")
        << QString() << u"-acodec wmav2 -ab 8k"_s << QByteArray("kept.wma")
        << QByteArray("wmav2: bitrate too low: got 8000, need 24000 or higher");
    QTest::addRow("encoder refuses a size")
        << QString() << u"-vcodec mpeg4 -s 9000x9000"_s << QByteArray("kept.avi")
        << QByteArray("mpeg4: dimensions too large for MPEG-4");
}

void tst_ConverterFaults::misbehavingFfmpeg() {
    QFETCH(QString, script);
    QFETCH(QString, options);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, lastLine);

    AdapterHarness::RawOptions how;
    if (!script.isEmpty())
        how.environment.insert(u"TRELLIN_FFMPEG"_s,
                               writeFakeFfmpeg(QString::fromUtf8(QTest::currentDataTag()), script));
    const QByteArray destination = work(output);
    QVERIFY(writeBytes(destination, precious));
    const AdapterHarness::RawRun run =
        AdapterHarness::runAdapterRaw(QList<QByteArray>{"-i", QFile::encodeName(m_clip), "-y"} +
                                          split(options) + QList<QByteArray>{destination},
                                      how);

    QVERIFY(run.exited);
    QVERIFY2(run.exitCode != 0, run.output.constData());
    QCOMPARE(run.lastLine(), QByteArray(lastLine).replace("DEST", destination));
    QFile kept(QFile::decodeName(destination));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), precious);
    QCOMPARE(AdapterHarness::rawEntries(QFile::encodeName(m_work.path())),
             QList<QByteArray>{output});
}

void tst_ConverterFaults::logPassesThroughAsItComes() {
    // FFmpeg's text, with a progress line redrawn in place and bytes that
    // are not UTF-8, stays where it is until the test has seen it.
    const QByteArray printed = "Duration: 00:00:10.00, start: 0.000000\n\xff\xfe raw\r"
                               "frame=   25 fps=0.0 time=00:00:01.00 speed=1x    \r";
    const QString seen = m_work.filePath(u"seen"_s);
    const QString fake = writeFakeFfmpeg(
        u"progress"_s,
        u"case \"$*\" in *-hide_banner*) exit 0;; esac\n"
        "printf 'Duration: 00:00:10.00, start: 0.000000\\n\\377\\376 raw\\r' >&2\n"
        "printf 'frame=   25 fps=0.0 time=00:00:01.00 speed=1x    \\r' >&2\n"
        "i=0; while [ ! -e '%1' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"_s.arg(
            seen) +
            QString::fromLocal8Bit(AdapterHarness::copyClip(m_clip)));
    QProcess adapter;
    startAdapter(adapter, fake, {u"-i"_s, m_clip, u"-y"_s, m_work.filePath(u"out.avi"_s)});
    QVERIFY(adapter.waitForStarted());
    QByteArray received;
    QTRY_VERIFY_WITH_TIMEOUT((received += adapter.readAll()).endsWith("speed=1x    \r"), 20000);
    QVERIFY(QFile(seen).open(QIODevice::WriteOnly));
    QVERIFY(adapter.waitForFinished(20000));
    received += adapter.readAll();
    QCOMPARE(adapter.exitCode(), 0);
    QCOMPARE(AdapterHarness::withoutMachineLines(received), printed);
}

void tst_ConverterFaults::stopWhileListingEncoders() {
    const QString pidFile = m_work.filePath(u"listing.pid"_s);
    const QString fake = writeFakeFfmpeg(
        u"hanging-listing"_s, u"case \"$*\" in *-encoders*) echo $$ > '%1'; exec sleep 60;;\n"
                              "*-hide_banner*) exit 0;; esac\n"
                              "for last; do :; done\n"
                              "echo data > \"$last\""_s.arg(pidFile));
    const QByteArray destination = work("kept.avi");
    QVERIFY(writeBytes(destination, precious));
    QProcess adapter;
    // xvid needs the listing: whether libxvid is there depends on the build.
    startAdapter(
        adapter, fake,
        {u"-i"_s, m_clip, u"-y"_s, u"-vcodec"_s, u"xvid"_s, QFile::decodeName(destination)});
    QVERIFY(adapter.waitForStarted());
    const auto cleanup = qScopeGuard([&] {
        if (adapter.state() != QProcess::NotRunning)
            adapter.kill();
    });
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 20000);
    QFile pidText(pidFile);
    QVERIFY(pidText.open(QIODevice::ReadOnly));
    const pid_t listing = pid_t(pidText.readAll().trimmed().toInt());
    QVERIFY(isRunning(listing));

    QCOMPARE(::kill(pid_t(adapter.processId()), SIGTERM), 0);
    // Well before the listing's own time limit of 10 s.
    QVERIFY(adapter.waitForFinished(5000));
    QCOMPARE(adapter.exitStatus(), QProcess::NormalExit);
    QCOMPARE(adapter.exitCode(), 128 + SIGTERM);
    QVERIFY(!isRunning(listing));
    QFile kept(QFile::decodeName(destination));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), precious);
    QVERIFY(AdapterHarness::hiddenFiles(m_work.path()).isEmpty());
}

void tst_ConverterFaults::encoderListingIsBounded_data() {
    QTest::addColumn<QString>("listing"); // what the fake FFmpeg does when asked for it
    QTest::addColumn<QByteArray>("notice");

    QTest::addRow("hangs") << u"exec sleep 60"_s
                           << QByteArray("did not answer \"ffmpeg -encoders\" within 10 s");
    QTest::addRow("floods") << u"exec yes ' V....D libfake              fake encoder'"_s
                            << QByteArray("answer to \"ffmpeg -encoders\" is longer than");
}

void tst_ConverterFaults::encoderListingIsBounded() {
    QFETCH(QString, listing);
    QFETCH(QByteArray, notice);

    AdapterHarness::RawOptions how;
    how.environment.insert(
        u"TRELLIN_FFMPEG"_s,
        writeFakeFfmpeg(
            u"listing-"_s + QString::fromUtf8(QTest::currentDataTag()),
            u"case \"$*\" in *-encoders*) %1;; *-hide_banner*) exit 0;; esac\n"_s.arg(listing) +
                QString::fromLocal8Bit(AdapterHarness::copyClip(m_clip))));
    const QByteArray destination = work("out.avi");
    const AdapterHarness::RawRun run = AdapterHarness::runAdapterRaw(
        {"-i", QFile::encodeName(m_clip), "-y", "-vcodec", "xvid", destination}, how);

    // The conversion goes on with FFmpeg's built-in encoders.
    QVERIFY(run.exited);
    QVERIFY2(run.exitCode == 0, run.output.constData());
    QVERIFY2(run.output.contains(notice), run.output.constData());
    QVERIFY2(run.output.contains("using mpeg4 instead"), run.output.constData());
    // Reading all of a flood kept hundreds of megabytes; the cap keeps a
    // megabyte. AddressSanitizer's shadow memory alone takes tens of them.
#ifdef __SANITIZE_ADDRESS__
    constexpr long rssLimitKb = 128 * 1024;
#else
    constexpr long rssLimitKb = 64 * 1024;
#endif
    QVERIFY2(run.maxRssKb < rssLimitKb, QByteArray::number(qlonglong(run.maxRssKb)).constData());
    QCOMPARE(AdapterHarness::rawEntries(QFile::encodeName(m_work.path())),
             QList<QByteArray>{"out.avi"});
}

void tst_ConverterFaults::answersAreKeptForTheCaller_data() {
    QTest::addColumn<QString>("folder"); // "private", "open to others", "full" or "none"
    QTest::addColumn<bool>("sameFfmpeg");
    QTest::addColumn<QString>("answer"); // what the fake FFmpeg prints when asked
    QTest::addColumn<QString>("spoil");  // what becomes of each kept answer in between
    QTest::addColumn<int>("questions");  // how often two conversions ask it

    const QString details = u"echo 'Encoder wmv2 [Windows Media Video 8]:'"_s;
    QTest::addRow("kept in a private folder") << u"private"_s << true << details << QString() << 1;
    QTest::addRow("no folder named") << u"none"_s << true << details << QString() << 2;
    QTest::addRow("folder open to others")
        << u"open to others"_s << true << details << QString() << 2;
    QTest::addRow("another FFmpeg program") << u"private"_s << false << details << QString() << 2;
    QTest::addRow("answer cut short")
        << u"private"_s << true << u"head -c 2000000 /dev/zero | tr '\\0' x"_s << QString() << 2;
    // A full disk keeps nothing, not even an empty answer, so the next
    // conversion asks again instead of taking "no answer" for FFmpeg's.
    QTest::addRow("folder full") << u"full"_s << true << details << QString() << 2;
    QTest::addRow("kept answer cut short later")
        << u"private"_s << true << details << u"truncated"_s << 2;
    QTest::addRow("FIFO in place of a kept answer")
        << u"private"_s << true << details << u"FIFO"_s << 2;
    QTest::addRow("device in place of a kept answer")
        << u"private"_s << true << details << u"device"_s << 2;
}

// Two conversions of one caller that both need an encoder's details: the
// second finds the first one's answer in the caller's folder, unless the
// folder is not private or full, the FFmpeg program differs, or the answer
// was not given in full or did not stay whole.
void tst_ConverterFaults::answersAreKeptForTheCaller() {
    QFETCH(QString, folder);
    QFETCH(bool, sameFfmpeg);
    QFETCH(QString, answer);
    QFETCH(QString, spoil);
    QFETCH(int, questions);

    const QString log = m_work.filePath(u"questions"_s);
    const QString body = u"case \"$*\" in *'-h encoder='*) echo \"$*\" >> '%1'; %2; exit 0;;\n"
                         "*-hide_banner*) exit 0;; esac\n"_s.arg(log, answer) +
                         QString::fromLocal8Bit(AdapterHarness::copyClip(m_clip));
    const QString first = writeFakeFfmpeg(u"answers-first"_s, body);
    const QString second = sameFfmpeg ? first : writeFakeFfmpeg(u"answers-second"_s, body);
    QTemporaryDir answers;
    QVERIFY(answers.isValid());
    QByteArray answerFolder = QFile::encodeName(answers.path());
    if (folder == u"open to others"_s)
        QVERIFY(QFile::setPermissions(answers.path(), QFileDevice::Permissions(0x7755)));
    if (folder == u"full"_s || spoil == u"device"_s) {
        answerFolder += "/small";
        const QString whyNot = mountSmallFileSystem(answerFolder, "0700");
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
    }
    const auto unmount = qScopeGuard([&] {
        if (answerFolder.endsWith("/small"))
            ::umount2(answerFolder.constData(), MNT_DETACH);
    });
    if (folder == u"full"_s)
        QVERIFY(fillUp(answerFolder, 0));

    for (const QString &ffmpeg : {first, second}) {
        if (ffmpeg == second && !spoil.isEmpty()) {
            spoilAnswers(answerFolder, spoil);
            if (QTest::currentTestFailed())
                return;
        }
        AdapterHarness::RawOptions how;
        how.environment.insert(u"TRELLIN_FFMPEG"_s, ffmpeg);
        if (folder != u"none"_s)
            how.environment.insert(u"TRELLIN_FFMPEG_ANSWERS"_s, QFile::decodeName(answerFolder));
        // wmv2 keeps any frame rate, which only its details tell.
        const AdapterHarness::RawRun run =
            AdapterHarness::runAdapterRaw({"-i", QFile::encodeName(m_clip), "-y", "-r", "29.97",
                                           "-vcodec", "wmv2", work("out.wmv")},
                                          how);
        QVERIFY(run.exited);
        QVERIFY2(run.exitCode == 0, run.output.constData());
    }
    QFile asked(log);
    QVERIFY(asked.open(QIODevice::ReadOnly));
    QCOMPARE(asked.readAll().count("encoder=wmv2"), questions);
    if (folder == u"open to others"_s)
        QVERIFY(QDir(answers.path()).isEmpty());
}

void tst_ConverterFaults::endsWhenItsCallerIsKilled() {
    // The input is a pipe fed with part of a clip and then left open, so
    // FFmpeg is mid-run, with output written, when the caller dies.
    const QByteArray fifo = work("live input");
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    const int writer = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(writer >= 0);
    const QByteArray destination = work("kept.avi");
    QVERIFY(writeBytes(destination, precious));
    const QString pidFile = m_work.filePath(u"adapter.pid"_s);

    // A caller that starts the converter and waits for it.
    QProcess caller;
    caller.setStandardOutputFile(QProcess::nullDevice());
    caller.setStandardErrorFile(QProcess::nullDevice());
    caller.start(u"/bin/sh"_s, {u"-c"_s, u"\"$0\" \"$@\" & echo $! > '%1'; wait"_s.arg(pidFile),
                                AdapterHarness::adapterPath(), u"-i"_s, QFile::decodeName(fifo),
                                u"-y"_s, u"-vcodec"_s, u"mpeg4"_s, QFile::decodeName(destination)});
    QVERIFY(caller.waitForStarted());
    pid_t adapter = 0;
    QList<pid_t> ffmpegs; // the conversion
    const auto cleanup = qScopeGuard([&] {
        for (const pid_t pid : QList<pid_t>{adapter} + ffmpegs) {
            if (isRunning(pid))
                ::kill(pid, SIGKILL);
        }
        caller.kill();
        caller.waitForFinished();
        ::close(writer);
    });

    QFile clip(m_streamClip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    const QByteArray part = clip.read(clip.size() * 7 / 10);
    qsizetype fed = 0;
    QTRY_VERIFY_WITH_TIMEOUT(AdapterHarness::feedUntilWriting(writer, part, fed, m_work.path()),
                             30000);
    QFile pidText(pidFile);
    QVERIFY(pidText.open(QIODevice::ReadOnly));
    adapter = pid_t(pidText.readAll().trimmed().toInt());
    QFile children(u"/proc/%1/task/%1/children"_s.arg(adapter));
    QVERIFY(children.open(QIODevice::ReadOnly));
    for (const QByteArray &child : children.readAll().simplified().split(' '))
        ffmpegs << pid_t(child.toInt());
    const auto anyRunning = [&ffmpegs] {
        return std::any_of(ffmpegs.cbegin(), ffmpegs.cend(), isRunning);
    };
    QVERIFY(isRunning(adapter) && ffmpegs.constFirst() > 0 && anyRunning());

    QCOMPARE(::kill(pid_t(caller.processId()), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!isRunning(adapter) && !anyRunning() &&
                                 AdapterHarness::hiddenFiles(m_work.path()).isEmpty(),
                             2000);
    QFile kept(QFile::decodeName(destination));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), precious);
}

void tst_ConverterFaults::namedCallerMustBeTheParent_data() {
    QTest::addColumn<bool>("namesItsParent");

    QTest::addRow("the caller names itself") << true;
    QTest::addRow("the named caller is gone, the converter was adopted") << false;
}

void tst_ConverterFaults::namedCallerMustBeTheParent() {
    QFETCH(bool, namesItsParent);

    const QString ran = m_dir.filePath(u"fake-ran"_s);
    QFile::remove(ran);
    AdapterHarness::RawOptions how;
    how.environment.insert(
        u"TRELLIN_FFMPEG"_s,
        writeFakeFfmpeg(u"records-its-run"_s,
                        u"touch '%1'\n"_s.arg(ran) +
                            QString::fromLocal8Bit(AdapterHarness::copyClip(m_clip))));
    // A process that is not the converter's parent stands for a caller that
    // died before the converter looked.
    how.environment.insert(
        u"TRELLIN_PARENT_PID"_s,
        QString::number(namesItsParent ? QCoreApplication::applicationPid() : 1));
    const QByteArray destination = work("out.avi");
    const AdapterHarness::RawRun run =
        AdapterHarness::runAdapterRaw({"-i", QFile::encodeName(m_clip), "-y", destination}, how);

    QVERIFY(run.exited);
    if (namesItsParent) {
        QVERIFY2(run.exitCode == 0, run.output.constData());
        QVERIFY(QFile::exists(ran));
        return;
    }
    QCOMPARE(run.exitCode, 128 + SIGTERM);
    QVERIFY(!QFile::exists(ran));
    QVERIFY(AdapterHarness::rawEntries(QFile::encodeName(m_work.path())).isEmpty());
}

void tst_ConverterFaults::outputIsCheckedBeforeTheRename_data() {
    QTest::addColumn<QByteArray>("input"); // a file in the test's folder
    QTest::addColumn<QString>("script");   // body of a fake FFmpeg, or empty for the real one
    QTest::addColumn<QString>("options");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("reason"); // DEST and INPUT stand for the user's names

    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    QTest::addRow("a picture cut short leaves no stream")
        << QByteArray("huge.avi") << QString() << u"-vcodec libx264"_s << QByteArray("kept.mp4")
        << QByteArray("The converted file \"DEST\" lacks the h264 video that FFmpeg set out to "
                      "write");
    QTest::addRow("FFmpeg stops early and exits with 0")
        << QByteArray("clip.avi") << u"exec '%1' -t 2 \"$@\""_s.arg(ffmpeg) << QString()
        << QByteArray("kept.avi")
        << QByteArray("The converted file \"DEST\" lasts 2.0 s, but \"INPUT\" lasts 10.0 s");
    QTest::addRow("FFmpeg stops early and exits with 0, sound alone")
        << QByteArray("sound.wav") << u"exec '%1' -t 2 \"$@\""_s.arg(ffmpeg) << QString()
        << QByteArray("kept.mp3")
        << QByteArray("The converted file \"DEST\" lasts 2.0 s, but \"INPUT\" lasts 10.0 s");
    // FFmpeg warns that "output file will be unreadable", and exits with 0.
    QTest::addRow("a codec the container stores unreadably")
        << QByteArray("clip.avi") << QString() << u"-vcodec rawvideo"_s << QByteArray("kept.mov")
        << QByteArray("The converted file \"DEST\" does not play");
    // What a disk or a muxer may do to a file after FFmpeg has written it.
    // An MP4's index is in front and still tells its whole length.
    const QString spoils = u"'%1' \"$@\" || exit\nfor last; do :; done\n"
                           "half=$(( $(wc -c < \"$last\") / 2 ))\n"_s.arg(ffmpeg);
    QTest::addRow("the file is cut short after FFmpeg's clean end")
        << QByteArray("clip.avi") << spoils + u"truncate -s $half \"$last\""_s << QString()
        << QByteArray("kept.mp4") << QByteArray("The converted file \"DEST\" lasts ");
    QTest::addRow("the second half of the sound is zeroed after FFmpeg's clean end")
        << QByteArray("sound.wav")
        << spoils + u"head -c $half /dev/zero | dd of=\"$last\" bs=4096 seek=$half "
                    "oflag=seek_bytes conv=notrunc 2>/dev/null"_s
        << QString() << QByteArray("kept.mp3")
        << QByteArray("The converted file \"DEST\" does not play: its sound does not decode");
}

// FFmpeg ends with 0, but what it wrote is not the whole input in a file
// that plays: the destination keeps what it held and nothing is left.
void tst_ConverterFaults::outputIsCheckedBeforeTheRename() {
    QFETCH(QByteArray, input);
    QFETCH(QString, script);
    QFETCH(QString, options);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, reason);

    const QByteArray source = QFile::encodeName(m_dir.filePath(QString::fromUtf8(input)));
    AdapterHarness::RawOptions how;
    if (!script.isEmpty())
        how.environment.insert(u"TRELLIN_FFMPEG"_s,
                               writeFakeFfmpeg(QString::fromUtf8(QTest::currentDataTag()), script));
    const QByteArray destination = work(output);
    QVERIFY(writeBytes(destination, precious));
    const AdapterHarness::RawRun run = AdapterHarness::runAdapterRaw(
        QList<QByteArray>{"-i", source, "-y"} + split(options) + QList<QByteArray>{destination},
        how);

    QVERIFY(run.exited);
    QVERIFY2(run.exitCode == 1,
             QByteArray(QByteArray::number(run.exitCode) + run.output.right(300)).constData());
    const QByteArray expected =
        QByteArray(reason).replace("DEST", destination).replace("INPUT", source);
    QVERIFY2(run.lastLine().startsWith(expected), run.lastLine().constData());
    QCOMPARE(contentOf(destination), precious);
    QCOMPARE(AdapterHarness::rawEntries(QFile::encodeName(m_work.path())),
             QList<QByteArray>{output});
}

// Converts the clip with `fake` as FFmpeg over a kept file of precious
// bytes, and stops the converter with SIGTERM once the fake has written its
// pid to `pidFile`. The stopped run must end at once, keep the file as it
// was and leave nothing behind.
void tst_ConverterFaults::stopOverKeptFile(const QString &fake, const QString &pidFile) {
    const QByteArray destination = work("kept.avi");
    QVERIFY(writeBytes(destination, precious));
    QProcess adapter;
    startAdapter(adapter, fake, {u"-i"_s, m_clip, u"-y"_s, QFile::decodeName(destination)});
    QVERIFY(adapter.waitForStarted());
    const auto cleanup = qScopeGuard([&] {
        if (adapter.state() != QProcess::NotRunning)
            adapter.kill();
    });
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 30000);

    QCOMPARE(::kill(pid_t(adapter.processId()), SIGTERM), 0);
    QVERIFY(adapter.waitForFinished(20000));
    QCOMPARE(adapter.exitCode(), 128 + SIGTERM);
    QCOMPARE(contentOf(destination), precious);
    QVERIFY(AdapterHarness::hiddenFiles(m_work.path()).isEmpty());
}

// A stop that reaches FFmpeg before it has opened the temporary file: FFmpeg
// creates it after the converter removed it, and nothing may be left.
void tst_ConverterFaults::stopBeforeFfmpegOpensItsOutput() {
    const QString pidFile = m_work.filePath(u"late.pid"_s);
    const QString fake =
        writeFakeFfmpeg(u"late-open"_s, u"[ \"$1\" = '-y' ] || exit 1\n"
                                        u"for last; do :; done\n"
                                        u"trap 'echo late > \"$last\"; exit 255' TERM\n"
                                        u"echo $$ > '%1'\n"
                                        u"while :; do sleep 0.05; done\n"_s.arg(pidFile));
    stopOverKeptFile(fake, pidFile);
}

void tst_ConverterFaults::stalledFfmpegIsEnded_data() {
    QTest::addColumn<bool>("realFfmpeg"); // stopped with SIGSTOP; otherwise a stand-in that sleeps

    QTest::addRow("a stand-in writes a little and then sleeps") << false;
    QTest::addRow("FFmpeg is stopped while it writes") << true;
}

// An FFmpeg that shows no progress for the stall limit is ended with all it
// started, and the run fails with nothing left.
void tst_ConverterFaults::stalledFfmpegIsEnded() {
    QFETCH(bool, realFfmpeg);

    // A number no other process on the machine mentions.
    const QByteArray marker =
        QByteArray::number(900000 + QCoreApplication::applicationPid() % 90000);
    const QString program = m_dir.filePath(u"stalling-ffmpeg"_s);
    if (realFfmpeg)
        QVERIFY(writeRealtimeFfmpeg(program));
    else
        QVERIFY(!writeFakeFfmpeg(u"stalling-ffmpeg"_s,
                                 u"[ \"$1\" = -hide_banner ] && exit 0\n"
                                 u"for last; do :; done\necho data > \"$last\"\nsleep %1\n"_s.arg(
                                     QString::fromLatin1(marker)))
                     .isEmpty());
    const QByteArray destination = work("kept.avi");
    QVERIFY(writeBytes(destination, precious));
    QProcess adapter;
    startAdapter(adapter, program, {u"-i"_s, m_clip, u"-y"_s, QFile::decodeName(destination)},
                 {{u"TRELLIN_FFMPEG_STALL_SECONDS"_s, realFfmpeg ? u"4"_s : u"1"_s}});
    QVERIFY(adapter.waitForStarted());
    const auto cleanup = qScopeGuard([&] {
        if (adapter.state() != QProcess::NotRunning)
            adapter.kill();
    });
    int ffmpeg = 0;
    QByteArray printed;
    if (realFfmpeg) {
        // Under way: its temporary file is there and it has told of its
        // progress (the muxer may hold the file's bytes back for a while).
        const auto writing = [&] {
            printed += adapter.readAll();
            return !AdapterHarness::hiddenFiles(m_work.path()).isEmpty() &&
                   printed.contains("frame=");
        };
        QTRY_VERIFY2_WITH_TIMEOUT(writing(), printed.right(500).constData(), 30000);
        const QList<ProcessInfo> children = descendants(int(adapter.processId()));
        const auto converting =
            std::find_if(children.cbegin(), children.cend(),
                         [](const ProcessInfo &info) { return info.name == "ffmpeg"; });
        QVERIFY(converting != children.cend());
        ffmpeg = converting->pid;
        QCOMPARE(::kill(ffmpeg, SIGSTOP), 0);
    }

    QVERIFY(adapter.waitForFinished(60000));
    printed += adapter.readAll();
    QVERIFY2(adapter.exitCode() == 1, printed.constData());
    QVERIFY2(printed.trimmed().split('\n').last().startsWith("FFmpeg stopped making progress"),
             printed.constData());
    QVERIFY(ffmpeg == 0 || isGone(ffmpeg));
    QVERIFY(processesMentioning(marker).isEmpty());
    QCOMPARE(contentOf(destination), precious);
    QVERIFY(AdapterHarness::hiddenFiles(m_work.path()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_ConverterFaults)
#include "tst_ConverterFaults.moc"
