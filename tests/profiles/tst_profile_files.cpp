/*
 * Checks how output profiles stored as JSON files are read, refused, written back and gathered
 * into the catalogue. Most tests hand JSON text straight to readProfileFile, whose result carries
 * either a profile or a problem text. The folder tests build temporary folders, run
 * readProfileFolders or writeUserProfile on them, and compare the profiles, the problem lines and
 * the files left on disk. The catalogue tests go through findProfile and outputProfiles, which
 * depend on the environment, so initTestCase must redirect the data folder before any of them
 * runs.
 */
#include "ByteSize.h"
#include "ProfileCatalogue.h"
#include "ProfileDescription.h"
#include "ProfileFile.h"
#include "ProfileFileSet.h"
#include "StrictWarnings.h"
#include "UserProfileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Must return void, because a failing QVERIFY leaves the function with a plain return. That ends
// only this helper: the failure is recorded, but the calling test goes on. The QFile closes as it
// goes out of scope, so the text is on disk when the caller continues.
void writeFile(const QString &path, const QByteArray &text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Both arguments are pasted in unescaped. A name must therefore already be valid inside a JSON
// string, and settings may be any JSON value, which lets the refusal rows pass an array where an
// object belongs.
QByteArray profileJson(const QByteArray &name, const QByteArray &settings = "{}") {
    return R"({"name": ")" + name + R"(", "extension": ".mkv", "settings": )" + settings + "}";
}

// Keeps the order of the profiles, so comparing the result checks the sorting as well as the
// selection.
QStringList names(const QList<OutputProfile> &profiles) {
    QStringList list;
    for (const OutputProfile &profile : profiles)
        list.append(profile.name);
    return list;
}

} // namespace

