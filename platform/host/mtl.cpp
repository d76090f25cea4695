/*
 * Implements the standard material's fixed map slots and the multi/sub material's growable list.
 * It also saves and loads the base name as a chunk and builds track-view slot names. The material
 * and map pointers in slots are stored, not owned.
 */
#include "mtl.h"

#include "ioapi.h"

Texmap* StdMat::GetSubTexmap(int i) {
    return i >= 0 && i < STD_MAP_SLOTS ? maps_[static_cast<size_t>(i)] : nullptr;
}

void StdMat::SetSubTexmap(int i, Texmap* m) {
    if (i >= 0 && i < STD_MAP_SLOTS) maps_[static_cast<size_t>(i)] = m;
}

Mtl* MultiMtl::GetSubMtl(int i) { return i >= 0 && i < NumSubMtls() ? subs_[static_cast<size_t>(i)] : nullptr; }

void MultiMtl::SetSubMtl(int i, Mtl* m) {
    // Indices of 1000 or more are ignored. A smaller index past the end grows the list:
    // SetSubMtl(4, m) on an empty list makes five slots, with 0 to 3 null.
    if (i < 0 || i >= 1000) return;
    if (i >= NumSubMtls()) SetNumSubMtls(i + 1);
    subs_[static_cast<size_t>(i)] = m;
}

// Negative counts empty the list. New slots are null, and shrinking drops the pointers at the end.
void MultiMtl::SetNumSubMtls(int n) { subs_.resize(static_cast<size_t>(n < 0 ? 0 : n), nullptr); }

StdMat* NewDefaultStdMat() { return new StdMat; }
MultiMtl* NewDefaultMultiMtl() { return new MultiMtl; }
BitmapTex* NewDefaultBitmapTex() { return new BitmapTex; }

MtlBase& MtlBase::operator=(const MtlBase& from) {
    if (this != &from) name_ = from.name_;
    return *this;
}

IOResult MtlBase::Save(ISave* isave) {
    isave->BeginChunk(MTLBASE_NAME_CHUNK);
    IOResult res = isave->WriteCString(name_.data());
    isave->EndChunk();
    return res;
}

IOResult MtlBase::Load(ILoad* iload) {
    IOResult res = IO_OK;
    // Reads chunks until OpenChunk stops returning IO_OK. Chunks with other IDs are skipped by
    // CloseChunk.
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == MTLBASE_NAME_CHUNK) {
            char* text = nullptr;
            res = iload->ReadCStringChunk(&text);
            if (res == IO_OK) name_ = text;
        }
        iload->CloseChunk();
        if (res != IO_OK) return res;
    }
    // Running out of chunks (IO_END) is a normal finish.
    return res == IO_END ? IO_OK : res;
}

CStr ISubMap::GetSubTexmapTVName(int i) {
    CStr name = GetSubTexmapSlotName(i);
    CStr number;
    number.printf(" %d", i + 1);
    name += number;
    if (Texmap* map = GetSubTexmap(i)) {
        name += ": ";
        name += map->GetName();
    }
    return name;
}

void StdMat::Shade(ShadeContext& sc) {
    sc.out.c = diffuse;
    // An opacity of 0.75 gives a transparency of 0.25 in every channel.
    float t = 1.0f - opacity;
    sc.out.t = Color(t, t, t);
}
