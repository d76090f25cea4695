#include "clip_notes.h"

#include "inode.h"
#include "modifier.h"
#include "notetrack.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

namespace SceneHost {
namespace {

void AddTexts(Animatable* owner, std::vector<std::string>& texts) {
    if (!owner) return;
    for (int i = 0; i < owner->NumNoteTracks(); ++i) {
        auto* track = dynamic_cast<DefNoteTrack*>(owner->GetNoteTrack(i));
        if (!track) continue;
        for (int k = 0; k < track->NumKeys(); ++k) texts.push_back(track->keys[k]->note.data());
    }
}

std::string Trimmed(const std::string& text) {
    const char* const blanks = " \t\r\n\f\v";
    const std::size_t begin = text.find_first_not_of(blanks);
    return begin == std::string::npos ? "" : text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The value of "animationName" in a note text, read as the settings lines
// are: trimmed key and value, the key in any case, the first line that has it.
std::string ClipName(const std::string& note) {
    std::istringstream lines(note);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || line.empty() || std::isspace(static_cast<unsigned char>(line[0]))) continue;
        if (SameNoCase(Trimmed(line.substr(0, equals)), "animationName")) return Trimmed(line.substr(equals + 1));
    }
    return "";
}

// What a note text sets, whatever the order of its lines and their blanks:
// the dialog writes a clip's settings back in an order of its own.
std::vector<std::pair<std::string, std::string>> Settings(const std::string& note) {
    std::vector<std::pair<std::string, std::string>> settings;
    std::istringstream lines(note);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        std::string key = Trimmed(line.substr(0, equals));
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::string value = equals == std::string::npos ? "" : Trimmed(line.substr(equals + 1));
        if (!key.empty() || !value.empty()) settings.emplace_back(key, value);
    }
    std::sort(settings.begin(), settings.end());
    return settings;
}

}  // namespace

std::vector<std::string> NoteTexts(INode* node) {
    std::vector<std::string> texts;
    if (!node) return texts;
    AddTexts(node, texts);
    for (Object* object = node->GetObjectRef(); object;) {
        AddTexts(object, texts);
        if (object->SuperClassID() != GEN_DERIVOB_CLASS_ID) break;
        auto* derived = static_cast<IDerivedObject*>(object);
        for (int i = 0; i < derived->NumModifiers(); ++i) AddTexts(derived->GetModifier(i), texts);
        object = derived->GetObjRef();
    }
    return texts;
}

std::vector<ChangedClip> ChangedClips(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<ChangedClip> changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < before.size() && Settings(before[i]) == Settings(after[i])) continue;
        // A key that holds no clip's settings (a clip's end key) is none.
        const std::string name = ClipName(after[i]);
        if (!name.empty()) changed.push_back({name, after[i]});
    }
    return changed;
}

}  // namespace SceneHost
