/*
 * Replaces misaligned loads and stores inside one statement by pieces the target can make.
 * Expressions are walked top down; a misaligned access is cut out of its parent, the target names
 * a method for it, and the piecewise work is appended to the pending statements, which run before
 * the statement itself. A load is then replaced by an expression giving its value, while a store
 * usually vanishes into the pending statements. Nodes have one owner: an address used more than
 * once is cloned, and a replaced access is deleted with whatever was not detached from it.
 */
#include "compiler_core/optimizer/misaligned/GoMisalignedRewrite.h"

#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/misaligned/GoMisalignedAccess.h"
#include "compiler_core/optimizer/misaligned/GoPendingRoots.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <memory>
#include <vector>

namespace {

// The unsigned type of exactly `bytes` bytes; null when the target has none.
PaType* UnsignedOfSize(uint64_t bytes) {
  PaIntegerType* found = PaFindTypeOfAtLeastSize(bytes);
  return found && found->Size() == bytes ? found->UnsignedType() : nullptr;
}

PaType* Byte() { return PaFindTypeOfAtLeastSize(1)->UnsignedType(); }

bool IsPowerOfTwo(uint64_t n) { return n != 0 && (n & (n - 1)) == 0; }

// A temporary's address node, kept as the model that every use clones.
class Temporary {
public:
  Temporary(GoMakerBase& maker, PaType* type) : maker_(maker), address_(maker.MakeTemporaryAddress(type, 0, 0)) {}
  GoExprCvm* Address() const { return address_->Clone(maker_); }
  PaType* IndexType() const { return address_->Type()->PointerIndexType(); }
  // Hands the model itself over as the last use. Address and IndexType need the model, so both
  // must be called before this.
  GoVarAddrCvm* Release() { return address_.release(); }

private:
  GoMakerBase& maker_;
  std::unique_ptr<GoVarAddrCvm> address_;
};

// Whether a store of a misaligned value may become a byte copy: always, unless the store goes
// to a temporary this pass made, which is aligned by construction.
bool IsBlockCopyCandidate(const GoIndExprCvm& access) {
  PaType* structure = nullptr;
  PaType* index = nullptr;
  const bool misaligned = GoIsMisalignedAccess(access, &structure, &index);
  // A volatile access qualifies only when it is misaligned itself; being reached through an
  // unnamed address is not enough.
  if (access.IsVolatileAccess()) return misaligned;
  const GoVarAddrCvm* address = access.Op1()->AsVarAddr();
  if (!address || address->Flag() == 0) return true;
  return misaligned;
}

}  // namespace

// Qualifiers are only added, so those `type` already has stay. Each step answers a type that the
// next one builds on, and data attributes are numbered from 1 up to and including the limit.
PaType* GoWithQualifiersOf(PaType* type, PaType* model) {
  if (model->IsVolatile()) type = type->AddVolatile();
  if (model->IsConst()) type = type->AddConst();
  if (model->IsRestrict()) type = type->AddRestrict();
  for (uint32_t n = 1; n <= PaType::DataAttributeBitLimit(); ++n)
    if (model->HasTypeAttribute(PaTypeAttributeSelector::Data, n))
      type = type->WithTypeAttribute(PaTypeAttributeSelector::Data, n);
  if (model->HasMemoryAttribute()) type = type->WithMemoryAttribute(model->MemoryAttribute());
  return type;
}

GoRootCvm* GoMisalignedImpl::RewriteMisaligned0(GoRootCvm* statement, GoPendingRoots& pending) {
  // Only a root expression can be a store to rewrite; the other statements with an operand just
  // read a value. A kind not listed stops the compiler, so a new statement kind has to be entered
  // here.
  switch (statement->Kind()) {
  case go_jump_if_false:
  case go_jump_if_true:
  case go_call_with_exit:
  case go_switch:
  case go_return_value: RewriteExpr(statement->Op1(), pending); break;
  case go_root_expr: RewriteStore(statement->Op1(), pending); break;
  case go_label:
  case go_jump:
  case go_enter:
  case go_leave:
  case go_asm:
  case go_sync:
  case go_exception_switch: break;
  default: GoInternalError("GoMisalignedImpl::RewriteMisaligned0", "bad cvm");
  }
  return statement;
}

