// The schematic view's walk over the scene's animatables. An object answers
// with its graph node, or with an empty reference to stay out of the view.
#pragma once

#include "windef.h"

class Animatable;

// Filter bits the objects test.
constexpr DWORD SV_FILTER_MAPS = 0x2000;

class IGraphObjectManager {
public:
    virtual ~IGraphObjectManager() = default;
    // True when objects of the filter bit are shown.
    virtual bool TestFilter(DWORD bit) = 0;
};

struct SvGraphNodeReference {
    Animatable* node = nullptr;  // stand-in: the animatable the node shows
    int stat = 0;                // 0: no node
};

// The host's standard walk: the object's own node. Stand-in: counted.
SvGraphNodeReference SvStdTraverseAnimGraph(Animatable* anim, IGraphObjectManager* gom, Animatable* owner, int id,
                                            DWORD flags);
namespace HostStandIn {
int StandardTraversals();
}
