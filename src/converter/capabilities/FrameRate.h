#pragma once

#include <QString>

// A frame rate as a fraction, the way FFmpeg states rates ("30000/1001").
struct FrameRate {
    int numerator = 0;
    int denominator = 1;

    bool isValid() const { return numerator > 0 && denominator > 0; }
    double value() const { return double(numerator) / denominator; }
    // For FFmpeg's -r: "30000/1001", or "25" for a whole number.
    QString text() const;
    // For people: "29.97", "25".
    QString shown() const;

    // "30000/1001", "29.97", "25"; invalid when it is none of these.
    static FrameRate parse(const QString &text);
};
