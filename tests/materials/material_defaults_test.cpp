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

// Checks the starting state of each material class and shows that cloning a tree shares no parts
// with the original. A table with one row per class descriptor index drives a single loop: it
// creates each object through its descriptor, then compares sub-anim counts, names, flags and map
// slots, reading flags through FlagsOf. Parameter defaults go through ExpectDefaults, which walks
// a block index by index against a table of name, type, value and dimension. The clone tests build
// a material, technique, pass, texture unit and render texture chain, copy it through one
// RemapDir, then change the copy and recheck the original.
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

// Returns the flags field of the first of these five classes the object casts to. Any other object
// gives ~0, which is the value the container rows expect.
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
    // Each subAnimNames list holds one more entry than subs. The material, with 2 subs, checks
    // indices 0, 1 and 2, and index 2 must come back as an empty name.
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
        // Each object comes from its class descriptor's Create(FALSE) rather than a constructor,
        // so the descriptor lookup by index is exercised too.
        auto* object = Hold(static_cast<ReferenceTarget*>(GetTavrelFamilyClassDesc(row.descriptor)->Create(FALSE)));
        EXPECT_EQ(object->NumSubs(), row.subs);
        EXPECT_EQ(object->NumRefs(), row.refs);
        // The loop runs to the end of the list, which includes the index one past the last
        // sub-anim. An out-of-range name must therefore be an empty string rather than a failure.
        for (size_t i = 0; i < row.subAnimNames.size(); ++i)
            EXPECT_EQ(std::string(object->SubAnimName(static_cast<int>(i))), row.subAnimNames[i]) << i;
        EXPECT_EQ(FlagsOf(object), row.flags);
        // Map checks run only for objects that are MtlBase. For any other object, the row's
        // subTexmaps and slotName go unchecked.
        if (auto* map = dynamic_cast<MtlBase*>(object)) {
            EXPECT_EQ(map->NumSubTexmaps(), row.subTexmaps);
            // Only slot 0's name is compared. The render texture has no sub-texmaps, so its empty
            // slotName shows that asking for a slot it lacks yields an empty name.
            EXPECT_EQ(std::string(map->GetSubTexmapSlotName(0)), row.slotName);
            // Every slot starts empty, switched on and typed as a texture slot.
            for (int i = 0; i < row.subTexmaps; ++i) {
                EXPECT_EQ(map->GetSubTexmap(i), nullptr);
                EXPECT_EQ(map->SubTexmapOn(i), 1);
                EXPECT_EQ(map->MapSlotType(i), MAPSLOT_TEXTURE);
            }
            // With no dialog, SetDlgThing must report that the object did not take it.
            // GetRefTarget must hand back the object itself.
            EXPECT_FALSE(map->SetDlgThing(nullptr));
            EXPECT_EQ(map->GetRefTarget(), object);
        }
    }
}

// With no viewport material, the material reports black diffuse and zero shininess, and shading
// leaves the context's colour as it was. Once one is set, those reads, the ambient write and
// shading all follow it.
TEST_F(MaterialDefaultsTest, AMaterialShowsItsViewportMaterial) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    EXPECT_EQ(material->VPDisplaySubMtl(), 0);
    EXPECT_EQ(material->NumSubMtls(), 1);
    // The slot name is asked at index 3 and still gives the single slot's name.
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
    // The material is stored through index 7 and read back through index 2. The material has one
    // sub-material, and both indices reach it.
    material->SetSubMtl(7, viewport);
    EXPECT_EQ(material->GetSubMtl(2), viewport);
    EXPECT_EQ(material->GetDiffuse(), Color(1, 0, 0));
    EXPECT_EQ(material->GetShininess(), 0.75f);
    // The ambient write lands on the viewport material's own ambient field.
    material->SetAmbient(Color(0, 1, 0), 0);
    EXPECT_EQ(viewport->ambient, Color(0, 1, 0));
    material->Shade(sc);
    EXPECT_EQ(sc.out.c, Color(1, 0, 0));
}

// Pass and texture unit parameters: name, type, default and dimension of
// every index.
struct ParameterDefault {
    const char* name;
    ParamType type;
    float value;    // numbers; for colours the grey level of all three channels, 0 to 255
    // This is a pointer to the dimension variable rather than its value. A row can then name
    // stdColor255Dim, stdPercentDim or defaultDim, and the comparison reads whatever each holds
    // when ExpectDefaults runs.
    ParamDimension** dim;
};

