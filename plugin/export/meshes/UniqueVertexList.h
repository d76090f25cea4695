// The vertices of one submesh, with equal vertices merged. Merging uses a hash
// of the exact vertex, so a submesh of N vertices costs in the order of N,
// and gives the indices that a search from the front of the list would give:
// the list never holds two equal vertices, so the one found is the only one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tavrel {

// One exported vertex. Positions are in the initial pose's axes, before the
// export scale; texture coordinates are kept per map channel.
struct ExportVertex {
    static constexpr int kMaxChannels = 8;

    struct TexCoord {
        int channel = 0;
        std::array<float, 3> uvw{};
    };

    std::array<float, 3> position{};
    std::array<float, 3> normal{};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    // The first `channelCount` entries, in the order the channels are written.
    std::array<TexCoord, kMaxChannels> texCoords{};
    int channelCount = 0;

    void SetTexCoord(int channel, float u, float v, float w);
    // The coordinates of `channel`, or none when the vertex lacks it.
    const std::array<float, 3>* FindTexCoord(int channel) const;
};

// Equal: position, normal and colour exactly equal, and for every channel the
// two vertices share, the three components exactly equal (floats compared as
// floats, so 0 equals -0 and a NaN equals nothing).
bool operator==(const ExportVertex& a, const ExportVertex& b);
inline bool operator!=(const ExportVertex& a, const ExportVertex& b) { return !(a == b); }

class UniqueVertexList {
public:
    struct Added {
        int index;
        bool appended;
    };

    // The vertex's index, and whether it was appended: always with
    // `appendAlways`, otherwise only when no equal vertex is in the list.
    // Every vertex of one list carries the same channels, as every vertex of
    // a submesh does; the hash relies on it.
    Added Add(const ExportVertex& vertex, bool appendAlways);

    // Room for `count` vertices, so a large submesh is not copied as it grows.
    void Reserve(std::size_t count) { vertices_.reserve(count); hashes_.reserve(count); }

    int Count() const { return static_cast<int>(vertices_.size()); }
    const ExportVertex& operator[](int i) const { return vertices_[static_cast<size_t>(i)]; }
    const std::vector<ExportVertex>& Vertices() const { return vertices_; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    void Grow();
    void Insert(std::uint32_t index, std::size_t hash);

    std::vector<ExportVertex> vertices_;
    std::vector<std::size_t> hashes_;    // hash of every listed vertex
    std::vector<std::uint32_t> slots_;   // open addressing: vertex index or kEmpty
    std::size_t distinct_ = 0;           // vertices in the table
};

}  // namespace Tavrel
