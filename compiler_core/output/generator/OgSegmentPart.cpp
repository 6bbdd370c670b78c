// Segment parts: recording content, handing labels to the module and replaying into filters.
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgLabelAliases.h"
#include "compiler_core/output/generator/OgLabelResolver.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgOutputFilter.h"

#include "compiler_core/util/GePhaseTimer.h"

#include <algorithm>

namespace {

uint32_t NextPartId() {
  static uint32_t counter = 0;
  return counter++;
}

}  // namespace

OgSegmentPartConcrete::OgSegmentPartConcrete(std::string name, int32_t segmentType, int32_t weakness,
                                             int32_t rootKind)
    : rootKind_(rootKind), name_(std::move(name)), segmentType_(segmentType), weakness_(weakness),
      id_(NextPartId()) {}

OgSegmentPartConcrete::~OgSegmentPartConcrete() = default;

void OgSegmentPartConcrete::SetOffset(uint32_t offset) {
  events_.push_back({Event::kOrigin, lines_.size(), offset, nullptr, {}});
  currentOffset_ = offset;
  size_ = std::max(size_, offset);
}

void OgSegmentPartConcrete::DefineLabel(OgAsmLabelConcrete& label, uint32_t offset) {
  events_.push_back({Event::kLabel, lines_.size(), offset, &label, {}, mode_});
  if (!aliases_) return;
  // An alias of an alias is defined too; a circle of aliases stops where it closes.
  std::vector<std::pair<const OgAsmLabelConcrete*, uint32_t>> pending{{&label, offset}};
  std::vector<const OgAsmLabelConcrete*> defined{&label};
  while (!pending.empty()) {
    const auto [next, at] = pending.back();
    pending.pop_back();
    for (const auto& [alias, aliasOffset] : aliases_->AliasesOf(*next)) {
      if (std::find(defined.begin(), defined.end(), alias) != defined.end()) continue;
      defined.push_back(alias);
      events_.push_back({Event::kLabel, lines_.size(), aliasOffset + at, alias, {}, mode_});
      pending.emplace_back(alias, aliasOffset + at);
    }
  }
}

void OgSegmentPartConcrete::SetMode(int32_t mode) {
  events_.push_back({Event::kMode, lines_.size(), static_cast<uint32_t>(mode), nullptr, {}});
  mode_ = mode;
}

void OgSegmentPartConcrete::AddAnnotation(const std::string& text) {
  events_.push_back({Event::kAnnotation, lines_.size(), 0, nullptr, text});
}

void OgSegmentPartConcrete::AddText(const std::string& text, uint32_t size) {
  AddLine(TextDataItem(text, false), size);
}

void OgSegmentPartConcrete::AddInstruction(AcInstruction* instruction, uint32_t size) {
  AddLine(TextDataItem(instruction, false), size);
}

void OgSegmentPartConcrete::Require(OgAsmLabelConcrete& label) {
  if (required_.insert(&label).second) AddText("\tREQUIRE " + label.OutputName(), 0);
}

uint32_t OgSegmentPartConcrete::TextSize(const std::string& text) {
  if (!assembler_ || !finder_) FatalGeneralError("OgSegmentPartConcrete::TextSize: no assembler");
  TextDataItem line(text, false);
  OgLabelResolver resolver(*finder_);
  return static_cast<uint32_t>(assembler_->MeasureSize(mode_, 0, line, resolver));
}

void OgSegmentPartConcrete::RunAssembler(bool elf) {
  GePhaseTimer timer("RunAssembler");
  if (!assembler_ || !finder_) FatalGeneralError("OgSegmentPartConcrete::RunAssembler: no assembler");
  OgLabelResolver resolver(*finder_);
  uint32_t offset = Origin();
  int32_t mode = 0;
  auto event = events_.begin();
  for (size_t line = 0; line < lines_.size(); ++line) {
    for (; event != events_.end() && event->line == line; ++event) {
      if (event->kind == Event::kOrigin) offset = event->value;
      if (event->kind == Event::kMode) mode = static_cast<int32_t>(event->value);
    }
    TextDataItem& item = lines_[line];
    const auto size = static_cast<uint32_t>(
        assembler_->Assemble(elf, static_cast<int32_t>(id_), static_cast<int32_t>(offset), mode, item, resolver, nullptr));
    offset += size;
    // A line that assembles to nothing is never compared.
    if (size == 0 || size == lineSizes_[line]) continue;
    if (item.IsUserLine()) {
      OgReportError(kOgInlineSizeNotUnique, item.Text());
      continue;
    }
    FatalGeneralErrorF("Size mismatch for \"%s\", inserted as %lu bytes, assembled as %lu bytes", item.Text().c_str(),
                       static_cast<unsigned long>(lineSizes_[line]), static_cast<unsigned long>(size));
  }
}

