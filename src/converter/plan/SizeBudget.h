#pragma once

#include "capabilities/PictureSize.h"
#include "fit/ContainerOverhead.h"

#include <QString>
#include <QtGlobal>

// How a conversion fits into a size: the bits the size leaves for each
// second of the input, once the container has taken its share, split
// between the sound and the picture, and the picture size those bits serve.
//
// - The sound gets about a tenth, at a rate from the usual steps, never
//   more than the profile asks for; at 48 kbit/s or less it is mixed down
//   to mono, and it never has more than two channels.
// - The picture keeps its size while each pixel gets enough bits (its bits
//   per pixel and frame, weighed by what the codec makes of a bit), and
//   otherwise steps down to 1080, 720, 540 and then 360 lines on its
//   shorter side: never up, in its own shape and orientation. A frame rate
//   above 30 is halved to 30 first when the bits are short. A size the
//   command line fixes is kept.
// - Where even the smallest picture would get too few bits, the size is
//   refused, with the size that would do.
// - A short input gets no more bits than a picture of its size can use, so
//   a few seconds do not fill a large limit with nothing.
class SizeBudget {
public:
    struct Request {
        qint64 maxBytes = 0;
        double seconds = -1; // the input's length
        // The source's picture as coded; no picture when invalid.
        PictureSize picture;
        double framesPerSecond = -1; // the source's; unknown when 0 or less
        PictureSize fixedSize;       // the command line's -s
        double fixedFrameRate = -1;  // the command line's -r
        // What a bit is worth to the codec: 1 for H.264, less for the
        // newer codecs, more for the older (codecFactor()).
        double codecFactor = 1;
        bool hasSound = false;
        // The sound tracks the output keeps, each at the budget's rate.
        int soundTracks = 1;
        int channels = 2;       // the source's
        int askedSoundKbit = 0; // the command line's -ab; 0 for none
        // The sound is copied at this rate, all kept tracks together, which
        // the budget then only counts; 0 when it is encoded.
        int copiedSoundKbit = 0;
        ContainerOverhead overhead;
    };

    // The share of the size the plan aims at: rate control lands within a
    // few per cent of its target, and the file must not pass the limit.
    static constexpr double fill = 0.96;
    // Bits per pixel and frame (for H.264; times the codec's factor) at
    // which the picture steps down, below which it is refused, and above
    // which more would be wasted.
    static constexpr double stepDownBitsPerPixel = 0.02;
    static constexpr double refusalBitsPerPixel = 0.015;
    static constexpr double usefulBitsPerPixel = 0.15;
    static constexpr int smallestShortSide = 360;
    static constexpr int highestFrameRate = 30;
    // The sound's rate when the profile asks for none, and the lowest the
    // budget gives it.
    static constexpr int usualSoundKbit = 128;
    static constexpr int leastSoundKbit = 32;
    static constexpr int monoSoundKbit = 48;
    // Packets a second of sound (AAC's 1024 samples at 48 kHz, MP3's 1152 at 44.1 kHz).
    static constexpr double soundPacketsPerSecond = 48;

    static SizeBudget plan(const Request &request);
    // The codec factor of a video encoder by FFmpeg's name.
    static double codecFactor(const QString &encoder);
    // "a 2-hour video", "an 8-minute video", "a 40-second video".
    static QString lengthWords(double seconds);

    bool isRefused() const { return !m_refusal.isEmpty(); }
    // Why the input cannot fit, and what would.
    QString refusal() const { return m_refusal; }
    int videoKbit() const { return m_videoKbit; }
    // Each sound track's rate.
    int soundKbit() const { return m_soundKbit; }
    // Channels to mix the sound down to; 0 to keep them.
    int channels() const { return m_channels; }
    // The picture's shorter side after the step-down; 0 when it keeps its size.
    int shortSide() const { return m_shortSide; }
    // The frame rate to limit the picture to; 0 to keep it.
    int frameRateLimit() const { return m_frameRateLimit; }
    // What the file should come to.
    qint64 expectedBytes() const { return m_expectedBytes; }
    // The part of it that is not the picture: sound and container.
    qint64 otherBytes() const { return m_otherBytes; }

private:
    struct Picture;

    void refuse(const Request &request, const QString &why);
    void planSound(const Request &request, double totalKbit);
    void planPicture(const Request &request, Picture picture);
    void account(const Request &request, double framesPerSecond);
    // All sound tracks together.
    double allSoundKbit(const Request &request) const;

    QString m_refusal;
    int m_videoKbit = 0;
    int m_soundKbit = 0;
    int m_channels = 0;
    int m_shortSide = 0;
    int m_frameRateLimit = 0;
    qint64 m_expectedBytes = 0;
    qint64 m_otherBytes = 0;
};
