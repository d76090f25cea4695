// Values as the user stored them: both settings dialogs keep what the user
// did not touch, byte for byte, though their controls cannot show it; they
// check the level-of-detail values of their pages by one rule, naming each
// value as stored or typed; and a yes/no drop-down shows every word the
// export reads as a yes or a no as that choice.
#include "object_settings_test_support.h"

#include "ObjectSettingsDialog.h"
#include "dialog_ids.h"
#include "node_lookups.h"
#include "scenefile.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace Win32StandIn;
using testdialogs::ObjectSettingsCommandTest;

using testdialogs::StoreSceneSettingsText;

std::string SceneSettingsText() { return Tavrel::GetSceneSettingsText().str(); }

std::string Block(const std::string& lines) { return "--Tavrel--\r\n" + lines + "--Tavrel--"; }

class StoredValuesTest : public ObjectSettingsCommandTest {
protected:
    void RunSceneSettings(std::vector<UserAction> script) {
        SetScriptedUser(std::move(script));
        GetGlobalMenuActions().action_table->GetAction(GlobalMenuActions::kSceneSettings)->ExecuteAction();
        ExpectScriptDone();
    }
};

// Past the spinners' range (0 to 100000), in a spelling of their own, or
// below it: OK without a touch stores each as it was. (The dialog adds
// generateLod=false and lodReductionType=percent to every text: here they
// are stored already.)
TEST_F(StoredValuesTest, TheSceneSettingsKeepEveryUntouchedSpinnerValueByteForByte) {
    for (const char* lines : {
             "generateLod=false\r\nlodDistance=250000\r\nlodReductionType=percent\r\nenvironmentNear=123456.5\r\n"
             "environmentFar=1e6\r\n",
             "generateLod=false\r\nlodDistance=500.00\r\nlodReductionType=percent\r\nenvironmentNear=-5\r\n"
             "environmentFar=abc\r\n",
         }) {
        SCOPED_TRACE(lines);
        StoreSceneSettingsText(Block(lines));
        RunSceneSettings({PressOk()});
        EXPECT_EQ(SceneSettingsText(), Block(lines));
    }
}

