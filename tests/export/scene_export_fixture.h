// A host scene built in code, exported through the scene exporter into a
// folder of its own, and the scene document read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <tinyxml.h>

#include "ConfinedFolder.h"
#include "IGame/IGame.h"
#include "TavrelSceneExporter.h"
#include "interface.h"
#include "libloaderapi.h"
#include "message_boxes.h"
#include "plugin_module.h"

namespace testexport {

namespace fs = std::filesystem;

inline void SetLocal(INode* node, const Point3& position, const Quat& rotation, const Point3& scale) {
    Control* tm = node->GetTMController();
    static_cast<KeyframeControl*>(tm->GetPositionController())->SetDefault(PointValue(position));
    static_cast<KeyframeControl*>(tm->GetRotationController())->SetDefault(rotation);
    static_cast<KeyframeControl*>(tm->GetScaleController())->SetDefault(PointValue(scale));
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Line ends as LF, whatever the platform wrote.
inline std::string NormalisedLineEnds(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

// The two up axes an export can have, for tests run with each.
struct AxisCase {
    const char* name;
    bool zUp;
};
inline void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }
inline const auto kUpAxes = ::testing::Values(AxisCase{"YUp", false}, AxisCase{"ZUp", true});
inline std::string AxisCaseName(const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; }

class SceneExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plug-in's start-up names the module that holds its strings;
        // linked statically, that is this program.
        Tavrel::SetPluginModuleHandle(GetModuleHandleA(nullptr));
        scene = &GetCOREInterface()->NewScene();
        GetIGameInterface()->SetInitialiseFails(false);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        directory = folder.Path() / name;
        fs::remove_all(directory);
        fs::create_directories(directory);
    }

    void SetSceneSettings(const char* text) { scene->SetProperty(PROPSET_SUMMARYINFO, PIDSI_COMMENTS, text); }

    // Runs the export as the host's export command would; returns DoExport's result.
    int Export(const char* fileName = "Level.SCENE", DWORD options = 0) {
        Tavrel::TavrelSceneExporter exporter;
        return exporter.DoExport((directory / fileName).string().c_str(), nullptr, GetCOREInterface(), TRUE, options);
    }

    // Exports with the folder as the current one: wherever the export puts
    // skeleton files, they go beside the meshes then.
    int ExportFromFolder() {
        const fs::path previous = fs::current_path();
        fs::current_path(directory);
        const int exported = Export();
        fs::current_path(previous);
        return exported;
    }

    fs::path ScenePath() const { return directory / "Level.scene"; }
    std::string SceneText() const { return NormalisedLineEnds(ReadFile(ScenePath())); }

    // The saved scene document, parsed.
    const TiXmlElement* LoadScene() {
        document = TiXmlDocument();
        EXPECT_TRUE(document.LoadFile(ScenePath().string().c_str())) << document.ErrorDesc();
        return document.RootElement();
    }

    // The working folder, and the only place the export may write to.
    testsupport::ConfinedFolder folder;
    HostScene* scene = nullptr;
    fs::path directory;
    TiXmlDocument document;
};

// An export whose message boxes the test reads, from none.
class MessageBoxesExportTest : public SceneExportTest {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }
};

}  // namespace testexport
