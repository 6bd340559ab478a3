/*
 * Builds the table of built-in output profiles, joins the profiles read from files onto it, and
 * answers lookups by name. Two lists live in function-local statics: the built-ins, made at first
 * use from the table alone, and the joined catalogue, whose first use reads the profile folders.
 * Order in the joined list carries meaning, since the program's own entries fill its front and a
 * stored count marks where the user's begin. A chosen entry reaches a job through findProfile()
 * and then applyProfile(), which hands over only what the entry holds.
 */
#include "ProfileCatalogue.h"

#include "AVC.h"
#include "ProfileFileSet.h"
#include "ProfileFolders.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

using enum SettingId;

// Shortens the table below: the value stays text even for numbers, as a SettingAssignment holds a
// QString, e.g. set(VideoBitrate, u"360k").
SettingAssignment set(SettingId setting, const char16_t *value) {
    return {setting, QString::fromUtf16(value)};
}

// A flag needs no value of its own in the table; flagText(true) supplies the text that stands for
// "on".
SettingAssignment on(SettingId flag) {
    return {flag, flagText(true)};
}

// The last {} is the empty description. The size limit and the track choices are not named and so
// take their defaults: 0 and two empty texts. A new field in OutputProfile placed before the
// description would shift these positional values.
OutputProfile entry(const char16_t *name, const char16_t *extension,
                    QList<SettingAssignment> assignments) {
    return {QString::fromUtf16(name), QString::fromUtf16(extension), std::move(assignments), {}};
}

