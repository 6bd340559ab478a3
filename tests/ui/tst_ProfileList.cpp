// The output profile list: the built-in profiles in their order, a
// separator, the shipped profile files, another separator and the user's
// own; each entry says what it makes, as its tooltip and to a screen reader.

#include "ProfileCatalogue.h"
#include "ProfileDescription.h"
#include "StrictWarnings.h"
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>

namespace {

// A separator's own mark in a QComboBox.
bool isSeparator(const QComboBox *list, int index) {
    return list->itemData(index, Qt::AccessibleDescriptionRole).toString() ==
           QStringLiteral("separator");
}

} // namespace

class ProfileListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void groupsAreSeparated() {
        WindowFixture window;
        const QComboBox *list = window.combo(1);
        const QStringList names = profileDisplayNames();
        QCOMPARE(names.constLast(), QStringLiteral("Zed's Clips"));
        const qsizetype shipped = names.size() - 29 - 1;
        QVERIFY(shipped >= 10);
        QCOMPARE(list->count(), names.size() + 2);
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) {
            if (!isSeparator(list, i))
                entries.append(list->itemText(i));
        }
        QCOMPARE(entries, names);
        QVERIFY(!isSeparator(list, 28));
        QVERIFY(isSeparator(list, 29));
        QCOMPARE(list->itemText(30), names.at(29));
        QVERIFY(isSeparator(list, int(30 + shipped)));
        QCOMPARE(list->itemText(int(31 + shipped)), QStringLiteral("Zed's Clips"));
    }

    void everyEntrySaysWhatItMakes() {
        WindowFixture window;
        const QComboBox *list = window.combo(1);
        QStringList descriptions;
        for (int i = 0; i < list->count(); ++i) {
            if (isSeparator(list, i))
                continue;
            const OutputProfile *profile = findProfile(list->itemText(i));
            QVERIFY(profile);
            const QString description = profileDescription(*profile);
            QVERIFY2(!description.isEmpty(), qPrintable(profile->name));
            QCOMPARE(list->itemData(i, Qt::ToolTipRole).toString(), description);
            QCOMPARE(list->itemData(i, Qt::AccessibleDescriptionRole).toString(), description);
            descriptions.append(description);
        }
        const auto of = [list](const QString &name) {
            return list->itemData(list->findText(name), Qt::ToolTipRole).toString();
        };
        QCOMPARE(of(QStringLiteral("AVI (MPEG4-XviD-Best Quality)")),
                 QStringLiteral("MPEG-4 (XviD) video at 1024\u00d7768, MP3 sound (128 kbit/s, 44.1 "
                                "kHz, stereo): for old players and DVD players with DivX"));
        QCOMPARE(of(QStringLiteral("3GP (for Mobile)")),
                 QStringLiteral("H.263 video at 176\u00d7144, AMR-NB sound (48 kbit/s, 8 kHz, "
                                "mono): for old mobile phones"));
        // The two MP3 entries that read alike no longer look alike.
        QVERIFY(of(QStringLiteral("MP3 Sound (MP3)")) !=
                of(QStringLiteral("MP3 Audio (VBR High Quality)")));
        // A profile file says it in its own words.
        QCOMPARE(of(QStringLiteral("Zed's Clips")), QStringLiteral("Small clips for the web."));
    }

    // The list's entries read their descriptions to a screen reader, and
    // the keyboard passes over the separators.
    void screenReaderHearsTheDescriptions() {
        WindowFixture window;
        QComboBox *list = window.combo(1);
        QAbstractItemView *view = list->view();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *cell = table->tableInterface()->cellAt(30, 0);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), profileDisplayNames().at(29));
        QCOMPARE(cell->text(QAccessible::Description),
                 profileDescription(*findProfile(profileDisplayNames().at(29))));

        list->setCurrentIndex(28);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 30);
    }
};

// The user's own profile file is in place before the catalogue is read.
int main(int argc, char *argv[]) {
    QTemporaryDir configHome;
    QTemporaryDir dataHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QDir(dataHome.path()).mkpath(QStringLiteral("trellin-media-converter/profiles"));
    QFile own(dataHome.filePath(QStringLiteral("trellin-media-converter/profiles/zed.json")));
    if (!own.open(QIODevice::WriteOnly))
        return 1;
    own.write(R"({"format": 1, "name": "Zed's Clips", "extension": ".mp4",
                  "description": "Small clips for the web.",
                  "settings": {"VideoCodec": "libx264", "VideoQuantiserScale": "30"}})");
    own.close();
    QApplication app(argc, argv);
    ProfileListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ProfileList.moc"
