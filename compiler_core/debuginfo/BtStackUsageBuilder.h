// Where frame sizes go: the stack-usage interfaces the analysis tells, and the builder that
// keeps each frame's maximum, an unknown size counting as the largest.
#pragma once

#include "compiler_core/output/cfi/names/OgCfiNames.h"

#include <cstdint>
#include <map>

class DiCall;
class EbkCodeNode;
class MaxStackUsageBuilder;

class BtStackUsageBaseBuilder {
public:
  virtual ~BtStackUsageBaseBuilder() = default;
  virtual void StackFrameSize(OgCfiFrameRef frame, int32_t size) = 0;
  virtual void StackFrameUnknown(OgCfiFrameRef frame) = 0;
};

class BtStackUsageBuilder : public BtStackUsageBaseBuilder {
public:
  // The frame sizes told before hold at the call at this code offset.
  virtual void CallAt(uint32_t codeOffset, const DiCall* calls) = 0;
  virtual void FunctionDone() = 0;
  // What the code a call within the module (a cross call) enters uses of each frame beyond the
  // caller's at the call; null when nothing is known of it.
  virtual const MaxStackUsageBuilder* CalledCodeUsage(const EbkCodeNode&) { return nullptr; }
};

class MaxStackUsageBuilder : public BtStackUsageBaseBuilder {
public:
  static constexpr uint32_t kUnknown = ~0u;

  void StackFrameSize(OgCfiFrameRef frame, int32_t size) override;
  void StackFrameUnknown(OgCfiFrameRef frame) override { RaiseTo(frame, kUnknown); }

  const std::map<OgCfiFrameRef, uint32_t>& Maxima() const { return maxima_; }
  // 0 for a frame never told.
  uint32_t MaximumOf(OgCfiFrameRef frame) const;

private:
  void RaiseTo(OgCfiFrameRef frame, uint32_t size);

  std::map<OgCfiFrameRef, uint32_t> maxima_;
};
