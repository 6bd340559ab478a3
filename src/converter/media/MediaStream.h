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

struct MediaStream {
    QByteArray kind;        // "Video", "Audio", "Subtitle", "Data", "Attachment", ...
    QByteArray codec;       // FFmpeg's codec name: "h264", "pcm_s16le"
    bool isPicture = false; // a still picture attached as cover art
    // From FFmpeg's closing account of a run that decoded it (at
    // verbose level); -1 when it gives none.
    qint64 packetsRead = -1;
    qint64 framesDecoded = -1;
    // FFmpeg said "Error while decoding stream" for it.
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
    // Sound.
    int sampleRate = 0;
    QByteArray channelLayout; // "stereo", "5.1(side)", "2 channels"
    // Attachments: the file name they carry.
    QByteArray fileName;
};
