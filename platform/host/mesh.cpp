/*
 * Map channels are stored in maps_ at index channel + NUM_HIDDENMAPS, and the vector grows only on
 * demand. FindMap and the read-only queries never grow it. Map and setMapSupport(true) do. A
 * channel counts as used only while it has vertices or faces, and turning support off empties it.
 */
#include "mesh.h"

namespace {
// Valid channels run from -2 to MAX_MESHMAPS - 1.
bool validChannel(int channel) { return channel >= -NUM_HIDDENMAPS && channel < MAX_MESHMAPS; }
size_t slot(int channel) { return static_cast<size_t>(channel + NUM_HIDDENMAPS); }
}  // namespace

const MeshMap* Mesh::FindMap(int channel) const {
    if (!validChannel(channel) || slot(channel) >= maps_.size()) return nullptr;
    return &maps_[slot(channel)];
}

bool Mesh::mapSupport(int channel) const {
    const MeshMap* map = FindMap(channel);
    return map && map->IsUsed();
}

void Mesh::setMapSupport(int channel, bool support) {
    if (!validChannel(channel)) return;
    if (support) Map(channel);
    else if (slot(channel) < maps_.size()) maps_[slot(channel)] = MeshMap();
}

MeshMap& Mesh::Map(int channel) {
    static MeshMap outside;  // for a channel out of range: a scratch map
    if (!validChannel(channel)) {
        // The shared scratch map is reset on every out-of-range call, so anything written to it is
        // discarded at the next such call.
        outside = MeshMap();
        return outside;
    }
    if (slot(channel) >= maps_.size()) maps_.resize(slot(channel) + 1);
    return maps_[slot(channel)];
}

int Mesh::getNumMaps() const {
    // The scan stops at channel 0, so the hidden channels never count. If channel 3 is the highest
    // in use, i - 1 is 5 and the result is 5 - 2 + 1 = 4.
    for (size_t i = maps_.size(); i > slot(0); --i)
        if (maps_[i - 1].IsUsed()) return static_cast<int>(i - 1) - NUM_HIDDENMAPS + 1;
    return 0;
}

int Mesh::getNumMapVerts(int channel) const {
    const MeshMap* map = FindMap(channel);
    return map ? map->getNumVerts() : 0;
}

UVVert* Mesh::mapVerts(int channel) {
    const MeshMap* map = FindMap(channel);
    // FindMap is checked first so that an unset channel returns null without growing maps_.
    return map && !map->tv.empty() ? Map(channel).tv.data() : nullptr;
}

TVFace* Mesh::mapFaces(int channel) {
    const MeshMap* map = FindMap(channel);
    return map && !map->tf.empty() ? Map(channel).tf.data() : nullptr;
}

Box3 Mesh::getBoundingBox(Matrix3* tm) const {
    Box3 box;
    for (const Point3& p : verts) box += tm ? p * *tm : p;
    return box;
}
