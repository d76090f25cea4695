// How the family's objects work together: technique slots with their
// distance controllers, updates that skip entries that are off, names from
// owners, world-unit rescaling, change messages, and the schematic view.
#include <string>

#include "TavrelMaterial.h"
#include "TavrelPass.h"
#include "TavrelPasses.h"
#include "TavrelRenderTexture.h"
#include "TavrelTechnique.h"
#include "TavrelTechniques.h"
#include "TavrelTextureUnit.h"
#include "animmode.h"
#include "material_test_support.h"

using namespace Tavrel;
using namespace MaterialTests;

namespace {

// A map that counts what reaches it.
class ProbeMap : public Texmap {
public:
    explicit ProbeMap(int* deleted = nullptr) : deleted_(deleted) {}
    ~ProbeMap() override {
        if (deleted_) ++*deleted_;
    }
    void Update(TimeValue, Interval&) override { ++updates; }
    void RescaleWorldUnits(float f) override { rescaled += f; }
    int updates = 0;
    float rescaled = 0;

private:
    int* deleted_;
};

class ProbeGraph : public IGraphObjectManager {
public:
    bool TestFilter(DWORD bit) override { return bit == SV_FILTER_MAPS && showMaps; }
    bool showMaps = true;
};

class MaterialBehaviourTest : public MaterialTest {};

TEST_F(MaterialBehaviourTest, ATechniqueGetsADistanceControllerThatKeepsItsDistance) {
    // The material is held by the fixture, while the technique is not; the technique goes into
    // slot 5 bare and from then on belongs to the material's reference tree.
    auto* material = Hold(new TavrelMaterial(FALSE));
    TavrelTechniques* c = material->techniques;
    auto* technique = new TavrelTechnique(FALSE);
    // Slot k sits at reference 2k+1 of the techniques container and its distance controller at 2k,
    // so slot 5 lands at reference 11 with its controller at 10.
    material->SetSubTexmap(5, technique);
    EXPECT_EQ(c->GetReference(11), technique);
    auto* controller = dynamic_cast<Control*>(c->GetReference(10));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->SuperClassID(), CTRL_FLOAT_CLASS_ID);
    EXPECT_EQ(material->GetSubTexmap(5), technique);

    float distance = 250;
    // Setting the controller alone does not touch the stored distance; only the Update below
    // copies the controller's value into the entry.
    controller->SetValue(0, &distance);
    Interval valid = FOREVER;
    material->Update(0, valid);
    EXPECT_EQ(c->entries[5].lodDistance, 250.0f);

    // Cleared: the controller goes, the distance stays.
    Hold(technique);
    material->SetSubTexmap(5, nullptr);
    EXPECT_EQ(c->GetReference(10), nullptr);
    EXPECT_EQ(c->GetReference(11), nullptr);
    EXPECT_EQ(c->entries[5].lodDistance, 250.0f);

    // Put back: a new controller that starts at the stored distance.
    material->SetSubTexmap(5, technique);
    ASSERT_NE(c->entries[5].lodController, nullptr);
    // Both at frame 0 and at 9600 the new controller answers 250, so it starts unkeyed at the
    // stored distance rather than at zero.
    EXPECT_EQ(c->Distance(5, 0), 250.0f);
    EXPECT_EQ(c->Distance(5, 9600), 250.0f);
}

TEST_F(MaterialBehaviourTest, IndicesOutsideTheArraysAreRefused) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    auto* technique = Hold(new TavrelTechnique(FALSE));
    // Sixteen technique slots are valid (0 to 15), so -1, 16 and 99 fall outside on both ends.
    for (int i : {-1, 16, 99}) {
        material->SetSubTexmap(i, technique);
        EXPECT_EQ(material->GetSubTexmap(i), nullptr) << i;
        EXPECT_EQ(material->SubTexmapOn(i), 0) << i;
        // For i = -1 this asks for reference -1, which must also come back empty rather than reach
        // a real slot.
        EXPECT_EQ(material->techniques->GetReference(2 * i + 1), nullptr);
        EXPECT_EQ(material->techniques->Distance(i, 0), 0.0f);
    }
    auto* pass = Hold(new TavrelPass(FALSE));
    // Passes have four slots, so 4 is the first index past the end.
    for (int i : {-1, 4}) {
        technique->SetSubTexmap(i, pass);
        EXPECT_EQ(technique->GetSubTexmap(i), nullptr) << i;
        EXPECT_EQ(technique->SubTexmapOn(i), 0) << i;
    }
    // The refused SetSubTexmap calls add no referrer, so only the technique still refers to its
    // container.
    EXPECT_EQ(technique->passes->NumReferrers(), 1);
    // The techniques container has 32 sub-anims (two per slot), so 32 is one past the last.
    EXPECT_EQ(material->techniques->SubAnimName(32), "");
    EXPECT_EQ(technique->passes->SubAnimName(4), "");
}

