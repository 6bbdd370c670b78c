// ELF section contents of assembler expressions: plain data, or data with the relocation
// that expresses the expression's shape.
#include "compiler_core/assembler/AoElf.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/output/elf/ElfRelocsUnshared.h"
#include "compiler_core/output/encoding/KbLabel.h"

namespace {

[[noreturn]] void Stop(const std::string& text) { AsInternalError("AoElf", text); }

bool IsExtraAction(int32_t code) {
  return (code >= kOpByte1 && code <= kOpByte4) || code == kOpHwrd || code == kOpLwrd;
}

int32_t ExtraActionOf(int32_t code) {
  if (code >= kOpByte1 && code <= kOpByte4) return code - kOpByte1 + 1;
  return code == kOpHwrd ? 6 : 5;
}

int32_t SegmentIndexOf(int64_t segment) { return AcCore::Instance().SegmentHandler().SegmentIndex(int32_t(segment)); }

uint32_t Mask(int32_t bytes, AeInteger value) {
  return bytes >= 4 ? uint32_t(value.Bits()) : uint32_t(value.Bits() & ((uint64_t(1) << (8 * bytes)) - 1));
}

void Append(ElfInstrData& data, int32_t bytes, uint32_t value) {
  switch (bytes) {
    case 1: return data.Append8(value);
    case 2: return data.Append16(value);
    case 3: return data.Append24(value);
    default: return data.Append32(value);
  }
}

void AppendRelocated(ElfInstrData& data, int32_t bytes, uint32_t value, uint8_t type, const KbLabel& target) {
  switch (bytes) {
    case 1: return data.Append8(value, type, target, false);
    case 2: return data.Append16(value, type, target, false);
    case 3: return data.Append24(value, type, target, false);
    default: return data.Append32(value, type, target, false);
  }
}

// Appends `bits` of the value as plain data, in the chunks a KOBIN literal would take.
void AppendPlain(ElfInstrData& data, int32_t bits, AeInteger value, AeInteger base) {
  bool littleEndian = AcCore::Instance().Settings().littleEndian;
  for (int32_t n = bits; n > 0; n -= 32) {
    if (n <= 24) {
      Append(data, n / 8, Mask(n / 8, value + base));
      continue;
    }
    AeInteger chunk;
    if (littleEndian) {
      chunk = value & AeInteger(0xFFFFFFFF);
      value = value >> 32;
    } else {
      chunk = (value >> (n - 32)) & AeInteger(0xFFFFFFFF);
      if (n - 32 < 64) value = value & AeInteger(int64_t((uint64_t(1) << (n - 32)) - 1));
    }
    Append(data, 4, uint32_t((chunk + base).Bits()));
  }
}

}  // namespace

void ElfModeError(const std::string& text, uint16_t number, const DiSourceRange& range) {
  AcCore& core = AcCore::Instance();
  if (core.Standalone() || core.UserText()) {
    AsReportError(number, range);
    throw UserError();
  }
  Stop(text);
}

