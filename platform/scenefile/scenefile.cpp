#include "scenefile.h"

#include <fstream>
#include <sstream>

#include "pretty.h"
#include "reader.h"
#include "writer.h"

namespace scenefile {

bool ReadSceneText(const std::string& text, const std::string& name, std::unique_ptr<HostScene>& scene,
                   std::string& error) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        error = name + ": at byte " + std::to_string(e.byte) + ": expected valid JSON";
        return false;
    }
    auto fresh = std::make_unique<HostScene>();
    try {
        Reader(name, *fresh).Read(document);
    } catch (const SceneFileError& e) {
        error = e.what();
        return false;
    }
    scene = std::move(fresh);
    return true;
}

bool ReadSceneFile(const std::string& path, std::unique_ptr<HostScene>& scene, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened for reading";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadSceneText(text.str(), path, scene, error);
}

bool LoadSceneFile(const std::string& path, Interface& host, std::string& error) {
    std::unique_ptr<HostScene> scene;
    if (!ReadSceneFile(path, scene, error)) return false;
    host.ReplaceScene(std::move(scene));
    return true;
}

std::string SceneText(HostScene& scene) { return Pretty(Writer(scene).Write()); }

bool WriteSceneFile(const std::string& path, HostScene& scene, std::string& error) {
    std::string text = SceneText(scene);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace scenefile
