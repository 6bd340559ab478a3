/*
 * Works out the sound and picture rates that fit a recording into a byte limit, or says why none
 * do. plan() settles the frame rate and takes off the container's part; planSound() then claims
 * its share, and planPicture() spends the rest, lowering the frame rate and then the size when the
 * bits are thin. With a known length and limit, the plan ends in account(), which records the
 * expected size, or in refuse(), which names a size that would do. planSound() must run first,
 * because the later steps subtract its result through allSoundKbit().
 */
#include "SizeBudget.h"

#include "ByteSize.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Request = SizeBudget::Request;

// The usual sound rates, in kbit/s.
constexpr int soundSteps[] = {32, 48, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};

// The largest usual rate up to `kbit`; the lowest one below them.
int soundStepAtMost(double kbit) {
    // Needs soundSteps in rising order, as the last rate that fits wins: 100 gives 96, and 20
    // gives 32.
    int step = soundSteps[0];
    for (const int candidate : soundSteps) {
        if (candidate <= kbit)
            step = candidate;
    }
    return step;
}

// Packets a second of the streams the file holds.
double packetsPerSecond(const Request &request, double framesPerSecond) {
    // Sound alone counts no picture packets, whatever frame rate is passed.
    return (request.picture.isValid() ? framesPerSecond : 0) +
           (request.hasSound ? SizeBudget::soundPacketsPerSecond * request.soundTracks : 0);
}

// The kbit/s `bytes` leave for the streams once the container has its part.
double streamKbit(const Request &request, double bytes, double framesPerSecond) {
    // Solves file = header + packet costs + streams * (1 + share) for the streams. The result is
    // negative when header and packets alone take more than the bytes given, and callers must
    // expect that.
    const ContainerOverhead &overhead = request.overhead;
    const double forStreams =
        (bytes - double(overhead.headerBytes) -
         overhead.bytesPerPacket * packetsPerSecond(request, framesPerSecond) * request.seconds) /
        (1 + overhead.share);
    return forStreams * 8 / 1000 / request.seconds;
}

// The file's bytes for streams of `kbit` in all.
double fileBytes(const Request &request, double kbit, double framesPerSecond) {
    const double streams = kbit * 1000 / 8 * request.seconds;
    return streams + request.overhead.bytes(streams, packetsPerSecond(request, framesPerSecond) *
                                                         request.seconds);
}

// Rounded up to two significant digits: 1.23e8 gives 1.3e8.
qint64 roundedUp(double bytes) {
    // For 1.23e8 the unit is 1e7, and 12.3 units become 13. The floor of 10 keeps the logarithm
    // defined and the unit at least 1.
    const double unit = std::pow(10.0, std::floor(std::log10(std::max(bytes, 10.0))) - 1);
    return qint64(std::ceil(bytes / unit) * unit);
}

// A negative rate, where the container leaves nothing, is shown as 0.
QString kbitText(double kbit) {
    return QLocale::c().toString(std::max(0.0, std::round(kbit)), 'f', 0);
}

struct Ladder {
    int shortSide = 0;
    int longSide = 0;

    static Ladder of(PictureSize picture) {
        return {std::min(picture.width, picture.height), std::max(picture.width, picture.height)};
    }

    // Keeps the source's proportions: 1920x1080 at side 720 gives 720 * 720 * 1920 / 1080 =
    // 921600, as 1280x720 has. The short side must not be 0.
    double pixels(int side) const { return double(side) * side * longSide / shortSide; }
    // The shorter sides to try: the source's own, then the steps below it.
    QList<int> steps() const {
        // Only sides below the source's are added, so a picture is never enlarged: a short side of
        // 600 skips 1080 and 720 and goes on to 540.
        QList<int> sides{shortSide};
        for (const int side : {1080, 720, 540, SizeBudget::smallestShortSide}) {
            if (side < shortSide)
                sides << side;
        }
        return sides;
    }
};

} // namespace

// The picture as planned so far. The 30 frames a second stand when the request neither fixes nor
// knows a rate.
struct SizeBudget::Picture {
    double framesPerSecond = 30;
    double pixels = 0;
};

