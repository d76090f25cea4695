// The plug-in's dialog templates against what the dialogs' code and users
// rely on: every control id that a page binds has the kind and the text the
// dialog is specified with, so two ids swapped between controls of one page
// (two check boxes, a list and an edit) are seen here.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "dialog_templates.h"

namespace {

using Win32StandIn::DialogItemTemplate;
using Win32StandIn::DialogTemplate;

enum class Kind { Check, Radio, Push, Label, Edit, MultiLineEdit, DropDownList, Spinner, SpinnerEdit, Swatch, ListBox,
                  ListView, CustomButton, Combo, Tabs };

const char* KindName(Kind k) {
    static const char* const names[] = {"check box", "radio button", "push button", "static text",
                                        "edit", "multi-line edit", "drop-down list", "spinner",
                                        "spinner edit", "colour swatch", "list box", "list view",
                                        "custom button", "combo box", "tab control"};
    return names[static_cast<int>(k)];
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The kind a template item makes, by its class and style.
std::string KindOf(const DialogItemTemplate& item) {
    const std::string cls = Lower(item.className);
    if (cls == "button") {
        switch (item.style & 0xF) {
            case 0x2:
            case 0x3:
            case 0x5:
            case 0x6: return KindName(Kind::Check);
            case 0x4:
            case 0x9: return KindName(Kind::Radio);
            case 0x0:
            case 0x1: return KindName(Kind::Push);
            case 0x7: return "group box";
            default: return "button";
        }
    }
    if (cls == "static") return KindName(Kind::Label);
    if (cls == "edit") return KindName((item.style & 0x0004) ? Kind::MultiLineEdit : Kind::Edit);
    if (cls == "combobox") return KindName((item.style & 0x3) == 0x3 ? Kind::DropDownList : Kind::Combo);
    if (cls == "listbox") return KindName(Kind::ListBox);
    if (cls == "syslistview32") return KindName(Kind::ListView);
    if (cls == "systabcontrol32") return KindName(Kind::Tabs);
    if (cls == "spinnercontrol") return KindName(Kind::Spinner);
    if (cls == "custedit") return KindName(Kind::SpinnerEdit);
    if (cls == "colorswatch") return KindName(Kind::Swatch);
    if (cls == "custbutton") return KindName(Kind::CustomButton);
    return cls;
}

const DialogTemplate* FindTemplate(UINT id) {
    const Tavrel::DialogTemplateView all = Tavrel::PluginDialogTemplates();
    for (std::size_t i = 0; i < all.count; ++i)
        if (all.entries[i].id == id) return &all.entries[i];
    return nullptr;
}

struct Control {
    int id;
    Kind kind;
    const char* text;  // the control's own text; null where none is given
};

struct TemplateCase {
    UINT templateId;
    std::vector<Control> controls;
};

TEST(PluginDialogTemplatesTest, EveryBoundControlHasItsKindAndText) {
    using K = Kind;
    const TemplateCase cases[] = {
        {122,  // scene settings, General
         {{1019, K::Radio, "Y"}, {1029, K::Radio, "Z"}, {1030, K::DropDownList, nullptr}, {1031, K::Edit, nullptr},
          {1004, K::Radio, "Standard"}, {1006, K::DropDownList, nullptr}, {1005, K::Radio, "Custom"},
          {1007, K::Edit, nullptr}, {1010, K::Spinner, nullptr}, {1021, K::SpinnerEdit, nullptr},
          {1016, K::Radio, "Distance"}, {1011, K::Spinner, nullptr}, {1020, K::SpinnerEdit, nullptr},
          {1017, K::Radio, "Box Object"}, {1008, K::Edit, nullptr}, {1012, K::DropDownList, nullptr},
          {1013, K::Edit, nullptr}}},
        {117,  // scene settings, Meshes
         {{1041, K::Check, "Export Vertex Colors"}, {1045, K::DropDownList, nullptr},
          {1048, K::Check, "Export Text Files"}, {1042, K::Check, "Export Binary Files"},
          {1046, K::DropDownList, nullptr}, {1043, K::Check, "Generate Tangents"},
          {1044, K::Check, "Generate Edge Lists"}, {1047, K::Check, "Sort Bone Assignments"},
          {1069, K::Check, "Generate LOD"}, {1070, K::Edit, nullptr}, {1090, K::Spinner, nullptr},
          {1071, K::SpinnerEdit, nullptr}, {1072, K::Edit, nullptr}, {1073, K::DropDownList, nullptr},
          {1014, K::Radio, "All"}, {1015, K::Radio, "Some (one mesh name per line)"},
          {1009, K::MultiLineEdit, nullptr}}},
        {120,  // scene settings, Materials
         {{1048, K::Edit, nullptr}, {1012, K::Radio, "All"}, {1013, K::Radio, "Some (one material name per line)"},
          {1011, K::MultiLineEdit, nullptr}}},
        {119,  // scene settings, Bitmaps
         {{1034, K::MultiLineEdit, nullptr}, {1079, K::Push, "Add..."}, {1038, K::MultiLineEdit, nullptr},
          {1080, K::Push, "Add..."}}},
        {118,  // scene settings, Shadows
         {{1021, K::DropDownList, nullptr}, {1022, K::Check, "Self Shadow"}, {1074, K::Swatch, nullptr},
          {1023, K::Edit, nullptr}, {1024, K::Edit, nullptr}, {1025, K::DropDownList, nullptr},
          {1026, K::Edit, nullptr}}},
        {121,  // scene settings, Directories
         {{1028, K::Edit, nullptr}, {1032, K::Edit, nullptr}, {1035, K::Edit, nullptr}, {1037, K::Edit, nullptr},
          {1039, K::Edit, nullptr}}},
        {103, {{1040, K::Tabs, nullptr}, {1, K::Push, "OK"}, {2, K::Push, "Cancel"}}},
        {105,  // object settings, Entity
         {{1042, K::Edit, nullptr}, {1024, K::Check, "Static"}, {1025, K::Check, "Simple Mesh"},
          {1008, K::DropDownList, nullptr}, {1030, K::Check, "Use Shadow"}, {1009, K::DropDownList, nullptr},
          {1031, K::Check, "Use Shadow"}, {1012, K::Edit, nullptr}, {1013, K::DropDownList, nullptr},
          {1077, K::Label, nullptr}, {1015, K::DropDownList, nullptr}, {1014, K::Edit, nullptr},
          {1017, K::DropDownList, nullptr}, {1075, K::Edit, nullptr}, {1018, K::DropDownList, nullptr},
          {1070, K::Edit, nullptr}, {1090, K::Spinner, nullptr}, {1071, K::SpinnerEdit, nullptr},
          {1073, K::DropDownList, nullptr}, {1072, K::Edit, nullptr}, {1081, K::ListView, nullptr},
          {1082, K::Push, "Edit..."}}},
        {125,  // pass parameters rollup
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
        {126,  // pass shader rollup
         {{1159, K::Check, "Active"}, {1161, K::Push, "Edit"}, {1002, K::Check, "Active"}, {1162, K::Push, "Edit"}}},
        {131,  // texture unit rollup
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
    };
    for (const TemplateCase& c : cases) {
        const DialogTemplate* dialog = FindTemplate(c.templateId);
        ASSERT_NE(dialog, nullptr) << "template " << c.templateId;
        for (const Control& control : c.controls) {
            SCOPED_TRACE("template " + std::to_string(c.templateId) + ", control " + std::to_string(control.id));
            const DialogItemTemplate* found = nullptr;
            int count = 0;
            for (std::size_t i = 0; i < dialog->itemCount; ++i)
                if (dialog->items[i].id == control.id) {
                    found = &dialog->items[i];
                    ++count;
                }
            ASSERT_EQ(count, 1);
            EXPECT_EQ(KindOf(*found), KindName(control.kind));
            if (control.text) {
                EXPECT_EQ(std::string(found->text), control.text);
            }
        }
    }
}

}  // namespace
