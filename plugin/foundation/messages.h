// Texts of the plug-in's string table and the message boxes it shows, owned
// by the host's main window.
#pragma once

#include <vector>

#include "strclass.h"
#include "windef.h"

namespace Tavrel {

// Loads string `id` into the shared text buffer (or, for the caption, into
// the shared caption buffer) and points at it; valid until the next load into
// the same buffer. Null while the module handle is not set or when the id
// has no string.
const char* LoadResourceString(UINT id);
const char* LoadResourceCaption(UINT id);

// The first names of a list of `count`, joined by ", ", and how many more
// it has ("\"A\", \"B\", \"C\" and 12 more"): a warning about thousands of
// nodes stays a line.
CStr FirstNamesAndCount(const std::vector<CStr>& firstNames, int count);
// How many names such a line gives.
constexpr size_t kNamesPerLine = 3;

// A box owned by the host's main window; returns the button pressed.
int ShowMessage(const char* text, const char* caption, UINT type);
// An information box with string `id`, caption "Tavrel Object Settings Error".
void ShowObjectSettingsMessage(UINT id);
// The plug-in's description, legal notice and version.
void ShowAboutBox();

}  // namespace Tavrel
