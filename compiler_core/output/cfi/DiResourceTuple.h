// Resource tuples: in which call-frame resources a value lives, as an ordered list of
// (resource, bit size, first bit) elements with an optional tuple number. Tuples are shared
// handles; a pool makes tuples with equal elements share one implementation.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "compiler_core/output/cfi/names/OgCfiNames.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

class DiResourceTuple {
 public:
  struct Element {
    Element() = default;
    // The whole resource.
    explicit Element(OgCfiResourceRef whole) : resource(whole), size(whole.BitSize()) {}
    Element(OgCfiResourceRef r, std::uint16_t bits, std::uint16_t first) : resource(r), size(bits), firstBit(first) {}

    OgCfiResourceRef resource;
    std::uint16_t size = 0;
    std::uint16_t firstBit = 0;

    friend bool operator==(const Element& a, const Element& b);
    friend bool operator<(const Element& a, const Element& b);
  };
  using Elements = std::vector<Element>;

  // An empty tuple without a number, shared with nobody.
  DiResourceTuple();

  std::uint32_t Count() const { return static_cast<std::uint32_t>(impl_->elements.size()); }
  Element At(std::uint32_t index) const { return impl_->elements[index]; }
  OgCfiResourceRef ResourceAt(std::uint32_t index) const { return impl_->elements[index].resource; }
  bool HasNumber() const { return impl_->hasNumber; }
  std::int32_t Number() const { return impl_->number; }
  bool SharesWith(const DiResourceTuple& other) const { return impl_ == other.impl_; }

  void Swap(DiResourceTuple& other) noexcept { std::swap(impl_, other.impl_); }

  // Elements only: the number takes no part.
  friend bool operator==(const DiResourceTuple& a, const DiResourceTuple& b) {
    return a.impl_->elements == b.impl_->elements;
  }
  friend bool operator<(const DiResourceTuple& a, const DiResourceTuple& b) {
    return a.impl_->elements < b.impl_->elements;
  }

 private:
  friend class DiResourceTuplePool;
  struct Impl : GeRcObjectShare {
    Elements elements;
    bool hasNumber = false;
    std::int32_t number = -1;
  };
  explicit DiResourceTuple(GeRcPtr<Impl> impl) : impl_(std::move(impl)) {}

  GeRcPtr<Impl> impl_;
};

class DiResourceTuplePool {
 public:
  // A list met before gives the tuple made then, with its number or lack of one.
  DiResourceTuple Intern(const DiResourceTuple::Elements& elements);
  DiResourceTuple InternNumbered(const DiResourceTuple::Elements& elements, std::int32_t number);

 private:
  DiResourceTuple Make(const DiResourceTuple::Elements& elements, bool hasNumber, std::int32_t number);

  std::map<DiResourceTuple::Elements, GeRcPtr<DiResourceTuple::Impl>> pool_;
};
