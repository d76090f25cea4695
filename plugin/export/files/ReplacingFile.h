// Writes a file of the export so that a failure never costs the file that was
// there: the bytes go to a new temporary file in the same folder, which
// replaces the target only once every byte reached it and it closed cleanly,
// keeping the earlier file's attributes and permissions. On any failure the
// temporary file is removed and the target is left as it was. Every file an
// export writes goes through here.
//
// A temporary file is named "~tavrel-PPPPPPPP-NNNN~" and the target's name,
// cut to fit the host's path limit (see temporary_names.h): the process id of
// the run that made it and a number that run counts up. Naming one never
// reads the folder's listing. A run that was killed leaves its temporary
// files behind; the next export that writes beside the same file removes
// those of runs that no longer run, once it is done (ExportWrites.h). Nothing
// else in the folder is ever touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "strclass.h"
#include "windef.h"

class TiXmlDocument;

namespace Tavrel {

class ReplacingFile {
public:
    explicit ReplacingFile(const CStr& target);
    // Removes the temporary file unless it replaced the target.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False from the first failure on; later writes do nothing.
    bool Write(std::string_view bytes);
    // Closes the temporary file and puts it in the target's place. False, with
    // the target untouched, when anything failed; the thread's last error is
    // then that of the first failure (also when tidying up failed after it).
    bool Commit();
    // Closes the temporary file and leaves it where it is, for a file that is
    // only read once more (a text that is converted but not kept) or that
    // waits for others before it takes its target's place (Commit): the
    // target is not touched until then, and the temporary file goes with
    // this writer. False, with the last error as Commit leaves it, when
    // anything failed.
    bool CloseUnreplaced();
    // The error of the first failure; ERROR_SUCCESS while there was none.
    DWORD Error() const { return error_; }
    // Where the bytes went while this writer holds them.
    const CStr& TemporaryPath() const { return temporary_; }

private:
    void Discard();
    // False, with the first failure's error as the thread's last error.
    bool Failed() const;

    CStr target_;
    CStr temporary_;  // empty unless this writer created it
    HANDLE file_;
    bool ok_ = false;
    DWORD error_ = 0;
};

// The whole of `bytes` as the new content of `target`; false, with the last
// error of the failure, when it could not be written.
bool ReplaceFileContents(const CStr& target, std::string_view bytes);

// The document as TinyXML prints it, through the same checked writer, and
// through no other folder. Texts and attribute values are first made fit for
// XML (see XmlText.h). False, with the last error of the failure, when it
// could not be written.
bool SaveXmlDocument(TiXmlDocument& document, const CStr& target);

// Deletes the temporary files beside `targets` that runs which have ended
// left behind, reading each of their folders' listing once.
void RemoveLeftoverTemporaries(const std::vector<std::string>& targets);

}  // namespace Tavrel
