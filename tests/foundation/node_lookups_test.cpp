// The look-ups of a node's settings, the scene's properties, modifiers, the
// export's top nodes and the type choices, against scenes of the stand-in.
#include <gtest/gtest.h>

#include <cmath>

#include "node_lookups.h"

using namespace Tavrel;

namespace {
// SetUp makes a new scene for every test, so nodes and selections from one test never reach
// another's look-ups.
class NodeLookupsTest : public ::testing::Test {
protected:
    void SetUp() override { scene = &GetCOREInterface()->NewScene(); }

    // obj may be null, which the "nothing" cases below rely on for a node without an object.
    INode* NodeWith(const char* name, Object* obj, INode* parent = nullptr) {
        INode* node = scene->CreateNode(name, parent);
        node->SetObjectRef(obj);
        return node;
    }
    TriObject* Mesh() { return scene->Create<TriObject>(); }
    // A mesh node with the given modifiers, the first on top.
    INode* ModifiedNode(std::initializer_list<Class_ID> classes) {
        IDerivedObject* derived = scene->Create<IDerivedObject>(Mesh());
        int at = 0;
        // at counts up from 0 in list order, so the first class is inserted at index 0 and the
        // rest follow below it.
        for (const Class_ID& id : classes) derived->AddModifier(new Modifier(id), nullptr, at++);
        return NodeWith("Modified", derived);
    }

    HostScene* scene = nullptr;
};

const Class_ID kSkin(0x0095C723, 0x00015666);
const Class_ID kMorpher(0x17BB6854, 0xA5CBA2A3);
const Class_ID kPhysique(0x100, 0);
}  // namespace

TEST_F(NodeLookupsTest, SettingsComeFromTheWholeUserPropertyText) {
    INode* node = NodeWith("Box01", Mesh());
    // type=light sits outside the block and meshName inside it, and both are read, so the whole
    // user text counts and not just the block.
    node->SetUserPropBuffer("type=light\r\n--Tavrel--\r\nmeshName=box\r\n--Tavrel--");
    KeyedValues values;
    LoadNodeSettings(node, values);
    CStr type;
    EXPECT_TRUE(values.Get("type", type));
    EXPECT_STREQ(type, "light");
    EXPECT_TRUE(values.Has("meshName"));
    LoadNodeSettings(nullptr, values);  // nothing for no node
}

TEST_F(NodeLookupsTest, SceneFilePropertiesAreTextOrNothing) {
    // With no comment property set the result is an empty string rather than null.
    EXPECT_STREQ(GetSceneSettingsText(), "");
    scene->SetProperty(PROPSET_SUMMARYINFO, PIDSI_COMMENTS, "--Tavrel--\r\nupAxis=z\r\n--Tavrel--");
    scene->SetProperty(PROPSET_SUMMARYINFO, PIDSI_AUTHOR, "Ann");
    EXPECT_STREQ(GetSceneSettingsText(), "--Tavrel--\r\nupAxis=z\r\n--Tavrel--");
    EXPECT_STREQ(GetSceneFileProperty(PIDSI_AUTHOR), "Ann");
    PROPVARIANT number;
    number.vt = VT_I4;
    number.lVal = 3;
    // A comment property that holds a number instead of text reads back as empty.
    scene->SetPropertyValue(PROPSET_SUMMARYINFO, PIDSI_COMMENTS, number);
    EXPECT_STREQ(GetSceneSettingsText(), "");
}

TEST_F(NodeLookupsTest, FindModifierWalksTheStackAndTheChainOfDerivedObjects) {
    IDerivedObject* lower = scene->Create<IDerivedObject>(Mesh());
    Modifier* skin = new Modifier(kSkin);
    lower->AddModifier(skin);
    IDerivedObject* upper = scene->Create<IDerivedObject>(lower);
    Modifier* morpher = new Modifier(kMorpher);
    upper->AddModifier(new Modifier(Class_ID(5, 5)));
    upper->AddModifier(morpher, nullptr, 1);
    INode* node = NodeWith("Chain", upper);
    const Class_ID both[] = {kSkin, kMorpher};
    EXPECT_EQ(FindModifier(node, both, 2), morpher);  // the upper object first
    // With only the first id sought the morpher no longer matches, so the walk goes past the
    // unrelated modifiers into the lower derived object and finds the skin there.
    EXPECT_EQ(FindModifier(node, both, 1), skin);
    // A node whose object has no derived object has no modifier stack, so the result is null, the
    // same as for a null node.
    EXPECT_EQ(FindModifier(NodeWith("Plain", Mesh()), both, 2), nullptr);
    EXPECT_EQ(FindModifier(nullptr, both, 2), nullptr);
}

