// Every control of the pass and texture unit rollups against its parameter:
// the rollups loaded from a block of values that differ from each other and
// from the defaults show each value in its own control, and each control
// changed by the user changes its own parameter and no other.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TavrelPass.h"
#include "TavrelTextureUnit.h"
#include "custcont.h"
#include "imtledit.h"
#include "material_test_support.h"
#include "scripted_user.h"

using namespace Tavrel;
using namespace MaterialTests;

namespace {

// Checks that each control in the pass and texture unit rollups is wired to exactly one parameter.
// A table of Binding rows lists each control's id, its kind, the parameter index and two values.
// Put loads the block, Shown reads a control back in the table's float terms, Change acts on a
// control as a user would, and ExpectParameter reads the block. ExpectBindings loads every value,
// opens the map's dialog and checks every control. It then changes the controls one at a time, and
// after each change checks every parameter against a running list of expected values.
enum class Kind { Swatch, FloatSpinner, IntSpinner, Combo, Check };

// A control and the parameter it edits: the value the block is loaded with
// and the one the user gives it (colours as packed 8-bit RGB, red low).
struct Binding {
    // This is the control's id within the rollup, looked up with GetDlgItem.
    int control;
    Kind kind;
    // This is an index into the block, and ExpectBindings requires it to equal the row's position
    // in the table.
    int parameter;
    float loaded;
    float changed;
};

// Packs red in the low byte, as RGB does, so Rgb(11, 12, 13) is 11 + 12*256 + 13*65536 = 855051.
// Every 24-bit value stays below 2^24, so a float holds it exactly.
constexpr float Rgb(int r, int g, int b) { return static_cast<float>(r | (g << 8) | (b << 16)); }
COLORREF Packed(float rgb) { return static_cast<COLORREF>(rgb); }

void Put(IParamBlock& block, const Binding& b, float value) {
    // A swatch parameter is set as a Color built from the packed value. Every other kind is stored
    // as a float, integers included.
    if (b.kind == Kind::Swatch) block.SetValue(b.parameter, 0, Color(Packed(value)));
    else block.SetValue(b.parameter, 0, value);
}

// What the control shows, in the table's terms.
float Shown(HWND rollup, const Binding& b) {
    HWND control = GetDlgItem(rollup, b.control);
    switch (b.kind) {
        case Kind::Swatch: {
            IColorSwatch* swatch = GetIColorSwatch(control);
            // The swatch's COLORREF turns into a float with the same red-low packing as Rgb, so
            // the two compare directly.
            const float shown = static_cast<float>(swatch->GetColor());
            ReleaseIColorSwatch(swatch);
            return shown;
        }
        case Kind::FloatSpinner:
        case Kind::IntSpinner: {
            ISpinnerControl* spinner = GetISpinner(control);
            const float shown =
                b.kind == Kind::IntSpinner ? static_cast<float>(spinner->GetIVal()) : spinner->GetFVal();
            ReleaseISpinner(spinner);
            return shown;
        }
        // A combo box reports its selected index, and a check box its checked state as 1 or 0.
        case Kind::Combo: return static_cast<float>(SendMessageA(control, CB_GETCURSEL, 0, 0));
        case Kind::Check: return static_cast<float>(IsDlgButtonChecked(rollup, b.control));
    }
    return -1;
}

// The user's change of the control to `value`.
void Change(HWND rollup, const Binding& b, float value) {
    HWND control = GetDlgItem(rollup, b.control);
    switch (b.kind) {
        case Kind::Swatch:
            // The colour is scripted before the click, so the picker that the click opens returns
            // it.
            Win32StandIn::SetScriptedUser({Win32StandIn::PickColor(Packed(value))});
            SendMessageA(control, BM_CLICK, 0, 0);
            break;
        case Kind::FloatSpinner:
        case Kind::IntSpinner: HostStandIn::DragSpinner(control, value); break;
        case Kind::Combo:
            // CB_SETCURSEL sends no selection notification, so the rollup is then sent the
            // CBN_SELCHANGE command that a user's pick would produce.
            SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
            SendMessageA(rollup, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.control), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(control));
            break;
        case Kind::Check:
            // BM_CLICK toggles the box, so it is sent only when the box shows the other state.
            if (Shown(rollup, b) != value) SendMessageA(control, BM_CLICK, 0, 0);
            break;
    }
}

