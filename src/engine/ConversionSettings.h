#pragma once

#include <QString>

// The values of one conversion, stored exactly as assigned. An empty text
// means that the setting is not given.
struct ConversionSettings {
    QString videoSize;
    QString videoBitrate;
    QString videoFrameRate;
    QString videoCodec;
    QString videoFourCCTag;
    QString videoBitrateTolerance;
    QString audioBitrate;
    QString audioCodec;
    QString audioFourCCTag;
    QString audioSamples;
    QString audioChannels;
    QString targetFormat;
    bool deInterlace = false;
    bool sameQuality = false;
    QString videoAspectRatio;
    QString forceFormat;
    QString sourceFile;
    QString destFile;
    QString rateControlBuffer;
    QString groupOfPictureSize;
    QString videoQuantiserScale;
    QString maxVideoBitrate;

    void clear() { *this = ConversionSettings(); }
};
