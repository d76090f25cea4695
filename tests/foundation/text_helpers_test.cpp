/*
 * Tests the text helpers: parsing booleans, integers, floats and three-part vectors from text,
 * writing numbers in their stored form, comparing while ignoring ASCII case, trimming, splitting
 * and joining string lists, and keeping only distinct floats. Most tests walk a table of cases and
 * stream the input text with each expectation, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "distinct_values.h"
#include "string_list.h"
#include "text_helpers.h"

using namespace Tavrel;

TEST(TextHelpersTest, ParseBoolIsFalseOnlyForTheThreeWordsAndTheEmptyText) {
    // Only these exact texts are false: no trimming and no prefix match, so " false", "n", "00"
    // and "off" are all true.
    for (const char* text : {"", "false", "FALSE", "No", "no", "0"}) EXPECT_FALSE(ParseBool(text)) << text;
    for (const char* text : {"true", "1", "yes", "on", "00", " false", "n", "off"}) EXPECT_TRUE(ParseBool(text)) << text;
}

TEST(TextHelpersTest, StoredNumberAndVectorForms) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1.0f, "1"}, {0.5f, "0.5"}, {500.0f, "500"}, {-0.25f, "-0.25"},
                 {123456.0f, "123456"}, {1234567.0f, "1.23457e+06"}, {0.1f, "0.1"}, {0.0f, "0"}};
    // Six significant digits decide the notation: 123456 fits and stays fixed, while 1234567 needs
    // seven and becomes "1.23457e+06".
    for (const Case& c : cases) EXPECT_EQ(FloatToString(c.value), c.text) << c.text;
    EXPECT_EQ(Vector3ToString(0.5f, 1.0f, 0.0f), "0.5,1,0");
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(UIntToString(4000000000u), "4000000000");
}

// The stored number form is what a classic-locale stream writes with its
// default six significant digits; it is built without one, and must give
// the same text for every float: a stride over all bit patterns, values of
// the kind a scene holds, and the edges of each notation.
TEST(TextHelpersTest, StoredNumberFormIsTheClassicStreamText) {
    const auto streamText = [](float value) {
        std::ostringstream out;
        // The classic locale keeps '.' as the decimal point whatever the global locale is, so the
        // reference text does not depend on the machine.
        out.imbue(std::locale::classic());
        out << value;
        return out.str();
    };
    std::vector<float> values = {0.0f, -0.0f, 1e-4f, 9.99999e-5f, 0.0001f, 999999.0f, 999999.5f, 1e6f,
                                 FLT_MIN, -FLT_MIN, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, FLT_EPSILON,
                                 HUGE_VALF, -HUGE_VALF, std::nanf(""), -std::nanf("")};
    for (std::uint32_t i = 0; i < 1000000; ++i) {
        // A stride of 4295 spreads a million samples over the 32-bit patterns, reaching NaNs,
        // infinities and subnormals. Near the end the unsigned product wraps modulo 2^32.
        std::uint32_t bits = i * 4295u;
        float value;
        // memcpy reinterprets the bits as a float without breaking aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        // Every fourth step also adds scene-like values: i / 4800 spans about 0 to 208, and the
        // second spans -500 to 500 in steps of 0.004.
        if (i % 4 == 0) {
            values.push_back(static_cast<float>(i) / 4800.0f);
            values.push_back((static_cast<float>(i) - 500000.0f) * 0.001f);
        }
    }
    size_t differences = 0;
    for (float value : values) {
        const std::string expected = streamText(value);
        // Only the first ten mismatches are reported, which keeps a systematic fault from flooding
        // the log. The final check still counts every mismatch.
        if (FloatToString(value).str() != expected && ++differences <= 10)
            ADD_FAILURE() << expected << " written as " << FloatToString(value).str();
    }
    EXPECT_EQ(differences, 0u);
}

TEST(TextHelpersTest, ParseVector3NeedsTwoDistinctCommas) {
    struct Case {
        const char* text;
        float x, y, z;
    } cases[] = {
        {"1, 2, 3", 1, 2, 3}, {" 0.5,1,0 ", 0.5f, 1, 0}, {"1,2", 0, 0, 0}, {"", 0, 0, 0},
        {"black", 0, 0, 0},   {"1,2x,3", 1, 2, 3},       {"1,2,3,4", 1, 2, 4},
    };
    for (const Case& c : cases) {
        const auto v = ParseVector3(c.text);
        EXPECT_FLOAT_EQ(v[0], c.x) << c.text;
        EXPECT_FLOAT_EQ(v[1], c.y) << c.text;
        EXPECT_FLOAT_EQ(v[2], c.z) << c.text;
    }
}

TEST(TextHelpersTest, IntegersAreBaseTenAndClampedOnOverflow) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42}, {" -7", -7}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"0x10", 0}, {"010", 10},
        {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN}, {"2147483648", INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
    // Only the digits at the end are read; a text with no trailing digits gives 0.
    EXPECT_EQ(ParseTrailingNumber("noteTrackName12"), 12);
    EXPECT_EQ(ParseTrailingNumber("noteTrackName"), 0);
    EXPECT_EQ(ParseTrailingNumber("37"), 37);
    EXPECT_EQ(ParseTrailingNumber("noteTrackName99999999999999"), INT_MAX);
}

TEST(TextHelpersTest, FloatsBeyondTheRangeBecomeInfinite) {
    // Text after the number is ignored, and 1e300 lies outside the float range, so it gives
    // ±HUGE_VALF.
    EXPECT_FLOAT_EQ(ParseFloat("2.5e1m"), 25.0f);
    EXPECT_EQ(ParseFloat("1e300"), HUGE_VALF);
    EXPECT_EQ(ParseFloat("-1e300"), -HUGE_VALF);
}

TEST(TextHelpersTest, ComparisonsIgnoreCaseOfAsciiLetters) {
    EXPECT_TRUE(EqualsNoCase(CStr("ExportMeshes"), "EXPORTMESHES"));
    EXPECT_FALSE(EqualsNoCase(CStr("exportMesh"), "exportMeshes"));
    EXPECT_FALSE(EqualsNoCase(CStr("exportMeshes"), "exportMesh"));
    // The prefix comes first and the text second; a prefix longer than the text never matches.
    EXPECT_TRUE(StartsWithNoCase("exportMesh", "EXPORTMESH Box01"));
    EXPECT_TRUE(StartsWithNoCase("", "anything"));
    EXPECT_FALSE(StartsWithNoCase("exportMesh", "export"));
    // The result is the index of the match, or -1 when there is none.
    EXPECT_EQ(FindCharNoCase('y', "xZY"), 2);
    EXPECT_EQ(FindCharNoCase('Q', "xyz"), -1);
}

TEST(TextHelpersTest, TrimRemovesEveryKindOfWhiteSpace) {
    CStr text(" \t\r\n\v\fa b\f\v\n\r\t ");
    Trim(text);
    EXPECT_EQ(text, "a b");
    CStr blank(" \t ");
    Trim(blank);
    EXPECT_EQ(blank, "");
}

TEST(StringListTest, SplitKeepsEmptyPartsAndCountsDelimiters) {
    struct Case {
        const char* text;
        int delimiters;
        StringList parts;
    } cases[] = {
        {"a,,b", 2, {"a", "", "b"}}, {"a,", 1, {"a", ""}}, {",a", 1, {"", "a"}}, {"", 0, {""}}, {"abc", 0, {"abc"}},
    };
    for (const Case& c : cases) {
        // The list starts non-empty, so the test shows that SplitString replaces the contents
        // rather than appending to them.
        StringList list{"stale"};
        EXPECT_EQ(SplitString(list, c.text, ','), c.delimiters) << c.text;
        EXPECT_EQ(list, c.parts) << c.text;
    }
}

TEST(StringListTest, JoinFindEraseAndDropTrailingEmpty) {
    StringList list{"a", "b", "c", "b"};
    EXPECT_EQ(JoinStrings(list, "+"), "a+b+c+b");
    // The last two arguments are a start and a count, as the JoinLines row confirms. A count past
    // the end stops at the end, and a count of 0 gives the empty text.
    EXPECT_EQ(JoinRange(list, "+", 1, 2), "b+c");
    EXPECT_EQ(JoinRange(list, "+", 2, 100), "c+b");
    EXPECT_EQ(JoinRange(list, "+", 1, 0), "");
    EXPECT_EQ(JoinLines(list, 0, 2), "a\r\nb");
    EXPECT_EQ(JoinStrings({}, "+"), "");
    // The search begins at the given index and matches case exactly.
    EXPECT_EQ(FindInList(0, list, "b"), 1);
    EXPECT_EQ(FindInList(2, list, "b"), 3);
    EXPECT_EQ(FindInList(0, list, "B"), -1);
    EraseAt(1, list);
    // An index past the end leaves the list unchanged.
    EraseAt(9, list);
    EXPECT_EQ(list, (StringList{"a", "c", "b"}));
    StringList trailing{"a", "", "b", "", ""};
    DropTrailingEmpty(trailing);
    EXPECT_EQ(trailing, (StringList{"a", "", "b"}));
}

TEST(DistinctValuesTest, ValuesWithinTheToleranceCountOnce) {
    DistinctValues distinct;
    distinct.tolerance = 0.001f;
    EXPECT_TRUE(distinct.Add(1.0f));
    // 1.0005 lies within 0.001 of 1.0, so Add returns false and stores nothing. 1.002 is 0.002
    // away, so it is kept.
    EXPECT_FALSE(distinct.Add(1.0005f));
    EXPECT_TRUE(distinct.Add(1.002f));
    ASSERT_EQ(distinct.values.Count(), 2);
    EXPECT_FLOAT_EQ(distinct.values[0], 1.0f);
    EXPECT_FLOAT_EQ(distinct.values[1], 1.002f);
}
