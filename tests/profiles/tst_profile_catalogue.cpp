/*
 * Compares the built-in output profiles with a hand-written table and checks how a profile changes
 * a job. The table drives the display order test and, row by row, the tests that look a profile up
 * with findProfile(), apply it with applyProfile() and read the result back through jobSettings().
 * Both sides are brought to a map from setting name to value, so the order of assignments plays no
 * part in these comparisons. The remaining tests cover exact lookup, repeated settings, two
 * entries with equal content and the empty custom entry.
 */
#include "AVC.h"
#include "JobOptions.h"
#include "ProfileCatalogue.h"
#include "StrictWarnings.h"

#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// One row of the table. The members are plain pointers to string literals, which live as long as
// the program, so the table needs no QString until a test converts a row with
// QString::fromUtf16().
struct Expected {
    const char16_t *name;
    const char16_t *extension;
    // Pairs of the form Name=value, separated by semicolons and parsed by settingsFromText(). The
    // compiler joins adjacent literals, so a pair may run over two source lines: "VideoFourCCTag="
    // followed by "divx;" is the single pair VideoFourCCTag=divx. An empty text means the entry
    // assigns nothing.
    const char16_t *settings;
};

// Every entry in display order with its extension and every value it assigns.
const Expected expectedCatalogue[] = {
    {u"Custom Format", u"", u""},
    {u"AVI (MPEG4-DivX-Compatible)", u".avi",
     u"VideoSize=640x480;VideoFrameRate=29.97;VideoBitrate=360k;VideoCodec=mpeg4;VideoFourCCTag="
     u"divx;"
     u"AudioChannels=2;AudioBitrate=48k;AudioSamples=22050;SameQuality=on;DeInterlace=on"},
    {u"AVI (MPEG4-DivX-Best Quality)", u".avi",
     u"VideoSize=1024x768;VideoFrameRate=29.97;VideoBitrate=360k;VideoCodec=mpeg4;VideoFourCCTag="
     u"divx;"
     u"AudioChannels=2;AudioBitrate=128k;AudioSamples=44100;SameQuality=on;DeInterlace=on"},
    {u"AVI (MPEG4-XviD-Compatible)", u".avi",
     u"VideoSize=640x480;VideoFrameRate=29.97;VideoBitrate=360k;VideoCodec=mpeg4;VideoFourCCTag="
     u"xvid;"
     u"AudioChannels=2;AudioBitrate=64k;AudioSamples=22050;SameQuality=on;DeInterlace=on"},
    {u"AVI (MPEG4-XviD-Best Quality)", u".avi",
     u"VideoSize=1024x768;VideoFrameRate=29.97;VideoBitrate=360k;VideoCodec=mpeg4;VideoFourCCTag="
     u"xvid;"
     u"AudioChannels=2;AudioBitrate=128k;AudioSamples=44100;SameQuality=on;DeInterlace=on"},
    {u"iPOD Video (320x240) MPEG4", u".mpg",
     u"VideoSize=320x240;VideoAspectRatio=4:3;VideoBitrate=512k;VideoCodec=mpeg4;AudioCodec=aac;"
     u"AudioChannels=2;AudioBitrate=64k;AudioSamples=44100"},
    {u"iPOD Video2 (640x480) MPEG4", u".mpg",
     u"VideoSize=640x480;VideoAspectRatio=4:3;VideoBitrate=1200k;VideoCodec=mpeg4;AudioCodec=aac;"
     u"AudioChannels=2;AudioBitrate=80k;AudioSamples=44100"},
    {u"iPhone Video", u".mpg",
     u"VideoSize=320x240;VideoAspectRatio=4:3;VideoBitrate=1200k;VideoCodec=mpeg4;AudioCodec=aac;"
     u"AudioChannels=2;AudioBitrate=80k;AudioSamples=44100"},
    {u"iPOD Nano (MP3)", u".mp3", u"AudioCodec=mp3"},
    {u"iPOD Mini (MP3)", u".mp3", u"AudioCodec=mp3"},
    {u"iPOD Shuffle (MP3)", u".mp3", u"AudioCodec=mp3"},
    {u"MPEG (Max Compatible)", u".mpg",
     u"VideoFrameRate=29.97;VideoCodec=mpeg1video;AudioChannels=2;AudioSamples=44100;SameQuality="
     u"on;DeInterlace=on"},
    {u"MPEG (Best Quality)", u".mpg",
     u"VideoFrameRate=29.97;VideoCodec=mpeg1video;AudioChannels=2;AudioSamples=44100;SameQuality="
     u"on;DeInterlace=on"},
    {u"WMV(WindowsMedia-Compatible)", u".wmv",
     u"VideoCodec=wmv2;AudioChannels=2;AudioSamples=44100;SameQuality=on;DeInterlace=on"},
    {u"WMV(WindowsMedia-Best Quality)", u".wmv",
     u"VideoCodec=wmv2;AudioChannels=2;SameQuality=on;DeInterlace=on"},
    {u"RM (RealONE/RealPlayer)", u".rm",
     u"VideoCodec=rv20;AudioChannels=2;AudioSamples=44100;SameQuality=on;DeInterlace=on"},
    {u"QuickTime MOV", u".mov",
     u"VideoSize=320x240;VideoFrameRate=29.97;VideoBitrate=360k;AudioCodec=aac;AudioChannels=2;"
     u"AudioBitrate=48k;"
     u"AudioSamples=44100;SameQuality=on;DeInterlace=on"},
    {u"FLV (Flash Live Video)", u".flv",
     u"VideoSize=352x288;VideoFrameRate=25;VideoBitrate=360k;VideoCodec=h263;AudioCodec=mp3;"
     u"AudioChannels=1;"
     u"AudioBitrate=64k;AudioSamples=22050"},
    {u"Sony PSP (Normal)", u".avi",
     u"VideoSize=368x208;VideoFrameRate=29.97;VideoBitrate=512k;VideoCodec=xvid;AudioCodec=aac;"
     u"AudioChannels=2;"
     u"AudioBitrate=64k;AudioSamples=24000"},
    {u"Sony PSP (Excellent Quality)", u".avi",
     u"VideoSize=368x208;VideoFrameRate=29.97;VideoBitrate=768k;VideoCodec=xvid;AudioCodec=aac;"
     u"AudioChannels=2;"
     u"AudioBitrate=64k;AudioSamples=24000"},
    {u"Sony PSP (Minimal Size)", u".avi",
     u"VideoSize=160x112;VideoFrameRate=29.97;VideoBitrate=216k;VideoCodec=xvid;AudioCodec=aac;"
     u"AudioChannels=2;"
     u"AudioBitrate=64k;AudioSamples=24000"},
    {u"Sony PSP (PSP AVC)", u".avi",
     u"VideoSize=368x208;VideoFrameRate=29.97;VideoBitrate=400k;VideoCodec=h264;AudioCodec=aac;"
     u"AudioChannels=2;"
     u"AudioBitrate=128k;AudioSamples=48000;GroupOfPictureSize=250;VideoQuantiserScale=25;"
     u"MaxVideoBitrate=1500k;RateControlBuffer=128"},
    {u"Zune MPEG-4 Video", u".avi",
     u"VideoSize=320x240;VideoFrameRate=29.97;VideoBitrate=1500k;VideoCodec=mpeg4;AudioCodec=aac;"
     u"AudioChannels=2;"
     u"AudioBitrate=128k;AudioSamples=48000"},
    {u"Zune MPEG-4 AVC", u".avi",
     u"VideoSize=320x240;VideoFrameRate=29.97;VideoBitrate=1500k;VideoCodec=h264;AudioCodec=aac;"
     u"AudioChannels=2;"
     u"AudioBitrate=64k;AudioSamples=48000;GroupOfPictureSize=250;VideoQuantiserScale=25;"
     u"MaxVideoBitrate=1500k;RateControlBuffer=128"},
    {u"Zune WMV", u".wmv",
     u"VideoSize=320x240;VideoFrameRate=29.97;VideoBitrate=1500k;VideoCodec=wmv2;AudioCodec=mp3;"
     u"AudioChannels=2;"
     u"AudioBitrate=128k;AudioSamples=48000"},
    {u"3GP (for Mobile)", u".3gp",
     u"VideoSize=176x144;VideoFrameRate=11;VideoBitrate=120k;VideoCodec=h263;AudioCodec=amr_nb;"
     u"AudioChannels=1;"
     u"AudioBitrate=48k;AudioSamples=8000;VideoBitrateTolerance=60"},
    {u"3G2 (for Mobile)", u".3g2",
     u"VideoSize=176x144;VideoFrameRate=11;VideoBitrate=120k;VideoCodec=mpeg4;AudioCodec=amr_nb;"
     u"AudioChannels=1;"
     u"AudioBitrate=48k;AudioSamples=8000;VideoBitrateTolerance=60"},
    {u"WAVE Sound (WAV)", u".wav",
     u"ForceFormat=wav;AudioCodec=pcm_s16le;AudioChannels=2;AudioBitrate=128k;AudioSamples=41000"},
    {u"MP3 Sound (MP3)", u".mp3",
     u"ForceFormat=mp3;AudioChannels=2;AudioBitrate=128k;AudioSamples=44100"},
};