// Replacements are pasted into the tree on the spot, which is why the recursive calls can ignore
// the answer. A null operand is accepted, so leaves and one-operand nodes need no case of their
// own.
GoExprCvm* GoMisalignedImpl::RewriteExpr(GoExprCvm* expr, GoPendingRoots& pending) {
  if (!expr) return nullptr;
  if (expr->Kind() != go_load) {
    RewriteExpr(expr->Op1(), pending);
    RewriteExpr(expr->Op2(), pending);
    return expr;
  }
  GoIndExprCvm* load = expr->AsIndExpr(go_load);
  PaType* structure = nullptr;
  PaType* index = nullptr;
  if (!GoIsMisalignedAccess(*load, &structure, &index)) {
    RewriteExpr(load->Op1(), pending);
    return expr;
  }
  GoCvm* parent = load->Parent();
  // The place is remembered because the generator may delete the load. When the target wants the
  // load left alone, the generator answers the same node and it goes back where it was.
  const int position = load->Cut().second;
  GoExprCvm* replacement = GenerateMisalignedLoadInd(load, index, pending, load->Associated());
  replacement->PasteInto(parent, position);
  return replacement;
}

void GoMisalignedImpl::RewriteStore(GoExprCvm* expr, GoPendingRoots& pending) {
  if (!expr) return;
  GoIndExprCvm* store = expr->AsIndExpr(go_store);
  PaType* structure = nullptr;
  PaType* index = nullptr;
  bool generate = store && GoIsMisalignedAccess(*store, &structure, &index);
  // An aligned store is still taken over when its value is a misaligned load and the target
  // prefers byte copies for the type: the bytes then go straight from source to destination.
  // Otherwise the load is rewritten on its own below.
  if (store && !generate) {
    GoIndExprCvm* value = store->Op2() ? store->Op2()->AsIndExpr(go_load) : nullptr;
    PaType* valueStructure = nullptr;
    PaType* valueIndex = nullptr;
    if (value && GoIsMisalignedAccess(*value, &valueStructure, &valueIndex) && IsBlockCopyCandidate(*store)) {
      // The check on the store may have left no index type, and the byte offsets need one, so the
      // destination pointer's own is used.
      index = store->Op1()->Type()->PointerIndexType();
      const int32_t method = control_.BlockCopyMethod(store->Type()->Parst(), 1);
      generate = method == 2 || method == 7;
    }
  }
  if (!generate) {
    RewriteExpr(expr->Op1(), pending);
    RewriteExpr(expr->Op2(), pending);
    return;
  }
  GoCvm* parent = store->Parent();
  const int position = store->Cut().second;
  // Null means the pending statements do the whole store, so nothing is pasted back and the
  // statement is left without its expression.
  if (GoExprCvm* kept = GenerateMisalignedStoreInd(store, index, pending, store->Associated()))
    kept->PasteInto(parent, position);
}

// Methods as the generators use them: 0 leaves the access, 2 copies bytes in a loop, 7 copies them
// unrolled, 3 shifts single bytes, 4 calls an intrinsic, 5 loads by halves and 6 stores by halves.
// An answer of 1 leaves the choice to this code: shifting for integers, the copy loop for all
// else.
int32_t GoMisalignedImpl::ChooseMethod(int32_t kind, PaType* type) {
  const int32_t method = control_.MisalignedAccessMethod(GoKindToCvmOperator(kind), type->Parst());
  if (method == 1) return PaIsInteger(type) ? 3 : 2;
  if (method == 3 && !PaIsInteger(type) && !type->AsPointer()) FatalGeneralError("Illegal misaligned method");
  return method;
}

// Shifting needs an unsigned type as wide as the value; halving needs one at each width down to a
// byte, so 8 bytes require 8, 4, 2 and 1. A 12-byte value is no power of two and falls back to the
// copy loop. The generators rely on this and do not test UnsignedOfSize for null.
int32_t GoMisalignedImpl::Usable(int32_t method, PaType* type) const {
  const uint64_t size = type->Size();
  if (method == 3 && !UnsignedOfSize(size)) return 2;
  if (method == 5 || method == 6) {
    if (!IsPowerOfTwo(size)) return 2;
    for (uint64_t bytes = size; bytes >= 1; bytes /= 2)
      if (!UnsignedOfSize(bytes)) return 2;
  }
  return method;
}

