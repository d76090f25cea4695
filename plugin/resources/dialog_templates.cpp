/*
 * Describes every dialog box, settings page and material rollup of the plug-in as constant tables.
 * Each DialogItemTemplate row is one control: its window class, initial text, control ID, style
 * bits, then left, top, width and height. kTemplates pairs each table with a dialog ID, caption,
 * window style and size. PluginDialogTemplates is the file's one exported function and hands that
 * whole array out. Control IDs only need to differ within one table, so a number such as 1028 is
 * the bitmap button in the texture unit rollup but the ambient swatch in the pass rollup.
 */
#include "dialog_templates.h"

#include "dialog_ids.h"

#include <iterator>

namespace Tavrel {
namespace {

using Win32StandIn::DialogItemTemplate;
using Win32StandIn::DialogTemplate;

// Window styles, as these Windows values are spelled in a template.
constexpr DWORD kVisible = 0x10000000, kTabStop = 0x00010000, kGroupStart = 0x00020000, kBorder = 0x00800000,
                kVScroll = 0x00200000, kPopup = 0x80000000, kCaption = 0x00C00000, kSysMenu = 0x00080000,
                kChild = 0x40000000, kModalFrame = 0x0080, kControlParent = 0x0400;

// Low bits 0x7 are the Windows group box button style. The group-start bit makes every box open a
// new control group, so the "Scale" box on the general page closes the Y/Z radio group before it.
constexpr DWORD kGroupBox = 0x7 | kVisible | kGroupStart;
// Labels carry no tab stop, so the Tab key passes over them.
constexpr DWORD kLabel = kVisible;
// Low bits 0x3 make an automatic check box, which flips its own check mark when clicked.
constexpr DWORD kCheck = 0x3 | kVisible | kTabStop;
// Low bits 0x9 make an automatic radio button. A radio group runs from this row to the next row
// with the group-start bit, and clicking one automatic radio clears the others in that group. For
// example, "Distance" and "Box Object" on the general page share one group, which the "Fog" box
// ends.
constexpr DWORD kFirstRadio = 0x9 | kVisible | kTabStop | kGroupStart;
// Follows a kFirstRadio without its own tab stop, so Tab reaches the group once and arrow keys
// move inside it.
constexpr DWORD kRadio = 0x9 | kVisible;
// Plain push button; kDefaultPush below, with low bits 0x1, is the one Enter presses. Every
// template that has a default button gives it ID 1 and its Cancel button ID 2, the standard
// Windows OK and Cancel IDs.
constexpr DWORD kPush = 0x0 | kVisible | kTabStop;
constexpr DWORD kDefaultPush = 0x1 | kVisible | kTabStop;
// Bit 0x0080 lets the text scroll sideways past the box's width.
constexpr DWORD kEdit = 0x0080 | kVisible | kTabStop | kBorder;
// The multiline, auto-vertical-scroll and want-return bits make Enter insert a line break instead
// of pressing the dialog's default OK button. The "one name per line" boxes need this inside
// dialogs that have a default button.
constexpr DWORD kMultiLineEdit = 0x0004 | 0x0040 | 0x1000 | kVisible | kTabStop | kBorder | kVScroll;
// Low bits 0x3 make a drop-down list from which the user can only pick, not type. The large height
// given in these rows, such as 120 where other rows give 16, is the height of the opened list.
constexpr DWORD kDropDownList = 0x0003 | kVisible | kTabStop | kVScroll;
// Custom classes get only visibility and a tab stop; everything else about their look comes from
// their own window class.
constexpr DWORD kHostControl = kVisible | kTabStop;

// A top-level popup with a title bar, system menu and dialog frame, used for every template with a
// caption.
constexpr DWORD kModalDialog = kPopup | kCaption | kSysMenu | kModalFrame;
// Pages are children of the settings dialogs, hidden until their tab is chosen.
constexpr DWORD kPage = kChild | kControlParent;
// Pages of 310 by 270 sit inside the 324 by 300 tab control of the two settings dialogs, leaving
// 14 across and 30 down to spare.
constexpr short kPageWidth = 310, kPageHeight = 270;

// The standard "Button" class covers push buttons, check boxes, radio buttons and group boxes,
// which the low style bits above tell apart.
const char* const kButton = "Button";
const char* const kStatic = "Static";
const char* const kEditClass = "Edit";
// Standard combo box class, used here only with kDropDownList.
const char* const kCombo = "ComboBox";
// The names from here down are not standard Windows classes. They must already be registered when
// a template that uses them is turned into windows.
const char* const kSpinner = "SpinnerControl";
// Each spinner row places this edit box first and the spinner just to its right. On the general
// page, for example, the edit spans 90 to 150 and the spinner starts at 152.
const char* const kSpinnerEdit = "CustEdit";
// Colour swatches are given a 40 by 16 box wherever they appear.
const char* const kSwatch = "ColorSwatch";

// The tab control covers 8 to 332 across and 8 to 308 down. OK and Cancel sit 8 below it at 316,
// and Cancel's right edge, 268 + 64 = 332, lines up with the tab control. The 340 by 344 dialog
// leaves an 8 margin on the right and 344 − 336 = 8 below the buttons.
const DialogItemTemplate kSceneSettings[] = {
    {"SysTabControl32", "", IDC_SETTINGS_TABS, kVisible | kTabStop, 8, 8, 324, 300},
    {kButton, "OK", 1, kDefaultPush, 196, 316, 64, 20},
    {kButton, "Cancel", 2, kPush, 268, 316, 64, 20},
};

// Stacks five group boxes: the up axis, scale, scene manager, environment range and fog. The scene
// manager and far-distance radio groups each include the combo or edit box that sits between their
// radios, since those rows carry no group-start bit.
const DialogItemTemplate kGeneralPage[] = {
    {kButton, "Up Axis", IDC_STATIC, kGroupBox, 6, 4, 140, 40},
    {kButton, "Y", IDC_UP_AXIS_Y, kFirstRadio, 16, 20, 40, 16},
    {kButton, "Z", IDC_UP_AXIS_Z, kRadio, 70, 20, 40, 16},
    {kButton, "Scale", IDC_STATIC, kGroupBox, 152, 4, 152, 40},
    {kCombo, "", IDC_SCALE_UNIT, kDropDownList, 160, 20, 70, 120},
    {kStatic, "Divided by", IDC_STATIC, kLabel, 234, 22, 40, 14},
    {kEditClass, "", IDC_SCALE_DIVISOR, kEdit, 276, 20, 24, 16},
    {kButton, "Scene Manager", IDC_STATIC, kGroupBox, 6, 50, 298, 60},
    {kButton, "Standard", IDC_SCENE_MANAGER_STANDARD, kFirstRadio, 16, 66, 70, 16},
    {kCombo, "", IDC_SCENE_MANAGER_LIST, kDropDownList, 90, 66, 140, 120},
    {kButton, "Custom", IDC_SCENE_MANAGER_CUSTOM, kRadio, 16, 86, 70, 16},
    {kEditClass, "", IDC_SCENE_MANAGER_NAME, kEdit, 90, 86, 200, 16},
    {kButton, "Environment Range", IDC_STATIC, kGroupBox, 6, 116, 298, 84},
    {kStatic, "Near Distance", IDC_STATIC, kLabel, 16, 134, 70, 14},
    {kSpinnerEdit, "", IDC_ENVIRONMENT_NEAR, kHostControl, 90, 132, 60, 16},
    {kSpinner, "", IDC_ENVIRONMENT_NEAR_SPINNER, kHostControl, 152, 132, 10, 16},
    {kStatic, "Far", IDC_STATIC, kLabel, 16, 154, 70, 14},
    {kButton, "Distance", IDC_ENVIRONMENT_FAR_DISTANCE, kFirstRadio, 90, 152, 70, 16},
    {kSpinnerEdit, "", IDC_ENVIRONMENT_FAR, kHostControl, 164, 152, 60, 16},
    {kSpinner, "", IDC_ENVIRONMENT_FAR_SPINNER, kHostControl, 226, 152, 10, 16},
    {kButton, "Box Object", IDC_ENVIRONMENT_FAR_BOX, kRadio, 90, 172, 70, 16},
    {kEditClass, "", IDC_ENVIRONMENT_BOX, kEdit, 164, 172, 130, 16},
    {kButton, "Fog", IDC_STATIC, kGroupBox, 6, 206, 298, 56},
    {kStatic, "Fog Mode", IDC_STATIC, kLabel, 16, 222, 70, 14},
    {kCombo, "", IDC_FOG_MODE, kDropDownList, 90, 220, 100, 120},
    {kStatic, "Exp. Density", IDC_STATIC, kLabel, 16, 242, 70, 14},
    {kEditClass, "", IDC_FOG_EXP_DENSITY, kEdit, 90, 240, 60, 16},
};

// The multiline user data box spans 8 to 302, inside the 310-wide page. Its 170 height ends at
// 236, above the check box at 242.
const DialogItemTemplate kUserDataPage[] = {
    {kStatic, "ID", IDC_STATIC, kLabel, 8, 10, 60, 14},
    {kEditClass, "", IDC_USER_DATA_ID, kEdit, 70, 8, 230, 16},
    {kStatic, "Reference", IDC_STATIC, kLabel, 8, 30, 60, 14},
    {kEditClass, "", IDC_USER_DATA_REFERENCE, kEdit, 70, 28, 230, 16},
    {kStatic, "User Data", IDC_STATIC, kLabel, 8, 50, 60, 14},
    {kEditClass, "", IDC_USER_DATA_TEXT, kMultiLineEdit, 8, 66, 294, 170},
    {kButton, "Export as XML CDATA", IDC_USER_DATA_CDATA, kCheck, 8, 242, 160, 16},
};

// Three stacked group boxes end at 100, 182 and 266, so the last one fits within the 270 page
// height. The LOD distance edit and spinner reuse IDs that the entity page also uses.
const DialogItemTemplate kMeshesPage[] = {
    {kButton, "Mesh Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 96},
    {kButton, "Export Vertex Colors", IDC_EXPORT_VERTEX_COLORS, kCheck, 14, 18, 130, 16},
    {kStatic, "Format", IDC_STATIC, kLabel, 150, 20, 50, 14},
    {kCombo, "", IDC_VERTEX_COLOR_FORMAT, kDropDownList, 204, 18, 90, 80},
    {kButton, "Export Text Files", IDC_EXPORT_TEXT_MESH, kCheck, 14, 38, 130, 16},
    {kButton, "Export Binary Files", IDC_EXPORT_BINARY_MESH, kCheck, 14, 58, 130, 16},
    {kStatic, "Byte Order", IDC_STATIC, kLabel, 150, 60, 50, 14},
    {kCombo, "", IDC_ENDIAN, kDropDownList, 204, 58, 90, 80},
    {kButton, "Generate Tangents", IDC_GENERATE_TANGENTS, kCheck, 14, 78, 96, 16},
    {kButton, "Generate Edge Lists", IDC_GENERATE_EDGE_LISTS, kCheck, 112, 78, 96, 16},
    {kButton, "Sort Bone Assignments", IDC_SORT_BONE_ASSIGNMENTS, kCheck, 210, 78, 92, 16},
    {kButton, "Level-of-Detail (LOD) Settings", IDC_STATIC, kGroupBox, 6, 104, 298, 78},
    {kButton, "Generate LOD", IDC_GENERATE_LOD, kCheck, 14, 118, 100, 16},
    {kStatic, "Number LOD Levels", IDC_STATIC, kLabel, 14, 138, 100, 14},
    {kEditClass, "", IDC_NUM_LOD_LEVELS, kEdit, 120, 136, 40, 16},
    {kStatic, "Distance Between Levels", IDC_STATIC, kLabel, 14, 158, 100, 14},
    {kSpinnerEdit, "", IDC_LOD_DISTANCE, kHostControl, 120, 156, 50, 16},
    {kSpinner, "", IDC_LOD_DISTANCE_SPINNER, kHostControl, 172, 156, 10, 16},
    {kStatic, "Reduce Each Level By", IDC_STATIC, kLabel, 186, 138, 100, 14},
    {kEditClass, "", IDC_LOD_REDUCTION_AMOUNT, kEdit, 186, 156, 40, 16},
    {kCombo, "", IDC_LOD_REDUCTION_TYPE, kDropDownList, 230, 156, 64, 80},
    {kButton, "Ignore Meshes", IDC_STATIC, kGroupBox, 6, 186, 298, 80},
    {kStatic,
     "These meshes are not exported. This is useful for detailed meshes that don't change very often. Ignoring such "
     "meshes will speed up the export process.",
     IDC_STATIC, kLabel, 14, 198, 284, 24},
    {kButton, "All", IDC_MESHES_ALL, kFirstRadio, 14, 224, 60, 16},
    {kButton, "Some (one mesh name per line)", IDC_MESHES_SOME, kRadio, 14, 244, 100, 16},
    {kEditClass, "", IDC_MESHES_IGNORED, kMultiLineEdit, 120, 224, 176, 40},
};

// The ignore list is a multiline box, so one material name per line can be typed directly.
const DialogItemTemplate kMaterialsPage[] = {
    {kButton, "Default Material", IDC_STATIC, kGroupBox, 6, 4, 298, 62},
    {kStatic, "This is the name of the default material that is created and assigned to objects that don't have a material.",
     IDC_STATIC, kLabel, 14, 18, 284, 24},
    {kStatic, "Material Name", IDC_STATIC, kLabel, 14, 44, 70, 14},
    {kEditClass, "", IDC_NO_MATERIAL_NAME, kEdit, 90, 42, 206, 16},
    {kButton, "Ignore Materials", IDC_STATIC, kGroupBox, 6, 72, 298, 190},
    {kStatic,
     "These materials are not exported. This is useful if you manually create your own materials outside of 3DS Max.",
     IDC_STATIC, kLabel, 14, 86, 284, 24},
    {kButton, "All", IDC_MATERIALS_ALL, kFirstRadio, 14, 112, 60, 16},
    {kButton, "Some (one material name per line)", IDC_MATERIALS_SOME, kRadio, 14, 132, 200, 16},
    {kEditClass, "", IDC_MATERIALS_IGNORED, kMultiLineEdit, 14, 152, 282, 104},
};

// Two matching halves: the second group box, edit and Add button repeat the first ones 132 lower
// (4 to 136, 36 to 168). Each pairs a multiline box with an Add button 6 to its right.
const DialogItemTemplate kBitmapsPage[] = {
    {kButton, "Rename Bitmaps", IDC_STATIC, kGroupBox, 6, 4, 298, 128},
    {kStatic, "Bitmap renaming affects the bitmap name used when exporting materials.", IDC_STATIC, kLabel, 14, 18, 284,
     14},
    {kEditClass, "", IDC_RENAME_BITMAPS, kMultiLineEdit, 14, 36, 220, 90},
    {kButton, "Add...", IDC_ADD_BITMAP_RENAME, kPush, 240, 36, 56, 20},
    {kButton, "Rename Bitmap Extensions", IDC_STATIC, kGroupBox, 6, 136, 298, 128},
    {kStatic, "Bitmap extension renaming affects the bitmap name used when exporting materials.", IDC_STATIC, kLabel,
     14, 150, 284, 14},
    {kEditClass, "", IDC_RENAME_BITMAP_EXTENSIONS, kMultiLineEdit, 14, 168, 220, 90},
    {kButton, "Add...", IDC_ADD_EXTENSION_RENAME, kPush, 240, 168, 56, 20},
};

// The shadow colour uses a host swatch, while the texture size and count are plain edit boxes.
const DialogItemTemplate kShadowsPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 84},
    {kStatic, "Technique", IDC_STATIC, kLabel, 14, 22, 80, 14},
    {kCombo, "", IDC_SHADOW_TECHNIQUE, kDropDownList, 100, 20, 190, 140},
    {kButton, "Self Shadow", IDC_SELF_SHADOW, kCheck, 14, 42, 100, 16},
    {kStatic, "Color", IDC_STATIC, kLabel, 14, 64, 80, 14},
    {kSwatch, "", IDC_SHADOW_COLOR, kHostControl, 100, 62, 40, 16},
    {kButton, "Shadow Texture", IDC_STATIC, kGroupBox, 6, 94, 298, 100},
    {kStatic, "Texture Size", IDC_STATIC, kLabel, 14, 112, 80, 14},
    {kEditClass, "", IDC_SHADOW_TEXTURE_SIZE, kEdit, 100, 110, 60, 16},
    {kStatic, "Texture Count", IDC_STATIC, kLabel, 14, 132, 80, 14},
    {kEditClass, "", IDC_SHADOW_TEXTURE_COUNT, kEdit, 100, 130, 60, 16},
    {kStatic, "Shadow Camera Type", IDC_STATIC, kLabel, 14, 152, 80, 14},
    {kCombo, "", IDC_SHADOW_CAMERA_TYPE, kDropDownList, 100, 150, 120, 100},
    {kStatic, "Plane Object", IDC_STATIC, kLabel, 14, 172, 80, 14},
    {kEditClass, "", IDC_SHADOW_PLANE, kEdit, 100, 170, 190, 16},
};

// One edit box per directory, each in a row 20 below the last, with its label in the same row.
const DialogItemTemplate kDirectoriesPage[] = {
    {kButton, "Export Directory", IDC_STATIC, kGroupBox, 6, 4, 298, 92},
    {kStatic,
     "The export directory contains all of the mesh, material and other files that are generated when a scene is "
     "exported. By default it is the same as the exported scene directory, but you may add a path relative to that "
     "directory.",
     IDC_STATIC, kLabel, 14, 18, 284, 48},
    {kStatic, "Export", IDC_STATIC, kLabel, 14, 72, 60, 14},
    {kEditClass, "", IDC_EXPORT_PATH, kEdit, 80, 70, 216, 16},
    {kButton, "Other Directories", IDC_STATIC, kGroupBox, 6, 100, 298, 120},
    {kStatic, "These directories are specified relative to the export directory.", IDC_STATIC, kLabel, 14, 114, 284, 14},
    {kStatic, "Material", IDC_STATIC, kLabel, 14, 134, 60, 14},
    {kEditClass, "", IDC_MATERIAL_PATH, kEdit, 80, 132, 216, 16},
    {kStatic, "Mesh", IDC_STATIC, kLabel, 14, 154, 60, 14},
    {kEditClass, "", IDC_MESH_PATH, kEdit, 80, 152, 216, 16},
    {kStatic, "Model", IDC_STATIC, kLabel, 14, 174, 60, 14},
    {kEditClass, "", IDC_MODEL_PATH, kEdit, 80, 172, 216, 16},
    {kStatic, "Log", IDC_STATIC, kLabel, 14, 194, 60, 14},
    {kEditClass, "", IDC_LOG_PATH, kEdit, 80, 192, 216, 16},
};

// Its OK and Cancel buttons sit at 52 with height 20, ending at 72 within the 80-high modal
// dialog.
const DialogItemTemplate kRename[] = {
    {kStatic, "From", IDC_STATIC, kLabel, 8, 10, 40, 14},
    {kEditClass, "", IDC_RENAME_FROM, kEdit, 50, 8, 200, 16},
    {kStatic, "To", IDC_STATIC, kLabel, 8, 30, 40, 14},
    {kEditClass, "", IDC_RENAME_TO, kEdit, 50, 28, 200, 16},
    {kButton, "OK", 1, kDefaultPush, 118, 52, 64, 20},
    {kButton, "Cancel", 2, kPush, 186, 52, 64, 20},
};


// ---- the material family's rollups -------------------------------------------
// A rollup is a child page of the material editor.
constexpr DWORD kRollup = kChild | kControlParent;
// Host button class, used for map slots that start out showing "None".
const char* const kCustButton = "CustButton";
const char* const kListBox = "ListBox";
// Low bit 0x1 makes the list box notify its parent when the user clicks or changes the selection.
constexpr DWORD kList = 0x0001 | kVisible | kTabStop | kBorder | kVScroll;
// Scroll bars that the rollups lay out but never use are plain statics here.
constexpr DWORD kScroll = kVisible;

// Four technique rows sit 20 apart at 108, 128, 148 and 168. Each row has a distance edit, a
// spinner, a map button and an on/off check: IDs 1004–1007 for the first row, then 1011–1014,
// 1015–1018 and 1019–1022. The "1" label has its own ID (1084), so it can be addressed, unlike the
// IDC_STATIC captions.
const DialogItemTemplate kMaterialRollup[] = {
    {kButton, "Don't export this material", 1024, kCheck, 8, 4, 200, 16},
    {kButton, "Receives shadows", 1001, kCheck, 8, 22, 200, 16},
    {kButton, "Transparency casts shadows", 1002, kCheck, 8, 40, 200, 16},
    {kButton, "Techniques are LODs", 1003, kCheck, 8, 58, 200, 16},
    {kButton, "Techniques", IDC_STATIC, kGroupBox, 4, 80, 300, 110},
    {kStatic, "LOD Distance", IDC_STATIC, kLabel, 10, 92, 70, 14},
    {kStatic, "On/Off", IDC_STATIC, kLabel, 250, 92, 40, 14},
    {kSpinnerEdit, "", 1004, kHostControl, 10, 108, 50, 16},
    {kSpinner, "", 1005, kHostControl, 62, 108, 10, 16},
    {kCustButton, "None", 1006, kHostControl, 78, 108, 160, 16},
    {kButton, "", 1007, kCheck, 250, 108, 16, 16},
    {kSpinnerEdit, "", 1011, kHostControl, 10, 128, 50, 16},
    {kSpinner, "", 1012, kHostControl, 62, 128, 10, 16},
    {kCustButton, "None", 1013, kHostControl, 78, 128, 160, 16},
    {kButton, "", 1014, kCheck, 250, 128, 16, 16},
    {kSpinnerEdit, "", 1015, kHostControl, 10, 148, 50, 16},
    {kSpinner, "", 1016, kHostControl, 62, 148, 10, 16},
    {kCustButton, "None", 1017, kHostControl, 78, 148, 160, 16},
    {kButton, "", 1018, kCheck, 250, 148, 16, 16},
    {kSpinnerEdit, "", 1019, kHostControl, 10, 168, 50, 16},
    {kSpinner, "", 1020, kHostControl, 62, 168, 10, 16},
    {kCustButton, "None", 1021, kHostControl, 78, 168, 160, 16},
    {kButton, "", 1022, kCheck, 250, 168, 16, 16},
    {kStatic, "", 1229, kScroll, 290, 108, 10, 76},
    {kStatic, "1", 1084, kLabel, 10, 194, 20, 14},
    {kButton, "Set Number", 1090, kPush, 40, 192, 70, 16},
    {kButton, "Add", 1091, kPush, 116, 192, 50, 16},
    {kButton, "Delete", 1092, kPush, 172, 192, 50, 16},
    {kButton, "Max Viewport/Render Material", IDC_STATIC, kGroupBox, 4, 214, 300, 36},
    {kCustButton, "None", 1023, kHostControl, 10, 228, 288, 16},
};

// Four pass rows sit 18 apart at 30, 48, 66 and 84, each a map button with its on/off check. The
// row numbers are IDC_STATIC captions, while the "1" below the rows has ID 1084. The rollup's 168
// height is the Technique Parameters box's end at 164 plus 4.
const DialogItemTemplate kTechniqueRollup[] = {
    {kButton, "Passes", IDC_STATIC, kGroupBox, 4, 4, 300, 100},
    {kStatic, "On/Off", IDC_STATIC, kLabel, 250, 14, 40, 14},
    {kStatic, "1", IDC_STATIC, kLabel, 10, 32, 12, 14},
    {kCustButton, "None", 1012, kHostControl, 26, 30, 210, 16},
    {kButton, "", 1015, kCheck, 250, 30, 16, 16},
    {kStatic, "2", IDC_STATIC, kLabel, 10, 50, 12, 14},
    {kCustButton, "None", 1016, kHostControl, 26, 48, 210, 16},
    {kButton, "", 1019, kCheck, 250, 48, 16, 16},
    {kStatic, "3", IDC_STATIC, kLabel, 10, 68, 12, 14},
    {kCustButton, "None", 1020, kHostControl, 26, 66, 210, 16},
    {kButton, "", 1023, kCheck, 250, 66, 16, 16},
    {kStatic, "4", IDC_STATIC, kLabel, 10, 86, 12, 14},
    {kCustButton, "None", 1024, kHostControl, 26, 84, 210, 16},
    {kButton, "", 1025, kCheck, 250, 84, 16, 16},
    {kStatic, "", 1064, kScroll, 290, 30, 10, 70},
    {kStatic, "1", 1084, kLabel, 10, 108, 20, 14},
    {kButton, "Set Number", 1090, kPush, 40, 106, 70, 16},
    {kButton, "Add", 1091, kPush, 116, 106, 50, 16},
    {kButton, "Delete", 1092, kPush, 172, 106, 50, 16},
    {kButton, "Technique Parameters", IDC_STATIC, kGroupBox, 4, 128, 300, 36},
    {kStatic, "Scheme", IDC_STATIC, kLabel, 10, 142, 50, 14},
    {kEditClass, "", 1085, kEdit, 64, 140, 200, 16},
};

// The hidden objects half repeats the exclusive objects half 152 to the right: group boxes at 4
// and 156, Add buttons at 10 and 162, Remove buttons at 80 and 232.
const DialogItemTemplate kRenderTextureRollup[] = {
    {kStatic, "Width", IDC_STATIC, kLabel, 8, 6, 60, 14},
    {kCombo, "", 1185, kDropDownList, 70, 4, 80, 100},
    {kStatic, "Height", IDC_STATIC, kLabel, 8, 26, 60, 14},
    {kCombo, "", 1186, kDropDownList, 70, 24, 80, 100},
    {kStatic, "Pixel Format", IDC_STATIC, kLabel, 8, 46, 60, 14},
    {kCombo, "", 1187, kDropDownList, 70, 44, 80, 100},
    {kStatic, "Camera", IDC_STATIC, kLabel, 8, 66, 60, 14},
    {kCombo, "", 1188, kDropDownList, 70, 64, 160, 100},
    {kButton, "Clear every frame", 1096, kCheck, 8, 86, 140, 16},
    {kStatic, "Back Color", IDC_STATIC, kLabel, 8, 106, 60, 14},
    {kSwatch, "", 1033, kHostControl, 70, 104, 40, 16},
    {kButton, "Exclusive Objects", IDC_STATIC, kGroupBox, 4, 126, 148, 100},
    {kListBox, "", 1094, kList, 10, 140, 136, 60},
    {kButton, "Add", 1042, kPush, 10, 204, 60, 16},
    {kButton, "Remove", 1090, kPush, 80, 204, 60, 16},
    {kButton, "Hidden Objects", IDC_STATIC, kGroupBox, 156, 126, 148, 100},
    {kListBox, "", 1095, kList, 162, 140, 136, 60},
    {kButton, "Add", 1056, kPush, 162, 204, 60, 16},
    {kButton, "Remove", 1091, kPush, 232, 204, 60, 16},
    {kButton, "Preview", IDC_STATIC, kGroupBox, 4, 230, 300, 36},
    {kButton, "Update", 1189, kPush, 10, 244, 80, 16},
    {kButton, "View Image", 1190, kPush, 100, 244, 80, 16},
};

// The pass and texture unit rollups: one row per control, labels on the left.
const DialogItemTemplate kPassRollup[] = {
    {kStatic, "Ambient", IDC_STATIC, kLabel, 8, 6, 90, 14},
    {kSwatch, "", 1028, kHostControl, 100, 4, 40, 16},
    {kStatic, "Diffuse", IDC_STATIC, kLabel, 8, 26, 90, 14},
    {kSwatch, "", 1029, kHostControl, 100, 24, 40, 16},
    {kStatic, "Specular", IDC_STATIC, kLabel, 8, 46, 90, 14},
    {kSwatch, "", 1030, kHostControl, 100, 44, 40, 16},
    {kStatic, "Glossiness", IDC_STATIC, kLabel, 8, 66, 90, 14},
    {kSpinnerEdit, "", 1113, kHostControl, 100, 64, 60, 16},
    {kSpinner, "", 1114, kHostControl, 162, 64, 10, 16},
    {kStatic, "Opacity", IDC_STATIC, kLabel, 8, 86, 90, 14},
    {kSpinnerEdit, "", 1040, kHostControl, 100, 84, 60, 16},
    {kSpinner, "", 1041, kHostControl, 162, 84, 10, 16},
    {kStatic, "Emissive", IDC_STATIC, kLabel, 8, 106, 90, 14},
    {kSwatch, "", 1106, kHostControl, 100, 104, 40, 16},
    {kStatic, "Src blend", IDC_STATIC, kLabel, 8, 126, 90, 14},
    {kCombo, "", 1119, kDropDownList, 100, 124, 120, 120},
    {kStatic, "Dst blend", IDC_STATIC, kLabel, 8, 146, 90, 14},
    {kCombo, "", 1042, kDropDownList, 100, 144, 120, 120},
    {kStatic, "Shading", IDC_STATIC, kLabel, 8, 166, 90, 14},
    {kCombo, "", 1027, kDropDownList, 100, 164, 120, 120},
    {kButton, "Depth check", 1138, kCheck, 100, 184, 140, 16},
    {kButton, "Depth write", 1139, kCheck, 100, 204, 140, 16},
    {kStatic, "Depth function", IDC_STATIC, kLabel, 8, 226, 90, 14},
    {kCombo, "", 1120, kDropDownList, 100, 224, 120, 120},
    {kStatic, "Depth bias", IDC_STATIC, kLabel, 8, 246, 90, 14},
    {kSpinnerEdit, "", 1117, kHostControl, 100, 244, 60, 16},
    {kSpinner, "", 1118, kHostControl, 162, 244, 10, 16},
    {kStatic, "Alpha function", IDC_STATIC, kLabel, 8, 266, 90, 14},
    {kCombo, "", 1121, kDropDownList, 100, 264, 120, 120},
    {kSpinnerEdit, "", 1115, kHostControl, 100, 284, 60, 16},
    {kSpinner, "", 1116, kHostControl, 162, 284, 10, 16},
    {kButton, "Lighting", 1142, kCheck, 100, 304, 140, 16},
    {kButton, "Color write", 1023, kCheck, 100, 324, 140, 16},
    {kStatic, "Maximum lights", IDC_STATIC, kLabel, 8, 346, 90, 14},
    {kSpinnerEdit, "", 1107, kHostControl, 100, 344, 60, 16},
    {kSpinner, "", 1108, kHostControl, 162, 344, 10, 16},
    {kButton, "Once per light", 1024, kCheck, 100, 364, 140, 16},
    {kStatic, "Supported type", IDC_STATIC, kLabel, 8, 386, 90, 14},
    {kCombo, "", 1125, kDropDownList, 100, 384, 120, 120},
    {kStatic, "Hardware cull", IDC_STATIC, kLabel, 8, 406, 90, 14},
    {kCombo, "", 1122, kDropDownList, 100, 404, 120, 120},
    {kStatic, "Software cull", IDC_STATIC, kLabel, 8, 426, 90, 14},
    {kCombo, "", 1123, kDropDownList, 100, 424, 120, 120},
    {kStatic, "Fog override", IDC_STATIC, kLabel, 8, 446, 90, 14},
    {kCombo, "", 1124, kDropDownList, 100, 444, 120, 120},
    {kStatic, "Fog", IDC_STATIC, kLabel, 8, 466, 90, 14},
    {kSwatch, "", 1043, kHostControl, 100, 464, 40, 16},
    {kStatic, "Start", IDC_STATIC, kLabel, 8, 486, 90, 14},
    {kSpinnerEdit, "", 1109, kHostControl, 100, 484, 60, 16},
    {kSpinner, "", 1110, kHostControl, 162, 484, 10, 16},
    {kStatic, "End", IDC_STATIC, kLabel, 8, 506, 90, 14},
    {kSpinnerEdit, "", 1111, kHostControl, 100, 504, 60, 16},
    {kSpinner, "", 1112, kHostControl, 162, 504, 10, 16},
    {kStatic, "Density", IDC_STATIC, kLabel, 8, 526, 90, 14},
    {kSpinnerEdit, "", 1056, kHostControl, 100, 524, 60, 16},
    {kSpinner, "", 1057, kHostControl, 162, 524, 10, 16},

    {kButton, "Texture Units", IDC_STATIC, kGroupBox, 4, 544, 300, 100},
    {kStatic, "On/Off", IDC_STATIC, kLabel, 250, 554, 40, 14},
    {kCustButton, "None", 1102, kHostControl, 10, 570, 220, 16},
    {kButton, "", 1098, kCheck, 250, 570, 16, 16},
    {kCustButton, "None", 1103, kHostControl, 10, 588, 220, 16},
    {kButton, "", 1099, kCheck, 250, 588, 16, 16},
    {kCustButton, "None", 1104, kHostControl, 10, 606, 220, 16},
    {kButton, "", 1100, kCheck, 250, 606, 16, 16},
    {kCustButton, "None", 1105, kHostControl, 10, 624, 220, 16},
    {kButton, "", 1101, kCheck, 250, 624, 16, 16},
    {kStatic, "", 1063, kScroll, 290, 570, 10, 70},
    {kStatic, "1", 1059, kLabel, 10, 648, 20, 14},
    {kButton, "Set Number", 1060, kPush, 40, 646, 70, 16},
    {kButton, "Add", 1061, kPush, 116, 646, 50, 16},
    {kButton, "Delete", 1062, kPush, 172, 646, 50, 16},
};

// The vertex and pixel shader groups are laid out alike, 48 apart. Each has an Active check, a
// program drop-down and an Edit button.
const DialogItemTemplate kPassShaderRollup[] = {
    {kButton, "Vertex Shader", IDC_STATIC, kGroupBox, 4, 4, 300, 44},
    {kButton, "Active", 1159, kCheck, 10, 20, 60, 16},
    {kCombo, "", 1160, kDropDownList, 76, 20, 150, 100},
    {kButton, "Edit", 1161, kPush, 232, 20, 60, 16},
    {kButton, "Pixel Shader", IDC_STATIC, kGroupBox, 4, 52, 300, 44},
    {kButton, "Active", 1002, kCheck, 10, 68, 60, 16},
    {kCombo, "", 1040, kDropDownList, 76, 68, 150, 100},
    {kButton, "Edit", 1162, kPush, 232, 68, 60, 16},
};

// Rows step 20 down from 4. The last row, View, sits at 848 with height 16, and adding an 8 margin
// gives the 872 height in kTemplates. The bitmap (1028), render-to-texture (1035), frame
// Add/Remove (1040, 1041), frame list (1093) and View (1030) IDs are the ones TavrelTextureUnitDlg
// handles by hand.
const DialogItemTemplate kTextureUnitRollup[] = {
    {kStatic, "Bitmap", IDC_STATIC, kLabel, 8, 6, 90, 14},
    {kButton, "None", 1028, kPush, 100, 4, 120, 16},
    {kCombo, "", 1032, kDropDownList, 100, 24, 120, 120},
    {kButton, "Reload", 1029, kPush, 100, 44, 120, 16},
    {kStatic, "Map channel", IDC_STATIC, kLabel, 8, 66, 90, 14},
    {kSpinnerEdit, "", 1221, kHostControl, 100, 64, 60, 16},
    {kSpinner, "", 1222, kHostControl, 162, 64, 10, 16},
    {kStatic, "Render to texture", IDC_STATIC, kLabel, 8, 86, 90, 14},
    {kButton, "None", 1035, kPush, 100, 84, 120, 16},
    {kStatic, "Function", IDC_STATIC, kLabel, 8, 106, 90, 14},
    {kCombo, "", 1036, kDropDownList, 100, 104, 120, 120},
    {kStatic, "Source", IDC_STATIC, kLabel, 8, 126, 90, 14},
    {kCombo, "", 1038, kDropDownList, 100, 124, 120, 120},
    {kStatic, "Dest", IDC_STATIC, kLabel, 8, 146, 90, 14},
    {kCombo, "", 1056, kDropDownList, 100, 144, 120, 120},
    {kStatic, "Alpha", IDC_STATIC, kLabel, 8, 166, 90, 14},
    {kSpinnerEdit, "", 1057, kHostControl, 100, 164, 60, 16},
    {kSpinner, "", 1058, kHostControl, 162, 164, 10, 16},
    {kStatic, "Manual", IDC_STATIC, kLabel, 8, 186, 90, 14},
    {kSwatch, "", 1064, kHostControl, 100, 184, 40, 16},
    {kSwatch, "", 1065, kHostControl, 100, 204, 40, 16},
    {kStatic, "Function", IDC_STATIC, kLabel, 8, 226, 90, 14},
    {kCombo, "", 1088, kDropDownList, 100, 224, 120, 120},
    {kStatic, "Source", IDC_STATIC, kLabel, 8, 246, 90, 14},
    {kCombo, "", 1089, kDropDownList, 100, 244, 120, 120},
    {kStatic, "Dest", IDC_STATIC, kLabel, 8, 266, 90, 14},
    {kCombo, "", 1090, kDropDownList, 100, 264, 120, 120},
    {kStatic, "Alpha", IDC_STATIC, kLabel, 8, 286, 90, 14},
    {kSpinnerEdit, "", 1091, kHostControl, 100, 284, 60, 16},
    {kSpinner, "", 1092, kHostControl, 162, 284, 10, 16},
    {kStatic, "Manual", IDC_STATIC, kLabel, 8, 306, 90, 14},
    {kSpinnerEdit, "", 1095, kHostControl, 100, 304, 60, 16},
    {kSpinner, "", 1096, kHostControl, 162, 304, 10, 16},
    {kStatic, "Manual", IDC_STATIC, kLabel, 8, 326, 90, 14},
    {kSpinnerEdit, "", 1097, kHostControl, 100, 324, 60, 16},
    {kSpinner, "", 1098, kHostControl, 162, 324, 10, 16},
    {kStatic, "Source", IDC_STATIC, kLabel, 8, 346, 90, 14},
    {kCombo, "", 1103, kDropDownList, 100, 344, 120, 120},
    {kStatic, "Dest", IDC_STATIC, kLabel, 8, 366, 90, 14},
    {kCombo, "", 1104, kDropDownList, 100, 364, 120, 120},
    {kStatic, "Frames", IDC_STATIC, kLabel, 8, 386, 90, 14},
    {kButton, "Add", 1040, kPush, 100, 384, 120, 16},
    {kButton, "Remove", 1041, kPush, 100, 404, 120, 16},
    {kStatic, "Duration", IDC_STATIC, kLabel, 8, 426, 90, 14},
    {kSpinnerEdit, "", 1025, kHostControl, 100, 424, 60, 16},
    {kSpinner, "", 1043, kHostControl, 162, 424, 10, 16},
    {kListBox, "", 1093, kList, 100, 444, 180, 40},
    {kStatic, "Env. Mapping", IDC_STATIC, kLabel, 8, 490, 90, 14},
    {kCombo, "", 1039, kDropDownList, 100, 488, 120, 120},
    {kStatic, "Addr. Mode", IDC_STATIC, kLabel, 8, 510, 90, 14},
    {kCombo, "", 1037, kDropDownList, 100, 508, 120, 120},
    {kStatic, "Mode", IDC_STATIC, kLabel, 8, 530, 90, 14},
    {kCombo, "", 1026, kDropDownList, 100, 528, 120, 120},
    {kStatic, "Max Aniso.", IDC_STATIC, kLabel, 8, 550, 90, 14},
    {kSpinnerEdit, "", 1070, kHostControl, 100, 548, 60, 16},
    {kSpinner, "", 1071, kHostControl, 162, 548, 10, 16},
    {kStatic, "Scroll U", IDC_STATIC, kLabel, 8, 570, 90, 14},
    {kSpinnerEdit, "", 1044, kHostControl, 100, 568, 60, 16},
    {kSpinner, "", 1045, kHostControl, 162, 568, 10, 16},
    {kStatic, "Scroll V", IDC_STATIC, kLabel, 8, 590, 90, 14},
    {kSpinnerEdit, "", 1046, kHostControl, 100, 588, 60, 16},
    {kSpinner, "", 1050, kHostControl, 162, 588, 10, 16},
    {kStatic, "Scale U", IDC_STATIC, kLabel, 8, 610, 90, 14},
    {kSpinnerEdit, "", 1060, kHostControl, 100, 608, 60, 16},
    {kSpinner, "", 1061, kHostControl, 162, 608, 10, 16},
    {kStatic, "Scale V", IDC_STATIC, kLabel, 8, 630, 90, 14},
    {kSpinnerEdit, "", 1062, kHostControl, 100, 628, 60, 16},
    {kSpinner, "", 1063, kHostControl, 162, 628, 10, 16},
    {kStatic, "Rotate", IDC_STATIC, kLabel, 8, 650, 90, 14},
    {kSpinnerEdit, "", 1067, kHostControl, 100, 648, 60, 16},
    {kSpinner, "", 1068, kHostControl, 162, 648, 10, 16},
    {kStatic, "Anim. Scroll U", IDC_STATIC, kLabel, 8, 670, 90, 14},
    {kSpinnerEdit, "", 1047, kHostControl, 100, 668, 60, 16},
    {kSpinner, "", 1048, kHostControl, 162, 668, 10, 16},
    {kStatic, "Anim. Scroll V", IDC_STATIC, kLabel, 8, 690, 90, 14},
    {kSpinnerEdit, "", 1053, kHostControl, 100, 688, 60, 16},
    {kSpinner, "", 1054, kHostControl, 162, 688, 10, 16},
    {kStatic, "Anim. Rotate", IDC_STATIC, kLabel, 8, 710, 90, 14},
    {kSpinnerEdit, "", 1072, kHostControl, 100, 708, 60, 16},
    {kSpinner, "", 1073, kHostControl, 162, 708, 10, 16},
    {kStatic, "Transform type", IDC_STATIC, kLabel, 8, 730, 90, 14},
    {kCombo, "", 1031, kDropDownList, 100, 728, 120, 120},
    {kStatic, "Wave type", IDC_STATIC, kLabel, 8, 750, 90, 14},
    {kCombo, "", 1075, kDropDownList, 100, 748, 120, 120},
    {kStatic, "Base", IDC_STATIC, kLabel, 8, 770, 90, 14},
    {kSpinnerEdit, "", 1076, kHostControl, 100, 768, 60, 16},
    {kSpinner, "", 1077, kHostControl, 162, 768, 10, 16},
    {kStatic, "Frequency", IDC_STATIC, kLabel, 8, 790, 90, 14},
    {kSpinnerEdit, "", 1079, kHostControl, 100, 788, 60, 16},
    {kSpinner, "", 1080, kHostControl, 162, 788, 10, 16},
    {kStatic, "Phase", IDC_STATIC, kLabel, 8, 810, 90, 14},
    {kSpinnerEdit, "", 1082, kHostControl, 100, 808, 60, 16},
    {kSpinner, "", 1083, kHostControl, 162, 808, 10, 16},
    {kStatic, "Amplitude", IDC_STATIC, kLabel, 8, 830, 90, 14},
    {kSpinnerEdit, "", 1085, kHostControl, 100, 828, 60, 16},
    {kSpinner, "", 1086, kHostControl, 162, 828, 10, 16},
    {kButton, "View", 1030, kPush, 100, 848, 120, 16},
};

// Standard list view class, used for the entity page's mesh animation list.
const char* const kListView = "SysListView32";

// Same geometry as kSceneSettings; only the tab control's ID differs.
const DialogItemTemplate kObjectSettings[] = {
    {"SysTabControl32", "", IDC_OBJECT_TABS, kVisible | kTabStop, 8, 8, 324, 300},
    {kButton, "OK", 1, kDefaultPush, 196, 316, 64, 20},
    {kButton, "Cancel", 2, kPush, 268, 316, 64, 20},
};

// Group boxes 36 tall start 38 apart at 4, 42, 80 and 118; the last box runs from 156 to 266. The
// remove-translation checks share their IDs with the Remove Bone Translations dialog.
const DialogItemTemplate kObjectGeneralPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 36},
    {kStatic, "Type", IDC_STATIC, kLabel, 14, 20, 40, 14},
    {kCombo, "", IDC_OBJECT_TYPE, kDropDownList, 60, 18, 110, 160},
    {kStatic, "", IDC_OBJECT_TYPE_LABEL, kLabel, 176, 20, 120, 14},
    {kButton, "Rendering", IDC_STATIC, kGroupBox, 6, 42, 298, 36},
    {kStatic, "Visibility", IDC_STATIC, kLabel, 14, 58, 40, 14},
    {kCombo, "", IDC_VISIBILITY, kDropDownList, 60, 56, 80, 100},
    {kStatic, "Render Queue", IDC_STATIC, kLabel, 146, 58, 50, 14},
    {kCombo, "", IDC_RENDER_QUEUE, kDropDownList, 198, 56, 70, 160},
    {kStatic, "+", IDC_STATIC, kLabel, 270, 58, 8, 14},
    {kEditClass, "", IDC_RENDER_QUEUE_OFFSET, kEdit, 280, 56, 20, 16},
    {kButton, "Hierarchy", IDC_STATIC, kGroupBox, 6, 80, 298, 36},
    {kButton, "Ignore Children", IDC_IGNORE_CHILDREN, kCheck, 14, 96, 70, 16},
    {kStatic, "Sort Children By", IDC_STATIC, kLabel, 86, 98, 56, 14},
    {kCombo, "", IDC_CHILD_SORTING, kDropDownList, 144, 96, 64, 100},
    {kStatic, "Child Order", IDC_STATIC, kLabel, 212, 98, 40, 14},
    {kEditClass, "", IDC_CHILD_ORDER, kEdit, 256, 96, 44, 16},
    {kButton, "Model Export", IDC_STATIC, kGroupBox, 6, 118, 298, 36},
    {kButton, "Export To .model File", IDC_IS_MODEL, kCheck, 14, 134, 100, 16},
    {kStatic, "Model Name", IDC_STATIC, kLabel, 120, 136, 46, 14},
    {kEditClass, "", IDC_MODEL_NAME, kEdit, 170, 134, 130, 16},
    {kButton, "Node Animation", IDC_STATIC, kGroupBox, 6, 156, 298, 110},
    {kStatic, "Scene Node Animation", IDC_STATIC, kLabel, 14, 170, 120, 14},
    {kStatic, "Scene Node Animation Name", IDC_STATIC, kLabel, 14, 186, 60, 14},
    {kEditClass, "", IDC_NODE_ANIMATION_NAME, kEdit, 80, 184, 100, 16},
    {kButton, "Enabled", IDC_NODE_ANIMATION_ENABLED, kCheck, 186, 184, 50, 16},
    {kButton, "Looped", IDC_NODE_ANIMATION_LOOPED, kCheck, 240, 184, 50, 16},
    {kStatic, "Remove Bone Translations", IDC_STATIC, kLabel, 14, 206, 100, 14},
    {kButton, "X", IDC_REMOVE_TRANSLATION_X, kCheck, 120, 204, 24, 16},
    {kButton, "Y", IDC_REMOVE_TRANSLATION_Y, kCheck, 148, 204, 24, 16},
    {kButton, "Z", IDC_REMOVE_TRANSLATION_Z, kCheck, 176, 204, 24, 16},
    {kButton, "Note Track Names (one name per line, per node note track)", IDC_STATIC, kGroupBox, 14, 222, 284, 42},
    {kEditClass, "", IDC_NOTE_TRACK_NAMES, kMultiLineEdit, 20, 234, 272, 28},
};

