// T8's tracker rules.
#include "tools/llscript/t8/T8Ect.h"

#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctContext.h"
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"
#include "compiler_core/lowlevel/ect/tracker/EctInstructionFlowRules.h"
#include "tools/llscript/t8/T8InstrClasses.h"

#include <string_view>

namespace {

using R = T8EctHandler::Resource;

// The register, byte or word an operand names; false for an immediate or a stack slot.
bool OperandResource(std::string_view operand, uint32_t& resource) {
  static const std::pair<std::string_view, uint32_t> kNames[] = {{"A", R::kA},   {"XL", R::kXL}, {"XH", R::kXH},
                                                                 {"YL", R::kYL}, {"YH", R::kYH}, {"X", R::kX},
                                                                 {"Y", R::kY},   {"SP", R::kSP}};
  for (const auto& [name, number] : kNames)
    if (operand == name) {
      resource = number;
      return true;
    }
  if (operand.size() == 3 && operand[0] == '?' && operand[2] >= '0' && operand[2] <= '7') {
    if (operand[1] == 'b')
      resource = R::kB0 + uint32_t(operand[2] - '0');
    else if (operand[1] == 'w' && operand[2] <= '3')
      resource = R::kW0 + uint32_t(operand[2] - '0');
    else
      return false;
    return true;
  }
  return false;
}

bool IsStackSlot(std::string_view operand) { return operand.find(",SP)") != std::string_view::npos; }

// A stack slot, a byte or word an index register points at, or a static.
bool IsMemory(std::string_view operand) {
  uint32_t resource = 0;
  return !operand.empty() && operand[0] != '#' && operand != "CC" && !OperandResource(operand, resource);
}

// The index register an operand addresses through: X in "(X)" and "(n,X)", Y in "(Y)".
bool IndexRegister(std::string_view operand, uint32_t& resource) {
  if (operand.empty() || operand.front() != '(' || IsStackSlot(operand)) return false;
  resource = operand.find('Y') != std::string_view::npos ? R::kY : R::kX;
  return true;
}

std::vector<std::string_view> OperandsOf(std::string_view operands) {
  std::vector<std::string_view> parts;
  while (!operands.empty()) {
    const size_t comma = operands.find(", ");
    parts.push_back(operands.substr(0, comma));
    if (comma == std::string_view::npos) break;
    operands.remove_prefix(comma + 2);
  }
  return parts;
}

// The flags a plain form writes, as the STM8 instructions of the same name do.
void AddFlags(std::string_view mnemonic, bool writesFlags, SmallBitSet& defs) {
  auto set = [&defs](std::initializer_list<uint32_t> flags) {
    for (uint32_t flag : flags) defs.Insert(flag);
  };
  if (!writesFlags) return;
  if (mnemonic == "RCF" || mnemonic == "SCF")
    set({R::kC});
  else if (mnemonic == "ADD" || mnemonic == "SUB" || mnemonic == "ADDW" || mnemonic == "SUBW")
    set({R::kV, R::kH, R::kN, R::kZ, R::kC});
  else if (mnemonic == "CP" || mnemonic == "CPW" || mnemonic == "NEG")
    set({R::kV, R::kN, R::kZ, R::kC});
  else if (mnemonic == "INC" || mnemonic == "DEC" || mnemonic == "INCW" || mnemonic == "DECW")
    set({R::kV, R::kN, R::kZ});
  else if (mnemonic == "CPL" || mnemonic == "SLL" || mnemonic == "SRL")
    set({R::kN, R::kZ, R::kC});
  else if (mnemonic == "MUL")
    set({R::kH, R::kC});
  else
    set({R::kN, R::kZ});
}

class T8InstrRules final : public EctInstrRules {
public:
  // Branches and calls stay wherever their results are not read.
  bool HasSideEffect(const EctBlockNode& node) const override {
    const EbkInstruction* instruction = node.Instruction();
    if (!instruction) return DefaultHasSideEffect(&node);
    return instruction->IsBranch() || instruction->IsCall() || instruction->HasSideEffect();
  }

