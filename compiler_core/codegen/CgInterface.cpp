// The generic answers of the target interface and of the inline-assembler control, and the
// labelling operations that the target's Terminal calls.
#include "compiler_core/codegen/CgInterface.h"

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgDriverSetup.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/codegen/base/BeMessages.h"

#include <vector>

// Answers the target interface's questions for a target that overrides little, mostly with a fixed
// neutral value or by forwarding to a simpler virtual; a question with no usable default ends in
// an internal error. Labelling runs through LabelTerminal, which records the current node, calls
// the target's Terminal and clears the record again. SetNodeLabel and NodeLabel work only in
// between, on that node and the nodes below it. LabelKilledTree needs no current terminal: it
// labels a whole tree by operand count alone.
InlineAsmRegisterOperand* CgInlineAsmControl::OperandForRegister(int32_t, CgInlineAsmArgInfo&) { return nullptr; }
// The type is ignored here, so a target whose classes depend on the constraint text alone needs to
// override just RegisterClassForConstraint.
int32_t CgInlineAsmControl::RegisterClassForOperand(const std::string& constraint, PaType*) {
  return RegisterClassForConstraint(constraint);
}
int32_t CgInlineAsmControl::RegisterClassForConstraint(const std::string&) { return 0; }
int32_t CgInlineAsmControl::ConstraintKind(const std::string&) { return 0; }
int32_t CgInlineAsmControl::RegisterClassOf(const std::string&) { return 0; }
int32_t CgInlineAsmControl::OutputConstraintKind(const std::string&) { return 0; }
// Overwrites the caller's string and returns that same string, so the result lives as long as the
// argument.
std::string& CgInlineAsmControl::Name(std::string& name) { return name = "Unknown"; }

BeCallingConvention* CgInterface::GetCallingConvention(int32_t) {
  BeInternalError("CgInterface::GetCallingConvention", "Must override this method");
}

// Drops the function type, so overriding GetCallingConvention alone serves both questions; with
// neither overridden the call ends in its internal error.
BeCallingConvention* CgInterface::CallingConventionFor(int32_t kind, PaType*) { return GetCallingConvention(kind); }

bool CgInterface::HasTargetCallingConvention(PaType*) { return false; }

CgDriverSetup* CgInterface::CreateDriverSetup(PaSymbol* function, PaType* functionType, int32_t optimisationLevel,
                                              int32_t optimisationWord) {
  return new CgDriverSetup(*this, function, functionType, optimisationLevel, optimisationWord);
}

CgInlineAsmControl* CgInterface::CreateInlineAsmControl() { return new CgInlineAsmControl; }

bool CgInterface::AcceptsFunction(PaSymbol*) { return true; }

bool CgInterface::UsesFixedArgumentFrame() { return false; }

uint32_t CgInterface::ArgumentFrameSize(uintptr_t, uintptr_t, const BeCvm& call) {
  uint32_t size = 0;
  // The arguments form a chain: it starts at the call's second operand, continues through each
  // link's first operand and ends at null or at a node of kind 2.
  for (BeCvm* link = call.Op2(); link && link->Kind() != 2; link = link->Op1()) {
    uint32_t slot = 0, offset = 0;
    // An argument that is not on the stack adds nothing, and the offset is not used: stack slots
    // of 8 and 4 with one register argument between them give 12.
    if (CgFunctionArgument* argument = link->FunctionArgument(); argument && argument->OnStack(slot, offset))
      size += slot;
  }
  return size;
}

void CgInterface::ReservedRegisters(std::vector<int32_t>&) {}

// The function makes no difference here; the registers go into the caller's vector, which is also
// the result.
std::vector<int32_t>& CgInterface::ReservedRegistersFor(std::vector<int32_t>& registers, const CgFunctionInfo&) {
  ReservedRegisters(registers);
  return registers;
}

void CgInterface::GetDynamicRegisters(std::vector<int32_t>&, const BeCvm&) {
  BeInternalError("CgInterface::GetDynamicRegisters",
                                      "Override this method when using dynamic register sets");
}

int32_t CgInterface::GetDynamicRegisterClass(const BeCvm&, int32_t) {
  BeInternalError("CgInterface::GetDynamicRegisterClass",
                                      "Override this method when using dynamic register classes");
}

CgRegisterChooser* CgInterface::CreateRegisterChooser(PaSymbol*, int32_t, int32_t) { return nullptr; }

