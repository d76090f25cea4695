/*
 * Keeps the engine's serializer output in memory by acting as a write stream over a caller-owned
 * byte string. Writes overwrite or extend the string at the current position, and reads copy out
 * without growing it. Seek and skip clamp the position to between 0 and the string's size.
 */
#include "EngineOutput.h"

#include <algorithm>
#include <cstring>

namespace Tavrel {

BytesOutputStream::BytesOutputStream(std::string& bytes) : Ogre::DataStream(Ogre::DataStream::WRITE), mBytes(bytes) {}

size_t BytesOutputStream::read(void* buf, size_t count)
{
    count = std::min(count, mBytes.size() - mPosition);
    std::memcpy(buf, mBytes.data() + mPosition, count);
    mPosition += count;
    return count;
}

size_t BytesOutputStream::write(const void* buf, size_t count)
{
    // A write reaching past the end grows the string first. For example, position 8 with count 4
    // on a 10-byte string resizes it to 12 bytes.
    if (mPosition + count > mBytes.size())
        mBytes.resize(mPosition + count);
    std::memcpy(&mBytes[mPosition], buf, count);
    mPosition += count;
    return count;
}

void BytesOutputStream::skip(long count)
{
    const long target = static_cast<long>(mPosition) + count;
    // A skip back past the start lands on 0, and seek stops it at the string's end.
    seek(target < 0 ? 0 : static_cast<size_t>(target));
}

void BytesOutputStream::seek(size_t pos) { mPosition = std::min(pos, mBytes.size()); }

size_t BytesOutputStream::tell() const { return mPosition; }

bool BytesOutputStream::eof() const { return mPosition >= mBytes.size(); }

} // namespace Tavrel
