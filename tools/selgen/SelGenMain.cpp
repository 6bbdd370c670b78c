// selgen: the selection-table generator the build runs. It reads a grammar, builds and checks
// its automaton and register description, writes the table's header and source, prints its
// counts once, and reports the rules no tree reaches. A fault of the grammar fails the build.
//   selgen --name NAME --grammar FILE --header OUT.h --include PATH --source OUT.cpp
#include "tools/selgen/SelWriter.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int Usage() {
  std::cerr << "usage: selgen --name NAME --grammar FILE --header OUT.h --include PATH --source OUT.cpp\n";
  return 2;
}

// Written to a string first, so that a failed run leaves no half file behind.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string name, grammarPath, headerPath, includePath, sourcePath;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (option == "--name") name = value;
    else if (option == "--grammar") grammarPath = value;
    else if (option == "--header") headerPath = value;
    else if (option == "--include") includePath = value;
    else if (option == "--source") sourcePath = value;
    else return Usage();
  }
  if (name.empty() || grammarPath.empty() || headerPath.empty() || includePath.empty() || sourcePath.empty())
    return Usage();
  std::ifstream in(grammarPath);
  if (!in) {
    std::cerr << "selgen: cannot read " << grammarPath << "\n";
    return 1;
  }
  try {
    const selgen::Grammar grammar = selgen::ReadGrammar(in, grammarPath);
    const selgen::Automaton automaton = selgen::BuildAutomaton(grammar);
    const selgen::RegisterDescription registers = selgen::DescribeRegisters(grammar);
    const selgen::Output output{name, includePath};
    std::ostringstream header, source;
    selgen::WriteHeader(header, grammar, output);
    const selgen::SourceCounts counts = selgen::WriteSource(source, grammar, automaton, registers, output);
    if (!WriteFile(headerPath, header.str()) || !WriteFile(sourcePath, source.str())) {
      std::cerr << "selgen: cannot write " << headerPath << " or " << sourcePath << "\n";
      return 1;
    }
    int chains = 0;
    for (const selgen::Rule& rule : grammar.rules) chains += rule.IsChain() ? 1 : 0;
    std::cout << "selgen: " << name << ": " << grammar.rules.size() << " rules (" << chains << " chain rules), "
              << grammar.goals.size() << " goals, " << automaton.states.size() << " states, " << counts.goalRows
              << " goal rows, " << automaton.derivations.size() << " derivations (" << automaton.shapeCount
              << " shapes), " << counts.classMaps << " class maps\n";
    int pending = 0;
    for (const selgen::Goal& goal : grammar.goals) pending += goal.pending ? 1 : 0;
    if (pending > 0) std::cout << "selgen: " << name << ": " << pending << " goals are derived by no rule yet\n";
    for (const selgen::Rule& rule : grammar.rules)
      if (!automaton.ruleUsed[rule.index] && !rule.never)
        std::cerr << "selgen: " << name << ": " << grammarPath << ":" << rule.line << ": rule "
                  << grammar.RuleText(rule) << " is reached by no tree\n";
  } catch (const selgen::GrammarError& error) {
    std::cerr << "selgen: " << error.text << "\n";
    return 1;
  }
  return 0;
}
