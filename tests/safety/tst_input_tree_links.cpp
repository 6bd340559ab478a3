// What trellin-convert reads is what it found, inside the tree it was given:
// links out of a library's folder, a folder swapped for a link in the middle
// of a run, playlists and readers whose files lead elsewhere through a link,
// a pattern in a folder's name and names that are not UTF-8. Real files and
// real links in a private folder, the real converter and FFmpeg.

#include "FfmpegWrapper.h"
#include "FilesBelow.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString mp3 = u"MP3 Sound (MP3)"_s;

QString program() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s;
}

bool ffmpeg(const QStringList &arguments) {
    return runProgram(u"ffmpeg"_s,
                      QStringList{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s} + arguments)
        .succeeded();
}

// A sound of this length and title, in the format the name's extension says.
bool makeSound(const QString &path, double seconds, const QString &title = u"A tone"_s) {
    QDir().mkpath(QFileInfo(path).path());
    return ffmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=f=440:d=%1"_s.arg(seconds), u"-metadata"_s,
                   u"title="_s + title, path});
}

bool makePicture(const QString &path, const QString &size, const QString &colour) {
    QDir().mkpath(QFileInfo(path).path());
    return ffmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"color=c=%1:s=%2"_s.arg(colour, size),
                   u"-frames:v"_s, u"1"_s, u"-update"_s, u"1"_s, u"-f"_s, u"image2"_s,
                   u"-pattern_type"_s, u"none"_s, path});
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file whose name is raw bytes, which no QString names.
bool writeRawName(const QByteArray &path, const QByteArray &bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double durationOf(const QString &path) {
    return probeMedia(path)
        .value(u"format"_s)
        .toObject()
        .value(u"duration"_s)
        .toString()
        .toDouble();
}

QString titleOf(const QString &path) {
    const QJsonObject format = probeMedia(path).value(u"format"_s).toObject();
    return format.value(u"tags"_s).toObject().value(u"title"_s).toString();
}

QList<QJsonObject> reportLines(const QString &path) {
    QList<QJsonObject> lines;
    for (const QByteArray &line : contentOf(path).split('\n')) {
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

// The report's line for this input, or an empty object.
QJsonObject lineFor(const QList<QJsonObject> &lines, const QString &input) {
    for (const QJsonObject &line : lines) {
        if (line.value(u"input"_s).toString() == input)
            return line;
    }
    return {};
}

QByteArray hls(const QByteArray &entry) {
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:1.0,\n" + entry +
           "\n#EXT-X-ENDLIST\n";
}

QByteArray ffconcat(const QByteArray &entry) {
    return "ffconcat version 1.0\nfile '" + entry + "'\n";
}

QByteArray vobSubIndex() {
    return "# VobSub index file, v7 (do not modify this line!)\nsize: 720x480\n"
           "id: en, index: 0\ntimestamp: 00:00:00:000, filepos: 000000000\n";
}

// The first block of a Magic Lantern video, as far as FFmpeg looks to know
// one.
QByteArray magicLanternHeader() {
    QByteArray header("MLVI");
    header += QByteArray("\x34\x00\x00\x00", 4); // the block's size, 52
    header += QByteArray("v2.0\0", 5);
    header.resize(52, '\0');
    return header;
}

} // namespace

class InputTreeLinksTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    int m_case = 0; // a folder of its own for each case of a table

    QString path(const QString &relative) const { return m_work.filePath(relative); }
    QByteArray rawPath(const QByteArray &relative) const {
        return QFile::encodeName(m_work.path()) + '/' + relative;
    }
    bool link(const QString &target, const QString &name) const {
        return QFile::link(target, path(name));
    }

    ProgramRun convert(
        const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) const {
        return runProgram(program(), arguments,
                          ProgramOptions().timeout(120000).in(m_work.path()).with(environment));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_work.isValid());
        QVERIFY(QFile::exists(program()));
    }
    void init() { failOnUnexpectedWarnings(); }

    // A link to a file outside the library's folder is neither converted nor
    // copied: it is skipped, with its reason, on the terminal and in the
    // report, and counted. A link that stays inside is read where it leads,
    // and a cover of the tree is copied through its open descriptor;
    // --print-output-name leaves the skipped files out.
    void linksOutOfTheTreeAreSkipped() {
        QVERIFY(makeSound(path(u"Links/A/1.flac"_s), 1, u"First song"_s));
        QVERIFY(makeSound(path(u"Private/diary.flac"_s), 3));
        QVERIFY(writeFile(path(u"Private/id_rsa"_s), "-----BEGIN PRIVATE KEY-----\n"));
        QVERIFY(link(path(u"Private/id_rsa"_s), u"Links/A/cover.jpg"_s));
        QVERIFY(link(u"../../Private/diary.flac"_s, u"Links/A/song.flac"_s));
        QVERIFY(link(u"1.flac"_s, u"Links/A/near.flac"_s));
        QVERIFY(writeFile(path(u"Links/A/front.jpg"_s), "the album's own cover"));

        const ProgramRun run =
            convert({u"-r"_s, u"-p"_s, mp3, u"--copy-others"_s, u"*.jpg"_s, u"--report"_s,
                     u"links.jsonl"_s, u"-o"_s, u"Links-out"_s, u"Links"_s});

        const QString err = QString::fromLocal8Bit(run.err);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(filesBelow(path(u"Links-out"_s)),
                 (QStringList{u"A/1.mp3"_s, u"A/front.jpg"_s, u"A/near.mp3"_s}));
        QCOMPARE(contentOf(path(u"Links-out/A/front.jpg"_s)), QByteArray("the album's own cover"));
        // Read through its descriptor, the sound keeps its length and tags.
        for (const QString &song : {u"A/1.mp3"_s, u"A/near.mp3"_s}) {
            QVERIFY(std::abs(durationOf(path(u"Links-out/"_s + song)) - 1) < 0.5);
            QCOMPARE(titleOf(path(u"Links-out/"_s + song)), u"First song"_s);
        }
        for (const QString &name : {u"cover.jpg"_s, u"song.flac"_s})
            QVERIFY2(
                err.contains(u"Skipped: Links/A/%1: a link to a file outside Links\n"_s.arg(name)),
                qPrintable(err));
        QVERIFY2(err.endsWith(u"Done: 2 skipped, 2 converted, 1 copied\n"_s), qPrintable(err));
        const QList<QJsonObject> lines = reportLines(path(u"links.jsonl"_s));
        QCOMPARE(lines.size(), 5);
        const QJsonObject cover = lineFor(lines, u"Links/A/cover.jpg"_s);
        QCOMPARE(cover.value(u"outcome"_s).toString(), u"skipped"_s);
        QCOMPARE(cover.value(u"reason"_s).toString(), u"a link to a file outside Links"_s);
        // Nothing of the file it leads to, not even its size.
        QVERIFY(cover.value(u"input_bytes"_s).isNull());
        QCOMPARE(lineFor(lines, u"Links/A/song.flac"_s).value(u"outcome"_s).toString(),
                 u"skipped"_s);

        const ProgramRun names =
            convert({u"-r"_s, u"--print-output-name"_s, mp3, u"-o"_s, u"o"_s, u"Links"_s});
        QCOMPARE(names.exitCode, 0);
        QCOMPARE(names.out, QByteArray("o/A/1.mp3\no/A/near.mp3\n"));
    }

    // FFmpeg, started for the first file, swaps both folders of the tree for
    // links to folders of the same shape elsewhere, whose sounds last three
    // seconds. The file being converted is read from the file found, through
    // its open descriptor; the next one, whose folder is now a link, is not
    // read at all.
    void folderSwappedInTheRunIsNotFollowed() {
        for (const QString &folder : {u"Swap/A/1.flac"_s, u"Swap/B/2.flac"_s}) {
            QVERIFY(makeSound(path(folder), 1));
            QVERIFY(makeSound(path(u"Other/"_s + folder.mid(5)), 3));
        }
        const QString standIn = path(u"swapping-ffmpeg"_s);
        const QByteArray swap = QFile::encodeName(path(u"Swap"_s));
        const QByteArray other = QFile::encodeName(path(u"Other"_s));
        const QByteArray once = QFile::encodeName(path(u"swapped"_s));
        QVERIFY(writeFfmpegWrapper(standIn, [&](const QByteArray &real) -> QByteArray {
            QByteArray body = "if mkdir '" + once + "' 2>/dev/null; then\n";
            for (const QByteArray folder : {"A", "B"})
                body += "  mv '" + swap + '/' + folder + "' '" + swap + '/' + folder +
                        ".was' && ln -s '" + other + '/' + folder + "' '" + swap + '/' + folder +
                        "'\n";
            return body + "fi\nexec " + real + " \"$@\"\n";
        }));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TRELLIN_FFMPEG"_s, standIn);

        const ProgramRun run =
            convert({u"-r"_s, u"-p"_s, mp3, u"-o"_s, u"Swap-out"_s, u"Swap"_s}, environment);

        const QString err = QString::fromLocal8Bit(run.err);
        QVERIFY2(QFileInfo(path(u"Swap/B"_s)).isSymLink(), "the stand-in did not swap");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(filesBelow(path(u"Swap-out"_s)), QStringList{u"A/1.mp3"_s});
        const double seconds = durationOf(path(u"Swap-out/A/1.mp3"_s));
        QVERIFY2(std::abs(seconds - 1) < 0.5, qPrintable(QString::number(seconds)));
        QVERIFY2(err.contains(u"Error: Swap/B/2.flac: Since its folder was searched, a link or "
                              u"another file has taken the place of the file or of a folder on "
                              u"its way; it is not read\n"_s),
                 qPrintable(err));
    }

    // A playlist given on purpose reaches only regular files beside it or
    // below it, judged where its names lead once links are followed.
    void playlistReachesOnlyFilesInside_data() {
        QTest::addColumn<QString>("playlist");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refusal"); // empty: converted

        const QString outside = u"%1 points to %2, which leads outside its folder: a playlist "
                                u"may only point to files beside it or below it"_s;
        QTest::addRow("HLS, by a link beside it")
            << u"list.m3u8"_s << hls("link.mp3") << outside.arg(u"list.m3u8"_s, u"link.mp3"_s);
        QTest::addRow("ffconcat, by a link beside it")
            << u"list.ffconcat"_s << ffconcat("link.mp3")
            << outside.arg(u"list.ffconcat"_s, u"link.mp3"_s);
        QTest::addRow("HLS, through a folder that is a link")
            << u"list.m3u8"_s << hls("away/diary.mp3")
            << outside.arg(u"list.m3u8"_s, u"away/diary.mp3"_s);
        QTest::addRow("ffconcat, to a named pipe")
            << u"list.ffconcat"_s << ffconcat("pipe.mp3")
            << u"list.ffconcat points to pipe.mp3, which is not a regular file: a playlist may "
               u"only point to files beside it or below it"_s;
        QTest::addRow("ffconcat, by a link that stays inside")
            << u"list.ffconcat"_s << ffconcat("near.mp3") << QString();
    }

    void playlistReachesOnlyFilesInside() {
        QFETCH(QString, playlist);
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        const QString folder = u"Playlist-%1"_s.arg(++m_case);
        QVERIFY(makeSound(path(u"Secret/diary.mp3"_s), 3));
        QVERIFY(makeSound(path(folder + u"/sub/seg.mp3"_s), 1));
        QVERIFY(link(path(u"Secret/diary.mp3"_s), folder + u"/link.mp3"_s));
        QVERIFY(link(path(u"Secret"_s), folder + u"/away"_s));
        QVERIFY(link(u"sub/seg.mp3"_s, folder + u"/near.mp3"_s));
        QCOMPARE(::mkfifo(QFile::encodeName(path(folder + u"/pipe.mp3"_s)).constData(), 0600), 0);
        QVERIFY(writeFile(path(folder + u'/' + playlist), content));

        const ProgramRun run =
            convert({u"-p"_s, mp3, u"-o"_s, folder + u"-out"_s, folder + u'/' + playlist});

        const QString err = QString::fromLocal8Bit(run.err);
        const QString output = path(folder + u"-out/list.mp3"_s);
        if (refusal.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(err));
            QVERIFY(std::abs(durationOf(output) - 1) < 0.5);
        } else {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(err.contains(refusal), qPrintable(err));
            QVERIFY(!QFile::exists(output));
        }
    }

    // "shot%d/x.png" beside shot1/ to shot8/ is the one picture it names,
    // for FFmpeg's libraries and for the FFmpeg program alike: a red 64x48
    // picture, not the eight blue ones of the numbered folders.
    void folderNameIsNoPattern() {
        QVERIFY(makePicture(path(u"Shots/shot%d/x.png"_s), u"64x48"_s, u"red"_s));
        for (int number = 1; number <= 8; ++number)
            QVERIFY(makePicture(path(u"Shots/shot%1/x.png"_s.arg(number)), u"96x80"_s, u"blue"_s));

        const ProgramRun run = convert({u"-p"_s, u"MKV (Copy Video and Audio)"_s, u"-o"_s,
                                        u"Shots-out"_s, u"Shots/shot%d/x.png"_s});

        QVERIFY2(run.exitCode == 0, run.err.constData());
        const ProgramRun counted = runProgram(
            u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-count_packets"_s, u"-select_streams"_s, u"v:0"_s,
                           u"-show_entries"_s, u"stream=width,nb_read_packets"_s, u"-of"_s,
                           u"csv=p=0"_s, path(u"Shots-out/x.mkv"_s)});
        QCOMPARE(counted.out.trimmed(), QByteArray("64,1"));
    }

    // A reader that opens other files named after its input is refused under
    // another extension, and under its own it may open only regular files
    // beside it or below it.
    void companionReadersKeepToTheirFolder_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("companion"); // a link to the private file beside the input
        QTest::addColumn<QString>("refusal");

        QTest::addRow("VobSub index named .mkv")
            << u"subs.mkv"_s << vobSubIndex() << u"subs.sub"_s
            << u"subs.mkv is a VobSub subtitle index, which opens other files beside it; such a "
               u"file is converted only under its own extension (.idx)"_s;
        QTest::addRow("Magic Lantern video named .mkv")
            << u"clip.mkv"_s << magicLanternHeader() << u"clip.m00"_s
            << u"clip.mkv is a Magic Lantern video, which opens other files beside it; such a "
               u"file is converted only under its own extension (.mlv)"_s;
        QTest::addRow("VobSub index whose pictures lead outside")
            << u"subs.idx"_s << vobSubIndex() << u"subs.sub"_s
            << u"subs.idx opens subs.sub beside it, which leads outside its folder: it may only "
               u"open files beside it or below it"_s;
        QTest::addRow("Magic Lantern video whose next part leads outside")
            << u"clip.mlv"_s << magicLanternHeader() << u"clip.m00"_s
            << u"clip.mlv opens clip.m00 beside it, which leads outside its folder: it may only "
               u"open files beside it or below it"_s;
    }

    void companionReadersKeepToTheirFolder() {
        QFETCH(QString, input);
        QFETCH(QByteArray, content);
        QFETCH(QString, companion);
        QFETCH(QString, refusal);
        const QString folder = u"Companion-%1"_s.arg(++m_case);
        QVERIFY(writeFile(path(u"Secret/private.bin"_s), "private bytes"));
        QVERIFY(writeFile(path(folder + u'/' + input), content));
        QVERIFY(link(path(u"Secret/private.bin"_s), folder + u'/' + companion));

        const ProgramRun run =
            convert({u"-p"_s, mp3, u"-o"_s, folder + u"-out"_s, folder + u'/' + input});

        const QString err = QString::fromLocal8Bit(run.err);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(err.contains(refusal), qPrintable(err));
        QVERIFY(filesBelow(path(folder + u"-out"_s)).isEmpty());
    }

    // Names that are not UTF-8, of a file and of a folder, are refused by
    // name with their stray bytes escaped, and counted and reported; the
    // run says it did not convert everything.
    void namesThatAreNotTextAreRefusedByName() {
        // QTemporaryDir cannot name them either to remove them.
        const auto removeRawNames = qScopeGuard([this] {
            ::unlink(rawPath("Raw/bad\xff.flac").constData());
            ::unlink(rawPath("Raw/folder\xfe/inside.flac").constData());
            ::rmdir(rawPath("Raw/folder\xfe").constData());
        });
        QVERIFY(makeSound(path(u"Raw/good.flac"_s), 1));
        const QByteArray sound = contentOf(path(u"Raw/good.flac"_s));
        QVERIFY(writeRawName(rawPath("Raw/bad\xff.flac"), sound));
        QCOMPARE(::mkdir(rawPath("Raw/folder\xfe").constData(), 0755), 0);
        QVERIFY(writeRawName(rawPath("Raw/folder\xfe/inside.flac"), sound));

        const ProgramRun run = convert({u"-r"_s, u"-p"_s, mp3, u"--report"_s, u"raw.jsonl"_s,
                                        u"-o"_s, u"Raw-out"_s, u"Raw"_s});

        const QString err = QString::fromLocal8Bit(run.err);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(filesBelow(path(u"Raw-out"_s)), QStringList{u"good.mp3"_s});
        QVERIFY2(err.contains(u"Error: Raw/bad\\xff.flac: Its name is not valid UTF-8; rename it "
                              u"to convert it\n"_s),
                 qPrintable(err));
        QVERIFY2(err.contains(u"Error: Raw/folder\\xfe/inside.flac: A folder on its way has a "
                              u"name that is not valid UTF-8; rename the folder to convert it\n"_s),
                 qPrintable(err));
        QVERIFY2(err.endsWith(u"Done: 1 converted, 2 failed\n"_s), qPrintable(err));
        const QList<QJsonObject> lines = reportLines(path(u"raw.jsonl"_s));
        QCOMPARE(lines.size(), 3);
        for (const QString &input : {u"Raw/bad\\xff.flac"_s, u"Raw/folder\\xfe/inside.flac"_s})
            QCOMPARE(lineFor(lines, input).value(u"outcome"_s).toString(), u"refused"_s);
    }
};

QTEST_GUILESS_MAIN(InputTreeLinksTest)
#include "tst_input_tree_links.moc"
