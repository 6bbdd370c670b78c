// EXTERN, PUBLIC and their kin, SYMBOL, BLOCK and OVERLOAD.
#include "compiler_core/assembler/AdSymbols.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"

namespace {

void Append(AcAsmListItem* item) { AcCore::Instance().AsmList().Append(item); }

}  // namespace

ApAction AdExtern::Create(ApAction directive, ApAction symbols, int32_t kind) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, symbols);
  while (symbols.NextKind() == ApActionNode::kSymbol) {
    std::string name;
    symbols >> name;
    const DiSourceRange where = symbols.Position();
    std::string typeName;
    if (symbols.NextKind() == ApActionNode::kToken) {
      int32_t colon = 0;
      symbols >> colon >> typeName;
    }
    SymbolRecord* record = AdDeclare(name, where, kind == 1);
    if (!record || record->kind == SymbolRecord::kExtern) continue;
    if (record->isPublic) AsReportError(12, where);
    if (record->placeholder) {
      record->placeholder = false;
      record->kind = SymbolRecord::kExtern;
      record->externType = typeName;
    } else {
      AsReportError(record->kind == SymbolRecord::kSet ? 19 : 7, where, name);
    }
  }
  Append(new AdExtern(directive.Position(), kind));
  return ApAction::Append(directive, symbols);
}

ApAction AdPublic::Create(ApAction directive, ApAction symbols, int32_t kind) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, symbols);
  auto* item = new AdPublic(directive.Position(), kind);
  Append(item);
  const bool weak = kind == 1;
  while (symbols.NextKind() == ApActionNode::kSymbol) {
    std::string name;
    symbols >> name;
    const DiSourceRange where = symbols.Position();
    SymbolRecord* record = AdDeclare(name, where, weak);
    if (!record) continue;
    if (!record->isPublic) {
      if (record->kind == SymbolRecord::kExtern)
        AsReportError(12, where);
      else if (record->kind == SymbolRecord::kSet)
        AsReportError(19, where, name);
      else
        record->isPublic = true;
    }
    if (weak && !AcCore::Instance().ElfMode()) {
      record->pubweak = true;
      if (record->data >= 0) AcCore::Instance().SegmentHandler().MarkWeakPublic(record->data);
    }
    item->symbols_.push_back(record);
  }
  return ApAction::Append(directive, symbols);
}

void AdPublic::ModuleEndChecks() {
  AcSegmentHandler& segments = AcCore::Instance().SegmentHandler();
  for (SymbolRecord* record : symbols_)
    if (record->kind == SymbolRecord::kLabel && !record->pubweak && segments.HoldsWeakPublic(record->data))
      AsReportWarning(70, record->definitionRange, record->name);
}

ApAction AdNameDeclaration::Create(ApAction label, ApAction directive, ApAction operands) {
  if (AdRefusedInline(directive)) return ApAction::Append(ApAction::Append(label, directive), operands);
  int32_t code = 0;
  directive >> code;
  std::string name;
  label >> name;
  AdDeclare(name, label.Position(), false);
  if (code == kAdSymbol) {
    AeExpression text;
    operands >> text;
  }
  if (operands.NextKind() == ApActionNode::kSymbol) {
    std::string symbol;
    operands >> symbol;
    // SYMBOL declares the name it refers to; BLOCK and OVERLOAD only read theirs.
    if (code == kAdSymbol) AdDeclare(symbol, operands.Position(), false);
  }
  AdNameDeclaration* item = nullptr;
  DiSourceRange range = label.Position();
  ExtendRange(range, directive.Position());
  switch (code) {
    case kAdSymbol: item = new AdSymbol(range); break;
    case kAdBlock: item = new AdBlock(range); break;
    case kAdOverload: item = new AdOverload(range); break;
    default: AsInternalError("AdNameDeclaration::Create", "Illegal token " + std::to_string(code));
  }
  item->CheckObjectFormat();
  Append(item);
  return ApAction::Append(ApAction::Append(label, directive), operands);
}