void AoElf::GenRelocOffExpression(AeExprNode* node, bool predetermined, bool chooseRelocation, RelocResult& result,
                                  RelocValues& values) {
  result.extraAction = 0;
  values.publicWeak = false;
  if (!node) {
    result.kind = RelocResult::kVoid;
    return;
  }
  if (AeExprConstant* constant = node->AsConstant()) {
    result.kind = RelocResult::kOffset;
    AeExprConstantInteger* integer = constant->AsInteger();
    if (!integer) ElfModeError("expected offset to be constant", 88, node->range);
    if (predetermined && constant->isLocationCounter) {
      values.third = 0;
      values.pcRelative = true;
    } else {
      values.third = integer->value;
      if (predetermined) values.pcRelative = false;
    }
    return;
  }
  if (AeExprSymbol* symbol = node->AsSymbol()) {
    result.kind = RelocResult::kSymbol;
    values.third = 0;
    AcCore& core = AcCore::Instance();
    SymbolRecord* record = symbol->entry;
    if (record && core.SymbolTable()) core.SymbolTable()->UpdateInfo(symbol->name, *record, symbol->range);
    values.second = 0;
    if (AeExprNode* value = symbol->left) {
      AeExprConstant* constant = value->AsConstant();
      if (!constant) ElfModeError("expected offset to be constant", 88, value->range);
      AeExprConstantInteger* integer = constant->AsInteger();
      if (!integer) ElfModeError("expected offset to be of integer type", 89, value->range);
      values.second = integer->value;
      if (!chooseRelocation && constant->isLocationCounter)
        ElfModeError("did not expect symbol offset to be PC-relative", 90, value->range);
    }
    if (predetermined) values.pcRelative = false;
    if (!record || (record->unchecked && !record->local)) {
      result.symbolClass = RelocResult::kUnchecked;
      return;
    }
    if (record->kind == SymbolRecord::kLabel) {
      result.symbolClass = RelocResult::kLocal;
      result.symbolType = RelocResult::kPlain;
      values.publicWeak = record->isPublic && record->attributes;
      values.first = values.publicWeak ? record->outputValue : SegmentIndexOf(record->data);
      return;
    }
    if (record->kind == SymbolRecord::kExtern) {
      result.symbolClass = RelocResult::kExtern;
      values.first = record->outputValue;
      return;
    }
    ElfModeError("unsupported symbol type", 91, node->range);
  }
  if (AeExprOperator* op = node->AsOperator()) {
    GenRelocOffCompoundExpression(*op, predetermined, chooseRelocation, result, values);
    if (result.kind == RelocResult::kVoid) Stop("call to GenRelocOffCompoundExpression returned void result");
    return;
  }
  ElfModeError("expected compound expression", 92, node->range);
}

void AoElf::GenRelocOffCompoundExpression(AeExprOperator& node, bool predetermined, bool chooseRelocation,
                                          RelocResult& result, RelocValues& values) {
  const DiSourceRange& at = node.range;
  int32_t code = node.code;
  bool extraOperator = IsExtraAction(code);
  if (code != kOpAdd && code != kOpSub && code != kOpSfb && code != kOpSfe && !extraOperator)
    ElfModeError("expected operator to be +, -, SFB, SFE, BYTE{1,2,3,4}, HIGH, LOW, HWRD, or LWRD", 93, at);

  RelocResult l, m, r;
  RelocValues lv, mv, rv;
  GenRelocOffExpression(node.left, predetermined, chooseRelocation, l, lv);
  if (l.kind == RelocResult::kVoid) ElfModeError("expected non-void result from evaluating left-hand sub-expression", 94, at);
  GenRelocOffExpression(node.middle, predetermined, chooseRelocation, m, mv);
  if (m.kind != RelocResult::kVoid) ElfModeError("unexpected sub-expression at mid-position", 95, at);
  GenRelocOffExpression(node.right, predetermined, chooseRelocation, r, rv);
  if (extraOperator && r.kind != RelocResult::kVoid)
    ElfModeError("expected void result from evaluating right-hand sub-expression", 97, at);
  if (!extraOperator && r.kind == RelocResult::kVoid)
    ElfModeError("expected non-void result from evaluating right-hand sub-expression", 96, at);

  bool bothSymbols = l.kind == RelocResult::kSymbol && r.kind == RelocResult::kSymbol;
  if (bothSymbols) {
    bool sectionSize = code == kOpSub && l.symbolClass == RelocResult::kLocal &&
                       l.symbolType == RelocResult::kSectionEnd && r.symbolClass == RelocResult::kLocal &&
                       r.symbolType == RelocResult::kSectionBegin && lv.first.Value() == rv.first.Value();
    if (!sectionSize)
      ElfModeError("did not expect relocations from evaluating both sub-expressions, or inconsistency in expression "
                   "of the form SFE(<section name>)-SFB(<section name>)",
                   98, at);
  } else if (!extraOperator && l.kind != RelocResult::kOffset && r.kind != RelocResult::kOffset) {
    ElfModeError("expected at least one offset from evaluating sub-expressions", 99, at);
  }
  if (chooseRelocation) {
    if (lv.pcRelative && rv.pcRelative)
      ElfModeError("did not expect pc-relative results from evaluating both sub-expressions", 100, at);
    result.extraAction = 0;
  }
  values.pcRelative = lv.pcRelative || rv.pcRelative;
  values.publicWeak = lv.publicWeak || rv.publicWeak;

  if (code == kOpSub && bothSymbols) {
    result = {RelocResult::kSymbol, 0, RelocResult::kLocal, RelocResult::kSectionSize};
    values.first = lv.first;
    return;
  }
  if (code == kOpAdd || code == kOpSub) {
    if (code == kOpSub && r.kind != RelocResult::kOffset)
      ElfModeError("expected offset from evaluating right-hand sub-expression", 102, at);
    if (l.kind == RelocResult::kSymbol) {
      if (l.symbolClass == RelocResult::kExtern && lv.second.Value() != 0)
        ElfModeError("expected zero offset from external symbol in left-hand sub-expression", 103, at);
      result = l;
      values.first = lv.first;
      values.second = lv.second;
    } else if (r.kind != RelocResult::kSymbol) {
      if (l.kind != RelocResult::kOffset) ElfModeError("expected offset from evaluating left-hand sub-expression", 101, at);
      if (r.kind != RelocResult::kOffset) ElfModeError("expected offset from evaluating right-hand sub-expression", 102, at);
      result.kind = RelocResult::kOffset;
    } else {
      if (r.symbolClass == RelocResult::kExtern && rv.second.Value() != 0)
        ElfModeError("expected zero offset from external symbol in right-hand sub-expression", 104, at);
      result = r;
      values.first = rv.first;
      values.second = rv.second;
    }
    values.third = code == kOpAdd ? lv.third + rv.third : lv.third - rv.third;
    return;
  }
  if (extraOperator) {
    if (l.extraAction != 0)
      ElfModeError("expected extra action <VOID> resulting from evaluating left-hand sub-expression", 106, at);
    result = l;
    result.extraAction = ExtraActionOf(code);
    values.first = lv.first;
    values.second = lv.second;
    values.third = lv.third;
    return;
  }
  // SFB and SFE: the section is the left operand's number.
  if (l.kind != RelocResult::kOffset) ElfModeError("expected offset from evaluating left-hand sub-expression", 101, at);
  if (lv.pcRelative && !predetermined)
    ElfModeError("expected PC-relative result from evaluating left-handsub-expression only if the relocation was "
                 "predetermined",
                 105, at);
  if (r.kind != RelocResult::kOffset) ElfModeError("expected offset resulting from evaluating right-hand sub-expression", 102, at);
  result = {RelocResult::kSymbol, 0, RelocResult::kLocal,
            code == kOpSfb ? RelocResult::kSectionBegin : RelocResult::kSectionEnd};
  values.first = SegmentIndexOf(lv.third.Value());
  values.second = 0;
  values.third = rv.third;
}

