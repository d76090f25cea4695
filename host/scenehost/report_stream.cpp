#include "report_stream.h"

#include <cerrno>
#include <iostream>
#include <streambuf>

namespace SceneHost {
namespace {

// Holds no buffer of its own, so that the stream's writes and stdio's keep
// their order, whichever of them the plug-in uses.
class WatchedBuffer : public std::streambuf {
public:
    explicit WatchedBuffer(std::streambuf* inner) : inner_(inner) {}
    std::streambuf* Inner() const { return inner_; }
    int Error() const { return error_; }

protected:
    // One character (put, std::endl); with no buffer, eof has nothing to flush.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char_type one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char_type* text, std::streamsize count) override {
        const std::streamsize written = inner_->sputn(text, count);
        if (written < count) error_ = errno;
        return written;
    }
    int sync() override {
        if (inner_->pubsync() == 0) return 0;
        error_ = errno;
        return -1;
    }

private:
    std::streambuf* inner_;
    int error_ = 0;
};

WatchedBuffer* watched = nullptr;

}  // namespace

void WatchReport() {
    if (watched) return;
    watched = new WatchedBuffer(std::cout.rdbuf());
    std::cout.rdbuf(watched);
}

void EndWatchingReport() {
    if (!watched) return;
    std::cout.flush();
    std::cout.rdbuf(watched->Inner());
    delete watched;
    watched = nullptr;
}

int ReportError() { return watched ? watched->Error() : 0; }

}  // namespace SceneHost
