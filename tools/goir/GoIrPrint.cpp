// Writing the tree IR as text: one root per line, expressions as parenthesised trees.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExceptionRecord.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoPragma.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoTreeDepth.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrKinds.h"
#include "tools/goir/GoIrText.h"

#include "compiler_core/optimizer/ir/GoBlock.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Turns roots and expressions into text that GoIrRead can read back, apart from the parts marked
// as printed only. The functions at the end of the file make one Printer per text, feed it a list,
// a ring of roots, blocks or a single expression, and take the collected text when done. A root
// prints as its kind, its own fields and then its expression, and Expr recurses through the
// operands. One map hands out label names for the printer's whole life, so names agree within a
// text but not between two texts.
class Printer {
public:
  explicit Printer(const GoIrTypeNamer& namer) : namer_(namer) {}

  void Root(const GoRootCvm* root) {
    RootBody(root);
    out_ << '\n';
  }
  void Expr(const GoExprCvm* expr);
  void Line(const std::string& text) { out_ << text << '\n'; }
  std::string Text() const { return out_.str(); }

private:
  void Type(const PaType* type);
  void Field(const char* key, int64_t value) { out_ << ' ' << key << '=' << value; }
  void AccessFields(const GoIndExprCvm* access);
  void Label(const GoRootCvm* label) { out_ << ' ' << LabelName(label); }
  std::string LabelName(const GoRootCvm* label);
  void RootBody(const GoRootCvm* root);
  // A statement expression's statements, as "{root; root}" (printed only, never read).
  void Statements(const GoRootCvm* head);
  // Held by reference, so the namer must outlive the printer; GoIrPrint keeps its namer in a local
  // variable for that reason.
  const GoIrTypeNamer& namer_;
  std::ostringstream out_;
  // Looked up only; names follow the order of first appearance.
  std::map<const GoRootCvm*, int> labels_;
};

void Printer::Type(const PaType* type) {
  const std::string name = namer_(type);
  // With an empty name the next word of the line would stand where the type belongs, so printing
  // stops with an exception instead.
  if (name.empty()) throw std::runtime_error("a type the text form cannot name");
  out_ << ' ' << name;
}

std::string Printer::LabelName(const GoRootCvm* label) {
  if (!label) throw std::runtime_error("a use without a target");
  // The size is taken before the insertion: the first label gets 0 + 1 and is L1, the next new one
  // is L2, and a label already in the map keeps its number.
  auto [slot, fresh] = labels_.try_emplace(label, static_cast<int>(labels_.size()) + 1);
  return "L" + std::to_string(slot->second);
}

void Printer::AccessFields(const GoIndExprCvm* access) {
  if (access->Variable()) out_ << " var=v" << access->Variable()->CommonPart()->Serial();
  if (access->HasOffset()) Field("off", access->Offset());
  // A bit access writes its bit offset and width even when they are zero. Other accesses write a
  // width only when it is not zero, and the reader takes a missing width as 0.
  if (const GoBitCvm* bit = access->AsBit(go_any_kind)) {
    Field("bit", bit->BitOffset());
    Field("width", bit->AccessSize());
  } else if (access->AccessSize()) {
    Field("width", access->AccessSize());
  }
  if (const GoIncDecCvm* incDec = access->AsIncDec(go_any_kind)) Field("step", incDec->Step());
}

