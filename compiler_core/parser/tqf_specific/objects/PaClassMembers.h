// Walks over what a class or an enum holds besides its fields: the direct base classes of a
// class, and the enumerators of an enum in declaration order with their values.
#pragma once

#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>

struct base_class_entry;
struct constant_entry;
class PaType;

// Visits the direct base classes only; the next iterator of the last one is null.
class PaBaseClassIterator {
public:
  explicit PaBaseClassIterator(base_class_entry* base) : base_(base) {}
  // The first direct base at or after `base`, or null.
  static PaBaseClassIterator* At(base_class_entry* base);
  // The next direct base's iterator (this one is consumed), or null at the end.
  static PaBaseClassIterator* Next(PaBaseClassIterator* iterator);

  PaType* BaseType() const;
  bool IsVirtual() const;
  // 0 public, 1 protected, 2 private; any other value is fatal.
  uint8_t Access() const;
  // Where the base subobject lies in the class (a virtual base: in the complete object).
  uint64_t Offset() const;

private:
  base_class_entry* base_;
};

class PaEnumeratorIterator {
public:
  PaEnumeratorIterator(constant_entry* first, PaType& enumType) : at_(first), enumType_(enumType) {}
  bool AtEnd() const { return at_ == nullptr; }
  void Next();
  // The value as one of the enum's type.
  SsValue Value() const;
  const char* Name() const;

private:
  constant_entry* at_;
  PaType& enumType_;
};
