// The optimizer's view of one function: the interface through which the IR, the analyses,
// the passes and the phase driver reach the function's variables, statements, control and
// data flow, settings and target control, and run its phase pipelines. GoFunctionImpl
// (optimizer/function) is its one implementation. Beside the operations, the interface
// keeps what the tree IR itself needs of the function: its block chain, a switch for the
// dependent-load makers, and the process-wide pointer to the function being optimized.
#pragma once

#include "compiler_core/optimizer/ir/GoAccessGroup.h"
#include "compiler_core/optimizer/ir/GoAnnotation.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class GoCallCvm;
class GoCtrlFlow;
class GoCvmList;
class GoDataFlowImpl;
class GoEnterCvm;
class GoOptimizeSettings;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;
class GoTargetSettingsImpl;
class GoVar;
class GoVarTab;
class PaSymbol;
struct GoEntryRecord;
struct GoStaticSharedSet;
struct GoStaticUseLists;

// What the tail-call analysis found: whether the call has work before it or is not in tail
// position, and the statement and call node.
struct GoTailCallRecord {
  bool hasCallBeforeEnd = false;
  bool notTail = false;
  GoRootCvm* root = nullptr;
  GoCallCvm* call = nullptr;
};

// Storage for two passes that keep variables with the function between their runs.
struct GoVectorPair {
  std::vector<GoVar*> first;
  std::vector<GoVar*> second;
};

// Node creation numbers, ordered.
using GoNodeNumberSet = std::set<uint32_t>;

class GoFunction {
public:
  GoFunction() = default;
  GoFunction(const GoFunction&) = delete;
  GoFunction& operator=(const GoFunction&) = delete;
  virtual ~GoFunction() = default;

  virtual PaSymbol* Symbol() const = 0;
  virtual const std::vector<GoVar*>& Parameters() const = 0;
  virtual GoVarTab& VarTab() = 0;
  virtual const GoVarTab& VarTab() const = 0;
  virtual GoCtrlFlow* ControlFlow() = 0;
  virtual const GoCtrlFlow* ControlFlow() const = 0;
  virtual GoDataFlowImpl* DataFlow() = 0;
  // Whether statements changed since the data flow was computed (or there is none).
  virtual bool DataFlowStale() const = 0;
  virtual GoTargetControlAdvanced* TargetControl() const = 0;
  virtual GoTargetSettingsImpl& TargetSettings() const = 0;
  virtual const GoOptimizeSettings& Settings() const = 0;
  virtual const std::vector<std::string>& StringList() const = 0;
  // Reserves extra + 1 consecutive label numbers and answers the first.
  virtual int32_t NewLabelNumber(int32_t extra) = 0;
  // The highest label number handed out.
  virtual int32_t LabelCount() const = 0;
  virtual void Canonicalize() = 0;
  virtual bool RewriteMisaligned() = 0;
  virtual void BuildControlFlow() = 0;
  virtual int32_t Phase1() = 0;
  virtual bool StaticToAuto(GoStaticUseLists& lists, GoStaticSharedSet& shared) = 0;
  virtual void Phase2() = 0;
  virtual void Phase3() = 0;
  virtual void Phase3Passes() = 0;
  virtual GoCvmList& RootList() = 0;
  virtual const GoCvmList& RootList() const = 0;
  // Hands the built function over: its statements from the entry on, its parameters, its
  // settings and what the builder records beside them.
  virtual void SetEntryInfo(GoEnterCvm* rootSource, const std::vector<GoVar*>& parameters,
                            const GoOptimizeSettings& settings, GoEntryRecord* entryRecord,
                            const std::vector<std::string>& stringList, uint8_t entryFlag,
                            const GoNodeNumberSet& pointerSet) = 0;
  virtual GoEntryRecord* EntryRecord() const = 0;
  // The statements changed: the data flow must be rebuilt.
  virtual void MarkChanged() = 0;
  // Statements and blocks changed: control flow first, then data flow.
  virtual bool MarkChangedAll() = 0;
  virtual GoSimpleMaker& SimpleMaker() = 0;
  virtual uint8_t EntryFlag() const = 0;
  virtual GoTailCallRecord& FindTailCall(GoTailCallRecord& record) = 0;
  virtual void MarkTailCallPlaced() = 0;
  virtual uint8_t IsTailCallPlaced() const = 0;
  virtual void SetSequence(uint32_t value) = 0;
  virtual uint32_t NextSequence() = 0;
  virtual void SetWord(uint32_t value) = 0;
  virtual uint32_t Word() const = 0;
  virtual const GoNodeNumberSet& PointerSet() const = 0;
  virtual GoVectorPair& VectorPair() = 0;
  // A new empty access group, owned by the function.
  virtual GoAccessGroup* PushQueue() = 0;
  virtual bool MayReturn() const = 0;
  virtual bool MayThrow() const = 0;
  virtual void CheckCanThrow() = 0;
  virtual void SetInlineMark(bool mark) = 0;
  virtual bool InlineMark() const = 0;

  // The function's blocks in their chain order.
  GoBlockList& Blocks() { return blocks_; }
  const GoBlockList& Blocks() const { return blocks_; }
  // The settings' first yes/no question: a dependent load of kind 88 then gets mode 1.
  bool DirectDependentLoads() const { return directDependentLoads_; }
  void SetDirectDependentLoads(bool on) { directDependentLoads_ = on; }

  // The loop mark naming the block; one per block number, kept as long as the function.
  const GoAnnotation* LoopMark(int32_t block) {
    std::unique_ptr<GoAnnotation>& mark = loopMarks_[block];
    if (!mark) mark = std::make_unique<GoAnnotation>(GoAnnotation{block});
    return mark.get();
  }

  // The function whose pipeline runs; null outside optimization. An access that is given a
  // variable while one is set enters the variable in that function's table.
  static GoFunction* Current() { return current_; }
  static void SetCurrent(GoFunction* function) { current_ = function; }

private:
  GoBlockList blocks_;
  bool directDependentLoads_ = true;
  std::map<int32_t, std::unique_ptr<GoAnnotation>> loopMarks_;
  static inline GoFunction* current_ = nullptr;
};
