// The intrusive reference count of the compiler's shared objects. Counts are plain
// integers: the compiler runs on one thread, and atomic updates would tax every handle copy.
#pragma once

#include <cstdint>

class GeRcObjectShare {
public:
  GeRcObjectShare() = default;
  // A copy is a new object: nobody holds it yet, whatever held the original.
  GeRcObjectShare(const GeRcObjectShare&) {}
  GeRcObjectShare& operator=(const GeRcObjectShare&) { return *this; }
  virtual ~GeRcObjectShare();

  void AddRef() { ++count_; }
  // Deletes the object through its virtual destructor when the last holder lets go.
  void Release() {
    if (--count_ == 0) delete this;
  }
  bool IsShared() const { return count_ > 1; }

private:
  int32_t count_ = 0;
};
