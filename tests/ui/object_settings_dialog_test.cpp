// The Object Settings command from the menu: the types and pages offered
// for each object class, a user editing pages, the mesh animations in their
// note keys, and the messages for no node or several.
#include "object_settings_test_support.h"

#include "GlobalMenuActions.h"
#include "ObjectSettingsDialog.h"
#include "object_settings.h"
#include "TavrelGlobalUtilities.h"
#include "actiontable.h"
#include "commctrl.h"
#include "dialog_ids.h"
#include "iMenuMan.h"
#include "interface.h"
#include "max.h"
#include "plugin_module.h"

namespace {

using Win32StandIn::DialogItemText;

using namespace Win32StandIn;
using testdialogs::AddTrack;
using testdialogs::ObjectSettingsCommandTest;

// Returns every item of the combo box in list order, read one by one through CB_GETCOUNT and
// CB_GETLBTEXT into a zeroed 64-byte buffer, so a test can compare the whole list, order included,
// with one EXPECT_EQ.
std::vector<std::string> ComboItems(HWND page, int control) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendDlgItemMessageA(page, control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char buffer[64] = {};
        SendDlgItemMessageA(page, control, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        items.push_back(buffer);
    }
    return items;
}

// Collects the indices of the tab control's pages whose hidden flag is clear, in page order; for a
// mesh the test below expects {0, 1, 4}.
std::vector<int> PagesWithTabs(const Tavrel::ObjectSettingsDialog& dialog) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < dialog.tabControl.pages.size(); ++i)
        if (!dialog.tabControl.pages[i].hidden) shown.push_back(static_cast<int>(i));
    return shown;
}

