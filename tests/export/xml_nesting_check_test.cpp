// The look at a text's nesting before it is parsed: it counts what the
// parser would descend into, and nothing that only looks like a tag.

#include "XmlNestingCheck.h"

#include "LongListTexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Tavrel::Testing {
namespace {

// Elements nested depth deep, with inside between the innermost tags.
std::string Nested(size_t depth, const std::string& inside = "")
{
    return Repeated("<a x='1'>", depth) + inside + Repeated("</a>", depth);
}

struct NestingCase
{
    const char* name;
    std::string text;
    // Empty when the file may be parsed.
    std::string refusal;
};

void PrintTo(const NestingCase& c, std::ostream* os)
{
    *os << c.name;
}

class XmlNesting : public ::testing::TestWithParam<NestingCase>
{
};

TEST_P(XmlNesting, RefusesOnlyWhatIsNestedTooDeep)
{
    const std::optional<std::string> refusal = ExcessiveXmlNesting(GetParam().text, 4);
    if (GetParam().refusal.empty())
        EXPECT_EQ(refusal, std::nullopt);
    else
        EXPECT_EQ(refusal.value_or("(none)"), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlNesting,
    ::testing::Values(
        NestingCase{"at_the_limit", Nested(4), ""},
        NestingCase{"one_past_the_limit", "<?xml version='1.0'?>\n<a>\n" + Nested(4) + "</a>",
                    "its elements are nested deeper than 4 levels at line 3"},
        NestingCase{"many_siblings", "<a>" + Repeated("<b><c/></b>\n", 1000) + "</a>", ""},
        NestingCase{"empty_elements_with_blanks", Nested(3, Repeated("<b  x='1' />\n", 10) + "<b/>"), ""},
        NestingCase{"tags_in_a_comment", Nested(3, "<!-- <b><b><b> -- > -->"), ""},
        NestingCase{"tags_in_character_data", Nested(3, "<![CDATA[<b><b>]]]><b/>"), ""},
        NestingCase{"tags_in_attribute_values", Nested(3, "<b v=\"<b>\" w='>'><c/></b>"),
                    "its elements are nested deeper than 4 levels at line 1"},
        NestingCase{"declaration_and_instruction", "<!DOCTYPE mesh><?pi <b><b>?>" + Nested(4), ""},
        NestingCase{"deep_after_a_comment", "<!-- x -->\n\n" + Nested(5),
                    "its elements are nested deeper than 4 levels at line 3"},
        // Long runs of text and of a value, which are skipped at once.
        NestingCase{"deep_after_long_text", "<a>" + std::string(70000, '\n') + Nested(4) + "</a>",
                    "its elements are nested deeper than 4 levels at line 70001"},
        NestingCase{"tags_in_a_long_value", Nested(3, "<b v='" + std::string(70000, 'x') + "<b><b>'/>"), ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tavrel::Testing
