// IGame's view of a controller: sampled keys by control type and the host
// controller behind each.
#pragma once

#include "IGame/IGameMatrix.h"
#include "control.h"
#include "tab.h"

class INode;

enum IGameControlType {
    IGAME_POS = 0,
    IGAME_ROT = 1,
    IGAME_SCALE = 2,
    IGAME_FLOAT = 3,
    IGAME_POINT3 = 4,
    IGAME_TM = 5,
    IGAME_EULER_X = 6,
    IGAME_EULER_Y = 7,
    IGAME_EULER_Z = 8,
};

// A sampled key: its time and the value at that time.
struct IGameSampleKey {
    Point3 pval;
    Quat qval;
    ScaleValue sval;
    float fval = 0;
    GMatrix gval;
};

struct IGameKey {
    TimeValue t = 0;
    DWORD flags = 0;
    IGameSampleKey sampleKey;
};

using IGameKeyTab = Tab<IGameKey>;

// Quick sampling samples at the times of the keys that the animator set on
// the controller of that type (the stand-in's reading of "quick": no
// in-between frames). Node values are the node's transform relative to its
// parent, in the conversion manager's coordinate system.
class IGameControl {
public:
    // The control of a node's transform, or of a float controller.
    IGameControl(INode* node, class IGameScene* scene) : node_(node), scene_(scene) {}
    explicit IGameControl(Control* floatControl) : float_(floatControl) {}

    bool GetQuickSampledKeys(IGameKeyTab& keys, IGameControlType type);
    // Samples every `frameRate`-th frame over the animation range.
    bool GetFullSampledKeys(IGameKeyTab& keys, int frameRate, IGameControlType type, bool relative = true);
    Control* GetMaxControl(IGameControlType type);
    bool IsAnimated(IGameControlType type);

private:
    bool Sample(IGameKeyTab& keys, IGameControlType type, const std::vector<TimeValue>& times);
    std::vector<TimeValue> KeyTimes(IGameControlType type);

    INode* node_ = nullptr;
    class IGameScene* scene_ = nullptr;
    Control* float_ = nullptr;
};