TEST_F(ObjectSettingsCommandTest, EveryObjectClassIsOfferedItsTypesAndThePageOfItsType) {
    // The type lists a class is offered: lights get "Light" as their second item, while helpers
    // and unknown classes get the common list without it.
    const std::vector<std::string> lightLike{"Default", "Light", "Ignore", "Empty", "Model Instance", "External",
                                             "Particle System", "Billboard Set"};
    const std::vector<std::string> common{"Default", "Ignore", "Empty", "Model Instance", "External",
                                          "Particle System", "Billboard Set"};
    // The camera's list is the light list with item 1, "Light", replaced by "Camera", so both
    // lists keep the same length and order.
    std::vector<std::string> camera = lightLike;
    camera[1] = "Camera";
    // Meshes and bones get "Entity" and the geometry-only types ("Terrain", the sky types,
    // "Billboard", "Plane") that no other class is offered.
    const std::vector<std::string> geometry{"Default", "Entity", "Ignore", "Empty", "Model Instance", "External",
                                            "Particle System", "Billboard Set", "Terrain", "Sky Box", "Sky Dome",
                                            "Sky Plane", "Billboard", "Plane"};
    // One object class: the combo items it must show, the item selected on opening, and the
    // indices of the pages that must have a tab.
    struct Case {
        const char* what;
        Object* object;
        std::vector<std::string> types;
        std::string selected;
        std::vector<int> pages;
    };
    // Bones count as geometry and get the Entity page (4); the unknown shape class gets the common
    // list with "Default" selected, since it has no type of its own.
    const Case cases[] = {
        {"mesh", Mesh(), geometry, "Entity", {0, 1, 4}},
        {"omni", scene->Create<GenLight>(OMNI_LIGHT), lightLike, "Light", {0, 1}},
        {"spot", scene->Create<GenLight>(FSPOT_LIGHT), lightLike, "Light", {0, 1}},
        {"directional", scene->Create<GenLight>(DIR_LIGHT), lightLike, "Light", {0, 1}},
        {"camera", scene->Create<GenCamera>(), camera, "Camera", {0, 1}},
        {"helper", scene->Create<GenericObject>(DUMMY_CLASS_ID, HELPER_CLASS_ID), common, "Empty", {0, 1}},
        {"bone", scene->Create<GenericObject>(BONE_OBJ_CLASSID, GEOMOBJECT_CLASS_ID), geometry, "Entity", {0, 1, 4}},
        {"other", scene->Create<GenericObject>(Class_ID(0x1234, 0x5678), SHAPE_CLASS_ID), common, "Default", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* node = NodeWith(c.what, c.object);
        Tavrel::ObjectSettings settings;
        // The settings start empty, so the selected type and the visible pages come only from the
        // node's object class.
        Tavrel::ObjectSettingsDialog dialog(settings, node);
        // Opened modeless so the test can read and drive the pages directly instead of going
        // through a scripted user.
        HWND window = testdialogs::OpenModeless(IDD_OBJECT_SETTINGS, dialog);
        ASSERT_NE(window, nullptr);
        HWND general = dialog.generalPage.window;
        EXPECT_EQ(ComboItems(general, IDC_OBJECT_TYPE), c.types);
        char selected[64] = {};
        GetWindowTextA(GetDlgItem(general, IDC_OBJECT_TYPE), selected, sizeof selected);
        EXPECT_EQ(std::string(selected), c.selected);
        // The selection index is checked as well as the edit text, so the shown text and the
        // combo's current item must agree.
        const LRESULT at = SendDlgItemMessageA(general, IDC_OBJECT_TYPE, CB_GETCURSEL, 0, 0);
        EXPECT_EQ(ComboItems(general, IDC_OBJECT_TYPE).at(static_cast<std::size_t>(at)), c.selected);
        EXPECT_EQ(PagesWithTabs(dialog), c.pages);
        // Switching the type to "Particle System" shows its page, and only it.
        SendDlgItemMessageA(general, IDC_OBJECT_TYPE, CB_SETCURSEL,
                            std::find(c.types.begin(), c.types.end(), "Particle System") - c.types.begin(), 0);
        // CB_SETCURSEL sends no notification, so the test sends CBN_SELCHANGE to the page itself,
        // as the combo would on a user's pick.
        SendMessageA(general, WM_COMMAND, MAKEWPARAM(IDC_OBJECT_TYPE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(general, IDC_OBJECT_TYPE)));
        // After the switch, only pages 0 and 1 keep their tabs together with page 7; for a mesh,
        // the Entity page (4) loses its tab.
        EXPECT_EQ(PagesWithTabs(dialog), (std::vector<int>{0, 1, 7}));
        // Each case destroys its window before the next node's dialog opens.
        DestroyWindow(window);
    }
}

TEST_F(ObjectSettingsCommandTest, NoNodeOrTwoNodesShowTheMessageAndChangeNothing) {
    // Two nodes with different user text, so a write to either one shows up in the checks at the
    // end.
    INode* a = NodeWith("A", Mesh());
    INode* b = NodeWith("B", Mesh());
    a->SetUserPropBuffer("mine");
    b->SetUserPropBuffer("theirs");
    // First run: nothing is selected, so the command must show the no-selection message and open
    // no dialog; the empty script would fail if one opened.
    GetCOREInterface()->ClearNodeSelection();
    RunCommand({});
    GetCOREInterface()->SelectNode(a);
    // The second argument 0 keeps a selected, so both nodes are selected for the second run.
    GetCOREInterface()->SelectNode(b, 0);
    RunCommand({});
    const std::vector<MessageBoxRecord>& boxes = RecordedMessageBoxes();
    // Exactly one message box per run; any extra box, or a missing one, fails here before the
    // texts are compared.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "No object is currently selected.\n\nYou must select one object before editing its settings.");
    EXPECT_EQ(boxes[1].text,
              "Too many objects are currently selected.\n\nYou must select one and only one object before editing its "
              "settings.");
    // Only the first box's caption is checked.
    EXPECT_EQ(boxes[0].caption, "Tavrel Object Settings Error");
    CStr text;
    // Neither node's text changed, so neither run wrote to any node.
    a->GetUserPropBuffer(text);
    EXPECT_STREQ(text, "mine");
    b->GetUserPropBuffer(text);
    EXPECT_STREQ(text, "theirs");
}

// A user's own line, then the block.
const char kStoredGeneral[] =
    "my own note\r\n\r\n--Tavrel--\r\nrenderQueue=overlay+2\r\nremoveBoneTranslation=ZX\r\n--Tavrel--";

TEST_F(ObjectSettingsCommandTest, TheGeneralPageEditedThenOkStoresItsSettingsAndKeepsTheUsersLines) {
    INode* node = NodeWith("Box01", Mesh());
    // The stored block holds a render queue with a +2 offset and the axes "ZX" in upper case,
    // which the edits below change.
    node->SetUserPropBuffer(kStoredGeneral);
    GetCOREInterface()->SelectNode(node);
    // Emptying the offset leaves only "overlay"; checking Y adds to the stored Z and X; the
    // note-track text holds a blank line and padded "run"; the Entity tab must be chosen before
    // its mesh name can be typed.
    RunCommand({ChooseItem(IDC_VISIBILITY, "Hidden"), TypeInto(IDC_RENDER_QUEUE_OFFSET, ""),
                CheckBox(IDC_IGNORE_CHILDREN), ChooseItem(IDC_CHILD_SORTING, "Name"), TypeInto(IDC_CHILD_ORDER, "3"),
                CheckBox(IDC_IS_MODEL), TypeInto(IDC_MODEL_NAME, "crate"), TypeInto(IDC_NODE_ANIMATION_NAME, "spin"),
                UncheckBox(IDC_NODE_ANIMATION_LOOPED), CheckBox(IDC_REMOVE_TRANSLATION_Y),
                TypeInto(IDC_NOTE_TRACK_NAMES, "walk\r\n\r\n  run  \r\n"), ChooseTab(IDC_OBJECT_TABS, "Entity"),
                TypeInto(IDC_MESH_NAME, "crate.mesh"), PressOk()});
    CStr text;
    node->GetUserPropBuffer(text);
    // The type the class gives is not stored, the queue loses its emptied
    // offset, the axes come in x, y, z order, blank note-track lines leave
    // no gap, and the defaults (enabled) are cleared.
    EXPECT_EQ(std::string(text.data()),
              "my own note\r\n\r\n--Tavrel--\r\nvisibility=hidden\r\nisModel=true\r\nmodelName=crate\r\n"
              "animationName=spin\r\nanimationLooped=false\r\nnoteTrackName1=walk\r\nnoteTrackName2=run\r\n"
              "renderQueue=overlay\r\nmeshName=crate.mesh\r\nremoveBoneTranslation=xyz\r\nignoreChildren=true\r\n"
              "childSorting=name\r\nchildOrder=3\r\n--Tavrel--");
}

TEST_F(ObjectSettingsCommandTest, CancelLeavesTheTextByteForByte) {
    // The same stored text as the OK test, but the edits on two pages end in Cancel.
    INode* node = NodeWith("Box01", Mesh());
    node->SetUserPropBuffer(kStoredGeneral);
    GetCOREInterface()->SelectNode(node);
    RunCommand({ChooseItem(IDC_VISIBILITY, "Hidden"), ChooseTab(IDC_OBJECT_TABS, "Entity"),
                TypeInto(IDC_MESH_NAME, "x"), PressCancel()});
    CStr text;
    node->GetUserPropBuffer(text);
    // STREQ against the constant itself proves no byte changed, the user's own line and the blank
    // line included.
    EXPECT_STREQ(text, kStoredGeneral);
}

}  // namespace

