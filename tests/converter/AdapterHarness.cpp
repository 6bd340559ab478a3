/*
 * Starts the converter adapter for the tests and gives them its output, exit state and files.
 * runAdapter goes through runProgram and returns decoded text; runAdapterRaw spawns the process
 * itself, which keeps arguments and output as bytes and allows closed descriptors and a memory
 * reading. Lines that begin with the contract's mark are meant for programs, and the helpers that
 * look for the last readable line skip them. The remaining functions make test clips, feed a
 * descriptor step by step and list folders.
 */
#include "AdapterHarness.h"

#include "ConverterContract.h"
#include "ProgramRun.h"
#include "TestMedia.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *machineLineMark = ConverterContract::machineLineMark;

} // namespace

QString AdapterHarness::Run::lastLine() const {
    // A carriage return ends a line here as well, so "10%\r20%\n" gives "20%".
    const QStringList lines = output.split(QRegularExpression(u"[\r\n]"_s), Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->trimmed().isEmpty() && !it->startsWith(QLatin1StringView(machineLineMark)))
            return it->trimmed();
    }
    return {};
}

QByteArray AdapterHarness::withoutMachineLines(const QByteArray &output) {
    QByteArray kept;
    qsizetype start = 0;
    while (start < output.size()) {
        const qsizetype end = output.indexOf('\n', start);
        // The newline stays with its line, and a last line without one runs to the end of the
        // output. The kept bytes are therefore exactly those of the input: "a\n", a marked line
        // and "b" give "a\nb".
        const qsizetype next = end < 0 ? output.size() : end + 1;
        const QByteArrayView line = QByteArrayView(output).sliced(start, next - start);
        if (!line.startsWith(machineLineMark))
            kept += line;
        start = next;
    }
    return kept;
}

QString AdapterHarness::adapterPath() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/avformat.dll"_s;
}

AdapterHarness::Run AdapterHarness::runAdapter(const QStringList &arguments,
                                               const QProcessEnvironment &environment,
                                               const QString &workingDirectory) {
    const ProgramRun done = runProgram(
        adapterPath(), arguments,
        ProgramOptions().timeout(120000).merged().with(environment).in(workingDirectory));
    Run run;
    run.exitCode = done.exitCode;
    // A timeout is reported as a crash, so callers have one flag for a run that did not end by
    // itself.
    run.crashed = done.crashed || done.timedOut;
    run.output = QString::fromLocal8Bit(done.out);
    return run;
}

bool AdapterHarness::makeClip(const QString &path, const QString &size, double seconds,
                              const QString &extra) {
    TestClipSpec spec;
    spec.pattern = u"testsrc2"_s;
    spec.size = size;
    spec.seconds = seconds;
    spec.videoQuality = u"4"_s;
    // Splitting an empty string would give one empty argument, hence the check. Each single space
    // separates, so an argument in extra cannot contain one.
    if (!extra.isEmpty())
        spec.extraArguments = extra.split(u' ');
    return makeTestClip(path, spec);
}

QByteArray AdapterHarness::copyClip(const QString &clip) {
    // Shell text: the empty loop runs over the script's arguments and leaves the last one in
    // $last, and the clip is copied to that path. The clip's path stands in single quotes and so
    // must not contain one.
    return "for last; do :; done; cp '" + QFile::encodeName(clip) + "' \"$last\"\n";
}

QStringList AdapterHarness::hiddenFiles(const QString &folder) {
    return QDir(folder)
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .filter(QRegularExpression(u"^\\."_s));
}

bool AdapterHarness::feedUntilWriting(int writer, const QByteArray &data, qsizetype &fed,
                                      const QString &folder) {
    // fed belongs to the caller and keeps the progress between calls: if 100 of 300 bytes go
    // through before write() stops, the next call goes on at byte 100. Once all is fed, further
    // calls only look at the folder.
    while (fed < data.size()) {
        const ssize_t n = ::write(writer, data.constData() + fed, size_t(data.size() - fed));
        if (n <= 0)
            break;
        fed += n;
    }
    if (fed < data.size())
        return false;
    const QStringList hidden = hiddenFiles(folder);
    // An existing hidden file is not enough; it must hold data before the writing counts as
    // started.
    return std::any_of(hidden.cbegin(), hidden.cend(), [&folder](const QString &name) {
        return QFileInfo(QDir(folder).filePath(name)).size() > 0;
    });
}

