#include "FfmpegTranslator.h"

#include "ContractCommandLine.h"
#include "EncoderCatalogue.h"
#include "EncoderChoice.h"
#include "ModernEncoding.h"
#include "OutputContainer.h"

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
// reads a bare number as bits. A bare number below 1000 is therefore taken
// in thousands; anything with a unit or at least 1000 passes unchanged.
QString FfmpegTranslator::legacyRate(const QString &value) {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber && number > 0 && number < 1000)
        return value + u'k';
    return value;
}

namespace {

template <std::size_t N>
void appendRenamed(QStringList &out, const ContractCommandLine &line, const Renamed (&table)[N],
                   const QStringList &handledElsewhere = {}) {
    for (const Renamed &option : table) {
        const QString name = QString::fromUtf16(option.legacy);
        if (!line.has(name) || handledElsewhere.contains(name))
            continue;
        const QString value = line.value(name);
        out << QString::fromUtf16(option.current)
            << (option.isRate ? FfmpegTranslator::legacyRate(value) : value);
    }
}

bool isXvidRequest(const QString &codec) {
    return codec == u"xvid"_s || codec == u"libxvid"_s;
}

// The encoder FFmpeg will use when the command line names none.
QString defaultVideoEncoder(const OutputContainer &container, EncoderCatalogue &catalogue) {
    for (const QString &encoder : container.defaultVideoEncoders()) {
        if (catalogue.has(encoder))
            return encoder;
    }
    return {};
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

// Block size the encoder needs the frame dimensions to be a multiple of.
int requiredAlignment(const QString &encoder) {
    if (ModernEncoding::isModern(encoder))
        return 2;
    if (encoder == u"rv10"_s)
        return 16;
    if (encoder == u"rv20"_s || encoder == u"h263p"_s)
        return 4;
    return 1;
}

} // namespace

FfmpegTranslator::FfmpegTranslator(const ContractCommandLine &line, EncoderCatalogue &catalogue)
    : m_line(line), m_catalogue(catalogue),
      m_container(OutputContainer::forOutput(line.output(), line.value(u"f"_s))) {}

FfmpegTranslator::Result FfmpegTranslator::run() {
    // The first video and the first audio stream, when there are any:
    // subtitle and data streams that the container may not hold stay out.
    if (!m_container.isAudioOnly())
        m_result.options << u"-map"_s << u"0:v:0?"_s;
    m_result.options << u"-map"_s << u"0:a:0?"_s;
    if (m_container.isAudioOnly())
        m_result.options << u"-vn"_s;
    else
        addVideo();
    addAudio();
    appendRenamed(m_result.options, m_line, containerOptions);
    if (m_container.hasMovableIndex())
        m_result.options << u"-movflags"_s << u"+faststart"_s;
    return m_result;
}

QList<QByteArray> FfmpegTranslator::Result::arguments(const QByteArray &inputName,
                                                      const QByteArray &writeName) const {
    QList<QByteArray> all = {"-nostdin", "-y", "-i", inputName};
    for (const QString &option : options)
        all << option.toUtf8();
    all << writeName;
    return all;
}

void FfmpegTranslator::addVideo() {
    QStringList &out = m_result.options;
    const QString requested = m_line.value(u"vcodec"_s);
    QString encoder;
    QString notice;
    if (!requested.isEmpty()) {
        const EncoderChoice choice =
            EncoderChoice::choose(EncoderChoice::Kind::Video, requested, m_container, m_catalogue);
        encoder = choice.encoder();
        notice = choice.notice();
        out << u"-c:v"_s << encoder;
    }
    addTag(requested, encoder, notice);
    const bool modern = ModernEncoding::isModern(encoder);
    appendRenamed(out, m_line, videoOptions, modern ? QStringList{u"qscale"_s} : QStringList());
    // A copied stream is not encoded: quality and filters do not apply.
    if (encoder == u"copy"_s)
        return;
    if (modern) {
        if (m_line.has(u"qscale"_s))
            out << ModernEncoding::constantQuality(encoder, m_line.value(u"qscale"_s));
        out << ModernEncoding::encoderSettings(encoder);
    }
    if (m_line.has(u"sameq"_s) && !m_line.has(u"qscale"_s)) {
        if (encoder.isEmpty())
            encoder = defaultVideoEncoder(m_container, m_catalogue);
        out << sameQualitySetting(encoder);
    }
    addFilters(encoder);
}

void FfmpegTranslator::addTag(const QString &requested, const QString &encoder, QString notice) {
    QStringList &out = m_result.options;
    if (m_line.has(u"vtag"_s)) {
        out << u"-tag:v"_s << m_line.value(u"vtag"_s);
    } else if (encoder == u"libx265"_s && m_container.wantsHvc1()) {
        out << u"-tag:v"_s << u"hvc1"_s;
    } else if (isXvidRequest(requested) && EncoderChoice::codecOf(encoder) == u"mpeg4"_s &&
               m_container.usesFourCC()) {
        out << u"-tag:v"_s << u"XVID"_s;
        if (!notice.isEmpty())
            notice += u", tagged XVID"_s;
    }
    if (!notice.isEmpty())
        m_result.notices << notice;
}

void FfmpegTranslator::addFilters(const QString &encoder) {
    QStringList filters;
    // Deinterlaces only the frames flagged interlaced; progressive frames
    // pass untouched.
    if (m_line.has(u"deinterlace"_s))
        filters << u"yadif=deint=interlaced"_s;
    // Without -s the source's size is kept; round it down to what the
    // encoder accepts so that odd source sizes still convert.
    const int align = requiredAlignment(encoder);
    if (align > 1 && !m_line.has(u"s"_s))
        filters << u"scale=trunc(iw/%1)*%1:trunc(ih/%1)*%1"_s.arg(align);
    if (!filters.isEmpty())
        m_result.options << u"-vf"_s << filters.join(u',');
}

void FfmpegTranslator::addAudio() {
    QStringList &out = m_result.options;
    const QString requested = m_line.value(u"acodec"_s);
    if (!requested.isEmpty()) {
        const EncoderChoice choice =
            EncoderChoice::choose(EncoderChoice::Kind::Audio, requested, m_container, m_catalogue);
        out << u"-c:a"_s << choice.encoder()
            << ModernEncoding::audioEncoderSettings(choice.encoder());
        if (!choice.notice().isEmpty())
            m_result.notices << choice.notice();
    }
    appendRenamed(out, m_line, audioOptions);
    // Without a picture, -qscale is the audio encoder's quality (LAME's VBR
    // level, Vorbis' quality).
    if (m_container.isAudioOnly() && m_line.has(u"qscale"_s))
        out << u"-q:a"_s << m_line.value(u"qscale"_s);
}

FfmpegTranslator::Result FfmpegTranslator::translate(const ContractCommandLine &line,
                                                     EncoderCatalogue &catalogue) {
    return FfmpegTranslator(line, catalogue).run();
}