// What an encoder needs against H.264's 1. The plan multiplies its bits-per-pixel thresholds by
// such a factor, so a higher one means a smaller picture or an earlier refusal.
double SizeBudget::codecFactor(const QString &encoder) {
    static const QStringList efficient = {u"libx265"_s,    u"hevc"_s,      u"libvpx-vp9"_s,
                                          u"libaom-av1"_s, u"libsvtav1"_s, u"librav1e"_s};
    static const QStringList current = {u"libx264"_s, u"h264"_s, u"libopenh264"_s};
    static const QStringList older = {u"libvpx"_s, u"libtheora"_s};
    if (efficient.contains(encoder))
        return 0.7;
    if (current.contains(encoder))
        return 1;
    if (older.contains(encoder))
        return 1.3;
    // MPEG-4 Part 2, H.263, MPEG-1 and -2, Windows Media, RealVideo: their
    // largest quantiser leaves twice to three times H.264's bits.
    return 3;
}

QString SizeBudget::lengthWords(double seconds) {
    QString number;
    QString unit;
    // Below 89.5 the seconds round to 89 at most; from there on minutes are used, and hours
    // likewise from 89.5 minutes.
    if (seconds < 89.5) {
        number = QString::number(std::max(1.0, std::round(seconds)));
        unit = u"second"_s;
    } else if (seconds < 89.5 * 60) {
        number = QString::number(std::round(seconds / 60));
        unit = u"minute"_s;
    } else {
        // Counts half hours: 5400 seconds are 3 of them, "1.5".
        number = QLocale::c().toString(std::round(seconds / 1800) / 2, 'g', 4);
        unit = u"hour"_s;
    }
    const bool vowel = number.startsWith(u'8') || number == u"11"_s || number == u"18"_s;
    return (vowel ? u"an "_s : u"a "_s) + number + u'-' + unit + u" video"_s;
}

SizeBudget SizeBudget::plan(const Request &request) {
    SizeBudget budget;
    // The rates are found by dividing by the length, so it must be above zero from here on.
    // refuse() needs it too, which is why this reason is set directly.
    if (request.seconds <= 0 || request.maxBytes <= 0) {
        budget.m_refusal = u"Its length is unknown, so the rates that fit cannot be worked out."_s;
        return budget;
    }
    Picture picture;
    if (request.fixedFrameRate > 0)
        picture.framesPerSecond = request.fixedFrameRate;
    else if (request.framesPerSecond > 0)
        picture.framesPerSecond = request.framesPerSecond;
    const double total =
        streamKbit(request, double(request.maxBytes) * fill, picture.framesPerSecond);
    budget.planSound(request, total);
    if (!request.picture.isValid()) {
        // Encoded sound has a lowest rate and copied sound a fixed one, so even sound alone may
        // not fit.
        if (total < budget.allSoundKbit(request))
            budget.refuse(request, u"the sound would get %1 kbit/s"_s.arg(kbitText(total)));
        else
            budget.account(request, 0);
        return budget;
    }
    budget.planPicture(request, picture);
    return budget;
}

void SizeBudget::planSound(const Request &request, double totalKbit) {
    if (!request.hasSound)
        return;
    if (request.copiedSoundKbit > 0) {
        m_soundKbit = request.copiedSoundKbit;
        return;
    }
    const int most = request.askedSoundKbit > 0 ? request.askedSoundKbit : usualSoundKbit;
    // Beside a picture, sound gets a tenth: of 2000 kbit/s, two tracks get 100 each, which becomes
    // 96.
    const double share = request.picture.isValid() ? 0.1 : 1.0;
    // The cap comes last, so a rate asked below leastSoundKbit is kept as asked.
    m_soundKbit = std::min(
        most, std::max(leastSoundKbit, soundStepAtMost(totalKbit * share / request.soundTracks)));
    if (m_soundKbit <= monoSoundKbit && request.channels > 1)
        m_channels = 1;
    else if (request.channels > 2)
        m_channels = 2;
}

