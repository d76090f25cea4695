// The host's growable array. Elements are copied by value, as the host's
// plain-data arrays are.
#pragma once

#include <algorithm>
#include <vector>

template <class T>
class Tab {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    void SetCount(int n) { items_.resize(static_cast<size_t>(std::max(n, 0))); }
    void ZeroCount() { items_.clear(); }
    void Init() { items_.clear(); }
    void Resize(int n) { items_.reserve(static_cast<size_t>(std::max(n, 0))); }

    T& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    T* Addr(int i) { return items_.data() + i; }
    const T* Addr(int i) const { return items_.data() + i; }

    // Inserts `count` elements at `at` (clamped to the end); returns where.
    int Insert(int at, int count, const T* elements) {
        at = std::clamp(at, 0, Count());
        if (count > 0 && elements) items_.insert(items_.begin() + at, elements, elements + count);
        return at;
    }
    // Appends `count` elements; returns the index of the first.
    int Append(int count, const T* elements, int /*extraAllocation*/ = 0) { return Insert(Count(), count, elements); }
    // Removes `count` elements from `start`; returns the new count.
    int Delete(int start, int count) {
        if (start >= 0 && start < Count() && count > 0)
            items_.erase(items_.begin() + start, items_.begin() + std::min(start + count, Count()));
        return Count();
    }

private:
    std::vector<T> items_;
};

// The host's free insertion routine behind Tab::Insert.
template <class T>
int TBInsertAt(Tab<T>& tab, int at, int count, const T* elements) {
    return tab.Insert(at, count, elements);
}
