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
// Making one never reads the folder's listing, so that a folder of many files
// takes no longer per file than an empty one. A run that was killed leaves its
// temporary files behind: RemoveLeftovers removes those of the targets it is
// given whose run has ended, reading each of their folders' listing once.
// Only names of exactly that form are touched: never a folder, never the
// temporary of a file whose name merely holds a target's, never a short
// name, which tells neither its run nor its target.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windef.h"

namespace temporaries {

// The new file, open for writing, with its path in `created`; or
// INVALID_HANDLE_VALUE when `target` has no file name, lies in a folder that
// leaves no room for any name, or no file can be made there. A name that is taken is never
// touched: the next number is tried.
HANDLE CreateBeside(const std::string& target, std::string_view marker, std::string& created);

// Deletes the temporary files made with `marker` beside any of `targets` that
// runs which have ended left behind; those of this run and of runs that still
// run stay.
void RemoveLeftovers(const std::vector<std::string>& targets, std::string_view marker);

}  // namespace temporaries