TEST_F(MaterialBehaviourTest, ControllersGoOnlyWhereDistancesAre) {
    auto* container = Hold(new TavrelTechniques(nullptr));
    Control* controller = NewDefaultFloatController();
    // Index 3 is odd, a technique slot, so a controller is refused there and nothing is stored.
    EXPECT_FALSE(container->AssignController(controller, 3));
    EXPECT_EQ(container->GetReference(3), nullptr);
    // Index 4 is even, the controller of entry 4 / 2 = 2.
    EXPECT_TRUE(container->AssignController(controller, 4));
    EXPECT_EQ(container->entries[2].lodController, controller);
    // Index 6 is entry 3's controller position, but a map is not a controller, so it is refused.
    EXPECT_FALSE(container->AssignController(Hold(new ProbeMap), 6));
    EXPECT_EQ(container->entries[3].lodController, nullptr);

    auto* passes = Hold(new TavrelPasses(nullptr));
    // In the passes container the sub-anim index equals the entry index and takes only maps, so a
    // controller is refused and a pass is accepted.
    EXPECT_FALSE(passes->AssignController(Hold(NewDefaultFloatController()), 1));
    auto* pass = new TavrelPass(FALSE);
    EXPECT_TRUE(passes->AssignController(pass, 1));
    EXPECT_EQ(passes->entries[1].map, pass);
}

TEST_F(MaterialBehaviourTest, EntriesThatAreOffAreNotUpdated) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    auto* on = new ProbeMap;
    auto* off = new ProbeMap;
    material->SetSubTexmap(0, on);
    material->SetSubTexmap(1, off);
    // Switched off before any Update, so its controller is never read and the stored distance
    // stays at 0.
    material->techniques->entries[1].on = FALSE;
    auto* keyed = dynamic_cast<KeyframeControl*>(material->techniques->entries[1].lodController);
    ASSERT_NE(keyed, nullptr);
    // Keys of 10 at frame 0 and 20 at frame 4800 give 15 at frame 2400, the midpoint.
    keyed->AddKey(0, FloatValue(10));
    keyed->AddKey(4800, FloatValue(20));

    Interval valid = FOREVER;
    material->Update(2400, valid);
    EXPECT_EQ(on->updates, 1);
    EXPECT_EQ(off->updates, 0);
    EXPECT_EQ(material->techniques->entries[1].lodDistance, 0.0f);
    // The keyed controller of the off entry is not consulted, so it cannot narrow the validity.
    EXPECT_EQ(valid, FOREVER);

    // On again: its keyed distance narrows the material's validity to now.
    material->techniques->entries[1].on = TRUE;
    // Emptying the cached validity forces the next Update to visit every entry again instead of
    // returning early.
    material->validity = NEVER;
    valid = FOREVER;
    material->Update(2400, valid);
    EXPECT_EQ(off->updates, 1);
    EXPECT_EQ(material->techniques->entries[1].lodDistance, 15.0f);
    EXPECT_EQ(valid, Interval(2400, 2400));
    // Inside its validity nothing is visited again.
    material->Update(2400, valid);
    // One visit from the first Update and one from the forced second; the third adds none.
    EXPECT_EQ(on->updates, 2);

    auto* technique = Hold(new TavrelTechnique(FALSE));
    auto* pass = new ProbeMap;
    technique->SetSubTexmap(2, pass);
    technique->passes->entries[2].on = FALSE;
    // The only pass is off, so nothing narrows the technique's validity and the pass is never
    // updated to compute it.
    EXPECT_EQ(technique->Validity(0), FOREVER);
    EXPECT_EQ(pass->updates, 0);
}

