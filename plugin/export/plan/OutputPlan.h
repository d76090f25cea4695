// Every file one export will write, each with what it is and what names it,
// made once the documents are built and before the first file is written, so
// that the files are checked as a whole: two of them on one name, as the
// host's file system compares names, would leave only one; a file on the
// name of a folder the export writes into, or past the host's path limit,
// cannot be written at all. The meshes' and skeletons' files come from the
// export's plan (ExportPlan.h), which leaves out a mesh or skeleton of its
// own whose files cannot be written.
#pragma once

#include <optional>
#include <vector>

#include "strclass.h"
#include "windef.h"

namespace Tavrel {

struct PlannedFile {
    CStr path;      // as the writer opens it
    UINT role = 0;  // string id of what the file is ("the scene document")
    CStr source;    // what names it ("the output name", "the meshName setting of \"Tower\"")
    // A mesh's files (text, binary and log) carry the mesh's name, a
    // skeleton's its skeleton's: each can be left out alone.
    CStr meshName;
    CStr skeletonName;
};

// A planned file that cannot be written beside the others: `other` is the
// file on its name, or null when the name is that of `folder`, a folder the
// export makes or writes into.
struct PlanCollision {
    const PlannedFile* file = nullptr;
    const PlannedFile* other = nullptr;
    CStr folder;
};

// A planned file whose full path is past the host's limit (a copy: the
// plan may leave it out).
struct OverlongFile {
    PlannedFile file;
    int length = 0;
};

class OutputPlan {
public:
    void Add(PlannedFile file) { files.push_back(std::move(file)); }
    const std::vector<PlannedFile>& Files() const { return files; }

    // The first file, in plan order, whose name a file before it has, or a
    // folder of `folders` or of the planned files' own folders has, as the
    // host compares names: whole paths, either separator, without regard to
    // case. Mesh files that several nodes write are planned once.
    std::optional<PlanCollision> FindCollision(const std::vector<CStr>& folders) const;
    // Every file whose full path is longer than the host takes, in plan order.
    std::vector<OverlongFile> OverlongFiles() const;

private:
    std::vector<PlannedFile> files;
};

// "the scene document \"out/x.scene\", named by the output name".
CStr DescribePlannedFile(const PlannedFile& file);
// What names a file: the output name; a scene setting; a node's setting, or
// the node's own name where it has no such setting.
CStr NamedByOutput();
CStr NamedBySceneSetting(const CStr& key);
CStr NamedByNode(const CStr& key, bool hasSetting, const CStr& node);

}  // namespace Tavrel
