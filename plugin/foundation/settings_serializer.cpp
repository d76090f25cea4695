/*
 * Loads a settings record from a stored text and writes it back. A subclass supplies ReadValue and
 * WriteValues. LoadFromText splits the text into lines and offers every key and value of the
 * settings text to ReadValue. It then removes the lines the record claimed: from lines_ when there
 * is no block, or by keeping only the unclaimed ones in keptBlockLines_ when there is. SaveToText
 * writes the record's lines and then the kept lines, either inside the found block or in a new
 * block after the user's lines. SaveToText uses the state the last LoadFromText left behind.
 */
#include "settings_serializer.h"

#include <algorithm>
#include <set>
#include <string>

#include "keyed_values.h"
#include "settings_lines.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

bool SettingsBlock::Find(const CStr& found) {
    // Positions are reset first, so a failed search leaves start negative, which Replace treats as
    // no block; the text member keeps what an earlier successful search stored.
    start = innerStart = innerEnd = end = -1;
    inner = CStr();
    const std::string& haystack = found.str();
    const std::string& marker = Text::kSettingsMarker.str();
    const std::size_t first = haystack.find(marker);
    if (first == std::string::npos) return false;
    // The second marker is searched after the end of the first, so the two never overlap: in
    // "a--Tavrel--x--Tavrel--b" first is 1, innerStart 11, innerEnd 12, end 22 and inner "x".
    const std::size_t second = haystack.find(marker, first + marker.size());
    if (second == std::string::npos) return false;
    text = found;
    start = static_cast<int>(first);
    innerStart = static_cast<int>(first + marker.size());
    innerEnd = static_cast<int>(second);
    end = static_cast<int>(second + marker.size());
    inner = text.Substr(innerStart, innerEnd - innerStart);
    return true;
}

void SettingsBlock::Replace(const CStr& newInner, CStr& out) const {
    if (start < 0) {
        out = CStr();
        return;
    }
    // Both markers survive: the text up to innerStart ends with the first, and the text from
    // innerEnd begins with the second.
    out = text.Substr(0, innerStart) + newInner + text.Substr(innerEnd, text.Length() - innerEnd);
}

void ReplaceSettingsMarker(CStr& out, const CStr& text, const CStr& replacement) {
    const std::string& marker = Text::kSettingsMarker.str();
    std::string result;
    std::size_t from = 0;
    // Searching resumes after each match in the original text, so a replacement that itself holds
    // the marker is not replaced again.
    for (std::size_t at; (at = text.str().find(marker, from)) != std::string::npos; from = at + marker.size()) {
        result.append(text.str(), from, at - from);
        result += replacement.str();
    }
    result.append(text.str(), from, std::string::npos);
    out = CStr(result);
}

void AppendFirstsAsLines(const StringPairList& entries, CStr& out) {
    AppendFieldAsLines(entries, &StringPair::first, out);
}

void AppendSecondsAsLines(const StringPairList& entries, CStr& out) {
    AppendFieldAsLines(entries, &StringPair::second, out);
}

void AppendPairsAsLines(const StringPairList& entries, CStr& out) {
    for (const StringPair& entry : entries) AppendKeyValueLine(out, entry.first, entry.second, Text::kLineEnd);
}

void SettingsSerializer::LoadFromText(const CStr& text) {
    blockFound_ = block_.Find(text);
    const CStr& settingsText = blockFound_ ? block_.inner : text;
    // lines_ always holds the whole text; with a block, the line numbers given to ReadValue count
    // the inner text, which only settingsLines_ matches.
    lines_ = SplitLines(text);
    settingsLines_ = blockFound_ ? SplitLines(settingsText) : lines_;
    keptBlockLines_.clear();

    const KeyedValues values(settingsText);
    std::vector<int> used;
    std::set<CStr> readKeys;
    for (const KeyedValue& entry : values.entries)
        if (ReadValue(entry.key, entry.value, entry.line, used)) readKeys.insert(entry.lowerKey);

    // KeepUnreadBlockLines looks indexes up with binary_search, and the erase loop must see each
    // index once, so the list is sorted and deduplicated first.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    if (blockFound_) {
        KeepUnreadBlockLines(readKeys, used);
    } else {
        // Erasing from the highest index down keeps the lower indexes valid; without a block
        // settingsLines_ equals lines_, so the indexes name the same lines.
        for (auto index = used.rbegin(); index != used.rend(); ++index) EraseAt(*index, lines_);
        DropTrailingEmpty(lines_);
    }
    // SettingsLines() returns an empty list outside LoadFromText.
    settingsLines_.clear();
}

// Everything in the block that is not the record's is written back after the
// record's own lines, as it stood: settings the record does not read, and
// comments. Blank lines are only layout, and the lines of a key the record
// reads (a later duplicate, an older spelling) are the record's.
void SettingsSerializer::KeepUnreadBlockLines(const std::set<CStr>& readKeys, const std::vector<int>& usedLines) {
    for (int i = 0; i < static_cast<int>(settingsLines_.size()); ++i) {
        const CStr& line = settingsLines_[static_cast<std::size_t>(i)];
        // Without this skip, the empty line after the opening marker would be kept, and with the
        // line end Replace adds, the block would gain one more empty line on every save.
        if (Trimmed(line).isNull() || std::binary_search(usedLines.begin(), usedLines.end(), i)) continue;
        CStr key, value;
        int next = 0;
        // This catches lines of a read key that ReadValue did not list, such as a later duplicate;
        // key.toLower() has to agree with the lowering behind entry.lowerKey.
        if (ParseKeyValueLine(line, 0, next, key, value, false) && readKeys.count(key.toLower())) continue;
        keptBlockLines_.push_back(line);
    }
}

void SettingsSerializer::SaveToText(CStr& out) const {
    CStr values;
    WriteValues(values, Text::kLineEnd);
    for (const CStr& line : keptBlockLines_) values += line + Text::kLineEnd;

    if (blockFound_) {
        // The leading line end puts the first value on the line after the opening marker; every
        // written line ends in a line end, so the closing marker starts its own line.
        block_.Replace(Text::kLineEnd + values, out);
        return;
    }
    const CStr userLines = JoinStrings(lines_, Text::kLineEnd);
    // A marker left among the user's lines would pair with the new block's opening marker on the
    // next load, so every one is removed.
    ReplaceSettingsMarker(out, userLines, CStr());
    // Ends the last user line and leaves one blank line before the block; with no user lines the
    // block starts the text.
    if (!userLines.isNull()) out += "\r\n\r\n";
    if (writeMarkers_) out += Text::kSettingsMarker + Text::kLineEnd;
    out += values;
    // No line end follows the closing marker; with writeMarkers_ false the values are appended
    // bare, so a later load finds no block and reads them from the whole text.
    if (writeMarkers_) out += Text::kSettingsMarker;
}

}  // namespace Tavrel
