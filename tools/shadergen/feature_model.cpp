/*
 * Turns shader feature sets into permutation names and reads a program name back into a
 * preprocessor define list. Naming appends the code of every non-zero level, with its set digit
 * and blend letter, in the fixed order of feature_codes. profile_caps is built once, during static
 * initialization, by transposing the per-feature capability table into one feature_set per
 * profile. defines_from_program_name walks the name with a NameReader in that same order and
 * consumes a code only when it comes next, so a code out of order stays at the front and can keep
 * later codes from matching. The same call also fills ProgramTraits for the caller.
 */
#include "feature_model.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Tavrel::ShaderGen {

// The order follows the Feature enum. "Dirt" and "Grunge" each occur three times, so only their
// position, and the fixed reading order in defines_from_program_name, tells them apart.
const std::array<std::string_view, feature_count> feature_codes = {
    "Skin", "Amb",  "Env",   "Occl",   "Sub",     "Diffuse", "Dirt", "Grunge", "Cruftmal", "Point", "Spec",
    "Dirt", "Grunge", "Gloss", "Glow", "Dirt",    "Grunge",  "Norm", "Bump",   "Reflect",  "Shad",  "Deriv",
    "Lev",  "Adv",  "H",     "VP",     "FP",      "glsl",    "hlsl", "cg",     "GL",
};

// Columns 0 to 7 are fragment profiles and 8 to 15 vertex profiles, as the FP and VP rows of the
// table show. "ps_2_0" occurs twice: column 2 has 1 in the hlsl row and column 5 has 1 in the cg
// row.
const std::array<std::string_view, profile_count> profile_names = {
    "ps_3_0", "ps_2_b", "ps_2_0", "ps_3_0 fp40unlimited", "ps_2_x fp40", "ps_2_0", "arbfp1", "glsl",
    "vs_3_0", "vs_2_0", "vs_2_0", "vs_3_0 vp40unlimited", "vs_2_0 vp40", "vs_2_0", "arbvp1", "glsl",
};

namespace {

using CapRow = std::array<std::int32_t, profile_count>;

// One row per feature, one column per profile: the table reads as it is kept.
constexpr std::array<CapRow, feature_count> caps_by_feature = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1},             // Skin
    {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},             // Amb
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},             // Env
    {4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0},             // Occl
    {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},             // Sub
    {4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0},             // Diffuse
    {11, 11, 7, 11, 11, 7, 11, 11, 0, 0, 0, 0, 0, 0, 0, 0},       // diffuse Dirt
    {11, 11, 0, 11, 11, 0, 11, 11, 0, 0, 0, 0, 0, 0, 0, 0},       // diffuse Grunge
    {8, 8, 0, 8, 8, 0, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0},             // Cruftmal
    {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},             // Point
    {4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0},             // Spec
    {11, 11, 7, 11, 11, 7, 11, 11, 0, 0, 0, 0, 0, 0, 0, 0},       // specular Dirt
    {11, 11, 0, 11, 11, 0, 11, 11, 0, 0, 0, 0, 0, 0, 0, 0},       // specular Grunge
    {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},             // Gloss
    {4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0},             // Glow
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},             // glow Dirt
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},             // glow Grunge
    {4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0},             // Norm
    {4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1},             // Bump
    {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},             // Reflect
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},             // Shad
    {1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},             // Deriv
    {1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},             // Lev
    {1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1},             // Adv
    {6, 4, 1, 6, 4, 1, 4, 6, 6, 4, 1, 6, 4, 1, 4, 6},             // H (light count)
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1},             // VP
    {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},             // FP
    {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1},             // glsl
    {1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0},             // hlsl
    {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0},             // cg
    {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},             // GL
}};

// The result starts value-initialized to zeros and every cell is copied, so profile_caps[a][i]
// equals caps_by_feature[i][a]. For example, profile_caps[2][DiffuseDirt] is 7: 7 % 4 = 3 allows
// up to set 2, and 7 / 4 = 1 allows multiply.
constexpr std::array<feature_set, profile_count> transpose(const std::array<CapRow, feature_count>& rows) {
  std::array<feature_set, profile_count> by_profile{};
  for (int i = 0; i < feature_count; ++i)
    for (int a = 0; a < profile_count; ++a) by_profile[a][i] = rows[i][a];
  return by_profile;
}

// The "USE_" that the texture-set define drops from a feature's define.
constexpr std::string_view define_prefix = "USE_";

}  // namespace

const std::array<feature_set, profile_count> profile_caps = transpose(caps_by_feature);

std::string int_to_string(int value) { return std::to_string(value); }

