// The Directories page: where the export puts its files.
#include "SceneSettingsTabPages.h"

#include "dialog_ids.h"

namespace Tavrel {

namespace {
// Five plain text edits, one per path. Load and save both walk this table, so a new path needs
// only a row here and its control.
const ControlBinding<SceneSettings> kBindings[] = {
    {BindingRule::Text, IDC_EXPORT_PATH, &SceneSettings::exportPath, nullptr},
    {BindingRule::Text, IDC_MATERIAL_PATH, &SceneSettings::materialPath, nullptr},
    {BindingRule::Text, IDC_MESH_PATH, &SceneSettings::meshPath, nullptr},
    {BindingRule::Text, IDC_MODEL_PATH, &SceneSettings::modelPath, nullptr},
    {BindingRule::Text, IDC_LOG_PATH, &SceneSettings::logPath, nullptr},
};
}  // namespace

void SceneSettingsDirectoriesTabPage::LoadControls() { LoadBindings(window, kBindings, *settings, untouched); }

void SceneSettingsDirectoriesTabPage::SaveControls() { SaveBindings(window, kBindings, *settings, untouched); }

}  // namespace Tavrel