TEST_F(NodeLookupsTest, TopLevelNodesLeaveOutSelectedDescendants) {
    INode* box = NodeWith("Box01", Mesh());
    INode* sphere = NodeWith("Sphere01", Mesh(), box);
    INode* lone = NodeWith("Lone", Mesh());
    scene->Select(sphere);
    scene->Select(lone);
    scene->Select(box);
    std::vector<INode*> nodes{box};
    // The vector starts with box but ends with it only once, so it is refilled rather than
    // appended to. Sphere is left out because its parent box is selected, and the flag changes
    // only the order of the result here.
    CollectTopLevelNodes(nodes, true);
    EXPECT_EQ(nodes, (std::vector<INode*>{lone, box}));
    CollectTopLevelNodes(nodes, false);
    EXPECT_EQ(nodes, (std::vector<INode*>{box, lone}));
    // HasAncestor is strict, so a node is not its own ancestor, and the scene root is not counted
    // as one.
    EXPECT_TRUE(HasAncestor(sphere, box));
    EXPECT_FALSE(HasAncestor(box, box));
    EXPECT_FALSE(HasAncestor(sphere, GetCOREInterface()->GetRootNode()));
}

TEST_F(NodeLookupsTest, ObjectTypeChoicesByClassAndWord) {
    struct Case {
        const char* what;
        Object* obj;
        const char* userProps;
        int current;
        std::vector<int> allowed;
    };
    // Each allowed list starts with the code the class gives (or the code the word gives when
    // there is no object), followed by these common codes; meshes add further geometry codes after
    // them.
    const std::vector<int> common{1, 2, 3, 7, 12, 13};
    const std::vector<int> geometry{4, 1, 2, 3, 7, 12, 13, 8, 9, 10, 11, 14, 15};
    Object* helper = scene->Create<GenericObject>(DUMMY_CLASS_ID, HELPER_CLASS_ID);
    const Case cases[] = {
        {"mesh without a word", Mesh(), "", 4, geometry},
        {"camera without a word", scene->Create<GenCamera>(), "", 6, {6, 1, 2, 3, 7, 12, 13}},
        {"light", scene->Create<GenLight>(), "", 5, {5, 1, 2, 3, 7, 12, 13}},
        {"helper with skyBox", helper, "type=skyBox", 2, common},
        {"helper with ignore", helper, "type=IGNORE", 1, common},
        {"mesh as plane", Mesh(), "graphicsType=plane", 15, geometry},
        {"nothing", nullptr, "", 0, common},
        {"nothing as terrain", nullptr, "type=terrain", 8, {8, 1, 2, 3, 7, 12, 13}},
    };
    // The same helper object serves two nodes. The words match regardless of case ("IGNORE"), and
    // for the helper the word sets current while allowed stays the common list.
    for (const Case& c : cases) {
        INode* node = NodeWith(c.what, c.obj);
        node->SetUserPropBuffer(c.userProps);
        ObjectTypeChoices choices;
        choices.Build(node, nullptr, true);
        EXPECT_EQ(choices.current, c.current) << c.what;
        EXPECT_EQ(choices.allowed, c.allowed) << c.what;
    }
    INode* mesh = NodeWith("Chosen", Mesh());
    mesh->SetUserPropBuffer("type=ignore");
    ObjectTypeChoices chosen;
    CStr word("skyDome");
    // A word passed in overrides the node's stored type=ignore.
    chosen.Build(mesh, &word, true);
    EXPECT_EQ(chosen.current, 10);
    ObjectTypeChoices byClass;
    // With the last argument false the stored word is skipped: current comes from the mesh class
    // alone, and typeText stays empty.
    byClass.Build(mesh, nullptr, false);
    EXPECT_EQ(byClass.current, 4);
    EXPECT_STREQ(byClass.typeText, "");
}