namespace {

TEST_F(ObjectSettingsCommandTest, AnAnimationEditedThroughItsDialogsChangesExactlyItsNoteKey) {
    // A TriObject node, so AddTrack can give the mesh a note track whose keys hold the animations.
    TriObject* mesh = scene->Create<TriObject>();
    INode* node = NodeWith("Body", mesh);
    // Times are in ticks, 160 to a frame, so the keys sit at frames 0, 100, 200 and 300; the empty
    // keys end the animation before them, as the frame ranges in the row test below show.
    DefNoteTrack* track = AddTrack(mesh, {{0, "animationName=walk\r\ncopyFirstKeyToLast=false"},
                                          {100 * 160, ""},
                                          {200 * 160, "animationName=run\r\nscale=2"},
                                          {300 * 160, ""}});
    GetCOREInterface()->SelectNode(node);
    // First row ("walk") is edited: renamed, timed by length 4, given a translation removal for
    // one bone on Y and Z (OK closes that dialog), and an added bone (OK); the last two OKs close
    // the animation dialog and then the object settings.
    RunCommand({ChooseTab(IDC_OBJECT_TABS, "Entity"), ChooseItemAt(IDC_MESH_ANIMATIONS, 0),
                ClickOn(IDC_EDIT_MESH_ANIMATION), TypeInto(IDC_ANIMATION_NAME, "stroll"),
                ChooseItem(IDC_TIME_SCALE, "Length"), TypeInto(IDC_TIME_SCALE_VALUE, "4"),
                ClickOn(IDC_ADD_REMOVE_BONE_TRANSLATION), TypeInto(IDC_BONE_NAME, "Bip01 Head"),
                CheckBox(IDC_REMOVE_TRANSLATION_Y), CheckBox(IDC_REMOVE_TRANSLATION_Z), PressOk(),
                ClickOn(IDC_ADD_ANIMATION_BONE), TypeInto(IDC_BONE_NAME, "Gone Bone"), PressOk(), PressOk(),
                PressOk()});
    // Key 0 now holds the name, the length, the added bone with exportBoneTree false and the
    // bone's axes in lower case, with every line ending in CRLF.
    EXPECT_STREQ(track->keys[0]->note,
                 "animationName=stroll\r\nlength=4\r\nexportBoneTree Gone Bone=false\r\n"
                 "removeBoneTranslation Bip01 Head=yz\r\n");
    // The other animation keeps its settings; the expected text ends with a CRLF the stored note
    // lacked.
    EXPECT_STREQ(track->keys[2]->note, "animationName=run\r\nscale=2\r\n");
    // The empty key that ends "walk" stays empty.
    EXPECT_STREQ(track->keys[1]->note, "");
}

}  // namespace

namespace {

TEST_F(ObjectSettingsCommandTest, SwitchingTheTypeSavesOnlyThePageThatHasTheTab) {
    INode* node = NodeWith("Sky", Mesh());
    // The stored type is the sky box, so the Sky Box page has a tab when the dialog opens.
    node->SetUserPropBuffer("--Tavrel--\r\ntype=skyBox\r\nfile=old.cfg\r\n--Tavrel--");
    GetCOREInterface()->SelectNode(node);
    // The sky box's enable box is unchecked first, then the type is switched to Terrain, and the
    // file is typed on the Terrain page that the switch gave a tab.
    RunCommand({ChooseTab(IDC_OBJECT_TABS, "Sky Box"), UncheckBox(IDC_SKY_ENABLE), ChooseTab(IDC_OBJECT_TABS, "General"),
                ChooseItem(IDC_OBJECT_TYPE, "Terrain"), ChooseTab(IDC_OBJECT_TABS, "Terrain"),
                TypeInto(IDC_OBJECT_FILE, "land.cfg"), PressOk()});
    CStr text;
    node->GetUserPropBuffer(text);
    // The sky box's "enable" edited before the switch is not saved.
    EXPECT_STREQ(text, "--Tavrel--\r\ntype=terrain\r\nfile=land.cfg\r\n--Tavrel--");
}

TEST_F(ObjectSettingsCommandTest, TheBillboardSetPageStoresItsListsAndThreeFieldVectors) {
    INode* node = NodeWith("Trees", Mesh());
    // The stored origin is a word the origin list cannot show, and the common direction has four
    // fields and stray spaces.
    node->SetUserPropBuffer("--Tavrel--\r\ntype=billboardSet\r\norigin=middle\r\ncommonDirection=1, 2 ,3,4\r\n--Tavrel--");
    GetCOREInterface()->SelectNode(node);
    // Only Y of the common up vector is typed, so X and Z go out as they are shown.
    RunCommand({ChooseTab(IDC_OBJECT_TABS, "Billboard Set"), ChooseItem(IDC_BILLBOARD_SET_TYPE, "Oriented Self"),
                ChooseItem(IDC_BILLBOARD_ROTATION, "Tex Coord"), TypeInto(IDC_COMMON_UP_Y, "1"), PressOk()});
    CStr text;
    node->GetUserPropBuffer(text);
    // The untouched origin the list cannot show is kept (the first dialogs
    // issue's rule); the vectors are written as three fields.
    EXPECT_STREQ(text,
                 "--Tavrel--\r\ntype=billboardSet\r\nbillboardSetType=orientedSelf\r\norigin=middle\r\n"
                 "commonDirection=1,2,3\r\ncommonUpVector=0,1,0\r\nrotationType=texCoord\r\n--Tavrel--");
}

}  // namespace

