// Every class's defaults in one table, and clones that share nothing with
// their originals.
#include <memory>
#include <string>
#include <vector>

#include "MaterialClassDescs.h"
#include "ParameterTables.h"
#include "TavrelMaterial.h"
#include "TavrelPass.h"
#include "TavrelPasses.h"
#include "TavrelRenderTexture.h"
#include "TavrelTechnique.h"
#include "TavrelTechniques.h"
#include "TavrelTextureUnit.h"
#include "material_test_support.h"

using namespace Tavrel;
using namespace MaterialTests;

namespace {

struct DefaultsRow {
    const char* name;
    int descriptor;
    int subTexmaps;
    int subs;
    int refs;
    std::vector<std::string> subAnimNames;  // 0 .. subs, then one past the end
    std::string slotName;
    DWORD flags;  // ~0 for a container
};

DWORD FlagsOf(Animatable* a) {
    if (auto* m = dynamic_cast<TavrelMaterial*>(a)) return m->flags;
    if (auto* m = dynamic_cast<TavrelTechnique*>(a)) return m->flags;
    if (auto* m = dynamic_cast<TavrelPass*>(a)) return m->flags;
    if (auto* m = dynamic_cast<TavrelTextureUnit*>(a)) return m->flags;
    if (auto* m = dynamic_cast<TavrelRenderTexture*>(a)) return m->flags;
    return ~0u;
}

class MaterialDefaultsTest : public MaterialTest {};

TEST_F(MaterialDefaultsTest, EveryClassStartsWithItsDefaults) {
    const std::vector<DefaultsRow> rows = {
        {"material", 0, 16, 2, 2, {"Techniques", "Viewport/render Material", ""}, "Technique", 0x10000002},
        {"technique", 2, 4, 1, 1, {"Passes", ""}, "Pass", 0x10000000},
        {"passes", 3, 0, 4, 4, {"", "", "", "", ""}, "", ~0u},
        {"pass", 4, 4, 2, 2, {"Texture Units", "Parameters", ""}, "Pass", 0x30000000},
        {"texture units", 5, 0, 4, 4, {"", "", "", "", ""}, "", ~0u},
        {"texture unit", 6, 1, 2, 2, {"Render to Texture", "Parameters", ""}, "Render to Texture", 0x10000000},
        {"render texture", 7, 0, 0, 0, {""}, "", 0x10000000},
    };
    for (const DefaultsRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto* object = Hold(static_cast<ReferenceTarget*>(GetTavrelFamilyClassDesc(row.descriptor)->Create(FALSE)));
        EXPECT_EQ(object->NumSubs(), row.subs);
        EXPECT_EQ(object->NumRefs(), row.refs);
        for (size_t i = 0; i < row.subAnimNames.size(); ++i)
            EXPECT_EQ(std::string(object->SubAnimName(static_cast<int>(i))), row.subAnimNames[i]) << i;
        EXPECT_EQ(FlagsOf(object), row.flags);
        if (auto* map = dynamic_cast<MtlBase*>(object)) {
            EXPECT_EQ(map->NumSubTexmaps(), row.subTexmaps);
            EXPECT_EQ(std::string(map->GetSubTexmapSlotName(0)), row.slotName);
            for (int i = 0; i < row.subTexmaps; ++i) {
                EXPECT_EQ(map->GetSubTexmap(i), nullptr);
                EXPECT_EQ(map->SubTexmapOn(i), 1);
                EXPECT_EQ(map->MapSlotType(i), MAPSLOT_TEXTURE);
            }
            EXPECT_FALSE(map->SetDlgThing(nullptr));
            EXPECT_EQ(map->GetRefTarget(), object);
        }
    }
}

TEST_F(MaterialDefaultsTest, AMaterialShowsItsViewportMaterial) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    EXPECT_EQ(material->VPDisplaySubMtl(), 0);
    EXPECT_EQ(material->NumSubMtls(), 1);
    EXPECT_EQ(std::string(material->GetSubMtlSlotName(3)), "Viewport/render Material");
    EXPECT_EQ(material->GetDiffuse(), Color(0, 0, 0));
    EXPECT_EQ(material->GetShininess(), 0.0f);
    ShadeContext sc;
    sc.out.c = Color(0.5f, 0.5f, 0.5f);
    material->Shade(sc);
    EXPECT_EQ(sc.out.c, Color(0.5f, 0.5f, 0.5f));

    StdMat* viewport = NewDefaultStdMat();
    viewport->diffuse = Color(1, 0, 0);
    viewport->shininess = 0.75f;
    material->SetSubMtl(7, viewport);
    EXPECT_EQ(material->GetSubMtl(2), viewport);
    EXPECT_EQ(material->GetDiffuse(), Color(1, 0, 0));
    EXPECT_EQ(material->GetShininess(), 0.75f);
    material->SetAmbient(Color(0, 1, 0), 0);
    EXPECT_EQ(viewport->ambient, Color(0, 1, 0));
    material->Shade(sc);
    EXPECT_EQ(sc.out.c, Color(1, 0, 0));
}