// A single swatch for the billboard colour.
const DialogItemTemplate kBillboardPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 40},
    {kStatic, "Color", IDC_STATIC, kLabel, 14, 22, 60, 14},
    {kSwatch, "", IDC_BILLBOARD_COLOR, kHostControl, 80, 20, 40, 16},
};

// Each three-part vector row has three edit boxes 40 wide, placed 44 apart at 100, 144 and 188.
const DialogItemTemplate kBillboardSetPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 130},
    {kStatic, "Billboard Type", IDC_STATIC, kLabel, 14, 22, 80, 14},
    {kCombo, "", IDC_BILLBOARD_SET_TYPE, kDropDownList, 100, 20, 130, 120},
    {kStatic, "Origin", IDC_STATIC, kLabel, 14, 42, 80, 14},
    {kCombo, "", IDC_BILLBOARD_ORIGIN, kDropDownList, 100, 40, 130, 140},
    {kStatic, "Rotation", IDC_STATIC, kLabel, 14, 62, 80, 14},
    {kCombo, "", IDC_BILLBOARD_ROTATION, kDropDownList, 100, 60, 130, 60},
    {kStatic, "Common Direction", IDC_STATIC, kLabel, 14, 82, 80, 14},
    {kEditClass, "", IDC_COMMON_DIRECTION_X, kEdit, 100, 80, 40, 16},
    {kEditClass, "", IDC_COMMON_DIRECTION_Y, kEdit, 144, 80, 40, 16},
    {kEditClass, "", IDC_COMMON_DIRECTION_Z, kEdit, 188, 80, 40, 16},
    {kStatic, "Common Up Vector", IDC_STATIC, kLabel, 14, 102, 80, 14},
    {kEditClass, "", IDC_COMMON_UP_X, kEdit, 100, 100, 40, 16},
    {kEditClass, "", IDC_COMMON_UP_Y, kEdit, 144, 100, 40, 16},
    {kEditClass, "", IDC_COMMON_UP_Z, kEdit, 188, 100, 40, 16},
};

