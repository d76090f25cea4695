// The plug-in module as the host's loader sees it: DllMain and the five
// exports of the real TavrelSceneExporter.gup.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "GlobalMenuClassDesc.h"
#include "TavrelSceneExporterClassDesc.h"
#include "commctrl.h"
#include "custcont.h"
#include "module_resources.h"
#include "impexp.h"
#include "plugapi.h"

namespace {

// Loads the built plug-in module afresh for each test and looks up its exports by their C names.
class PluginModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves every symbol at load time, so a missing one fails here; RTLD_LOCAL
        // keeps the module's symbols out of later lookups.
        library = dlopen(TAVREL_PLUGIN_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        // The module handle is derived from the address of an exported anchor symbol inside the
        // module.
        module = Win32StandIn::ModuleHandleOf(dlsym(library, "tavrel_resources_anchor"));
        dllMain = reinterpret_cast<DllMainFn>(dlsym(library, "DllMain"));
        description = reinterpret_cast<LibDescriptionFn>(dlsym(library, "LibDescription"));
        count = reinterpret_cast<LibNumberClassesFn>(dlsym(library, "LibNumberClasses"));
        classDesc = reinterpret_cast<LibClassDescFn>(dlsym(library, "LibClassDesc"));
        version = reinterpret_cast<LibVersionFn>(dlsym(library, "LibVersion"));
        canAutoDefer = reinterpret_cast<CanAutoDeferFn>(dlsym(library, "CanAutoDefer"));
        // A missing export aborts the test before its body runs.
        ASSERT_TRUE(module && dllMain && description && count && classDesc && version && canAutoDefer);
    }
    void TearDown() override {
        if (library) dlclose(library);
    }

    void* library = nullptr;
    HINSTANCE module = nullptr;
    DllMainFn dllMain = nullptr;
    LibDescriptionFn description = nullptr;
    LibNumberClassesFn count = nullptr;
    LibClassDescFn classDesc = nullptr;
    LibVersionFn version = nullptr;
    CanAutoDeferFn canAutoDefer = nullptr;
};

TEST_F(PluginModuleTest, DllMainInitialisesOnceAndFillsTheClassTable) {
    EXPECT_EQ(description(), nullptr);  // no module handle yet
    EXPECT_EQ(count(), 0);
    // The counts are read before attaching, so the checks below hold however often earlier tests
    // initialised the controls.
    const int customControls = HostStandIn::CustomControlsInitCount();
    const int commonControls = Win32StandIn::CommonControlsInitCount();

    EXPECT_EQ(dllMain(module, DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_STREQ(description(), "Tavrel Scene Exporter Plugin");
    EXPECT_EQ(HostStandIn::CustomControlsInitCount(), customControls + 1);
    EXPECT_EQ(HostStandIn::CustomControlsModule(), module);
    EXPECT_EQ(Win32StandIn::CommonControlsInitCount(), commonControls + 1);
    // Thread attach, thread detach and process detach each leave the class table at two entries
    // and do not initialise the controls again.
    for (ULONG reason : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH}) {
        EXPECT_EQ(dllMain(module, reason, nullptr), TRUE);
        EXPECT_EQ(count(), 2);
    }
    EXPECT_EQ(HostStandIn::CustomControlsInitCount(), customControls + 1);

    ASSERT_EQ(count(), 2);
    ClassDesc* utility = classDesc(0);
    ClassDesc* exporter = classDesc(1);
    ASSERT_TRUE(utility && exporter);
    EXPECT_EQ(utility->ClassID(), TAVREL_GLOBAL_UTILITIES_CLASS_ID);
    EXPECT_EQ(utility->SuperClassID(), 0x10E0u);
    EXPECT_STREQ(utility->ClassName(), "Tavrel Global Utilities");
    EXPECT_STREQ(static_cast<ClassDesc2*>(utility)->InternalName(), "TavrelGlobalUtilities");
    EXPECT_EQ(static_cast<ClassDesc2*>(utility)->HInstance(), module);
    EXPECT_EQ(exporter->ClassID(), TAVREL_SCENE_EXPORTER_CLASS_ID);
    EXPECT_EQ(exporter->SuperClassID(), static_cast<SClass_ID>(SCENE_EXPORT_CLASS_ID));
    EXPECT_STREQ(exporter->ClassName(), "Tavrel Scene Exporter");
    EXPECT_STREQ(exporter->Category(), "Tavrel");
    EXPECT_EQ(exporter->IsPublic(), 1);
    // Indices outside 0..1 give null.
    EXPECT_EQ(classDesc(2), nullptr);
    EXPECT_EQ(classDesc(-1), nullptr);
    EXPECT_EQ(version(), 0x23281500u);
    EXPECT_EQ(canAutoDefer(), 0u);

    // The utility is one object, however often it is asked for.
    EXPECT_EQ(utility->Create(FALSE), utility->Create(TRUE));
    // The exporter is created anew and owned by the caller, hence the delete.
    auto* made = static_cast<SceneExport*>(exporter->Create(FALSE));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->Ext(0), "scene");
    delete made;
}

}  // namespace
