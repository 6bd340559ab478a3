#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// One input of a batch and what became of it.
struct BatchFile {
    // Skipped: its output file exists and the batch was asked to keep it
    // (BatchRequest::existing), or it is a library's file that is not read
    // (a link out of the library), with its reason.
    enum class State { Waiting, Running, Succeeded, Failed, Cancelled, Skipped };

    QString input;       // as given
    QString destination; // the output file its conversion writes; empty when it is not read
    State state = State::Waiting;
    QString reason; // why it failed, was cancelled or, not for an existing output, skipped
    // It failed before anything ran for it: an input that is no file, a
    // refusal of the request, a folder that cannot be made.
    bool refused = false;
    bool copy = false; // copied as it is instead of converted
    // What its converter chose in place of what was asked, e.g. another
    // encoder, in its own words.
    QStringList notices;
    int percent = -1; // last whole percent reported, -1 while unknown
    // When its conversion was started and when it ended, in nanoseconds on
    // the batch's clock (started with the batch); -1 while not yet.
    qint64 startedNs = -1;
    qint64 endedNs = -1;
};
