// cgscript: code-generator trees tried by hand and in tests, never linked into the compiler.
// It reads trees written as S-expressions of node kinds, builds them through the node maker,
// labels them through the test target T8 and its generated table, and prints per node, in the
// order the rewriter reduces them, its kind, terminal, state, goal and the rules that reduce
// it (base rule first, then the chain rules). With --terminals the trees are of T8 terminals,
// and every goal the root reaches is printed with the actions of its whole reduction. With
// --function the input is a whole function as a script of tree-factory calls (CgScriptFunction.h).
// --regal-bench N times the register allocator on a generated function of N instructions, and
// --regal-bench-c N prints that function as C (CgScriptRegalBench.h); --across K before either
// adds K words live across the function.
//   cgscript [--goal N] [--terminals | --function] [FILE]
//   cgscript [--across K] --regal-bench N | --regal-bench-c N
// Status 1 for a tree T8 cannot label or a node it does not know, 2 for bad input, 3 for an
// internal error.
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"
#include "tests/compiler_core/codegen/t8/T8SelectionTable.h"
#include "tools/cgscript/CgScriptFunction.h"
#include "tools/cgscript/CgScriptReduction.h"
#include "tools/cgscript/CgScriptRegalBench.h"
#include "tools/cgscript/CgScriptText.h"
#include "tools/goir/GoIrUniverse.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

namespace {

using cgscript::Failure;
using cgscript::Number;

// "NAME:TYPE@REGISTER" split into its parts.
struct Leaf {
  std::string name, type, reg;
};

Leaf SplitLeaf(const std::string& text) {
  Leaf leaf;
  const size_t at = text.find('@');
  leaf.reg = at == std::string::npos ? "" : text.substr(at + 1);
  const std::string rest = text.substr(0, at);
  const size_t colon = rest.find(':');
  leaf.name = rest.substr(0, colon);
  leaf.type = colon == std::string::npos ? "" : rest.substr(colon + 1);
  return leaf;
}

class TreeBuilder {
 public:
  explicit TreeBuilder(GoIrUniverse& universe) : universe_(universe) {}

  CgCvm* Build(const cgscript::Expression& top) {
    return cgscript::BuildPostOrder<CgCvm*>(
        top, [this](const cgscript::Expression& e, const std::vector<CgCvm*>& operands) { return Node(e, operands); });
  }

 private:
  PaType* TypeNamed(const std::string& name, PaType* fallback) {
    if (name.empty()) return fallback;
    PaType* type = universe_.TypeNamed(name);
    if (!type) throw Failure{2, "unknown type '" + name + "'"};
    return type;
  }

  CgVariableLocation* Variable(const Leaf& leaf, bool automatic) {
    auto found = variables_.find(leaf.name);
    if (found != variables_.end()) return found->second;
    PaType* type = TypeNamed(leaf.type, universe_.TypeNamed("uchar"));
    CgVariableLocation* location = maker_.MakeLocation(type, automatic, nullptr, 0, false, 0, nullptr);
    if (!leaf.reg.empty()) {
      static const std::map<std::string, int32_t> registers = {
          {"A", T8Registers::A},   {"X", T8Registers::X},       {"Y", T8Registers::Y},
          {"?b0", T8Registers::B0}, {"?b1", T8Registers::B0 + 1}, {"?b2", T8Registers::B0 + 2},
          {"?b3", T8Registers::B0 + 3}, {"?w0", T8Registers::W0}, {"?w1", T8Registers::W0 + 1}};
      auto reg = registers.find(leaf.reg);
      if (reg == registers.end()) throw Failure{2, "unknown register '" + leaf.reg + "'"};
      placement_.Place(*location, reg->second);
      location->SetAllocator(&placement_);
    }
    variables_.emplace(leaf.name, location);
    return location;
  }

  static CgVariableLocation* AddressedVariable(CgCvm* address) {
    return address && address->AsVar() ? address->AsVar()->VariableLocation() : nullptr;
  }

