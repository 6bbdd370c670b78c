// Segments (KOBIN) or sections (ELF) by name, their output indexes and starts. Inline assembly
// uses the built-in handler, which owns no segments: it asks the compiler's output side through
// the symbol resolver installed for each statement, and refuses what only a standalone run
// may do.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>

class AcAsmListItem;
class AcSegmentOutput;
struct AcSegmentPartSpec;
class AeExpression;
class AssemblerSymbolResolver;

// What a segment directive asks of a new segment part.
struct AcSegmentPartSpec {
  // Segment kinds.
  static constexpr int32_t kAbsolute = 0;
  static constexpr int32_t kRelocatable = 1;
  static constexpr int32_t kCommon = 2;

  std::string name;
  // The start of an absolute part; null when it has none. Owned by the pending list.
  const AeExpression* start = nullptr;
  int32_t type = 0;
  // 0 none, 1 sorted, 2 reorder.
  int32_t sortMode = 0;
  bool root = true;
  bool allocate = true;
  // The exponent of the part's alignment; null when it has none. Owned by the pending list.
  const AeExpression* alignment = nullptr;
  int32_t kind = kRelocatable;
  DiSourceRange range;
};

class AcSegmentHandler {
public:
  virtual ~AcSegmentHandler() = default;

  virtual int32_t LookupName(const std::string& name) = 0;
  virtual bool HasFixedStart(int32_t segment) = 0;
  virtual std::string Name(int32_t segment) = 0;
  // Null when the segment has no start expression.
  virtual const AeExpression* StartExpression(int32_t segment) = 0;
  virtual int32_t Kind(int32_t segment) = 0;
  virtual int32_t Order(int32_t segment) = 0;
  virtual int32_t Root(int32_t segment) = 0;
  virtual int32_t Align(int32_t segment) = 0;
  virtual int32_t SegmentIndex(int32_t segment) = 0;
  virtual void DumpSegments() = 0;
  virtual void Process() = 0;
  // The object output's part that receives the segment's items; null when there is none.
  virtual AcSegmentOutput* OutputOf(int32_t /*segment*/) { return nullptr; }
  virtual void ListSegments(std::ostream&) {}
  virtual DiSourceRange Range(int32_t segment) = 0;
  // The segment part that holds a source position.
  virtual int32_t SegmentAt(const DiSourcePosition& position) = 0;
  // Per-module state; the built-in handler keeps none.
  virtual void AddModule(int32_t) {}
  virtual void SelectModule(int32_t) {}
  virtual void AddItem(AcAsmListItem&) {
    if (sectionStart_ == kMarkedBeforeLine) sectionStart_ = kUnmarked;
  }
  // One pass of laying out the module's segments; the result measures the layout, and the
  // module's expressions are solved again until it repeats. The built-in handler lays out
  // nothing.
  virtual int32_t ResolvePass(bool /*first*/, bool /*final*/) { return 0; }
  virtual void EndIteration() {}
  // Where the layout of the segment's items begins, when a run lays them out from `start`.
  virtual int64_t LayoutOrigin(int32_t /*segment*/, int64_t start) { return start; }
  // The relocation of an address in the segment: 0 absolute, 1 relative to the segment.
  virtual int32_t RelocationOf(int32_t segment) { return segment >= 0 ? 1 : 0; }

  // The segment directives of whole sources; only a standalone run's handler has them.
  // Begins a segment part, which becomes the current segment; answers its number.
  virtual int32_t BeginSegmentPart(const AcSegmentPartSpec& spec);
  virtual int32_t Type(int32_t segment);
  // ELF: the section type (and flags) SECTION_TYPE gives the current section.
  virtual void SetSectionType(int64_t type, std::optional<int64_t> flags);
  // Set in ELF right after a section directive, for the SECTION_TYPE that may follow it on
  // the next line; any item of a later line clears it.
  void MarkSectionStart() { sectionStart_ = kMarked; }
  bool SectionStartMarked() const { return sectionStart_ != kUnmarked; }
  // The assembler list ends a source line.
  void LineEnded() {
    if (sectionStart_ == kMarked) sectionStart_ = kMarkedBeforeLine;
  }

  AssemblerSymbolResolver* Resolver() const { return resolver_; }
  void SetResolver(AssemblerSymbolResolver* resolver) { resolver_ = resolver; }
  // When set, a segment name that the output does not know yields -1 instead of stopping.
  bool Tolerant() const { return tolerant_; }
  void SetTolerant(bool tolerant) { tolerant_ = tolerant; }
  // A weak public definition lies in the segment: its plain public labels become tentative.
  void MarkWeakPublic(int32_t segment) { weakPublicSegments_.insert(segment); }
  bool HoldsWeakPublic(int32_t segment) const { return weakPublicSegments_.count(segment) != 0; }
  // A function's definition was handed to the output in the segment part. The mark is made
  // at the end of the module, so the FUNCTION lines of a module's declarations, all read in
  // one segment part before any function is defined, are no second function of that part.
  void MarkFunction(int32_t segment) { functions_.insert(segment); }
  bool HoldsFunction(int32_t segment) const { return functions_.count(segment) != 0; }

private:
  enum SectionStart { kUnmarked, kMarked, kMarkedBeforeLine };

  std::set<int32_t> weakPublicSegments_;
  std::set<int32_t> functions_;
  SectionStart sectionStart_ = kUnmarked;
  AssemblerSymbolResolver* resolver_ = nullptr;
  bool tolerant_ = false;
};

class AcSegmentHandlerBuiltin final : public AcSegmentHandler {
public:
  // The size pass answers this placeholder for every name.
  static constexpr int32_t kPlaceholderSegment = 4711;

  int32_t LookupName(const std::string& name) override;
  bool HasFixedStart(int32_t) override { return true; }
  std::string Name(int32_t) override;
  const AeExpression* StartExpression(int32_t) override { return nullptr; }
  int32_t Kind(int32_t) override;
  int32_t Order(int32_t) override;
  int32_t Root(int32_t) override;
  int32_t Align(int32_t) override;
  int32_t SegmentIndex(int32_t segment) override { return segment; }
  void DumpSegments() override;
  void Process() override;
  DiSourceRange Range(int32_t) override { return {}; }
  int32_t SegmentAt(const DiSourcePosition&) override;
  void SetStart();
};
