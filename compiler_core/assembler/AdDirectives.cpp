// Labels, "$", data, space, mode, size-test and LIMIT directives, and the object-format check.
#include "compiler_core/assembler/AdDirectives.h"

#include "compiler_core/assembler/AcAddressLimits.h"
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSegmentOutput.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Absolute, no external symbol, and (for space) no forward reference.
constexpr int32_t kFloatChecks = AeExpression::kNoExtern | AeExpression::kAbsolute;
constexpr int32_t kSpaceChecks = kFloatChecks | AeExpression::kNoForward;

struct Element {
  int32_t size;
  bool floating;
  bool fraction;
};

// Sizes are in bytes. The floating flag also covers DQ15 and DQ31, whose operands go through the
// float path in Encode and differ there only by the fraction flag.
Element ConstantElement(int32_t code) {
  switch (code) {
    case kAdDc8: return {1, false, false};
    case kAdDc16: return {2, false, false};
    case kAdDc24: return {3, false, false};
    case kAdDc32: return {4, false, false};
    case kAdDc64: return {8, false, false};
    case kAdDf32: return {4, true, false};
    case kAdDf64: return {8, true, false};
    case kAdDq15: return {2, true, true};
    case kAdDq31: return {4, true, true};
    default: AsInternalError("AdConstant::Create", "Illegal token " + std::to_string(code));
  }
}

int32_t SpaceElement(int32_t code) {
  switch (code) {
    case kAdDs8: return 1;
    case kAdDs16: return 2;
    case kAdDs24: return 3;
    case kAdDs32: return 4;
    case kAdDs64: return 8;
    default: AsInternalError("AdSpace::Create", "Illegal token " + std::to_string(code));
  }
}

AcSymbolTableInterface* Symbols() { return AcCore::Instance().SymbolTable(); }

void Append(AcAsmListItem* item) { AcCore::Instance().AsmList().Append(item); }

// On false the caller's value is left as it was. The validation only tests, so an expression that
// cannot be solved yet may be tried again later.
bool AbsoluteConstant(AeExpression& expression, int64_t& value) {
  if (!expression.Validate(AeExpression::kSolved | AeExpression::kAbsolute, false, false)) return false;
  value = expression.Value();
  return true;
}

}  // namespace

// A class that overrides one of the two support tests to return false must also override
// Designator: the fatal error fires when a refused directive has no name to report. Classes
// supported in both formats return before that and may leave the name empty. The check only
// reports, so the caller still decides what becomes of the item.
void AdDirective::CheckObjectFormat() {
  bool elf = AcCore::Instance().ElfMode();
  if (elf ? SupportedInElf() : SupportedInKobin()) return;
  if (Designator().empty()) FatalGeneralError("expected designator to be non-empty");
  AsReportError(elf ? 78 : 79, Range(), Designator());
}

// The two formats take different arguments for the same gap. For 8 bytes at address 0x10, ELF gets
// base 0 and the count 8, while the other format gets the address 0x10 and the end address 0x18.
void AdDirective::Reserve(int64_t bytes) {
  if (AcCore::Instance().ElfMode()) {
    AeExpression count(bytes, Range());
    Stream().Org(0, count, Range());
    return;
  }
  AeExpression end(Address() + bytes, Range());
  Stream().Org(Address(), end, Range());
}

// An unknown name counts as not defined, and as not referenced, so an extern nobody uses is
// not declared to the output.
SymbolRecord* AdDeclare(const std::string& name, const DiSourceRange& where, bool weak) {
  AcSymbolTableInterface* table = AcCore::Instance().SymbolTable();
  if (!table) return nullptr;
  SymbolRecord* record = nullptr;
  // A known name comes back unchanged, so the weak argument has an effect only when the name is
  // entered here for the first time.
  if (table->Lookup(name, record) && record) return record;
  table->Reference(name, where);
  if (!table->Lookup(name, record) || !record) return nullptr;
  record->referenced = false;
  if (weak) record->attributes = 1;
  return record;
}

