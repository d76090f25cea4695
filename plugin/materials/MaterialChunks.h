// The saved data of the material and map family: every class writes the
// host's base data, a data version and its flag word; the containers write
// the version and an on/off mask. Every save answers the first failed
// write, every load stops at the first failed read.
#pragma once

#include <functional>

#include "ioapi.h"
#include "mtl.h"

namespace Tavrel {

constexpr USHORT kBaseDataChunk = 0x4000;
constexpr USHORT kFlagsChunk = 0x5000;
constexpr USHORT kOnOffChunk = 0x5003;
constexpr USHORT kDistanceChunk = 0x5100;  // + entry index
constexpr USHORT kVersionChunk = 0x5300;
constexpr USHORT kBitmapChunk = 0x5400;
constexpr USHORT kFrameChunk = 0x5500;
constexpr DWORD kDataVersion = 1;

// One chunk holding one 32-bit value.
IOResult WriteValueChunk(ISave* isave, USHORT id, const void* value);
IOResult WriteTextChunk(ISave* isave, USHORT id, const char* text);

// 0x4000 (base data), 0x5300 (version), 0x5000 (flags).
IOResult SaveBaseChunks(ISave* isave, MtlBase& object, DWORD flags);

// Reads a chunk the common reader does not know; IO_OK when it was not one
// of the caller's either.
using ExtraChunkReader = std::function<IOResult(USHORT id)>;

// Walks the chunks of a map or material: 0x4000 loads the base data and
// empties `validity`, 0x5000 fills `flags`, 0x5300 is read and not used,
// other ids go to `extra` (or are skipped).
IOResult LoadBaseChunks(ILoad* iload, MtlBase& object, DWORD& flags, Interval& validity,
                        const ExtraChunkReader& extra = nullptr);

// A container's chunks: 0x5300 and the on/off mask of `count` entries.
IOResult SaveOnOffChunks(ISave* isave, const BOOL* on, int count);
// Reads 0x5003 into `on`; other ids go to `extra`.
IOResult LoadContainerChunks(ILoad* iload, BOOL* on, int count, const ExtraChunkReader& extra = nullptr);

}  // namespace Tavrel
