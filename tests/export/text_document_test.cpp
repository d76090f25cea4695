// Mesh and skeleton texts read with their long lists in pieces: the readers
// see every element, attribute, count and line that a parse of the whole
// text gives, and a text that is no XML is refused with the parser's own
// error wherever its fault lies.

#include "ConversionTestSupport.h"
#include "LongListTexts.h"
#include "ReplacedText.h"
#include "TextDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tavrel::Testing {
namespace {

// The element and everything below it as a reader sees it: name, line,
// attributes and number of children, one element a line; then, for each
// name among the children, the children that a reader looking for the first
// of that name visits.
void Describe(TiXmlElement& element, int depth, std::string& out)
{
    // Each depth level indents two more blanks, so the text shows nesting. For example, a face
    // under faces, submesh, submeshes and mesh is at depth 4 and gets eight blanks. Because
    // nesting is in the text, two documents compare equal only if their trees have the same shape.
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    // The line of each element is part of the description. A piecewise reader that loses count of
    // line ends therefore fails the comparison with the whole parse, even when names and
    // attributes agree.
    out += indent + element.Value() + " @" + std::to_string(LineOf(element));
    // Attributes are written in the order the document keeps them. A reader that drops, reorders
    // or re-decodes a value, such as a character reference, produces a different line.
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        out += std::string(" ") + a->Name() + "=" + a->Value();
    // The bracketed count comes from CountChildElements, not from the walk below. Both must agree
    // with the whole parse. The faces list of kMesh, for example, ends its line with "count=2
    // [2]".
    out += " [" + std::to_string(CountChildElements(element)) + "]\n";
    // The child names are kept once each, in the order they first appear. The std::find check
    // drops repeats.
    std::vector<std::string> names;
    // A null name visits every child element. Each child is described in full before the next, so
    // the output is depth-first and follows document order.
    ForEachChildElement(element, nullptr, [&](TiXmlElement& child) {
        if (std::find(names.begin(), names.end(), child.ValueStr()) == names.end())
            names.push_back(child.ValueStr());
        Describe(child, depth + 1, out);
    });
    // A second pass is made for each distinct name, with that name as the filter. The visited
    // children are recorded on one "from" line, so the comparison covers which children a named
    // lookup reaches, not only the full walk.
    for (const std::string& first : names) {
        out += indent + "from " + first + ":";
        ForEachChildElement(element, first.c_str(), [&](TiXmlElement& child) { out += " " + child.ValueStr(); });
        out += "\n";
    }
}

// A document without a root element yields an empty string.
std::string Describe(TiXmlDocument& document)
{
    std::string out;
    if (TiXmlElement* root = document.RootElement())
        Describe(*root, 0, out);
    return out;
}

// Whether any element of the document's outline has its items in pieces.
bool ReadInPieces(const TiXmlNode& node)
{
    // A non-null ListOf marks an element whose items are read in pieces. The search returns at the
    // first such element, so one list anywhere in the tree is enough.
    if (const TiXmlElement* element = node.ToElement(); element && TextDocument::ListOf(*element))
        return true;
    // All child nodes are walked, not only elements. Comments and text simply recurse and find
    // nothing.
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling())
        if (ReadInPieces(*child))
            return true;
    return false;
}

// The text parsed whole, with locations, as the reference.
struct WholeText
{
    // The reference is a plain TiXmlDocument loaded from the same file the TextDocument reads.
    explicit WholeText(const std::string& path) : document(path)
    {
        // The tab size is set before loading, because it affects the columns the parser counts.
        // The fault tests compare ErrorCol, and kMesh is indented with tabs.
        document.SetTabSize(4);
        // The load result is kept rather than asserted here. Valid texts require true; the fault
        // cases require false.
        loaded = document.LoadFile();
    }
    TiXmlDocument document;
    bool loaded;
};