void ExpectParameter(IParamBlock& block, const Binding& b, float value) {
    if (b.kind == Kind::Swatch) {
        // Colours are compared as whole Color values. Every other kind is compared as a float,
        // which covers integer parameters read through GetFloat.
        EXPECT_EQ(block.GetColor(b.parameter), Color(Packed(value))) << b.parameter;
    } else {
        EXPECT_FLOAT_EQ(block.GetFloat(b.parameter), value) << b.parameter;
    }
}

class DialogBindingsTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        // Custom controls must be set up before any rollup is built. The scripted user is emptied
        // so that no pick left by an earlier test answers a swatch.
        InitCustomControls(GetModuleHandleA(nullptr));
        Win32StandIn::ResetScriptedUser();
        editor = std::make_unique<HostStandIn::MaterialEditor>();
    }
    void TearDown() override {
        // The editor goes first, then the script is emptied, and only then does the base class
        // tear down.
        editor.reset();
        Win32StandIn::ResetScriptedUser();
        MaterialTest::TearDown();
    }
    // Loads the block, opens the map's dialog and checks every control; then
    // changes every control, each time checking every parameter.
    void ExpectBindings(Texmap& map, IParamBlock& block, const std::vector<Binding>& table) {
        ASSERT_EQ(static_cast<int>(table.size()), block.NumParams());
        // Every parameter must appear once and in index order, so expected can be indexed by
        // parameter.
        for (std::size_t i = 0; i < table.size(); ++i) ASSERT_EQ(table[i].parameter, static_cast<int>(i));
        for (const Binding& b : table) Put(block, b, b.loaded);
        ParamDlg* dlg = map.CreateParamDlg(editor->Window(), editor.get());
        ASSERT_NE(dlg, nullptr);
        // The map's rollup is the editor's first page.
        HWND rollup = editor->Pages()[0].window;
        for (const Binding& b : table) EXPECT_FLOAT_EQ(Shown(rollup, b), b.loaded) << "control " << b.control;
        std::vector<float> expected;
        for (const Binding& b : table) expected.push_back(b.loaded);
        for (const Binding& b : table) {
            SCOPED_TRACE("control " + std::to_string(b.control));
            Change(rollup, b, b.changed);
            // The expectation keeps every earlier change, so a control that writes any other
            // parameter fails the check that follows it.
            expected[static_cast<std::size_t>(b.parameter)] = b.changed;
            for (const Binding& other : table)
                ExpectParameter(block, other, expected[static_cast<std::size_t>(other.parameter)]);
        }
        // The dialog is deleted before its pages are removed.
        dlg->DeleteThis();
        while (!editor->Pages().empty()) editor->DeleteRollupPage(editor->Pages().back().window);
    }
    std::unique_ptr<HostStandIn::MaterialEditor> editor;
};

TEST_F(DialogBindingsTest, EveryPassControlShowsAndChangesItsOwnParameter) {
    auto* pass = Hold(new TavrelPass(FALSE));
    using K = Kind;
    ExpectBindings(*pass, *pass->parameters,
                   {
                       {1028, K::Swatch, 0, Rgb(11, 12, 13), Rgb(111, 112, 113)},
                       {1029, K::Swatch, 1, Rgb(21, 22, 23), Rgb(121, 122, 123)},
                       {1030, K::Swatch, 2, Rgb(31, 32, 33), Rgb(131, 132, 133)},
                       {1114, K::FloatSpinner, 3, 33.5f, 3.5f},
                       {1041, K::FloatSpinner, 4, 44.5f, 4.5f},
                       {1106, K::Swatch, 5, Rgb(51, 52, 53), Rgb(151, 152, 153)},
                       {1119, K::Combo, 6, 7, 3},
                       {1042, K::Combo, 7, 4, 9},
                       {1027, K::Combo, 8, 2, 0},
                       {1138, K::Check, 9, 0, 1},
                       {1139, K::Check, 10, 1, 0},
                       {1120, K::Combo, 11, 6, 2},
                       {1118, K::IntSpinner, 12, 9, 13},
                       {1121, K::Combo, 13, 5, 7},
                       {1116, K::IntSpinner, 14, 200, 17},
                       {1142, K::Check, 15, 0, 1},
                       {1023, K::Check, 16, 1, 0},
                       {1108, K::IntSpinner, 17, 5, 2},
                       {1024, K::Check, 18, 1, 0},
                       {1125, K::Combo, 19, 2, 1},
                       {1122, K::Combo, 20, 0, 2},
                       {1123, K::Combo, 21, 2, 0},
                       {1124, K::Combo, 22, 3, 1},
                       {1043, K::Swatch, 23, Rgb(61, 62, 63), Rgb(161, 162, 163)},
                       {1110, K::FloatSpinner, 24, 1234, 4321},
                       {1112, K::FloatSpinner, 25, 5678, 8765},
                       {1057, K::FloatSpinner, 26, 0.25f, 0.75f},
                   });
}

