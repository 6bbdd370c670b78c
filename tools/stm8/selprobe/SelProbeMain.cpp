// selprobe: the STM8 selection table by hand. Reads trees of STM8 terminals, one a line, as
// S-expressions "(TERMINAL operand...)" ("#" starts a comment), labels each with the generated
// table and prints per node, in the order the rewriter reduces them, its terminal, its state,
// the goal it is reduced to, the actions of its derivation innermost first and the bytes and
// cycles they stand for; then the tree's total. A test program, not part of the toolchain.
//   selprobe [--goal N] [FILE]
// Status 2 for bad input; 3 for a tree the table cannot label ("Illegal state") or reduce to the
// goal ("Cannot reduce to goal"), naming the node, and for an internal error of the table.
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tools/cgscript/CgScriptReduction.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

const cgscript::Selection& Stm8() {
  static const cgscript::Selection selection{TCgTable_P01::Instance(), kStm8Listing};
  return selection;
}

struct Cost {
  int64_t bytes = 0;
  int64_t cycles = 0;
};

void PrintTree(const std::vector<cgscript::LabelledNode>& nodes, int32_t goal, std::ostream& out) {
  Cost total;
  cgscript::Reduce(Stm8(), nodes, goal, [&](size_t index, int32_t nodeGoal, int32_t derivation, int32_t depth) {
    const cgscript::LabelledNode& n = nodes[index];
    Cost cost;
    out << std::string(2 * (depth + 1), ' ') << cgscript::TerminalText(Stm8(), n.terminal) << " state " << n.state
        << " goal " << kStm8Listing.goalNames[nodeGoal] << ":";
    const std::vector<int32_t> steps = cgscript::Steps(Stm8(), derivation);
    if (steps.empty()) out << " no action";
    for (size_t i = 0; i < steps.size(); ++i) {
      out << (i ? "; " : " ") << cgscript::RuleText(Stm8(), steps[i]);
      if (const CgGrammarRule* rule = cgscript::RuleOfAction(Stm8(), steps[i])) {
        cost.bytes += rule->bytes;
        cost.cycles += rule->cycles;
      }
    }
    out << " [" << cost.bytes << " bytes, " << cost.cycles << " cycles]\n";
    total.bytes += cost.bytes;
    total.cycles += cost.cycles;
  });
  out << "  cost " << total.bytes << " bytes, " << total.cycles << " cycles\n";
}

int Run(std::istream& in, int32_t goal) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const size_t hash = line.find('#');
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || first == hash) continue;
    try {
      const cgscript::Expression tree = cgscript::ReadExpression(line.substr(0, hash));
      std::cout << "tree " << number << "\n";
      std::vector<cgscript::LabelledNode> nodes = cgscript::FromTerminals(Stm8(), tree);
      cgscript::Label(Stm8(), nodes);
      PrintTree(nodes, goal, std::cout);
    } catch (const cgscript::SyntaxError& error) {
      std::cerr << "selprobe: line " << number << ": " << error.text << "\n";
      return 2;
    } catch (const cgscript::Failure& failure) {
      std::cerr << "selprobe: line " << number << ": " << failure.text << "\n";
      return failure.status;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t goal = 0;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--goal" && i + 1 < argc) {
      try {
        goal = cgscript::Number(argv[++i], "a goal");
      } catch (const cgscript::Failure&) {
        goal = -1;
      }
    } else if (path.empty() && !argument.empty() && argument[0] != '-') {
      path = argument;
    } else {
      std::cerr << "usage: selprobe [--goal N] [FILE]\n";
      return 2;
    }
  }
  if (goal < 0 || goal >= kStm8Automaton.goalCount) {
    std::cerr << "selprobe: no goal " << goal << "\n";
    return 2;
  }
  PaConsoleApplicationInterface::Install();
  try {
    if (path.empty()) return Run(std::cin, goal);
    std::ifstream in(path);
    if (!in) {
      std::cerr << "selprobe: cannot read " << path << "\n";
      return 2;
    }
    return Run(in, goal);
  } catch (const MsConsoleException&) {
    return 3;
  }
}
