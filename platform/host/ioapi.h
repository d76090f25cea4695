// The host's chunked saving and loading. An object writes its data as
// chunks, each an id with a length, which may hold further chunks; a loader
// walks them and skips the ids it does not know.
//
// Stand-in choices (the plug-in fixes only ids, order and contents): a chunk
// is its 16-bit id, then its 32-bit length counting the 6 header bytes, both
// little-endian; bit 31 of the length is set when the chunk holds chunks.
// A text is its bytes and a terminating NUL.
#pragma once

#include <string>
#include <vector>

#include "animatable.h"

class ISave {
public:
    virtual ~ISave() = default;
    virtual void BeginChunk(USHORT id) = 0;
    virtual void EndChunk() = 0;
    virtual IOResult Write(const void* buf, ULONG bytes, ULONG* written) = 0;
    virtual IOResult WriteCString(const char* text) = 0;
};

class ILoad {
public:
    virtual ~ILoad() = default;
    // IO_OK with the next chunk at this level open; IO_END when there is none.
    virtual IOResult OpenChunk() = 0;
    virtual USHORT CurChunkID() = 0;
    // The data bytes of the open chunk.
    virtual ULONG CurChunkLength() = 0;
    virtual IOResult CloseChunk() = 0;
    virtual IOResult Read(void* buf, ULONG bytes, ULONG* read) = 0;
    // The open chunk's data as a text; valid until the next text is read.
    virtual IOResult ReadCStringChunk(char** text) = 0;
};

namespace HostStandIn {

// Saving into memory, with a switch that makes one write fail.
class ChunkWriter : public ISave {
public:
    void BeginChunk(USHORT id) override;
    void EndChunk() override;
    IOResult Write(const void* buf, ULONG bytes, ULONG* written) override;
    IOResult WriteCString(const char* text) override;

    // The n-th write from now (1 = the next) fails with IO_ERROR and writes
    // nothing; 0 switches the failure off.
    void FailWrite(int n) { failAt_ = n; }
    int Writes() const { return writes_; }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

private:
    struct Open {
        size_t start;
        bool hasChunks;
    };
    std::vector<unsigned char> bytes_;
    std::vector<Open> open_;
    int failAt_ = 0;
    int writes_ = 0;
};

// Loading from memory, with the same switch for one read. Malformed chunk
// headers end the load with IO_ERROR.
class ChunkReader : public ILoad {
public:
    explicit ChunkReader(std::vector<unsigned char> bytes);
    IOResult OpenChunk() override;
    USHORT CurChunkID() override;
    ULONG CurChunkLength() override;
    IOResult CloseChunk() override;
    IOResult Read(void* buf, ULONG bytes, ULONG* read) override;
    IOResult ReadCStringChunk(char** text) override;

    void FailRead(int n) { failAt_ = n; }
    int Reads() const { return reads_; }

private:
    struct Open {
        USHORT id;
        size_t data;
        size_t end;
    };
    size_t LevelEnd() const;
    bool Fails();

    std::vector<unsigned char> bytes_;
    size_t pos_ = 0;
    std::vector<Open> open_;
    std::string text_;
    int failAt_ = 0;
    int reads_ = 0;
};

// One chunk of a stream as a test reads it back.
struct ChunkRecord {
    USHORT id = 0;
    std::vector<unsigned char> data;  // the data bytes (sub-chunks included)
    bool hasChunks = false;
};
// The chunks at the top level of a stream; false when it is malformed.
bool SplitChunks(const std::vector<unsigned char>& bytes, std::vector<ChunkRecord>& out);

}  // namespace HostStandIn
