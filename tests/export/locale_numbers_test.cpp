// The numbers of settings texts, scene files and documents are a file
// format: a host that runs under a decimal-comma locale (de_DE, fr_FR) reads
// "scale=0.5" as one half and writes what a host under the C locale writes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DecimalCommaLocale.h"
#include "node_lookups.h"
#include "scene_export_fixture.h"
#include "scenefile.h"

namespace {

namespace fs = std::filesystem;

// Settings with fractions where every reader of numbers meets them: the
// scale of every position, the near distance, a colour, LOD distances and
// the example's own "sampleInterval=0.25" of the walker's "look".
const char* const kFractions =
    "--Tavrel--\r\nscale=0.5\r\nenvironmentNear=0.25\r\nenvironmentFar=1000.5\r\nshadowColor=0.25,0.5,0.75\r\n"
    "generateLod=true\r\nnumLodLevels=2\r\nlodDistance=12.5\r\nlodPercentReduction=37.5\r\n";

// Every file under the folder by its path there, with its bytes. The
// conversion logs are the engine's, with the times of the run in them.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() != ".log")
            files[fs::relative(entry.path(), folder).string()] = testexport::ReadFile(entry.path());
    return files;
}

// The example with the fractions in its settings, exported into the folder
// and saved there as a scene file by the stand-in host.
std::map<std::string, std::string> ExportAndSave(const fs::path& folder) {
    Interface* host = GetCOREInterface();
    std::string error;
    EXPECT_TRUE(scenefile::LoadSceneFile(TAVREL_EXAMPLE_SCENE, *host, error)) << error;
    std::string settings = Tavrel::GetSceneSettingsText().str();
    settings.replace(settings.find("--Tavrel--\r\n"), 12, kFractions);
    host->Scene().SetProperty(PROPSET_SUMMARYINFO, PIDSI_COMMENTS, settings.c_str());
    GetIGameInterface()->SetInitialiseFails(false);
    // From the folder, so that the skeletons go there too.
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    Tavrel::TavrelSceneExporter exporter;
    EXPECT_EQ(exporter.DoExport((folder / "tower.scene").string().c_str(), nullptr, host, TRUE, 0), 1);
    fs::current_path(previous);
    EXPECT_TRUE(scenefile::WriteSceneFile((folder / "tower-saved.json").string(), host->Scene(), error)) << error;
    return FilesIn(folder);
}

TEST(LocaleNumbersTest, AnExportAndASavedSceneUnderADecimalCommaLocaleAreThoseOfTheCLocale) {
    testsupport::ConfinedFolder folder;
    const std::map<std::string, std::string> classic = ExportAndSave(folder.Path() / "classic");
    // What the fractions do, read under the C locale.
    ASSERT_NE(classic.find("tower.scene"), classic.end());
    EXPECT_NE(classic.at("tower.scene").find("<clipping near=\"0.125\" far=\"500.25\""), std::string::npos) << classic.at("tower.scene");
    EXPECT_NE(classic.at("tower-saved.json").find("scale=0.5"), std::string::npos);
    EXPECT_NE(classic.at("tower-saved.json").find("[0.6, 0.58, 0.55]"), std::string::npos);

    testsupport::DecimalCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "this machine has no decimal-comma locale (scripts/setup makes de_DE.UTF-8)";
    const std::map<std::string, std::string> underComma = ExportAndSave(folder.Path() / "comma");
    ASSERT_EQ(underComma.size(), classic.size());
    for (const auto& [name, bytes] : classic) {
        SCOPED_TRACE(name + " under " + comma.Name());
        ASSERT_NE(underComma.find(name), underComma.end());
        EXPECT_TRUE(underComma.at(name) == bytes) << underComma.at(name);
    }
}

}  // namespace
