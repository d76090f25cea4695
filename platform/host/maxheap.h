// Objects that the host creates or frees come from the host's heap. Here that
// heap is the process's own; the base keeps the plug-in's code as written.
#pragma once

#include <cstddef>
#include <new>

class MaxHeapOperators {
public:
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    static void* operator new[](std::size_t size) { return ::operator new[](size); }
    static void operator delete[](void* p) noexcept { ::operator delete[](p); }
};
