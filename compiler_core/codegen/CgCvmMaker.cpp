// Node, location and location-set makers.
#include "compiler_core/codegen/CgCvmMaker.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// Builds the code generator's nodes, locations and location sets for one function. Node makers fix
// the kind number and operand slots, and those for memory accesses and calls attach the access
// record once the node exists. Stores and block moves then need one more computing step before
// they are handed out. Locations come from the shared variable table, and the makers at the end
// combine them with address nodes whose pointer type depends on the frame's memory. Location sets
// are entered in the maker's own list, so nodes can refer to them by plain pointer.
template <class Node>
Node* WithAccess(Node* node, const CgAccessRef& access) {
  node->SetAccess(access);
  return node;
}

// Symbol-less locations, such as temporaries, count as writable, so callers may pass null.
bool ReadOnlySymbol(const PaSymbol* symbol) { return symbol && IsConstOrRoPlacement(symbol); }

}  // namespace

// The table is held by reference and must outlive the maker. The frameMemory attribute is applied
// to types whenever a frame pointer type is built.
CgCvmMaker::CgCvmMaker(CgFunctionInfo* functionInfo, CgVariableTab& table, uint8_t frameMemory)
    : functionInfo_(functionInfo), table_(table), frameMemory_(frameMemory) {}

CgCvmMaker::~CgCvmMaker() = default;

// The node takes the function information passed in, not the one stored in the maker.
CgEnterCvm* CgCvmMaker::MakeEnter(CgFunctionInfo* functionInfo, uint16_t returnTypeCode) {
  return new CgEnterCvm(functionInfo, returnTypeCode);
}

CgLabelCvm* CgCvmMaker::MakeLabel(uint32_t labelKind) { return new CgLabelCvm(labelKind); }

CgQuitExprCvm* CgCvmMaker::MakeQuitExpr(PaType* type, CgCvm* op1) { return new CgQuitExprCvm(type, op1); }

// An unconditional jump is kind 6 and has no operand; MakeJump covers the kinds that need one.
CgJumpCvm* CgCvmMaker::MakeGoto(CgLabelCvm* label) { return new CgJumpCvm(6, label, nullptr); }

CgJumpCvm* CgCvmMaker::MakeJump(int32_t kind, CgLabelCvm* label, CgCvm* op1) { return new CgJumpCvm(kind, label, op1); }

CgVSwitchCvm* CgCvmMaker::MakeVSwitch(PaType* type, CgCvm* op1, CgSwitchTable* table) {
  return new CgVSwitchCvm(type, op1, table);
}

CgExceptionSwitchCvm* CgCvmMaker::MakeExceptionSwitch(CgExceptionSwitchTable* table) {
  return new CgExceptionSwitchCvm(table);
}

CgExceptionLeaveCvm* CgCvmMaker::MakeExceptionLeave(int32_t leaveKind) { return new CgExceptionLeaveCvm(leaveKind); }

CgAsmCvm* CgCvmMaker::MakeAsm(const InlineAsmStatement* statement, CgCvm* operands) {
  return new CgAsmCvm(statement, operands);
}

// Kind 90 is the operand without an access record; MakeAsmArgWithAccess makes kind 91 of the same
// class with one.
CgAsmArgCvm* CgCvmMaker::MakeAsmArg(PaType* type, CgCvm* op1, CgCvm* op2, CgInlineAsmArgInfo* info) {
  return new CgAsmArgCvm(90, type, op1, op2, info);
}

CgAsmArgCvm* CgCvmMaker::MakeAsmArgWithAccess(PaType* type, CgCvm* op1, CgCvm* op2, CgInlineAsmArgInfo* info,
                                              const CgAccessRef& access) {
  return WithAccess(new CgAsmArgCvm(91, type, op1, op2, info), access);
}

CgCvm* CgCvmMaker::MakeOperator(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2) {
  return new CgCvm(kind, type, op1, op2);
}

CgRootCvm* CgCvmMaker::MakeReturnValue(PaType* type, CgCvm* op1) { return new CgRootCvm(46, type, op1, nullptr); }

CgRootCvm* CgCvmMaker::MakeBareRoot(PaType* type) { return new CgRootCvm(11, type, nullptr, nullptr); }

// Spill and unspill share a class and differ only in kind, 97 against 98, so code that handles
// them must test the kind.
CgSpillCvm* CgCvmMaker::MakeSpill(PaType* type, CgCvm* op1, CgCvm* op2) { return new CgSpillCvm(97, type, op1, op2); }

