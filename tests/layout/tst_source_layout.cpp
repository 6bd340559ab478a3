#include "IncludeCycle.h"
#include "StrictWarnings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Which folders of src/ each folder may include from. Each stage of the
// converter is a folder of its own; the converter's main() is in
// "converter". A folder that is not listed, or an include the table does
// not allow, fails the test: a new edge is a choice made here.
const QHash<QString, QStringList> &allowedIncludes() {
    static const QHash<QString, QStringList> table{
        {u"contract"_s, {}},
        {u"files"_s, {}},
        {u"engine"_s, {u"contract"_s}},
        {u"profiles"_s, {u"engine"_s, u"contract"_s, u"files"_s}},
        // Sizes are written as the converter writes them; a library's
        // folders are made and its copies written with every step checked, and
        // its files are found and opened by descriptor.
        {u"batch"_s, {u"profiles"_s, u"engine"_s, u"contract"_s, u"files"_s}},
        {u"notify"_s, {}},
        {u"controls"_s, {}},
        {u"ui"_s, {u"batch"_s, u"profiles"_s, u"engine"_s, u"controls"_s, u"notify"_s}},
        {u"app"_s, {u"ui"_s, u"engine"_s}},
        // The command-line front end asks FFmpeg about encoders as the
        // converter does, by the converter's encoder names.
        {u"cli"_s,
         {u"batch"_s, u"profiles"_s, u"engine"_s, u"contract"_s, u"files"_s, u"converter/process"_s,
          u"converter/capabilities"_s, u"converter/fit"_s}},
        {u"converter/process"_s, {u"contract"_s, u"files"_s}},
        {u"converter/capabilities"_s, {}},
        {u"converter/media"_s, {}},
        {u"converter/fit"_s, {u"converter/capabilities"_s}},
        // A playlist's entries are judged where their links lead.
        {u"converter/plan"_s,
         {u"converter/fit"_s, u"converter/capabilities"_s, u"converter/media"_s,
          u"converter/process"_s, u"contract"_s, u"files"_s}},
        {u"converter/run"_s,
         {u"converter/plan"_s, u"converter/fit"_s, u"converter/capabilities"_s,
          u"converter/media"_s, u"converter/process"_s, u"contract"_s, u"files"_s}},
        {u"converter"_s, {u"converter/run"_s, u"converter/process"_s, u"contract"_s}},
    };
    return table;
}

