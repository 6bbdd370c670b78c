// The interfaces every producer and consumer of call frame information talks through: the
// rules of one row, and rows separated by advances to code offsets.
#pragma once

#include <cstdint>

#include "compiler_core/output/locexpr/OgLocationExpr.h"
#include "compiler_core/output/cfi/names/OgCfiNames.h"

class OgCallFrameInfoRowBuilder {
 public:
  virtual ~OgCallFrameInfoRowBuilder() = default;
  virtual void Valid() = 0;
  virtual void Invalid() = 0;
  virtual void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, std::int32_t offset) = 0;
  virtual void Used(OgCfiFrameRef frame) = 0;
  virtual void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) = 0;
  virtual void Notused(OgCfiFrameRef frame) = 0;
  virtual void Undefined(OgCfiResourceRef resource) = 0;
  virtual void SameValue(OgCfiResourceRef resource) = 0;
  virtual void SavedInFrame(OgCfiResourceRef resource, OgCfiFrameRef frame, std::int32_t offset) = 0;
  virtual void CopyOf(OgCfiResourceRef resource, OgCfiResourceRef other) = 0;
  virtual void Concat(OgCfiResourceRef resource) = 0;
  virtual void Assign(OgCfiResourceRef resource, const OgLocationExprRef& expression) = 0;
  virtual void RememberState() = 0;
  virtual void RestoreState() = 0;
};

class OgCallFrameInfoBuilder : public OgCallFrameInfoRowBuilder {
 public:
  // The rules given before hold up to this code offset, the ones that follow from it on.
  virtual void Advance(std::uint32_t codeOffset) = 0;
};
