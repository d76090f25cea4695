// The host's bitmaps as far as a plug-in shows them: a bitmap's description
// (BitmapInfo), the bitmap manager's file selection dialog and loading, and
// the bitmap display window. Stand-in: bitmaps are not decoded; a bitmap
// loads when its file exists, and a display is recorded.
#pragma once

#include <string>
#include <vector>

#include "strclass.h"
#include "windows.h"

class BitmapInfo {
public:
    BitmapInfo() = default;
    explicit BitmapInfo(const char* name) : name_(name ? name : "") {}
    const char* Name() const { return name_.data(); }
    void SetName(const char* name) { name_ = name ? name : ""; }

private:
    CStr name_;
};

class Bitmap {
public:
    explicit Bitmap(const BitmapInfo& info) : info_(info) {}
    ~Bitmap();
    // Shows the bitmap in the host's display window.
    int Display(const char* title = nullptr, int position = 5, BOOL autonomous = FALSE, BOOL saveButton = TRUE);
    void DeleteThis() { delete this; }
    const BitmapInfo& Info() const { return info_; }

private:
    BitmapInfo info_;
};

class BitmapManager {
public:
    // The file selection dialog on `info`, titled `title`; TRUE with the
    // chosen name in `info` when the user confirms.
    BOOL SelectFileInputEx(BitmapInfo* info, HWND owner, const char* title);
    // Null when the file cannot be loaded.
    Bitmap* Load(BitmapInfo* info);
};

extern BitmapManager* TheManager;

namespace HostStandIn {
struct BitmapDisplay {
    std::string name;
    int position;
    bool autonomous;
    bool saveButton;
};
// Every display shown, in order, and how many displayed bitmaps are alive.
const std::vector<BitmapDisplay>& BitmapDisplays();
int LiveBitmaps();
void ResetBitmapDisplays();
}  // namespace HostStandIn
