// What a HANDLE of the file and process calls stands for inside the
// stand-in: CloseHandle closes any of them.
#pragma once

namespace Win32StandIn {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // False, with the last error set, when the system reports a failure as
    // the object is closed.
    virtual bool Close() { return true; }
};

}  // namespace Win32StandIn