// The order here is the display order, and the names are the keys that findProfile() compares
// exactly, so changing a letter or a blank in one makes the old name unknown. "Custom Format" has
// neither extension nor assignments because its values come from the advanced panel. An entry
// without a VideoCodec or AudioCodec, such as "QuickTime MOV" for video, leaves that setting of
// the job alone.
QList<OutputProfile> buildBuiltins() {
    return {
        entry(u"Custom Format", u"", {}),

        entry(u"AVI (MPEG4-DivX-Compatible)", u".avi",
              {set(VideoSize, u"640x480"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"360k"), set(VideoCodec, u"mpeg4"), set(VideoFourCCTag, u"divx"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"48k"), set(AudioSamples, u"22050"),
               on(SameQuality), on(DeInterlace)}),
        entry(u"AVI (MPEG4-DivX-Best Quality)", u".avi",
              {set(VideoSize, u"1024x768"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"360k"), set(VideoCodec, u"mpeg4"), set(VideoFourCCTag, u"divx"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"128k"), set(AudioSamples, u"44100"),
               on(SameQuality), on(DeInterlace)}),
        entry(u"AVI (MPEG4-XviD-Compatible)", u".avi",
              {set(VideoSize, u"640x480"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"360k"), set(VideoCodec, u"mpeg4"), set(VideoFourCCTag, u"xvid"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"64k"), set(AudioSamples, u"22050"),
               on(SameQuality), on(DeInterlace)}),
        entry(u"AVI (MPEG4-XviD-Best Quality)", u".avi",
              {set(VideoSize, u"1024x768"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"360k"), set(VideoCodec, u"mpeg4"), set(VideoFourCCTag, u"xvid"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"128k"), set(AudioSamples, u"44100"),
               on(SameQuality), on(DeInterlace)}),

        entry(u"iPOD Video (320x240) MPEG4", u".mpg",
              {set(VideoSize, u"320x240"), set(VideoAspectRatio, u"4:3"),
               set(VideoBitrate, u"512k"), set(VideoCodec, u"mpeg4"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"64k"), set(AudioSamples, u"44100")}),
        entry(u"iPOD Video2 (640x480) MPEG4", u".mpg",
              {set(VideoSize, u"640x480"), set(VideoAspectRatio, u"4:3"),
               set(VideoBitrate, u"1200k"), set(VideoCodec, u"mpeg4"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"80k"), set(AudioSamples, u"44100")}),
        entry(u"iPhone Video", u".mpg",
              {set(VideoSize, u"320x240"), set(VideoAspectRatio, u"4:3"),
               set(VideoBitrate, u"1200k"), set(VideoCodec, u"mpeg4"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"80k"), set(AudioSamples, u"44100")}),

        entry(u"iPOD Nano (MP3)", u".mp3", {set(AudioCodec, u"mp3")}),
        entry(u"iPOD Mini (MP3)", u".mp3", {set(AudioCodec, u"mp3")}),
        entry(u"iPOD Shuffle (MP3)", u".mp3", {set(AudioCodec, u"mp3")}),

        entry(u"MPEG (Max Compatible)", u".mpg",
              {set(VideoFrameRate, u"29.97"), set(VideoCodec, u"mpeg1video"),
               set(AudioChannels, u"2"), set(AudioSamples, u"44100"), on(SameQuality),
               on(DeInterlace)}),
        entry(u"MPEG (Best Quality)", u".mpg",
              {set(VideoFrameRate, u"29.97"), set(VideoCodec, u"mpeg1video"),
               set(AudioChannels, u"2"), set(AudioSamples, u"44100"), on(SameQuality),
               on(DeInterlace)}),
        entry(u"WMV(WindowsMedia-Compatible)", u".wmv",
              {set(VideoCodec, u"wmv2"), set(AudioChannels, u"2"), set(AudioSamples, u"44100"),
               on(SameQuality), on(DeInterlace)}),
        entry(
            u"WMV(WindowsMedia-Best Quality)", u".wmv",
            {set(VideoCodec, u"wmv2"), set(AudioChannels, u"2"), on(SameQuality), on(DeInterlace)}),
        entry(u"RM (RealONE/RealPlayer)", u".rm",
              {set(VideoCodec, u"rv20"), set(AudioChannels, u"2"), set(AudioSamples, u"44100"),
               on(SameQuality), on(DeInterlace)}),
        entry(u"QuickTime MOV", u".mov",
              {set(VideoSize, u"320x240"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"360k"), set(AudioCodec, u"aac"), set(AudioChannels, u"2"),
               set(AudioBitrate, u"48k"), set(AudioSamples, u"44100"), on(SameQuality),
               on(DeInterlace)}),

        entry(u"FLV (Flash Live Video)", u".flv",
              {set(VideoSize, u"352x288"), set(VideoFrameRate, u"25"), set(VideoBitrate, u"360k"),
               set(VideoCodec, u"h263"), set(AudioCodec, u"mp3"), set(AudioChannels, u"1"),
               set(AudioBitrate, u"64k"), set(AudioSamples, u"22050")}),
        entry(u"Sony PSP (Normal)", u".avi",
              {set(VideoSize, u"368x208"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"512k"), set(VideoCodec, u"xvid"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"64k"), set(AudioSamples, u"24000")}),
        entry(u"Sony PSP (Excellent Quality)", u".avi",
              {set(VideoSize, u"368x208"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"768k"), set(VideoCodec, u"xvid"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"64k"), set(AudioSamples, u"24000")}),
        entry(u"Sony PSP (Minimal Size)", u".avi",
              {set(VideoSize, u"160x112"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"216k"), set(VideoCodec, u"xvid"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"64k"), set(AudioSamples, u"24000")}),
        entry(u"Sony PSP (PSP AVC)", u".avi",
              {set(VideoSize, u"368x208"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"400k"), set(VideoCodec, u"h264"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"128k"), set(AudioSamples, u"48000"),
               set(GroupOfPictureSize, u"250"), set(VideoQuantiserScale, u"25"),
               set(MaxVideoBitrate, u"1500k"), set(RateControlBuffer, u"128")}),
        entry(u"Zune MPEG-4 Video", u".avi",
              {set(VideoSize, u"320x240"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"1500k"), set(VideoCodec, u"mpeg4"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"128k"), set(AudioSamples, u"48000")}),
        entry(u"Zune MPEG-4 AVC", u".avi",
              {set(VideoSize, u"320x240"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"1500k"), set(VideoCodec, u"h264"), set(AudioCodec, u"aac"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"64k"), set(AudioSamples, u"48000"),
               set(GroupOfPictureSize, u"250"), set(VideoQuantiserScale, u"25"),
               set(MaxVideoBitrate, u"1500k"), set(RateControlBuffer, u"128")}),
        entry(u"Zune WMV", u".wmv",
              {set(VideoSize, u"320x240"), set(VideoFrameRate, u"29.97"),
               set(VideoBitrate, u"1500k"), set(VideoCodec, u"wmv2"), set(AudioCodec, u"mp3"),
               set(AudioChannels, u"2"), set(AudioBitrate, u"128k"), set(AudioSamples, u"48000")}),
        entry(u"3GP (for Mobile)", u".3gp",
              {set(VideoSize, u"176x144"), set(VideoFrameRate, u"11"), set(VideoBitrate, u"120k"),
               set(VideoCodec, u"h263"), set(AudioCodec, u"amr_nb"), set(AudioChannels, u"1"),
               set(AudioBitrate, u"48k"), set(AudioSamples, u"8000"),
               set(VideoBitrateTolerance, u"60")}),
        entry(u"3G2 (for Mobile)", u".3g2",
              {set(VideoSize, u"176x144"), set(VideoFrameRate, u"11"), set(VideoBitrate, u"120k"),
               set(VideoCodec, u"mpeg4"), set(AudioCodec, u"amr_nb"), set(AudioChannels, u"1"),
               set(AudioBitrate, u"48k"), set(AudioSamples, u"8000"),
               set(VideoBitrateTolerance, u"60")}),

        entry(u"WAVE Sound (WAV)", u".wav",
              {set(ForceFormat, u"wav"), set(AudioCodec, u"pcm_s16le"), set(AudioChannels, u"2"),
               set(AudioBitrate, u"128k"), set(AudioSamples, u"41000")}),
        entry(u"MP3 Sound (MP3)", u".mp3",
              {set(ForceFormat, u"mp3"), set(AudioChannels, u"2"), set(AudioBitrate, u"128k"),
               set(AudioSamples, u"44100")}),
    };
}

