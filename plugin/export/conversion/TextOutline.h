#pragma once

// The outline of a mesh or skeleton text: the text with the items of its
// long lists (faces, vertices, bone assignments, key frames, pose offsets)
// left out, and where each item begins. A whole mesh text parsed at once
// takes some eleven times its size in parser nodes; with its lists read an
// item at a time the parser holds the outline and one item.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrel {

// The content of one list element, between its start and end tags.
struct ListContent
{
    std::size_t begin = 0;
    std::size_t end = 0;
    // The line (from 1) that begin lies on.
    std::size_t firstLine = 1;
    // Where each child element's '<' is; an item runs to the next one, or to
    // end, so blanks and comments after it go with it.
    std::vector<std::size_t> itemStarts;
};

struct TextOutline
{
    // The text with each list's content replaced by its line ends, so that
    // every element of the outline stands on the line it has in the text.
    std::string text;
    std::vector<ListContent> lists;
    // For every element with a list's name outside the lists, in document
    // order: the index of its content in lists, or -1 for one kept whole in
    // text (empty, or holding no element).
    std::vector<int> listSlots;
};

// Whether elements of this name are read as a list.
bool IsListName(std::string_view name);

// The outline of text, or nothing when the text holds anything whose items
// the outline could place differently from the parser (markup it does not
// follow, text between items, a tag left open), or elements nested deeper
// than maxDepth: such a text is left to a closer look and the whole parse.
std::optional<TextOutline> OutlineText(std::string_view text, std::size_t maxDepth);

} // namespace Tavrel
