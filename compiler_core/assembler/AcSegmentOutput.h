// The segment part of the object output that the object-code pass writes an item of a segment
// into: where the part stands, the debug statements of the code, the items themselves, the notes
// on the code and the code/data mode of what follows; a standalone run's ORG also moves where the
// part stands.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string>

class AcInstruction;
class OgCallFrameInfo;

class AcSegmentOutput {
public:
  virtual ~AcSegmentOutput() = default;
  virtual uint32_t CurrentOffset() const = 0;
  virtual void SetOffset(uint32_t offset) = 0;
  // A debug statement of the kind over the source range.
  virtual void AddStatement(int32_t kind, const DiSourceRange& range) = 0;
  // Writes the item as the next `size` bytes of the part; answers the size written.
  virtual uint32_t Emit(AcInstruction& item, uint32_t size) = 0;
  virtual void SetMode(int32_t mode) = 0;
  // A note on the code at the current offset.
  virtual void AddAnnotation(const std::string& text) = 0;
  // Call frame information of the code from the offset on.
  virtual void AddCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) = 0;
};
