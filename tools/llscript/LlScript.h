// llscript's module: the graphs a script builds (segments, functions with their labels, T8
// instructions, switches, pads, comments and sync points) and the graph operations a script
// runs on them, with the printing of every node's flows, position, size and spans.
#pragma once

#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "tests/support/TestSymbols.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OgOutput;

// A line the script cannot be read at.
struct LlScriptError {
  size_t line;
  std::string text;
};

class LlScript {
public:
  // The module handler has T8's plug-ins with the given module optimisation word; "module
  // print" prints the final layout to `out` before the graphs are written.
  LlScript(OgOutput& output, uint32_t moduleFlags, std::ostream& out);
  ~LlScript();

  // Reads the whole script and runs its operations, printing to `out`; throws LlScriptError.
  void Run(std::istream& script, std::ostream& out);
  // Whether the script ran the module steps, which write the graphs.
  bool ModuleWritten() const { return written_; }
  // The context tracker's run over every function, in the script's order; with `timing` only
  // the rounds are printed, and each function's time goes to `times`.
  void RunTracker(std::ostream& out, bool timing, std::ostream& times);

private:
  struct Function {
    std::unique_ptr<TestFunction> symbol;
    // Owned by the module handler.
    EbkGraph* graph;
  };

  void Declare(const std::vector<std::string>& lines);
  void Fill(const std::vector<std::string>& lines);
  void FillLine(EbkGraph& graph, const std::vector<std::string>& words, const std::string& line);
  void Operate(const std::vector<std::string>& words, std::ostream& out);
  void RunPass(const std::vector<std::string>& words, std::ostream& out);
  void EmitSwitch(EbkGraph& graph, const std::vector<std::string>& words);
  EbkLabel* Label(const std::string& name);
  Function& FunctionNamed(const std::string& name);
  EbkNode* NodeAt(const EbkGraph& graph, const std::string& index);
  [[noreturn]] void Fail(const std::string& text) const;

  OgOutput& output_;
  std::unique_ptr<EbkHandler> handler_;
  // Whether the module steps print the final layout.
  bool printLayout_ = false;
  bool written_ = false;
  std::map<std::string, std::unique_ptr<BeSegment>> segments_;
  std::vector<Function> functions_;
  // Labels by name, module-wide; each is placed once.
  std::map<std::string, EbkLabel*> labels_;
  std::vector<std::unique_ptr<EbkLabel>> unplaced_;
  size_t line_ = 0;
};

// After every node of the graph, the sync nodes of each live outline passed last; with
// `statementsOnly` only statement sync nodes count.
void LlPrintReachability(EbkGraph& graph, bool statementsOnly, std::ostream& out);

// The module's cross-jump until it changes nothing, its relay step, or its cross-call with the
// chop-up of the subroutines; each shared graph with the graphs that go on into it or call it,
// then every graph in module order.
enum class LlSharing { kCrossJump, kRelays, kCalls };
void LlShareCode(EbkHandler& handler, LlSharing sharing, std::ostream& out);

// Every node of every graph with its flows, position, size and spans.
void LlPrintGraph(const EbkGraph& graph, std::ostream& out);
