// The frame builder a target drives from its prologue: it moves through the frame in the
// target's order (stack parameters, saved registers, padding, the auto area), marks the frame
// pointer and the CFA, and finally gives every frame variable its two offsets.
#pragma once

#include <cstdint>
#include <vector>

class CgVariableLocation;
struct BeParameterCursor;

// Frame bytes that hold no variable: {offset, size}.
struct UnusedRange {
  int32_t offset = 0;
  uint32_t size = 0;

  bool operator==(const UnusedRange&) const = default;
};

class BeFrameLayout {
 public:
  virtual ~BeFrameLayout() = default;
  // Moves the current offset by n bytes in the growth direction; records nothing.
  virtual void Adjust(int32_t n) = 0;
  // Reserves n bytes that hold no variable.
  virtual void Allocate(uint32_t n) = 0;
  // The bytes that would align the absolute offset to `alignment`; changes nothing.
  virtual uint32_t PaddingFor(uint32_t alignment) const = 0;
  // Allocates the padding that aligns the bytes used so far; returns it.
  virtual uint32_t Align(uint32_t alignment) = 0;
  // The next parameter whose prologue copy goes to a variable of this layout's allocator.
  virtual bool NextFrameParameter(BeParameterCursor& cursor) = 0;
  // Reserves `size` bytes for `entry`, which lives `offsetInSlot` bytes into them.
  virtual void Place(CgVariableLocation* entry, uint32_t size, int32_t offsetInSlot) = 0;
  // Lays out the auto area here; both return its extent with padding.
  virtual uint32_t LayoutAutos(uint32_t maxAlignment, int32_t densePlacement) = 0;
  virtual uint32_t AutoAreaSize(uint32_t maxAlignment, int32_t start, int32_t densePlacement) = 0;
  virtual void SetFramePointerHere() = 0;
  virtual void SetCfaHere() = 0;
  virtual void SetCfaAt(int32_t n) = 0;
  // The bytes used so far, in either direction.
  virtual uint32_t CurrentOffset() const = 0;
  virtual void ComputeOffsets() = 0;
  virtual std::vector<UnusedRange> Offsets() const = 0;
};
