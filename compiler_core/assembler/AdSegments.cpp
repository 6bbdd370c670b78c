// ASEG, ASEGN, RSEG, SECTION, COMMON, STACK, ORG, SECTION_TYPE, SECTION_GROUP and SECTION_LINK.
#include "compiler_core/assembler/AdSegments.h"

#include "compiler_core/assembler/AcAddressLimits.h"
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSegmentOutput.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Segment types by their words.
constexpr std::pair<const char*, int32_t> kTypes[] = {
    {"untyped", 0},   {"code", 1},       {"const", 2},      {"data", 3},      {"nearcode", 4},  {"nearconst", 5},
    {"neardata", 6},  {"farcode", 7},    {"farconst", 8},   {"fardata", 9},   {"hugecode", 10}, {"hugeconst", 11},
    {"hugedata", 12}, {"xdata", 13},     {"idata", 14},     {"bit", 15},      {"coderw", 17},
};

// Placement flags by their words.
enum Placement : int32_t { kRoot = 0, kNoRoot = 1, kReorder = 2, kSort = 4, kNoAlloc = 8 };
constexpr std::pair<const char*, int32_t> kFlags[] = {
    {"root", kRoot}, {"noroot", kNoRoot}, {"reorder", kReorder}, {"sort", kSort}, {"noalloc", kNoAlloc}};

enum RsegKind : int32_t { kRseg = 0, kSection = 1, kStack = 2, kCommon = 3 };

// An address or start: no external symbol, absolute.
constexpr int32_t kAbsoluteChecks = AeExpression::kNoExtern | AeExpression::kAbsolute;
// An ORG address in a relocatable part.
constexpr int32_t kOrgChecks = AeExpression::kNoForward | AeExpression::kNoExtern;

template <size_t N>
int32_t Find(const std::pair<const char*, int32_t> (&table)[N], const std::string& word) {
  std::string lower = word;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const auto& [text, value] : table)
    if (lower == text) return value;
  return -1;
}

AcSegmentHandler& Segments() { return AcCore::Instance().SegmentHandler(); }

bool Elf() { return AcCore::Instance().ElfMode(); }

const char* SegmentWord() { return Elf() ? "Section" : "Segment"; }

void Append(AcAsmListItem* item) { AcCore::Instance().AsmList().Append(item); }

// A registered copy of the expression with the checks, and with the range when one is given.
AeExpression* Register(const AeExpression& value, int32_t checks, int64_t high = -1) {
  AeExpression* registered = value.Clone(checks);
  if (high >= 0)
    registered->SetLimit(AeLimit::kRange, AeExpression(int64_t(0), DiSourceRange()),
                         AeExpression(high, DiSourceRange()));
  return registered;
}

// The optional expression of the list, registered; null when there is none.
AeExpression* OptionalExpression(ApAction& list, int32_t checks, int64_t high = -1) {
  if (list.NextKind() != ApActionNode::kExpression) return nullptr;
  AeExpression value;
  list >> value;
  return Register(value, checks, high);
}

// The line's label names the new part's first location; the directive's own line shows it.
void MakeLabel(ApAction& label) {
  if (label.NextKind() != ApActionNode::kLabel) return;
  ApAction made = AdLabel::Create(label);
  if (made.item) made.item->SetHidden(true);
}

// Section directives in ELF let a SECTION_TYPE on the next line through.
void MarkSectionStart() {
  if (Elf()) Segments().MarkSectionStart();
}

// The ASEGN words: flags and a type, as in KOBIN.
void AsegnWords(ApAction& words, int32_t& flags, int32_t& type) {
  while (words.NextKind() == ApActionNode::kIdentifier) {
    std::string word;
    words >> word;
    if (int32_t flag = Find(kFlags, word); flag >= 0)
      flags |= flag;
    else if (int32_t found = Find(kTypes, word); found >= 0)
      type = found;
    else
      AsReportError(34, words.Position(), SegmentWord());
  }
}

// The RSEG words, checked against what the object format can carry; `typed` tells whether a
// type was given.
void RsegWords(ApAction& words, int32_t& flags, int32_t& type, bool& typed) {
  const bool elf = Elf();
  while (words.NextKind() == ApActionNode::kIdentifier) {
    std::string word;
    words >> word;
    const DiSourceRange at = words.Position();
    const int32_t flag = Find(kFlags, word);
    if (flag < 0) {
      const int32_t found = Find(kTypes, word);
      if (found < 0) {
        AsReportError(34, at, SegmentWord());
        continue;
      }
      if (elf && found != 1 && found != 2 && found != 3 && found != 17) AsReportError(36, at);
      if (!elf && found == 17) AsReportError(87, at);
      type = found;
      typed = true;
    } else if (flag == kSort && elf) {
      AsReportError(37, at);
    } else if (flag == kNoAlloc && !elf) {
      AsReportError(110, at);
    } else {
      flags |= flag;
    }
  }
}

