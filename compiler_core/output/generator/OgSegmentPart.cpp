// Segment parts: identity and kinds, section attributes, and recording lines, labels and the
// debug facts of positions in the part.
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgLabelAliases.h"
#include "compiler_core/output/generator/OgLabelResolver.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/generator/OgOutputFilter.h"
#include "compiler_core/output/generator/OgTextNormalisation.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"

#include <algorithm>

namespace {

// Counts from 0 for the whole process and is not reset per module, so parts of every kind, prefix
// parts included, share one sequence.
uint32_t NextPartId() {
  static uint32_t counter = 0;
  return counter++;
}

}  // namespace

OgSegmentPartConcrete::OgSegmentPartConcrete(std::string name, int32_t segmentType, int32_t weakness,
                                             int32_t rootKind)
    : rootKind_(rootKind), name_(std::move(name)), segmentType_(segmentType), weakness_(weakness),
      id_(NextPartId()) {}

// Defined here because the header only forward-declares DiSimpleStatement, and destroying
// ownStatements_ needs the complete type.
OgSegmentPartConcrete::~OgSegmentPartConcrete() = default;

// The directive takes a line of size 0, which keeps lines_ and lineSizes_ parallel. size_ is a
// high-water mark: with 12 bytes written, SetOffset(4) and a 4-byte line leave currentOffset_ at 8
// and size_ at 12, while SetOffset(20) raises size_ to 20 at once.
void OgSegmentPartConcrete::SetOffset(uint32_t offset) {
  origins_.emplace_back(offset, lines_.size());
  const std::string directive = services_.settings ? services_.settings->DirectiveName(7) : "ORG";
  lines_.emplace_back("\t" + directive + " " + std::to_string(offset), false);
  lineSizes_.push_back(0);
  currentOffset_ = offset;
  size_ = std::max(size_, offset);
}

void OgSegmentPartConcrete::SetMode(int32_t mode) {
  // StartInMode sets mode_ without recording a change, so the first SetMode writes its line even
  // when the mode is the same.
  if (mode == mode_ && !modes_.empty()) return;
  modes_.emplace_back(mode, lines_.size());
  mode_ = mode;
  lines_.emplace_back(services_.settings ? services_.settings->ModeText(mode) : std::string(), false);
  lineSizes_.push_back(0);
}

void OgSegmentPartConcrete::AddAnnotation(const std::string& text) {
  // The text is kept only here; the line pushed next is a fixed placeholder at the recorded index.
  annotations_.emplace_back(text, lines_.size());
  lines_.emplace_back("; Annotation", false);
  lineSizes_.push_back(0);
}

void OgSegmentPartConcrete::AddText(const std::string& text, uint32_t size) {
  AddLine(TextDataItem(OgNormaliseText(text), false), size);
}

void OgSegmentPartConcrete::AddInstruction(AcInstruction* instruction, uint32_t size) {
  AddLine(TextDataItem(instruction, false), size);
}

uint32_t OgSegmentPartConcrete::Emit(AcInstruction& item, uint32_t size) {
  AddInstruction(&item, size);
  return size;
}

// Lines with a size come through here, so the offset and the high-water mark move together. A user
// assembler line also marks the current function, keyed by creation number so that many lines give
// one entry.
void OgSegmentPartConcrete::AddLine(TextDataItem line, uint32_t size) {
  if (line.IsUserLine() && functionLabel_) userAssemblyFunctions_[functionLabel_->CreationNumber()] = functionLabel_;
  lines_.push_back(std::move(line));
  lineSizes_.push_back(size);
  currentOffset_ += size;
  size_ = std::max(size_, currentOffset_);
}

void OgSegmentPartConcrete::Require(OgAsmLabelConcrete& label) {
  if (required_.insert(label.CreationNumber()).second) AddText("\tREQUIRE " + label.OutputName(), 0);
}

