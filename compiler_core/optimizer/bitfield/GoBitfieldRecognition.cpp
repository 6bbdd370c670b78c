// Recognition for targets without a bit-field controller: a group of bits of a memory word read
// through shifts and masks becomes a bit-field read, or the target's extract call; a one-bit
// equality test reads the one bit; stores go to the insertion rules first. Every rule asks the
// target first and changes nothing when it declines.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/bitfield/GoBitMasks.h"
#include "compiler_core/optimizer/bitfield/GoBitfieldImpl.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <iterator>
#include <utility>
#include <vector>

namespace {

GoExprCvm* ParentExpr(const GoExprCvm* node) { return node->Parent() ? node->Parent()->AsExpr(go_any_kind) : nullptr; }

bool IsShiftByConstant(const GoExprCvm* node) {
  return node && (node->Kind() == go_shr || node->Kind() == go_shl) && node->Op2() && node->Op2()->AsConst();
}

// The index of the one set bit of the constant within the type's width, or -1.
int32_t SingleBit(const GoConstCvm& constant) {
  // The value is cut to the type's width first, so copies of the sign bit above it do not count.
  // 0x10 gives 4, while 0x18 and 0 give -1.
  const uint64_t value = static_cast<uint64_t>(constant.Value64()) & GoBitWidthMask(GoBitWidthOf(constant.Type()));
  return value && (value & (value - 1)) == 0 ? GoTrailingZeros(value) : -1;
}

// Down the first operands: whether the value ends in a mask or a zero extension, so that a
// signed result of the extraction is never negative.
bool SignContext(const GoExprCvm* node) {
  for (; node; node = node->Op1()) {
    const int32_t kind = node->Kind();
    if (kind == go_and) return true;
    if (kind == go_convert) {
      if (GoTypesCompatible(node->Op1()->Type(), node->Type()) == 3) return true;
      continue;
    }
    if (kind == go_complement || kind == go_shr || kind == go_shl) continue;
    if (kind == go_xor && GoIsConstantOf(node->Op2(), 1)) continue;
    return false;
  }
  return false;
}

}  // namespace

GoExprCvm* GoBitfieldImpl::ReadField(GoIndExprCvm& source, PaType* field, int32_t offset, int32_t width,
                                     bool unsignedRead) {
  // A source type without an unsigned counterpart gives null, which callers treat like a refusal
  // by the target.
  PaType* type = unsignedRead ? field->UnsignedType() : field;
  if (!type) return nullptr;
  if (target_->ReadsBitFieldDirectly(bitLoadOperator_, GoCvmAdapter(&source), type, source.Op1()->Type()))
    return maker_.CreateBitAccess(go_bit_load, type, static_cast<uint16_t>(offset), static_cast<uint16_t>(width),
                                  source.Op1()->Clone(maker_), nullptr, &source);
  int32_t number = 0;
  // An intrinsic number of 0 counts as a refusal even if the target answered yes.
  if (!target_->ExtractIntrinsic(&number, GoCvmAdapter(&source), width, offset) || number == 0) return nullptr;
  return MakeFieldCall(type, number, source.Associated(), "(BitFieldExtract)", {source.Clone(maker_)}, width, offset);
}

GoExprCvm* GoBitfieldImpl::MakeFieldCall(PaType* type, int32_t number, const GoIndExprCvm* associated, const char* name,
                                         std::initializer_list<GoExprCvm*> values, int32_t width, int32_t offset) {
  PaType* count = GoShiftCountType(type);
  // The outermost argument cell holds the first argument.
  GoExprCvm* arguments = maker_.MakeLeaf();
  // The cells are built from the inside out: for the values {field, load} they nest, innermost
  // first, as load, field, offset, width.
  for (auto value = std::rbegin(values); value != std::rend(values); ++value) arguments = maker_.MakeBinary48(arguments, *value);
  arguments = maker_.MakeBinary48(arguments, maker_.MakeConst(offset, count));
  arguments = maker_.MakeBinary48(arguments, maker_.MakeConst(width, count));
  return maker_.MakeICall(type, arguments, number, associated, name);
}

void GoBitfieldImpl::InvalidateAbove(GoExprCvm* node) {
  // The attribute words above were worked out for the old operand, so they are cleared all the way
  // up to the statement.
  for (GoExprCvm* above = ParentExpr(node); above; above = ParentExpr(above)) above->SetAttributes(0);
  // Under an extraction the target refused, the read keeps no attribute word of the node it
  // replaced either.
  if (refused_.empty()) return;
  for (GoExprCvm* above = ParentExpr(node); above && above->Kind() != go_load; above = ParentExpr(above))
    if (refused_.count(above->CreationNumber())) {
      node->SetAttributes(0);
      return;
    }
}