void Printer::Expr(const GoExprCvm* expr) {
  GoDepthGuard guard("GoIrPrint");
  // Null is written as "_", which Reader::Expr turns back into a null pointer.
  if (!expr) {
    out_ << '_';
    return;
  }
  const char* name = GoIrKindName(expr->Kind());
  out_ << '(' << name;
  Type(expr->Type());
  if (const GoConstCvm* constant = expr->AsConst()) out_ << ' ' << GoIrValueText(constant->ValueStorage());
  if (const GoFuncAddrCvm* function = expr->AsFuncAddr(); function && function->Function())
    out_ << ' ' << function->Function()->UniqueName();
  if (const GoVarAddrCvm* address = expr->AsVarAddr()) {
    out_ << " v" << address->Variable()->CommonPart()->Serial();
    // Written only when it differs from the expected value, which is 1 for a local variable and 0
    // for any other.
    if (address->Flag() != (address->Variable()->IsLocal() ? 1 : 0)) Field("flag", address->Flag());
  }
  if (const auto* concrete = dynamic_cast<const GoExprConcreteCvm*>(expr); concrete && concrete->ConversionFlagByte())
    Field("flag", concrete->ConversionFlagByte());
  if (const GoCmpCvm* compare = expr->AsCmp(go_any_kind); compare && compare->Flag()) Field("rev", compare->Flag());
  if (const GoQMarkCvm* qmark = expr->AsQMark(); qmark && qmark->Selector()) Field("sel", qmark->Selector());
  if (const GoICallCvm* call = expr->AsICall()) {
    Field("n", call->IntrinsicNumber());
    out_ << " name=" << call->Name();
  } else if (const GoIndExprCvm* access = expr->AsIndExpr(go_any_kind); access && !expr->AsCall(go_any_kind)) {
    AccessFields(access);
  }
  // A call of a routine that never returns.
  if (const GoCallCvm* call = expr->AsCall(go_any_kind);
      call && (call->Kind() == go_fcall || call->Kind() == go_vcall || call->Kind() == go_thunk_call) &&
      !(call->CallFlag() & 1))
    Field("noreturn", 1);
  // Where an exception raised by the call goes (printed only, never read).
  if (const GoCallCvm* call = expr->AsCall(go_any_kind); call && call->LinkedRoot())
    out_ << " unwind=" << LabelName(call->LinkedRoot());
  // What a throw's call throws, for the exception tables (printed only, never read).
  if (const GoCallCvm* call = expr->AsCall(go_any_kind);
      call && call->ExceptionRecord() && call->ExceptionRecord()->thrownType)
    out_ << " throws=" << call->ExceptionRecord()->thrownType->UniqueName();
  if (expr->Attributes()) Field("attr", expr->Attributes());
  if (expr->Mark()) Field("mark", expr->Mark());
  if (const GoStmtExprCvm* statements = expr->AsStmtExpr()) Statements(statements->Statement());
  // A node with only a second operand still writes its first, as "_", so that the reader puts the
  // other one back in second place. A node without operands writes neither.
  if (expr->Op1() || expr->Op2()) {
    out_ << ' ';
    Expr(expr->Op1());
  }
  if (expr->Op2()) {
    out_ << ' ';
    Expr(expr->Op2());
  }
  out_ << ')';
}

void Printer::Statements(const GoRootCvm* head) {
  out_ << " {";
  for (const GoRootCvm* root = head; root;) {
    RootBody(root);
    // The statements form a ring, so coming back to head ends the walk; the separator is written
    // only when another root follows.
    root = root->Next() == head ? nullptr : root->Next();
    if (root) out_ << "; ";
  }
  out_ << '}';
}