TEST_F(MaterialBehaviourTest, ContainersTakeTheirNamesFromTheirOwners) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    auto* technique = new TavrelTechnique(FALSE);
    technique->SetName("Far");
    material->SetSubTexmap(2, technique);
    // The distance name is the same with or without an owner: a leading space and no technique
    // number or name.
    EXPECT_EQ(std::string(material->techniques->SubAnimName(4)), " LOD Distance");
    EXPECT_EQ(std::string(material->techniques->SubAnimName(5)), std::string(material->GetSubTexmapTVName(2)));
    // Slots are numbered from one in names, so slot 2 reads "Technique 3", followed by the
    // technique's own name.
    EXPECT_EQ(std::string(material->techniques->SubAnimName(5)), "Technique 3: Far");
    EXPECT_EQ(std::string(technique->passes->SubAnimName(2)), "Pass 3");
    auto* pass = new TavrelPass(FALSE);
    technique->SetSubTexmap(0, pass);
    // In a pass that sits in the technique's slot 0, the texture units' sub-anim 1 is named "Pass
    // 2"; the number is one more than the sub-anim index, the same one-based rule as for
    // techniques.
    EXPECT_EQ(std::string(pass->textureUnits->SubAnimName(1)), "Pass 2");

    auto* orphan = Hold(new TavrelTechniques(nullptr));
    // Without an owner there is no slot name to borrow, so map sub-anims are named "" while
    // distances keep their fixed text.
    EXPECT_EQ(std::string(orphan->SubAnimName(5)), "");
    EXPECT_EQ(std::string(orphan->SubAnimName(4)), " LOD Distance");
}

TEST_F(MaterialBehaviourTest, RescalingReachesTheTechniquesOnceAndNotTheDistances) {
    auto* material = Hold(new TavrelMaterial(FALSE));
    auto* probe = new ProbeMap;
    material->SetSubTexmap(3, probe);
    float distance = 40;
    material->techniques->entries[3].lodController->SetValue(0, &distance);
    // Rescaled twice with the same factor, yet the probe below sums only one 2.0, so a repeated
    // rescale does not reach the techniques again.
    material->techniques->RescaleWorldUnits(2.0f);
    material->techniques->RescaleWorldUnits(2.0f);
    EXPECT_EQ(probe->rescaled, 2.0f);
    // LOD distances are not world-unit scaled: 40 stays 40.
    EXPECT_EQ(material->techniques->Distance(3, 0), 40.0f);

    auto* passes = Hold(new TavrelPasses(nullptr));
    auto* a = new ProbeMap;
    // Set through ReplaceReference directly, with no owner, and still rescaled only once.
    passes->ReplaceReference(0, a);
    passes->RescaleWorldUnits(3.0f);
    passes->RescaleWorldUnits(3.0f);
    EXPECT_EQ(a->rescaled, 3.0f);
}

TEST_F(MaterialBehaviourTest, AParameterChangeEmptiesTheValidity) {
    auto* pass = Hold(new TavrelPass(FALSE));
    auto* unit = new ProbeMap;
    pass->SetSubTexmap(0, unit);
    Interval valid = FOREVER;
    pass->Update(0, valid);
    // Frame 100 lies inside the validity found at frame 0, so the unit is not updated a second
    // time.
    pass->Update(100, valid);
    EXPECT_EQ(unit->updates, 1);
    // Parameter 17 of a pass (8 by default) is changed to 4, which must invalidate the cached
    // validity.
    pass->parameters->SetValue(17, 0, 4);
    EXPECT_EQ(pass->validity, NEVER);
    pass->Update(100, valid);
    EXPECT_EQ(unit->updates, 2);

    auto* textureUnit = Hold(new TavrelTextureUnit(FALSE));
    EXPECT_EQ(textureUnit->Validity(0), FOREVER);
    // Parameter 16 of a texture unit takes 2.6 and reads back 3.0, so the value is rounded to the
    // nearest whole number, not truncated.
    textureUnit->parameters->SetValue(16, 0, 2.6f);
    EXPECT_EQ(textureUnit->validity, NEVER);
    // The frame duration is declared an integer: a float is stored whole.
    EXPECT_EQ(textureUnit->parameters->GetFloat(16), 3.0f);
}

