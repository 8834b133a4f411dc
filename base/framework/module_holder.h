// ModuleHolder: a static that holds one built-in module object and an optional library handle.
#pragma once

class ModuleHolder {
 public:
  ModuleHolder() = default;
  // A library is never loaded into a holder here, so there is nothing to free.
  virtual ~ModuleHolder() = default;
  void* libraryHandle = nullptr;
  void* module = nullptr;
};
