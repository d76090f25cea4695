#pragma once

// Fixture texts made from a base text by replacing a part of it.

#include <string>

namespace testsupport {

// text with every occurrence of from replaced by to.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace testsupport