  bool ReadsMemory(const EctBlockNode& node) const override { return Memory(node, false); }
  bool WritesMemory(const EctBlockNode& node) const override { return Memory(node, true); }

  bool UseDef(const EctBlockNode& node, SmallBitSet& uses, SmallBitSet& defs) const override {
    const EbkInstruction* instruction = node.Instruction();
    if (!instruction) return false;
    if (instruction->IsCall()) return false;
    if (instruction->IsBranch()) {
      // A conditional branch reads the flags; the others read nothing.
      if (instruction->IsConditionalBranch())
        for (uint32_t flag : {R::kC, R::kZ, R::kN, R::kV}) uses.Insert(flag);
      return true;
    }
    const auto* plain = dynamic_cast<const T8Plain*>(instruction);
    if (!plain) return false;
    const std::string& mnemonic = plain->Mnemonic();
    const std::vector<std::string_view> operands = OperandsOf(plain->Operands());
    if (mnemonic == "RET") {
      uses.Insert(R::kSP);
      return true;
    }
    if (mnemonic == "PUSH" || mnemonic == "PUSHW" || mnemonic == "POP" || mnemonic == "POPW") {
      uses.Insert(R::kSP);
      defs.Insert(R::kSP);
      uint32_t resource = 0;
      if (!operands.empty() && OperandResource(operands[0], resource))
        (mnemonic[1] == 'U' ? uses : defs).Insert(resource);
      return true;
    }
    const bool load = mnemonic == "LD" || mnemonic == "LDW";
    const bool compare = mnemonic == "CP" || mnemonic == "CPW" || mnemonic == "TNZ" || mnemonic == "TNZW";
    const bool clear = mnemonic == "CLR" || mnemonic == "CLRW";
    for (size_t index = 0; index < operands.size(); ++index) {
      uint32_t resource = 0;
      if (IsStackSlot(operands[index])) uses.Insert(R::kSP);
      if (IndexRegister(operands[index], resource)) uses.Insert(resource);
      if (!OperandResource(operands[index], resource)) continue;
      const bool destination = index == 0;
      if (!destination || !(load || clear)) uses.Insert(resource);
      if (destination && !compare) defs.Insert(resource);
      // MUL X,A writes X from XL and A.
    }
    if (mnemonic == "MUL") uses.Insert(R::kXL);
    AddFlags(mnemonic, plain->WritesFlags(), defs);
    return true;
  }

