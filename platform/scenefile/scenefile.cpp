#include "scenefile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "document_builder.h"
#include "file_chars.h"
#include "file_text.h"
#include "native_path.h"
#include "mesh_arrays.h"
#include "pretty.h"
#include "reader.h"
#include "saved_file.h"
#include "windef.h"
#include "writer.h"

namespace scenefile {

namespace {
// The scene of a parsed document; false with the reader's message.
bool BuildScene(const json& document, const std::string& name, MeshArrays* arrays, std::unique_ptr<HostScene>& scene,
                std::string& error) {
    auto fresh = std::make_unique<HostScene>();
    try {
        Reader(name, *fresh, arrays).Read(document);
    } catch (const SceneFileError& e) {
        error = e.what();
        return false;
    } catch (const TakenArrayRejected&) {
        return false;
    }
    scene = std::move(fresh);
    return true;
}

// Where the parser gave up, as an editor shows it: "line 3, column 12 (byte
// 58)". The parser counts the bytes it read, so the byte at fault is the one
// before that count (past the end for a text cut short); columns count
// characters, not the bytes of their UTF-8 form.
std::string PlaceOf(std::string_view text, std::size_t bytesRead) {
    const std::size_t at = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
           std::to_string(bytesRead) + ")";
}

// The document as a whole tree: slower and larger, but the reader's messages
// name every fault.
bool ReadAsTree(std::string_view text, const std::string& name, std::unique_ptr<HostScene>& scene,
                std::string& error) {
    json document;
    ParseFailure failure;
    if (ParseDocument(text, document, failure)) return BuildScene(document, name, nullptr, scene, error);
    error = name + ": at " + PlaceOf(text, failure.byte) + ": expected " +
            (failure.numberTooLarge ? "a number within the range of a float, found " + failure.token
                                    : std::string("valid JSON"));
    return false;
}

// The document with its mesh arrays taken straight from the parser; false
// for a document with anything wrong or irregular.
template <class Source>
bool ReadWithMeshArrays(Source& source, const std::string& name, std::unique_ptr<HostScene>& scene) {
    json document;
    MeshArrays arrays;
    std::string unused;
    return ParseDocument(source, document, arrays) && BuildScene(document, name, &arrays, scene, unused);
}
}  // namespace

// Bad files are rare, so one is simply read a second time, as a tree, for
// its message.
bool ReadSceneText(std::string_view text, const std::string& name, std::unique_ptr<HostScene>& scene,
                   std::string& error) {
    return ReadWithMeshArrays(text, name, scene) || ReadAsTree(text, name, scene, error);
}

// A good file is parsed as it is read; a bad one is read again, whole, for
// the place of its fault. What can be read only once (a pipe) is read whole
// at once.
bool ReadSceneFile(const std::string& path, std::unique_ptr<HostScene>& scene, std::string& error) {
    std::error_code unknown;
    if (std::filesystem::is_directory(path, unknown)) {
        error = path + ": is a folder, not a scene file";
        return false;
    }
    const bool again = std::filesystem::is_regular_file(path, unknown);
    if (again) {
        FileChars chars;
        if (chars.Open(path) && ReadWithMeshArrays(chars, path, scene)) return true;
    }
    FileText file;
    if (file.Open(path))
        return again ? ReadAsTree(file.Text(), path, scene, error) : ReadSceneText(file.Text(), path, scene, error);
    error = path + ": cannot be opened for reading";
    return false;
}

bool LoadSceneFile(const std::string& path, Interface& host, std::string& error) {
    std::unique_ptr<HostScene> scene;
    if (!ReadSceneFile(path, scene, error)) return false;
    host.ReplaceScene(std::move(scene));
    host.SetCurFile(path);
    return true;
}

std::string SceneText(HostScene& scene) { return Pretty(Writer(scene).Write()); }

bool WriteSceneFile(const std::string& path, HostScene& scene, std::string& error) {
    // The host's limit counts the full path, the working folder too.
    const std::size_t length = Win32StandIn::FullNativePath(path.c_str()).size();
    if (length >= MAX_PATH) {
        error = path + ": its full path is " + std::to_string(length) +
                " characters long, and the host takes paths of at most " + std::to_string(MAX_PATH - 1) +
                " characters; nothing was saved";
        return false;
    }
    if (SaveFile(path, SceneText(scene))) return true;
    error = path + ": cannot be written; the file there is unchanged";
    return false;
}

}  // namespace scenefile
