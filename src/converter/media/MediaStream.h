#pragma once

#include <QByteArray>

// How a picture is to be shown, as its colour tags say.
struct MediaColour {
    QByteArray range;     // "tv" or "pc"
    QByteArray matrix;    // "bt709", "bt2020nc", ...
    QByteArray primaries; // "bt709", "bt2020", ...
    QByteArray transfer;  // "bt709", "smpte2084" (PQ), "arib-std-b67" (HLG), ...

    bool isHdr() const { return transfer == "smpte2084" || transfer == "arib-std-b67"; }
};

// An HDR10 picture's mastering display and light levels, as its side data
// gives them: the display's primaries and white point in CIE 1931 xy, its
// luminance in cd/m², and the content's brightest pixel and frame average.
struct MediaLightLevels {
    bool hasMasteringDisplay = false;
    double red[2] = {}, green[2] = {}, blue[2] = {}, whitePoint[2] = {};
    double minLuminance = 0;
    double maxLuminance = 0;
    // 0 when not given.
    int maxContentLight = 0;
    int maxFrameAverageLight = 0;

    bool isEmpty() const { return !hasMasteringDisplay && maxContentLight == 0; }
};

struct MediaStream {
    QByteArray kind;        // "Video", "Audio", "Subtitle", "Data", "Attachment", ...
    QByteArray codec;       // FFmpeg's codec name: "h264", "pcm_s16le"
    bool isPicture = false; // a still picture attached as cover art
    // How much of it a reading decoded; -1 when not read.
    qint64 packetsRead = -1;
    qint64 framesDecoded = -1;
    // Its decoder failed on what was read.
    bool failedToDecode = false;

    QByteArray language; // ISO 639 as tagged ("eng"), empty when none or "und"
    QByteArray title;
    bool isDefault = false;
    bool isForced = false;
    qint64 kbitPerSecond = -1;
    // Pictures; 0 or negative when not given.
    int width = 0;
    int height = 0;
    // The width of a pixel to its height ("[SAR 4:3 ...]"); 1 when not given.
    double sampleAspect = 1;
    double framesPerSecond = -1;
    QByteArray pixelFormat;
    MediaColour colour;
    // Degrees the picture is turned for showing (its display matrix).
    double rotation = 0;
    // How its fields are stored: "progressive", "tt", "bb", "tb", "bt";
    // empty when not given.
    QByteArray fieldOrder;
    MediaLightLevels lightLevels;
    // Sound.
    int sampleRate = 0;
    QByteArray channelLayout; // "stereo", "5.1(side)", "2 channels"
    // Attachments: the file name they carry.
    QByteArray fileName;
};