int32_t SortMode(int32_t flags) {
  if (flags & kSort) return 1;
  return flags & kReorder ? 2 : 0;
}

}  // namespace

bool AdAseg::SupportedInElf() const { return !Elf() || AcCore::Instance().Output().AllowsAbsoluteSegments(); }

ApAction AdAseg::Create(ApAction label, ApAction directive, ApAction address) {
  if (AdRefusedInline(directive)) return ApAction::Append(ApAction::Append(label, directive), address);
  AcSegmentPartSpec spec;
  spec.kind = AcSegmentPartSpec::kAbsolute;
  spec.start = OptionalExpression(address, kAbsoluteChecks);
  spec.range = address.Position().Start().IsNone() ? directive.Position() : address.Position();
  Segments().BeginSegmentPart(spec);
  auto* item = new AdAseg(directive.Position());
  item->CheckObjectFormat();
  Append(item);
  MakeLabel(label);
  return ApAction::Append(ApAction::Append(label, directive), address);
}

ApAction AdAseg::CreateNamed(ApAction label, ApAction directive, ApAction name, ApAction words, ApAction address) {
  const ApAction all = ApAction::Append(ApAction::Append(ApAction::Append(ApAction::Append(label, directive), name),
                                                         words),
                                        address);
  if (AdRefusedInline(directive)) return all;
  AcSegmentPartSpec spec;
  name >> spec.name;
  int32_t flags = 0;
  AsegnWords(words, flags, spec.type);
  spec.root = !(flags & kNoRoot);
  flags &= ~kNoRoot;
  if (flags > kReorder + kSort)
    AsInternalErrorAt("AdRseg::Create", "Illegal flags " + std::to_string(flags), words.Position());
  spec.sortMode = SortMode(flags);
  spec.kind = AcSegmentPartSpec::kAbsolute;
  spec.start = OptionalExpression(address, kAbsoluteChecks);
  spec.range = address.Position();
  Segments().BeginSegmentPart(spec);
  auto* item = new AdAseg(directive.Position());
  item->CheckObjectFormat();
  Append(item);
  MarkSectionStart();
  MakeLabel(label);
  return all;
}

std::string AdRseg::Designator() const {
  switch (kind_) {
    case kSection: return "SECTION";
    case kStack: return "STACK";
    case kCommon: return "COMMON";
    default: return "RSEG";
  }
}

ApAction AdRseg::Create(ApAction label, ApAction directive, ApAction name, ApAction words, ApAction alignment,
                        int32_t kind) {
  const ApAction all = ApAction::Append(
      ApAction::Append(ApAction::Append(ApAction::Append(label, directive), name), words), alignment);
  if (AdRefusedInline(directive)) return all;
  AcSegmentPartSpec spec;
  name >> spec.name;
  const DiSourceRange nameRange = name.Position();
  const bool elf = Elf();
  const bool bare = words.NextKind() != ApActionNode::kIdentifier;
  if (bare && elf) AsReportError(86, nameRange);
  int32_t flags = 0;
  bool typed = false;
  RsegWords(words, flags, spec.type, typed);
  if (elf && !typed && !bare) AsReportError(86, nameRange);
  spec.root = !(flags & kNoRoot);
  spec.allocate = !(flags & kNoAlloc);
  spec.sortMode = SortMode(flags);
  AeExpression* exponent = OptionalExpression(alignment, kAbsoluteChecks, 31);
  // An alignment known already is checked against its range at once.
  if (exponent && exponent->Validate(AeExpression::kSolved, false, false))
    exponent->Validate(kAbsoluteChecks, true, true);
  spec.alignment = exponent;
  spec.kind = kind == kCommon ? AcSegmentPartSpec::kCommon : AcSegmentPartSpec::kRelocatable;
  spec.range = nameRange;
  if (kind == kStack) AsReportError(57, directive.Position());
  Segments().BeginSegmentPart(spec);
  auto* item = new AdRseg(directive.Position(), kind);
  item->CheckObjectFormat();
  Append(item);
  MarkSectionStart();
  MakeLabel(label);
  return all;
}

