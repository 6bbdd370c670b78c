// T8's terminals: constants by value and width, addresses by where the variable lives, loads
// and stores of register variables apart from those of memory.
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/codegen/t8/T8InlineAsm.h"
#include "tests/compiler_core/codegen/t8/T8SelectionTable.h"

namespace {

namespace t = T8Terminals;

bool IsWord(const BeCvm& node) {
  const PaType* type = static_cast<const CgCvm&>(node).Type();
  return type && type->Size() == 2;
}

// A node that is a statement of T8's grammar under an expression root.
bool IsStatement(const BeCvm* node) { return node && (node->Kind() == 49 || node->Kind() == 5); }

// The variable node of a variable kept in a register.
bool IsRegisterVariable(const BeCvm* node) { return node && node->Kind() == 43 && node->Location()->IsInRegister(); }

}  // namespace

void T8CallingConvention::AssignArguments(PaType*, BeArgumentLayout& layout) {
  bool byteTaken = false, wordTaken = false;
  for (uint32_t i = 0; i < layout.Count(); ++i) {
    BeFunctionArgument& argument = layout.Argument(i);
    const uint64_t size = argument.Type()->Size();
    if (size == 1 && !byteTaken) {
      argument.SetRegister(T8Classes::Bytes);
      byteTaken = true;
    } else if (size == 2 && !wordTaken) {
      argument.SetRegister(T8Classes::Words);
      wordTaken = true;
    }
  }
}

void T8RegisterPlacement::GetRegister(const BeLocation& location, int32_t& reg) const {
  auto found = registers_.find(&location);
  if (found != registers_.end()) reg = found->second;
}

T8AttributeUse& T8AttributesUsed() {
  static T8AttributeUse use = T8AttributeUse::kInCode;
  return use;
}

T8Interface::T8Interface() : CgInterface(&T8SelectionTable(), OgCfiNamesRef()) {}

CgInlineAsmControl* T8Interface::CreateInlineAsmControl() { return new T8InlineAsmControl; }

void T8Interface::EmitStatementSync(EbkSyncInfo& record) { delete &record; }

int32_t T8Interface::Terminal(BeCvm& node, const DiSourceRange&) {
  const bool word = IsWord(node);
  switch (node.Kind()) {
    case 39:
      if (word) return t::CONST16;
      if (node.Constant(0) == 0) return t::C0_8;
      return node.Constant(0) == 1 ? t::C1_8 : t::CONST8;
    case 40:
      return t::STATIC;
    case 43:
      if (node.Location()->IsStatic()) return t::STATIC;
      if (!IsRegisterVariable(&node)) return t::AUTO;
      return node.Location()->Size() == 2 ? t::RV16 : t::RV8;
    case 48:
      return word ? t::LOAD16 : t::LOAD8;
    case 49:
      return word ? t::STORE16 : t::STORE8;
    case 14:
      return word ? t::ADD16 : t::ADD8;
    case 15:
      if (!word) return t::SUB8;
      break;
    case 28:
      if (!word) return t::AND8;
      break;
    case 34:
      if (word) return t::ZEXT16;
      break;
    case 57:
      return t::PTRADD;
    case 46:
      return word ? t::RET16 : t::RET8;
    case 47:
      if (IsStatement(node.Op1())) return t::DO;
      if (!word) return t::EVAL8;
      break;
    case 10:
      return t::ENTER;
    case 0:
      return t::LABEL;
    case 6:
      return t::GOTO;
    case 7:
      return t::JUMPT;
    case 8:
      return t::JUMPF;
    case 35:
    case 36:
    case 37:
    case 38:
      if (!IsWord(*node.Op1())) return t::CMP8;
      break;
    case 9:
      return t::SWITCH8;
    case 3:
      if (!word) return t::CALL8;
      break;
    case 5:
      return t::CALLS;
    case 44:
      if (!IsWord(*node.Op2())) return t::ARG8;
      break;
    case 2:
      return t::NOARGS;
    case 11:
      return t::EXIT;
    default:
      break;
  }
  throw Failure();
}

int32_t T8Interface::RegisterClassForVariable(uint16_t, PaSymbol*, bool, const CgVariableLocation& location) {
  switch (location.Size()) {
    case 1: return t::RV8;
    case 2: return t::RV16;
    default: return 0;
  }
}

void T8Interface::RegisterTuple(std::vector<int32_t>& resources, int32_t reg) {
  resources.clear();
  const CgTableDescriptor& d = *SelectionTable()->Descriptor();
  if (reg < 0 || reg >= d.registerCount) return;
  for (uint32_t unit = 0; unit < 32 * d.maskWords; ++unit)
    if (d.registers[reg].mask[unit / 32] & (uint32_t(1) << (unit % 32))) resources.push_back(int32_t(unit));
}
