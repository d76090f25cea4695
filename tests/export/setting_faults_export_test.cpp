// Settings the export reads otherwise than written are named, each with what
// it read: every number setting of the scene and of a node whose text is no
// number ("+-2", "-+2"), a node's yes/no word that is none of the known ones,
// and a key of a node's settings block that is no setting of a node. What
// the line says was read is what was read: the files are those of an export
// with that value written.
#include "scene_export_fixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "scene_builders.h"

namespace {

using testexport::SceneExportTest;
namespace fs = std::filesystem;

const char* const kWarning = "These settings are not what their kind holds";

class SettingFaultsTest : public SceneExportTest {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
        box = scene->CreateNode("Box01");
        box->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}, {{0, 1, 2, 1, 0}}));
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }

    // Every file the export writes but its logs, by name, and the text of
    // the warning of settings read otherwise ("" when there is none).
    struct Written {
        std::map<std::string, std::string> files;
        std::string warning;
    };
    Written ExportWith(const std::string& sceneLines, const std::string& nodeText) {
        SetSceneSettings(("--Tavrel--\r\n" + sceneLines + "--Tavrel--").c_str());
        box->SetUserPropBuffer(nodeText.c_str());
        fs::remove_all(directory);
        fs::create_directories(directory);
        Win32StandIn::ResetMessageBoxes();
        EXPECT_EQ(Export(), 1);
        Written written;
        for (const auto& entry : fs::recursive_directory_iterator(directory)) {
            const std::string name = fs::relative(entry.path(), directory).generic_string();
            if (entry.is_regular_file() && name.rfind("exportlogs", 0) != 0)
                written.files[name] = testexport::ReadFile(entry.path());
        }
        for (const Win32StandIn::MessageBoxRecord& shown : Win32StandIn::RecordedMessageBoxes())
            if (shown.text.find(kWarning) != std::string::npos) written.warning = shown.text;
        return written;
    }
    static std::string NodeBlock(const std::string& lines) { return "--Tavrel--\r\n" + lines + "--Tavrel--"; }

    INode* box = nullptr;
};

// One setting written wrong, the line it gives, and the same setting as the
// line says it was read ("" for not at all).
struct Fault {
    bool ofNode;
    std::string key;
    std::string written;
    std::string line;
    const char* read;
};
void PrintTo(const Fault& f, std::ostream* os) { *os << f.key << "=" << f.written; }

std::string NumberLine(const Fault& f, const std::string& why, const std::string& read) {
    return std::string(f.ofNode ? "\"Box01\"" : "the scene") + ": its setting " + f.key + " is '" + f.written + "', " +
           why + ", so the export read it as " + read;
}

// Every number setting of the scene and of a node that the export reads
// (the level-of-detail values aside, which the mesh export names), each
// with a sign after a sign both ways round.
std::vector<Fault> NumberFaults() {
    struct Setting {
        bool ofNode;
        const char* key;
        // What a text that is no number reads as; null: copied as written.
        const char* read;
        const char* why;
    };
    const char* const number = "not a number";
    const char* const vector = "not three numbers separated by commas";
    const Setting settings[] = {
        {false, "scale", "1", number},
        {false, "environmentNear", "0", number},
        {false, "environmentFar", "0", number},
        {false, "fogExpDensity", nullptr, number},
        {false, "shadowColor", "0,0,0", vector},
        {false, "shadowTextureSize", nullptr, number},
        {false, "shadowTextureCount", nullptr, number},
        {false, "physicsSpaceHashMinLevel", nullptr, number},
        {false, "physicsSpaceHashMaxLevel", nullptr, number},
        {false, "physicsSpaceOctreeDepth", nullptr, number},
        {false, "contactGroupSetupCount", "0", number},
        {true, "childOrder", "0", number},
        {true, "skeletonAnimationSampleInterval", "none", number},
        {true, "skeletonAnimationSampleRate", "none", number},
        {true, "vertexAnimationSampleInterval", "none", number},
        {true, "vertexAnimationSampleRate", "none", number},
        {true, "meshAnimationSampleInterval", "none", number},
        {true, "meshAnimationSampleRate", "none", number},
        {true, "numTexCoordSets", nullptr, number},
        {true, "curvature", nullptr, number},
        {true, "scale", nullptr, number},
        {true, "bow", nullptr, number},
        {true, "commonDirection", "0,0,0", vector},
        {true, "commonUpVector", "0,0,0", vector},
        {true, "diffuseColor", "0,0,0", vector},
        {true, "sleepiness", nullptr, number},
        {true, "linearDamping", nullptr, number},
        {true, "angularDamping", nullptr, number},
        {true, "materialHardness", nullptr, number},
        {true, "materialFriction", nullptr, number},
        {true, "materialBounciness", nullptr, number},
        {true, "materialDensity", nullptr, number},
        {true, "linearKd", nullptr, number},
        {true, "linearKs", nullptr, number},
        {true, "angularKd", nullptr, number},
        {true, "angularKs", nullptr, number},
    };
    std::vector<Fault> faults;
    for (const Setting& s : settings) {
        for (const char* written : {"+-2", "-+2"}) {
            Fault f{s.ofNode, s.key, written, "", s.read};
            f.line = s.read ? NumberLine(f, s.why, s.read)
                            : std::string(s.ofNode ? "\"Box01\"" : "the scene") + ": its setting " + s.key + " is '" +
                                  written + "', " + s.why + "; the export copies it into its documents as written";
            faults.push_back(f);
        }
    }
    return faults;
}

