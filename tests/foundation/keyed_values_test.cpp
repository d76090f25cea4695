/*
 * Tests the line parser behind KeyedValues. It covers how one line is recognised as key=value,
 * where a line ends, and how KeyedValues collects entries with their line numbers and answers
 * lookups without case. It also covers the helpers for prefixed keys, marker-delimited text and
 * writing lines back.
 */
#include <gtest/gtest.h>

#include "keyed_values.h"
#include "settings_lines.h"

using namespace Tavrel;

// A setting must start with a character that is not blank or #, and needs a non-empty key before
// the first '='. Key and value are trimmed, and only text up to the line end counts. A rejected
// line leaves key and value untouched, and next is set in every case.
TEST(SettingsLineTest, RecognisesAndSplitsOneLine) {
    struct Case {
        const char* line;
        bool isSetting;
        const char* key;
        const char* value;
    } cases[] = {
        {"key=value", true, "key", "value"},
        {" key=value", false, "", ""},
        {"\tkey=value", false, "", ""},
        {"#key=value", false, "", ""},
        {"=value", false, "", ""},
        {"no equals sign", false, "", ""},
        {"", false, "", ""},
        {"key=", true, "key", ""},
        {"a b = c = d  ", true, "a b", "c = d"},
        {"key=value\r\nnext=1", true, "key", "value"},
        {"key\r\n=value", false, "", ""},
        {"exportMesh Box01=false", true, "exportMesh Box01", "false"},
    };
    for (const Case& c : cases) {
        CStr key("untouched"), value("untouched");
        int next = -1;
        EXPECT_EQ(ParseKeyValueLine(c.line, 0, next, key, value, false), c.isSetting) << c.line;
        EXPECT_EQ(key, c.isSetting ? c.key : "untouched") << c.line;
        EXPECT_EQ(value, c.isSetting ? c.value : "untouched") << c.line;
        EXPECT_GE(next, 0) << c.line;
    }
}

// A \r\n pair, and even \r\r\n, counts as one line end. With the last argument true, the following
// empty lines are consumed too: a\n\nb gives 2 without it and 3 with it.
TEST(SettingsLineTest, EachLineEndEndsOneLine) {
    struct Case {
        const char* text;
        int next;  // after the first line, line ends consumed one at a time
        int nextAll;
    } cases[] = {
        {"a\r\nb", 3, 3}, {"a\nb", 2, 2}, {"a\rb", 2, 2}, {"a\r\r\nb", 4, 4}, {"a\n\nb", 2, 3}, {"a", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkipToNextLine(0, c.text, false), c.next) << c.text;
        EXPECT_EQ(SkipToNextLine(0, c.text, true), c.nextAll) << c.text;
    }
    // A line end at the very end yields a final empty line, and an empty text is one empty line.
    EXPECT_EQ(SplitLines("a\rb\r\r\nc\n\nd\r\n"), (StringList{"a", "b", "c", "", "d", ""}));
    EXPECT_EQ(SplitLines(""), StringList{""});
}

TEST(KeyedValuesTest, LineNumbersCountEveryPhysicalLine) {
    // The lines are 0 x=1, 1 empty, 2 comment, 3 indented, 4 y=2 after a lone \r, 5 empty and 6
    // z=3. Skipped lines still count.
    const KeyedValues values("x=1\r\n\r\n# c\r\n  indented=1\ry=2\n\nz=3");
    ASSERT_EQ(values.entries.size(), 3u);
    EXPECT_EQ(values.entries[0].line, 0);
    EXPECT_EQ(values.entries[1].key, "y");
    EXPECT_EQ(values.entries[1].line, 4);
    EXPECT_EQ(values.entries[2].line, 6);
}

// Duplicate keys are matched without case. The value is the later one, but the key's spelling and
// line number come from the first.
TEST(KeyedValuesTest, LaterValueReplacesButFirstSpellingAndLineStay) {
    const KeyedValues values("Key=1\r\nkey=2");
    ASSERT_EQ(values.entries.size(), 1u);
    EXPECT_EQ(values.entries[0].key, "Key");
    EXPECT_EQ(values.entries[0].lowerKey, "key");
    EXPECT_EQ(values.entries[0].value, "2");
    EXPECT_EQ(values.entries[0].line, 0);
}

TEST(KeyedValuesTest, LookupsIgnoreCaseAndKeepTheDefaultWhenAbsent) {
    const KeyedValues values("exportMeshes=false\r\nempty=\r\nlast=runs to the end");
    CStr value("default");
    EXPECT_TRUE(values.Get("EXPORTMESHES", value));
    EXPECT_EQ(value, "false");
    value = "default";
    EXPECT_FALSE(values.Get("missing", value));
    EXPECT_EQ(value, "default");
    EXPECT_TRUE(values.Has("Empty"));
    EXPECT_TRUE(values.Get("empty", value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(values.Get("last", value));
    EXPECT_EQ(value, "runs to the end");
}

// The prefix ends at the first white space, and the rest up to '=' is the key. No space, a blank
// key or no '=' makes the parse fail.
TEST(SettingsLineTest, PrefixedEntriesSplitAtTheFirstWhiteSpace) {
    CStr key, value, prefix;
    ASSERT_TRUE(ParsePrefixedKeyValue("exportBoneTree Bip01 Spine=false\r\n", key, value, &prefix));
    EXPECT_EQ(prefix, "exportBoneTree");
    EXPECT_EQ(key, "Bip01 Spine");
    EXPECT_EQ(value, "false");
    for (const char* text : {"exportMeshBox01=false", "exportMesh ", "exportMesh  =x", "exportMesh Box01"})
        EXPECT_FALSE(ParsePrefixedKeyValue(text, key, value)) << text;
}

// The first UD is inside the userDataMarker line, so the text lies between the second and third
// markers, trimmed of surrounding blanks. With no third marker, or with an empty marker, the
// result is left untouched.
TEST(SettingsLineTest, TextBetweenTheSecondAndThirdMarker) {
    const CStr text("userDataMarker=UD\r\nUD\r\n  free\r\ntext \r\nUD\r\n");
    CStr result("untouched");
    ASSERT_TRUE(GetTextBetweenMarkers("UD", text, result));
    EXPECT_EQ(result, "free\r\ntext");
    result = "untouched";
    EXPECT_FALSE(GetTextBetweenMarkers("UD", "userDataMarker=UD\r\nUD\r\nfree", result));
    EXPECT_FALSE(GetTextBetweenMarkers("", text, result));
    EXPECT_EQ(result, "untouched");
}

// Each helper ends its line with the given line end. The note-track helper puts the index right
// after noteTrackName.
TEST(SettingsLineTest, AppendedLines) {
    CStr out;
    AppendKeyValueLine(out, "type", "entity", "\r\n");
    AppendPrefixedKeyValueLine(out, "exportMesh", "Box01", "false", "\r\n");
    AppendNoteTrackNameLine(out, 3, "Footsteps", "\n");
    EXPECT_EQ(out, "type=entity\r\nexportMesh Box01=false\r\nnoteTrackName3=Footsteps\n");
}
