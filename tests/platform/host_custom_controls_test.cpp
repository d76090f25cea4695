// The host's custom controls inside dialogs: spinners and their edit fields,
// colour swatches with the colour picker, custom buttons, and the file
// dialogs answered by the scripted user.
#include <gtest/gtest.h>

#include "commdlg.h"
#include "custcont.h"
#include "module_resources.h"
#include "scripted_user.h"

#include <vector>

namespace {

using namespace Win32StandIn;

// Control ids of the dialog's items; the spinner and its edit field are linked by passing both ids
// to SetupUniverseSpinner, and the scripted user addresses items by these ids.
enum : int { kSpinner = 200, kSpinnerEdit = 201, kSwatch = 202, kButton = 203, kFileButton = 204 };

constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
// Every custom item is created by its registered class name, and the two plain buttons use the
// standard "Button" class; IDOK is what controlsProc ends the dialog on.
const DialogItemTemplate kItems[] = {
    {SPINNERWINDOWCLASS, "", kSpinner, kShown, 60, 10, 10, 14},
    {CUSTEDITWINDOWCLASS, "", kSpinnerEdit, kShown, 10, 10, 50, 14},
    {COLORSWATCHWINDOWCLASS, "", kSwatch, kShown, 10, 30, 30, 14},
    {CUSTBUTTONWINDOWCLASS, "Toggle", kButton, kShown, 10, 50, 50, 14},
    {"Button", "Open...", kFileButton, kShown, 10, 70, 50, 14},
    {"Button", "OK", IDOK, kShown, 10, 90, 50, 14},
};
// The template's id 400 is the resource Run asks DialogBoxParamA for.
const DialogTemplate kTemplates[] = {
    {400, "Controls", WS_POPUP | WS_CAPTION, 0, 0, 200, 120, kItems, std::size(kItems)},
};
// One fixed handle is used for InitCustomControls, for registering the template and for
// unregistering it, so all three refer to the same module.
HINSTANCE module() { return reinterpret_cast<HINSTANCE>(0x5B0000); }

// One notification the dialog received: the message with the low word of wParam (the control id)
// and the high word, which the swatch tests read as 1 after a picked colour and 0 after a
// cancelled picker.
struct Heard {
    UINT message;
    WORD id;
    WORD high;
};

// What controlsProc writes and the tests read; value -1 and file "unset" show a field that the
// dialog never wrote.
struct Page {
    ISpinnerControl* spinner = nullptr;
    IColorSwatch* swatch = nullptr;
    ICustButton* button = nullptr;
    std::vector<Heard> heard;
    float value = -1;
    COLORREF color = 0;
    BOOL checked = FALSE;
    std::string file = "unset";
};
// controlsProc is a plain function, so it reaches the fixture's state through this pointer; SetUp
// sets it and TearDown clears it, and the procedure dereferences it without a check, so dialogs
// may run only inside a fixture test.
Page* page = nullptr;

INT_PTR controlsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // The spinner is limited to 0 to 100 and starts at 5: typed "250" ends as 100, and
            // text that is no number leaves 5.
            page->spinner = SetupUniverseSpinner(dialog, kSpinner, kSpinnerEdit, 0.0f, 100.0f, 5.0f);
            // RGB(10, 20, 30) is the colour that remains when the picker is cancelled.
            page->swatch = GetIColorSwatch(GetDlgItem(dialog, kSwatch), RGB(10, 20, 30), "Shadow");
            page->button = GetICustButton(GetDlgItem(dialog, kButton));
            // As a check button each click flips its state, which is read through IsChecked only
            // when OK is pressed.
            page->button->SetType(CBT_CHECK);
            return TRUE;
        case CC_SPINNER_CHANGE:
        case WM_CUSTEDIT_ENTER:
        case CC_COLOR_CHANGE:
        case CC_COLOR_BUTTONDOWN:
        // Each of these notifications is recorded in arrival order and answered as handled.
        case CC_COLOR_BUTTONUP: page->heard.push_back({message, LOWORD(wParam), HIWORD(wParam)}); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kFileButton) {
                // The preset name is what the file dialog records as its initial name, and the
                // chosen path is written back into this buffer.
                char name[MAX_PATH] = "start.tga";
                OPENFILENAMEA ofn;
                ofn.lStructSize = sizeof ofn;
                ofn.lpstrFile = name;
                ofn.nMaxFile = MAX_PATH;
                // On success the buffer holds the scripted answer; on failure the text "cancelled"
                // is stored instead.
                page->file = GetOpenFileNameA(&ofn) ? name : "cancelled";
            }
            if (LOWORD(wParam) == IDOK) {
                // The control values are read here, before EndDialog, and only on OK; a cancelled
                // dialog leaves the Page defaults.
                page->value = page->spinner->GetFVal();
                page->color = page->swatch->GetColor();
                page->checked = page->button->IsChecked();
                EndDialog(dialog, 1);
            }
            if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
            return TRUE;
        case WM_DESTROY:
            // Releasing all three interfaces is what brings the live custom control count back to
            // 0, which the first test checks after the dialog closes.
            ReleaseISpinner(page->spinner);
            ReleaseIColorSwatch(page->swatch);
            ReleaseICustButton(page->button);
            return TRUE;
        default: return FALSE;
    }
}

