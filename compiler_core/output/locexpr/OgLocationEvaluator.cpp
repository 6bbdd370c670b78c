// Evaluating a location expression against a target state, and reporting the pieces of the
// value it locates. Arithmetic is on wrapping 64-bit values; a node shared by several parents
// is evaluated once.
#include <map>

#include "compiler_core/output/locexpr/OgLocationContext.h"
#include "compiler_core/output/locexpr/OgLocationExprCode.h"
#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "compiler_core/output/locexpr/ShiftRightArithmetic64.h"
#include "compiler_core/util/FatalGeneralError.h"

class OgLocationExpr::Evaluator : public OgLocationExprVisitor {
 public:
  explicit Evaluator(OgLocationEvalContext& context) : context_(context) {}

  std::uint64_t Value(const OgLocationExprRef& expression) {
    if (const auto known = values_.find(expression.Get()); known != values_.end()) return known->second;
    expression.Accept(*this);
    values_.emplace(expression.Get(), result_);
    return result_;
  }

  void Visit(const OgLocationCode* node) override { result_ = OgLocationExprCode::Evaluate(node->Data(), context_); }
  void Visit(const OgLocationLoad* node) override {
    const std::uint64_t address = Value(node->Address()) & 0xFFFFFFFF;
    result_ = context_.Load(address, node->Size(), node->SegmentType());
  }
  void Visit(const OgLocationTrinaryOp* node) override {
    if (node->Operator() != kIf)
      FatalGeneralErrorF("OgLocationExpr::Evaluator: Unknown trinary operator - %d", node->Operator());
    result_ = Value(node->First()) != 0 ? Value(node->Second()) : Value(node->Third());
  }
  void Visit(const OgLocationBinaryOp* node) override;
  void Visit(const OgLocationUnaryOp* node) override;
  void Visit(const OgLocationFrameAddress* node) override { result_ = context_.FrameAddress(node->Frame()); }
  void Visit(const OgLocationLiteral* node) override { result_ = node->Value(); }
  void Visit(const OgLocationRegister* node) override { result_ = context_.RegisterValue(node->Resource()); }

 private:
  OgLocationEvalContext& context_;
  std::map<const OgLocationExpr*, std::uint64_t> values_;
  std::uint64_t result_ = 0;
};

void OgLocationExpr::Evaluator::Visit(const OgLocationUnaryOp* node) {
  const std::uint64_t x = Value(node->Operand());
  switch (node->Operator()) {
    case kNegate: result_ = 0 - x; break;
    case kComplement: result_ = ~x; break;
    case kLogicalNot: result_ = x == 0 ? 1 : 0; break;
    case kAbs: result_ = static_cast<std::int64_t>(x) < 0 ? 0 - x : x; break;
    default: FatalGeneralErrorF("OgLocationExpr::Evaluator: Unknown unary operator - %d", node->Operator());
  }
}

void OgLocationExpr::Evaluator::Visit(const OgLocationBinaryOp* node) {
  const std::uint64_t l = Value(node->Left());
  const std::uint64_t r = Value(node->Right());
  switch (node->Operator()) {
    case kAdd: result_ = l + r; break;
    case kSub: result_ = l - r; break;
    case kMul: result_ = l * r; break;
    case kDiv:
    case kMod:
      if (r == 0) throw OgLocationRuntimeError("OgLocationExpr::Evaluator: Division by zero");
      result_ = node->Operator() == kDiv ? l / r : l % r;
      break;
    case kXor: result_ = l ^ r; break;
    case kAnd: result_ = l & r; break;
    case kOr: result_ = l | r; break;
    case kLShift: result_ = r >= 64 ? 0 : l << r; break;
    case kRShiftL: result_ = r >= 64 ? 0 : l >> r; break;
    case kRShiftA: result_ = static_cast<std::uint64_t>(ShiftRightArithmetic64(static_cast<std::int64_t>(l), r)); break;
    case kEq: result_ = l == r; break;
    case kNe: result_ = l != r; break;
    case kLt: result_ = l < r; break;
    case kLe: result_ = l <= r; break;
    case kGt: result_ = l > r; break;
    case kGe: result_ = l >= r; break;
    default: FatalGeneralErrorF("OgLocationExpr::Evaluator: Unknown binary operator - %d", node->Operator());
  }
}

std::uint64_t OgLocationExpr::Evaluate(OgLocationEvalContext& context) const {
  return Evaluator(context).Value(OgLocationExprRef(this));
}

// The top node decides: a register or a frame is the place itself, location code reports its
// own pieces, anything else computes the address of the value.
class OgLocationExpr::VisitLocationsVisitor : public OgLocationExprVisitor {
 public:
  VisitLocationsVisitor(OgLocationEvalContext& context, OgLocationPieceSink& sink, std::uint64_t byteSize,
                        std::int32_t segmentType)
      : context_(context), sink_(sink), byteSize_(byteSize), segmentType_(segmentType) {}

  void Visit(const OgLocationCode* node) override {
    OgLocationExprCode::VisitLocations(node->Data(), context_, sink_, byteSize_, segmentType_);
  }
  void Visit(const OgLocationLoad* node) override { AtComputedAddress(node); }
  void Visit(const OgLocationTrinaryOp* node) override { AtComputedAddress(node); }
  void Visit(const OgLocationBinaryOp* node) override { AtComputedAddress(node); }
  void Visit(const OgLocationUnaryOp* node) override { AtComputedAddress(node); }
  void Visit(const OgLocationFrameAddress* node) override {
    sink_.MemoryPiece(context_.FrameAddress(node->Frame()), node->Frame().SegmentType(), byteSize_ * 8, 0);
  }
  void Visit(const OgLocationLiteral* node) override { AtComputedAddress(node); }
  void Visit(const OgLocationRegister* node) override {
    sink_.ResourcePiece(node->Resource(), node->Resource().BitSize(), 0);
  }

 private:
  void AtComputedAddress(const OgLocationExpr* node) {
    sink_.MemoryPiece(node->Evaluate(context_), segmentType_, byteSize_ * 8, 0);
  }

  OgLocationEvalContext& context_;
  OgLocationPieceSink& sink_;
  std::uint64_t byteSize_;
  std::int32_t segmentType_;
};

void OgLocationExpr::VisitLocations(OgLocationEvalContext& context, OgLocationPieceSink& sink, std::uint64_t byteSize,
                                    std::int32_t segmentType) const {
  VisitLocationsVisitor visitor(context, sink, byteSize, segmentType);
  Accept(visitor);
}
