// The mesh XML reader on malformed and unusual text: every malformed fragment
// ends in the engine's exception with a clear text, never in a crash or a
// read out of bounds (the sanitized build checks the latter).

#include "ConversionTestSupport.h"
#include "EngineVertices.h"
#include "LongListTexts.h"
#include "MalformedCase.h"
#include "OgreXMLMeshSerializer.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreException.h>
#include <OgreKeyFrame.h>
#include <OgreMeshManager.h>
#include <OgrePose.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

namespace Tavrel::Testing {
namespace {

using ::testing::HasSubstr;

const std::string kVertices =
    "<vertex><position x='0' y='0' z='0'/></vertex>"
    "<vertex><position x='1' y='0' z='0'/></vertex>"
    "<vertex><position x='0' y='1' z='0'/></vertex>";
// The vertexcount of 3 matches the three <vertex> elements in kVertices, so a fixture built on
// kGeometry fails only through the part it changes. Cases that test the count put their own
// <geometry> in place of this one.
const std::string kGeometry = "<geometry vertexcount='3'><vertexbuffer positions='true'>" + kVertices +
                              "</vertexbuffer></geometry>";
// A count of 1 with exactly one face, naming each of the three vertices once. This keeps the face
// list valid wherever a case breaks something else.
const std::string kFaces = "<faces count='1'><face v1='0' v2='1' v3='2'/></faces>";

// One submesh of its own vertices, with what follows the submeshes.
std::string Mesh(const std::string& faces, const std::string& geometry, const std::string& rest = "")
{
    // Faces come before geometry inside the submesh. Because usesharedvertices is 'false', the
    // submesh needs a <geometry> of its own, which lets "no_geometry" pass an empty string and get
    // "Missing <geometry> element". The rest argument lands after </submeshes> but still inside
    // <mesh>, where poses, animations, LOD levels and names go.
    return "<mesh><submeshes><submesh material='M' usesharedvertices='false'>" + faces + geometry +
           "</submesh></submeshes>" + rest + "</mesh>";
}

// Wraps a submesh that is valid in every respect, so that the only thing that can fail is the
// top-level text passed in as rest.
std::string Triangle(const std::string& rest)
{
    // For example, Triangle("<skeletonlink/>") yields the valid submesh followed by a skeleton
    // link without a name.
    return Mesh(kFaces, kGeometry, rest);
}

// The declaration goes in as raw attributes of <vertexbuffer>, and vertex is the text of one
// vertex.
std::string Vertices(const std::string& declaration, const std::string& vertex)
{
    // The same vertex text is written three times, so the buffer holds exactly the vertexcount of
    // 3 that the faces need. The first vertex the reader takes therefore already shows the fault.
    // For example, Vertices("normals='true'", "<vertex/>") gives three empty vertices under a
    // declaration that asks for normals.
    return Mesh(kFaces, "<geometry vertexcount='3'><vertexbuffer " + declaration + ">" + vertex + vertex + vertex +
                            "</vertexbuffer></geometry>");
}

// One pose of the triangle and a pose track holding keyFrame.
std::string PoseKeyFrame(const std::string& keyFrame)
{
    // The pose targets submesh 0 and has no offsets, which makes poseindex 0 a valid reference.
    // The track is of type 'pose' on the same submesh, so whatever keyFrame holds is read as pose
    // key frames. Everything except keyFrame is valid.
    return Triangle("<poses><pose target='submesh' index='0'/></poses><animations><animation name='a' length='1'>"
                    "<tracks><track target='submesh' index='0' type='pose'><keyframes>" + keyFrame +
                    "</keyframes></track></tracks></animation></animations>");
}

std::string GeneratedLevel(const std::string& faces)
{
    // With numlevels='2' there is one level beyond the base, so exactly one <lodgenerated> is
    // expected; "lod_levels_missing" shows that numlevels 3 asks for 2 levels. The faces argument
    // becomes the content of that level, so an empty string leaves the level with no
    // <lodfacelist>.
    return Triangle("<levelofdetail numlevels='2'><lodgenerated fromdepthsquared='4'>" + faces +
                    "</lodgenerated></levelofdetail>");
}

// Empty elements nested depth deep inside a mesh.
std::string Nested(size_t depth)
{
    std::string text = "<mesh>";
    // Every level is opened first and closed afterwards, so the text is balanced and nothing but
    // its depth is wrong. Nested(100000) builds 100000 levels, about 700000 characters of "<a>"
    // and "</a>", far beyond the 64 levels named in the expected message.
    for (size_t i = 0; i < depth; ++i)
        text += "<a>";
    // The closing tags match the openings one for one. Without them the parser would report a
    // missing end tag instead of the depth.
    for (size_t i = 0; i < depth; ++i)
        text += "</a>";
    // The outer <mesh> adds one more level above the depth <a> elements.
    return text + "</mesh>";
}

// A mesh of count submeshes without faces or vertices of their own.
std::string ManySubMeshes(size_t count)
{
    // Each submesh is a self-closing <submesh/>, so only the number of submeshes can break the
    // limit.
    std::string text = "<mesh><submeshes>";
    // ManySubMeshes(65536) is one past the 65535 the expected message names.
    for (size_t i = 0; i < count; ++i)
        text += "<submesh/>";
    return text + "</submeshes></mesh>";
}

using Kind = ExceptionKind;

// A fixture with no state of its own: each instance gets one MalformedCase from the table below
// through GetParam().
class MalformedText : public ::testing::TestWithParam<MalformedCase>
{
};

// Each case builds a fresh TempFolder and reader, so no file or state from one case can reach
// another.
TEST_P(MalformedText, RaisesTheEngineExceptionWithAClearText)
{
    const MalformedCase& c = GetParam();
    TempFolder folder;
    XmlMeshReader reader(folder);
    // ExpectEngineException receives the case, with its expected kind and text, together with the
    // read to run. Its result must in addition contain "Serializer::", whichever case failed.
    EXPECT_THAT(ExpectEngineException(c, [&] { reader.Read(c.text); }), HasSubstr("Serializer::"));
}

// Each case holds a name, the mesh text, the expected exception kind and a substring of the
// expected message. As the table stands, InternalError is expected where the text does not parse
// as XML at all: empty text, text that is not XML, a mismatched end tag, an attribute without a
// value, or nesting past the parser's stack. ItemIdentity is expected where the XML parses but its
// content breaks a rule of the mesh. The lambda uses each case's first field as its test name, so
// those names must be unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fragments, MalformedText,
    ::testing::Values(
        MalformedCase{"empty_file", "", Kind::InternalError, "Cannot read mesh XML"},
        MalformedCase{"not_xml", "mesh { faces: 1 }", Kind::InternalError, "Cannot read mesh XML"},
        MalformedCase{"mismatched_end_tag", "<mesh>\n<submeshes>\n</mesh>", Kind::InternalError, "Error reading end tag. (line 3"},
        MalformedCase{"no_root", "<?xml version='1.0'?>", Kind::ItemIdentity, "has no root element"},
        MalformedCase{"no_face_count", Mesh("<faces><face v1='0' v2='1' v3='2'/></faces>", kGeometry),
                      Kind::ItemIdentity, "Required attribute 'count' missing"},
        MalformedCase{"negative_face_count", Mesh("<faces count='-1'/>", kGeometry), Kind::ItemIdentity,
                      "'count' is -1, outside 0 to 0"},
        MalformedCase{"face_count_past_faces", Mesh("<faces count='2'><face v1='0' v2='1' v3='2'/></faces>", kGeometry),
                      Kind::ItemIdentity, "'count' is 2, outside 0 to 1"},
        MalformedCase{"face_without_v3", Mesh("<faces count='1'><face v1='0' v2='1'/></faces>", kGeometry),
                      Kind::ItemIdentity, "Required attribute 'v3' missing (<face> at line 1)"},
        // Text loads without locations; the line is found again for the message.
        MalformedCase{"face_without_v3_on_line_5",
                      "<mesh>\n<submeshes>\n<submesh material='M' usesharedvertices='false'>\n<faces count='1'>\n"
                      "<face v1='0' v2='1'/>\n</faces>\n" + kGeometry + "\n</submesh>\n</submeshes>\n</mesh>\n",
                      Kind::ItemIdentity, "Required attribute 'v3' missing (<face> at line 5)"},
        MalformedCase{"index_past_vertices", Mesh("<faces count='1'><face v1='0' v2='3' v3='1'/></faces>", kGeometry),
                      Kind::ItemIdentity, "Face index 3 is past the 3 vertices of submesh 0"},
        MalformedCase{"index_past_vertices_on_line_6",
                      "<mesh>\n<submeshes>\n<submesh material='M' usesharedvertices='false'>\n<faces count='3'>\n"
                      "<face v1='0' v2='1' v3='2'/>\n<face v1='0' v2='7' v3='1'/>\n<face v1='2' v2='1' v3='0'/>\n"
                      "</faces>\n" + kGeometry + "\n</submesh>\n</submeshes>\n</mesh>\n",
                      Kind::ItemIdentity, "Face index 7 is past the 3 vertices of submesh 0 (<face> at line 6)"},
        // Faces are parsed one at a time as they are read; a broken one far
        // down the list still makes the text no XML.
        MalformedCase{"broken_face_on_line_6",
                      "<mesh>\n<submeshes>\n<submesh material='M' usesharedvertices='false'>\n<faces count='2'>\n"
                      "<face v1='0' v2='1' v3='2'/>\n<face v1 v2='1' v3='2'/>\n</faces>\n" + kGeometry +
                          "\n</submesh>\n</submeshes>\n</mesh>\n",
                      Kind::InternalError, "Error reading Attributes. (line 6, column 10)"},
        // A list no reader goes through is still parsed: the text was never XML.
        MalformedCase{"broken_vertex_under_shared_geometry_of_count_0",
                      "<mesh>\n<sharedgeometry vertexcount='0'>\n<vertexbuffer positions='true'>\n"
                      "<vertex><position x='0' y='0' z='0'/></vertex>\n<vertex><position x y='0' z='0'/></vertex>\n"
                      "</vertexbuffer>\n</sharedgeometry>\n<submeshes><submesh material='M' usesharedvertices='false'>" +
                          kFaces + kGeometry + "</submesh></submeshes>\n</mesh>\n",
                      Kind::InternalError, "Error reading Attributes. (line 5, column "},
        // Every such list, not only the first: the broken item is in the
        // second of two, after the lists the reader went through, and in the
        // text's last list.
        MalformedCase{"broken_vertex_in_the_second_unread_list",
                      "<mesh>\n<submeshes><submesh material='M' usesharedvertices='false'>" + kFaces + kGeometry +
                          "</submesh></submeshes>\n<sharedgeometry vertexcount='0'>\n<vertexbuffer positions='true'>\n"
                          "<vertex><position x='0' y='0' z='0'/></vertex>\n</vertexbuffer>\n"
                          "<vertexbuffer normals='true'>\n<vertex><normal x='0' y='0' z='1'/></vertex>\n"
                          "<vertex><normal x y='0' z='1'/></vertex>\n</vertexbuffer>\n</sharedgeometry>\n</mesh>\n",
                      Kind::InternalError, "Error reading Attributes. (line 9, column "},
        MalformedCase{"negative_index", Mesh("<faces count='1'><face v1='0' v2='-1' v3='1'/></faces>", kGeometry),
                      Kind::ItemIdentity, "Face index -1 does not fit a 16-bit index buffer"},
        MalformedCase{"index_beyond_16_bits",
                      Mesh("<faces count='1'><face v1='0' v2='65536' v3='1'/></faces>", kGeometry), Kind::ItemIdentity,
                      "Face index 65536 does not fit a 16-bit index buffer"},
        MalformedCase{"no_geometry", Mesh(kFaces, ""), Kind::ItemIdentity, "Missing <geometry> element"},
        MalformedCase{"shared_without_shared_geometry",
                      "<mesh><submeshes><submesh>" + kFaces + "</submesh></submeshes></mesh>", Kind::ItemIdentity,
                      "the mesh has no <sharedgeometry>"},
        MalformedCase{"no_vertex_count", Mesh(kFaces, "<geometry><vertexbuffer positions='true'/></geometry>"),
                      Kind::ItemIdentity, "Required attribute 'vertexcount' missing"},
        MalformedCase{"negative_vertex_count", Mesh(kFaces, "<geometry vertexcount='-3'/>"), Kind::ItemIdentity,
                      "'vertexcount' is negative"},
        MalformedCase{"vertex_count_past_vertices",
                      Mesh(kFaces, "<geometry vertexcount='4000000000'><vertexbuffer positions='true'>" + kVertices +
                                       "</vertexbuffer></geometry>"),
                      Kind::ItemIdentity, "holds 3 vertices, fewer than vertexcount 4000000000"},
        MalformedCase{"no_vertex_buffer", Mesh(kFaces, "<geometry vertexcount='3'/>"), Kind::ItemIdentity,
                      "Missing <vertexbuffer> element"},
        MalformedCase{"empty_declaration", Vertices("", "<vertex/>"), Kind::ItemIdentity, "declares no vertex elements"},
        MalformedCase{"no_position", Vertices("positions='true'", "<vertex><normal x='0' y='0' z='1'/></vertex>"),
                      Kind::ItemIdentity, "Missing <position> element."},
        MalformedCase{"position_in_capitals", Vertices("positions='true'", "<vertex><Position x='0' y='0' z='1'/></vertex>"),
                      Kind::ItemIdentity, "Missing <position> element."},
        MalformedCase{"position_without_z", Vertices("positions='true'", "<vertex><position x='0' y='0'/></vertex>"),
                      Kind::ItemIdentity, "Required attribute 'z' missing (<position>"},
        MalformedCase{"no_normal", Vertices("normals='true'", "<vertex/>"), Kind::ItemIdentity, "Missing <normal> element."},
        MalformedCase{"no_colour", Vertices("colours_diffuse='true'", "<vertex/>"), Kind::ItemIdentity,
                      "Missing <colour_diffuse> element."},
        MalformedCase{"colour_without_value", Vertices("colours_specular='true'", "<vertex><colour_specular/></vertex>"),
                      Kind::ItemIdentity, "Required attribute 'value' missing"},
        MalformedCase{"second_texcoord_missing",
                      Vertices("texture_coords='2'", "<vertex><texcoord u='0' v='0'/></vertex>"), Kind::ItemIdentity,
                      "Missing <texcoord> element."},
        MalformedCase{"texcoord_as_v_and_w", Vertices("texture_coords='1'", "<vertex><texcoord v='0' w='0'/></vertex>"),
                      Kind::ItemIdentity, "Required attribute 'u' missing"},
        MalformedCase{"texture_dimension_5",
                      Vertices("texture_coords='1' texture_coord_dimensions_0='5'", "<vertex><texcoord u='0'/></vertex>"),
                      Kind::ItemIdentity, "'texture_coord_dimensions_0' is 5, outside 0 to 4"},
        MalformedCase{"texture_dimension_of_shorts",
                      Vertices("texture_coords='1' texture_coord_dimensions_0='short2'", "<vertex><texcoord u='0'/></vertex>"),
                      Kind::ItemIdentity, "'texture_coord_dimensions_0' is 'short2'; a texture coordinate set has 1 to 4"},
        MalformedCase{"texture_sets_9", Vertices("texture_coords='9'", "<vertex/>"), Kind::ItemIdentity,
                      "'texture_coords' is 9, outside 0 to 8"},
        MalformedCase{"position_nan", Vertices("positions='true'", "<vertex><position x='nan' y='0' z='0'/></vertex>"),
                      Kind::ItemIdentity, "Attribute 'x' is 'nan', not a finite number (<position> at line 1)"},
        MalformedCase{"normal_infinite", Vertices("normals='true'", "<vertex><normal x='0' y='-inf' z='0'/></vertex>"),
                      Kind::ItemIdentity, "Attribute 'y' is '-inf', not a finite number (<normal>"},
        MalformedCase{"texcoord_beyond_float", Vertices("texture_coords='1'", "<vertex><texcoord u='0' v='1e39'/></vertex>"),
                      Kind::ItemIdentity, "Attribute 'v' is '1e39', not a finite number (<texcoord>"},
        MalformedCase{"fourth_texcoord_beyond_double",
                      Vertices("texture_coords='1' texture_coord_dimensions_0='4'",
                               "<vertex><texcoord u='0' v='0' w='0' x='1e400'/></vertex>"),
                      Kind::ItemIdentity, "Attribute 'x' is '1e400', not a finite number (<texcoord>"},
        MalformedCase{"colour_nan", Vertices("colours_diffuse='true'", "<vertex><colour_diffuse value='1 nan 0'/></vertex>"),
                      Kind::ItemIdentity, "Attribute 'value' is '1 nan 0', not a finite number (<colour_diffuse>"},
        MalformedCase{"bone_weight_infinite",
                      Mesh(kFaces, kGeometry + "<boneassignments><vertexboneassignment vertexindex='0' boneindex='0' "
                                               "weight='inf'/></boneassignments>"),
                      Kind::ItemIdentity, "Attribute 'weight' is 'inf', not a finite number (<vertexboneassignment>"},
        MalformedCase{"lod_distance_nan",
                      Triangle("<levelofdetail numlevels='2' manual='true'><lodmanual fromdepthsquared='nan' "
                               "meshname='a'/></levelofdetail>"),
                      Kind::ItemIdentity, "Attribute 'fromdepthsquared' is 'nan', not a finite number (<lodmanual>"},
        MalformedCase{"keyframe_time_infinite", PoseKeyFrame("<keyframe time='inf'/>"),
                      Kind::ItemIdentity, "Attribute 'time' is 'inf', not a finite number (<keyframe>"},
        MalformedCase{"pose_influence_nan",
                      PoseKeyFrame("<keyframe time='0'><poseref poseindex='0' influence='nan'/></keyframe>"),
                      Kind::ItemIdentity, "Attribute 'influence' is 'nan', not a finite number (<poseref>"},
        MalformedCase{"nested_past_the_parsers_stack", Nested(100000), Kind::InternalError,
                      "its elements are nested deeper than 64 levels at line 1"},
        MalformedCase{"more_submeshes_than_a_binary_holds", ManySubMeshes(65536), Kind::ItemIdentity,
                      "More than 65535 submeshes, more than a binary mesh holds (<submesh> at line 1)"},
        MalformedCase{"bone_past_vertices",
                      Mesh(kFaces, kGeometry + "<boneassignments><vertexboneassignment vertexindex='3' boneindex='0' "
                                               "weight='1'/></boneassignments>"),
                      Kind::ItemIdentity, "'vertexindex' is 3, past the 3 vertices of the submesh"},
        MalformedCase{"submesh_name_past_submeshes",
                      Triangle("<submeshnames><submeshname name='a' index='1'/></submeshnames>"), Kind::ItemIdentity,
                      "'index' is 1, past the 1 submeshes"},
        MalformedCase{"skeleton_link_without_name", Triangle("<skeletonlink/>"), Kind::ItemIdentity,
                      "Required attribute 'name' missing"},
        MalformedCase{"no_lod_levels", Triangle("<levelofdetail numlevels='0'/>"), Kind::ItemIdentity,
                      "'numlevels' is 0, outside 1 to 65535"},
        MalformedCase{"lod_levels_past_numlevels",
                      Triangle("<levelofdetail numlevels='2' manual='true'><lodmanual fromdepthsquared='1' meshname='a'/>"
                               "<lodmanual fromdepthsquared='4' meshname='b'/></levelofdetail>"),
                      Kind::ItemIdentity, "More LOD levels than numlevels 2 allows"},
        MalformedCase{"lod_levels_missing", Triangle("<levelofdetail numlevels='3' manual='true'><lodmanual "
                                                     "fromdepthsquared='1' meshname='a'/></levelofdetail>"),
                      Kind::ItemIdentity, "Only 1 of the 2 <lodmanual> levels"},
        MalformedCase{"manual_level_without_mesh",
                      Triangle("<levelofdetail numlevels='2' manual='true'><lodmanual fromdepthsquared='1'/></levelofdetail>"),
                      Kind::ItemIdentity, "Required attribute 'meshname' missing"},
        MalformedCase{"generated_level_without_face_list", GeneratedLevel(""), Kind::ItemIdentity,
                      "No <lodfacelist> for submesh 0"},
        MalformedCase{"face_list_past_submeshes",
                      GeneratedLevel("<lodfacelist submeshindex='1' numfaces='0'/>"), Kind::ItemIdentity,
                      "'submeshindex' is 1, past the 1 submeshes"},
        MalformedCase{"face_list_short",
                      GeneratedLevel("<lodfacelist submeshindex='0' numfaces='2'><face v1='0' v2='1' v3='2'/></lodfacelist>"),
                      Kind::ItemIdentity, "Only 1 faces of numfaces 2"},
        MalformedCase{"face_list_index_past_vertices",
                      GeneratedLevel("<lodfacelist submeshindex='0' numfaces='1'><face v1='0' v2='1' v3='7'/></lodfacelist>"),
                      Kind::ItemIdentity, "Face index 7 is past the 3 vertices of submesh 0"},
        MalformedCase{"pose_without_target", Triangle("<poses><pose/></poses>"), Kind::ItemIdentity,
                      "Required attribute 'target' missing on pose"},
        MalformedCase{"pose_without_index", Triangle("<poses><pose target='submesh'/></poses>"), Kind::ItemIdentity,
                      "Required attribute 'index' missing on pose"},
        MalformedCase{"pose_offset_past_vertices",
                      Triangle("<poses><pose target='submesh' index='0'><poseoffset index='3' x='0' y='0' z='0'/></pose></poses>"),
                      Kind::ItemIdentity, "'index' is 3, past the 3 vertices of the pose target"},
        MalformedCase{"unknown_track_type",
                      Triangle("<animations><animation name='a' length='1'><tracks><track target='submesh' index='0' "
                               "type='wobble'/></tracks></animation></animations>"),
                      Kind::ItemIdentity, "Unrecognised animation track type 'wobble'"},
        MalformedCase{"track_without_vertex_data",
                      Triangle("<animations><animation name='a' length='1'><tracks><track target='mesh' type='morph'/>"
                               "</tracks></animation></animations>"),
                      Kind::ItemIdentity,
                      "Track cannot be created for mesh since VertexData does not exist at the specified index"},
        MalformedCase{"track_in_capitals_needs_index",
                      Triangle("<animations><animation name='a' length='1'><tracks><track target='MESH' type='morph'/>"
                               "</tracks></animation></animations>"),
                      Kind::ItemIdentity, "Required attribute 'index' missing on submesh track"},
        MalformedCase{"keyframe_without_time",
                      Triangle("<animations><animation name='a' length='1'><tracks><track target='submesh' index='0' "
                               "type='morph'><keyframes><keyframe/></keyframes></track></tracks></animation></animations>"),
                      Kind::ItemIdentity, "Required attribute 'time' missing on keyframe"},
        MalformedCase{"morph_keyframe_short",
                      Triangle("<animations><animation name='a' length='1'><tracks><track target='submesh' index='0' "
                               "type='morph'><keyframes><keyframe time='0'><position x='0' y='0' z='0'/>"
                               "<position x='0' y='0' z='0'/></keyframe></keyframes></track></tracks></animation>"
                               "</animations>"),
                      Kind::ItemIdentity,
                      "Not enough 'position' elements under keyframe. Error at index 2 out of 3 vertices"},
        MalformedCase{"pose_track_past_65535_key_frames", PoseKeyFrame(Repeated("<keyframe time='0'/>", 65536)),
                      Kind::ItemIdentity,
                      "The track of submesh 0 has more than 65535 key frames, the most one track may hold "
                      "(<keyframe> at line 1)"},
        MalformedCase{"morph_track_past_65535_key_frames",
                      Triangle("<animations><animation name='a' length='1'><tracks><track target='submesh' "
                               "index='0' type='morph'><keyframes>" +
                               Repeated("<keyframe time='0'><position x='0' y='0' z='0'/><position x='0' y='0' "
                                        "z='0'/><position x='0' y='0' z='0'/></keyframe>",
                                        65536) +
                               "</keyframes></track></tracks></animation></animations>"),
                      Kind::ItemIdentity, "The track of submesh 0 has more than 65535 key frames"},
        MalformedCase{"poseref_without_index", PoseKeyFrame("<keyframe time='0'><poseref/></keyframe>"),
                      Kind::ItemIdentity, "Required attribute 'poseindex' missing on poseref"},
        MalformedCase{"poseref_past_poses",
                      Triangle("<animations><animation name='a' length='1'><tracks><track target='submesh' index='0' "
                               "type='pose'><keyframes><keyframe time='0'><poseref poseindex='0'/></keyframe></keyframes>"
                               "</track></tracks></animation></animations>"),
                      Kind::ItemIdentity, "'poseindex' is 0, past the 0 poses"}),
    [](const auto& info) { return std::string(info.param.name); });

// In a triangle strip only the first face carries three indices; each later face adds just its v1.
TEST(XmlMeshReader, StripsTakeOneIndexPerLaterFace)
{
    TempFolder folder;
    XmlMeshReader reader(folder);
    // Four faces give 3 + 1 + 1 + 1 = 6 indices. A fourth vertex at (1,1,0) is added so that index
    // 3 is valid. No material attribute is given, and the read still succeeds.
    Ogre::Mesh& mesh = reader.Read(
        "<mesh><submeshes><submesh usesharedvertices='false' operationtype='triangle_strip'><faces count='4'>"
        "<face v1='0' v2='1' v3='2'/><face v1='3'/><face v1='1'/><face v1='0'/></faces>"
        "<geometry vertexcount='4'><vertexbuffer positions='true'>" + kVertices +
        "<vertex><position x='1' y='1' z='0'/></vertex></vertexbuffer></geometry></submesh></submeshes></mesh>");
    const Ogre::SubMesh* sm = mesh.getSubMesh(0);
    EXPECT_EQ(sm->operationType, Ogre::RenderOperation::OT_TRIANGLE_STRIP);
    // ASSERT rather than EXPECT, because the six-element read below would go past the buffer if
    // the count were smaller.
    ASSERT_EQ(sm->indexData->indexCount, 6u);
    // The lock guard maps the index buffer for reading and releases it when the test body ends.
    Ogre::HardwareBufferLockGuard lock(sm->indexData->indexBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    // The buffer is read as 16-bit indices, the width whose limit the "does not fit a 16-bit index
    // buffer" cases check.
    const Ogre::uint16* indices = static_cast<const Ogre::uint16*>(lock.pData);
    // The v2 and v3 of the later faces are absent, and only their v1 values 3, 1 and 0 follow the
    // first triangle.
    EXPECT_EQ(std::vector<int>(indices, indices + 6), (std::vector<int>{0, 1, 2, 3, 1, 0}));
}

// Texture dimensions are written as the element type names 'float2' and 'float3' rather than as
// counts. The submesh has geometry but no <faces> element at all.
TEST(XmlMeshReader, TakesTheSpellingsOfTheEnginesOwnConverter)
{
    TempFolder folder;
    XmlMeshReader reader(folder);
    // Element types for the dimensions, and no <faces> in a submesh without any.
    Ogre::Mesh& mesh = reader.Read(
        "<mesh><submeshes><submesh material='M' usesharedvertices='false'><geometry vertexcount='1'>"
        "<vertexbuffer positions='true' texture_coord_dimensions_0='float2' texture_coord_dimensions_1='float3' "
        "texture_coords='2'><vertex><position x='0' y='0' z='0'/><texcoord u='1' v='2'/><texcoord u='3' v='4' w='5'/>"
        "</vertex></vertexbuffer></geometry></submesh></submeshes></mesh>");
    // Submesh 0 is the only submesh in the text.
    const Ogre::SubMesh* sm = mesh.getSubMesh(0);
    // A missing <faces> gives an empty index list rather than an error.
    EXPECT_EQ(sm->indexData->indexCount, 0u);
    // Set 0 is declared 'float2' and set 1 'float3', and the second <texcoord> carries the w that
    // 'float3' asks for.
    const Ogre::VertexDeclaration* decl = sm->vertexData->vertexDeclaration;
    // findElementBySemantic takes the set index as its second argument, so 0 and 1 pick the two
    // texture coordinate sets in the order they were declared.
    EXPECT_EQ(decl->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0)->getType(), Ogre::VET_FLOAT2);
    EXPECT_EQ(decl->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 1)->getType(), Ogre::VET_FLOAT3);
}