// A name that already has a definition returns early: nothing is appended, the symbol keeps its
// old definition and label.item is not set here. A name that was only mentioned before has the
// kind kUndefined and goes on to be defined.
ApAction AdLabel::Create(ApAction label) {
  std::string name;
  label >> name;
  DiSourceRange where = label.Position();
  SymbolRecord* record = nullptr;
  if (AcSymbolTableInterface* table = Symbols(); table && table->Lookup(name, record) && record) {
    switch (record->kind) {
      case SymbolRecord::kLabel:
      case SymbolRecord::kExtern: AsReportError(7, where, name); return label;
      case SymbolRecord::kSet: AsReportError(19, where, name); return label;
      case SymbolRecord::kEqu:
      case SymbolRecord::kDefine:
      case SymbolRecord::kMequ: AsReportError(8, where, name); return label;
      case SymbolRecord::kUndefined: break;
    }
  }
  // The item is appended first, and its segment and address expression are read afterwards for the
  // symbol table. The symbol gets its own copy of that expression, so the table and the item do
  // not share one object.
  auto* item = new AdLabel(where, name);
  item->AddressExpression().MarkLabel();
  Append(item);
  if (AcSymbolTableInterface* table = Symbols()) {
    const int32_t segment = item->AddressExpression().Segment();
    table->Define(name, where, segment, std::make_unique<AeExpression>(item->AddressExpression()),
                  SymbolRecord::kLabel);
    // PUBWEAK before the definition: the label's part holds a weak public.
    if (table->Lookup(name, record) && record && record->pubweak && segment >= 0)
      AcCore::Instance().SegmentHandler().MarkWeakPublic(segment);
  }
  label.item = item;
  return label;
}

namespace {

// The symbol of the name when its definition has not been handed to the output yet; it is
// marked as handed.
SymbolRecord* FirstDump(const std::string& name) {
  // The mark is set even when the symbol has no output id, so a later item of the same name gets
  // null either way. When several assignments share one name, only the first one processed can
  // define the output label, and it does so with its own value.
  SymbolRecord* record = nullptr;
  AcSymbolTableInterface* table = Symbols();
  if (!table || !table->Lookup(name, record) || !record || record->dumped) return nullptr;
  record->dumped = true;
  return record;
}

}  // namespace

// The symbol is marked before the part is looked up, so a label whose segment has no output part
// still uses up its one chance. The base class step at the end runs for every label, whether or
// not one was defined here.
void AdLabel::Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) {
  SymbolRecord* record = FirstDump(name_);
  const int32_t segment = AddressExpression().Segment();
  AcSegmentOutput* part = pass.OutputOf(segment);
  if (record && record->outputId >= 0 && part) {
    // Both sides of the comparison count from the same base. With a layout origin of 0x100 and a
    // part standing at 0x20, the label must have the address 0x120; anything else means that
    // layout and output disagree about the size of an earlier item.
    AcCore& core = AcCore::Instance();
    // ORG may have moved the part back, so where it stands is its current offset, not its size.
    const int64_t outputOffset = core.SegmentHandler().LayoutOrigin(segment, 0) + part->CurrentOffset();
    core.Output().DefineOutputLabel(*part, record->outputId);
    if (Address() != outputOffset)
      AsInternalErrorAt("AdLabel::DumpObjectCode",
                        "Label offset mismatch, asm offset is " + std::to_string(Address()) + ", og offset is " +
                            std::to_string(outputOffset),
                        record->definitionRange);
  }
  AcInstruction::Process(pass, writer, filter);
}

void AdAssign::Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) {
  // value_ is null for a string operand, so it is tested before it is used. Such a name, like one
  // whose value is not an absolute solved constant, is defined as 0.
  if (SymbolRecord* record = FirstDump(name_); record && record->outputId >= 0) {
    const bool constant = value_ && value_->Validate(AeExpression::kAbsolute, false, false) && value_->IsSolvedConstant();
    AcCore::Instance().Output().DefineAbsoluteOutputLabel(record->outputId, constant ? value_->Value() : 0);
  }
  AcInstruction::Process(pass, writer, filter);
}