namespace {

// What a terminal keeps of each line (its last part after a "\r"), without
// the converter's lines for programs.
QByteArray lastLineOf(const QByteArray &output) {
    QList<QByteArray> lines = output.split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        QList<QByteArray> parts = it->split('\r');
        // Marked parts are dropped before the last one is taken, so a marked part after a "\r"
        // does not hide the readable text before it.
        parts.removeIf([](const QByteArray &part) { return part.startsWith(machineLineMark); });
        const QByteArray line = parts.isEmpty() ? QByteArray() : parts.constLast().trimmed();
        if (!line.isEmpty())
            return line;
    }
    return {};
}

// Argument or environment list in the form posix_spawn wants: char pointers closed by a null
// pointer. The pointers lead into storage, so storage must not change after the constructor, and
// the object must live until the spawn call returns.
struct CStrings {
    std::vector<QByteArray> storage;
    std::vector<char *> pointers;
    explicit CStrings(const QList<QByteArray> &items) : storage(items.cbegin(), items.cend()) {
        for (QByteArray &item : storage)
            pointers.push_back(item.data());
        pointers.push_back(nullptr);
    }
};

} // namespace

QByteArray AdapterHarness::RawRun::lastLine() const {
    return lastLineOf(output);
}

AdapterHarness::RawRun AdapterHarness::runAdapterRaw(const QList<QByteArray> &arguments,
                                                     const RawOptions &options) {
    RawRun run;
    int fds[2];
    // Both pipe ends close by themselves when the adapter starts. The copies made by adddup2 do
    // not inherit that flag, so it keeps only descriptors 1 and 2.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    // File actions run in the order they were added, so closing comes after the redirections and
    // can take away 0, 1 or 2 again.
    for (const int fd : options.closedDescriptors)
        posix_spawn_file_actions_addclose(&actions, fd);
    // The directory changes before the program is started, so a relative adapter path would be
    // looked up from there.
    if (!options.workingDirectory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.constData());
    QList<QByteArray> argv{QFile::encodeName(adapterPath())};
    argv += arguments;
    QList<QByteArray> environment;
    for (const QString &entry : options.environment.toStringList())
        environment << entry.toLocal8Bit();
    CStrings argvStrings(argv);
    CStrings environmentStrings(environment);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, argvStrings.pointers[0], &actions, nullptr, argvStrings.pointers.data(),
                    environmentStrings.pointers.data());
    // The write end closed next is the test's own; while it stayed open, the pipe could not report
    // its end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return run;
    }
    // Reads until the output ends; the adapter's end is what counts, so a
    // forgotten grandchild holding the pipe cannot hold the test.
    const QDeadlineTimer deadline(options.timeoutMs);
    int status = 0;
    rusage usage{};
    for (;;) {
        pollfd in{fds[0], POLLIN, 0};
        // Waiting output is read before anything else, so the adapter does not block on a full
        // pipe. The 50 ms limit lets the loop look at the process and the deadline in quiet times.
        if (::poll(&in, 1, 50) > 0) {
            char buffer[65536];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n > 0) {
                run.output.append(buffer, n);
                continue;
            }
        }
        // With WNOHANG the call returns 0 while the adapter runs. wait4 is used because it also
        // fills in the resource usage of this one child.
        if (::wait4(pid, &status, WNOHANG, &usage) == pid)
            break;
        if (deadline.hasExpired()) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
    }
    // What it wrote just before its end is still in the pipe.
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    // The descriptor no longer blocks, so reading stops at an empty pipe even if another process
    // still holds the write end.
    char rest[65536];
    for (ssize_t n; (n = ::read(fds[0], rest, sizeof rest)) > 0;)
        run.output.append(rest, n);
    ::close(fds[0]);
    run.exited = WIFEXITED(status) && !deadline.hasExpired();
    // An end by signal is coded as shells do it: SIGKILL, signal 9, gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.maxRssKb = usage.ru_maxrss;
    return run;
}

// Names come back as the bytes the file system holds, with no decoding that could alter unusual
// ones. A folder that cannot be opened gives an empty list, just like an empty folder.
QList<QByteArray> AdapterHarness::rawEntries(const QByteArray &folder) {
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    // readdir() promises no order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}
