// The export command's host until the scene model and its file format are in
// this build: it checks that the scene file is a JSON document, and has no
// export command to run.
#include "scene_session.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace SceneHost {
namespace {

class PendingSceneSession : public SceneSession {
public:
    bool Load(const std::string& path, std::string& error) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot open scene file " + path;
            return false;
        }
        try {
            nlohmann::json document = nlohmann::json::parse(in);
            (void)document;
        } catch (const nlohmann::json::parse_error& e) {
            error = path + ": not a scene document: byte " + std::to_string(e.byte) + ": " + e.what();
            return false;
        }
        return true;
    }

    void RegisterClasses(const std::vector<ClassDesc*>&) override {}

    bool ExportToFile(const std::string&, bool, bool, Class_ID, std::string& error) override {
        error = "this build of scenehost has no host scene to export";
        return false;
    }
};

}  // namespace

std::unique_ptr<SceneSession> MakeSceneSession() { return std::make_unique<PendingSceneSession>(); }

}  // namespace SceneHost
