// The debug information of one sync point, which the code generator fills while it generates
// the function: the statements that continue here, where each user variable lives from here
// on (one entry per variable and part), and the source-overlay gates crossed here. At
// emission the debug writer turns the record into debug output for the point's position.
#pragma once

#include "compiler_core/output/locexpr/OgLocationExpr.h"
#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <vector>

class BeStackKey;
class DiSourceOverlayGate;
class DiSourceStep;
class DiStep;
class DiVariable;
class EbkGraphDebugContext;
class PaSymbol;

struct EbkVariableLocationEntry {
  enum Kind : uint8_t { kOwnLocation = 0, kFrameSlot = 1, kExplicit = 2, kUnavailable = 3 };

  const DiVariable* variable = nullptr;
  int32_t part = 0;
  Kind kind = kUnavailable;
  // Of a frame slot: the slot's stack (null: the function's own) and the slot's end and size.
  const BeStackKey* stackKey = nullptr;
  int32_t endOffset = 0;
  uint32_t size = 0;
  // Of an explicit location.
  OgLocationExprRef location;
};

class EbkSyncInfo {
public:
  // A record continuing the last of the steps that has a statement or a call point; a null
  // continuation when none has.
  static EbkSyncInfo* New(const std::vector<const DiStep*>& steps);
  // A new record with new continuations, a copy of every variable entry and the same gates.
  EbkSyncInfo* Copy() const;
  // When two sync points become one: the other record's continuations go on here too.
  void TakeContinuations(EbkSyncInfo& other);

  void SetUnavailable(const DiVariable* variable, int32_t part);
  void SetOwnLocation(const DiVariable* variable, int32_t part);
  void SetLocation(const DiVariable* variable, int32_t part, const OgLocationExprRef& location);
  void SetFrameSlot(const DiVariable* variable, int32_t part, const BeStackKey* stackKey, int32_t endOffset,
                    uint32_t size);
  // The first gate fixes the outline; a gate of another outline is fatal.
  void AddOverlayGate(uint32_t gate, int32_t outline, uint32_t second);

  // Null entries stand for a point that continues no statement.
  const std::vector<const DiSourceStep*>& Continuations() const { return continuations_; }
  const std::vector<EbkVariableLocationEntry>& Variables() const { return variables_; }
  int32_t Outline() const { return outline_; }
  const std::vector<const DiSourceOverlayGate*>& Gates() const { return gates_; }

private:
  EbkVariableLocationEntry& EntryFor(const DiVariable* variable, int32_t part);

  std::vector<const DiSourceStep*> continuations_;
  std::vector<EbkVariableLocationEntry> variables_;
  int32_t outline_ = -1;
  std::vector<const DiSourceOverlayGate*> gates_;
};

// The source range of the last statement the record continues; the empty range when none.
DiSourceRange LastSourcePosition(const EbkSyncInfo& info);

// A location handed to the debug writer: the variable's own storage (which the writer asks
// the output generator for), a frame slot of the function, an explicit expression, or none.
struct EbkSyncLocation {
  enum Kind : uint8_t { kNone, kOwnStorage, kFrame, kExpression };

  Kind kind = kNone;
  const PaSymbol* function = nullptr;
  const BeStackKey* stackKey = nullptr;
  int32_t offset = 0;
  OgLocationExprRef expression;
};

// What the sync writer hands on; the debug writer decides how the records are encoded.
class EbkSyncDebugWriter {
public:
  virtual ~EbkSyncDebugWriter() = default;
  virtual void Step(const DiSourceStep* continuation, int32_t outline) = 0;
  virtual void Gate(const DiSourceOverlayGate& gate, int32_t outline) = 0;
  virtual void FrameSlot(const BeStackKey& stackKey, uint32_t size) = 0;
  virtual void Variable(const DiVariable* variable, int32_t part, const EbkSyncLocation& location,
                        int32_t outline) = 0;
};

// How the graph's frame is described to the debug writer.
class EbkGraphDebugContext {
public:
  virtual ~EbkGraphDebugContext() = default;
  virtual uint32_t ConvertByteCount(uint32_t bytes) const { return bytes; }
  // Whether a frame offset names the slot's end rather than its start.
  virtual bool OffsetsFromSlotEnd() const { return false; }
};

// Hands the record to the writer: continuations, then gates, then a location per variable.
void WriteSyncInfo(const EbkSyncInfo& info, const PaSymbol* function, EbkSyncDebugWriter& writer,
                   const BeStackKey* defaultStackKey, int32_t outline, const EbkGraphDebugContext& context);