// For n = 4, byte 0 lies at offset 0 on a little-endian target and at offset 3 on a big-endian
// one.
int64_t GoMisalignedImpl::ByteOffset(int32_t j, int32_t n) const {
  return settings_.IsLittleEndian() ? j : n - 1 - j;
}

// Qualifiers are carried over at both levels, the pointed-to type's onto the byte and the
// pointer's own onto the new pointer, so a volatile access stays volatile and keeps its memory.
PaType* GoMisalignedImpl::BytePointer(PaType* pointer) const {
  PaType* byte = GoWithQualifiersOf(Byte(), pointer->PointedToType());
  return GoWithQualifiersOf(byte->PointerToAsIs(), pointer);
}

// Takes the address over and may answer that very node. The offset counts bytes whatever the
// address points to, and the pointer type stays as it was.
GoExprCvm* GoMisalignedImpl::Offset(GoExprCvm* address, int64_t offset, PaType* index) {
  if (offset == 0) return address;
  return maker_.MakeBinary59Typed(address->Type(), address, maker_.MakeConst(offset, index));
}

GoExprCvm* GoMisalignedImpl::Convert(GoExprCvm* value, PaType* type) { return maker_.MakeUnary(value, type, 1); }

GoExprCvm* GoMisalignedImpl::Shift(int32_t kind, GoExprCvm* value, int32_t bits) {
  return maker_.MakeBinaryTyped(kind, value->Type(), value, maker_.MakeConst(bits, PaShiftCountType()));
}

// Fixes the moment the value is read: the store runs at this point of the pending order, however
// late the answered address is used. That address node belongs to the caller.
GoVarAddrCvm* GoMisalignedImpl::CopyToTemporary(GoExprCvm* value, PaType* type, GoPendingRoots& pending,
                                                const GoIndExprCvm* reference) {
  Temporary temporary(maker_, type);
  pending.AppendExpr(maker_.MakeStore(type, temporary.Address(), value, reference));
  return temporary.Release();
}

GoExprCvm* GoMisalignedImpl::GenerateMisalignedLoadInd(GoIndExprCvm* load, PaType* index, GoPendingRoots& pending,
                                                       const GoIndExprCvm* reference) {
  PaType* type = load->Type();
  const int32_t n = static_cast<int32_t>(type->Size());
  // Misaligned loads within the address come first, so their pending statements precede those that
  // use the address.
  RewriteExpr(load->Op1(), pending);
  const int32_t method = Usable(ChooseMethod(go_load, type), type);
  if (method == 0) return load;
  // From here on the load is deleted on return. Its address must be detached or cloned to outlive
  // it, and is fetched only now because the rewriting above may have replaced it.
  std::unique_ptr<GoIndExprCvm> doomed(load);
  changed_ = true;
  GoExprCvm* address = load->Op1();
  switch (method) {
  case 2:
  case 7: {
    Temporary copy(maker_, type);
    CopyBytes(method, type, address->Detach(), index, copy.Address(), copy.IndexType(), pending, reference);
    // The copy is a temporary of the full type, so the load that takes the old one's place reads
    // it whole.
    return maker_.MakeLoad(type, copy.Release(), reference);
  }
  case 3: {
    PaType* wide = UnsignedOfSize(n);
    PaType* bytePointer = BytePointer(address->Type());
    std::vector<GoExprCvm*> bytes;
    // Collects the bytes from least to most significant, each read into a temporary of its own and
    // widened before any shift, so that no bits are lost.
    for (int32_t j = 0; j < n; ++j) {
      GoExprCvm* at = Convert(Offset(address->Clone(maker_), ByteOffset(j, n), index), bytePointer);
      GoVarAddrCvm* part = CopyToTemporary(maker_.MakeLoad(Byte(), at, reference), Byte(), pending, reference);
      bytes.push_back(Convert(maker_.MakeLoad(Byte(), part, reference), wide));
    }
    GoExprCvm* value = bytes[n - 1];
    // Starts from the most significant byte and brings in the next lower one each round: with n =
    // 2 and bytes 0x34 and 0x12, 0x12 shifted by 8 and joined with 0x34 gives 0x1234.
    for (int32_t j = n - 1; j >= 1; --j)
      value = maker_.MakeBinaryTyped(go_or, wide, Shift(go_shl, value, 8), bytes[j - 1]);
    return Convert(value, type);
  }
  case 4: {
    const GoWord number = control_.GetUnalignedAccessIntrinsic(reinterpret_cast<GoWord>(load),
                                                               reinterpret_cast<GoWord>(type),
                                                               reinterpret_cast<GoWord>(address->Type()));
    Temporary result(maker_, type);
    // Arguments hang in a chain that begins with an empty leaf. The address is cloned since the
    // original goes with the load.
    GoExprCvm* arguments = maker_.MakeBinary48(maker_.MakeLeaf(), address->Clone(maker_));
    GoExprCvm* call = maker_.MakeICall(type, arguments, static_cast<int32_t>(number), reference, "???");
    pending.AppendExpr(maker_.MakeStore(type, result.Address(), call, nullptr));
    return maker_.MakeLoad(type, result.Release(), nullptr);
  }
  case 5: {
    Temporary result(maker_, type);
    GoExprCvm* halves = LoadHalves(n, address->Detach(), index, pending, reference);
    pending.AppendExpr(maker_.MakeStore(type, result.Address(), Convert(halves, type), reference));
    return maker_.MakeLoad(type, result.Release(), reference);
  }
  default: GoInternalError("GoMisalignedImpl::GenerateMisalignedLoadInd", "Bad method.");
  }
}