  CgCvm* Node(const cgscript::Expression& expression, const std::vector<CgCvm*>& operands) {
    const size_t colon = expression.head.find(':');
    const int32_t kind = Number(expression.head.substr(0, colon), "a node kind");
    const std::string typeName = colon == std::string::npos ? "" : expression.head.substr(colon + 1);
    CgCvm* op1 = operands.size() > 0 ? operands[0] : nullptr;
    CgCvm* op2 = operands.size() > 1 ? operands[1] : nullptr;
    if (operands.size() > 2) throw Failure{2, "a node has at most two operands"};
    CgVariableLocation* variable = AddressedVariable(op1);
    PaType* byte = universe_.TypeNamed("uchar");
    PaType* operandType = variable ? variable->Type() : (op1 ? op1->Type() : byte);
    PaType* type = TypeNamed(typeName, kind == 48 || kind == 49 ? operandType : (op1 ? op1->Type() : byte));
    switch (kind) {
      case 39: {
        PaType* constantType = TypeNamed(SplitLeaf(expression.leaf).type, type);
        const int32_t value = Number(SplitLeaf(expression.leaf).name, "a constant");
        return maker_.MakeConst(constantType, SsValue::FromInt(*constantType->SsType(), value), nullptr);
      }
      case 40:
      case 43: {
        if (expression.leaf.empty()) throw Failure{2, "a variable node names its variable"};
        CgVariableLocation* location = Variable(SplitLeaf(expression.leaf), kind == 43);
        return maker_.MakeVar(kind, location->Type()->PointerTo(), location);
      }
      case 46:
        return maker_.MakeReturnValue(type, op1);
      case 47:
        return maker_.MakeQuitExpr(type, op1);
      case 48:
        return maker_.MakeLoad(type, op1, op1 ? op1->Type() : nullptr,
                               variable ? CgAccessRef::SingleRead(*variable) : CgAccessRef());
      case 49:
        return maker_.MakeStore(type, op1, op2, op1 ? op1->Type() : nullptr,
                                variable ? CgAccessRef::SingleWrite(*variable) : CgAccessRef());
      case 34:
        return maker_.MakeCast(type, op1, op1 ? op1->Type() : nullptr);
      default:
        return maker_.MakeOperator(kind, type, op1, op2);
    }
  }

