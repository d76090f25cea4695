/*
 * Counts an exported mesh's vertices. A text mesh is counted by its "<vertex>" tags. A binary mesh
 * gets its byte order from its header, then the mesh chunk's children are walked, adding each
 * geometry chunk's count and each non-shared submesh's own geometry count. Reads are
 * bounds-checked, and an unreadable header or mesh chunk gives 0.
 */
#include "mesh_vertices.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace SceneHost {
namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, which both counters turn into 0.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The engine's binary mesh: a header (its id and a version line), then
// chunks of a 16-bit id and a 32-bit size that counts the chunk's own six
// bytes. The mesh chunk holds a flag, then its geometry and submeshes.
constexpr std::uint16_t kHeader = 0x1000;
constexpr std::uint16_t kMesh = 0x3000;
constexpr std::uint16_t kSubmesh = 0x4000;
constexpr std::uint16_t kGeometry = 0x5000;
constexpr std::size_t kChunkHeader = 6;

class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

    // Reads the file's first id and so learns its byte order.
    bool Header() {
        if (bytes_.size() < 2) return false;
        // The first two bytes are read little-endian. Bytes 00 10 give 0x1000, kHeader itself, so
        // the file is little-endian; bytes 10 00 give 0x0010, kHeader byte-swapped, so it is
        // big-endian; anything else is no binary mesh.
        const auto first = static_cast<std::uint16_t>(Byte(0) | Byte(1) << 8);
        swapped_ = first != kHeader;
        if (swapped_ && first != (kHeader >> 8 | (kHeader & 0xFF) << 8)) return false;
        at_ = 2;
        return Line();
    }
    bool Line() {
        const std::size_t end = bytes_.find('\n', at_);
        if (end == std::string_view::npos) return false;
        at_ = end + 1;
        return true;
    }
    bool Skip(std::size_t count) {
        if (bytes_.size() - at_ < count) return false;
        at_ += count;
        return true;
    }
    bool U16(std::uint16_t& value) { return Number(2, value); }
    bool U32(std::uint32_t& value) { return Number(4, value); }
    bool Flag(bool& value) {
        if (at_ >= bytes_.size()) return false;
        value = bytes_[at_++] != 0;
        return true;
    }
    std::size_t At() const { return at_; }
    bool AtEnd() const { return at_ >= bytes_.size(); }
    void MoveTo(std::size_t at) { at_ = at; }

private:
    unsigned Byte(std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }
    template <typename T>
    bool Number(std::size_t size, T& value) {
        if (bytes_.size() - at_ < size) return false;
        std::uint64_t result = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // Unswapped, the last byte is shifted in first, so it ends up most significant
            // (little-endian); swapped, bytes are taken in file order (big-endian).
            const std::size_t byte = swapped_ ? at_ + i : at_ + size - 1 - i;
            result = result << 8 | Byte(byte);
        }
        value = static_cast<T>(result);
        at_ += size;
        return true;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool swapped_ = false;
};

// Reads a chunk's header; `end` is where the chunk ends.
bool Chunk(BinaryReader& in, std::uint16_t& id, std::size_t& end) {
    const std::size_t start = in.At();
    std::uint32_t size = 0;
    if (!in.U16(id) || !in.U32(size) || size < kChunkHeader) return false;
    // The size includes the six header bytes: a chunk at 40 with size 20 ends at 60 and holds 14
    // bytes of payload.
    end = start + size;
    return true;
}

// The vertex count of the geometry chunk the reader stands at, if it is one.
std::size_t GeometryVertices(BinaryReader& in) {
    std::uint16_t id = 0;
    std::size_t end = 0;
    std::uint32_t count = 0;
    if (!Chunk(in, id, end) || id != kGeometry || !in.U32(count)) return 0;
    return count;
}

std::size_t SubmeshVertices(BinaryReader& in) {
    bool shared = false, wide = false;
    std::uint32_t indices = 0;
    if (!in.Line() || !in.Flag(shared) || !in.U32(indices) || !in.Flag(wide) ||
        !in.Skip(std::size_t(indices) * (wide ? 4 : 2)))
        return 0;
    // A submesh that uses the shared geometry adds nothing, as those vertices are counted with the
    // shared geometry chunk.
    return shared ? 0 : GeometryVertices(in);
}

}  // namespace

std::size_t VerticesOfMeshText(const std::string& path) {
    const std::string text = ReadWhole(path);
    std::size_t count = 0;
    // Each search restarts one past the last match, so "<vertex><vertex>" counts 2.
    for (std::size_t at = text.find("<vertex>"); at != std::string::npos; at = text.find("<vertex>", at + 1)) ++count;
    return count;
}

std::size_t VerticesOfBinaryMesh(const std::string& path) {
    const std::string bytes = ReadWhole(path);
    BinaryReader in(bytes);
    std::uint16_t id = 0;
    std::size_t meshEnd = 0;
    bool skeletal = false;
    if (!in.Header() || !Chunk(in, id, meshEnd) || id != kMesh || !in.Flag(skeletal)) return 0;
    std::size_t vertices = 0;
    while (in.At() < meshEnd && !in.AtEnd()) {
        const std::size_t start = in.At();
        std::size_t end = 0;
        if (!Chunk(in, id, end) || end <= start) break;
        // The header was read only to learn id and end; the reader goes back so GeometryVertices
        // can read it itself.
        in.MoveTo(start);
        if (id == kGeometry) {
            vertices += GeometryVertices(in);
        } else if (id == kSubmesh) {
            in.MoveTo(start + kChunkHeader);
            vertices += SubmeshVertices(in);
        }
        // Each child is left at its declared end, whatever was read inside it.
        in.MoveTo(end);
    }
    return vertices;
}

}  // namespace SceneHost
