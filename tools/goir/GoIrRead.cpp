// Reading the IR text form back. Every line is checked before anything of it is kept, and a
// bad line leaves the caller's list untouched; nothing the text can say crashes the reader.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoPragma.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrKinds.h"
#include "tools/goir/GoIrText.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

// Parses IR text into roots in two passes over the lines. The first makes an object for each label
// line, so that jumps, switches and leaves can name labels that come later; the second builds the
// roots in order in the reader's own list. Words cuts a line into tokens, Root and Expr descend
// through them, and Make turns a parsed kind, type, fields and operands into a node. A broken rule
// throws SyntaxError, which GoIrRead catches and turns into a message. Finish fills the caller's
// list only after all lines have passed.
struct SyntaxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& text) { throw SyntaxError(text); }

// Takes the whole word or fails: "-3" is accepted, while "12x", "+3", an empty word and a value
// beyond 64 bits are refused. The second parameter only words the message.
int64_t Number(const std::string& word, const char* what) {
  int64_t value = 0;
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || at != end) Fail(std::string("expected ") + what + ", got \"" + word + "\"");
  return value;
}

// The words of one line: "(", ")" and runs of other non-blank characters.
class Words {
public:
  // Parentheses are words by themselves even without blanks around them, so "(a b)" becomes "(",
  // "a", "b" and ")".
  explicit Words(const std::string& line) {
    std::string word;
    auto flush = [&] {
      if (!word.empty()) words_.push_back(word);
      word.clear();
    };
    for (char c : line) {
      if (c == '(' || c == ')') {
        flush();
        words_.emplace_back(1, c);
      } else if (c == ' ' || c == '\t' || c == '\r') {
        flush();
      } else {
        word += c;
      }
    }
    flush();
  }
  bool AtEnd() const { return next_ == words_.size(); }
  const std::string& Peek() const {
    // Running out of words is a syntax error here, so callers for which the line may end test
    // AtEnd first.
    if (AtEnd()) Fail("unexpected end of line");
    return words_[next_];
  }
  std::string Take() {
    const std::string& word = Peek();
    ++next_;
    return word;
  }
  void Expect(const char* word) {
    if (Take() != word) Fail(std::string("expected \"") + word + "\"");
  }

private:
  std::vector<std::string> words_;
  size_t next_ = 0;
};

using ExprPtr = std::unique_ptr<GoExprCvm>;

class Reader {
public:
  explicit Reader(GoIrUniverse& universe) : universe_(universe), maker_(universe.Maker()) {}

  // Makes the label a "label" line defines, so that jumps may name it before its line.
  void DefineLabel(const std::string& line);
  void Line(const std::string& line);
  // Hands over the roots read.
  void Finish(GoCvmList& roots);

private:
  using Fields = std::map<std::string, std::string>;
  ExprPtr Expr(Words& words);
  ExprPtr Make(int32_t kind, PaType* type, const std::string& leaf, Fields& fields, std::vector<ExprPtr>& operands);
  GoRootCvm* Root(Words& words);
  PaType* Type(const std::string& name);
  GoVar* Variable(const std::string& word, PaType* type);
  GoLabelCvm* Label(const std::string& word);

  static constexpr int kMaxDepth = 1000;
  GoIrUniverse& universe_;
  GoMakerBase& maker_;
  int depth_ = 0;
  // The serials this text has named so far. Looked up only.
  std::set<uint32_t> named_;
  GoCvmList read_;
  // Every label of the text by name; looked up only, never walked.
  std::map<std::string, GoLabelCvm*> labels_;
  // Labels not yet placed in `read_`; freed with the reader when a line fails. Looked up only.
  std::unordered_map<const GoLabelCvm*, std::unique_ptr<GoLabelCvm>> unplaced_;
};

PaType* Reader::Type(const std::string& name) {
  PaType* type = universe_.TypeNamed(name);
  if (!type) Fail("unknown type \"" + name + "\"");
  return type;
}

