// KOBIN records of assembler expressions: literals, postfix trees, REQUIRE, LIMIT and ORG.
#include "compiler_core/assembler/AoKobin.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AeInteger.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/encoding/OgKobinTargetOrder.h"

#include <initializer_list>

namespace {

// Literal tags carry their bytes with them, while store tags have no operand and take the value
// computed by the tags before them. kExtern to kSegmentEnd and kOrg are followed by a sized index
// and 32 bits; kAbsolute and kPcRelative by 32 bits. KobinToText steps by these same lengths, so
// both must change together.
enum Tag : uint8_t {
  kLiteral8 = 54, kLiteral16 = 55, kLiteral32 = 56, kLiteral24 = 163,
  kStore8 = 90, kStore16 = 91, kStore32 = 92, kStore24 = 164,
  kExtern = 93, kRelocatable = 94, kSegmentBegin = 95, kSegmentEnd = 96, kAbsolute = 97, kPcRelative = 98,
  kAdd = 99, kRange = 115, kCheck = 156, kLimitName = 157, kLimitCheck = 158, kOrg = 199, kLocation = 204,
};

[[noreturn]] void StopAt(const char* where, const std::string& text, const DiSourceRange& range) {
  AsInternalErrorAt(where, text, range);
}

bool LittleEndian() { return AcCore::Instance().Settings().littleEndian; }

int32_t SegmentIndexOf(int32_t segment) { return AcCore::Instance().SegmentHandler().SegmentIndex(segment); }

// The segment an operand names: its number after expansion, or still its name.
int32_t NamedSegment(AeExprNode* node) {
  // A missing operand, or one that is neither a string nor an integer constant, yields segment
  // number 0.
  AeExprConstant* constant = node ? node->AsConstant() : nullptr;
  if (!constant) return 0;
  if (AeExprConstantString* name = constant->AsString())
    return AcCore::Instance().SegmentHandler().LookupName(name->text);
  AeExprConstantInteger* integer = constant->AsInteger();
  return integer ? int32_t(integer->value) : 0;
}

// Gives 0 when the location has no integer constant at its root, so the subtraction in Constant
// then leaves the value as it was.
int64_t ReferenceValue(const AeExpression& reference) {
  AeExprConstant* root = reference.RootConstant();
  AeExprConstantInteger* integer = root ? root->AsInteger() : nullptr;
  return integer ? integer->value : 0;
}

// One writer serves one walk over one tree: DumpTree makes a new one each time, so abandoned_
// never carries over to the next expression.
class TreeWriter {
public:
  TreeWriter(const AeExpression* reference, ByteVector& buffer, bool leb)
      : reference_(reference), buffer_(buffer), leb_(leb) {}

  void Write(AeExprNode* node);

private:
  void Constant(AeExprConstant& constant);
  void Symbol(AeExprSymbol& symbol);
  void Operator(AeExprOperator& node);
  void Location(AeExprOperator& node);
  void Tags(std::initializer_list<int64_t> tags);

