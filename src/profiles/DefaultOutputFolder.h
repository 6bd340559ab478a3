#pragma once

#include <QString>

// The folder conversions go to unless the user picks another: "Converted"
// beneath the application folder, followed by a separator, created when
// missing. Where that folder cannot be created or written (a system-wide
// install), "Converted" beneath the user's videos folder, created when
// missing.
QString defaultOutputFolder(const QString &applicationFolder);