void AoElf::DumpExpression(AeExpression& expression, int32_t bits, const AeExpression*, AoElfDumpArgs& args) {
  if (bits % 8)
    AsInternalErrorAt(
        "AoElf::DumpExpression",
        "An expression can be evaluated into ELF format only if the given bit size of the result is a multiple of 8. "
        "In this instance the given size was " +
            std::to_string(bits) + " bits.",
        expression.Position());
  if (!args.data) return;
  if (!args.predetermined) args.type = relocations_.DefaultType();
  if (expression.ValidateInMode(1, AeExpression::kAbsolute, false, true)) {
    AppendPlain(*args.data, bits, expression.Value(), args.base);
    return;
  }
  if (!expression.FormatWord())
    Stop("Opcodes to be written out in ELF format must be presented as absolutes. Expression was " +
         std::to_string(bits) + " bits.");
  AeExprNode* root = expression.Work() ? expression.Work() : expression.Tree();
  if (!root) Stop("expected pointer to expression implementation to be non-null");
  AcCore& core = AcCore::Instance();
  if (relocations_.Custom(expression, bits, args)) return;

  RelocResult result;
  RelocValues values;
  GenRelocOffExpression(root, args.predetermined, args.chooseRelocation, result, values);
  if (result.kind != RelocResult::kOffset && result.kind != RelocResult::kSymbol)
    ElfModeError("expression does not suit relocation", 109, expression.Position());

  if (args.chooseRelocation && result.kind == RelocResult::kSymbol) {
    int32_t action = result.symbolClass == RelocResult::kUnchecked ? ElfRelocsUnshared::kNone
                     : values.pcRelative                            ? ElfRelocsUnshared::kPcRelative
                                                                    : ElfRelocsUnshared::kDirect;
    if (bits > 32) Stop("expected number of bits to be dumped to be 0, 8, 16, 24, or 32");
    if (!relocations_.RelocationFor(action, bits / 8, result.extraAction, args.type)) {
      if (!core.Standalone() && !core.UserText()) Stop("relocation not available");
      if (result.extraAction == 0) ElfModeError("relocation not available", 109, expression.Position());
      AsReportError(108, expression.Position());
    }
  }

  uint32_t reference = kAbsoluteReference;
  uint32_t second = 0;
  if (result.kind != RelocResult::kOffset) {
    bool ownNumber = values.publicWeak && core.Standalone();
    uint32_t kind = 0;
    switch (result.symbolClass) {
      case RelocResult::kExtern: kind = kSymbolReference; break;
      case RelocResult::kUnchecked: kind = kNoReference; break;
      case RelocResult::kLocal:
        switch (result.symbolType) {
          case RelocResult::kPlain: kind = ownNumber ? kSymbolReference : kSectionRelative; break;
          case RelocResult::kSectionBegin: kind = kSectionBegin; break;
          case RelocResult::kSectionEnd: kind = kSectionEnd; break;
          case RelocResult::kSectionSize: kind = kSectionSize; break;
          default: Stop("unexpected type of local symbol");
        }
        break;
      default: Stop("unexpected symbol type");
    }
    reference = kind | uint32_t(values.first.Bits()) << 4;
    second = ownNumber ? 0 : uint32_t(values.second.Bits());
  }
  KbLabel target = KbLabel::FromWords(reference, second);

  int32_t bytes = bits / 8;
  if (bits != 0 && bits != 8 && bits != 16 && bits != 24 && bits != 32) Stop("unexpected number of bits to be dumped");
  if (args.mode == 1) {
    args.data->AddRelocationWithAddend(args.type, target, uint8_t(bytes), values.third.Bits(), false);
    if (bytes) Append(*args.data, bytes, Mask(bytes, args.base));
    return;
  }
  if (args.mode != 0) Stop("unexpected relocation mode");
  if (!bytes) Stop("unexpected number of bits to be dumped");
  AppendRelocated(*args.data, bytes, Mask(bytes, values.third + args.base), args.type, target);
}

