// A reference-counted object that records that its construction ran. The compiler's own
// shared classes derive from GeRcObjectShare directly; this variant is kept for the few
// callers that test the flag.
#pragma once

#include "compiler_core/util/GeRcObjectShare.h"

class GeRcObject : public GeRcObjectShare {
public:
  GeRcObject() = default;
  GeRcObject(const GeRcObject& other) = default;
  GeRcObject& operator=(const GeRcObject&) = default;

  bool IsConstructed() const { return constructed_; }

private:
  bool constructed_ = true;
};
