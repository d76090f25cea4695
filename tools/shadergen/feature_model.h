// The feature model of the shader permutations: one permutation of
// "UeberShader.hlsl" is a fixed vector of integer feature levels. Its name is
// the key everywhere else, and a program name is read back, code by code,
// into the preprocessor defines that select the permutation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tavrel::ShaderGen {

constexpr int feature_count = 31;
constexpr int profile_count = 16;

// Levels: 0 is off. A layer's level holds a texture-coordinate set in
// level % 4 (1 = set 0, 2 = set 1, 3 = set 2) and, for layers with a blend
// mode, the mode in level / 4 (0 plain, 1 multiply "M", 2 overlay "O").
using feature_set = std::array<std::int32_t, feature_count>;

// Positions in a feature_set. Three codes occur three times ("Dirt" and
// "Grunge"); only the position tells them apart.
enum Feature : int {
  Skin = 0,
  Amb = 1,
  Env = 2,
  Occl = 3,
  Sub = 4,
  Diffuse = 5,
  DiffuseDirt = 6,
  DiffuseGrunge = 7,
  DirtNormal = 8,  // code "Cruftmal"
  Point = 9,
  Spec = 10,
  SpecularDirt = 11,
  SpecularGrunge = 12,
  Gloss = 13,
  Glow = 14,
  GlowDirt = 15,
  GlowGrunge = 16,
  Norm = 17,
  Bump = 18,
  Reflect = 19,
  Shad = 20,
  Deriv = 21,
  Lev = 22,
  Adv = 23,
  LightCount = 24,  // the count itself, code "H"
  VertexStage = 25,
  FragmentStage = 26,
  Glsl = 27,
  Hlsl = 28,
  Cg = 29,
  GL = 30,
};

// The name code of each feature, indexed by Feature.
extern const std::array<std::string_view, feature_count> feature_codes;

// Target profile strings and, per profile, the highest level it allows for
// each feature (indices 21 to 30: the value itself).
extern const std::array<std::string_view, profile_count> profile_names;
extern const std::array<feature_set, profile_count> profile_caps;

// The name of a feature set: the code of every non-zero feature with its set
// digit and blend letter; "H" and the count at index 24 only with the flag.
std::string material_name_from_features(const feature_set& features, bool with_light_count);
// The same, appended to `out` (saves an allocation per name in hot loops).
void append_material_name(std::string& out, const feature_set& features, bool with_light_count);

std::string int_to_string(int value);
// True when `text` begins with `code` (never reads past either end).
bool starts_with(std::string_view text, std::string_view code);
// Removes `code` from the front of `text` when it is there.
bool consume_prefix(std::string_view& text, std::string_view code);

// Appends separator + define + "=1" when `code` can be consumed from `rest`,
// else "=0"; with `with_set`, also the layer's "_UV=" digit read from `rest`.
bool emit_feature_define(std::string& list, std::string_view separator, std::string_view& rest,
                         std::string_view code, std::string_view define, bool with_set);

// What the default parameters of a program definition depend on.
struct ProgramTraits {
  bool skinning = false;
  bool environment = false;
  bool diffuse_cruft = false;
  bool specular_cruft = false;
  bool dirt_normal = false;
  bool reflection = false;
  bool glow = false;
  bool spotlight = false;
  int light_count = 0;
  int shadow_light_count = 0;
};

// The preprocessor defines for a program name, joined by `separator` (";" for
// hlsl and glsl, " -D" for cg). A name without "H" where the light count
// belongs is reported on the standard error stream; the list is completed.
std::string defines_from_program_name(std::string_view name, std::string_view separator,
                                      ProgramTraits& traits);

}  // namespace Tavrel::ShaderGen
