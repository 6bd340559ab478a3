#pragma once

#include <QList>
#include <QString>

// A picture size, width by height in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;

    bool isValid() const { return width > 0 && height > 0; }
    QString text() const;
    bool operator==(const PictureSize &other) const = default;

    // "640x480"; invalid for anything else (FFmpeg's names such as "vga"
    // are left to FFmpeg).
    static PictureSize parse(const QString &text);
};
