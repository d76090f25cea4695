// The Entity page of mesh nodes: mesh and skeleton, buffers, defaults of the
// mesh animations, level of detail, and the list of the node's mesh
// animations, each edited in the animation settings dialog.
#include "LodFields.h"
#include "MeshAnimationSettingsDialog.h"
#include "ObjectSettingsKeywords.h"
#include "ObjectSettingsTabPages.h"

#include "commctrl.h"
#include "dialog_ids.h"
#include "interface.h"
#include "messages.h"
#include "text_helpers.h"
#include "vocabulary.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Tavrel {

namespace {

// Each binding ties a control to a record field by a rule. The Yes/No rule also names the keyword
// list that gives its words.
const ControlBinding<ObjectSettings> kMeshBindings[] = {
    {BindingRule::Text, IDC_MESH_NAME, &ObjectSettings::meshName, nullptr},
    {BindingRule::CheckDefaultOff, IDC_OBJECT_STATIC, &ObjectSettings::isStatic, nullptr},
    {BindingRule::CheckDefaultOff, IDC_SIMPLE_MESH, &ObjectSettings::simpleMesh, nullptr},
};
const ControlBinding<ObjectSettings> kSkeletonBindings[] = {
    {BindingRule::Text, IDC_SKELETON_NAME, &ObjectSettings::skeletonName, nullptr},
};
const ControlBinding<ObjectSettings> kLodBindings[] = {
    {BindingRule::YesNo, IDC_ENTITY_GENERATE_LOD, &ObjectSettings::generateLod, &GenerateLodKeywords},
    {BindingRule::Text, IDC_NUM_LOD_LEVELS, &ObjectSettings::numLodLevels, nullptr},
};

// A sampling combo and its edit over an interval and a rate of the record.
struct SamplingControls {
    // A control ID. The two pointers below are members of ObjectSettings, read through settings->*
    // for each pair.
    int combo;
    int edit;
    CStr ObjectSettings::*interval;
    CStr ObjectSettings::*rate;
};
// Two pairs, skeleton and vertex sampling, which share the node-wide mesh interval and rate as
// their fallback.
const SamplingControls kSamplings[] = {
    {IDC_SKELETON_SAMPLING, IDC_SKELETON_SAMPLING_VALUE, &ObjectSettings::skeletonAnimationSampleInterval,
     &ObjectSettings::skeletonAnimationSampleRate},
    {IDC_VERTEX_SAMPLING, IDC_VERTEX_SAMPLING_VALUE, &ObjectSettings::vertexAnimationSampleInterval,
     &ObjectSettings::vertexAnimationSampleRate},
};
// Combo positions: 0 leaves both values unset, 1 edits the interval, 2 edits the rate, as
// LoadControls and SaveControls read them.
constexpr UINT kSamplingItems[] = {160, 337, 338};

// The list's columns: caption and width.
struct ListColumn {
    UINT captionId;
    int width;
};
// One entry per list column: name, track, frame range, length in seconds and sampling, the columns
// UpdateAnimationRow fills in order. The widths are in pixels.
constexpr ListColumn kAnimationColumns[] = {{311, 120}, {357, 60}, {353, 55}, {354, 55}, {358, 128}};
// The Track column by where the animation was found.
constexpr UINT kTrackStrings[] = {363, 359, 360, 361, 362};

// Used to turn a clip's ticks into seconds. For example, 9600 ticks at scale 1 show as 2.00s.
constexpr double kTicksPerSecond = 4800.0;

// CB_ERR (-1) when nothing is selected, so the checks of "> 0" also treat no selection as "none".
LRESULT Selection(HWND page, int control) { return SendDlgItemMessageA(page, control, CB_GETCURSEL, 0, 0); }

// Items are appended in array order, so an item's position is its index in ids.
void AddItems(HWND page, int control, const UINT* ids, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        SendDlgItemMessageA(page, control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResourceString(ids[i])));
}

// The temporary CStr argument lives until SendMessageA returns, so pszText stays valid for the
// call.
void SetCell(HWND list, int row, int column, const CStr& text) {
    LVITEMA item;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.data());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

CStr Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf stops at 255 characters and always ends the text, so longer output is cut short rather
// than overrunning the buffer.
CStr Formatted(const char* format, ...) {
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return CStr(buffer);
}

}  // namespace

