// The global utility's class descriptor.
#pragma once

#include "plugapi.h"

constexpr Class_ID TAVREL_GLOBAL_UTILITIES_CLASS_ID(0x4162415E, 0x43EB28B4);

class GlobalMenuClassDescType : public ClassDesc2 {
public:
    int IsPublic() override;
    // The FALSE default applies only to calls made through this class's own type; a call through a
    // base-class pointer takes the base declaration's default, since C++ binds default arguments
    // statically.
    void* Create(BOOL loading = FALSE) override;
    const char* ClassName() override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const char* Category() override;
    const char* InternalName() override;
    HINSTANCE HInstance() override;
};

GlobalMenuClassDescType* GetGlobalMenuClassDesc();
