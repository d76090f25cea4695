// The small element shapes: attribute order and number formats, the inverse
// rotation, and user data that stays well-formed whatever it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SceneElements.h"
#include "WrittenNumbers.h"
#include "keyed_values.h"
#include "xml_test_support.h"

namespace {

using testxml::Print;

// Each test gets a fresh, detached "parent" element. The writers either add children to it or set
// attributes on it, and Print shows the result on one line, so each assertion reads as the exact
// XML produced.
class ElementWritersTest : public ::testing::Test {
protected:
    TiXmlElement parent{"parent"};
};

// AddColourElement appends after the existing "first" child and returns the element it made. The
// components are written r, g, b in argument order, and the whole value 1 prints as "1".
TEST_F(ElementWritersTest, ColourComesAfterExistingChildrenWithItsComponentsInOrder) {
    Tavrel::AddElement(&parent, "first");
    TiXmlElement* colour = Tavrel::AddColourElement(&parent, "colourAmbient", 0.5f, 0.25f, 1);
    EXPECT_EQ(parent.LastChild(), colour);
    EXPECT_EQ(Print(parent), "<parent><first /><colourAmbient r=\"0.5\" g=\"0.25\" b=\"1\" /></parent>");
}

// The expected text fixes the number format. 1e7f prints as "1e+07" and 0.000123456789f as
// "0.000123457", which is six significant digits. The triangle's largest unsigned 32-bit index is
// written in full. AddTriangleElement takes the parent last, unlike the others.
TEST_F(ElementWritersTest, ShapesWriteTheirAttributesInOrder) {
    Tavrel::AddDiffuseColourElement(&parent, 1, 0, 0.125f);
    Tavrel::AddVectorElement(&parent, "position", -1.5f, 1e7f, 0.000123456789f);
    Tavrel::AddClippingElement(&parent, 0.01f, 10);
    Tavrel::AddRayElement(&parent, 1.5f, 0, 2, 0.6f, 0.8f, 0);
    Tavrel::AddTriangleElement(0, 1, 4294967295u, &parent);
    EXPECT_EQ(Print(parent),
              "<parent>"
              "<colourDiffuse r=\"1\" g=\"0\" b=\"0.125\" />"
              "<position x=\"-1.5\" y=\"1e+07\" z=\"0.000123457\" />"
              "<clipping near=\"0.01\" far=\"10\" />"
              "<Ray originx=\"1.5\" originy=\"0\" originz=\"2\" directionx=\"0.6\" directiony=\"0.8\" directionz=\"0\" />"
              "<Tri v0=\"0\" v1=\"1\" v2=\"4294967295\" />"
              "</parent>");
}

TEST_F(ElementWritersTest, SetVectorAttributesFillsAnExistingElement) {
    TiXmlElement* element = Tavrel::AddElement(&parent, "localDirection");
    Tavrel::SetVectorAttributes(element, 0, 0, -1);
    EXPECT_EQ(Print(*element), "<localDirection x=\"0\" y=\"0\" z=\"-1\" />");
}

// The identity quaternion comes out with qw=1. (0.5, 0.5, -0.5, 0.5) comes out with x, y and z
// negated and w kept, which is the conjugate; for a unit quaternion that is the inverse.
TEST_F(ElementWritersTest, RotationIsTheInverseOfTheHostQuaternion) {
    Tavrel::AddQuaternionElement(&parent, Quat());
    Tavrel::AddQuaternionElement(&parent, Quat(0.5f, 0.5f, -0.5f, 0.5f));
    EXPECT_EQ(Print(parent),
              "<parent>"
              "<rotation qx=\"0\" qy=\"0\" qz=\"0\" qw=\"1\" />"
              "<rotation qx=\"-0.5\" qy=\"-0.5\" qz=\"0.5\" qw=\"0.5\" />"
              "</parent>");
}

TEST_F(ElementWritersTest, UserDataIsCDATAOrEscapedText) {
    Tavrel::AddUserDataElement(&parent, "a<b & c", true);
    Tavrel::AddUserDataElement(&parent, "a<b & c", false);
    EXPECT_EQ(Print(parent), "<parent><userData><![CDATA[a<b & c]]></userData><userData>a&lt;b &amp; c</userData></parent>");
}

// Texts that would end a CDATA section early: the saved document must parse,
// and its text must be the user's text byte for byte.
TEST_F(ElementWritersTest, UserDataWithSectionEndsStaysWellFormed) {
    // Each text holds "]]>" or a piece of it. "]]" and "]>" alone cannot close a section, but must
    // still come back unchanged.
    const char* texts[] = {"]]>", "a]]>b", "]]>]]>", "x]]]>y", "]]]]>>", "<![CDATA[ nested ]]>", "]]", "]>"};
    for (const char* text : texts) {
        for (bool cdata : {true, false}) {
            SCOPED_TRACE(std::string(text) + (cdata ? " as CDATA" : " as text"));
            TiXmlDocument document;
            // LinkEndChild hands the new element to the document, which deletes it.
            TiXmlElement* root = document.LinkEndChild(new TiXmlElement("scene"))->ToElement();
            Tavrel::AddUserDataElement(root, text, cdata);
            TiXmlPrinter printer;
            document.Accept(&printer);

            TiXmlDocument reread;
            // The printed document is parsed again, so a text that closed a CDATA section early
            // would show up as a parse error or as changed text.
            reread.Parse(printer.CStr());
            ASSERT_FALSE(reread.Error()) << reread.ErrorDesc() << "\n" << printer.Str();
            const TiXmlElement* userData = reread.RootElement()->FirstChildElement("userData");
            ASSERT_NE(userData, nullptr);
            EXPECT_EQ(testxml::TextOf(userData), text) << printer.Str();
        }
    }
}

}  // namespace