namespace {

// Each key comes in the fixed order of the stored block, not the order edited.
TEST_F(ObjectSettingsCommandTest, EveryControlOfATypePageChangedThenOkStoresTheTextByteForByte) {
    // One type page: the tab to open, the stored text, the edits made on that page, and the exact
    // text expected after OK.
    struct Case {
        const char* tab;
        const char* stored;
        std::vector<UserAction> changes;
        const char* expected;
    };
    // The picked colour RGB(255, 0, 51) is stored per channel over 255: 51 / 255 = 0.2, giving
    // 1,0,0.2.
    const Case cases[] = {
        {"Billboard", "--Tavrel--\r\ntype=billboard\r\ndiffuseColor=1,1,1\r\n--Tavrel--",
         {ClickOn(IDC_BILLBOARD_COLOR), PickColor(RGB(255, 0, 51))},
         "--Tavrel--\r\ntype=billboard\r\ndiffuseColor=1,0,0.2\r\n--Tavrel--"},
        {"External", "--Tavrel--\r\ntype=external\r\nitemType=door\r\nfile=old.xml\r\n--Tavrel--",
         {TypeInto(IDC_ITEM_TYPE, "gate"), TypeInto(IDC_OBJECT_FILE, "gate.xml")},
         "--Tavrel--\r\ntype=external\r\nfile=gate.xml\r\nitemType=gate\r\n--Tavrel--"},
        {"Model Instance", "--Tavrel--\r\ntype=modelInstance\r\nmodelName=crate\r\n--Tavrel--",
         {TypeInto(IDC_INSTANCE_MODEL_NAME, "barrel")},
         "--Tavrel--\r\ntype=modelInstance\r\nmodelName=barrel\r\n--Tavrel--"},
        {"Plane", "--Tavrel--\r\ntype=plane\r\n--Tavrel--",
         {CheckBox(IDC_OBJECT_STATIC), UncheckBox(IDC_PLANE_NORMALS), ChooseItemAt(IDC_VERTEX_BUFFER_USAGE, 1),
          UncheckBox(IDC_VERTEX_BUFFER_SHADOW), ChooseItemAt(IDC_INDEX_BUFFER_USAGE, 4),
          UncheckBox(IDC_INDEX_BUFFER_SHADOW)},
         "--Tavrel--\r\ntype=plane\r\nisStatic=true\r\nvertexBufferUsage=dynamic\r\nvertexBufferUseShadow=false\r\n"
         "indexBufferUsage=dynamicWriteOnly\r\nindexBufferUseShadow=false\r\nnormals=false\r\n--Tavrel--"},
        {"Sky Dome", "--Tavrel--\r\ntype=skyDome\r\ncurvature=10\r\n--Tavrel--",
         {UncheckBox(IDC_SKY_ENABLE), UncheckBox(IDC_SKY_DRAW_FIRST), TypeInto(IDC_SKY_CURVATURE, "25")},
         "--Tavrel--\r\ntype=skyDome\r\nenable=false\r\ndrawFirst=false\r\ncurvature=25\r\n--Tavrel--"},
        {"Sky Plane", "--Tavrel--\r\ntype=skyPlane\r\nscale=1000\r\nbow=0\r\n--Tavrel--",
         {UncheckBox(IDC_SKY_ENABLE), UncheckBox(IDC_SKY_DRAW_FIRST), TypeInto(IDC_SKY_SCALE, "500"),
          TypeInto(IDC_SKY_BOW, "1.5")},
         "--Tavrel--\r\ntype=skyPlane\r\nenable=false\r\ndrawFirst=false\r\nscale=500\r\nbow=1.5\r\n--Tavrel--"},
    };
    // Each case gets a fresh node named after its tab, so no case sees another's text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        INode* node = NodeWith(c.tab, Mesh());
        node->SetUserPropBuffer(c.stored);
        // The script opens the case's tab first and ends with OK, with the case's edits in
        // between.
        std::vector<UserAction> script{ChooseTab(IDC_OBJECT_TABS, c.tab)};
        script.insert(script.end(), c.changes.begin(), c.changes.end());
        script.push_back(PressOk());
        // TextAfterCommand runs the command with the script on the node and returns the node's
        // text afterwards, compared whole.
        EXPECT_EQ(TextAfterCommand(node, script), c.expected);
    }
}

}  // namespace

