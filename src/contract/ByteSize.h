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

// The shortest text parse() reads back as exactly `bytes`: "25M", "8Mi",
// "1500k", "4204651".
inline QString exact(qint64 bytes) {
    static constexpr const char16_t *decimal[] = {u"", u"k", u"M", u"G"};
    static constexpr const char16_t *binary[] = {u"", u"Ki", u"Mi", u"Gi"};
    qint64 number = bytes;
    int power = 0;
    while (power < 3 && number > 0 && number % 1000 == 0) {
        number /= 1000;
        ++power;
    }
    qint64 binaryNumber = bytes;
    int binaryPower = 0;
    while (binaryPower < 3 && binaryNumber > 0 && binaryNumber % 1024 == 0) {
        binaryNumber /= 1024;
        ++binaryPower;
    }
    if (binaryPower > power)
        return QString::number(binaryNumber) + QString::fromUtf16(binary[binaryPower]);
    return QString::number(number) + QString::fromUtf16(decimal[power]);
}

// `bytes` for people, with at most `digits` significant digits: "25 MB",
// "4.2 MB", "850 kB", "1.2 GB"; a size of whole binary units as such:
// "8 MiB".
inline QString shown(qint64 bytes, int digits = 3) {
    static constexpr const char16_t *decimal[] = {u"bytes", u"kB", u"MB", u"GB", u"TB"};
    static constexpr const char16_t *binary[] = {u"bytes", u"KiB", u"MiB", u"GiB"};
    const QString whole = exact(bytes);
    if (whole.endsWith(u'i')) {
        const int power = whole.endsWith(u"Ki") ? 1 : whole.endsWith(u"Mi") ? 2 : 3;
        return whole.chopped(2) + u' ' + QString::fromUtf16(binary[power]);
    }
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
