#pragma once

// The engine's own material compiler, run without a render system, as the
// reader of the material scripts the export writes.

#include <string>
#include <vector>

namespace Tavrel::Testing {

// The compiler's errors for `script`, one text per error; empty when the
// engine took the script without complaint. `materialNames` receives the
// names of the materials the engine now knows, `textureNames` the texture
// of every texture unit they have.
std::vector<std::string> CompileMaterialScript(const std::string& script, const std::string& logPath,
                                               std::vector<std::string>* materialNames = nullptr,
                                               std::vector<std::string>* textureNames = nullptr);

}  // namespace Tavrel::Testing
