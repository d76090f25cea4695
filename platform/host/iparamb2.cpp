#include "iparamb2.h"

#include <cstddef>

ParamID IParamBlock2::IndextoID(int index) const {
    return index >= 0 && index < NumParams() ? params_[static_cast<std::size_t>(index)].first : ParamID(-1);
}

INode* IParamBlock2::GetINode(ParamID id, TimeValue /*t*/, int /*tabIndex*/) const {
    for (const auto& [pid, node] : params_)
        if (pid == id) return node;
    return nullptr;
}

void IParamBlock2::SetValue(ParamID id, TimeValue /*t*/, INode* node, int /*tabIndex*/) {
    for (auto& param : params_)
        if (param.first == id) {
            param.second = node;
            return;
        }
    params_.emplace_back(id, node);
}
