// What the optimizer knows about the target, read by the phases through this interface: the
// program-wide transformation flags, the operations the target executes natively, its loop
// idioms, the unrolling and inlining limits for a routine's goal, the switch style of the
// deprecated level options, its own #pragma optimize words and its target control.
#pragma once

#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class GoFunction;
struct GoLoopIdiomCandidate;
class GoLoopIdiomDescriptor;
struct GoLoopIdiomMatch;
class GoTargetControl;
class PaType;

// Type codes (PaType::Parst) and memory attribute numbers of an operation table entry.
using GoTypeCodeSet = std::set<uint16_t>;
using GoMemorySet = std::set<uint8_t>;

class GoTargetSettings {
public:
  virtual ~GoTargetSettings() = default;
  virtual bool MatchLoopIdiom(const GoLoopIdiomCandidate& query, GoLoopIdiomMatch& result) const = 0;
  // Kinds are node kinds; a kind without a type entry supports nothing, one without a memory
  // entry any memory of the pointed-to type.
  virtual bool IsOperationSupported(int32_t kind, PaType* resultType, PaType* operandType) const = 0;
  virtual bool HasOperationEntries() const = 0;
  virtual bool HasBitFieldEntries() const = 0;
  virtual bool HasKind7Feature() const = 0;
  virtual bool KindFourFeature(bool goalAboveSize) const = 0;
  virtual GoLoopIdiomDescriptor& AddLoopIdiom(const GoLoopIdiomDescriptor& descriptor) = 0;
  virtual void EnableFlag(int32_t n) = 0;
  virtual void SetOperationTable(int32_t kind, const GoTypeCodeSet& types, const GoMemorySet& memories) = 0;
  virtual void SetOperationMemory(int32_t kind, const GoMemorySet& memories) = 0;
  virtual void SetOperationTypes(int32_t kind, const GoTypeCodeSet& types) = 0;
  virtual void AddOperationType(int32_t kind, uint16_t typeCode) = 0;
  virtual void SetKindFeature(int32_t kind) = 0;
  virtual void SetKindFeatureForSize(int32_t kind) = 0;
  virtual const GoFlagArray& Flags() const = 0;
  virtual void DisableFlag(int32_t n) = 0;
  virtual bool OperationAllowed(int32_t kind, int32_t value) const = 0;
  virtual void SetKeyKind(int32_t key, int32_t kind) = 0;
  virtual bool HasLoopIdioms() const = 0;
  // Whether the target wants read-modify-write accesses formed.
  virtual bool WantsReadModifyWrite() const = 0;
  virtual void SetReadModifyWrite(bool on) = 0;
  virtual bool SwitchStyleWarns() const = 0;
  virtual bool SwitchStyleErrs() const = 0;
  virtual void SetSwitchStyle(int32_t value) = 0;
  virtual bool FindKeyKind(int32_t key, int32_t& kind) const = 0;
  virtual void SetUnrollMaxSize(int32_t value) = 0;
  virtual void SetUnrollMaxTimes(int32_t value) = 0;
  virtual void SetThirdLimit(int32_t value) = 0;
  virtual void SetFourthLimit(int32_t value) = 0;
  virtual void SetFifthLimit(int32_t value) = 0;
  virtual void SetInlineGrowth(int32_t value) = 0;
  virtual void SetAlfByte(int32_t value) = 0;
  // Takes ownership; the control held before is deleted.
  virtual void SetTargetControl(GoTargetControl* control) = 0;
  virtual void AddPragmaWords(const std::vector<std::string>& words) = 0;
  // The limits for the goal of the routine's settings.
  virtual int32_t UnrollMaxSize(const GoFunction& function) const = 0;
  virtual int32_t UnrollMaxTimes(const GoFunction& function) const = 0;
  virtual int32_t ThirdLimit(const GoFunction* function) const = 0;
  virtual int32_t FourthLimit(const GoFunction& function) const = 0;
  virtual int32_t FifthLimit(const GoFunction* function) const = 0;
  virtual int32_t InlineGrowth(const GoFunction& function) const = 0;
  virtual int32_t AlfByte() const = 0;
  virtual GoTargetControl& TargetControl() const = 0;
};