// The inline refusal comes before any operand is read or any symbol touched, so a refused
// assignment leaves no trace but its message.
ApAction AdAssign::Create(int32_t kind, ApAction label, ApAction directive, ApAction value) {
  if (AdRefusedInline(directive)) return ApAction::Append(ApAction::Append(label, directive), value);
  std::string name;
  label >> name;
  const DiSourceRange where = label.Position();
  AeExpression expression;
  value >> expression;
  DiSourceRange range = where;
  ExtendRange(range, expression.Position());

  AcSymbolTableInterface* table = Symbols();
  AeExpression* registered = nullptr;
  bool accepted = false;
  // A string leaves registered null and enters the name as a reference instead of a definition.
  // The item is still made below, which is why the other methods must accept a null value_.
  if (expression.Validate(0, false, false) && expression.IsStringConstant()) {
    AsReportError(61, expression.Position());
    accepted = table && table->Reference(name, where, false, false);
  } else {
    registered = expression.Clone(0);
    // The kind is changed before Define is called, so after As077 the table records an equ and
    // never a define without a constant value.
    if (kind == SymbolRecord::kDefine && !(registered->Validate(0, false, false) && registered->IsSolvedConstant())) {
      AsReportError(77, expression.Position());
      kind = SymbolRecord::kEqu;
    }
    // The table owns a separate copy, while the item keeps the registered expression. Without a
    // symbol table accepted stays false and the item is skipped.
    accepted = table && table->Define(name, where, AcCore::Instance().CurrentSegment(),
                                      std::make_unique<AeExpression>(*registered), kind);
  }
  auto* item = new AdAssign(range, name, registered);
  item->SetSkip(!accepted);
  Append(item);
  return ApAction::Append(ApAction::Append(label, directive), value);
}

// The address column is always shown. A string, or a value that is not a solved constant, appears
// there as 0.
int64_t AdAssign::ListAddress(bool& shown) {
  shown = true;
  return value_ && value_->Validate(0, false, false) && value_->IsSolvedConstant() ? value_->Value() : 0;
}

ApAction AdRequire::Create(ApAction directive, ApAction required) {
  int32_t code = 0;
  directive >> code;
  AeExpression expression;
  required >> expression;
  DiSourceRange range = directive.Position();
  ExtendRange(range, expression.Position());
  Append(new AdRequire(range, expression.Clone(0)));
  return ApAction::Append(directive, required);
}

// The hidden item takes no room, so its address is that of whatever is appended next. The returned
// pointer refers to an expression inside that item and is valid only as long as the item lives; a
// caller that wants to compute with it makes a copy, as AdTest::Create does.
AeExpression* AdPlc::Create(const DiSourceRange& where) {
  if (AcCore::Instance().Phase() != 2)
    AsInternalErrorAt("AdPlc::Create", "Can only be called from Create() functions (parse phase)", where);
  auto* item = new AdPlc(where);
  item->AddressExpression().SetLocationCounter(true);
  item->AddressExpression().MarkLabel();
  item->SetHidden(true);
  Append(item);
  return &item->AddressExpression();
}

AdConstant::AdConstant(int32_t code, const DiSourceRange& range, std::vector<AeExpression*> operands)
    : AdDirective(range), operands_(std::move(operands)) {
  Element element = ConstantElement(code);
  elementSize_ = element.size;
  floating_ = element.floating;
  fraction_ = element.fraction;
}

ApAction AdConstant::Create(ApAction directive, ApAction values) {
  int32_t code = 0;
  directive >> code;
  DiSourceRange range = directive.Position();
  // Only the floating and fraction directives demand an absolute operand without external symbols,
  // because their value must be converted here. Integer operands carry no such demand and may stay
  // open until the writer gets them.
  int32_t checks = ConstantElement(code).floating ? kFloatChecks : 0;
  std::vector<AeExpression*> operands;
  // Reading stops at the first entry that is not an expression. An empty list gives an item of
  // size 0.
  while (values.NextKind() == ApActionNode::kExpression) {
    AeExpression value;
    values >> value;
    ExtendRange(range, value.Position());
    operands.push_back(value.Clone(checks));
  }
  Append(new AdConstant(code, range, std::move(operands)));
  return ApAction::Append(directive, values);
}

// The size is computed once and kept; -1 means not computed yet. Strings count one byte per
// character whatever the element size, and double quotes add one for the closing zero. DC16 with
// 'AB' and 5 takes 2 + 2 = 4 bytes, with "AB" and 5 it takes 3 + 2 = 5.
int32_t AdConstant::CodeSize() {
  if (size_ >= 0) return size_;
  size_ = 0;
  for (AeExpression* operand : operands_) {
    bool text = operand->IsStringConstant() && operand->Validate(0, false, false);
    size_ += text ? int32_t(operand->StringValue().size()) + (operand->DoubleQuote() ? 1 : 0) : elementSize_;
  }
  return size_;
}

