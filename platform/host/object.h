// The objects a node shows: triangle meshes, the standard sphere, lights,
// cameras, and objects of any other class (helpers, bones, geometry of
// classes the stand-in does not model, which may carry a mesh).
#pragma once

#include <memory>
#include <vector>

#include "animatable.h"
#include "iparamb.h"
#include "iparamb2.h"
#include "mesh.h"

class INode;
class Object;

constexpr Class_ID triObjectClassID(0x0009, 0);
constexpr Class_ID SPHERE_CLASS_ID(0x0011, 0);
constexpr Class_ID BONE_OBJ_CLASSID(0x28BF6E8D, 0x2ECCA840);
constexpr Class_ID DUMMY_CLASS_ID(0x876234, 0);
constexpr Class_ID SIMPLE_CAM_CLASS_ID(0x1001, 0);
constexpr Class_ID LOOKAT_CAM_CLASS_ID(0x1002, 0);
constexpr Class_ID DERIVOB_CLASS_ID(0x000E, 0);

// The result of evaluating a node's object.
class ObjectState {
public:
    Object* obj = nullptr;
    ObjectState() = default;
    explicit ObjectState(Object* o) : obj(o) {}
};

class Object : public BaseObject {
public:
    // Conversion to another class: the object itself when it is of that
    // class, otherwise a new object that the caller deletes (DeleteThis).
    virtual int CanConvertToType(Class_ID obtype) { return obtype == ClassID(); }
    virtual Object* ConvertToType(TimeValue /*t*/, Class_ID obtype) { return obtype == ClassID() ? this : nullptr; }
    // The object's box in its own space, transformed by `tm` when given.
    virtual void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE);
    virtual IParamBlock* GetParamBlock() { return nullptr; }
    // Blocks of the second kind, which hold named parameters (the objects of
    // other plug-ins publish theirs this way).
    virtual int NumParamBlocks() { return 0; }
    virtual IParamBlock2* GetParamBlock2(int /*i*/) { return nullptr; }
    virtual ObjectState Eval(TimeValue /*t*/) { return ObjectState(this); }
    // Stand-in: the object as the node's world state shows it at t. Objects
    // with a modifier stack build the result into `scratch`.
    virtual Object* EvaluateFor(INode* /*node*/, TimeValue /*t*/, std::unique_ptr<Object>& /*scratch*/) { return this; }
};

class GeomObject : public Object {
public:
    GeomObject() { SetSuperClassID(GEOMOBJECT_CLASS_ID); }
};

class TriObject : public GeomObject {
public:
    Mesh mesh;
    TriObject() { SetClassID(triObjectClassID); }
    Mesh& GetMesh() { return mesh; }
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
};

TriObject* CreateNewTriObject();

// The standard sphere: parameter 0 the radius, 1 the segment count.
class SphereObject : public GeomObject {
public:
    SphereObject();
    IParamBlock* GetParamBlock() override { return &pblock_; }
    int CanConvertToType(Class_ID obtype) override;
    Object* ConvertToType(TimeValue t, Class_ID obtype) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    // Stand-in: the sphere's triangles at t (segments around, half as many
    // rings, at least 4 and 2).
    void BuildMesh(TimeValue t, Mesh& mesh);

private:
    IParamBlock pblock_;
};

// An object of any class; with a mesh it converts to a triangle mesh.
class GenericObject : public Object {
public:
    GenericObject(const Class_ID& id, SClass_ID superClass) { SetClassID(id); SetSuperClassID(superClass); }
    int CanConvertToType(Class_ID obtype) override;
    Object* ConvertToType(TimeValue t, Class_ID obtype) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;

    // The object's named parameters, in one block of the second kind.
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock2(int i) override { return i == 0 ? &parameters : nullptr; }

    bool hasMesh = false;
    Mesh mesh;
    IParamBlock2 parameters;
};

// Light types as the host codes them.
enum {
    OMNI_LIGHT = 0,
    TSPOT_LIGHT = 1,
    DIR_LIGHT = 2,
    FSPOT_LIGHT = 3,
    TDIR_LIGHT = 4,
};

class LightState {
public:
    Matrix3 tm;
    int type = OMNI_LIGHT;  // the light's type code
    Color color{1, 1, 1};
    float intens = 1;
    float hotsize = 43;  // cone angles in degrees
    float fallsize = 45;
    BOOL useNearAtten = FALSE;
    float nearAttenStart = 0, nearAttenEnd = 40;
    BOOL useAtten = FALSE;
    float attenStart = 80, attenEnd = 200;
    BOOL shadow = FALSE;
    BOOL on = TRUE;
};

class LightObject : public Object {
public:
    LightObject() { SetSuperClassID(LIGHT_CLASS_ID); }
    virtual RefResult EvalLightState(TimeValue t, Interval& valid, LightState* ls) = 0;
};

// A light of any type code; its class follows the code for the five
// standard types.
class GenLight : public LightObject {
public:
    explicit GenLight(int type = OMNI_LIGHT);
    RefResult EvalLightState(TimeValue t, Interval& valid, LightState* ls) override;
    int Type() const { return state.type; }
    void SetType(int type);
    Point3 GetRGBColor(TimeValue /*t*/) const { return state.color; }
    float GetIntensity(TimeValue /*t*/) const { return state.intens; }
    float GetHotspot(TimeValue /*t*/) const { return state.hotsize; }
    float GetFallsize(TimeValue /*t*/) const { return state.fallsize; }
    int GetShadow() const { return state.shadow; }

    LightState state;  // stand-in: the light's parameters
};

class CameraState {
public:
    BOOL isOrtho = FALSE;
    float fov = 0.785398f;  // horizontal, radians
    float tdist = 160;
    BOOL horzLine = FALSE;
    int manualClip = 0;
    float hither = 1, yon = 1000;  // clip distances
    float nearRange = 0, farRange = 1000;
};

class CameraObject : public Object {
public:
    CameraObject() { SetSuperClassID(CAMERA_CLASS_ID); }
    virtual RefResult EvalCameraState(TimeValue t, Interval& valid, CameraState* cs) = 0;
};

class GenCamera : public CameraObject {
public:
    GenCamera() { SetClassID(SIMPLE_CAM_CLASS_ID); }
    RefResult EvalCameraState(TimeValue t, Interval& valid, CameraState* cs) override;
    CameraState state;  // stand-in: the camera's parameters
};
