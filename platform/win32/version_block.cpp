/*
 * Serializes a VersionResource into the tree of length-prefixed nodes described in the header, and
 * finds a value in such a block by a backslash-separated path. BuildVersionBlock first builds an
 * in-memory Node tree: the root holds the fixed info and has a StringFileInfo child with one table
 * per language and code page, and a VarFileInfo child holding Translation. write then emits that
 * tree depth-first. FindVersionValue walks the raw bytes with readNode, which checks each header,
 * key and value against the enclosing node's end before the walk descends. Keys match without
 * regard to ASCII case.
 */
#include "version_block.h"

#include "module_resources.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Win32StandIn {
namespace {

// Three little-endian WORDs: total length, value length, type.
constexpr std::size_t kHeaderSize = 6;

struct Node {
    std::string key;
    bool text = false;
    std::vector<BYTE> value;
    std::vector<Node> children;
};

// Alignment is counted from the start of out, so it matches the block's own offsets only because
// BuildVersionBlock writes the root into an empty vector.
void pad(std::vector<BYTE>& out) {
    while (out.size() % 4) out.push_back(0);
}

// Little-endian, and only the low 16 bits of value are kept.
void putWord(std::vector<BYTE>& out, std::size_t at, std::size_t value) {
    out[at] = static_cast<BYTE>(value & 0xFF);
    out[at + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

WORD getWord(const BYTE* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

// The header is zeroed first, and the total length is filled in last because it covers the
// children. For example, key "Translation" (11 characters plus NUL) with a 4-byte value gives 6 +
// 12 = 18 bytes, padded to 20, plus 4 bytes of value, so its length is 24.
void write(const Node& node, std::vector<BYTE>& out) {
    std::size_t start = out.size();
    out.resize(start + kHeaderSize, 0);
    putWord(out, start + 2, node.value.size());
    putWord(out, start + 4, node.text ? 1 : 0);
    out.insert(out.end(), node.key.begin(), node.key.end());
    out.push_back(0);
    pad(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    pad(out);
    for (const Node& child : node.children) write(child, out);
    putWord(out, start, out.size() - start);
}

// A null text is stored as a lone NUL, so its value length is 1 and a lookup still finds it.
Node textNode(const char* key, const char* text) {
    Node node;
    node.key = key;
    node.text = true;
    std::string t = text ? text : "";
    node.value.assign(t.begin(), t.end());
    node.value.push_back(0);
    return node;
}

// For example, language 0x0409 and code page 0x04B0 give "040904B0": 8 hex digits plus the NUL fit
// the 9 bytes.
std::string tableKey(WORD language, WORD codePage) {
    char key[9];
    std::snprintf(key, sizeof key, "%04X%04X", language, codePage);
    return key;
}

// Only ASCII letters are folded, and keys of different lengths never match.
bool sameKey(const char* a, std::size_t aLength, const std::string& b) {
    if (aLength != b.size()) return false;
    for (std::size_t i = 0; i < aLength; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A node checked against the bytes it may use: [begin + offset, begin + limit).
struct NodeView {
    std::size_t offset = 0, end = 0;
    const char* key = nullptr;
    std::size_t keyLength = 0;
    std::size_t valueOffset = 0, valueLength = 0, childrenOffset = 0;
    bool text = false;
};

// Rounds up to a multiple of 4, for example 21 to 24.
std::size_t aligned(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Fails if the header, the declared length, the key's NUL or the value would pass limit. The NUL
// is searched for only up to the node's own end.
bool readNode(const BYTE* block, std::size_t offset, std::size_t limit, NodeView& node) {
    if (offset + kHeaderSize > limit) return false;
    std::size_t length = getWord(block + offset);
    if (length < kHeaderSize || offset + length > limit) return false;
    node.offset = offset;
    node.end = offset + length;
    node.valueLength = getWord(block + offset + 2);
    node.text = getWord(block + offset + 4) == 1;
    node.key = reinterpret_cast<const char*>(block + offset + kHeaderSize);
    const void* nul = std::memchr(node.key, 0, node.end - (offset + kHeaderSize));
    if (!nul) return false;
    node.keyLength = static_cast<std::size_t>(static_cast<const char*>(nul) - node.key);
    node.valueOffset = aligned(offset + kHeaderSize + node.keyLength + 1);
    if (node.valueOffset + node.valueLength > node.end) return false;
    // When a node has no children this can reach or pass end, and the caller's loop condition then
    // finds no child.
    node.childrenOffset = aligned(node.valueOffset + node.valueLength);
    return true;
}

}  // namespace

std::vector<BYTE> BuildVersionBlock(const VersionResource& resource) {
    Node root;
    root.key = "VS_VERSION_INFO";
    const BYTE* fixed = reinterpret_cast<const BYTE*>(&resource.fixed);
    root.value.assign(fixed, fixed + sizeof resource.fixed);

    Node strings;
    strings.key = "StringFileInfo";
    for (const VersionStringTable& table : resource.stringTables) {
        Node block;
        block.key = tableKey(table.language, table.codePage);
        for (const VersionValue& value : table.values) block.children.push_back(textNode(value.name, value.text));
        strings.children.push_back(block);
    }
    Node translation;
    translation.key = "Translation";
    for (const auto& [language, codePage] : resource.translations) {
        for (WORD w : {language, codePage}) {
            translation.value.push_back(static_cast<BYTE>(w & 0xFF));
            translation.value.push_back(static_cast<BYTE>(w >> 8));
        }
    }
    Node variables;
    variables.key = "VarFileInfo";
    variables.children.push_back(translation);
    root.children.push_back(strings);
    root.children.push_back(variables);

    std::vector<BYTE> out;
    write(root, out);
    return out;
}

// The root is read with its own length word as its limit, so an empty path, or one made only of
// "\", yields the root's value, the fixed info.
bool FindVersionValue(const BYTE* block, const char* path, VersionValueView& out) {
    if (!block || !path) return false;
    NodeView node;
    // The root declares the size of the whole block.
    if (!readNode(block, 0, getWord(block), node)) return false;

    std::string p = path;
    std::size_t pos = 0;
    while (pos < p.size()) {
        while (pos < p.size() && p[pos] == '\\') ++pos;
        if (pos >= p.size()) break;
        std::size_t next = p.find('\\', pos);
        if (next == std::string::npos) next = p.size();
        std::string name = p.substr(pos, next - pos);
        pos = next;

        bool found = false;
        NodeView child;
        // Siblings start at the aligned end of the previous one. A malformed sibling before the
        // match fails the whole lookup instead of being skipped.
        for (std::size_t at = node.childrenOffset; at < node.end; at = aligned(child.end)) {
            if (!readNode(block, at, node.end, child)) return false;
            if (sameKey(child.key, child.keyLength, name)) {
                found = true;
                break;
            }
        }
        if (!found) return false;
        node = child;
    }
    // Nodes with no value, such as StringFileInfo, are reported as not found.
    if (node.valueLength == 0) return false;
    out.data = block + node.valueOffset;
    out.length = static_cast<WORD>(node.valueLength);
    out.text = node.text;
    return true;
}

}  // namespace Win32StandIn
