#include "IncludeCycle.h"
#include "StrictWarnings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// The button's sources include each other in layers: the drawing
// primitives (the canvas) know nothing of the effects, captions, pictures
// and faces drawn with them, and no chain of includes leads back to where
// it started.
class IncludeLayersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase();
    void scannerSeesTheIncludes();
    void noIncludeCycle();
    void drawingLayersIncludeOnlyDownward_data();
    void drawingLayersIncludeOnlyDownward();

private:
    // File name without extension ("ButtonCanvas" for .h and .cpp) ->
    // the units its files include.
    QHash<QString, QSet<QString>> m_includes;
};

namespace {

using Graph = IncludeGraph;

// Drops the folders and everything from the first dot on: "sub/ButtonCanvas.h" becomes
// "ButtonCanvas".
QString unitOf(const QString &fileName) {
    return fileName.section(u'/', -1).section(u'.', 0, 0);
}

Graph scanIncludes(const QDir &folder) {
    // Only blanks may stand before the #, so an include behind // is not counted, and neither are
    // includes in angle brackets.
    static const QRegularExpression include(uR"re(^\s*#\s*include\s+"([^"]+)")re"_s,
                                            QRegularExpression::MultilineOption);
    const QStringList files = folder.entryList({u"*.h"_s, u"*.cpp"_s}, QDir::Files);
    Graph graph;
    // Every unit gets an empty entry before any file is read. The contains() test below relies on
    // it: otherwise an include of a unit scanned later would be taken for a foreign header and
    // dropped.
    for (const QString &name : files)
        graph[unitOf(name)];
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &match : include.globalMatch(text)) {
            const QString target = unitOf(match.captured(1));
            // Button.cpp including Button.h would be an edge from a unit to itself and so a false
            // cycle.
            if (graph.contains(target) && target != unitOf(name))
                graph[unitOf(name)].insert(target);
        }
    }
    return graph;
}

// The drawing units from the bottom up; units of one layer do not include
// each other either. (ButtonInput.cpp is the input half of Button.)
const QList<QStringList> drawingLayers{
    {u"ButtonCanvas"_s}, {u"ButtonEffects"_s},  {u"ButtonCaption"_s, u"ButtonPictures"_s},
    {u"ButtonFaces"_s},  {u"ButtonRenderer"_s}, {u"Button"_s},
};

} // namespace

void IncludeLayersTest::initTestCase() {
    const QDir folder(QString::fromUtf8(CONTROLS_SOURCE_DIR));
    // A wrong folder would give an empty graph, in which no cycle can be found.
    QVERIFY2(folder.exists(), CONTROLS_SOURCE_DIR);
    m_includes = scanIncludes(folder);
}

void IncludeLayersTest::scannerSeesTheIncludes() {
    QVERIFY(m_includes.value(u"ButtonRenderer"_s).contains(u"ButtonCanvas"_s));
    QVERIFY(m_includes.value(u"ButtonFaces"_s).contains(u"ButtonCanvas"_s));
    QCOMPARE(findIncludeCycle({{u"A"_s, {u"B"_s}}, {u"B"_s, {u"C"_s}}, {u"C"_s, {u"A"_s}}}),
             u"A -> B -> C -> A"_s);
    QCOMPARE(findIncludeCycle({{u"A"_s, {u"B"_s}}, {u"B"_s, {}}, {u"C"_s, {u"A"_s, u"B"_s}}}),
             QString());
}

void IncludeLayersTest::noIncludeCycle() {
    const QString cycle = findIncludeCycle(m_includes);
    QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
}

void IncludeLayersTest::drawingLayersIncludeOnlyDownward_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("notBelow");
    for (qsizetype layer = 0; layer < drawingLayers.size(); ++layer) {
        QStringList sameOrAbove;
        // Starts at the unit's own layer, so neighbours are forbidden too: ButtonCaption may not
        // include ButtonPictures. The unit itself is in the list but harmless, as the scanner
        // stores no self-includes.
        for (qsizetype other = layer; other < drawingLayers.size(); ++other)
            sameOrAbove += drawingLayers.at(other);
        for (const QString &unit : drawingLayers.at(layer))
            QTest::addRow("%s", qPrintable(unit)) << unit << sameOrAbove;
    }
}

void IncludeLayersTest::drawingLayersIncludeOnlyDownward() {
    QFETCH(QString, unit);
    QFETCH(QStringList, notBelow);
    // A renamed unit would otherwise yield an empty set and pass every check below.
    QVERIFY2(m_includes.contains(unit), qPrintable(unit + u" has no source file"_s));
    const QSet<QString> &includes = m_includes.value(unit);
    for (const QString &other : notBelow) {
        QVERIFY2(!includes.contains(other),
                 qPrintable(u"%1 includes %2, which is not below it"_s.arg(unit, other)));
    }
}

QTEST_MAIN(IncludeLayersTest)
#include "tst_include_layers.moc"