// Measures in the part's current mode, so the answer can change after SetMode. Unlike AddText, it
// passes the text on without normalising it.
uint32_t OgSegmentPartConcrete::TextSize(const std::string& text) {
  if (!services_.assembler || !services_.finder) FatalGeneralError("OgSegmentPartConcrete::TextSize: no assembler");
  TextDataItem line(text, false);
  OgLabelResolver resolver(*services_.finder);
  return static_cast<uint32_t>(services_.assembler->MeasureSize(mode_, 0, line, resolver));
}

void OgSegmentPartConcrete::DefineLabel(OgAsmLabelConcrete& label, uint32_t offset) {
  DefineOneLabel(label, offset);
  DefineAliases(label, offset);
}

void OgSegmentPartConcrete::DefineOneLabel(OgAsmLabelConcrete& label, uint32_t offset) {
  // A weak part's group is named by its first public label.
  if (IsWeak() && label.IsPublic() && !sectionGroup_) sectionGroup_ = &label;
  // lines_.size() is the index of the line still to come, so the offset counts from that line's
  // start. The mode is stored too, since a later SetMode changes mode_.
  labelDefinitions_.push_back({&label, offset, mode_, lines_.size()});
  lastLabelOffset_ = offset;
  // The source range may be derived from labels, so a cached summary is stale now.
  summary_.valid = false;
}

void OgSegmentPartConcrete::DefineAliases(OgAsmLabelConcrete& label, uint32_t offset) {
  if (!services_.aliases) return;
  // An alias of an alias is defined too; a circle of aliases stops where it closes.
  std::vector<std::pair<OgAsmLabelConcrete*, uint32_t>> pending{{&label, offset}};
  std::set<uint32_t> defined{label.CreationNumber()};
  const bool elf = services_.settings && services_.settings->ElfOutput();
  while (!pending.empty()) {
    // Taken by value, because emplace_back below may reallocate pending.
    const auto [named, at] = pending.back();
    pending.pop_back();
    OgAsmLabelConcrete* requirement = nullptr;
    for (const auto& [alias, aliasOffset] : services_.aliases->AliasesOf(*named)) {
      if (!defined.insert(alias->CreationNumber()).second) continue;
      // Offsets add up along a chain: a label at 4 with an alias at 8 puts the alias at 12, and an
      // alias at 2 of that one at 14. A prefix part is used only when both offsets are 0, outside
      // ELF output, with a current function and the needed services present.
      if (elf || at != 0 || aliasOffset != 0 || !functionLabel_ || !services_.output || !services_.labels) {
        DefineOneLabel(*alias, aliasOffset + at);
        pending.emplace_back(alias, aliasOffset + at);
        continue;
      }
      // An alias of a function's entry stands in a part of its own right in front of the
      // function's part, which it requires: the linker keeps both or neither.
      if (!requirement) {
        requirement = named;
        // A public label is not required by its own name: a local label at the same place stands
        // in for it, made once and shared by all prefix parts for this label.
        if (named->IsPublic()) {
          requirement = services_.labels->NewLocalLabel("req", true);
          DefineOneLabel(*requirement, 0);
        }
      }
      OgSegmentPartConcrete* prefix = services_.output->CreateEmptyPrefixSegmentPart(*this);
      aliasPrefixes_[named->CreationNumber()].push_back({alias, prefix});
      prefix->Require(*requirement);
      // This call follows the alias's own aliases from within the prefix part, so the alias is not
      // added to pending.
      prefix->DefineLabel(*alias, aliasOffset + at);
    }
  }
}