void Printer::RootBody(const GoRootCvm* root) {
  const char* name = GoIrKindName(root->Kind());
  out_ << name;
  if (const GoLabelCvm* label = root->AsLabel()) {
    Label(label);
    if (label->LabelFlag()) Field("flag", label->LabelFlag());
    if (const auto* unroll = dynamic_cast<const GoPragmaUnroll*>(label->Pragma())) Field("unroll", unroll->Count());
  } else if (const GoJumpCvm* jump = root->AsJump(go_any_kind)) {
    Label(jump->Target());
  } else if (const GoSwitchCvm* choice = root->AsSwitch()) {
    // This target is written before the selector and the cases because Reader::Root takes it
    // first.
    Label(choice->Table()->Target());
  } else if (const GoLeaveCvm* leave = root->AsLeave(go_any_leave)) {
    out_ << ' ' << leave->LeaveKind();
    for (const auto& [exit, link] : leave->Exits()) {
      out_ << " exit " << int(exit);
      Label(link->Target());
    }
  } else if (const GoSyncCvm* sync = root->AsSync()) {
    out_ << ' ' << DiStatementKindName(sync->Step()->Kind());
  } else if (const GoExceptionSwitchCvm* dispatch = root->AsExceptionSwitch()) {
    if (dispatch->IsTryStatement()) out_ << " try";
    if (dispatch->HasFallThrough()) out_ << " unmatched";
    // Each handler by the type information it catches ("..." for any), "&" when by reference.
    for (const GoExceptionSwitchCvm::Handler& handler : dispatch->Handlers()) {
      out_ << " catch " << (handler.catchSymbol ? handler.catchSymbol->Name() : std::string("..."));
      if (handler.isReference) out_ << '&';
      Label(handler.target->Target());
    }
  }
  // The expression follows whatever was written above, so a conditional jump reads as its kind,
  // its label and then its condition, the order in which Reader::Root takes them.
  if (const GoRootExprCvm* holder = root->AsRootExpr(go_any_kind); holder && holder->Expr()) {
    out_ << ' ';
    Expr(holder->Expr());
  }
  // Cases come after the selector, since the reader needs the selector's type to build each case
  // value.
  if (const GoSwitchCvm* choice = root->AsSwitch()) {
    const GoSwitchTable* table = choice->Table();
    for (const GoCaseLabel* c = table->FirstCaseLabel(); c; c = table->NextCaseLabel(c)) {
      out_ << " case " << GoIrValueText(c->Value());
      Label(c->Target());
    }
  }
}

}  // namespace

GoIrTypeNamer GoIrNamerOf(const GoIrUniverse& universe) {
  // The returned namer refers to the universe and must not be used after it is gone.
  return [&universe](const PaType* type) { return universe.NameOf(type); };
}

std::string GoIrPrint(const GoCvmList& roots, const GoIrUniverse& universe) {
  const GoIrTypeNamer namer = GoIrNamerOf(universe);
  Printer printer(namer);
  for (GoCvmIterator it = roots.Begin(); it.Current(); it = roots.IteratorNext(it)) printer.Root(it.Current());
  return printer.Text();
}

std::string GoIrPrintChain(const GoRootCvm* head, const GoIrTypeNamer& namer) {
  Printer printer(namer);
  const GoRootCvm* root = head;
  // The chain is a ring and the walk ends on returning to head. head must not be null, because it
  // is printed before the first test.
  do {
    printer.Root(root);
    root = root->Next();
  } while (root != head);
  return printer.Text();
}

std::string GoIrPrintBlocks(const GoBasicBlock* first, const GoIrTypeNamer& namer) {
  // One printer serves all the blocks, so a jump in one block and its label in another show the
  // same name.
  Printer printer(namer);
  for (const GoBasicBlock* block = first; block; block = block->NextBlock()) {
    printer.Line("block " + std::to_string(block->Number()));
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) printer.Root(root);
  }
  return printer.Text();
}

std::string GoIrPrintExpr(const GoExprCvm* expr, const GoIrUniverse& universe) {
  return GoIrPrintExpr(expr, GoIrNamerOf(universe));
}

std::string GoIrPrintExpr(const GoExprCvm* expr, const GoIrTypeNamer& namer) {
  Printer printer(namer);
  printer.Expr(expr);
  return printer.Text();
}

GoIrTypeNamer GoIrCompilationNamer() {
  // A null type is named "void", so Type never sees an empty name for it. The const_cast is there
  // to call Text() through a const pointer.
  return [](const PaType* type) { return type ? const_cast<PaType*>(type)->Text() : std::string("void"); };
}

std::string GoIrValueText(const SsValue& value) {
  // The buffer lives only for this call, so the digits are returned in a std::string of their own.
  char buffer[64];
  return value.ToDecimalString(buffer, sizeof buffer);
}
