// COMDLG32: the open-file, save-file and colour dialogs. Here a file dialog
// is answered by the stand-in's responder when one is set, otherwise by the
// scripted user (scripted_user.h: a "file" or "cancel" action), and is
// cancelled when neither answers; the colour dialog is answered by the
// scripted user ("pick" or "cancel").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "windef.h"

struct OPENFILENAMEA {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr;
    LPSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;
    LPSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
    void* pvReserved = nullptr;
    DWORD dwReserved = 0;
    DWORD FlagsEx = 0;
};
using LPOPENFILENAMEA = OPENFILENAMEA*;

enum : DWORD {
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
    OFN_ENABLESIZING = 0x00800000,
    OFN_DONTADDTORECENT = 0x02000000,
};

// Both dialogs: on OK the chosen name is in lpstrFile and the result is
// TRUE. Cancel, a structure of the wrong size, or a name that does not fit
// nMaxFile give FALSE and leave lpstrFile as it was.
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);

struct CHOOSECOLORA {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};
using LPCHOOSECOLORA = CHOOSECOLORA*;
enum : DWORD { CC_RGBINIT = 0x00000001, CC_FULLOPEN = 0x00000002 };

// Opens on rgbResult; on OK the chosen colour is in rgbResult and the result
// is TRUE; Cancel gives FALSE and leaves it.
BOOL ChooseColorA(LPCHOOSECOLORA cc);

namespace Win32StandIn {

// One dialog as the plug-in asked for it.
struct FileDialogRecord {
    HWND owner = nullptr;
    HINSTANCE instance = nullptr;
    std::vector<std::string> filter;  // description and pattern, in turn
    DWORD filterIndex = 0;
    std::string initialName;
    DWORD maxFile = 0;
    std::string title;
    DWORD flags = 0;
    bool save = true;  // a save-file dialog, else an open-file dialog
};

// Sets `name` and returns true for OK; false cancels.
using FileDialogResponder = std::function<bool(const FileDialogRecord&, std::string& name)>;

// Replaces the responder; an empty one restores the default, which cancels.
void SetFileDialogResponder(FileDialogResponder responder);
// Answers every dialog with `name`.
FileDialogResponder ChooseFile(std::string name);

const std::vector<FileDialogRecord>& RecordedFileDialogs();
// Default responder, empty record.
void ResetFileDialogs();

}  // namespace Win32StandIn
