// Node animations and note tracks in the scene document: a golden document
// for a scene of animated nodes, the rules behind it, and the engine playing
// the key frames back as a node animation track.
#include <gtest/gtest.h>

#include <cmath>

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>

#include "engine_scene_loader.h"
#include "expected_transforms.h"
#include "scene_export_fixture.h"
#include "xml_test_support.h"

namespace {

using testxml::Attribute;

// Converts degrees to radians; for example, 180 degrees becomes pi.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Normalises the axis first, so callers may pass axes that are not unit length, such as (1, 0, 1).
Quat Turn(const Point3& axis, float degrees) { return Quat(AngAxis(Normalize(axis), degrees * kDegrees)); }

// Casts without a check, so it is only valid while the node still holds a key frame controller in
// that slot.
KeyframeControl* Sub(Control* c) { return static_cast<KeyframeControl*>(c); }
// Position and Scale reach the node's transform sub-controllers, where AddKey sets keys in host
// ticks.
KeyframeControl* Position(INode* node) { return Sub(node->GetTMController()->GetPositionController()); }
KeyframeControl* Scale(INode* node) { return Sub(node->GetTMController()->GetScaleController()); }

// Makes a controller of the given class and installs it in the transform slot that matches kind;
// for any other kind, such as Float, nothing is installed and the caller must attach the returned
// controller itself.
KeyframeControl* Replace(INode* node, ULONG_ID classId, ControlKind kind) {
    auto* control = static_cast<KeyframeControl*>(NewController(Class_ID(classId, 0), kind));
    Control* tm = node->GetTMController();
    if (kind == ControlKind::Position) tm->SetPositionController(control);
    if (kind == ControlKind::Rotation) tm->SetRotationController(control);
    if (kind == ControlKind::Scale) tm->SetScaleController(control);
    return control;
}

// Notes are added in list order, and tracks in call order; the note test relies on that order when
// it reads the first and second noteTrack elements.
DefNoteTrack* AddTrack(INode* node, std::initializer_list<std::pair<TimeValue, const char*>> keys) {
    auto* track = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    for (const auto& [time, note] : keys) track->AddNote(time, note);
    node->AddNoteTrack(track);
    return track;
}

// The fixture builds the host scene and reads the exported document, which is parsed on first use
// and then kept in root.
class NodeAnimationsTest : public testexport::SceneExportTest {
protected:
    // One node for each case: keys that do not start at 0, a single key at 0
    // and one later, linear and Bezier controllers with the animation's
    // settings, an Euler rotation on a child of an animated node, a mirrored
    // node, and note tracks.
    void BuildAnimatedScene() {
        // The keys at 1600 and 3200 ticks are 1/3 s and 2/3 s at 4800 ticks a second; the export
        // adds a frame at 0, giving 0, 0.333333 and 0.666667.
        INode* hop = scene->CreateNode("Hop");
        Position(hop)->AddKey(1600, PointValue(Point3(0, 0, 1)));
        Position(hop)->AddKey(3200, PointValue(Point3(0, 0, 3)));

        // A single key at time 0 gives no animation, so the tests expect no animations element
        // here.
        INode* still = scene->CreateNode("Still");
        Position(still)->AddKey(0, PointValue(Point3(1, 0, 0)));

        // A lone key at 4800 ticks (1 s) still yields two frames, 0 and 1, with the keyed scale on
        // the last.
        INode* late = scene->CreateNode("Late");
        Scale(late)->AddKey(4800, PointValue(Point3(2, 2, 2)));

        INode* slide = scene->CreateNode("Slide");
        // Settings are CRLF-separated lines; they rename the animation to Glide and write loop as
        // no.
        slide->SetUserPropBuffer("animationName=Glide\r\nanimationLooped=no");
        // A linear position controller is what makes the written interpolationMode linear.
        KeyframeControl* linear = Replace(slide, LININTERP_POSITION_CLASS_ID, ControlKind::Position);
        linear->AddKey(0, PointValue(Point3(0, 0, 0)));
        linear->AddKey(4800, PointValue(Point3(10, 0, 0)));
        // The rotation is a Bezier type, yet the test still expects rotationInterpolationMode
        // spherical.
        KeyframeControl* bezier = Replace(slide, HYBRIDINTERP_ROTATION_CLASS_ID, ControlKind::Rotation);
        // Unturned, so that the child's world positions come out exact.
        bezier->AddKey(2400, Quat());

        // Arm is a child of Slide, so its element is nested in Slide's and is not among the
        // top-level nodes.
        INode* arm = scene->CreateNode("Arm", slide);
        testexport::SetLocal(arm, Point3(2, 0, 0), Quat(), Point3(1, 1, 1));
        auto* euler = static_cast<EulerRotationControl*>(
            NewController(Class_ID(EULER_CONTROL_CLASS_ID, 0), ControlKind::Rotation));
        // The keys at 1200 and 3600 ticks become frames at 0.25 and 0.75 s, after the added frame
        // at 0; 60 * kDegrees is stored in radians.
        auto* z = static_cast<KeyframeControl*>(NewController(Class_ID(LININTERP_FLOAT_CLASS_ID, 0), ControlKind::Float));
        z->AddKey(1200, FloatValue(0));
        z->AddKey(3600, FloatValue(60 * kDegrees));
        euler->SetAxisController(2, z);
        arm->GetTMController()->SetRotationController(euler);

        INode* mirror = scene->CreateNode("Mirror");
        // The negative x scale mirrors the node; its keys at 0 and 2400 give two frames, 0 and
        // 0.5.
        testexport::SetLocal(mirror, Point3(-3, 1, 0), Turn(Point3(1, 0, 0), 30), Point3(-1, 2, 1));
        Position(mirror)->AddKey(0, PointValue(Point3(-3, 1, 0)));
        Position(mirror)->AddKey(2400, PointValue(Point3(-3, 1, 4)));

        INode* notes = scene->CreateNode("Notes");
        // Only two tracks exist, so noteTrackName1 names the first and noteTrackName3 names none;
        // the second track has no name setting.
        notes->SetUserPropBuffer("noteTrackName1=cues\r\nnoteTrackName3=nothing");
        // The text holds XML special characters and the CDATA end marker, to test how notes are
        // escaped or wrapped.
        AddTrack(notes, {{0, "start <&> here"}, {2400, "end ]]> there"}});
        // The note looks like settings text with a CRLF; the test checks that it is written as a
        // note, not read as settings.
        AddTrack(notes, {{4800, "animationName=walk\r\nscale=2"}});
    }