// Serials are made in order, so naming v3 in an empty table creates three temporaries of the given
// type and records all three as unnamed. v3 then leaves that set, while v1 and v2 wait there until
// a text names them and sets their type. The set belongs to the universe, so it carries over from
// one text to the next.
GoVar* Reader::Variable(const std::string& word, PaType* type) {
  if (word.size() < 2 || word[0] != 'v') Fail("expected a variable such as v1, got \"" + word + "\"");
  const int64_t number = Number(word.substr(1), "a variable number");
  // The upper bound also limits how many temporaries a single word can create in the loop below.
  if (number < 1 || number > 10000) Fail("variable number out of range: " + word);
  const auto serial = static_cast<uint32_t>(number);
  GoVarTab& table = universe_.Function().VarTab();
  std::set<uint32_t>& unnamed = universe_.UnnamedSerials();
  while (table.ByCreation().size() < serial) unnamed.insert(table.NewTemporary(type)->Serial());
  GoVar::Common* variable = table.BySerial(serial);
  // The first place a text names a variable names it whole, with its own type, or a smaller
  // part of it; later places may name it under any type. A variable of another type would
  // make the text mean another program than it says: one universe serves many texts, and
  // what an earlier one made under a serial stays.
  if (!named_.insert(serial).second) return variable;
  const std::string asked = universe_.NameOf(type);
  const std::string has = universe_.NameOf(variable->Type());
  // Such a variable was made just now or only to fill a gap in the serials, so it may still take
  // the type asked for.
  if (unnamed.erase(serial) != 0) {
    if (has != asked) variable->SetType(type->AsData() ? type->AsData() : type);
    return variable;
  }
  // For a 4-byte variable kept from an earlier text, a 2-byte type of another name is accepted as
  // a part of it, but another 4-byte type is refused.
  if (has != asked && (has.empty() || type->Size() >= variable->Type()->Size()))
    Fail(word + " has type " + (has.empty() ? std::string("the text cannot name") : has) + ", named here as " + asked);
  return variable;
}

GoLabelCvm* Reader::Label(const std::string& word) {
  auto found = labels_.find(word);
  if (found == labels_.end()) Fail("label " + word + " is used but not defined");
  return found->second;
}

void Reader::DefineLabel(const std::string& line) {
  Words words(line);
  if (words.AtEnd() || words.Peek() != "label") return;
  words.Take();
  const std::string name = words.Take();
  const uint8_t flag = !words.AtEnd() && words.Peek() == "flag=1" ? 1 : 0;
  if (flag) words.Take();
  if (name.size() < 2 || name[0] != 'L') Fail("expected a label such as L1, got \"" + name + "\"");
  if (labels_.count(name)) Fail("label " + name + " is defined twice");
  GoLabelCvm* label = maker_.MakeLabel(flag);
  // Owned here until Line places the label in the list, so a failure before that frees it; labels_
  // holds only a plain pointer.
  unplaced_.emplace(label, std::unique_ptr<GoLabelCvm>(label));
  labels_[name] = label;
  if (words.AtEnd() || words.Peek().rfind("unroll=", 0) != 0) return;
  const int64_t count = Number(words.Take().substr(7), "an unroll count");
  // The count is checked as a 64-bit number before it is narrowed, so 4294967296 is refused
  // instead of becoming 0.
  if (count <= 0 || count > int64_t(std::numeric_limits<uint32_t>::max())) Fail("an unroll count must be from 1 to 4294967295");
  label->SetPragma(std::make_unique<GoPragmaUnroll>(uint32_t(count), DiSourceRange()));
}

bool IsOperatorKind(int32_t kind) {
  switch (kind) {
    case go_negate: case go_complement: case go_add: case go_sub: case go_mul: case go_div: case go_rem:
    case go_shr: case go_shl: case go_and: case go_or: case go_xor: case go_convert: case go_arg:
    case go_addr_add: case go_addr_sub: case go_sequence: case go_alternatives: case go_logical_and:
    case go_logical_or: case go_logical_not: case go_field_addr:
      return true;
  }
  return false;
}

bool IsPlainAccessKind(int32_t kind) {
  // The ranges follow the numeric order of the kind constants, so a new kind placed inside one of
  // them would be taken for a plain access.
  return (kind >= go_add_assign && kind <= go_rem_assign) || kind == go_shr_assign || kind == go_shl_assign ||
         (kind >= go_and_assign && kind <= go_xor_assign) || kind == go_load || kind == go_store ||
         kind == go_addr_add_assign || kind == go_addr_sub_assign || kind == go_volatile_use;
}

bool IsBitKind(int32_t kind) {
  return kind == go_bit_store || kind == go_bit_load || (kind >= go_bit_post_inc && kind <= go_bit_last_assign) ||
         kind == go_sign_extend || kind == go_bit_of_value;
}

// Reading a field removes it from the map, and what is left after Make is what Expr reports as
// unknown. A missing key gives the value passed as otherwise.
int64_t FieldNumber(std::map<std::string, std::string>& fields, const char* key, int64_t otherwise) {
  auto found = fields.find(key);
  if (found == fields.end()) return otherwise;
  const int64_t value = Number(found->second, key);
  fields.erase(found);
  return value;
}