class CustomControlsTest : public ::testing::Test {
protected:
    // Registers the template under module(), points page at this test's fresh state and clears any
    // recorded file dialogs.
    void SetUp() override {
        InitCustomControls(module());
        ModuleResources resources;
        resources.dialogs = kTemplates;
        resources.dialogCount = std::size(kTemplates);
        RegisterModuleResources(module(), "/custom-controls-test-module", resources);
        page = &state;
        ResetFileDialogs();
    }
    void TearDown() override {
        UnregisterModuleResources(module());
        ResetScriptedUser();
        page = nullptr;
    }
    // Installs the script before the modal loop starts; the result is EndDialog's value, 1 through
    // OK and 0 through cancel.
    INT_PTR Run(std::vector<UserAction> script) {
        SetScriptedUser(std::move(script));
        return DialogBoxParamA(module(), MAKEINTRESOURCEA(400), nullptr, controlsProc, 0);
    }
    Page state;
};

// 250 is above the maximum of 100, so it is clamped; the spinner reports its change before the
// edit field reports the Enter.
TEST_F(CustomControlsTest, AValueTypedIntoTheSpinnersFieldBecomesItsValueWithinItsLimits) {
    EXPECT_EQ(Run({TypeInto(kSpinnerEdit, "250"), PressOk()}), 1);
    EXPECT_FLOAT_EQ(state.value, 100.0f);
    ASSERT_EQ(state.heard.size(), 2u);
    EXPECT_EQ(state.heard[0].message, CC_SPINNER_CHANGE);
    EXPECT_EQ(state.heard[0].id, kSpinner);
    EXPECT_EQ(state.heard[1].message, WM_CUSTEDIT_ENTER);
    EXPECT_EQ(HostStandIn::LiveCustomControls(), 0);
}

TEST_F(CustomControlsTest, AFieldTextThatIsNoNumberLeavesTheValue) {
    Run({TypeInto(kSpinnerEdit, "many"), PressOk()});
    EXPECT_FLOAT_EQ(state.value, 5.0f);
    EXPECT_TRUE(state.heard.empty());
}