// Every shape with a number that is not finite is left out whole, and so is
// a setting whose text reads as one; each is noted against the node being
// written, and once per node and place.
TEST_F(ElementWritersTest, NumbersThatAreNotFiniteAreLeftOutAndNotedByNode) {
    const float inf = HUGE_VALF, nan = std::nanf("");
    // Taking the notes empties them. This first call clears anything earlier tests left, so the
    // list checked below holds only this test's notes.
    Tavrel::TakeLeftOutNumbers();
    Tavrel::KeyedValues settings;
    // t=1e39 is beyond the float range and counts as infinite, while u=3e38 fits. " nan " counts
    // despite its spaces. "info" begins like "inf" yet is kept, as the printed result shows.
    settings.Parse("q=inf\r\nr=-Infinity\r\ns= nan \r\nt=1e39\r\nu=3e38\r\nv=info\r\nw=12");
    {
        // While a NodeBeingWritten lives, notes are recorded against its name. The inner one takes
        // over until its scope ends, and then "Box 01" applies again.
        const Tavrel::NodeBeingWritten outer("Box 01");
        EXPECT_EQ(Tavrel::AddColourElement(&parent, "colourAmbient", 0.5f, nan, 1), nullptr);
        // Both positions are infinite, but "Box 01: position" appears only once in the expected
        // list: one note per node and place.
        EXPECT_EQ(Tavrel::AddVectorElement(&parent, "position", 1, 2, -inf), nullptr);
        EXPECT_EQ(Tavrel::AddVectorElement(&parent, "position", inf, 2, 3), nullptr);
        EXPECT_EQ(Tavrel::AddClippingElement(&parent, 1, inf), nullptr);
        EXPECT_EQ(Tavrel::AddRayElement(&parent, 0, 0, 0, 0, nan, 0), nullptr);
        EXPECT_EQ(Tavrel::AddQuaternionElement(&parent, Quat(0, 0, nan, 1)), nullptr);
        {
            const Tavrel::NodeBeingWritten inner("Leaf.2");
            // A rejected attribute is noted as the element's value followed by the attribute name,
            // here "parent width".
            Tavrel::SetNumberAttribute(&parent, "width", -inf);
            for (const char* key : {"q", "r", "s", "t", "u", "v", "w"}) Tavrel::CopySetting(&parent, key, settings, key);
        }
        // None of x, y or z is set when one component is NaN. The note names only the element,
        // "parent".
        Tavrel::SetVectorAttributes(&parent, 1, nan, 2);
    }
    // No node is being written here, so the note has an empty node name: ": parent height".
    Tavrel::SetNumberAttribute(&parent, "height", nan);
    EXPECT_EQ(Print(parent), "<parent u=\"3e38\" v=\"info\" w=\"12\" />");
    std::vector<std::string> noted;
    for (const Tavrel::LeftOutNumber& n : Tavrel::TakeLeftOutNumbers()) noted.push_back(n.node.str() + ": " + n.where.str());
    EXPECT_EQ(noted, (std::vector<std::string>{"Box 01: colourAmbient", "Box 01: position", "Box 01: clipping",
                                               "Box 01: Ray", "Box 01: rotation", "Leaf.2: parent width",
                                               "Leaf.2: parent q", "Leaf.2: parent r", "Leaf.2: parent s",
                                               "Leaf.2: parent t", "Box 01: parent", ": parent height"}));
    // A second take right after the first returns nothing.
    EXPECT_TRUE(Tavrel::TakeLeftOutNumbers().empty());
}
