// The host's plug-in class protocol: a descriptor per class, through which
// the host learns the class and creates its objects.
#pragma once

#include "maxheap.h"
#include "maxtypes.h"

// The plug-in SDK version the host checks: release 9000, API 21, revision 0.
constexpr ULONG VERSION_3DSMAX = 0x23281500;

class ClassDesc : public MaxHeapOperators {
public:
    virtual ~ClassDesc() = default;
    virtual int IsPublic() = 0;
    virtual void* Create(BOOL loading = FALSE) = 0;
    virtual const char* ClassName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const char* Category() = 0;
};

class ClassDesc2 : public ClassDesc {
public:
    virtual const char* InternalName() { return nullptr; }
    virtual HINSTANCE HInstance() { return nullptr; }
};

// The five functions a plug-in library exports, as the host's loader finds them.
using LibDescriptionFn = const char* (*)();
using LibNumberClassesFn = int (*)();
using LibClassDescFn = ClassDesc* (*)(int);
using LibVersionFn = ULONG (*)();
using CanAutoDeferFn = ULONG (*)();
using DllMainFn = BOOL (*)(HINSTANCE, ULONG, LPVOID);

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