GoExprCvm* GoMisalignedImpl::GenerateMisalignedStoreInd(GoIndExprCvm* store, PaType* index, GoPendingRoots& pending,
                                                        const GoIndExprCvm* reference) {
  PaType* type = store->Type();
  const int32_t n = static_cast<int32_t>(type->Size());
  int32_t method = 0;
  GoIndExprCvm* valueLoad = store->Op2() ? store->Op2()->AsIndExpr(go_load) : nullptr;
  // The target's block-copy choice comes first when the value is itself a suitable load, but only
  // 2 and 7 count as byte copies. Any other answer falls through to the method for a plain store.
  if (valueLoad && IsBlockCopyCandidate(*valueLoad)) method = control_.BlockCopyMethod(type->Parst(), 1);
  if (method != 2 && method != 7) method = ChooseMethod(go_store, type);
  method = Usable(method, type);
  if (method == 0) {
    // The store stays, yet misaligned loads inside its address or value still need rewriting.
    RewriteExpr(store->Op1(), pending);
    RewriteExpr(store->Op2(), pending);
    return store;
  }
  std::unique_ptr<GoIndExprCvm> doomed(store);
  changed_ = true;
  // Only the address is rewritten for all methods. The value is left to each case, because
  // rewriting it here could replace and delete the load that `valueLoad` points to, which the byte
  // copies still use.
  RewriteExpr(store->Op1(), pending);
  switch (method) {
  case 2:
  case 7: {
    GoExprCvm* source;
    PaType* sourceIndex;
    if (!valueLoad) {
      // A value that is not a load, such as a sum, has no address to copy from, so it is first
      // stored whole in a temporary.
      RewriteExpr(store->Op2(), pending);
      Temporary value(maker_, type);
      pending.AppendExpr(maker_.MakeStore(type, value.Address(), store->Op2()->Detach(), reference));
      sourceIndex = value.IndexType();
      source = value.Release();
    } else {
      // The value load is never made as such: only its address is rewritten and used, and the
      // bytes are read from there directly.
      RewriteExpr(valueLoad->Op1(), pending);
      source = valueLoad->Op1()->Clone(maker_);
      sourceIndex = source->Type()->PointerIndexType();
    }
    CopyBytes(method, type, source, sourceIndex, store->Op1()->Detach(), index, pending, reference);
    return nullptr;
  }
  case 3: {
    RewriteExpr(store->Op2(), pending);
    PaType* wide = UnsignedOfSize(n);
    PaType* bytePointer = BytePointer(store->Op1()->Type());
    Temporary rest(maker_, wide);
    // Held as an unsigned value, so the right shifts below bring in zeros instead of copies of a
    // sign bit.
    pending.AppendExpr(maker_.MakeStore(wide, rest.Address(), Convert(store->Op2()->Detach(), wide), reference));
    for (int32_t j = 0; j < n; ++j) {
      GoExprCvm* at = Convert(Offset(store->Op1()->Clone(maker_), ByteOffset(j, n), index), bytePointer);
      GoExprCvm* byte = Convert(maker_.MakeLoad(wide, rest.Address(), reference), Byte());
      pending.AppendExpr(maker_.MakeStore(Byte(), at, byte, reference));
      // Each round stores the lowest byte left and then shifts the rest down: 0x1234 stores 0x34,
      // leaves 0x12 and stores that. Nothing remains after the last byte, so its shift is skipped.
      if (j == n - 1) break;
      GoExprCvm* shifted = Shift(go_shr, maker_.MakeLoad(wide, rest.Address(), reference), 8);
      pending.AppendExpr(maker_.MakeStore(wide, rest.Address(), shifted, reference));
    }
    return nullptr;
  }
  case 4: {
    RewriteExpr(store->Op2(), pending);
    GoExprCvm* address = store->Op1();
    const GoWord number = control_.GetUnalignedAccessIntrinsic(reinterpret_cast<GoWord>(store),
                                                               reinterpret_cast<GoWord>(type),
                                                               reinterpret_cast<GoWord>(address->Type()));
    // The chain is the load's with the value added after the address. The call stands as a
    // statement by itself and its result is not kept.
    GoExprCvm* arguments = maker_.MakeBinary48(maker_.MakeBinary48(maker_.MakeLeaf(), address->Clone(maker_)),
                                               store->Op2()->Clone(maker_));
    pending.AppendExpr(maker_.MakeICall(type, arguments, static_cast<int32_t>(number), reference, "???"));
    return nullptr;
  }
  case 6: {
    RewriteExpr(store->Op2(), pending);
    PaType* wide = UnsignedOfSize(n);
    Temporary value(maker_, wide);
    // Halving reads the value several times, so it is computed once into a temporary.
    pending.AppendExpr(maker_.MakeStore(wide, value.Address(), Convert(store->Op2()->Detach(), wide), reference));
    StoreByHalves(type, maker_.MakeLoad(wide, value.Address(), reference), store->Op1()->Clone(maker_), index,
                  pending, reference);
    return nullptr;
  }
  default: GoInternalError("GoMisalignedImpl::GenerateMisalignedStoreInd", "Bad method.");
  }
}

