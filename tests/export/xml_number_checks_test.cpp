// Every number the mesh and skeleton readers take is checked as read: one
// that is not finite (or, for a count or an index, no integer) ends the
// reading with an exception that names the attribute, its element and the
// element's line, and the conversion writes nothing. None reaches the
// engine, whose assertions would end the process instead.

#include "ConversionTestSupport.h"
#include "EngineVertices.h"
#include "MalformedCase.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreKeyFrame.h>
#include <OgreMesh.h>
#include <OgreSkeleton.h>
#include <OgreSubMesh.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace Tavrel::Testing {
namespace {

using ::testing::HasSubstr;

// Which reader a case is read with, and from it the extensions of the files the conversion is
// given.
enum class Reader { Mesh, Skeleton };

// One attribute made bad in a text, the reader that reads it and the exception text it must give.
struct NumberCase
{
    // Names the test instance and is all PrintTo shows of a case.
    const char* name;
    Reader reader;
    // A whole mesh or skeleton document, built by the helpers below so the bad value's line is
    // known.
    std::string text;
    // The exception's text: attribute, value, element and line.
    std::string message;
};

// gtest calls this to show a parameter in a failure; printing only the name keeps the long texts
// out of the output.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name;
}

// A triangle whose face is on line 2 and whose vertices are on line 3; what
// follows the submesh in it, and then the submeshes, starts on line 4.
std::string Triangle(const std::string& rest, const std::string& vertex = "<position x='0' y='0' z='0'/>",
                     const std::string& declaration = "positions='true'",
                     const std::string& face = "v1='0' v2='1' v3='2'", const std::string& inSubmesh = "")
{
    return "<mesh><submeshes><submesh material='M' usesharedvertices='false'>\n"
           "<faces count='1'><face " + face + "/></faces><geometry vertexcount='3'><vertexbuffer " + declaration +
           ">\n<vertex>" + vertex + "</vertex><vertex>" + vertex + "</vertex><vertex>" + vertex +
           "</vertex></vertexbuffer></geometry>\n" + inSubmesh + "</submesh></submeshes>" + rest + "</mesh>";
}

// A pose of the triangle, and an animation of one pose track.
std::string PoseAnimation(const std::string& length, const std::string& keyFrame)
{
    return Triangle("<poses><pose target='submesh' index='0'/></poses>\n<animations><animation name='a' length='" +
                    length + "'>\n<tracks><track target='submesh' index='0' type='pose'><keyframes>\n" + keyFrame +
                    "</keyframes></track></tracks></animation></animations>");
}

// A bone "a" whose pose lies on lines 3 to 5, then what follows the bones.
std::string Skeleton(const std::string& rest, const std::string& position = "x='0' y='0' z='0'",
                     const std::string& rotation = "angle='0'><axis x='0' y='0' z='1'/",
                     const std::string& scale = "", const std::string& id = "0")
{
    return "<skeleton><bones>\n<bone id='" + id + "' name='a'>\n<position " + position + "/>\n<rotation " + rotation +
           "></rotation>\n" + (scale.empty() ? "" : "<scale " + scale + "/>") + "</bone></bones>\n" + rest +
           "</skeleton>";
}

// An animation on line 8 of a track on "a" whose key frame is on line 10.
std::string KeyFrame(const std::string& keyFrame, const std::string& length = "1")
{
    return Skeleton("<bonehierarchy/>\n<animations>\n<animation name='run' length='" + length +
                    "'>\n<tracks><track bone='a'><keyframes>\n" + keyFrame +
                    "\n</keyframes></track></tracks></animation></animations>\n");
}

// "1" and 400 zeros, past a double's range without an exponent.
const std::string kPastADouble = "1" + std::string(400, '0');

// A neutral translate and rotate fill the key frame's elements ahead of the one a case makes bad,
// so the bad value is the only one in it.
const std::string kTranslate = "<translate x='0' y='0' z='0'/>";
const std::string kRotate = "<rotate angle='0'><axis x='0' y='0' z='1'/></rotate>";

class NumberChecks : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberChecks, ANumberThatIsNotFiniteFailsTheConversionNamingItsPlace)
{
    const NumberCase& c = GetParam();
    TempFolder folder;
    // The expectation keeps a pointer into c.message; c is the test's parameter, which outlives
    // it.
    const MalformedCase expected{c.name, c.text, ExceptionKind::ItemIdentity, c.message.c_str()};
    if (c.reader == Reader::Mesh) {
        XmlMeshReader reader(folder);
        // The reader is asked directly first, so the exception's kind and message are checked
        // where they are thrown, not only as the conversion reports them.
        ExpectEngineException(expected, [&] { reader.Read(c.text); });
    } else {
        XmlSkeletonReader reader(folder);
        ExpectEngineException(expected, [&] { reader.Read(c.text); });
    }