CgSpillCvm* CgCvmMaker::MakeUnspill(PaType* type, CgCvm* op1, CgCvm* op2) {
  return new CgSpillCvm(98, type, op1, op2);
}

CgConstCvm* CgCvmMaker::MakeConst(PaType* type, const SsValue& value, CgVariableLocation* location) {
  return new CgConstCvm(type, value, location);
}

CgVarCvm* CgCvmMaker::MakeVar(int32_t kind, PaType* type, CgVariableLocation* location) {
  return new CgVarCvm(kind, type, location);
}

CgFunctionCvm* CgCvmMaker::MakeFunction(PaType* type, PaSymbol* function) { return new CgFunctionCvm(type, function); }

CgCastCvm* CgCvmMaker::MakeCast(PaType* type, CgCvm* op1, PaType* fromType) { return new CgCastCvm(type, op1, fromType); }

// A bit load has no second operand, while the bit store below carries its value there. The offset
// and width are in bits, and pointerType describes the address in op1.
CgBitCvm* CgCvmMaker::MakeBitLoad(PaType* type, CgCvm* op1, PaType* pointerType, uint32_t bitOffset, uint32_t bitWidth,
                                  const CgAccessRef& access) {
  return WithAccess(new CgBitCvm(42, type, op1, nullptr, pointerType, bitOffset, bitWidth), access);
}

CgBitCvm* CgCvmMaker::MakeBitStore(PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType, uint32_t bitOffset,
                                   uint32_t bitWidth, const CgAccessRef& access) {
  return WithAccess(new CgBitCvm(41, type, op1, op2, pointerType, bitOffset, bitWidth), access);
}

CgSignExtendCvm* CgCvmMaker::MakeSignExtend(PaType* type, CgCvm* op1, uint32_t bitWidth) {
  return new CgSignExtendCvm(type, op1, bitWidth);
}

CgIncDecCvm* CgCvmMaker::MakeIncDec(int32_t kind, PaType* type, CgCvm* op1, PaType* pointerType, int32_t amount,
                                    const CgAccessRef& access) {
  return WithAccess(new CgIncDecCvm(kind, type, op1, pointerType, amount), access);
}

CgInitAutoCvm* CgCvmMaker::MakeInitAuto(PaType* type, CgCvm* op1, PaType* pointerType, const CgAccessRef& access) {
  return WithAccess(new CgInitAutoCvm(type, op1, pointerType), access);
}

CgCseCvm* CgCvmMaker::MakeCse(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                              const CgAccessRef& access, uint32_t mask) {
  return WithAccess(new CgCseCvm(kind, type, op1, op2, pointerType, mask), access);
}

// Kind 48 is what the subexpression control recognises as a load, with the address as first
// operand.
CgIndCvm* CgCvmMaker::MakeLoad(PaType* type, CgCvm* op1, PaType* pointerType, const CgAccessRef& access) {
  return WithAccess(new CgIndCvm(48, type, op1, nullptr, pointerType), access);
}

// Takes the kind from the caller and runs no completing step. A kind 49 node made here would be a
// plain CgIndCvm, so stores should go through MakeStore.
CgIndCvm* CgCvmMaker::MakeInd(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                              const CgAccessRef& access) {
  return WithAccess(new CgIndCvm(kind, type, op1, op2, pointerType), access);
}

CgStoreIndCvm* CgCvmMaker::MakeStore(PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                                     const CgAccessRef& access) {
  CgStoreIndCvm* store = WithAccess(new CgStoreIndCvm(49, type, op1, op2, pointerType), access);
  // Runs after the access is attached, so the computation sees the finished node. MakeStoreCse
  // does not take this step.
  store->ComputeComplete();
  return store;
}

CgStoreCseCvm* CgCvmMaker::MakeStoreCse(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                                        const CgAccessRef& access) {
  return WithAccess(new CgStoreCseCvm(kind, type, op1, op2, pointerType), access);
}

CgBeginCallCvm* CgCvmMaker::MakeBeginCall(PaType* type) { return new CgBeginCallCvm(type); }

CgParaCvm* CgCvmMaker::MakePara(PaType* type, CgCvm* op1, CgCvm* op2, PaType* parameterType, uintptr_t word,
                                CgFunctionArgument* argument) {
  return new CgParaCvm(type, op1, op2, parameterType, word, argument);
}

// The parameter type serves as the node's own type. The size and alignment of the value are passed
// apart from those of its storage, and the two pairs must not be swapped.
CgLongFargCvm* CgCvmMaker::MakeLongFarg(PaType* parameterType, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                                        const CgAccessRef& access, uint64_t size, uint32_t alignment,
                                        uint64_t storageSize, uint32_t storageAlignment,
                                        CgFunctionArgument* argument) {
  return WithAccess(new CgLongFargCvm(parameterType, op1, op2, pointerType, size, alignment, storageSize,
                                      storageAlignment, argument),
                    access);
}

