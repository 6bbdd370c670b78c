// The text printers of location expressions: the infix text form and the function-call form
// of the assembler's call-frame directives.
#include "compiler_core/output/locexpr/OgLocationExpr.h"

#include "compiler_core/output/locexpr/OgLocationExprCode.h"
#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"

namespace {

struct BinarySymbol {
  const char* symbol;
  int precedence;
};

// Indexed by the binary operator code; the arithmetic right shift has a form of its own.
constexpr BinarySymbol kBinarySymbols[] = {
    {nullptr, 0}, {"+", 11}, {"-", 11}, {"*", 12}, {"/", 12}, {"%", 12}, {"^", 6}, {"&", 7}, {"|", 5},
    {"<<", 10},   {">>", 10}, {nullptr, 0}, {"==", 8}, {"!=", 8}, {"<", 9}, {"<=", 9}, {">", 9}, {">=", 9}};
constexpr const char* kUnarySymbols[] = {nullptr, "-", "~", "!", "abs"};
constexpr int kUnaryOperandPrecedence = 13;
constexpr int kConditionalPrecedence = 3;

constexpr const char* kUnaryNames[] = {nullptr, "uminus", "complement", "not", "abs"};
constexpr const char* kBinaryNames[] = {nullptr, "add", "sub", "mul", "div", "mod", "xor", "and", "or",
                                        "lshift", "rshiftl", "rshifta", "eq", "neq", "lt", "le", "gt", "ge"};

template <std::size_t N>
const char* Lookup(const char* const (&table)[N], std::int32_t code) {
  return code > 0 && code < static_cast<std::int32_t>(N) ? table[code] : nullptr;
}

void PrintLiteralDecimal(std::ostream& out, const OgLocationLiteral& literal) {
  if (literal.IsSigned()) {
    out << static_cast<std::int64_t>(literal.Value());
  } else {
    out << literal.Value();
  }
}

}  // namespace

// One node of the text form, printed in the context of a precedence.
class OgLocationExpr::Printer::Sub : public OgLocationExprVisitor {
 public:
  Sub(Printer& printer, int contextPrecedence) : printer_(printer), context_(contextPrecedence) {}

  void Visit(const OgLocationCode* node) override {
    Out() << "Code(";
    OgLocationExprCode::Dump(Out(), node->Data());
    Out() << ")";
  }
  void Visit(const OgLocationLoad* node) override {
    Out() << "Load(";
    printer_.Print(node->Address(), 1);
    Out() << ", " << +node->Size() << ", ";
    OgSegmentConstants::PrintAsmName(Out(), node->SegmentType());
    Out() << ")";
  }
  void Visit(const OgLocationTrinaryOp* node) override {
    if (node->Operator() != kIf) FatalGeneralError("Unknown kIf (1)");
    const bool parenthesised = context_ >= kConditionalPrecedence;
    if (parenthesised) Out() << "(";
    printer_.Print(node->First(), kConditionalPrecedence);
    Out() << " ? ";
    printer_.Print(node->Second(), kConditionalPrecedence);
    Out() << " : ";
    printer_.Print(node->Third(), kConditionalPrecedence);
    if (parenthesised) Out() << ")";
  }
  void Visit(const OgLocationBinaryOp* node) override {
    if (node->Operator() == kRShiftA) {
      Out() << "Shra(";
      printer_.Print(node->Left(), 1);
      Out() << ", ";
      printer_.Print(node->Right(), 1);
      Out() << ")";
      return;
    }
    const std::int32_t op = node->Operator();
    if (op <= 0 || op >= static_cast<std::int32_t>(std::size(kBinarySymbols)) || !kBinarySymbols[op].symbol)
      FatalGeneralError("Unknown operator (2)");
    const BinarySymbol& symbol = kBinarySymbols[op];
    const bool parenthesised = symbol.precedence < context_;
    if (parenthesised) Out() << "(";
    printer_.Print(node->Left(), symbol.precedence);
    Out() << " " << symbol.symbol << " ";
    printer_.Print(node->Right(), symbol.precedence + 1);
    if (parenthesised) Out() << ")";
  }
  void Visit(const OgLocationUnaryOp* node) override {
    const char* symbol = Lookup(kUnarySymbols, node->Operator());
    if (!symbol) FatalGeneralError("Unknown operator (1)");
    const bool parenthesised = context_ > kUnaryOperandPrecedence;
    Out() << symbol << (parenthesised ? "(" : "");
    printer_.Print(node->Operand(), kUnaryOperandPrecedence);
    if (parenthesised) Out() << ")";
  }
  void Visit(const OgLocationFrameAddress* node) override { Out() << node->Frame().Name(); }
  void Visit(const OgLocationLiteral* node) override { PrintLiteralDecimal(Out(), *node); }
  void Visit(const OgLocationRegister* node) override { Out() << node->Resource().Name(); }

