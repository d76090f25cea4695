// Values collected one at a time in blocks of a fixed size, then joined
// into one vector of exactly their number. A vector growing by doubling
// would copy them again at every step and keep up to half its memory unused;
// for the arrays of a large mesh, that copying and the fresh memory it
// touches cost more than reading the numbers.
#pragma once

#include <cstddef>
#include <vector>

namespace scenefile {

template <class T>
class BlockList {
public:
    void Add(const T& value) {
        if (blocks_.empty() || blocks_.back().size() == kBlockSize) {
            blocks_.emplace_back();
            blocks_.back().reserve(kBlockSize);
        }
        blocks_.back().push_back(value);
        ++size_;
    }

    // Every value added, in order; the list is empty again. Each block is
    // released as soon as it is copied.
    std::vector<T> Join() {
        std::vector<T> all;
        all.reserve(size_);
        for (std::vector<T>& block : blocks_) {
            all.insert(all.end(), block.begin(), block.end());
            std::vector<T>().swap(block);
        }
        blocks_.clear();
        size_ = 0;
        return all;
    }

private:
    static constexpr std::size_t kBlockSize = (std::size_t(1) << 20) / sizeof(T);  // about a megabyte

    std::vector<std::vector<T>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace scenefile
