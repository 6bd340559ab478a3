// The settings' one table and its look-ups, which profile files and the
// converter's parser rely on.
#include "SettingTable.h"
#include "StrictWarnings.h"

#include <QSet>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;

// Checks settingByName and settingByOption in two ways. Fixed data rows pin exact matching: a
// different case, a stray blank, a prefix, a longer word or the other look-up's key must all give
// an empty optional. A walk over settingTable then feeds the keys of each row back through the
// look-ups, which shows up a row hidden behind another. Declaring the optional as a metatype lets
// it serve as a column type for the data rows.
Q_DECLARE_METATYPE(std::optional<SettingId>)

class TestSettingTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void byName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<SettingId>>("expected");
        QTest::addRow("text setting") << u"VideoCodec"_s << std::optional(SettingId::VideoCodec);
        QTest::addRow("flag") << u"SameQuality"_s << std::optional(SettingId::SameQuality);
        QTest::addRow("input file") << u"SourceFile"_s << std::optional(SettingId::SourceFile);
        QTest::addRow("output file") << u"DestFile"_s << std::optional(SettingId::DestFile);
        // Typed on purpose: a bare std::nullopt has another type than the column, and QTest
        // requires the two to match.
        const std::optional<SettingId> none;
        QTest::addRow("other case") << u"videocodec"_s << none;
        QTest::addRow("trailing blank") << u"VideoCodec "_s << none;
        QTest::addRow("prefix of a name") << u"Video"_s << none;
        QTest::addRow("option word") << u"-vcodec"_s << none;
        QTest::addRow("empty") << QString() << none;
    }

    void byName() {
        QFETCH(QString, name);
        QFETCH(std::optional<SettingId>, expected);
        QCOMPARE(settingByName(name), expected);
    }

    void byOption_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<std::optional<SettingId>>("expected");
        QTest::addRow("valued") << u"-vcodec"_s << std::optional(SettingId::VideoCodec);
        QTest::addRow("one letter") << u"-b"_s << std::optional(SettingId::VideoBitrate);
        QTest::addRow("flag") << u"-deinterlace"_s << std::optional(SettingId::DeInterlace);
        QTest::addRow("input") << u"-i"_s << std::optional(SettingId::SourceFile);
        const std::optional<SettingId> none;
        QTest::addRow("overwrite is no setting") << u"-y"_s << none;
        QTest::addRow("without its dash") << u"vcodec"_s << none;
        // Begins with "-b", which is an option above, so a look-up that matched by prefix would
        // fail here.
        QTest::addRow("longer word") << u"-bt2"_s << none;
        QTest::addRow("setting name") << u"VideoCodec"_s << none;
        // The output file has no option word; the empty text must not find it.
        QTest::addRow("empty") << QString() << none;
    }

    void byOption() {
        QFETCH(QString, option);
        QFETCH(std::optional<SettingId>, expected);
        QCOMPARE(settingByOption(option), expected);
    }

    // Each name and each option word leads back to its own row, so no two
    // rows can share one.
    void everyRowFoundByItsOwnKeys() {
        QSet<QString> names;
        QSet<QString> options;
        for (const SettingInfo &setting : settingTable) {
            const QString name = setting.name;
            QCOMPARE(settingByName(name), std::optional(setting.id));
            // Catches a repeated name even where both rows carry the same id, which the comparison
            // above would let pass.
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // The output file is given by position, without an option word, so the option checks
            // below do not apply to it.
            if (setting.form == SettingForm::OutputFile) {
                QVERIFY(setting.option.isEmpty());
                continue;
            }
            QVERIFY2(setting.option.startsWith(u'-'), qPrintable(name));
            QCOMPARE(settingByOption(QString(setting.option)), std::optional(setting.id));
            options.insert(setting.option);
        }
        // The contract's 22 and the three choices of tracks.
        QCOMPARE(names.size(), 25);
        // One less than the names, 25 - 1, for the output file's row. The set merges equal words,
        // so a shared option word would also lower this count.
        QCOMPARE(options.size(), 24);
        QVERIFY(!options.contains(QString(overwriteOption)));
    }
};

QTEST_GUILESS_MAIN(TestSettingTable)
#include "tst_setting_table.moc"
