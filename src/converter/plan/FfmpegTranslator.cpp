#include "FfmpegTranslator.h"

#include "ContractCommandLine.h"
#include "FfmpegUrl.h"
#include "PictureDepth.h"
#include "PictureFilters.h"
#include "StreamMaps.h"
#include "ToneMapping.h"
#include "capabilities/FfmpegCapabilities.h"
#include "capabilities/FrameRate.h"
#include "fit/DvFormat.h"
#include "fit/ExtensionSuggestion.h"
#include "fit/ModernEncoding.h"
#include "fit/NearestValue.h"
#include "fit/PictureSizeRule.h"
#include "fit/RateFloor.h"
#include "fit/SoundLimits.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Options whose meaning is unchanged, with today's spelling.
struct Renamed {
    const char16_t *legacy;
    const char16_t *current;
    bool isRate = false; // a bit rate or buffer size, see legacyRate()
};

constexpr Renamed videoOptions[] = {
    {u"b", u"-b:v", true}, {u"r", u"-r"},
    {u"s", u"-s"},         {u"aspect", u"-aspect"},
    {u"bt", u"-bt", true}, {u"bufsize", u"-bufsize", true},
    {u"g", u"-g"},         {u"maxrate", u"-maxrate", true},
    {u"qscale", u"-q:v"},
};

constexpr Renamed audioOptions[] = {
    {u"ab", u"-b:a", true},
    {u"ar", u"-ar"},
    {u"ac", u"-ac"},
    {u"atag", u"-tag:a"},
};

constexpr Renamed containerOptions[] = {
    {u"f", u"-f"},
    {u"target", u"-target"},
};

} // namespace

// The converter generation these command lines were written for read rates
// and buffer sizes in thousands ("-ab 128" meant 128 kbit/s); current FFmpeg
// reads a bare number as bits. A bare number up to 100000 is therefore taken
// in thousands, as the lists' values ("1500k") are: "1500" is 1500 kbit/s,
// not a ruined 1.5 kbit/s. Larger bare numbers can only mean bits per
// second; anything with a unit passes unchanged.
QString FfmpegTranslator::legacyRate(const QString &value) {
    static constexpr double largestKilobits = 100000;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber && number > 0 && number <= largestKilobits)
        return value + u'k';
    return value;
}

