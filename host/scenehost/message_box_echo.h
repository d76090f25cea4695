// How scenehost answers the plug-in's message boxes: each box is printed to
// standard error with the button it got.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace SceneHost {

// Installs the responder: `answer` where the box offers it, else the box's
// default button. Each box is shown through `show`, standard error without it.
void EchoMessageBoxes(std::optional<int> answer, std::function<void(const std::string&)> show = {});

}  // namespace SceneHost
