// Segments (KOBIN) or sections (ELF) by name, their output indexes and starts. Inline assembly
// uses the built-in handler, which owns no segments: it asks the compiler's output side through
// the symbol resolver installed for each statement, and refuses what only a standalone run
// may do.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

class AcAsmListItem;
class AcSegmentOutput;
class AeExpression;
class AssemblerSymbolResolver;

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
  virtual void AddItem(AcAsmListItem&) {}
  // One pass of laying out the module's segments; the result measures the layout, and the
  // module's expressions are solved again until it repeats. The built-in handler lays out
  // nothing.
  virtual int32_t ResolvePass(bool /*first*/, bool /*final*/) { return 0; }
  virtual void EndIteration() {}

  AssemblerSymbolResolver* Resolver() const { return resolver_; }
  void SetResolver(AssemblerSymbolResolver* resolver) { resolver_ = resolver; }
  // When set, a segment name that the output does not know yields -1 instead of stopping.
  bool Tolerant() const { return tolerant_; }
  void SetTolerant(bool tolerant) { tolerant_ = tolerant; }
  // A weak public definition lies in the segment: its plain public labels become tentative.
  void MarkWeakPublic(int32_t segment) { weakPublicSegments_.insert(segment); }
  bool HoldsWeakPublic(int32_t segment) const { return weakPublicSegments_.count(segment) != 0; }

private:
  std::set<int32_t> weakPublicSegments_;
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