// The string test and the widths here must match CodeSize, otherwise the items that follow would
// no longer stand at the addresses the layout gave them.
void AdConstant::Encode() {
  for (AeExpression* operand : operands_) {
    if (operand->IsStringConstant() && operand->Validate(0, false, false)) {
      std::string text = operand->StringValue();
      if (operand->DoubleQuote()) text += '\0';
      // The unsigned type keeps characters from 0x80 up as 128 to 255 instead of negative numbers.
      for (unsigned char c : text) {
        AeExpression byte(int64_t(c), operand->Position());
        Stream().DataPlain(8, byte);
      }
    } else if (!floating_) {
      // Reports what the value cannot be made of before the writer sees it.
      operand->Validate(0, true, true);
      Stream().DataPlain(8 * elementSize_, *operand);
    } else if (operand->Validate(AeExpression::kSolved | AeExpression::kAbsolute, false, false)) {
      // A copy starts unsolved; only a constant written as such has its value already.
      AeExpression number(*operand);
      number.Solve();
      // An integer operand is converted by value, so DF32 with 1 is written as 1.0 and not as the
      // bit pattern of the integer 1.
      if (!number.IsFloat()) number.TransformIntegerToFloat();
      number.SetFloatAttribute(fraction_ ? 1 : 0);
      Stream().DataPlain(8 * elementSize_, number);
    } else {
      // An operand that cannot be solved is written as zero at full width, which keeps the number
      // of bytes equal to CodeSize.
      AeExpression zero(int64_t(0), operand->Position());
      Stream().DataPlain(8 * elementSize_, zero);
    }
  }
}

ApAction AdSpace::Create(ApAction directive, ApAction count) {
  int32_t code = 0;
  directive >> code;
  AeExpression bytes;
  count >> bytes;
  // The count is turned into bytes before it is registered, so the checks, the limit and the later
  // size all speak of bytes. DS32 with 3 becomes 12.
  bytes *= AeExpression(int64_t(SpaceElement(code)), bytes.Position());
  AeExpression* registered = bytes.Clone(kSpaceChecks);
  // A negative count, or one larger than the address space, is reported by the limit check.
  registered->SetLimit(AeLimit::kRange, AeExpression(int64_t(0), bytes.Position()),
                       AeExpression(kAcAddressSpace, bytes.Position()));
  DiSourceRange range = directive.Position();
  ExtendRange(range, bytes.Position());
  // A forward reference is judged where the line stands; by the layout the symbol is defined.
  bool valid = registered->Validate(AeExpression::kNoForward, true, false);
  Append(new AdSpace(range, registered, valid));
  return ApAction::Append(directive, count);
}

// The size is worked out again on each call, since the count may depend on addresses that still
// move during layout. A count that is invalid or out of range takes no room, and the range is
// tested before the value is narrowed to 32 bits.
int32_t AdSpace::CodeSize() {
  if (!valid_ || !bytes_->Validate(kSpaceChecks, true, true)) return 0;
  int64_t value = bytes_->Value();
  return value < 0 || value > kAcAddressSpace ? 0 : int32_t(value);
}

bool AdSpace::SizeSettled() { return bytes_->IsFinal(); }

// Going through CodeSize makes the output advance by exactly what the layout reserved, including 0
// for a refused count.
void AdSpace::Encode() { Reserve(CodeSize()); }

ApAction AdMode::Create(ApAction word, int32_t mode) {
  int32_t code = 0;
  word >> code;
  Append(new AdMode(mode, word.Position()));
  return word;
}

// The base class step is not called, as there is nothing to encode. The switch acts on the part as
// items are processed in turn, so it holds for what is written after it.
void AdMode::Process(AcProcessAssembler& pass, AcModuleWriter&, AcOutputFilter&) {
  if (AcSegmentOutput* output = pass.OutputOf(AddressExpression().Segment())) output->SetMode(mode_);
}

