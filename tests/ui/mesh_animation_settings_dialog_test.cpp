// The animation settings dialog and its two bone dialogs, driven by a user
// over one animation's settings: what it shows, what OK stores, the
// messages of the bone dialogs, and Cancel, which changes nothing.
#include "object_settings_test_support.h"

#include <string>

#include "MeshAnimationSettingsDialog.h"
#include "dialog_ids.h"
#include "mesh_animation_settings.h"
#include "plugin_module.h"

namespace {

using Win32StandIn::DialogItemText;

using namespace Win32StandIn;

// Built on ObjectSettingsCommandTest, which gives the scene, NodeWith and RunCommand used by the
// tests that go through the Object Settings command.
class MeshAnimationSettingsDialogTest : public testdialogs::ObjectSettingsCommandTest {
protected:
    // The animation's note text after the dialog ran over it with `script`;
    // `result` receives what the dialog ended with.
    static std::string Edited(const char* note, std::vector<UserAction> script, INT_PTR& result) {
        // The dialog is built over the serializer's settings, so saving them afterwards shows what
        // the dialog stored, or that Cancel changed nothing.
        Tavrel::MeshAnimationSettingsSerializer animation;
        animation.LoadFromText(note);
        Tavrel::MeshAnimationSettingsDialog dialog(animation.settings);
        SetScriptedUser(std::move(script));
        // DoModal plays the scripted user's actions; ExpectScriptDone then fails the case if the
        // scripted user reported problems or actions were left over.
        result = dialog.DoModal(IDD_ANIMATION_SETTINGS, nullptr);
        ExpectScriptDone();
        CStr text;
        animation.SaveToText(text);
        return text.data();
    }
    // A load and save without the dialog: saving may rewrite a note's form, so a case that must
    // change nothing is compared with this, not with the raw note.
    static std::string Canonical(const char* note) {
        Tavrel::MeshAnimationSettingsSerializer animation;
        animation.LoadFromText(note);
        CStr text;
        animation.SaveToText(text);
        return text.data();
    }
};

std::string ChosenItem(HWND dialog, int control) {
    // The chosen entry's index, then its text read into a zeroed buffer of 128 bytes.
    const LRESULT at = SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0);
    char text[128] = {};
    SendDlgItemMessageA(dialog, control, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return text;
}

// Whether the control itself is shown (the dialog, made without showing it,
// is not).
bool Shown(HWND dialog, int control) {
    return (GetWindowLongA(GetDlgItem(dialog, control), GWL_STYLE) & WS_VISIBLE) != 0;
}

// The number box is shown only for Length and Scale, but keeps the note's text while hidden. With
// a numeric scale and a normalizing length, Normalize wins and 2 stays in the hidden box; with a
// scale and a length number, Scale wins. An interval wins over a rate, and neither gives Use
// Object Setting with the box hidden.
TEST_F(MeshAnimationSettingsDialogTest, ItShowsTheAnimationsSettings) {
    struct Case {
        const char* note;
        const char* timeScale;
        bool scaleShown;
        const char* scaleText;
        const char* sampling;
        bool samplingShown;
        const char* samplingText;
    };
    const Case cases[] = {
        {"animationName=walk", "None", false, "", "Use Object Setting", false, ""},
        {"animationName=walk\r\nscale=Normalize", "Normalize", false, "Normalize", "Use Object Setting", false, ""},
        {"animationName=walk\r\nscale=2\r\nlength=normalize", "Normalize", false, "2", "Use Object Setting", false, ""},
        {"animationName=walk\r\nlength=4\r\nsampleRate=30", "Length", true, "4", "Samples Per Second", true, "30"},
        {"animationName=walk\r\nscale=2\r\nlength=4\r\nsampleInterval=0.1\r\nsampleRate=30", "Scale", true, "2",
         "Seconds Between Samples", true, "0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Tavrel::MeshAnimationSettingsSerializer animation;
        animation.LoadFromText(c.note);
        Tavrel::MeshAnimationSettingsDialog dialog(animation.settings);
        // Opened without the modal loop so the controls can be read as the user first sees them;
        // the caption ends with the animation's name.
        HWND window = testdialogs::OpenModeless(IDD_ANIMATION_SETTINGS, dialog);
        ASSERT_NE(window, nullptr);
        char caption[128] = {};
        GetWindowTextA(window, caption, sizeof caption);
        EXPECT_STREQ(caption, "Tavrel - Animation Settings - walk");
        EXPECT_EQ(DialogItemText(window, IDC_ANIMATION_NAME), "walk");
        EXPECT_EQ(ChosenItem(window, IDC_TIME_SCALE), c.timeScale);
        EXPECT_EQ(Shown(window, IDC_TIME_SCALE_VALUE), c.scaleShown);
        EXPECT_EQ(DialogItemText(window, IDC_TIME_SCALE_VALUE), c.scaleText);
        EXPECT_EQ(ChosenItem(window, IDC_ANIMATION_SAMPLING), c.sampling);
        EXPECT_EQ(Shown(window, IDC_ANIMATION_SAMPLING_VALUE), c.samplingShown);
        EXPECT_EQ(DialogItemText(window, IDC_ANIMATION_SAMPLING_VALUE), c.samplingText);
        // Destroyed in each pass, so the fixture's count of open windows matches at TearDown.
        DestroyWindow(window);
    }
}

// Each bone line drops the export prefix and reads boneTree or bone, with false shown as exclude
// and 1 as include; translation lines keep only the bone name and axes. Lines keep the note's
// order and each ends with CRLF.
TEST_F(MeshAnimationSettingsDialogTest, ItShowsTheCopyFlagAndTheBoneListsAsLines) {
    Tavrel::MeshAnimationSettingsSerializer animation;
    animation.LoadFromText(
        "animationName=walk\r\ncopyFirstKeyToLast=yes\r\nexportBoneTree Bip01 Spine=false\r\nexportBone Bip01=1\r\n"
        "removeBoneTranslation Bip01 Head=yz\r\nremoveBoneTranslation Bip01=x");
    Tavrel::MeshAnimationSettingsDialog dialog(animation.settings);
    HWND window = testdialogs::OpenModeless(IDD_ANIMATION_SETTINGS, dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(window, IDC_COPY_FIRST_KEY_TO_LAST), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(DialogItemText(window, IDC_ANIMATION_BONES), "boneTree Bip01 Spine=exclude\r\nbone Bip01=include\r\n");
    EXPECT_EQ(DialogItemText(window, IDC_REMOVE_BONE_TRANSLATIONS), "Bip01 Head=yz\r\nBip01=x\r\n");
    DestroyWindow(window);
}

// OK stores what the controls show (the unchecked copy flag as "false",
// which the Entity page drops when it stores the note); Cancel leaves the
// record as it was.
TEST_F(MeshAnimationSettingsDialogTest, OkStoresTheTimeScaleSamplingAndListsAndCancelNothing) {
    struct Case {
        const char* what;
        const char* note;
        std::vector<UserAction> script;
        INT_PTR result;
        const char* stored;  // null: as the note was
    };
    // Worked cases: length=NORMALIZE is read regardless of case and saved as scale=normalize;
    // switching Scale 3 to Length keeps 3; choosing one sampling kind saves only that key. Bone
    // lines must parse: branch B and the line without equals are dropped, BONE C=Include becomes
    // exportBone C=true, and Foot = yz is trimmed.
    const Case cases[] = {
        {"normalize kept", "animationName=a\r\nscale=normalize", {PressOk()}, 1, "animationName=a\r\nscale=normalize\r\ncopyFirstKeyToLast=false\r\n"},
        {"a normalizing length becomes the scale", "animationName=a\r\nlength=NORMALIZE", {PressOk()}, 1,
         "animationName=a\r\nscale=normalize\r\ncopyFirstKeyToLast=false\r\n"},
        {"length to normalize", "animationName=a\r\nlength=4", {ChooseItem(IDC_TIME_SCALE, "Normalize"), PressOk()}, 1,
         "animationName=a\r\nscale=normalize\r\ncopyFirstKeyToLast=false\r\n"},
        {"length to none", "animationName=a\r\nlength=4", {ChooseItem(IDC_TIME_SCALE, "None"), PressOk()}, 1,
         "animationName=a\r\ncopyFirstKeyToLast=false\r\n"},
        {"normalize to a scale", "animationName=a\r\nscale=normalize",
         {ChooseItem(IDC_TIME_SCALE, "Scale"), TypeInto(IDC_TIME_SCALE_VALUE, "1.5"), PressOk()}, 1,
         "animationName=a\r\nscale=1.5\r\ncopyFirstKeyToLast=false\r\n"},
        {"scale to length keeps the number", "animationName=a\r\nscale=3", {ChooseItem(IDC_TIME_SCALE, "Length"), PressOk()},
         1, "animationName=a\r\nlength=3\r\ncopyFirstKeyToLast=false\r\n"},
        {"sampling to the object's", "animationName=a\r\nsampleInterval=0.1\r\nsampleRate=30",
         {ChooseItem(IDC_ANIMATION_SAMPLING, "Use Object Setting"), PressOk()}, 1, "animationName=a\r\ncopyFirstKeyToLast=false\r\n"},
        {"a rate becomes an interval", "animationName=a\r\nsampleRate=30",
         {ChooseItem(IDC_ANIMATION_SAMPLING, "Seconds Between Samples"), TypeInto(IDC_ANIMATION_SAMPLING_VALUE, "0.1"),
          PressOk()},
         1, "animationName=a\r\ncopyFirstKeyToLast=false\r\nsampleInterval=0.1\r\n"},
        {"an interval and a rate: the rate", "animationName=a\r\nsampleInterval=0.1\r\nsampleRate=30",
         {ChooseItem(IDC_ANIMATION_SAMPLING, "Samples Per Second"), TypeInto(IDC_ANIMATION_SAMPLING_VALUE, "24"),
          PressOk()},
         1, "animationName=a\r\ncopyFirstKeyToLast=false\r\nsampleRate=24\r\n"},
        {"sampling chosen from none", "animationName=a",
         {ChooseItem(IDC_ANIMATION_SAMPLING, "Samples Per Second"), TypeInto(IDC_ANIMATION_SAMPLING_VALUE, "10"),
          PressOk()},
         1, "animationName=a\r\ncopyFirstKeyToLast=false\r\nsampleRate=10\r\n"},
        {"bone lines that do not parse are dropped", "animationName=a",
         {TypeInto(IDC_ANIMATION_BONES, "boneTree A=exclude\r\nbranch B=include\r\nno equals\r\nBONE C=Include\r\n"),
          TypeInto(IDC_REMOVE_BONE_TRANSLATIONS, "Head=x\r\nnot a line\r\n\r\nFoot = yz "), PressOk()},
         1, "animationName=a\r\ncopyFirstKeyToLast=false\r\nexportBoneTree A=false\r\nexportBone C=true\r\nremoveBoneTranslation Head=x\r\n"
            "removeBoneTranslation Foot=yz\r\n"},
        {"the copy flag", "animationName=a\r\ncopyFirstKeyToLast=true",
         {UncheckBox(IDC_COPY_FIRST_KEY_TO_LAST), PressOk()}, 1, "animationName=a\r\ncopyFirstKeyToLast=false\r\n"},
        {"cancel after edits", "animationName=a\r\nlength=4\r\nsampleRate=30\r\nexportBone B=true",
         {TypeInto(IDC_ANIMATION_NAME, "b"), ChooseItem(IDC_TIME_SCALE, "Normalize"),
          ChooseItem(IDC_ANIMATION_SAMPLING, "Use Object Setting"), CheckBox(IDC_COPY_FIRST_KEY_TO_LAST),
          TypeInto(IDC_ANIMATION_BONES, ""), PressCancel()},
         0, nullptr},
        {"cancel after both bone dialogs", "animationName=a\r\nremoveBoneTranslation Head=z",
         {ClickOn(IDC_ADD_REMOVE_BONE_TRANSLATION), TypeInto(IDC_BONE_NAME, "Hips"), CheckBox(IDC_REMOVE_TRANSLATION_X),
          PressOk(), ClickOn(IDC_ADD_ANIMATION_BONE), TypeInto(IDC_BONE_NAME, "Bip01"), PressOk(), PressCancel()},
         0, nullptr},
        {"closed by its close box", "animationName=a\r\nscale=2",
         {ChooseItem(IDC_TIME_SCALE, "None"), CloseWindow()}, 0, nullptr},
    };
    // Each case also expects no message box, so none of these edits is refused; Cancel, the close
    // box, and Cancel after both bone dialogs were confirmed all end with 0 and leave the note as
    // Canonical gives it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INT_PTR result = -1;
        // A null stored value means the note must come back as its plain load and save.
        EXPECT_EQ(Edited(c.note, c.script, result), c.stored ? std::string(c.stored) : Canonical(c.note));
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(RecordedMessageBoxes().empty());
    }
}

// The two bone dialogs refuse OK alike: without a bone name message 367
// (checked first), in the translations dialog without an axis message 366;
// each time the dialog stays open for the user to mend it.
TEST_F(MeshAnimationSettingsDialogTest, TheBoneDialogsRefuseAMissingNameOrAxisWithTheirMessage) {
    // The texts of the two refusals; each case lists them in the order the user meets them.
    const std::string noName = "You must enter a bone name.";
    const std::string noAxis = "You must check at least one translation component to remove.";
    struct Case {
        const char* what;
        int addButton;
        std::vector<UserAction> attempt;  // in the bone dialog, ending with its OK
        std::vector<std::string> messages;
        std::vector<UserAction> mend;  // what the user does after the messages
        const char* stored;
    };
    // The mend that satisfies the translations dialog: a name and the Y axis, then its OK.
    const std::vector<UserAction> namedHips{TypeInto(IDC_BONE_NAME, "Hips"), CheckBox(IDC_REMOVE_TRANSLATION_Y), PressOk()};
    // With neither name nor axis only the name message appears, since the name is checked first;
    // checking Z then X saves xz, not click order. The bones dialog left as it opens adds a whole
    // excluded tree. Cancel in a bone dialog after a message adds nothing and leaves the animation
    // dialog open.
    const Case cases[] = {
        {"translations: nothing entered", IDC_ADD_REMOVE_BONE_TRANSLATION, {PressOk()}, {noName}, namedHips,
         "removeBoneTranslation Hips=y\r\n"},
        {"translations: an axis, no name", IDC_ADD_REMOVE_BONE_TRANSLATION,
         {CheckBox(IDC_REMOVE_TRANSLATION_Z), PressOk()}, {noName},
         {TypeInto(IDC_BONE_NAME, "Hips"), PressOk()}, "removeBoneTranslation Hips=z\r\n"},
        {"translations: a name, no axis", IDC_ADD_REMOVE_BONE_TRANSLATION,
         {TypeInto(IDC_BONE_NAME, "Bip01 Head"), PressOk()}, {noAxis},
         {CheckBox(IDC_REMOVE_TRANSLATION_Z), CheckBox(IDC_REMOVE_TRANSLATION_X), PressOk()},
         "removeBoneTranslation Bip01 Head=xz\r\n"},
        {"translations: no name, then no axis", IDC_ADD_REMOVE_BONE_TRANSLATION,
         {PressOk(), TypeInto(IDC_BONE_NAME, "Hips"), PressOk()}, {noName, noAxis},
         {CheckBox(IDC_REMOVE_TRANSLATION_Y), PressOk()}, "removeBoneTranslation Hips=y\r\n"},
        {"translations: everything entered", IDC_ADD_REMOVE_BONE_TRANSLATION, {}, {}, namedHips,
         "removeBoneTranslation Hips=y\r\n"},
        {"translations: cancelled after the message", IDC_ADD_REMOVE_BONE_TRANSLATION,
         {CheckBox(IDC_REMOVE_TRANSLATION_X), PressOk()}, {noName}, {PressCancel()}, ""},
        {"bones: no name", IDC_ADD_ANIMATION_BONE, {PressOk()}, {noName},
         {TypeInto(IDC_BONE_NAME, "Bip01"), PressOk()}, "exportBoneTree Bip01=false\r\n"},
        {"bones: no name, included alone", IDC_ADD_ANIMATION_BONE,
         {ClickOn(IDC_BONE_INCLUDE), UncheckBox(IDC_BONE_TREE), PressOk()}, {noName},
         {TypeInto(IDC_BONE_NAME, "Bip01 Neck"), PressOk()}, "exportBone Bip01 Neck=true\r\n"},
        {"bones: cancelled after the message", IDC_ADD_ANIMATION_BONE, {PressOk()}, {noName}, {PressCancel()}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRecordedMessageBoxes();
        // The script opens the bone dialog, makes the attempt, mends it, and the last OK confirms
        // the animation dialog itself, so every case ends with result 1.
        std::vector<UserAction> script{ClickOn(c.addButton)};
        script.insert(script.end(), c.attempt.begin(), c.attempt.end());
        script.insert(script.end(), c.mend.begin(), c.mend.end());
        script.push_back(PressOk());
        INT_PTR result = -1;
        // The expected note is the base note plus what the bone dialog added, which is empty after
        // a Cancel.
        EXPECT_EQ(Edited("animationName=a", script, result),
                  std::string("animationName=a\r\ncopyFirstKeyToLast=false\r\n") + c.stored);
        EXPECT_EQ(result, 1);
        std::vector<std::string> shown;
        for (const MessageBoxRecord& box : RecordedMessageBoxes()) {
            shown.push_back(box.text);
            EXPECT_EQ(box.caption, "Data Entry Error");
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
            // Every refusal is an information box with OK, owned by the host's main window.
            EXPECT_EQ(box.owner, GetCOREInterface()->GetMAXHWnd());
        }
        EXPECT_EQ(shown, c.messages);
    }
}

// Through the Object Settings command: an animation dialog cancelled, then
// the object settings dialog cancelled too, leaves the note text byte for
// byte, the user's own lines and all; confirmed, the note is the cancelled
// animation's settings as they were.
TEST_F(MeshAnimationSettingsDialogTest, ACancelledAnimationDialogChangesNoNoteKey) {
    // The note holds the user's own lines before the settings; the script picks the first
    // animation on the Entity tab, renames it, normalizes it and adds a bone, then cancels the
    // animation dialog.
    TriObject* mesh = scene->Create<TriObject>();
    INode* node = NodeWith("Body", mesh);
    const char* const kNote = "my own words\r\n\r\nanimationName=walk\r\nlength=4\r\nexportBone Bip01=true\r\n";
    DefNoteTrack* track = testdialogs::AddTrack(mesh, {{0, kNote}, {4800, "end"}});
    GetCOREInterface()->SelectNode(node);
    const std::vector<UserAction> cancelled{
        ChooseTab(IDC_OBJECT_TABS, "Entity"), ChooseItemAt(IDC_MESH_ANIMATIONS, 0), ClickOn(IDC_EDIT_MESH_ANIMATION),
        TypeInto(IDC_ANIMATION_NAME, "run"), ChooseItem(IDC_TIME_SCALE, "Normalize"),
        ClickOn(IDC_ADD_ANIMATION_BONE), TypeInto(IDC_BONE_NAME, "Hips"), PressOk(), PressCancel()};
    // Run once ending the Object Settings dialog with Cancel and once with OK; in both the first
    // key must stay byte for byte and the second key untouched.
    for (const UserAction& last : {PressCancel(), PressOk()}) {
        std::vector<UserAction> script = cancelled;
        script.push_back(last);
        RunCommand(script);
        EXPECT_STREQ(track->keys[0]->note, kNote);
        EXPECT_STREQ(track->keys[1]->note, "end");
    }
}

// The name is what marks a note key as an animation: an animation stored
// without one would take every animation of its note track out of the list
// and the export. So OK without a name is refused like the bone dialogs'.
TEST_F(MeshAnimationSettingsDialogTest, OkWithoutAnAnimationNameIsRefusedAndTheTrackKeepsItsAnimations) {
    // Two animations, each followed by an empty key. Both an empty name and one of spaces are
    // refused, so whitespace counts as missing; then the animation dialog is cancelled and the
    // Object Settings dialog confirmed.
    TriObject* mesh = scene->Create<TriObject>();
    INode* node = NodeWith("Body", mesh);
    DefNoteTrack* track = testdialogs::AddTrack(
        mesh, {{0, "animationName=walk\r\nscale=2\r\n"}, {4800, ""}, {9600, "animationName=run\r\n"}, {14400, ""}});
    GetCOREInterface()->SelectNode(node);
    RunCommand({ChooseTab(IDC_OBJECT_TABS, "Entity"), ChooseItemAt(IDC_MESH_ANIMATIONS, 0),
                ClickOn(IDC_EDIT_MESH_ANIMATION), TypeInto(IDC_ANIMATION_NAME, ""), PressOk(),
                TypeInto(IDC_ANIMATION_NAME, "  "), PressOk(), PressCancel(), PressOk()});
    // Exactly one message for each refused OK.
    ASSERT_EQ(RecordedMessageBoxes().size(), 2u);
    for (const MessageBoxRecord& box : RecordedMessageBoxes()) {
        EXPECT_EQ(box.text, "You must enter an animation name.");
        EXPECT_EQ(box.caption, "Data Entry Error");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    }
    // Neither animation key changed, so both stay in the track's animations.
    EXPECT_STREQ(track->keys[0]->note, "animationName=walk\r\nscale=2\r\n");
    EXPECT_STREQ(track->keys[2]->note, "animationName=run\r\n");

    // Mended after the message, the name is stored.
    ClearRecordedMessageBoxes();
    INT_PTR result = -1;
    // The first OK is refused and the dialog stays open; the name typed next is stored, with a
    // single message recorded.
    EXPECT_EQ(Edited("animationName=walk", {TypeInto(IDC_ANIMATION_NAME, ""), PressOk(),
                                            TypeInto(IDC_ANIMATION_NAME, "stroll"), PressOk()},
                     result),
              "animationName=stroll\r\ncopyFirstKeyToLast=false\r\n");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(RecordedMessageBoxes().size(), 1u);
}

}  // namespace