 private:
  std::ostream& Out() { return printer_.Stream(); }

  Printer& printer_;
  int context_;
};

void OgLocationExpr::Printer::Print(const OgLocationExprRef& node, int contextPrecedence) {
  const OgLocationExprRef held = node;
  if (numberNodes_) {
    const auto [entry, added] = numbers_.try_emplace(held.Get(), static_cast<int>(numbers_.size()));
    stream_ << entry->second << "#";
    if (!added) return;
    contextPrecedence = kNumberedPrecedence;
  }
  Sub sub(*this, contextPrecedence);
  held.Accept(sub);
}

void OgLocationExpr::Print(std::ostream& stream) const {
  Printer printer(stream, false);
  printer.Print(OgLocationExprRef(this), 0);
}

class OgLocationExpr::AsmPrinter : public OgLocationExprVisitor {
 public:
  AsmPrinter(std::ostream& out, const NameFilter* filter) : out_(out), filter_(filter) {}

  void Visit(const OgLocationCode*) override {
    FatalGeneralError("OgLocationExpr::AsmPrinter: Cannot output arbitrary code");
  }
  void Visit(const OgLocationLoad* node) override {
    out_ << "load(" << +node->Size() << ", " << OgSegmentConstants::AsmName(node->SegmentType()) << ", ";
    node->Address().Accept(*this);
    out_ << ")";
  }
  void Visit(const OgLocationTrinaryOp* node) override {
    if (node->Operator() != kIf)
      FatalGeneralErrorF("OgLocationExpr::AsmPrinter: Unknown trinary operator - %d", node->Operator());
    Call("if", {&node->First(), &node->Second(), &node->Third()});
  }
  void Visit(const OgLocationBinaryOp* node) override {
    const char* name = Lookup(kBinaryNames, node->Operator());
    if (!name) FatalGeneralErrorF("OgLocationExpr::AsmPrinter: Unknown binary operator - %d", node->Operator());
    Call(name, {&node->Left(), &node->Right()});
  }
  void Visit(const OgLocationUnaryOp* node) override {
    const char* name = Lookup(kUnaryNames, node->Operator());
    if (!name) FatalGeneralErrorF("OgLocationExpr::AsmPrinter: Unknown unary operator - %d", node->Operator());
    Call(name, {&node->Operand()});
  }
  void Visit(const OgLocationFrameAddress* node) override { out_ << node->Frame().Name(); }
  void Visit(const OgLocationLiteral* node) override {
    const bool negative = node->IsSigned() && static_cast<std::int64_t>(node->Value()) < 0;
    if (negative) out_ << "literal(";
    PrintLiteralDecimal(out_, *node);
    if (negative) out_ << ")";
  }
  void Visit(const OgLocationRegister* node) override {
    if (filter_) {
      filter_->WriteName(out_, node->Resource());
    } else {
      out_ << node->Resource().Name();
    }
  }

 private:
  void Call(const char* name, std::initializer_list<const OgLocationExprRef*> operands) {
    out_ << name << "(";
    const char* separator = "";
    for (const OgLocationExprRef* operand : operands) {
      out_ << separator;
      operand->Accept(*this);
      separator = ", ";
    }
    out_ << ")";
  }

  std::ostream& out_;
  const NameFilter* filter_;
};

void OgLocationExpr::PrintAsm(std::ostream& stream, const NameFilter* filter) const {
  AsmPrinter printer(stream, filter);
  Accept(printer);
}
