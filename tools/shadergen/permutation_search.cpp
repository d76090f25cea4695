/*
 * Enumerates the feature sets of a fixed scheme, keeps the valid ones in a table keyed by material
 * name, and scans that table for the set closest to a wanted one by a summed per-feature penalty.
 * enumerate_permutations feeds each set to add_permutation, which filters with
 * is_valid_combination and ignores names already seen. In write mode each new material is written
 * as it is added, through one registry shared by the whole run. find_closest_material then looks
 * the wanted name up, or takes the candidate with the lowest distance.
 */
#include "permutation_search.h"

#include <cstdlib>
#include <iostream>

#include "material_writer.h"

namespace Tavrel::ShaderGen {

// Examples: want 7 and have 6 gives 124, want 0 and have 2 gives 2, want 1 and have 1 gives 0, and
// want 2 and have 0 gives 496.
int feature_penalty(int want, int have) {
  if (want != 0 && have == 0) return 496;
  if (want < 2 || want == have) return std::abs(want - have);
  return 124;
}

int feature_distance(const feature_set& wanted, const feature_set& candidate) {
  int distance = 0;
  for (int x = 0; x < feature_count; ++x) distance += feature_penalty(wanted[x], candidate[x]);
  return distance;
}

bool is_valid_combination(int index, const feature_set& features) {
  feature_set f = features;
  // An index outside 0 to feature_count - 1 leaves the copy as it is, so feature_count tests the
  // set unchanged.
  if (index >= 0 && index < feature_count) f[index] = 1;
  // Combinations that exceed what the shader's sampler slots can hold.
  if (f[DiffuseGrunge] && f[Env]) return false;
  if (f[SpecularGrunge] && f[DirtNormal] && f[Amb] && (f[Env] || f[DiffuseGrunge])) return false;
  if (f[Glow] && f[Reflect] && (f[SpecularGrunge] || (f[DirtNormal] && (f[Env] || f[DiffuseGrunge])))) return false;
  return true;
}

namespace {

// Layer levels of the dirt and grunge loops: every set and mode, no "set 0"
// aliases (4 names as 5, 8 as 9).
constexpr int layer_levels[] = {0, 1, 2, 3, 5, 6, 7, 9, 10, 11};

// `name` is a scratch buffer reused across the whole enumeration.
void add_permutation(program_registry& registry, material_table& table, const feature_set& features, bool write,
                     std::string& name) {
  if (!is_valid_combination(feature_count, features)) return;
  name.clear();
  append_material_name(name, features, false);
  // A name already in the table keeps its first feature set and is neither stored nor written
  // again.
  if (table.find(name) != table.end()) return;
  // The write comes before the insert; a failed file write is only reported, and the material is
  // still recorded.
  if (write) write_material(name, features, registry);
  table.emplace(name, features);
}

}  // namespace

void add_permutation(program_registry& registry, material_table& table, const feature_set& features, bool write) {
  std::string name;
  add_permutation(registry, table, features, write, name);
}

void enumerate_permutations(program_registry& registry, material_table& table, bool write) {
  feature_set f{};
  f[Amb] = 1;
  f[Occl] = 1;
  f[LightCount] = 8;
  std::string name;
  // Each loop sets only its own fields and inner loops overwrite theirs, so f is never reset.
  // There are 282,240 visits in all, and some repeat a set, for example h = 1 with g = 0 gives
  // SpecularGrunge 0 a second time.
  for (int i = 0; i <= 3; ++i) {
    f[Glow] = i;
    for (int j = 1; j <= 3; ++j) {
      f[Diffuse] = f[Spec] = j;
      for (int k = 0; k <= 3; ++k) {
        f[Norm] = k;
        for (int l = 0; l <= (k == 0 ? 0 : 1); ++l) {
          // Bump is either off or at the normal map's level; with Norm 0 only the off case runs.
          f[Bump] = l == 1 ? k : 0;
          for (int m : layer_levels) {
            f[DiffuseDirt] = m;
            for (int n = 0; n <= 1; ++n) {
              f[SpecularDirt] = n == 1 ? m : 0;
              for (int o = 0; o <= 1; ++o) {
                for (int e = 0; e <= (m < 4 ? 1 : 0); ++e) {
                  // m % 4 is kept and 4 is added only when m is below 4: m = 2 with e = 1 gives 6,
                  // while m = 6 can only give 2.
                  f[DirtNormal] = o == 1 ? (m % 4) + 4 * e : 0;
                  for (int g : layer_levels) {
                    f[DiffuseGrunge] = g;
                    for (int h = 0; h <= 1; ++h) {
                      f[SpecularGrunge] = h == 1 ? g : 0;
                      for (int s = 0; s <= 2; ++s) {
                        f[Skin] = s != 0 ? 1 : 0;
                        // s = 0 is plain, s = 1 sets Skin only, and s = 2 sets Skin with Env and
                        // Sub.
                        f[Env] = f[Sub] = s == 2 ? 1 : 0;
                        f[Reflect] = 0;
                        add_permutation(registry, table, f, write, name);
                      }
                    }
                  }
                }
              }
            }
          }
        }
      }
    }
  }
}

int find_closest_material(const feature_set& wanted, std::string& name, feature_set& features, bool write) {
  program_registry registry;
  material_table table;
  // The first smaller distance replaces this large start value; with an empty table it is returned
  // unchanged, along with the wanted set's own name.
  int best = 0x40000000;
  enumerate_permutations(registry, table, write);

  std::string result_name = material_name_from_features(wanted, false);
  feature_set result = wanted;
  // On a perfect match the result is the wanted set itself, not the copy stored in the table, and
  // the distance is 0.
  if (table.count(result_name) != 0) {
    std::cout << "Perfect match " << result_name << "\n";
    best = 0;
  } else {
    // Strictly smaller: of equal distances the first in name order stays.
    for (const auto& [candidate_name, candidate] : table) {
      const int distance = feature_distance(wanted, candidate);
      if (distance < best) {
        best = distance;
        result_name = candidate_name;
        result = candidate;
      }
    }
  }
  // In write mode the chosen material is written here too, after the enumeration has already
  // written the table's entries.
  if (write) write_material(result_name, result, registry);
  features = result;
  name = result_name;
  return best;
}

// Spec stays 0 here, while every enumerated set has Spec equal to Diffuse (1 to 3), so a candidate
// with Spec 2 adds 2 to the distance.
feature_set program_wanted_features() {
  feature_set wanted{};
  wanted[Amb] = 1;
  wanted[Occl] = 1;
  wanted[Diffuse] = 2;
  wanted[DiffuseDirt] = 2;
  wanted[DiffuseGrunge] = 7;
  wanted[DirtNormal] = 6;
  wanted[Glow] = 1;
  wanted[Norm] = 1;
  wanted[Bump] = 1;
  wanted[LightCount] = 8;
  return wanted;
}

void generate_all_materials() {
  program_registry registry;
  material_table table;
  // The table serves only as the duplicate check during enumeration; nothing is searched.
  enumerate_permutations(registry, table, true);
}

}  // namespace Tavrel::ShaderGen
