// The statement information of inline assembler statements: operand classes, register
// assignment after allocation, substitution, the operand visit order and the reports of
// operands and statements the allocation could not satisfy.
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"

#include "compiler_core/codegen/CgInlineAsmArgVisitor.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// What the control's kinds mean here.
constexpr int32_t kRegisterClobber = 16;
constexpr uint32_t kInVariableRegister = 17;

}  // namespace

// The size of operands_ comes from Statement(), which reads statement_; this works because
// statement_ is declared before operands_ and so is initialised first. Slots whose operand has no
// node in the chain stay null until Made() fills them.
CgInlineAsmInfo::CgInlineAsmInfo(CgAsmCvm& statement, CgInlineAsmControl& control)
    : statement_(statement), control_(control), operands_(Statement().OperandCount()) {
  for (CgCvm* node = statement.Op1(); node && node->Kind() != 92; node = node->Op1()) {
    CgInlineAsmArgInfo* operand = node->GetInlineAsmArgInfo();
    if (!operand) continue;
    operand->SetOperandClass(uint32_t(control_.OutputConstraintKind(operand->Constraint())));
    // The slot is chosen by the operand's own index, not by its place in the chain; at() throws if
    // the index lies outside the record.
    operands_.at(uint32_t(operand->OperandIndex())) = operand;
  }
}

CgInlineAsmInfo::~CgInlineAsmInfo() = default;

const InlineAsmStatement& CgInlineAsmInfo::Statement() const { return *statement_.AsmInfo(); }

uint8_t CgInlineAsmInfo::StatementFlag() const { return Statement().Flag(); }

CgInlineAsmArgInfo* CgInlineAsmInfo::Operand(uint32_t index) const {
  return index < operands_.size() ? operands_[index] : nullptr;
}

// Fills an empty slot from the statement's descriptor and returns what is there otherwise, so
// repeated calls give the same object. The vector of unique_ptr may grow without moving the
// objects, which keeps the raw pointers in operands_ valid.
CgInlineAsmArgInfo& CgInlineAsmInfo::Made(uint32_t index) {
  CgInlineAsmArgInfo*& operand = operands_.at(index);
  if (!operand) operand = made_.emplace_back(std::make_unique<CgInlineAsmArgInfo>(Statement().Operand(index))).get();
  return *operand;
}

void CgInlineAsmInfo::PrepareClobbers() {
  for (uint32_t i = 0; i < OperandCount(); ++i) {
    // Made() runs before the test, so every operand has its information after this loop, not just
    // the clobbers.
    CgInlineAsmArgInfo& operand = Made(i);
    if (!operand.IsClobber() || control_.ConstraintKind(operand.Constraint()) != kRegisterClobber) continue;
    operand.SetOperandClass(kRegisterClobber);
    operand.SetRegisterClass(control_.RegisterClassOf(operand.Constraint()));
  }
}

// Each register clobber draws one register from get_next_reg_C01(), in operand order, so a call
// changes the allocator's queue and a second call would not give the same table.
std::vector<int32_t> CgInlineAsmInfo::ClobberTable() {
  std::vector<int32_t> table(OperandCount(), -1);
  for (uint32_t i = 0; i < OperandCount(); ++i) {
    const InlineAsmOperandDescriptor& descriptor = Statement().Operand(i);
    if (descriptor.IsClobber() && control_.ConstraintKind(descriptor.Constraint()) == kRegisterClobber)
      table.at(uint32_t(descriptor.Index())) = get_next_reg_C01();
  }
  return table;
}

// Runs after allocation and before SubstitutedText(), which stops with a fatal error on a
// referenced operand that has no register operand.
uint32_t CgInlineAsmInfo::AssignOperands() {
  std::vector<int32_t> clobbers;
  // The table is built at most once per call, and only if some operand needs it, because building
  // it takes registers from the queue.
  bool clobbersMade = false;
  for (uint32_t i = 0; i < OperandCount(); ++i) {
    CgInlineAsmArgInfo& operand = Made(i);
    if (operand.IsClobber()) {
      if (control_.ConstraintKind(operand.Constraint()) == kRegisterClobber)
        operand.SetRegisterOperand(control_.OperandForRegister(get_next_reg_C01(), operand));
      continue;
    }
    if (!operand.IsInput() && !operand.IsOutput()) FatalGeneralError("Unknown inline assembler operand type!");
    if (operand.ClassBit4() && control_.OutputConstraintKind(operand.Constraint()) == int32_t(kInVariableRegister)) {
      int32_t reg = -1;
      auto located = statement_.OperandLocations().find(operand.OperandIndex());
      if (located != statement_.OperandLocations().end()) {
        // The operand is tied to its variable's register, so a variable without one cannot be
        // repaired at this point and the compilation stops.
        if (!located->second->Register(reg)) FatalGeneralError("Inline assembler register spilled!");
      } else {
        if (!clobbersMade) clobbers = ClobberTable(), clobbersMade = true;
        reg = clobbers.at(i);
        if (reg == -1) FatalGeneralError("Substitution failed!");
      }
      operand.SetRegisterOperand(control_.OperandForRegister(reg, operand));
      continue;
    }
    // Operands with either class bit that did not match the case above pass through without
    // getting a register operand here; one with neither bit is an error.
    if (!operand.ClassBit4() && !operand.ClassBit5()) FatalGeneralError("Unknown inline assembler operand type!");
  }
  return OperandCount();
}

// Serves as the upper bound for numbered references: two outputs, one input and two clobbers give
// 3, so "%0" to "%2" are accepted. This relies on the clobbers standing last in the record.
uint32_t CgInlineAsmInfo::ValueOperandCount() const {
  uint32_t count = 0;
  for (uint32_t i = 0; i < Statement().OperandCount(); ++i)
    if (!Statement().Operand(i).IsClobber()) ++count;
  return count;
}

