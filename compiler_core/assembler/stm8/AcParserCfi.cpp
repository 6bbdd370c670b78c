// The assembler's parser: call frame information lines. Each directive becomes one or more
// calls to the builders, then the line's own call, which gives it its list item.
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/stm8/AcParser.h"

#include <iterator>

namespace {

using Kind = AcCfiCall::Kind;
using Node = ApCfiExprNode;

int32_t UnaryOperator(int32_t token) {
  switch (token) {
    case T_CFI_UMINUS: return 1;
    case T_CFI_COMPLEMENT: return 2;
    case T_NOT: return 3;
    default: return 0;
  }
}

int32_t BinaryOperator(int32_t token) {
  static const int32_t kOperators[] = {T_CFI_ADD,    T_CFI_SUB,     T_CFI_MUL,     T_CFI_DIV, T_MOD, T_XOR,
                                       T_AND,        T_OR,          T_CFI_LSHIFT,  T_CFI_RSHIFTL,
                                       T_CFI_RSHIFTA, T_EQ,         T_NE,          T_LT,      T_LE,  T_GT, T_GE};
  for (int32_t i = 0; i < int32_t(std::size(kOperators)); ++i)
    if (kOperators[i] == token) return i + 1;
  return 0;
}

// The segment types of the segment directives; REGISTER and an unknown name are CFI's own.
int32_t SegmentKind(int32_t token) {
  static const int32_t kKinds[] = {T_CFI_UNTYPED,  T_CFI_CODE,      T_CFI_CONST,     T_CFI_DATA,     T_CFI_NEARCODE,
                                   T_CFI_NEARCONST, T_CFI_NEARDATA, T_CFI_FARCODE,   T_CFI_FARCONST, T_CFI_FARDATA,
                                   T_CFI_HUGECODE, T_CFI_HUGECONST, T_CFI_HUGEDATA,  T_CFI_XDATA,    T_CFI_IDATA,
                                   T_CFI_BIT,      T_CFI_REGISTER};
  for (int32_t i = 0; i < int32_t(std::size(kKinds)); ++i)
    if (kKinds[i] == token) return i;
  return -1;
}

// The directives of a data block and of a common block that name no resource.
Kind BlockDirective(int32_t token) {
  switch (token) {
    case T_CFI_FUNCTION: return Kind::kFunction;
    case T_CFI_NOFUNCTION: return Kind::kNofunction;
    case T_CFI_PICKER: return Kind::kPicker;
    case T_CFI_CONDITIONAL: return Kind::kConditional;
    case T_CFI_FUNCALL: case T_CFI_INDIRECTCALL: return Kind::kFunCall;
    case T_CFI_NOCALLS: return Kind::kNoCalls;
    case T_CFI_VALID: case T_CFI_INVALID: return Kind::kValid;
    case T_CFI_REMEMBERSTATE: case T_CFI_RESTORESTATE: return Kind::kState;
    case T_CFI_CODEALIGN: return Kind::kCodeAlign;
    case T_CFI_DATAALIGN: return Kind::kDataAlign;
    case T_CFI_RETURNADDRESS: return Kind::kReturnAddress;
    case T_CFI_NOABI: return Kind::kNoAbi;
    case T_CFI_INITIALROW: return Kind::kInitialRow;
    default: return Kind::kLine;
  }
}

bool IsCommonDirective(Kind kind) { return kind >= Kind::kCodeAlign && kind <= Kind::kInitialRow; }

AcCfiCall Names(std::vector<std::string> names, std::vector<int64_t> numbers = {}) {
  AcCfiCall call;
  call.names = std::move(names);
  call.numbers = std::move(numbers);
  return call;
}

}  // namespace

bool AcParser::CfiApply(Kind kind, const DiSourceRange& start, AcCfiCall call) {
  call.kind = kind;
  call.range = start;
  ExtendRange(call.range, taken_);
  AcCfiBuilders& builders = AcCfiBuilders::Current();
  builders.SetRange(call.range);
  return builders.Apply(call);
}

