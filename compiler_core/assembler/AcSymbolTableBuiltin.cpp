// The symbol table of one inline-assembler statement: names the statement uses but does not
// define are the compiler's externs and labels, asked of the output side's resolver.
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AssemblerSymbolResolver.h"

AcSymbolTableBuiltin::AcSymbolTableBuiltin(AssemblerSymbolResolver& resolver) : resolver_(resolver) {}

AcSymbolTableBuiltin::~AcSymbolTableBuiltin() = default;

int32_t AcSymbolTableBuiltin::Lookup(const std::string& name, SymbolRecord*& record) {
  int32_t found = AcSymbolTable::Lookup(name, record);
  // What the statement defines itself is not the compiler's.
  if (!found || !record->placeholder) return found;
  AssemblerSymbolResolver::Symbol symbol;
  switch (AcCore::Instance().OutputPass()) {
    case 1:
      // Sizes do not depend on the values: every outside name counts as an extern.
      resolver_.NoteNameUse(name);
      symbol.isExtern = true;
      break;
    case 2:
      // A name the compiler does not know either: in a user's line it is the user's error, in
      // the compiler's own line the compiler's, which the caller stops at once the line is read.
      if (!resolver_.Resolve(name, symbol)) {
        AsInlineLineReports* inlineLine = AsInlineLineReports::Current();
        if (!inlineLine) {
          if (undeclared_.empty()) undeclared_ = name;
          return 1;
        }
        inlineLine->UnknownSymbol(name, record->referenceRange);
        // Taken as the extern the size pass assumed, so that the report stays the only one
        // and the line keeps its size; the object is not written after the error anyway.
        record->placeholder = false;
        record->kind = SymbolRecord::kExtern;
        return 1;
      }
      // The output side answers for the name from here on.
      record->placeholder = false;
      record->unchecked = false;
      break;
    default:
      AsInternalError("AcSymbolTableBuiltin::Lookup", "Unknown output phase");
  }
  if (symbol.isExtern) {
    record->kind = SymbolRecord::kExtern;
    return 1;
  }
  if (symbol.isAbsolute) {
    record->kind = SymbolRecord::kEqu;
    record->value = std::make_unique<AeExpression>(int64_t(symbol.offset), record->referenceRange);
    return 1;
  }
  record->kind = SymbolRecord::kLabel;
  record->data = symbol.number;
  auto label = std::make_unique<AeLabelExpression>(int64_t(symbol.offset), record->referenceRange);
  label->MarkLabel();
  label->SetSegment(symbol.number);
  label->SetRelocation(1);
  label->Clone(0);
  record->value = std::move(label);
  return 1;
}

void AcSymbolTableBuiltin::UpdateInfo(const std::string& name, SymbolRecord& record, const DiSourceRange& range) {
  AcSymbolTableInterface::UpdateInfo(name, record, range);
  if (record.outputSegment != -1) record.function = true;
}
