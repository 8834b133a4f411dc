// MiniVector: the program's growable array; raw storage with elements built in place, doubling when full.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "base/common/fatal.h"

// Keeps the elements in one block marked by three pointers: [first, last) holds live elements,
// [last, limit) is raw memory, and three nulls stand for an empty array without a block. Growth
// copies the elements to a new block before the old one is destroyed and freed, so pointers and
// references to elements end there. Raw slots are filled by copy construction and live ones by
// assignment, and the insert paths keep the two apart. Clear and a shrinking Resize go through
// Erase, which keeps the block.
template <class T>
class MiniVector {
 public:
  MiniVector() = default;
  MiniVector(const MiniVector& source) {
    size_t n = source.Size();
    if (n == 0) return;
    first = Allocate(n);
    limit = first + n;
    last = CopyConstruct(source.first, source.last, first);
  }
  ~MiniVector() {
    DestroyRange(first, last);
    FreeBytes(first);
  }

  MiniVector& operator=(const MiniVector& source) {
    if (&source == this) return *this;
    size_t n = source.Size();
    if (Capacity() < n) {
      DestroyRange(first, last);
      FreeBytes(first);
      first = Allocate(n);
      limit = first + n;
      last = CopyConstruct(source.first, source.last, first);
      return *this;
    }
    // The block is large enough and is reused: shared slots are assigned, then the rest is
    // constructed or destroyed. Going from 5 elements to 3 assigns 3 and destroys 2.
    size_t common = n < Size() ? n : Size();
    for (size_t i = 0; i < common; ++i) first[i] = source.first[i];
    if (n > Size())
      CopyConstruct(source.first + common, source.last, last);
    else
      DestroyRange(first + n, last);
    last = first + n;
    return *this;
  }

  // Inserts one copy before position and returns the inserted element.
  T* Insert(T* position, const T& value) {
    // A value that is itself an element would be shifted or overwritten before it is read, so a
    // copy outside the block takes its place.
    if (Aliases(value)) {
      T copy(value);
      return Insert(position, copy);
    }
    // Kept as an index because growth replaces the block and position would then point into freed
    // memory.
    size_t index = static_cast<size_t>(position - first);
    if (last == limit) {
      size_t size = Size();
      Regrow(size ? 2 * size : 16 * sizeof(T), index, 1, value);
    } else if (position == last) {
      new (last) T(value);
      ++last;
    } else {
      // The slot at last is raw, so the last element is constructed there; the others then shift
      // by assignment, from the back so that none is overwritten before it is copied.
      new (last) T(*(last - 1));
      for (T* p = last - 1; p > position; --p) *p = *(p - 1);
      *position = value;
      ++last;
    }
    return first + index;
  }

  // Inserts n copies before position.
  void Insert(T* position, size_t n, const T& value) {
    if (n == 0) return;
    if (Aliases(value)) {
      T copy(value);
      Insert(position, n, copy);
      return;
    }
    size_t index = static_cast<size_t>(position - first);
    // Growth adds the larger of the size and n: 10 elements and n = 3 give room for 20, n = 25
    // gives room for 35.
    if (static_cast<size_t>(limit - last) < n) {
      size_t size = Size();
      Regrow(size + (size > n ? size : n), index, n, value);
      return;
    }
    size_t after = static_cast<size_t>(last - position);
    // With 5 elements behind position and n = 2, the last 2 are constructed in raw slots, the
    // other 3 shift back by assignment, and the 2 freed places are assigned.
    if (after > n) {
      CopyConstruct(last - n, last, last);
      for (T* p = last - 1; p >= position + n; --p) *p = *(p - n);
      for (size_t i = 0; i < n; ++i) position[i] = value;
    } else {
      // With 2 elements behind position and n = 5, the new values reach past last: 3 copies are
      // constructed there, the 2 old elements are constructed behind them, and their former slots
      // are assigned.
      for (size_t i = 0; i < n - after; ++i) new (last + i) T(value);
      CopyConstruct(position, last, position + n);
      for (size_t i = 0; i < after; ++i) position[i] = value;
    }
    last += n;
  }

  void PushBack(const T& value) { Insert(last, value); }

  // Appends a default-constructed element in place (growing as Insert does) and returns it.
  T& EmplaceBack() {
    if (last == limit) {
      size_t size = Size();
      Reserve(size ? 2 * size : 16 * sizeof(T));
    }
    // The empty parentheses matter for plain types: an int starts as 0, not as whatever the raw
    // memory held.
    new (last) T();
    return *last++;
  }

  // Removes [from, to); the elements behind move forward by assignment.
  T* Erase(T* from, T* to) {
    T* target = from;
    // Erasing indexes 1 and 2 of 5 assigns elements 3 and 4 to slots 1 and 2, then destroys the
    // two slots left over at the end.
    for (T* p = to; p < last; ++p, ++target) *target = *p;
    DestroyRange(target, last);
    last = target;
    return from;
  }
  T* Erase(T* position) { return Erase(position, position + 1); }

  void Reserve(size_t n) {
    if (Capacity() >= n) return;
    T* grown = Allocate(n);
    T* grownLast = CopyConstruct(first, last, grown);
    DestroyRange(first, last);
    FreeBytes(first);
    first = grown;
    last = grownLast;
    limit = grown + n;
  }

  void Resize(size_t n, const T& value = T()) {
    if (n < Size())
      Erase(first + n, last);
    else
      Insert(last, n - Size(), value);
  }

  void Clear() { Erase(first, last); }

  size_t Size() const { return static_cast<size_t>(last - first); }
  size_t Capacity() const { return static_cast<size_t>(limit - first); }
  bool Empty() const { return last == first; }
  T& operator[](size_t i) { return first[i]; }
  const T& operator[](size_t i) const { return first[i]; }
  T* begin() { return first; }
  T* end() { return last; }
  const T* begin() const { return first; }
  const T* end() const { return last; }

 private:
  static T* Allocate(size_t count) {
    // Checked by division, since the product below could wrap and yield a block far too small for
    // the count.
    if (count > SIZE_MAX / sizeof(T)) OutOfMemory("vector_mem_alloc", "base\\common\\mini_vector", 22);
    void* block = AllocateBytes(count * sizeof(T));
    if (!block) OutOfMemory("vector_mem_alloc", "base\\common\\mini_vector", 22);
    return static_cast<T*>(block);
  }

  static T* CopyConstruct(const T* from, const T* to, T* target) {
    for (; from < to; ++from, ++target) new (target) T(*from);
    return target;
  }

  static void DestroyRange(T* from, T* to) {
    for (; from < to; ++from) from->~T();
  }

  bool Aliases(const T& value) const { return &value >= first && &value < last; }

  // Moves the elements into a new buffer of the given capacity with n copies of value at index.
  void Regrow(size_t newCapacity, size_t index, size_t n, const T& value) {
    T* grown = Allocate(newCapacity);
    // Builds in final order: with 5 elements, index 2 and n = 3, slots 0-1 take the front, 2-4 the
    // copies and 5-7 the rest.
    T* p = CopyConstruct(first, first + index, grown);
    for (size_t i = 0; i < n; ++i, ++p) new (p) T(value);
    p = CopyConstruct(first + index, last, p);
    DestroyRange(first, last);
    FreeBytes(first);
    first = grown;
    last = p;
    limit = grown + newCapacity;
  }

  T* first = nullptr;
  T* last = nullptr;
  T* limit = nullptr;
};
