/*
 * Writes and reads the chunk layout of the family's objects. Each save function opens one chunk
 * per item and returns the first failing result. Loaders run ForEachChunk, which hands each chunk
 * id to a switch; ids the switch does not know go to an optional ExtraChunkReader from the caller.
 */
#include "MaterialChunks.h"

#include <cstring>

namespace Tavrel {

IOResult WriteValueChunk(ISave* isave, USHORT id, const void* value) {
    ULONG written = 0;
    isave->BeginChunk(id);
    // Exactly four bytes are written, so value must point at a 32-bit object such as a DWORD.
    IOResult res = isave->Write(value, 4, &written);
    isave->EndChunk();
    return res;
}

IOResult WriteTextChunk(ISave* isave, USHORT id, const char* text) {
    isave->BeginChunk(id);
    IOResult res = isave->WriteCString(text);
    isave->EndChunk();
    return res;
}

IOResult SaveBaseChunks(ISave* isave, MtlBase& object, DWORD flags) {
    isave->BeginChunk(kBaseDataChunk);
    IOResult res = object.MtlBase::Save(isave);
    isave->EndChunk();
    if (res != IO_OK) return res;
    res = WriteValueChunk(isave, kVersionChunk, &kDataVersion);
    if (res != IO_OK) return res;
    return WriteValueChunk(isave, kFlagsChunk, &flags);
}

namespace {

// The loop every loader of the family shares: open, dispatch, close, and
// stop at the first result other than IO_OK.
IOResult ForEachChunk(ILoad* iload, const std::function<IOResult(USHORT)>& read) {
    IOResult res = IO_OK;
    while ((res = iload->OpenChunk()) == IO_OK) {
        res = read(iload->CurChunkID());
        // The chunk is closed even when reading it failed, and the read error is returned ahead of
        // the close error.
        IOResult closed = iload->CloseChunk();
        if (res != IO_OK) return res;
        if (closed != IO_OK) return closed;
    }
    // IO_END from OpenChunk is the normal end of the chunk list and is returned as IO_OK.
    return res == IO_END ? IO_OK : res;
}

IOResult ReadValue(ILoad* iload, void* value) {
    ULONG read = 0;
    return iload->Read(value, 4, &read);
}

}  // namespace

IOResult LoadBaseChunks(ILoad* iload, MtlBase& object, DWORD& flags, Interval& validity,
                        const ExtraChunkReader& extra) {
    return ForEachChunk(iload, [&](USHORT id) -> IOResult {
        DWORD version = 0;
        switch (id) {
        case kBaseDataChunk: {
            IOResult res = object.MtlBase::Load(iload);
            validity = NEVER;
            return res;
        }
        case kFlagsChunk: return ReadValue(iload, &flags);
        case kVersionChunk: return ReadValue(iload, &version);
        default: return extra ? extra(id) : IO_OK;
        }
    });
}

IOResult SaveOnOffChunks(ISave* isave, const BOOL* on, int count) {
    IOResult res = WriteValueChunk(isave, kVersionChunk, &kDataVersion);
    if (res != IO_OK) return res;
    DWORD mask = 0;
    // Bit k holds entry k, and only the first 32 entries fit; for example, on = {1, 0, 1} gives
    // mask 5.
    for (int k = 0; k < count && k < 32; ++k)
        if (on[k]) mask |= 1u << k;
    return WriteValueChunk(isave, kOnOffChunk, &mask);
}

IOResult LoadContainerChunks(ILoad* iload, BOOL* on, int count, const ExtraChunkReader& extra) {
    return ForEachChunk(iload, [&](USHORT id) -> IOResult {
        DWORD value = 0;
        if (id == kOnOffChunk) {
            IOResult res = ReadValue(iload, &value);
            if (res == IO_OK)
                for (int k = 0; k < count && k < 32; ++k) on[k] = (value >> k) & 1u;
            return res;
        }
        if (id == kVersionChunk) return ReadValue(iload, &value);
        return extra ? extra(id) : IO_OK;
    });
}

}  // namespace Tavrel