namespace {

TEST_F(ObjectSettingsCommandTest, TheEntityPagesBuffersSamplingLodAndAnimationTypeAreStored) {
    INode* node = NodeWith("Body", Mesh());
    // The node-wide sample interval and a percent LOD reduction are stored before the edits.
    node->SetUserPropBuffer("--Tavrel--\r\nmeshAnimationSampleInterval=0.5\r\nlodReductionType=percent\r\n"
                            "lodReductionAmount=10\r\n--Tavrel--");
    GetCOREInterface()->SelectNode(node);
    // Vertex buffer item 2 becomes "writeOnly", index buffer item 3 "staticWriteOnly", skeleton
    // sampling item 2 with 30 a sample rate, animation type item 1 "morphOnly", and LOD reduction
    // item 2 "vertex".
    RunCommand({ChooseTab(IDC_OBJECT_TABS, "Entity"), CheckBox(IDC_OBJECT_STATIC), CheckBox(IDC_SIMPLE_MESH),
                ChooseItemAt(IDC_VERTEX_BUFFER_USAGE, 2), UncheckBox(IDC_VERTEX_BUFFER_SHADOW),
                ChooseItemAt(IDC_INDEX_BUFFER_USAGE, 3), UncheckBox(IDC_INDEX_BUFFER_SHADOW),
                TypeInto(IDC_SKELETON_NAME, "body.skeleton"), ChooseItemAt(IDC_SKELETON_SAMPLING, 2),
                TypeInto(IDC_SKELETON_SAMPLING_VALUE, "30"), ChooseItemAt(IDC_VERTEX_ANIMATION_TYPE, 1),
                ChooseItem(IDC_ENTITY_GENERATE_LOD, "Yes"), TypeInto(IDC_NUM_LOD_LEVELS, "3"),
                TypeInto(IDC_LOD_DISTANCE, "40"), ChooseItemAt(IDC_ENTITY_LOD_REDUCTION_TYPE, 2),
                TypeInto(IDC_LOD_REDUCTION_AMOUNT, "100"), PressOk()});
    CStr text;
    node->GetUserPropBuffer(text);
    // The node-wide interval moves into the vertex pair, which showed it.
    EXPECT_EQ(std::string(text.data()),
              "--Tavrel--\r\ngenerateLod=true\r\nnumLodLevels=3\r\nlodDistance=40\r\nlodReductionType=vertex\r\n"
              "lodReductionAmount=100\r\nisStatic=true\r\nvertexBufferUsage=writeOnly\r\nvertexBufferUseShadow=false\r\n"
              "indexBufferUsage=staticWriteOnly\r\nindexBufferUseShadow=false\r\nsimpleMesh=true\r\n"
              "skeletonName=body.skeleton\r\nvertexAnimationType=morphOnly\r\nskeletonAnimationSampleRate=30\r\n"
              "vertexAnimationSampleInterval=0.5\r\n--Tavrel--");
}

}  // namespace

namespace {

// The five cells of one list row, which the test below reads as name, the second column, the frame
// range, the length and the sampling.
std::vector<std::string> RowTexts(HWND list, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < 5; ++column) cells.push_back(Win32StandIn::ListViewItemText(list, row, column));
    return cells;
}

TEST_F(ObjectSettingsCommandTest, TheAnimationRowsShowFramesLengthAndSampling) {
    TriObject* mesh = scene->Create<TriObject>();
    INode* node = NodeWith("Body", mesh);
    // Three named animations, each ended by the empty key after it: walk covers frames 0 to 90,
    // run 100 to 130 and jump 200 to 229.
    AddTrack(mesh, {{0, "animationName=walk"},
                    {90 * 160, ""},
                    {100 * 160, "animationName=run\r\nlength=4\r\nsampleRate=10"},
                    {130 * 160, ""},
                    {200 * 160, "animationName=jump\r\nscale=2\r\nsampleInterval=0.25"},
                    {229 * 160, ""}});
    Tavrel::ObjectSettings settings;
    Tavrel::ObjectSettingsDialog dialog(settings, node);
    HWND window = testdialogs::OpenModeless(IDD_OBJECT_SETTINGS, dialog);
    ASSERT_NE(window, nullptr);
    HWND list = GetDlgItem(dialog.entityPage.window, IDC_MESH_ANIMATIONS);
    // One row per named key; the empty keys that end the animations give no rows.
    ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
    // walk: 90 frames at 30 per second is 3.00s. run: the stored length 4 wins, shown as 4.00s,
    // with sampleRate 10 shown as "10/s". jump: 29 frames is 0.967s, scaled by 2 to 1.93s; its
    // interval shows as "0.25s". walk has no sampling, so that cell is empty.
    const std::vector<std::vector<std::string>> rows{
        {"walk", "Object", "0-90", "3.00s", ""},
        {"run", "Object", "100-130", "4.00s", "10/s"},
        {"jump", "Object", "200-229", "1.93s", "0.25s"},
    };
    for (int row = 0; row < 3; ++row) EXPECT_EQ(RowTexts(list, row), rows[static_cast<std::size_t>(row)]) << row;
    // The row shows what the animation settings dialog changed.
    LVITEMA state;
    // LVM_SETITEMSTATE reads only state and stateMask, so the other fields of the item are left
    // unset; row 0 becomes selected and focused, and the selection mark is set next.
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_SETSELECTIONMARK, 0, 0);
    // The animation settings dialog that the click opens will be driven by these actions: length 6
    // and a new name.
    SetScriptedUser({ChooseItem(IDC_TIME_SCALE, "Length"), TypeInto(IDC_TIME_SCALE_VALUE, "6"),
                     TypeInto(IDC_ANIMATION_NAME, "stroll"), PressOk()});
    // The edit button's click is sent as the BN_CLICKED notification a real press would send to
    // the Entity page.
    SendMessageA(dialog.entityPage.window, WM_COMMAND, MAKEWPARAM(IDC_EDIT_MESH_ANIMATION, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.entityPage.window, IDC_EDIT_MESH_ANIMATION)));
    // Fails if the opened dialog left any scripted action unused.
    ExpectScriptDone();
    // Row 0 now reads stroll and 6.00s, while its frames stay 0-90.
    EXPECT_EQ(RowTexts(list, 0), (std::vector<std::string>{"stroll", "Object", "0-90", "6.00s", ""}));
    DestroyWindow(window);
}

}  // namespace

