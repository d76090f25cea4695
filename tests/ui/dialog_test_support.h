// What the settings dialog tests share: the plug-in started as the host
// starts it, a clean scripted user and message boxes, and a look at what is
// left open afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DialogBase.h"
#include "PluginEntry.h"
#include "control_texts.h"
#include "custcont.h"
#include "interface.h"
#include "libloaderapi.h"
#include "message_boxes.h"
#include "plugin_module.h"
#include "scripted_user.h"
#include "window_model.h"

namespace testdialogs {

// The dialog of `templateId` over `dialog`, made without a modal loop and
// filled as DoModal fills it, for a look at what it shows; null on failure.
inline HWND OpenModeless(int templateId, Tavrel::DialogBase& dialog) {
    return CreateDialogParamA(Tavrel::PluginModuleHandle(), MAKEINTRESOURCEA(templateId), nullptr,
                              &Tavrel::DialogBase::DialogProc, reinterpret_cast<LPARAM>(&dialog));
}

// The scene's settings text, stored where the Scene Settings command reads it.
inline void StoreSceneSettingsText(const std::string& text) {
    PROPSPEC property;
    property.ulKind = PRSPEC_PROPID;
    property.propid = PIDSI_COMMENTS;
    PROPVARIANT value;
    value.vt = VT_LPSTR;
    std::string copy = text;
    value.pszVal = copy.data();
    GetCOREInterface()->AddProperty(PROPSET_SUMMARYINFO, &property, &value);
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        DllMain(GetModuleHandleA(nullptr), DLL_PROCESS_ATTACH, nullptr);
        Win32StandIn::ResetScriptedUser();
        Win32StandIn::ResetMessageBoxes();
        windowsBefore = Win32StandIn::AllWindows().size();
    }
    void TearDown() override {
        EXPECT_EQ(HostStandIn::LiveCustomControls(), 0) << "host controls not released";
        EXPECT_EQ(Win32StandIn::AllWindows().size(), windowsBefore) << "windows left open";
        Win32StandIn::ResetScriptedUser();
        Win32StandIn::ResetMessageBoxes();
    }
    // Fails the test with the scripted user's problems, if any.
    static void ExpectScriptDone() {
        for (const std::string& problem : Win32StandIn::ScriptedUserProblems()) ADD_FAILURE() << problem;
        EXPECT_EQ(Win32StandIn::RemainingUserActions(), 0u);
    }
    std::size_t windowsBefore = 0;
};

}  // namespace testdialogs
