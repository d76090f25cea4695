// A level of thousands of props, instances of a few objects that share one
// mesh file per object, some mirrored, some with their pivot moved, some in
// a material of their own. The warning of instances that differ from the
// node their file was written from stays readable: one line per file and
// kind of difference, with how many and the first few names, each line held
// against the nodes of the scene it names.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../platform/scene_builders.h"
#include "message_boxes.h"
#include "mtl.h"
#include "scene_export_fixture.h"

namespace {

using testexport::SetLocal;

constexpr int kProps = 16000;
constexpr int kObjects = 8;

// The kinds of difference the props have, by the words of their lines.
enum Aspect { kMirror, kOffset, kMaterial, kAspects };
const std::array<const char*, kAspects> kWords = {"mirrored otherwise than", "with an object offset other than that of",
                                                 "with a material other than that of"};

// What prop i has: a mirror, an object offset, a material of its own.
std::array<bool, kAspects> AspectsOf(int i) { return {i % 5 == 1, i % 7 == 3, i % 11 == 4}; }

class InstanceLevelWarningTest : public testexport::SceneExportTest {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }
};

TEST_F(InstanceLevelWarningTest, TheLinesAreGroupedByFileAndKindWithCountsAndRealNames) {
    std::vector<TriObject*> objects;
    for (int k = 0; k < kObjects; ++k) {
        const float s = 1.0f + 0.25f * float(k);
        objects.push_back(testscene::MakeMesh(*scene, {{0, 0, 0}, {s, 0.2f, 0}, {0.3f, s, 0.5f}}, {{0, 1, 2, 1, 0}}));
    }
    StdMat* rock = scene->Create<StdMat>();
    rock->SetName("Rock");
    StdMat* moss = scene->Create<StdMat>();
    moss->SetName("Moss");

    // By file and aspect, the props that differ from the file's first.
    std::map<std::string, std::array<std::set<std::string>, kAspects>> differing;
    std::map<std::string, std::string> holders;
    for (int i = 0; i < kProps; ++i) {
        const int k = i % kObjects;
        const std::string name = "Prop " + std::to_string(i);
        INode* node = scene->CreateNode(name.c_str());
        node->SetObjectRef(objects[size_t(k)]);
        node->SetUserPropBuffer(("meshName=Rock" + std::to_string(k)).c_str());
        const std::array<bool, kAspects> own = AspectsOf(i);
        node->SetMtl(own[kMaterial] ? moss : rock);
        const float f = float(i);
        SetLocal(node, Point3(3.0f * float(i % 128), 3.0f * float(i / 128), 0), Quat(AngAxis(Point3(0, 0, 1), 0.37f * f)),
                 Point3(own[kMirror] ? -1.0f : 1.0f, 1, 1));
        if (own[kOffset]) node->SetObjOffsetPos(Point3(0.5f, 0, 0.25f));

        const std::string file = "Rock" + std::to_string(k) + ".mesh";
        if (!holders.count(file)) {
            holders[file] = name;
            continue;
        }
        const std::array<bool, kAspects> held = AspectsOf(k);
        for (int a = 0; a < kAspects; ++a)
            if (own[size_t(a)] != held[size_t(a)]) differing[file][size_t(a)].insert(name);
    }
    SetSceneSettings("upAxis=z");
    ASSERT_EQ(Export(), 1);

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    const std::regex line("\n(Rock\\d\\.mesh): (\\d+) instances? (mirrored otherwise than|with an object offset other "
                          "than that of|with a material other than that of) \"([^\"]+)\", which it was written from, "
                          "[^:\n]*: ([^;\n]*); give them a meshName of their own");
    std::map<std::string, int> linesPerFile;
    int lines = 0;
    for (std::sregex_iterator it(boxes.begin(), boxes.end(), line), end; it != end; ++it) {
        const std::string file = (*it)[1];
        SCOPED_TRACE(it->str());
        ++lines;
        ++linesPerFile[file];
        const int aspect = int(std::find(kWords.begin(), kWords.end(), (*it)[3].str()) - kWords.begin());
        ASSERT_LT(aspect, kAspects);
        const std::set<std::string>& expected = differing[file][size_t(aspect)];
        EXPECT_EQ((*it)[4].str(), holders.at(file));
        EXPECT_EQ(std::stoi((*it)[2]), int(expected.size()));
        // The first three named, each a prop of that file that differs so,
        // then how many more.
        const std::string names = (*it)[5];
        std::set<std::string> named;
        const std::regex quoted("\"(Prop \\d+)\"");
        for (std::sregex_iterator n(names.begin(), names.end(), quoted); n != end; ++n) {
            EXPECT_EQ(expected.count((*n)[1]), 1u) << (*n)[1];
            named.insert((*n)[1]);
        }
        EXPECT_EQ(named.size(), 3u);
        EXPECT_NE(names.find(" and " + std::to_string(expected.size() - 3) + " more"), std::string::npos) << names;
    }
    // Every file and kind that has differing props has its line, and no
    // other line is there.
    int groups = 0;
    for (const auto& [file, aspects] : differing)
        for (const std::set<std::string>& props : aspects) groups += !props.empty();
    EXPECT_EQ(lines, groups);
    EXPECT_EQ(linesPerFile.size(), size_t(kObjects));
    for (const auto& [file, count] : linesPerFile) EXPECT_LE(count, kAspects) << file;
    // All of it in one message of some 30 lines.
    EXPECT_EQ(Win32StandIn::RecordedMessageBoxes().size(), 1u);
    EXPECT_LT(boxes.size(), 8000u);
}

}  // namespace