void AcParser::CfiArguments(const Token& word) {
  AcCfiBuilders& builders = AcCfiBuilders::Current();
  const DiSourceRange start = Peek().range;
  switch (Peek().code) {
    case T_CFI_STARTNAMES: {
      Take();
      std::string name = CfiName();
      if (Accept(T_CFI_EXTENDS))
        CfiApply(Kind::kStartExtension, start, Names({name, CfiName()}));
      else
        CfiApply(Kind::kStartNames, start, Names({name}));
      break;
    }
    case T_CFI_ENDNAMES:
      Take();
      CfiApply(Kind::kEndNames, start, Names({CfiName()}));
      break;
    case T_CFI_STARTCOMMON: {
      Take();
      std::string name = CfiName();
      std::optional<std::string> base;
      if (Accept(T_CFI_EXTENDS)) base = CfiName();
      Expect(T_CFI_USING);
      std::vector<std::string> names{name, CfiName()};
      if (base) names.push_back(*base);
      AcCfiCall call = Names(std::move(names));
      call.block = AcCfiBlock::kCommon;
      if (CfiApply(base ? Kind::kStartCommonExtends : Kind::kStartCommon, start, std::move(call)))
        builders.open = AcCfiBlock::kCommon;
      break;
    }
    case T_CFI_STARTBLOCK: {
      Take();
      std::string name = CfiName();
      Expect(T_CFI_USING);
      AcCfiCall call = Names({name, CfiName()});
      call.block = AcCfiBlock::kData;
      // The builders check the block against the segment part of its first word.
      if (CfiApply(Kind::kStartData, start, std::move(call))) builders.open = AcCfiBlock::kData;
      break;
    }
    case T_CFI_ENDCOMMON:
    case T_CFI_ENDBLOCK: {
      const bool common = Take().code == T_CFI_ENDCOMMON;
      AcCfiCall call = Names({CfiName()});
      call.block = common ? AcCfiBlock::kCommon : AcCfiBlock::kData;
      CfiApply(common ? Kind::kEndCommon : Kind::kEndData, start, std::move(call));
      builders.open = AcCfiBlock::kNone;
      break;
    }
    case T_CFI_STACKFRAME:
      Take();
      CfiList([this] {
        DiSourceRange at = Peek().range;
        std::string name = CfiName();
        std::string frame = CfiName();
        CfiApply(Kind::kStackFrame, at, Names({name, frame}, {CfiSegmentKind()}));
      });
      break;
    case T_CFI_STATICOVERLAYFRAME:
      Take();
      CfiList([this] {
        DiSourceRange at = Peek().range;
        std::string name = CfiName();
        CfiApply(Kind::kStaticOverlayFrame, at, Names({name, CfiName()}));
      });
      break;
    case T_CFI_BASEADDRESS:
      Take();
      CfiList([this] {
        DiSourceRange at = Peek().range;
        std::string name = CfiName();
        CfiApply(Kind::kBaseAddress, at, Names({name}, {CfiSegmentKind()}));
      });
      break;
    case T_CFI_RESOURCE:
      Take();
      CfiResources(Kind::kResource);
      break;
    case T_CFI_VIRTUALRESOURCE:
      Take();
      CfiResources(Kind::kVirtualResource);
      break;
    case T_CFI_FRAMECELL:
      Take();
      CfiList([this] {
        DiSourceRange at = Peek().range;
        std::string name = CfiName();
        std::string frame = CfiName();
        Expect('(');
        int64_t offset = int32_t(CfiSignedConstant());
        Expect(')');
        Expect(':');
        int64_t bits = int32_t(CfiInteger());
        CfiApply(Kind::kFrameCell, at, Names({name, frame}, {offset, bits}));
      });
      break;
    case T_CFI_RESOURCEPARTS: {
      Take();
      std::string name = CfiName();
      std::vector<std::string> names = CfiNames();
      names.insert(names.begin(), name);
      CfiApply(Kind::kResourceParts, start, Names(std::move(names)));
      break;
    }
    default: {
      std::optional<std::string> thread;
      if (Accept('(')) {
        thread = CfiName();
        Expect(')');
      }
      Kind kind = BlockDirective(Peek().code);
      if (kind == Kind::kLine) {
        CfiRow(std::move(thread), start);
        break;
      }
      int32_t code = Take().code;
      AcCfiCall call;
      call.thread = std::move(thread);
      call.block = IsCommonDirective(kind) ? AcCfiBlock::kCommon : AcCfiBlock::kData;
      switch (code) {
        case T_CFI_FUNCTION: case T_CFI_FUNCALL: call.names = {CfiName()}; break;
        case T_CFI_INDIRECTCALL: call.names = {std::string()}; break;
        case T_CFI_CONDITIONAL: call.names = CfiNames(); break;
        case T_CFI_VALID: case T_CFI_RESTORESTATE: call.numbers = {1}; break;
        case T_CFI_INVALID: case T_CFI_REMEMBERSTATE: call.numbers = {0}; break;
        case T_CFI_CODEALIGN: case T_CFI_DATAALIGN: call.numbers = {CfiConstant()}; break;
        case T_CFI_RETURNADDRESS: {
          call.names = {CfiName()};
          call.numbers = {CfiSegmentKind()};
          break;
        }
        default: break;
      }
      CfiApply(kind, start, std::move(call));
      break;
    }
  }
  if (Peek().code != T_EOL && Peek().code != T_COMMENT) SyntaxError();
  CfiApply(Kind::kLine, word.range);
}