// Takes over both addresses; the caller must not use them again.
void GoMisalignedImpl::CopyBytes(int32_t method, PaType* type, GoExprCvm* source, PaType* sourceIndex,
                                 GoExprCvm* destination, PaType* destinationIndex, GoPendingRoots& pending,
                                 const GoIndExprCvm* reference) {
  const int32_t n = static_cast<int32_t>(type->Size());
  PaType* byte = Byte();
  if (method == 7) {
    // The original nodes serve byte 0 and clones serve the others. For n = 4 this gives four
    // stores at offsets 0 to 3, lowest address first; both sides use the same offsets, so byte
    // order does not matter.
    std::vector<GoExprCvm*> sources{source};
    std::vector<GoExprCvm*> destinations{destination};
    for (int32_t j = 1; j < n; ++j) {
      sources.push_back(Offset(source->Clone(maker_), j, sourceIndex));
      destinations.push_back(Offset(destination->Clone(maker_), j, destinationIndex));
    }
    for (int32_t j = 0; j < n; ++j)
      pending.AppendExpr(maker_.MakeStore(byte, destinations[j], maker_.MakeLoad(byte, sources[j], reference),
                                          reference));
    return;
  }
  if (method != 2) return;
  PaType* bytePointer = BytePointer(source->Type());
  PaType* counter = bytePointer->PointerIndexType();
  Temporary i(maker_, counter);
  // The test stands at the bottom, after the counter has been raised: for n = 4 the body runs with
  // 0, 1, 2 and 3, and the jump is not taken once the counter holds 4.
  GoLabelCvm* loop = maker_.MakeLabel(0);
  pending.AppendExpr(maker_.MakeStore(counter, i.Address(), maker_.MakeConst(0, counter), reference));
  pending.Append(loop);
  // Adds the counter's current value to a base as a byte offset. It takes the base over, so each
  // base is passed once, and as the sums stand inside the loop, the addresses are evaluated again
  // on every round.
  auto at = [&](GoExprCvm* base) {
    return maker_.MakeBinary59Typed(bytePointer, Convert(base, bytePointer),
                                    maker_.MakeLoad(counter, i.Address(), reference));
  };
  GoVarAddrCvm* part = CopyToTemporary(maker_.MakeLoad(byte, at(source), reference), byte, pending, reference);
  pending.AppendExpr(maker_.MakeStore(byte, at(destination), maker_.MakeLoad(byte, part, reference), reference));
  GoExprCvm* next = maker_.MakeBinaryTyped(go_add, counter, maker_.MakeLoad(counter, i.Address(), reference),
                                           maker_.MakeConst(1, counter));
  pending.AppendExpr(maker_.MakeStore(counter, i.Address(), next, reference));
  GoExprCvm* more = maker_.MakeCompare(go_lt, 0, maker_.MakeLoad(counter, i.Address(), reference),
                                       maker_.MakeConst(n, counter));
  pending.Append(maker_.MakeJumpOfKind(go_jump_if_true, loop, more));
}

