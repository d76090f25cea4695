// IGame's view of a node's object: its type, the host object, its modifiers
// and skin, and for meshes the mesh data in the conversion manager's system.
#pragma once

#include <memory>
#include <vector>

#include "IGame/IGameModifier.h"
#include "IGame/IGameProperty.h"
#include "object.h"
#include "tab.h"

class IGameMaterial;
class IGameNode;
class IGameScene;

// An IGame face: three vertex indices and the face's smoothing groups and
// material id. Normal, texture and colour indices follow the vertex indices.
struct FaceEx {
    DWORD vert[3] = {0, 0, 0};
    DWORD norm[3] = {0, 0, 0};
    DWORD texCoord[3] = {0, 0, 0};
    DWORD color[3] = {0, 0, 0};
    DWORD alpha[3] = {0, 0, 0};
    DWORD smGrp = 0;
    int matID = 0;
    DWORD flags = 0;
    int meshFaceIndex = 0;
};

class IGameObject {
public:
    enum ObjectTypes {
        IGAME_UNKNOWN = 0,
        IGAME_LIGHT = 1,
        IGAME_MESH = 2,
        IGAME_SPLINE = 3,
        IGAME_CAMERA = 4,
        IGAME_HELPER = 5,
        IGAME_BONE = 6,
        IGAME_IKCHAIN = 7,
        IGAME_XREF = 8,
    };

    IGameObject(IGameNode* node, IGameScene* scene, ObjectTypes type);
    virtual ~IGameObject();

    ObjectTypes GetIGameType() const { return type_; }
    // The node's base object, below its modifier stack.
    Object* GetMaxObject();
    virtual bool InitializeData() { return true; }
    void GetBoundingBox(Box3& box);
    bool IsRenderable() { return type_ == IGAME_MESH; }

    int GetNumModifiers();
    IGameModifier* GetIGameModifier(int index);
    // The first skin or Physique modifier of the stack, or none.
    IGameSkin* GetIGameSkin();
    bool IsObjectSkinned() { return GetIGameSkin() != nullptr; }
    // The properties of the host object: one per parameter of its blocks of
    // the second kind, named by the parameter's internal name. Made on
    // first use.
    IPropertyContainer* GetIPropertyContainer();

protected:
    void BuildModifiers();
    IGameNode* node_;
    IGameScene* scene_;
    ObjectTypes type_;
    bool modifiersBuilt_ = false;
    std::vector<std::unique_ptr<IGameModifier>> modifiers_;
    std::unique_ptr<IPropertyContainer> properties_;
};

// Mesh data read from the node's world state at the static frame.
class IGameMesh : public IGameObject {
public:
    IGameMesh(IGameNode* node, IGameScene* scene) : IGameObject(node, scene, IGAME_MESH) {}
    bool InitializeData() override;

    int GetNumberOfVerts();
    // In world space unless `objectSpace`; (0, 0, 0) for an index outside.
    Point3 GetVertex(int index, bool objectSpace = false);
    bool GetVertex(int index, Point3& vert, bool objectSpace = false);
    int GetNumberOfFaces();
    // None for an index outside the faces.
    FaceEx* GetFace(int index);

    int GetNumberOfTexVerts() { return GetNumberOfMapVerts(1); }
    Point3 GetTexVertex(int index) { return GetMapVertex(1, index); }
    // Colour and alpha values by index; white and 1 outside their arrays.
    int GetNumberOfColorVerts() { return GetNumberOfMapVerts(0); }
    Point3 GetColorVertex(int index);
    int GetNumberOfAlphaVerts() { return GetNumberOfMapVerts(MAP_ALPHA); }
    float GetAlphaVertex(int index);

    // The texture channels in use (1 and up), ascending.
    Tab<int> GetActiveMapChannelNum();
    int GetNumberOfMapVerts(int channel);
    // (0, 0, 0) for an index outside the channel.
    Point3 GetMapVertex(int channel, int index);
    // False when the channel has no face of that number.
    bool GetMapFaceIndex(int channel, int faceNum, DWORD* index);

    Tab<int> GetActiveSmgrps();
    Tab<int> GetActiveMatIDs();
    // The node's material for the face: the sub-material of the face's id
    // (modulo their count) of a multi-material, else the node's material.
    IGameMaterial* GetMaterialFromFace(int faceNum);
    IGameMaterial* GetMaterialFromFace(FaceEx* face);
    Mesh* GetMaxMesh() { return &mesh_; }

private:
    Mesh mesh_;
    Matrix3 objectTM_;
    std::vector<FaceEx> faces_;
};

class IGameLight : public IGameObject {
public:
    IGameLight(IGameNode* node, IGameScene* scene) : IGameObject(node, scene, IGAME_LIGHT) {}
};

class IGameCamera : public IGameObject {
public:
    IGameCamera(IGameNode* node, IGameScene* scene) : IGameObject(node, scene, IGAME_CAMERA) {}
};