// LightCount is handled before the zero test, so with the flag a count of 0 still writes "H0";
// without the flag it writes nothing, whatever the level.
void append_material_name(std::string& out, const feature_set& features, bool with_light_count) {
  for (int i = 0; i < feature_count; ++i) {
    const int level = features[i];
    if (i == LightCount) {
      if (with_light_count) {
        out += 'H';
        out += int_to_string(level);
      }
      continue;
    }
    if (level == 0) continue;
    out += feature_codes[i];
    // Truncating division, as the levels are stored: remainder and quotient
    // of a negative level keep its sign and add no digit or letter.
    const int set = level % 4;
    const int mode = level / 4;
    // Set value 1 stands for set 0 and adds no digit, so Diffuse level 6 gives "Diffuse1M" (6 % 4
    // = 2, so digit 1; 6 / 4 = 1, so M) and level 1 gives plain "Diffuse".
    if (set > 1) out += int_to_string(set - 1);
    if (mode == 1) out += 'M';
    else if (mode == 2) out += 'O';
  }
}

std::string material_name_from_features(const feature_set& features, bool with_light_count) {
  std::string name;
  append_material_name(name, features, with_light_count);
  return name;
}

// substr clamps the length to the text's size, so a text shorter than the code compares unequal
// instead of throwing.
bool starts_with(std::string_view text, std::string_view code) {
  return text.substr(0, code.size()) == code;
}

// On a mismatch `text` is left unchanged, so callers can test several codes in turn.
bool consume_prefix(std::string_view& text, std::string_view code) {
  if (!starts_with(text, code)) return false;
  text.remove_prefix(code.size());
  return true;
}

// The define is written whether or not the code is present, so the list holds every define in a
// fixed order. The UV digit is read right after the code even when the code was absent. With ";",
// rest "Diffuse1Dirt" and set: ";USE_DIFFUSE=1;DIFFUSE_UV=1", leaving "Dirt".
bool emit_feature_define(std::string& list, std::string_view separator, std::string_view& rest,
                         std::string_view code, std::string_view define, bool with_set) {
  const bool present = consume_prefix(rest, code);
  list += separator;
  list += define;
  list += present ? "=1" : "=0";
  if (with_set) {
    list += separator;
    // std::min keeps substr in range for a define shorter than "USE_", giving an empty stem
    // instead of throwing.
    list += define.substr(std::min(define.size(), define_prefix.size()));
    list += "_UV=";
    if (!rest.empty() && rest.front() >= '0' && rest.front() <= '2') {
      list += rest.front();
      rest.remove_prefix(1);
    } else {
      list += '0';
    }
  }
  return present;
}

namespace {

// `list` refers to the caller's string and `rest` views the caller's name, so both must outlive
// the reader.
struct NameReader {
  std::string& list;
  std::string_view separator;
  std::string_view rest;

  bool emit(std::string_view define, std::string_view code, bool with_set = false) {
    return emit_feature_define(list, separator, rest, code, define, with_set);
  }
  bool consume(std::string_view code) { return consume_prefix(rest, code); }
  void append(std::string_view define) {
    list += separator;
    list += define;
  }

  // The blend mode of a present layer: layer is its define without "USE_".
  void blend_mode(std::string_view layer) {
    // The blend letter follows the set digit that emit has already consumed. No letter means
    // combineOver, matching mode 0 in the naming.
    list += separator;
    list += "COMBINE_";
    list += layer;
    if (consume("M")) list += "=combineMultiply";
    else if (consume("O")) list += "=combineOverlay";
    else list += "=combineOver";
  }
  // A layer with a blend mode, e.g. "USE_DIFFUSE_DIRT" with mode COMBINE_DIFFUSE_DIRT.
  bool blended_layer(std::string_view define, std::string_view code) {
    // A COMBINE_ define is written only for a present layer. The stem drops the "USE_" that every
    // caller's define begins with: "USE_DIFFUSE_DIRT" becomes COMBINE_DIFFUSE_DIRT.
    const bool present = emit(define, code, true);
    if (present) blend_mode(define.substr(define_prefix.size()));
    return present;
  }
};

}  // namespace

