// The host's IGame layer: the scene, its nodes and the coordinate-system
// conversion.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IGame/IGameControl.h"
#include "IGame/IGameMaterial.h"
#include "IGame/IGameMatrix.h"
#include "IGame/IGameModifier.h"
#include "IGame/IGameObject.h"
#include "IGame/IGameProperty.h"
#include "inode.h"

class IGameConversionManager {
public:
    // 0: the host's own (right-handed, Z up); 1: left-handed, Y up, a host
    // point (x, y, z) becomes (x, z, y) (the stand-in's choice); 2:
    // right-handed, Y up, a host point becomes (x, z, -y).
    enum CoordSystem { IGAME_MAX = 0, IGAME_D3D = 1, IGAME_OGL = 2 };
    void SetCoordSystem(CoordSystem system) { system_ = system; }
    CoordSystem GetCoordSystem() const { return system_; }

    // Stand-in: the conversions IGame applies.
    Point3 ToSystem(const Point3& host) const;
    Matrix3 ToSystem(const Matrix3& host) const;

private:
    Matrix3 Basis() const;
    CoordSystem system_ = IGAME_MAX;
};

IGameConversionManager* GetConversionManager();

class IGameNode {
public:
    IGameNode(INode* node, IGameScene* scene);
    ~IGameNode();

    INode* GetMaxNode() { return node_; }
    const char* GetName() { return node_->GetName(); }
    int GetNodeID() { return static_cast<int>(node_->GetHandle()); }
    IGameNode* GetNodeParent();
    int GetChildCount();
    IGameNode* GetNodeChild(int index);
    bool IsTarget() { return node_->IsTarget() != 0; }
    bool IsNodeHidden() { return node_->IsHidden() != 0; }
    bool IsGroupOwner() { return false; }

    // Transforms in the conversion manager's system; TIME_NegInfinity means
    // the static frame.
    GMatrix GetWorldTM(TimeValue t = TIME_NegInfinity);
    GMatrix GetLocalTM(TimeValue t = TIME_NegInfinity);
    GMatrix GetObjectTM(TimeValue t = TIME_NegInfinity);

    // The node's object, made on first use and kept until released.
    IGameObject* GetIGameObject();
    void ReleaseIGameObject();
    IGameControl* GetIGameControl();
    IGameMaterial* GetNodeMaterial();

private:
    // The scene lists a node's children as it builds its nodes, as IGame
    // does, so a child is found without a walk of its siblings.
    friend class IGameScene;

    INode* node_;
    IGameScene* scene_;
    std::vector<IGameNode*> children_;
    std::unique_ptr<IGameObject> object_;
    std::unique_ptr<IGameControl> control_;
};

class IGameScene {
public:
    IGameScene();
    ~IGameScene();

    void SetPropertyFile(const char* fileName) { propertyFile_ = fileName ? fileName : ""; }
    // Builds IGame's nodes from the host's current scene: every node, or
    // the selected ones with their descendants.
    bool InitialiseIGame(bool selectedOnly = false);
    void ReleaseIGame();
    void SetStaticFrame(int frame) { staticFrame_ = frame; }

    IGameNode* GetIGameNode(INode* node);
    IGameNode* GetIGameNode(ULONG nodeId);
    int GetTopLevelNodeCount() { return static_cast<int>(topLevel_.size()); }
    IGameNode* GetTopLevelNode(int index);
    int GetTotalNodeCount() { return static_cast<int>(nodes_.size()); }
    TimeValue GetSceneStartTime();
    TimeValue GetSceneEndTime();
    int GetSceneTicks();

    // Stand-in: the static frame's time, the material view of a host
    // material (one per material), the fault switch and the counters.
    TimeValue StaticTime();
    TimeValue Resolve(TimeValue t) { return t == TIME_NegInfinity ? StaticTime() : t; }
    IGameMaterial* MaterialFor(Mtl* mtl);
    const std::string& PropertyFile() const { return propertyFile_; }
    void SetInitialiseFails(bool fails) { initialiseFails_ = fails; }
    bool IsInitialised() const { return initialised_; }
    int InitialiseCount() const { return initialiseCount_; }
    int ReleaseCount() const { return releaseCount_; }
    void ResetCounters() { initialiseCount_ = releaseCount_ = 0; }

private:
    // Adds the node (when `include` or selected) under `parent`, null for
    // the top, and its subtree.
    void Add(INode* node, IGameNode* parent, bool include);

    std::string propertyFile_;
    int staticFrame_ = 0;
    bool initialised_ = false;
    bool initialiseFails_ = false;
    int initialiseCount_ = 0;
    int releaseCount_ = 0;
    std::map<INode*, std::unique_ptr<IGameNode>> nodes_;
    std::vector<IGameNode*> topLevel_;
    std::map<Mtl*, std::unique_ptr<IGameMaterial>> materials_;
};

IGameScene* GetIGameInterface();
