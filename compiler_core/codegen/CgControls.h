// The faces through which the target-independent passes consult the target about casts,
// aggregates, intrinsics, common subexpressions and extra tree rewriting, and the base of the
// transforms that stand behind some of them. The passes that ask them grow these faces.
#pragma once

#include <cstdint>

class CgCastControl {
 public:
  virtual ~CgCastControl() = default;
};

class CgAggregateTypesControl {
 public:
  virtual ~CgAggregateTypesControl() = default;
};

class CgIntrinsicControl {
 public:
  virtual ~CgIntrinsicControl() = default;
};

class CgExtraControl {
 public:
  virtual ~CgExtraControl() = default;
};

class CgCseControl {
 public:
  virtual ~CgCseControl() = default;
};

// A tree transform of the forest; the system asks none of its queries.
class CgForestTransform {
 public:
  virtual ~CgForestTransform() = default;
  virtual bool Query1(uintptr_t) const { return false; }
  virtual uintptr_t Query2(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) const { return 0; }
  virtual uintptr_t Query3(uintptr_t, uintptr_t, uintptr_t) const { return 0; }
  virtual bool Query4(uintptr_t, uintptr_t) const { return false; }
  virtual void Query5(uintptr_t, uintptr_t) const {}
  virtual bool Query6(uintptr_t, uintptr_t, uintptr_t) const { return false; }
};
