// Runs the built program as a user runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
  std::string output;  // standard output and, with `with_errors`, the error stream
  int exit_code;
};

ProgramRun run_shadergen(const std::string& arguments, bool with_errors = false) {
  const std::string command =
      std::string("'") + SHADERGEN_EXE + "'" + arguments + (with_errors ? " 2>&1" : "");
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", -1};
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ShadergenProgram, PrintsTheClosestMatchToItsFixedFeatureSet) {
  const ProgramRun run = run_shadergen("");
  EXPECT_EQ(run.output, "Closest match is 2 : AmbOcclDiffuse1Dirt1Grunge2MCruftmal1MSpec1GlowNormBump\n");
  EXPECT_EQ(run.exit_code, 0);
}

TEST(ShadergenProgram, HelpDescribesTheProgram) {
  const ProgramRun run = run_shadergen(" --help");
  EXPECT_EQ(run.output.rfind("Usage: shadergen [--help]\n", 0), 0u);
  EXPECT_EQ(run.exit_code, 0);
}

TEST(ShadergenProgram, UnknownArgumentIsAnError) {
  const ProgramRun run = run_shadergen(" --write", true);
  EXPECT_EQ(run.output, "shadergen: unknown argument '--write' (see shadergen --help)\n");
  EXPECT_EQ(run.exit_code, 2);
}

}  // namespace