  GoIrUniverse& universe_;
  CgVariableTab table_{0, true, false, 1};
  CgCvmMaker maker_{nullptr, table_, 5};
  T8RegisterPlacement placement_;
  std::map<std::string, CgVariableLocation*> variables_;
};

const cgscript::Selection& T8() {
  static const cgscript::Selection selection{T8SelectionTable(), kT8Listing};
  return selection;
}

using cgscript::LabelledNode;

// The code generator's tree in post-order (op1's subtree, op2's, the node).
std::vector<LabelledNode> FromTree(CgCvm* root) {
  std::vector<LabelledNode> nodes;
  std::map<const CgCvm*, size_t> index;
  std::vector<std::pair<CgCvm*, bool>> stack{{root, false}};
  while (!stack.empty()) {
    auto [node, done] = stack.back();
    stack.pop_back();
    if (!done) {
      stack.emplace_back(node, true);
      if (node->Op2()) stack.emplace_back(node->Op2(), false);
      if (node->Op1()) stack.emplace_back(node->Op1(), false);
      continue;
    }
    LabelledNode n{node->TerminalLabel(), {}, node->Op2First(), -1, node};
    for (CgCvm* operand : {node->Op1(), node->Op2()})
      if (operand) n.operands.push_back(index.at(operand));
    index[node] = nodes.size();
    nodes.push_back(n);
  }
  return nodes;
}

void PrintTree(const std::vector<LabelledNode>& nodes, int32_t goal, std::ostream& out) {
  cgscript::Reduce(T8(), nodes, goal, [&](size_t index, int32_t nodeGoal, int32_t derivation, int32_t depth) {
    const LabelledNode& n = nodes[index];
    out << std::string(2 * (depth + 1), ' ') << n.node->Kind() << " " << kT8Listing.terminalNames[n.terminal] << "("
        << n.terminal << ") state " << n.state << " goal " << kT8Listing.goalNames[nodeGoal] << ":";
    const std::vector<int32_t> steps = cgscript::Steps(T8(), derivation);
    if (steps.empty()) out << " no action";
    for (size_t i = 0; i < steps.size(); ++i) out << (i ? "; " : " ") << cgscript::RuleText(T8(), steps[i]);
    out << "\n";
  });
}

void PrintGoals(const std::vector<LabelledNode>& nodes, std::ostream& out) {
  const CgGeneratedTable& table = T8SelectionTable();
  for (int32_t goal = 0; goal < kT8Automaton.goalCount; ++goal) {
    int32_t a = -1, b = -1;
    if (table.Rule(nodes.back().state, goal, a, b) < 0) continue;
    out << "goal " << goal << ":";
    cgscript::Reduce(T8(), nodes, goal, [&](size_t, int32_t, int32_t derivation, int32_t) {
      for (int32_t step : cgscript::Steps(T8(), derivation)) out << " " << step;
    });
    out << "\n";
  }
}

int Run(std::istream& in, int32_t goal, bool terminals) {
  std::unique_ptr<GoIrUniverse> universe;
  std::unique_ptr<TreeBuilder> builder;
  std::unique_ptr<T8Interface> target;
  if (!terminals) {
    universe = std::make_unique<GoIrUniverse>();
    builder = std::make_unique<TreeBuilder>(*universe);
    target = std::make_unique<T8Interface>();
  }
  int status = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const size_t hash = line.find('#');
    if (line.find_first_not_of(" \t\r", 0) == std::string::npos || line.find_first_not_of(" \t\r") == hash) continue;
    try {
      const cgscript::Expression tree = cgscript::ReadExpression(line.substr(0, hash));
      std::cout << "tree " << number << "\n";
      if (terminals) {
        std::vector<LabelledNode> nodes = cgscript::FromTerminals(T8(), tree);
        cgscript::Label(T8(), nodes);
        PrintGoals(nodes, std::cout);
        continue;
      }
      std::unique_ptr<CgCvm> root(builder->Build(tree));
      if (!root->LabelTree(*target, DiSourceRange())) throw Failure{1, "T8 has no terminal for a node of the tree"};
      std::vector<LabelledNode> nodes = FromTree(root.get());
      cgscript::Label(T8(), nodes);
      PrintTree(nodes, goal, std::cout);
    } catch (const cgscript::SyntaxError& error) {
      std::cerr << "cgscript: line " << number << ": " << error.text << "\n";
      return 2;
    } catch (const Failure& failure) {
      std::cerr << "cgscript: line " << number << ": " << failure.text << "\n";
      if (failure.status != 1) return failure.status;
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t goal = 0;
  int32_t across = 0;
  bool terminals = false;
  bool function = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--terminals") {
      terminals = true;
    } else if (argument == "--function") {
      function = true;
    } else if ((argument == "--regal-bench" || argument == "--regal-bench-c") && i + 1 < argc) {
      const int32_t instructions = std::atoi(argv[++i]);
      if (instructions <= 0) {
        std::cerr << "cgscript: " << argument << " needs a positive number of instructions\n";
        return 2;
      }
      PaConsoleApplicationInterface::Install();
      try {
        return argument == "--regal-bench" ? RunRegalBench(instructions, across, std::cout)
                                           : PrintRegalBenchSource(instructions, across, std::cout);
      } catch (const MsConsoleException&) {
        return 3;
      }
    } else if (argument == "--goal" && i + 1 < argc) {
      goal = std::atoi(argv[++i]);
    } else if (argument == "--across" && i + 1 < argc) {
      across = std::max(0, std::atoi(argv[++i]));
    } else if (path.empty() && argument[0] != '-') {
      path = argument;
    } else {
      std::cerr << "usage: cgscript [--goal N] [--terminals | --function] [FILE]"
                   " | [--across K] --regal-bench[-c] N\n";
      return 2;
    }
  }
  if (goal < 0 || goal >= kT8Automaton.goalCount) {
    std::cerr << "cgscript: no goal " << goal << "\n";
    return 2;
  }
  PaConsoleApplicationInterface::Install();
  try {
    std::ifstream file;
    if (!path.empty()) {
      file.open(path);
      if (!file) {
        std::cerr << "cgscript: cannot read " << path << "\n";
        return 2;
      }
    }
    std::istream& in = path.empty() ? std::cin : file;
    if (function) return RunFunctionScript(in, std::cout);
    return Run(in, goal, terminals);
  } catch (const MsConsoleException&) {
    return 3;
  }
}