namespace {

TEST_F(ObjectSettingsCommandTest, TheUserDataPageShowsTheRecordsUserData) {
    struct Case {
        const char* stored;
        const char* id;
        const char* reference;
        const char* userData;
        UINT cdata;
    };
    // Each case: the stored text, and the ID, reference, data text and CDATA box state the User
    // Data page must show.
    const Case cases[] = {
        // An absent CDATA setting, or an empty one, shows the box checked.
        {"", "", "", "", BST_CHECKED},
        {"--Tavrel--\r\nisUserDataCDATA=\r\n--Tavrel--", "", "", "", BST_CHECKED},
        {"--Tavrel--\r\nisUserDataCDATA=no\r\n--Tavrel--", "", "", "", BST_UNCHECKED},
        {"--Tavrel--\r\nid=7\r\nuserDataReference=a.xml\r\nuserDataMarker=--TavrelUserData--\r\n--TavrelUserData--\r\n"
         "one\r\ntwo\r\n--TavrelUserData--\r\nisUserDataCDATA=yes\r\n--Tavrel--",
         "7", "a.xml", "one\r\ntwo", BST_CHECKED},
        // What the editing test below stores reads back as typed.
        {"--Tavrel--\r\nuserDataMarker=--TavrelUserData--\r\n--TavrelUserData--\r\n<door open=\"1\"/>\r\n"
         "  second line\r\n\r\nlast = line\r\n--TavrelUserData--\r\nisUserDataCDATA=false\r\n--Tavrel--",
         "", "", "<door open=\"1\"/>\r\n  second line\r\n\r\nlast = line", BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        INode* node = NodeWith("Box01", Mesh());
        node->SetUserPropBuffer(c.stored);
        // Unlike the earlier tests, the dialog gets the settings parsed from the node's text, so
        // the page shows stored values.
        Tavrel::ObjectSettingsSerializer serializer;
        CStr text;
        node->GetUserPropBuffer(text);
        serializer.LoadFromText(text);
        Tavrel::ObjectSettingsDialog dialog(serializer.settings, node);
        HWND window = testdialogs::OpenModeless(IDD_OBJECT_SETTINGS, dialog);
        ASSERT_NE(window, nullptr);
        HWND page = dialog.userDataPage.window;
        EXPECT_EQ(DialogItemText(page, IDC_USER_DATA_ID), c.id);
        EXPECT_EQ(DialogItemText(page, IDC_USER_DATA_REFERENCE), c.reference);
        EXPECT_EQ(DialogItemText(page, IDC_USER_DATA_TEXT), c.userData);
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_USER_DATA_CDATA), c.cdata);
        DestroyWindow(window);
    }
}