int32_t CgInterface::RegisterClassForVariable(uint16_t, PaSymbol*, bool, const CgVariableLocation&) { return 0; }

// Decides by the parent's kind and by which operand of it the node is, compared by pointer. A root
// node has no parent and is no address operand. For example, the second operand of a kind 41
// parent gives false, that of a kind 91 parent true.
bool CgInterface::IsAddressOperand(const BeCvm& node) {
  const BeCvm* parent = node.Parent();
  if (!parent) return false;
  switch (parent->Kind()) {
    case 19: case 20: case 21: case 22: case 23: case 26: case 27: case 31: case 32: case 33:
    case 41: case 49: case 55: case 56: case 63: case 64: case 65: case 66:
      return parent->Op1() == &node;
    case 42: case 48: case 50: case 51: case 52: case 53:
      // For these kinds the position does not matter: either operand counts.
      return true;
    case 91:
      return parent->Op2() == &node;
    default:
      return false;
  }
}

uintptr_t CgInterface::SpillRegister(int32_t, int32_t, int32_t, int32_t, void*) {
  BeInternalError("CgInterface::SpillRegister", "Must be implemented");
}

uintptr_t CgInterface::SpillRegisterChecked(int32_t registerClass, int32_t spilled, int32_t reload,
                                            int32_t replacement, CgVariableLocation* fixedFrame, void* valueWord) {
  // SpillRegister has no parameter for the fixed slot, so forwarding would silently lose it. A
  // target that uses fixed slots has to override this checked form.
  if (fixedFrame) FatalGeneralError("SpillRegister not updated for fixed frame");
  return SpillRegister(registerClass, spilled, reload, replacement, valueWord);
}

void CgInterface::UnSpillRegister(int32_t, uintptr_t, int32_t, int32_t, int32_t, void*) {
  BeInternalError("CgInterface::UnSpillRegister", "Must be implemented");
}

void CgInterface::UnSpillRegisterChecked(int32_t registerClass, uintptr_t spill, int32_t spilled, int32_t reload,
                                         int32_t replacement, CgVariableLocation* fixedFrame, void* valueWord) {
  // The same rule as for spilling: the plain reload could not be told about the slot.
  if (fixedFrame) FatalGeneralError("UnSpillRegister not updated for fixed frame");
  UnSpillRegister(registerClass, spill, spilled, reload, replacement, valueWord);
}

bool CgInterface::UsesFixedSpillSlots() { return false; }

// On false the output arguments stay as the caller set them.
bool CgInterface::PlaceSpilledPair(int32_t, int32_t, uint64_t&, uint32_t&, int32_t&, std::vector<int32_t>&) {
  return false;
}

int32_t CgInterface::SpillWeight(int32_t registerClass) {
  // The class indexes the weights directly, so it must be one the table's descriptor has a weight
  // for.
  return table_->Descriptor()->spillWeights[registerClass];
}

int32_t CgInterface::OperandOrder(int32_t label, const BeCvm&) {
  const CgTableDescriptor& descriptor = *table_->Descriptor();
  // A label outside 0 to terminalCount - 1 has no entry in the table and gets the default order 0.
  if (label < 0 || label >= descriptor.terminalCount) return 0;
  return descriptor.operandOrder[label];
}

// Takes the suggested type and leaves the conversion flag as the caller set it.
uint16_t CgInterface::MixedOperationType(uint16_t, uint16_t suggested, uint16_t, bool&) { return suggested; }
bool CgInterface::AcceptsParameterTypeInMemory(uint16_t) { return true; }
int32_t CgInterface::ParameterAdjustment(uint64_t, uint64_t) { return 0; }
bool CgInterface::ConvertParameterLater(uint16_t) { return false; }
bool CgInterface::DistinguishVariableOffsets() { return true; }
bool CgInterface::ShareAutoSlots() { return true; }
bool CgInterface::MergeAutoSlotGroups() { return false; }
bool CgInterface::ForceNewAutoLayout() { return false; }
bool CgInterface::ParametersByTarget(PaType*, bool) { return false; }
bool CgInterface::AllowEmptyRegisterClasses() { return false; }
bool CgInterface::ShareValuesOfAllNodes() { return false; }
bool CgInterface::UseFrequencyWeights() { return false; }

