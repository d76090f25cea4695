// The note keys of a node's stack (its modifiers and objects, and the node
// itself), whose texts hold the settings of its clips: what the object
// settings command compares to say which clips the dialog changed.
#pragma once

#include <string>
#include <vector>

class INode;

namespace SceneHost {

// The text of every note key of the node's stack, in a fixed order: the
// node's own tracks, then its modifiers from the top and the objects below
// them. Empty for no node.
std::vector<std::string> NoteTexts(INode* node);

struct ChangedClip {
    std::string name;  // its "animationName" after the change
    std::string note;  // its note text after the change
};

// The clips whose note text sets something else (another value, a line
// more or less) in the second of two readings of one node, in key order.
std::vector<ChangedClip> ChangedClips(const std::vector<std::string>& before, const std::vector<std::string>& after);

}  // namespace SceneHost
