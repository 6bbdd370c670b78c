// Location defaults, the run-wide numbering, the function and label locations, and the labels
// of their front-end tuples.
#include "compiler_core/codegen/CgLocation.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <deque>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Answers placement questions through the allocator that took the location, hands out the run-wide
// location numbers and builds the front end's location tuples with their labels. Function and
// label locations make their tuples through CgSymbolPaLocation and CgLabelPaLocation, which pass a
// kind or a record to PaLocation::Intern by address. Those objects therefore sit in static
// containers that are never freed and never move their elements. LocationLabels later turns a
// symbol kind and its offset back into text.
uint32_t& NextRunNumber() {
  static uint32_t next = 0;
  return next;
}

// The kinds of the interned tuples live for the run, as the tuples do.
class SymbolKind final : public PaLocationKind {
 public:
  SymbolKind(PaSymbol* symbol, PaType* type) : symbol(symbol), type(type) {}
  PaSymbol* Symbol() const override { return symbol; }
  PaSymbol* symbol;
  PaType* type;
};

// Keeps the type beside the value, so equal values of different types are different kinds.
// KindLabel refuses this kind, since it is not a SymbolKind.
class ConstantKind final : public PaLocationKind {
 public:
  ConstantKind(PaType* type, uint64_t value) : type(type), value(value) {}
  PaType* type;
  uint64_t value;
};

// A symbol's label is asked of the output generator each time: the module names it, and the
// instruction's text uses it.
class SymbolLabel final : public PaLocationLabel {
 public:
  // Keeps only a reference to the kind, which holds because CgSymbolPaLocation never removes a
  // kind from its map.
  SymbolLabel(const SymbolKind& kind, int32_t offset) : kind_(kind), offset_(offset) {}
  std::string Name() const override {
    if (!kind_.symbol) BeInternalError("CgLocationLabels", "A symbol location without a symbol");
    // The assembler's form of the name: one that reads as a register or an operator is quoted.
    std::string name = GetOutputGenerator().LabelForSymbol(*kind_.symbol)->OutputName();
    // Offset 8 appends "+8", -8 appends "-8" and 0 nothing. The offset is widened to 64 bits
    // before it is negated, because the lowest 32-bit value has no positive 32-bit counterpart.
    if (offset_ != 0) name += (offset_ > 0 ? "+" : "-") + std::to_string(offset_ > 0 ? int64_t(offset_) : -int64_t(offset_));
    return name;
  }

 private:
  const SymbolKind& kind_;
  int32_t offset_;
};

class TextLabel final : public PaLocationLabel {
 public:
  explicit TextLabel(std::string text) : text_(std::move(text)) {}
  std::string Name() const override { return text_; }

 private:
  std::string text_;
};

// The labels live for the run, as the tuples that ask for them do.
class LocationLabels final : public PaLabelFactory {
 public:
  PaLocationLabel* KindLabel(const PaLocationKind& kind, uintptr_t data) override {
    const auto* symbol = dynamic_cast<const SymbolKind*>(&kind);
    if (!symbol) BeInternalError("CgLocationLabels", "A constant location has no label");
    // Undoes the packing in CgSymbolPaLocation: the low 32 bits are read as a signed offset again.
    const int32_t offset = static_cast<int32_t>(static_cast<uint32_t>(data));
    // The lookup creates an empty entry for a new pair, which the next line fills; later requests
    // for the same symbol kind and offset get the same label object.
    auto& label = symbols_[{symbol, offset}];
    if (!label) label = std::make_unique<SymbolLabel>(*symbol, offset);
    return label.get();
  }
  // The number is ignored: the text alone selects the label, and it must not be null.
  PaLocationLabel* NamedPlaceLabel(const char* text, uint32_t) override { return Text(text); }
  PaLocationLabel* RecordLabel(const PaLocationLabelRecord& record) override {
    // A std::string cannot be built from a null pointer, so a missing name is replaced first.
    return Text(record.name ? record.name : "");
  }

 private:
  PaLocationLabel* Text(const std::string& text) {
    auto& label = texts_[text];
    if (!label) label = std::make_unique<TextLabel>(text);
    return label.get();
  }

  std::map<std::pair<const SymbolKind*, int32_t>, std::unique_ptr<SymbolLabel>> symbols_;
  std::map<std::string, std::unique_ptr<TextLabel>> texts_;
};

}  // namespace

PaLabelFactory& CgLocationLabels() {
  static auto* labels = new LocationLabels;
  return *labels;
}

// A location that no allocator has taken yet answers false here, and likewise to the work segment
// and frame questions.
bool BeLocation::IsInRegister() const { return allocator_ && allocator_->IsRegisterAllocator(); }

bool BeLocation::Register(int32_t& reg) const {
  if (!IsInRegister()) return false;
  allocator_->GetRegister(*this, reg);
  return true;
}

bool BeLocation::RegisterClass(int32_t& registerClass) const {
  if (!IsInRegister()) return false;
  allocator_->GetRegisterClass(*this, registerClass);
  return true;
}

bool BeLocation::IsInWorkSegment() const { return allocator_ && allocator_->IsWorkSegmentAllocator(); }

// Goes through the virtual WorkSegmentPlace, so a class that overrides that one changes this
// answer too; the offset is discarded.
bool BeLocation::IsInWorkSegmentArea(int32_t area) const {
  int32_t place = 0, offset = 0;
  return WorkSegmentPlace(place, offset) && place == area;
}

