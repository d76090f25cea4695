/*
 * Tests the shared settings serializer by loading texts and saving them again. The marked block is
 * rewritten in the record's key order, lines the record does not read stay behind its keys, and
 * lines outside any block stay user lines above a new block. NoteTextSerializer shows a subclass
 * that reads fields through a table and reports which lines it used. ExpectRoundTrips also saves
 * each saved text a second time and requires it to come out unchanged.
 */
#include <gtest/gtest.h>

#include "object_settings.h"
#include "scene_settings.h"
#include "settings_fields.h"
#include "vocabulary.h"

using namespace Tavrel;

namespace {

template <class Serializer>
CStr Resave(const CStr& text) {
    Serializer serializer;
    serializer.LoadFromText(text);
    CStr out;
    serializer.SaveToText(out);
    return out;
}

// A record stored without markers, as note texts are.
struct NoteText {
    CStr animationName;
    CStr length;
};

class NoteTextSerializer : public SettingsSerializer {
public:
    NoteTextSerializer() : SettingsSerializer(false) {}
    NoteText settings;

protected:
    static constexpr TextField<NoteText> kFields[] = {
        {&Key::kAnimationName, &NoteText::animationName},
        {&Key::kLength, &NoteText::length},
    };
    // A key outside kFields returns false and leaves its line for the base to keep, while a read
    // key records its line number as used.
    bool ReadValue(const CStr& key, const CStr& value, int line, std::vector<int>& used) override {
        if (!ReadTextField(kFields, settings, key, value)) return false;
        used.push_back(line);
        return true;
    }
    void WriteValues(CStr& out, const CStr& lineEnd) const override {
        // out is emptied first, so only the field lines come from this call.
        out = CStr();
        WriteTextFields(kFields, settings, out, lineEnd);
    }
};

struct RoundTrip {
    const char* name;
    const char* stored;
    const char* saved;
};

template <class Serializer>
void ExpectRoundTrips(const std::vector<RoundTrip>& cases) {
    for (const RoundTrip& c : cases) {
        const CStr once = Resave<Serializer>(c.stored);
        EXPECT_EQ(once, c.saved) << c.name;
        // Saving must be stable: a second pass may not change the text again.
        EXPECT_EQ(Resave<Serializer>(once), once) << c.name << " (saved twice)";
    }
}

}  // namespace

TEST(SettingsSerializerTest, ObjectTextsRoundTripByteForByte) {
    // A lone CR, an LF or CR CR LF each end a line, and output always uses CRLF. In the lone CR
    // case, note, type=light and other are three lines; the unread ones stay above a blank line
    // and the new block.
    ExpectRoundTrips<ObjectSettingsSerializer>({
        {"empty text", "", "--Tavrel--\r\n--Tavrel--"},
        {"user line before settings", "note\r\ntype=light",
         "note\r\n\r\n--Tavrel--\r\ntype=light\r\n--Tavrel--"},
        {"block kept in place", "header\r\n--Tavrel--\r\ntype=light\r\n--Tavrel--\r\nfooter",
         "header\r\n--Tavrel--\r\ntype=light\r\n--Tavrel--\r\nfooter"},
        {"block with the plug-in's own layout",
         "myProperty=1\r\n\r\n--Tavrel--\r\ntype=entity\r\nvisibility=hidden\r\n--Tavrel--",
         "myProperty=1\r\n\r\n--Tavrel--\r\ntype=entity\r\nvisibility=hidden\r\n--Tavrel--"},
        {"keys rewritten in their stored order", "--Tavrel--\nvisibility=hidden\ntype=entity\n--Tavrel--",
         "--Tavrel--\r\ntype=entity\r\nvisibility=hidden\r\n--Tavrel--"},
        {"what the record does not read stays in the block, after the record's keys",
         "--Tavrel--\r\ngraphicsType=terrain\r\ntype=light\r\n# note\r\n\r\n  indented=1\r\ntype=entity\r\n"
         "physicsShape = box\r\n--Tavrel--",
         "--Tavrel--\r\ntype=entity\r\ngraphicsType=terrain\r\n# note\r\n  indented=1\r\nphysicsShape = box\r\n"
         "--Tavrel--"},
        {"unknown keys outside a block stay user lines", "graphicsType=terrain\r\ntype=entity",
         "graphicsType=terrain\r\n\r\n--Tavrel--\r\ntype=entity\r\n--Tavrel--"},
        {"old reduction key written once under the new name", "--Tavrel--\r\nlodPercentReduction=30\r\n--Tavrel--",
         "--Tavrel--\r\nlodReductionAmount=30\r\n--Tavrel--"},
        {"user data in a block",
         "--Tavrel--\r\nuserDataMarker=--TavrelUserData--\r\n--TavrelUserData--\r\nfree text\r\nkey=inside\r\n"
         "--TavrelUserData--\r\ntype=entity\r\n--Tavrel--",
         "--Tavrel--\r\nuserDataMarker=--TavrelUserData--\r\n--TavrelUserData--\r\nfree text\r\nkey=inside\r\n"
         "--TavrelUserData--\r\ntype=entity\r\n--Tavrel--"},
        {"user data without a block", "myProperty=1\r\nuserDataMarker=UD\r\nUD\r\nfree text\r\nUD\r\ntype=entity",
         "myProperty=1\r\n\r\n--Tavrel--\r\nuserDataMarker=UD\r\nUD\r\nfree text\r\nUD\r\ntype=entity\r\n--Tavrel--"},
        {"later duplicate stays a user line", "type=light\r\ntype=entity",
         "type=entity\r\n\r\n--Tavrel--\r\ntype=entity\r\n--Tavrel--"},
        {"lone CR and CR CR LF end lines", "note\rtype=light\r\r\nother\n",
         "note\r\nother\r\n\r\n--Tavrel--\r\ntype=light\r\n--Tavrel--"},
        {"an empty marker consumes no blank lines", "a\r\n\r\nuserDataMarker=\r\n\r\nb",
         "a\r\n\r\n\r\nb\r\n\r\n--Tavrel--\r\n--Tavrel--"},
        {"a single marker is no block", "a\r\n--Tavrel--\r\ntype=light",
         "a\r\n\r\n\r\n--Tavrel--\r\ntype=light\r\n--Tavrel--"},
    });
}