CgQMarkCvm* CgCvmMaker::MakeQMark(PaType* type, CgCvm* op1, CgCvm* op2, int32_t number) {
  return new CgQMarkCvm(type, op1, op2, number);
}

// The call node takes over the layout and keeps it in a unique_ptr, so a layout must be given to
// one call only and not deleted by the caller. The location set, in contrast, stays a plain
// pointer.
CgCallCvm* CgCvmMaker::MakeCall(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* functionType,
                                PaSymbol* callee, uint8_t flag1, uint8_t flag2, BeArgLayoutConcrete* layout,
                                uintptr_t data, uintptr_t word, uint32_t returnPointWord,
                                const BeCallInfo* callInformation, const CgAccessRef& access,
                                CgLocationSet* locationSet, bool thunk) {
  return WithAccess(new CgCallCvm(kind, type, op1, op2, functionType, callee, flag1, flag2, layout, data, word,
                                  returnPointWord, callInformation, locationSet, thunk),
                    access);
}

// The argument chain is the first operand here, whereas MakeCall has the callee expression there
// and the arguments second. The kind is fixed at 4, so no kind is passed.
CgVCallCvm* CgCvmMaker::MakeVCall(PaType* type, CgCvm* op1, int32_t vptrOffset, PaType* vptrType, int32_t vfunIndex,
                                  PaType* functionType, PaSymbol* callee, uint8_t flag1, uint8_t flag2,
                                  BeArgLayoutConcrete* layout, uintptr_t data, uintptr_t word,
                                  uint32_t returnPointWord, const BeCallInfo* callInformation,
                                  const CgAccessRef& access, CgLocationSet* locationSet) {
  return WithAccess(new CgVCallCvm(type, op1, vptrOffset, vptrType, vfunIndex, functionType, callee, flag1, flag2,
                                   layout, data, word, returnPointWord, callInformation, locationSet),
                    access);
}

// An intrinsic call is kind 1 without callee or call information, and its class turns the check
// that call information was used into a no-op.
CgIntrinsicCvm* CgCvmMaker::MakeIntrinsic(PaType* type, CgCvm* op1, int32_t number, uintptr_t word,
                                          uint32_t returnPointWord, const CgAccessRef& access,
                                          CgLocationSet* locationSet) {
  return WithAccess(new CgIntrinsicCvm(type, op1, number, word, returnPointWord, locationSet), access);
}

CgMoveLongCvm* CgCvmMaker::MakeMoveLong(PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                                        PaType* sourcePointerType, const CgAccessRef& access) {
  CgMoveLongCvm* move = WithAccess(new CgMoveLongCvm(type, op1, op2, pointerType, sourcePointerType), access);
  // Must follow the attachment of the access, as with the completing step of a store, so that it
  // works on the whole node.
  move->Compute();
  return move;
}

// Being automatic is tested first, so even a read-only symbol gets a fresh location when
// isAutomatic is set. Otherwise the symbol's placement decides between a static and an ordinary
// variable location.
CgVariableLocation* CgCvmMaker::MakeLocation(PaType* type, bool isAutomatic, PaSymbol* symbol, int32_t offset,
                                             bool flag, uint32_t alignment, CgInlineAsmArgInfo* asmBinding) {
  CgVariableLocation* location = nullptr;
  if (isAutomatic) {
    location = table_.NewLocation(type, symbol, offset, alignment);
    // The binding is used only for automatic locations; the other two cases ignore it.
    if (asmBinding) location->SetAsmBinding(asmBinding);
  } else if (ReadOnlySymbol(symbol)) {
    // Returns at once, so the flag is not set on a read-only static location even when the caller
    // asked for it.
    return table_.StaticLocation(type, symbol, offset, alignment);
  } else {
    location = table_.VariableLocation(type, symbol, offset, alignment);
  }
  if (flag) location->SetFlag();
  return location;
}

CgVarCvm* CgCvmMaker::MakeVarOfType(PaType* type, bool isAutomatic, bool flag, uint32_t alignment,
                                    CgInlineAsmArgInfo* asmBinding) {
  // The type's own memory attribute is removed before the frame's is put on, so the variable is
  // described as living in frame memory whatever memory the type named before.
  PaType* framed = type->WithoutMemoryAttribute()->WithMemoryAttribute(frameMemory_);
  // The null symbol rules out the read-only case, so the location is either a new automatic or an
  // ordinary variable location, and the flag is honoured in both. Alignment 0 means the type's own
  // alignment.
  CgVariableLocation* location =
      MakeLocation(framed, isAutomatic, nullptr, 0, flag, alignment ? alignment : framed->Alignment(), asmBinding);
  return new CgVarCvm(43, framed->PointerTo(), location);
}

