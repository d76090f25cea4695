// The benchmarks' verdicts: one line per target with the measured figure, its
// limit and "met" or "NOT met".
#pragma once

#include <cstdio>
#include <string>

namespace exportbench {

// a / b, 0 when b is not positive.
double Ratio(double a, double b);

class Verdicts {
public:
    explicit Verdicts(std::FILE* out) : out_(out) {}
    // `format` prints `value` (e.g. "%.2f").
    void Check(const std::string& what, double value, double limit, const char* format);
    // A figure shown beside the targets that has none.
    void Note(const std::string& what, double value, const char* format, const char* why);
    // A target this run could not measure: not met.
    void Missing(const std::string& what, const char* why);
    bool AllMet() const { return allMet_; }

private:
    std::FILE* out_;
    bool allMet_ = true;
};

}  // namespace exportbench