void SizeBudget::planPicture(const Request &request, Picture picture) {
    const double factor = request.codecFactor;
    // Worked out anew at each call, because a lower frame rate also means fewer packets and leaves
    // more for the streams.
    const auto videoKbit = [&] {
        return streamKbit(request, double(request.maxBytes) * fill, picture.framesPerSecond) -
               allSoundKbit(request);
    };
    // 2000 kbit/s for 1280x720 at 30 frames a second is about 0.072 bits a pixel.
    const auto bitsPerPixel = [&](double pixels) {
        return videoKbit() * 1000 / (pixels * picture.framesPerSecond);
    };
    const Ladder ladder = Ladder::of(request.picture);
    const double fixedPixels = double(request.fixedSize.width) * request.fixedSize.height;
    const double ownPixels =
        request.fixedSize.isValid() ? fixedPixels : ladder.pixels(ladder.shortSide);
    // A rate the command line fixes is left alone, and so is one up to 0.5 above the limit.
    const bool fastAndThin = request.fixedFrameRate <= 0 &&
                             picture.framesPerSecond > highestFrameRate + 0.5 &&
                             bitsPerPixel(ownPixels) < stepDownBitsPerPixel * factor;
    if (fastAndThin) {
        // Must come before the sizes are tried: bitsPerPixel() reads this rate, and fewer frames
        // may let a larger size pass.
        picture.framesPerSecond = highestFrameRate;
        m_frameRateLimit = highestFrameRate;
    }
    picture.pixels = ownPixels;
    if (!request.fixedSize.isValid()) {
        const QList<int> steps = ladder.steps();
        // Steps run from the largest down and the first with enough bits wins. If none has, the
        // smallest stays and the check below judges it.
        int side = steps.last();
        for (const int step : steps) {
            if (bitsPerPixel(ladder.pixels(step)) >= stepDownBitsPerPixel * factor) {
                side = step;
                break;
            }
        }
        // 0 stands for the source's own size.
        m_shortSide = side < ladder.shortSide ? side : 0;
        picture.pixels = ladder.pixels(side);
    }
    if (videoKbit() <= 0 || bitsPerPixel(picture.pixels) < refusalBitsPerPixel * factor) {
        refuse(request, u"the picture would get %1 kbit/s"_s.arg(kbitText(videoKbit())));
        return;
    }
    // Bits beyond this are not spent, so an easy file comes out smaller than the limit.
    const double useful =
        usefulBitsPerPixel * factor * picture.pixels * picture.framesPerSecond / 1000;
    m_videoKbit = int(std::floor(std::min(videoKbit(), useful)));
    account(request, picture.framesPerSecond);
}

void SizeBudget::account(const Request &request, double framesPerSecond) {
    m_expectedBytes =
        qint64(fileBytes(request, m_videoKbit + allSoundKbit(request), framesPerSecond));
    // What is not picture: the sound and the container's part.
    m_otherBytes = m_expectedBytes - qint64(double(m_videoKbit) * 1000 / 8 * request.seconds);
}

double SizeBudget::allSoundKbit(const Request &request) const {
    // A copied rate already covers the tracks together, while an encoded one is for a single
    // track: two at 128 make 256.
    return request.copiedSoundKbit > 0 ? m_soundKbit : double(m_soundKbit) * request.soundTracks;
}

// The least size is the one that gives the smallest picture (or the one the
// command line fixes) the least bits, at no more than 30 frames a second,
// with the least sound.
void SizeBudget::refuse(const Request &request, const QString &why) {
    double framesPerSecond = request.fixedFrameRate > 0 ? request.fixedFrameRate
                             : request.framesPerSecond > 0
                                 ? std::min<double>(request.framesPerSecond, highestFrameRate)
                                 : highestFrameRate;
    double videoKbit = 0;
    if (request.picture.isValid()) {
        double pixels = 0;
        if (request.fixedSize.isValid()) {
            pixels = double(request.fixedSize.width) * request.fixedSize.height;
        } else {
            const Ladder ladder = Ladder::of(request.picture);
            // For a source already below the smallest step, the last side is its own.
            pixels = ladder.pixels(ladder.steps().last());
        }
        videoKbit = refusalBitsPerPixel * request.codecFactor * pixels * framesPerSecond / 1000;
    } else {
        framesPerSecond = 0;
    }
    double soundKbit = 0;
    if (request.hasSound)
        soundKbit =
            request.copiedSoundKbit > 0
                ? request.copiedSoundKbit
                : std::min(leastSoundKbit,
                           request.askedSoundKbit > 0 ? request.askedSoundKbit : leastSoundKbit) *
                      request.soundTracks;
    // plan() spends maxBytes * fill, so the limit to choose is the file's size divided by fill.
    const double least = fileBytes(request, videoKbit + soundKbit, framesPerSecond) / fill;
    QString length = lengthWords(request.seconds);
    if (!request.picture.isValid())
        length.replace(u"video"_s, u"recording"_s);
    // The length opens the sentence, so "a" or "an" gets its capital.
    length[0] = length[0].toUpper();
    m_refusal = u"%1 cannot fit in %2: %3. Choose at least %4, or a shorter part."_s.arg(
        length, ByteSize::shown(request.maxBytes), why, ByteSize::shown(roundedUp(least), 2));
}