// The node has the pointer type of the location's declared type, with no regard to the frame's
// pointer size. Where that may differ, MakeAutomaticAddress or AddressOf applies.
CgVarCvm* CgCvmMaker::MakeVarOf(CgVariableLocation& location) {
  return new CgVarCvm(43, location.Type()->PointerTo(), &location);
}

// Keeps the ordinary pointer type when both have the same size. With an 8-byte ordinary pointer
// and a 4-byte frame pointer it returns the 4-byte frame type; with 8 and 8 it returns the
// ordinary one.
PaPointerType* CgCvmMaker::AutomaticPointerType(PaType* type) const {
  PaPointerType* wanted = type->PointerTo();
  PaPointerType* framed = FramePointerType(type->WithoutMemoryAttribute());
  // The frame's addresses are narrower than the default data pointer in the large data model.
  return framed->Size() == wanted->Size() ? wanted : framed;
}

CgCvm* CgCvmMaker::MakeAutomaticAddress(CgVariableLocation& location) {
  PaPointerType* wanted = location.Type()->PointerTo();
  PaPointerType* framed = AutomaticPointerType(location.Type());
  // Equal sizes mean AutomaticPointerType returned the wanted type itself, so no conversion is
  // needed. With 4 bytes against 8, the variable node is typed with the 4-byte pointer and a cast
  // brings it to the 8 bytes that users of the value expect.
  if (framed->Size() == wanted->Size()) return MakeVarOf(location);
  // Taken in the frame's memory and widened, as the address of a declared automatic is.
  return MakeCast(wanted, new CgVarCvm(43, framed, &location), framed);
}

// A read-only symbol gets kind 40 and its ordinary pointer type; everything else gets kind 43.
// Unlike MakeAutomaticAddress, a narrow frame pointer is not widened, so the result suits the
// direct address of a load or store, not a pointer value of full size.
CgVarCvm* CgCvmMaker::AddressOf(CgVariableLocation& location) {
  if (ReadOnlySymbol(location.Symbol())) return new CgVarCvm(40, location.Type()->PointerTo(), &location);
  return new CgVarCvm(43, AutomaticPointerType(location.Type()), &location);
}

CgIndCvm* CgCvmMaker::MakeLoadOf(CgVariableLocation& location) {
  CgVarCvm* address = AddressOf(location);
  // The pointer type is read back from the address node, so it agrees with whichever form
  // AddressOf chose. The access names this location as the single one read.
  return MakeLoad(location.Type(), address, address->Type(), CgAccessRef::SingleRead(location));
}

CgStoreIndCvm* CgCvmMaker::MakeStoreTo(CgVariableLocation& location, CgCvm* value) {
  CgVarCvm* address = AddressOf(location);
  // The address is the first operand and the value the second. The access records a single write,
  // and MakeStore completes the node.
  return MakeStore(location.Type(), address, value, address->Type(), CgAccessRef::SingleWrite(location));
}

// The set makers below all pass through here and hand back the same pointer they enter in the
// list. A set created elsewhere would not be recorded.
CgLocationSet* CgCvmMaker::Keep(CgLocationSet* set) {
  sets_.emplace_back(set);
  return set;
}

CgLocationSet* CgCvmMaker::MakeLocationSet() { return Keep(new CgLocationSet(table_)); }

CgLocationSet* CgCvmMaker::MakeLocationSet(CgVariableLocation& location) {
  return Keep(new CgLocationSet(table_, location));
}

CgLocationSet* CgCvmMaker::CopyLocationSet(const CgLocationSet* set) {
  // A null source yields an empty set bound to this maker's table, so callers receive a set they
  // can add to without testing for null.
  return Keep(set ? new CgLocationSet(*set) : new CgLocationSet(table_));
}

CgVariableLocation* CgCvmMaker::ResultAddressLocation() const { return table_.ResultAddressLocation(); }

PaPointerType* CgCvmMaker::FramePointerType(PaType* type) const {
  // The attribute goes on the pointed-to type before the pointer is formed, since it describes the
  // memory addressed and not where the pointer is kept. An attribute already on the type is not
  // removed here; AutomaticPointerType strips it first.
  return type->WithMemoryAttribute(frameMemory_)->PointerTo();
}
