/*
 * Holds the fixed texts of every combo-box option list and returns one list per Options value.
 * Each list is a static array of texts, and kLists pairs it with a count taken from the array's
 * size. OptionsOf indexes kLists by the enum's numeric value, so kLists must keep the enum's
 * order. The returned reference points at static data that lives as long as the program.
 */
#include "OptionLists.h"

#include <iterator>

namespace Tavrel {
namespace {

// A parameter stores a position in this list; for example, 1 selects Zero.
const char* const kBlendFactor[] = {"One", "Zero", "Dest Color", "Source Color", "Inv Dest Color",
                                    "Inv Src Color", "Dest Alpha", "Source Alpha", "Inv Dest Alpha", "Inv Src Alpha"};
const char* const kShading[] = {"Flat", "Gouraud", "Phong"};
// The depth and alpha functions are two lists of the same texts.
const char* const kDepthFunction[] = {"Always Fail", "Always Pass", "Less", "Less Equal",
                                      "Equal", "Not Equal", "Greater Equal", "Greater"};
// A position means the same test in both lists; for example, 3 is Less Equal in each.
const char* const kAlphaFunction[] = {"Always Fail", "Always Pass", "Less", "Less Equal",
                                      "Equal", "Not Equal", "Greater Equal", "Greater"};
const char* const kHardwareCull[] = {"None", "Clockwise", "Counter-clockwise"};
const char* const kSoftwareCull[] = {"None", "Back", "Front"};
const char* const kFog[] = {"None", "Exp", "Exp2", "Linear"};
const char* const kLightType[] = {"Point", "Directional", "Spot", "All"};
const char* const kTextureType[] = {"1D", "2D", "3D", "Cubic"};
// No plain addition between "ModulateX4" and "Add Signed".
const char* const kLayerBlendOperation[] = {"Source1",    "Source2",    "Modulate",      "ModulateX2", "ModulateX4",
                                            "Add Signed", "Add Smooth", "Subtract",      "Diffuse Alpha",
                                            "Texture Alpha", "Current Alpha", "Manual", "Dot Product"};
const char* const kLayerBlendSource[] = {"Current", "Texture", "Diffuse", "Specular", "Manual"};
const char* const kEnvironmentMapping[] = {"Off", "Planar", "Spherical", "Reflection", "Normal"};
const char* const kAddressing[] = {"Wrap", "Mirror", "Clamp"};
const char* const kFiltering[] = {"None", "Bilinear", "Trilinear", "Anisotropic"};
const char* const kTransformAnimationType[] = {"Scroll U", "Scroll V", "Scale U", "Scale V", "Rotate"};
const char* const kWaveType[] = {"Sine", "Triangle", "Square", "Sawtooth", "Inverse"};

// std::size keeps each count in step with its array when texts are added or removed.
#define TAVREL_LIST(texts) OptionList{texts, static_cast<int>(std::size(texts))}
const OptionList kLists[] = {
    TAVREL_LIST(kBlendFactor),        TAVREL_LIST(kShading),          TAVREL_LIST(kDepthFunction),
    TAVREL_LIST(kAlphaFunction),      TAVREL_LIST(kHardwareCull),     TAVREL_LIST(kSoftwareCull),
    TAVREL_LIST(kFog),                TAVREL_LIST(kLightType),        TAVREL_LIST(kTextureType),
    TAVREL_LIST(kLayerBlendOperation), TAVREL_LIST(kLayerBlendSource), TAVREL_LIST(kEnvironmentMapping),
    TAVREL_LIST(kAddressing),         TAVREL_LIST(kFiltering),        TAVREL_LIST(kTransformAnimationType),
    TAVREL_LIST(kWaveType),
};
#undef TAVREL_LIST

}  // namespace

// The enum value is used as the index as it is. For example, Options::Fog has value 6 and gives
// kLists[6], the four fog texts.
const OptionList& OptionsOf(Options list) { return kLists[static_cast<int>(list)]; }

}  // namespace Tavrel