// A click opens the picker; a picked colour gives down, change and up with high word 1, and a
// cancelled picker ends with high word 0 and the first colour.
TEST_F(CustomControlsTest, ASwatchClickPicksAColourInTheColourPicker) {
    Run({ClickOn(kSwatch), PickColor(RGB(200, 100, 50)), PressOk()});
    EXPECT_EQ(state.color, RGB(200, 100, 50));
    ASSERT_EQ(state.heard.size(), 3u);
    EXPECT_EQ(state.heard[0].message, CC_COLOR_BUTTONDOWN);
    EXPECT_EQ(state.heard[1].message, CC_COLOR_CHANGE);
    EXPECT_EQ(state.heard[1].high, 1);
    EXPECT_EQ(state.heard[2].message, CC_COLOR_BUTTONUP);
    EXPECT_EQ(state.heard[2].high, 1);

    // Assigning a new Page keeps the address page points at while clearing what the first run
    // heard.
    state = Page{};
    Run({ClickOn(kSwatch), PressCancel(), PressOk()});
    EXPECT_EQ(state.color, RGB(10, 20, 30));
    EXPECT_EQ(state.heard.back().high, 0);
}

TEST_F(CustomControlsTest, ACheckButtonTogglesAndAFileDialogTakesTheScriptsAnswer) {
    Run({ClickOn(kButton), ClickOn(kFileButton), ChooseFileName("maps/rock.tga"), PressOk()});
    EXPECT_TRUE(state.checked);
    EXPECT_EQ(state.file, "maps/rock.tga");
    ASSERT_EQ(RecordedFileDialogs().size(), 1u);
    EXPECT_FALSE(RecordedFileDialogs()[0].save);
    EXPECT_EQ(RecordedFileDialogs()[0].initialName, "start.tga");

    // An action that does not answer the open dialog cancels it, and the script.
    state = Page{};
    // The click on the toggle arrives while the file dialog is open: it is consumed as the
    // dialog's cancellation, so the button stays unchecked and one problem is recorded.
    Run({ClickOn(kFileButton), ClickOn(kButton), PressOk()});
    EXPECT_EQ(state.file, "cancelled");
    ASSERT_EQ(ScriptedUserProblems().size(), 1u) << ScriptedUserProblems().back();
    EXPECT_FALSE(state.checked);
}

// Runs without the fixture, creating a swatch window directly under a plain dialog-class parent.
TEST(CustomControls, InterfacesMatchTheirClassAndColoursBecomeBytesUnclamped) {
    InitCustomControls(nullptr);
    HWND parent = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 100, 100, nullptr, 0, nullptr, nullptr);
    HWND swatchWindow =
        CreateWindowExA(0, COLORSWATCHWINDOWCLASS, "", WS_CHILD, 0, 0, 10, 10, parent, 1, nullptr, nullptr);
    // Asking for a spinner interface on a swatch window gives null: an interface is only handed
    // out for its own class.
    EXPECT_EQ(GetISpinner(swatchWindow), nullptr);
    IColorSwatch* swatch = GetIColorSwatch(swatchWindow);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(HostStandIn::LiveCustomControls(), 1);
    // As the host's platform does: times 255, rounded, the low 8 bits kept.
    swatch->SetAColor(AColor(1.5f, -0.25f, 0.5f));
    // The expected bytes follow from adding 0.5 and cutting toward zero: 1.5 gives 383, low byte
    // 127; -0.25 gives -63, low byte 193; 0.5 gives 128.
    EXPECT_EQ(swatch->GetColor(), RGB(127, 193, 128));
    EXPECT_EQ(Color(1.5f, -0.25f, 0.5f).toRGB(), RGB(127, 193, 128));
    // 2 gives 510.5, cut to 510, whose low byte is 254.
    EXPECT_EQ(Color(1, 0, 2).toRGB(), RGB(255, 0, 254));
    // A red of 1.5 becomes byte 127, which reads back as 127/255, about 0.498.
    EXPECT_NEAR(Color(static_cast<DWORD>(Color(1.5f, 0, 0).toRGB())).r, 0.498f, 0.001f);
    ReleaseIColorSwatch(swatch);
    EXPECT_EQ(HostStandIn::LiveCustomControls(), 0);
    DestroyWindow(parent);
}

}  // namespace