  // May be null. Then no value is written PC-relative, and limits are given an empty expression
  // instead.
  const AeExpression* reference_;
  ByteVector& buffer_;
  bool leb_;
  // Set after As064: the rest of the tree is not written.
  bool abandoned_ = false;
};

// Children go before their node, so the operands are already computed when the operator's tag is
// reached.
void TreeWriter::Write(AeExprNode* node) {
  if (!node || abandoned_) return;
  AeExprOperator* op = node->AsOperator();
  // The conditional operator takes its operands in reverse: left is written last and is therefore
  // the nearest to tag 146.
  if (op && op->code == kOpCond) {
    Write(node->right);
    Write(node->middle);
    Write(node->left);
  } else {
    Write(node->left);
    Write(node->middle);
    Write(node->right);
  }
  // Tested after the children are visited, so a cleared emit flag silences this node and its limit
  // but not the nodes below it.
  if (!node->emit || abandoned_) return;
  if (AeExprConstant* constant = node->AsConstant())
    Constant(*constant);
  else if (op)
    Operator(*op);
  else if (AeExprSymbol* symbol = node->AsSymbol())
    Symbol(*symbol);
  else
    StopAt("AeExpression::DumpTree", std::string("Type ") + node->ClassName() + " not implemented", node->range);
  if (abandoned_) return;
  AeLimit* limit = node->Limit();
  // Limits wait for output pass 2, so earlier passes write none. They come directly after the node
  // they belong to, when its value is the latest one computed.
  if (limit && !limit->Checked() && AcCore::Instance().OutputPass() == 2) {
    AeExpression empty;
    limit->Emit(reference_ ? *reference_ : empty, buffer_);
  }
}

void TreeWriter::Constant(AeExprConstant& constant) {
  AeExprConstantInteger* integer = constant.AsInteger();
  if (!integer)
    StopAt("AeExpression::DumpTree", std::string("Type ") + constant.ClassName() + " not implemented", constant.range);
  // A plain number keeps its low 32 bits: -1 is written as tag 97 and FFFFFFFF.
  if (!constant.relocation) {
    OgKobinPutU8(kAbsolute, buffer_);
    OgKobinPutU32(uint32_t(integer->value), buffer_);
    return;
  }
  AeExprConstant* base = reference_ ? reference_->RootConstant() : nullptr;
  // Within one segment the distance to the reference does not depend on where the segment is
  // placed. A location counter of 0x120 with a reference of 0x100 is written as tag 98 and 0x20.
  // Across segments the segment index has to be kept, as below.
  if (constant.isLocationCounter && base && base->segment == constant.segment) {
    OgKobinPutU8(kPcRelative, buffer_);
    OgKobinPutU32(uint32_t((AeInteger(integer->value) - AeInteger(ReferenceValue(*reference_))).Value()), buffer_);
    return;
  }
  OgKobinPutU8(kRelocatable, buffer_);
  OgKobinPutSized(uint32_t(SegmentIndexOf(constant.segment)), leb_, buffer_);
  OgKobinPutU32(uint32_t(integer->value), buffer_);
}

void TreeWriter::Symbol(AeExprSymbol& symbol) {
  AcCore& core = AcCore::Instance();
  SymbolRecord* record = symbol.entry;
  if (record && core.SymbolTable()) core.SymbolTable()->UpdateInfo(symbol.name, *record, symbol.range);
  // A symbol without a record, or an unchecked one, still has to supply an operand, so an absolute
  // 0 takes its place and the operators above it keep their operand count.
  if (!record || record->unchecked) {
    OgKobinPutU8(kAbsolute, buffer_);
    OgKobinPutU32(0, buffer_);
    return;
  }
  // The addend here is 0; an offset in the source is a separate operand joined by its own add tag.
  if (record->kind == SymbolRecord::kExtern) {
    OgKobinPutU8(kExtern, buffer_);
    OgKobinPutSized(uint32_t(record->outputValue), leb_, buffer_);
    OgKobinPutU32(0, buffer_);
    return;
  }
  // An unresolved local symbol is reported to the user and ends the walk. Bytes written so far
  // stay in the buffer.
  if (record->local) {
    AsReportError(64, symbol.range, symbol.name);
    abandoned_ = true;
    return;
  }
  // Other symbols should have become constants before the tree is written, so reaching this point
  // is an internal error.
  StopAt("AeExpression::DumpTree", "Non-extern symbol " + symbol.name + " failed to resolve to constant", symbol.range);
}

// Tags and, in brackets (written as a negative number here), 32-bit operands.
void TreeWriter::Tags(std::initializer_list<int64_t> tags) {
  for (int64_t tag : tags) {
    // U32 stores v as -v-1 so that 0 is also negative and cannot be mistaken for a tag: U32(0) is
    // -1 and U32(32) is -33, which turns back into 32 here.
    if (tag < 0)
      OgKobinPutU32(uint32_t(-tag - 1), buffer_);
    else
      OgKobinPutU8(uint32_t(tag), buffer_);
  }
}

// A 32-bit operand of a tag sequence.
constexpr int64_t U32(uint32_t value) { return -int64_t(value) - 1; }

// Write has already put out the operands, so most cases add just a tag. LOC, PRM, SFB and SFE also
// write operands of their own, which is why ClearOperandEmitFlags must run before the walk.
void TreeWriter::Operator(AeExprOperator& node) {
  const char* where = "AoKobin::DumpKobinOperator";
  auto code = std::to_string(node.code);
  if (node.code < kOpFirst || node.code > kOpLast) StopAt(where, "Operator " + code + " not implemented", node.range);
  bool unary = node.IsUnary();
  // Negation and unary plus have their own codes, so an add or subtract node with a single operand
  // is malformed.
  auto binaryOnly = [&] {
    if (unary) StopAt(where, "Operator " + code + " is binary", node.range);
  };
  auto unaryOnly = [&] {
    if (!unary) StopAt(where, "Operator " + code + " is unary", node.range);
  };
  switch (node.code) {
    case kOpMul: return Tags({101});
    case kOpDiv: return Tags({102});
    case kOpMod: return Tags({103});
    case kOpAdd: binaryOnly(); return Tags({99});
    case kOpSub: binaryOnly(); return Tags({100});
    case kOpBinOr: return Tags({105});
    case kOpBinXor: return Tags({106});
    case kOpBinAnd: return Tags({104});
    case kOpBinNot: return Tags({140});
    case kOpOr: return Tags({143});
    case kOpXor: return Tags({144});
    case kOpAnd: return Tags({142});
    case kOpNot: return Tags({108});
    case kOpEq: return Tags({138});
    case kOpNe: return Tags({139});
    case kOpLt: return Tags({134});
    case kOpLe: return Tags({136});
    case kOpGt: return Tags({130});
    case kOpGe: return Tags({132});
    case kOpUgt: return Tags({131});
    case kOpUlt: return Tags({135});
    case kOpShl: return Tags({171});
    // The linker's shift right is logical: the sign bits are put back by hand.
    case kOpShr:
      // Each U32 belongs to the 97 or 113 before it; the other tags have no operand. One shift
      // takes 16 tags and four operands of 4 bytes, 32 bytes in all.
      return Tags({112, 97, U32(32), 111, 100, 97, U32(1), 111, 171, 97, U32(1), 100, 111, 113, U32(2), 111, 170,
                   104, 111, 156});
    case kOpCond:
    case kOpReserved: return Tags({146});
    case kOpFunc: FatalGeneralError("Operator OpFunc is illegal");
    // The operand of tag 153 counts from 0, so BYTE1 has 0 and BYTE4 has 3.
    case kOpByte1: return Tags({153, U32(0)});
    case kOpByte2: return Tags({153, U32(1)});
    case kOpByte3: return Tags({153, U32(2)});
    case kOpByte4: return Tags({153, U32(3)});
    case kOpDate: return Tags({169});
    case kOpHwrd: return Tags({155});
    case kOpLwrd: return Tags({154});
    case kOpLoc:
    case kOpPrm: return Location(node);
    case kOpSfb:
    case kOpSfe:
      // The segment operand is written here as an index with offset 0, then added to the operand
      // written before it. If the left node still had its emit flag, a segment name would reach
      // Constant, which stops on strings.
      OgKobinPutU8(node.code == kOpSfb ? kSegmentBegin : kSegmentEnd, buffer_);
      OgKobinPutSized(uint32_t(SegmentIndexOf(NamedSegment(node.left))), leb_, buffer_);
      return Tags({U32(0), kAdd});
    case kOpNeg: unaryOnly(); return Tags({107});
    // Unary plus leaves its operand unchanged, so no tag is needed.
    case kOpPlus: unaryOnly(); return;
  }
  // A code inside the range but without a case ends here, so a new operator needs a case above.
  StopAt(where, "Operator " + code + " not implemented", node.range);
}

// LOC and PRM: the symbol's segment, the constant offset and the segment of the location.
void TreeWriter::Location(AeExprOperator& node) {
  AcCore& core = AcCore::Instance();
  int64_t offset = 0;
  if (node.right) {
    // The temporary expression wraps a subtree that the node still holds, hence the added
    // reference.
    AddRefTree(node.right);
    AeExpression last = AeExpression::FromTree(node.right, node.right->range);
    // An offset that does not validate as absolute is written as 0.
    if (last.Validate(AeExpression::kAbsolute, core.OutputPass() == 2, false)) offset = last.Value();
  }
  OgKobinPutU8(kLocation, buffer_);
  AeExprSymbol* symbol = node.left ? node.left->AsSymbol() : nullptr;
  SymbolRecord* record = symbol ? symbol->entry : nullptr;
  if (record && core.SymbolTable()) core.SymbolTable()->UpdateInfo(symbol->name, *record, symbol->range);
  // As030 waits for output pass 2, so that earlier passes do not repeat it. The record is written
  // even after the message.
  if (record && core.OutputPass() == 2 && !record->function) AsReportError(30, symbol->range, symbol->name);
  // The fixed part is tag, segment (2 bytes), offset (4) and LOC/PRM flag (2), so the sized index
  // starts at byte 9, where KobinToText looks for it.
  OgKobinPutU16(record ? uint16_t(record->outputSegment) : 0, buffer_);
  OgKobinPutU32(uint32_t(offset), buffer_);
  OgKobinPutU16(node.code == kOpPrm ? 1 : 0, buffer_);
  OgKobinPutSized(uint32_t(SegmentIndexOf(NamedSegment(node.middle))), leb_, buffer_);
}

// The work tree takes precedence over the original one. The result can be null, which the tree
// functions here accept.
AeExprNode* Root(const AeExpression& expression) { return expression.Work() ? expression.Work() : expression.Tree(); }

bool IsAbsolute(AeExpression& expression) { return expression.Validate(AeExpression::kAbsolute, false, false); }

}  // namespace