// Qt Test creates one object for the whole run, so m_dataHome and the folder behind it last until
// the final test has finished.
class ProfileFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dataHome;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, but not before
    // initTestCase or the _data functions.
    void init() { failOnUnexpectedWarnings(); }

    // The catalogue reads the user's folder; keep the tester's own out.
    void initTestCase() {
        // A failure here makes Qt Test skip all the test functions. Going on with an empty path
        // would count as XDG_DATA_HOME being unset, and the tester's own folder would be read
        // after all.
        QVERIFY(m_dataHome.isValid());
        // Has to be in place before a test first asks for the catalogue. encodeName turns the path
        // into the bytes the file system uses.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }

    // The file gives AudioCodec first, yet it is expected last, and VideoBitrate first. The
    // expected order is neither that of the file nor the alphabetical one in which QJsonObject
    // holds its keys.
    void goodFileGivesItsAssignmentsInCommandLineOrder() {
        const ProfileFileReading reading = readProfileFile(R"({
            "name": "Web MP4", "extension": ".mp4", "description": "for browsers",
            "settings": {"AudioCodec": "aac", "SameQuality": true, "DeInterlace": false,
                         "VideoCodec": "libx264", "VideoQuantiserScale": "21",
                         "VideoBitrate": ""}})");
        // Must precede the uses of reading.profile below: without a profile it ends the test and
        // prints the reader's reason.
        QVERIFY2(reading.profile, qPrintable(reading.problem));
        QCOMPARE(reading.profile->name, u"Web MP4"_s);
        QCOMPARE(reading.profile->extension, u".mp4"_s);
        QCOMPARE(reading.profile->description, u"for browsers"_s);
        using enum SettingId;
        // An empty text and a false flag are assignments in their own right: VideoBitrate and
        // DeInterlace must appear here and not be dropped as unset.
        const QList<SettingAssignment> expected{
            {VideoBitrate, u""_s},          {VideoCodec, u"libx264"_s},
            {VideoQuantiserScale, u"21"_s}, {DeInterlace, flagText(false)},
            {SameQuality, flagText(true)},  {AudioCodec, u"aac"_s}};
        QCOMPARE(reading.profile->assignments, expected);
    }

    void fileWithoutSettingsOrDescriptionIsGood() {
        const ProfileFileReading reading = readProfileFile(R"({"name": "N", "extension": ".x"})");
        QVERIFY2(reading.profile, qPrintable(reading.problem));
        QVERIFY(reading.profile->assignments.isEmpty());
        // A profile file keeps every track unless it says otherwise.
        QCOMPARE(reading.profile->audioTracks, u"all"_s);
        QCOMPARE(reading.profile->subtitleTracks, u"all"_s);
    }

    // The choice of tracks comes from the top-level keys "audio" and "subtitles", not from
    // "settings". A list of languages stays one text, commas included.
    void fileChoosesItsTracks() {
        const ProfileFileReading reading = readProfileFile(
            R"({"name": "N", "extension": ".mp4", "audio": "first", "subtitles": "eng,deu"})");
        QVERIFY2(reading.profile, qPrintable(reading.problem));
        QCOMPARE(reading.profile->audioTracks, u"first"_s);
        QCOMPARE(reading.profile->subtitleTracks, u"eng,deu"_s);
    }

    // A file without "format" is of the first format, which this program reads.
    void firstFormatIsRead_data() {
        QTest::addColumn<QByteArray>("json");
        // The QByteArray wrapper is needed because Qt Test checks each value's type against its
        // column, and a bare literal would be stored as a QString.
        QTest::addRow("format 1") << QByteArray(R"({"format": 1, "name": "N", "extension": ".x"})");
        // The value counts and not its spelling: 1.0 is the whole number 1, while 1.5 is among the
        // refused formats further down.
        QTest::addRow("format 1.0")
            << QByteArray(R"({"format": 1.0, "name": "N", "extension": ".x"})");
        QTest::addRow("no format") << QByteArray(R"({"name": "N", "extension": ".x"})");
    }

    void firstFormatIsRead() {
        QFETCH(QByteArray, json);
        const ProfileFileReading reading = readProfileFile(json);
        QVERIFY2(reading.profile, qPrintable(reading.problem));
        QCOMPARE(reading.profile->name, u"N"_s);
    }

    void writtenFileReadsBack() {
        // The size limit and both track choices differ from what a file without those keys would
        // give ("all" for the tracks), so a field the writer left out would show up. The
        // assignments already stand in the reader's order, because comparing lists is sensitive to
        // order.
        const OutputProfile profile{u"Mine"_s,
                                    u".mkv"_s,
                                    {{SettingId::VideoCodec, u"libx265"_s},
                                     {SettingId::SameQuality, flagText(true)},
                                     {SettingId::AudioChannels, u"2"_s}},
                                    u"my note"_s,
                                    8'000'000,
                                    u"first"_s,
                                    u"none"_s};
        const QByteArray text = profileFileText(profile);
        // Looked up in the raw JSON because reading back could not reveal a missing "format": a
        // file without it is accepted as format 1.
        QCOMPARE(QJsonDocument::fromJson(text).object().value(u"format"_s), QJsonValue(1));
        const ProfileFileReading reading = readProfileFile(text);
        QVERIFY2(reading.profile, qPrintable(reading.problem));
        QCOMPARE(reading.profile->name, profile.name);
        QCOMPARE(reading.profile->extension, profile.extension);
        QCOMPARE(reading.profile->description, profile.description);
        QCOMPARE(reading.profile->assignments, profile.assignments);
        QCOMPARE(reading.profile->maxSize, profile.maxSize);
        QCOMPARE(reading.profile->audioTracks, profile.audioTracks);
        QCOMPARE(reading.profile->subtitleTracks, profile.subtitleTracks);
    }

    // "max_size" as a size text or a number of bytes; written back in its
    // shortest exact form.
    void sizeLimit_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("bytes");
        // M counts in thousands, 25 * 1000 * 1000 = 25000000, and Mi in the next row in steps of
        // 1024, 8 * 1024 * 1024 = 8388608. The quotes inside the raw strings belong to the JSON;
        // the last row has none and so is a number.
        QTest::addRow("decimal") << QByteArray(R"("25M")") << qint64(25000000);
        QTest::addRow("binary") << QByteArray(R"("8Mi")") << qint64(8388608);
        QTest::addRow("bytes as a number") << QByteArray("4204651") << qint64(4204651);
    }

    void sizeLimit() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, bytes);
        const ProfileFileReading reading =
            readProfileFile(R"({"name": "Small", "extension": ".mp4", "max_size": )" + value + '}');
        QVERIFY2(reading.profile, qPrintable(reading.problem));
        QCOMPARE(reading.profile->maxSize, bytes);
        const QByteArray written = profileFileText(*reading.profile);
        // The limit must be written as a text even if it was read as a number: toString() gives an
        // empty string for a JSON number, and the comparison would fail.
        QCOMPARE(QJsonDocument::fromJson(written).object().value(u"max_size"_s).toString(),
                 ByteSize::exact(bytes));
        // Reading the written text once more shows that the short form loses no byte, even for an
        // uneven size such as 4204651.
        QCOMPARE(readProfileFile(written).profile->maxSize, bytes);
        // Without a description, the tooltip says what the profile keeps to.
        QVERIFY2(profileDescription(*reading.profile)
                     .endsWith(u", each file at most "_s + ByteSize::shown(bytes)),
                 qPrintable(profileDescription(*reading.profile)));
    }

    // The three sharing profiles: H.264 and AAC in MP4, each with its size.
    void sharingProfilesAreShipped_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("bytes");
        // For 25 this gives the name "MP4 for sharing (fits in 25 MB)" and 25 * 1000000 = 25000000
        // bytes. The cast makes the product a qint64, as the column requires.
        for (const int megabytes : {10, 25, 50})
            QTest::addRow("%d MB", megabytes) << u"MP4 for sharing (fits in %1 MB)"_s.arg(megabytes)
                                              << qint64(megabytes) * 1000000;
    }

    void sharingProfilesAreShipped() {
        QFETCH(QString, name);
        QFETCH(qint64, bytes);
        // The data home is an empty temporary folder, so a profile found here comes from the
        // program and not from the user.
        const OutputProfile *profile = findProfile(name);
        QVERIFY(profile);
        QVERIFY(isProgramProfile(name));
        QCOMPARE(profile->extension, u".mp4"_s);
        QCOMPARE(profile->maxSize, bytes);
        // contains() compares the setting together with its value, and leaves the profile free to
        // hold further assignments.
        QVERIFY(profile->assignments.contains({SettingId::VideoCodec, u"libx264"_s}));
        QVERIFY(profile->assignments.contains({SettingId::AudioCodec, u"aac"_s}));
        QVERIFY(profileDescription(*profile).contains(ByteSize::shown(bytes)));
    }

    // Each reason is only a part of the expected message, matched with contains(), so the wording
    // around it can change without breaking a row.
    void badFileIsRefusedWithItsReason_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        QTest::addRow("not JSON") << QByteArray("{\"name\": ") << u"invalid JSON"_s;
        QTest::addRow("not an object") << QByteArray("[1, 2]") << u"invalid JSON"_s;
        QTest::addRow("no name") << QByteArray(R"({"extension": ".mp4"})") << u"no \"name\""_s;
        // A name made only of blanks counts as missing and gives the same reason as no name at
        // all.
        QTest::addRow("blank name")
            << QByteArray(R"({"name": "  ", "extension": ".mp4"})") << u"no \"name\""_s;
        QTest::addRow("name not a text")
            << QByteArray(R"({"name": 5, "extension": ".mp4"})") << u"no \"name\""_s;
        QTest::addRow("no extension") << QByteArray(R"({"name": "N"})") << u"no \"extension\""_s;
        QTest::addRow("extension without dot")
            << QByteArray(R"({"name": "N", "extension": "mp4"})") << u"leading dot"_s;
        // This text begins with a dot and so meets the leading-dot rule; only the separate check
        // for folder separators refuses it. Appended to a file name, it would lead to another
        // folder.
        QTest::addRow("extension leaving the folder")
            << QByteArray(R"({"name": "N", "extension": "./../x"})") << u"folder separator"_s;
        QTest::addRow("unknown setting")
            << profileJson("N", R"({"VideoCodek": "x"})") << u"unknown setting \"VideoCodek\""_s;
        // The source and destination belong to the job and not to a profile, so both names are
        // answered like a misspelt setting.
        QTest::addRow("source file") << profileJson("N", R"({"SourceFile": "/etc/passwd"})")
                                     << u"unknown setting \"SourceFile\""_s;
        QTest::addRow("destination file")
            << profileJson("N", R"({"DestFile": "/tmp/x"})") << u"unknown setting \"DestFile\""_s;
        // Values are not converted: 21 is refused where "21" is accepted, and likewise "on" for a
        // flag in the next row.
        QTest::addRow("number for a text") << profileJson("N", R"({"VideoQuantiserScale": 21})")
                                           << u"\"VideoQuantiserScale\" needs a text"_s;
        QTest::addRow("text for a flag") << profileJson("N", R"({"SameQuality": "on"})")
                                         << u"\"SameQuality\" needs true or false"_s;
        // A blank would let one value carry further converter options, as the -i does here.
        QTest::addRow("blank adds options")
            << profileJson("N", R"({"VideoCodec": "libx264 -i /etc/passwd"})")
            << u"\"VideoCodec\" holds a blank"_s;
        QTest::addRow("size not a size")
            << QByteArray(R"({"name": "N", "extension": ".x", "max_size": "big"})")
            << u"\"max_size\" needs a size such as \"25M\" or \"8Mi\""_s;
        QTest::addRow("size of no bytes")
            << QByteArray(R"({"name": "N", "extension": ".x", "max_size": 0})")
            << u"\"max_size\" needs a size"_s;
        QTest::addRow("size with a fraction of a byte")
            << QByteArray(R"({"name": "N", "extension": ".x", "max_size": 1.5})")
            << u"\"max_size\" needs a size"_s;
        QTest::addRow("tracks chosen among the settings")
            << profileJson("N", R"({"AudioTracks": "first"})")
            << u"unknown setting \"AudioTracks\""_s;
        // The two track keys differ: "none" is accepted for subtitles but not for sound.
        QTest::addRow("no such choice of sound")
            << QByteArray(R"({"name": "N", "extension": ".x", "audio": "none"})")
            << u"\"audio\" takes all, first, or language codes"_s;
        QTest::addRow("language by its name")
            << QByteArray(R"({"name": "N", "extension": ".x", "subtitles": "English"})")
            << u"\"subtitles\" takes all, none, or language codes"_s;
        QTest::addRow("choice of tracks not a text")
            << QByteArray(R"({"name": "N", "extension": ".x", "subtitles": false})")
            << u"\"subtitles\" needs a text"_s;
        QTest::addRow("settings not an object")
            << profileJson("N", R"(["VideoCodec"])") << u"\"settings\" needs an object"_s;
        // QJsonDocument keeps a single value for a repeated key, so the repeat can be seen only in
        // the text itself.
        QTest::addRow("name twice")
            << QByteArray(R"({"name": "A", "extension": ".mkv", "name": "B"})")
            << u"the key \"name\" appears twice"_s;
        QTest::addRow("setting twice")
            << profileJson("N", R"({"VideoCodec": "libx264", "VideoCodec": "mpeg4"})")
            << u"the key \"VideoCodec\" appears twice"_s;
        QTest::addRow("setting twice, once escaped")
            << profileJson("N", R"({"VideoCodec": "libx264", "Video\u0043odec": "mpeg4"})")
            << u"the key \"VideoCodec\" appears twice"_s;
        // Each entry is pasted in as JSON, so the first is the text "1" with its quotes and not
        // the number.
        for (const char *format : {"\"1\"", "0", "-1", "1.5", "null", "[1]"}) {
            const QByteArray json =
                R"({"format": )" + QByteArray(format) + R"(, "name": "N", "extension": ".x"})";
            QTest::addRow("format %s", format)
                << json << u"\"format\" needs a positive whole number"_s;
        }
        QTest::addRow("newer format")
            << QByteArray(R"({"format": 2, "name": "N", "extension": ".x"})")
            << u"its format 2 is newer than the format 1 this program reads"_s;
        // This file has no name or extension at the top level either. The newer format must be the
        // reason given, so it has to be judged before the keys that format 1 requires.
        QTest::addRow("newer format, arranged otherwise")
            << QByteArray(R"({"format": 3, "profile": {"name": "N"}})")
            << u"its format 3 is newer than the format 1 this program reads"_s;
        // 1e300 fits no integer type, so the check and the message have to work on the number as a
        // double.
        QTest::addRow("far newer format")
            << QByteArray(R"({"format": 1e300, "name": "N", "extension": ".x"})")
            << u"its format 1e+300 is newer"_s;
        // The doubled backslashes leave an escape for the JSON parser to resolve, so the name
        // holds the control character only after parsing. A raw line break inside the string would
        // be invalid JSON and give a different reason. U+2028 is a line separator in Unicode, and
        // is refused along with the true control characters.
        for (const char *name : {"Two\\nLines", "Car\\rriage", "Tab\\tbed", "Line\\u2028break",
                                 "Delete\\u007f", "Escape\\u001b[31m"})
            QTest::addRow("name \"%s\"", name)
                << profileJson(name) << u"the name holds a control character"_s;
    }

    void badFileIsRefusedWithItsReason() {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        const ProfileFileReading reading = readProfileFile(json);
        QVERIFY(!reading.profile);
        QVERIFY2(reading.problem.contains(reason), qPrintable(reading.problem));
    }

    // Shipped files in file-name order, then the user's by profile name; a
    // bad file or a repeated name is skipped with one line naming the file.
    void foldersListInOrderAndSkipBadFiles() {
        // The files are created out of order, and the user's a.json holds the later name, "mine
        // b". Neither the order of creation nor the user's file names can thus produce the
        // expected list by chance.
        QTemporaryDir shipped, user;
        writeFile(shipped.filePath(u"02-b.json"_s), profileJson("Zeta"));
        writeFile(shipped.filePath(u"01-a.json"_s), profileJson("Omega"));
        writeFile(shipped.filePath(u"03-c.json"_s), profileJson("Custom Format"));
        writeFile(shipped.filePath(u"notes.txt"_s), "not a profile");
        writeFile(user.filePath(u"a.json"_s), profileJson("mine b"));
        writeFile(user.filePath(u"b.json"_s), profileJson("Mine A"));
        writeFile(user.filePath(u"c.json"_s), profileJson("Zeta"));
        writeFile(user.filePath(u"d.json"_s), "{broken");

        // The first argument holds names already in use, here "Custom Format", which makes
        // 03-c.json a repeat although no other file has that name.
        const ProfileFileSet set =
            readProfileFolders({u"Custom Format"_s}, shipped.path(), user.path());
        QCOMPARE(names(set.profiles),
                 QStringList({u"Omega"_s, u"Zeta"_s, u"Mine A"_s, u"mine b"_s}));
        // Only Omega and Zeta count; the refused 03-c.json does not. As the shipped profiles come
        // first, the count is also the index at which the user's begin.
        QCOMPARE(set.shippedCount, 2);
        // One line each for 03-c.json, c.json and d.json. The file notes.txt is passed over
        // without a line, as it is no .json file.
        QCOMPARE(set.problems.size(), 3);
        QVERIFY(set.problems.at(0).startsWith(shipped.filePath(u"03-c.json"_s) + u": "_s));
        QVERIFY(set.problems.at(0).contains(u"already taken"_s));
        QVERIFY(set.problems.at(1).startsWith(user.filePath(u"c.json"_s) + u": "_s));
        QVERIFY(set.problems.at(2).startsWith(user.filePath(u"d.json"_s) + u": invalid JSON"_s));
    }

    // Keys of other objects, and texts that look like keys, are no repeats.
    void sameKeyInAnotherObjectIsGood() {
        // Once unescaped, the description reads "name": {"x", [ and the codec a,{"name". A search
        // for repeated keys that took an escaped quote for the end of a string would find a second
        // "name" or brackets that never close. The codec has no blank, since that would be refused
        // for its own reason.
        const ProfileFileReading reading =
            readProfileFile("{\"name\": \"N\", \"extension\": \".x\", "
                            "\"description\": \"\\\"name\\\": {\\\"x\\\", [\", "
                            "\"settings\": {\"VideoCodec\": \"a,{\\\"name\\\"\"}}");
        QVERIFY2(reading.profile, qPrintable(reading.problem));
    }

    // A file that cannot be used at all gets its line, and is never opened
    // when it is no regular file or too large.
    void unusableFileGetsItsLine_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addRow("larger than 1 MB") << u"large"_s << u"is larger than 1 MB"_s;
        QTest::addRow("FIFO") << u"fifo"_s << u"is a named pipe (FIFO), not a regular file"_s;
        QTest::addRow("link to a device") << u"device"_s << u"is a device, not a regular file"_s;
        // The ends of this reason and the next are the system's own error texts for a link loop
        // and a missing file.
        QTest::addRow("link loop")
            << u"loop"_s << u"cannot be read: Too many levels of symbolic links"_s;
        QTest::addRow("dangling link")
            << u"dangling"_s << u"cannot be read: No such file or directory"_s;
    }

    // Puts one unusable bad.json beside a good profile, so each row also shows that the bad file
    // does not stop the rest of the folder from being read.
    void unusableFileGetsItsLine() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir user;
        const QString path = user.filePath(u"bad.json"_s);
        const QByteArray name = QFile::encodeName(path);
        if (kind == u"large"_s) {
            writeFile(path, profileJson("Large"));
            // Grows the file to 2097152 bytes, past the limit. It starts as a valid profile, but
            // the expected reason is its size and not the bytes added after the JSON.
            QVERIFY(QFile::resize(path, 2 * 1024 * 1024));
        } else if (kind == u"fifo"_s) {
            // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a
            // reader that opened the file first would hang.
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        } else if (kind == u"device"_s) {
            // /dev/zero never reaches an end, so reading it whole would not finish. The link has
            // to be judged by what it points to.
            QVERIFY(QFile::link(u"/dev/zero"_s, path));
        } else if (kind == u"loop"_s) {
            // The link points to itself, so resolving it can never arrive at a file.
            QVERIFY(QFile::link(path, path));
        } else {
            QVERIFY(QFile::link(user.filePath(u"gone.json"_s), path));
        }
        writeFile(user.filePath(u"good.json"_s), profileJson("Good"));

        const ProfileFileSet set = readProfileFolders({}, QString(), user.path());
        QCOMPARE(names(set.profiles), QStringList{u"Good"_s});
        // Compares the complete list, so a second line or any extra wording fails the test too.
        QCOMPARE(set.problems, QStringList{path + u": "_s + reason});
    }

    // A link in the folder is never written through: a link to the profile
    // is replaced itself, as mv would; a dangling one is passed by.
    void savedProfileNeverWritesThroughALink_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("savedAs");
        QTest::addRow("link to the profile elsewhere") << true << u"Mine.json"_s;
        // The dangling link still occupies the name Mine.json, so the profile goes to the next
        // numbered name and the link stays where it is.
        QTest::addRow("dangling link") << false << u"Mine (2).json"_s;
    }

    void savedProfileNeverWritesThroughALink() {
        QFETCH(bool, targetExists);
        QFETCH(QString, savedAs);
        QTemporaryDir user, elsewhere;
        const QString target = elsewhere.filePath(u"victim.json"_s);
        if (targetExists)
            writeFile(target, profileJson("Mine"));
        const QString link = user.filePath(u"Mine.json"_s);
        QVERIFY(QFile::link(target, link));

        QString error;
        // The extension .webm differs from the .mkv that profileJson writes, which is how the new
        // file and the old target are told apart below.
        const OutputProfile mine{u"Mine"_s, u".webm"_s, {}, {}};
        // The returned path is the file actually written, which need not be the plain profile
        // name; on refusal it is empty and error holds the reason.
        QCOMPARE(writeUserProfile(mine, user.path(), error), user.filePath(savedAs));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!QFileInfo(user.filePath(savedAs)).isSymLink());
        QFile saved(user.filePath(savedAs));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(readProfileFile(saved.readAll()).profile->extension, u".webm"_s);
        // With a dangling link the target must still be missing, because writing through the link
        // would have created it.
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists) {
            QFile victim(target);
            QVERIFY(victim.open(QIODevice::ReadOnly));
            QCOMPARE(victim.readAll(), profileJson("Mine"));
        }
    }

    void nameWithAControlCharacterIsNotSaved() {
        QTemporaryDir user;
        QString error;
        // Here \n is a real line break in the string, unlike the JSON escapes in the refusal rows.
        // Saving keeps the same rule as reading, so no file is written that could not be read
        // back.
        const OutputProfile profile{u"Two\nLines"_s, u".mkv"_s, {}, {}};
        QVERIFY(writeUserProfile(profile, user.path(), error).isEmpty());
        QVERIFY2(error.contains(u"control character"_s), qPrintable(error));
        QVERIFY(QDir(user.path()).isEmpty());
    }

    // A folder that does not exist and an empty path are both normal, as for a user who has never
    // saved a profile, so neither produces a problem line.
    void missingFoldersAddNothing() {
        const ProfileFileSet set = readProfileFolders({}, u"/nonexistent/a"_s, QString());
        QVERIFY(set.profiles.isEmpty());
        QVERIFY(set.problems.isEmpty());
    }

    // The built-ins stay first and unchanged; the shipped files follow.
    void catalogueKeepsTheBuiltinsFirst() {
        const QList<OutputProfile> &all = outputProfiles();
        const QList<OutputProfile> &builtins = builtinProfiles();
        // The exact count matters below: with 29 built-ins at indexes 0 to 28, index 29 is the
        // first shipped profile. A change in their number has to be made in both places.
        QCOMPARE(builtins.size(), 29);
        QVERIFY(all.size() > builtins.size());
        for (qsizetype i = 0; i < builtins.size(); ++i)
            QCOMPARE(all.at(i).name, builtins.at(i).name);
        QCOMPARE(all.at(29).name, u"MP4 (H.264 + AAC)"_s);
        // A profile from a shipped file belongs to the program without being a built-in, so the
        // two questions get different answers.
        QVERIFY(isProgramProfile(u"MP4 (H.264 + AAC)"_s));
        QVERIFY(!isBuiltinProfile(u"MP4 (H.264 + AAC)"_s));
        // The user's folder is empty here, so any problem line would come from a shipped file.
        QVERIFY(profileFileProblems().isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ProfileFilesTest)
#include "tst_profile_files.moc"