// Its file box shares IDC_OBJECT_FILE with kFilePage.
const DialogItemTemplate kExternalPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 60},
    {kStatic, "Item Type", IDC_STATIC, kLabel, 14, 22, 60, 14},
    {kEditClass, "", IDC_ITEM_TYPE, kEdit, 80, 20, 216, 16},
    {kStatic, "File", IDC_STATIC, kLabel, 14, 42, 60, 14},
    {kEditClass, "", IDC_OBJECT_FILE, kEdit, 80, 40, 216, 16},
};

// One edit box, for the name of the model to instance.
const DialogItemTemplate kModelInstancePage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 40},
    {kStatic, "Model Name", IDC_STATIC, kLabel, 14, 22, 60, 14},
    {kEditClass, "", IDC_INSTANCE_MODEL_NAME, kEdit, 80, 20, 216, 16},
};

// The particle system and terrain pages: one file.
const DialogItemTemplate kFilePage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 40},
    {kStatic, "File", IDC_STATIC, kLabel, 14, 22, 60, 14},
    {kEditClass, "", IDC_OBJECT_FILE, kEdit, 80, 20, 216, 16},
};

// The buffer usage drop-downs and shadow checks reuse the IDs the entity page gives its own.
const DialogItemTemplate kPlanePage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 100},
    {kButton, "Static", IDC_OBJECT_STATIC, kCheck, 14, 18, 80, 16},
    {kButton, "Generate Normals", IDC_PLANE_NORMALS, kCheck, 100, 18, 100, 16},
    {kStatic, "Vertex Buffer Usage", IDC_STATIC, kLabel, 14, 42, 80, 14},
    {kCombo, "", IDC_VERTEX_BUFFER_USAGE, kDropDownList, 100, 40, 110, 100},
    {kButton, "Use Shadow", IDC_VERTEX_BUFFER_SHADOW, kCheck, 216, 40, 80, 16},
    {kStatic, "Index Buffer Usage", IDC_STATIC, kLabel, 14, 62, 80, 14},
    {kCombo, "", IDC_INDEX_BUFFER_USAGE, kDropDownList, 100, 60, 110, 100},
    {kButton, "Use Shadow", IDC_INDEX_BUFFER_SHADOW, kCheck, 216, 60, 80, 16},
};

