// The module's function table: which labels are functions, the frames each uses per frame
// kind, the calls each makes with the frames at each call, whether it calls known or unknown
// callees or holds user inline assembly, its definition word and its number; beside them the
// module's frame kinds, numbered in registration order. Segment parts, the module labels and
// the output driver fill it; Done completes the callees' argument frames from the call
// sites, and from then on it is only read.
#pragma once

#include "compiler_core/output/locations/OgFrameKind.h"
#include "compiler_core/output/generator/OgFunctionRecord.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class OgAsmLabelConcrete;
class OgLabelFinder;
class OgSegmentPart;

class OgFrameKindConcrete final : public OgFrameKind {
public:
  OgFrameKindConcrete(bool staticOverlay, OgSegmentPart* part, int32_t number, OgCfiFrameRef cfiFrame)
      : staticOverlay_(staticOverlay), part_(part), number_(number), cfiFrame_(std::move(cfiFrame)) {}

  OgSegmentPart* SegmentPart() const override { return part_; }
  bool IsStaticOverlay() const override { return staticOverlay_; }
  OgCfiFrameRef CfiFrame() const override { return cfiFrame_; }
  int32_t Number() const override { return number_; }

private:
  bool staticOverlay_;
  OgSegmentPart* part_;
  int32_t number_;
  OgCfiFrameRef cfiFrame_;
};

class OgModuleFunctions {
public:
  // Where in the module a call stands.
  struct CallEntry {
    OgCallRecord call;
    OgSegmentPart* part;
    uint32_t offset;
  };

  explicit OgModuleFunctions(OgLabelFinder& finder) : finder_(finder) {}
  OgModuleFunctions(const OgModuleFunctions&) = delete;
  OgModuleFunctions& operator=(const OgModuleFunctions&) = delete;
  virtual ~OgModuleFunctions();
  virtual void Done() = 0;

  // Changing; allowed only before Done.
  // A label declared twice ends the run.
  void DeclareFunction(const OgFunctionRecord& record, OgSegmentPart* part, uint32_t offset);
  void AddCall(const OgCallRecord& call, OgSegmentPart* part, uint32_t offset);
  // Code of a function written in another part (shared code) raises its largest locals.
  void RaiseLocMax(const OgAsmLabelConcrete& label, const OgFrameSizes& sizes);
  // An external function the module calls: a record and a number when it has none.
  void AddCalledFunction(OgAsmLabelConcrete& label);
  void SetHasInlineAsm(const OgAsmLabelConcrete& label);
  void SetFdef(OgAsmLabelConcrete& label, uint32_t word);
  // A part already registered keeps its first kind, whichever operation asks.
  OgFrameKind& AddStackFrameKind(OgSegmentPart& part, const OgCfiFrameRef& cfiFrame);
  OgFrameKind& AddStaticOverlayFrameKind(OgSegmentPart& part, const OgCfiFrameRef& cfiFrame);

  // Queries; made after Done.
  bool IsFunction(const OgAsmLabelConcrete& label) const;
  // Empty for a label without record.
  const OgFrameSizes& Args(const OgAsmLabelConcrete& label) const;
  const OgFrameSizes& Enter(const OgAsmLabelConcrete& label) const;
  const OgFrameSizes& LocMax(const OgAsmLabelConcrete& label) const;
  uint32_t Fdef(const OgAsmLabelConcrete& label) const;
  const std::vector<CallEntry>& Calls(const OgAsmLabelConcrete& label) const;
  bool HasKnownTargetCalls(const OgAsmLabelConcrete& label) const { return CallKinds(label) & kKnownCalls; }
  bool HasUnknownTargetCalls(const OgAsmLabelConcrete& label) const { return CallKinds(label) & kUnknownCalls; }
  bool HasInlineAsm(const OgAsmLabelConcrete& label) const { return CallKinds(label) & kInlineAsm; }
  // A label without number ends the run.
  int32_t FunctionNumber(const OgAsmLabelConcrete& label) const;
  // The number, or -1 for a label without one.
  int32_t FindFunctionNumber(const OgAsmLabelConcrete& label) const;
  uint8_t ModuleFunctionFlags() const { return moduleFlags_; }
  // Null at and beyond the number of registered kinds.
  const OgFrameKind* FrameKind(uint32_t index) const;
  bool IsFrameKindSegmentPart(const OgSegmentPart& part) const;

protected:
  // Merges every known callee's argument frames from its call sites.
  void CompleteCallees();

private:
  static constexpr uint8_t kKnownCalls = 1, kUnknownCalls = 2, kInlineAsm = 4;

  struct Entry {
    OgFunctionRecord record;
    OgSegmentPart* part = nullptr;
    uint32_t offset = 0;
    std::vector<CallEntry> calls;
    uint8_t callKinds = 0;
    uint32_t fdef = 0;
  };

  // The label's record, made on demand.
  Entry& RecordOf(OgAsmLabelConcrete& label);
  const Entry* FindRecord(const OgAsmLabelConcrete& label) const;
  const Entry& KnownRecord(const OgAsmLabelConcrete& label, const char* failure) const;
  uint8_t CallKinds(const OgAsmLabelConcrete& label) const;
  void Number(const OgAsmLabelConcrete& label);
  OgFrameKind& AddFrameKind(OgSegmentPart& part, const OgCfiFrameRef& cfiFrame, bool staticOverlay);

  OgLabelFinder& finder_;
  int32_t nextNumber_ = 0;
  // By the labels' creation numbers, so that walks follow the order labels were made in.
  std::map<uint32_t, Entry> records_;
  std::map<uint32_t, int32_t> numbers_;
  // By part id; the vector holds them in registration order.
  std::map<uint32_t, std::unique_ptr<OgFrameKindConcrete>> frameKinds_;
  std::vector<OgFrameKindConcrete*> frameKindOrder_;
  uint8_t moduleFlags_ = 0;
};

class OgModuleFunctionsQuery : public OgModuleFunctions {
public:
  using OgModuleFunctions::OgModuleFunctions;
};

class OgModuleFunctionsConcrete final : public OgModuleFunctionsQuery {
public:
  using OgModuleFunctionsQuery::OgModuleFunctionsQuery;

  // A second Done ends the run.
  void Done() override;
  // The table for changing; ends the run after Done.
  OgModuleFunctions& CheckNotDone();
  // The table for reading; ends the run before Done.
  const OgModuleFunctionsQuery& CheckDone() const;

private:
  bool done_ = false;
};