struct TextCase
{
    const char* name;
    std::string text;
    // Whether the outline can follow the text; otherwise it is parsed whole.
    bool inPieces;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

// Two vertices, two faces and one bone assignment, indented with tabs. The cases edit it with
// Replaced, so each search string must match a substring exactly.
const char* const kMesh = "<mesh>\n"
                          "\t<sharedgeometry vertexcount=\"2\">\n"
                          "\t\t<vertexbuffer positions=\"true\" normals=\"true\" texture_coords=\"1\">\n"
                          "\t\t\t<vertex>\n"
                          "\t\t\t\t<position x=\"0\" y=\"1\" z=\"2\" />\n"
                          "\t\t\t\t<normal x=\"0\" y=\"0\" z=\"1\" />\n"
                          "\t\t\t\t<texcoord u=\"0.5\" v=\"0.25\" />\n"
                          "\t\t\t</vertex>\n"
                          "\t\t\t<vertex>\n"
                          "\t\t\t\t<position x=\"3\" y=\"4\" z=\"5\" />\n"
                          "\t\t\t\t<normal x=\"0\" y=\"1\" z=\"0\" />\n"
                          "\t\t\t\t<texcoord u=\"1\" v=\"0\" />\n"
                          "\t\t\t</vertex>\n"
                          "\t\t</vertexbuffer>\n"
                          "\t</sharedgeometry>\n"
                          "\t<submeshes>\n"
                          "\t\t<submesh material=\"Stone\" usesharedvertices=\"true\">\n"
                          "\t\t\t<faces count=\"2\">\n"
                          "\t\t\t\t<face v1=\"0\" v2=\"1\" v3=\"0\" />\n"
                          "\t\t\t\t<face v1=\"1\" v2=\"0\" v3=\"1\" />\n"
                          "\t\t\t</faces>\n"
                          "\t\t</submesh>\n"
                          "\t</submeshes>\n"
                          "\t<skeletonlink name=\"Walker.skeleton\" />\n"
                          "\t<boneassignments>\n"
                          "\t\t<vertexboneassignment vertexindex=\"0\" boneindex=\"1\" weight=\"1\" />\n"
                          "\t</boneassignments>\n"
                          "</mesh>\n";

// Indented with blanks. The second keyframe is written on a single line, and several cases edit
// that exact line.
const char* const kSkeleton = "<skeleton>\n"
                              "  <bones>\n"
                              "    <bone id=\"0\" name=\"Hip\">\n"
                              "      <position x=\"0\" y=\"1\" z=\"0\" />\n"
                              "      <rotation angle=\"0\"><axis x=\"1\" y=\"0\" z=\"0\" /></rotation>\n"
                              "    </bone>\n"
                              "  </bones>\n"
                              "  <animations>\n"
                              "    <animation name=\"walk\" length=\"2\">\n"
                              "      <tracks>\n"
                              "        <track bone=\"Hip\">\n"
                              "          <keyframes>\n"
                              "            <keyframe time=\"0\">\n"
                              "              <translate x=\"0\" y=\"0\" z=\"0\" />\n"
                              "              <rotate angle=\"0.5\"><axis x=\"0\" y=\"1\" z=\"0\" /></rotate>\n"
                              "            </keyframe>\n"
                              "            <keyframe time=\"2\"><translate x=\"1\" y=\"0\" z=\"0\" /></keyframe>\n"
                              "          </keyframes>\n"
                              "        </track>\n"
                              "      </tracks>\n"
                              "    </animation>\n"
                              "  </animations>\n"
                              "</skeleton>\n";

using testsupport::Replaced;

class TextInPieces : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextInPieces, ReadsAsTheWholeTextParses)
{
    const TextCase& c = GetParam();
    TempFolder folder;
    WriteFile(folder / "in.xml", c.text);
    // The reference is asserted to load, so this test covers only texts the parser accepts.
    WholeText whole(folder / "in.xml");
    ASSERT_TRUE(whole.loaded) << whole.document.ErrorDesc();

    TextDocument document(folder / "in.xml");
    ASSERT_TRUE(document.Load()) << document.ErrorDesc();
    // The check runs right after Load, so it tests the decision made from the outline, not one
    // changed by reading.
    EXPECT_EQ(ReadInPieces(document), c.inPieces);
    // Describe visits every list, so every item read in pieces is compared with the whole parse.
    EXPECT_EQ(Describe(document), Describe(whole.document));
    // Once Describe has gone through the lists, reading whatever is still unread must not throw
    // for a valid text.
    EXPECT_NO_THROW(document.ReadUnreadLists());
}