ApAction AdAnnotation::Create(ApAction directive, ApAction text) {
  AeExpression note;
  text >> note;
  const std::string value = note.Validate(0, true, false) && note.IsStringConstant() ? note.StringValue() : "";
  DiSourceRange range = directive.Position();
  ExtendRange(range, note.Position());
  Append(new AdAnnotation(value, range));
  return ApAction::Append(directive, text);
}

void AdAnnotation::Process(AcProcessAssembler& pass, AcModuleWriter&, AcOutputFilter&) {
  if (AcSegmentOutput* output = pass.OutputOf(AddressExpression().Segment())) output->AddAnnotation(text_);
}

ApAction AdTest::Create(ApAction directive, ApAction operand) {
  int32_t code = 0;
  directive >> code;
  AeExpression value;
  operand >> value;
  // For TEST_BR the value becomes a distance from the start of this item. The location item must
  // be appended before the AdTest below: with the test at 0x100 and a target at 0x110 the result
  // is 0x10.
  if (code == kAdTestBr) value -= AeExpression(*AdPlc::Create(value.Position()));
  AeExpression* registered = value.Clone(0);
  registered->SetLimit(AeLimit::kRange, AeExpression(int64_t(-0x70000000), value.Position()),
                       AeExpression(int64_t(0x6FFFFFFF), value.Position()));
  DiSourceRange range = directive.Position();
  ExtendRange(range, value.Position());
  Append(new AdTest(range, registered));
  return ApAction::Append(directive, operand);
}

// The first call answers 1 without looking at the value. Later calls take the larger of the old
// size and the one needed: 200 needs 1 byte, 256 and -129 need 2, 70000 or an unsolved value needs
// 4. Because the size never shrinks, repeated layout rounds cannot swing between two sizes; an
// item that once reached 4 stays there even if its value turns out to be 10.
int32_t AdTest::CodeSize() {
  if (size_ == 0) return size_ = 1;
  int32_t candidate = 4;
  int64_t value = 0;
  if (AbsoluteConstant(*value_, value)) candidate = value >= -128 && value <= 255 ? 1 : value >= -0x8000 && value <= 0xFFFF ? 2 : 4;
  return size_ = std::max(size_, candidate);
}

bool AdTest::SizeSettled() { return value_->IsFinal(); }

void AdTest::Encode() {
  value_->Validate(0, true, true);
  Stream().DataPlain(8 * CodeSize(), *value_);
}

ApAction AdLimit::Create(ApAction value, ApAction low, ApAction high, ApAction message) {
  AeExpression guarded, lower, upper, text;
  value >> guarded;
  low >> lower;
  high >> upper;
  message >> text;
  std::string note = text.Validate(0, true, false) && text.IsStringConstant() ? text.StringValue() : std::string();
  AeExpression* registered = guarded.Clone(0);
  registered->SetLimit(AeLimit::kRange, lower, upper, note);
  DiSourceRange range = guarded.Position();
  ExtendRange(range, text.Position());
  // The format check needs the finished item for its name and range. It only reports, so in ELF,
  // where LIMIT is not supported, the item is appended all the same.
  auto* item = new AdLimit(range, registered);
  item->CheckObjectFormat();
  Append(item);
  return ApAction::Append(ApAction::Append(ApAction::Append(value, low), high), message);
}

// Validation runs in both formats, so a limit that can be judged now is checked here. Only the
// non-ELF output also receives the expression, for the linker to check.
void AdLimit::Encode() {
  guarded_->Validate(0, true, true);
  if (!AcCore::Instance().ElfMode()) Stream().ExpressionLimit(*guarded_);
}

// Makers call this first and return at once on true, before they change symbols or append items.
bool AdRefusedInline(const ApAction& directive) {
  if (AcCore::Instance().Standalone()) return false;
  AsReportError(75, directive.Position());
  return true;
}

ApAction AdReportInlineOnly(ApAction directive) {
  int32_t code = 0;
  directive >> code;
  // A whole source reads every directive itself: one that comes here there has no reading.
  if (AcCore::Instance().Standalone())
    AsInternalErrorAt("AdReportInlineOnly",
                      "directive " + std::to_string(code) + " has no reading in a whole source",
                      directive.Position());
  AsReportError(75, directive.Position());
  return directive;
}
