#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <optional>

// File sizes as people give and read them, the same in every program: the
// converter's size limit and its messages, the profiles' "max_size", the
// command line's --max-size and the expected sizes the front ends show.
//
// A size is a number of bytes, optionally with a unit: k, M and G are
// powers of 1000 (as disks and mail services count), Ki, Mi and Gi powers
// of 1024; a "B" may follow ("25MB", "8MiB"), and "K" is read as "k".
namespace ByteSize {

// The bytes `text` gives ("25M" is 25000000, "8Mi" 8388608, "1.5G"
// 1500000000), rounded to a whole byte; nothing when it is no size of at
// least one byte.
inline std::optional<qint64> parse(QStringView text) {
    QStringView number = text.trimmed();
    if (number.endsWith(u'B'))
        number.chop(1);
    double factor = 1;
    const bool binary = number.endsWith(u'i');
    if (binary)
        number.chop(1);
    if (!number.isEmpty()) {
        static constexpr char16_t units[] = u"kMG";
        const QChar unit = number.back() == u'K' ? QChar(u'k') : number.back();
        const qsizetype power = QStringView(units).indexOf(unit) + 1;
        if (power > 0) {
            factor = std::pow(binary ? 1024.0 : 1000.0, double(power));
            number.chop(1);
        } else if (binary) {
            return std::nullopt;
        }
    }
    const bool plain = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
        return c.isDigit() || c == u'.';
    });
    bool ok = false;
    const double bytes = plain ? QLocale::c().toDouble(number, &ok) * factor : 0;
    if (!ok || !std::isfinite(bytes) || bytes < 1 || bytes > 1e18)
        return std::nullopt;
    return qint64(std::llround(bytes));
}

// `bytes` as a whole number of the largest unit that divides it, at most
// G or Gi: binary units where they go to a higher power than decimal ones
// (8388608 is 8 Mi, 25000000 is 25 M).
struct WholeUnits {
    qint64 number = 0;
    int power = 0; // 0 for bytes, 1 for k or Ki, ...
    bool binary = false;
};

inline WholeUnits wholeUnits(qint64 bytes) {
    const auto dividedBy = [bytes](qint64 base) {
        WholeUnits whole{bytes, 0, base == 1024};
        while (whole.power < 3 && whole.number > 0 && whole.number % base == 0) {
            whole.number /= base;
            ++whole.power;
        }
        return whole;
    };
    const WholeUnits decimal = dividedBy(1000);
    const WholeUnits binary = dividedBy(1024);
    return binary.power > decimal.power ? binary : decimal;
}

// The shortest text parse() reads back as exactly `bytes`: "25M", "8Mi",
// "1500k", "4204651".
inline QString exact(qint64 bytes) {
    static constexpr const char16_t *decimal[] = {u"", u"k", u"M", u"G"};
    static constexpr const char16_t *binary[] = {u"", u"Ki", u"Mi", u"Gi"};
    const WholeUnits whole = wholeUnits(bytes);
    return QString::number(whole.number) +
           QString::fromUtf16((whole.binary ? binary : decimal)[whole.power]);
}

// `bytes` for people, with at most `digits` significant digits: "25 MB",
// "4.2 MB", "850 kB", "1.2 GB"; a size of whole binary units as such:
// "8 MiB".
inline QString shown(qint64 bytes, int digits = 3) {
    static constexpr const char16_t *decimal[] = {u"bytes", u"kB", u"MB", u"GB", u"TB"};
    static constexpr const char16_t *binary[] = {u"bytes", u"KiB", u"MiB", u"GiB"};
    if (const WholeUnits whole = wholeUnits(bytes); whole.binary)
        return QString::number(whole.number) + u' ' + QString::fromUtf16(binary[whole.power]);
    double value = double(bytes);
    int power = 0;
    while (power < 4 && value >= 999.5) {
        value /= 1000;
        ++power;
    }
    // Rounded to the digits first, so that 999,600 bytes reads "1 MB", not "1000 kB".
    const auto magnitude = [](double v) { return int(std::floor(std::log10(std::max(v, 1.0)))); };
    const double scale = std::pow(10.0, digits - 1 - magnitude(value));
    value = std::round(value * scale) / scale;
    if (value >= 999.5 && power < 4) {
        value /= 1000;
        ++power;
    }
    const int decimals = std::max(0, digits - 1 - magnitude(value));
    QString number = QLocale::c().toString(value, 'f', decimals);
    if (number.contains(u'.')) {
        while (number.endsWith(u'0'))
            number.chop(1);
        if (number.endsWith(u'.'))
            number.chop(1);
    }
    return number + u' ' + QString::fromUtf16(decimal[power]);
}

} // namespace ByteSize
