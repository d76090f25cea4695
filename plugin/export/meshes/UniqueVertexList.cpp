/*
 * Keeps the vertices of an export in one list, where Add either gives back the index of an equal
 * vertex already held or appends the new one. Equality covers position, normal, colour and the
 * texture channels both vertices hold. An open-addressing table of indices into vertices_, with
 * each hash kept in hashes_, finds equals. Grow doubles the table and reinserts it through Insert
 * before distinct vertices would fill more than half its slots.
 */
#include "UniqueVertexList.h"

#include <cstring>

namespace Tavrel {

void ExportVertex::SetTexCoord(int channel, float u, float v, float w) {
    for (int i = 0; i < channelCount; ++i) {
        if (texCoords[static_cast<size_t>(i)].channel == channel) {
            texCoords[static_cast<size_t>(i)].uvw = {u, v, w};
            return;
        }
    }
    // A channel not yet held is appended; once kMaxChannels are held, a further channel is not
    // stored.
    if (channelCount < kMaxChannels) texCoords[static_cast<size_t>(channelCount++)] = {channel, {u, v, w}};
}

const std::array<float, 3>* ExportVertex::FindTexCoord(int channel) const {
    for (int i = 0; i < channelCount; ++i)
        if (texCoords[static_cast<size_t>(i)].channel == channel) return &texCoords[static_cast<size_t>(i)].uvw;
    return nullptr;
}

// Only the channels of a that b also holds are compared, so a channel missing from b does not make
// them differ.
bool operator==(const ExportVertex& a, const ExportVertex& b) {
    if (a.position != b.position || a.normal != b.normal || a.colour != b.colour) return false;
    for (int i = 0; i < a.channelCount; ++i) {
        const ExportVertex::TexCoord& own = a.texCoords[static_cast<size_t>(i)];
        const std::array<float, 3>* other = b.FindTexCoord(own.channel);
        if (other && *other != own.uvw) return false;
    }
    return true;
}

namespace {

// Equal floats give equal hashes: 0 and -0 are hashed alike.
inline std::size_t Mix(std::size_t seed, float value) {
    // The comparison is true for -0 as well, whose sign bit differs; writing 0.0f gives both the
    // same bits.
    if (value == 0.0f) value = 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::uint64_t h = (static_cast<std::uint64_t>(seed) ^ bits) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::size_t Hash(const ExportVertex& v) {
    std::size_t h = 0x2545F491u;
    for (float f : v.position) h = Mix(h, f);
    for (float f : v.normal) h = Mix(h, f);
    for (float f : v.colour) h = Mix(h, f);
    for (int i = 0; i < v.channelCount; ++i)
        for (float f : v.texCoords[static_cast<size_t>(i)].uvw) h = Mix(h, f);
    // Spread every bit over the low ones that pick the slot.
    std::uint64_t x = h;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
}

}  // namespace

UniqueVertexList::Added UniqueVertexList::Add(const ExportVertex& vertex, bool appendAlways) {
    const std::size_t hash = Hash(vertex);
    // The table holds distinct vertices only: an equal one appended anyway
    // stays out of it, so equal hashes never pile up.
    bool known = false;
    if (!slots_.empty()) {
        // The table size is always a power of two (64, then doubled), so the mask picks a slot:
        // with 64 slots, hash 0x1C5 lands in slot 5.
        const std::size_t mask = slots_.size() - 1;
        // Probing steps linearly and ends at an empty slot, which the half-full limit guarantees
        // exists.
        for (std::size_t slot = hash & mask; slots_[slot] != kEmpty; slot = (slot + 1) & mask) {
            const std::uint32_t index = slots_[slot];
            if (hashes_[index] == hash && vertices_[index] == vertex) {
                // With appendAlways the equal vertex still gets a fresh index, but the table keeps
                // pointing at the first one.
                if (!appendAlways) return {static_cast<int>(index), false};
                known = true;
                break;
            }
        }
    }
    const auto index = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back(vertex);
    hashes_.push_back(hash);
    if (!known) {
        // At most half full, so probes stay short.
        if ((++distinct_) * 2 > slots_.size()) Grow();
        Insert(index, hash);
    }
    return {static_cast<int>(index), true};
}

void UniqueVertexList::Grow() {
    // Swapping leaves the previous slots in old while slots_ becomes the empty, larger table;
    // reinsertion reuses hashes_ rather than hashing again.
    std::vector<std::uint32_t> old(slots_.empty() ? 64 : slots_.size() * 2, kEmpty);
    old.swap(slots_);
    for (std::uint32_t index : old)
        if (index != kEmpty) Insert(index, hashes_[index]);
}

void UniqueVertexList::Insert(std::uint32_t index, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = index;
}

}  // namespace Tavrel
