// The Bitmaps page: bitmap and bitmap extension renames, one from=to line
// each, with an Add... button for each list.
#include "SceneSettingsTabPages.h"

#include "RenameDialog.h"
#include "dialog_ids.h"
#include "messages.h"
#include "settings_lines.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

struct RenameList {
    int edit;
    int addButton;
    UINT captionId;  // of the rename dialog
    StringPairList SceneSettings::*renames;
};

// Each row ties an edit, its Add... button, the rename dialog's caption and the pair list it
// edits. Load, save and click handling all loop over these rows.
const RenameList kRenameLists[] = {
    {IDC_RENAME_BITMAPS, IDC_ADD_BITMAP_RENAME, 347, &SceneSettings::renameBitmap},
    {IDC_RENAME_BITMAP_EXTENSIONS, IDC_ADD_EXTENSION_RENAME, 348, &SceneSettings::renameBitmapExtension},
};

}  // namespace

void SceneSettingsBitmapsTabPage::LoadControls() {
    for (const RenameList& list : kRenameLists) {
        CStr lines;
        // The stored pairs are turned into the edit's text, one line each.
        AppendPairsAsLines(settings->*list.renames, lines);
        LoadText(window, list.edit, lines);
    }
}

void SceneSettingsBitmapsTabPage::SaveControls() {
    for (const RenameList& list : kRenameLists) {
        CStr text;
        SaveText(window, list.edit, text);
        StringList parts;
        SplitString(parts, text, '\n');
        StringPairList& renames = settings->*list.renames;
        // The list is rebuilt on every save. Lines that ParseKeyValueLine rejects are dropped, so
        // an empty edit clears the list.
        renames.clear();
        for (const CStr& part : parts) {
            int next = 0;
            CStr from, to;
            if (ParseKeyValueLine(part, 0, next, from, to, false)) renames.push_back(StringPair{from, to});
        }
    }
}

INT_PTR SceneSettingsBitmapsTabPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        for (const RenameList& list : kRenameLists) {
            // Only the Add... button of a row is handled here; other clicks fall through to the
            // base page.
            if (LOWORD(wParam) != list.addButton) continue;
            RenameDialog rename;
            const char* caption = LoadResourceString(list.captionId);
            // A missing caption string gives an empty caption, which leaves the dialog template's
            // own title.
            rename.caption = caption ? caption : "";
            if (rename.Show(window) == 1) {
                CStr text;
                GetItemText(window, list.edit, text);
                // Only the edit's text changes here; the settings list changes when SaveControls
                // parses the edit.
                AppendKeyValueLine(text, rename.from, rename.to, Text::kLineEnd);
                SetItemText(window, list.edit, text);
            }
            handled = true;
            return 0;
        }
    }
    return SceneSettingsTabPage::HandleMessage(message, wParam, lParam, handled);
}

}  // namespace Tavrel
