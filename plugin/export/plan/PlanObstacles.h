// What already stands on disk in the way of a plan's files, found before the
// first file is written: the plan's names may all differ and still meet
// there, where a folder or a device has a planned file's name, a file has
// the name of a folder the files go into, or a link makes two names one.
#pragma once

#include <optional>

#include "OutputPlan.h"
#include "path_helpers.h"
#include "strclass.h"

namespace Tavrel {

struct PlanObstacle {
    enum class Kind {
        NotAFile,       // a folder, device, pipe or socket stands at the file's name
        FileInFolders,  // a file stands where a folder of the file's path goes
        OneFileOnDisk,  // the file and `other` are one file on disk
    };
    Kind kind = Kind::NotAFile;
    const PlannedFile* file = nullptr;
    const PlannedFile* other = nullptr;                      // OneFileOnDisk: the earlier file
    PathIdentity::Kind standing = PathIdentity::Kind::File;  // NotAFile: what stands there
    CStr inTheWay;                                           // FileInFolders: the file's path
};

// The first obstacle, in plan order, to writing the plan's files: each file's
// folders, then what stands at its name, then whether an earlier file is the
// same entry of the same folder on disk, however the two paths reach it.
std::optional<PlanObstacle> FindObstacleOnDisk(const OutputPlan& plan);
// The refusal that names the obstacle, the planned file and what names it.
CStr RefusalOfObstacle(const PlanObstacle& obstacle);

// The first part of the folder's path, from the folder up, that is there,
// when it is not a folder; empty when it is a folder or nothing is there.
CStr FileInFolderPath(CStr folder);

}  // namespace Tavrel