// The three sky pages repeat Enable and Draw First with the same IDs and positions, each adding
// its own fields below them.
const DialogItemTemplate kSkyBoxPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 40},
    {kButton, "Enable", IDC_SKY_ENABLE, kCheck, 14, 20, 80, 16},
    {kButton, "Draw First", IDC_SKY_DRAW_FIRST, kCheck, 100, 20, 80, 16},
};

// Adds a curvature edit box under the shared sky checks.
const DialogItemTemplate kSkyDomePage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 60},
    {kButton, "Enable", IDC_SKY_ENABLE, kCheck, 14, 20, 80, 16},
    {kButton, "Draw First", IDC_SKY_DRAW_FIRST, kCheck, 100, 20, 80, 16},
    {kStatic, "Curvature", IDC_STATIC, kLabel, 14, 42, 60, 14},
    {kEditClass, "", IDC_SKY_CURVATURE, kEdit, 80, 40, 60, 16},
};

// Adds scale and bow edit boxes under the shared sky checks.
const DialogItemTemplate kSkyPlanePage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 80},
    {kButton, "Enable", IDC_SKY_ENABLE, kCheck, 14, 20, 80, 16},
    {kButton, "Draw First", IDC_SKY_DRAW_FIRST, kCheck, 100, 20, 80, 16},
    {kStatic, "Scale", IDC_STATIC, kLabel, 14, 42, 60, 14},
    {kEditClass, "", IDC_SKY_SCALE, kEdit, 80, 40, 60, 16},
    {kStatic, "Bow", IDC_STATIC, kLabel, 14, 62, 60, 14},
    {kEditClass, "", IDC_SKY_BOW, kEdit, 80, 60, 60, 16},
};

