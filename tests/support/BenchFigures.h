#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

// The benchmarks' shared reporting: each figure is one line,
// "name: value unit", which scripts/run-benchmarks.sh passes on.

// The middle sample, or 0 when there is none.
inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void printFigure(const char *name, double value, const char *unit, int decimals = 3) {
    std::printf("%s: %.*f %s\n", name, decimals, value, unit);
    std::fflush(stdout);
}
