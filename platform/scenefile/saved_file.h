// How the stand-in host saves a file of its own (a scene file, the console
// log of an export): as the plug-in writes its outputs, through the same
// Windows calls. The bytes go to a new file beside the target, named
// "~scenehost-PPPPPPPP-NNNN~" and the target's name, cut to fit the path
// limit as the plug-in's are (see temporary_names.h; leftovers of runs that
// have ended, of the same file, are removed first), which then takes the target's place: an earlier file keeps its permissions, a link at the name
// is replaced and never followed. On any failure the new file is removed and
// the earlier one is as it was, byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace scenefile {

// False, with nothing changed, when the file cannot be saved.
bool SaveFile(const std::string& path, std::string_view bytes);

}  // namespace scenefile