    // A top-level node element of the exported document, read once.
    const TiXmlElement* NodeElement(const char* name) {
        // The document is loaded once and cached, so the first call must come after Export; later
        // exports in the same test are not reread.
        if (!root) root = LoadScene();
        // Searches only the direct node children of nodes; it returns nullptr when no node
        // matches, and most callers chain onto the result without a check.
        for (const TiXmlElement* node = root->FirstChildElement("nodes")->FirstChildElement("node"); node;
             node = node->NextSiblingElement("node"))
            if (Attribute(node, "name") == name) return node;
        return nullptr;
    }
    // Returns the time attributes as text in document order, so the number formatting, six
    // significant digits, is part of what is compared.
    std::vector<std::string> KeyframeTimes(const TiXmlElement* animation) {
        std::vector<std::string> times;
        for (const TiXmlElement* k = animation->FirstChildElement("keyframe"); k; k = k->NextSiblingElement("keyframe"))
            times.push_back(Attribute(k, "time"));
        return times;
    }

    const TiXmlElement* root = nullptr;
};

}  // namespace

// Compares the whole exported text with the golden file, whose line ends are normalised first.
TEST_F(NodeAnimationsTest, AnimatedSceneMatchesItsGoldenDocument) {
    BuildAnimatedScene();
    ASSERT_EQ(Export(), 1);
    const std::string golden = testexport::NormalisedLineEnds(
        testexport::ReadFile(testexport::fs::path(TAVREL_EXPORT_GOLDEN_DIR) / "node_animations.scene"));
    // An empty golden text could only match an empty export, so it is rejected before the
    // comparison.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(SceneText(), golden);
}

