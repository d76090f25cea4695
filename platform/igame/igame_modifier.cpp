/*
 * Answers skin queries from per-vertex lists of bone weights held in data_, and morpher queries
 * from the modifier's channels. Vertex and bone indices are range-checked in Influence and
 * GetNumberOfBones, so input out of range gives null, 0 or -1 instead of reaching the vectors.
 * Bone nodes become IGameNode views through the scene, which gives null for nodes it did not
 * collect. Initial transforms go through the conversion manager so they match the chosen axis
 * system.
 */
#include "IGame/IGame.h"

IGameSkin::SkinType IGameSkin::GetSkinType() {
    // Every class other than Physique is reported as a skin.
    return mod_->ClassID() == PHYSIQUE_CLASS_ID ? IGAME_PHYSIQUE : IGAME_SKIN;
}

int IGameSkin::GetNumOfSkinnedVerts() { return static_cast<int>(data_->weights.size()); }

const BoneWeight* IGameSkin::Influence(int vertexIndex, int boneIndex) {
    if (vertexIndex < 0 || vertexIndex >= GetNumOfSkinnedVerts()) return nullptr;
    const auto& influences = data_->weights[static_cast<size_t>(vertexIndex)];
    if (boneIndex < 0 || boneIndex >= static_cast<int>(influences.size())) return nullptr;
    return &influences[static_cast<size_t>(boneIndex)];
}

IGameSkin::VertexType IGameSkin::GetVertexType(int vertexIndex) {
    int n = GetNumberOfBones(vertexIndex);
    // A vertex with no influences, or an index out of range, gives IGAME_UNKNOWN. Two influences
    // give IGAME_RIGID_BLENDED.
    return n == 1 ? IGAME_RIGID : n > 1 ? IGAME_RIGID_BLENDED : IGAME_UNKNOWN;
}

int IGameSkin::GetNumberOfBones(int vertexIndex) {
    if (vertexIndex < 0 || vertexIndex >= GetNumOfSkinnedVerts()) return 0;
    return static_cast<int>(data_->weights[static_cast<size_t>(vertexIndex)].size());
}

float IGameSkin::GetWeight(int vertexIndex, int boneIndex) {
    const BoneWeight* w = Influence(vertexIndex, boneIndex);
    return w ? w->weight : 0.0f;
}

int IGameSkin::GetBoneID(int vertexIndex, int boneIndex) {
    INode* bone = GetBone(vertexIndex, boneIndex);
    // The host node handle serves as the ID. The value -1 means no such influence, or an influence
    // whose bone index lies outside the bone table.
    return bone ? static_cast<int>(bone->GetHandle()) : -1;
}

INode* IGameSkin::GetBone(int vertexIndex, int boneIndex) {
    const BoneWeight* w = Influence(vertexIndex, boneIndex);
    // w->bone indexes the skin-wide bone table, not the vertex's own influence list.
    return w ? GetBone(w->bone) : nullptr;
}

IGameNode* IGameSkin::GetIGameBone(int vertexIndex, int boneIndex) {
    return scene_->GetIGameNode(GetBone(vertexIndex, boneIndex));
}

INode* IGameSkin::GetBone(int index) {
    return index >= 0 && index < GetTotalBoneCount() ? data_->bones[static_cast<size_t>(index)] : nullptr;
}

IGameNode* IGameSkin::GetIGameBone(int index) { return scene_->GetIGameNode(GetBone(index)); }

int IGameSkin::GetBoneIndex(INode* bone) {
    if (!bone) return -1;
    // This is a linear search, and if a node is listed twice the first index wins.
    for (int b = 0; b < GetTotalBoneCount(); ++b)
        if (data_->bones[static_cast<size_t>(b)] == bone) return b;
    return -1;
}

int IGameSkin::GetBoneIndex(IGameNode* bone) { return bone ? GetBoneIndex(bone->GetMaxNode()) : -1; }

bool IGameSkin::GetInitBoneTM(INode* bone, GMatrix& tm) {
    for (size_t b = 0; b < data_->bones.size(); ++b)
        if (data_->bones[b] == bone && bone) {
            tm = GMatrix(GetConversionManager()->ToSystem(data_->boneInitTMs[b]));
            return true;
        }
    return false;
}

bool IGameSkin::GetInitBoneTM(IGameNode* bone, GMatrix& tm) { return bone && GetInitBoneTM(bone->GetMaxNode(), tm); }

void IGameSkin::GetInitSkinTM(GMatrix& tm) { tm = GMatrix(GetConversionManager()->ToSystem(data_->skinInitTM)); }

IGameMorpher::IGameMorpher(MorpherModifier* mod, INode* node, IGameScene* scene)
    : IGameModifier(mod, node, scene), morpher_(mod) {
    // Controls are built in channel order so that weights_ lines up index for index with channels.
    for (MorphChannel& channel : mod->channels) weights_.push_back(std::make_unique<IGameControl>(channel.weight.get()));
}

int IGameMorpher::GetNumberOfMorphTargets() { return static_cast<int>(morpher_->channels.size()); }

IGameNode* IGameMorpher::GetMorphTarget(int index) {
    if (index < 0 || index >= GetNumberOfMorphTargets()) return nullptr;
    return scene_->GetIGameNode(morpher_->channels[static_cast<size_t>(index)].target);
}

IGameControl* IGameMorpher::GetMorphWeight(int index) {
    if (index < 0 || index >= static_cast<int>(weights_.size())) return nullptr;
    return weights_[static_cast<size_t>(index)].get();
}