void AoElf::DumpRequire(AeExpression& expression, ElfInstrData* data, int32_t mode) {
  if (!data) return;
  AeExprNode* root = expression.Tree();
  AeExprSymbol* symbol = root ? root->AsSymbol() : nullptr;
  if (!symbol) ElfModeError("expected expression to be a symbol", 107, expression.Position());
  AcCore& core = AcCore::Instance();
  SymbolRecord* record = symbol->entry;
  if (record && core.SymbolTable()) core.SymbolTable()->UpdateInfo(symbol->name, *record, symbol->range);
  uint32_t kind = kNoReference;
  uint32_t index = 0;
  // A name without an output number (an unknown name of a user's line, already reported)
  // names nothing.
  if (!record || record->kind == SymbolRecord::kUndefined ||
      (record->kind == SymbolRecord::kExtern && record->outputValue < 0)) {
  } else if (record->kind == SymbolRecord::kLabel) {
    kind = kSectionRelative;
    index = uint32_t(SegmentIndexOf(record->data));
  } else if (record->kind == SymbolRecord::kExtern) {
    kind = kSymbolReference;
    index = uint32_t(record->outputValue);
  } else {
    ElfModeError("unsupported symbol type", 91, symbol->range);
  }
  KbLabel target = KbLabel::FromWords(index << 4 | kind, 0);
  if (mode == 0) return data->AddRelocation(relocations_.RequireType(), target, 0, false);
  if (mode == 1) return data->AddRelocationWithAddend(relocations_.RequireType(), target, 0, 0, false);
  Stop("unexpected ELF relocation mode");
}

void AoElf::DumpOrg(AeExpression& expression, int32_t, ElfInstrData* data) {
  if (data) data->AddSpace(uint32_t(expression.Value()));
}

void AoElf::CodeText(const ElfInstrData* data, std::string& text) {
  if (data) text = data->Listing(codeColumnWidth_, codeTextFlag_);
}
