// The host's references, chunked saving and loading, undo, parameter blocks
// of the first kind and float controllers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animmode.h"
#include "control.h"
#include "hold.h"
#include "ioapi.h"
#include "iparamb.h"
#include "scene.h"

namespace {

class Target : public ReferenceTarget {
public:
    explicit Target(int* deleted = nullptr) : deleted_(deleted) {}
    ~Target() override {
        if (deleted_) ++*deleted_;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* copy = new Target(deleted_);
        BaseClone(this, copy, remap);
        return copy;
    }

private:
    int* deleted_;
};

// A maker with two references that records what it was told.
class Maker : public ReferenceTarget {
public:
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override { return i >= 0 && i < 2 ? refs[i] : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i >= 0 && i < 2) refs[i] = t;
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message, BOOL) override {
        messages.push_back(message);
        return answer;
    }
    RefTargetHandle refs[2] = {nullptr, nullptr};
    std::vector<RefMessage> messages;
    RefResult answer = REF_SUCCEED;
};

TEST(HostReferences, ATargetGoesWithItsLastReference) {
    int deleted = 0;
    Maker a, b;
    auto* t = new Target(&deleted);
    a.ReplaceReference(0, t);
    b.ReplaceReference(1, t);
    a.ReplaceReference(1, t);
    EXPECT_EQ(t->NumReferrers(), 3);
    a.DeleteReference(0);
    a.DeleteReference(1);
    EXPECT_EQ(deleted, 0);
    b.ReplaceReference(1, nullptr);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(a.ReplaceReference(5, nullptr), REF_FAIL);
}

TEST(HostReferences, ADeletedTargetLeavesEveryReferenceToIt) {
    Maker a;
    auto* t = new Target;
    a.ReplaceReference(1, t);
    t->DeleteThis();
    EXPECT_EQ(a.refs[1], nullptr);
    ASSERT_FALSE(a.messages.empty());
    EXPECT_EQ(a.messages.back(), REFMSG_TARGET_DELETED);
}

