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

constexpr DWORD kGroupBox = 0x7 | kVisible | kGroupStart;
constexpr DWORD kLabel = kVisible;
constexpr DWORD kCheck = 0x3 | kVisible | kTabStop;
constexpr DWORD kFirstRadio = 0x9 | kVisible | kTabStop | kGroupStart;
constexpr DWORD kRadio = 0x9 | kVisible;
constexpr DWORD kPush = 0x0 | kVisible | kTabStop;
constexpr DWORD kDefaultPush = 0x1 | kVisible | kTabStop;
constexpr DWORD kEdit = 0x0080 | kVisible | kTabStop | kBorder;
constexpr DWORD kMultiLineEdit = 0x0004 | 0x0040 | 0x1000 | kVisible | kTabStop | kBorder | kVScroll;
constexpr DWORD kDropDownList = 0x0003 | kVisible | kTabStop | kVScroll;
constexpr DWORD kHostControl = kVisible | kTabStop;

constexpr DWORD kModalDialog = kPopup | kCaption | kSysMenu | kModalFrame;
// Pages are children of the settings dialogs, hidden until their tab is chosen.
constexpr DWORD kPage = kChild | kControlParent;
constexpr short kPageWidth = 310, kPageHeight = 270;

const char* const kButton = "Button";
const char* const kStatic = "Static";
const char* const kEditClass = "Edit";
const char* const kCombo = "ComboBox";
const char* const kSpinner = "SpinnerControl";
const char* const kSpinnerEdit = "CustEdit";
const char* const kSwatch = "ColorSwatch";

const DialogItemTemplate kSceneSettings[] = {
    {"SysTabControl32", "", IDC_SETTINGS_TABS, kVisible | kTabStop, 8, 8, 324, 300},
    {kButton, "OK", 1, kDefaultPush, 196, 316, 64, 20},
    {kButton, "Cancel", 2, kPush, 268, 316, 64, 20},
};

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

const DialogItemTemplate kUserDataPage[] = {
    {kStatic, "ID", IDC_STATIC, kLabel, 8, 10, 60, 14},
    {kEditClass, "", IDC_USER_DATA_ID, kEdit, 70, 8, 230, 16},
    {kStatic, "Reference", IDC_STATIC, kLabel, 8, 30, 60, 14},
    {kEditClass, "", IDC_USER_DATA_REFERENCE, kEdit, 70, 28, 230, 16},
    {kStatic, "User Data", IDC_STATIC, kLabel, 8, 50, 60, 14},
    {kEditClass, "", IDC_USER_DATA_TEXT, kMultiLineEdit, 8, 66, 294, 170},
    {kButton, "Export as XML CDATA", IDC_USER_DATA_CDATA, kCheck, 8, 242, 160, 16},
};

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

const DialogItemTemplate kRename[] = {
    {kStatic, "From", IDC_STATIC, kLabel, 8, 10, 40, 14},
    {kEditClass, "", IDC_RENAME_FROM, kEdit, 50, 8, 200, 16},
    {kStatic, "To", IDC_STATIC, kLabel, 8, 30, 40, 14},
    {kEditClass, "", IDC_RENAME_TO, kEdit, 50, 28, 200, 16},
    {kButton, "OK", 1, kDefaultPush, 118, 52, 64, 20},
    {kButton, "Cancel", 2, kPush, 186, 52, 64, 20},
};

const char* const kListView = "SysListView32";

const DialogItemTemplate kObjectSettings[] = {
    {"SysTabControl32", "", IDC_OBJECT_TABS, kVisible | kTabStop, 8, 8, 324, 300},
    {kButton, "OK", 1, kDefaultPush, 196, 316, 64, 20},
    {kButton, "Cancel", 2, kPush, 268, 316, 64, 20},
};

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

const DialogItemTemplate kBillboardPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 40},
    {kStatic, "Color", IDC_STATIC, kLabel, 14, 22, 60, 14},
    {kSwatch, "", IDC_BILLBOARD_COLOR, kHostControl, 80, 20, 40, 16},
};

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

const DialogItemTemplate kExternalPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 60},
    {kStatic, "Item Type", IDC_STATIC, kLabel, 14, 22, 60, 14},
    {kEditClass, "", IDC_ITEM_TYPE, kEdit, 80, 20, 216, 16},
    {kStatic, "File", IDC_STATIC, kLabel, 14, 42, 60, 14},
    {kEditClass, "", IDC_OBJECT_FILE, kEdit, 80, 40, 216, 16},
};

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

const DialogItemTemplate kSkyBoxPage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 40},
    {kButton, "Enable", IDC_SKY_ENABLE, kCheck, 14, 20, 80, 16},
    {kButton, "Draw First", IDC_SKY_DRAW_FIRST, kCheck, 100, 20, 80, 16},
};

const DialogItemTemplate kSkyDomePage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 60},
    {kButton, "Enable", IDC_SKY_ENABLE, kCheck, 14, 20, 80, 16},
    {kButton, "Draw First", IDC_SKY_DRAW_FIRST, kCheck, 100, 20, 80, 16},
    {kStatic, "Curvature", IDC_STATIC, kLabel, 14, 42, 60, 14},
    {kEditClass, "", IDC_SKY_CURVATURE, kEdit, 80, 40, 60, 16},
};

const DialogItemTemplate kSkyPlanePage[] = {
    {kButton, "General Settings", IDC_STATIC, kGroupBox, 6, 4, 298, 80},
    {kButton, "Enable", IDC_SKY_ENABLE, kCheck, 14, 20, 80, 16},
    {kButton, "Draw First", IDC_SKY_DRAW_FIRST, kCheck, 100, 20, 80, 16},
    {kStatic, "Scale", IDC_STATIC, kLabel, 14, 42, 60, 14},
    {kEditClass, "", IDC_SKY_SCALE, kEdit, 80, 40, 60, 16},
    {kStatic, "Bow", IDC_STATIC, kLabel, 14, 62, 60, 14},
    {kEditClass, "", IDC_SKY_BOW, kEdit, 80, 60, 60, 16},
};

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

const DialogItemTemplate kIncludeExcludeBone[] = {
    {kStatic, "Bone Name", IDC_STATIC, kLabel, 8, 10, 50, 14},
    {kEditClass, "", IDC_BONE_NAME, kEdit, 60, 8, 180, 16},
    {kButton, "Include", IDC_BONE_INCLUDE, kFirstRadio, 8, 30, 60, 16},
    {kButton, "Exclude", IDC_BONE_EXCLUDE, kRadio, 72, 30, 60, 16},
    {kButton, "Apply to bone and descendants", IDC_BONE_TREE, kCheck, 8, 50, 160, 16},
    {kButton, "OK", 1, kDefaultPush, 108, 72, 64, 20},
    {kButton, "Cancel", 2, kPush, 176, 72, 64, 20},
};

#define TAVREL_ITEMS(items) items, std::size(items)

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

DialogTemplateView PluginDialogTemplates() { return {kTemplates, std::size(kTemplates)}; }

}  // namespace Tavrel
