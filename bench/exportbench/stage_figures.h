// The figures of a benchmark's stages, each run in a child process of its
// own: the child appends "name seconds cpu-seconds peak-MiB" lines (and
// "name N" lines for counts) to a result file; the parent runs the children
// and keeps, of the repetitions, the best of each figure. The members of a
// pair that is compared (this system beside the engine's converter) run one
// right after the other in each repetition, so both see the same load.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "process_figures.h"

namespace exportbench {

// What a child writes.
class StageResults {
public:
    explicit StageResults(const std::string& path) : out_(path, std::ios::app) {}
    void Add(const char* name, const Figures& f) {
        out_ << name << ' ' << f.seconds << ' ' << f.cpuSeconds << ' ' << f.peakMB << '\n';
    }
    void Add(const char* name, long count) { out_ << name << ' ' << count << '\n'; }

private:
    std::ofstream out_;
};

// What the parent keeps: per name, the shortest times and the smallest peak
// of the repetitions, and the last count.
struct Measured {
    std::string failure;  // why the case has no figures, when it has none
    std::map<std::string, Figures> figures;
    std::map<std::string, long> counts;
    bool Has(const std::string& name) const { return figures.count(name) != 0; }
    long Count(const std::string& name) const {
        auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }
    void KeepBest(const std::string& name, const Figures& f);
};

// " | seconds peak" of the figure `name` (" | wall CPU peak" `withCpu`),
// dashes when there is none.
void PrintCell(std::FILE* out, const Measured& measured, const char* name, bool withCpu);

// Runs the stages of one case, their logs appended to `folder`/children.log.
class CaseRunner {
public:
    // `self`: the benchmark program, started as `self --stage NAME --result FILE ...`.
    CaseRunner(std::string self, std::string folder) : self_(std::move(self)), folder_(std::move(folder)) {}

    // A stage of the program; its figures land in `measured`.
    bool Stage(const std::string& stage, const std::vector<std::string>& arguments, Measured& measured);
    // A whole process measured from outside, kept under `name`.
    bool Process(const std::string& name, const std::vector<std::string>& argv, Measured& measured);

private:
    std::string Log() const;
    bool Fail(const std::string& what, Measured& measured) const;

    std::string self_;
    std::string folder_;
};

}  // namespace exportbench