// Everything sits inside an outer box from 2 to 266. The inner boxes run 12–82, 84–148, 150–196
// and 198–264, so each starts just below the last. The Edit... button beside the list view acts on
// the mesh animations it lists.
const DialogItemTemplate kEntityPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 2, 298, 264},
    {kButton, "Mesh", IDC_STATIC, kGroupBox, 10, 12, 290, 70},
    {kStatic, "Mesh Name", IDC_STATIC, kLabel, 14, 24, 50, 14},
    {kEditClass, "", IDC_MESH_NAME, kEdit, 66, 22, 100, 16},
    {kButton, "Static", IDC_OBJECT_STATIC, kCheck, 172, 22, 50, 16},
    {kButton, "Simple Mesh", IDC_SIMPLE_MESH, kCheck, 226, 22, 70, 16},
    {kStatic, "Vertex Buffer Usage", IDC_STATIC, kLabel, 14, 42, 70, 14},
    {kCombo, "", IDC_VERTEX_BUFFER_USAGE, kDropDownList, 88, 40, 100, 100},
    {kButton, "Use Shadow", IDC_VERTEX_BUFFER_SHADOW, kCheck, 194, 40, 60, 16},
    {kStatic, "Index Buffer Usage", IDC_STATIC, kLabel, 14, 62, 70, 14},
    {kCombo, "", IDC_INDEX_BUFFER_USAGE, kDropDownList, 88, 60, 100, 100},
    {kButton, "Use Shadow", IDC_INDEX_BUFFER_SHADOW, kCheck, 194, 60, 60, 16},
    {kButton, "Mesh Animation Defaults", IDC_STATIC, kGroupBox, 10, 84, 290, 64},
    {kStatic, "Skeleton Name", IDC_STATIC, kLabel, 14, 96, 60, 14},
    {kEditClass, "", IDC_SKELETON_NAME, kEdit, 76, 94, 90, 16},
    {kStatic, "Mesh Animation Type", IDC_STATIC, kLabel, 170, 96, 40, 14},
    {kCombo, "", IDC_VERTEX_ANIMATION_TYPE, kDropDownList, 212, 94, 84, 100},
    {kStatic, "", IDC_VERTEX_ANIMATION_TYPE_LABEL, kLabel, 212, 110, 84, 12},
    {kStatic, "Skeleton Animation Sampling", IDC_STATIC, kLabel, 14, 116, 60, 14},
    {kCombo, "", IDC_SKELETON_SAMPLING, kDropDownList, 76, 114, 90, 60},
    {kEditClass, "", IDC_SKELETON_SAMPLING_VALUE, kEdit, 170, 114, 36, 16},
    {kStatic, "Vertex Animation Sampling", IDC_STATIC, kLabel, 14, 132, 60, 14},
    {kCombo, "", IDC_VERTEX_SAMPLING, kDropDownList, 76, 130, 90, 60},
    {kEditClass, "", IDC_VERTEX_SAMPLING_VALUE, kEdit, 170, 130, 36, 16},
    {kButton, "Level-of-Detail (LOD) Settings", IDC_STATIC, kGroupBox, 10, 150, 290, 46},
    {kStatic, "Generate LOD", IDC_STATIC, kLabel, 14, 162, 50, 14},
    {kCombo, "", IDC_ENTITY_GENERATE_LOD, kDropDownList, 66, 160, 80, 60},
    {kStatic, "Number LOD Levels", IDC_STATIC, kLabel, 150, 162, 70, 14},
    {kEditClass, "", IDC_NUM_LOD_LEVELS, kEdit, 222, 160, 30, 16},
    {kStatic, "Distance Between Levels", IDC_STATIC, kLabel, 14, 180, 60, 14},
    {kSpinnerEdit, "", IDC_LOD_DISTANCE, kHostControl, 76, 178, 40, 16},
    {kSpinner, "", IDC_LOD_DISTANCE_SPINNER, kHostControl, 118, 178, 10, 16},
    {kStatic, "Reduce Each Level By", IDC_STATIC, kLabel, 132, 180, 50, 14},
    {kCombo, "", IDC_ENTITY_LOD_REDUCTION_TYPE, kDropDownList, 184, 178, 70, 60},
    {kEditClass, "", IDC_LOD_REDUCTION_AMOUNT, kEdit, 258, 178, 36, 16},
    {kButton, "Mesh Animations", IDC_STATIC, kGroupBox, 10, 198, 290, 66},
    {kListView, "", IDC_MESH_ANIMATIONS, kVisible | kTabStop | kBorder, 14, 210, 230, 50},
    {kButton, "Edit...", IDC_EDIT_MESH_ANIMATION, kPush, 248, 210, 48, 18},
};