// Changes the tree itself and does not restore it. Call it before DumpTree.
void ClearOperandEmitFlags(AeExprNode* node) {
  if (!node) return;
  if (AeExprOperator* op = node->AsOperator()) {
    if (op->code == kOpLoc || op->code == kOpPrm) {
      for (AeExprNode* operand : {node->left, node->middle, node->right})
        if (operand) operand->emit = 0;
    } else if ((op->code == kOpSfb || op->code == kOpSfe) && node->left) {
      node->left->emit = 0;
    }
  }
  ClearOperandEmitFlags(node->left);
  ClearOperandEmitFlags(node->right);
}

void DumpTree(AeExprNode* node, const AeExpression* reference, ByteVector& buffer, bool indexInLeb128) {
  TreeWriter(reference, buffer, indexInLeb128).Write(node);
}

// `bits` is the full width, handled in steps of up to 32 bits. Value() is used only after the
// expression has proved absolute; otherwise the linker computes it from the tree.
void AoKobin::DumpExpression(AeExpression& expression, int32_t bits, const AeExpression* reference,
                             ByteVector& buffer) {
  if (bits % 8)
    StopAt("AoKobin::DumpExpression",
           "Only expressions of byte-size can be dumped. Expression was " + std::to_string(bits) + " bits.",
           expression.Position());
  if (!IsAbsolute(expression)) {
    ClearOperandEmitFlags(Root(expression));
    DumpTree(Root(expression), reference, buffer, indexInLeb128_);
    for (int32_t n = bits; n > 0; n -= 32) OgKobinPutU8(n == 8 ? kStore8 : n == 16 ? kStore16 : n == 24 ? kStore24 : kStore32, buffer);
    return;
  }
  bool littleEndian = LittleEndian();
  AeInteger v = expression.Value();
  // Here 48 bits become a 32-bit and then a 16-bit literal. For 0x112233445566, little endian
  // writes 0x33445566 and then 0x1122; big endian writes 0x11223344 and then 0x5566.
  for (int32_t n = bits; n > 0; n -= 32) {
    if (n == 8) {
      OgKobinPutU8(kLiteral8, buffer);
      OgKobinPutU8(uint32_t(v.Bits() & 0xFF), buffer);
    } else if (n == 16) {
      OgKobinPutU8(kLiteral16, buffer);
      OgKobinPutTarget16(uint32_t(v.Bits() & 0xFFFF), littleEndian, buffer);
    } else if (n == 24) {
      OgKobinPutU8(kLiteral24, buffer);
      OgKobinPutTarget24(uint32_t(v.Bits() & 0xFFFFFF), littleEndian, buffer);
      // The 24-bit literal is padded to four bytes, and KobinToText skips the extra one.
      OgKobinPutU8(0, buffer);
    } else {
      uint32_t chunk;
      if (littleEndian) {
        chunk = uint32_t(v.Bits());
        v = v >> 32;
      } else {
        chunk = uint32_t((v >> (n - 32)).Bits());
        // Removes the part just written. The mask is skipped from 64 remaining bits upward,
        // because shifting a 64-bit one that far is undefined in C++.
        if (n - 32 < 64) v = v & AeInteger(int64_t((uint64_t(1) << (n - 32)) - 1));
      }
      OgKobinPutU8(kLiteral32, buffer);
      OgKobinPutTarget32(chunk, littleEndian, buffer);
    }
  }
}

