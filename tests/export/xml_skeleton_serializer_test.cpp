// The skeleton XML serializer: what the reader makes of skeleton text, its
// errors (never a crash or a read out of bounds; the sanitized build checks
// the latter), the writer, and the round trip text -> binary -> text -> binary.

#include "ConversionTestSupport.h"
#include "LongListTexts.h"
#include "MalformedCase.h"
#include "OgreXMLSkeletonSerializer.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreException.h>
#include <OgreKeyFrame.h>
#include <OgreSkeleton.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Tavrel::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Builds one <bone> element with a zero position and a zero-angle rotation about the z axis. Any
// extra children in rest come after the rotation, inside the bone. For example, Bone("1", "b",
// "<scale x='2'/>") gives a bone b with handle 1 whose scale element follows its rotation.
// Attributes use single quotes, so the result can be joined into larger texts.
std::string Bone(const std::string& id, const std::string& name, const std::string& rest = "")
{
    return "<bone id='" + id + "' name='" + name +
           "'><position x='0' y='0' z='0'/><rotation angle='0'><axis x='0' y='0' z='1'/></rotation>" + rest +
           "</bone>";
}

// Two bones a (0) and b (1), then what follows the bones.
std::string Skeleton(const std::string& rest, const std::string& bones = Bone("0", "a") + Bone("1", "b"))
{
    // Whatever rest holds lands after </bones> but still inside <skeleton>. So Skeleton("") is a
    // document with bones only: no hierarchy, no animations and no links.
    return "<skeleton><bones>" + bones + "</bones>" + rest + "</skeleton>";
}

std::string Hierarchy(const std::string& entries)
{
    // Entries go into a <bonehierarchy> over the two default bones, so a <boneparent> can only
    // name a or b unless it is meant to fail.
    return Skeleton("<bonehierarchy>" + entries + "</bonehierarchy>");
}

// One animation "run" of length 1 with one track on bone.
std::string Track(const std::string& keyframes, const std::string& bone = "b")
{
    // The hierarchy is present but empty, so both bones are roots. The default bone b has handle
    // 1, which is why the tests look the track up with getNodeTrack(1).
    return Skeleton("<bonehierarchy/><animations><animation name='run' length='1'><tracks><track bone='" + bone +
                    "'><keyframes>" + keyframes + "</keyframes></track></tracks></animation></animations>");
}

// A complete key frame at time 0 with zero translation and zero rotation. Cases that use it fail
// only because of something else in the text, such as the unknown bone in track_of_unknown_bone.
const std::string kKeyFrame =
    "<keyframe time='0'><translate x='0' y='0' z='0'/><rotate angle='0'><axis x='0' y='0' z='1'/></rotate></keyframe>";

using Kind = ExceptionKind;

// Parameterised by MalformedCase. Each case carries the text, the exception kind and message the
// reader must raise, and optionally a different message the conversion reports.
class MalformedSkeleton : public ::testing::TestWithParam<MalformedCase>
{
};

// Each text is checked twice. First the reader alone must raise the engine exception described by
// the case. Then the whole text-to-binary conversion of the same text must fail with the expected
// message and leave no output file behind.
TEST_P(MalformedSkeleton, RaisesTheEngineExceptionAndTheConversionWritesNothing)
{
    const MalformedCase& c = GetParam();
    TempFolder folder;
    {
        XmlSkeletonReader reader(folder);
        ExpectEngineException(c, [&] { reader.Read(c.text); });
    }
    WriteFile(folder / "in.skeleton.xml", c.text);
    ConversionResult result =
        RunConversion(TextToBinary(folder / "in.skeleton.xml", folder / "out.skeleton", folder / "out.log"));
    EXPECT_FALSE(result.written);
    // The conversion's message is chosen per case. In not_xml the reader says "Cannot read
    // skeleton XML", but the conversion reports "Unable to open file ", so driverMessage is set.
    // In bone_id_256 driverMessage is null, so "Exceeded the maximum number of bones per
    // skeleton." must appear in both places.
    EXPECT_THAT(result.failure, HasSubstr(c.driverMessage ? c.driverMessage : c.message));
    // A failed conversion must not leave even a partial binary file.
    EXPECT_FALSE(FileExists(folder / "out.skeleton"));
}

