// What every class of the family saves, byte for byte, and what loading it
// gives back; unknown chunks are skipped and a failing write or read ends
// the save or load at once.
#include <functional>
#include <memory>
#include <string>

#include "MaterialClassDescs.h"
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

// One class: how to make a saved object with non-default data, the stream it
// must write, and how to tell that a loaded object equals it.
struct SaveCase {
    const char* name;
    // Also the material editor's creation index: 0 is the material, 1 the techniques container and
    // so on up to 7.
    int descriptor;  // index among the family's descriptors
    // Gives the object non-default data so that a loader keeping defaults would fail the equality
    // check.
    std::function<void(ReferenceMaker&)> fill;
    // For containers the mask chunk 0x5003 has bit k set for each entry k that is on: entries 1
    // and 15 off give 0xFFFF less those bits, 0x7FFD, and passes with entries 1 and 2 off give 0xF
    // less 0x6, 9.
    Bytes expected;
    std::function<void(ReferenceMaker&, ReferenceMaker&)> expectEqual;
    // The failing-write test makes each write from 1 to this count fail in turn, so it must match
    // the save's actual write count.
    int writes;  // writes the save makes
    // Used the same way by the failing-read test, against the bytes in expected.
    int reads;   // reads the load makes
};

template <class T>
T& As(ReferenceMaker& m) {
    return dynamic_cast<T&>(m);
}

template <class T>
void Named(ReferenceMaker& m, const char* name, DWORD flags) {
    As<T>(m).SetName(name);
    As<T>(m).flags = flags;
}

template <class T>
void SameNameAndFlags(ReferenceMaker& a, ReferenceMaker& b) {
    EXPECT_EQ(std::string(As<T>(a).GetName()), std::string(As<T>(b).GetName()));
    EXPECT_EQ(As<T>(a).flags, As<T>(b).flags);
}

std::vector<SaveCase> Cases() {
    return {
        {"material", 0, [](ReferenceMaker& m) { Named<TavrelMaterial>(m, "Stone", 0x1000000B); },
         Common("Stone", 0x1000000B), SameNameAndFlags<TavrelMaterial>, 3, 3},
        {"techniques", 1,
         [](ReferenceMaker& m) {
             auto& c = As<TavrelTechniques>(m);
             c.entries[0].lodDistance = 100;
             c.entries[3].lodDistance = 250;
             // Each distance is written in its own chunk, 0x5100 plus the entry index: entry 3
             // gives 0x5103 and entry 12 gives 0x510C; the other entries write no distance chunk.
             c.entries[12].lodDistance = 900;
             c.entries[1].on = FALSE;
             c.entries[15].on = FALSE;
         },
         Cat({Chunk(0x5300, U32(1)), Chunk(0x5003, U32(0x7FFD)), Chunk(0x5100, F32(100)), Chunk(0x5103, F32(250)),
              Chunk(0x510C, F32(900))}),
         [](ReferenceMaker& a, ReferenceMaker& b) {
             for (int k = 0; k < kNumTechniques; ++k) {
                 EXPECT_EQ(As<TavrelTechniques>(a).entries[k].lodDistance, As<TavrelTechniques>(b).entries[k].lodDistance) << k;
                 EXPECT_EQ(As<TavrelTechniques>(a).entries[k].on, As<TavrelTechniques>(b).entries[k].on) << k;
             }
         },
         5, 5},
        {"technique", 2, [](ReferenceMaker& m) { Named<TavrelTechnique>(m, "Near", 0); }, Common("Near", 0),
         SameNameAndFlags<TavrelTechnique>, 3, 3},
        {"passes", 3,
         [](ReferenceMaker& m) {
             As<TavrelPasses>(m).entries[1].on = FALSE;
             As<TavrelPasses>(m).entries[2].on = FALSE;
         },
         Cat({Chunk(0x5300, U32(1)), Chunk(0x5003, U32(9))}),
         [](ReferenceMaker& a, ReferenceMaker& b) {
             for (int k = 0; k < 4; ++k) EXPECT_EQ(As<TavrelPasses>(a).entries[k].on, As<TavrelPasses>(b).entries[k].on);
         },
         2, 2},
        {"pass", 4, [](ReferenceMaker& m) { Named<TavrelPass>(m, "Base", 0x30000003); }, Common("Base", 0x30000003),
         SameNameAndFlags<TavrelPass>, 3, 3},
        {"texture units", 5, [](ReferenceMaker& m) { As<TavrelTextureUnits>(m).entries[0].on = FALSE; },
         Cat({Chunk(0x5300, U32(1)), Chunk(0x5003, U32(0xE))}),
         [](ReferenceMaker& a, ReferenceMaker& b) {
             for (int k = 0; k < 4; ++k)
                 EXPECT_EQ(As<TavrelTextureUnits>(a).entries[k].on, As<TavrelTextureUnits>(b).entries[k].on);
         },
         2, 2},
        {"texture unit", 6,
         [](ReferenceMaker& m) {
             Named<TavrelTextureUnit>(m, "Albedo", 0);
             As<TavrelTextureUnit>(m).bitmapName = "maps\\rock.png";
             // Each frame name is written as its own 0x5500 chunk, in order, after the bitmap name
             // chunk.
             As<TavrelTextureUnit>(m).frameNames = {"f1.png", "f2.png", "f3.png"};
         },
         Cat({Common("Albedo", 0), Chunk(0x5400, Text("maps\\rock.png")), Chunk(0x5500, Text("f1.png")),
              Chunk(0x5500, Text("f2.png")), Chunk(0x5500, Text("f3.png"))}),
         [](ReferenceMaker& a, ReferenceMaker& b) {
             SameNameAndFlags<TavrelTextureUnit>(a, b);
             EXPECT_EQ(std::string(As<TavrelTextureUnit>(a).bitmapName), std::string(As<TavrelTextureUnit>(b).bitmapName));
             ASSERT_EQ(As<TavrelTextureUnit>(b).frameNames.size(), 3u);
             for (size_t i = 0; i < 3; ++i)
                 EXPECT_EQ(std::string(As<TavrelTextureUnit>(a).frameNames[i]),
                           std::string(As<TavrelTextureUnit>(b).frameNames[i]));
         },
         7, 7},
        {"render texture", 7, [](ReferenceMaker& m) { Named<TavrelRenderTexture>(m, "Mirror", 0); }, Common("Mirror", 0),
         SameNameAndFlags<TavrelRenderTexture>, 3, 3},
    };
}