// The same text covers several spellings at once: 'TRUE' and 'yes' as booleans, vertices named
// <Vertex>, <v> and <w>, and colour values separated by tabs or spaces, or unreadable.
TEST(XmlMeshReader, AcceptsTheExportersSpellingsAndSharedGeometry)
{
    TempFolder folder;
    XmlMeshReader reader(folder);
    // "VERTEXBUFFER" in capitals, any name for the vertices, an empty second
    // geometry that leaves the bounds alone, and shared vertices.
    Ogre::Mesh& mesh = reader.Read(
        "<mesh><sharedgeometry vertexcount='3'><VERTEXBUFFER positions='TRUE' colours_diffuse='yes'>"
        "<Vertex><position x='-1' y='0' z='0'/><colour_diffuse value='\t1\t0\t0'/></Vertex>"
        "<v><position x='1' y='0' z='0'/><colour_diffuse value='0 1 0'/></v>"
        "<w><position x='0' y='2' z='0'/><colour_diffuse value='bad'/></w></VERTEXBUFFER></sharedgeometry>"
        "<submeshes><submesh>" + kFaces + "</submesh><submesh usesharedvertices='false'><faces count='0'/>"
        "<geometry vertexcount='0'/></submesh></submeshes>"
        "<poses><pose target='MESH'><poseoffset index='2' x='0' y='1' z='0'/></pose></poses>"
        "<animations><animation name='a' length='2'><tracks><track target='mesh' type='pose'><keyframes>"
        "<keyframe time='1'><poseref poseindex='0'/></keyframe></keyframes></track></tracks></animation></animations>"
        "</mesh>");
    // ASSERT, because every check after this line dereferences the shared vertex data.
    ASSERT_NE(mesh.sharedVertexData, nullptr);
    EXPECT_EQ(mesh.sharedVertexData->vertexCount, 3u);
    // The bounds come only from the three shared positions: x runs from -1 to 1 and y from 0 to 2.
    // The empty second submesh does not pull the minimum to the origin.
    EXPECT_EQ(mesh.getBounds().getMinimum(), Ogre::Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.getBounds().getMaximum(), Ogre::Vector3(1, 2, 0));
    // The farthest shared vertex from the origin is (0,2,0), at distance 2. (-1,0,0) and (1,0,0)
    // lie only 1 away.
    EXPECT_FLOAT_EQ(mesh.getBoundingSphereRadius(), 2.0f);
    // A vertexcount of 0 is accepted and gives the second submesh its own empty vertex data.
    EXPECT_EQ(mesh.getSubMesh(1)->vertexData->vertexCount, 0u);

    // ASSERT, because colourAt reads at this element's offset.
    const Ogre::VertexElement* diffuse = mesh.sharedVertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_DIFFUSE);
    ASSERT_NE(diffuse, nullptr);
    // Source 0 is taken as the buffer that holds the diffuse colour.
    Ogre::HardwareVertexBufferSharedPtr vbuf = mesh.sharedVertexData->vertexBufferBinding->getBuffer(0);
    Ogre::HardwareBufferLockGuard lock(vbuf, Ogre::HardwareBuffer::HBL_READ_ONLY);
    // The byte offset is the vertex number times the vertex size, plus the element's offset within
    // a vertex. For vertex 2 that is 2 * getVertexSize() + getOffset().
    auto colourAt = [&](size_t v) {
        Ogre::uint32 packed;
        // memcpy reads the four bytes without needing the address to be aligned for a uint32.
        std::memcpy(&packed, static_cast<const char*>(lock.pData) + v * vbuf->getVertexSize() + diffuse->getOffset(), 4);
        return packed;
    };
    // The packed words compared here hold alpha in the top byte, then red, green and blue.
    // '\t1\t0\t0' gives opaque red, so tabs separate components just as spaces do.
    EXPECT_EQ(colourAt(0), 0xFFFF0000u);
    EXPECT_EQ(colourAt(1), 0xFF00FF00u);
    // 'bad' is accepted as a colour and gives zero red, green and blue with full alpha, not an
    // error.
    EXPECT_EQ(colourAt(2), 0xFF000000u);

    // One pose from the text is expected.
    ASSERT_EQ(mesh.getPoseList().size(), 1u);
    // The capital 'MESH' on a pose is read as the mesh target 0. The same word on a track is
    // instead read as a submesh track ("track_in_capitals_needs_index").
    EXPECT_EQ(mesh.getPoseList()[0]->getTarget(), 0u);
    const Ogre::VertexAnimationTrack* track = mesh.getAnimation(0)->getVertexTrack(0);
    // The poseref gives no influence, and the reader stores 1.
    EXPECT_FLOAT_EQ(track->getVertexPoseKeyFrame(0)->getPoseReferences().at(0).influence, 1.0f);
}