// OK and Cancel sit at 270 with height 20, ending at 290 inside the 296-high dialog. Each
// multiline list has an Add button 6 to its right.
const DialogItemTemplate kAnimationSettings[] = {
    {kStatic, "Name", IDC_STATIC, kLabel, 8, 10, 60, 14},
    {kEditClass, "", IDC_ANIMATION_NAME, kEdit, 70, 8, 200, 16},
    {kStatic, "Time Scale", IDC_STATIC, kLabel, 8, 30, 60, 14},
    {kCombo, "", IDC_TIME_SCALE, kDropDownList, 70, 28, 90, 80},
    {kEditClass, "", IDC_TIME_SCALE_VALUE, kEdit, 166, 28, 50, 16},
    {kStatic, "Sampling", IDC_STATIC, kLabel, 8, 50, 60, 14},
    {kCombo, "", IDC_ANIMATION_SAMPLING, kDropDownList, 70, 48, 130, 80},
    {kEditClass, "", IDC_ANIMATION_SAMPLING_VALUE, kEdit, 206, 48, 50, 16},
    {kButton, "Skeleton Animation", IDC_STATIC, kGroupBox, 4, 68, 272, 196},
    {kButton, "Copy First Animation Key To Last", IDC_COPY_FIRST_KEY_TO_LAST, kCheck, 10, 80, 200, 16},
    {kStatic, "Remove Bone Translations", IDC_STATIC, kLabel, 10, 100, 200, 14},
    {kEditClass, "", IDC_REMOVE_BONE_TRANSLATIONS, kMultiLineEdit, 10, 114, 200, 60},
    {kButton, "Add...", IDC_ADD_REMOVE_BONE_TRANSLATION, kPush, 216, 114, 56, 20},
    {kStatic, "Exclude/Include Bones", IDC_STATIC, kLabel, 10, 180, 200, 14},
    {kEditClass, "", IDC_ANIMATION_BONES, kMultiLineEdit, 10, 194, 200, 64},
    {kButton, "Add Bone...", IDC_ADD_ANIMATION_BONE, kPush, 216, 194, 56, 20},
    {kButton, "OK", 1, kDefaultPush, 140, 270, 64, 20},
    {kButton, "Cancel", 2, kPush, 208, 270, 64, 20},
};

