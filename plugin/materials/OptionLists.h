// The option lists of the family's combo boxes; a parameter that chooses an
// option holds its position in the list.
#pragma once

namespace Tavrel {

struct OptionList {
    const char* const* texts;
    int count;
};

enum class Options {
    BlendFactor, Shading, DepthFunction, AlphaFunction, HardwareCull, SoftwareCull, Fog, LightType, TextureType,
    LayerBlendOperation, LayerBlendSource, EnvironmentMapping, Addressing, Filtering, TransformAnimationType, WaveType,
};

const OptionList& OptionsOf(Options list);

}  // namespace Tavrel