void AoKobin::DumpRequire(AeExpression& expression, ByteVector& buffer) {
  // A condition already settled at assembly time leaves nothing for the linker to check, so the
  // buffer stays untouched.
  if (IsAbsolute(expression) && expression.IsSolvedConstant()) return;
  AeExprNode* root = Root(expression);
  ClearOperandEmitFlags(root);
  AeExprConstant* constant = root ? root->AsConstant() : nullptr;
  // A label on an instruction is written as its segment with offset 0; its own value does not
  // enter the record.
  if (constant && constant->isLabel && constant->instruction) {
    OgKobinPutU8(kRelocatable, buffer);
    OgKobinPutSized(uint32_t(SegmentIndexOf(constant->segment)), indexInLeb128_, buffer);
    OgKobinPutU32(0, buffer);
  } else {
    DumpTree(root, nullptr, buffer, indexInLeb128_);
  }
  OgKobinPutU8(kCheck, buffer);
}

void AoKobin::DumpLimit(const std::string& text, AeExpression& lower, AeExpression& upper,
                       const AeExpression* reference, ByteVector& buffer) {
  OgKobinPutU8(kLimitName, buffer);
  // The length has to fit in one byte, hence the cut at 255. With names omitted the record is
  // still written, just with an empty name.
  OgKobinPutString8(AcCore::Instance().Settings().omitLimitNames ? std::string() : text.substr(0, 255), buffer);
  // Two constant bounds fit in one 9-byte record, lower first. Otherwise both trees are written,
  // upper first, so the lower bound is the latest value when kLimitCheck comes.
  if (IsAbsolute(lower) && IsAbsolute(upper)) {
    OgKobinPutU8(kRange, buffer);
    OgKobinPutU32(uint32_t(lower.Value()), buffer);
    OgKobinPutU32(uint32_t(upper.Value()), buffer);
  } else {
    for (AeExpression* bound : {&upper, &lower}) {
      ClearOperandEmitFlags(Root(*bound));
      DumpTree(Root(*bound), reference, buffer, indexInLeb128_);
    }
    OgKobinPutU8(kLimitCheck, buffer);
  }
  OgKobinPutU8(kLimitName, buffer);
  OgKobinPutString8("", buffer);
}

