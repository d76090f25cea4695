// The host's global utility plug-in protocol: created at start-up, started,
// and stopped when the host shuts down.
#pragma once

#include "maxheap.h"
#include "maxtypes.h"

class Interface;
Interface* GetCOREInterface();

#define GUPRESULT_KEEP 0x00
#define GUPRESULT_NOKEEP 0x01
#define GUPRESULT_ABORT 0x03

class GUP : public MaxHeapOperators {
public:
    virtual ~GUP() = default;
    virtual DWORD Start() = 0;
    virtual void Stop() = 0;
    virtual DWORD_PTR Control(DWORD /*parameter*/) { return 0; }
    virtual void DeleteThis() { delete this; }
    // The host's core interface.
    Interface* Max() { return GetCOREInterface(); }
};