// Builds an unsigned value of `bytes` bytes, a power of two, by splitting down to single bytes and
// joining on the way back. It takes the address over.
GoExprCvm* GoMisalignedImpl::LoadHalves(int32_t bytes, GoExprCvm* address, PaType* index, GoPendingRoots& pending,
                                        const GoIndExprCvm* reference) {
  if (bytes == 1) {
    GoVarAddrCvm* part = CopyToTemporary(maker_.MakeLoad(Byte(), address, reference), Byte(), pending, reference);
    return maker_.MakeLoad(Byte(), part, reference);
  }
  const int32_t half = bytes / 2;
  PaType* wide = UnsignedOfSize(bytes);
  // Cloned before the first half is loaded, because that call consumes the address.
  GoExprCvm* secondAddress = Offset(address->Clone(maker_), half, index);
  GoExprCvm* first = LoadHalves(half, address, index, pending, reference);
  GoExprCvm* second = LoadHalves(half, secondAddress, index, pending, reference);
  const bool little = settings_.IsLittleEndian();
  GoExprCvm* high = Convert(little ? second : first, wide);
  GoExprCvm* low = Convert(little ? first : second, wide);
  // Little-endian bytes 78 56 34 12 give halves 0x5678 and 0x1234; the second is shifted by 16 and
  // joined with the first to 0x12345678. Both are widened first, or the shift would push the high
  // half out.
  return maker_.MakeBinaryTyped(go_or, wide, low, Shift(go_shl, high, 8 * half));
}

// Takes over value and address. The low half goes to a recursive call and the loop carries on with
// the high half, until one byte is left. Only the size of `type` matters.
void GoMisalignedImpl::StoreByHalves(PaType* type, GoExprCvm* value, GoExprCvm* address, PaType* index,
                                     GoPendingRoots& pending, const GoIndExprCvm* reference) {
  const bool little = settings_.IsLittleEndian();
  for (int32_t bytes = static_cast<int32_t>(type->Size()); bytes > 1; bytes /= 2) {
    const int32_t half = bytes / 2;
    PaType* narrow = UnsignedOfSize(half);
    GoExprCvm* second = Offset(address->Clone(maker_), half, index);
    Temporary low(maker_, narrow);
    Temporary high(maker_, narrow);
    // The low half uses a clone and the high half the value itself. Both are saved before either
    // is stored, so the value is not needed again.
    pending.AppendExpr(maker_.MakeStore(narrow, low.Address(), Convert(value->Clone(maker_), narrow), reference));
    pending.AppendExpr(
        maker_.MakeStore(narrow, high.Address(), Convert(Shift(go_shr, value, 8 * half), narrow), reference));
    // On a little-endian target 0x12345678 puts 0x5678 at offset 0 and goes on with 0x1234 at
    // offset 2; on a big-endian one the two places are swapped.
    GoExprCvm* lowAddress = little ? address : second;
    address = little ? second : address;
    StoreByHalves(narrow, maker_.MakeLoad(narrow, low.Address(), reference), lowAddress, index, pending, reference);
    value = maker_.MakeLoad(narrow, high.Address(), reference);
  }
  // The byte left over is the most significant one, or the whole value when it had just one byte.
  pending.AppendExpr(maker_.MakeStore(Byte(), address, value, reference));
}
