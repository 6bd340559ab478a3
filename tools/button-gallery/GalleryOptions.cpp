/*
 * Turns command-line arguments into a checked GalleryOptions value or an error text. parse()
 * declares the options to a QCommandLineParser, deals with syntax errors and --help, copies flags
 * and texts, checks numbers, scale and colours, and last tests the look and the output name. The
 * readers fill one GalleryOptions whose member initialisers supply the defaults, and the first
 * check that fails decides the message. scaleArgument() stands apart: it reads raw argv, so it can
 * run before a QApplication exists, and it shares parseScale() with parse() so that both accept
 * the same values.
 */
#include "GalleryOptions.h"

#include "GalleryPalette.h"

#include <QCommandLineParser>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// An entry with a third string takes a value; the others are plain flags. No default is registered
// with the parser: the defaults quoted in these texts live in the GalleryOptions member
// initialisers, so the two must be changed together.
void addOptions(QCommandLineParser &parser) {
    parser.addOptions({
        {u"sheet"_s,
         u"Render every type 1 to 14 in every look, scheme 1, on one labelled sheet."_s},
        {u"type"_s, u"Face style, 1 to 14 (default 9)."_s, u"N"_s},
        {u"scheme"_s, u"Colour scheme, 1 to 4 (default 1)."_s, u"N"_s},
        {u"look"_s, u"up, hover, down, down-hover or disabled (default up)."_s, u"LOOK"_s},
        {u"width"_s, u"Width in pixels (default 89)."_s, u"W"_s},
        {u"height"_s, u"Height in pixels (default 33)."_s, u"H"_s},
        {u"caption"_s, u"Caption; & marks the access key."_s, u"TEXT"_s},
        {u"focus"_s, u"Give the button the focus."_s},
        {u"default-look"_s, u"The container asks for the default-button look."_s},
        {u"back-color"_s, u"BackColor, 0xBBGGRR."_s, u"COLOR"_s},
        {u"back-over"_s, u"BackOver, 0xBBGGRR."_s, u"COLOR"_s},
        {u"fore-color"_s, u"ForeColor, 0xBBGGRR."_s, u"COLOR"_s},
        {u"fore-over"_s, u"ForeOver, 0xBBGGRR."_s, u"COLOR"_s},
        {u"mask-color"_s, u"MaskColor, 0xBBGGRR."_s, u"COLOR"_s},
        {u"soft-bevel"_s, u"SoftBevel true."_s},
        {u"special-effect"_s, u"SpecialEffect (default 0)."_s, u"N"_s},
        {u"picture"_s, u"PictureNormal from an image file."_s, u"FILE"_s},
        {u"picture-over"_s, u"PictureOver from an image file."_s, u"FILE"_s},
        {u"picture-position"_s, u"PicturePosition, 0 to 4 (default 0)."_s, u"N"_s},
        {u"no-mask-color"_s, u"UseMaskColor false."_s},
        {u"greyscale"_s, u"UseGreyscale true."_s},
        {u"scale"_s, u"Render as on a screen scaled by N, 1 to 4 (default 1)."_s, u"N"_s},
        {u"out"_s, u"The PNG file to write."_s, u"FILE"_s},
    });
}

// Both bounds are inclusive. An option that was not given counts as success and leaves target at
// its default; a bad value also leaves target alone but sets error. Digits are read in base 10, so
// "0x10" is refused here although the colour options accept it.
bool parseInt(const QCommandLineParser &parser, const QString &name, int low, int high, int &target,
              QString &error) {
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high) {
        error = u"--%1 needs a whole number from %2 to %3, not \"%4\""_s.arg(name)
                    .arg(low)
                    .arg(high)
                    .arg(parser.value(name));
        return false;
    }
    target = value;
    return true;
}

// Unlike parseInt(), this overwrites target even on failure, leaving it empty. An option that was
// not given also leaves it empty, which the renderer takes as "write no such property".
bool parseColorOption(const QCommandLineParser &parser, const QString &name,
                      std::optional<quint32> &target, QString &error) {
    if (!parser.isSet(name))
        return true;
    target = GalleryOptions::parseColor(parser.value(name));
    if (!target)
        error =
            u"--%1 needs a colour such as 0x00C0C0C0, not \"%2\""_s.arg(name, parser.value(name));
    return target.has_value();
}

// The && chain stops at the first bad option, so its message is not overwritten by a later one.
bool readNumbers(const QCommandLineParser &parser, GalleryOptions &o, QString &error) {
    return parseInt(parser, u"type"_s, 1, 14, o.type, error) &&
           parseInt(parser, u"scheme"_s, 1, 4, o.scheme, error) &&
           parseInt(parser, u"width"_s, 1, 4096, o.width, error) &&
           parseInt(parser, u"height"_s, 1, 4096, o.height, error) &&
           parseInt(parser, u"special-effect"_s, -1000, 1000, o.specialEffect, error) &&
           parseInt(parser, u"picture-position"_s, 0, 4, o.picturePosition, error);
}