QString folderOf(const QString &path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

// A header and its source file are one unit: "converter/run/OutputCheck".
QString unitOf(const QString &path) {
    return path.left(path.lastIndexOf(u'.'));
}

// The text without its comments, for looking at the code alone.
QString codeOf(const QString &text) {
    static const QRegularExpression comment(uR"re(/\*.*?\*/|//[^\n]*)re"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
    return QString(text).remove(comment);
}

// Every header and source file below src/, by its path relative to src/,
// and the units and folders they include. A quoted include is looked up
// beside the including file first, then below each top-level folder, as
// the include paths of the targets give them.
class SourceTree {
public:
    explicit SourceTree(const QString &root) {
        QDirIterator files(root, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
        const QDir base(root);
        while (files.hasNext()) {
            const QString path = base.relativeFilePath(files.next());
            QFile file(base.filePath(path));
            if (file.open(QIODevice::ReadOnly))
                m_texts.insert(path, QString::fromUtf8(file.readAll()));
        }
        for (const QString &path : m_texts.keys()) {
            if (path.contains(u'/'))
                m_roots.insert(path.section(u'/', 0, 0));
        }
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
            scan(it.key(), it.value());
    }

    const QHash<QString, QString> &texts() const { return m_texts; }
    const IncludeGraph &units() const { return m_units; }
    const IncludeGraph &folders() const { return m_folders; }
    QStringList problems() const { return m_problems; }
    // One include that makes the folder edge, to name in a failure.
    QString example(const QString &from, const QString &to) const {
        return m_examples.value(from + u'>' + to);
    }

private:
    void scan(const QString &path, const QString &text) {
        static const QRegularExpression include(uR"re(^\s*#\s*include\s+"([^"]+)")re"_s,
                                                QRegularExpression::MultilineOption);
        m_units[unitOf(path)];
        for (const auto &match : include.globalMatch(text)) {
            const QString target = resolve(path, match.captured(1));
            if (target.isEmpty())
                continue;
            if (unitOf(target) != unitOf(path))
                m_units[unitOf(path)].insert(unitOf(target));
            const QString from = folderOf(path);
            const QString to = folderOf(target);
            if (from != to) {
                m_folders[from].insert(to);
                m_examples.insert(from + u'>' + to, path + u" includes "_s + match.captured(1));
            }
        }
    }

    QString resolve(const QString &path, const QString &name) {
        const QString beside = QDir::cleanPath(folderOf(path) + u'/' + name);
        if (m_texts.contains(beside))
            return beside;
        QStringList found;
        for (const QString &root : m_roots) {
            if (m_texts.contains(root + u'/' + name))
                found << root + u'/' + name;
        }
        if (found.size() != 1)
            m_problems << u"%1: \"%2\" is %3"_s.arg(
                path, name, found.isEmpty() ? u"in no folder"_s : found.join(u" and "_s));
        return found.size() == 1 ? found.constFirst() : QString();
    }

    QHash<QString, QString> m_texts;
    QSet<QString> m_roots;
    IncludeGraph m_units;
    IncludeGraph m_folders;
    QHash<QString, QString> m_examples;
    QStringList m_problems;
};

} // namespace

// The sources below src/ include each other one way only: each folder from
// the folders the table allows, and no chain of includes between units
// leads back to where it started. Each side of the converter's command line
// starts programs in one place, and the names the job and the converter
// share are spelled once.
class SourceLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void scannerSeesTheIncludes();
    void everyIncludeNamesOneFile();
    void everyFolderHasItsRow();
    void allowedIncludesAreLayered();
    void foldersIncludeOnlyWhatTheyMay_data();
    void foldersIncludeOnlyWhatTheyMay();
    void noIncludeCycleBetweenUnits();
    void programsStartInOnePlacePerSide_data();
    void programsStartInOnePlacePerSide();
    void sharedNamesAreSpelledOnce();

private:
    SourceTree m_tree{QString::fromUtf8(SOURCE_ROOT)};
};

void SourceLayoutTest::scannerSeesTheIncludes() {
    QVERIFY(m_tree.units()
                .value(u"converter/run/ConverterAdapter"_s)
                .contains(u"converter/process/ChildProcess"_s));
    QVERIFY(m_tree.units().value(u"engine/ConverterProcess"_s).contains(u"engine/OutputTail"_s));
    QVERIFY(m_tree.folders().value(u"profiles"_s).contains(u"engine"_s));
}

void SourceLayoutTest::everyIncludeNamesOneFile() {
    const QStringList problems = m_tree.problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void SourceLayoutTest::everyFolderHasItsRow() {
    QSet<QString> folders;
    for (const QString &path : m_tree.texts().keys())
        folders.insert(folderOf(path));
    for (const QString &folder : std::as_const(folders))
        QVERIFY2(allowedIncludes().contains(folder),
                 qPrintable(folder + u" has no row in the table"_s));
    for (const QString &folder : allowedIncludes().keys())
        QVERIFY2(folders.contains(folder), qPrintable(folder + u" holds no source file"_s));
}

void SourceLayoutTest::allowedIncludesAreLayered() {
    IncludeGraph table;
    for (auto it = allowedIncludes().cbegin(); it != allowedIncludes().cend(); ++it)
        table.insert(it.key(), QSet<QString>(it.value().cbegin(), it.value().cend()));
    const QString cycle = findIncludeCycle(table);
    QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
}

void SourceLayoutTest::foldersIncludeOnlyWhatTheyMay_data() {
    QTest::addColumn<QString>("folder");
    QStringList folders = allowedIncludes().keys();
    folders.sort();
    for (const QString &folder : std::as_const(folders))
        QTest::addRow("%s", qPrintable(folder)) << folder;
}

void SourceLayoutTest::foldersIncludeOnlyWhatTheyMay() {
    QFETCH(QString, folder);
    const QStringList allowed = allowedIncludes().value(folder);
    for (const QString &other : m_tree.folders().value(folder)) {
        QVERIFY2(allowed.contains(other), qPrintable(u"%1 may not include from %2 (%3)"_s.arg(
                                              folder, other, m_tree.example(folder, other))));
    }
}

void SourceLayoutTest::noIncludeCycleBetweenUnits() {
    const QString cycle = findIncludeCycle(m_tree.units());
    QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
}

void SourceLayoutTest::programsStartInOnePlacePerSide_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("place");
    // The front ends and the window start the converter through the job's
    // ConverterProcess; the converter starts FFmpeg and ffprobe through its
    // ChildProcess.
    QTest::addRow("QProcess") << uR"re(\bQProcess\b)re"_s << u"engine/"_s;
    QTest::addRow("fork and exec") << uR"re(\b(v?fork|posix_spawnp?|exec[lv]p?e?)\s*\()re"_s
                                   << u"converter/process/ChildProcess."_s;
}

void SourceLayoutTest::programsStartInOnePlacePerSide() {
    QFETCH(QString, pattern);
    QFETCH(QString, place);
    const QRegularExpression start(pattern);
    bool seen = false;
    for (auto it = m_tree.texts().cbegin(); it != m_tree.texts().cend(); ++it) {
        if (!codeOf(it.value()).contains(start))
            continue;
        seen = true;
        QVERIFY2(it.key().startsWith(place),
                 qPrintable(u"%1 starts a program outside %2"_s.arg(it.key(), place)));
    }
    QVERIFY2(seen, qPrintable(place + u" starts no program"_s));
}

void SourceLayoutTest::sharedNamesAreSpelledOnce() {
    const QString contract = u"contract/ConverterContract.h"_s;
    QVERIFY(m_tree.texts().contains(contract));
    static const QRegularExpression literal(uR"re(\[\] = "([^"]+)")re"_s);
    QStringList names;
    for (const auto &match : literal.globalMatch(m_tree.texts().value(contract)))
        names << match.captured(1);
    QVERIFY(names.contains(u"avformat.dll"_s));
    QVERIFY(names.contains(u"TRELLIN_PARENT_PID"_s));
    for (const QString &name : std::as_const(names)) {
        const QRegularExpression spelled(
            u"\"[^\"\\n]*\\b%1\\b"_s.arg(QRegularExpression::escape(name)));
        for (auto it = m_tree.texts().cbegin(); it != m_tree.texts().cend(); ++it) {
            QVERIFY2(it.key() == contract || !codeOf(it.value()).contains(spelled),
                     qPrintable(u"%1 spells %2"_s.arg(it.key(), name)));
        }
    }
}

QTEST_MAIN(SourceLayoutTest)
#include "tst_source_layout.moc"
