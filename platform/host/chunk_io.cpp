#include "ioapi.h"

#include <cstring>

namespace HostStandIn {
namespace {

constexpr size_t kHeader = 6;
constexpr ULONG kHasChunks = 0x80000000u;

void Put32(std::vector<unsigned char>& out, size_t at, ULONG v) {
    // Little-endian: byte i takes bits 8i to 8i+7.
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

ULONG Get32(const std::vector<unsigned char>& in, size_t at) {
    ULONG v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<ULONG>(in[at + static_cast<size_t>(i)]) << (8 * i);
    return v;
}

// The header at `at` within `end`: its id, and where its data begins and ends.
bool Header(const std::vector<unsigned char>& in, size_t at, size_t end, USHORT& id, size_t& dataEnd,
            bool& hasChunks) {
    // Checked before reading, so a header cut short by the level's end is an error rather than a
    // read past it.
    if (end - at < kHeader) return false;
    id = static_cast<USHORT>(in[at] | (in[at + 1] << 8));
    ULONG length = Get32(in, at + 2);
    hasChunks = (length & kHasChunks) != 0;
    length &= ~kHasChunks;
    // A length below 6 could not hold its own header, and one past end would leave the enclosing
    // level; both are rejected. For example, at=10, end=20 and length 12 fails.
    if (length < kHeader || length > end - at) return false;
    dataEnd = at + length;
    return true;
}

}  // namespace

void ChunkWriter::BeginChunk(USHORT id) {
    // A chunk begun inside another marks the parent as holding chunks, which EndChunk writes into
    // the parent's length.
    if (!open_.empty()) open_.back().hasChunks = true;
    open_.push_back(Open{bytes_.size(), false});
    bytes_.push_back(static_cast<unsigned char>(id & 0xFF));
    bytes_.push_back(static_cast<unsigned char>(id >> 8));
    // Four zero bytes reserve the length until EndChunk knows it.
    bytes_.insert(bytes_.end(), 4, 0);
}

void ChunkWriter::EndChunk() {
    // An EndChunk with no chunk open is ignored.
    if (open_.empty()) return;
    Open chunk = open_.back();
    open_.pop_back();
    // The length runs from the header's start to the current end, so a chunk with 4 data bytes
    // gets 10.
    ULONG length = static_cast<ULONG>(bytes_.size() - chunk.start);
    Put32(bytes_, chunk.start + 2, length | (chunk.hasChunks ? kHasChunks : 0));
}

IOResult ChunkWriter::Write(const void* buf, ULONG bytes, ULONG* written) {
    ++writes_;
    // With failAt_ at 2, the first write succeeds and the second fails without appending; later
    // writes succeed because the count stays at 0.
    if (failAt_ > 0 && --failAt_ == 0) {
        if (written) *written = 0;
        return IO_ERROR;
    }
    const auto* p = static_cast<const unsigned char*>(buf);
    bytes_.insert(bytes_.end(), p, p + bytes);
    if (written) *written = bytes;
    return IO_OK;
}

IOResult ChunkWriter::WriteCString(const char* text) {
    const char* t = text ? text : "";
    ULONG written = 0;
    // The terminating NUL is written too, so a null text still writes one byte.
    return Write(t, static_cast<ULONG>(std::strlen(t) + 1), &written);
}

ChunkReader::ChunkReader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

// The innermost open chunk bounds reading; with none open, the whole buffer does.
size_t ChunkReader::LevelEnd() const { return open_.empty() ? bytes_.size() : open_.back().end; }

bool ChunkReader::Fails() {
    ++reads_;
    return failAt_ > 0 && --failAt_ == 0;
}

IOResult ChunkReader::OpenChunk() {
    size_t end = LevelEnd();
    // IO_END marks the end of the current level's chunks, which ends a caller's OpenChunk loop.
    if (pos_ >= end) return IO_END;
    USHORT id = 0;
    size_t dataEnd = 0;
    bool hasChunks = false;
    if (!Header(bytes_, pos_, end, id, dataEnd, hasChunks)) return IO_ERROR;
    // Records where the data starts and where the chunk ends, then moves pos_ past the header into
    // the data.
    open_.push_back(Open{id, pos_ + kHeader, dataEnd});
    pos_ += kHeader;
    return IO_OK;
}

USHORT ChunkReader::CurChunkID() { return open_.empty() ? 0 : open_.back().id; }

ULONG ChunkReader::CurChunkLength() {
    return open_.empty() ? 0 : static_cast<ULONG>(open_.back().end - open_.back().data);
}

IOResult ChunkReader::CloseChunk() {
    if (open_.empty()) return IO_ERROR;
    // Closing jumps to the chunk's end whatever was left unread, so the next OpenChunk finds the
    // sibling.
    pos_ = open_.back().end;
    open_.pop_back();
    return IO_OK;
}

IOResult ChunkReader::Read(void* buf, ULONG bytes, ULONG* read) {
    if (read) *read = 0;
    if (Fails()) return IO_ERROR;
    size_t available = LevelEnd() - pos_;
    // A read that would cross the level's end fails whole and copies nothing.
    if (bytes > available) return IO_ERROR;
    std::memcpy(buf, bytes_.data() + pos_, bytes);
    pos_ += bytes;
    if (read) *read = bytes;
    return IO_OK;
}

IOResult ChunkReader::ReadCStringChunk(char** text) {
    if (Fails() || open_.empty()) return IO_ERROR;
    const Open& chunk = open_.back();
    const char* begin = reinterpret_cast<const char*>(bytes_.data() + chunk.data);
    // Text stops at the first NUL or at the chunk's end, so a chunk without a terminator still
    // reads.
    text_.assign(begin, strnlen(begin, chunk.end - chunk.data));
    // The whole chunk counts as read, whatever follows the NUL.
    pos_ = chunk.end;
    if (text) *text = text_.data();
    return IO_OK;
}

bool SplitChunks(const std::vector<unsigned char>& bytes, std::vector<ChunkRecord>& out) {
    size_t at = 0;
    while (at < bytes.size()) {
        ChunkRecord record;
        size_t end = 0;
        if (!Header(bytes, at, bytes.size(), record.id, end, record.hasChunks)) return false;
        // Each record keeps only the data after its header; nested chunks stay inside it, not
        // split.
        record.data.assign(bytes.begin() + static_cast<long>(at + kHeader), bytes.begin() + static_cast<long>(end));
        out.push_back(std::move(record));
        at = end;
    }
    return true;
}

}  // namespace HostStandIn