// A made object, held as the material editor holds one.
struct Made {
    // Held through a reference, as the editor holds it, so the object is deleted with the Made
    // value at the end of each loop pass.
    SingleRefMaker slot;
    ReferenceMaker* object = nullptr;
    Made(int descriptor, BOOL loading) {
        // Create(TRUE) builds an object for loading, without the sub-objects a fresh one gets,
        // which the class descriptor test checks for a pass.
        auto* target = static_cast<ReferenceTarget*>(GetTavrelFamilyClassDesc(descriptor)->Create(loading));
        slot.SetRef(target);
        object = target;
    }
};

class MaterialChunksTest : public MaterialTest {};

TEST_F(MaterialChunksTest, EveryClassSavesItsLayoutAndLoadsBackEqual) {
    for (const SaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Made saved(c.descriptor, FALSE);
        c.fill(*saved.object);
        // Starts as IO_ERROR so the check below proves Saved actually reported a result.
        IOResult res = IO_ERROR;
        Bytes bytes = Saved(*saved.object, &res);
        EXPECT_EQ(res, IO_OK);
        // A byte-for-byte match, so chunk order, ids and sizes all count.
        EXPECT_EQ(bytes, c.expected);

        Made loaded(c.descriptor, TRUE);
        EXPECT_EQ(LoadInto(*loaded.object, bytes), IO_OK);
        c.expectEqual(*saved.object, *loaded.object);
    }
}

TEST_F(MaterialChunksTest, AChunkOfUnknownIdIsSkipped) {
    for (const SaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Made saved(c.descriptor, FALSE);
        c.fill(*saved.object);
        // One unknown plain chunk before the known data and one unknown chunk holding another
        // chunk after it; both must be passed over without changing what loads.
        Bytes withStranger = Cat({Chunk(0x7777, U32(5)), c.expected, Chunk(0x5FFF, Chunk(0x0001, U32(2)), true)});
        Made loaded(c.descriptor, TRUE);
        EXPECT_EQ(LoadInto(*loaded.object, withStranger), IO_OK);
        c.expectEqual(*saved.object, *loaded.object);
    }
}

