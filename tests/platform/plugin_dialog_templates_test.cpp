// The plug-in's dialog templates against what the dialogs' code and users
// rely on: every control id that a dialog binds has the kind, the text and
// the label the dialog is specified with, and controls alike in both stand
// in their order, so two ids swapped between controls of one dialog (two
// check boxes, a list and an edit, two "Use Shadow" boxes, two rows) are
// seen here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialog_templates.h"

namespace {

using Win32StandIn::DialogItemTemplate;
using Win32StandIn::DialogTemplate;

// Checks each dialog template of the plug-in against a table of cases. For every control id the
// dialog code uses, the check covers the kind of control the item makes, its text, and the label
// that precedes it. It also checks id-less texts and, for controls that look alike, their layout
// order. KindOf derives a kind name from an item's window class and style bits. FindItem insists
// on exactly one item per id, and LabelOf walks backwards to the nearest named static text or
// group box. A parameterised test runs once per table entry, and a second test fails for any
// template in the plug-in that has no entry.
enum class Kind { Check, Radio, Push, Label, Edit, MultiLineEdit, DropDownList, Spinner, SpinnerEdit, Swatch, ListBox,
                  ListView, CustomButton, Combo, Tabs, Group };

// The names are indexed by the enum's value, so this array must list them in exactly the enum's
// order. Each name is also the string that KindOf returns for that kind.
const char* KindName(Kind k) {
    static const char* const names[] = {"check box", "radio button", "push button", "static text",
                                        "edit", "multi-line edit", "drop-down list", "spinner",
                                        "spinner edit", "colour swatch", "list box", "list view",
                                        "custom button", "combo box", "tab control", "group box"};
    return names[static_cast<int>(k)];
}

std::string Lower(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for chars with the high bit set.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The kind a template item makes, by its class and style.
std::string KindOf(const DialogItemTemplate& item) {
    // Class names are compared in lower case, so "Button" and "BUTTON" are treated alike.
    const std::string cls = Lower(item.className);
    if (cls == "button") {
        // The low four bits of a button style pick its type. For example, a style ending in 0x3
        // counts as a check box and 0x9 as a radio button.
        switch (item.style & 0xF) {
            case 0x2:
            case 0x3:
            case 0x5:
            case 0x6: return KindName(Kind::Check);
            case 0x4:
            case 0x9: return KindName(Kind::Radio);
            case 0x0:
            case 0x1: return KindName(Kind::Push);
            case 0x7: return KindName(Kind::Group);
            // Any other button type gets a name that matches no Kind, so the expectation fails and
            // prints "button".
            default: return "button";
        }
    }
    if (cls == "static") return KindName(Kind::Label);
    // Bit 0x0004 of an edit style makes it multi-line.
    if (cls == "edit") return KindName((item.style & 0x0004) ? Kind::MultiLineEdit : Kind::Edit);
    // Only when both low bits are set (style & 3 == 3) is a combo box taken as a drop-down list;
    // 0x1 or 0x2 count as a combo box.
    if (cls == "combobox") return KindName((item.style & 0x3) == 0x3 ? Kind::DropDownList : Kind::Combo);
    if (cls == "listbox") return KindName(Kind::ListBox);
    if (cls == "syslistview32") return KindName(Kind::ListView);
    if (cls == "systabcontrol32") return KindName(Kind::Tabs);
    if (cls == "spinnercontrol") return KindName(Kind::Spinner);
    if (cls == "custedit") return KindName(Kind::SpinnerEdit);
    if (cls == "colorswatch") return KindName(Kind::Swatch);
    if (cls == "custbutton") return KindName(Kind::CustomButton);
    // An unknown class returns its own lowercased name, so the failure message shows which class
    // was found.
    return cls;
}

// One bound control of a case: the id the dialog code uses and what that id must show. The text is
// compared exactly; the label is compared with LabelOf's result.
struct Control {
    int id;
    Kind kind;
    const char* text;  // the control's own text; null where none is given
    // The static text or group box that names it: the nearest one before it
    // in the template, as a reader of the screen takes it. Null where none
    // is given.
    const char* label = nullptr;
};

// The expectations for one template. The defaulted members let a case omit texts and reading order
// in its braced initialiser.
struct TemplateCase {
    UINT templateId;
    const char* caption;  // the dialog's own caption; null for a page or a rollup
    std::vector<Control> controls;
    // Group boxes and labels of their own, without an id.
    std::vector<const char*> texts = {};
    // Controls that look alike, in the order they are laid out: top to
    // bottom, and left to right on one line.
    std::vector<int> readingOrder = {};
};

// GoogleTest prints a parameter with this overload, found by argument-dependent lookup, so
// failures name the template rather than dumping the struct's bytes.
void PrintTo(const TemplateCase& c, std::ostream* out) { *out << "template " << c.templateId; }

// Linear search of the plug-in's templates by id; returns null when none matches.
const DialogTemplate* FindTemplate(UINT id) {
    const Tavrel::DialogTemplateView all = Tavrel::PluginDialogTemplates();
    for (std::size_t i = 0; i < all.count; ++i)
        if (all.entries[i].id == id) return &all.entries[i];
    return nullptr;
}

// The item of the control id, when the template has exactly one.
const DialogItemTemplate* FindItem(const DialogTemplate& dialog, int id) {
    const DialogItemTemplate* found = nullptr;
    for (std::size_t i = 0; i < dialog.itemCount; ++i)
        if (dialog.items[i].id == id) {
            if (found) return nullptr;
            found = &dialog.items[i];
        }
    return found;
}

// The condition tests the pointer before decrementing it, so the loop visits each item before this
// one, nearest first, and stops after items[0]. For an item at index 3 it looks at 2, 1, then 0.
// An item at index 0 has no label. Labels and group boxes with empty text are skipped. The item
// must lie inside dialog.items.
std::string LabelOf(const DialogTemplate& dialog, const DialogItemTemplate& item) {
    for (const DialogItemTemplate* before = &item; before-- != dialog.items;) {
        const std::string kind = KindOf(*before);
        if ((kind == KindName(Kind::Label) || kind == KindName(Kind::Group)) && *before->text) return before->text;
    }
    return "";
}

// Only items with id -1 count, so a bound control with the same text does not satisfy a case's
// texts list.
bool HasText(const DialogTemplate& dialog, const char* text) {
    for (std::size_t i = 0; i < dialog.itemCount; ++i)
        if (dialog.items[i].id == -1 && std::string(dialog.items[i].text) == text) return true;
    return false;
}

using K = Kind;

// One entry per template id, and ids must not repeat, since each id names a test instance. A
// control's label is the text of the nearest static text or group box before it. For example, in
// template 116 the edit 1054 must have a static text "+" just before it. Controls listed without
// text or label are checked for kind only. The readingOrder lists, such as 1066 to 1071 in
// template 110, are checked pairwise for their positions.
const TemplateCase kCases[] = {
    {122, nullptr,  // scene settings, General
     {{1019, K::Radio, "Y"}, {1029, K::Radio, "Z"}, {1030, K::DropDownList, nullptr}, {1031, K::Edit, nullptr},
      {1004, K::Radio, "Standard"}, {1006, K::DropDownList, nullptr}, {1005, K::Radio, "Custom"},
      {1007, K::Edit, nullptr}, {1010, K::Spinner, nullptr}, {1021, K::SpinnerEdit, nullptr},
      {1016, K::Radio, "Distance"}, {1011, K::Spinner, nullptr}, {1020, K::SpinnerEdit, nullptr},
      {1017, K::Radio, "Box Object"}, {1008, K::Edit, nullptr}, {1012, K::DropDownList, nullptr},
      {1013, K::Edit, nullptr}}},
    {117, nullptr,  // scene settings, Meshes
     {{1041, K::Check, "Export Vertex Colors"}, {1045, K::DropDownList, nullptr},
      {1048, K::Check, "Export Text Files"}, {1042, K::Check, "Export Binary Files"},
      {1046, K::DropDownList, nullptr}, {1043, K::Check, "Generate Tangents"},
      {1044, K::Check, "Generate Edge Lists"}, {1047, K::Check, "Sort Bone Assignments"},
      {1069, K::Check, "Generate LOD"}, {1070, K::Edit, nullptr}, {1090, K::Spinner, nullptr},
      {1071, K::SpinnerEdit, nullptr}, {1072, K::Edit, nullptr}, {1073, K::DropDownList, nullptr},
      {1014, K::Radio, "All"}, {1015, K::Radio, "Some (one mesh name per line)"},
      {1009, K::MultiLineEdit, nullptr}}},
    {120, nullptr,  // scene settings, Materials
     {{1048, K::Edit, nullptr}, {1012, K::Radio, "All"}, {1013, K::Radio, "Some (one material name per line)"},
      {1011, K::MultiLineEdit, nullptr}}},
    {119, nullptr,  // scene settings, Bitmaps
     {{1034, K::MultiLineEdit, nullptr}, {1079, K::Push, "Add..."}, {1038, K::MultiLineEdit, nullptr},
      {1080, K::Push, "Add..."}}},
    {118, nullptr,  // scene settings, Shadows
     {{1021, K::DropDownList, nullptr}, {1022, K::Check, "Self Shadow"}, {1074, K::Swatch, nullptr},
      {1023, K::Edit, nullptr}, {1024, K::Edit, nullptr}, {1025, K::DropDownList, nullptr},
      {1026, K::Edit, nullptr}}},
    {121, nullptr,  // scene settings, Directories
     {{1028, K::Edit, nullptr}, {1032, K::Edit, nullptr}, {1035, K::Edit, nullptr}, {1037, K::Edit, nullptr},
      {1039, K::Edit, nullptr}}},
    {103, "Tavrel - Scene Settings", {{1040, K::Tabs, nullptr}, {1, K::Push, "OK"}, {2, K::Push, "Cancel"}}},
    {105, nullptr,  // object settings, Entity
     {{1042, K::Edit, nullptr}, {1024, K::Check, "Static"}, {1025, K::Check, "Simple Mesh"},
      {1008, K::DropDownList, nullptr}, {1030, K::Check, "Use Shadow"}, {1009, K::DropDownList, nullptr},
      {1031, K::Check, "Use Shadow"}, {1012, K::Edit, nullptr}, {1013, K::DropDownList, nullptr},
      {1077, K::Label, nullptr}, {1015, K::DropDownList, nullptr}, {1014, K::Edit, nullptr},
      {1017, K::DropDownList, nullptr}, {1075, K::Edit, nullptr}, {1018, K::DropDownList, nullptr},
      {1070, K::Edit, nullptr}, {1090, K::Spinner, nullptr}, {1071, K::SpinnerEdit, nullptr},
      {1073, K::DropDownList, nullptr}, {1072, K::Edit, nullptr}, {1081, K::ListView, nullptr},
      {1082, K::Push, "Edit..."}}},
    {125, nullptr,  // pass parameters rollup
     {{1028, K::Swatch, nullptr}, {1029, K::Swatch, nullptr}, {1030, K::Swatch, nullptr},
      {1113, K::SpinnerEdit, nullptr}, {1114, K::Spinner, nullptr}, {1040, K::SpinnerEdit, nullptr},
      {1041, K::Spinner, nullptr}, {1106, K::Swatch, nullptr}, {1119, K::DropDownList, nullptr},
      {1042, K::DropDownList, nullptr}, {1027, K::DropDownList, nullptr}, {1138, K::Check, "Depth check"},
      {1139, K::Check, "Depth write"}, {1120, K::DropDownList, nullptr}, {1117, K::SpinnerEdit, nullptr},
      {1118, K::Spinner, nullptr}, {1121, K::DropDownList, nullptr}, {1115, K::SpinnerEdit, nullptr},
      {1116, K::Spinner, nullptr}, {1142, K::Check, "Lighting"}, {1023, K::Check, "Color write"},
      {1107, K::SpinnerEdit, nullptr}, {1108, K::Spinner, nullptr}, {1024, K::Check, "Once per light"},
      {1125, K::DropDownList, nullptr}, {1122, K::DropDownList, nullptr}, {1123, K::DropDownList, nullptr},
      {1124, K::DropDownList, nullptr}, {1043, K::Swatch, nullptr}, {1109, K::SpinnerEdit, nullptr},
      {1110, K::Spinner, nullptr}, {1111, K::SpinnerEdit, nullptr}, {1112, K::Spinner, nullptr},
      {1056, K::SpinnerEdit, nullptr}, {1057, K::Spinner, nullptr}, {1102, K::CustomButton, nullptr},
      {1103, K::CustomButton, nullptr}, {1104, K::CustomButton, nullptr}, {1105, K::CustomButton, nullptr},
      {1098, K::Check, nullptr}, {1099, K::Check, nullptr}, {1100, K::Check, nullptr},
      {1101, K::Check, nullptr}}},
    {126, nullptr,  // pass shader rollup
     {{1159, K::Check, "Active"}, {1161, K::Push, "Edit"}, {1002, K::Check, "Active"}, {1162, K::Push, "Edit"}}},
    {131, nullptr,  // texture unit rollup
     {{1028, K::Push, nullptr}, {1032, K::DropDownList, nullptr}, {1029, K::Push, "Reload"},
      {1221, K::SpinnerEdit, nullptr}, {1222, K::Spinner, nullptr}, {1035, K::Push, nullptr},
      {1036, K::DropDownList, nullptr}, {1038, K::DropDownList, nullptr}, {1056, K::DropDownList, nullptr},
      {1057, K::SpinnerEdit, nullptr}, {1058, K::Spinner, nullptr}, {1064, K::Swatch, nullptr},
      {1065, K::Swatch, nullptr}, {1088, K::DropDownList, nullptr}, {1089, K::DropDownList, nullptr},
      {1090, K::DropDownList, nullptr}, {1091, K::SpinnerEdit, nullptr}, {1092, K::Spinner, nullptr},
      {1095, K::SpinnerEdit, nullptr}, {1096, K::Spinner, nullptr}, {1097, K::SpinnerEdit, nullptr},
      {1098, K::Spinner, nullptr}, {1103, K::DropDownList, nullptr}, {1104, K::DropDownList, nullptr},
      {1040, K::Push, "Add"}, {1041, K::Push, "Remove"}, {1025, K::SpinnerEdit, nullptr},
      {1043, K::Spinner, nullptr}, {1093, K::ListBox, nullptr}, {1039, K::DropDownList, nullptr},
      {1037, K::DropDownList, nullptr}, {1026, K::DropDownList, nullptr}, {1070, K::SpinnerEdit, nullptr},
      {1071, K::Spinner, nullptr}, {1044, K::SpinnerEdit, nullptr}, {1045, K::Spinner, nullptr},
      {1046, K::SpinnerEdit, nullptr}, {1050, K::Spinner, nullptr}, {1060, K::SpinnerEdit, nullptr},
      {1061, K::Spinner, nullptr}, {1062, K::SpinnerEdit, nullptr}, {1063, K::Spinner, nullptr},
      {1067, K::SpinnerEdit, nullptr}, {1068, K::Spinner, nullptr}, {1047, K::SpinnerEdit, nullptr},
      {1048, K::Spinner, nullptr}, {1053, K::SpinnerEdit, nullptr}, {1054, K::Spinner, nullptr},
      {1072, K::SpinnerEdit, nullptr}, {1073, K::Spinner, nullptr}, {1031, K::DropDownList, nullptr},
      {1075, K::DropDownList, nullptr}, {1076, K::SpinnerEdit, nullptr}, {1077, K::Spinner, nullptr},
      {1079, K::SpinnerEdit, nullptr}, {1080, K::Spinner, nullptr}, {1082, K::SpinnerEdit, nullptr},
      {1083, K::Spinner, nullptr}, {1085, K::SpinnerEdit, nullptr}, {1086, K::Spinner, nullptr},
      {1030, K::Push, "View"}}},
    {102, "Tavrel - Object Settings", {{1039, K::Tabs, nullptr}, {1, K::Push, "OK"}, {2, K::Push, "Cancel"}}},
    {116,  // object settings, General
     nullptr,
     {{1001, K::DropDownList, nullptr, "Type"}, {1076, K::Label, nullptr},
      {1003, K::DropDownList, nullptr, "Visibility"}, {1044, K::DropDownList, nullptr, "Render Queue"},
      {1054, K::Edit, nullptr, "+"}, {1029, K::Check, "Ignore Children"},
      {1004, K::DropDownList, nullptr, "Sort Children By"}, {1066, K::Edit, nullptr, "Child Order"},
      {1028, K::Check, "Export To .model File"}, {1005, K::Edit, nullptr, "Model Name"},
      {1006, K::Edit, nullptr, "Scene Node Animation Name"}, {1067, K::Check, "Enabled"},
      {1023, K::Check, "Looped"}, {1026, K::Check, "X", "Remove Bone Translations"},
      {1032, K::Check, "Y", "Remove Bone Translations"}, {1033, K::Check, "Z", "Remove Bone Translations"},
      {1068, K::MultiLineEdit, nullptr, "Note Track Names (one name per line, per node note track)"}},
     {"General Settings", "Rendering", "Hierarchy", "Model Export", "Node Animation", "Scene Node Animation"}},
    {123,  // user data, both settings dialogs
     nullptr,
     {{1004, K::Edit, nullptr, "ID"}, {1018, K::Edit, nullptr, "Reference"},
      {1010, K::MultiLineEdit, nullptr, "User Data"}, {1027, K::Check, "Export as XML CDATA"}}},
    // The object type pages.
    {114, nullptr, {{1055, K::Swatch, nullptr, "Color"}}, {"General Settings"}},
    {110,
     nullptr,
     {{1063, K::DropDownList, nullptr, "Billboard Type"}, {1064, K::DropDownList, nullptr, "Origin"},
      {1065, K::DropDownList, nullptr, "Rotation"}, {1066, K::Edit, nullptr, "Common Direction"},
      {1067, K::Edit, nullptr, "Common Direction"}, {1068, K::Edit, nullptr, "Common Direction"},
      {1069, K::Edit, nullptr, "Common Up Vector"}, {1070, K::Edit, nullptr, "Common Up Vector"},
      {1071, K::Edit, nullptr, "Common Up Vector"}},
     {"General Settings"},
     {1066, 1067, 1068, 1069, 1070, 1071}},
    {107, nullptr, {{1016, K::Edit, nullptr, "Item Type"}, {1017, K::Edit, nullptr, "File"}}, {"General Settings"}},
    {115, nullptr, {{1005, K::Edit, nullptr, "Model Name"}}, {"General Settings"}},
    {109, nullptr, {{1017, K::Edit, nullptr, "File"}}, {"General Settings"}},
    {108, nullptr, {{1017, K::Edit, nullptr, "File"}}, {"General Settings"}},
    {106,
     nullptr,
     {{1024, K::Check, "Static"}, {1074, K::Check, "Generate Normals"},
      {1008, K::DropDownList, nullptr, "Vertex Buffer Usage"}, {1030, K::Check, "Use Shadow", "Vertex Buffer Usage"},
      {1009, K::DropDownList, nullptr, "Index Buffer Usage"}, {1031, K::Check, "Use Shadow", "Index Buffer Usage"}},
     {"General Settings"}},
    {111, nullptr, {{1055, K::Check, "Enable"}, {1056, K::Check, "Draw First"}}, {"General Settings"}},
    {112,
     nullptr,
     {{1055, K::Check, "Enable"}, {1056, K::Check, "Draw First"}, {1048, K::Edit, nullptr, "Curvature"}},
     {"General Settings"}},
    {113,
     nullptr,
     {{1055, K::Check, "Enable"}, {1056, K::Check, "Draw First"}, {1038, K::Edit, nullptr, "Scale"},
      {1045, K::Edit, nullptr, "Bow"}},
     {"General Settings"}},
    // The animation dialogs and the rename dialog.
    {257,
     "Tavrel - Animation Settings",
     {{1083, K::Edit, nullptr, "Name"}, {1016, K::DropDownList, nullptr, "Time Scale"},
      {1084, K::Edit, nullptr, "Time Scale"}, {1086, K::DropDownList, nullptr, "Sampling"},
      {1085, K::Edit, nullptr, "Sampling"},
      {1027, K::Check, "Copy First Animation Key To Last"},
      {1087, K::MultiLineEdit, nullptr, "Remove Bone Translations"}, {1088, K::Push, "Add..."},
      {1089, K::MultiLineEdit, nullptr, "Exclude/Include Bones"}, {1090, K::Push, "Add Bone..."},
      {1, K::Push, "OK"}, {2, K::Push, "Cancel"}},
     {"Skeleton Animation"}},
    {258,
     "Remove Bone Translations",
     {{1089, K::Edit, nullptr, "Bone Name"}, {1026, K::Check, "X", "Remove Bone Translations"},
      {1032, K::Check, "Y", "Remove Bone Translations"}, {1033, K::Check, "Z", "Remove Bone Translations"},
      {1, K::Push, "OK"}, {2, K::Push, "Cancel"}}},
    {259,
     "Include/Exclude Bone",
     {{1089, K::Edit, nullptr, "Bone Name"}, {1004, K::Radio, "Include"}, {1005, K::Radio, "Exclude"},
      {1022, K::Check, "Apply to bone and descendants"}, {1, K::Push, "OK"}, {2, K::Push, "Cancel"}}},
    {256,
     "Rename",
     {{1080, K::Edit, nullptr, "From"}, {1081, K::Edit, nullptr, "To"}, {1, K::Push, "OK"},
      {2, K::Push, "Cancel"}},
     {},
     {1080, 1081}},
    // The material, technique and render texture rollups.
    {124,
     nullptr,
     {{1024, K::Check, "Don't export this material"}, {1001, K::Check, "Receives shadows"},
      {1002, K::Check, "Transparency casts shadows"}, {1003, K::Check, "Techniques are LODs"},
      {1004, K::SpinnerEdit, nullptr}, {1005, K::Spinner, nullptr}, {1006, K::CustomButton, nullptr},
      {1007, K::Check, nullptr}, {1011, K::SpinnerEdit, nullptr}, {1012, K::Spinner, nullptr},
      {1013, K::CustomButton, nullptr}, {1014, K::Check, nullptr}, {1015, K::SpinnerEdit, nullptr},
      {1016, K::Spinner, nullptr}, {1017, K::CustomButton, nullptr}, {1018, K::Check, nullptr},
      {1019, K::SpinnerEdit, nullptr}, {1020, K::Spinner, nullptr}, {1021, K::CustomButton, nullptr},
      {1022, K::Check, nullptr}, {1023, K::CustomButton, nullptr, "Max Viewport/Render Material"},
      {1084, K::Label, nullptr}, {1090, K::Push, "Set Number"}, {1091, K::Push, "Add"},
      {1092, K::Push, "Delete"}},
     {"Techniques", "LOD Distance", "On/Off"},
     // Row by row: the distance, its spinner, the technique, on/off.
     {1004, 1005, 1006, 1007, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022}},
    {130,
     nullptr,
     {{1012, K::CustomButton, nullptr, "1"}, {1015, K::Check, nullptr, "1"}, {1016, K::CustomButton, nullptr, "2"},
      {1019, K::Check, nullptr, "2"}, {1020, K::CustomButton, nullptr, "3"}, {1023, K::Check, nullptr, "3"},
      {1024, K::CustomButton, nullptr, "4"}, {1025, K::Check, nullptr, "4"}, {1085, K::Edit, nullptr, "Scheme"},
      {1084, K::Label, nullptr}, {1090, K::Push, "Set Number"}, {1091, K::Push, "Add"},
      {1092, K::Push, "Delete"}},
     {"Passes", "On/Off", "Technique Parameters"}},
    {128,
     nullptr,
     {{1185, K::DropDownList, nullptr, "Width"}, {1186, K::DropDownList, nullptr, "Height"},
      {1187, K::DropDownList, nullptr, "Pixel Format"}, {1188, K::DropDownList, nullptr, "Camera"},
      {1096, K::Check, "Clear every frame"}, {1033, K::Swatch, nullptr, "Back Color"},
      {1094, K::ListBox, nullptr, "Exclusive Objects"}, {1042, K::Push, "Add", "Exclusive Objects"},
      {1090, K::Push, "Remove", "Exclusive Objects"}, {1095, K::ListBox, nullptr, "Hidden Objects"},
      {1056, K::Push, "Add", "Hidden Objects"}, {1091, K::Push, "Remove", "Hidden Objects"},
      {1189, K::Push, "Update", "Preview"}, {1190, K::Push, "View Image", "Preview"}}},
};

class PluginDialogTemplatesTest : public ::testing::TestWithParam<TemplateCase> {};

// Runs every check for one case; a missing template stops the test before anything else is
// compared.
TEST_P(PluginDialogTemplatesTest, EveryBoundControlHasItsKindTextAndLabel) {
    const TemplateCase& c = GetParam();
    const DialogTemplate* dialog = FindTemplate(c.templateId);
    ASSERT_NE(dialog, nullptr);
    // A case with a null caption expects an empty one, as for pages and rollups.
    EXPECT_EQ(std::string(dialog->caption), c.caption ? c.caption : "");
    for (const Control& control : c.controls) {
        // Each failure below is tagged with the control id, since one case checks many controls.
        SCOPED_TRACE("control " + std::to_string(control.id));
        const DialogItemTemplate* found = FindItem(*dialog, control.id);
        // ASSERT ends the whole case at the first missing or duplicated id, so later controls in
        // that case go unchecked until it is fixed.
        ASSERT_NE(found, nullptr) << "no control, or more than one, has the id";
        EXPECT_EQ(KindOf(*found), KindName(control.kind));
        if (control.text) {
            EXPECT_EQ(std::string(found->text), control.text);
        }
        if (control.label) {
            EXPECT_EQ(LabelOf(*dialog, *found), control.label);
        }
    }
    for (const char* text : c.texts) EXPECT_TRUE(HasText(*dialog, text)) << text;
    // Checks consecutive pairs: for a list of n ids, n-1 comparisons.
    for (std::size_t i = 1; i < c.readingOrder.size(); ++i) {
        const DialogItemTemplate* before = FindItem(*dialog, c.readingOrder[i - 1]);
        const DialogItemTemplate* after = FindItem(*dialog, c.readingOrder[i]);
        ASSERT_TRUE(before && after);
        // Pairs compare by y first and then x, so a lower row always comes later. For example,
        // items at (y 40, x 10) and (y 40, x 50) compare by x because their rows tie. The
        // comparison is strict, so two controls at one position fail.
        EXPECT_LT(std::make_pair(before->y, before->x), std::make_pair(after->y, after->x))
            << c.readingOrder[i - 1] << " is not laid out before " << c.readingOrder[i];
    }
}

// Goes from the plug-in's side: a template added without an entry in kCases fails here. The
// parameterised test covers the other direction, an entry whose template is missing.
TEST(PluginDialogTemplatesTest, EveryTemplateHasItsCase) {
    const Tavrel::DialogTemplateView all = Tavrel::PluginDialogTemplates();
    for (std::size_t i = 0; i < all.count; ++i) {
        const UINT id = all.entries[i].id;
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases),
                                [id](const TemplateCase& c) { return c.templateId == id; }))
            << "template " << id;
    }
}

// Each instance is named by its template id. GoogleTest rejects duplicate instance names, so two
// cases with one id fail at start-up.
INSTANTIATE_TEST_SUITE_P(Templates, PluginDialogTemplatesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.param.templateId); });

}  // namespace
