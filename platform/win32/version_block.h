// The layout of a version block, as this stand-in lays it out (Windows' own
// layout is not relied on by the plug-in, only the queries are). A block is a
// tree of nodes; each node is, in order and 4-byte aligned from the block's
// start:
//   WORD length (the whole node with its children), WORD value length (bytes),
//   WORD type (0 binary, 1 text), the key (NUL-terminated), padding, the
//   value, padding, the children.
// The root is "VS_VERSION_INFO" with the VS_FIXEDFILEINFO as its value, and
// the children "StringFileInfo" (one child per "llllcccc" table, one child per
// text) and "VarFileInfo" (the child "Translation").
#pragma once

#include "windef.h"

#include <cstddef>

namespace Win32StandIn {

struct VersionValueView {
    const BYTE* data = nullptr;
    WORD length = 0;  // bytes
    bool text = false;
};

// Finds the value at `path` ("\" separated; "\" alone is the root) in the block.
// Every read stays inside the lengths the block declares.
bool FindVersionValue(const BYTE* block, const char* path, VersionValueView& out);

}  // namespace Win32StandIn
