// The visit of every node before anything is written: settings parsed,
// ignored subtrees dropped, duplicate names questioned and modifier states
// remembered. (A mesh's initial pose is read when the mesh is built, for the
// one node that builds it.)
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "InitialPose.h"
#include "NodeInfo.h"
#include "TavrelSceneExporter.h"
#include "inode.h"
#include "interface.h"
#include "messages.h"
#include "node_lookups.h"
#include "resource.h"
#include "text_helpers.h"
#include "vocabulary.h"
#include "windows.h"

namespace Tavrel {

namespace {

// Objects and transform controllers of these classes are never exported.
constexpr Class_ID kIgnoredObjectClasses[] = {
    Class_ID(0x3011, 0), Class_ID(0x9125, 0), Class_ID(0x9155, 0), Class_ID(0x74F93B07, 0x1EB34300)};
constexpr Class_ID kIgnoredControllerClasses[] = {Class_ID(0x9154, 0), Class_ID(0x9156, 0), Class_ID(0x3011, 0)};

template <size_t N>
bool Contains(const Class_ID (&classes)[N], const Class_ID& id) {
    return std::find(std::begin(classes), std::end(classes), id) != std::end(classes);
}

}  // namespace

bool TavrelSceneExporter::IsIgnoredNode(const CStr& typeText, INode* node) {
    if (EqualsNoCase(typeText, Word::ObjectType::kIgnore)) return true;
    if (std::find(excludedNodes.begin(), excludedNodes.end(), node) != excludedNodes.end()) return true;
    if (Object* object = node->GetObjectRef(); object && Contains(kIgnoredObjectClasses, object->ClassID()))
        return true;
    Control* controller = node->GetTMController();
    return controller && Contains(kIgnoredControllerClasses, controller->ClassID());
}

bool TavrelSceneExporter::PrepareNode(INode* node) {
    KeyedValues nodeSettings;
    LoadNodeSettings(node, nodeSettings);
    CStr typeText;
    nodeSettings.Get(Key::kType, typeText);
    if (IsIgnoredNode(typeText, node)) return true;

    const CStr name(node->GetName());
    const bool nameIsNew = nodeInfosByName.find(name) == nodeInfosByName.end();
    if (!nameIsNew) {
        if (suppressPrompts) {
            // No box may be shown, but the user must learn why nothing was
            // written: one line on the console.
            CStr reason;
            const char* format = LoadResourceString(IDS_EXPORT_STOPPED_DUPLICATE_NAME);
            reason.printf(format ? format : "%s", name.data());
            std::fprintf(stderr, "%s\n", reason.data());
            return false;
        }
        CStr question;
        const char* format = LoadResourceString(IDS_DUPLICATE_NODE_NAME);
        question.printf(format ? format : "%s", name.data());
        switch (ShowMessage(question.data(), LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION),
                            MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDYES: break;
            case IDNO: return true;  // the node and its subtree stay out
            default: return false;   // Cancel ends the export
        }
    }

    auto* info = new NodeInfo;
    nodeInfos[node] = info;
    if (nameIsNew) nodeInfosByName[name] = info;
    info->settings = nodeSettings;
    CStr userPropertyText;
    node->GetUserPropBuffer(userPropertyText);
    NoteSettingFaults(node, NodeSettingFaults(userPropertyText));

    Object* objectRef = node->GetObjectRef();
    SaveModifierStates(objectRef, info->modifierStates);
    DisableModifiers(objectRef, kExportWideClasses, static_cast<int>(std::size(kExportWideClasses)), nullptr);

    bool goOn = true;
    for (int c = 0; goOn && c < node->NumberOfChildren(); ++c) goOn = PrepareNode(node->GetChildNode(c));
    return goOn;
}

}  // namespace Tavrel
