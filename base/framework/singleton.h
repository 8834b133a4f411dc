// The one pattern of the program's singletons: made on first use, destroyed at exit, last made first destroyed.
#pragma once
#include <cstdlib>
#include <new>

#include "base/common/fatal.h"

template <class T>
class Singleton {
 public:
  // The object, made on first use. The source text names the unit in the out-of-memory report.
  static T* Get(const char* source = "base\\framework\\singleton") {
    if (!instance) {
      instance = new (std::nothrow) T;
      if (!instance) OutOfMemory("singleton::init()", source, 15);
      atexit(Destroy);
    }
    return instance;
  }
  static bool Exists() { return instance != nullptr; }

 private:
  static void Destroy() {
    delete instance;
    instance = nullptr;
  }
  static T* instance;
};

template <class T>
T* Singleton<T>::instance = nullptr;
