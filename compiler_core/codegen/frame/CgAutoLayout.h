// The packer of a frame's auto area: it takes the frame allocator's variables in index order,
// gives each an offset inside the area, lets variables whose live ranges never meet share
// bytes, and reports the area's size, its largest alignment and its free ranges. Two packers
// implement it: an interference-graph packer with first-fit placement that honours offset
// restrictions, and an older one that groups variables by alignment and size.
#pragma once

#include "compiler_core/codegen/frame/BeFrameLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

class CgVariableLocation;
class PaSymbol;

class CgAutoLayout {
 public:
  // `start` is where alignment is measured from; `mode` the variable table's auto-layout mode
  // (0: nothing shares; 1 and 2: only what the variable permits; 3 and 4: everything may).
  CgAutoLayout(int32_t start, int32_t mode) : start_(start), mode_(mode) {}
  virtual ~CgAutoLayout() = default;
  CgAutoLayout(const CgAutoLayout&) = delete;
  CgAutoLayout& operator=(const CgAutoLayout&) = delete;

  // Locations come in strictly ascending variable index.
  virtual void Add(CgVariableLocation& location) = 0;
  // The flag matters to the older packer only: true takes the densest groups first.
  virtual void Layout(bool flag) = 0;
  uint32_t AreaSize() const { return areaSize_; }
  uint32_t MaxAlignment() const { return maxAlignment_; }
  virtual void ComputeOffsets(int32_t framePointerBase, int32_t cfaBase) = 0;
  virtual std::vector<UnusedRange> Holes() const = 0;

 protected:
  // The ordering check and the largest alignment, shared by both packers.
  void Admit(const CgVariableLocation& location);
  bool MayShare(const CgVariableLocation& location) const;
  int32_t Start() const { return start_; }
  int32_t Mode() const { return mode_; }
  void SetAreaSize(uint32_t size) { areaSize_ = size; }

 private:
  int32_t start_;
  int32_t mode_;
  uint32_t areaSize_ = 0;
  uint32_t maxAlignment_ = 1;
  int64_t lastIndex_ = -1;
};

// A declared variable may share its bytes unless it is volatile: its value must stay where a
// debugger or another context last saw it.
bool CgSymbolPermitsSharing(const PaSymbol* symbol);

// The new packer when `forceNew` holds, else the older one.
std::unique_ptr<CgAutoLayout> CgMakeAutoLayout(bool forceNew, int32_t start, int32_t mode);

// x rounded up to a multiple of `alignment` (0 counts as 1); x may be negative.
int64_t CgAlignUp(int64_t x, uint32_t alignment);
// A variable's weight per byte for the packers: references x 8 / size, references x 8 for a
// variable without bytes.
uint32_t CgAutoDensity(uint32_t references, uint64_t size);
// The gaps that the occupied ranges {start, length} leave in [0, areaSize); with `tail` also
// the one behind the last range.
std::vector<UnusedRange> CgFreeRanges(std::vector<UnusedRange> occupied, uint32_t areaSize, bool tail);