// A colour beyond 0..1 in the block shows at the ends it passes: the host's
// platform would wrap it around in the swatch's bytes (1.5 as about 0.5).
TEST_F(DialogBindingsTest, APassColourBeyondZeroToOneShowsAtTheEndsItPasses) {
    auto* pass = Hold(new TavrelPass(FALSE));
    // The ambient and the self-illumination swatches, the first and the last.
    const std::pair<int, int> swatches[] = {{1028, 0}, {1043, 23}};
    // Both swatches' parameters get the same out-of-range colour before the dialog opens.
    for (const auto& [control, parameter] : swatches)
        pass->parameters->SetValue(parameter, 0, Color(1.5f, -0.25f, 0.5f));
    ParamDlg* dlg = pass->CreateParamDlg(editor->Window(), editor.get());
    ASSERT_NE(dlg, nullptr);
    HWND rollup = editor->Pages()[0].window;
    for (const auto& [control, parameter] : swatches) {
        IColorSwatch* swatch = GetIColorSwatch(GetDlgItem(rollup, control));
        // Red 1.5 clamps to 255, green -0.25 to 0, and blue 0.5 rounds to 128, giving RGB(255, 0,
        // 128) on both swatches.
        EXPECT_EQ(swatch->GetColor(), RGB(255, 0, 128)) << "control " << control;
        ReleaseIColorSwatch(swatch);
    }
    dlg->DeleteThis();
    while (!editor->Pages().empty()) editor->DeleteRollupPage(editor->Pages().back().window);
}

TEST_F(DialogBindingsTest, EveryTextureUnitControlShowsAndChangesItsOwnParameter) {
    auto* unit = Hold(new TavrelTextureUnit(FALSE));
    using K = Kind;
    // Frames Duration, index 16, is driven as a float spinner with whole numbers, in line with how
    // that parameter is written and read.
    ExpectBindings(*unit, *unit->parameters,
                   {
                       {1032, K::Combo, 0, 3, 0},
                       {1222, K::IntSpinner, 1, 7, 19},
                       {1036, K::Combo, 2, 9, 12},
                       {1038, K::Combo, 3, 4, 0},
                       {1056, K::Combo, 4, 3, 2},
                       {1058, K::FloatSpinner, 5, 0.15f, 0.85f},
                       {1064, K::Swatch, 6, Rgb(11, 12, 13), Rgb(111, 112, 113)},
                       {1065, K::Swatch, 7, Rgb(21, 22, 23), Rgb(121, 122, 123)},
                       {1088, K::Combo, 8, 11, 5},
                       {1089, K::Combo, 9, 2, 3},
                       {1090, K::Combo, 10, 4, 1},
                       {1092, K::FloatSpinner, 11, 0.35f, 0.65f},
                       {1096, K::FloatSpinner, 12, 0.45f, 0.05f},
                       {1098, K::FloatSpinner, 13, 0.55f, 0.95f},
                       {1103, K::Combo, 14, 6, 0},
                       {1104, K::Combo, 15, 8, 3},
                       {1043, K::FloatSpinner, 16, 7, 12},
                       {1039, K::Combo, 17, 4, 2},
                       {1037, K::Combo, 18, 2, 1},
                       {1026, K::Combo, 19, 1, 3},
                       {1071, K::IntSpinner, 20, 11, 16},
                       {1045, K::FloatSpinner, 21, 1.5f, 21.5f},
                       {1050, K::FloatSpinner, 22, 2.5f, 22.5f},
                       {1061, K::FloatSpinner, 23, 3.5f, 23.5f},
                       {1063, K::FloatSpinner, 24, 4.5f, 24.5f},
                       {1068, K::FloatSpinner, 25, 5.5f, 25.5f},
                       {1048, K::FloatSpinner, 26, 6.5f, 26.5f},
                       {1054, K::FloatSpinner, 27, 7.5f, 27.5f},
                       {1073, K::FloatSpinner, 28, 8.5f, 28.5f},
                       {1031, K::Combo, 29, 3, 1},
                       {1075, K::Combo, 30, 4, 2},
                       {1077, K::FloatSpinner, 31, 9.5f, 29.5f},
                       {1080, K::FloatSpinner, 32, 10.5f, 30.5f},
                       {1083, K::FloatSpinner, 33, 11.5f, 31.5f},
                       {1086, K::FloatSpinner, 34, 12.5f, 32.5f},
                   });
}

}  // namespace
