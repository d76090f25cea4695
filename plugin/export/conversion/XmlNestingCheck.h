#pragma once

// A look at an XML text's nesting before it is parsed. The parser descends
// one level of the stack per nested element, so a text nested tens of
// thousands of elements deep would overflow the host's stack instead of
// failing; such a text is refused before it reaches the parser.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrel {

// Far beyond the nine levels of the deepest mesh or skeleton text, and far
// within what the parser's stack takes.
constexpr std::size_t kMaxXmlNesting = 64;

// Why the text must not be parsed ("its elements are nested deeper than 64
// levels at line N"), or nothing when it is nested no deeper than maxDepth.
std::optional<std::string> ExcessiveXmlNesting(std::string_view text, std::size_t maxDepth = kMaxXmlNesting);

} // namespace Tavrel
