#pragma once

// The engine's serializers write into memory here; the bytes then reach their
// file through the export's checked writer, so that a failed write never
// costs the file that was there and is always reported.

#include <OgreDataStream.h>

#include <string>

namespace Tavrel {

// A writeable engine stream over a growing byte string.
class BytesOutputStream : public Ogre::DataStream
{
public:
    explicit BytesOutputStream(std::string& bytes);

    size_t read(void* buf, size_t count) override;
    size_t write(const void* buf, size_t count) override;
    void skip(long count) override;
    void seek(size_t pos) override;
    size_t tell() const override;
    bool eof() const override;
    void close() override {}

private:
    std::string& mBytes;
    size_t mPosition = 0;
};

} // namespace Tavrel