TEST_F(StoredValuesTest, ATypedDistanceIsStoredAsTheSpinnerHoldsIt) {
    StoreSceneSettingsText(Block("lodDistance=250000\r\nenvironmentNear=7\r\nenvironmentFar=1e6\r\n"));
    RunSceneSettings({TypeInto(IDC_ENVIRONMENT_NEAR, "12.5"), TypeInto(IDC_ENVIRONMENT_FAR, "40"),
                      ChooseTab(IDC_SETTINGS_TABS, "Meshes"), TypeInto(IDC_LOD_DISTANCE, "700"), PressOk()});
    const std::string text = SceneSettingsText();
    for (const char* line : {"lodDistance=700\r\n", "environmentNear=12.5\r\n", "environmentFar=40\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
}

TEST_F(StoredValuesTest, TheEntityPageKeepsAnUntouchedDistanceAndReductionTypeByteForByte) {
    for (const char* lines : {"lodDistance=250000\r\n", "lodDistance=700.0\r\n",
                              "lodReductionType=halves\r\nlodReductionAmount=10\r\n"}) {
        SCOPED_TRACE(lines);
        INode* node = NodeWith(lines, Mesh());
        node->SetUserPropBuffer(Block(lines).c_str());
        EXPECT_EQ(TextAfterCommand(node, {PressOk()}), Block(lines));
    }
}

// A stored value that the export cannot use is refused on OK too, and the
// message names it as stored, not as the control shows it.
const char* const kDistanceHelp = ".\n\nEnter a distance above 0.";
const char* const kCountHelp = ".\n\nEnter a whole number from 1 to 65534, or leave the field empty.";
const char* const kReductionHelp = ".\n\nEnter a share from 0 to 100 percent, or a vertex count from 0.";

TEST_F(StoredValuesTest, AStoredDistanceThatIsRefusedIsNamedAsStoredInBothDialogs) {
    struct Case {
        const char* stored;
        std::string message;
    };
    const Case cases[] = {
        {"abc", std::string("Distance Between Levels is 'abc': not a number") + kDistanceHelp},
        {"+-5", std::string("Distance Between Levels is '+-5': not a number") + kDistanceHelp},
        {"1e39", std::string("Distance Between Levels is '1e39': not a finite number") + kDistanceHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string block = Block(std::string("generateLod=false\r\nlodDistance=") + c.stored +
                                        "\r\nlodReductionType=percent\r\n");
        StoreSceneSettingsText(block);
        ResetMessageBoxes();
        RunSceneSettings({PressOk(), TypeInto(IDC_LOD_DISTANCE, "30"), PressOk()});
        ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
        EXPECT_EQ(RecordedMessageBoxes()[0].text, c.message);
        EXPECT_NE(SceneSettingsText().find("lodDistance=30\r\n"), std::string::npos);

        INode* node = NodeWith(c.stored, Mesh());
        node->SetUserPropBuffer(Block(std::string("lodDistance=") + c.stored + "\r\n").c_str());
        ResetMessageBoxes();
        // Cancel after the refusal: nothing changes.
        EXPECT_EQ(TextAfterCommand(node, {ChooseTab(IDC_OBJECT_TABS, "General"), PressOk(), PressCancel()}),
                  Block(std::string("lodDistance=") + c.stored + "\r\n"));
        ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
        EXPECT_EQ(RecordedMessageBoxes()[0].text, c.message);
    }
}

// The Entity page edits the keys the Meshes page edits, and refuses what it
// refuses in its words: the message, then the page shown with nothing
// stored until the value is mended.
struct EntityRefusal {
    const char* name;
    std::vector<UserAction> bad;
    std::string message;
    std::vector<UserAction> good;
    const char* stored;
};
void PrintTo(const EntityRefusal& c, std::ostream* os) { *os << c.name; }

class EntityRefusalTest : public StoredValuesTest, public ::testing::WithParamInterface<EntityRefusal> {};

TEST_P(EntityRefusalTest, TheEntityPageRefusesWhatTheMeshesPageRefuses) {
    const EntityRefusal& c = GetParam();
    INode* node = NodeWith("Body", Mesh());
    std::vector<UserAction> script{ChooseTab(IDC_OBJECT_TABS, "Entity"), ChooseItem(IDC_ENTITY_GENERATE_LOD, "Yes")};
    script.insert(script.end(), c.bad.begin(), c.bad.end());
    // OK from another page: the Entity page is shown again, so the script
    // reaches its fields.
    script.push_back(ChooseTab(IDC_OBJECT_TABS, "General"));
    script.push_back(PressOk());
    script.insert(script.end(), c.good.begin(), c.good.end());
    script.push_back(PressOk());
    const std::string text = TextAfterCommand(node, script);

    ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(RecordedMessageBoxes()[0].text, c.message);
    EXPECT_EQ(RecordedMessageBoxes()[0].caption, "Data Entry Error");
    EXPECT_NE(text.find(std::string(c.stored) + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("generateLod=true\r\n"), std::string::npos) << text;
}

UserAction Count(const char* text) { return TypeInto(IDC_NUM_LOD_LEVELS, text); }
UserAction Distance(const char* text) { return TypeInto(IDC_LOD_DISTANCE, text); }
UserAction Reduction(const char* text) { return TypeInto(IDC_LOD_REDUCTION_AMOUNT, text); }
UserAction ReduceBy(const char* type) { return ChooseItem(IDC_ENTITY_LOD_REDUCTION_TYPE, type); }

INSTANTIATE_TEST_SUITE_P(
    Values, EntityRefusalTest,
    ::testing::Values(
        EntityRefusal{"CountAWord", {Count("two")}, std::string("Number LOD Levels is 'two': not a number") + kCountHelp,
                      {Count("2")}, "numLodLevels=2"},
        EntityRefusal{"CountSignAfterSign", {Count("-+2")},
                      std::string("Number LOD Levels is '-+2': not a number") + kCountHelp, {Count("2")},
                      "numLodLevels=2"},
        EntityRefusal{"CountNotWhole", {Count("2.5")},
                      std::string("Number LOD Levels is '2.5': not a whole number") + kCountHelp, {Count("3")},
                      "numLodLevels=3"},
        EntityRefusal{"CountZero", {Count("0")}, std::string("Number LOD Levels is '0': below 1") + kCountHelp,
                      {Count("1")}, "numLodLevels=1"},
        EntityRefusal{"DistanceBelowZero", {Distance("-700")},
                      std::string("Distance Between Levels is '-700': not above 0") + kDistanceHelp,
                      {Distance("700")}, "lodDistance=700"},
        EntityRefusal{"DistanceZero", {Distance("0")},
                      std::string("Distance Between Levels is '0': not above 0") + kDistanceHelp, {Distance("0.5")},
                      "lodDistance=0.5"},
        EntityRefusal{"ShareAboveAll", {ReduceBy("Percent"), Reduction("150")},
                      std::string("Reduce Each Level By is '150': not a share from 0 to 100 percent") + kReductionHelp,
                      {Reduction("50")}, "lodReductionAmount=50"},
        EntityRefusal{"ReductionAWord", {ReduceBy("Percent"), Reduction("lots")},
                      std::string("Reduce Each Level By is 'lots': not a number") + kReductionHelp, {Reduction("25")},
                      "lodReductionAmount=25"},
        EntityRefusal{"VerticesBelowZero", {ReduceBy("Vertex"), Reduction("-1")},
                      std::string("Reduce Each Level By is '-1': not a vertex count from 0") + kReductionHelp,
                      {Reduction("100")}, "lodReductionAmount=100"}),
    [](const ::testing::TestParamInfo<EntityRefusal>& info) { return std::string(info.param.name); });

// Without a reduction type of its own the node stores no amount, so the
// amount is not checked; nor is the Entity page of a node whose type the
// user moved off it, which saves nothing.
TEST_F(StoredValuesTest, TheEntityPageChecksOnlyWhatItStores) {
    INode* node = NodeWith("Body", Mesh());
    EXPECT_EQ(TextAfterCommand(node, {ChooseTab(IDC_OBJECT_TABS, "Entity"), ReduceBy("Percent"), Reduction("150"),
                                      ReduceBy("Use Scene Setting"), PressOk()}),
              Block(""));
    node->SetUserPropBuffer(Block("numLodLevels=two\r\n").c_str());
    EXPECT_EQ(TextAfterCommand(node, {ChooseItem(IDC_OBJECT_TYPE, "Empty"), PressOk()}),
              Block("numLodLevels=two\r\ntype=empty\r\n"));
    EXPECT_TRUE(RecordedMessageBoxes().empty());
}

// Every word the export reads as a yes or a no shows as that choice, and
// OK without a touch keeps the word (a list's own word in the list's
// spelling, as every keyword list stores it); a word it reads otherwise
// shows "Use Scene Setting" and is kept too.
TEST_F(StoredValuesTest, TheGenerateLodDropDownShowsEveryYesAndNoWordAsItsChoice) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* kept;
    };
    const Case cases[] = {
        {"true", "Yes", "true"},  {"yes", "Yes", "yes"},    {"1", "Yes", "1"},
        {"YES", "Yes", "YES"},    {"True", "Yes", "true"},  {"false", "No", "false"},
        {"no", "No", "no"},       {"0", "No", "0"},         {"No", "No", "No"},
        {"FALSE", "No", "false"}, {"", "Use Scene Setting", ""}, {"ja", "Use Scene Setting", "ja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string stored = *c.stored ? Block(std::string("generateLod=") + c.stored + "\r\n") : "";
        INode* node = NodeWith((std::string("Body ") + c.stored).c_str(), Mesh());
        node->SetUserPropBuffer(stored.c_str());
        Tavrel::ObjectSettingsSerializer serializer;
        serializer.LoadFromText(CStr(stored.c_str()));
        Tavrel::ObjectSettingsDialog dialog(serializer.settings, node);
        HWND window = testdialogs::OpenModeless(IDD_OBJECT_SETTINGS, dialog);
        ASSERT_NE(window, nullptr);
        const LRESULT selection =
            SendDlgItemMessageA(dialog.entityPage.window, IDC_ENTITY_GENERATE_LOD, CB_GETCURSEL, 0, 0);
        char shown[64] = {};
        SendDlgItemMessageA(dialog.entityPage.window, IDC_ENTITY_GENERATE_LOD, CB_GETLBTEXT,
                            static_cast<WPARAM>(selection), reinterpret_cast<LPARAM>(shown));
        EXPECT_STREQ(shown, c.shown);
        DestroyWindow(window);

        EXPECT_EQ(TextAfterCommand(node, {PressOk()}),
                  Block(*c.kept ? std::string("generateLod=") + c.kept + "\r\n" : ""));
        // A choice made is stored in the dialog's own words.
        EXPECT_EQ(TextAfterCommand(node, {ChooseTab(IDC_OBJECT_TABS, "Entity"), ChooseItem(IDC_ENTITY_GENERATE_LOD, "No"),
                                          PressOk()}),
                  Block("generateLod=false\r\n"));
    }
}

}  // namespace

namespace {

// The `key=value` words of the README between two of its phrases.
std::vector<std::string> ReadmeValues(const std::string& from, const std::string& to) {
    std::ifstream file(TAVREL_README, std::ios::binary);
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t start = readme.find(from);
    const std::size_t end = start == std::string::npos ? start : readme.find(to, start);
    std::vector<std::string> values;
    if (end == std::string::npos) {
        ADD_FAILURE() << "the README says nothing from '" << from << "' to '" << to << "'";
        return values;
    }
    const std::string part = readme.substr(start, end - start);
    for (std::size_t open = part.find('`'); open != std::string::npos; open = part.find('`', open + 1)) {
        const std::size_t close = part.find('`', open + 1);
        if (close == std::string::npos) break;
        values.push_back(part.substr(open + 1, close - open - 1));
        open = close;
    }
    return values;
}

// What the README says the Scene Settings dialog stores is what it stores:
// the values it names as emptied disappear on an untouched OK, and the two
// it names as stored are all an untouched OK adds to an empty text.
TEST_F(StoredValuesTest, TheReadmeSaysWhichDefaultsTheSceneSettingsDialogStores) {
    const std::vector<std::string> emptied =
        ReadmeValues("On OK the dialog empties these values", "Every other value");
    const std::vector<std::string> stored = ReadmeValues("Every other value", "(A distance between LOD levels");
    ASSERT_EQ(emptied.size(), 17u);
    ASSERT_EQ(stored, (std::vector<std::string>{"generateLod=false", "lodReductionType=percent"}));

    StoreSceneSettingsText("");
    RunSceneSettings({PressOk()});
    std::string expected;
    for (const std::string& value : stored) expected += value + "\r\n";
    EXPECT_EQ(SceneSettingsText(), Block(expected));

    std::string lines;
    for (const std::string& value : emptied) lines += value + "\r\n";
    StoreSceneSettingsText(Block(lines));
    RunSceneSettings({PressOk()});
    EXPECT_EQ(SceneSettingsText(), Block(expected));
}

}  // namespace
