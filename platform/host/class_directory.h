// Stand-in: the classes the host can create when it loads a scene: the
// classes of the registered plug-in tables, classes registered as loadable
// (the other plug-ins a host would have loaded), and the host's own
// parameter block and float controller. An object of a class the host
// cannot create keeps its saved data and references unchanged, as the host
// keeps the data of a missing plug-in, so that it is written back as read.
#pragma once

#include <vector>

#include "mtl.h"
#include "plugapi.h"

namespace HostStandIn {

void RegisterLoadableClass(ClassDesc* desc);
void UnregisterLoadableClass(ClassDesc* desc);
// The descriptor of that class, or null.
ClassDesc* FindClass(SClass_ID superClass, const Class_ID& id);

// The saved data of an object whose class the host could not create.
class KeptData {
public:
    virtual ~KeptData() = default;
    std::vector<unsigned char> chunks;
    std::vector<RefTargetHandle> refs;
};

// A kept object of a material, map or other super class.
template <class Base>
class KeptObject : public Base, public KeptData {
public:
    KeptObject(SClass_ID superClass, const Class_ID& id, int numRefs) : superClass_(superClass), id_(id) {
        refs.assign(static_cast<size_t>(numRefs), nullptr);
    }
    ~KeptObject() override { this->DeleteAllRefsFromMe(); }
    Class_ID ClassID() override { return id_; }
    SClass_ID SuperClassID() override { return superClass_; }
    int NumRefs() override { return static_cast<int>(refs.size()); }
    RefTargetHandle GetReference(int i) override { return i >= 0 && i < NumRefs() ? refs[static_cast<size_t>(i)] : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i >= 0 && i < NumRefs()) refs[static_cast<size_t>(i)] = t;
    }
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

private:
    SClass_ID superClass_;
    Class_ID id_;
};

// A kept object for that class with `numRefs` references.
ReferenceTarget* MakeKeptObject(SClass_ID superClass, const Class_ID& id, int numRefs);

}  // namespace HostStandIn