// Pass and texture unit parameters: type, default and dimension per index.
TEST_F(MaterialDefaultsTest, ParameterBlocksHoldTheirDefaults) {
    auto* pass = Hold(new TavrelPass(FALSE));
    IParamBlock* p = pass->parameters;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NumParams(), kPassParameterCount);
    EXPECT_EQ(p->GetVersion(), 1u);
    EXPECT_EQ(p->GetColor(0), Color(178 / 255.0f, 178 / 255.0f, 178 / 255.0f));
    EXPECT_EQ(p->GetColor(2), Color(229 / 255.0f, 229 / 255.0f, 229 / 255.0f));
    struct Number {
        int index;
        ParamType type;
        float value;
    };
    const Number passNumbers[] = {{3, TYPE_FLOAT, 20}, {4, TYPE_FLOAT, 100}, {6, TYPE_INT, 0}, {7, TYPE_INT, 1},
                                  {8, TYPE_INT, 1}, {9, TYPE_BOOL, 1}, {11, TYPE_INT, 3}, {13, TYPE_INT, 1},
                                  {17, TYPE_INT, 8}, {18, TYPE_BOOL, 0}, {19, TYPE_INT, 3}, {20, TYPE_INT, 1},
                                  {21, TYPE_INT, 1}, {22, TYPE_INT, 0}, {24, TYPE_FLOAT, 100},
                                  {25, TYPE_FLOAT, 10000}, {26, TYPE_FLOAT, 0.002f}};
    for (const Number& n : passNumbers) {
        EXPECT_EQ(p->GetParameterType(n.index), n.type) << n.index;
        EXPECT_EQ(p->GetFloat(n.index), n.value) << n.index;
    }
    EXPECT_EQ(p->GetParameterType(23), TYPE_RGBA);

    auto* unit = Hold(new TavrelTextureUnit(FALSE));
    IParamBlock* u = unit->parameters;
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->NumParams(), kTextureUnitParameterCount);
    const Number unitNumbers[] = {{0, TYPE_INT, 1}, {2, TYPE_INT, 2}, {5, TYPE_FLOAT, 0}, {14, TYPE_INT, 2},
                                  {16, TYPE_INT, 1}, {19, TYPE_INT, 2}, {20, TYPE_INT, 3}, {23, TYPE_FLOAT, 1},
                                  {32, TYPE_FLOAT, 0.2f}, {31, TYPE_FLOAT, 1}};
    for (const Number& n : unitNumbers) {
        EXPECT_EQ(u->GetParameterType(n.index), n.type) << n.index;
        EXPECT_EQ(u->GetFloat(n.index), n.value) << n.index;
    }
    EXPECT_EQ(u->GetColor(6), Color(1, 1, 1));
    EXPECT_EQ(u->GetColor(7), Color(1, 1, 1));
    EXPECT_TRUE(unit->bitmapName.isNull());
    EXPECT_TRUE(unit->frameNames.empty());
}

TEST_F(MaterialDefaultsTest, TheOwnerNamesAndMeasuresItsParameters) {
    auto* pass = Hold(new TavrelPass(FALSE));
    struct Dim {
        int index;
        ParamDimension* dim;
        const char* name;
    };
    const Dim passDims[] = {{0, stdColor255Dim, "Ambient"}, {4, stdPercentDim, "Opacity"},
                            {23, stdColor255Dim, "Fog Color"}, {24, defaultDim, "Fog Start"},
                            {26, defaultDim, "Fog Density"}};
    for (const Dim& d : passDims) {
        EXPECT_EQ(pass->parameters->GetParamDimension(d.index), d.dim) << d.index;
        EXPECT_EQ(std::string(pass->parameters->GetParamName(d.index)), d.name);
    }
    // Outside the table: no name, no dimension, and the request stops.
    CStr name;
    GetParamName nameRequest(name, 27);
    PartID part = reinterpret_cast<PartID>(&nameRequest);
    EXPECT_EQ(pass->NotifyRefChanged(FOREVER, pass->parameters, part, REFMSG_GET_PARAM_NAME, FALSE), REF_STOP);
    EXPECT_TRUE(name.isNull());
    GetParamDim dimRequest(27);
    part = reinterpret_cast<PartID>(&dimRequest);
    EXPECT_EQ(pass->NotifyRefChanged(FOREVER, pass->parameters, part, REFMSG_GET_PARAM_DIM, FALSE), REF_STOP);
    EXPECT_EQ(dimRequest.dim, nullptr);
    BOOL showLevel = FALSE;
    part = reinterpret_cast<PartID>(&showLevel);
    EXPECT_EQ(pass->NotifyRefChanged(FOREVER, pass->parameters, part, REFMSG_WANT_SHOWPARAMLEVEL, FALSE), REF_STOP);
    EXPECT_TRUE(showLevel);

    auto* unit = Hold(new TavrelTextureUnit(FALSE));
    EXPECT_EQ(std::string(unit->parameters->GetParamName(0)), "Bitmap Dimensions");
    EXPECT_EQ(std::string(unit->parameters->GetParamName(34)), "Transform Animation Amplitude");
    EXPECT_TRUE(unit->parameters->GetParamName(35).isNull());
    for (int i : {0, 6, 16, 34, 35}) EXPECT_EQ(unit->parameters->GetParamDimension(i), defaultDim) << i;
}

