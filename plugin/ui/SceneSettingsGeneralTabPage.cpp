// The General page: up axis, scale, scene manager, environment range and fog.
#include "SceneSettingsKeywords.h"
#include "SceneSettingsTabPages.h"

#include "dialog_ids.h"
#include "interface.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

const ControlBinding<SceneSettings> kFogBindings[] = {
    {BindingRule::Keywords, IDC_FOG_MODE, &SceneSettings::fogMode, &FogModeKeywords},
    {BindingRule::Text, IDC_FOG_EXP_DENSITY, &SceneSettings::fogExpDensity, nullptr},
};

bool checked(HWND page, int controlId) { return IsDlgButtonChecked(page, controlId) == BST_CHECKED; }

}  // namespace

void SceneSettingsGeneralTabPage::LoadControls() {
    // An empty up axis counts as Y. Only a non-empty value other than Y, compared without case,
    // checks the Z radio.
    const bool yUp = settings->upAxis.isNull() || EqualsNoCase(settings->upAxis, Word::UpAxis::kY);
    CheckRadioButton(window, IDC_UP_AXIS_Y, IDC_UP_AXIS_Z, yUp ? IDC_UP_AXIS_Y : IDC_UP_AXIS_Z);

    // The unit of the scale by the list rule; a unit the list cannot show
    // (a plain number) is kept until the user changes the scale.
    UntouchedValues ignored;
    // The list is filled with an empty value, and its selection is then set by hand from the
    // scale's unit. The untouched note from this call is thrown away.
    LoadKeywordList(window, IDC_SCALE_UNIT, ScaleUnitKeywords, CStr(), &ignored);
    // A unit not in the list gives position 0, the not-set row.
    SendDlgItemMessageA(window, IDC_SCALE_UNIT, CB_SETCURSEL, static_cast<WPARAM>(FindScaleUnitIndex(settings->scale)), 0);
    const CStr unit = SplitScaleUnit(settings->scale);
    // A non-empty unit that the list lacks marks both scale controls as untouched. SaveControls
    // then keeps the stored scale unless the user changes either control.
    if (!unit.isNull() && FindKeyword(ScaleUnitKeywords, unit) < 0) {
        untouched.Remember(IDC_SCALE_UNIT);
        untouched.Remember(IDC_SCALE_DIVISOR);
    }
    LoadText(window, IDC_SCALE_DIVISOR, SplitScaleDivisor(settings->scale));

    // Filled with the stored manager. With nullptr, no untouched note is taken.
    LoadKeywordList(window, IDC_SCENE_MANAGER_LIST, SceneManagerKeywords, settings->sceneManager, nullptr);
    const bool standard = IsStandardSceneManager(settings->sceneManager);
    CheckRadioButton(window, IDC_SCENE_MANAGER_STANDARD, IDC_SCENE_MANAGER_CUSTOM,
                     standard ? IDC_SCENE_MANAGER_STANDARD : IDC_SCENE_MANAGER_CUSTOM);
    // Only a custom manager's name goes into the name edit; a standard or empty one leaves the
    // edit as it is.
    if (!standard) LoadText(window, IDC_SCENE_MANAGER_NAME, settings->sceneManager);

    nearSpinner = LoadSpinner(window, IDC_ENVIRONMENT_NEAR_SPINNER, IDC_ENVIRONMENT_NEAR, settings->environmentNear,
                              untouched);
    farSpinner = LoadSpinner(window, IDC_ENVIRONMENT_FAR_SPINNER, IDC_ENVIRONMENT_FAR, settings->environmentFar,
                             untouched);
    LoadText(window, IDC_ENVIRONMENT_BOX, settings->environmentBox);
    // The box radio is chosen only if a node of that name exists in the scene now. Otherwise the
    // distance radio is checked, though the box name still shows in its edit.
    const bool boxFound =
        !settings->environmentBox.isNull() && GetCOREInterface()->GetINodeByName(settings->environmentBox.data());
    CheckRadioButton(window, IDC_ENVIRONMENT_FAR_DISTANCE, IDC_ENVIRONMENT_FAR_BOX,
                     boxFound ? IDC_ENVIRONMENT_FAR_BOX : IDC_ENVIRONMENT_FAR_DISTANCE);

    LoadBindings(window, kFogBindings, *settings, untouched);
}

void SceneSettingsGeneralTabPage::SaveControls() {
    settings->upAxis = checked(window, IDC_UP_AXIS_Z) ? Word::UpAxis::kZ : Word::UpAxis::kY;

    // The scale is rebuilt as soon as either the unit or the divisor has been touched.
    if (!untouched.Untouched(IDC_SCALE_UNIT) || !untouched.Untouched(IDC_SCALE_DIVISOR)) {
        const LRESULT position = SendDlgItemMessageA(window, IDC_SCALE_UNIT, CB_GETCURSEL, 0, 0);
        // No selection (CB_GETCURSEL gives a negative value) or a position past the list leaves
        // the stored scale as it is.
        if (position >= 0 && static_cast<std::size_t>(position) < ScaleUnitKeywords.count) {
            CStr scale = *ScaleUnitKeywords.entries[position].keyword;
            // The divisor is appended as "/divisor" only after a non-empty unit. The not-set row
            // gives an empty scale whatever the divisor holds.
            if (!scale.isNull()) {
                CStr divisor;
                GetItemText(window, IDC_SCALE_DIVISOR, divisor);
                Trim(divisor);
                if (!divisor.isNull()) scale += "/" + divisor;
            }
            settings->scale = scale;
        }
    }

    // Cleared first, so that the custom radio with an empty name, or no radio checked, leaves the
    // manager empty. The standard branch puts the stored value back before SaveKeywordList.
    const CStr storedManager = settings->sceneManager;
    settings->sceneManager = CStr();
    if (checked(window, IDC_SCENE_MANAGER_STANDARD)) {
        settings->sceneManager = storedManager;
        UntouchedValues none;
        SaveKeywordList(window, IDC_SCENE_MANAGER_LIST, SceneManagerKeywords, settings->sceneManager, none);
    } else {
        GetItemText(window, IDC_SCENE_MANAGER_NAME, settings->sceneManager);
    }

    SaveSpinner(nearSpinner, IDC_ENVIRONMENT_NEAR, settings->environmentNear, untouched);
    // The far distance and the box exclude each other. Both are cleared, then only the one whose
    // radio is checked is saved; the stored distance is put back before SaveSpinner.
    const CStr storedFar = settings->environmentFar;
    settings->environmentFar = CStr();
    settings->environmentBox = CStr();
    if (checked(window, IDC_ENVIRONMENT_FAR_DISTANCE)) {
        settings->environmentFar = storedFar;
        SaveSpinner(farSpinner, IDC_ENVIRONMENT_FAR, settings->environmentFar, untouched);
    } else if (checked(window, IDC_ENVIRONMENT_FAR_BOX)) {
        GetItemText(window, IDC_ENVIRONMENT_BOX, settings->environmentBox);
    }

    SaveBindings(window, kFogBindings, *settings, untouched);
}

void SceneSettingsGeneralTabPage::ReleaseControls() {
    // Releases the two spinners that LoadControls created.
    ReleaseSpinner(nearSpinner);
    ReleaseSpinner(farSpinner);
}

}  // namespace Tavrel
