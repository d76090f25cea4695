/*
 * Turns a pass's feature set into program definitions. generate_unified_program builds one unified
 * vertex or fragment program per pass name, and its delegates are profile programs from
 * generate_profile_program. Each profile program is the pass masked to what its profile allows,
 * named from that masked set and written to "<name>.program". The registry records which profiles
 * each file already lists, so a later profile that gives the same name is inserted into the
 * existing file. program_definition_text reads the program kind, language and defines back from
 * the name alone.
 */
#include "program_writer.h"

#include <algorithm>
#include <iostream>

#include "output_files.h"

namespace Tavrel::ShaderGen {

namespace {

constexpr std::string_view program_extension = ".program";

// The layers whose blending needs derivatives to go with a bump map.
constexpr Feature bump_blended_layers[] = {DiffuseDirt, SpecularDirt, GlowDirt, DiffuseGrunge,
                                           SpecularGrunge, GlowGrunge, DirtNormal};

// True when any of the seven layers has a nonzero level.
bool any_blended_layer(const feature_set& pass) {
  return std::any_of(std::begin(bump_blended_layers), std::end(bump_blended_layers),
                     [&](Feature layer) { return pass[layer] != 0; });
}

// The pass's levels as far as the profile allows; indices 21 to 30 are the
// profile's own values, the light count its cap.
feature_set mask_by_profile(const feature_set& pass, int profile) {
  // Every field starts from the caps, and fields 0 to Shad take the lower of pass and cap: a pass
  // level of 3 under a cap of 1 becomes 1.
  const feature_set& caps = profile_caps[profile];
  feature_set masked = caps;
  for (int i = 0; i <= Shad; ++i) masked[i] = std::min(pass[i], caps[i]);
  const bool layers = any_blended_layer(pass);
  // These tests read the unmasked pass: Lev stays only with Reflect or Env, Adv only with shadows
  // and more than three lights, and Deriv only with a bump plus a layer; a profile without Deriv
  // loses the bump when layers are present.
  if (!pass[Reflect] && !pass[Env]) masked[Lev] = 0;
  if (!(pass[Shad] && pass[LightCount] > 3)) masked[Adv] = 0;
  if (!(pass[Bump] && layers)) masked[Deriv] = 0;
  if (layers && caps[Deriv] == 0) masked[Bump] = 0;
  return masked;
}

// Reads the pair of characters at `first` and `first` + 1 when both are in the name.
std::string_view pair_at(std::string_view name, std::ptrdiff_t first) {
  // Out-of-range positions give an empty view, which equals none of the pairs the callers compare
  // against.
  if (first < 0 || first + 2 > static_cast<std::ptrdiff_t>(name.size())) return {};
  return name.substr(static_cast<std::size_t>(first), 2);
}

}  // namespace

std::string_view language_from_program_name(std::string_view name) {
  const auto length = static_cast<std::ptrdiff_t>(name.size());
  // Pairs starting four, three and two characters from the end are tried in that order, and the
  // first known one wins; in a 10-character name, positions 6, 7 and 8 are tried.
  for (std::ptrdiff_t first : {length - 4, length - 3, length - 2}) {
    const std::string_view pair = pair_at(name, first);
    if (pair == "cg") return "cg";
    if (pair == "hl") return "hlsl";
    if (pair == "gl") return "glsl";
  }
  return "cg";
}

bool is_vertex_program_name(std::string_view name) {
  const auto length = static_cast<std::ptrdiff_t>(name.size());
  // The pairs are tried 6, 4, 2, 3 and then 5 characters from the end; the first VP or FP decides,
  // and a name with neither counts as a fragment program.
  for (std::ptrdiff_t first : {length - 6, length - 4, length - 2, length - 3, length - 5}) {
    const std::string_view pair = pair_at(name, first);
    if (pair == "VP") return true;
    if (pair == "FP") return false;
  }
  return false;
}

std::string generate_unified_program(const std::string& material_name, const feature_set& pass,
                                     unified_program_map& unified_programs, program_registry& registry) {
  std::string name = material_name;
  append_material_name(name, pass, true);
  // A name already in the map is returned without building the program or touching any profile
  // file.
  if (unified_programs.count(name) != 0) return name;

  const bool vertex = pass[VertexStage] != 0;
  const bool few_lights = pass[LightCount] <= 1;
  // The order of the delegates is the engine's order of preference.
  static constexpr int vertex_profiles[] = {8, 11, 9, 12, 15, 14, 10, 13};
  static constexpr int fragment_profiles[] = {0, 3, 1, 4, 7, 6, 2};
  // The last profiles of each list only hold programs with at most one light.
  const int* profiles = vertex ? vertex_profiles : fragment_profiles;
  // For example, a fragment program with 8 lights gets the first six fragment profiles, and a
  // vertex program with one light gets all eight vertex profiles.
  const int delegates = vertex ? (few_lights ? 8 : 6) : (few_lights ? 7 : 6);

  std::string text = (vertex ? "vertex_program " : "fragment_program ") + name + " unified\n{";
  for (int k = 0; k < delegates; ++k) {
    text += "\n\tdelegate ";
    // Each delegate call may write or rewrite a .program file as a side effect.
    text += generate_profile_program(pass, profiles[k], registry);
  }
  text += "\n}\n";
  unified_programs.emplace(name, std::move(text));
  return name;
}

std::string generate_profile_program(const feature_set& pass, int profile, program_registry& registry) {
  // Profiles whose masks give the same set share one file and one registry entry.
  const std::string name = material_name_from_features(mask_by_profile(pass, profile), true);
  const std::string_view profile_name = profile_names[profile];
  const auto entry = registry.find(name);
  // A new name writes the file; a known name without this profile has the profile inserted into
  // the file and appended, after a blank, to the registered list.
  if (entry == registry.end()) {
    write_text_file(name + std::string(program_extension), program_definition_text(name, profile_name));
    registry.emplace(name, std::string(profile_name));
  } else if (entry->second.find(profile_name) == std::string::npos) {
    add_profile_to_program_file(name, entry->second, profile);
    entry->second += ' ';
    entry->second += profile_name;
  }
  return name;
}

namespace {

void append_glsl_samplers(std::string& text, const ProgramTraits& t) {
  // Slot 3 holds the environment map; otherwise the cruft map when there is diffuse cruft or no
  // dirt normal; otherwise the dirt normal.
  text += "param_named ambientOcclusionMap int 0\n\t\tparam_named diffuseMap int 1\n\t\tparam_named diffuseDirtMap int 2\n\t\t";
  if (t.environment) text += "param_named diffuseEnvironmentMap int 3\n\t\t";
  else if (t.diffuse_cruft || !t.dirt_normal) text += "param_named diffuseCruftMap int 3\n\t\t";
  else text += "param_named dirtNormalMap int 3\n\t\t";
  text += "param_named bumpMap int 4\n\t\tparam_named normalMap int 5\n\t\tparam_named specularMap int 6\n\t\tparam_named specularDirtMap int 7\n\t\t";
  // The dirt normal moves to slot 8 or 9 when environment or diffuse cruft already holds slot 3.
  const bool dirt_normal_late = t.dirt_normal && (t.environment || t.diffuse_cruft);
  // Slot 8 takes glow when glow and reflection are both present, else specular cruft, else the
  // moved dirt normal, and may stay empty.
  if (t.glow && t.reflection) text += "param_named glowMap int 8\n\t\t";
  else if (t.specular_cruft) text += "param_named specularCruftMap int 8\n\t\t";
  else if (dirt_normal_late) text += "param_named dirtNormalMap int 8\n\t\t";
  // Slot 9 takes reflection, else glow, else the moved dirt normal when specular cruft took slot
  // 8.
  if (t.reflection) text += "param_named reflectionMap int 9\n\t\t";
  else if (t.glow) text += "param_named glowMap int 9\n\t\t";
  else if (t.specular_cruft && dirt_normal_late) text += "param_named dirtNormalMap int 9\n\t\t";

  const int shadows = t.shadow_light_count;
  // A single shadow map is a plain sampler at unit 10; more than one becomes an array.
  if (shadows == 1) {
    text += "param_named shadowMap int 10\n\t\t";
  } else if (shadows > 1) {
    // Units 10 to 15: at most six shadow maps.
    for (int k = 0; k < std::min(shadows, 6); ++k)
      text += "param_named shadowMap[" + int_to_string(k) + "] int " + int_to_string(10 + k) + "\n\t\t";
  }
}

void append_light_params(std::string& text, const ProgramTraits& t) {
  const int n = t.light_count;
  // Several lights use the array forms with the light count, one light binds light 0, and zero
  // lights add nothing.
  if (n > 1) {
    const std::string count = int_to_string(n) + "\n\t\t";
    text += "param_named_auto light_position light_position_array " + count;
    if (t.spotlight) {
      text += "param_named_auto spotlight_direction light_direction_array " + count;
      text += "param_named_auto light_spotlight_params spotlight_params_array " + count;
    }
    text += "param_named_auto light_attenuation light_attenuation_array " + count;
    text += "param_named_auto derived_light_specular_color light_specular_colour_power_scaled_array " + count;
    text += "param_named_auto derived_light_diffuse_color light_diffuse_colour_power_scaled_array " + count;
  } else if (n == 1) {
    text += "param_named_auto light_position light_position 0\n\t\t";
    if (t.spotlight) {
      text += "param_named_auto spotlight_direction light_direction 0\n\t\t";
      text += "param_named_auto light_spotlight_params spotlight_params 0\n\t\t";
    }
    text += "param_named_auto light_attenuation light_attenuation 0\n\t\t";
    text += "param_named_auto derived_light_specular_color light_specular_colour_power_scaled 0\n\t\t";
    text += "param_named_auto derived_light_diffuse_color light_diffuse_colour_power_scaled 0\n\t\t";
  }
}

}  // namespace

std::string program_definition_text(std::string_view name, std::string_view profile) {
  const bool vertex = is_vertex_program_name(name);
  const std::string_view language = language_from_program_name(name);

  std::string text = vertex ? "vertex_program " : "fragment_program ";
  text += name;
  text += ' ';
  text += language;
  text += "\n{\n\tsource UeberShader.hlsl\n";
  // This separator goes to defines_from_program_name: ";" for HLSL and GLSL preprocessor defines,
  // " -D" for Cg compile arguments.
  std::string_view separator = ";";
  if (language == "hlsl") {
    text += "\tentry_point main\n\ttarget ";
    text += profile;
    text += "\n\tpreprocessor_defines ";
  } else if (language == "cg") {
    text += "\tentry_point main\n\tprofiles ";
    text += profile;
    text += "\n\tcompile_arguments ";
    separator = " -D";
  } else {
    // Any other language gets no entry point or profile line.
    text += "\n\tpreprocessor_defines ";
  }
  ProgramTraits traits;
  // The traits read below come from this call, so it must stay ahead of them.
  text += defines_from_program_name(name, separator, traits);
  if (traits.skinning) text += "\n\tincludes_skeletal_animation true";
  text += "\n\tdefault_params\n\t{\n\t\t";

  // Only GLSL fragment programs bind their samplers to numbered units here.
  if (language == "glsl" && !vertex) append_glsl_samplers(text, traits);
  if (vertex) {
    text += traits.skinning ? "param_named_auto worldMatrix3x4Array world_matrix_array_3x4\n\t\tparam_named_auto worldViewProj viewproj_matrix\n\t\t"
                            : "param_named_auto worldMatrix world_matrix\n\t\tparam_named_auto worldViewProj worldviewproj_matrix\n\t\t";
  } else {
    // Programs with an environment get no ambient colour parameter.
    if (!traits.environment) text += "param_named_auto derived_ambient_color ambient_light_colour\n\t\t";
    append_light_params(text, traits);
  }
  // Every program, vertex or fragment, ends with the camera position.
  text += "param_named_auto eyePosition camera_position\n";
  text += "\t}\n}\n";
  return text;
}

void add_profile_to_program_file(const std::string& name, std::string_view registered_profiles, int profile) {
  const std::string_view profile_name = profile_names[profile];
  // The same check as in generate_profile_program, so a call with a profile already listed does
  // nothing.
  if (registered_profiles.find(profile_name) != std::string_view::npos) return;

  const std::string file_name = name + std::string(program_extension);
  // A file that cannot be read is left as it is: writing back would lose it.
  std::optional<std::string> text = read_text_file(file_name);
  if (!text) return;

  constexpr std::string_view keywords[] = {"target ", "profiles "};
  // Right after whichever keyword comes first in the text.
  std::size_t first = std::string::npos;
  std::size_t insert_at = std::string::npos;
  // A missing keyword gives npos, which never beats `first`; a definition with neither keyword,
  // such as GLSL, leaves insert_at at npos.
  for (std::string_view keyword : keywords) {
    const std::size_t found = text->find(keyword);
    if (found < first) {
      first = found;
      insert_at = found + keyword.size();
    }
  }
  if (insert_at == std::string::npos) {
    std::cerr << "Error cannot locate profile in " << *text << "\n";
  } else {
    // A line "target X" becomes "target P X" for profile P, so the new profile is listed first.
    text->insert(insert_at, std::string(profile_name) + " ");
    std::cerr << "Located profile " << profile_name << " in " << *text << "\n";
  }
  // The file is written back even when no keyword was found, in which case its text is unchanged.
  write_text_file(file_name, *text);
}

}  // namespace Tavrel::ShaderGen