std::vector<Fault> OtherFaults() {
    std::vector<Fault> faults;
    auto add = [&](bool ofNode, std::string key, std::string written, std::string why, const char* read) {
        Fault f{ofNode, key, written, "", read};
        f.line = NumberLine(f, why, read);
        faults.push_back(f);
    };
    add(false, "scale", "meters/+-2", "not a number", "0.0254");
    add(false, "scale", "2x", "not a number", "2");
    add(false, "environmentFar", "1500m", "not a number", "1500");
    add(false, "shadowColor", "1,+-2,0.5", "not three numbers separated by commas", "1,0,0.5");
    add(false, "contactGroupSetupCount", "2.5", "not a whole number", "2");
    add(true, "childOrder", "3rd", "not a number", "3");
    add(true, "vertexAnimationSampleRate", "30fps", "not a number", "30");

    for (const char* key : {"isUserDataCDATA", "generateLod", "isModel", "ignoreChildren", "simpleMesh", "exportPhysics",
                            "makeUpright", "hasVolumeSensor", "hasAccelerationSensor", "hasInclineSensor"})
        faults.push_back({true, key, "ja",
                          std::string("\"Box01\": its setting ") + key +
                              " is 'ja', none of true, false, yes, no, 1 and 0, so the export read it as true",
                          "true"});
    for (const char* key : {"isStatic", "enable", "drawFirst", "normals", "animationEnabled", "animationLooped",
                            "vertexBufferUseShadow", "indexBufferUseShadow", "physicsEnabled", "contactsEnabled"})
        faults.push_back({true, key, "ja",
                          std::string("\"Box01\": its setting ") + key +
                              " is 'ja', none of true, false, yes, no, 1 and 0; the export copies it into its "
                              "documents as written",
                          nullptr});
    for (const char* key : {"skeletonNmae", "meshNmae", "lodDistnace", "jointAxis+1", "jointAxis0", "jointAxisX"})
        faults.push_back({true, key, "HeroRig",
                          std::string("\"Box01\": ") + key +
                              "='HeroRig' in its settings block is no setting of a node, and was not used",
                          ""});
    return faults;
}

class SettingFaultTest : public SettingFaultsTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(SettingFaultTest, TheSettingIsNamedWithWhatWasReadAndTheFilesAreThoseOfWhatWasRead) {
    const Fault& f = GetParam();
    const std::string line = f.key + "=" + f.written + "\r\n";
    const Written wrong = f.ofNode ? ExportWith("", NodeBlock(line)) : ExportWith(line, "");
    EXPECT_NE(wrong.warning.find("\n" + f.line + "\n"), std::string::npos) << wrong.warning;
    // One line only: nothing else is named.
    EXPECT_EQ(std::count(wrong.warning.begin(), wrong.warning.end(), '\n'), 3) << wrong.warning;
    if (!f.read) return;  // copied as written: nothing else to compare it with

    const std::string readLine = *f.read && std::string(f.read) != "none" ? f.key + "=" + f.read + "\r\n" : "";
    const Written read = f.ofNode ? ExportWith("", NodeBlock(readLine)) : ExportWith(readLine, "");
    EXPECT_EQ(read.warning, "");
    ASSERT_FALSE(read.files.empty());
    EXPECT_EQ(wrong.files, read.files);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SettingFaultTest, ::testing::ValuesIn(NumberFaults()));
INSTANTIATE_TEST_SUITE_P(Others, SettingFaultTest, ::testing::ValuesIn(OtherFaults()));

