// What the Object Settings command tests share: a fresh scene with the
// plug-in's menu started, nodes made in it, the command run from the menu
// with a scripted user, and note tracks as the host's track view makes them.
#pragma once

#include "dialog_test_support.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "GlobalMenuActions.h"
#include "TavrelGlobalUtilities.h"
#include "actiontable.h"
#include "iMenuMan.h"
#include "interface.h"
#include "max.h"
#include "notetrack.h"

namespace testdialogs {

class ObjectSettingsCommandTest : public testdialogs::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        scene = &GetCOREInterface()->NewScene();
        GetCOREInterface()->GetMenuManager()->Reset();
        Tavrel::GlobalUtilities().Start();
    }
    void TearDown() override {
        Tavrel::GlobalUtilities().Stop();
        DialogTest::TearDown();
    }
    INode* NodeWith(const char* name, Object* object) {
        INode* node = scene->CreateNode(name);
        if (object) node->SetObjectRef(object);
        return node;
    }
    Object* Mesh() { return scene->Create<TriObject>(); }
    void RunCommand(std::vector<Win32StandIn::UserAction> script) {
        Win32StandIn::SetScriptedUser(std::move(script));
        GetGlobalMenuActions().action_table->GetAction(GlobalMenuActions::kObjectSettings)->ExecuteAction();
        ExpectScriptDone();
    }
    // The node's user-property text after the command ran on it, the node
    // alone selected, with `script` as the user.
    std::string TextAfterCommand(INode* node, std::vector<Win32StandIn::UserAction> script) {
        GetCOREInterface()->ClearNodeSelection();
        GetCOREInterface()->SelectNode(node);
        RunCommand(std::move(script));
        CStr text;
        node->GetUserPropBuffer(text);
        return text.data();
    }
    HostScene* scene = nullptr;
};

inline DefNoteTrack* AddTrack(Animatable* owner, std::initializer_list<std::pair<TimeValue, const char*>> keys) {
    auto* track = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    for (const auto& [time, note] : keys) track->AddNote(time, note);
    owner->AddNoteTrack(track);
    return track;
}

}  // namespace testdialogs