// The walk keeps its own stack; a node's operands are taken after the node's rules ran, so
// what the rules put in place is what the walk goes on with.
void GoBitfieldImpl::RewriteOperand(GoExprCvm* operand, bool shifted) {
  // The walk offers the operands of each node to the extraction but not the node it starts from,
  // so a returned value is tried here. It may be replaced by that, hence the second look at the
  // statement's operand.
  if (current_ && current_->Kind() == go_return_value && RecordOf(operand)) {
    RecognizeExtract(operand, false);
    operand = current_->Op1();
  }
  Walk(operand, shifted, true);
}

void GoBitfieldImpl::Walk(GoExprCvm* operand, bool shifted, bool stores) {
  std::vector<std::pair<GoExprCvm*, bool>> stack{{operand, shifted}};
  while (!stack.empty()) {
    auto [node, flag] = stack.back();
    stack.pop_back();
    // A rebuilt store has been deleted, and the walk goes on below the node that took its place.
    if (GoExprCvm* replaced = stores ? RewriteStore(node) : nullptr) node = replaced;
    const int32_t kind = node->Kind();
    // The flag says that a constant shift lies above with nothing but and, or and xor between.
    // Other kinds of node reset it for what is below them.
    const bool below = kind == go_shr || kind == go_shl ? IsShiftByConstant(node)
                       : kind == go_and || kind == go_or || kind == go_xor ? flag
                                                                            : false;
    RecognizeBitTest(node, below);
    if (node->Op2()) stack.push_back({node->Op2(), below});
    if (node->Op1()) stack.push_back({node->Op1(), below});
  }
}

void GoBitfieldImpl::RecognizeExtract(GoExprCvm* node, bool shifted) {
  // A conversion is passed over here, and its operand is offered when the walk reaches the
  // conversion itself.
  if (!node || node->Kind() == go_convert || node->Kind() == go_const) return;
  PaType* type = node->Type();
  const int32_t width = GoBitWidthOf(type);
  const GoBitRecord* record = RecordOf(node);
  if (!width || !record || !record->source) return;
  const GoBitRecord r = *record;
  GoIndExprCvm& source = *r.source;
  const uint64_t all = GoBitWidthMask(width);
  if ((r.maybe & r.demanded & all) == all) return;
  // Bits both needed and possibly set form the field. For `(w >> 4) & 7` this is 7 at position 4,
  // hence a read of 3 bits at offset 4.
  uint64_t field = r.demanded & r.maybe & all;
  int32_t offset = r.position, trailing = 0;
  // Below a constant shift the field may start higher up. For `(w & 0x10) >> 4` the and has the
  // field 0x10, so trailing is 4, the field becomes 1 and the offset 4.
  if (shifted && !(flags_ & 1) && field) {
    trailing = GoTrailingZeros(field);
    field >>= trailing;
    offset += trailing;
  }
  const int32_t bits = GoLowMaskWidth(field);
  const int32_t sourceWidth = GoBitWidthOf(source.Type());
  // The field must lie inside the word it is read from.
  if (!bits || bits == width || offset < 0 || bits + offset > width || bits + trailing > width || !sourceWidth ||
      bits + offset > sourceWidth)
    return;
  const bool signExtended = type->IsSigned() && SignContext(node) && source.Type()->IsSigned();
  PaType* fieldType = source.Type()->Unqualified();
  // The field takes the signedness of the value it replaces, but an unsigned word is read as
  // signed only if all bits of the value may be set.
  if (fieldType->IsSigned() && !type->IsSigned()) fieldType = fieldType->UnsignedType();
  else if (!fieldType->IsSigned() && type->IsSigned() && r.maybe == all) fieldType = fieldType->SignedType();
  if (!fieldType) return;
  // A group of several bits needs permission for multi-bit fields and an offset above 0; a single
  // bit is turned down only as a signed field at offset 0.
  const bool accepted = (bits > 1 && (flags_ & 1) && offset > 0) || (bits == 1 && !(fieldType->IsSigned() && offset < 1));
  if (!accepted || !VolatileAllowed(source)) return;
  GoExprCvm* read = ReadField(source, fieldType, offset, bits, signExtended);
  if (!read) {
    // Remembered so that InvalidateAbove also clears the attribute word of a read placed below
    // this node later.
    refused_.insert(node->CreationNumber());
    return;
  }
  if (r.flags & GoBitRecord::kInverted)
    read = maker_.MakeBinary(go_xor, read, maker_.MakeConst(static_cast<int64_t>(GoBitWidthMask(bits)), read->Type()));
  if (signExtended) read = maker_.MakeUnary(read, fieldType->SignedType(), 0);
  GoExprCvm* parent = ParentExpr(node);
  bool removedConversion = false;
  if (GoTypesCompatible(read->Type(), type) != 0) {
    const bool sameSign = read->Type()->IsSigned() == type->IsSigned();
    if (parent && parent->Kind() == go_convert && sameSign && GoBitsOf(read->Type()) >= width && bits < width) {
      if (GoSameType(read->Type(), parent->Type())) {
        // The conversion is queued, not deleted, because it can be the very node the walk is
        // working on and whose operands it reads next.
        removals_.push_back(parent);
        removedConversion = true;
      }
    } else {
      read = maker_.MakeUnary(read, type, 0);
    }
  }
  // The old attribute word is kept only when the read stands for the same value: all bits
  // demanded, the same type, no shift added and no conversion dropped.
  if (trailing == 0 && (r.flags & GoBitRecord::kAllDemanded) && read->Type() == type && !removedConversion)
    read->SetAttributes(node->Attributes());
  if (trailing > 0) {
    // A right shift by exactly the trailing count only undid the field's position. It becomes a
    // shift by 0 and is queued for removal, so `(w & 0x10) >> 4` ends as the one-bit read alone.
    if (parent && parent->Kind() == go_shr && GoIsConstantOf(parent->Op2(), trailing) && parent->Op1() == node) {
      delete parent->Op2()->ReplaceWith(maker_.MakeConst(0, parent->Op2()->Type()));
      removals_.push_back(parent);
    } else {
      // Under another shift the bit goes back to its old place, so that the shift above still
      // finds it there: `(w & 0x10) >> 2` becomes `(read << 4) >> 2`.
      read = maker_.MakeBinary(go_shl, read, maker_.MakeConst(trailing, GoShiftCountType(read->Type())));
      shifts_.push_back(read);
    }
  }
  delete node->ReplaceWith(read);
  InvalidateAbove(read);
  // The demand covers the field where it now sits: 1 bit with 4 trailing zeros gives 0x1F without
  // 0xF, which is 0x10.
  DemandBits(read, GoBitWidthMask(bits + trailing) & ~GoBitWidthMask(trailing));
  function_.MarkChanged();
}

