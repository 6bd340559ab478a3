/*
 * Holds the desktop entry against the window's own input filters. The extensions in each filter
 * are turned into MIME types by Qt's database and looked up in the entry's MimeType list, so a
 * filter added without its type fails here. The other tests bound that list to video and audio
 * types and fix the command that file managers run.
 */
#include "Form1.h"
#include "StrictWarnings.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The value of `key` in the desktop entry's main group.
QString entryValue(const QString &key) {
    QFile file(QStringLiteral(TRELLIN_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The equals sign is part of the search, so a longer key or a translated one such as
    // "Name[de]" does not match "Name".
    const QString prefix = key + u'=';
    // The first matching line wins and group headers are not looked at, so this relies on the main
    // group coming first.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    // A missing key looks the same as an unreadable file; the tests notice either one because they
    // expect a value.
    return {};
}

// "MOV (*.mov)" gives "mov"; "WebM (*.webm*)" gives "webm".
QStringList filterExtensions(const QString &filter) {
    QStringList extensions;
    // At least one word character must follow the dot, so a pattern like "*.*" yields no
    // extension.
    static const QRegularExpression pattern(u"\\*\\.(\\w+)\\*?"_s);
    for (auto match = pattern.globalMatch(filter); match.hasNext();)
        extensions.append(match.next().captured(1));
    return extensions;
}

} // namespace

// The file manager offers the program for exactly the files the input
// chooser shows: each named filter's type is in the entry's MimeType list.
class DesktopEntryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void listsTheTypeOfEveryInputFilter_data() {
        QTest::addColumn<QString>("extension");
        for (const QString &filter : Form1::inputFileFilters()) {
            if (filter.startsWith(u"All Files"_s))
                continue;
            // Apart from the catch-all filter skipped above, a filter without a readable extension
            // is an error, as it would otherwise go untested without notice.
            const QStringList extensions = filterExtensions(filter);
            QVERIFY2(!extensions.isEmpty(), qPrintable(filter));
            for (const QString &extension : extensions)
                QTest::addRow("%s", qPrintable(extension)) << extension;
        }
    }

    void listsTheTypeOfEveryInputFilter() {
        QFETCH(QString, extension);
        // Matching by extension looks at the name alone, so no such clip has to exist.
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(u"clip."_s + extension, QMimeDatabase::MatchExtension);
        // For an unknown extension Qt returns its default type, which is valid too, so both
        // conditions are needed.
        QVERIFY2(type.isValid() && !type.isDefault(), qPrintable(extension));

        const QStringList listed = entryValue(u"MimeType"_s).split(u';', Qt::SkipEmptyParts);
        // A type can have several names, and the entry may list any of them: one match is enough.
        QStringList names = type.aliases();
        names.prepend(type.name());
        const bool covered =
            std::any_of(names.cbegin(), names.cend(),
                        [&listed](const QString &name) { return listed.contains(name); });
        QVERIFY2(covered, qPrintable(names.join(u", "_s) + u" missing from MimeType="_s));
    }

    void listsOnlyVideoAndAudioTypes() {
        const QStringList listed = entryValue(u"MimeType"_s).split(u';', Qt::SkipEmptyParts);
        // Without this check an empty list would pass, because the loop would have nothing to look
        // at.
        QVERIFY(!listed.isEmpty());
        for (const QString &type : listed)
            QVERIFY2(type.startsWith(u"video/"_s) || type.startsWith(u"audio/"_s),
                     qPrintable(type));
    }

    // %F hands over every selected file as a local path.
    void opensTheFilesItIsGiven() {
        QCOMPARE(entryValue(u"Exec"_s), u"trellin-media-converter %F"_s);
    }
};

QTEST_GUILESS_MAIN(DesktopEntryTest)
#include "tst_desktop_entry.moc"