bool readScale(const QCommandLineParser &parser, GalleryOptions &o, QString &error) {
    if (!parser.isSet(u"scale"_s))
        return true;
    const auto scale = GalleryOptions::parseScale(parser.value(u"scale"_s));
    if (!scale) {
        error = u"--scale needs a number from 1 to 4, not \"%1\""_s.arg(parser.value(u"scale"_s));
        return false;
    }
    o.scale = *scale;
    return true;
}

bool readColors(const QCommandLineParser &parser, GalleryOptions &o, QString &error) {
    return parseColorOption(parser, u"back-color"_s, o.backColor, error) &&
           parseColorOption(parser, u"back-over"_s, o.backOver, error) &&
           parseColorOption(parser, u"fore-color"_s, o.foreColor, error) &&
           parseColorOption(parser, u"fore-over"_s, o.foreOver, error) &&
           parseColorOption(parser, u"mask-color"_s, o.maskColor, error);
}

void readTexts(const QCommandLineParser &parser, GalleryOptions &o) {
    o.sheet = parser.isSet(u"sheet"_s);
    // value() gives an empty string for an option that was not given, which would wipe out the
    // default "up"; hence the test first. The name itself is checked later, in parse().
    if (parser.isSet(u"look"_s))
        o.look = parser.value(u"look"_s);
    o.caption = parser.value(u"caption"_s);
    o.focus = parser.isSet(u"focus"_s);
    o.defaultLook = parser.isSet(u"default-look"_s);
    o.softBevel = parser.isSet(u"soft-bevel"_s);
    o.picture = parser.value(u"picture"_s);
    o.pictureOver = parser.value(u"picture-over"_s);
    o.noMaskColor = parser.isSet(u"no-mask-color"_s);
    o.greyscale = parser.isSet(u"greyscale"_s);
    o.out = parser.value(u"out"_s);
}

void showHelp(const QCommandLineParser &parser) {
    QTextStream out(stdout);
    out << parser.helpText()
        << "\nColours are given in the control's own 0x00BBGGRR form (red in the low byte).\n"
        << "Schemes 1 and 4 use this fixed light system palette:\n"
        << GalleryPalette::describe() << "\n";
}

} // namespace

// These names are what --look accepts, and their order is the column order of the sheet. The sheet
// adds a focus column to these five, giving six, the same as PictureSheet::cells; a new look needs
// that table widened too.
QStringList GalleryOptions::looks() {
    return {u"up"_s, u"hover"_s, u"down"_s, u"down-hover"_s, u"disabled"_s};
}

std::optional<quint32> GalleryOptions::parseColor(const QString &text) {
    bool ok = false;
    // Base 0 follows the C prefixes: 0x means hexadecimal and a leading 0 means octal, so "010" is
    // 8.
    const qint64 value = text.trimmed().toLongLong(&ok, 0);
    // The range covers both the signed and the unsigned reading of 32 bits. A negative number
    // keeps its bit pattern in the cast below: -2147483633 becomes 0x8000000F.
    if (!ok || value < -2147483648LL || value > 0xFFFFFFFFLL)
        return std::nullopt;
    return static_cast<quint32>(value);
}

std::optional<qreal> GalleryOptions::parseScale(const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !(value >= 1.0 && value <= 4.0))
        return std::nullopt;
    return value;
}

// Accepts both "--scale 2" and "--scale=2", starting at 1 to skip the program name. The last
// occurrence wins, as it does with value() in the parser, and an invalid last one yields nothing;
// the error message for it comes later from parse().
std::optional<qreal> GalleryOptions::scaleArgument(int argc, const char *const *argv) {
    std::optional<qreal> scale;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == u"--scale"_s && i + 1 < argc)
            scale = parseScale(QString::fromLocal8Bit(argv[++i]));
        else if (argument.startsWith(u"--scale="_s))
            scale = parseScale(argument.mid(8));
    }
    return scale;
}

std::optional<GalleryOptions> GalleryOptions::parse(const QStringList &arguments, QString &error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Renders one owner-drawn button, or a sheet of all of them, to a PNG."_s);
    parser.addHelpOption();
    addOptions(parser);
    // parse() only reports back, whereas process() would print the message and end the program
    // itself.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(u"help"_s)) {
        showHelp(parser);
        // An empty error is how the caller tells help from failure: main() then returns 0 instead
        // of 2.
        error.clear();
        return std::nullopt;
    }
    GalleryOptions o;
    readTexts(parser, o);
    if (!readNumbers(parser, o, error) || !readScale(parser, o, error) ||
        !readColors(parser, o, error))
        return std::nullopt;
    if (!looks().contains(o.look)) {
        error = u"--look must be one of %1, not \"%2\""_s.arg(looks().join(u", "_s), o.look);
        return std::nullopt;
    }
    // Tested after the help branch, so --help works without --out. A sheet needs the file name as
    // well.
    if (o.out.isEmpty()) {
        error = u"--out FILE.png is required"_s;
        return std::nullopt;
    }
    return o;
}