TEST(HostReferences, TheSceneKeepsItsOwnItemsAndReleasesTheRest) {
    int deleted = 0;
    {
        HostScene scene;
        auto* kept = scene.Create<Target>(&deleted);
        auto* maker = scene.Create<Maker>();
        maker->ReplaceReference(0, kept);
        maker->ReplaceReference(1, new Target(&deleted));
        maker->DeleteReference(0);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(HostReferences, ChangesReachDependentsUntilOneStops) {
    Maker top;
    auto* middle = new Maker;
    auto* leaf = new Target;
    top.ReplaceReference(0, middle);
    middle->ReplaceReference(0, leaf);
    leaf->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(middle->messages.size(), 1u);
    EXPECT_EQ(top.messages.size(), 1u);
    middle->answer = REF_STOP;
    leaf->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_EQ(middle->messages.size(), 2u);
    EXPECT_EQ(top.messages.size(), 1u);
    top.DeleteAllRefsFromMe();
}

TEST(HostReferences, ARemapDirectoryClonesEachTargetOnce) {
    Target t;
    RemapDir remap;
    RefTargetHandle first = remap.CloneRef(&t);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(remap.CloneRef(&t), first);
    EXPECT_EQ(remap.CloneRef(nullptr), nullptr);
    first->MaybeAutoDelete();
}

TEST(HostChunks, ChunksNestAndReadBack) {
    HostStandIn::ChunkWriter writer;
    writer.BeginChunk(0x0102);
    writer.BeginChunk(0x0304);
    DWORD v = 0xAABBCCDD;
    ULONG n = 0;
    EXPECT_EQ(writer.Write(&v, 4, &n), IO_OK);
    writer.EndChunk();
    writer.EndChunk();
    EXPECT_EQ(writer.WriteCString("x"), IO_OK);
    const std::vector<unsigned char> expected = {0x02, 0x01, 16, 0, 0, 0x80, 0x04, 0x03, 10, 0, 0, 0,
                                                 0xDD, 0xCC, 0xBB, 0xAA, 'x', 0};
    EXPECT_EQ(writer.Bytes(), expected);

    std::vector<unsigned char> bytes(expected.begin(), expected.end() - 2);
    HostStandIn::ChunkReader reader(bytes);
    ASSERT_EQ(reader.OpenChunk(), IO_OK);
    EXPECT_EQ(reader.CurChunkID(), 0x0102);
    ASSERT_EQ(reader.OpenChunk(), IO_OK);
    EXPECT_EQ(reader.CurChunkLength(), 4u);
    DWORD got = 0;
    EXPECT_EQ(reader.Read(&got, 8, &n), IO_ERROR);  // past the chunk's end
    EXPECT_EQ(reader.Read(&got, 4, &n), IO_OK);
    EXPECT_EQ(got, v);
    EXPECT_EQ(reader.CloseChunk(), IO_OK);
    EXPECT_EQ(reader.OpenChunk(), IO_END);
    EXPECT_EQ(reader.CloseChunk(), IO_OK);
    EXPECT_EQ(reader.OpenChunk(), IO_END);
}

TEST(HostChunks, AMalformedHeaderIsAnError) {
    const std::vector<std::vector<unsigned char>> bad = {
        {0x01, 0x00, 3, 0, 0, 0},        // shorter than its header
        {0x01, 0x00, 50, 0, 0, 0},       // longer than the stream
        {0x01, 0x00, 6},                 // cut header
    };
    for (const auto& bytes : bad) {
        HostStandIn::ChunkReader reader(bytes);
        EXPECT_EQ(reader.OpenChunk(), IO_ERROR);
    }
}

class Counter : public RestoreObj {
public:
    explicit Counter(int& value, int before) : value_(value), before_(before), after_(value) {}
    void Restore(int) override { value_ = before_; }
    void Redo() override { value_ = after_; }

private:
    int& value_;
    int before_, after_;
};

TEST(HostUndo, AcceptedStepsUndoAndCancelledStepsRestoreAtOnce) {
    theHold.Clear();
    int value = 1;
    theHold.Begin();
    value = 2;
    theHold.Put(new Counter(value, 1));
    theHold.Accept("Change");
    ASSERT_EQ(theHold.NumUndoSteps(), 1);
    EXPECT_EQ(theHold.UndoName(0), "Change");
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(theHold.Redo());
    EXPECT_EQ(value, 2);

    theHold.Begin();
    value = 3;
    theHold.Put(new Counter(value, 2));
    theHold.Cancel();
    EXPECT_EQ(value, 2);
    EXPECT_EQ(theHold.NumUndoSteps(), 1);
    // Outside a hold nothing is recorded.
    theHold.Put(new Counter(value, 0));
    EXPECT_EQ(theHold.NumPending(), 0);
    theHold.Clear();
}

TEST(HostParameterBlocks, ValuesKeepTheirDeclaredTypesAndChangesUndo) {
    theHold.Clear();
    const ParamBlockDescID desc[] = {{TYPE_FLOAT, nullptr, FALSE, 0}, {TYPE_INT, nullptr, FALSE, 1},
                                     {TYPE_RGBA, nullptr, FALSE, 2}, {TYPE_BOOL, nullptr, FALSE, 3}};
    IParamBlock* block = CreateParameterBlock(desc, 4, 1);
    Maker owner;
    owner.ReplaceReference(0, block);
    EXPECT_TRUE(block->SetValue(0, 0, 2.5f));
    EXPECT_TRUE(block->SetValue(1, 0, 2.5f));
    EXPECT_EQ(block->GetFloat(1), 3.0f);
    EXPECT_EQ(block->GetInt(0), 3);
    EXPECT_FALSE(block->SetValue(0, 0, Color(1, 0, 0)));
    EXPECT_TRUE(block->SetValue(2, 0, Color(1, 0, 0)));
    EXPECT_EQ(block->GetColor(2), Color(1, 0, 0));
    EXPECT_FALSE(block->SetValue(4, 0, 1));
    EXPECT_EQ(owner.messages.size(), 3u);

    theHold.Begin();
    block->SetValue(3, 0, 1);
    theHold.Accept("Parameter Change");
    EXPECT_EQ(block->GetInt(3), 1);
    theHold.Undo();
    EXPECT_EQ(block->GetInt(3), 0);

    HostStandIn::ChunkWriter writer;
    EXPECT_EQ(block->Save(&writer), IO_OK);
    IParamBlock loaded(nullptr, 0, 0);
    HostStandIn::ChunkReader reader(writer.Bytes());
    EXPECT_EQ(loaded.Load(&reader), IO_OK);
    EXPECT_TRUE(loaded.SameValues(*block));
    EXPECT_EQ(loaded.GetVersion(), 1u);
    owner.DeleteAllRefsFromMe();
    theHold.Clear();
}

// The records of a block go with the block: an undo or redo after it was
// deleted touches nothing of it, a step of its records alone is gone, and
// the other records of a step still work.
TEST(HostUndo, RecordsOfADeletedObjectAreDroppedWithIt) {
    theHold.Clear();
    const ParamBlockDescID desc[] = {{TYPE_INT, nullptr, FALSE, 0}};
    struct Case {
        const char* what;
        bool undoFirst;  // the deletion falls between undo and redo
    };
    for (const Case& c : {Case{"deleted with the step to undo", false}, Case{"deleted with the step to redo", true}}) {
        SCOPED_TRACE(c.what);
        Maker owner;
        IParamBlock* gone = CreateParameterBlock(desc, 1, 1);
        IParamBlock* kept = CreateParameterBlock(desc, 1, 1);
        owner.ReplaceReference(0, gone);
        owner.ReplaceReference(1, kept);
        int counter = 0;
        theHold.Begin();
        gone->SetValue(0, 0, 1);
        theHold.Accept("Alone");
        theHold.Begin();
        gone->SetValue(0, 0, 2);
        kept->SetValue(0, 0, 5);
        counter = 1;
        theHold.Put(new Counter(counter, 0));
        theHold.Accept("Shared");
        ASSERT_EQ(theHold.NumUndoSteps(), 2);
        if (c.undoFirst) {
            ASSERT_TRUE(theHold.Undo());
            ASSERT_TRUE(theHold.Undo());
            EXPECT_EQ(kept->GetInt(0), 0);
            EXPECT_EQ(counter, 0);
        }
        owner.DeleteReference(0);  // nothing else refers to it: deleted
        if (c.undoFirst) {
            EXPECT_EQ(theHold.NumRedoSteps(), 1);
            EXPECT_TRUE(theHold.Redo());
            EXPECT_FALSE(theHold.Redo());
            EXPECT_EQ(kept->GetInt(0), 5);
            EXPECT_EQ(counter, 1);
        } else {
            EXPECT_EQ(theHold.NumUndoSteps(), 1);
            EXPECT_TRUE(theHold.Undo());
            EXPECT_FALSE(theHold.Undo());
            EXPECT_EQ(kept->GetInt(0), 0);
            EXPECT_EQ(counter, 0);
            EXPECT_TRUE(theHold.Redo());
            EXPECT_EQ(kept->GetInt(0), 5);
        }
        // Pending records of a deleted block are dropped too.
        IParamBlock* pending = CreateParameterBlock(desc, 1, 1);
        owner.ReplaceReference(0, pending);
        theHold.Begin();
        pending->SetValue(0, 0, 3);
        EXPECT_EQ(theHold.NumPending(), 1);
        owner.DeleteReference(0);
        EXPECT_EQ(theHold.NumPending(), 0);
        theHold.Cancel();
        owner.DeleteAllRefsFromMe();
        theHold.Clear();
    }
}

// A change whose redo deletes the block in a reference of `maker` (nothing
// else refers to it) and whose undo puts a fresh block there: the kind of
// step that deletes an object while the hold runs it. It keeps to its own
// members after the deletion, as a real record would.
class DeleteBlock : public RestoreObj {
public:
    DeleteBlock(Maker& maker, int which, int& redone) : maker_(maker), which_(which), redone_(redone) {}
    void Restore(int) override {
        static const ParamBlockDescID desc[] = {{TYPE_INT, nullptr, FALSE, 0}};
        if (!maker_.GetReference(which_)) maker_.ReplaceReference(which_, CreateParameterBlock(desc, 1, 1));
        ++restored_;
    }
    void Redo() override {
        maker_.DeleteReference(which_);
        redone_ = ++redoes_;
    }

private:
    Maker& maker_;
    int which_;
    int& redone_;
    int restored_ = 0;
    int redoes_ = 0;
};

// A step whose redo deletes an object that owns records, in that step or in
// others: undone and redone, the hold touches none of the deleted object's
// records (the sanitizers see any that it does), runs the rest, and drops
// every step left without records.
TEST(HostUndo, ARedoThatDeletesAnObjectLeavesNothingOfItsRecords) {
    const ParamBlockDescID desc[] = {{TYPE_INT, nullptr, FALSE, 0}};
    struct Case {
        const char* what;
        // The block's own change comes after the deletion in the step.
        bool changeAfterDeletion;
        // The deletion is a record of the block itself.
        bool deletionOwnedByBlock;
        // The step records a change of another object too.
        bool otherChange;
        // Undo steps left after the redo: the names.
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"own change, then the deletion", false, false, true, {"Delete"}},
        {"the deletion, then an own change", true, false, true, {"Delete"}},
        {"the deletion a record of the block, beside another change", true, true, true, {"Delete"}},
        // Nothing of the step outlives the block: the step goes.
        {"every record the block's", false, true, false, {}},
        {"every record the block's, the deletion first", true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theHold.Clear();
        Maker owner;
        IParamBlock* block = CreateParameterBlock(desc, 1, 1);
        owner.ReplaceReference(0, block);
        // A step of the block's records alone, before.
        theHold.Begin();
        block->SetValue(0, 0, 1);
        theHold.Accept("Alone");

        int redone = 0;
        int counter = 0;
        theHold.Begin();
        auto* deletion = new DeleteBlock(owner, 0, redone);
        const ReferenceMaker* deletionOwner = c.deletionOwnedByBlock ? static_cast<ReferenceMaker*>(block) : &owner;
        if (c.changeAfterDeletion) theHold.Put(deletion, deletionOwner);
        block->SetValue(0, 0, 2);
        if (!c.changeAfterDeletion) theHold.Put(deletion, deletionOwner);
        if (c.otherChange) {
            counter = 1;
            theHold.Put(new Counter(counter, 0));
        }
        theHold.Accept("Delete");
        ASSERT_EQ(theHold.NumUndoSteps(), 2);

        ASSERT_TRUE(theHold.Undo());
        EXPECT_EQ(block->GetInt(0), 1);
        EXPECT_EQ(counter, 0);
        ASSERT_TRUE(theHold.Redo());  // deletes the block
        EXPECT_EQ(redone, 1);
        EXPECT_EQ(owner.GetReference(0), nullptr);
        EXPECT_EQ(counter, c.otherChange ? 1 : 0);
        std::vector<std::string> left;
        for (int i = 0; i < theHold.NumUndoSteps(); ++i) left.push_back(theHold.UndoName(i));
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(theHold.NumRedoSteps(), 0);

        // What is left undoes and redoes again, the block's records gone: a
        // deletion of its own among them, nothing brings it back.
        if (!c.left.empty()) {
            ASSERT_TRUE(theHold.Undo());
            auto* fresh = static_cast<IParamBlock*>(owner.GetReference(0));
            if (c.deletionOwnedByBlock) {
                EXPECT_EQ(fresh, nullptr);
            } else {
                ASSERT_NE(fresh, nullptr);
                EXPECT_EQ(fresh->GetInt(0), 0);
            }
            EXPECT_EQ(counter, 0);
            EXPECT_FALSE(theHold.Undo());
            ASSERT_TRUE(theHold.Redo());
            EXPECT_EQ(redone, c.deletionOwnedByBlock ? 1 : 2);
            EXPECT_EQ(owner.GetReference(0), nullptr);
            EXPECT_EQ(counter, 1);
        }
        EXPECT_FALSE(theHold.Redo());
        owner.DeleteAllRefsFromMe();
        theHold.Clear();
    }
}

TEST(HostControllers, AFloatControllerTakesValuesAndKeysByMode) {
    theHold.Clear();
    Control* c = NewDefaultFloatController();
    Maker owner;
    owner.ReplaceReference(0, c);
    float v = 5;
    c->SetValue(100, &v);
    float got = 0;
    Interval valid = FOREVER;
    c->GetValue(9000, &got, valid);
    EXPECT_EQ(got, 5.0f);
    EXPECT_EQ(valid, FOREVER);

    AnimateOn();
    v = 9;
    c->SetValue(4800, &v);
    AnimateOff();
    auto* keys = GetKeyControlInterface(c);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->GetNumKeys(), 1);

    // Set-key mode makes keys unless suspended.
    HostStandIn::SetSetKeyMode(true);
    SuspendSetKeyMode();
    v = 7;
    theHold.Begin();
    c->SetValue(0, &v);
    theHold.Accept("Move");
    ResumeSetKeyMode();
    HostStandIn::SetSetKeyMode(false);
    EXPECT_EQ(keys->GetNumKeys(), 1);
    c->GetValue(0, &got, valid);
    EXPECT_EQ(got, 7.0f);
    theHold.Undo();
    c->GetValue(0, &got, valid);
    EXPECT_EQ(got, 9.0f);

    HostStandIn::ChunkWriter writer;
    EXPECT_EQ(c->Save(&writer), IO_OK);
    RemapDir remap;
    auto* copy = static_cast<Control*>(remap.CloneRef(c));
    HostStandIn::ChunkReader reader(writer.Bytes());
    v = 0;
    copy->SetValue(0, &v);
    EXPECT_EQ(copy->Load(&reader), IO_OK);
    copy->GetValue(0, &got, valid);
    EXPECT_EQ(got, 9.0f);
    copy->MaybeAutoDelete();
    owner.DeleteAllRefsFromMe();
    theHold.Clear();
}

}  // namespace
