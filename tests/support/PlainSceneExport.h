// A scene exporter for tests that only care what its export does: one
// extension, "scene", and empty texts for everything the host shows of it.
#pragma once

#include "impexp.h"

namespace testsupport {

class PlainSceneExport : public SceneExport {
public:
    int ExtCount() override { return 1; }
    const char* Ext(int) override { return "scene"; }
    const char* LongDesc() override { return ""; }
    const char* ShortDesc() override { return ""; }
    const char* AuthorName() override { return ""; }
    const char* CopyrightMessage() override { return ""; }
    const char* OtherMessage1() override { return ""; }
    const char* OtherMessage2() override { return ""; }
    unsigned int Version() override { return 100; }
    void ShowAbout(HWND) override {}
};

}  // namespace testsupport
