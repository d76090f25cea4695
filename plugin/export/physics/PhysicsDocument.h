// The physics document of a scene or a model. Only the OPAL type is ever
// saved; for any other type the document stays unused.
#pragma once

#include <tinyxml.h>

#include "strclass.h"

namespace Tavrel {

class PhysicsDocument : public TiXmlDocument {
public:
    // What Save did. A document that the export does not write is not a
    // failure.
    enum class SaveResult { NotWritten, Saved, Failed };

    // Sets the type and creates the root, once; later calls change nothing.
    void Initialize(int exportType);
    // The root's simulator element, made on first use; null unless OPAL.
    TiXmlElement* GetSimulatorInfo();
    // Whether the export writes this document at all.
    bool IsWritten() const;
    // Saves as `baseName` + ".physics.opal", kept as a file
    // (WithKeepableFileName), when the document is written.
    SaveResult Save(const CStr& baseName);
    // The file Save writes.
    static CStr FileNameFor(const CStr& baseName);

    TiXmlElement* root = nullptr;
    TiXmlElement* simulatorInfo = nullptr;
    int exportType = 0;
};

}  // namespace Tavrel