// The line-end variants exercise line counting with CR LF, lone CR and mixtures. The later cases
// put quotes, brackets, comments, references and list names where a reader scanning for tags could
// be misled.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextInPieces,
    ::testing::Values(
        TextCase{"mesh", kMesh, true},
        TextCase{"skeleton", kSkeleton, true},
        TextCase{"windows_line_ends", Replaced(kMesh, "\n", "\r\n"), true},
        TextCase{"old_mac_line_ends", Replaced(kSkeleton, "\n", "\r"), true},
        TextCase{"mixed_line_ends", Replaced(Replaced(kMesh, "\t\t\t\t<", "\r\r\n<"), "/>\n", "/>\r"), true},
        TextCase{"comments_between_and_in_items",
                 Replaced(kMesh, "\t\t\t\t<face v1=\"1\"",
                          "<!-- a <face/> that is none -->\n<!--\n\n-->\t<face\n  v1=\"1\"\n  note='<>'"),
                 true},
        TextCase{"declaration_mark_and_references",
                 "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                     Replaced(kMesh, "v3=\"0\"", "v3=\"0\" note=\"&#xE9;&amp;&lt;\""),
                 true},
        TextCase{"legacy_encoding",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + Replaced(kMesh, "v3=\"0\"", "v3=\"0\" note=\"&#233;\xE9\""),
                 true},
        TextCase{"quotes_and_brackets_in_values",
                 Replaced(kSkeleton, "time=\"2\"", "time=\"2\" a='x\">' b=\"y'/>\""), true},
        TextCase{"blanks_in_tags", Replaced(Replaced(kMesh, "</faces>", "</faces  >"), "<face v1", "<face   v1"), true},
        TextCase{"list_names_inside_items",
                 Replaced(kSkeleton, "<translate x=\"1\"", "<keyframes><keyframe/></keyframes><translate x=\"1\""), true},
        TextCase{"empty_and_closed_lists",
                 "<mesh><submeshes><submesh><faces count='0'/></submesh><submesh><faces count='0'>\n<!-- none -->\n"
                 "</faces></submesh></submeshes></mesh>",
                 false},
        TextCase{"names_in_other_cases", Replaced(kMesh, "vertexbuffer", "VertexBuffer"), true},
        // Every item of a long list, also one named unlike its neighbours
        // and one before the first of the name a reader looks for.
        TextCase{"long_lists_of_a_mesh", LongListMesh(1000), true},
        TextCase{"long_list_of_a_skeleton", LongListSkeleton(1000), true},
        TextCase{"items_named_otherwise",
                 Replaced(Replaced(kSkeleton, "<keyframe time=\"2\"><translate x=\"1\" y=\"0\" z=\"0\" /></keyframe>",
                                   "<KeyFrame time=\"2\"><translate x=\"1\" y=\"0\" z=\"0\" /></KeyFrame>"),
                          "<keyframe time=\"0\">", "<note/><keyframe time=\"0\">"),
                 true},
        // What the outline does not follow is parsed whole.
        TextCase{"text_between_items", Replaced(kMesh, "\t\t\t\t<face v1=\"1\"", "stray text <face v1=\"1\""), false},
        TextCase{"character_data_in_an_item",
                 Replaced(kSkeleton, "<keyframe time=\"2\">", "<keyframe time=\"2\"><![CDATA[<b>]]>"), false},
        TextCase{"instruction_in_the_text", "<?tool run?>\n" + std::string(kSkeleton), false},
        TextCase{"document_type", "<!DOCTYPE mesh>\n" + std::string(kMesh), false}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase
{
    const char* name;
    std::string text;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaultInPieces : public ::testing::TestWithParam<FaultCase>
{
};

// Wherever the fault lies, in the outline or in an item found only as it is
// read, the text is refused with the parser's error for the whole text.
TEST_P(FaultInPieces, IsTheWholeTextsError)
{
    // The same file goes to both the reference parser and the TextDocument, so their errors can be
    // compared exactly.
    const FaultCase& c = GetParam();
    TempFolder folder;
    WriteFile(folder / "in.xml", c.text);
    WholeText whole(folder / "in.xml");
    // Each fault case must be refused by the plain parser; otherwise there is no reference error
    // to compare.
    ASSERT_FALSE(whole.loaded);

    TextDocument document(folder / "in.xml");
    std::string error;
    int row = 0, column = 0;
    // A fault in the outline makes Load fail. A fault inside an item shows up only as
    // UnreadableText while Describe reads the lists. Both paths must report the same message, row
    // and column as the whole parse.
    if (!document.Load()) {
        error = document.ErrorDesc();
        row = document.ErrorRow();
        column = document.ErrorCol();
    } else {
        try {
            Describe(document);
            ADD_FAILURE() << "read without an error";
        } catch (const UnreadableText& e) {
            error = e.what();
            row = e.row;
            column = e.column;
        }
    }
    // All three are compared, so the piecewise reader must count rows and columns, including tab
    // widths, exactly as the parser does.
    EXPECT_EQ(error, whole.document.ErrorDesc());
    EXPECT_EQ(row, whole.document.ErrorRow());
    EXPECT_EQ(column, whole.document.ErrorCol());
}

// The cases place the fault in an item, across an item, at a list's end or after the root. This
// covers the outline and the pieces alike.
INSTANTIATE_TEST_SUITE_P(
    Texts, FaultInPieces,
    ::testing::Values(
        FaultCase{"attribute_without_value", Replaced(kMesh, "<face v1=\"1\"", "<face v1 ")},
        FaultCase{"attribute_twice", Replaced(kSkeleton, "<keyframe time=\"2\">", "<keyframe time=\"2\" time=\"3\">")},
        FaultCase{"wrong_end_tag_in_an_item", Replaced(kMesh, "<normal x=\"0\" y=\"1\" z=\"0\" />", "<normal></tangent>")},
        FaultCase{"item_left_open", Replaced(kMesh, "<face v1=\"0\" v2=\"1\" v3=\"0\" />", "<face v1=\"0\">")},
        FaultCase{"quote_left_open", Replaced(kSkeleton, "time=\"2\"", "time=\"2")},
        FaultCase{"list_left_open", Replaced(kMesh, "</boneassignments>", "")},
        FaultCase{"fault_after_the_lists", std::string(kMesh) + "<mesh"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextInPieces, AListNoReaderWentThroughIsStillParsed)
{
    TempFolder folder;
    // The fault is inside a face, so the outline still loads.
    WriteFile(folder / "in.xml", Replaced(kMesh, "<face v1=\"1\"", "<face v1 "));
    TextDocument document(folder / "in.xml");
    ASSERT_TRUE(document.Load());
    // ReadUnreadLists goes through the lists no reader asked for, finds the bad face and throws. A
    // successful Load alone does not vouch for every item.
    EXPECT_THROW(document.ReadUnreadLists(), UnreadableText);
}

TEST(TextInPieces, ATextNestedTooDeepIsRefusedBeforeItIsParsed)
{
    TempFolder folder;
    std::string text;
    // Seventy nested "a" elements, all on the second line and never closed.
    for (int i = 0; i < 70; ++i)
        text += "<a>";
    WriteFile(folder / "in.xml", "<mesh>\n" + text);
    TextDocument document(folder / "in.xml");
    // Load fails for nesting deeper than 64 levels. TooDeep gives the line where the depth was
    // exceeded.
    EXPECT_FALSE(document.Load());
    EXPECT_EQ(document.TooDeep(), "its elements are nested deeper than 64 levels at line 2");
}

TEST(TextInPieces, AFileThatCannotBeReadFailsAsTheParserDoes)
{
    TempFolder folder;
    TextDocument document(folder / "missing.xml");
    EXPECT_FALSE(document.Load());
    // A missing file reports the parser's own message.
    EXPECT_STREQ(document.ErrorDesc(), "Failed to open file");
    // TooDeep stays empty, so a depth refusal can be told apart from any other failure to load.
    EXPECT_TRUE(document.TooDeep().empty());
}

} // namespace
} // namespace Tavrel::Testing
