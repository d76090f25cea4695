// The valid material permutations of the fixed scheme, and the one closest
// to a wanted feature set.
#pragma once

#include <map>
#include <string>

#include "feature_model.h"

namespace Tavrel::ShaderGen {

// Material name to its first feature set, in byte-wise name order.
using material_table = std::map<std::string, feature_set, std::less<>>;
// Per-profile program name to the profile strings written for it, blank-separated.
using program_registry = std::map<std::string, std::string, std::less<>>;

// Adds to `features` for the closest-match scan: a missing feature costs far
// more than a wrong level, a wrong set or mode more than a near level.
int feature_penalty(int want, int have);
int feature_distance(const feature_set& wanted, const feature_set& candidate);

// Whether the shader can hold the set: index 31 tests it as it is; an index
// from 0 to 30 tests it with that feature switched on. `features` is unchanged.
bool is_valid_combination(int index, const feature_set& features);

// Stores a copy of `features` under its name when it is valid and the name
// is new; in write mode the new material is written first.
void add_permutation(program_registry& registry, material_table& table, const feature_set& features, bool write);
// Visits every combination of the scheme (Amb, Occl and 8 lights fixed).
void enumerate_permutations(program_registry& registry, material_table& table, bool write);

// The permutation closest to `wanted`, its set and name through the out
// parameters; returns the distance. A wanted set that is itself a permutation
// prints "Perfect match <name>" on the standard output and is the result.
int find_closest_material(const feature_set& wanted, std::string& name, feature_set& features, bool write);

// The feature set the program searches for: Amb, Occl, Diffuse on set 1,
// diffuse Dirt on set 1, diffuse Grunge on set 2 multiplied, Cruftmal on set 1
// multiplied, Glow, Norm, Bump and 8 lights.
feature_set program_wanted_features();

// Writes the material script of every permutation, with their programs, into
// the current directory.
void generate_all_materials();

}  // namespace Tavrel::ShaderGen
