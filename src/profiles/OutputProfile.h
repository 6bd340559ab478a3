#pragma once

#include "JobSetting.h"

#include <QList>
#include <QString>

// One assignment of an output profile: a job setting and its text value.
// For the two flag settings the assignment switches the flag on and the
// value is empty.
struct SettingAssignment {
    JobSetting setting;
    QString value;

    friend bool operator==(const SettingAssignment &, const SettingAssignment &) = default;
};

// One entry of the output profile catalogue.
struct OutputProfile {
    QString name;      // exact display text, the catalogue's key
    QString extension; // with its leading dot; empty for "Custom Format"
    QList<SettingAssignment> assignments;
};
