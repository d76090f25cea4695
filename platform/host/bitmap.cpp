#include "bitmap.h"

#include "commdlg.h"
#include "fileapi.h"

namespace {
BitmapManager manager;
std::vector<HostStandIn::BitmapDisplay> displays;
int liveBitmaps = 0;
}  // namespace

BitmapManager* TheManager = &manager;

// Pairs with the increment in Load, so LiveBitmaps drops as loaded bitmaps are destroyed.
Bitmap::~Bitmap() { --liveBitmaps; }

int Bitmap::Display(const char* /*title*/, int position, BOOL autonomous, BOOL saveButton) {
    displays.push_back(HostStandIn::BitmapDisplay{info_.Name(), position, autonomous != 0, saveButton != 0});
    return 1;
}

BOOL BitmapManager::SelectFileInputEx(BitmapInfo* info, HWND owner, const char* title) {
    if (!info) return FALSE;
    // The dialog writes the chosen path into this zeroed buffer, and nMaxFile bounds it at
    // MAX_PATH characters.
    char file[MAX_PATH] = {};
    OPENFILENAMEA ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_FILEMUSTEXIST;
    // A cancelled or failed dialog leaves info's name as it was.
    if (!GetOpenFileNameA(&ofn)) return FALSE;
    info->SetName(file);
    return TRUE;
}

Bitmap* BitmapManager::Load(BitmapInfo* info) {
    // Only the file's existence is checked; nothing is decoded, so any existing file loads.
    if (!info || GetFileAttributesA(info->Name()) == INVALID_FILE_ATTRIBUTES) return nullptr;
    ++liveBitmaps;
    return new Bitmap(*info);
}

namespace HostStandIn {
const std::vector<BitmapDisplay>& BitmapDisplays() { return displays; }
int LiveBitmaps() { return liveBitmaps; }
void ResetBitmapDisplays() { displays.clear(); }
}  // namespace HostStandIn
