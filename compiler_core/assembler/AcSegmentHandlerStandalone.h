// The segments of a standalone run: the parts its segment directives begin, with their names,
// types, placement and starts, and where the layout of each part's items begins. A
// relocatable or common part continues an earlier part of the same name and kind in the same
// module; an absolute part is a part of its own, and a new module begins in no part. When a module is written, each part that holds items of the
// module is begun in the object output, which receives the part's items; when the module's
// output ends, those output parts belong to the output alone.
#pragma once

#include "compiler_core/assembler/AcSegmentHandler.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AcSegmentHandlerStandalone final : public AcSegmentHandler {
public:
  int32_t BeginSegmentPart(const AcSegmentPartSpec& spec) override;
  void AddModule(int32_t module) override;
  int32_t Type(int32_t segment) override { return Part(segment).spec.type; }
  void SetSectionType(int64_t type, std::optional<int64_t> flags) override;

  // The first part of the name; -1 when there is none.
  int32_t LookupName(const std::string& name) override;
  bool HasFixedStart(int32_t segment) override { return Part(segment).spec.start != nullptr; }
  std::string Name(int32_t segment) override { return Part(segment).spec.name; }
  const AeExpression* StartExpression(int32_t segment) override { return Part(segment).spec.start; }
  int32_t Kind(int32_t segment) override { return Part(segment).spec.kind; }
  int32_t Order(int32_t segment) override { return Part(segment).spec.sortMode; }
  int32_t Root(int32_t segment) override { return Part(segment).spec.root ? 1 : 0; }
  // The alignment exponent, 0 when there is none or it is not known.
  int32_t Align(int32_t segment) override;
  int32_t SegmentIndex(int32_t segment) override { return segment; }
  // Begins the output part of every part holding items of the module being written.
  void DumpSegments() override;
  // The module's output has ended: its output parts are forgotten.
  void Process() override;
  AcSegmentOutput* OutputOf(int32_t segment) override;
  DiSourceRange Range(int32_t segment) override { return Part(segment).spec.range; }
  // The part whose items cover the position; -1 when none does.
  int32_t SegmentAt(const DiSourcePosition& position) override;
  void AddItem(AcAsmListItem& item) override;

  // Relocatable and common parts are laid out from 0, absolute ones from their start; items
  // before any segment directive from the run's start.
  int64_t LayoutOrigin(int32_t segment, int64_t start) override;
  int32_t RelocationOf(int32_t segment) override;

  int32_t Count() const { return int32_t(parts_.size()); }
  bool AllocationOf(int32_t segment) { return Part(segment).spec.allocate; }
  // ELF: the section type SECTION_TYPE gave the part, and its flags.
  std::optional<int64_t> SectionType(int32_t segment) { return Part(segment).sectionType; }
  std::optional<int64_t> SectionFlags(int32_t segment) { return Part(segment).sectionFlags; }

private:
  struct SegmentPart {
    AcSegmentPartSpec spec;
    // The module the part was begun in.
    int32_t module;
    std::optional<int64_t> sectionType;
    std::optional<int64_t> sectionFlags;
    // The source the part's items cover.
    std::optional<DiSourceRange> items;
    // The modules that have items in the part.
    std::set<int32_t> modules;
    // The object output's part while the part's module is written.
    AcSegmentOutput* output = nullptr;
  };

  SegmentPart& Part(int32_t segment);

  std::vector<SegmentPart> parts_;
  // The last line reported for lying outside every section: a label and what follows it on its
  // line are one fault.
  DiSourcePosition outsideReported_;
};