  // The loads of constants, copies between registers, A to and from stack slots, and the steps
  // of A; everything else is unknown to the tracker.
  bool Apply(EctBlockNode& node, EctInputContext& input, EctOutputContext& output) const override {
    const auto* plain = dynamic_cast<const T8Plain*>(node.Instruction());
    if (!plain) return false;
    const std::string& mnemonic = plain->Mnemonic();
    const std::string& operands = plain->Operands();
    const std::vector<std::string_view> parts = OperandsOf(operands);
    auto slot = [&input](std::string_view operand) {
      const uint64_t offset = std::stoul(std::string(operand.substr(1, operand.find(',') - 1)), nullptr, 0);
      return input.GetValue(R::kSP) + EctValueNumberRef::FromConstant(offset);
    };
    // A constant in A: the zero and negative flags are known too.
    auto constant = [&](uint64_t value) {
      output.SetValue(R::kA, EctValueNumberRef::FromConstant(value));
      if (!plain->WritesFlags()) return;
      output.SetValue(R::kZ, EctValueNumberRef::FromConstant(value == 0));
      output.SetValue(R::kN, EctValueNumberRef::FromConstant(value >> 7 & 1));
    };
    if (mnemonic == "LD" && operands.rfind("A, #", 0) == 0) {
      constant(std::stoul(operands.substr(4), nullptr, 0) & 0xFF);
    } else if (mnemonic == "LD" && parts.size() == 2 && parts[0] == "A" && IsStackSlot(parts[1])) {
      output.SetValue(R::kA, input.Memory(0)->LoadInd(1, slot(parts[1]), false));
    } else if (mnemonic == "LD" && parts.size() == 2 && IsStackSlot(parts[0]) && parts[1] == "A") {
      output.Memory(0)->StoreInd(1, slot(parts[0]), input.GetValue(R::kA), false);
    } else if (uint32_t to = 0, from = 0; mnemonic == "LD" && parts.size() == 2 && OperandResource(parts[0], to) &&
                                           OperandResource(parts[1], from) && to != R::kSP && from != R::kSP) {
      output.SetValue(to, input.GetValue(from));
    } else if (operands != "A") {
      return false;
    } else if (mnemonic == "INC" || mnemonic == "DEC") {
      const EctValueNumberRef one = EctValueNumberRef::FromConstant(1);
      output.SetValue(R::kA, mnemonic == "INC" ? input.GetValue(R::kA) + one : input.GetValue(R::kA) - one);
    } else if (mnemonic == "CLR") {
      constant(0);
    } else {
      return false;
    }
    return true;
  }

private:
  static bool Memory(const EctBlockNode& node, bool write) {
    if (!node.Instruction()) return write ? DefaultWritesMemory(node) : DefaultReadsMemory(node);
    // The callee may read and write any memory.
    if (node.Instruction()->IsCall()) return true;
    const auto* plain = dynamic_cast<const T8Plain*>(node.Instruction());
    if (!plain) return false;
    const std::string& mnemonic = plain->Mnemonic();
    const std::vector<std::string_view> operands = OperandsOf(plain->Operands());
    // PUSH and POP of a static read or write it beside the stack.
    const bool ofMemory = operands.size() == 1 && IsMemory(operands[0]);
    if (mnemonic == "PUSH" || mnemonic == "PUSHW") return write || ofMemory;
    if (mnemonic == "POP" || mnemonic == "POPW" || mnemonic == "RET") return !write || ofMemory;
    bool touches = false;
    for (size_t index = 0; index < operands.size(); ++index)
      if (IsMemory(operands[index]))
        touches = touches || (write ? index == 0 && mnemonic != "CP" && mnemonic != "TNZ"
                                    : index != 0 || (mnemonic != "LD" && mnemonic != "MOV"));
    return touches;
  }
};

class T8MemoryRules final : public EctMemoryRules {
public:
  void RegisterSpaces() override { AddSpace(0, 0, 16); }
};

}  // namespace

EctFlowRules* T8EctHandler::CreateFlowRules(EbkGraph&) { return new EctInstructionFlowRules(); }

EctResourceRules* T8EctHandler::CreateResourceRules(EbkGraph&) {
  auto* rules = new EctResourceRules(kConcrete, 8);
  rules->SetWidth(kSP, 16);
  for (uint32_t flag = kC; flag <= kV; ++flag) rules->SetWidth(flag, 1);
  rules->AddAlias(kX, kXH, kXL);
  rules->AddAlias(kY, kYH, kYL);
  rules->AddAlias(kCC,
                  {int32_t(kC), int32_t(kZ), int32_t(kN), int32_t(kI0), int32_t(kH), int32_t(kI1), -1, int32_t(kV)});
  for (uint32_t word = 0; word < 4; ++word) rules->AddAlias(kW0 + word, kB0 + 2 * word, kB0 + 2 * word + 1);
  return rules;
}

EctMemoryRules* T8EctHandler::CreateMemoryRules(EbkGraph&) { return new T8MemoryRules(); }

EctInstrRules* T8EctHandler::CreateInstrRules(EbkGraph&) { return new T8InstrRules(); }

bool T8EctFlowOptimize::CanInvertBranch(const EctBlockNode& node) const {
  const EbkInstruction* instruction = node.Instruction();
  return instruction && instruction->IsConditionalBranch();
}

EbkInstruction* T8EctDeadCompares::Transform(EctBlockNode& node, EctContextPair& pair) {
  const auto* plain = dynamic_cast<const T8Plain*>(node.Instruction());
  const bool compare = plain && (plain->Mnemonic() == "CP" || plain->Mnemonic() == "CPW" || plain->Mnemonic() == "TNZ" ||
                                 plain->Mnemonic() == "TNZW");
  if (compare && pair.Output().AreAllDead(node.DefSet())) return nullptr;
  return node.Instruction();
}
