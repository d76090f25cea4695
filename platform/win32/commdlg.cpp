/*
 * Stands in for the open-file, save-file and colour dialogs without showing any window. A file
 * call is checked, logged as a FileDialogRecord, then answered by the responder when one is set,
 * otherwise by the scripted user. On OK the chosen name is copied into the caller's buffer. The
 * responder and the log live in function-local statics that SetFileDialogResponder,
 * RecordedFileDialogs and ResetFileDialogs share with both file calls.
 */
#include "commdlg.h"

#include "scripted_user.h"

#include <cstring>

namespace Win32StandIn {

namespace {

FileDialogResponder& Responder() {
    static FileDialogResponder responder;
    return responder;
}

std::vector<FileDialogRecord>& Records() {
    static std::vector<FileDialogRecord> records;
    return records;
}

// A filter is pairs of texts, each ended by a terminator, the list by an
// empty text.
std::vector<std::string> SplitFilter(LPCSTR filter) {
    std::vector<std::string> parts;
    // A null filter gives an empty list; each step skips a text and its terminator, so
    // "Meshes\0*.mesh\0\0" gives {"Meshes", "*.mesh"}.
    for (const char* p = filter; p && *p; p += std::strlen(p) + 1) parts.emplace_back(p);
    return parts;
}

}  // namespace

// Moves the responder in; assigning an empty function makes runFileDialog fall back to the
// scripted user.
void SetFileDialogResponder(FileDialogResponder responder) { Responder() = std::move(responder); }

FileDialogResponder ChooseFile(std::string name) {
    // The name is captured by value, so the caller's string may go away after this returns.
    return [name](const FileDialogRecord&, std::string& chosen) {
        chosen = name;
        return true;
    };
}

const std::vector<FileDialogRecord>& RecordedFileDialogs() { return Records(); }

void ResetFileDialogs() {
    Responder() = nullptr;
    Records().clear();
}

}  // namespace Win32StandIn

namespace {

BOOL runFileDialog(LPOPENFILENAMEA ofn, bool save) {
    using namespace Win32StandIn;
    // Rejected calls return before anything is recorded, so they never show up in
    // RecordedFileDialogs.
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEA) || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
    FileDialogRecord record;
    record.owner = ofn->hwndOwner;
    record.instance = ofn->hInstance;
    record.filter = SplitFilter(ofn->lpstrFilter);
    record.filterIndex = ofn->nFilterIndex;
    // strnlen stops at nMaxFile, so a buffer with no terminator is not read past its stated size.
    record.initialName.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    record.maxFile = ofn->nMaxFile;
    record.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    record.flags = ofn->Flags;
    record.save = save;
    // Recorded before anyone answers, so cancelled dialogs appear in the log as well.
    Records().push_back(record);

    std::string chosen;
    const FileDialogResponder& responder = Responder();
    if (responder) {
        if (!responder(record, chosen)) return FALSE;
    } else {
        UserAction answer;
        if (!ScriptedUserActive() || !TakeDialogAnswer("file dialog", answer) ||
            answer.kind != UserAction::Kind::ChooseFile)
            return FALSE;
        chosen = answer.text;
    }
    // The name needs room for its terminator: with nMaxFile 10, a 9-character name fits and a
    // 10-character one gives FALSE with lpstrFile unchanged.
    if (chosen.size() + 1 > ofn->nMaxFile) return FALSE;
    std::memcpy(ofn->lpstrFile, chosen.c_str(), chosen.size() + 1);
    return TRUE;
}

}  // namespace

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return runFileDialog(ofn, true); }
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return runFileDialog(ofn, false); }

BOOL ChooseColorA(LPCHOOSECOLORA cc) {
    using namespace Win32StandIn;
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLORA)) return FALSE;
    UserAction answer;
    if (!ScriptedUserActive() || !TakeDialogAnswer("colour picker", answer) ||
        answer.kind != UserAction::Kind::PickColor)
        return FALSE;
    // rgbResult is written only on a pick; every FALSE path leaves it as it was.
    cc->rgbResult = answer.color;
    return TRUE;
}
