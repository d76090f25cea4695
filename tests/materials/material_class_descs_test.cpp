// The eight class descriptors: their values in one table, what they create,
// and that the plug-in reports none of them to the host.
#include <dlfcn.h>

#include <string>

#include "MaterialClassDescs.h"
#include "MaterialClassIds.h"
#include "TavrelPass.h"
#include "TavrelPasses.h"
#include "material_test_support.h"

using namespace Tavrel;
using namespace MaterialTests;

namespace {

class MaterialClassDescsTest : public MaterialTest {};

TEST_F(MaterialClassDescsTest, TheDescriptorsAnswerTheirTable) {
    struct Row {
        SClass_ID superClass;
        Class_ID id;
        const char* name;
        // Compared with the descriptor's IsPublic answer; only public classes are also checked for
        // their objects' class names below.
        int isPublic;
    };
    // One row per descriptor in creation-index order, so the loop can pair row i with
    // GetTavrelFamilyClassDesc(i).
    const Row rows[kTavrelFamilyClassCount] = {
        {0xC00, Class_ID(0x37308ED8, 0x4D6EB329), "Tavrel Material", 1},
        {0x1080, Class_ID(0x391AEDA0, 0x5DE85D74), "Tavrel Techniques", 0},
        {0xC10, Class_ID(0x6AB4EBD5, 0xC6AFCE9B), "Tavrel Technique", 1},
        {0x1080, Class_ID(0x197BC63D, 0x99731D81), "Tavrel Passes", 0},
        {0xC10, Class_ID(0x0FC89CDC, 0x8D7B4538), "Tavrel Pass", 1},
        {0x1080, Class_ID(0x199BC63C, 0x99734D80), "Tavrel Texture Units", 0},
        {0xC10, Class_ID(0x0AC89CDC, 0x9D8C4538), "Tavrel Texture Unit", 1},
        {0xC10, Class_ID(0xD0627AB5, 0xC6964942), "Tavrel Render Texture", 1},
    };
    for (int i = 0; i < kTavrelFamilyClassCount; ++i) {
        SCOPED_TRACE(rows[i].name);
        ClassDesc* desc = GetTavrelFamilyClassDesc(i);
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->SuperClassID(), rows[i].superClass);
        EXPECT_EQ(desc->ClassID(), rows[i].id);
        EXPECT_EQ(std::string(desc->ClassName()), rows[i].name);
        EXPECT_EQ(std::string(desc->Category()), "Tavrel");
        EXPECT_EQ(desc->IsPublic(), rows[i].isPublic);
        // The objects answer the same identity.
        auto* object = Hold(static_cast<ReferenceTarget*>(desc->Create(FALSE)));
        EXPECT_EQ(object->ClassID(), rows[i].id);
        EXPECT_EQ(object->SuperClassID(), rows[i].superClass);
        if (rows[i].isPublic) {
            CStr name;
            object->GetClassName(name);
            EXPECT_EQ(std::string(name), rows[i].name);
        }
    }
    // Indices outside 0 to 7 give null rather than a descriptor.
    EXPECT_EQ(GetTavrelFamilyClassDesc(8), nullptr);
    EXPECT_EQ(GetTavrelFamilyClassDesc(-1), nullptr);
}

TEST_F(MaterialClassDescsTest, EachDescriptorKeepsItsOwnTexts) {
    const char* material = GetTavrelFamilyClassDesc(0)->ClassName();
    const char* pass = GetTavrelFamilyClassDesc(4)->ClassName();
    const char* category = GetTavrelFamilyClassDesc(0)->Category();
    // Fetching another descriptor's name between the fetches and the checks must leave the earlier
    // texts unchanged, so each descriptor keeps its own buffer.
    GetTavrelFamilyClassDesc(7)->ClassName();
    EXPECT_EQ(std::string(material), "Tavrel Material");
    EXPECT_EQ(std::string(pass), "Tavrel Pass");
    EXPECT_EQ(std::string(category), "Tavrel");
    // Without the string table: empty texts, never a null.
    Tavrel::SetPluginModuleHandle(nullptr);
    EXPECT_EQ(std::string(GetTavrelFamilyClassDesc(2)->ClassName()), "");
    EXPECT_EQ(std::string(GetTavrelFamilyClassDesc(2)->Category()), "");
}

TEST_F(MaterialClassDescsTest, ContainersAreMadeWithoutAnOwnerAndMapsByTheLoadingFlag) {
    // Even when made for loading, a container has its full entry array, every entry empty and on,
    // and no owner until one is set.
    auto* passes = Hold(static_cast<TavrelPasses*>(GetTavrelFamilyClassDesc(3)->Create(TRUE)));
    EXPECT_EQ(passes->owner, nullptr);
    for (const MapEntry& entry : passes->entries) {
        EXPECT_EQ(entry.map, nullptr);
        EXPECT_TRUE(entry.on);
    }
    auto* loading = Hold(static_cast<TavrelPass*>(GetTavrelFamilyClassDesc(4)->Create(TRUE)));
    EXPECT_EQ(loading->textureUnits, nullptr);
    EXPECT_EQ(loading->parameters, nullptr);
    EXPECT_EQ(loading->GetSubTexmap(0), nullptr);
    // A pass made for loading has no texture units container, so its slots report empty and off.
    EXPECT_EQ(loading->SubTexmapOn(0), 0);
    auto* fresh = Hold(static_cast<TavrelPass*>(GetTavrelFamilyClassDesc(4)->Create(FALSE)));
    ASSERT_NE(fresh->textureUnits, nullptr);
    // A fresh pass owns its texture units container, which names its entries from that owner.
    EXPECT_EQ(fresh->textureUnits->owner, fresh);
    ASSERT_NE(fresh->parameters, nullptr);
    // Parameter 17 starts at 8 in a fresh pass.
    EXPECT_EQ(fresh->parameters->GetInt(17), 8);
}

// The family is linked into the plug-in module, and still the module reports
// only its two classes to the host.
TEST_F(MaterialClassDescsTest, ThePluginCarriesTheFamilyButReportsTwoClasses) {
    // RTLD_LOCAL keeps the module's symbols out of the global namespace, so the lookups below find
    // the module's own exports.
    void* module = dlopen(TAVREL_PLUGIN_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    // The anchor symbol proves the family's code is linked into the module.
    EXPECT_NE(dlsym(module, "tavrel_materials_anchor"), nullptr);
    auto dllMain = reinterpret_cast<DllMainFn>(dlsym(module, "DllMain"));
    auto count = reinterpret_cast<LibNumberClassesFn>(dlsym(module, "LibNumberClasses"));
    auto classDesc = reinterpret_cast<LibClassDescFn>(dlsym(module, "LibClassDesc"));
    ASSERT_TRUE(dllMain && count && classDesc);
    // Attaching hands the module its own handle as the instance, which the descriptors need before
    // their names can be looked up.
    dllMain(reinterpret_cast<HINSTANCE>(module), DLL_PROCESS_ATTACH, nullptr);
    ASSERT_EQ(count(), 2);
    for (int i = 0; i < count(); ++i) {
        // Neither reported class belongs to the material, texture map or map-container super
        // classes, so no family descriptor is among them.
        SClass_ID super = classDesc(i)->SuperClassID();
        EXPECT_NE(super, MATERIAL_CLASS_ID);
        EXPECT_NE(super, TEXMAP_CLASS_ID);
        EXPECT_NE(super, TEXMAP_CONTAINER_CLASS_ID);
    }
    dlclose(module);
}

}  // namespace
