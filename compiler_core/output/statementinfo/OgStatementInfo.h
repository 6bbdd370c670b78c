// The statement information of one piece of code (a function body or an inlined instance):
// where the code of each statement, sub statement, function entry, call, return, piece of
// assembly and source overlay gate begins, which source ranges each step covers, and which
// steps can follow which. Copies share one record; Clone makes a copy of its own. The object
// writers, the ELF line and call information and the splitting of segment parts read it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/encoding/KbLabel.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

class PaSymbol;
class PaType;

class OgStatementInfo {
 public:
  // Where a source overlay gate leads.
  struct OverlayGateRecord {
    KbLabel label;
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

    Step() : Step(Undefined, DiSourceRange()) {}
    // target by kind: the called function's PaSymbol (direct, inlined, virtual calls), the
    // PaType of the call (indirect and pointer-to-member calls); ignored for other kinds.
    Step(std::int32_t kind, const DiSourceRange& range, const void* target = nullptr,
         std::shared_ptr<const std::vector<DiSourceRange>> moreRanges = nullptr);
    // The first range of the list is the step's range (the empty range for an empty list).
    Step(std::int32_t kind, const std::vector<DiSourceRange>& ranges, const void* target = nullptr);
    // A source overlay gate.
    Step(const KbLabel& gate, std::int32_t overlayIndex);
    // A copy keeps the target only for the call kinds.
    Step(const Step& other);
    Step& operator=(Step other);

    std::int32_t Kind() const { return kind_; }
    const DiSourceRange& Range() const { return range_; }
    const std::vector<DiSourceRange>* MoreRanges() const { return moreRanges_.get(); }
    // The first range unless it is empty, and the further ranges.
    std::uint32_t RangeCount() const;
    DiSourceRange Range(std::uint32_t index) const;

    PaSymbol* Callee() const;
    PaType* CalleeType() const;
    std::optional<KbLabel> GateLabel() const;
    // The gate's overlay index, or -1 for steps that are no gate.
    std::int32_t GateOverlay() const;
    // Statements, function starts, continuations and assembly start a statement; calls,
    // returns and gates do not; any other kind stops the run.
    bool IsStatement() const;

    // The dump's text of a kind ("Direct call"); null for unknown kinds.
    static const char* KindText(std::int32_t kind);

   private:
    std::int32_t kind_;
    DiSourceRange range_;
    std::shared_ptr<const std::vector<DiSourceRange>> moreRanges_;
    const void* target_ = nullptr;
    std::optional<OverlayGateRecord> gate_;
  };

  struct Entry {
    Step step;
    std::uint32_t offset;
  };

  // The order of the range index: by start, then (equal starts) by end; equal ranges keep the
  // order of their steps.
  struct StepRangeLess {
    bool operator()(const DiSourceRange& a, const DiSourceRange& b) const;
  };
  using RangeIndex = std::multimap<DiSourceRange, std::size_t, StepRangeLess>;

  // A code factor of 0 stops the run: the encoders divide by it.
  static OgStatementInfo Create(std::uint32_t codeSize, std::uint32_t codeFactor, PaSymbol* function, bool inlined,
                                bool primary, std::int32_t overlayIndex);
  // A statement information of its own with the same content.
  OgStatementInfo Clone() const;

  // Appends a step at a code address and indexes each of its non-empty ranges; an address
  // below the previous step's stops the run. Answers the step's index.
  std::size_t AddStep(std::uint32_t address, const Step& step);
  void AddSuccessor(std::int32_t from, std::int32_t to) { shared_->successors.emplace(from, to); }
  void AddExit(std::int32_t step) { shared_->exits.insert(step); }

  std::size_t StepCount() const { return shared_->entries.size(); }
  Step GetStep(std::size_t index) const { return shared_->entries.at(index).step; }
  std::uint32_t Address(std::size_t index) const { return shared_->entries.at(index).offset; }
  const std::vector<Entry>& Entries() const { return shared_->entries; }
  std::vector<std::int32_t> Successors(std::int32_t index) const;
  const std::set<std::pair<std::int32_t, std::int32_t>>& SuccessorPairs() const { return shared_->successors; }
  bool IsExit(std::int32_t index) const { return shared_->exits.count(index) != 0; }
  const std::set<std::int32_t>& Exits() const { return shared_->exits; }
  const RangeIndex& Ranges() const { return shared_->ranges; }

  std::uint32_t CodeSize() const { return shared_->codeSize; }
  std::uint32_t CodeFactor() const { return shared_->codeFactor; }
  PaSymbol* Function() const { return shared_->function; }
  bool IsInlined() const { return shared_->inlined; }
  bool IsPrimary() const { return shared_->primary; }
  std::int32_t OverlayIndex() const { return shared_->overlayIndex; }
  DiSourceRange SourceRange() const { return DiSourceRange(shared_->start, shared_->end); }

  // The last step at or before the address (0 when every step lies after it); without steps
  // the run stops.
  std::size_t StepAt(std::uint32_t address) const;
  // The statement-like step that the step at the address belongs to.
  std::size_t StatementAt(std::uint32_t address) const;
  // The steps whose ranges cover the position.
  std::set<std::size_t> StepsAt(const DiSourcePosition& position) const;
  // Gives every gate the transformer's label; only on a statement information no copy shares.
  void TransformLabels(KbLabel::Transformer& transformer);

 private:
  struct Shared : GeRcObjectShare {
    std::uint32_t codeSize = 0;
    std::uint32_t codeFactor = 1;
    PaSymbol* function = nullptr;  // null for assembler code
    bool inlined = false;
    bool primary = false;
    std::int32_t overlayIndex = 0;
    DiSourcePosition start = DiSourcePosition::End();
    DiSourcePosition end = DiSourcePosition::None();
    std::vector<Entry> entries;
    RangeIndex ranges;
    std::set<std::pair<std::int32_t, std::int32_t>> successors;
    std::set<std::int32_t> exits;
  };

  explicit OgStatementInfo(GeRcPtr<Shared> shared) : shared_(std::move(shared)) {}
  void Index(const DiSourceRange& range, std::size_t step);

  GeRcPtr<Shared> shared_;
};