// X, Y and Z are independent check boxes placed 34 apart.
const DialogItemTemplate kRemoveBoneTranslations[] = {
    {kStatic, "Bone Name", IDC_STATIC, kLabel, 8, 10, 50, 14},
    {kEditClass, "", IDC_BONE_NAME, kEdit, 60, 8, 180, 16},
    {kStatic, "Remove Bone Translations", IDC_STATIC, kLabel, 8, 30, 100, 14},
    {kButton, "X", IDC_REMOVE_TRANSLATION_X, kCheck, 112, 28, 30, 16},
    {kButton, "Y", IDC_REMOVE_TRANSLATION_Y, kCheck, 146, 28, 30, 16},
    {kButton, "Z", IDC_REMOVE_TRANSLATION_Z, kCheck, 180, 28, 30, 16},
    {kButton, "OK", 1, kDefaultPush, 108, 52, 64, 20},
    {kButton, "Cancel", 2, kPush, 176, 52, 64, 20},
};

// Include and Exclude form one radio group, started by Include's group-start bit.
const DialogItemTemplate kIncludeExcludeBone[] = {
    {kStatic, "Bone Name", IDC_STATIC, kLabel, 8, 10, 50, 14},
    {kEditClass, "", IDC_BONE_NAME, kEdit, 60, 8, 180, 16},
    {kButton, "Include", IDC_BONE_INCLUDE, kFirstRadio, 8, 30, 60, 16},
    {kButton, "Exclude", IDC_BONE_EXCLUDE, kRadio, 72, 30, 60, 16},
    {kButton, "Apply to bone and descendants", IDC_BONE_TREE, kCheck, 8, 50, 160, 16},
    {kButton, "OK", 1, kDefaultPush, 108, 72, 64, 20},
    {kButton, "Cancel", 2, kPush, 176, 72, 64, 20},
};