void AcParser::CfiRow(std::optional<std::string> thread, const DiSourceRange& start) {
  AcCfiBuilders& builders = AcCfiBuilders::Current();
  const AcCfiBlock open = builders.open;
  std::string resource = CfiName();
  AcCfiCall row = Names({resource});
  row.thread = std::move(thread);
  row.block = open;
  CfiApply(Kind::kStartRow, start, std::move(row));

  const DiSourceRange ruleStart = Peek().range;
  AcCfiCall rule = Names({resource});
  rule.block = open;
  Kind kind;
  switch (Peek().code) {
    case T_CFI_UNDEFINED: Take(); kind = Kind::kUndefined; break;
    case T_CFI_SAMEVALUE: Take(); kind = Kind::kSamevalue; break;
    case T_CFI_CONCAT: Take(); kind = Kind::kConcat; break;
    case T_CFI_USED:
    case T_CFI_NOTUSED:
      rule.numbers = {Take().code == T_CFI_USED};
      rule.block = AcCfiBlock::kCommon;
      kind = Kind::kUsage;
      break;
    case T_IDENT: {
      rule.names.push_back(Take().value.text);
      int32_t sign = Peek().code == '-' ? -1 : 1;
      if (Peek().code == '+' || Peek().code == ',' || Peek().code == '-') {
        Take();
        rule.numbers = {sign * CfiConstant()};
        kind = Kind::kOffset;
      } else {
        kind = Kind::kCopy;
      }
      break;
    }
    default:
      // FRAME(frame, offset) is an offset rule; with a second value it is an expression.
      if (Peek().code == T_CFI_FRAME) {
        Take();
        Expect('(');
        rule.names.push_back(CfiName());
        Expect(',');
        int64_t first = CfiConstant();
        if (Accept(')')) {
          rule.numbers = {first};
          kind = Kind::kOffset;
          break;
        }
        Expect(',');
        auto frame = std::make_unique<Node>();
        frame->kind = Node::Kind::kFrame;
        frame->name = rule.names.back();
        frame->values[0] = first;
        frame->values[1] = CfiConstant();
        Expect(')');
        frame->range = ruleStart;
        ExtendRange(frame->range, taken_);
        rule.names.pop_back();
        rule.expression = std::move(frame);
      } else {
        rule.expression = CfiPrimary();
      }
      kind = Kind::kAssign;
      break;
  }
  if (kind == Kind::kUsage || open != AcCfiBlock::kNone) {
    CfiApply(kind, start, std::move(rule));
  } else {
    DiSourceRange at = start;
    ExtendRange(at, taken_);
    builders.SetRange(at);
    builders.Error("No common or data block open for this directive");
  }
  AcCfiCall end;
  end.block = open;
  CfiApply(Kind::kEndRow, taken_, std::move(end));
}

