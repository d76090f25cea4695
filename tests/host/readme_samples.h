// The samples of scenehost's output in the README and the docs: fenced
// blocks that open with "$ build/plain/bin/scenehost ...", the command and
// the lines it prints. File sizes and times may differ; a line "..." stands
// for any number of lines.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace readmesamples {

const std::filesystem::path kSourceDir = TAVREL_SOURCE_DIR;
const std::string kProgram = "build/plain/bin/scenehost";

struct Sample {
    std::string where;  // file:line of the command
    std::vector<std::string> arguments;
    std::vector<std::string> output;
};

inline std::vector<std::string> Lines(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The fenced blocks of a Markdown file that show a scenehost command and its output.
inline std::vector<Sample> SamplesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::vector<std::string> lines = Lines(in);
    std::vector<Sample> samples;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "```" || i + 1 >= lines.size() || lines[i + 1].rfind("$ " + kProgram + " ", 0) != 0) continue;
        Sample sample;
        sample.where = std::filesystem::relative(file, kSourceDir).string() + ":" + std::to_string(i + 2);
        std::string command = lines[++i].substr(2);
        while (!command.empty() && command.back() == '\\' && i + 1 < lines.size())
            command = command.substr(0, command.size() - 1) + " " + lines[++i];
        sample.arguments = Words(command);
        sample.arguments.erase(sample.arguments.begin());
        while (++i < lines.size() && lines[i] != "```") sample.output.push_back(lines[i]);
        samples.push_back(sample);
    }
    return samples;
}

inline std::vector<Sample> AllSamples() {
    std::vector<Sample> samples = SamplesOf(kSourceDir / "README.md");
    for (const auto& entry : std::filesystem::directory_iterator(kSourceDir / "docs")) {
        if (entry.path().extension() != ".md") continue;
        std::vector<Sample> more = SamplesOf(entry.path());
        samples.insert(samples.end(), more.begin(), more.end());
    }
    return samples;
}

// What may differ from run to run: file sizes and times; and the line ends of
// settings texts, printed as the host stores them (CR LF), which a terminal
// shows as any other.
inline std::string Normalised(const std::string& line) {
    static const std::regex size("[0-9]+ bytes$"), time(" in [0-9.]+ s$"), lineEnd("\r$");
    return std::regex_replace(std::regex_replace(std::regex_replace(line, lineEnd, ""), size, "N bytes"), time,
                              " in T s");
}

inline bool Matches(const std::vector<std::string>& expected, std::size_t e, const std::vector<std::string>& actual,
             std::size_t a) {
    if (e == expected.size()) return a == actual.size();
    if (expected[e] == "...") {
        for (std::size_t skip = a; skip <= actual.size(); ++skip)
            if (Matches(expected, e + 1, actual, skip)) return true;
        return false;
    }
    return a < actual.size() && Normalised(expected[e]) == Normalised(actual[a]) && Matches(expected, e + 1, actual, a + 1);
}

}  // namespace readmesamples
