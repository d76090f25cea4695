// The host's scene exporter protocol.
#pragma once

#include "maxheap.h"
#include "maxtypes.h"

class Interface;
class IScene;

// What the host hands an exporter besides its core interface.
class ExpInterface : public MaxHeapOperators {
public:
    virtual ~ExpInterface() = default;
    IScene* theScene = nullptr;
};

// Option bit of DoExport: export the selected objects only.
constexpr DWORD SCENE_EXPORT_SELECTED = 1 << 0;

// Results of DoExport besides TRUE and FALSE.
constexpr int IMPEXP_FAIL = 0;
constexpr int IMPEXP_SUCCESS = 1;
constexpr int IMPEXP_CANCEL = 2;

class SceneExport : public MaxHeapOperators {
public:
    virtual ~SceneExport() = default;
    virtual int ExtCount() = 0;
    virtual const char* Ext(int n) = 0;
    virtual const char* LongDesc() = 0;
    virtual const char* ShortDesc() = 0;
    virtual const char* AuthorName() = 0;
    virtual const char* CopyrightMessage() = 0;
    virtual const char* OtherMessage1() = 0;
    virtual const char* OtherMessage2() = 0;
    virtual unsigned int Version() = 0;
    virtual void ShowAbout(HWND owner) = 0;
    virtual int DoExport(const char* name, ExpInterface* ei, Interface* i, BOOL suppressPrompts = FALSE,
                         DWORD options = 0) = 0;
    virtual BOOL SupportsOptions(int /*ext*/, DWORD /*options*/) { return FALSE; }
};
