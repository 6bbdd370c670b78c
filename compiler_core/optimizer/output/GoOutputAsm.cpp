// An inline assembler statement rebuilt for the code generator: the statement record with one
// descriptor per operand, kept with the forest because the trees refer to it, and the operand
// chain in operand order.
#include "compiler_core/optimizer/output/GoOutput.h"

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

InlineAsmOperandDescriptor DescriptorOf(const GoAsmOperand& operand) {
  const uint8_t flags = (operand.input ? InlineAsmOperandDescriptor::kIn : 0) |
                        (operand.output ? InlineAsmOperandDescriptor::kOut : 0) |
                        (operand.earlyClobber ? InlineAsmOperandDescriptor::kEarlyClobber : 0);
  return InlineAsmOperandDescriptor(operand.index, operand.clobber, flags, operand.tied, operand.constraint,
                                    operand.name, operand.range);
}

// The statement's flag byte carries the record's two properties as the front end wrote them.
uint8_t StatementFlagOf(const GoAsmRecord& record) {
  return uint8_t((record.isVolatile ? 0x01 : 0) | (record.property ? 0x02 : 0));
}

}  // namespace

BeCvm* GoOutput::BuildAsm(GoAsmCvm& node) {
  std::vector<GoAsmArgCvm*> links;
  for (GoExprCvm* link = node.Op1(); link && link->Kind() == go_asm_arg; link = link->Op1())
    links.push_back(link->AsAsmArg());
  std::sort(links.begin(), links.end(), [](const GoAsmArgCvm* a, const GoAsmArgCvm* b) {
    return a->Operand().index < b->Operand().index;
  });
  std::vector<InlineAsmOperandDescriptor> descriptors;
  descriptors.reserve(links.size());
  for (const GoAsmArgCvm* link : links) {
    if (link->Operand().index != int32_t(descriptors.size()))
      FatalGeneralErrorF("GoOutput::BuildAsm - operand %d out of order", int(link->Operand().index));
    descriptors.push_back(DescriptorOf(link->Operand()));
  }
  const GoAsmRecord& record = *node.Record();
  const InlineAsmStatement& statement = *asmStatements_.emplace_back(std::make_unique<InlineAsmStatement>(
      record.text, std::move(descriptors), StatementFlagOf(record), record.range));

  // The chain's head is operand 0, as the code generator walks it.
  BeCvm* chain = factory_.Expression(GoKindToCvmOperator(go_asm_arg_end), nullptr, nullptr, nullptr);
  for (size_t i = links.size(); i-- > 0;) {
    GoAsmArgCvm& link = *links[i];
    BeLocationSet* locations = nullptr;
    if (link.IsOutput()) {
      // An output writes the variable its address names, or whatever an unknown address reaches.
      const GoVar* variable = GoAddressedVariable(link.Op2());
      locations = variable ? EnclosingLocations(*variable) : ReachableLocations();
    }
    chain = factory_.AsmArg(link.Type(), BuildExpr(link.Op2()), chain, statement.Operand(uint32_t(i)), locations);
  }
  return factory_.Asm(statement, chain);
}
