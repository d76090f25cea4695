// The stand-in host's scene file: a JSON document holding the whole scene
// model (docs/host-scene.md). A file that is not a valid scene gets an error
// naming the file, the place in the document (a JSON pointer) and what was
// expected; nothing is changed then.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "interface.h"

namespace scenefile {

// Reads the file into a new scene; false with the message in `error`.
bool ReadSceneFile(const std::string& path, std::unique_ptr<HostScene>& scene, std::string& error);
// Reads a document given as text; `name` stands for the file in messages.
bool ReadSceneText(std::string_view text, const std::string& name, std::unique_ptr<HostScene>& scene,
                   std::string& error);
// Reads the file and makes it the host's current scene.
bool LoadSceneFile(const std::string& path, Interface& host, std::string& error);

// The scene's document as text, laid out by Pretty (pretty.h).
std::string SceneText(HostScene& scene);
// Saves the scene's document through SaveFile (saved_file.h): a failure
// leaves the file that was there as it was.
bool WriteSceneFile(const std::string& path, HostScene& scene, std::string& error);

}  // namespace scenefile
