// A kernel handle shared by reference count: copies share one record, and the
// last holder hands the handle back through Free. Counts are plain integers; a
// handle and its copies stay on one thread.
#pragma once

#include <cstdint>

template <void (*Free)(int32_t handle)>
class DkCountedHandle {
public:
  explicit DkCountedHandle(int32_t handle) : record_(new Record{1, handle}) {}
  DkCountedHandle(const DkCountedHandle& other) : record_(other.record_) { ++record_->count; }
  DkCountedHandle& operator=(const DkCountedHandle& other) {
    ++other.record_->count;
    Release();
    record_ = other.record_;
    return *this;
  }
  ~DkCountedHandle() { Release(); }

  int32_t GetHandle() const { return record_->handle; }

private:
  struct Record {
    int32_t count;
    int32_t handle;
  };
  void Release() {
    if (--record_->count != 0) return;
    Free(record_->handle);
    delete record_;
  }
  Record* record_;
};