INSTANTIATE_TEST_SUITE_P(
    Fragments, MalformedSkeleton,
    ::testing::Values(
        MalformedCase{"not_xml", "skeleton { bones: 2 }", Kind::InternalError, "Cannot read skeleton XML",
                      "Unable to open file "},
        MalformedCase{"mismatched_end_tag", "<skeleton>\n<bones>\n</skeleton>", Kind::InternalError,
                      "Error reading end tag. (line 3", " - fatal error."},
        // A list no reader goes through is still parsed: the text was never XML.
        MalformedCase{"broken_keyframe_in_a_skeleton_without_bones",
                      "<skeleton>\n<animations><animation name='run' length='1'><tracks><track bone='a'><keyframes>\n"
                      "<keyframe time='0'/>\n<keyframe time/>\n</keyframes></track></tracks></animation></animations>\n"
                      "</skeleton>\n",
                      Kind::InternalError, "Error reading Attributes. (line 4, column ", "Unable to open file "},
        // Every such list, not only the first.
        MalformedCase{"broken_keyframe_in_the_second_unread_list",
                      "<skeleton>\n<animations><animation name='run' length='1'><tracks><track bone='a'><keyframes>\n"
                      "<keyframe time='0'/>\n</keyframes></track><track bone='b'><keyframes>\n<keyframe time='0'/>\n"
                      "<keyframe time/>\n</keyframes></track></tracks></animation></animations>\n</skeleton>\n",
                      Kind::InternalError, "Error reading Attributes. (line 6, column ", "Unable to open file "},
        MalformedCase{"broken_keyframe_in_a_list_under_a_bone",
                      Skeleton("", Bone("0", "a", "\n<keyframes><keyframe time='0'/>\n<keyframe time/></keyframes>") +
                                       Bone("1", "b")),
                      Kind::InternalError, "Error reading Attributes. (line 3, column ", "Unable to open file "},
        MalformedCase{"bone_id_256", Skeleton("", Bone("256", "a")), Kind::InvalidParameters,
                      "Exceeded the maximum number of bones per skeleton."},
        MalformedCase{"bone_id_past_16_bits", Skeleton("", Bone("65536", "a")), Kind::ItemIdentity,
                      "'id' is 65536, outside 0 to 65535 (<bone> at line 1)"},
        MalformedCase{"negative_bone_id", Skeleton("", Bone("-1", "a")), Kind::ItemIdentity, "'id' is -1"},
        MalformedCase{"duplicate_handle", Skeleton("", Bone("0", "a") + Bone("0", "b")), Kind::ItemIdentity,
                      "A bone with the handle 0 already exists"},
        MalformedCase{"duplicate_name", Skeleton("", Bone("0", "a") + Bone("1", "a")), Kind::ItemIdentity,
                      "A bone with the name a already exists"},
        MalformedCase{"gap_in_ids", Skeleton("", Bone("0", "a") + Bone("2", "b")), Kind::ItemIdentity,
                      "no bone has the id 1"},
        MalformedCase{"bone_without_name", Skeleton("", "<bone id='0'/>"), Kind::ItemIdentity,
                      "Required attribute 'name' missing (<bone> at line 1)"},
        MalformedCase{"bone_without_id", Skeleton("", "<bone name='a'/>"), Kind::ItemIdentity,
                      "Required attribute 'id' missing (<bone>"},
        MalformedCase{"unknown_hierarchy_bone", Hierarchy("<boneparent bone='nobody' parent='a'/>"),
                      Kind::ItemIdentity, "Bone named 'nobody' not found."},
        MalformedCase{"unknown_hierarchy_parent", Hierarchy("<boneparent bone='b' parent='nobody'/>"),
                      Kind::ItemIdentity, "Bone named 'nobody' not found."},
        MalformedCase{"hierarchy_without_parent", Hierarchy("<boneparent bone='b'/>"), Kind::ItemIdentity,
                      "Required attribute 'parent' missing (<boneparent>"},
        MalformedCase{"bone_its_own_parent", Hierarchy("<boneparent bone='a' parent='a'/>"), Kind::ItemIdentity,
                      "Bone 'a' cannot be a child of 'a'"},
        MalformedCase{"hierarchy_loop",
                      Hierarchy("<boneparent bone='b' parent='a'/><boneparent bone='a' parent='b'/>"),
                      Kind::ItemIdentity, "Bone 'a' cannot be a child of 'b'"},
        MalformedCase{"two_parents",
                      Skeleton("<bonehierarchy><boneparent bone='c' parent='a'/><boneparent bone='c' parent='b'/>"
                               "</bonehierarchy>",
                               Bone("0", "a") + Bone("1", "b") + Bone("2", "c")),
                      Kind::InvalidParameters, "already was a child"},
        MalformedCase{"bone_without_position", Skeleton("", "<bone id='0' name='a'/>"), Kind::ItemIdentity,
                      "Missing <position> element (<bone>"},
        MalformedCase{"position_without_z",
                      Skeleton("", "<bone id='0' name='a'><position x='0' y='0'/></bone>"), Kind::ItemIdentity,
                      "Required attribute 'z' missing (<position>"},
        MalformedCase{"bone_rotation_without_axis",
                      Skeleton("", "<bone id='0' name='a'><position x='0' y='0' z='0'/><rotation angle='1'/></bone>"),
                      Kind::InternalError, "Missing 'axis' element expected under parent 'rotation'"},
        MalformedCase{"keyframe_rotation_without_axis", Track("<keyframe time='0'><rotate angle='1'/></keyframe>"),
                      Kind::InternalError, "Missing 'axis' element expected under parent 'rotate'"},
        MalformedCase{"rotation_without_angle",
                      Track("<keyframe time='0'><rotate><axis x='0' y='0' z='1'/></rotate></keyframe>"),
                      Kind::ItemIdentity, "Required attribute 'angle' missing (<rotate>"},
        MalformedCase{"keyframe_without_time", Track("<keyframe/>"), Kind::ItemIdentity,
                      "Required attribute 'time' missing (<keyframe>"},
        // The engine numbers a track's key frames with 16 bits: one more
        // would abort the skeleton's optimisation, or be cut on writing.
        MalformedCase{"track_past_65535_key_frames", LongListSkeleton(65536), Kind::ItemIdentity,
                      "The track of bone 'Hip' has more than 65535 key frames, the most one track may hold "
                      "(<keyframe> at line "},
        MalformedCase{"track_of_unknown_bone", Track(kKeyFrame, "ghost"), Kind::ItemIdentity,
                      "Bone named 'ghost' not found."},
        MalformedCase{"track_without_keyframes",
                      Skeleton("<animations><animation name='run' length='1'><tracks><track bone='a'/></tracks>"
                               "</animation></animations>"),
                      Kind::ItemIdentity, "Missing <keyframes> element (<track>"},
        MalformedCase{"two_tracks_of_one_bone",
                      Skeleton("<animations><animation name='run' length='1'><tracks>"
                               "<track bone='a'><keyframes/></track><track bone='a'><keyframes/></track>"
                               "</tracks></animation></animations>"),
                      Kind::ItemIdentity, "already exists"},
        MalformedCase{"animation_without_tracks",
                      Skeleton("<animations><animation name='run' length='1'/></animations>"), Kind::ItemIdentity,
                      "Missing <tracks> element (<animation>"},
        MalformedCase{"animation_without_length",
                      Skeleton("<animations><animation name='run'><tracks/></animation></animations>"),
                      Kind::ItemIdentity, "Required attribute 'length' missing (<animation>"},
        MalformedCase{"two_animations_of_one_name",
                      Skeleton("<animations><animation name='run' length='1'><tracks/></animation>"
                               "<animation name='run' length='2'><tracks/></animation></animations>"),
                      Kind::ItemIdentity, "run"},
        MalformedCase{"link_without_skeleton_name",
                      Skeleton("<animationlinks><animationlink scale='2'/></animationlinks>"), Kind::ItemIdentity,
                      "Required attribute 'skeletonName' missing (<animationlink>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A scale with only factor sets all three axes. A scale with only y keeps 1 on x and z. A bone
// with no scale at all keeps the unit scale.
TEST(XmlSkeletonReader, ReadsScalesWithTheirDefaults)
{
    TempFolder folder;
    XmlSkeletonReader reader(folder);
    // These three bones replace the default a and b, taking handles 0, 1 and 2.
    Ogre::Skeleton& skeleton = reader.Read(Skeleton(
        "<bonehierarchy/>", Bone("0", "factor", "<scale factor='2'/>") + Bone("1", "only_y", "<scale y='3'/>") +
                                Bone("2", "none")));
    EXPECT_EQ(skeleton.getBone("factor")->getScale(), Ogre::Vector3(2, 2, 2));
    EXPECT_EQ(skeleton.getBone("only_y")->getScale(), Ogre::Vector3(1, 3, 1));
    EXPECT_EQ(skeleton.getBone("none")->getScale(), Ogre::Vector3::UNIT_SCALE);
}

// The fixture has three bones, with hips as the only root and spine and leg as its children. The
// expected values below come from that fixture.
TEST(XmlSkeletonReader, BuildsTheHierarchyAndTakesAnglesAsWritten)
{
    TempFolder folder;
    XmlSkeletonReader reader(folder);
    Ogre::Skeleton& skeleton = reader.Read(ReadFile(FixturePath("walker.skeleton.xml")));
    ASSERT_EQ(skeleton.getNumBones(), 3);
    EXPECT_EQ(skeleton.getBone("spine")->getParent(), skeleton.getBone("hips"));
    EXPECT_EQ(skeleton.getBone("leg")->getParent(), skeleton.getBone("hips"));
    EXPECT_EQ(skeleton.getBone("hips")->getParent(), nullptr);
    const Ogre::Bone* spine = skeleton.getBone("spine");
    EXPECT_EQ(spine->getHandle(), 1);
    // The orientation is compared within a small angle because building it from an angle and an
    // axis is a float calculation.
    EXPECT_EQ(spine->getPosition(), Ogre::Vector3(0, 0.5f, 0));
    // The angle is taken as it stands, negative too.
    EXPECT_TRUE(spine->getOrientation().equals(Ogre::Quaternion(Ogre::Radian(-0.25f), Ogre::Vector3::UNIT_X),
                                               Ogre::Radian(1e-6f)));
    // The pose as read is the binding pose that animations start from.
    EXPECT_EQ(spine->getInitialPosition(), spine->getPosition());
}

// getNodeTrack takes a bone handle, not a position in a list. The walk animation has two tracks,
// on hips (handle 0) and leg (handle 2). So getNodeTrack(2) is valid even though there are only
// two tracks.
TEST(XmlSkeletonReader, TracksAreFoundByTheirBonesHandle)
{
    TempFolder folder;
    XmlSkeletonReader reader(folder);
    Ogre::Skeleton& skeleton = reader.Read(ReadFile(FixturePath("walker.skeleton.xml")));
    ASSERT_EQ(skeleton.getNumAnimations(), 2);
    Ogre::Animation* walk = skeleton.getAnimation("walk");
    EXPECT_EQ(walk->getInterpolationMode(), Ogre::Animation::IM_LINEAR);
    EXPECT_FLOAT_EQ(walk->getLength(), 2.0f);
    ASSERT_EQ(walk->getNumNodeTracks(), 2);
    EXPECT_EQ(walk->getNodeTrack(2)->getAssociatedNode(), skeleton.getBone("leg"));
    EXPECT_EQ(walk->getNodeTrack(0)->getAssociatedNode(), skeleton.getBone("hips"));
    EXPECT_EQ(walk->getNodeTrack(2)->getNumKeyFrames(), 3);
    // A keyframe without "scale" keeps the unit scale.
    EXPECT_EQ(walk->getNodeTrack(0)->getNodeKeyFrame(1)->getScale(), Ogre::Vector3::UNIT_SCALE);

    // Playing the animation moves the right bone.
    skeleton.reset();
    // The animation is applied at time 2, its full length. The reset just before returns every
    // bone to its binding pose, so the tracks act on that pose and not on a pose left by earlier
    // calls.
    walk->apply(&skeleton, 2.0f);
    const Ogre::Bone* hips = skeleton.getBone("hips");
    EXPECT_TRUE(hips->getPosition().positionEquals(Ogre::Vector3(1, 1, -2), 1e-5f));
    EXPECT_TRUE(skeleton.getBone("leg")->getPosition().positionEquals(Ogre::Vector3(0.2f, -0.1f, 0), 1e-5f));
}

// There is no <bonehierarchy> element here at all, unlike in Track. Even so, bone a keeps its own
// position and the track on b is still read.
TEST(XmlSkeletonReader, RootBonesWithoutHierarchyKeepTheirPoseAndAnimations)
{
    TempFolder folder;
    XmlSkeletonReader reader(folder);
    Ogre::Skeleton& skeleton = reader.Read(Skeleton(
        "<animations><animation name='run' length='1'><tracks><track bone='b'><keyframes>" + kKeyFrame +
            "</keyframes></track></tracks></animation></animations>",
        "<bone id='0' name='a'><position x='1' y='2' z='3'/><rotation angle='0'><axis x='0' y='0' z='1'/>"
        "</rotation></bone>" +
            Bone("1", "b")));
    EXPECT_EQ(skeleton.getBone("a")->getPosition(), Ogre::Vector3(1, 2, 3));
    // Without a hierarchy neither bone has a parent, so both count as roots.
    EXPECT_EQ(skeleton.getRootBones().size(), 2u);
    ASSERT_EQ(skeleton.getNumAnimations(), 1);
    // Track 1 is bone b's track, found by b's handle.
    EXPECT_EQ(skeleton.getAnimation("run")->getNodeTrack(1)->getNumKeyFrames(), 1);
}

TEST(XmlSkeletonReader, AKeyframeWithOnlyATimeIsTheRestPose)
{
    TempFolder folder;
    XmlSkeletonReader reader(folder);
    Ogre::Skeleton& skeleton = reader.Read(Track("<keyframe time='0.5'/>"));
    // Bone b, handle 1, is Track's default bone.
    const Ogre::TransformKeyFrame* keyFrame = skeleton.getAnimation("run")->getNodeTrack(1)->getNodeKeyFrame(0);
    // Every part the key frame leaves out takes its neutral value.
    EXPECT_FLOAT_EQ(keyFrame->getTime(), 0.5f);
    EXPECT_EQ(keyFrame->getTranslate(), Ogre::Vector3::ZERO);
    EXPECT_EQ(keyFrame->getRotation(), Ogre::Quaternion::IDENTITY);
    EXPECT_EQ(keyFrame->getScale(), Ogre::Vector3::UNIT_SCALE);
}

// Having no <bones> element is not an error. Compare the malformed case without bones: there a
// broken key frame still fails, because the text cannot be parsed.
TEST(XmlSkeletonReader, ADocumentWithoutBonesIsAnEmptySkeleton)
{
    TempFolder folder;
    XmlSkeletonReader reader(folder);
    Ogre::Skeleton& skeleton = reader.Read("<skeleton><animations/></skeleton>");
    EXPECT_EQ(skeleton.getNumBones(), 0);
    EXPECT_EQ(skeleton.getNumAnimations(), 0);
}

// A link without a scale attribute gets 1.0, and one with scale keeps it. The links are checked
// after a binary round trip through the engine, in the order they were written.
TEST(XmlSkeletonSerializer, AnimationLinksKeepTheirScaleOrOne)
{
    TempFolder folder;
    const std::string text =
        Skeleton("<bonehierarchy/><animationlinks><animationlink skeletonName='other.skeleton'/>"
                 "<animationlink skeletonName='big.skeleton' scale='2.5'/></animationlinks>");
    WriteFile(folder / "links.skeleton.xml", text);
    ASSERT_TRUE(RunConversion(TextToBinary(folder / "links.skeleton.xml", folder / "links.skeleton",
                                           folder / "1.log"))
                    .written);
    // BinarySkeleton loads the converted file through the engine, logging to read.log; its arrow
    // operator reaches the loaded skeleton.
    BinarySkeleton skeleton(folder / "links.skeleton", folder / "read.log");
    const Ogre::Skeleton::LinkedSkeletonAnimSourceList& links = skeleton->getLinkedSkeletonAnimationSources();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].skeletonName, "other.skeleton");
    EXPECT_FLOAT_EQ(links[0].scale, 1.0f);
    EXPECT_EQ(links[1].skeletonName, "big.skeleton");
    EXPECT_FLOAT_EQ(links[1].scale, 2.5f);
}

// The conversions run in a chain: fixture to 1.skeleton, 1.skeleton to 2.skeleton.xml, that text
// to 3.skeleton, and 3.skeleton to 4.skeleton.xml. The hand-written fixture is never compared with
// the writer's text. The writer need not reproduce it; for instance, it writes a zero rotation
// with the axis (1,0,0), as the writer test shows.
TEST(XmlSkeletonSerializer, TextBinaryTextBinaryGivesTheSameBinary)
{
    TempFolder folder;
    ConversionResult first =
        RunConversion(TextToBinary(FixturePath("walker.skeleton.xml"), folder / "1.skeleton", folder / "1.log"));
    ASSERT_TRUE(first.written) << first.failure;
    ConversionResult text =
        RunConversion(BinarySkeletonToText(folder / "1.skeleton", folder / "2.skeleton.xml", folder / "2.log"));
    ASSERT_TRUE(text.written) << text.failure;
    ConversionResult second =
        RunConversion(TextToBinary(folder / "2.skeleton.xml", folder / "3.skeleton", folder / "3.log"));
    ASSERT_TRUE(second.written) << second.failure;
    // The binaries must match byte for byte. This proves that text written by the writer reads
    // back into the same binary.
    EXPECT_EQ(ReadFile(folder / "1.skeleton"), ReadFile(folder / "3.skeleton"));
    ASSERT_TRUE(
        RunConversion(BinarySkeletonToText(folder / "3.skeleton", folder / "4.skeleton.xml", folder / "4.log")).written);
    // The second pass must also give the same text, so writer output is stable once it has gone
    // through one round.
    EXPECT_EQ(ReadFile(folder / "2.skeleton.xml"), ReadFile(folder / "4.skeleton.xml"));
}

// This checks the binary as the engine itself loads it, not as the reader built it. The leg keeps
// its handle 2, its parent and its non-unit rest scale (1,2,1).
TEST(XmlSkeletonSerializer, TheEngineReadsTheBinaryPoseAndAnimations)
{
    TempFolder folder;
    ASSERT_TRUE(
        RunConversion(TextToBinary(FixturePath("walker.skeleton.xml"), folder / "w.skeleton", folder / "1.log")).written);
    BinarySkeleton skeleton(folder / "w.skeleton", folder / "read.log");
    ASSERT_EQ(skeleton->getNumBones(), 3);
    const Ogre::Bone* leg = skeleton->getBone("leg");
    EXPECT_EQ(leg->getHandle(), 2);
    EXPECT_EQ(leg->getParent(), skeleton->getBone("hips"));
    EXPECT_EQ(leg->getScale(), Ogre::Vector3(1, 2, 1));

    // The pose as loaded is made the binding pose, and reset returns to it, so the animation at
    // time 1 starts from the rest values read from the file.
    skeleton->setBindingPose();
    Ogre::Animation* walk = skeleton->getAnimation("walk");
    skeleton->reset();
    walk->apply(&*skeleton, 1.0f);
    const Ogre::Quaternion legRest(Ogre::Radian(3.14159f), Ogre::Vector3::UNIT_Z);
    const Ogre::Quaternion key(Ogre::Radian(-0.785398f), Ogre::Vector3(0.57735f, 0.57735f, 0.57735f));
    EXPECT_TRUE(leg->getPosition().positionEquals(Ogre::Vector3(0.2f, 0.0f, 0), 1e-5f));
    // The expected orientation is the rest rotation multiplied by the key rotation, so the key
    // frame turns the bone relative to its rest orientation.
    EXPECT_TRUE(leg->getOrientation().equals(legRest * key, Ogre::Radian(1e-5f)));
    // The scale differs from the rest scale (1,2,1), which shows that the key frame's scale
    // reached the bone.
    EXPECT_TRUE(leg->getScale().positionEquals(Ogre::Vector3(1, 3, 1), 1e-5f));
    // The second animation keeps its own track on its own bone.
    EXPECT_EQ(skeleton->getAnimation("wave")->getNodeTrack(1)->getAssociatedNode(), skeleton->getBone("spine"));
}

// Read text is exported with the engine's own XML serializer. The expected text shows several
// rules. A zero rotation read about the z axis is written with the axis (1,0,0). A unit scale is
// left out, as on bone a. A partial scale is written in full, so x='2' comes back as x, y and z.
// An empty hierarchy and empty animations are still written, links are left out when there are
// none, and each nesting level indents by four spaces.
TEST(XmlSkeletonWriter, LeavesOutUnitScalesAndAlwaysWritesHierarchyAndAnimations)
{
    TempFolder folder;
    XmlSkeletonReader reader(folder);
    Ogre::Skeleton& skeleton = reader.Read(Skeleton("", Bone("0", "a") + Bone("1", "b", "<scale x='2'/>")));
    // The writer is reached through the reader's engine, and exportSkeleton writes straight to the
    // given path.
    reader.engine().xmlSkeletonSerializer().exportSkeleton(&skeleton, folder / "out.skeleton.xml");
    const std::string text = ReadFile(folder / "out.skeleton.xml");
    EXPECT_THAT(text, HasSubstr("<bone id=\"0\" name=\"a\">\n            <position x=\"0\" y=\"0\" z=\"0\" />\n"
                                "            <rotation angle=\"0\">\n                <axis x=\"1\" y=\"0\" z=\"0\" />\n"
                                "            </rotation>\n        </bone>"));
    EXPECT_THAT(text, HasSubstr("<scale x=\"2\" y=\"1\" z=\"1\" />"));
    EXPECT_THAT(text, HasSubstr("<bonehierarchy />"));
    EXPECT_THAT(text, HasSubstr("<animations />"));
    EXPECT_THAT(text, Not(HasSubstr("animationlinks")));
}

TEST(XmlSkeletonWriter, AFailedSaveIsAFailedConversion)
{
    TempFolder folder;
    ASSERT_TRUE(
        RunConversion(TextToBinary(FixturePath("walker.skeleton.xml"), folder / "w.skeleton", folder / "1.log")).written);
    // The target folder does not exist, so the save cannot succeed. RunConversion must report this
    // as a failed conversion with a message rather than as success.
    ConversionResult result = RunConversion(
        BinarySkeletonToText(folder / "w.skeleton", folder / "missing/folder/w.skeleton.xml", folder / "2.log"));
    EXPECT_FALSE(result.written);
    EXPECT_THAT(result.failure, HasSubstr("Cannot write skeleton XML file"));
}

// A track of exactly the key frames the engine numbers converts, and the
// binary holds every one of them.
TEST(XmlSkeletonSerializer, ATrackOfTheMostKeyFramesOneTrackMayHoldConverts)
{
    TempFolder folder;
    // 65535 key frames is the most a track may hold; the malformed case with 65536 fails.
    WriteFile(folder / "long.skeleton.xml", LongListSkeleton(65535));
    ASSERT_TRUE(RunConversion(TextToBinary(folder / "long.skeleton.xml", folder / "long.skeleton", folder / "1.log"))
                    .written);
    BinarySkeleton skeleton(folder / "long.skeleton", folder / "read.log");
    const Ogre::NodeAnimationTrack* track =
        skeleton->getAnimation("walk")->getNodeTrack(skeleton->getBone("Hip")->getHandle());
    ASSERT_EQ(track->getNumKeyFrames(), 65535u);
    // LongListSkeleton gives key frame i the translation (i,0,0). Index 65534, the last one, shows
    // that nothing was cut at the top of the 16-bit range.
    EXPECT_EQ(track->getNodeKeyFrame(65534)->getTranslate(), Ogre::Vector3(65534, 0, 0));
}

// The key frames of a long track are read an item at a time; the binary is
// the one the same text parsed whole gives, and the engine plays every key
// frame, also one named unlike its neighbours.
TEST(XmlSkeletonSerializer, EveryKeyFrameOfALongTrackIsReadAsTheWholeTextParses)
{
    TempFolder folder;
    // With 3000 key frames, middle is 1500.
    const size_t count = 3000, middle = count / 2;
    const std::string text = LongListSkeleton(count);
    // An empty string means the piecewise and the whole conversions both succeeded and agreed,
    // leaving pieces.skeleton in folder. Any other string is the failure and is shown by the
    // assertion.
    ASSERT_EQ(ConvertInPiecesAndWhole(folder, text, "skeleton"), "");

    BinarySkeleton skeleton(folder / "pieces.skeleton", folder / "read.log");
    const Ogre::Bone* hip = skeleton->getBone("Hip");
    const Ogre::NodeAnimationTrack* track = skeleton->getAnimation("walk")->getNodeTrack(hip->getHandle());
    ASSERT_EQ(track->getNumKeyFrames(), count);
    // Key frame 1500 should have time 1500 / 100 = 15 and translation (1500,0,0). The index is
    // cast because the engine numbers key frames with 16 bits; 1500 and 2999 both fit.
    const Ogre::TransformKeyFrame* odd = track->getNodeKeyFrame(static_cast<unsigned short>(middle));
    EXPECT_FLOAT_EQ(odd->getTime(), float(middle) / 100.0f);
    EXPECT_EQ(odd->getTranslate(), Ogre::Vector3(float(middle), 0, 0));
    EXPECT_EQ(track->getNodeKeyFrame(static_cast<unsigned short>(count - 1))->getTranslate(),
              Ogre::Vector3(float(count - 1), 0, 0));
    // A bone name with a space and a dot still resolves in the hierarchy, so Hip is its parent.
    EXPECT_EQ(skeleton->getBone("Spine 1.2")->getParent(), hip);
}

} // namespace
} // namespace Tavrel::Testing