namespace {

// Appends the options of `table` that the command line gives, in the
// table's order; a value in `fitted` replaces the command line's own.
template <std::size_t N>
void appendRenamed(QStringList &out, const ContractCommandLine &line, const Renamed (&table)[N],
                   const QHash<QString, QString> &fitted,
                   const QStringList &handledElsewhere = {}) {
    for (const Renamed &option : table) {
        const QString name = QString::fromUtf16(option.legacy);
        if (!line.has(name) || handledElsewhere.contains(name))
            continue;
        const QString value = fitted.value(name, line.value(name));
        out << QString::fromUtf16(option.current)
            << (option.isRate ? FfmpegTranslator::legacyRate(value) : value);
    }
}

bool isXvidRequest(const QString &codec) {
    return codec == u"xvid"_s || codec == u"libxvid"_s;
}

// -sameq once told the encoder to keep the source's quantiser. Current FFmpeg
// has no such mode; a fixed high quality is the nearest: a low quantiser for
// the quantiser-driven encoders, a constant rate factor for x264 and x265.
//
// When -b is given as well, the quality setting wins, as -sameq did: the
// encoder runs at fixed quality and the bit rate is only its nominal rate.
// An explicit -qscale is more specific than -sameq and wins over it.
QStringList sameQualitySetting(const QString &encoder) {
    if (encoder == u"libx264"_s)
        return {u"-crf"_s, u"18"_s};
    if (encoder == u"libx265"_s)
        return {u"-crf"_s, u"20"_s};
    return {u"-q:v"_s, u"2"_s};
}

// The picture format the encoder is given, where FFmpeg's own choice would
// not work: lossless JPEG takes YUV pictures only in full range. H.265, VP9
// and AV1 keep the ten bits of a deeper or HDR source.
QString wantedPictureFormat(const QString &encoder, const MediaStream *source) {
    const bool deep =
        source && (PictureDepth::bitsOf(source->pixelFormat) > 8 || source->colour.isHdr());
    if (ModernEncoding::isModern(encoder))
        return deep && PictureDepth::keepsTenBits(encoder) ? PictureDepth::tenBitFormat()
                                                           : u"yuv420p"_s;
    if (encoder == u"ljpeg"_s)
        return u"yuvj420p"_s;
    return {};
}

// The light levels of an HDR source whose ten bits the encoder keeps; none
// where the picture is mapped to 8 bits.
MediaLightLevels keptLightLevels(const QString &encoder, const MediaStream *source) {
    if (!source || !source->colour.isHdr() ||
        wantedPictureFormat(encoder, source) != PictureDepth::tenBitFormat())
        return {};
    return source->lightLevels;
}

// HDR10's light levels join x265's other parameters.
void addLightLevels(QStringList &options, const MediaLightLevels &levels) {
    const qsizetype at = options.indexOf(u"-x265-params"_s);
    const QString parameters = ToneMapping::x265LightLevels(levels);
    if (at >= 0 && at + 1 < options.size() && !parameters.isEmpty())
        options[at + 1] += u':' + parameters;
}

// MPEG-1 video takes the eight frame rates of its standard; FFmpeg also
// lists rates that only a few old decoders read, and refuses them unless
// told to write such files.
QList<FrameRate> standardRates(const QString &encoder, const QList<FrameRate> &listed) {
    if (encoder != u"mpeg1video"_s)
        return listed;
    static const QStringList standard = {u"24000/1001"_s, u"24"_s, u"25"_s,         u"30000/1001"_s,
                                         u"30"_s,         u"50"_s, u"60000/1001"_s, u"60"_s};
    QList<FrameRate> taken;
    for (const QString &rate : standard) {
        const FrameRate parsed = FrameRate::parse(rate);
        const bool isListed = listed.isEmpty() || std::any_of(listed.cbegin(), listed.cend(),
                                                              [&parsed](const FrameRate &r) {
                                                                  return r.text() == parsed.text();
                                                              });
        if (isListed)
            taken << parsed;
    }
    return taken;
}

// The file the subtitles filter reads the input from: the absolute path of
// a file on this computer, or empty for anything else.
QString localPath(const QString &input) {
    const QByteArray name = input.toLocal8Bit();
    const QByteArray scheme = FfmpegUrl::scheme(name);
    if (!scheme.isEmpty() && scheme != "file")
        return {};
    return QFileInfo(QString::fromLocal8Bit(FfmpegUrl::filePath(name))).absoluteFilePath();
}

int parseInt(const QString &text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

FfmpegTranslator::FfmpegTranslator(const ContractCommandLine &line,
                                   FfmpegCapabilities &capabilities, const MediaFile &input,
                                   const QStringList &sizeFilters)
    : m_line(line), m_capabilities(capabilities), m_input(input), m_sizeFilters(sizeFilters),
      m_container(OutputContainer::forOutput(line.output(), line.value(u"f"_s), capabilities)) {
    if (const QList<MediaStream> pictures = input.of("Video"); !pictures.isEmpty())
        m_picture = pictures.constFirst();
}

FfmpegTranslator::Result FfmpegTranslator::run() {
    m_result.container = m_container;
    if (m_container.isUnwritable()) {
        refuse(ExtensionSuggestion::refusal(m_container.extension(), m_capabilities));
        return m_result;
    }
    const StreamMaps streams = StreamMaps::plan(m_line, m_input, m_container);
    if (!streams.refusal.isEmpty()) {
        refuse(streams.refusal);
        return m_result;
    }
    m_drawnSubtitle = streams.drawnSubtitle;
    m_result.soundTracks = streams.keptSounds;
    m_result.options << streams.maps;
    if (!m_container.isAudioOnly())
        addVideo();
    if (m_container.isVideoOnly())
        m_result.options << u"-an"_s;
    else if (m_result.refusal.isEmpty())
        addAudio();
    if (!m_result.refusal.isEmpty())
        return m_result;
    m_result.options << streams.trackOptions;
    appendRenamed(m_result.options, m_line, containerOptions, m_fitted);
    if (!m_container.formatToName().isEmpty()) {
        m_result.options << u"-f"_s << m_container.formatToName();
        m_result.notices << u"FFmpeg does not know .%1 files by that name; writing them in %2 "
                            u"format, which is what they hold"_s.arg(m_container.extension(),
                                                                     m_container.label());
    }
    if (m_container.hasMovableIndex())
        m_result.options << u"-movflags"_s << u"+faststart"_s;
    m_result.notices << streams.notices;
    return m_result;
}

// False, with the refusal, when the rate that `option` gives is too low to
// be of use.
bool FfmpegTranslator::refuseLowRate(const QString &option,
                                     QString (*refusal)(const QString &, const QString &)) {
    if (!m_line.has(option))
        return true;
    const QString given = m_line.value(option);
    const QString why = refusal(given, legacyRate(given));
    if (why.isEmpty())
        return true;
    refuse(why);
    return false;
}

void FfmpegTranslator::refuse(const QString &message) {
    if (m_result.refusal.isEmpty())
        m_result.refusal = message;
}

QString FfmpegTranslator::Result::optionValue(const QString &option) const {
    const qsizetype at = options.lastIndexOf(option);
    return at >= 0 && at + 1 < options.size() ? options.at(at + 1) : QString();
}

double FfmpegTranslator::Result::frameRate(const MediaFile &input) const {
    if (const double fixed = FrameRate::parse(optionValue(u"-r"_s)).value(); fixed > 0)
        return fixed;
    const QList<MediaStream> pictures = input.of("Video");
    return pictures.isEmpty() ? 0 : std::max(0.0, pictures.first().framesPerSecond);
}

QList<QByteArray> FfmpegTranslator::Result::arguments(const QByteArray &inputName,
                                                      const QByteArray &writeName) const {
    // No -nostdin: FFmpeg 7 looks for a stop signal only where it reads the
    // keyboard, which -nostdin turns off. Its standard input is /dev/null,
    // so there is nothing to read there.
    QList<QByteArray> all = {"-y"};
    for (const QString &option : inputOptions)
        all << option.toUtf8();
    all << "-i" << inputName;
    for (const QString &option : options)
        all << option.toUtf8();
    all << writeName;
    return all;
}

// The encoder for the codec the command line names: an empty choice when
// it names none, and no choice, with the refusal, when none serves it.
std::optional<EncoderChoice> FfmpegTranslator::chooseEncoder(EncoderNames::Kind kind,
                                                             const QString &requested) {
    if (requested.isEmpty())
        return EncoderChoice();
    const EncoderChoice choice =
        EncoderChoice::choose(kind, requested, m_container, m_capabilities);
    if (!choice.refusal().isEmpty()) {
        refuse(choice.refusal());
        return std::nullopt;
    }
    return choice;
}

// The encoder that writes the picture: the chosen one, or FFmpeg's own
// choice for the container when the command line names none.
QString FfmpegTranslator::pictureWriter(const QString &encoder) {
    return encoder.isEmpty() ? m_container.defaultVideoEncoder(m_capabilities) : encoder;
}

void FfmpegTranslator::addVideo() {
    QStringList &out = m_result.options;
    const QString requested = m_line.value(u"vcodec"_s);
    const std::optional<EncoderChoice> choice = chooseEncoder(EncoderNames::Kind::Video, requested);
    if (!choice)
        return;
    const QString encoder = choice->encoder();
    if (!encoder.isEmpty())
        out << u"-c:v"_s << encoder;
    m_result.videoEncoder = encoder;
    const bool copied = encoder == u"copy"_s;
    if (!copied && !refuseLowRate(u"b"_s, &RateFloor::videoRefusal))
        return;
    addTag(requested, encoder, choice->notice());
    if (!encoder.isEmpty() && !copied)
        fitPicture(encoder);
    const bool modern = ModernEncoding::isModern(encoder);
    appendRenamed(out, m_line, videoOptions, m_fitted,
                  modern ? QStringList{u"qscale"_s} : QStringList());
    // A copied stream is not encoded: quality and filters do not apply.
    if (copied)
        return;
    if (modern) {
        if (m_line.has(u"qscale"_s))
            out << ModernEncoding::constantQuality(encoder, m_line.value(u"qscale"_s));
        out << ModernEncoding::encoderSettings(encoder);
        addLightLevels(out, keptLightLevels(encoder, picture()));
    }
    if (!encoder.isEmpty())
        addPictureFormat(encoder,
                         m_fitted.value(u"pix_fmt"_s, wantedPictureFormat(encoder, picture())));
    if (m_line.has(u"sameq"_s) && !m_line.has(u"qscale"_s))
        out << sameQualitySetting(pictureWriter(encoder));
    addFilters(encoder);
}

void FfmpegTranslator::addTag(const QString &requested, const QString &encoder, QString notice) {
    QStringList &out = m_result.options;
    if (m_line.has(u"vtag"_s)) {
        out << u"-tag:v"_s << m_line.value(u"vtag"_s);
    } else if (encoder == u"libx265"_s && m_container.wantsHvc1()) {
        out << u"-tag:v"_s << u"hvc1"_s;
    } else if (isXvidRequest(requested) && EncoderNames::codecOf(encoder) == u"mpeg4"_s &&
               m_container.usesFourCC()) {
        out << u"-tag:v"_s << u"XVID"_s;
        if (!notice.isEmpty())
            notice += u", tagged XVID"_s;
    }
    if (!notice.isEmpty())
        m_result.notices << notice;
}

// The picture size and frame rate, fitted to what the encoder takes.
void FfmpegTranslator::fitPicture(const QString &encoder) {
    if (encoder == u"dvvideo"_s) {
        fitDv();
        return;
    }
    fitFrameRate(encoder);
    const PictureSize asked = PictureSize::parse(m_line.value(u"s"_s));
    const PictureSizeRule rule = PictureSizeRule::forEncoder(encoder);
    const PictureSize fitted = rule.within(m_container.largestPicture()).fit(asked);
    if (fitted == asked)
        return;
    m_fitted.insert(u"s"_s, fitted.text());
    m_result.notices << u"%1 cannot take %2 pictures; using %3 instead"_s.arg(
        rule.takes(asked) ? m_container.label() : encoder, asked.text(), fitted.text());
}

void FfmpegTranslator::fitFrameRate(const QString &encoder) {
    const FrameRate asked = FrameRate::parse(m_line.value(u"r"_s));
    if (!asked.isValid())
        return;
    const QList<FrameRate> taken =
        standardRates(encoder, m_capabilities.encoder(encoder).frameRates);
    const FrameRate fitted = NearestValue::frameRate(asked, taken);
    if (fitted.text() == asked.text())
        return;
    m_fitted.insert(u"r"_s, fitted.text());
    m_result.notices << u"%1 cannot take %2 frames per second; using %3 instead"_s.arg(
        encoder, asked.shown(), fitted.shown());
}

void FfmpegTranslator::fitDv() {
    const FrameRate askedRate = FrameRate::parse(m_line.value(u"r"_s));
    const DvFormat dv = DvFormat::nearest(askedRate);
    const PictureSize askedSize = PictureSize::parse(m_line.value(u"s"_s));
    m_fitted.insert(u"s"_s, dv.size.text());
    m_fitted.insert(u"r"_s, dv.rate.text());
    m_fitted.insert(u"pix_fmt"_s, dv.pixelFormat);
    m_sampleRatesOfPicture = dv.sampleRates;
    if (!m_line.has(u"s"_s))
        m_result.options << u"-s"_s << dv.size.text();
    if (!m_line.has(u"r"_s))
        m_result.options << u"-r"_s << dv.rate.text();
    if (askedSize == dv.size && askedRate.isValid() && askedRate.text() == dv.rate.text())
        return;
    m_result.notices << u"DV holds %1 pictures at %2 frames per second (%3) only; using "
                        u"those"_s.arg(dv.size.text(), dv.rate.shown(), dv.name);
}

void FfmpegTranslator::addPictureFormat(const QString &encoder, const QString &wanted) {
    if (wanted.isEmpty())
        return;
    const QString fitted =
        NearestValue::pixelFormat(wanted, m_capabilities.encoder(encoder).pixelFormats);
    if (fitted != wanted)
        m_result.notices << u"%1 cannot take %2 pictures; using %3 instead"_s.arg(encoder, wanted,
                                                                                  fitted);
    m_result.options << u"-pix_fmt"_s << fitted;
    m_pictureFormat = fitted;
}

void FfmpegTranslator::addFilters(const QString &encoder) {
    QStringList filters;
    // Deinterlaces only the frames flagged interlaced; progressive frames
    // pass untouched.
    if (m_line.has(u"deinterlace"_s))
        filters << u"yadif=deint=interlaced"_s;
    const PictureFilters picture = pictureFilters(encoder);
    if (!picture.refusal.isEmpty()) {
        refuse(picture.refusal);
        return;
    }
    filters << picture.parts;
    filters << m_sizeFilters;
    // Without -s the source's size is kept; round it down to what the
    // encoder accepts so that odd source sizes still convert.
    const PictureSizeRule rule = PictureSizeRule::forEncoder(encoder);
    if ((rule.widthMultiple > 1 || rule.heightMultiple > 1) && !m_line.has(u"s"_s))
        filters << u"scale=trunc(iw/%1)*%1:trunc(ih/%2)*%2"_s.arg(rule.widthMultiple)
                       .arg(rule.heightMultiple);
    if (!filters.isEmpty())
        m_result.options << u"-vf"_s << filters.join(u',');
}

PictureFilters FfmpegTranslator::pictureFilters(const QString &encoder) {
    PictureFilters::Facts facts;
    facts.source = picture();
    if (m_line.has(u"s"_s) && encoder != u"dvvideo"_s)
        facts.fixedSize = PictureSize::parse(m_fitted.value(u"s"_s, m_line.value(u"s"_s)));
    facts.aspect = m_line.value(u"aspect"_s);
    // What the encoder writes matters for an HDR source only; the question
    // costs a process start.
    if (facts.source && facts.source->colour.isHdr()) {
        const QString writer = pictureWriter(encoder);
        facts.outputBits = PictureDepth::outputBits(
            m_pictureFormat,
            writer.isEmpty() ? QStringList() : m_capabilities.encoder(writer).pixelFormats);
    }
    facts.inputPath = localPath(m_line.input());
    facts.drawnSubtitle = m_drawnSubtitle;
    return PictureFilters::plan(facts, m_capabilities);
}

void FfmpegTranslator::addAudio() {
    QStringList &out = m_result.options;
    const std::optional<EncoderChoice> choice =
        chooseEncoder(EncoderNames::Kind::Audio, m_line.value(u"acodec"_s));
    if (!choice)
        return;
    const QString encoder = choice->encoder();
    if (!encoder.isEmpty())
        out << u"-c:a"_s << encoder << ModernEncoding::audioEncoderSettings(encoder);
    if (!choice->notice().isEmpty())
        m_result.notices << choice->notice();
    m_result.audioEncoder = encoder;
    if (encoder != u"copy"_s && !refuseLowRate(u"ab"_s, &RateFloor::soundRefusal))
        return;
    if (!encoder.isEmpty() && encoder != u"copy"_s)
        fitSound(encoder);
    appendRenamed(out, m_line, audioOptions, m_fitted);
    // Without a picture, -qscale is the audio encoder's quality (LAME's VBR
    // level, Vorbis' quality).
    if (m_container.isAudioOnly() && m_line.has(u"qscale"_s))
        out << u"-q:a"_s << m_line.value(u"qscale"_s);
}

namespace {

// The values both the encoder and the container take; the encoder's when
// they share none (FFmpeg will then say what is wrong), the container's
// when the encoder names no limit.
template <typename Values> Values takenByBoth(const Values &encoder, const Values &container) {
    if (container.isEmpty())
        return encoder;
    Values both;
    for (const auto value : container) {
        if (encoder.isEmpty() || encoder.contains(value))
            both << value;
    }
    return both.isEmpty() ? encoder : both;
}

} // namespace

// The sample rate, channels and bit rate, fitted to what the encoder and
// the container take.
void FfmpegTranslator::fitSound(const QString &encoder) {
    const EncoderDetails details =
        SoundLimits::withUnlisted(encoder, m_capabilities.encoder(encoder));
    const int rate = fitSampleRate(encoder, details.sampleRates);
    const int channels = fitChannels(encoder, details.channelCounts);
    const int bitRate = int(RateFloor::kilobits(legacyRate(m_line.value(u"ab"_s))) + 0.5);
    if (bitRate <= 0 || rate <= 0)
        return;
    const int fitted = SoundLimits::fitBitRate(encoder, bitRate, rate, channels);
    if (fitted == bitRate)
        return;
    m_fitted.insert(u"ab"_s, u"%1k"_s.arg(fitted));
    m_result.notices << u"%1 cannot take %2 kbit/s at %3 Hz; using %4 kbit/s instead"_s.arg(encoder)
                            .arg(bitRate)
                            .arg(rate)
                            .arg(fitted);
}

// The rate the sound will have, or 0 when the command line gives none.
int FfmpegTranslator::fitSampleRate(const QString &encoder, const QList<int> &encoderRates) {
    const int asked = parseInt(m_line.value(u"ar"_s));
    if (asked <= 0)
        return 0;
    const QList<int> &containerRates =
        m_sampleRatesOfPicture.isEmpty() ? m_container.sampleRates() : m_sampleRatesOfPicture;
    const int fitted = NearestValue::number(asked, takenByBoth(encoderRates, containerRates));
    if (fitted != asked) {
        m_fitted.insert(u"ar"_s, QString::number(fitted));
        const bool encoderTakesIt = NearestValue::number(asked, encoderRates) == asked;
        m_result.notices << u"%1 cannot take %2 Hz sound; using %3 Hz instead"_s
                                .arg(encoderTakesIt ? m_container.label() : encoder)
                                .arg(asked)
                                .arg(fitted);
    }
    return fitted;
}

// The channels the sound will have, or 0 when the command line gives none.
int FfmpegTranslator::fitChannels(const QString &encoder, const QSet<int> &encoderCounts) {
    const int asked = parseInt(m_line.value(u"ac"_s));
    if (asked <= 0)
        return 0;
    const int fitted =
        NearestValue::channels(asked, takenByBoth(encoderCounts, m_container.channelCounts()));
    if (fitted != asked) {
        m_fitted.insert(u"ac"_s, QString::number(fitted));
        const bool encoderTakesIt = NearestValue::channels(asked, encoderCounts) == asked;
        m_result.notices << u"%1 cannot take %2-channel sound; using %3 instead"_s
                                .arg(encoderTakesIt ? m_container.label() : encoder)
                                .arg(asked)
                                .arg(fitted);
    }
    return fitted;
}

FfmpegTranslator::Result FfmpegTranslator::translate(const ContractCommandLine &line,
                                                     FfmpegCapabilities &capabilities,
                                                     const MediaFile &input,
                                                     const QStringList &sizeFilters) {
    return FfmpegTranslator(line, capabilities, input, sizeFilters).run();
}
