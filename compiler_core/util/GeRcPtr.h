// The handle of a GeRcObjectShare-derived object: holding one keeps the object alive.
// A handle takes its new reference before it lets go of the old one, so an assignment
// from a handle that lives inside the old object (list.head = list.head->next) is safe.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

template <class T>
class GeRcPtr {
public:
  GeRcPtr() = default;
  GeRcPtr(std::nullptr_t) {}
  explicit GeRcPtr(T* pointer) : pointer_(pointer) { AddRefIfAny(pointer_); }
  GeRcPtr(const GeRcPtr& other) : pointer_(other.pointer_) { AddRefIfAny(pointer_); }
  GeRcPtr(GeRcPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  GeRcPtr(const GeRcPtr<U>& other) : pointer_(other.Get()) {
    AddRefIfAny(pointer_);
  }
  ~GeRcPtr() { ReleaseIfAny(pointer_); }

  GeRcPtr& operator=(const GeRcPtr& other) {
    if (pointer_ != other.pointer_) Reset(other.pointer_);
    return *this;
  }
  GeRcPtr& operator=(GeRcPtr&& other) noexcept {
    if (this != &other) ReleaseIfAny(std::exchange(pointer_, std::exchange(other.pointer_, nullptr)));
    return *this;
  }

  void Reset(T* pointer) {
    AddRefIfAny(pointer);
    ReleaseIfAny(std::exchange(pointer_, pointer));
  }
  void Reset() { ReleaseIfAny(std::exchange(pointer_, nullptr)); }

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  T& operator*() const { return *pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  template <class U>
  bool operator==(const GeRcPtr<U>& other) const {
    return pointer_ == other.Get();
  }
  bool operator==(std::nullptr_t) const { return pointer_ == nullptr; }

private:
  static void AddRefIfAny(T* pointer) {
    if (pointer) pointer->AddRef();
  }
  static void ReleaseIfAny(T* pointer) {
    if (pointer) pointer->Release();
  }

  T* pointer_ = nullptr;
};
