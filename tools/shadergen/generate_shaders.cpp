// shadergen: prints the shader permutation closest to a fixed feature set.
#include <cstring>
#include <iostream>
#include <string>

#include "permutation_search.h"

namespace {

constexpr const char* usage =
    "Usage: shadergen [--help]\n"
    "\n"
    "Enumerates the valid permutations of the shader UeberShader.hlsl and prints\n"
    "the one closest to a fixed feature set (ambient, occlusion, diffuse with dirt,\n"
    "grunge and dirt normal layers, glow, normal and bump maps, 8 lights):\n"
    "  \"Perfect match <name>\" when that set is itself a permutation, then\n"
    "  \"Closest match is <distance> : <name>\".\n"
    "Writes no file. Exit code 0, or 2 for an unknown argument.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace Tavrel::ShaderGen;
  // Only the first argument is looked at: --help or -h prints the usage and exits 0, and anything
  // else exits 2, so the search below runs only when no argument is given.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << usage;
      return 0;
    }
    std::cerr << "shadergen: unknown argument '" << argv[i] << "' (see shadergen --help)\n";
    return 2;
  }

  std::string name;
  feature_set found{};
  // With write false the search writes no files; `found` receives the chosen feature set but is
  // not used afterwards.
  const int distance = find_closest_material(program_wanted_features(), name, found, false);
  std::cout << "Closest match is " << distance << " : " << name << "\n";
  return 0;
}