TEST_F(NodeAnimationsTest, KeyFramesStartAtZeroAndEndAtTheLastKey) {
    BuildAnimatedScene();
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* hop = NodeElement("Hop")->FirstChildElement("animations")->FirstChildElement("animation");
    EXPECT_EQ(KeyframeTimes(hop), (std::vector<std::string>{"0", "0.333333", "0.666667"}));
    EXPECT_EQ(Attribute(hop, "length"), "0.666667");
    EXPECT_EQ(Attribute(hop, "name"), "Hop");
    EXPECT_EQ(Attribute(hop, "enable"), "true");
    EXPECT_EQ(Attribute(hop, "loop"), "true");
    // The default controllers: Bezier position, TCB rotation.
    EXPECT_EQ(Attribute(hop, "interpolationMode"), "spline");
    EXPECT_EQ(Attribute(hop, "rotationInterpolationMode"), "spherical");

    EXPECT_EQ(NodeElement("Still")->FirstChildElement("animations"), nullptr);
    const TiXmlElement* late = NodeElement("Late")->FirstChildElement("animations")->FirstChildElement("animation");
    EXPECT_EQ(KeyframeTimes(late), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Attribute(late, "length"), "1");
    // The last frame of Late carries the keyed scale of 2 on every axis.
    EXPECT_EQ(testxml::Print(*late->LastChild("keyframe")->FirstChildElement("scale")), "<scale x=\"2\" y=\"2\" z=\"2\" />");

    const TiXmlElement* slide = NodeElement("Slide")->FirstChildElement("animations")->FirstChildElement("animation");
    EXPECT_EQ(Attribute(slide, "name"), "Glide");
    EXPECT_EQ(Attribute(slide, "loop"), "no");
    EXPECT_EQ(Attribute(slide, "interpolationMode"), "linear");
    EXPECT_EQ(Attribute(slide, "rotationInterpolationMode"), "spherical");
    // Frames merge the key times of all of Slide's controllers: position at 0 and 4800 ticks,
    // rotation at 2400, giving 0, 0.5 and 1.
    EXPECT_EQ(KeyframeTimes(slide), (std::vector<std::string>{"0", "0.5", "1"}));
    // The node's own element keeps its transform at time 0, after its user data.
    const TiXmlElement* arm = NodeElement("Slide")->FirstChildElement("node");
    ASSERT_NE(arm, nullptr);
    // The Euler Z keys give 0.25 and 0.75, plus the added frame at 0.
    EXPECT_EQ(KeyframeTimes(arm->FirstChildElement("animations")->FirstChildElement("animation")),
              (std::vector<std::string>{"0", "0.25", "0.75"}));
}

TEST_F(NodeAnimationsTest, NoteTracksAreCopiedWithTheirNames) {
    BuildAnimatedScene();
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* tracks = NodeElement("Notes")->FirstChildElement("noteTracks");
    ASSERT_NE(tracks, nullptr);
    const TiXmlElement* cues = tracks->FirstChildElement("noteTrack");
    EXPECT_EQ(Attribute(cues, "name"), "cues");
    const TiXmlElement* first = cues->FirstChildElement("note");
    EXPECT_EQ(Attribute(first, "time"), "0");
    EXPECT_EQ(testxml::TextOf(first), "start <&> here");
    EXPECT_EQ(testxml::TextOf(first->NextSiblingElement("note")), "end ]]> there");
    // 2400 ticks is 0.5 s.
    EXPECT_EQ(Attribute(first->NextSiblingElement("note"), "time"), "0.5");
    const TiXmlElement* unnamed = cues->NextSiblingElement("noteTrack");
    // Its name comes from no setting, since the settings name only tracks 1 and 3.
    EXPECT_EQ(Attribute(unnamed, "name"), "<absent>");
    // XML reads a line end as LF; the file holds the note as it stands.
    EXPECT_EQ(testxml::TextOf(unnamed->FirstChildElement("note")), "animationName=walk\nscale=2");
    // The raw file is searched because parsing turns the CRLF into LF.
    EXPECT_NE(testexport::ReadFile(ScenePath()).find("<![CDATA[animationName=walk\r\nscale=2]]>"), std::string::npos);
    EXPECT_EQ(unnamed->NextSiblingElement("noteTrack"), nullptr);
    // Unescaped inside CDATA.
    EXPECT_NE(SceneText().find("<![CDATA[start <&> here]]>"), std::string::npos);
    // A node without note tracks has no element for them.
    EXPECT_EQ(NodeElement("Hop")->FirstChildElement("noteTracks"), nullptr);
}

TEST_F(NodeAnimationsTest, KeysBeforeZeroKeepTheKeyFramesInOrder) {
    INode* early = scene->CreateNode("Early");
    // Keys at -2400 and 2400 ticks become -0.5 and 0.5 s, with the added frame at 0 kept between
    // them in time order.
    Position(early)->AddKey(-2400, PointValue(Point3(0, 0, 0)));
    Position(early)->AddKey(2400, PointValue(Point3(0, 0, 1)));
    ASSERT_EQ(Export(), 1);
    const TiXmlElement* animation = NodeElement("Early")->FirstChildElement("animations")->FirstChildElement("animation");
    EXPECT_EQ(KeyframeTimes(animation), (std::vector<std::string>{"-0.5", "0", "0.5"}));
}

// The engine plays the key frames: at every key time its node has the host
// node's world transform in the export's axes, scaled by the export scale.
struct AnimationAxisCase {
    const char* name;
    // User-property settings for the scene; an empty string keeps the defaults.
    const char* settings;
    // Tells ExpectedWorld which host axes the export maps to its own.
    bool zUp;
    // Export scale, which applies only to the translation column of the expected transform.
    float scale;
};
// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const AnimationAxisCase& c, std::ostream* os) { *os << c.name; }

class NodeAnimationEngineTest : public NodeAnimationsTest, public ::testing::WithParamInterface<AnimationAxisCase> {};

