// The object settings' General page: type, rendering, hierarchy, model
// export and node animation.
#include "ObjectSettingsDialog.h"
#include "ObjectSettingsKeywords.h"
#include "ObjectSettingsTabPages.h"

#include "dialog_ids.h"
#include "messages.h"
#include "string_list.h"
#include "text_helpers.h"

#include <algorithm>
#include <cstdio>

namespace Tavrel {

namespace {

// Combo, check and text fields that need no special handling. The Default On rules are for node
// animation enabled and looped.
const ControlBinding<ObjectSettings> kBindings[] = {
    {BindingRule::Keywords, IDC_VISIBILITY, &ObjectSettings::visibility, &VisibilityKeywords},
    {BindingRule::CheckDefaultOff, IDC_IGNORE_CHILDREN, &ObjectSettings::ignoreChildren, nullptr},
    {BindingRule::Keywords, IDC_CHILD_SORTING, &ObjectSettings::childSorting, &ChildSortingKeywords},
    {BindingRule::Text, IDC_CHILD_ORDER, &ObjectSettings::childOrder, nullptr},
    {BindingRule::CheckDefaultOff, IDC_IS_MODEL, &ObjectSettings::isModel, nullptr},
    {BindingRule::Text, IDC_MODEL_NAME, &ObjectSettings::modelName, nullptr},
    {BindingRule::Text, IDC_NODE_ANIMATION_NAME, &ObjectSettings::animationName, nullptr},
    {BindingRule::CheckDefaultOn, IDC_NODE_ANIMATION_ENABLED, &ObjectSettings::animationEnabled, nullptr},
    {BindingRule::CheckDefaultOn, IDC_NODE_ANIMATION_LOOPED, &ObjectSettings::animationLooped, nullptr},
};

// The "Remove Bone Translations" boxes, in the order their letters are stored.
struct AxisBox {
    int control;
    char letter;
};
// The boxes are read in this order, so the saved string is always in x, y, z order. For example,
// checking z then x saves "xz".
constexpr AxisBox kAxisBoxes[] = {
    {IDC_REMOVE_TRANSLATION_X, 'x'}, {IDC_REMOVE_TRANSLATION_Y, 'y'}, {IDC_REMOVE_TRANSLATION_Z, 'z'}};

LRESULT ComboSelection(HWND page, int control) { return SendDlgItemMessageA(page, control, CB_GETCURSEL, 0, 0); }

}  // namespace

void ObjectSettingsGeneralTabPage::LoadControls() {
    // Type: "Default" stands for the node's type by its class alone.
    defaultType.Build(node, nullptr, false);
    // The combo offers the dialog's shared allowed types, marks defaultType's code as "Default",
    // and selects the type read from the record.
    LoadCodeChoices(window, IDC_OBJECT_TYPE, defaultType.current, dialogTypes->allowed, dialogTypes->current,
                    &ObjectTypeStringId);
    UpdateTypeLabel();

    LoadBindings(window, kBindings, *settings, untouched);
    // The render queue: its word in the list ("main" when absent), its offset in the edit.
    LoadKeywordList(window, IDC_RENDER_QUEUE, RenderQueueKeywords, SplitRenderQueueName(settings->renderQueue),
                    &untouched);
    // Index 7 of RenderQueueKeywords is the main queue. It is selected for an absent or unknown
    // queue word.
    if (FindKeyword(RenderQueueKeywords, SplitRenderQueueName(settings->renderQueue)) < 0)
        SendDlgItemMessageA(window, IDC_RENDER_QUEUE, CB_SETCURSEL, 7, 0);
    LoadText(window, IDC_RENDER_QUEUE_OFFSET, SplitRenderQueueOffset(settings->renderQueue));

    // FindCharNoCase matches a letter ignoring case, so a stored "XZ" checks the x and z boxes.
    for (const AxisBox& box : kAxisBoxes)
        CheckDlgButton(window, box.control,
                       FindCharNoCase(box.letter, settings->removeBoneTranslation) >= 0 ? BST_CHECKED : BST_UNCHECKED);

    CStr names;
    AppendSecondsAsLines(settings->noteTracks, names);
    LoadText(window, IDC_NOTE_TRACK_NAMES, names);
}

int ObjectSettingsGeneralTabPage::UpdateTypeLabel() {
    return UpdateCodeChoiceLabel(window, IDC_OBJECT_TYPE, IDC_OBJECT_TYPE_LABEL, defaultType.current,
                                 dialogTypes->allowed, &ObjectTypeStringId);
}

void ObjectSettingsGeneralTabPage::SaveControls() {
    const LRESULT typeSelection = ComboSelection(window, IDC_OBJECT_TYPE);
    if (typeSelection >= 0) {
        const int code = UpdateTypeLabel();
        // A choice equal to the node's class type is stored as unset, so the type keeps following
        // the class.
        settings->type = code == defaultType.current ? CStr() : ObjectTypeKeyword(code);
    }
    SaveBindings(window, kBindings, *settings, untouched);

    // A queue word the list could not show survives when the user left the list alone.
    CStr queue = SplitRenderQueueName(settings->renderQueue);
    // With no stored queue word, the main queue's keyword is what the list falls back to.
    if (queue.isNull()) queue = *RenderQueueKeywords.entries[7].keyword;
    SaveKeywordList(window, IDC_RENDER_QUEUE, RenderQueueKeywords, queue, untouched);
    CStr offset;
    GetItemText(window, IDC_RENDER_QUEUE_OFFSET, offset);
    Trim(offset);
    // A blank or all-space offset adds nothing. An offset of " 3 " appends "+3" to the queue word.
    if (!offset.isNull()) {
        queue += "+";
        queue += offset;
    }
    settings->renderQueue = queue;

    CStr axes;
    for (const AxisBox& box : kAxisBoxes)
        if (IsDlgButtonChecked(window, box.control) == BST_CHECKED) axes += box.letter;
    settings->removeBoneTranslation = axes;

    CStr names;
    GetItemText(window, IDC_NOTE_TRACK_NAMES, names);
    settings->noteTracks.clear();
    // Lines that are empty after trimming are skipped, and each kept name takes its position among
    // the kept ones. For example, "a", "", " b" give {0, "a"} and {1, "b"}.
    for (const CStr& part : SplitToList(names, '\n')) {
        CStr name = Trimmed(part);
        if (name.isNull()) continue;
        settings->noteTracks.push_back({static_cast<int>(settings->noteTracks.size()), name});
    }
}

INT_PTR ObjectSettingsGeneralTabPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_OBJECT_TYPE && HIWORD(wParam) == CBN_SELCHANGE) {
        // The tab moves to the new type's page at once, before OK. Only that page saves, through
        // SavesPage.
        owner->ShowPagesForType(UpdateTypeLabel());
        handled = true;
        return 0;
    }
    return ObjectSettingsTabPage::HandleMessage(message, wParam, lParam, handled);
}

}  // namespace Tavrel