TEST(SettingsSerializerTest, SavingChangesOnlyTheInsideOfTheBlock) {
    ObjectSettingsSerializer serializer;
    serializer.LoadFromText("header\r\n--Tavrel--\r\ntype=light\r\n--Tavrel--\r\nfooter  \r\n");
    EXPECT_TRUE(serializer.BlockFound());
    serializer.settings.type = "entity";
    serializer.settings.visibility = "hidden";
    CStr out;
    serializer.SaveToText(out);
    // Only the inside of the block changes, and the footer keeps its trailing spaces and final
    // CRLF.
    EXPECT_EQ(out, "header\r\n--Tavrel--\r\ntype=entity\r\nvisibility=hidden\r\n--Tavrel--\r\nfooter  \r\n");
}

TEST(SettingsSerializerTest, EmptyRecordWithOneValue) {
    ObjectSettingsSerializer serializer;
    serializer.LoadFromText("");
    serializer.settings.type = "entity";
    CStr out;
    serializer.SaveToText(out);
    // From an empty text a new block is made that holds only the key that was set.
    EXPECT_EQ(out, "--Tavrel--\r\ntype=entity\r\n--Tavrel--");
}

TEST(SettingsSerializerTest, UserDataLinesAreReadOnceAndConsumed) {
    ObjectSettingsSerializer serializer;
    // Lines between the UD markers become userData with the trailing space trimmed and are also
    // read as settings. The marker key, the markers and those lines are all taken out of the user
    // lines, leaving only keep=1.
    serializer.LoadFromText("keep=1\r\nuserDataMarker=UD\r\nUD\r\ntype=light \r\nUD\r\n");
    EXPECT_EQ(serializer.settings.userData, "type=light");
    EXPECT_EQ(serializer.settings.type, "light");
    EXPECT_EQ(serializer.Lines(), StringList{"keep=1"});
}

TEST(SettingsSerializerTest, TextsWithoutMarkersKeepTheirUserLinesFirst) {
    ExpectRoundTrips<NoteTextSerializer>({
        {"settings only", "animationName=Walk\r\nlength=2", "animationName=Walk\r\nlength=2\r\n"},
        {"with a user line", "animationName=Walk\r\ncomment\r\n", "comment\r\n\r\nanimationName=Walk\r\n"},
    });
}

TEST(SettingsSerializerTest, BlockFindAndReplace) {
    SettingsBlock block;
    // Find uses the first two markers: start 2, innerStart 2 + 10 = 12, innerEnd 14 where the
    // second marker begins, and end 14 + 10 = 24; the third marker lies outside the block.
    ASSERT_TRUE(block.Find("ab--Tavrel--in--Tavrel--cd--Tavrel--"));
    EXPECT_EQ(block.inner, "in");
    EXPECT_EQ(block.start, 2);
    EXPECT_EQ(block.innerStart, 12);
    EXPECT_EQ(block.innerEnd, 14);
    EXPECT_EQ(block.end, 24);
    CStr out;
    block.Replace("NEW", out);
    EXPECT_EQ(out, "ab--Tavrel--NEW--Tavrel--cd--Tavrel--");
    // A single marker is no block: start becomes -1, and Replace then gives an empty string.
    EXPECT_FALSE(block.Find("one --Tavrel-- only"));
    EXPECT_EQ(block.start, -1);
    block.Replace("NEW", out);
    EXPECT_EQ(out, "");
    // Every marker is replaced, not only the two around the block.
    ReplaceSettingsMarker(out, "a--Tavrel--b--Tavrel--", "|");
    EXPECT_EQ(out, "a|b|");
}

TEST(SettingsSerializerTest, PairListsAsLines) {
    const StringPairList pairs{{"Box01", "false"}, {"Box02", ""}};
    CStr firsts, seconds, both;
    // Each pair gives one CRLF-ended line, so an empty second still adds an empty line.
    AppendFirstsAsLines(pairs, firsts);
    AppendSecondsAsLines(pairs, seconds);
    AppendPairsAsLines(pairs, both);
    EXPECT_EQ(firsts, "Box01\r\nBox02\r\n");
    EXPECT_EQ(seconds, "false\r\n\r\n");
    EXPECT_EQ(both, "Box01=false\r\nBox02=\r\n");
}