void AoKobin::DumpOrg(AeExpression& expression, int32_t segment, ByteVector& buffer) {
  AcCore& core = AcCore::Instance();
  OgKobinPutU8(kOrg, buffer);
  OgKobinPutSized(uint32_t(SegmentIndexOf(segment)), indexInLeb128_, buffer);
  // The value is read without validation, so the caller must pass an expression that is already
  // resolved.
  AeInteger value = expression.Value();
  // The record holds a distance from the segment start: an ORG to 0x1100 in a segment starting at
  // 0x1000 writes 0x100.
  if (const AeExpression* start = core.SegmentHandler().StartExpression(segment)) value -= start->Value();
  OgKobinPutU32(uint32_t(value.Bits()), buffer);
}

void AoKobin::DumpExpressionLimit(AeExpression& expression, ByteVector& buffer) {
  AeExprNode* root = Root(expression);
  AeLimit* limit = root ? root->Limit() : nullptr;
  // Nothing is written unless the root itself has an unchecked limit and this is output pass 2,
  // the same condition under which Write emits limits.
  if (!limit || limit->Checked() || AcCore::Instance().OutputPass() != 2) return;
  ClearOperandEmitFlags(root);
  // The walk writes the value and then the root's limit. No store tag follows, so the expression
  // adds no bytes to the code.
  DumpTree(root, nullptr, buffer, indexInLeb128_);
  OgKobinPutU8(kCheck, buffer);
}

void AoKobin::CodeText(const ByteVector& buffer, std::string& text, const DiSourceRange& range) {
  // The index format must be the one used for writing, or the walk would lose its place after the
  // first index.
  KobinToText(text, buffer.Size(), buffer.Data(), range, indexInLeb128_);
}
