/*
 * Checks sizes in both directions, text to bytes and bytes to text, with a table of cases for each
 * direction. Each test function runs once per row of the function of the same name ending in
 * _data. The exact form must survive a round trip through parse(), while the shown form is rounded
 * for reading and is checked one way only.
 */
#include "ByteSize.h"
#include "StrictWarnings.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Sizes as people give them (--max-size, a profile's "max_size") and read
// them (the converter's messages, the expected sizes).
class TestByteSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes");
        QTest::addRow("bytes") << u"4204651"_s << qint64(4204651);
        QTest::addRow("k") << u"500k"_s << qint64(500000);
        QTest::addRow("K is k") << u"500K"_s << qint64(500000);
        QTest::addRow("M") << u"25M"_s << qint64(25000000);
        QTest::addRow("G with a fraction") << u"1.5G"_s << qint64(1500000000);
        QTest::addRow("Ki") << u"8Ki"_s << qint64(8192);
        QTest::addRow("Mi") << u"8Mi"_s << qint64(8388608);
        QTest::addRow("Gi") << u"2Gi"_s << qint64(2147483648LL);
        QTest::addRow("with a B") << u"25MB"_s << qint64(25000000);
        QTest::addRow("binary with a B") << u"8MiB"_s << qint64(8388608);
        QTest::addRow("blanks around") << u" 10M "_s << qint64(10000000);
        // 1.0005k is 1000.5 bytes, and the half goes up to 1001; cutting off the fraction would
        // give 1000.
        QTest::addRow("rounded to a byte") << u"1.0005k"_s << qint64(1001);
        // From here on, -1 stands for a text that parse() refuses. No row expects a negative size,
        // so it cannot be mistaken for a result.
        QTest::addRow("nothing") << QString() << qint64(-1);
        QTest::addRow("zero") << u"0"_s << qint64(-1);
        QTest::addRow("negative") << u"-5M"_s << qint64(-1);
        // 0.4 rounds to 0 bytes, and it is refused just as a plain zero is.
        QTest::addRow("less than a byte") << u"0.4"_s << qint64(-1);
        QTest::addRow("unit alone") << u"M"_s << qint64(-1);
        QTest::addRow("m is no unit") << u"25m"_s << qint64(-1);
        QTest::addRow("an i without a unit") << u"25i"_s << qint64(-1);
        QTest::addRow("two units") << u"25MM"_s << qint64(-1);
        QTest::addRow("a word") << u"big"_s << qint64(-1);
        QTest::addRow("a comma") << u"2,5M"_s << qint64(-1);
        // This would be about 10^19 bytes, above the 9.2 * 10^18 that a qint64 can hold, so it
        // must be refused and not wrap around.
        QTest::addRow("too large") << u"9999999999G"_s << qint64(-1);
    }

    void parse() {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        const std::optional<qint64> parsed = ByteSize::parse(text);
        QCOMPARE(parsed.value_or(-1), bytes);
    }

    // What exact() writes reads back as the same bytes, in its shortest form.
    void exact_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("mega") << qint64(25000000) << u"25M"_s;
        // 1500000 is no whole number of M, so the next smaller unit that divides it is used.
        QTest::addRow("kilo") << qint64(1500000) << u"1500k"_s;
        QTest::addRow("mebi") << qint64(8388608) << u"8Mi"_s;
        QTest::addRow("kibi") << qint64(3072) << u"3Ki"_s;
        QTest::addRow("giga") << qint64(2000000000) << u"2G"_s;
        // Neither 1000 nor 1024 divides this count, so it stays in plain digits.
        QTest::addRow("bytes") << qint64(4204651) << u"4204651"_s;
    }

    void exact() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(ByteSize::exact(bytes), text);
        QCOMPARE(ByteSize::parse(text).value_or(-1), bytes);
    }

    void shown_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::addRow("whole megabytes") << qint64(25000000) << 3 << u"25 MB"_s;
        QTest::addRow("a fraction") << qint64(4204651) << 3 << u"4.2 MB"_s;
        QTest::addRow("three digits") << qint64(4256651) << 3 << u"4.26 MB"_s;
        // 36.9 has three digits; rounded to two it becomes 37.
        QTest::addRow("two digits") << qint64(36900000) << 2 << u"37 MB"_s;
        // 192.4 rounded to two digits is 190, where the last zero only holds the place.
        QTest::addRow("two of three digits") << qint64(192400) << 2 << u"190 kB"_s;
        // Three digits of 999.6 kB would make 1000 kB, so the unit has to be chosen again after
        // rounding.
        QTest::addRow("rounded up a unit") << qint64(999600) << 3 << u"1 MB"_s;
        QTest::addRow("kilobytes") << qint64(850000) << 2 << u"850 kB"_s;
        QTest::addRow("gigabytes") << qint64(1234000000) << 2 << u"1.2 GB"_s;
        QTest::addRow("bytes") << qint64(999) << 3 << u"999 bytes"_s;
        // A whole number of mebibytes keeps its binary unit; in decimal it would read 8.39 MB.
        QTest::addRow("binary") << qint64(8388608) << 3 << u"8 MiB"_s;
    }

    void shown() {
        QFETCH(qint64, bytes);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(ByteSize::shown(bytes, digits), text);
    }
};

QTEST_APPLESS_MAIN(TestByteSize)
#include "tst_byte_size.moc"
