// The class descriptors of the material and map family. They are complete,
// but the plug-in keeps them out of the class table it reports, so the host
// never creates these classes. Each keeps its own copies of the texts it
// hands out, which live as long as the plug-in.
#pragma once

#include <string>

#include "plugapi.h"

// Shared by the eight descriptors: one row of the family's table.
class TavrelFamilyClassDesc : public ClassDesc {
public:
    TavrelFamilyClassDesc(SClass_ID superClass, Class_ID classId, UINT nameId, int isPublic)
        : superClass_(superClass), classId_(classId), nameId_(nameId), public_(isPublic) {}
    int IsPublic() override { return public_; }
    const char* ClassName() override;
    SClass_ID SuperClassID() override { return superClass_; }
    Class_ID ClassID() override { return classId_; }
    const char* Category() override;

private:
    SClass_ID superClass_;
    Class_ID classId_;
    UINT nameId_;
    int public_;
    std::string name_;
    std::string category_;
};

class TavrelMaterialClassDesc : public TavrelFamilyClassDesc {
public:
    TavrelMaterialClassDesc();
    void* Create(BOOL loading = FALSE) override;
};
class TavrelTechniqueTexmapsClassDesc : public TavrelFamilyClassDesc {
public:
    TavrelTechniqueTexmapsClassDesc();
    void* Create(BOOL loading = FALSE) override;
};
class TavrelTechniqueClassDesc : public TavrelFamilyClassDesc {
public:
    TavrelTechniqueClassDesc();
    void* Create(BOOL loading = FALSE) override;
};
class TavrelPassesClassDesc : public TavrelFamilyClassDesc {
public:
    TavrelPassesClassDesc();
    void* Create(BOOL loading = FALSE) override;
};
class TavrelPassClassDesc : public TavrelFamilyClassDesc {
public:
    TavrelPassClassDesc();
    void* Create(BOOL loading = FALSE) override;
};
class TavrelTextureUnitsClassDesc : public TavrelFamilyClassDesc {
public:
    TavrelTextureUnitsClassDesc();
    void* Create(BOOL loading = FALSE) override;
};
class TavrelTextureUnitClassDesc : public TavrelFamilyClassDesc {
public:
    TavrelTextureUnitClassDesc();
    void* Create(BOOL loading = FALSE) override;
};
class TavrelRenderTextureClassDesc : public TavrelFamilyClassDesc {
public:
    TavrelRenderTextureClassDesc();
    void* Create(BOOL loading = FALSE) override;
};

// The eight static descriptors, in the family's order: material, techniques,
// technique, passes, pass, texture units, texture unit, render texture.
constexpr int kTavrelFamilyClassCount = 8;
ClassDesc* GetTavrelFamilyClassDesc(int i);
