// The allocator's view of an inline assembler statement's operands.
#include "compiler_core/codegen/phases/CgInlineAsmRegalPhase.h"

#include "compiler_core/codegen/CgInlineAsmArgVisitor.h"
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"
#include "compiler_core/codegen/regal/CgRegal.h"

#include <vector>

namespace {

// What an operand the statement reads or writes costs when it must be spilled around it.
constexpr int64_t kOperandCost = 10;
// The definition kind of a value the statement writes.
constexpr int64_t kStatementDefinition = 4;

class RegalPhase final : public CgInlineAsm::ArgVisitor {
 public:
  RegalPhase(CgAsmCvm& statement, const CgInlineAsmInfo& info, C01::reg_node* statementNode)
      : statement_(statement), info_(info), statementNode_(statementNode) {}
  ~RegalPhase() override {
    for (C01::reg_node* clobber : clobbers_) release_C01(clobber);
  }
  RegalPhase(const RegalPhase&) = delete;
  RegalPhase& operator=(const RegalPhase&) = delete;

  void FirstClobber(int32_t operand) override {
    const CgInlineAsmArgInfo* info = info_.Operand(uint32_t(operand));
    if (!info || !info->ClassBit4()) return;
    C01::reg_node* clobber = new_regvar_C01(info->RegisterClass(), true);
    make_mandatory_C01(clobber);
    make_spillable_C01(clobber);
    clobbers_.push_back(clobber);
  }
  void EarlyClobberOutput(int32_t operand) override { Defined(operand); }
  // Redefined in place: the store before the statement and the read after it count its uses.
  void InputOutput(int32_t operand) override {
    if (C01::reg_node* node = Node(operand)) {
      add_cost_C01(node, kOperandCost);
      activate_C01(node);
    }
  }
  void Input(int32_t operand) override {
    if (C01::reg_node* node = Node(operand)) {
      delayed_kill_C01(node);
      add_cost_C01(node, kOperandCost);
      increment_count_C01(node);
      release_C01(node);
    }
  }
  void StatementPoint() override {
    if (statementNode_) release_C01(statementNode_);
  }
  void Output(int32_t operand) override { Defined(operand); }

 private:
  C01::reg_node* Node(int32_t operand) const {
    C01::reg_node* node = nullptr;
    return CgOperandAllocatorNode(statement_, operand, node) ? node : nullptr;
  }
  void Defined(int32_t operand) {
    if (C01::reg_node* node = Node(operand)) {
      add_cost_C01(node, kOperandCost);
      defines_C01(node, nullptr, kStatementDefinition);
      release_C01(node);
    }
  }

  CgAsmCvm& statement_;
  const CgInlineAsmInfo& info_;
  C01::reg_node* statementNode_;
  std::vector<C01::reg_node*> clobbers_;
};

}  // namespace

bool CgOperandAllocatorNode(const CgAsmCvm& statement, int32_t operand, C01::reg_node*& node) {
  auto& locations = const_cast<CgAsmCvm&>(statement).OperandLocations();
  auto found = locations.find(operand);
  if (found == locations.end() || !found->second->AllocatorNode()) return false;
  node = static_cast<C01::reg_node*>(found->second->AllocatorNode());
  return true;
}

void CgRunAsmRegalPhase(CgAsmCvm& statement, C01::reg_node* statementNode) {
  const CgInlineAsmInfo* info = statement.GetInlineAsmInfo();
  if (!info) return;
  RegalPhase phase(statement, *info, statementNode);
  info->VisitOperands(phase);
}
