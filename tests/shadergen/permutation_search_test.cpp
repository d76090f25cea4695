/*
 * Checks the search for the material nearest to a wanted feature_set. feature_penalty scores one
 * feature and feature_distance sums those scores over a set. is_valid_combination rejects some
 * sets, and enumerate_permutations and add_permutation fill a name-ordered material_table from the
 * valid ones. find_closest_material picks the table entry with the lowest distance.
 * generate_all_materials writes a ".os" script per permutation into the current directory, each of
 * which must equal what generate_material_by_name writes for that one name.
 */
#include "permutation_search.h"

#include "material_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "test_support.h"

namespace Tavrel::ShaderGen {
namespace {

namespace fs = std::filesystem;

using Testing::features;
using Testing::StreamCapture;

TEST(FeaturePenalty, Table) {
  struct Case {
    int want, have, penalty;
  } cases[] = {
      {3, 0, 496}, {1, 0, 496}, {3, 2, 124}, {2, 3, 124}, {1, 3, 2}, {0, 5, 5},
      {3, 3, 0},   {0, 0, 0},   {1, 1, 0},   {7, 7, 0},   {6, 2, 124},
  };
  for (const Case& c : cases) EXPECT_EQ(feature_penalty(c.want, c.have), c.penalty) << c.want << " " << c.have;
}

TEST(FeatureDistance, SumsThePenaltiesOfEveryFeature) {
  const feature_set wanted = features({{Amb, 1}, {Diffuse, 2}, {Glow, 1}});
  EXPECT_EQ(feature_distance(wanted, wanted), 0);
  // Diffuse wanted at 2 but found at 3 costs 124, the missing Glow costs 496, and the unwanted
  // Spec at 2 costs 2.
  EXPECT_EQ(feature_distance(wanted, features({{Amb, 1}, {Diffuse, 3}, {Spec, 2}})), 124 + 496 + 2);
}

TEST(ValidCombination, Table) {
  struct Case {
    feature_set f;
    bool valid;
  } cases[] = {
      {features({}), true},
      {features({{DiffuseGrunge, 7}, {Env, 1}}), false},
      {features({{DiffuseGrunge, 7}}), true},
      {features({{SpecularGrunge, 1}, {DirtNormal, 1}, {Amb, 1}, {Env, 1}}), false},
      {features({{SpecularGrunge, 1}, {DirtNormal, 1}, {Amb, 1}, {DiffuseGrunge, 1}}), false},
      {features({{SpecularGrunge, 1}, {DirtNormal, 1}, {Amb, 1}}), true},
      {features({{SpecularGrunge, 1}, {DirtNormal, 1}, {Env, 1}}), true},
      {features({{Glow, 1}, {Reflect, 1}, {SpecularGrunge, 2}}), false},
      {features({{Glow, 1}, {Reflect, 1}, {DirtNormal, 1}, {Env, 1}}), false},
      {features({{Glow, 1}, {Reflect, 1}, {DirtNormal, 1}, {DiffuseGrunge, 1}}), false},
      {features({{Glow, 1}, {Reflect, 1}, {DirtNormal, 1}}), true},
      {features({{Glow, 1}, {SpecularGrunge, 2}}), true},
  };
  for (const Case& c : cases) {
    // feature_count is passed where the next test passes a feature to switch on.
    EXPECT_EQ(is_valid_combination(feature_count, c.f), c.valid) << material_name_from_features(c.f, false);
  }
}

TEST(ValidCombination, WithAFeatureSwitchedOnLeavesTheSetAsItWas) {
  const feature_set f = features({{DiffuseGrunge, 7}, {Glow, 1}, {SpecularGrunge, 2}});
  const feature_set before = f;
  EXPECT_FALSE(is_valid_combination(Env, f));
  EXPECT_FALSE(is_valid_combination(Reflect, f));
  EXPECT_TRUE(is_valid_combination(Gloss, f));
  EXPECT_EQ(f, before);
  // Switched on means level 1: a layer at level 7 is tested at 1.
  EXPECT_TRUE(is_valid_combination(DiffuseGrunge, features({{DiffuseGrunge, 0}})));
}

TEST(Enumeration, StoresEachValidNameOnceWithItsFirstSet) {
  program_registry registry;
  material_table table;
  enumerate_permutations(registry, table, false);
  ASSERT_FALSE(table.empty());
  EXPECT_TRUE(registry.empty());
  for (const auto& [name, f] : table) {
    EXPECT_TRUE(is_valid_combination(feature_count, f)) << name;
    EXPECT_EQ(material_name_from_features(f, false), name);
    // Every stored set has Spec equal to Diffuse, and Amb, Occl, LightCount at 8 and Reflect at 0
    // are fixed.
    EXPECT_EQ(f[Spec], f[Diffuse]) << name;
    EXPECT_EQ(f[Amb], 1);
    EXPECT_EQ(f[Occl], 1);
    EXPECT_EQ(f[LightCount], 8);
    EXPECT_EQ(f[Reflect], 0);
  }
  EXPECT_EQ(table.count("AmbOcclDiffuseSpec"), 1u);
  EXPECT_EQ(table.count("SkinAmbEnvOcclSubDiffuseSpec"), 1u);
  // Env with diffuse grunge is never stored.
  EXPECT_EQ(table.count("SkinAmbEnvOcclSubDiffuseGrungeSpec"), 0u);

  // A name seen again keeps its first set.
  feature_set again = table.at("AmbOcclDiffuseSpec");
  again[LightCount] = 3;
  // Re-adding a name with LightCount 3 must not replace the first set's 8.
  add_permutation(registry, table, again, false);
  EXPECT_EQ(table.at("AmbOcclDiffuseSpec")[LightCount], 8);
}

TEST(Enumeration, NamesAreInByteOrder) {
  material_table table{{"b", {}}, {"Z", {}}, {"a1", {}}, {"a", {}}, {"A", {}}, {"aB", {}}};
  std::string order;
  for (const auto& entry : table) order += entry.first + " ";
  // Byte order puts capitals before lower case, and '1' before 'B', so "a1" sorts ahead of "aB".
  EXPECT_EQ(order, "A Z a a1 aB b ");
}

TEST(ClosestMaterial, PerfectMatch) {
  StreamCapture out(std::cout);
  const feature_set wanted = features({{Amb, 1}, {Occl, 1}, {Diffuse, 1}, {Spec, 1}, {LightCount, 8}});
  std::string name;
  feature_set found{};
  // A distance of 0 returns the stored set itself and prints the perfect-match line.
  EXPECT_EQ(find_closest_material(wanted, name, found, false), 0);
  EXPECT_EQ(name, "AmbOcclDiffuseSpec");
  EXPECT_EQ(found, wanted);
  EXPECT_EQ(out.text(), "Perfect match AmbOcclDiffuseSpec\n");
}

TEST(ClosestMaterial, NearestByPenaltyFirstInNameOrder) {
  StreamCapture out(std::cout);
  const feature_set wanted = features({{Amb, 1}, {Occl, 1}, {Diffuse, 2}, {DiffuseDirt, 2}, {DiffuseGrunge, 7},
                                       {DirtNormal, 6}, {Glow, 1}, {Norm, 1}, {Bump, 1}, {LightCount, 8}});
  std::string name;
  feature_set found{};
  EXPECT_EQ(program_wanted_features(), wanted);
  // The best entry differs only in Spec, found at 2 where 0 was wanted, which costs 2. No line is
  // printed when the match is not perfect.
  EXPECT_EQ(find_closest_material(wanted, name, found, false), 2);
  EXPECT_EQ(name, "AmbOcclDiffuse1Dirt1Grunge2MCruftmal1MSpec1GlowNormBump");
  feature_set expected = wanted;
  expected[Spec] = 2;
  EXPECT_EQ(found, expected);
  EXPECT_EQ(out.text(), "");
}

// Writing every permutation takes about a minute and five gigabytes, so it
// runs in a child process that is stopped after a moment: what it wrote by
// then must be the scripts of enumerated permutations, each exactly what the
// writer of one material writes.
TEST(GenerateAllMaterials, WritesTheScriptOfEveryPermutationInTheCurrentDirectory) {
  Testing::InTempDirectory::Scope all;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGALRM stops the child after about a second, and _exit keeps the child from running the
    // test framework's exit handlers.
    alarm(1);
    generate_all_materials();
    _exit(0);
  }
  int status = 0;
  // The child's exit status is not checked; it is normally ended by the signal.
  waitpid(child, &status, 0);

  program_registry registry;
  material_table table;
  enumerate_permutations(registry, table, false);
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(all.dir()))
    if (entry.path().extension() == ".os") scripts.push_back(entry.path());
  ASSERT_GE(scripts.size(), 2u);
  // The newest script may have been cut off by the stop.
  std::sort(scripts.begin(), scripts.end(),
            [](const fs::path& a, const fs::path& b) { return fs::last_write_time(a) < fs::last_write_time(b); });
  // Sorting by write time puts the script the stop may have cut short last, where pop_back drops
  // it.
  scripts.pop_back();
  for (const fs::path& script : scripts) ASSERT_EQ(table.count(script.stem().string()), 1u) << script;

  const fs::path sample = scripts.front();
  // A second temporary directory holds the single rewritten script, so it cannot overwrite the
  // sample it is compared with.
  Testing::InTempDirectory::Scope one;
  const std::string name = sample.stem().string();
  generate_material_by_name(name, table.at(name));
  EXPECT_EQ(Testing::read_file(one.dir() / sample.filename()), Testing::read_file(sample));
}

}  // namespace
}  // namespace Tavrel::ShaderGen
