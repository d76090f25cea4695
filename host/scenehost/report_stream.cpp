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
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
        return Noted(inner_->sputc(traits_type::to_char_type(c)) != c, c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::streamsize written = inner_->sputn(text, count);
        Noted(written < count, 0);
        return written;
    }
    int sync() override { return Noted(inner_->pubsync() != 0, 0); }

private:
    // `result` where the write went through, else the failure's, with its cause kept.
    int_type Noted(bool failed, int_type result) {
        if (!failed) return result;
        error_ = errno;
        return traits_type::eof();
    }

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