// The user's own lines outside the block, the free user data in it, and
// settings written as they should be are never named.
TEST_F(SettingFaultsTest, TheUsersOwnLinesAndWellWrittenSettingsAreNotNamed) {
    const Written written = ExportWith(
        "scale=meters/100\r\nenvironmentNear=0.5\r\nshadowColor=0.5, 0.5 ,1\r\nfogExpDensity=1e-3\r\n",
        "skeletonNmae=HeroRig\r\ncurvature=+-2\r\n\r\n"
        "--Tavrel--\r\nid=7\r\nuserDataMarker=--TavrelUserData--\r\n--TavrelUserData--\r\nmyKey=+-2\r\n"
        "generateLod=ja\r\n--TavrelUserData--\r\ngenerateLod=Yes\r\nisStatic=0\r\nnumLodLevels=2\r\n"
        "lodDistance=50\r\nchildOrder=-3\r\nnoteTrackName2=steps\r\njointAxis2=x\r\nJOINTAXIS19=y\r\n"
        "vertexBufferUsage=dynamic\r\n"
        "curvature=10\r\nphysicsShape=box\r\n--Tavrel--");
    EXPECT_EQ(written.warning, "");
}

// The level-of-detail values keep their own warning, which names a sign
// after a sign as no number too.
TEST_F(SettingFaultsTest, ALodDistanceWithASignAfterASignIsNotANumber) {
    for (const char* distance : {"+-5", "-+5"}) {
        SCOPED_TRACE(distance);
        ExportWith("", NodeBlock(std::string("generateLod=true\r\nnumLodLevels=2\r\nlodDistance=") + distance + "\r\n"));
        bool named = false;
        for (const Win32StandIn::MessageBoxRecord& b : Win32StandIn::RecordedMessageBoxes())
            named = named || b.text.find(std::string("lodDistance=") + distance + ", not a number") != std::string::npos;
        EXPECT_TRUE(named);
    }
}

// Every fault of a block is named, those after a misspelled key too.
TEST_F(SettingFaultsTest, EveryFaultOfABlockIsNamedInItsOrder) {
    const Written written =
        ExportWith("", NodeBlock("skeletonNmae=HeroRig\r\nmeshNmae=Rock\r\ngenerateLod=ja\r\n"));
    EXPECT_NE(written.warning.find(
                  "\n\"Box01\": skeletonNmae='HeroRig' in its settings block is no setting of a node, and was not used"
                  "\n\"Box01\": meshNmae='Rock' in its settings block is no setting of a node, and was not used"
                  "\n\"Box01\": its setting generateLod is 'ja', none of true, false, yes, no, 1 and 0, so the export "
                  "read it as true\n\n"),
              std::string::npos)
        << written.warning;
}

// Copies of one prop carry its fault: alike faults of many nodes are one
// line that names the first three and counts the rest, and a fault of
// another value, or of one node alone, keeps a line of its own.
TEST_F(SettingFaultsTest, CopiesOfAPropWithOneFaultAreOneLine) {
    box->SetUserPropBuffer(NodeBlock("generateLod=nein\r\n").c_str());
    for (int i = 0; i < 500; ++i) {
        INode* copy = scene->CreateNode(("Crate " + std::to_string(i)).c_str());
        copy->SetObjectRef(testscene::MakeMesh(*scene, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 1, 0}}));
        copy->SetUserPropBuffer(NodeBlock(i == 7 ? "generateLod=jein\r\n" : "generateLod=ja\r\n").c_str());
    }
    Win32StandIn::ResetMessageBoxes();
    ASSERT_EQ(Export(), 1);
    std::string warning;
    for (const Win32StandIn::MessageBoxRecord& shown : Win32StandIn::RecordedMessageBoxes())
        if (shown.text.find(kWarning) != std::string::npos) warning = shown.text;
    const std::string lines = warning.substr(warning.find(":\n") + 1, warning.find("\n\n") - warning.find(":\n") - 1);
    // In the order the nodes are prepared: the host's.
    EXPECT_EQ(lines,
              "\n\"Box01\": its setting generateLod is 'nein', none of true, false, yes, no, 1 and 0, so the export "
              "read it as true"
              "\n\"Crate 0\", \"Crate 1\", \"Crate 2\" and 496 more, each: its setting generateLod is 'ja', none of "
              "true, false, yes, no, 1 and 0, so the export read it as true"
              "\n\"Crate 7\": its setting generateLod is 'jein', none of true, false, yes, no, 1 and 0, so the export "
              "read it as true");
}

}  // namespace
