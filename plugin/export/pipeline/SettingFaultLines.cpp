// The lines of the warning of settings read otherwise than written: whose
// setting it is (the scene, or the node in quotes, or the first few of the
// nodes that hold the same fault), then what was written and how the export
// read it.
#include "TavrelSceneExporter.h"

#include "inode.h"
#include "messages.h"
#include "resource.h"

namespace Tavrel {

namespace {

// The line of each kind of fault, by SettingFault::Kind.
constexpr UINT kFaultLines[] = {IDS_SETTING_NOT_A_NUMBER, IDS_SETTING_NOT_A_NUMBER_COPIED, IDS_SETTING_UNKNOWN_YES_NO,
                                IDS_SETTING_UNKNOWN_YES_NO_COPIED, IDS_SETTING_UNKNOWN_KEY};

CStr FaultLine(const CStr& owner, const SettingFault& fault) {
    const char* format = LoadResourceString(kFaultLines[static_cast<int>(fault.kind)]);
    CStr line;
    switch (fault.kind) {
        case SettingFault::Kind::NotANumber:
            line.printf(format, owner.data(), fault.key.data(), fault.value.data(), fault.why.data(), fault.used.data());
            break;
        case SettingFault::Kind::NotANumberCopied:
            line.printf(format, owner.data(), fault.key.data(), fault.value.data(), fault.why.data());
            break;
        case SettingFault::Kind::UnknownYesNo:
            line.printf(format, owner.data(), fault.key.data(), fault.value.data(), fault.used.data());
            break;
        case SettingFault::Kind::UnknownYesNoCopied:
        case SettingFault::Kind::UnknownKey:
            line.printf(format, owner.data(), fault.key.data(), fault.value.data());
            break;
    }
    return line;
}

}  // namespace

void TavrelSceneExporter::NoteSettingFaults(INode* node, const std::vector<SettingFault>& faults) {
    const CStr owner = node ? "\"" + CStr(node->GetName()) + "\"" : CStr(LoadResourceString(IDS_SETTING_OF_SCENE));
    for (const SettingFault& fault : faults) {
        const auto [index, added] = settingFaultIndexes.emplace(FaultLine(CStr(), fault), settingsReadOtherwise.size());
        if (added) settingsReadOtherwise.push_back({fault, {}, 0});
        SettingFaultGroup& group = settingsReadOtherwise[index->second];
        if (group.owners.size() < kNamesPerLine) group.owners.push_back(owner);
        ++group.count;
    }
}

void TavrelSceneExporter::ReportSettingsReadOtherwise() {
    std::vector<CStr> lines;
    for (const SettingFaultGroup& group : settingsReadOtherwise) {
        CStr owners = FirstNamesAndCount(group.owners, group.count);
        if (group.count > 1) owners.printf(LoadResourceString(IDS_SETTING_OF_EACH), CStr(owners).data());
        lines.push_back(FaultLine(owners, group.fault));
    }
    ShowListWarning(IDS_SETTINGS_READ_OTHERWISE, lines);
}

}  // namespace Tavrel
