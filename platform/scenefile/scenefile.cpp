#include "scenefile.h"

#include <fstream>
#include <sstream>

#include "pretty.h"
#include "reader.h"
#include "writer.h"

namespace scenefile {

namespace {

// The JSON library's document builder, remembering where parsing failed and
// why instead of throwing: a number beyond the range of a double is an
// out-of-range error of its own, with no position in its exception.
class PlacedDocumentBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit PlacedDocumentBuilder(json& document) : json_sax_dom_parser(document, false) {}
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        failedAt = position;
        failedToken = token;
        numberTooLarge = e.id == 406;
        return false;
    }
    std::size_t failedAt = 0;
    std::string failedToken;
    bool numberTooLarge = false;
};

}  // namespace

bool ReadSceneText(const std::string& text, const std::string& name, std::unique_ptr<HostScene>& scene,
                   std::string& error) {
    json document;
    PlacedDocumentBuilder builder(document);
    if (!json::sax_parse(text, &builder)) {
        error = name + ": at byte " + std::to_string(builder.failedAt) + ": expected " +
                (builder.numberTooLarge ? "a number within the range of a float, found " + builder.failedToken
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