ApAction AdOrg::Create(ApAction directive, ApAction address) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, address);
  AcSegmentHandler& segments = Segments();
  const int32_t current = AcCore::Instance().CurrentSegment();
  // Before any segment directive the location is absolute.
  const bool absolute = current < 0 || segments.Kind(current) == AcSegmentPartSpec::kAbsolute;
  AeExpression value;
  address >> value;
  AeExpression* registered = Register(value, absolute ? kOrgChecks | AeExpression::kAbsolute : kOrgChecks);
  if (absolute) {
    AcSegmentPartSpec spec;
    if (current >= 0) {
      spec.name = segments.Name(current);
      spec.type = segments.Type(current);
      spec.sortMode = segments.Order(current);
      spec.root = segments.Root(current) != 0;
    }
    spec.kind = AcSegmentPartSpec::kAbsolute;
    spec.start = registered;
    spec.range = directive.Position();
    segments.BeginSegmentPart(spec);
  }
  auto* item = new AdOrg(directive.Position(), registered, absolute);
  item->CheckObjectFormat();
  if (!registered->Validate(AeExpression::kNoForward, true, false)) item->SetSkip(true);
  Append(item);
  return ApAction::Append(directive, address);
}

int64_t AdOrg::LayoutAt(int64_t running) {
  const int32_t checks = kOrgChecks | (absolute_ ? AeExpression::kAbsolute : AeExpression::kSolved);
  if (Skip() || !address_->Validate(checks, false, false) || !address_->IsSolvedConstant()) {
    SetSkip(true);
    return running;
  }
  // An address of the target, or the line is left out (once reported).
  AeLimit limit(AeLimit::kRange, AeExpression(int64_t(0), Range()), AeExpression(kAcHighestAddress, Range()), "ORG",
                Range());
  if (!limit.Check(address_->Value(), true)) {
    SetSkip(true);
    return running;
  }
  return address_->Value();
}

void AdOrg::Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) {
  if (!absolute_)
    if (AcSegmentOutput* part = pass.OutputOf(AddressExpression().Segment())) part->SetOffset(uint32_t(Address()));
  AdDirective::Process(pass, writer, filter);
}

ApAction AdElfSectionType::Create(ApAction directive, ApAction type, ApAction flags) {
  const ApAction all = ApAction::Append(ApAction::Append(directive, type), flags);
  AeExpression typeValue;
  type >> typeValue;
  std::optional<int64_t> flagsValue;
  if (flags.NextKind() == ApActionNode::kExpression) {
    AeExpression value;
    flags >> value;
    if (value.Validate(AeExpression::kSolved, false, false)) flagsValue = value.Value();
  }
  auto* item = new AdElfSectionType(directive.Position());
  item->CheckObjectFormat();
  if (Elf()) {
    if (Segments().SectionStartMarked() && typeValue.Validate(AeExpression::kSolved, false, false))
      Segments().SetSectionType(typeValue.Value(), flagsValue);
    else
      AsReportError(81, directive.Position());
  }
  Append(item);
  return all;
}

ApAction AdElfSectionGroupOrLink::Create(ApAction directive, ApAction name, bool group) {
  const ApAction all = ApAction::Append(directive, name);
  if (!Elf()) return all;
  std::string text;
  name >> text;
  if (AcCore::Instance().CurrentSegment() < 0) {
    // A line a user wrote never stops the compiler.
    if (!AcCore::Instance().Standalone()) {
      AsReportError(75, directive.Position());
      return all;
    }
    FatalGeneralError("SECTION_GROUP/SECTION_LINK not in a section");
  }
  auto* item = new AdElfSectionGroupOrLink(directive.Position(), text, name.Position(), group);
  item->CheckObjectFormat();
  Append(item);
  return all;
}

void AdElfSectionGroupOrLink::Encode() {
  AcSymbolTableInterface* symbols = AcCore::Instance().SymbolTable();
  SymbolRecord* record = nullptr;
  // Inline, the compiler answers for the names a line refers to.
  if (symbols && !AcCore::Instance().Standalone()) symbols->Reference(name_, nameRange_);
  const bool found = symbols && symbols->Lookup(name_, record) && record && !record->placeholder;
  // A user line's unknown name has been reported as such; it is taken as an extern.
  if (const AsInlineLineReports* line = AsInlineLineReports::Current(); line && line->ReportedUnknown(name_)) return;
  if (!found)
    AsReportError(11, nameRange_, name_);
  else if (record->kind == SymbolRecord::kExtern)
    AsReportError(59, nameRange_, name_);
}

void AdElfSectionGroupOrLink::Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) {
  SymbolRecord* record = nullptr;
  AcSymbolTableInterface* symbols = AcCore::Instance().SymbolTable();
  // The compiler's own parts have no output part here and keep the attributes they have.
  AcSegmentOutput* part = pass.OutputOf(AddressExpression().Segment());
  if (part && symbols && symbols->Lookup(name_, record) && record && !record->placeholder &&
      record->kind != SymbolRecord::kExtern && record->outputId >= 0)
    AcCore::Instance().Output().SetSectionGroupOrLink(*part, group_, record->outputId);
  AdDirective::Process(pass, writer, filter);
}