TEST_F(NodeLookupsTest, VertexAnimationChoicesFollowSkinAndMorpher) {
    struct Case {
        std::initializer_list<Class_ID> modifiers;
        const char* word;
        int current;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {{kSkin, kMorpher}, "", 4, {5, 4, 2}},      {{kSkin, kMorpher}, "MORPH", 5, {5, 4, 2}},
        {{kSkin, kMorpher}, "morphOnly", 2, {5, 4, 2}}, {{kPhysique}, "", 3, {3, 2}},
        {{kSkin}, "morphonly", 2, {3, 2}},          {{kMorpher}, "", 1, {1, 2}},
        {{kMorpher}, "morph", 2, {1, 2}},           {{}, "", 0, {2}},
        {{}, "morph", 2, {2}},
    };
    // The allowed list depends only on the modifiers, and skin and physique give the same {3, 2}.
    // The stored word picks current regardless of case, and one word can map to different codes:
    // "morph" gives 5 with skin and morpher but 2 with the morpher alone.
    for (const Case& c : cases) {
        INode* node = ModifiedNode(c.modifiers);
        node->SetUserPropBuffer(CStr("vertexAnimationType=") + c.word);
        VertexAnimationTypeChoices choices;
        choices.Build(node, nullptr, true);
        EXPECT_EQ(choices.current, c.current) << c.word;
        EXPECT_EQ(choices.allowed, c.allowed) << c.word;
    }
    VertexAnimationTypeChoices ignoreText;
    INode* node = ModifiedNode({kMorpher});
    node->SetUserPropBuffer("vertexAnimationType=morph");
    // With the flag false the word is ignored: current is 1, as in the word-less morpher case, and
    // the modifier flags are still filled.
    ignoreText.Build(node, nullptr, false);
    EXPECT_EQ(ignoreText.current, 1);
    EXPECT_TRUE(ignoreText.hasMorpher);
    EXPECT_FALSE(ignoreText.hasSkin);
}

TEST(NodeLookupsValuesTest, SampleIntervals) {
    struct Case {
        const char* text;
        float vertex, skeleton;
    };
    // A rate becomes an interval of 1/rate (4 gives 0.25, 10 gives 0.1). A mesh key overrides both
    // vertex and skeleton, and an interval beats a rate of the same family. A zero or negative
    // rate counts as unset.
    const Case cases[] = {
        {"", 0, 0},
        {"vertexAnimationSampleInterval=0.5\r\nskeletonAnimationSampleRate=4", 0.5f, 0.25f},
        {"vertexAnimationSampleRate=0\r\nskeletonAnimationSampleRate=-2", 0, 0},
        {"vertexAnimationSampleInterval=0.5\r\nmeshAnimationSampleRate=10", 0.1f, 0.1f},
        {"meshAnimationSampleInterval=2\r\nmeshAnimationSampleRate=10", 2, 2},
        // An interval that is not positive counts as unset.
        {"vertexAnimationSampleInterval=-0.5\r\nvertexAnimationSampleRate=4\r\nskeletonAnimationSampleInterval=0", 0.25f, 0},
        {"vertexAnimationSampleInterval=0.5\r\nmeshAnimationSampleInterval=-1", 0.5f, 0},
        // Beyond the float range: clamped, never an undefined conversion.
        {"vertexAnimationSampleInterval=1e39\r\nskeletonAnimationSampleRate=1e39", HUGE_VALF, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at -1 and come back 0 when nothing is set, so the function writes
        // each of them every time.
        float vertex = -1, skeleton = -1;
        GetAnimationSampleIntervals(KeyedValues(c.text), vertex, skeleton);
        // 1e39 exceeds the float range: as an interval it becomes infinity, and as a rate its
        // interval 1/infinity is 0.
        EXPECT_FLOAT_EQ(vertex, c.vertex) << c.text;
        EXPECT_FLOAT_EQ(skeleton, c.skeleton) << c.text;
    }
    // The extents 2, 4 and 6 give half extents 1, 2 and 3, whose average is 2.
    EXPECT_FLOAT_EQ(GetAverageHalfExtent(Box3(Point3(0, 0, 0), Point3(2, 4, 6))), 2);
}

TEST(NodeLookupsValuesTest, PropertyNodeOnlyFromSecondKindBlocks) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* body = scene.CreateNode("Body");
    IParamBlock2 block;
    block.SetValue(7, 0, body);
    IGameProperty backed("body", &block, 0);
    EXPECT_EQ(GetPropertyNode(&backed), body);
    // The same block read at 3 finds nothing, since only 0 was set above.
    IGameProperty outside("body", &block, 3);
    EXPECT_EQ(GetPropertyNode(&outside), nullptr);
    IGameProperty plain("mass", IGAME_FLOAT_PROP, [](TimeValue) { return Point4(); });
    // A property built from a value function has no block behind it, so it has no node.
    EXPECT_EQ(GetPropertyNode(&plain), nullptr);
    EXPECT_EQ(GetPropertyNode(nullptr), nullptr);
}
