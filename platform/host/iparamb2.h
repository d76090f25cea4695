// The host's parameter blocks of the second kind, as far as the plug-in
// reads them: parameters by id, found by their index, holding nodes.
#pragma once

#include <utility>
#include <vector>

#include "maxtypes.h"

class INode;
using ParamID = short;

class IParamBlock2 {
public:
    int NumParams() const { return static_cast<int>(params_.size()); }
    // The id of the parameter at `index`; -1 outside the parameters.
    ParamID IndextoID(int index) const;
    // The node the parameter holds; none for an unknown id.
    INode* GetINode(ParamID id, TimeValue t = 0, int tabIndex = 0) const;
    // Stand-in: adds or replaces a node parameter.
    void SetValue(ParamID id, TimeValue t, INode* node, int tabIndex = 0);

private:
    std::vector<std::pair<ParamID, INode*>> params_;
};
