#include "scenefile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "document_builder.h"
#include "pretty.h"
#include "reader.h"
#include "writer.h"

namespace scenefile {

bool ReadSceneText(const std::string& text, const std::string& name, std::unique_ptr<HostScene>& scene,
                   std::string& error) {
    json document;
    ParseFailure failure;
    if (!ParseDocument(text, document, failure)) {
        error = name + ": at byte " + std::to_string(failure.byte) + ": expected " +
                (failure.numberTooLarge ? "a number within the range of a float, found " + failure.token
                                        : std::string("valid JSON"));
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
    // Read in large blocks into a text sized from the file: a scene of a
    // large mesh is tens of megabytes.
    std::string text;
    std::error_code sizeError;
    if (std::filesystem::is_regular_file(path, sizeError)) {
        const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
        if (!sizeError) text.reserve(static_cast<size_t>(size));
    }
    std::vector<char> block(1 << 16);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        text.append(block.data(), static_cast<size_t>(in.gcount()));
    return ReadSceneText(text, path, scene, error);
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
