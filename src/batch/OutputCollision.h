#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Two inputs of a batch that would give the same output file, or an output
// file that would replace an input.
struct OutputCollision {
    enum class Kind { SameOutput, ReplacesInput };
    Kind kind = Kind::SameOutput;
    QString input;      // as given
    QString otherInput; // the other input of the same output, or the one replaced
    QString output;

    // One line naming the files.
    QString text() const;
};

// The collisions among the inputs and the outputs they would give, at the
// same positions; an input is compared as given, made absolute, and through
// the links of what exists of its path. A single input that would replace
// itself is left to its job, which refuses it on its own.
QList<OutputCollision> findOutputCollisions(const QStringList &inputs, const QStringList &outputs);
