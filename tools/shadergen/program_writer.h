// The programs behind a material's passes: one unified program per pass and
// stage, delegating to one per-profile program for each target profile, each
// per-profile program written once per run into its own ".program" file.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "feature_model.h"
#include "permutation_search.h"

namespace Tavrel::ShaderGen {

// Unified program name to its definition text, for one material.
using unified_program_map = std::map<std::string, std::string, std::less<>>;

// Names (and, when new, defines) the unified program of the pass set `pass`;
// pass[VertexStage] or pass[FragmentStage] says which stage.
std::string generate_unified_program(const std::string& material_name, const feature_set& pass,
                                     unified_program_map& unified_programs, program_registry& registry);

// Names the program of `pass` masked by what `profile` allows, writing its
// ".program" file the first time and adding the profile to it afterwards.
std::string generate_profile_program(const feature_set& pass, int profile, program_registry& registry);

// The whole text of one ".program" file.
std::string program_definition_text(std::string_view name, std::string_view profile);

// "cg", "hlsl" or "glsl", read from the language codes at the name's end.
std::string_view language_from_program_name(std::string_view name);
bool is_vertex_program_name(std::string_view name);

// Adds the profile to the target or profiles line of an existing program file.
void add_profile_to_program_file(const std::string& name, std::string_view registered_profiles, int profile);

}  // namespace Tavrel::ShaderGen