// The user's own lines before and after the block stay byte for byte; the
// marker is always "--TavrelUserData--", whatever the record held; a CDATA
// box left checked is the default and is not written.
TEST_F(ObjectSettingsCommandTest, TheUserDataPageEditedThenOkStoresItsTextByteForByte) {
    // Every script starts on the User Data tab.
    const UserAction userDataTab = ChooseTab(IDC_OBJECT_TABS, "User Data");
    struct Case {
        const char* what;
        const char* stored;
        std::vector<UserAction> changes;
        const char* expected;
    };
    // The first case keeps the user's lines before and after the block, writes the data between
    // fixed markers, and stores the unchecked CDATA as false.
    const Case cases[] = {
        {"every control", "my own note\r\nsecond line\r\n\r\n--Tavrel--\r\nid=old\r\n--Tavrel--\r\nafter the block",
         {TypeInto(IDC_USER_DATA_ID, "crate-7"), TypeInto(IDC_USER_DATA_REFERENCE, "crates.xml"),
          TypeInto(IDC_USER_DATA_TEXT, "<door open=\"1\"/>\r\n  second line\r\n\r\nlast = line"),
          UncheckBox(IDC_USER_DATA_CDATA)},
         "my own note\r\nsecond line\r\n\r\n--Tavrel--\r\nid=crate-7\r\nuserDataReference=crates.xml\r\n"
         "userDataMarker=--TavrelUserData--\r\n--TavrelUserData--\r\n<door open=\"1\"/>\r\n  second line\r\n\r\n"
         "last = line\r\n--TavrelUserData--\r\nisUserDataCDATA=false\r\n--Tavrel--\r\nafter the block"},
        {"a marker of its own replaced",
         "--Tavrel--\r\nuserDataMarker=##\r\n##\r\nold data\r\n##\r\nisUserDataCDATA=false\r\n--Tavrel--",
         {CheckBox(IDC_USER_DATA_CDATA)},
         "--Tavrel--\r\nuserDataMarker=--TavrelUserData--\r\n--TavrelUserData--\r\nold data\r\n--TavrelUserData--\r\n"
         "--Tavrel--"},
        {"user data emptied", "--Tavrel--\r\nuserDataMarker=--TavrelUserData--\r\n--TavrelUserData--\r\nold\r\n"
                              "--TavrelUserData--\r\n--Tavrel--",
         {TypeInto(IDC_USER_DATA_TEXT, "")}, "--Tavrel--\r\n--Tavrel--"},
        {"nothing changed on a node without settings", "just my words", {}, "just my words\r\n\r\n--Tavrel--\r\n--Tavrel--"},
        {"an id alone on an empty text", "", {TypeInto(IDC_USER_DATA_ID, "x")}, "--Tavrel--\r\nid=x\r\n--Tavrel--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* node = NodeWith("Box01", Mesh());
        node->SetUserPropBuffer(c.stored);
        std::vector<UserAction> script{userDataTab};
        script.insert(script.end(), c.changes.begin(), c.changes.end());
        // Cancel after the edits leaves the text as it was; OK stores them.
        script.push_back(PressCancel());
        // The Cancel run must leave the stored text, which also makes the OK run below start from
        // that same text on the same node.
        EXPECT_EQ(TextAfterCommand(node, script), c.stored);
        // The same script with its last action swapped from Cancel to OK.
        script.back() = PressOk();
        EXPECT_EQ(TextAfterCommand(node, script), c.expected);
    }
}

}  // namespace