void OgSegmentPartConcrete::AddStatement(int32_t kind, const DiSourceRange& range) {
  statements_.push_back({kind, range, lines_.size()});
}

void OgSegmentPartConcrete::BeginFunctionAtLabel(const OgFunctionRecord& record) {
  size_t line = lines_.size();
  for (const Event& event : events_)
    if (event.kind == Event::kLabel && event.label == record.label) line = std::min(line, event.line);
  functionLabel_ = record.label;
  functions_.emplace_back(record, line);
}

void OgSegmentPartConcrete::AddCalls(const OgFrameSizes& locals, OgAsmLabelConcrete* callee,
                                     const OgFrameSizes& arguments) {
  if (!functionLabel_) FatalGeneralError("OgSegmentPartConcrete::AddCalls: no function");
  calls_.emplace_back(OgCallRecord{functionLabel_, locals, callee, arguments}, lines_.size());
}

uint32_t OgSegmentPartConcrete::Emit(AcInstruction& item, uint32_t size) {
  AddInstruction(&item, size);
  return size;
}

void OgSegmentPartConcrete::AddLine(TextDataItem line, uint32_t size) {
  lines_.push_back(std::move(line));
  lineSizes_.push_back(size);
  currentOffset_ += size;
  size_ = std::max(size_, currentOffset_);
}

void OgSegmentPartConcrete::SetFunctionAttribute(const void* key, uint32_t value) {
  if (key) functionAttributes_[key] = value;
}

void OgSegmentPartConcrete::SetSectionType(uint32_t type, uint32_t flags) {
  section_.type = type;
  section_.flags = flags;
  section_.typeSet = true;
}

void OgSegmentPartConcrete::MarkWritable(bool writable) {
  section_.writable = section_.writable || writable;
  section_.writableSet = true;
}

void OgSegmentPartConcrete::MarkExecutable(bool executable) {
  section_.executable = section_.executable || executable;
  section_.executableSet = true;
}

void OgSegmentPartConcrete::EmitToModule(OgModuleLabels& labels) {
  uint32_t lineStart = 0;
  auto event = events_.begin();
  for (size_t line = 0; line <= lines_.size(); ++line) {
    for (; event != events_.end() && event->line == line; ++event) {
      if (event->kind == Event::kOrigin) lineStart = event->value;
      // The mode tells the object writers whether the label names code or data.
      if (event->kind == Event::kLabel)
        labels.Define(*event->label, this, lineStart + event->value, static_cast<uint32_t>(event->mode));
    }
    if (line < lines_.size()) lineStart += lineSizes_[line];
  }
}

void OgSegmentPartConcrete::WriteTo(OgOutputFilter& filter) {
  if (!noSourcePosition_) filter.SourcePosition(FirstLineSequencePosition());
  if (!BeginSegment(filter)) return;
  for (const auto& [key, value] : functionAttributes_) filter.FunctionAttribute(key, value);
  auto event = events_.begin();
  for (size_t line = 0; line <= lines_.size(); ++line) {
    for (; event != events_.end() && event->line == line; ++event) {
      switch (event->kind) {
        case Event::kOrigin: filter.DoNewOffset(event->value); break;
        case Event::kLabel:
          if (event->label->IsUsed() || event->label->IsPublic()) filter.DefineLabel(*event->label);
          break;
        case Event::kMode: filter.ModeChange(static_cast<int32_t>(event->value)); break;
        case Event::kAnnotation: filter.Annotation(event->text); break;
      }
    }
    if (line < lines_.size()) filter.Bytes(lines_[line], lineSizes_[line]);
  }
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

bool OgAbsoluteSegmentPart::BeginSegment(OgOutputFilter& filter) {
  return filter.BeginAbsSegment(*this, address_, rootKind_, SuppressesSourcePosition());
}

bool OgCommonSegmentPart::BeginSegment(OgOutputFilter& filter) {
  return filter.BeginCommonSegment(*this, alignment_, origin_, rootKind_, SuppressesSourcePosition());
}
