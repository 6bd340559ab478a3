#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What one run of button-gallery renders.
struct GalleryOptions {
    bool sheet = false;
    int type = 9;
    int scheme = 1;
    QString look = QStringLiteral("up");
    int width = 89;
    int height = 33;
    QString caption;
    bool focus = false;
    bool defaultLook = false;
    std::optional<quint32> backColor;
    std::optional<quint32> backOver;
    std::optional<quint32> foreColor;
    std::optional<quint32> foreOver;
    std::optional<quint32> maskColor;
    bool softBevel = false;
    int specialEffect = 0;
    QString picture;
    QString pictureOver;
    int picturePosition = 0;
    bool noMaskColor = false;
    bool greyscale = false;
    // Device pixel ratio, as on a screen scaled by this factor.
    qreal scale = 1.0;
    QString out;

    static QStringList looks();
    // Parses the program's arguments; on failure returns nothing and sets
    // error (empty error: help was shown, exit successfully).
    static std::optional<GalleryOptions> parse(const QStringList &arguments, QString &error);
    // Parses a colour as 0x-prefixed hexadecimal or as a decimal number.
    static std::optional<quint32> parseColor(const QString &text);
    // The --scale value among raw program arguments, when it is a valid
    // one; the screen scale must be known before the application starts.
    static std::optional<qreal> scaleArgument(int argc, const char *const *argv);
    static std::optional<qreal> parseScale(const QString &text);
};
