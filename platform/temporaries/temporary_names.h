// A new file beside a file that is to be replaced, named `marker`,
// "PPPPPPPP-NNNN~" and the target's file name: a marker no user would choose
// (it begins and ends with '~'), the process id of the run that made it and
// a number that run counts up, in lower-case hexadecimal. Where the whole
// name would take the path past the platform's limit (which counts the full
// path, the working folder too for a relative one), the target's name is
// cut to fit and ends in '~' and eight hexadecimal digits drawn from the
// whole name, so that the cut names of two targets that begin alike differ.
// In a folder so deep that not even the marker fits, the name is '~' and up
// to four hexadecimal digits, as many as fit, or one digit alone where only
// one character fits: whatever target fits the limit, so does its temporary
// file, and the file can be replaced.
//
// A run that was killed leaves its temporary files behind: before a new one
// is made, those of the same target and marker whose run has ended are
// removed. Only names of exactly that form are touched: never a folder,
// never the temporary of a file whose name merely holds this one's, never
// a short name, which tells neither.
#pragma once

#include <string>
#include <string_view>

#include "windef.h"

namespace temporaries {

// The new file, open for writing, with its path in `created`; or
// INVALID_HANDLE_VALUE when `target` has no file name, lies in a folder that
// leaves no room for any name, or no file can be made there. A name that is taken is never
// touched: the next number is tried.
HANDLE CreateBeside(const std::string& target, std::string_view marker, std::string& created);

}  // namespace temporaries
