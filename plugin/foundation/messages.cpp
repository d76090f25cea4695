/*
 * Loads texts from the plug-in's string table into two static buffers and shows message boxes
 * owned by the host's main window. Strings and captions each overwrite their own buffer, so one
 * text and one caption can be held at the same time. Two texts, or two captions, cannot be held at
 * once. The show functions use an empty text in place of a missing string.
 */
#include "messages.h"

#include "file_version_info.h"
#include "interface.h"
#include "plugin_module.h"
#include "resource.h"
#include "winuser.h"

namespace Tavrel {

namespace {

// LoadStringA receives this as the buffer size in characters, so a longer string is cut to 512
// characters plus its terminator.
constexpr int kSharedBufferSize = 513;
char sharedTextBuffer[kSharedBufferSize];
char sharedCaptionBuffer[kSharedBufferSize];

const char* LoadInto(char* buffer, UINT id) {
    HINSTANCE module = PluginModuleHandle();
    if (!module) return nullptr;
    // LoadStringA returns 0 when the id has no string, and that becomes null rather than an empty
    // buffer.
    return LoadStringA(module, id, buffer, kSharedBufferSize) > 0 ? buffer : nullptr;
}

HWND MainWindow() { return GetCOREInterface()->GetMAXHWnd(); }

}  // namespace

const char* LoadResourceString(UINT id) { return LoadInto(sharedTextBuffer, id); }
const char* LoadResourceCaption(UINT id) { return LoadInto(sharedCaptionBuffer, id); }

CStr FirstNamesAndCount(const std::vector<CStr>& firstNames, int count) {
    CStr list;
    // ", " goes only between names: {A, B, C} with a count of 15 gives "A, B, C", which the format
    // then completes with 12 more.
    for (const CStr& name : firstNames) list += (list.isNull() ? CStr() : CStr(", ")) + name;
    const int more = count - static_cast<int>(firstNames.size());
    // When the names cover the whole count, the bare list is returned.
    if (more <= 0) return list;
    CStr all;
    all.printf(LoadResourceString(IDS_NAMES_AND_MORE), list.data(), more);
    return all;
}

int ShowMessage(const char* text, const char* caption, UINT type) {
    return MessageBoxA(MainWindow(), text, caption, type);
}

void ShowObjectSettingsMessage(UINT id) {
    // The caption comes from the caption buffer, so loading the text next does not overwrite it.
    const char* caption = LoadResourceCaption(IDS_OBJECT_SETTINGS_ERROR_CAPTION);
    const char* text = LoadResourceString(id);
    MessageBoxA(MainWindow(), text ? text : "", caption ? caption : "", MB_OK | MB_ICONINFORMATION);
}

void ShowAboutBox() {
    CStr version = pluginVersionInfo.productVersion;
    FormatVersion(version);
    const char* format = LoadResourceString(IDS_VERSION_FORMAT);
    CStr versionLine;
    versionLine.printf(format ? format : "%s", version.data());
    const CStr message = pluginVersionInfo.fileDescription + "\r\n\r\n" + pluginVersionInfo.legalNotice + "\r\n\r\n" +
                         versionLine;
    // Without its string the box keeps an empty title, not the system's "Error".
    const char* caption = LoadResourceString(IDS_ABOUT_CAPTION);
    MessageBoxA(MainWindow(), message.data(), caption ? caption : "", MB_OK | MB_ICONINFORMATION);
}

}  // namespace Tavrel
