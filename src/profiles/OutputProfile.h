#pragma once

#include "SettingTable.h"

#include <QList>
#include <QString>

// One assignment of an output profile: a job setting and the text it takes.
// A built-in profile only switches flags on (flagText(true)); a profile file
// may also switch one off. No profile assigns the source or destination file.
struct SettingAssignment {
    SettingId setting;
    QString value;

    friend bool operator==(const SettingAssignment &, const SettingAssignment &) = default;
};

// One entry of the output profile catalogue.
struct OutputProfile {
    QString name;      // exact display text, the catalogue's key
    QString extension; // with its leading dot; empty for "Custom Format"
    QList<SettingAssignment> assignments;
    QString description; // a profile file's optional note; empty for the built-ins
    // The largest size an output file may have, in bytes; 0 for no limit.
    qint64 maxSize = 0;
    // Which sound and subtitle tracks come through (TrackChoice.h). Empty
    // for the built-ins: the converter then keeps the first sound track, as
    // the devices they were made for play one. A profile file keeps all
    // unless it says otherwise.
    QString audioTracks = {};
    QString subtitleTracks = {};
};
