// The statement information of a function: where the code of each statement, call and return
// begins, for the debugger. Steps carry a kind, source ranges, a code offset and a
// kind-dependent payload; the header names the function and its code size. The object
// writers, the ELF line and call information and the splitting of segment parts read it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

class OgLabel;
class PaSymbol;
class PaType;

class OgStatementInfo {
 public:
  // Payload of a source overlay gate step.
  struct OverlayGateRecord {
    const OgLabel* label = nullptr;
    std::int32_t overlayIndex = -1;
  };

  class Step {
   public:
    enum Kind : std::int32_t {
#define OG_STEP_KIND(enumerator, text, statementPoint) enumerator,
#include "compiler_core/output/statementinfo/OgStatementStepKinds.def"
#undef OG_STEP_KIND
      KindCount
    };

    // payload by kind: the called function's PaSymbol (direct, inlined, virtual calls), the
    // PaType of the call (indirect and pointer-to-member calls), an OverlayGateRecord (gates).
    Step(std::int32_t kind, const DiSourceRange& range, const void* payload = nullptr,
         std::shared_ptr<const std::vector<DiSourceRange>> moreRanges = nullptr)
        : kind_(kind), range_(range), moreRanges_(std::move(moreRanges)), payload_(payload) {}

    std::int32_t Kind() const { return kind_; }
    const DiSourceRange& Range() const { return range_; }
    const std::vector<DiSourceRange>* MoreRanges() const { return moreRanges_.get(); }

    PaSymbol* CalledSymbol() const;
    PaType* CalledType() const;
    const OverlayGateRecord* OverlayGate() const;
    // The gate's overlay index, or -1 for steps that are no gate.
    std::int32_t OverlayGateIndex() const;
    // Statements, function starts, continuations and assembly start a statement; calls,
    // returns and gates do not; any other kind stops the run.
    bool IsStatementPoint() const;

    // The dump's text of a kind ("Direct call"); null for unknown kinds.
    static const char* KindText(std::int32_t kind);

   private:
    std::int32_t kind_;
    DiSourceRange range_;
    std::shared_ptr<const std::vector<DiSourceRange>> moreRanges_;
    const void* payload_;
  };

  struct Entry {
    Step step;
    std::uint32_t offset;
  };

  // The order of the range index: by start, then (equal starts) by end.
  struct StepRangeLess {
    bool operator()(const DiSourceRange& a, const DiSourceRange& b) const;
  };
  // The order of the entry vector: by code offset, unsigned.
  struct StepOffsetLess {
    bool operator()(const Entry& a, const Entry& b) const { return a.offset < b.offset; }
  };

  using RangeIndex = std::multimap<DiSourceRange, std::size_t, StepRangeLess>;

  struct Header {
    std::uint32_t totalBytes = 0;
    std::int32_t codeFactor = 1;  // bytes per code unit
    PaSymbol* function = nullptr; // null for assembler code
    bool inlined = false;
    bool primary = false;
    std::int32_t overlayIndex = 0;
    DiSourcePosition start;
    DiSourcePosition end;
  };

  explicit OgStatementInfo(const Header& header);

  // Appends a step at a code offset and indexes each of its non-empty ranges.
  void AddStep(const Step& step, std::uint32_t offset);
  const std::vector<Entry>& Entries() const { return shared_->entries; }
  const RangeIndex& Ranges() const { return shared_->ranges; }

  std::uint32_t TotalBytes() const { return shared_->header.totalBytes; }
  std::int32_t CodeFactor() const { return shared_->header.codeFactor; }
  PaSymbol* Function() const { return shared_->header.function; }
  bool IsInlined() const { return shared_->header.inlined; }
  bool IsPrimary() const { return shared_->header.primary; }
  std::int32_t OverlayIndex() const { return shared_->header.overlayIndex; }
  DiSourceRange SourceRange() const { return DiSourceRange(shared_->header.start, shared_->header.end); }
  // The function in the form this class's constructor takes, for the statement information
  // of a piece of a split segment part; null without a function.
  PaSymbol* FunctionFace() const;

 private:
  // Copies of an OgStatementInfo share one record.
  struct Shared : GeRcObjectShare {
    Header header;
    std::vector<Entry> entries;
    RangeIndex ranges;
  };
  GeRcPtr<Shared> shared_;
};
