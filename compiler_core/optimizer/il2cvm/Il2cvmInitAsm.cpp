// Two statements with records of their own: the dynamic initialization of a local variable
// becomes an assignment, and an inline assembler statement becomes an assembler node with
// its operands.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmPending.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"

#include <cstring>
#include <deque>

namespace {

// Operand entry flags; the entry's word holds the operand's symbolic name, and its tied index
// is negative for none.
constexpr uint8_t kAsmIn = 0x01;
constexpr uint8_t kAsmOut = 0x02;
constexpr uint8_t kAsmEarlyClobber = 0x04;
// Asm entry flags handed to the record.
constexpr uint8_t kAsmVolatile = 0x01;
constexpr uint8_t kAsmProperty = 0x02;

// The assembler nodes keep pointers to their records for the whole run.
std::deque<GoAsmRecord>& AsmRecords() {
  static std::deque<GoAsmRecord> records;
  return records;
}

std::string AsmText(const constant_entry* text) {
  if (!text || text->kind != ck_string) return {};
  return std::string(text->string.bytes, strnlen(text->string.bytes, text->string.length));
}

}  // namespace

GoBuildList Il2cvm::GenerateInit(dynamic_init* init, const DiSourceRange& range) {
  GoBuildValue value;
  switch (init->kind) {
  case dik_constant: value = GenerateConstant(init->constant, false); break;
  case dik_expression: value = GenerateValue(init->expression); break;
  case dik_zero:
  case dik_class_returning_call:
  case dik_constructor:
  case dik_nonconstant_aggregate:
  case dik_bitwise_copy:
    Il2cvmInternalError("Il2cvm - GenerateInit", "Unexpected dynamic initialization kind");
  default: break;
  }
  // Nothing to assign: no initialization, or a kind the front end never makes.
  if (!value.node) return {};
  PaSymbol* variable = VariableSymbolFor(init->variable);
  PaType* type = variable->Type()->Unqualified();
  const int32_t code = type->AsStructure() ? go_binary_store : go_binary_assign;
  GoBuildValue address = builder_->SymbolAddress(variable, variable->Type()->PointerToAsIs());
  return builder_->ExpressionStatement(builder_->BinaryOp(code, type, std::move(address), std::move(value)), range,
                                       di_expression);
}

GoBuildList Il2cvm::GenerateAsm(asm_entry* entry, const DiSourceRange& range) {
  GoAsmRecord& record = AsmRecords().emplace_back();
  record.text = AsmText(entry->text);
  record.isVolatile = (entry->flags & kAsmVolatile) ? 1 : 0;
  record.property = (entry->flags & kAsmProperty) ? 1 : 0;
  record.range = range;
  size_t count = 0;
  for (asm_operand_entry* operand = entry->operands; operand; operand = operand->next) ++count;
  GoBuildAsmOperands operands(count);
  int32_t index = 0;
  for (asm_operand_entry* operand = entry->operands; operand; operand = operand->next) {
    GoAsmOperand descriptor;
    descriptor.index = index++;
    descriptor.clobber = !operand->expression;
    descriptor.input = !descriptor.clobber && (operand->byte & kAsmIn);
    descriptor.output = !descriptor.clobber && (operand->byte & kAsmOut);
    descriptor.earlyClobber = !descriptor.clobber && (operand->byte & kAsmEarlyClobber);
    descriptor.tied = operand->minus_one;
    if (operand->constraint) descriptor.constraint = operand->constraint;
    if (operand->word) descriptor.name = static_cast<const char*>(operand->word);
    descriptor.range = pa_source_range(&operand->start, &operand->end);
    operands.Add(GenerateValue(operand->expression), descriptor);
  }
  return builder_->AsmStatement(&record, std::move(operands), range);
}
