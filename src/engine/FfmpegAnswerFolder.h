#pragma once

#include <QString>

// A folder, private to this user and removed when this program ends, where
// the converters it starts keep FFmpeg's answers about what it can do, so
// that a batch asks each question once instead of once for every file.
// Made when first asked for; empty when it cannot be made: each converter
// then asks for itself.
QString ffmpegAnswerFolder();
