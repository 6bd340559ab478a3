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

// The extensions the input chooser shows, from all its named filters.
QStringList chooserExtensions() {
    QStringList extensions;
    for (const QString &filter : Form1::inputFileFilters()) {
        if (filter.startsWith(u"All Files"_s))
            continue;
        for (const QString &extension : filterExtensions(filter)) {
            if (!extensions.contains(extension))
                extensions.append(extension);
        }
    }
    return extensions;
}

// A type's name with its aliases.
QStringList namesOf(const QMimeType &type) {
    return QStringList{type.name()} + type.aliases();
}

QStringList listedTypes() {
    return entryValue(u"MimeType"_s).split(u';', Qt::SkipEmptyParts);
}

} // namespace

// The file manager offers the program for exactly the files the input
// chooser shows: the type of every extension the chooser lists is in the
// entry's MimeType list, and the list names no other type.
class DesktopEntryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void listsTheTypeOfEveryChooserExtension_data() {
        QTest::addColumn<QString>("extension");
        const QStringList extensions = chooserExtensions();
        QVERIFY(extensions.contains(u"mp4"_s) && extensions.contains(u"flac"_s));
        for (const QString &extension : extensions)
            QTest::addRow("%s", qPrintable(extension)) << extension;
    }

    // An extension may stand for several types (".ts" is also a Qt
    // translation source); one of them must be listed.
    void listsTheTypeOfEveryChooserExtension() {
        QFETCH(QString, extension);
        const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(u"clip."_s + extension);
        QVERIFY2(!types.isEmpty(), qPrintable(extension + u" has no known type"_s));
        const QStringList listed = listedTypes();
        QStringList names;
        for (const QMimeType &type : types)
            names += namesOf(type);
        const bool covered =
            std::any_of(names.cbegin(), names.cend(),
                        [&listed](const QString &name) { return listed.contains(name); });
        QVERIFY2(covered, qPrintable(names.join(u", "_s) + u" missing from MimeType="_s));
    }

    // Each listed type is that of a chooser extension, one of its other
    // names, or a kind of one (sound-only WebM is a WebM).
    void listsNoOtherType() {
        QMimeDatabase database;
        QStringList chooserTypes;
        for (const QString &extension : chooserExtensions()) {
            for (const QMimeType &type : database.mimeTypesForFileName(u"clip."_s + extension))
                chooserTypes += namesOf(type);
        }
        const QStringList listed = listedTypes();
        QVERIFY(!listed.isEmpty());
        for (const QString &name : listed) {
            const QMimeType type = database.mimeTypeForName(name);
            QVERIFY2(type.isValid(), qPrintable(name));
            const QStringList related = namesOf(type) + type.parentMimeTypes();
            const bool known =
                std::any_of(related.cbegin(), related.cend(),
                            [&chooserTypes](const QString &n) { return chooserTypes.contains(n); });
            QVERIFY2(known, qPrintable(name + u" is no type of the chooser's files"_s));
        }
    }

    // %F hands over every selected file as a local path.
    void opensTheFilesItIsGiven() {
        QCOMPARE(entryValue(u"Exec"_s), u"trellin-media-converter %F"_s);
    }
};

QTEST_GUILESS_MAIN(DesktopEntryTest)
#include "tst_desktop_entry.moc"
