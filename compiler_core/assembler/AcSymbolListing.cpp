// The symbol list at the end of a module in a list file.
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace {

const char* const kTypeNames[] = {"undefined", "label", "extern", "equ", "set", "define", "mequ"};

[[noreturn]] void Stop(const std::string& text) { AsInternalError("AcSymbolTable::ListSymbols", text); }

struct Solved {
  bool noExtern = false;
  AeExprConstantInteger* constant = nullptr;
};

Solved Examine(AeExpression* value) {
  Solved solved;
  if (!value || !value->Validate(AeExpression::kNoExtern, false, false)) return solved;
  solved.noExtern = true;
  if (!value->Validate(AeExpression::kSolved, false, false)) return solved;
  AeExprConstant* root = value->RootConstant();
  solved.constant = root ? root->AsInteger() : nullptr;
  return solved;
}

std::string Mode(const SymbolRecord& record, const Solved& solved) {
  if (solved.constant) {
    switch (solved.constant->relocation) {
      case 0: return "abs";
      case 1: return "rel";
      case 2: return "common";
      default: Stop("Illegal segment mode " + std::to_string(solved.constant->relocation));
    }
  }
  if (solved.noExtern) return "unsolved";
  return record.kind == SymbolRecord::kUndefined ? "undef" : "extern";
}

std::string Type(const SymbolRecord& record) {
  if (record.kind < 0 || record.kind > SymbolRecord::kMequ) Stop("Illegal symbol type " + std::to_string(record.kind));
  std::string type = kTypeNames[record.kind];
  if (record.function) type += ", func";
  if (!record.referenced) type += ", unref";
  return type;
}

}  // namespace

void AcSymbolTable::ListSymbols(std::ostream& stream) {
  stream << '\n' << std::left;
  stream << std::setw(20) << "Label" << std::setw(9) << "Mode" << std::setw(23) << "Type" << std::setw(11) << "Segment"
         << "Value/Offset" << '\n'
         << std::string(78, '-') << '\n';
  AcSegmentHandler& segments = AcCore::Instance().SegmentHandler();
  for (auto& [name, record] : CurrentModule().names) {
    Solved solved = Examine(record->value.get());
    std::string segment = "...";
    if (solved.constant && solved.constant->relocation)
      segment = segments.Name(solved.constant->segment);
    else if (record->kind == SymbolRecord::kLabel)
      segment = segments.Name(record->data);
    std::string value = "...";
    if (solved.constant) {
      std::ostringstream hex;
      hex << "0x" << std::hex << uint32_t(solved.constant->value);
      value = hex.str();
    }
    stream << std::setw(20) << name << std::setw(9) << Mode(*record, solved) << std::setw(23) << Type(*record)
           << std::setw(11) << segment << value << '\n';
  }
  stream << '\n' << std::right;
}
