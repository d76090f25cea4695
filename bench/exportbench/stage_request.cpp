/*
 * Parses the key and value pairs of a child's command line into a StageRequest, and the
 * comma-separated number lists of the benchmarks' options.
 */
#include "stage_request.h"

#include <cstdlib>
#include <sstream>

namespace exportbench {

bool ParseStageRequest(int argc, char** argv, StageRequest& request) {
    // The program name plus whole pairs makes argc odd, so an even argc means some key has no
    // value.
    if (argc % 2 == 0) return false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--stage") request.stage = value;
        else if (key == "--scene") request.scenePath = value;
        else if (key == "--output") request.outputPath = value;
        else if (key == "--source") request.sourcePath = value;
        else if (key == "--result") request.resultPath = value;
        else if (key == "--triangles") request.triangles = std::atol(value.c_str());
        else if (key == "--smoothing") request.groupPerFace = value == "face";
        else if (key == "--bones") request.bones = std::atoi(value.c_str());
        else if (key == "--keys") request.keysPerBone = std::atoi(value.c_str());
        else return false;
    }
    return true;
}

bool ParseNumberList(const std::string& text, long least, long most, bool even, std::vector<long>& numbers) {
    numbers.clear();
    std::istringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        // An empty item such as the middle one in "2,,4" fails, as does trailing text, a number
        // out of range, or an odd number when `even` is set.
        if (item.empty() || *end || n < least || n > most || (even && n % 2)) return false;
        numbers.push_back(n);
    }
    // Empty text yields no items and so fails.
    return !numbers.empty();
}

}  // namespace exportbench