// The lists of a long mesh are read an item at a time; the binary is the one
// the same text parsed whole gives, and the engine finds every item, also
// those named unlike their neighbours.
TEST(XmlMeshReader, EveryItemOfALongListIsReadAsTheWholeTextParses)
{
    // Every expected value below comes from the text LongListMesh writes for count items.
    TempFolder folder;
    // middle is 1500, halfway through the lists.
    const size_t count = 3000, middle = count / 2;
    const std::string text = LongListMesh(count);
    // An empty result means converting the text piece by piece and as a whole both succeeded and
    // gave the same output.
    ASSERT_EQ(ConvertInPiecesAndWhole(folder, text, "mesh"), "");

    {
        BinaryMesh mesh(folder / "pieces.mesh", folder / "read.log", {"Stone"});
        const std::vector<Ogre::Vector3> positions = testengine::Positions(mesh->sharedVertexData);
        ASSERT_EQ(positions.size(), count);
        // For middle 1500 the position is (1500, 1500 % 7 = 2, -750).
        EXPECT_EQ(positions[middle], Ogre::Vector3(float(middle), float(middle % 7), -0.5f * float(middle)));
        EXPECT_EQ(positions.back(), Ogre::Vector3(float(count - 1), float((count - 1) % 7), -0.5f * float(count - 1)));

        const Ogre::IndexData* indices = mesh->getSubMesh(0)->indexData;
        // count - 2 = 2998 faces of three indices each gives 8994 indices. All of them stay below
        // 3000, so they fit the 16-bit buffer read below.
        ASSERT_EQ(indices->indexCount, 3 * (count - 2));
        {
            Ogre::HardwareBufferLockGuard lock(indices->indexBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
            const Ogre::uint16* index = static_cast<const Ogre::uint16*>(lock.pData);
            // Face 1499 is the middle one, and it is expected to name vertices 1499, 1500 and
            // 1501.
            const size_t face = (count - 2) / 2;
            EXPECT_EQ(std::vector<int>(index + 3 * face, index + 3 * face + 3),
                      (std::vector<int>{int(face), int(face + 1), int(face + 2)}));
        }

        ASSERT_EQ(mesh->getPoseList().size(), 1u);
        const Ogre::Pose::VertexOffsetMap& offsets = mesh->getPoseList()[0]->getVertexOffsets();
        // The single pose holds one offset per vertex, so its map has count entries.
        ASSERT_EQ(offsets.size(), count);
        // The offset of vertex 1500 is (0, 1501, 0): its y is one more than the vertex number.
        EXPECT_EQ(offsets.at(middle), Ogre::Vector3(0, float(middle + 1), 0));

        const Ogre::VertexAnimationTrack* track = mesh->getAnimation("talk")->getVertexTrack(0);
        // 3000 key frames, below the 65535 that "pose_track_past_65535_key_frames" rejects.
        ASSERT_EQ(track->getNumKeyFrames(), count);
        // getKeyFrame and getVertexPoseKeyFrame take an unsigned short index, and 1500 fits within
        // it.
        EXPECT_FLOAT_EQ(track->getKeyFrame(static_cast<unsigned short>(middle))->getTime(), 0.5f);
        EXPECT_FLOAT_EQ(track->getVertexPoseKeyFrame(static_cast<unsigned short>(middle))->getPoseReferences().at(0).influence,
                        0.5f);
    }

    // The engine writes the bone assignments of a mesh with a skeleton only;
    // the reader found every one.
    XmlMeshReader reader(folder);
    // The list maps vertex numbers to assignments, so count and find look entries up by vertex.
    const Ogre::Mesh::VertexBoneAssignmentList& assignments = reader.Read(text).getBoneAssignments();
    // One assignment per vertex gives count entries.
    ASSERT_EQ(assignments.size(), count);
    // Exactly one assignment for vertex 1500 is expected.
    ASSERT_EQ(assignments.count(middle), 1u);
    // 1500 % 3 = 0, so the middle vertex is expected to name bone 0.
    EXPECT_EQ(assignments.find(middle)->second.boneIndex, middle % 3);
}

} // namespace
} // namespace Tavrel::Testing
