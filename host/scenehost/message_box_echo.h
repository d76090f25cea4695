// How scenehost answers the plug-in's message boxes: each box is printed to
// standard error with the button it got.
#pragma once

#include <optional>

namespace SceneHost {

// Installs the responder: `answer` where the box offers it, else the box's
// default button.
void EchoMessageBoxes(std::optional<int> answer);

}  // namespace SceneHost