// The built-ins followed by the profile files, read once per program run.
// Each skipped file is reported on standard error as it is found.
struct LoadedCatalogue {
    // Built-ins first, then shipped files, then the user's; the constructor fills it once and it
    // is only read afterwards.
    QList<OutputProfile> profiles;
    QStringList problems;
    // Also the index in `profiles` of the first user profile, or the list's size when there is
    // none.
    qsizetype programCount = 0; // built-ins and shipped files

    // The list starts as a copy of the built-ins. QList shares its data until one side is changed,
    // so appending the files' profiles below leaves the list in builtinProfiles() as it was.
    LoadedCatalogue() : profiles(builtinProfiles()) {
        QStringList builtinNames;
        // The built-in names go to the reader along with the folders, so they have to be collected
        // before it is called.
        for (const OutputProfile &profile : profiles)
            builtinNames.append(profile.name);
        // applicationDirPath() needs a living QCoreApplication, so the first call that loads the
        // catalogue has to come after main() has created it.
        ProfileFileSet files = readProfileFolders(
            builtinNames, shippedProfileFolder(QCoreApplication::applicationDirPath()),
            userProfileFolder());
        // Counted before the files' profiles are appended, while size() still means the built-ins
        // alone. With 29 built-ins, 3 shipped files and 2 of the user's, the count is 32; taken
        // after the append it would be 37, past the end of a list of 34. It also relies on the
        // reader putting shipped profiles ahead of the user's.
        programCount = profiles.size() + files.shippedCount;
        profiles += files.profiles;
        problems = files.problems;
        // std::as_const keeps the loop from detaching the list from the copy in `files`. The
        // converted bytes are a temporary that lasts until fputs() has returned, which is all it
        // needs.
        for (const QString &problem : std::as_const(problems))
            std::fputs((problem + u'\n').toLocal8Bit().constData(), stderr);
        // Pushes the lines out at once, even where standard error has been given a buffer.
        std::fflush(stderr);
    }
};

const LoadedCatalogue &loadedCatalogue() {
    // The constructor runs at the first call only, and C++ makes other threads wait for it to
    // finish. Profile files added or edited later are therefore not seen until the program starts
    // again.
    static const LoadedCatalogue catalogue;
    return catalogue;
}

} // namespace

// Kept apart from the loaded catalogue, whose constructor starts from this list; taking the
// built-ins from outputProfiles() there would re-enter a static that is still being initialised.
const QList<OutputProfile> &builtinProfiles() {
    static const QList<OutputProfile> builtins = buildBuiltins();
    return builtins;
}

// Looks at the built-ins alone, so unlike isProgramProfile() it does not set off the reading of
// the profile folders.
bool isBuiltinProfile(const QString &name) {
    const QList<OutputProfile> &builtins = builtinProfiles();
    return std::any_of(builtins.cbegin(), builtins.cend(),
                       [&name](const OutputProfile &p) { return p.name == name; });
}

// The reference stays good until the program ends, since it refers to the static catalogue.
const QList<OutputProfile> &outputProfiles() {
    return loadedCatalogue().profiles;
}

bool isProgramProfile(const QString &name) {
    const LoadedCatalogue &catalogue = loadedCatalogue();
    // One past the last program profile, used as the end of the search. With a count of 32 the
    // entries 0 to 31 are compared, and a name found only among the user's profiles gives false.
    const auto program = catalogue.profiles.cbegin() + catalogue.programCount;
    return std::any_of(catalogue.profiles.cbegin(), program,
                       [&name](const OutputProfile &p) { return p.name == name; });
}

// Loads the catalogue if nothing has yet, so the list is complete at the first call too; it is
// empty when no file was skipped.
QStringList profileFileProblems() {
    return loadedCatalogue().problems;
}

// Built anew at each call from the loaded catalogue, with the same positions as outputProfiles(),
// so an index into one fits the other.
QStringList profileDisplayNames() {
    QStringList names;
    for (const OutputProfile &profile : outputProfiles())
        names.append(profile.name);
    return names;
}

// The pointer leads into the static catalogue: the caller does not own it, and it stays valid
// because that list is not changed after loading. If two entries shared a name, the earlier one in
// display order would be found.
const OutputProfile *findProfile(const QString &name) {
    const QList<OutputProfile> &catalogue = outputProfiles();
    const auto found = std::find_if(catalogue.cbegin(), catalogue.cend(),
                                    [&name](const OutputProfile &p) { return p.name == name; });
    // The end iterator must not be dereferenced, so an unknown name becomes nullptr, which callers
    // have to test for.
    return found == catalogue.cend() ? nullptr : &*found;
}

void applyProfile(const OutputProfile &profile, AVC &job) {
    // Values are handed over in the order the entry lists them. "Custom Format" lists none, so
    // this loop writes nothing for it.
    for (const SettingAssignment &assignment : profile.assignments)
        job.set(assignment.setting, assignment.value);
    // An empty text means the entry makes no choice, so the job's own is left standing. That is
    // the case for the built-ins, which reach neither of the two track calls.
    if (!profile.audioTracks.isEmpty())
        job.setAudioTracks(profile.audioTracks);
    if (!profile.subtitleTracks.isEmpty())
        job.setSubtitleTracks(profile.subtitleTracks);
}