TEST_P(NodeAnimationEngineTest, KeyFramesPlayedByTheEngineGiveTheHostsWorldTransforms) {
    BuildAnimatedScene();
    SetSceneSettings(GetParam().settings);
    ASSERT_EQ(Export(), 1);
    testengine::EngineScene engine(directory.string(), "Level.scene");
    Ogre::SceneManager& manager = engine.Manager();

    int played = 0;
    // Still is left out because it has no animation element to play.
    for (const char* name : {"Hop", "Late", "Slide", "Arm", "Mirror"}) {
        SCOPED_TRACE(name);
        INode* host = scene->FindNode(name);
        const TiXmlElement* element = NodeElement(name);
        // Arm is the only listed name not found at top level; it is taken from under Slide.
        if (!element) element = NodeElement("Slide")->FirstChildElement("node");
        const TiXmlElement* written = element->FirstChildElement("animations")->FirstChildElement("animation");
        ASSERT_NE(written, nullptr);

        // A node of its own under the root, so that its world transform is
        // the animation's.
        Ogre::SceneNode* node = manager.getRootSceneNode()->createChildSceneNode(std::string("played ") + name);
        Ogre::Animation* animation = manager.createAnimation(std::string("anim ") + name,
                                                             std::stof(Attribute(written, "length")));
        // Any mode other than linear is played as spline.
        animation->setInterpolationMode(Attribute(written, "interpolationMode") == "linear" ? Ogre::Animation::IM_LINEAR
                                                                                            : Ogre::Animation::IM_SPLINE);
        Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, node);
        std::vector<std::pair<float, TimeValue>> times;
        for (const TiXmlElement* k = written->FirstChildElement("keyframe"); k; k = k->NextSiblingElement("keyframe")) {
            const float seconds = std::stof(Attribute(k, "time"));
            Ogre::TransformKeyFrame* frame = track->createNodeKeyFrame(seconds);
            auto number = [](const TiXmlElement* e, const char* a) { return std::stof(Attribute(e, a)); };
            const TiXmlElement* t = k->FirstChildElement("translation");
            const TiXmlElement* r = k->FirstChildElement("rotation");
            const TiXmlElement* s = k->FirstChildElement("scale");
            frame->setTranslate(Ogre::Vector3(number(t, "x"), number(t, "y"), number(t, "z")));
            // Ogre's quaternion constructor takes w first, so qw leads.
            frame->setRotation(Ogre::Quaternion(number(r, "qw"), number(r, "qx"), number(r, "qy"), number(r, "qz")));
            frame->setScale(Ogre::Vector3(number(s, "x"), number(s, "y"), number(s, "z")));
            // Each time is turned back into host ticks and rounded; for example 0.333333 * 4800 =
            // 1599.998 becomes 1600, so the host is sampled at its own key.
            times.emplace_back(seconds, static_cast<TimeValue>(std::lround(seconds * 4800)));
        }
        ASSERT_GE(times.size(), 2u);
        for (const auto& [seconds, ticks] : times) {
            SCOPED_TRACE(ticks);
            // Ogre's node tracks translate, rotate and scale the node relative to its current
            // transform, so the reset keeps each sample from building on the one before.
            node->resetToInitialState();
            animation->apply(seconds);
            // Recomputes the derived transform so that _getFullTransform reflects the frame just
            // applied.
            node->_update(true, false);
            const Ogre::Affine3& actual = node->_getFullTransform();
            const Matrix3 expected = testexport::ExpectedWorld(host, GetParam().zUp, ticks);
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 4; ++column) {
                    const float scale = column == 3 ? GetParam().scale : 1.0f;
                    // The host matrix holds axes and translation as rows, transposed from Ogre's
                    // affine layout, hence [column][row]; with ZUpScaled, a host translation of 3
                    // is expected as 6.
                    EXPECT_NEAR(actual[row][column], expected[column][row] * scale, 1e-4) << row << "," << column;
                }
            ++played;
        }
        manager.destroyAnimation(animation->getName());
    }
    // Hop 3, Late 2, Slide 3, Arm 3, Mirror 2.
    EXPECT_EQ(played, 13);
}

// Two cases are run: default Y-up at scale 1, and Z-up with the scale doubled.
INSTANTIATE_TEST_SUITE_P(UpAxes, NodeAnimationEngineTest,
                         ::testing::Values(AnimationAxisCase{"YUp", "", false, 1.0f},
                                           AnimationAxisCase{"ZUpScaled", "upAxis=z\r\nscale=2", true, 2.0f}),
                         [](const ::testing::TestParamInfo<AnimationAxisCase>& info) {
                             return std::string(info.param.name);
                         });