// The first operand with the name wins, and the result is its place in the record, the same
// numbering that "%n" uses.
int32_t CgInlineAsmInfo::OperandByName(const std::string& name) const {
  for (uint32_t i = 0; i < Statement().OperandCount(); ++i)
    if (Statement().Operand(i).Name() == name) return int32_t(i);
  return -1;
}

bool CgInlineAsmInfo::HasRegister(uint32_t operand) const {
  const CgInlineAsmArgInfo* info = Operand(operand);
  return info && info->RegisterOperand();
}

// Dereferences both pointers unchecked; callers must have had true from HasRegister() for the same
// operand.
std::string CgInlineAsmInfo::Text(uint32_t operand, const std::string& modifiers) const {
  const InlineAsmRegisterOperand& reg = *Operand(operand)->RegisterOperand();
  return modifiers.empty() ? reg.Text() : reg.Text(modifiers);
}

InlineAsmText CgInlineAsmInfo::SubstitutedText() const {
  // The source starts with an empty replacement list, so the result carries just the
  // substitution's own replacements.
  return {CgSubstituteOperands(RewrittenText{Statement().Text(), {}}, *this, Statement().SourceRange()),
          &Statement()};
}

void CgInlineAsmInfo::VisitOperands(CgInlineAsm::ArgVisitor& visitor) const {
  const InlineAsmStatement& statement = Statement();
  // Every call makes a full pass over the record, so the groups come one after another and
  // operands keep record order within a group.
  const auto each = [&](auto wanted, auto visit) {
    for (uint32_t i = 0; i < statement.OperandCount(); ++i)
      if (wanted(statement.Operand(i))) visit(int32_t(i));
  };
  using D = InlineAsmOperandDescriptor;
  // With operand 0 a plain output, 1 an early clobber output, 2 an input and 3 a clobber, the
  // visitor sees FirstClobber(3), EarlyClobberOutput(1), StatementPoint(), Input(2), Output(0),
  // SecondClobber(3). Clobbers are thus visited at both ends.
  each([](const D& d) { return d.IsClobber(); }, [&](int32_t i) { visitor.FirstClobber(i); });
  each([](const D& d) { return d.IsOutput() && d.IsEarlyClobber() && !d.IsInput(); },
       [&](int32_t i) { visitor.EarlyClobberOutput(i); });
  each([](const D& d) { return d.IsInput() && d.IsOutput(); }, [&](int32_t i) { visitor.InputOutput(i); });
  visitor.StatementPoint();
  each([](const D& d) { return d.IsInput() && !d.IsOutput(); }, [&](int32_t i) { visitor.Input(i); });
  each([](const D& d) { return d.IsOutput() && !d.IsInput() && !d.IsEarlyClobber(); },
       [&](int32_t i) { visitor.Output(i); });
  each([](const D& d) { return d.IsClobber(); }, [&](int32_t i) { visitor.SecondClobber(i); });
}

std::vector<uint8_t> CgOperandUsageMask(const CgAsmCvm& node) {
  const InlineAsmStatement& statement = *node.AsmInfo();
  std::vector<uint8_t> mask(statement.OperandCount(), 0);
  for (uint32_t i = 0; i < statement.OperandCount(); ++i) {
    const InlineAsmOperandDescriptor& d = statement.Operand(i);
    if (d.IsClobber()) {
      mask[i] = 1;
    } else if (d.IsTied()) {
      // An early clobber output 0 has 4 + 8 = 12; an input 1 tied to it raises that to 14 and
      // keeps 0 for itself. The unsigned cast makes a negative TiedTo() fail the range test.
      if (d.IsInput() && uint32_t(d.TiedTo()) < mask.size()) mask[uint32_t(d.TiedTo())] |= 2;
    } else {
      // Or-ing instead of assigning keeps the 2 that a tied input standing earlier in the record
      // may already have put here.
      mask[i] |= uint8_t((d.IsOutput() ? 4 : 0) | (d.IsEarlyClobber() ? 8 : 0) | (d.IsInput() ? 2 : 0));
    }
  }
  return mask;
}

const CgInlineAsmArgInfo* CgReportImpossibleOperand(const CgVariableTab& table, const void* allocatorNode) {
  const CgVariableLocation* location = CgVariableLocation::FindByAllocatorNode(table, allocatorNode);
  const CgInlineAsmArgInfo* operand = location ? location->AsmBinding() : nullptr;
  if (!operand) return nullptr;
  MsConsole::Instance().ReportStrings(MsConsole::Level(3), kBeAsmOperandConstraints, operand->SourceRange(),
                                      operand->Constraint(), "");
  return operand;
}

void CgInlineAsmFailureReport::NoRegister(C01::reg_node* vertex) {
  const CgInlineAsmArgInfo* operand = CgReportImpossibleOperand(table_, vertex);
  if (!operand) return;
  // Operand numbers repeat from statement to statement, so the owner is found by comparing the
  // information's address. When several vertices fail, the last one matched decides which
  // statement Finish() names.
  for (const CgInlineAsmInfo* statement : statements_)
    if (statement->Operand(uint32_t(operand->OperandIndex())) == operand) statement_ = &statement->Node();
}

void CgInlineAsmFailureReport::Finish(int32_t answer) const {
  // A failed attempt in which no inline assembler operand was involved stays silent here.
  if (answer != 2 || !statement_) return;
  MsConsole::Instance().ReportStrings(MsConsole::Level(0), kBeAsmStatementConstraints,
                                      statement_->AsmInfo()->SourceRange(), "", "");
}