// Expands to the array and its element count for the last two DialogTemplate fields;
// kSceneSettings, for example, gives a count of 3. std::size only compiles for a true array, so
// passing a pointer here would not build.
#define TAVREL_ITEMS(items) items, std::size(items)

// Holds 31 entries: modal dialogs with captions, settings pages with kPage and the 310 by 270 page
// size, and material rollups with kRollup. kFilePage backs both the particle system page and the
// terrain page.
const DialogTemplate kTemplates[] = {
    {IDD_SCENE_SETTINGS, "Tavrel - Scene Settings", kModalDialog, 0, 0, 340, 344, TAVREL_ITEMS(kSceneSettings)},
    {IDD_SCENE_GENERAL_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kGeneralPage)},
    {IDD_USER_DATA_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kUserDataPage)},
    {IDD_SCENE_MESHES_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kMeshesPage)},
    {IDD_SCENE_MATERIALS_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kMaterialsPage)},
    {IDD_SCENE_BITMAPS_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kBitmapsPage)},
    {IDD_SCENE_SHADOWS_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kShadowsPage)},
    {IDD_SCENE_DIRECTORIES_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kDirectoriesPage)},
    {IDD_RENAME, "Rename", kModalDialog, 0, 0, 260, 80, TAVREL_ITEMS(kRename)},
    {IDD_MATERIAL_ROLLUP, "", kRollup, 0, 0, 308, 256, TAVREL_ITEMS(kMaterialRollup)},
    {IDD_TECHNIQUE_ROLLUP, "", kRollup, 0, 0, 308, 168, TAVREL_ITEMS(kTechniqueRollup)},
    {IDD_RENDER_TEXTURE_ROLLUP, "", kRollup, 0, 0, 308, 270, TAVREL_ITEMS(kRenderTextureRollup)},
    {IDD_PASS_ROLLUP, "", kRollup, 0, 0, 308, 670, TAVREL_ITEMS(kPassRollup)},
    {IDD_PASS_SHADER_ROLLUP, "", kRollup, 0, 0, 308, 100, TAVREL_ITEMS(kPassShaderRollup)},
    {IDD_TEXTURE_UNIT_ROLLUP, "", kRollup, 0, 0, 308, 872, TAVREL_ITEMS(kTextureUnitRollup)},
    {IDD_OBJECT_SETTINGS, "Tavrel - Object Settings", kModalDialog, 0, 0, 340, 344, TAVREL_ITEMS(kObjectSettings)},
    {IDD_OBJECT_GENERAL_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kObjectGeneralPage)},
    {IDD_OBJECT_BILLBOARD_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kBillboardPage)},
    {IDD_OBJECT_BILLBOARD_SET_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kBillboardSetPage)},
    {IDD_OBJECT_ENTITY_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kEntityPage)},
    {IDD_OBJECT_EXTERNAL_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kExternalPage)},
    {IDD_OBJECT_MODEL_INSTANCE_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kModelInstancePage)},
    {IDD_OBJECT_PARTICLE_SYSTEM_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kFilePage)},
    {IDD_OBJECT_PLANE_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kPlanePage)},
    {IDD_OBJECT_SKY_BOX_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kSkyBoxPage)},
    {IDD_OBJECT_SKY_DOME_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kSkyDomePage)},
    {IDD_OBJECT_SKY_PLANE_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kSkyPlanePage)},
    {IDD_OBJECT_TERRAIN_PAGE, "", kPage, 0, 0, kPageWidth, kPageHeight, TAVREL_ITEMS(kFilePage)},
    {IDD_ANIMATION_SETTINGS, "Tavrel - Animation Settings", kModalDialog, 0, 0, 280, 296, TAVREL_ITEMS(kAnimationSettings)},
    {IDD_REMOVE_BONE_TRANSLATIONS, "Remove Bone Translations", kModalDialog, 0, 0, 250, 80, TAVREL_ITEMS(kRemoveBoneTranslations)},
    {IDD_INCLUDE_EXCLUDE_BONE, "Include/Exclude Bone", kModalDialog, 0, 0, 250, 100, TAVREL_ITEMS(kIncludeExcludeBone)},
};

#undef TAVREL_ITEMS

}  // namespace

// Returns a view over the whole array. Since kTemplates is a namespace-scope constant with static
// storage, the view stays valid for the life of the module.
DialogTemplateView PluginDialogTemplates() { return {kTemplates, std::size(kTemplates)}; }

}  // namespace Tavrel
