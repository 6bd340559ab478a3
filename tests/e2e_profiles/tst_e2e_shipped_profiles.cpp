// Converts short generated clips that ordinary files throw at a converter
// (an odd picture size, 10-bit 4:2:2, 5.1 audio, a subtitle stream, no
// audio) with every shipped profile through trellin-convert, the converter
// adapter and the real FFmpeg, and reads each output back with ffprobe.

#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// One row of the expectation table: the profile's name as trellin-convert takes it, and what
// ffprobe must report for its output. Empty text, "copy" and 0 are special values that convert()
// turns into a skipped check, a comparison with the source, or the source's own channel count, so
// a new row must use them in the same sense.
struct Shipped {
    const char16_t *name;
    const char16_t *extension;
    const char16_t *format;     // ffprobe's format_name
    const char16_t *videoCodec; // empty: an audio file; "copy": the source's
    const char16_t *audioCodec; // "copy": the source's
    const char16_t *videoTag;   // empty: not checked
    int maxChannels;            // 0: the source's
    const char16_t *subtitles;  // how a text subtitle track is kept; empty: not
    bool keepsTenBits;          // a deeper source stays 10-bit
};

// ffprobe gives this one list for the whole MP4 and QuickTime family, so it cannot tell .mp4 from
// .m4a. convert() also compares against it to decide whether to check the box order.
constexpr const char16_t *isoMedia = u"mov,mp4,m4a,3gp,3g2,mj2";

// The tests pass a row's index around, and that index also names the output folder, so rows can be
// added or moved freely. The name goes unchanged to --profile and has to match the profile's name
// exactly.
const Shipped shipped[] = {
    {u"MP4 (H.264 + AAC)", u".mp4", isoMedia, u"h264", u"aac", u"avc1", 0, u"mov_text", false},
    {u"MP4 (H.265 + AAC)", u".mp4", isoMedia, u"hevc", u"aac", u"hvc1", 0, u"mov_text", true},
    {u"WebM (VP9 + Opus)", u".webm", u"matroska,webm", u"vp9", u"opus", u"", 0, u"webvtt", true},
    {u"WebM (AV1 + Opus)", u".webm", u"matroska,webm", u"av1", u"opus", u"", 0, u"webvtt", true},
    {u"MKV (Copy Video and Audio)", u".mkv", u"matroska,webm", u"copy", u"copy", u"", 0, u"subrip",
     false},
    {u"M4A Audio (AAC)", u".m4a", isoMedia, u"", u"aac", u"", 0, u"", false},
    {u"Opus Audio", u".opus", u"ogg", u"", u"opus", u"", 0, u"", false},
    {u"FLAC Audio (Lossless)", u".flac", u"flac", u"", u"flac", u"", 0, u"", false},
    {u"MP3 Audio (VBR High Quality)", u".mp3", u"mp3", u"", u"mp3", u"", 2, u"", false},
    {u"Ogg Vorbis Audio", u".ogg", u"ogg", u"", u"vorbis", u"", 0, u"", false},
    // Its size limit gives short clips the most bits a picture can use, and
    // the sound at most two channels.
    {u"MP4 for sharing (fits in 10 MB)", u".mp4", isoMedia, u"h264", u"aac", u"avc1", 2,
     u"mov_text", false},
};

struct Clip {
    const char16_t *file;
    QStringList ffmpegArguments; // after the lavfi inputs
    bool hasAudio;
};

// Each call adds one generated input. FFmpeg numbers inputs in the order they appear, so the order
// of the calls decides what "0:v" or "1:a" means in the -map arguments after them.
QStringList lavfi(const QString &graph) {
    return {u"-f"_s, u"lavfi"_s, u"-i"_s, graph};
}

// A 5.1 tone: six sines joined into the 5.1(side) layout.
QString fiveOneGraph() {
    // Each sine is a mono source and becomes one channel, so the joined stream has six. They share
    // one length and one sample rate, and 0.6 seconds matches the length of the picture they are
    // paired with.
    return u"sine=f=440:d=0.6:r=48000[a];sine=f=550:d=0.6:r=48000[b];"
           "sine=f=660:d=0.6:r=48000[c];sine=f=110:d=0.6:r=48000[d];"
           "sine=f=770:d=0.6:r=48000[e];sine=f=880:d=0.6:r=48000[f];"
           "[a][b][c][d][e][f]join=inputs=6:channel_layout=5.1(side)"_s;
}

