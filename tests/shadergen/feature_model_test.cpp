/*
 * Checks the shader feature model in both directions. material_name_from_features turns a
 * feature_set into a material or program name. starts_with, consume_prefix and emit_feature_define
 * scan such a name. defines_from_program_name turns a program name into a separator-joined define
 * list and fills ProgramTraits. The tests are table-driven and compare exact names, whole parts of
 * the define lists, and traits field by field; a last test requires every pair of profiles to
 * differ in their capability rows.
 */
#include "feature_model.h"

#include <gtest/gtest.h>

#include <utility>

#include "test_support.h"

namespace Tavrel::ShaderGen {
namespace {

using Testing::features;
using Testing::StreamCapture;

// The feature set the program searches for.
const feature_set wanted_by_main = features({{Amb, 1}, {Occl, 1}, {Diffuse, 2}, {DiffuseDirt, 2}, {DiffuseGrunge, 7},
                                             {DirtNormal, 6}, {Glow, 1}, {Norm, 1}, {Bump, 1}, {LightCount, 8}});

// with_light_count adds the "H" part. Without it, LightCount leaves no trace in the name, as the
// "H8" and "" rows show.
struct NameCase {
  feature_set features;
  bool with_light_count;
  const char* name;
};

TEST(MaterialName, FromFeatureSets) {
  // An empty set names as "H0" with the light count and as "" without it.
  const NameCase cases[] = {
      {wanted_by_main, false, "AmbOcclDiffuse1Dirt1Grunge2MCruftmal1MGlowNormBump"},
      {wanted_by_main, true, "AmbOcclDiffuse1Dirt1Grunge2MCruftmal1MGlowNormBumpH8"},
      {features({{Diffuse, 1}}), false, "Diffuse"},
      {features({{Diffuse, 3}}), false, "Diffuse2"},
      {features({{DiffuseDirt, 6}}), false, "Dirt1M"},
      {features({{DiffuseDirt, 9}}), false, "DirtO"},
      // Set part 0 names as set 0: 4 like 5, 8 like 9.
      {features({{DiffuseDirt, 4}}), false, "DirtM"},
      {features({{DiffuseDirt, 5}}), false, "DirtM"},
      {features({{DiffuseDirt, 8}}), false, "DirtO"},
      {features({{DiffuseDirt, 12}}), false, "Dirt"},
      {features({{DiffuseDirt, 15}}), false, "Dirt2"},
      {features({{LightCount, 8}}), true, "H8"},
      {features({{LightCount, 8}}), false, ""},
      {features({}), true, "H0"},
      {features({}), false, ""},
      {features({{Skin, 1}, {LightCount, 4}, {VertexStage, 1}, {Cg, 1}, {GL, 1}}), true, "SkinH4VPcgGL"},
      {features({{SpecularDirt, 2}, {GlowGrunge, 1}, {Reflect, 1}}), false, "Dirt1GrungeReflect"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(material_name_from_features(c.features, c.with_light_count), c.name);
  }
}

TEST(NameScanning, PrefixesNeverReadPastTheText) {
  EXPECT_TRUE(starts_with("Diffuse", "Diff"));
  EXPECT_TRUE(starts_with("Diff", "Diff"));
  EXPECT_FALSE(starts_with("Dif", "Diff"));
  EXPECT_FALSE(starts_with("", "H"));
  // A match must be at offset 0; finding the text further in does not count.
  EXPECT_FALSE(starts_with("AmbDiff", "Diff"));  // found, but not at the front

  std::string_view rest = "Sk";
  // On failure rest is left untouched, and on success only the prefix is removed.
  EXPECT_FALSE(consume_prefix(rest, "Skin"));
  EXPECT_EQ(rest, "Sk");
  rest = "SkinAmb";
  EXPECT_TRUE(consume_prefix(rest, "Skin"));
  EXPECT_EQ(rest, "Amb");
}

// A digit after the code becomes the UV value, and it is read even when the code is absent
// ("1Spec"). "Diffuse3" shows that 3 is not taken: UV stays 0 and "3" is left in rest.
TEST(NameScanning, TextureSetDigitIsReadOnlyWhenThere) {
  struct Case {
    const char* rest;
    const char* list;
    const char* left;
  } cases[] = {
      {"Diffuse2Spec", ";USE_DIFFUSE=1;DIFFUSE_UV=2", "Spec"},
      {"Diffuse", ";USE_DIFFUSE=1;DIFFUSE_UV=0", ""},
      {"Diffuse3", ";USE_DIFFUSE=1;DIFFUSE_UV=0", "3"},
      {"1Spec", ";USE_DIFFUSE=0;DIFFUSE_UV=1", "Spec"},  // the digit is read whether or not the code was there
      {"", ";USE_DIFFUSE=0;DIFFUSE_UV=0", ""},
  };
  for (const Case& c : cases) {
    std::string list;
    std::string_view rest = c.rest;
    emit_feature_define(list, ";", rest, "Diffuse", "USE_DIFFUSE", true);
    EXPECT_EQ(list, c.list) << c.rest;
    EXPECT_EQ(rest, c.left) << c.rest;
  }
}

// Only a prefix, one substring and a suffix are checked, so a case can pin one region of a long
// list.
struct DefinesCase {
  const char* name;
  const char* separator;
  const char* prefix;      // the list begins with this
  const char* contains;    // and holds this
  const char* suffix;      // and ends with this
};

TEST(ProgramDefines, FromProgramNames) {
  const DefinesCase cases[] = {
      {"AmbDiffuseDirt1MH1FPhlsl", ";",
       "DEBUG=0;USE_SKINNING=0;USE_AMBIENT=1;USE_AMBIENT_ENVIRONMENT=0;USE_AMBIENT_OCCLUSION=0;AMBIENT_OCCLUSION_UV=0",
       ";USE_DIFFUSE_DIRT=1;DIFFUSE_DIRT_UV=1;COMBINE_DIFFUSE_DIRT=combineMultiply;USE_DIFFUSE_CRUFT=0;",
       ";NUM_LIGHTS=1;NUM_SHADOW_LIGHTS=0;MAX_LIGHTS=1;USE_VERTEX_SHADER=0;main_fp=main;USE_FRAGMENT_SHADER=1;USE_GLSL=0"},
      {"AmbDiffuseDirt1MH1FPhlsl", ";", "DEBUG=0;", ";USE_SPOTLIGHT=1;", "USE_GLSL=0"},
      {"SkinDiffuseH4VPcgGL", " -D", " -DDEBUG=0 -DUSE_SKINNING=1 -DNUM_BONES=3 -DUSE_AMBIENT=0",
       " -DUSE_VERTEX_SHADER=1 -Dmain_vp=main -DBLENDINDICES=ATTR7 -DBLENDWEIGHT=ATTR1 -profileopts MaxLocalParams=144 -DUSE_FRAGMENT_SHADER=0",
       " -DUSE_GLSL=0"},
      // Blend attributes only for skinned cg programs of the GL profile.
      {"DiffuseH4VPcgGL", " -D", " -DDEBUG=0 -DUSE_SKINNING=0 -DUSE_AMBIENT=0",
       " -Dmain_vp=main -DUSE_FRAGMENT_SHADER=0", " -DUSE_GLSL=0"},
      {"SkinH6VPglsl", ";", "DEBUG=0;USE_SKINNING=1;NUM_BONES=3;", ";main_vp=main;USE_FRAGMENT_SHADER=0;", "USE_GLSL=1"},
      {"DiffuseDirtOGrunge2DirtM", ";", "DEBUG=0;",
       ";USE_DIFFUSE_DIRT=1;DIFFUSE_DIRT_UV=0;COMBINE_DIFFUSE_DIRT=combineOverlay;USE_DIFFUSE_CRUFT=1;DIFFUSE_CRUFT_UV=2;"
       "COMBINE_DIFFUSE_CRUFT=combineOver;USE_DIRT_NORMAL=0;DIRT_NORMAL_UV=0;USE_SPOTLIGHT=1;USE_SPECULAR=0;SPECULAR_UV=0;"
       "USE_SPECULAR_DIRT=1;SPECULAR_DIRT_UV=0;COMBINE_SPECULAR_DIRT=combineMultiply;", ""},
      {"CruftmalMPointH1", ";", "DEBUG=0;",
       ";USE_DIRT_NORMAL=1;DIRT_NORMAL_UV=0;COMBINE_DIRT_NORMAL=combineAdd;USE_SPOTLIGHT=0;", ""},
      {"Cruftmal2H1", ";", "DEBUG=0;", ";USE_DIRT_NORMAL=1;DIRT_NORMAL_UV=2;COMBINE_DIRT_NORMAL=combineAlpha;USE_SPOTLIGHT=1;", ""},
      {"GlowDirtGrungeOReflectShadH6", ";", "DEBUG=0;",
       ";USE_GLOW=1;GLOW_UV=0;USE_GLOW_DIRT=1;GLOW_DIRT_UV=0;COMBINE_GLOW_DIRT=combineOver;USE_GLOW_CRUFT=1;GLOW_CRUFT_UV=0;"
       "COMBINE_GLOW_CRUFT=combineOverlay;USE_NORMAL=0;NORMAL_UV=0;USE_BUMP=0;BUMP_UV=0;USE_REFLEECTION=1;USE_SHADOWS=1;START_LIGHT=0;",
       ";NUM_LIGHTS=6;NUM_SHADOW_LIGHTS=6;MAX_LIGHTS=6;USE_VERTEX_SHADER=0;main_fp=main;USE_FRAGMENT_SHADER=0;USE_GLSL=0"},
  };
  for (const DefinesCase& c : cases) {
    ProgramTraits traits;
    const std::string list = defines_from_program_name(c.name, c.separator, traits);
    // rfind from position 0 finds the prefix only at the start, which makes this a starts-with
    // test.
    EXPECT_EQ(list.rfind(c.prefix, 0), 0u) << c.name << "\n" << list;
    EXPECT_NE(list.find(c.contains), std::string::npos) << c.name << "\n" << list;
    // The size check comes first so the unsigned subtraction cannot wrap when the list is shorter
    // than the suffix.
    EXPECT_TRUE(list.size() >= std::string_view(c.suffix).size() &&
                list.compare(list.size() - std::string_view(c.suffix).size(), std::string::npos, c.suffix) == 0)
        << c.name << "\n" << list;
  }
}

TEST(ProgramDefines, TraitsForTheDefaultParameters) {
  struct Case {
    const char* name;
    ProgramTraits expected;
  } cases[] = {
      {"AmbDiffuseDirt1MH1FPhlsl", {false, false, false, false, false, false, false, true, 1, 0}},
      {"SkinEnvH4VPhlsl", {true, true, false, false, false, false, false, true, 4, 0}},
      {"GrungeCruftmalPointDirtGrungeGlowReflectH4FP", {false, false, true, true, true, true, true, false, 4, 0}},
      // Without "Adv" no more than four lights cast shadows.
      {"ShadH6FPhlsl", {false, false, false, false, false, false, false, true, 6, 4}},
      {"ShadAdvH6FPhlsl", {false, false, false, false, false, false, false, true, 6, 6}},
      {"ShadH1FPhlsl", {false, false, false, false, false, false, false, true, 1, 1}},
  };
  for (const Case& c : cases) {
    ProgramTraits t;
    defines_from_program_name(c.name, ";", t);
    const ProgramTraits& e = c.expected;
    EXPECT_EQ(t.skinning, e.skinning) << c.name;
    EXPECT_EQ(t.environment, e.environment) << c.name;
    EXPECT_EQ(t.diffuse_cruft, e.diffuse_cruft) << c.name;
    EXPECT_EQ(t.specular_cruft, e.specular_cruft) << c.name;
    EXPECT_EQ(t.dirt_normal, e.dirt_normal) << c.name;
    EXPECT_EQ(t.reflection, e.reflection) << c.name;
    EXPECT_EQ(t.glow, e.glow) << c.name;
    EXPECT_EQ(t.spotlight, e.spotlight) << c.name;
    EXPECT_EQ(t.light_count, e.light_count) << c.name;
    EXPECT_EQ(t.shadow_light_count, e.shadow_light_count) << c.name;
  }
}

TEST(ProgramDefines, MissingLightCountIsReportedAndTheListCompleted) {
  // Captures the report so the exact message can be compared.
  StreamCapture errors(std::cerr);
  ProgramTraits traits;
  const std::string list = defines_from_program_name("Amb5FPhlsl", ";", traits);
  // After "Amb" the rest "5FPhlsl" lacks the H. The report names that rest, and parsing still
  // reads 5 as the light count.
  EXPECT_EQ(errors.text(), "SHADER 5FPhlsl does not start with H");
  EXPECT_NE(list.find(";NUM_LIGHTS=5;NUM_SHADOW_LIGHTS=0;MAX_LIGHTS=5;USE_VERTEX_SHADER=0;main_fp=main;USE_FRAGMENT_SHADER=1;"),
            std::string::npos);
  EXPECT_EQ(traits.light_count, 5);
}

TEST(ProgramDefines, NamesThatEndEarlyStayWithinTheText) {
  StreamCapture errors(std::cerr);
  for (const char* name : {"", "H", "Skin", "AmbDiffuse"}) {
    ProgramTraits traits;
    const std::string list = defines_from_program_name(name, ";", traits);
    // With no count in the name, NUM_LIGHTS and MAX_LIGHTS are left empty and light_count is 0.
    EXPECT_NE(list.find(";NUM_LIGHTS=;NUM_SHADOW_LIGHTS=0;MAX_LIGHTS=;"), std::string::npos) << name;
    EXPECT_EQ(traits.light_count, 0) << name;
  }
}

TEST(ProfileTables, EveryProfileNamesProgramsOfItsOwn) {
  for (int a = 0; a < profile_count; ++a) {
    for (int b = a + 1; b < profile_count; ++b) {
      bool same = true;
      // Only the capabilities from LightCount to GL inclusive are compared; two profiles must
      // differ in at least one of them.
      for (int i = LightCount; i <= GL; ++i) same = same && profile_caps[a][i] == profile_caps[b][i];
      EXPECT_FALSE(same) << profile_names[a] << " and " << profile_names[b];
    }
  }
}

}  // namespace
}  // namespace Tavrel::ShaderGen