// Shifts by three bits a level: level 2 gives 1 << 6 = 64, level 8 gives 1 << 24. Higher levels
// stay there, which matches the ceiling of ClampFrequencyWeight and keeps the shift below the
// word's 32 bits.
uint32_t CgInterface::FrequencyWeight(int32_t level) {
  if (level <= 0) return 1;
  if (level > 8) return uint32_t(1) << 24;
  return uint32_t(1) << (3 * level);
}

int32_t CgInterface::AttributeCheckMode() { return 1; }

int32_t CgInterface::RegisterClassForUnwindControlBlock() {
  BeInternalError("CgInterface::RegisterClassForUnwindControlBlock", "Not implemented");
}

bool CgInterface::ReorderMarkedBlocks() { return false; }

// Takes a signed 64-bit weight so that a result outside 32 bits is cut to the range instead of
// wrapping: -5 and 0 become 1, 2^30 becomes 2^24.
uint32_t CgInterface::ClampFrequencyWeight(int64_t weight) {
  if (weight < 1) return 1;
  if (weight > (int64_t(1) << 24)) return uint32_t(1) << 24;
  return uint32_t(weight);
}

int32_t CgInterface::LabelTerminal(CgCvm& node, const DiSourceRange& context) {
  currentTerminal_ = &node;
  // Cleared again when Terminal throws.
  struct Reset {
    CgCvm*& slot;
    // The slot goes back to null, not to an earlier node, so calls do not nest: after an inner
    // LabelTerminal returns, the outer Terminal can no longer read or set labels.
    ~Reset() { slot = nullptr; }
  } reset{currentTerminal_};
  return Terminal(node, context);
}

CgCvm& CgInterface::CheckedDescendant(const BeCvm& node) const {
  if (!currentTerminal_) FatalGeneralError("Must be called from Terminal");
  // The climb starts at the node itself, so the current terminal is accepted too. Reaching the
  // root without meeting it means the node belongs elsewhere, which is fatal.
  for (const BeCvm* above = &node; above; above = above->Parent())
    if (above == currentTerminal_) return const_cast<CgCvm&>(static_cast<const CgCvm&>(node));
  FatalGeneralError("CVM is not a decendant");
}

void CgInterface::SetNodeLabel(BeCvm& node, int32_t label) { CheckedDescendant(node).SetTerminalLabel(label); }

int32_t CgInterface::NodeLabel(const BeCvm& node) { return CheckedDescendant(node).TerminalLabel(); }

// Walks the tree with its own stack instead of recursion, so a deep tree does not use up the call
// stack. Each node is checked for volatile accesses before it is labelled.
void CgInterface::LabelKilledTree(BeCvm& top, int32_t leafLabel, int32_t unaryLabel, int32_t binaryLabel) {
  std::vector<CgCvm*> pending{&static_cast<CgCvm&>(top)};
  while (!pending.empty()) {
    CgCvm* node = pending.back();
    pending.pop_back();
    while (node) {
      CgIndCvm* access = node->AsInd();
      // Kind 59 is exempt, and so is an access whose attributes count as used already; the others
      // must prove not to be volatile before they are dropped.
      if (access && node->Kind() != 59 && !access->AttributesUsed()) {
        BeCvmAttributes attributes;
        node->PrimaryAttributes(attributes, true);
        if (attributes.isVolatile) FatalGeneralError("Killed volatile operation");
      }
      // A kind 54 node has a second set of attributes, with its own used mark, so passing the
      // check above is not enough.
      CgMoveLongCvm* move = node->Kind() == 54 ? node->AsMoveLong() : nullptr;
      if (move && !move->SecondaryAttributesUsed()) {
        BeCvmAttributes attributes;
        move->SecondaryAttributes(attributes, true);
        if (attributes.isVolatile) FatalGeneralError("Killed volatile operation");
      }
      // A second operand makes the node binary, even if the first is null. The walk goes on into
      // the second and leaves the first for later: for a node with two leaves the order is node,
      // second leaf, first leaf.
      if (CgCvm* second = node->Op2()) {
        node->SetTerminalLabel(binaryLabel);
        if (CgCvm* first = node->Op1()) pending.push_back(first);
        node = second;
      } else if (CgCvm* first = node->Op1()) {
        node->SetTerminalLabel(unaryLabel);
        node = first;
      } else {
        node->SetTerminalLabel(leafLabel);
        // Null ends this descent, and the outer loop takes the next first operand left waiting.
        node = nullptr;
      }
    }
  }
}
