// The graph mode of emitprobe.
#include "tools/stm8/emitprobe/TaGraphProbe.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/passes/TEbkHandler.h"
#include "compiler_core/stm8/passes/TaPassSchedule.h"
#include "compiler_core/stm8/tracker/TaEctTracker.h"
#include "tests/support/TestSymbols.h"
#include "tools/stm8/emitprobe/TaLineReader.h"

#include <memory>
#include <ostream>
#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

void Print(const EbkGraph& graph, std::ostream& out) {
  for (const EbkNode* node = graph.First(); node; node = node->Next()) {
    if (const EbkLabelNode* label = node->AsLabelNode()) out << label->Label()->Symbol()->Name() << ":\n";
    if (const EbkCodeNode* code = node->AsCodeNode())
      out << "  " << static_cast<const TaInstr*>(code->Instruction())->Text() << "\n";
  }
}

// One function of the script: its settings and graph, filled line by line.
struct Function {
  std::unique_ptr<TestFunction> symbol;
  std::unique_ptr<TaTargetSettings> settings;
  EbkGraph* graph = nullptr;
};

}  // namespace

namespace {

int ProbeGraphs(TEbkHandler& handler, const std::vector<std::string>& lines, OgOutput& output, std::ostream& out,
                std::ostream& errors, TaTrackerPasses* tracker) {
  TaLineReader reader(output);
  std::vector<Function> functions;
  std::unique_ptr<TaTransceiver::Scope> filling;
  auto fail = [&](size_t line, const std::string& text) {
    errors << "emitprobe: line " << line + 1 << ": " << text << "\n";
    return 2;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> words = Words(lines[i]);
    if (words.empty() || words[0][0] == ';') continue;
    if (words[0] == "function" && !filling && words.size() >= 2) {
      TaFunctionTraits traits;
      for (size_t w = 2; w < words.size(); ++w) {
        if (words[w] == "speed") traits.goal = 2;
        else if (words[w] == "level" && w + 1 < words.size()) traits.level = std::stoi(words[++w]);
        else return fail(i, "unknown function option " + words[w]);
      }
      reader.StartFunction();
      Function& function = functions.emplace_back();
      TestSymbolFacts facts;
      facts.name = words[1];
      function.symbol = std::make_unique<TestFunction>(facts);
      function.settings = std::make_unique<TaTargetSettings>(nullptr, nullptr, traits);
      EbkFunctionGraphSetup setup;
      setup.functionSymbol = function.symbol.get();
      setup.targetData = std::make_unique<TEbkFunctionInfo>(*function.settings, EctValueNumberRef(), nullptr, nullptr);
      function.graph = handler.MakeFunctionGraph(std::move(setup));
      handler.GraphOrder().InsertGraph(function.graph);
      filling = std::make_unique<TaTransceiver::Scope>(function.graph);
    } else if (words[0] == "end" && filling) {
      filling.reset();
      functions.back().graph->SetDone(false);
    } else if (words[0] == "label" && filling && words.size() == 2) {
      std::string why;
      EbkLabel* label = reader.Place(words[1], why);
      if (!label) return fail(i, why);
      TaInstrFactory::Label(label);
    } else if (filling) {
      TaLineReader::Line line = reader.Read(lines[i]);
      if (!line.error.empty()) return fail(i, "column " + std::to_string(line.column) + ": " + line.error);
      TaInstrFactory::Insert(line.instruction.release());
    } else {
      return fail(i, "expected \"function NAME\"");
    }
  }
  if (filling) return fail(lines.size() - 1, "a function without \"end\"");
  for (const Function& function : functions) {
    out << "function " << function.symbol->Name() << "\nbefore:\n";
    Print(*function.graph, out);
    RunFunctionPasses(handler, *function.graph, tracker);
    out << "after:\n";
    Print(*function.graph, out);
  }
  return 0;
}

}  // namespace

int TaProbeGraph(const std::vector<std::string>& lines, OgOutput& output, std::ostream& out, std::ostream& errors,
                 bool tracker) {
  TEbkHandler handler;
  handler.SetOutputGenerator(&output);
  try {
    const int status = ProbeGraphs(handler, lines, output, out, errors, tracker ? &TaRunTracker() : nullptr);
    handler.Teardown();
    return status;
  } catch (...) {
    // A stop of the model leaves graphs in the order, which the handler must not outlive.
    handler.Teardown();
    throw;
  }
}