std::string defines_from_program_name(std::string_view name, std::string_view separator,
                                      ProgramTraits& traits) {
  std::string list;
  NameReader r{list, separator, name};
  // Reset so that no field keeps a value from an earlier call on the same traits.
  traits = ProgramTraits{};

  // A separator such as " -D" must also precede the first define, as in " -DDEBUG=0". With ";" the
  // list begins "DEBUG=0" without a leading separator.
  if (separator.find(';') == std::string_view::npos) list += separator;
  list += "DEBUG=0";

  traits.skinning = r.emit("USE_SKINNING", "Skin");
  if (traits.skinning) r.append("NUM_BONES=3");
  r.emit("USE_AMBIENT", "Amb");
  // Tested before emit consumes "Env", since emit reports only presence into the list.
  traits.environment = starts_with(r.rest, "Env");
  r.emit("USE_AMBIENT_ENVIRONMENT", "Env");
  r.emit("USE_AMBIENT_OCCLUSION", "Occl", true);
  r.emit("USE_SUBSURFACE", "Sub");
  r.emit("USE_DIFFUSE", "Diffuse", true);
  r.blended_layer("USE_DIFFUSE_DIRT", "Dirt");
  traits.diffuse_cruft = r.blended_layer("USE_DIFFUSE_CRUFT", "Grunge");
  traits.dirt_normal = r.emit("USE_DIRT_NORMAL", "Cruftmal", true);
  // The blend letter of Cruftmal is read only when it is present: "M" gives combineAdd, and no
  // letter gives combineAlpha.
  if (traits.dirt_normal) r.append(r.consume("M") ? "COMBINE_DIRT_NORMAL=combineAdd" : "COMBINE_DIRT_NORMAL=combineAlpha");

  // The shader's switch is for spot lights; the name carries point lights.
  traits.spotlight = !r.consume("Point");
  r.append(traits.spotlight ? "USE_SPOTLIGHT=1" : "USE_SPOTLIGHT=0");

  r.emit("USE_SPECULAR", "Spec", true);
  r.blended_layer("USE_SPECULAR_DIRT", "Dirt");
  traits.specular_cruft = r.blended_layer("USE_SPECULAR_CRUFT", "Grunge");
  r.emit("USE_GLOSSINESS", "Gloss");
  traits.glow = r.emit("USE_GLOW", "Glow", true);
  r.blended_layer("USE_GLOW_DIRT", "Dirt");
  r.blended_layer("USE_GLOW_CRUFT", "Grunge");
  r.emit("USE_NORMAL", "Norm", true);
  r.emit("USE_BUMP", "Bump", true);
  traits.reflection = r.emit("USE_REFLEECTION", "Reflect");
  const bool shadows = r.emit("USE_SHADOWS", "Shad");
  r.append("START_LIGHT=0");
  r.emit("DERIVATIVE_SUPPORT", "Deriv");
  r.emit("HAVE_LOD", "Lev");
  const bool advanced = r.emit("HAVE_TEN_TEXCOORD", "Adv");

  r.append("NUM_LIGHTS=");
  // A missing "H" is only reported. Reading goes on, and the next character, whatever it is,
  // becomes the count.
  if (!r.consume("H")) std::cerr << "SHADER " << r.rest << " does not start with " << "H";
  // The count is one character; a name that ends here has an empty count.
  const std::string count(r.rest.substr(0, 1));
  r.rest.remove_prefix(count.size());
  // std::atoi yields 0 for a non-digit or an empty count, so "H6VP" gives 6 but "HVP" gives 0 and
  // consumes the "V".
  traits.light_count = std::atoi(count.c_str());
  list += count;

  if (shadows) {
    r.append("NUM_SHADOW_LIGHTS=");
    list += count;
    // The NUM_SHADOW_LIGHTS define carries the full count string, while the trait is capped at 4
    // unless "Adv" was present. So "H6" without Adv writes 6 in the define and stores 4.
    traits.shadow_light_count = advanced ? traits.light_count : std::min(traits.light_count, 4);
  } else {
    r.append("NUM_SHADOW_LIGHTS=0");
    traits.shadow_light_count = 0;
  }
  r.append("MAX_LIGHTS=");
  list += count;

  if (r.consume("VP")) {
    r.append("USE_VERTEX_SHADER=1");
    r.append("main_vp=main");
    // The && short-circuits: "GL" is tried only after "cg" is consumed right after "VP", and
    // skinning is checked last, so "cg" and "GL" are consumed even for an unskinned program.
    if (r.consume("cg") && r.consume("GL") && traits.skinning) {
      r.append("BLENDINDICES=ATTR7");
      r.append("BLENDWEIGHT=ATTR1 -profileopts MaxLocalParams=144");
    }
  } else {
    r.append("USE_VERTEX_SHADER=0");
    r.append("main_fp=main");
  }
  // Only FP and glsl become defines here. Any hlsl, cg or GL code left in the name adds nothing to
  // the list.
  r.emit("USE_FRAGMENT_SHADER", "FP");
  r.emit("USE_GLSL", "glsl");
  return list;
}

}  // namespace Tavrel::ShaderGen
