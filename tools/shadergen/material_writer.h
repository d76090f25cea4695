// The material script of one permutation: its unified programs, then the
// material with its seven techniques, written to "<name>.os".
#pragma once

#include <string>
#include <string_view>

#include "feature_model.h"
#include "permutation_search.h"
#include "program_writer.h"

namespace Tavrel::ShaderGen {

// Writes one material, with a registry of its own.
void generate_material_by_name(const std::string& name, const feature_set& features);
// Writes "<name>.os"; programs already in `registry` are not written again.
void write_material(const std::string& name, const feature_set& features, program_registry& registry);

std::string generate_technique(const std::string& material_name, std::string_view technique_name,
                               const feature_set& working, unified_program_map& unified_programs,
                               program_registry& registry, std::string_view scheme);
std::string generate_pass(const std::string& material_name, std::string_view pass_name, feature_set pass,
                          unified_program_map& unified_programs, program_registry& registry,
                          std::string_view iteration);
std::string generate_fixed_function_technique(std::string_view technique_name, const feature_set& working,
                                              std::string_view scheme);

enum class PassKind { Shader, FixedFunction };
std::string generate_texture_units(const feature_set& pass, PassKind kind);

}  // namespace Tavrel::ShaderGen