TEST_F(MaterialBehaviourTest, ARenderTextureIsValidForeverAndHasNoSlots) {
    auto* map = Hold(new TavrelRenderTexture(FALSE));
    EXPECT_EQ(map->Validity(12345), FOREVER);
    map->SetSubTexmap(0, Hold(new TavrelRenderTexture(FALSE)));
    EXPECT_EQ(map->NumSubTexmaps(), 0);
    EXPECT_EQ(map->GetSubTexmap(0), nullptr);
    // With no slots at all, slot 0 is still reported on.
    EXPECT_EQ(map->SubTexmapOn(0), 1);
}

TEST_F(MaterialBehaviourTest, MapsEvaluateToNothing) {
    auto* technique = Hold(new TavrelTechnique(FALSE));
    auto* pass = Hold(new TavrelPass(FALSE));
    auto* unit = Hold(new TavrelTextureUnit(FALSE));
    ShadeContext sc;
    // Each of the three map classes returns a zero colour and a zero normal perturbation; the sum
    // of the four channels is checked as 0.
    for (Texmap* map : std::vector<Texmap*>{technique, pass, unit}) {
        AColor c = map->EvalColor(sc);
        EXPECT_EQ(c.r + c.g + c.b + c.a, 0.0f);
        EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(0, 0, 0));
    }
}

TEST_F(MaterialBehaviourTest, ContainersShowInTheSchematicOnlyWithMaps) {
    ProbeGraph graph;
    auto* technique = Hold(new TavrelTechnique(FALSE));
    // An empty passes container shows nothing (stat 0) even when maps are shown.
    EXPECT_EQ(technique->passes->SvTraverseAnimGraph(&graph, technique, 0, 0).stat, 0);
    technique->SetSubTexmap(0, new TavrelPass(FALSE));
    // Once it holds a pass, the container itself is the node it adds to the schematic.
    EXPECT_EQ(technique->passes->SvTraverseAnimGraph(&graph, technique, 0, 0).node, technique->passes);
    graph.showMaps = false;
    // With the maps filter off it is hidden again, though it still holds the pass.
    EXPECT_EQ(technique->passes->SvTraverseAnimGraph(&graph, technique, 0, 0).stat, 0);

    auto* material = Hold(new TavrelMaterial(FALSE));
    graph.showMaps = true;
    EXPECT_EQ(material->techniques->SvTraverseAnimGraph(&graph, material, 0, 0).stat, 0);
    material->SetSubTexmap(9, new TavrelTechnique(FALSE));
    // Slot 9 holding a technique is enough for the techniques container to report stat 1.
    EXPECT_EQ(material->techniques->SvTraverseAnimGraph(&graph, material, 0, 0).stat, 1);
}

TEST_F(MaterialBehaviourTest, ResetsLeaveSetKeyModeAsTheyFoundIt) {
    HostStandIn::SetSetKeyMode(true);
    auto* material = Hold(new TavrelMaterial(FALSE));
    auto* pass = Hold(new TavrelPass(FALSE));
    material->Reset();
    pass->Reset();
    // Each reset suspends set-key mode only for as long as it takes and resumes it, so no
    // suspension is left over.
    EXPECT_EQ(HostStandIn::SetKeyModeSuspensions(), 0);
    EXPECT_TRUE(GetSetKeyMode());
    // Set-key mode is global host state; it is turned off again so later tests start with it off.
    HostStandIn::SetSetKeyMode(false);
}

TEST_F(MaterialBehaviourTest, ATreeGoesWhenNothingRefersToIt) {
    int deleted = 0;
    {
        // The slot is the only thing referring to the material; when it leaves scope the material
        // and everything below it go.
        SingleRefMaker slot;
        auto* material = new TavrelMaterial(FALSE);
        slot.SetRef(material);
        auto* technique = new TavrelTechnique(FALSE);
        material->SetSubTexmap(0, technique);
        technique->SetSubTexmap(0, new ProbeMap(&deleted));
        material->SetSubMtl(0, NewDefaultStdMat());
        // A reset replaces the container; the old one and its tree go.
        material->Reset();
        // Only the probe under the old container is counted; the standard material in the
        // sub-material slot is not a probe.
        EXPECT_EQ(deleted, 1);
        material->SetSubTexmap(1, new ProbeMap(&deleted));
    }
    // The second probe, put into the new container after the reset, goes with the material when
    // the slot's scope ends.
    EXPECT_EQ(deleted, 2);
}

}  // namespace