ExprPtr Reader::Expr(Words& words) {
  // Text nests as deep as it likes; the reader does not.
  struct Depth {
    explicit Depth(int& depth) : depth_(depth) {
      // The count covers nested Expr calls: level 1000 passes and level 1001 fails, which bounds
      // the use of the call stack.
      if (++depth_ > kMaxDepth) Fail("expression nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    ~Depth() { --depth_; }
    int& depth_;
  } depth(depth_);
  // An absent operand has no parentheses around it, so it has to be handled before "(" is
  // expected.
  if (words.Peek() == "_") {
    words.Take();
    return nullptr;
  }
  words.Expect("(");
  const std::string name = words.Take();
  const int32_t kind = GoIrKindNamed(name);
  if (kind < 0) Fail("unknown kind \"" + name + "\"");
  PaType* type = Type(words.Take());
  std::string leaf;
  // These three kinds carry one bare word after the type: a value, a variable or a function name.
  // It must be taken before the field loop, which refuses words without "=".
  if (kind == go_const || kind == go_var_addr || kind == go_func_addr) leaf = words.Take();
  std::map<std::string, std::string> fields;
  while (words.Peek() != "(" && words.Peek() != ")" && words.Peek() != "_") {
    const std::string field = words.Take();
    const size_t equals = field.find('=');
    if (equals == std::string::npos) Fail("expected a field such as off=4, got \"" + field + "\"");
    fields[field.substr(0, equals)] = field.substr(equals + 1);
  }
  std::vector<ExprPtr> operands;
  while (words.Peek() != ")") {
    if (operands.size() == 2) Fail("more than two operands");
    operands.push_back(Expr(words));
  }
  words.Take();
  // Missing operands become null, so that Make can read operands[0] and operands[1] without
  // testing the size.
  operands.resize(2);
  const auto attributes = static_cast<uint32_t>(FieldNumber(fields, "attr", 0));
  const bool mark = FieldNumber(fields, "mark", 0) != 0;
  ExprPtr made = Make(kind, type, leaf, fields, operands);
  if (!fields.empty()) Fail("unknown field \"" + fields.begin()->first + "\"");
  made->SetAttributes(attributes);
  if (mark) made->SetMark();
  return made;
}

// Builds the node from raw operand pointers while the vector still owns them. Each branch removes
// the fields it understands, so a field given to a kind that has no use for it, such as step on a
// constant, stays in the map and is reported by Expr.
ExprPtr Reader::Make(int32_t kind, PaType* type, const std::string& leaf, Fields& fields,
                     std::vector<ExprPtr>& operands) {
  if (kind == go_const) {
    if (!type->AsInteger() && !type->AsPointer()) Fail("a constant needs an integer or pointer type");
    return ExprPtr(maker_.MakeConst(Number(leaf, "a constant value"), type));
  }
  if (kind == go_var_addr) {
    if (!type->AsPointer()) Fail("a variable address needs a pointer type");
    GoVarAddrCvm* address = maker_.MakeVarAddr(Variable(leaf, type->PointedToType()), type);
    // The node is owned before its flag is parsed, because FieldNumber can throw.
    ExprPtr owned(address);
    address->SetFlag(static_cast<uint8_t>(FieldNumber(fields, "flag", address->Flag())));
    return owned;
  }
  if (kind == go_func_addr) {
    PaSymbol* function = universe_.FunctionNamed(leaf);
    if (!function) Fail("unknown function \"" + leaf + "\"");
    return ExprPtr(maker_.MakeFuncAddr(function, type));
  }
  const bool hasVariable = fields.count("var") != 0;
  GoVar* variable = hasVariable ? Variable(fields["var"], type) : nullptr;
  fields.erase("var");
  const bool hasOffset = fields.count("off") != 0;
  const int32_t offset = static_cast<int32_t>(FieldNumber(fields, "off", 0));
  GoExprCvm* a = operands[0].get();
  GoExprCvm* b = operands[1].get();
  ExprPtr made;
  const bool isAccess = IsPlainAccessKind(kind) || (kind >= go_post_inc && kind <= go_pre_dec) || IsBitKind(kind) ||
                        kind == go_dependent_load || kind == go_dependent_load_paired || kind == go_dependent_store;
  // The two exempt kinds are let through without a pointer operand, although IsBitKind groups them
  // with the bit accesses for their bit and width fields.
  if (isAccess && kind != go_sign_extend && kind != go_bit_of_value && (!a || !a->Type()->AsPointer()))
    Fail(std::string("the address of \"") + GoIrKindName(kind) + "\" must have a pointer type");
  if (kind == go_convert) {
    made.reset(maker_.MakeUnary(a, type, static_cast<uint8_t>(FieldNumber(fields, "flag", 0))));
  } else if (IsOperatorKind(kind)) {
    made.reset(maker_.MakeBinaryTyped(kind, type, a, b));
  } else if (kind >= go_gt && kind <= go_ne) {
    auto* compare = maker_.MakeCompareTyped(kind, type, a, b);
    if (FieldNumber(fields, "rev", 0)) compare->ToggleFlag();
    made.reset(compare);
  } else if (kind == go_qmark) {
    made.reset(maker_.MakeQMark(static_cast<int32_t>(FieldNumber(fields, "sel", 0)), a, b));
  } else if (kind == go_arg_end || kind == go_asm_arg_end) {
    made.reset(kind == go_arg_end ? maker_.MakeLeaf() : maker_.MakeAsmListEnd());
  } else if (IsPlainAccessKind(kind)) {
    // The width is parsed before the maker is entered, so a malformed number throws while the
    // vector still holds the operands.
    made.reset(maker_.MakeAccessWidth(kind, type, a, b, nullptr, static_cast<uint16_t>(FieldNumber(fields, "width", 0))));
  } else if (kind >= go_post_inc && kind <= go_pre_dec) {
    made.reset(maker_.MakeIncDec(kind, type, a, static_cast<int32_t>(FieldNumber(fields, "step", 1)), nullptr));
  } else if (IsBitKind(kind)) {
    const auto bit = static_cast<uint16_t>(FieldNumber(fields, "bit", 0));
    const auto width = static_cast<uint16_t>(FieldNumber(fields, "width", 0));
    made.reset(GoCvm::Create(kind, type, bit, width, a, b, nullptr));
  } else if (kind == go_dependent_load || kind == go_dependent_load_paired) {
    made.reset(maker_.MakeDependentLoad(kind, a, b));
  } else if (kind == go_dependent_store) {
    made.reset(maker_.MakeDependentStore(kind, a, b));
  } else if (kind == go_fcall || kind == go_thunk_call) {
    if (!a || !b) Fail("a call needs its callee and its argument list");
    PaType* callee = a->Type() && a->Type()->AsPointer() ? a->Type()->PointedToType() : a->Type();
    // The text marks the exception with noreturn=1, while the maker takes the opposite sense, so
    // the value is turned round and a missing field means 1.
    const uint8_t returns = FieldNumber(fields, "noreturn", 0) ? 0 : 1;
    GoLabelCvm* landing = fields.count("unwind") ? Label(fields["unwind"]) : nullptr;
    fields.erase("unwind");
    if (kind == go_fcall)
      made.reset(maker_.MakeFCall(callee, type, a, b, nullptr, nullptr, nullptr, nullptr, returns, landing, nullptr));
    else
      made.reset(maker_.MakeThunkCall(callee, type, a, b, nullptr, returns, landing));
  } else if (kind == go_icall) {
    const std::string name = fields.count("name") ? fields["name"] : "";
    fields.erase("name");
    made.reset(maker_.MakeICall(type, a, static_cast<int32_t>(FieldNumber(fields, "n", 0)), nullptr, name));
  } else {
    Fail(std::string("kind \"") + GoIrKindName(kind) + "\" has no text form");
  }
  // The operands now belong to the new node.
  for (ExprPtr& operand : operands) operand.release();
  if (GoIndExprCvm* access = made->AsIndExpr(go_any_kind); access && !made->AsCall(go_any_kind)) {
    if (hasOffset && hasVariable)
      access->SetVariableAndOffset(variable, offset);
    else
      access->SetVariable(variable);
  }
  return made;
}

// Takes a statement's parts in the order RootBody writes them. An unknown name gets a negative
// kind, as Expr also relies on, matches no case and ends at the last Fail, as does a known kind
// that has no case here.
GoRootCvm* Reader::Root(Words& words) {
  const std::string name = words.Take();
  const int32_t kind = GoIrKindNamed(name);
  switch (kind) {
    case go_jump: case go_jump_if_false: case go_jump_if_true: case go_call_with_exit: {
      GoLabelCvm* target = Label(words.Take());
      ExprPtr condition = words.AtEnd() ? nullptr : Expr(words);
      return maker_.MakeJumpOfKind(kind, target, condition.release());
    }
    case go_root_expr: case go_return_value: {
      ExprPtr expr = Expr(words);
      return kind == go_root_expr ? maker_.MakeRootExpr(expr.release()) : maker_.MakeReturnValue(expr.release());
    }
    case go_switch: {
      GoLabelCvm* fallback = Label(words.Take());
      ExprPtr selector = Expr(words);
      if (!selector || !selector->Type()->AsInteger()) Fail("a switch needs a selector of integer type");
      // Held by a unique_ptr until all cases are read, so a bad word among them frees the switch.
      std::unique_ptr<GoSwitchCvm> choice(maker_.MakeSwitch(fallback, selector.release()));
      while (!words.AtEnd()) {
        words.Expect("case");
        // The case value is built in the selector's type, which is why the selector comes first in
        // the text and must be an integer.
        SsValue value = SsValue::Zero(*choice->Expr()->Type()->SsType());
        value.AssignS64(Number(words.Take(), "a case value"));
        choice->Table()->AddCase(value, Label(words.Take()));
      }
      return choice.release();
    }
    case go_leave: {
      std::unique_ptr<GoLeaveCvm> leave(maker_.MakeLeave(static_cast<int32_t>(Number(words.Take(), "a leave kind"))));
      while (!words.AtEnd()) {
        words.Expect("exit");
        const int64_t exit = Number(words.Take(), "an exit number");
        // Checked before the cast to uint8_t, where 256 would turn into 0.
        if (exit < 0 || exit > 7) Fail("exit numbers are 0 to 7");
        leave->SetExit(static_cast<uint8_t>(exit), Label(words.Take()));
      }
      return leave.release();
    }
    case go_enter: return maker_.MakeEnter(nullptr);
    case go_sync: {
      const std::string statementKind = words.Take();
      // The name is found by trying each kind number, so it has to match a printed name exactly.
      // The step gets a default source range, as the text carries none.
      for (int32_t k = di_undefined; k <= di_continuation; ++k)
        if (statementKind == DiStatementKindName(k))
          return maker_.MakeSync(new DiSimpleStatement(k, DiSourceRange()));
      Fail("unknown statement kind \"" + statementKind + "\"");
    }
  }
  Fail("unknown statement \"" + name + "\"");
}

void Reader::Line(const std::string& line) {
  Words words(line);
  if (words.AtEnd()) return;
  if (words.Peek() == "label") {
    words.Take();
    // DefineLabel has already made this label and set its flag and unroll count, so the words are
    // only stepped over here and checked for leftovers.
    GoLabelCvm* label = Label(words.Take());
    if (!words.AtEnd() && words.Peek() == "flag=1") words.Take();
    if (!words.AtEnd() && words.Peek().rfind("unroll=", 0) == 0) words.Take();
    if (!words.AtEnd()) Fail("unexpected \"" + words.Peek() + "\"");
    // The release has to come before the erase, which would otherwise destroy the label, and both
    // wait until the line is known to be good. at() finds the entry because a second definition of
    // the name was refused in the first pass.
    unplaced_.at(label).release();
    unplaced_.erase(label);
    read_.Splice(label);
    return;
  }
  // Owned until the rest of the line is checked, so trailing words free the root before it reaches
  // the list.
  std::unique_ptr<GoRootCvm> root(Root(words));
  if (!words.AtEnd()) Fail("unexpected \"" + words.Peek() + "\"");
  read_.Splice(root.release());
}

void Reader::Finish(GoCvmList& roots) {
  GoCvmIterator from = read_.Begin();
  roots.Append(read_, from, read_.End());
}

}  // namespace

// On a syntax error roots stays as it was and the message is written only if error is not null.
// Temporaries that Variable created remain in the universe's function even then.
bool GoIrRead(const std::string& text, GoIrUniverse& universe, GoCvmList& roots, std::string* error) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  Reader reader(universe);
  // Declared outside the try block so that the handler can name the failing line, counted from 1.
  // A bad label definition is reported before a bad statement, even when its line comes later.
  size_t at = 0;
  try {
    for (; at < lines.size(); ++at) reader.DefineLabel(lines[at]);
    for (at = 0; at < lines.size(); ++at) reader.Line(lines[at]);
    reader.Finish(roots);
    return true;
  } catch (const SyntaxError& failure) {
    const std::string where = at < lines.size() ? "line " + std::to_string(at + 1) + ": " : "";
    if (error) *error = where + failure.what();
    return false;
  }
}
