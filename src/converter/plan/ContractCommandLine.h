#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The converter's command line as the window builds it: -i and the input
// file, legacy FFmpeg options in any order, and the output file last.
//
// Options are kept by name without their dash ("b", "vcodec", "sameq"); a
// repeated option keeps its last value, as FFmpeg did. Besides the legacy
// options it takes our own "-maxsize BYTES", "-outputtree FOLDER" and
// "-inputfd N" (ConverterContract).
class ContractCommandLine {
public:
    static ContractCommandLine parse(const QStringList &arguments);

    bool isValid() const { return m_error.isEmpty(); }
    // One line naming what is wrong with the command line.
    QString error() const { return m_error; }

    QString input() const { return m_input; }
    QString output() const { return m_output; }
    // Where the input and the output stand among the arguments, so that
    // their raw bytes can be taken from there.
    qsizetype inputIndex() const { return m_inputIndex; }
    qsizetype outputIndex() const { return m_outputIndex; }

    bool has(const QString &option) const { return m_values.contains(option); }
    // The value of a valued option, or the empty text when it was not given.
    QString value(const QString &option) const { return m_values.value(option); }
    // Where the option's value stands among the arguments, or -1 (also for
    // a value set with with()).
    qsizetype valueIndex(const QString &option) const { return m_valueIndices.value(option, -1); }

    // The same line with an option given this value, or left out.
    ContractCommandLine with(const QString &option, const QString &value) const;
    ContractCommandLine without(const QString &option) const;
    // The same line reading another name for the input; inputIndex() still
    // tells where the given one stands.
    ContractCommandLine withInput(const QString &input) const;

private:
    bool takeOption(const QStringList &arguments, qsizetype &index);
    ContractCommandLine &fail(const QString &message);

    QString m_error;
    QString m_input;
    QString m_output;
    bool m_lastTakenAsOutput = false;
    qsizetype m_inputIndex = -1;
    qsizetype m_outputIndex = -1;
    QHash<QString, QString> m_values;
    QHash<QString, qsizetype> m_valueIndices;
};
