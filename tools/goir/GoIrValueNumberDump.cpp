// The value-numbering dump of goirc.
#include "tools/goir/GoIrValueNumberDump.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "tools/goir/GoIrKinds.h"
#include "tools/goir/GoIrText.h"

namespace {

// Prints one line per statement that has an expression. If value 5 is recorded as kind "add" over
// values 2 and 3, the line starts "5 = add 2 3:" and the expression follows.
void PrintNumbers(std::ostream& out, GoFunctionImpl& function, const ValueNumberDictionary& numbers) {
  out << "vn " << GoPassTrace::FunctionName(function) << '\n';
  const GoIrTypeNamer namer = GoIrCompilationNamer();
  for (const GoBasicBlock* block = function.FirstBlock(); block; block = block->NextBlock()) {
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const GoExprCvm* expression = root->Op1();
      if (!expression || root->AsPhi()) continue;
      // A store shows the number of what it stores, but the whole store is printed after it. One
      // without a second operand is looked up itself.
      const GoExprCvm* value = expression->Kind() == go_store && expression->Op2() ? expression->Op2() : expression;
      const uint32_t number = numbers.NumberOf(value);
      const ValueNumberDictionary::Record& record = numbers.RecordOf(number);
      out << "  " << number << " = ";
      // A record without a node has no operands to show and is printed as "fresh".
      if (record.node)
        out << GoIrKindName(record.kind) << ' ' << record.op1 << ' ' << record.op2;
      else
        out << "fresh";
      out << ": " << GoIrPrintExpr(expression, namer) << '\n';
    }
  }
}

}  // namespace

void GoIrDumpValueNumbers(std::ostream& out) {
  // The lambda keeps a reference to `out` in the registry, so the stream must outlive every later
  // pass run.
  GoPassRegistry::Instance().Install(GoPassId::value_numbering, [&out](GoFunctionImpl& function, const GoPassArgs& args) {
    if (!function.FirstBlock()) return false;
    GoValueNumberImpl run(function, args.mode);
    const bool changed = run.Run();
    // The dictionary is read from `run`, so printing happens before it goes out of scope. The
    // expressions appear as the run left them.
    PrintNumbers(out, function, run.Dictionary());
    return changed;
  });
}