// A value for every text setting and both flags on, so that any setting an
// entry leaves alone shows up unchanged.
void primeEverySetting(AVC &job) {
    // Each text value is "old" plus the setting's own option, so settings with different options
    // hold different values and a mix-up between them shows. Settings of any other form stay
    // unset.
    for (const SettingInfo &setting : settingTable) {
        if (setting.form == SettingForm::Valued)
            job.set(setting.id, u"old"_s + setting.option);
        else if (setting.form == SettingForm::Flag)
            job.set(setting.id, flagText(true));
    }
}

} // namespace

class ProfileCatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // A new built-in needs a table row at its display position and a higher count in both places
    // here. An entry placed before the last two also moves the WAVE index, now 27 of 0 to 28. The
    // test in tst_profile_files.cpp that keeps the built-ins first counts 29 as well.
    void displayOrder() {
        QStringList expected;
        for (const Expected &e : expectedCatalogue)
            expected.append(QString::fromUtf16(e.name));
        // The built-ins come first and unchanged; profile files follow.
        const QStringList built = profileDisplayNames().first(29);
        QCOMPARE(built, expected);
        QCOMPARE(builtinProfiles().size(), 29);
        QCOMPARE(built.first(), u"Custom Format"_s);
        QCOMPARE(built.last(), u"MP3 Sound (MP3)"_s);
        QCOMPARE(built.at(27), u"WAVE Sound (WAV)"_s);
    }

    void entry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("settings");
        // One data row per table entry, named after the profile, so a failure report tells which
        // entry is wrong.
        for (const Expected &e : expectedCatalogue) {
            const QString name = QString::fromUtf16(e.name);
            QTest::addRow("%s", qPrintable(name))
                << name << QString::fromUtf16(e.extension) << QString::fromUtf16(e.settings);
        }
    }

    // The entry's extension, and applying it to a new job writes exactly
    // the table's values.
    void entry() {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, settings);
        const OutputProfile *profile = findProfile(name);
        // A failed QVERIFY leaves the test function, so a missing entry is reported here and the
        // pointer is not followed below.
        QVERIFY(profile);
        QCOMPARE(profile->name, name);
        QCOMPARE(profile->extension, extension);

        // A map keeps one value per key, so a setting assigned twice would go unnoticed here;
        // eachSettingAssignedOnce() looks for that.
        QMap<QString, QString> assigned;
        for (const SettingAssignment &assignment : profile->assignments)
            assigned.insert(settingInfo(assignment.setting).name, assignment.value);
        // First the profile's own list is compared, then the job after applying it. A failure here
        // points to the catalogue data, while a failure only in the second comparison points to
        // the way the values reach the job.
        QCOMPARE(assigned, settingsFromText(settings));

        // Declared before the job, which is given its address, so that it is destroyed after the
        // job.
        QTimer timer;
        AVC job(&timer);
        applyProfile(*profile, job);
        // A new job has to report nothing beyond the profile's values. The Custom Format row has
        // an empty text and so expects a job without any settings.
        QCOMPARE(jobSettings(job), settingsFromText(settings));
    }

    // Qt Test pairs a data function with a test by name, so this one only passes on the rows of
    // entry_data(). The extension column stays unused here.
    void applyingLeavesUnlistedSettings_data() { entry_data(); }

    void applyingLeavesUnlistedSettings() {
        QFETCH(QString, name);
        QFETCH(QString, settings);
        QTimer timer;
        AVC primed(&timer);
        primeEverySetting(primed);
        // The expected result is the primed state with the profile's values laid over it, since
        // insert() replaces the value of a key already there. For "iPOD Nano (MP3)" only
        // AudioCodec becomes mp3, and everything else keeps its primed value.
        QMap<QString, QString> expected = jobSettings(primed);
        const QMap<QString, QString> written = settingsFromText(settings);
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            expected.insert(it.key(), it.value());

        // A second job, primed the same way, receives the profile through applyProfile(), so the
        // expectation above is worked out without the function under test.
        AVC job(&timer);
        primeEverySetting(job);
        applyProfile(*findProfile(name), job);
        QCOMPARE(jobSettings(job), expected);
    }

    // Runs over outputProfiles(), so profiles read from files are checked along with the
    // built-ins. A repeated setting would make the result depend on the order of the assignments.
    void eachSettingAssignedOnce() {
        for (const OutputProfile &profile : outputProfiles()) {
            QSet<int> seen;
            for (const SettingAssignment &assignment : profile.assignments) {
                // All profiles share one test function without data rows, so the message has to
                // name the one that failed.
                QVERIFY2(!seen.contains(int(assignment.setting)), qPrintable(profile.name));
                seen.insert(int(assignment.setting));
            }
        }
    }

    void iPodShuffleWritesOnlyTheAudioCodec() {
        QTimer timer;
        AVC job(&timer);
        // These two values stand for an earlier choice. The profile has an .mp3 extension, yet the
        // video codec must survive: applying a profile overwrites the settings it lists and does
        // not clear the others.
        job.setVideoCodec(u"wmv2"_s);
        job.setAudioSamples(u"8000"_s);
        applyProfile(*findProfile(u"iPOD Shuffle (MP3)"_s), job);
        QCOMPARE(jobSettings(job),
                 settingsFromText(u"VideoCodec=wmv2;AudioSamples=8000;AudioCodec=mp3"_s));
    }

    void identicalEntriesStaySeparate() {
        QTimer timer;
        AVC max(&timer);
        AVC best(&timer);
        const OutputProfile *maxProfile = findProfile(u"MPEG (Max Compatible)"_s);
        const OutputProfile *bestProfile = findProfile(u"MPEG (Best Quality)"_s);
        // Compares addresses, not contents: the two names must lead to two entries even though
        // their settings are the same.
        QVERIFY(maxProfile != bestProfile);
        applyProfile(*maxProfile, max);
        applyProfile(*bestProfile, best);
        QCOMPARE(max.commandLine(true), best.commandLine(true));
    }

    // Each row is a near miss that a looser comparison would accept: one that ignores case, trims
    // blanks or matches only part of a name.
    void lookupIsExact_data() {
        QTest::addColumn<QString>("name");
        QTest::addRow("lower case") << u"custom format"_s;
        QTest::addRow("trailing space") << u"Custom Format "_s;
        QTest::addRow("leading space") << u" Custom Format"_s;
        QTest::addRow("empty") << QString();
        // Four entries begin with this text, so a search by prefix would return one of them.
        QTest::addRow("shared beginning") << u"Sony PSP ("_s;
        QTest::addRow("prefix of a name") << u"iPOD Video"_s;
        // The reverse case: a comparison that stops at the end of the entry's name would take this
        // for "iPhone Video".
        QTest::addRow("longer than a name") << u"iPhone Video2"_s;
        QTest::addRow("other case") << u"IPOD NANO (MP3)"_s;
        // The real name has no blank after WMV.
        QTest::addRow("blank inside") << u"WMV (WindowsMedia-Compatible)"_s;
    }

    void lookupIsExact() {
        QFETCH(QString, name);
        QCOMPARE(findProfile(name), nullptr);
    }

    // Choosing this entry must leave a job as it is, so it has to stay without extension and
    // assignments. The .avi and the other starting values checked in tst_output_defaults.cpp come
    // from firstStartCustomFormat() instead.
    void customFormatHasNoValuesOfItsOwn() {
        const OutputProfile *custom = findProfile(u"Custom Format"_s);
        QVERIFY(custom);
        QVERIFY(custom->extension.isEmpty());
        QVERIFY(custom->assignments.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ProfileCatalogueTest)
#include "tst_profile_catalogue.moc"
