/*
 * Checks the shadergen writers through the files they leave in a fresh current directory for each
 * test. A feature set gives a material name, and generate_material_by_name writes the ".os" script
 * and the ".program" files there. write_material and generate_profile_program take a
 * program_registry that carries, across the calls of one run, which programs are written and for
 * which profiles. A later call then skips a program or adds a profile to its file. Messages go to
 * std::cerr and are read back through StreamCapture. Name parsing, texture units and unified
 * programs are checked on the strings they return.
 */
#include "material_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "program_writer.h"
#include "test_support.h"

namespace Tavrel::ShaderGen {
namespace {

namespace fs = std::filesystem;
using Testing::features;
using Testing::InTempDirectory;
using Testing::read_file;
using Testing::StreamCapture;
using Testing::write_file;

// Collects bare file names, not paths, of the direct entries only; a set makes the comparison
// independent of the order directory_iterator yields.
std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

struct GoldenCase {
  const char* golden;  // folder under golden/
  feature_set features;
};

// Lets gtest print a case as its golden folder name rather than as raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.golden; }

// Each instance runs in its own empty current directory, so files_in(dir()) sees only what this
// material wrote.
class GoldenMaterial : public InTempDirectory, public ::testing::WithParamInterface<GoldenCase> {};

// Each golden folder holds the expected ".os" file, a few of the ".program"
// files and files.txt, the names of every file the material writes.
TEST_P(GoldenMaterial, WritesTheScriptAndProgramsAsExpected) {
  const GoldenCase& c = GetParam();
  const fs::path golden = fs::path(SHADERGEN_GOLDEN_DIR) / c.golden;
  // The material is written under the name its own features give, so the script must be that name
  // plus ".os", as checked below.
  const std::string name = material_name_from_features(c.features, false);
  generate_material_by_name(name, c.features);

  std::set<std::string> expected_files;
  // files.txt holds one file name per line, and the written set must equal it exactly: an extra or
  // a missing file both fail.
  std::istringstream listing(read_file(golden / "files.txt"));
  for (std::string line; std::getline(listing, line);) expected_files.insert(line);
  const std::set<std::string> written = files_in(dir());
  EXPECT_EQ(written, expected_files);
  EXPECT_EQ(written.count(name + ".os"), 1u);

  // Only files with a golden copy are compared byte for byte; the others named in files.txt are
  // checked for presence alone. The bare name passed to read_file resolves in the temporary
  // current directory.
  for (const auto& entry : fs::directory_iterator(golden)) {
    const std::string file = entry.path().filename().string();
    if (file == "files.txt") continue;
    EXPECT_EQ(read_file(file), read_file(entry.path())) << file;
  }
  // Line ends are "\n" alone and indentation is made of tabs.
  for (const std::string& file : written) {
    const std::string text = read_file(file);
    EXPECT_EQ(text.find('\r'), std::string::npos) << file;
    // A newline followed by a space would be a line indented with spaces.
    EXPECT_EQ(text.find("\n "), std::string::npos) << file;
    EXPECT_EQ(text.back(), '\n') << file;
  }
}

// The last argument names each instantiation after its golden folder, so folder names must also be
// valid gtest test names.
INSTANTIATE_TEST_SUITE_P(
    Materials, GoldenMaterial,
    ::testing::Values(
        GoldenCase{"lights8", features({{Amb, 1}, {Occl, 1}, {Diffuse, 1}, {Spec, 1}, {LightCount, 8}})},
        GoldenCase{"lights1", features({{Amb, 1}, {Occl, 1}, {Diffuse, 1}, {Spec, 1}, {LightCount, 1}})},
        GoldenCase{"skinned",
                   features({{Skin, 1}, {Amb, 1}, {Occl, 1}, {Diffuse, 2}, {DiffuseDirt, 6}, {DiffuseGrunge, 9},
                             {DirtNormal, 2}, {Spec, 2}, {SpecularDirt, 10}, {Glow, 1}, {Norm, 1}, {Bump, 1},
                             {LightCount, 8}})}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.golden); });

class MaterialWriter : public InTempDirectory {};

TEST_F(MaterialWriter, ProgramsWrittenInARunAreNotWrittenAgain) {
  const feature_set first = features({{Amb, 1}, {Occl, 1}, {Diffuse, 1}, {Spec, 1}, {LightCount, 8}});
  feature_set second = first;
  // Adding Gloss changes the fragment program's name but leaves the vertex program H6VPhlsl the
  // same for both materials.
  second[Gloss] = 1;  // shares the vertex programs of the first material

  // One registry serves both calls, so after First it already lists H6VPhlsl; overwriting that
  // file with "kept" in between shows whether Second writes it again.
  program_registry registry;
  write_material("First", first, registry);
  write_file("H6VPhlsl.program", "kept\n");
  write_material("Second", second, registry);
  EXPECT_EQ(read_file("H6VPhlsl.program"), "kept\n");
  EXPECT_TRUE(fs::exists("AmbOcclDiffuseSpecGlossH6FPhlsl.program"));

  // A run of its own starts with an empty registry and writes it again.
  generate_material_by_name("Second", second);
  // rfind at position 0 matches only at the start, so the file must begin with the program's
  // header again instead of "kept".
  EXPECT_EQ(read_file("H6VPhlsl.program").rfind("vertex_program H6VPhlsl hlsl\n", 0), 0u);
}

TEST_F(MaterialWriter, ProgramRegisteredForItsProfileIsNeitherRewrittenNorExtended) {
  // The registry already holds vs_3_0 for this name, the profile these arguments ask for (as the
  // next test shows), so the call only returns the name: no write, no registry change, no message.
  program_registry registry{{"H6VPhlsl", "vs_3_0"}};
  write_file("H6VPhlsl.program", "\ttarget vs_3_0\n");
  StreamCapture errors(std::cerr);
  EXPECT_EQ(generate_profile_program(features({{VertexStage, 1}, {LightCount, 8}}), 8, registry), "H6VPhlsl");
  EXPECT_EQ(read_file("H6VPhlsl.program"), "\ttarget vs_3_0\n");
  EXPECT_EQ(registry.at("H6VPhlsl"), "vs_3_0");
  EXPECT_EQ(errors.text(), "");
}

TEST_F(MaterialWriter, AnotherProfileIsAddedToTheProgramFile) {
  // The registry lists another profile, so vs_3_0 is put before the old value on the first line
  // with a "profiles" or "target" keyword. The registry entry becomes both profiles joined by a
  // space, and the message repeats the whole new file plus a newline.
  program_registry registry{{"H6VPhlsl", "vs_2_x"}};
  write_file("H6VPhlsl.program", "x\n\tprofiles a\n\ttarget b\n");
  StreamCapture errors(std::cerr);
  generate_profile_program(features({{VertexStage, 1}}), 8, registry);
  EXPECT_EQ(read_file("H6VPhlsl.program"), "x\n\tprofiles vs_3_0 a\n\ttarget b\n");
  EXPECT_EQ(registry.at("H6VPhlsl"), "vs_2_x vs_3_0");
  EXPECT_EQ(errors.text(), "Located profile vs_3_0 in x\n\tprofiles vs_3_0 a\n\ttarget b\n\n");
}

TEST_F(MaterialWriter, AddingAProfile) {
  struct Case {
    const char* before;
    const char* after;
    const char* errors;
  } cases[] = {
      {"\ttarget ps_3_0\n\tprofiles x\n", "\ttarget ps_2_b ps_3_0\n\tprofiles x\n",
       "Located profile ps_2_b in \ttarget ps_2_b ps_3_0\n\tprofiles x\n\n"},
      {"\tprofiles x\n\ttarget ps_3_0\n", "\tprofiles ps_2_b x\n\ttarget ps_3_0\n",
       "Located profile ps_2_b in \tprofiles ps_2_b x\n\ttarget ps_3_0\n\n"},
      // Neither keyword: the file stays as it was.
      {"\tsource UeberShader.hlsl\n", "\tsource UeberShader.hlsl\n",
       "Error cannot locate profile in \tsource UeberShader.hlsl\n\n"},
      // The file's text goes out as text, never as a format.
      {"%s%n%d\n", "%s%n%d\n", "Error cannot locate profile in %s%n%d\n\n"},
  };
  // Each case rewrites P.program and captures a fresh error stream. With "ps_3_0" and 1 the
  // profile inserted is ps_2_b, placed before the existing list on whichever keyword line comes
  // first.
  for (const Case& c : cases) {
    write_file("P.program", c.before);
    StreamCapture errors(std::cerr);
    add_profile_to_program_file("P", "ps_3_0", 1);
    EXPECT_EQ(read_file("P.program"), c.after);
    EXPECT_EQ(errors.text(), c.errors);
  }
  // Already listed: the file is not touched.
  write_file("P.program", "\ttarget ps_3_0\n");
  add_profile_to_program_file("P", "ps_3_0 ps_2_b", 1);
  EXPECT_EQ(read_file("P.program"), "\ttarget ps_3_0\n");
}

TEST_F(MaterialWriter, FilesThatCannotBeOpenedAreReportedAndTheWriterGoesOn) {
  {
    StreamCapture errors(std::cerr);
    // A missing program file is reported and is not created by the attempt.
    add_profile_to_program_file("Missing", "ps_3_0", 1);
    EXPECT_EQ(errors.text(), "Error cannot read Missing.program\n");
    EXPECT_FALSE(fs::exists("Missing.program"));
  }
  // A directory where the script belongs: the script is reported, the
  // programs are still written.
  fs::create_directory("Blocked.os");
  // A directory at one program's name makes that write fail too, while H6VPcg.program from the
  // same run is still written as a regular file.
  fs::create_directory("H6VPhlsl.program");
  StreamCapture errors(std::cerr);
  generate_material_by_name("Blocked", features({{Amb, 1}, {Occl, 1}, {Diffuse, 1}, {Spec, 1}, {LightCount, 8}}));
  // find rather than equality, since the run may log other lines around these two.
  EXPECT_NE(errors.text().find("Error cannot write Blocked.os\n"), std::string::npos);
  EXPECT_NE(errors.text().find("Error cannot write H6VPhlsl.program\n"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file("H6VPcg.program"));
  // The failed script write leaves the blocking directory in place.
  EXPECT_TRUE(fs::is_directory("Blocked.os"));
}

TEST(ProgramNames, LanguageAndStageFromTheNameEnd) {
  struct Case {
    const char* name;
    const char* language;
    bool vertex;
  } cases[] = {
      {"AmbH6FPhlsl", "hlsl", false}, {"AmbH6FPcg", "cg", false},   {"AmbH6FPglsl", "glsl", false},
      {"AmbH4FPcgGL", "cg", false},   {"H6VPhlsl", "hlsl", true},    {"H6VPcg", "cg", true},
      {"H6VPglsl", "glsl", true},     {"H4VPcgGL", "cg", true},      {"SkinH1VPcg", "cg", true},
      // Too short for some or all of the places looked at.
      {"", "cg", false},              {"g", "cg", false},            {"VP", "cg", true},
      {"FP", "cg", false},            {"hlsl", "hlsl", false},       {"VPgl", "glsl", true},
  };
  // The short names check that a name too short for the places looked at falls back to cg and to a
  // fragment stage, unless it is "VP" itself, and reads nothing past either end.
  for (const Case& c : cases) {
    EXPECT_EQ(language_from_program_name(c.name), c.language) << c.name;
    EXPECT_EQ(is_vertex_program_name(c.name), c.vertex) << c.name;
  }
}

TEST(TextureUnits, FixedFunctionDiffuseDirtByMode) {
  // Each call builds a fixed-function pass for diffuse level 1 with the given DiffuseDirt level.
  // Level 1 gives a unit with colour_op alpha_blend, level 5 one without a colour_op, and levels 9
  // and 0 no DiffuseDirt unit at all.
  const auto units = [](int dirt) {
    return generate_texture_units(features({{Diffuse, 1}, {DiffuseDirt, dirt}}), PassKind::FixedFunction);
  };
  const std::string plain = units(1);
  EXPECT_NE(plain.find("\t\t\ttexture_unit DiffuseDirt\n\t\t\t{\n\t\t\t\ttexture whiteclear.png\n"
                       "\t\t\t\tcolour_op alpha_blend\n\t\t\t\ttex_coord_set 1\n\t\t\t}\n"),
            std::string::npos);
  const std::string multiply = units(5);
  EXPECT_NE(multiply.find("\t\t\ttexture_unit DiffuseDirt\n\t\t\t{\n\t\t\t\ttexture whiteclear.png\n"
                          "\t\t\t\ttex_coord_set 1\n\t\t\t}\n"),
            std::string::npos);
  EXPECT_EQ(units(9).find("DiffuseDirt"), std::string::npos);
  EXPECT_EQ(units(0).find("DiffuseDirt"), std::string::npos);
}

TEST(TextureUnits, NormalDirtIsWrittenOnce) {
  for (const feature_set& f : {features({{DirtNormal, 1}}), features({{DirtNormal, 1}, {DiffuseGrunge, 1}}),
                               features({{DirtNormal, 1}, {Env, 1}}),
                               features({{DirtNormal, 1}, {Env, 1}, {Glow, 1}, {Reflect, 1}})}) {
    const std::string units = generate_texture_units(f, PassKind::Shader);
    const auto first = units.find("NormalDirt");
    // NormalDirt may show up at most once in each set; it is missing exactly when both Glow and
    // Reflect are on, which only the last set has.
    const bool hidden_by_reflection = f[Glow] && f[Reflect];
    EXPECT_EQ(first == std::string::npos, hidden_by_reflection) << material_name_from_features(f, false);
    if (first != std::string::npos) {
      EXPECT_EQ(units.find("NormalDirt", first + 1), std::string::npos);
    }
  }
}

TEST_F(MaterialWriter, UnifiedProgramDelegatesPerProfileByLightCount) {
  struct Case {
    Feature stage;
    int lights;
    std::vector<std::string> delegates;
  } cases[] = {
      {FragmentStage, 8,
       {"AmbOcclDiffuseSpecH6FPhlsl", "AmbOcclDiffuseSpecH6FPcg", "AmbOcclDiffuseSpecH4FPhlsl",
        "AmbOcclDiffuseSpecH4FPcg", "AmbOcclDiffuseSpecH6FPglsl", "AmbOcclDiffuseSpecH4FPcgGL"}},
      {VertexStage, 8, {"H6VPhlsl", "H6VPcg", "H4VPhlsl", "H4VPcg", "H6VPglsl", "H4VPcgGL"}},
      {FragmentStage, 1,
       {"AmbOcclDiffuseSpecH6FPhlsl", "AmbOcclDiffuseSpecH6FPcg", "AmbOcclDiffuseSpecH4FPhlsl",
        "AmbOcclDiffuseSpecH4FPcg", "AmbOcclDiffuseSpecH6FPglsl", "AmbOcclDiffuseSpecH4FPcgGL",
        "AmbOcclDiffuseSpecH1FPhlsl"}},
      {VertexStage, 1, {"H6VPhlsl", "H6VPcg", "H4VPhlsl", "H4VPcg", "H6VPglsl", "H4VPcgGL", "H1VPhlsl", "H1VPcg"}},
  };
  // A fresh registry and map per case, so programs registered in one case cannot be skipped in the
  // next. With 8 lights there are six delegates; with 1 light the fragment program adds H1FPhlsl,
  // and the vertex program adds H1VPhlsl and H1VPcg.
  for (const Case& c : cases) {
    program_registry registry;
    feature_set pass = features({{Amb, 1}, {Occl, 1}, {Diffuse, 1}, {Spec, 1}, {LightCount, c.lights}, {c.stage, 1}});
    unified_program_map unified;
    std::string expected = std::string(c.stage == VertexStage ? "vertex_program " : "fragment_program ");
    const std::string name = generate_unified_program("M", pass, unified, registry);
    expected += name + " unified\n{";
    // Expected text: the header line, one tab-indented delegate line per program in the listed
    // order, then a closing brace.
    for (const std::string& d : c.delegates) expected += "\n\tdelegate " + d;
    expected += "\n}\n";
    // The unified name is "M", the feature part, "H" and the light count, then VP or FP; for
    // example, 1 light on the vertex stage gives MAmbOcclDiffuseSpecH1VP.
    EXPECT_EQ(name, std::string("MAmbOcclDiffuseSpecH") + std::to_string(c.lights) + (c.stage == VertexStage ? "VP" : "FP"));
    // at throws std::out_of_range when nothing was stored under the returned name, and gtest
    // reports that as a failure.
    EXPECT_EQ(unified.at(name), expected);
  }
}

}  // namespace
}  // namespace Tavrel::ShaderGen