// Success gives what FFmpeg wrote to standard output, failure gives "failed: " and its error text.
// A command that writes to a file prints nothing there, so for the clips an empty result means
// success.
QString ffmpegOutput(const QStringList &arguments) {
    const ProgramRun run = runProgram(u"ffmpeg"_s, arguments, ProgramOptions().timeout(60000));
    return run.succeeded() ? QString::fromUtf8(run.out)
                           : u"failed: "_s + QString::fromUtf8(run.err);
}

// The per-stream hash of the first video and first audio packets, copied.
QString streamHashes(const QString &path) {
    // With "-c copy" the packets are hashed as stored, without decoding, so equal hashes mean that
    // nothing was encoded again. Both maps are mandatory: a file without video or without audio
    // gives the "failed: " text.
    return ffmpegOutput({u"-v"_s, u"error"_s, u"-i"_s, path, u"-map"_s, u"0:v:0"_s, u"-map"_s,
                         u"0:a:0"_s, u"-c"_s, u"copy"_s, u"-f"_s, u"streamhash"_s, u"-"_s});
}

// The types of an ISO media file's top-level boxes, in file order.
QStringList topLevelBoxes(const QString &path) {
    // Walks the file from box to box: each starts with a 32-bit big-endian size, which counts the
    // header too, and a four-letter type. Only headers are read, so the media data is skipped
    // whatever its length.
    QFile file(path);
    // An unreadable file gives an empty list, which fails the caller's check that "moov" and
    // "mdat" are present.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList boxes;
    qint64 position = 0;
    // A box header takes at least 8 bytes, so a shorter rest at the end of the file is not read as
    // a box.
    while (position + 8 <= file.size()) {
        file.seek(position);
        // Sixteen bytes cover the longer header as well. Near the end of the file fewer may come
        // back, which is why the length is tested before the 64-bit size is read.
        const QByteArray header = file.read(16);
        quint64 size = qFromBigEndian<quint32>(header.constData());
        // A 32-bit size of 1 means that the real size follows the type as a 64-bit number in bytes
        // 8 to 15.
        if (size == 1 && header.size() == 16)
            size = qFromBigEndian<quint64>(header.constData() + 8);
        boxes.append(QString::fromLatin1(header.mid(4, 4)));
        // Size 0 marks a box that runs to the end of the file, and no valid box is smaller than
        // its header. Stopping here, after the type is recorded, keeps the last box in the list
        // and prevents a loop that never advances.
        if (size < 8)
            break;
        // A 32-byte first box at position 0, for example, puts the next header at 32.
        position += qint64(size);
    }
    return boxes;
}

} // namespace

// initTestCase() generates the source clips once, and the data-driven tests convert them with the
// profiles in the table. Everything is written below one temporary folder, with a separate output
// folder for each profile and test.
class ShippedProfilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    // A copy of the environment that only the trellin-convert runs receive; the FFmpeg helpers
    // above run without it.
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();

    QString clipPath(const QString &file) const { return m_work.filePath(u"in/"_s + file); }