void AcParser::CfiResources(Kind kind) {
  CfiList([this, kind] {
    AcCfiBuilders& builders = AcCfiBuilders::Current();
    DiSourceRange at = Peek().range;
    const char* fault = "Expected 'name : bitsize'";
    if (Peek().code == T_IDENT) {
      std::string name = Take().value.text;
      if (Accept(':')) {
        if (Peek().code == T_INT) {
          CfiApply(kind, at, Names({name}, {int32_t(CfiInteger())}));
          return;
        }
        fault = "Expected an integer larger than zero";
        at = Peek().range;
      } else {
        at = Peek().range;
      }
    }
    // The rest of the element is skipped, and the list goes on after it.
    while (Peek().code != ',' && Peek().code != T_EOL && Peek().code != T_COMMENT && Peek().code != 0) Take();
    builders.SetRange(at);
    builders.Error(fault);
  });
}

template <typename Element>
void AcParser::CfiList(Element element) {
  do element();
  while (Accept(','));
}

std::unique_ptr<ApCfiExprNode> AcParser::CfiExpression() {
  if (Peek().code != T_IDENT) return CfiPrimary();
  Token name = Take();
  auto node = std::make_unique<Node>();
  node->kind = Node::Kind::kIdentifier;
  node->name = name.value.text;
  node->range = name.range;
  return node;
}

std::unique_ptr<ApCfiExprNode> AcParser::CfiPrimary() {
  const Token& next = Peek();
  Nesting level(nesting_, next.range);
  auto node = std::make_unique<Node>();
  node->range = next.range;
  const int32_t code = next.code;
  auto operands = [&](int count) {
    Expect('(');
    for (int i = 0; i < count; ++i) {
      if (i) Expect(',');
      node->operands.push_back(CfiExpression());
    }
    Expect(')');
  };
  if (code == '-' || code == '+' || code == T_INT) {
    node->values[0] = CfiSignedConstant();
  } else if (int32_t op = UnaryOperator(code)) {
    Take();
    node->kind = Node::Kind::kUnary;
    node->op = op;
    operands(1);
  } else if (int32_t op = BinaryOperator(code)) {
    Take();
    node->kind = Node::Kind::kBinary;
    node->op = op;
    operands(2);
  } else if (code == T_CFI_IF) {
    Take();
    node->kind = Node::Kind::kTrinary;
    node->op = 1;
    operands(3);
  } else if (code == T_CFI_FRAME) {
    Take();
    node->kind = Node::Kind::kFrame;
    Expect('(');
    node->name = CfiName();
    Expect(',');
    node->values[0] = CfiConstant();
    Expect(',');
    node->values[1] = CfiConstant();
    Expect(')');
  } else if (code == T_CFI_LITERAL) {
    Take();
    node->kind = Node::Kind::kLiteral;
    Expect('(');
    node->values[0] = CfiConstant();
    Expect(')');
  } else if (code == T_CFI_LOAD) {
    Take();
    node->kind = Node::Kind::kLoad;
    Expect('(');
    node->values[0] = CfiConstant();
    Expect(',');
    node->op = CfiSegmentKind();
    Expect(',');
    node->operands.push_back(CfiExpression());
    Expect(')');
  } else {
    SyntaxError();
  }
  ExtendRange(node->range, taken_);
  return node;
}

std::vector<std::string> AcParser::CfiNames() {
  std::vector<std::string> names;
  do names.push_back(CfiName());
  while (Accept(','));
  return names;
}

std::string AcParser::CfiName() {
  if (Peek().code != T_IDENT) SyntaxError();
  return Take().value.text;
}

int64_t AcParser::CfiInteger() {
  if (Peek().code != T_INT) SyntaxError();
  return Take().value.integer.Value();
}

int64_t AcParser::CfiSignedConstant() {
  if (Accept('-')) return -CfiInteger();
  Accept('+');
  return CfiInteger();
}

int32_t AcParser::CfiSegmentKind() {
  if (Peek().code == T_IDENT) {
    Take();
    return 0;
  }
  int32_t kind = SegmentKind(Peek().code);
  if (kind < 0) SyntaxError();
  Take();
  return kind;
}

int64_t AcParser::CfiConstant() {
  ApExprValue value = Expression();
  AeExpression expression;
  ApAction::MakeExpression(value, value.node->location) >> expression;
  if (!expression.Validate(AeExpression::kNoForward | AeExpression::kSolved | AeExpression::kAbsolute, true, false)) return 0;
  return expression.Value();
}
