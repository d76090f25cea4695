// USER32 as the plug-in uses it: message boxes and string resources.
#pragma once

#include "windef.h"

// Message box buttons (low nibble), icons, default button.
enum : UINT {
    MB_OK = 0x00000000,
    MB_OKCANCEL = 0x00000001,
    MB_ABORTRETRYIGNORE = 0x00000002,
    MB_YESNOCANCEL = 0x00000003,
    MB_YESNO = 0x00000004,
    MB_RETRYCANCEL = 0x00000005,
    MB_TYPEMASK = 0x0000000F,

    MB_ICONHAND = 0x00000010,
    MB_ICONERROR = MB_ICONHAND,
    MB_ICONSTOP = MB_ICONHAND,
    MB_ICONQUESTION = 0x00000020,
    MB_ICONEXCLAMATION = 0x00000030,
    MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONASTERISK = 0x00000040,
    MB_ICONINFORMATION = MB_ICONASTERISK,
    MB_ICONMASK = 0x000000F0,

    MB_DEFBUTTON1 = 0x00000000,
    MB_DEFBUTTON2 = 0x00000100,
    MB_DEFBUTTON3 = 0x00000200,
    MB_DEFMASK = 0x00000F00,

    MB_APPLMODAL = 0x00000000,
    MB_SYSTEMMODAL = 0x00001000,
    MB_TASKMODAL = 0x00002000,
};

// The buttons a message box reports.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Shows a modal box and returns the button pressed. Here every box is
// recorded and answered by the stand-in's responder (message_boxes.h).
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Copies string `id` of the module's string table into `buffer`, cut to
// `bufferMax` - 1 characters and always terminated; returns the number of
// characters copied. A module or id without a string gives an empty buffer
// and 0. A null buffer or a `bufferMax` below 1 copies nothing and gives 0.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax);