// The parameter count is asserted first, so a block with more or fewer entries stops before
// indices drift. A colour row becomes a grey of value/255 in each channel, so 178 expects about
// 0.698 everywhere. Every non-colour row is read as a float, and integer and boolean rows are also
// read as an int, which truncates, so 1 must read as 1.
void ExpectDefaults(IParamBlock& block, const std::vector<ParameterDefault>& table) {
    ASSERT_EQ(block.NumParams(), static_cast<int>(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ParameterDefault& row = table[i];
        const int index = static_cast<int>(i);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(block.GetParamName(index)), row.name);
        EXPECT_EQ(block.GetParameterType(index), row.type);
        EXPECT_EQ(block.GetParamDimension(index), *row.dim);
        if (row.type == TYPE_RGBA) {
            const float grey = row.value / 255.0f;
            EXPECT_EQ(block.GetColor(index), Color(grey, grey, grey));
        } else {
            EXPECT_FLOAT_EQ(block.GetFloat(index), row.value);
            if (row.type != TYPE_FLOAT) {
                EXPECT_EQ(block.GetInt(index), static_cast<int>(row.value));
            }
        }
    }
}

TEST_F(MaterialDefaultsTest, ParameterBlocksHoldTheirDefaults) {
    auto* pass = Hold(new TavrelPass(FALSE));
    // The pass keeps its block in a public parameters field, and that block reports version 1.
    IParamBlock* p = pass->parameters;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetVersion(), 1u);
    // These are addresses of the global dimension pointers, to match ParameterDefault::dim.
    ParamDimension** colour = &stdColor255Dim;
    ParamDimension** percent = &stdPercentDim;
    ParamDimension** plain = &defaultDim;
    ExpectDefaults(*p, {
                           {"Ambient", TYPE_RGBA, 178, colour},
                           {"Diffuse", TYPE_RGBA, 178, colour},
                           {"Specular", TYPE_RGBA, 229, colour},
                           {"Glossiness", TYPE_FLOAT, 20, percent},
                           {"Opacity", TYPE_FLOAT, 100, percent},
                           {"Emissive", TYPE_RGBA, 0, colour},
                           {"Source Blend", TYPE_INT, 0, plain},
                           {"Destination Blend", TYPE_INT, 1, plain},
                           {"Shading", TYPE_INT, 1, plain},
                           {"Enable Depth Check", TYPE_BOOL, 1, plain},
                           {"Enable Depth Write", TYPE_BOOL, 1, plain},
                           {"Depth Function", TYPE_INT, 3, plain},
                           {"Depth Bias", TYPE_INT, 0, plain},
                           {"Alpha Function", TYPE_INT, 1, plain},
                           {"Alpha Value", TYPE_INT, 0, plain},
                           {"Enable Lighting", TYPE_BOOL, 1, plain},
                           {"Enable Color Write", TYPE_BOOL, 1, plain},
                           {"Maximum Lights", TYPE_INT, 8, plain},
                           {"Once Per Light", TYPE_BOOL, 0, plain},
                           {"Supported Light Type", TYPE_INT, 3, plain},
                           {"Hardware Cull", TYPE_INT, 1, plain},
                           {"Software Cull", TYPE_INT, 1, plain},
                           {"Fog Function", TYPE_INT, 0, plain},
                           {"Fog Color", TYPE_RGBA, 178, colour},
                           {"Fog Start", TYPE_FLOAT, 100, plain},
                           {"Fog End", TYPE_FLOAT, 10000, plain},
                           {"Fog Density", TYPE_FLOAT, 0.002f, plain},
                       });

    // The texture unit's colour rows use defaultDim, unlike the pass colours. A value of 255 there
    // means a grey of 1.0 in each channel.
    auto* unit = Hold(new TavrelTextureUnit(FALSE));
    IParamBlock* u = unit->parameters;
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetVersion(), 1u);
    ExpectDefaults(*u, {
                           {"Bitmap Dimensions", TYPE_INT, 1, plain},
                           {"Map Channel", TYPE_INT, 0, plain},
                           {"Color Blend Function", TYPE_INT, 2, plain},
                           {"Color Blend Source", TYPE_INT, 1, plain},
                           {"Color Blend Destination", TYPE_INT, 0, plain},
                           {"Color Blend Alpha", TYPE_FLOAT, 0, plain},
                           {"Color Blend Manual Color 1", TYPE_RGBA, 255, plain},
                           {"Color Blend Manual Color 2", TYPE_RGBA, 255, plain},
                           {"Alpha Blend Function", TYPE_INT, 2, plain},
                           {"Alpha Blend Source", TYPE_INT, 1, plain},
                           {"Alpha Blend Destination", TYPE_INT, 0, plain},
                           {"Alpha Blend Alpha", TYPE_FLOAT, 0, plain},
                           {"Alpha Blend Manual Alpha 1", TYPE_FLOAT, 1, plain},
                           {"Alpha Blend Manual Alpha 2", TYPE_FLOAT, 1, plain},
                           {"Layer Blend Fallback Source", TYPE_INT, 2, plain},
                           {"Layer Blend Fallback Destination", TYPE_INT, 1, plain},
                           // Declared an integer, written and read as a float.
                           {"Frames Duration", TYPE_INT, 1, plain},
                           {"Environment Mapping", TYPE_INT, 0, plain},
                           {"Addressing Mode", TYPE_INT, 0, plain},
                           {"Filtering Mode", TYPE_INT, 2, plain},
                           {"Maximum Anisotropy", TYPE_INT, 3, plain},
                           {"Transform Scroll U", TYPE_FLOAT, 0, plain},
                           {"Transform Scroll V", TYPE_FLOAT, 0, plain},
                           {"Transform Scale U", TYPE_FLOAT, 1, plain},
                           {"Transform Scale V", TYPE_FLOAT, 1, plain},
                           {"Transform Rotate", TYPE_FLOAT, 0, plain},
                           {"Transform Animation Scroll U", TYPE_FLOAT, 0, plain},
                           {"Transform Animation Scroll V", TYPE_FLOAT, 0, plain},
                           {"Transform Animation Rotate", TYPE_FLOAT, 0, plain},
                           {"Transform Animation Transform Type", TYPE_INT, 0, plain},
                           {"Transform Animation Wave Type", TYPE_INT, 0, plain},
                           {"Transform Animation Base", TYPE_FLOAT, 1, plain},
                           {"Transform Animation Frequency", TYPE_FLOAT, 0.2f, plain},
                           {"Transform Animation Phase", TYPE_FLOAT, 0, plain},
                           {"Transform Animation Amplitude", TYPE_FLOAT, 0, plain},
                       });
    // A new unit has no bitmap name and no animation frames.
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
    // Only a few pass indices are sampled. Index 27, used below, is one past the last index, 26.
    const Dim passDims[] = {{0, stdColor255Dim, "Ambient"}, {4, stdPercentDim, "Opacity"},
                            {23, stdColor255Dim, "Fog Color"}, {24, defaultDim, "Fog Start"},
                            {26, defaultDim, "Fog Density"}};
    for (const Dim& d : passDims) {
        EXPECT_EQ(pass->parameters->GetParamDimension(d.index), d.dim) << d.index;
        EXPECT_EQ(std::string(pass->parameters->GetParamName(d.index)), d.name);
    }
    // Outside the table: no name, no dimension, and the request stops.
    CStr name;
    // The request object travels as a pointer cast into the PartID of a notification that names
    // the pass's block as its source. At index 27 the pass answers REF_STOP and leaves the name
    // null.
    GetParamName nameRequest(name, 27);
    PartID part = reinterpret_cast<PartID>(&nameRequest);
    EXPECT_EQ(pass->NotifyRefChanged(FOREVER, pass->parameters, part, REFMSG_GET_PARAM_NAME, FALSE), REF_STOP);
    EXPECT_TRUE(name.isNull());
    GetParamDim dimRequest(27);
    part = reinterpret_cast<PartID>(&dimRequest);
    EXPECT_EQ(pass->NotifyRefChanged(FOREVER, pass->parameters, part, REFMSG_GET_PARAM_DIM, FALSE), REF_STOP);
    EXPECT_EQ(dimRequest.dim, nullptr);
    BOOL showLevel = FALSE;
    // Here the PartID points at a BOOL, which the pass sets to TRUE.
    part = reinterpret_cast<PartID>(&showLevel);
    EXPECT_EQ(pass->NotifyRefChanged(FOREVER, pass->parameters, part, REFMSG_WANT_SHOWPARAMLEVEL, FALSE), REF_STOP);
    EXPECT_TRUE(showLevel);

    auto* unit = Hold(new TavrelTextureUnit(FALSE));
    // The unit's block has 35 names, indices 0 through 34, so index 35 has none.
    EXPECT_EQ(std::string(unit->parameters->GetParamName(0)), "Bitmap Dimensions");
    EXPECT_EQ(std::string(unit->parameters->GetParamName(34)), "Transform Animation Amplitude");
    EXPECT_TRUE(unit->parameters->GetParamName(35).isNull());
    // The unit measures every index by the default dimension, past its
    // table too, by its own answer: the block adds none of its own.
    for (int i : {0, 6, 16, 34, 35, 36, 100, -1}) {
        EXPECT_EQ(unit->parameters->GetParamDimension(i), defaultDim) << i;
        GetParamDim request(i);
        PartID requestPart = reinterpret_cast<PartID>(&request);
        EXPECT_EQ(unit->NotifyRefChanged(FOREVER, unit->parameters, requestPart, REFMSG_GET_PARAM_DIM, FALSE),
                  REF_STOP);
        EXPECT_EQ(request.dim, defaultDim) << i;
    }
    // A block whose owner gives no dimension has none.
    EXPECT_EQ(pass->parameters->GetParamDimension(27), nullptr);
}

