/*
 * Compiles a material script with the engine's own material parser and collects the compiler
 * errors, material names and texture names. A listener records each error as text. The function
 * tears its managers down in a fixed order so that each call leaves no materials behind.
 */
#include "EngineReaders.h"

#include <OgreIteratorWrapper.h>
#include <OgreDataStream.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreScriptCompiler.h>
#include <OgreTextureManager.h>

#include <memory>

#include "ConversionEngine.h"

namespace Tavrel::Testing {

namespace {

class ErrorCollector : public Ogre::ScriptCompilerListener {
public:
    void handleError(Ogre::ScriptCompiler*, Ogre::uint32 code, const Ogre::String& file, int line,
                     const Ogre::String& msg) override {
        errors.push_back(Ogre::ScriptCompiler::formatErrorCode(code) + " in " + file + "(" + std::to_string(line) +
                         "): " + msg);
    }
    std::vector<std::string> errors;
};

}  // namespace

std::vector<std::string> CompileMaterialScript(const std::string& script, const std::string& logPath,
                                               std::vector<std::string>* materialNames,
                                               std::vector<std::string>* textureNames) {
    ConversionEngine engine(logPath, true);
    auto textures = std::make_unique<Ogre::DefaultTextureManager>();
    auto compiler = std::make_unique<Ogre::ScriptCompilerManager>();
    ErrorCollector collector;
    compiler->setListener(&collector);

    // The stream wraps the script's own bytes without copying or freeing them and is read-only;
    // its name "export.material" appears in error texts.
    Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream("export.material", const_cast<char*>(script.data()),
                                                          script.size(), false, true));
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    materials.parseScript(stream, "General");
    auto it = materials.getResourceIterator();
    while (it.hasMoreElements()) {
        auto material = Ogre::static_pointer_cast<Ogre::Material>(it.getNext());
        if (materialNames) materialNames->push_back(material->getName());
        // Without a texture list, the passes are not walked.
        if (!textureNames) continue;
        for (const Ogre::Technique* technique : material->getTechniques())
            for (const Ogre::Pass* pass : technique->getPasses())
                for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    textureNames->push_back(unit->getTextureName());
    }
    // All materials are removed, and the listener is detached before the compiler is destroyed, so
    // the next call starts with no materials and no stale listener.
    materials.removeAll();
    compiler->setListener(nullptr);
    compiler.reset();
    textures.reset();
    return collector.errors;
}

}  // namespace Tavrel::Testing