    // The files are named after the kind: in.mesh.xml and out.mesh, or in.skeleton.xml and
    // out.skeleton.
    const std::string kind = c.reader == Reader::Mesh ? "mesh" : "skeleton";
    WriteFile(folder / ("in." + kind + ".xml"), c.text);
    const ConversionResult result = RunConversion(
        TextToBinary(folder / ("in." + kind + ".xml"), folder / ("out." + kind), folder / "out.log"));
    // The same text through a whole conversion must fail with the same message and leave no output
    // file at all.
    EXPECT_FALSE(result.written);
    EXPECT_THAT(result.failure, HasSubstr(c.message));
    EXPECT_FALSE(FileExists(folder / ("out." + kind)));
}

// Each case makes one attribute bad and expects its line from the helpers' layout: a bone's
// position on 3, its rotation and axis on 4, its scale on 5, a skeleton key frame on 10. Values
// past a double's range with no exponent count as not finite, and ids, face indices and bone
// indices must be integers.
INSTANTIATE_TEST_SUITE_P(
    EveryNumberRead, NumberChecks,
    ::testing::Values(
        // The skeleton's bind pose.
        NumberCase{"bone_position_nan", Reader::Skeleton, Skeleton("", "x='0' y='nan' z='0'"),
                   "Attribute 'y' is 'nan', not a finite number (<position> at line 3)"},
        NumberCase{"bone_angle_infinite", Reader::Skeleton, Skeleton("", "x='0' y='0' z='0'", "angle='inf'><axis x='0' y='0' z='1'/"),
                   "Attribute 'angle' is 'inf', not a finite number (<rotation> at line 4)"},
        NumberCase{"bone_axis_beyond_float", Reader::Skeleton,
                   Skeleton("", "x='0' y='0' z='0'", "angle='0'><axis x='0' y='0' z='1e39'/"),
                   "Attribute 'z' is '1e39', not a finite number (<axis> at line 4)"},
        NumberCase{"bone_scale_nan", Reader::Skeleton, Skeleton("", "x='0' y='0' z='0'", "angle='0'><axis x='0' y='0' z='1'/", "x='1' y='NaN' z='1'"),
                   "Attribute 'y' is 'NaN', not a finite number (<scale> at line 5)"},
        NumberCase{"bone_scale_factor_infinite", Reader::Skeleton,
                   Skeleton("", "x='0' y='0' z='0'", "angle='0'><axis x='0' y='0' z='1'/", "factor='-inf'"),
                   "Attribute 'factor' is '-inf', not a finite number (<scale> at line 5)"},
        NumberCase{"bone_position_past_a_double_without_exponent", Reader::Skeleton,
                   Skeleton("", "x='" + kPastADouble + "' y='0' z='0'"),
                   "Attribute 'x' is '" + kPastADouble + "', not a finite number (<position> at line 3)"},
        NumberCase{"bone_id_nan", Reader::Skeleton, Skeleton("", "x='0' y='0' z='0'", "angle='0'><axis x='0' y='0' z='1'/", "", "nan"),
                   "Attribute 'id' is 'nan', not an integer (<bone> at line 2)"},
        // Its animations.
        NumberCase{"animation_length_nan", Reader::Skeleton, KeyFrame("<keyframe time='0'/>", "nan"),
                   "Attribute 'length' is 'nan', not a finite number (<animation> at line 8)"},
        NumberCase{"keyframe_time_infinite", Reader::Skeleton, KeyFrame("<keyframe time='inf'/>"),
                   "Attribute 'time' is 'inf', not a finite number (<keyframe> at line 10)"},
        NumberCase{"keyframe_time_negative_past_a_double_without_exponent", Reader::Skeleton,
                   KeyFrame("<keyframe time='-" + kPastADouble + ".5'/>"),
                   "Attribute 'time' is '-" + kPastADouble + ".5', not a finite number (<keyframe> at line 10)"},
        NumberCase{"keyframe_translate_nan", Reader::Skeleton,
                   KeyFrame("<keyframe time='0'><translate x='-nan' y='0' z='0'/></keyframe>"),
                   "Attribute 'x' is '-nan', not a finite number (<translate> at line 10)"},
        NumberCase{"keyframe_rotate_angle_nan", Reader::Skeleton,
                   KeyFrame("<keyframe time='0'>" + kTranslate + "<rotate angle='nan'><axis x='0' y='0' z='1'/></rotate></keyframe>"),
                   "Attribute 'angle' is 'nan', not a finite number (<rotate> at line 10)"},
        NumberCase{"keyframe_rotate_axis_infinite", Reader::Skeleton,
                   KeyFrame("<keyframe time='0'>" + kTranslate + "<rotate angle='1'><axis x='inf' y='0' z='1'/></rotate></keyframe>"),
                   "Attribute 'x' is 'inf', not a finite number (<axis> at line 10)"},
        NumberCase{"keyframe_scale_nan", Reader::Skeleton,
                   KeyFrame("<keyframe time='0'>" + kTranslate + kRotate + "<scale x='1' y='1' z='nan'/></keyframe>"),
                   "Attribute 'z' is 'nan', not a finite number (<scale> at line 10)"},
        NumberCase{"keyframe_scale_factor_nan", Reader::Skeleton,
                   KeyFrame("<keyframe time='0'>" + kTranslate + kRotate + "<scale factor='nan'/></keyframe>"),
                   "Attribute 'factor' is 'nan', not a finite number (<scale> at line 10)"},
        NumberCase{"link_scale_infinite", Reader::Skeleton,
                   Skeleton("<animationlinks>\n<animationlink skeletonName='other.skeleton' scale='inf'/></animationlinks>"),
                   "Attribute 'scale' is 'inf', not a finite number (<animationlink> at line 7)"},
        // The mesh: its vertices, faces and counts.
        NumberCase{"position_infinite", Reader::Mesh, Triangle("", "<position x='0' y='inf' z='0'/>"),
                   "Attribute 'y' is 'inf', not a finite number (<position> at line 3)"},
        NumberCase{"position_past_a_double_without_exponent", Reader::Mesh,
                   Triangle("", "<position x='0' y='0' z='+" + kPastADouble + "'/>"),
                   "Attribute 'z' is '+" + kPastADouble + "', not a finite number (<position> at line 3)"},
        NumberCase{"tangent_nan", Reader::Mesh,
                   Triangle("", "<position x='0' y='0' z='0'/><tangent x='nan' y='0' z='1'/>",
                            "positions='true' tangents='true'"),
                   "Attribute 'x' is 'nan', not a finite number (<tangent> at line 3)"},
        NumberCase{"binormal_infinite", Reader::Mesh,
                   Triangle("", "<position x='0' y='0' z='0'/><binormal x='0' y='0' z='-inf'/>",
                            "positions='true' binormals='true'"),
                   "Attribute 'z' is '-inf', not a finite number (<binormal> at line 3)"},
        NumberCase{"face_index_nan", Reader::Mesh, Triangle("", "<position x='0' y='0' z='0'/>", "positions='true'", "v1='0' v2='nan' v3='2'"),
                   "Attribute 'v2' is 'nan', not an integer (<face> at line 2)"},
        NumberCase{"bone_index_nan", Reader::Mesh,
                   Triangle("", "<position x='0' y='0' z='0'/>", "positions='true'", "v1='0' v2='1' v3='2'",
                            "<boneassignments>\n<vertexboneassignment vertexindex='0' boneindex='nan' weight='1'/>"
                            "</boneassignments>"),
                   "Attribute 'boneindex' is 'nan', not an integer (<vertexboneassignment> at line 5)"},
        NumberCase{"extreme_point_nan", Reader::Mesh,
                   Triangle("<extremes><submesh_extremes index='0'>\n<position x='0' y='nan' z='0'/></submesh_extremes></extremes>"),
                   "Attribute 'y' is 'nan', not a finite number (<position> at line 5)"},
        // Its poses and vertex animations.
        NumberCase{"pose_offset_infinite", Reader::Mesh,
                   Triangle("<poses><pose target='submesh' index='0'>\n<poseoffset index='0' x='inf' y='0' z='0'/></pose></poses>"),
                   "Attribute 'x' is 'inf', not a finite number (<poseoffset> at line 5)"},
        NumberCase{"mesh_animation_length_infinite", Reader::Mesh, PoseAnimation("inf", "<keyframe time='0'/>"),
                   "Attribute 'length' is 'inf', not a finite number (<animation> at line 5)"},
        NumberCase{"pose_keyframe_time_nan", Reader::Mesh, PoseAnimation("1", "<keyframe time='nan'/>"),
                   "Attribute 'time' is 'nan', not a finite number (<keyframe> at line 7)"},
        NumberCase{"morph_position_nan", Reader::Mesh,
                   Triangle("<animations><animation name='a' length='1'><tracks><track target='submesh' index='0' "
                            "type='morph'><keyframes><keyframe time='0'>\n<position x='0' y='0' z='0'/>"
                            "<position x='nan' y='0' z='0'/><position x='0' y='0' z='0'/></keyframe></keyframes>"
                            "</track></tracks></animation></animations>"),
                   "Attribute 'x' is 'nan', not a finite number (<position> at line 5)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A finite number written one way as a bone's position x, and the float it must read as.
struct ReadNumber
{
    const char* name;
    std::string text;
    // The exact float expected; it is compared with EXPECT_EQ, so the nearest float is required,
    // not one within a few ULPs.
    float value;
};

void PrintTo(const ReadNumber& c, std::ostream* os)
{
    *os << c.name;
}

class NumbersRead : public ::testing::TestWithParam<ReadNumber>
{
};

// A finite number reads as the float nearest it, written as the engine's own
// converter takes it: with a sign of either kind, and one too small for a
// float or even a double is 0.
TEST_P(NumbersRead, AsTheFloatNearestThem)
{
    const ReadNumber& c = GetParam();
    TempFolder folder;
    XmlSkeletonReader reader(folder);
    // The number becomes the x of bone "a"'s position and is read back from the engine's bone.
    const Ogre::Skeleton& skeleton = reader.Read(Skeleton("", "x='" + c.text + "' y='0' z='0'"));
    EXPECT_EQ(skeleton.getBone("a")->getPosition().x, c.value);
}

// Worked: "1e-50" and "1e-400" lie below the smallest float and double and read as 0, as does "0."
// with 400 zeros then "1e5", which is still 1e-396; the long integer of largest_float is exactly
// the decimal value of the largest float.
INSTANTIATE_TEST_SUITE_P(
    FiniteNumbers, NumbersRead,
    ::testing::Values(ReadNumber{"plus_sign", "+1.5", 1.5f}, ReadNumber{"minus_sign", "-1.5", -1.5f},
                      ReadNumber{"exponent", "2.5e1", 25.0f}, ReadNumber{"below_a_float", "1e-50", 0.0f},
                      ReadNumber{"below_a_double", "1e-400", 0.0f},
                      ReadNumber{"below_a_double_without_exponent", "0." + std::string(400, '0') + "1", 0.0f},
                      ReadNumber{"below_a_double_with_a_positive_exponent", "0." + std::string(400, '0') + "1e5",
                                 0.0f},
                      ReadNumber{"largest_float", "340282346638528859811704183484516925440",
                                 std::numeric_limits<float>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// Every reader takes a number with a leading '+' as it takes the number
// without: the mesh reader's positions and animation times, the skeleton
// reader's bind poses and key frame times, and the counts; after blanks, and
// in an exponent.
struct SignedNumber
{
    const char* name;
    Reader reader;
    // The whole document the case's reader is given.
    std::string text;
    // The number as the engine holds it once read.
    std::function<float(const Ogre::Mesh*, const Ogre::Skeleton*)> read;
    // The expected value, compared within a few ULPs by EXPECT_FLOAT_EQ.
    float value;
};

void PrintTo(const SignedNumber& c, std::ostream* os)
{
    *os << c.name;
}

class SignedNumbersRead : public ::testing::TestWithParam<SignedNumber>
{
};

// Only the object the case's reader produced is passed; the other pointer is null, so each read
// function must touch only its own argument.
TEST_P(SignedNumbersRead, AsTheNumberWithoutTheSign)
{
    const SignedNumber& c = GetParam();
    TempFolder folder;
    if (c.reader == Reader::Mesh) {
        XmlMeshReader reader(folder);
        EXPECT_FLOAT_EQ(c.read(&reader.Read(c.text), nullptr), c.value);
    } else {
        XmlSkeletonReader reader(folder);
        EXPECT_FLOAT_EQ(c.read(nullptr, &reader.Read(c.text)), c.value);
    }
}

float FirstVertexX(const Ogre::Mesh* mesh, const Ogre::Skeleton*)
{
    // All three vertices share one position in these texts, so the first stands for them.
    return testengine::Positions(mesh->getSubMesh(0)->vertexData).at(0).x;
}

float VertexCount(const Ogre::Mesh* mesh, const Ogre::Skeleton*)
{
    // Cast to float to share the read functions' signature; "+3" must read as 3.0f.
    return static_cast<float>(mesh->getSubMesh(0)->vertexData->vertexCount);
}

// The triangle with its vertex count written as `count`.
std::string TriangleCounted(const std::string& count)
{
    // Starts from the triangle's own text, which holds "vertexcount='3'" once.
    std::string text = Triangle("");
    // "vertexcount='3'" is 15 characters, so the whole attribute is replaced: "+3" gives
    // vertexcount='+3'.
    text.replace(text.find("vertexcount='3'"), 15, "vertexcount='" + count + "'");
    return text;
}

float PoseAnimationLength(const Ogre::Mesh* mesh, const Ogre::Skeleton*)
{
    // PoseAnimation names its animation "a"; "+2" as its length must read as 2.
    return mesh->getAnimation("a")->getLength();
}

float PoseKeyFrameTime(const Ogre::Mesh* mesh, const Ogre::Skeleton*)
{
    // Vertex track handles are the submesh index plus one, 0 being the shared geometry, so the
    // track on submesh 0 is 1; its only key frame is 0.
    return mesh->getAnimation("a")->getVertexTrack(1)->getKeyFrame(0)->getTime();
}

float BoneX(const Ogre::Mesh*, const Ogre::Skeleton* skeleton)
{
    return skeleton->getBone("a")->getPosition().x;
}

float BoneAngle(const Ogre::Mesh*, const Ogre::Skeleton* skeleton)
{
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    // The bone's angle and axis are held as a quaternion; ToAngleAxis recovers the angle, 0.5
    // radians about +z for "+0.5" and "+1".
    skeleton->getBone("a")->getOrientation().ToAngleAxis(angle, axis);
    return angle.valueRadians();
}

float BoneScaleY(const Ogre::Mesh*, const Ogre::Skeleton* skeleton)
{
    return skeleton->getBone("a")->getScale().y;
}

float KeyFrameTime(const Ogre::Mesh*, const Ogre::Skeleton* skeleton)
{
    // Node track 0 is the track on bone "a", whose id is 0 by Skeleton's default; the key frame
    // read is the only one written.
    return skeleton->getAnimation("run")->getNodeTrack(0)->getKeyFrame(0)->getTime();
}

// Signs are tried in place of a plain number, after blanks (" +1.5") and in an exponent
// ("+1.5e+1", which is 15), and in a count, where "+3" must still give 3 vertices.
INSTANTIATE_TEST_SUITE_P(
    EveryReader, SignedNumbersRead,
    ::testing::Values(
        SignedNumber{"mesh_position", Reader::Mesh, Triangle("", "<position x='+1.5' y='0' z='0'/>"), FirstVertexX,
                     1.5f},
        SignedNumber{"mesh_position_after_blanks", Reader::Mesh, Triangle("", "<position x=' +1.5' y='0' z='0'/>"),
                     FirstVertexX, 1.5f},
        SignedNumber{"mesh_position_signed_exponent", Reader::Mesh,
                     Triangle("", "<position x='+1.5e+1' y='0' z='0'/>"), FirstVertexX, 15.0f},
        SignedNumber{"mesh_vertex_count", Reader::Mesh, TriangleCounted("+3"), VertexCount, 3.0f},
        SignedNumber{"mesh_animation_length", Reader::Mesh, PoseAnimation("+2", "<keyframe time='0'/>"),
                     PoseAnimationLength, 2.0f},
        SignedNumber{"mesh_keyframe_time", Reader::Mesh, PoseAnimation("2", "<keyframe time='+0.5'/>"),
                     PoseKeyFrameTime, 0.5f},
        SignedNumber{"bone_position", Reader::Skeleton, Skeleton("", "x='+1.5' y='0' z='0'"), BoneX, 1.5f},
        SignedNumber{"bone_angle", Reader::Skeleton,
                     Skeleton("", "x='0' y='0' z='0'", "angle='+0.5'><axis x='0' y='0' z='+1'/"), BoneAngle, 0.5f},
        SignedNumber{"bone_scale", Reader::Skeleton,
                     Skeleton("", "x='0' y='0' z='0'", "angle='0'><axis x='0' y='0' z='1'/", "x='1' y='+2' z='1'"),
                     BoneScaleY, 2.0f},
        SignedNumber{"keyframe_time", Reader::Skeleton,
                     KeyFrame("<keyframe time='+0.5'>" + kTranslate + kRotate + "</keyframe>"), KeyFrameTime, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tavrel::Testing
