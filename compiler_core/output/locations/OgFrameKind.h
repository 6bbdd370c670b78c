// A kind of frame that variables of the generated code live in: a stack frame or a static
// overlay frame, held in a segment part and numbered in registration order.
#pragma once

#include "compiler_core/output/cfi/names/OgCfiNames.h"

#include <cstdint>

class OgSegmentPart;

class OgFrameKind {
public:
  virtual ~OgFrameKind() = default;
  virtual OgSegmentPart* SegmentPart() const = 0;
  virtual bool IsStaticOverlay() const = 0;
  // May be empty.
  virtual OgCfiFrameRef CfiFrame() const = 0;
  virtual int32_t Number() const = 0;
};