bool BeLocation::WorkSegmentPlace(int32_t& area, int32_t& offset) const {
  if (!IsInWorkSegment()) return false;
  allocator_->GetWrksegInfo(*this, area, offset);
  return true;
}

bool BeLocation::IsInFrame() const { return allocator_ && allocator_->IsFrameAllocator(); }

bool BeLocation::FramePointerOffset(int32_t& offset) const {
  if (!IsInFrame()) return false;
  // GetFrameInfo fills both offsets, the frame pointer's first and the CFA's second. The one not
  // asked for goes into a local; CfaOffset passes them the other way round.
  int32_t cfa = 0;
  allocator_->GetFrameInfo(*this, offset, cfa);
  return true;
}

bool BeLocation::CfaOffset(int32_t& offset) const {
  if (!IsInFrame()) return false;
  int32_t framePointer = 0;
  allocator_->GetFrameInfo(*this, framePointer, offset);
  return true;
}

// Asks the virtual Label and drops the result, so a class such as CgLabelLocation overrides only
// Label and both answers agree.
bool BeLocation::IsLabel() const {
  EbkLabel* label = nullptr;
  return Label(label);
}

bool BeLocation::Label(EbkLabel*&) const { return false; }

// Function and label locations do not override Size or Alignment, so asking either of them ends in
// the internal error.
uint64_t BeLocation::Size() const { BeInternalError("BeLocation::Size", "Illegal call"); }

uint32_t BeLocation::Alignment() const {
  BeInternalError("BeLocation::Alignment", "Illegal call");
}

CgLocation::CgLocation() : runNumber_(NextRunNumber()) {
  // Checked before the counter moves: one more step would wrap it to 0 and hand out numbers
  // already taken.
  if (runNumber_ == UINT32_MAX) BeInternalError("CgLocation", "Too many BeLocations created");
  ++NextRunNumber();
}

// Moves only the counter; existing locations keep their numbers. Setting it back makes new
// locations repeat old numbers, while non-static tuples need the number to differ.
void CgLocation::SetNextRunNumber(uint32_t number) { NextRunNumber() = number; }

PaType* CgFunctionLocation::Type() const { return function_ ? function_->Type() : nullptr; }

bool CgFunctionLocation::LocationFlag() const {
  // The flag marks a variable bound to memory when its location is made; a function is always
  // in memory and nothing marks its symbol.
  return false;
}

// Without a function there is no symbol to build a kind from, so the default tuple stands in.
PaLocation CgFunctionLocation::MakePaLocation() const {
  if (!function_) return PaLocation::MakeDefault();
  return CgSymbolPaLocation(function_, Type(), 0, LocationFlag(), true, RunNumber());
}

CgLabelLocation::CgLabelLocation(uint32_t labelKind)
    : held_(std::make_unique<EbkLabel>(labelKind)), label_(held_.get()) {
  // The label learns where its owning pointer is, so ownership can be taken from here later;
  // label_ still points at the label afterwards. The unique_ptr member also rules out copying the
  // location, which would leave the keeper address pointing at the wrong object.
  label_->SetKeeper(&held_);
}

// Defined here because the header only declares EbkLabel, and destroying held_ needs the complete
// type.
CgLabelLocation::~CgLabelLocation() = default;

bool CgLabelLocation::Label(EbkLabel*& label) const {
  label = label_;
  return true;
}

uint32_t CgLabelLocation::LabelKind() const { return label_->Value(); }

PaLocation CgLabelLocation::MakePaLocation() const {
  // The interned tuple points at the record for the rest of the run.
  static auto* records = new std::deque<PaLocationLabelRecord>;
  // The record is made at the first request and reused, so repeated calls pass the same address. A
  // deque does not move its elements when it grows at the end, so earlier records stay where they
  // are.
  if (!record_) record_ = &records->emplace_back(PaLocationLabelRecord{nullptr, false, label_->Value(), nullptr});
  return CgLabelPaLocation(*record_, false, RunNumber());
}

PaLocation CgSymbolPaLocation(PaSymbol* symbol, PaType* type, int32_t offset, bool flag, bool isStatic,
                              uint32_t number) {
  static auto* kinds = new std::map<std::pair<PaSymbol*, PaType*>, SymbolKind>;
  // One kind exists for each pair of symbol and type, and equal pairs give Intern the same
  // address.
  const SymbolKind& kind = kinds->try_emplace({symbol, type}, symbol, type).first->second;
  // The offset passes through uint32_t so that a negative one is not sign-extended: -8 travels as
  // 0xFFFFFFF8.
  return PaLocation::Intern(&kind, uintptr_t(uint32_t(offset)), 0, flag ? 1 : 0, isStatic, number, nullptr, nullptr);
}

PaLocation CgConstantPaLocation(PaType* type, uint64_t value, uint32_t number) {
  static auto* kinds = new std::map<std::pair<PaType*, uint64_t>, ConstantKind>;
  const ConstantKind& kind = kinds->try_emplace({type, value}, type, value).first->second;
  // The tuple is not static, so two uses of the same constant differ by their number. The kind
  // keeps all 64 bits even where uintptr_t is narrower.
  return PaLocation::Intern(&kind, uintptr_t(value), 0, 0, false, number, nullptr, nullptr);
}

PaLocation CgLabelPaLocation(PaLocationLabelRecord& record, bool flag, uint32_t number) {
  return PaLocation::Intern(nullptr, 0, 1, flag ? 1 : 0, true, number, &record, nullptr);
}
