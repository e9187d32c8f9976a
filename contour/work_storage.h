// An allocator for the large work arrays of one call (millions of points or
// triangles): they are mapped on their own and marked for huge pages, which
// costs one page fault per 2 MB instead of one per 4 KB, and spares the
// translation misses of random access across them. Small arrays come from
// the ordinary heap.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace vel {

template <class T>
struct WorkStorageAllocator {
  using value_type = T;

  WorkStorageAllocator() = default;
  template <class U>
  WorkStorageAllocator(const WorkStorageAllocator<U>&) {}

  static constexpr size_t kHugePage = size_t{2} << 20;
  static constexpr size_t kPage = 4096;

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(PTRDIFF_MAX) / sizeof(T)) throw std::bad_alloc();
    const size_t bytes = n * sizeof(T);
    if (bytes < 2 * kHugePage) return static_cast<T*>(::operator new(bytes));
    // Map a huge page more than needed and keep the aligned middle.
    const size_t length = mappedLength(bytes);
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = (base + kHugePage - 1) & ~(kHugePage - 1);
    if (start > base) munmap(raw, start - base);
    const uintptr_t end = base + length + kHugePage;
    if (end > start + length) munmap(reinterpret_cast<void*>(start + length), end - (start + length));
    madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    return reinterpret_cast<T*>(start);
  }

  void deallocate(T* p, size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < 2 * kHugePage) {
      ::operator delete(p);
      return;
    }
    munmap(p, mappedLength(bytes));
  }

  static size_t mappedLength(size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }

  // Elements are left uninitialised unless a value is given: every array is
  // written before it is read, and a pass of zeros over it would cost as
  // much again.
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const WorkStorageAllocator<U>&) const {
    return true;
  }
};

template <class T>
using WorkArray = std::vector<T, WorkStorageAllocator<T>>;

}  // namespace vel
