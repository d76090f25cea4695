/*
 * Prints aligned verdict lines and keeps whether every checked target was met; Check and Missing
 * can clear that flag, while Note never does.
 */
#include "verdicts.h"

namespace exportbench {

// Ratio(3, 0) gives 0 rather than dividing by zero.
double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

void Verdicts::Check(const std::string& what, double value, double limit, const char* format) {
    char shown[32];
    std::snprintf(shown, sizeof shown, format, value);
    std::fprintf(out_, "  %-88s %8s (at most %g): %s\n", what.c_str(), shown, limit,
                 value <= limit ? "met" : "NOT met");
    // The limit is inclusive, so a value equal to it is met.
    allMet_ = allMet_ && value <= limit;
}

void Verdicts::Note(const std::string& what, double value, const char* format, const char* why) {
    char shown[32];
    std::snprintf(shown, sizeof shown, format, value);
    std::fprintf(out_, "  %-88s %8s (%s)\n", what.c_str(), shown, why);
}

void Verdicts::Missing(const std::string& what, const char* why) {
    std::fprintf(out_, "  %-88s not measured (%s)\n", what.c_str(), why);
    allMet_ = false;
}

}  // namespace exportbench