// A tree of every class, cloned through one directory.
TEST_F(MaterialDefaultsTest, AClonedTreeSharesNothingWithItsOriginal) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    material->SetName("Original");
    material->flags = 0x1000000F;
    auto* technique = new TavrelTechnique(FALSE);
    material->SetSubTexmap(0, technique);
    float distance = 300;
    material->techniques->entries[0].lodController->SetValue(0, &distance);
    auto* pass = new TavrelPass(FALSE);
    technique->SetSubTexmap(1, pass);
    auto* unit = new TavrelTextureUnit(FALSE);
    unit->bitmapName = "a.png";
    unit->frameNames = {"b.png"};
    pass->SetSubTexmap(2, unit);
    auto* render = new TavrelRenderTexture(FALSE);
    unit->SetSubTexmap(0, render);
    material->SetSubMtl(0, NewDefaultStdMat());

    RemapDir remap;
    auto* copy = Hold(dynamic_cast<TavrelMaterial*>(remap.CloneRef(material)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy->GetName()), "Original");
    EXPECT_EQ(copy->flags, 0x1000000Fu);
    EXPECT_EQ(copy->validity, NEVER);
    ASSERT_NE(copy->techniques, material->techniques);
    EXPECT_EQ(copy->techniques->owner, copy);
    auto* copiedTechnique = dynamic_cast<TavrelTechnique*>(copy->GetSubTexmap(0));
    ASSERT_NE(copiedTechnique, nullptr);
    EXPECT_NE(copiedTechnique, technique);
    EXPECT_NE(copy->techniques->entries[0].lodController, material->techniques->entries[0].lodController);
    EXPECT_EQ(copy->techniques->Distance(0, 0), 300.0f);
    EXPECT_NE(copy->viewportMaterial, material->viewportMaterial);
    auto* copiedPass = dynamic_cast<TavrelPass*>(copiedTechnique->GetSubTexmap(1));
    ASSERT_NE(copiedPass, nullptr);
    EXPECT_NE(copiedPass, pass);
    EXPECT_NE(copiedPass->parameters, pass->parameters);
    EXPECT_TRUE(copiedPass->parameters->SameValues(*pass->parameters));
    auto* copiedUnit = dynamic_cast<TavrelTextureUnit*>(copiedPass->GetSubTexmap(2));
    ASSERT_NE(copiedUnit, nullptr);
    EXPECT_EQ(std::string(copiedUnit->bitmapName), "a.png");
    ASSERT_EQ(copiedUnit->frameNames.size(), 1u);
    EXPECT_NE(copiedUnit->GetSubTexmap(0), render);
    EXPECT_NE(copiedUnit->GetSubTexmap(0), nullptr);

    // Changing the copy leaves the original as it was.
    copy->flags = 0;
    copy->SetName("Copy");
    copiedPass->parameters->SetValue(3, 0, 55.0f);
    copiedUnit->bitmapName = "other.png";
    copiedUnit->frameNames.clear();
    copiedTechnique->SetSubTexmap(1, nullptr);
    copy->SetSubTexmap(0, nullptr);
    EXPECT_EQ(material->flags, 0x1000000Fu);
    EXPECT_EQ(std::string(material->GetName()), "Original");
    EXPECT_EQ(pass->parameters->GetFloat(3), 20.0f);
    EXPECT_EQ(std::string(unit->bitmapName), "a.png");
    EXPECT_EQ(unit->frameNames.size(), 1u);
    EXPECT_EQ(technique->GetSubTexmap(1), pass);
    EXPECT_EQ(material->GetSubTexmap(0), technique);
    EXPECT_NE(material->techniques->entries[0].lodController, nullptr);
}

TEST_F(MaterialDefaultsTest, AClonedContainerHasNoOwnerButKeepsItsSwitches) {
    auto* passes = Hold(new TavrelPasses(nullptr));
    passes->entries[2].on = FALSE;
    RemapDir remap;
    auto* copy = Hold(dynamic_cast<TavrelPasses*>(remap.CloneRef(passes)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner, nullptr);
    EXPECT_FALSE(copy->entries[2].on);
    EXPECT_TRUE(copy->entries[1].on);
    EXPECT_EQ(std::string(copy->SubAnimName(1)), "");
}

}  // namespace