private Q_SLOTS:
    // Qt Test calls this before every data row, and only after initTestCase() has made the clips.
    void init() { failOnUnexpectedWarnings(); }

    // Every later test reads these clips, and Qt Test runs none of them when a check in here
    // fails.
    void initTestCase() {
        QVERIFY(m_work.isValid());
        // Points the program's per-user data folder into the temporary folder, so profiles or
        // settings of the person running the test do not change the result.
        m_environment.insert(u"XDG_DATA_HOME"_s, m_work.filePath(u"data"_s));
        // FFmpeg does not create missing folders for its output, so this one has to exist before
        // the first clip is written.
        QDir().mkpath(m_work.filePath(u"in"_s));
        QFile subtitles(m_work.filePath(u"in/s.srt"_s));
        QVERIFY(subtitles.open(QIODevice::WriteOnly));
        // The cue ends at 0.5 seconds, inside the 0.6 seconds of picture and sound.
        subtitles.write("1\n00:00:00,000 --> 00:00:00,500\nHello\n");
        // Closing flushes the text to disk before FFmpeg, a separate process, opens the file.
        subtitles.close();

        // Odd size in 4:4:4, 5.1 audio and a subtitle stream that MP4 and
        // WebM cannot take as it is.
        const QString odd = ffmpegOutput(
            QStringList{u"-v"_s, u"error"_s, u"-y"_s} + lavfi(u"testsrc=s=321x241:r=25:d=0.6"_s) +
            lavfi(fiveOneGraph()) +
            QStringList{u"-i"_s, subtitles.fileName(), u"-map"_s, u"0:v"_s, u"-map"_s, u"1:a"_s,
                        u"-map"_s, u"2"_s, u"-c:v"_s, u"ffv1"_s, u"-pix_fmt"_s, u"yuv444p"_s,
                        u"-c:a"_s, u"flac"_s, u"-c:s"_s, u"srt"_s, clipPath(u"odd.mkv"_s)});
        QVERIFY2(odd.isEmpty(), qPrintable(odd));
        // 10-bit 4:2:2 with stereo.
        const QString deep = ffmpegOutput(
            QStringList{u"-v"_s, u"error"_s, u"-y"_s} + lavfi(u"testsrc2=s=320x240:r=25:d=0.6"_s) +
            lavfi(u"sine=f=440:d=0.6:r=44100"_s) +
            QStringList{u"-ac"_s, u"2"_s, u"-c:v"_s, u"ffv1"_s, u"-pix_fmt"_s, u"yuv422p10le"_s,
                        u"-c:a"_s, u"pcm_s16le"_s, clipPath(u"deep.mkv"_s)});
        // The sine source is mono, and "-ac 2" is what makes this clip stereo. Its depth matters
        // to the rows with keepsTenBits, which must keep 10 bits while the other encoding rows go
        // down to 8.
        QVERIFY2(deep.isEmpty(), qPrintable(deep));
        // Picture only.
        const QString silent = ffmpegOutput(
            QStringList{u"-v"_s, u"error"_s, u"-y"_s} + lavfi(u"testsrc=s=160x120:r=25:d=0.6"_s) +
            QStringList{u"-c:v"_s, u"mpeg4"_s, clipPath(u"silent.avi"_s)});
        QVERIFY2(silent.isEmpty(), qPrintable(silent));
        // Sound with a cover picture, a still that FFmpeg times at 90000
        // frames per second.
        const QString cover = ffmpegOutput(
            QStringList{u"-v"_s, u"error"_s, u"-y"_s} + lavfi(u"sine=f=440:d=1"_s) +
            lavfi(u"color=c=red:s=64x64:d=1"_s) +
            QStringList{u"-frames:v"_s, u"1"_s, u"-map"_s, u"0:a"_s, u"-map"_s, u"1:v"_s, u"-c:a"_s,
                        u"libmp3lame"_s, u"-c:v"_s, u"png"_s, u"-disposition:v"_s,
                        u"attached_pic"_s, clipPath(u"cover.mp3"_s)});
        QVERIFY2(cover.isEmpty(), qPrintable(cover));
    }

    // Every row takes part, the audio-only and copying ones too. The index serves as test data
    // because an int needs no metatype declaration, which the row type would.
    void coverPictureIsNotTheVideo_data() {
        QTest::addColumn<int>("profile");
        for (int i = 0; i < int(std::size(shipped)); ++i)
            QTest::addRow("%s", qPrintable(QString::fromUtf16(shipped[i].name))) << i;
    }

    // The sound comes through; the cover picture is never the video.
    void coverPictureIsNotTheVideo() {
        QFETCH(int, profile);
        const Shipped &p = shipped[profile];
        // Several profiles share an extension, so three rows would otherwise write the same
        // cover.mp4.
        const QString outFolder = m_work.filePath(u"cover%1"_s.arg(profile));
        const ProgramRun run =
            runProgram(qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s,
                       {u"--profile"_s, QString::fromUtf16(p.name), u"-o"_s, outFolder,
                        clipPath(u"cover.mp3"_s)},
                       ProgramOptions().timeout(60000).with(m_environment));
        QVERIFY2(run.succeeded(), run.err.constData());
        const QJsonObject probed =
            probeMedia(outFolder + u"/cover"_s + QString::fromUtf16(p.extension));
        QCOMPARE(streamsOf(probed, u"audio"_s).size(), 1);
        // No video stream at all passes, and so does one that is still marked as an attached
        // picture. The frame rate is the failure text because a cover encoded as video would show
        // its odd timing there.
        for (const QJsonObject &video : streamsOf(probed, u"video"_s))
            QVERIFY2(video.value(u"disposition"_s).toObject().value(u"attached_pic"_s).toInt() == 1,
                     qPrintable(video.value(u"r_frame_rate"_s).toString()));
    }

    // Pairs each profile with each clip it can take: six video profiles with three clips and five
    // audio profiles with two make 28 rows.
    void convert_data() {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("clip");
        for (int i = 0; i < int(std::size(shipped)); ++i) {
            // "copy" is not empty, so the copying profile counts as a video profile here.
            const bool video = !QStringView(shipped[i].videoCodec).isEmpty();
            for (const QString &clip : {u"odd.mkv"_s, u"deep.mkv"_s, u"silent.avi"_s}) {
                if (!video && clip == u"silent.avi"_s)
                    continue; // an audio file of a silent video is refused
                QTest::addRow("%s from %s", qPrintable(QString::fromUtf16(shipped[i].name)),
                              qPrintable(clip))
                    << i << clip;
            }
        }
    }

    void convert() {
        QFETCH(int, profile);
        QFETCH(QString, clip);
        const Shipped &p = shipped[profile];
        const QString name = QString::fromUtf16(p.name);
        const QString outFolder = m_work.filePath(u"out%1"_s.arg(profile));
        const QString input = clipPath(clip);
        const ProgramRun run =
            runProgram(qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s,
                       {u"--profile"_s, name, u"-o"_s, outFolder, input},
                       ProgramOptions().timeout(60000).with(m_environment));
        QVERIFY2(run.succeeded(), run.err.constData());
        // Only the last suffix is replaced: "odd.mkv" with the WebM profile becomes "odd.webm".
        const QString output =
            outFolder + u'/' + QFileInfo(clip).completeBaseName() + QString::fromUtf16(p.extension);
        const QJsonObject probed = probeMedia(output);
        // The input is probed too, because sizes, channel counts and copied codecs are compared
        // with what it really holds.
        const QJsonObject source = probeMedia(input);
        QCOMPARE(probed.value(u"format"_s).toObject().value(u"format_name"_s).toString(),
                 QString::fromUtf16(p.format));
        // The subtitle track comes through where the format holds one.
        const QList<QJsonObject> subtitles = streamsOf(probed, u"subtitle"_s);
        const QString subtitleCodec = QString::fromUtf16(p.subtitles);
        // Only odd.mkv carries a subtitle track, so the other clips must give none, even in
        // formats that could hold one.
        QCOMPARE(subtitles.size(), !subtitleCodec.isEmpty() && clip == u"odd.mkv"_s ? 1 : 0);
        for (const QJsonObject &subtitle : subtitles)
            QCOMPARE(subtitle.value(u"codec_name"_s).toString(), subtitleCodec);
        QVERIFY(streamsOf(probed, u"data"_s).isEmpty());

        const QList<QJsonObject> videos = streamsOf(probed, u"video"_s);
        const QJsonObject sourceVideo = firstStream(source, u"video"_s);
        const QString videoCodec = QString::fromUtf16(p.videoCodec);
        if (videoCodec.isEmpty()) {
            QVERIFY(videos.isEmpty());
        } else if (videoCodec == u"copy"_s) {
            // A copied stream is compared with the source and not with the table, since its codec
            // changes with the clip: ffv1 for odd.mkv, mpeg4 for silent.avi.
            QCOMPARE(videos.size(), 1);
            QCOMPARE(videos.first().value(u"codec_name"_s), sourceVideo.value(u"codec_name"_s));
            QCOMPARE(videos.first().value(u"width"_s), sourceVideo.value(u"width"_s));
        } else {
            QCOMPARE(videos.size(), 1);
            const QJsonObject video = videos.first();
            QCOMPARE(video.value(u"codec_name"_s).toString(), videoCodec);
            // Depth is kept only when the clip has it and the profile allows it. The 4:2:2 colour
            // is reduced to 4:2:0 in either case.
            const bool deep = p.keepsTenBits && clip == u"deep.mkv"_s;
            QCOMPARE(video.value(u"pix_fmt"_s).toString(), deep ? u"yuv420p10le"_s : u"yuv420p"_s);
            // The source's size, rounded down to even for 4:2:0.
            QCOMPARE(video.value(u"width"_s).toInt(),
                     sourceVideo.value(u"width"_s).toInt() / 2 * 2);
            // For odd.mkv, 321x241 gives 321 / 2 * 2 = 320 and 241 / 2 * 2 = 240 in whole numbers.
            QCOMPARE(video.value(u"height"_s).toInt(),
                     sourceVideo.value(u"height"_s).toInt() / 2 * 2);
            if (!QStringView(p.videoTag).isEmpty())
                QCOMPARE(video.value(u"codec_tag_string"_s).toString(),
                         QString::fromUtf16(p.videoTag));
            // "High" covers 8-bit 4:2:0 only. Another profile name would mean that the 4:4:4 or
            // 10-bit source format had reached the encoder.
            if (video.value(u"codec_name"_s) == u"h264"_s)
                QCOMPARE(video.value(u"profile"_s).toString(), u"High"_s);
        }

        const QList<QJsonObject> audios = streamsOf(probed, u"audio"_s);
        const QJsonObject sourceAudio = firstStream(source, u"audio"_s);
        // A silent source must stay silent; no empty sound track may be added.
        if (sourceAudio.isEmpty()) {
            QVERIFY(audios.isEmpty());
        } else {
            QCOMPARE(audios.size(), 1);
            const QString audioCodec = QString::fromUtf16(p.audioCodec);
            QCOMPARE(audios.first().value(u"codec_name"_s).toString(),
                     audioCodec == u"copy"_s ? sourceAudio.value(u"codec_name"_s).toString()
                                             : audioCodec);
            // The 5.1 clip has 6 channels: a limit of 2 gives min(2, 6) = 2, and a limit of 0
            // keeps all 6.
            const int sourceChannels = sourceAudio.value(u"channels"_s).toInt();
            QCOMPARE(audios.first().value(u"channels"_s).toInt(),
                     p.maxChannels ? std::min(p.maxChannels, sourceChannels) : sourceChannels);
        }

        if (QString::fromUtf16(p.format) == QStringView(isoMedia)) {
            // The index before the media data: playback starts at once.
            const QStringList boxes = topLevelBoxes(output);
            // Presence comes first because indexOf() gives -1 for a missing box, and a missing
            // "moov" would then count as standing before "mdat".
            QVERIFY2(boxes.contains(u"moov"_s) && boxes.contains(u"mdat"_s),
                     qPrintable(boxes.join(u' ')));
            QVERIFY2(boxes.indexOf(u"moov"_s) < boxes.indexOf(u"mdat"_s),
                     qPrintable(boxes.join(u' ')));
        }
        // silent.avi is left out because streamHashes() asks for an audio stream and would fail on
        // it.
        if (videoCodec == u"copy"_s && !sourceAudio.isEmpty()) {
            const QString hashes = streamHashes(output);
            // Without this check, two failed runs with the same error text could pass as equal
            // hashes.
            QVERIFY2(hashes.contains(u"SHA256="_s), qPrintable(hashes));
            QCOMPARE(hashes, streamHashes(input));
        }
    }
};

// Creates only a QCoreApplication, so the test runs on a machine without a display.
QTEST_GUILESS_MAIN(ShippedProfilesTest)
#include "tst_e2e_shipped_profiles.moc"