void ObjectSettingsEntityTabPage::LoadControls() {
    LoadBindings(window, kMeshBindings, *settings, untouched);
    LoadKeywordList(window, IDC_VERTEX_BUFFER_USAGE, BufferUsageKeywords, settings->vertexBuffer.usage, &untouched);
    LoadCheck(window, IDC_VERTEX_BUFFER_SHADOW, settings->vertexBuffer.useShadow, true);
    LoadKeywordList(window, IDC_INDEX_BUFFER_USAGE, BufferUsageKeywords, settings->indexBuffer.usage, &untouched);
    LoadCheck(window, IDC_INDEX_BUFFER_SHADOW, settings->indexBuffer.useShadow, true);
    LoadBindings(window, kSkeletonBindings, *settings, untouched);

    // Mesh animation type: "Default" is what the node's modifiers alone give.
    animationTypes.Build(node, &settings->vertexAnimationType, true);
    // Built from the node alone, with no record field. Its current code is the one that
    // SaveControls stores as unset.
    defaultAnimationType.Build(node, nullptr, false);
    LoadCodeChoices(window, IDC_VERTEX_ANIMATION_TYPE, defaultAnimationType.current, animationTypes.allowed,
                    animationTypes.current, &VertexAnimationTypeStringId);
    UpdateAnimationTypeLabel();

    // Sampling: the pair's own values, else the node-wide mesh values.
    const CStr& meshInterval = settings->meshAnimationSampleInterval;
    const CStr& meshRate = settings->meshAnimationSampleRate;
    for (const SamplingControls& s : kSamplings) {
        const CStr& interval = settings->*s.interval;
        const CStr& rate = settings->*s.rate;
        AddItems(window, s.combo, kSamplingItems, std::size(kSamplingItems));
        // Defaults to the rate. An interval, whether the pair's own or the node-wide one, wins
        // over any rate. For example, a pair rate of "30" with a node-wide interval of "0.5"
        // selects 1 and shows "0.5".
        WPARAM selection = 2;
        if (interval.isNull() && rate.isNull() && meshInterval.isNull() && meshRate.isNull())
            selection = 0;
        else if (!interval.isNull() || !meshInterval.isNull())
            selection = 1;
        SendDlgItemMessageA(window, s.combo, CB_SETCURSEL, selection, 0);
        // Same precedence as the selection: pair interval, node-wide interval, pair rate,
        // node-wide rate. With all four unset, the edit gets the unset node-wide rate and stays
        // hidden.
        const CStr& shown = !interval.isNull()       ? interval
                            : !meshInterval.isNull() ? meshInterval
                            : !rate.isNull()         ? rate
                                                     : meshRate;
        LoadText(window, s.edit, shown);
    }

    LoadBindings(window, kLodBindings, *settings, untouched);
    // The spinner handle is kept for SaveControls, for AcceptsControls and for its release in
    // ReleaseControls.
    lodDistanceSpinner = LoadSpinner(window, IDC_LOD_DISTANCE_SPINNER, IDC_LOD_DISTANCE, settings->lodDistance,
                                     untouched, kLowestLodDistance);
    // The list is filled without selecting from the record; the selection is set by hand just
    // below.
    LoadKeywordList(window, IDC_ENTITY_LOD_REDUCTION_TYPE, EntityLodReductionKeywords, CStr(), nullptr);
    // Positions follow EntityLodReductionKeywords: 0 unset, 1 percent, 2 vertex. "vertex" is
    // matched ignoring case.
    WPARAM reduction = 0;
    if (EqualsNoCase(settings->lodReductionType, "vertex"))
        reduction = 2;
    else if (!settings->lodReductionType.isNull())
        reduction = 1;
    SendDlgItemMessageA(window, IDC_ENTITY_LOD_REDUCTION_TYPE, CB_SETCURSEL, reduction, 0);
    // Any other word reads as percent at export, and stays as stored until
    // the user picks a type.
    if (!settings->lodReductionType.isNull() && FindKeyword(EntityLodReductionKeywords, settings->lodReductionType) < 0)
        untouched.Remember(IDC_ENTITY_LOD_REDUCTION_TYPE);
    LoadText(window, IDC_LOD_REDUCTION_AMOUNT, settings->lodReductionAmount);
    // Run after every combo has its selection, so each edit starts shown or hidden to match its
    // combo.
    UpdateSamplingEdits();

    // The mesh animations, each row holding its serializer.
    animationList.window = GetDlgItem(window, IDC_MESH_ANIMATIONS);
    SendMessageA(animationList.window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (std::size_t c = 0; c < std::size(kAnimationColumns); ++c) {
        LVCOLUMNA column;
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = kAnimationColumns[c].width;
        column.pszText = const_cast<char*>(LoadResourceString(kAnimationColumns[c].captionId));
        column.iSubItem = static_cast<int>(c);
        SendMessageA(animationList.window, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    }
    // Fills animations from the node's note tracks. The rows below point into this vector, so it
    // must not grow or reorder while the list shows them.
    CollectNoteTrackAnimations(node, animations);
    // Row m is inserted at index m in vector order, so row m and animations[m] stay paired.
    for (std::size_t m = 0; m < animations.animations.size(); ++m) {
        MeshAnimationSettingsSerializer& animation = animations.animations[m];
        LVITEMA item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(m);
        item.pszText = const_cast<char*>(animation.settings.animationName.data());
        // The row keeps a pointer to its serializer. UpdateAnimationRow and EditSelectedAnimation
        // read it back, and the animation dialog edits it in place.
        item.lParam = reinterpret_cast<LPARAM>(&animation);
        SendMessageA(animationList.window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        UpdateAnimationRow(static_cast<int>(m));
    }
}

int ObjectSettingsEntityTabPage::UpdateAnimationTypeLabel() {
    return UpdateCodeChoiceLabel(window, IDC_VERTEX_ANIMATION_TYPE, IDC_VERTEX_ANIMATION_TYPE_LABEL,
                                 defaultAnimationType.current, animationTypes.allowed, &VertexAnimationTypeStringId);
}

void ObjectSettingsEntityTabPage::UpdateSamplingEdits() {
    for (const SamplingControls& s : kSamplings)
        ShowWindow(GetDlgItem(window, s.edit), Selection(window, s.combo) > 0 ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(window, IDC_LOD_REDUCTION_AMOUNT),
               Selection(window, IDC_ENTITY_LOD_REDUCTION_TYPE) > 0 ? SW_SHOW : SW_HIDE);
}

void ObjectSettingsEntityTabPage::UpdateAnimationRow(int row) {
    // Rows without item data are left as they are.
    const auto* animation = reinterpret_cast<const MeshAnimationSettingsSerializer*>(animationList.GetItemData(row));
    if (!animation) return;
    const MeshAnimationSettings& s = animation->settings;
    // A kind outside kTrackStrings falls back to the first track string, so the index below stays
    // in range.
    const int kind = animation->kind >= 0 && animation->kind < static_cast<int>(std::size(kTrackStrings))
                         ? animation->kind
                         : 0;
    // At least 1, so the frame division below cannot be by zero.
    const int ticksPerFrame = std::max(1, GetTicksPerFrame());
    const float scale = ComputeAnimationTimeScale(s.scale, s.length, animation->start, animation->end);
    // For example, a clip for which AnimationClipTicks gives 9600, at scale 0.5, shows "1.00s".
    const double seconds =
        scale * static_cast<double>(AnimationClipTicks(animation->start, animation->end)) / kTicksPerSecond;
    CStr sampling;
    // An interval shows with an "s" suffix, for example "0.5s". A rate shows as "30/s". The
    // interval wins when both are set, and the cell is empty when neither is.
    if (!s.sampleInterval.isNull())
        sampling = Formatted("%ss", s.sampleInterval.data());
    else if (!s.sampleRate.isNull())
        sampling = Formatted("%s/s", s.sampleRate.data());
    SetCell(animationList.window, row, 0, s.animationName);
    SetCell(animationList.window, row, 1, LoadResourceString(kTrackStrings[kind]));
    // Integer division gives whole frames. For example, ticks 0 and 4800 at 160 ticks per frame
    // show "0-30".
    SetCell(animationList.window, row, 2,
            Formatted("%d-%d", animation->start / ticksPerFrame, animation->end / ticksPerFrame));
    SetCell(animationList.window, row, 3, Formatted("%.2fs", seconds));
    SetCell(animationList.window, row, 4, sampling);
}

void ObjectSettingsEntityTabPage::EditSelectedAnimation() {
    // The row the user last clicked, not the first of the selected ones.
    const int row = static_cast<int>(SendMessageA(animationList.window, LVM_GETSELECTIONMARK, 0, 0));
    // -1 means no row has been clicked yet.
    if (row < 0) return;
    auto* animation = reinterpret_cast<MeshAnimationSettingsSerializer*>(animationList.GetItemData(row));
    if (!animation) return;
    // The names the other animations of its track have now, edits of this
    // page included: one skeleton or mesh gets all the animations of a track.
    std::vector<CStr> takenNames;
    for (const MeshAnimationSettingsSerializer& other : animations.animations)
        if (&other != animation && other.kind == animation->kind) takenNames.push_back(other.settings.animationName);
    // The dialog edits animation->settings in place. Those edits reach the note tracks only
    // through StoreNoteTrackAnimations in SaveControls.
    MeshAnimationSettingsDialog dialog(animation->settings, std::move(takenNames));
    // The row is redrawn only on a nonzero result, which is the result the dialog gives on OK.
    if (dialog.DoModal(IDD_ANIMATION_SETTINGS, window) != 0) UpdateAnimationRow(row);
}

void ObjectSettingsEntityTabPage::SaveControls() {
    SaveBindings(window, kMeshBindings, *settings, untouched);
    SaveKeywordList(window, IDC_VERTEX_BUFFER_USAGE, BufferUsageKeywords, settings->vertexBuffer.usage, untouched);
    SaveCheck(window, IDC_VERTEX_BUFFER_SHADOW, settings->vertexBuffer.useShadow);
    SaveKeywordList(window, IDC_INDEX_BUFFER_USAGE, BufferUsageKeywords, settings->indexBuffer.usage, untouched);
    SaveCheck(window, IDC_INDEX_BUFFER_SHADOW, settings->indexBuffer.useShadow);
    SaveBindings(window, kSkeletonBindings, *settings, untouched);

    const LRESULT typeSelection = Selection(window, IDC_VERTEX_ANIMATION_TYPE);
    if (typeSelection >= 0) {
        // Returns the selected code and refreshes the label. A code equal to what the modifiers
        // alone give is stored as unset.
        const int code = UpdateAnimationTypeLabel();
        settings->vertexAnimationType =
            code == defaultAnimationType.current ? CStr() : VertexAnimationTypeKeyword(code);
    }

    // The node-wide values move into the pairs that showed them.
    settings->meshAnimationSampleInterval = CStr();
    settings->meshAnimationSampleRate = CStr();
    for (const SamplingControls& s : kSamplings) {
        CStr& interval = settings->*s.interval;
        CStr& rate = settings->*s.rate;
        interval = CStr();
        rate = CStr();
        const LRESULT selection = Selection(window, s.combo);
        // Position 0 leaves both values unset. 1 and 2 store the edit's text as the interval or as
        // the rate.
        if (selection == 1) SaveText(window, s.edit, interval);
        if (selection == 2) SaveText(window, s.edit, rate);
    }

    SaveBindings(window, kLodBindings, *settings, untouched);
    SaveSpinner(lodDistanceSpinner, IDC_LOD_DISTANCE, settings->lodDistance, untouched);
    SaveKeywordList(window, IDC_ENTITY_LOD_REDUCTION_TYPE, EntityLodReductionKeywords, settings->lodReductionType,
                    untouched);
    // An amount without a reduction type of the node's own would be meaningless, so it is cleared
    // with the type.
    if (settings->lodReductionType.isNull())
        settings->lodReductionAmount = CStr();
    else
        SaveText(window, IDC_LOD_REDUCTION_AMOUNT, settings->lodReductionAmount);

    // Runs only when SavesPage picks this page, so if the node's type was switched away from
    // Entity, the animation edits are not stored.
    StoreNoteTrackAnimations(animations);
}

bool ObjectSettingsEntityTabPage::AcceptsControls() {
    LodFieldTexts texts;
    GetItemText(window, IDC_NUM_LOD_LEVELS, texts.count);
    // Works on copies. The record stays as it is until SaveControls runs.
    texts.distance = SpinnerText(lodDistanceSpinner, IDC_LOD_DISTANCE, settings->lodDistance, untouched);
    // The amount is stored only with a reduction type of the node's own.
    CStr type = settings->lodReductionType;
    // Reads the type the combo would save into the local copy, including a remembered unknown word
    // when the user left the list alone.
    SaveKeywordList(window, IDC_ENTITY_LOD_REDUCTION_TYPE, EntityLodReductionKeywords, type, untouched);
    if (!type.isNull()) GetItemText(window, IDC_LOD_REDUCTION_AMOUNT, texts.reduction);
    // Tells AcceptsLodFields whether the amount counts vertices rather than a percentage.
    texts.byVertexCount = EqualsNoCase(type, Word::LodReduction::kVertex);
    return AcceptsLodFields(window, texts);
}

INT_PTR ObjectSettingsEntityTabPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_COMMAND) {
        const int control = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        // Every WM_COMMAND passes here first, including those handled below.
        untouched.NoteCommand(wParam);
        if (code == CBN_SELCHANGE && control == IDC_VERTEX_ANIMATION_TYPE) {
            UpdateAnimationTypeLabel();
            handled = true;
            return 0;
        }
        // A change in either sampling combo or in the reduction type may show or hide its edit.
        if (code == CBN_SELCHANGE && (control == IDC_SKELETON_SAMPLING || control == IDC_VERTEX_SAMPLING ||
                                      control == IDC_ENTITY_LOD_REDUCTION_TYPE)) {
            UpdateSamplingEdits();
            handled = true;
            return 0;
        }
        if (code == BN_CLICKED && control == IDC_EDIT_MESH_ANIMATION) {
            EditSelectedAnimation();
            handled = true;
            return 0;
        }
    }
    // All other messages, and the commands not handled above, go to the shared tab page handling.
    return ObjectSettingsTabPage::HandleMessage(message, wParam, lParam, handled);
}

void ObjectSettingsEntityTabPage::ReleaseControls() { ReleaseSpinner(lodDistanceSpinner); }

}  // namespace Tavrel