// A tree of every class, cloned through one directory.
TEST_F(MaterialDefaultsTest, AClonedTreeSharesNothingWithItsOriginal) {
    // The name and flags are set away from the defaults, so the copy's values can be told apart.
    auto* material = Hold(new TavrelMaterial(FALSE));
    material->SetName("Original");
    material->flags = 0x1000000F;
    auto* technique = new TavrelTechnique(FALSE);
    material->SetSubTexmap(0, technique);
    float distance = 300;
    // Putting the technique in slot 0 gave entry 0 a distance controller. Setting it to 300 at
    // time 0 gives the copy a distance to check.
    material->techniques->entries[0].lodController->SetValue(0, &distance);
    auto* pass = new TavrelPass(FALSE);
    technique->SetSubTexmap(1, pass);
    auto* unit = new TavrelTextureUnit(FALSE);
    unit->bitmapName = "a.png";
    unit->frameNames = {"b.png"};
    pass->SetSubTexmap(2, unit);
    auto* render = new TavrelRenderTexture(FALSE);
    unit->SetSubTexmap(0, render);
    // A viewport material completes the tree, so all five Tavrel classes and a StdMat take part in
    // the copy.
    material->SetSubMtl(0, NewDefaultStdMat());

    RemapDir remap;
    auto* copy = Hold(dynamic_cast<TavrelMaterial*>(remap.CloneRef(material)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy->GetName()), "Original");
    EXPECT_EQ(copy->flags, 0x1000000Fu);
    EXPECT_EQ(copy->validity, NEVER);
    ASSERT_NE(copy->techniques, material->techniques);
    // The techniques container is a separate object whose owner points at the copy, not at the
    // original material.
    EXPECT_EQ(copy->techniques->owner, copy);
    auto* copiedTechnique = dynamic_cast<TavrelTechnique*>(copy->GetSubTexmap(0));
    ASSERT_NE(copiedTechnique, nullptr);
    EXPECT_NE(copiedTechnique, technique);
    // The distance controller is cloned as its own object, yet the copy still reads 300 at time 0.
    EXPECT_NE(copy->techniques->entries[0].lodController, material->techniques->entries[0].lodController);
    EXPECT_EQ(copy->techniques->Distance(0, 0), 300.0f);
    EXPECT_NE(copy->viewportMaterial, material->viewportMaterial);
    auto* copiedPass = dynamic_cast<TavrelPass*>(copiedTechnique->GetSubTexmap(1));
    ASSERT_NE(copiedPass, nullptr);
    EXPECT_NE(copiedPass, pass);
    EXPECT_NE(copiedPass->parameters, pass->parameters);
    // The blocks are distinct but hold equal values, so the pass's parameters are copied, not
    // shared.
    EXPECT_TRUE(copiedPass->parameters->SameValues(*pass->parameters));
    auto* copiedUnit = dynamic_cast<TavrelTextureUnit*>(copiedPass->GetSubTexmap(2));
    ASSERT_NE(copiedUnit, nullptr);
    EXPECT_EQ(std::string(copiedUnit->bitmapName), "a.png");
    ASSERT_EQ(copiedUnit->frameNames.size(), 1u);
    // The render texture under the unit is a new object as well.
    EXPECT_NE(copiedUnit->GetSubTexmap(0), render);
    EXPECT_NE(copiedUnit->GetSubTexmap(0), nullptr);

    // Changing the copy leaves the original as it was.
    copy->flags = 0;
    copy->SetName("Copy");
    // Index 3 is Glossiness, and the original must keep its default of 20.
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
    // Emptying the copy's slot 0 must not drop the distance controller on the original's entry 0.
    EXPECT_NE(material->techniques->entries[0].lodController, nullptr);
}

// A container made with no owner keeps that null owner when cloned, along with each entry's on
// switch. Here entry 2 is off, entry 1 is still on by default, and its sub-anim names stay empty.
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
