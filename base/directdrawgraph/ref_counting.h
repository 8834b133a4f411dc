// The reference-counting protocol of every graphics object, and the texts that key the graphics cache.
#pragma once
#include <cstdint>

class RefObject {
 public:
  virtual int32_t AddRef() = 0;
  // Returns the new count; at 0 the object is destroyed.
  virtual int32_t Release() = 0;
  virtual ~RefObject() = default;
};

// The count behind an interface; the creator holds the first reference.
template <class Interface>
class RefCountImpl : public Interface {
 public:
  int32_t AddRef() override { return ++count; }
  int32_t Release() override {
    if (--count != 0) return count;
    delete this;
    return 0;
  }
  int32_t RefCount() const { return count; }

 private:
  int32_t count = 1;
};

class GraphObject : public RefObject {
 public:
  virtual const char* GetTypeTag() = 0;
  // The data sub-folder the picture came from ("default", a world, or empty).
  virtual const char* GetFolder() = 0;
  virtual const char* GetAlias() = 0;
};
