// IGame's view of a node's modifiers: every modifier, and the skin (skin or
// Physique) and morpher ones with their data.
#pragma once

#include <string>

#include "IGame/IGameControl.h"
#include "IGame/IGameMatrix.h"
#include "modifier.h"

class IGameNode;
class IGameScene;

class IGameModifier {
public:
    enum ModType { IGAME_SKIN = 0, IGAME_MORPHER = 1, IGAME_GENERAL = 2 };

    IGameModifier(Modifier* mod, INode* node, IGameScene* scene) : mod_(mod), node_(node), scene_(scene) {}
    virtual ~IGameModifier() = default;
    virtual ModType GetModifierType() { return IGAME_GENERAL; }
    Modifier* GetMaxModifier() { return mod_; }
    bool IsSkin() { return GetModifierType() == IGAME_SKIN; }
    bool IsMorpher() { return GetModifierType() == IGAME_MORPHER; }
    bool IsEnabled() { return mod_->IsEnabled(); }

protected:
    Modifier* mod_;
    INode* node_;
    IGameScene* scene_;
};

// The bone influences of a skinned mesh's vertices (vertex indices are the
// mesh's). Bind transforms come in the conversion manager's system.
class IGameSkin : public IGameModifier {
public:
    enum SkinType { IGAME_PHYSIQUE = 0, IGAME_SKIN = 1 };
    enum VertexType { IGAME_RIGID = 0, IGAME_RIGID_BLENDED = 1, IGAME_UNKNOWN = 2 };

    IGameSkin(Modifier* mod, SkinData* data, INode* node, IGameScene* scene)
        : IGameModifier(mod, node, scene), data_(data) {}
    ModType GetModifierType() override { return IGameModifier::IGAME_SKIN; }
    SkinType GetSkinType();

    int GetNumOfSkinnedVerts();
    VertexType GetVertexType(int vertexIndex);
    int GetNumberOfBones(int vertexIndex);
    float GetWeight(int vertexIndex, int boneIndex);
    INode* GetBone(int vertexIndex, int boneIndex);
    IGameNode* GetIGameBone(int vertexIndex, int boneIndex);
    int GetBoneID(int vertexIndex, int boneIndex);

    // All bones of the skin, in the skin's order.
    int GetTotalBoneCount() { return static_cast<int>(data_->bones.size()); }
    int GetTotalSkinBoneCount() { return GetTotalBoneCount(); }
    INode* GetBone(int index);
    IGameNode* GetIGameBone(int index);
    // The bone's position in the skin's list of bones (the list that bone
    // indices count), or -1 for a node that is none of its bones.
    int GetBoneIndex(INode* bone);
    int GetBoneIndex(IGameNode* bone);

    bool GetInitBoneTM(INode* bone, GMatrix& tm);
    bool GetInitBoneTM(IGameNode* bone, GMatrix& tm);
    void GetInitSkinTM(GMatrix& tm);

private:
    const BoneWeight* Influence(int vertexIndex, int boneIndex);
    SkinData* data_;
};

class IGameMorpher : public IGameModifier {
public:
    enum MorphType { MORPHER_OBJECT = 0, MAX_MORPHER_OBJECT = 1 };

    IGameMorpher(MorpherModifier* mod, INode* node, IGameScene* scene);
    ModType GetModifierType() override { return IGAME_MORPHER; }
    MorphType GetMorphType() { return MAX_MORPHER_OBJECT; }
    int GetNumberOfMorphTargets();
    IGameNode* GetMorphTarget(int index);
    // The channel's weight (0 to 100); its host float controller through
    // GetMaxControl(IGAME_FLOAT).
    IGameControl* GetMorphWeight(int index);

private:
    MorpherModifier* morpher_;
    std::vector<std::unique_ptr<IGameControl>> weights_;
};