TEST_F(MaterialChunksTest, AFailingWriteIsAnsweredAtOnce) {
    for (const SaveCase& c : Cases())
        for (int failing = 1; failing <= c.writes; ++failing) {
            SCOPED_TRACE(std::string(c.name) + " write " + std::to_string(failing));
            Made saved(c.descriptor, FALSE);
            c.fill(*saved.object);
            HostStandIn::ChunkWriter writer;
            writer.FailWrite(failing);
            EXPECT_EQ(saved.object->Save(&writer), IO_ERROR);
            // The count equals the failing write, so no write is attempted after the first
            // failure.
            EXPECT_EQ(writer.Writes(), failing);
        }
}

TEST_F(MaterialChunksTest, AFailingReadStopsTheLoad) {
    for (const SaveCase& c : Cases())
        for (int failing = 1; failing <= c.reads; ++failing) {
            SCOPED_TRACE(std::string(c.name) + " read " + std::to_string(failing));
            Made loaded(c.descriptor, TRUE);
            HostStandIn::ChunkReader reader(c.expected);
            reader.FailRead(failing);
            EXPECT_EQ(loaded.object->Load(&reader), IO_ERROR);
            // Likewise no read follows the failing one; the load returns at once.
            EXPECT_EQ(reader.Reads(), failing);
        }
}

TEST_F(MaterialChunksTest, AVersionOtherThanOneLoadsTheSameWay) {
    Made loaded(0, TRUE);
    // The version chunk, 1 in every saved stream, holds 7 here, yet name and flags load as usual.
    Bytes bytes = Cat({Chunk(0x4000, Chunk(0x4010, Text("Odd")), true), Chunk(0x5300, U32(7)),
                       Chunk(0x5000, U32(0x10000001))});
    EXPECT_EQ(LoadInto(*loaded.object, bytes), IO_OK);
    EXPECT_EQ(As<TavrelMaterial>(*loaded.object).flags, 0x10000001u);
    EXPECT_EQ(std::string(As<TavrelMaterial>(*loaded.object).GetName()), "Odd");
}

TEST_F(MaterialChunksTest, EntriesWithoutADistanceChunkKeepTheirDistance) {
    Made loaded(1, TRUE);
    auto& container = As<TavrelTechniques>(*loaded.object);
    container.entries[4].lodDistance = 42;
    // Mask 0x0005 turns on entries 0 and 2 only, and a single distance chunk sets entry 2.
    EXPECT_EQ(LoadInto(container, Cat({Chunk(0x5003, U32(0x0005)), Chunk(0x5102, F32(7))})), IO_OK);
    EXPECT_EQ(container.entries[4].lodDistance, 42.0f);
    EXPECT_EQ(container.entries[2].lodDistance, 7.0f);
    // The mask is applied to every entry, so entries on before the load but absent from the mask
    // end up off.
    for (int k = 0; k < kNumTechniques; ++k) EXPECT_EQ(container.entries[k].on, k == 0 || k == 2) << k;
}

TEST_F(MaterialChunksTest, AllEntriesOnWriteTheFullMask) {
    Made saved(1, FALSE);
    Bytes bytes = Saved(*saved.object);
    // With every entry on and no distance set, only the version and a full mask of 0xFFFF are
    // written.
    EXPECT_EQ(bytes, Cat({Chunk(0x5300, U32(1)), Chunk(0x5003, U32(0xFFFF))}));
}

TEST_F(MaterialChunksTest, AnUnreadableBitmapNameEndsTheLoadAndKeepsTheName) {
    Made loaded(6, TRUE);
    auto& unit = As<TavrelTextureUnit>(*loaded.object);
    unit.bitmapName = "kept.png";
    HostStandIn::ChunkReader reader(Cat({Chunk(0x5400, Text("new.png")), Chunk(0x5500, Text("frame.png"))}));
    // The first read, that of the bitmap name, fails, so neither the bitmap name nor the frame
    // chunk after it is applied.
    reader.FailRead(1);
    EXPECT_EQ(unit.Load(&reader), IO_ERROR);
    EXPECT_EQ(std::string(unit.bitmapName), "kept.png");
    // The frame list is empty, so no frame chunk was applied after the failure.
    EXPECT_TRUE(unit.frameNames.empty());
}

}  // namespace