// Only the record's address is kept, so the record must outlive the part. A step that creates a
// symbol also records an empty location for it, with the top overlay bit set: overlay 3 is stored
// as 0x80000003, whereas SetVariableLocation clears that bit and stores 3.
void OgSegmentPartConcrete::AddStatement(const DiStep& record, int32_t overlayIndex) {
  statements_.push_back({&record, lines_.size(), overlayIndex});
  summary_.valid = false;
  const DiSourceStep* step = record.AsSourceStep();
  if (!step || !step->CreatedSymbol()) return;
  variableLocations_.push_back({step->CreatedSymbol(), StepInlineInstance(step), OgVariableLocation(), lines_.size(),
                                static_cast<uint32_t>(overlayIndex) | 0x80000000u});
}

void OgSegmentPartConcrete::AddStatement(int32_t kind, const DiSourceRange& range) {
  // Held by pointer so that the address given to statements_ stays valid when this vector grows.
  ownStatements_.push_back(std::make_unique<DiSimpleStatement>(kind, range));
  AddStatement(*ownStatements_.back(), 0);
}

// Edges are matched to steps by creation number when the statement information is built, so an
// edge may be added before its statements. One whose ends lie in different pieces is ignored
// there.
void OgSegmentPartConcrete::AddFlowEdge(const DiStep& from, const DiStep& to) { flowEdges_.emplace_back(&from, &to); }

void OgSegmentPartConcrete::AddExit(const DiStep& record) { exits_[record.CreationNumber()] = &record; }

// Stores the index of the line after the range. At the part's end this equals the line count,
// which LineOffsets covers with its extra last entry.
void OgSegmentPartConcrete::EndOverlayRange(int32_t overlayIndex) { overlayEnds_.emplace_back(overlayIndex, lines_.size()); }

void OgSegmentPartConcrete::SetVariableLocation(const PaSymbol& variable, uint32_t instance,
                                                const OgVariableLocation& location, uint32_t overlay) {
  variableLocations_.push_back({&variable, instance, location, lines_.size(), overlay & 0x7FFFFFFFu});
}

// Setting a key again replaces its value but keeps its first place in the order; a null key is
// ignored.
void OgSegmentPartConcrete::SetFunctionAttribute(const void* key, uint32_t value) {
  if (!key) return;
  auto found = std::find_if(functionAttributes_.begin(), functionAttributes_.end(),
                            [&](const auto& attribute) { return attribute.first == key; });
  if (found != functionAttributes_.end())
    found->second = value;
  else
    functionAttributes_.emplace_back(key, value);
}

void OgSegmentPartConcrete::SetSectionType(uint32_t type, uint32_t flags) {
  section_.type = type;
  section_.flags = flags;
  section_.typeSet = true;
}

// A later false cannot clear an earlier true. writableSet separates a part marked as not writable
// from one never marked.
void OgSegmentPartConcrete::MarkWritable(bool writable) {
  section_.writable = section_.writable || writable;
  section_.writableSet = true;
}

void OgSegmentPartConcrete::MarkExecutable(bool executable) {
  section_.executable = section_.executable || executable;
  section_.executableSet = true;
}

int32_t OgSegmentPartConcrete::InitialMode(int32_t segmentType, bool modesDescribed) {
  if (!modesDescribed) return 0;
  switch (segmentType) {
    case 1: return 1;   // CODE
    case 2: return 17;  // CONST
    case 3: return 9;   // DATA
    default: return 0;
  }
}

bool OgNormalSegmentPart::BeginSegment(OgOutputFilter& filter) {
  return filter.BeginRelocSegment(*this, alignment_, order_, rootKind_, SuppressesSourcePosition());
}

// The fixed address takes the place of the alignment and order that a normal part passes.
bool OgAbsoluteSegmentPart::BeginSegment(OgOutputFilter& filter) {
  return filter.BeginAbsSegment(*this, address_, rootKind_, SuppressesSourcePosition());
}

// The origin passed here is also added to label offsets when an overlay gate's target is worked
// out.
bool OgCommonSegmentPart::BeginSegment(OgOutputFilter& filter) {
  return filter.BeginCommonSegment(*this, alignment_, origin_, rootKind_, SuppressesSourcePosition());
}