namespace {

// The user's pick of combo item `index`, as the list sends it.
void PickItem(HWND page, int control, int index) {
    // CB_SETCURSEL alone sends no notification, so the CBN_SELCHANGE a user's pick causes is sent
    // to the page by hand.
    HWND combo = GetDlgItem(page, control);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(control, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// "Default" picked shows, beside the combo, what the node gets without a
// stored word; a class without a default shows nothing.
TEST_F(ObjectSettingsCommandTest, PickingDefaultShowsTheTypeTheNodeGetsByItsClassAndModifiers) {
    // One class: its object, any modifiers to put on it, and the labels expected after "Default"
    // is picked on each page.
    struct Case {
        const char* what;
        Object* object;
        std::vector<Modifier*> modifiers;
        std::string typeLabel;
        std::string animationTypeLabel;  // only for nodes with an Entity page
    };
    // Skin or Physique gives Skeleton, Morpher gives Pose, and both together "Skeleton + Pose";
    // every case without one of these modifiers expects an empty animation label, and the unknown
    // class expects no type label.
    const Case cases[] = {
        {"mesh", Mesh(), {}, "(Default: Entity)", ""},
        {"skinned", Mesh(), {new SkinModifier}, "(Default: Entity)", "(Default: Skeleton)"},
        {"physique", Mesh(), {new PhysiqueModifier}, "(Default: Entity)", "(Default: Skeleton)"},
        {"morphed", Mesh(), {new MorpherModifier}, "(Default: Entity)", "(Default: Pose)"},
        {"walker", Mesh(), {new SkinModifier, new MorpherModifier}, "(Default: Entity)", "(Default: Skeleton + Pose)"},
        {"bone", scene->Create<GenericObject>(BONE_OBJ_CLASSID, GEOMOBJECT_CLASS_ID), {}, "(Default: Entity)", ""},
        {"omni", scene->Create<GenLight>(OMNI_LIGHT), {}, "(Default: Light)", ""},
        {"spot", scene->Create<GenLight>(FSPOT_LIGHT), {}, "(Default: Light)", ""},
        {"camera", scene->Create<GenCamera>(), {}, "(Default: Camera)", ""},
        {"helper", scene->Create<GenericObject>(DUMMY_CLASS_ID, HELPER_CLASS_ID), {}, "(Default: Empty)", ""},
        {"other", scene->Create<GenericObject>(Class_ID(0x1234, 0x5678), SHAPE_CLASS_ID), {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* object = c.object;
        // Modifiers are added to a derived object wrapping the base object, and the node is given
        // the derived object.
        if (!c.modifiers.empty()) {
            IDerivedObject* derived = scene->Create<IDerivedObject>(object);
            for (Modifier* modifier : c.modifiers) derived->AddModifier(modifier);
            object = derived;
        }
        INode* node = NodeWith(c.what, object);
        Tavrel::ObjectSettings settings;
        Tavrel::ObjectSettingsDialog dialog(settings, node);
        HWND window = testdialogs::OpenModeless(IDD_OBJECT_SETTINGS, dialog);
        ASSERT_NE(window, nullptr);
        HWND general = dialog.generalPage.window;
        HWND entity = dialog.entityPage.window;
        // The class's own type is selected, so no label yet.
        EXPECT_EQ(DialogItemText(general, IDC_OBJECT_TYPE_LABEL), "");
        EXPECT_EQ(DialogItemText(entity, IDC_VERTEX_ANIMATION_TYPE_LABEL), "");
        // Item 0 of the animation type combo is the "Default" entry whose label the case checks.
        PickItem(entity, IDC_VERTEX_ANIMATION_TYPE, 0);
        EXPECT_EQ(DialogItemText(entity, IDC_VERTEX_ANIMATION_TYPE_LABEL), c.animationTypeLabel);
        // Item 0 is "Default" in every type list above.
        PickItem(general, IDC_OBJECT_TYPE, 0);
        EXPECT_EQ(DialogItemText(general, IDC_OBJECT_TYPE_LABEL), c.typeLabel);
        // Item 1 is the class's own type, or "Ignore" for the common list; either way the label
        // must empty again.
        PickItem(general, IDC_OBJECT_TYPE, 1);
        EXPECT_EQ(DialogItemText(general, IDC_OBJECT_TYPE_LABEL), "");
        DestroyWindow(window);
    }
}

}  // namespace

namespace {

// A page fills its edits with SetDlgItemText, which a single-line edit
// answers with EN_CHANGE as the user's typing would; that is no touch of the
// user's. So every value no control of a page can show is kept by an OK with
// nothing touched.
TEST_F(ObjectSettingsCommandTest, ValuesNoControlCanShowSurviveAnUntouchedOkOnEveryPage) {
    // One page, the type line that gives it a tab, and stored values that none of its controls can
    // show.
    struct Case {
        const char* page;
        const char* typeLine;  // "" for a mesh's own type
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"General", "", {"visibility=sometimes", "childSorting=random", "renderQueue=nowhere"}},
        {"Entity", "", {"vertexBufferUsage=sometimes", "indexBufferUsage=rarely"}},
        {"Plane", "type=plane\r\n", {"vertexBufferUsage=sometimes", "indexBufferUsage=rarely"}},
        {"Billboard Set", "type=billboardSet\r\n", {"billboardSetType=odd", "origin=middle", "rotationType=spin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The block is built as the marker, the type line, one CRLF-ended line per value, and the
        // closing marker.
        std::string stored = std::string("--Tavrel--\r\n") + c.typeLine;
        for (const std::string& value : c.values) stored += value + "\r\n";
        stored += "--Tavrel--";
        INode* node = NodeWith(c.page, Mesh());
        node->SetUserPropBuffer(stored.c_str());
        // The script is only OK, so no control is touched before the settings are written back.
        const std::string text = TextAfterCommand(node, {PressOk()});
        // Each value is searched for with its CRLF, so a value cut short or merged with the next
        // line would fail.
        for (const std::string& value : c.values) EXPECT_NE(text.find(value + "\r\n"), std::string::npos) << value;
    }
}

}  // namespace

namespace {

// The swatch holds 8-bit channels: a stored component beyond 0 to 1 shows
// clamped (the host's platform would wrap it around: 1.5 as about 0.5), one
// that is no number as 0, and OK stores what the swatch shows.
TEST_F(ObjectSettingsCommandTest, ABillboardColourOutsideZeroToOneIsClamped) {
    // One stored colour, the swatch value it must show, and the text OK writes back.
    struct Case {
        const char* stored;
        COLORREF shown;
        const char* saved;
    };
    // Each component is clamped to 0..1 and scaled to 255 and rounded: 0.5 gives 128, saved as 128
    // / 255 = 0.501961; 0.25 gives 63.75, then 64, saved as 0.25098.
    const Case cases[] = {
        {"2,0.5,-1", RGB(255, 128, 0), "1,0.501961,0"},
        {"-0.5,1.5,0.2", RGB(0, 255, 51), "0,1,0.2"},
        {"1.5,0.25,-0.25", RGB(255, 64, 0), "1,0.25098,0"},
        {"1,1,1", RGB(255, 255, 255), "1,1,1"},
        // A component that is no number shows as 0.
        {"nan,0.5,inf", RGB(0, 128, 255), "0,0.501961,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        INode* node = NodeWith("Sprite", Mesh());
        const std::string stored = std::string("--Tavrel--\r\ntype=billboard\r\ndiffuseColor=") + c.stored + "\r\n--Tavrel--";
        node->SetUserPropBuffer(stored.c_str());
        {
            Tavrel::ObjectSettingsSerializer serializer;
            serializer.LoadFromText(stored.c_str());
            Tavrel::ObjectSettingsDialog dialog(serializer.settings, node);
            HWND window = testdialogs::OpenModeless(IDD_OBJECT_SETTINGS, dialog);
            ASSERT_NE(window, nullptr);
            // The swatch on the Billboard page, read through the host's swatch interface and
            // released after the check.
            IColorSwatch* swatch = GetIColorSwatch(GetDlgItem(dialog.billboardPage.window, IDC_BILLBOARD_COLOR));
            ASSERT_NE(swatch, nullptr);
            EXPECT_EQ(swatch->GetColor(), c.shown);
            ReleaseIColorSwatch(swatch);
            DestroyWindow(window);
        }
        // Opening the Billboard tab and pressing OK writes what the swatch shows, so the saved
        // text is the clamped colour, not the stored one.
        EXPECT_EQ(TextAfterCommand(node, {ChooseTab(IDC_OBJECT_TABS, "Billboard"), PressOk()}),
                  std::string("--Tavrel--\r\ntype=billboard\r\ndiffuseColor=") + c.saved + "\r\n--Tavrel--");
    }
}

}  // namespace
