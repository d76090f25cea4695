#pragma once

// What a skeleton file already on disk holds, as the engine reads it: the
// meshes that link it assign their vertices to its bones by number and play
// its animations by name, so an export that replaces it must keep both.

#include <optional>
#include <string>
#include <vector>

namespace Tavrel {

struct SkeletonNames
{
    // By bone number (the engine's handle).
    std::vector<std::string> bones;
    std::vector<std::string> animations;
};

// The names the skeleton text (a path ending in ".xml") or binary skeleton at
// `path` holds; none when no file is there or the engine cannot read it, as
// then no mesh plays on it.
std::optional<SkeletonNames> ReadSkeletonNames(const std::string& path);

} // namespace Tavrel