void GoBitfieldImpl::RecognizeBitTest(GoExprCvm* node, bool shifted) {
  const int32_t kind = node->Kind();
  const GoConstCvm* constant = node->Op2() ? node->Op2()->AsConst() : nullptr;
  GoExprCvm* tested = node->Op1();
  const int32_t width = tested ? GoBitWidthOf(tested->Type()) : 0;
  if ((kind == go_eq || kind == go_ne) && constant && width) {
    int32_t bit = SingleBit(*constant);
    const bool zero = constant->Value64() == 0;
    // Zero names no bit, so any index will do to get the record looked up; the test below then
    // accepts whichever single bit the value may have.
    if (bit < 0 && zero) bit = 0;
    const GoBitRecord* record = bit >= 0 ? RecordOf(tested) : nullptr;
    const uint64_t maybe = record ? record->maybe & GoBitWidthMask(width) : 0;
    const int32_t only = maybe && (maybe & (maybe - 1)) == 0 ? GoTrailingZeros(maybe) : -1;
    // The value must have exactly one bit that may be set, and it must be the constant's bit
    // unless the constant is 0. `(w & 8) == 8` reads bit 3 and compares it with 1, and `(w & 8) ==
    // 0` compares the same read with 0.
    if (record && record->source && record->position == 0 && only >= 0 && (only == bit || zero)) {
      GoIndExprCvm& source = *record->source;
      // A signed one-bit field reads as 0 or -1, which would not equal a shifted constant of 1, so
      // that comparison needs an unsigned field. Against 0 the sign makes no difference.
      PaType* fieldType = zero ? source.Type()->Unqualified() : source.Type()->Unqualified()->UnsignedType();
      const bool inverted = record->flags & GoBitRecord::kInverted;
      GoExprCvm* read = fieldType && VolatileAllowed(source) && only < GoBitWidthOf(fieldType)
                            ? ReadField(source, fieldType, only, 1, false)
                            : nullptr;
      if (read) {
        if (inverted) read = maker_.MakeBinary(go_xor, read, maker_.MakeConst(1, read->Type()));
        if (GoTypesCompatible(read->Type(), tested->Type()) != 0) read = maker_.MakeUnary(read, tested->Type(), 0);
        delete tested->ReplaceWith(read);
        if (only > 0) {
          const uint64_t shifted = static_cast<uint64_t>(constant->Value64()) >> only;
          delete node->Op2()->ReplaceWith(maker_.MakeConst(static_cast<int64_t>(shifted), constant->Type()));
        }
        // The comparison has new operands without records of their own, and demanding its bits
        // again provides them.
        DemandAllBits(node);
        function_.MarkChanged();
      }
    }
  }
  // Both operands are offered whatever became of the bit test. A missing operand, a constant or
  // one without a record is turned away at once.
  RecognizeExtract(node->Op1(), shifted);
  RecognizeExtract(node->Op2(), shifted);
}
