// Reading a script: the first pass makes a graph per function, so that any function can name
// any other; the second fills the graphs line by line and runs the operations after them.
#include "tools/llscript/LlScript.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tools/llscript/LlEct.h"
#include "tools/llscript/t8/T8Handlers.h"
#include "tools/llscript/t8/T8Instr.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace {

// Splits at white space. A blank line gives an empty vector, which callers must test for before
// they look at words[0].
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Base 0 accepts decimal, 0x and leading-zero octal forms. The whole word must be used: "0x10"
// passes, "12ab" fails because parsing stops after 2 of 4 characters.
bool IsNumber(const std::string& text) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    (void)std::stoll(text, &used, 0);
  } catch (const std::exception&) {
    // std::stoll throws both for text that is no number and for one out of range; both count as
    // not a number.
    return false;
  }
  return used == text.size();
}

const SsIntegralType kCaseType(16, false);

}  // namespace

namespace {

// T8's optimisation handler that, asked to, prints every group of graphs as it is written.
class LayoutPrinter final : public T8OptimizationHandler {
public:
  // Holds print as a reference because the handler is made in LlScript's constructor, long before
  // a module operation sets printLayout_; a copy would keep the early value.
  LayoutPrinter(uint32_t moduleFlags, const bool& print, std::ostream& out)
      : T8OptimizationHandler(moduleFlags), print_(print), out_(out) {}

  // Answers false whether or not it prints, so printing does not change what the caller is told.
  bool BeforeOutput() override {
    if (!print_) return false;
    for (const auto& group : Owner()->GraphOrder().GroupList()) {
      out_ << "group " << group->segment->Name() << "\n";
      for (const EbkGraph* graph : group->layout) LlPrintGraph(*graph, out_);
    }
    return false;
  }

private:
  const bool& print_;
  std::ostream& out_;
};

}  // namespace

LlScript::LlScript(OgOutput& output, uint32_t moduleFlags, std::ostream& out)
    : output_(output),
      handler_(T8MakeHandler(moduleFlags, std::make_unique<LayoutPrinter>(moduleFlags, printLayout_, out))) {
  handler_->SetOutputGenerator(&output);
}

// The graphs go with their labels before the symbols they name.
LlScript::~LlScript() {
  handler_->Teardown();
  // Keeps the global current graph from pointing at a graph that is gone.
  EbkGraph::SetCurrentGraph(nullptr);
}

// Throws, so callers go on without a return after it. It reports line_, which is why the loops
// over the script count with that member and not with a local variable.
void LlScript::Fail(const std::string& text) const { throw LlScriptError{line_, text}; }

// Works for functions further down the script as well, since Declare makes them all before Fill
// asks.
LlScript::Function& LlScript::FunctionNamed(const std::string& name) {
  for (Function& function : functions_)
    if (function.symbol->Name() == name) return function;
  Fail("no function " + name);
}

// Function names come first and give the entry label, so a call can name any function. Other names
// share one table for the whole script: the first mention, be it a branch or the label line, makes
// the label, and later ones get the same object.
EbkLabel* LlScript::Label(const std::string& name) {
  for (Function& function : functions_)
    if (function.symbol->Name() == name) return function.graph->EntryLabel();
  auto found = labels_.find(name);
  if (found != labels_.end()) return found->second;
  // unplaced_ owns the label until a label line places it; labels_ holds a plain pointer for
  // lookup.
  unplaced_.push_back(std::make_unique<EbkLabel>(0));
  EbkLabel* label = unplaced_.back().get();
  label->EnsureSymbol(name, output_);
  labels_[name] = label;
  return label;
}

// Counts from 1 in list order, the numbers LlPrintGraph shows, so "3" is the third node. Zero or a
// number beyond the last node fails. Removing a node shifts the numbers after it.
EbkNode* LlScript::NodeAt(const EbkGraph& graph, const std::string& index) {
  if (!IsNumber(index)) Fail("no node number " + index);
  long long wanted = std::stoll(index);
  for (EbkNode* node = graph.First(); node; node = node->Next())
    if (--wanted == 0) return node;
  Fail("no node " + index + " in " + graph.Name());
}

void LlScript::Run(std::istream& script, std::ostream& out) {
  std::vector<std::string> lines;
  // Cuts a comment that starts with ';'; without one, find answers npos and substr keeps the whole
  // line. Blank lines stay in the list so that line_ remains the script's line number.
  for (std::string line; std::getline(script, line);) lines.push_back(line.substr(0, line.find(';')));
  Declare(lines);
  Fill(lines);
  // Operations run only after Fill has read the whole script, so one written between two functions
  // acts on both. line_ counts from 1, hence the index line_ - 1.
  for (line_ = 1; line_ <= lines.size(); ++line_) {
    const std::vector<std::string> words = Words(lines[line_ - 1]);
    if (words.empty()) continue;
    // The body was read by Fill. The inner loop stops at the "end" line, and the outer increment
    // then steps past it.
    if (words[0] == "function") {
      while (line_ <= lines.size() && Words(lines[line_ - 1]) != std::vector<std::string>{"end"}) ++line_;
      continue;
    }
    if (words[0] != "segment") Operate(words, out);
  }
}

// Segments and a graph for each function, in the order of the script.
void LlScript::Declare(const std::vector<std::string>& lines) {
  for (line_ = 1; line_ <= lines.size(); ++line_) {
    const std::vector<std::string> words = Words(lines[line_ - 1]);
    if (words.empty()) continue;
    if (words[0] == "segment") {
      if (words.size() != 3 || !IsNumber(words[2])) Fail("segment NAME ALIGNMENT");
      segments_[words[1]] = std::make_unique<BeSegment>(words[1], std::stoi(words[2], nullptr, 0), 0, 2, 0);
      continue;
    }
    if (words[0] != "function") continue;
    if (words.size() < 2 || words.size() > 3) Fail("function NAME [SEGMENT]");
    for (const Function& function : functions_)
      if (function.symbol->Name() == words[1]) Fail("function " + words[1] + " twice");
    const std::string segment = words.size() == 3 ? words[2] : "CODE";
    // A segment not declared by this point is made with alignment 1, so a simple script needs no
    // segment line.
    if (!segments_.count(segment)) segments_[segment] = std::make_unique<BeSegment>(segment, 1, 0, 2, 0);
    TestSymbolFacts facts;
    facts.name = words[1];
    facts.external = facts.definedHere = true;
    // The symbol has to exist before the setup, which takes a plain pointer to it.
    Function function{std::make_unique<TestFunction>(facts), nullptr};
    EbkFunctionGraphSetup setup;
    setup.functionSymbol = function.symbol.get();
    setup.segment = segments_[segment].get();
    setup.primaryEntry = words[1] == "main";
    function.graph = handler_->MakeFunctionGraph(std::move(setup));
    handler_->GraphOrder().InsertGraph(function.graph);
    // Moves the owning pointer and not the symbol itself, so the address given to the graph stays
    // valid.
    functions_.push_back(std::move(function));
  }
}

// A null graph means the walk is between functions. That is how nesting, a stray "end" and a
// missing "end" are noticed.
void LlScript::Fill(const std::vector<std::string>& lines) {
  EbkGraph* graph = nullptr;
  for (line_ = 1; line_ <= lines.size(); ++line_) {
    const std::vector<std::string> words = Words(lines[line_ - 1]);
    if (words.empty()) continue;
    if (words[0] == "function") {
      if (graph) Fail("function inside function " + graph->Name());
      graph = FunctionNamed(words[1]).graph;
      EbkGraph::SetCurrentGraph(graph);
      continue;
    }
    if (words[0] == "end") {
      if (!graph) Fail("end outside a function");
      graph = nullptr;
      EbkGraph::SetCurrentGraph(nullptr);
      continue;
    }
    // Lines outside functions are passed over, without any check, because Declare or Run deals
    // with them.
    if (graph) FillLine(*graph, words, lines[line_ - 1]);
  }
  if (graph) Fail("function " + graph->Name() + " has no end");
  // Placing a label leaves its slot null, so a slot still filled is a name that was used and never
  // placed. This can be known only after all functions, as a label may be placed in a later one.
  for (const auto& label : unplaced_)
    if (label) Fail("label " + label->Symbol()->Name() + " is never placed");
}

namespace {

// Throws on text that is no number, so callers test IsNumber first; both use base 0.
uint32_t Number(const std::string& text) { return static_cast<uint32_t>(std::stoul(text, nullptr, 0)); }

// Works on the raw line because Words would lose the inner spacing: "  comment  a  b " gives "a
// b". The keyword must occur in the line; nothing after it gives an empty string.
std::string Rest(const std::string& line, const std::string& keyword) {
  const size_t at = line.find(keyword) + keyword.size();
  const size_t first = line.find_first_not_of(" \t", at);
  return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// Fill has skipped blank lines, so words[0] exists. A first word that is none of the keywords is
// parsed as an instruction.
void LlScript::FillLine(EbkGraph& graph, const std::vector<std::string>& words, const std::string& line) {
  const std::string& keyword = words[0];
  if (keyword == "label") {
    if (words.size() != 2 && !(words.size() == 4 && words[2] == "align" && IsNumber(words[3])))
      Fail("label NAME [align N]");
    EbkLabel* label = Label(words[1]);
    // EntryOf() catches the name of a function, whose label its graph already has; Node() catches
    // a label placed by an earlier line.
    if (label->EntryOf() || label->Node()) Fail("label " + words[1] + " placed twice");
    // Released and not reset: the graph takes the label over, and resetting would destroy it just
    // before EmitLabel uses it. The slot stays as null, which Fill's last check passes over.
    for (auto& owned : unplaced_)
      if (owned.get() == label) owned.release();
    EbkLabelNode* node = graph.EmitLabel(label);
    if (words.size() == 4) node->SetAlignment(Number(words[3]));
    return;
  }
  if (keyword == "switch") return EmitSwitch(graph, words);
  if (keyword == "pad") {
    if (words.size() < 2 || words.size() > 3 || !IsNumber(words[1]) || (words.size() == 3 && !IsNumber(words[2])))
      Fail("pad KIND [EXTRA]");
    EbkPadNode* pad = graph.EmitPad(Number(words[1]));
    if (words.size() == 3) pad->SetExtra(Number(words[2]));
    return;
  }
  if (keyword == "comment") {
    graph.EmitComment(Rest(line, "comment"));
    return;
  }
  if (keyword == "statement" || keyword == "callpoint" || keyword == "returnpoint") {
    EbkSyncInfo* info = EbkSyncInfo::New({});
    if (keyword == "statement") graph.EmitStatementSync(info, nullptr);
    if (keyword == "callpoint") graph.EmitCallPointSync(info, nullptr);
    if (keyword == "returnpoint") graph.EmitReturnPointSync(info, nullptr);
    return;
  }
  if (keyword == "backtrace") {
    if (words.size() != 2) Fail("backtrace LABEL");
    graph.EmitBacktraceReturnPointSync(Label(words[1]));
    return;
  }
  // An instruction, with the node's flag word after "@".
  std::string text = line;
  uint32_t flags = 0;
  // With a last word "@0x10" the flags become 16, and the text is cut at the last '@' so that the
  // parser does not see it. Without such a word the flags are 0.
  if (words.back()[0] == '@') {
    if (!IsNumber(words.back().substr(1))) Fail("flags @N");
    flags = Number(words.back().substr(1));
    text = line.substr(0, line.rfind('@'));
  }
  std::string error;
  // The callback turns operand names into labels and makes those not seen yet, which allows
  // forward branches. A null result means that error holds the reason.
  T8Instr* instruction = T8Instr::Parse(
      text, [this](const std::string& name) { return Label(name); }, error);
  if (!instruction) Fail(error);
  graph.EmitInstruction(instruction)->SetFlags(flags);
}

// switch DEFAULT CASE... [size N] [outside]: the cases take the values 0, 1, ...
void LlScript::EmitSwitch(EbkGraph& graph, const std::vector<std::string>& words) {
  // The first word that is no option is the default, the others are cases in order: "switch d a b
  // size 2" sends 0 to a, 1 to b and the rest to d. A "size" without a number after it is taken as
  // a label name.
  EbkSwitchDescription description;
  EbkSwitchPlacement placement;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "outside") {
      placement.outside = true;
    } else if (words[i] == "size" && i + 1 < words.size() && IsNumber(words[i + 1])) {
      // Steps over the number so that the loop does not read it as a label.
      placement.size = Number(words[++i]);
    } else if (!description.defaultLabel) {
      description.defaultLabel = Label(words[i]);
    } else {
      // The number of cases so far, taken before this one is added, is its value.
      const auto value = static_cast<int32_t>(description.cases.size());
      description.cases.push_back({Label(words[i]), SsValue::FromInt(kCaseType, value)});
    }
  }
  if (!description.defaultLabel) Fail("switch DEFAULT CASE... [size N] [outside]");
  // A table placed outside the code goes to the function's own segment.
  if (placement.outside) placement.segment = graph.Segment();
  graph.EmitSwitch(description, placement, nullptr);
}

// One clean-up pass on a function, printed before and after, or quietly on every function.
void LlScript::RunPass(const std::vector<std::string>& words, std::ostream& out) {
  static const char* const kUsage =
      "pass unreachable|unreachable-forced|labels|branches|jumps|process|crossjump [FUNCTION]";
  if (words.size() < 2 || words.size() > 3) Fail(kUsage);
  EbkCrossCallHandler& passes = *handler_->CrossCall();
  const std::string& pass = words[1];
  // Each branch answers whether the pass changed the graph. The last one needs no return, as Fail
  // throws.
  auto run = [&](EbkGraph& graph) {
    if (pass == "unreachable") return passes.RemoveUnreachableCode(graph, false);
    if (pass == "unreachable-forced") return passes.RemoveUnreachableCode(graph, true);
    if (pass == "labels") return passes.ForceRemoveLabels(graph);
    if (pass == "branches") return passes.RemoveUnneededBranches(graph);
    if (pass == "jumps") return passes.RemoveJumpsToNext(graph);
    if (pass == "process") return passes.ProcessGraph(graph);
    if (pass == "crossjump") return passes.IntraCrossJump(graph);
    Fail(kUsage);
  };
  // Without a function name the pass runs on all of them, in script order, and its answers are
  // dropped.
  if (words.size() == 2) {
    for (Function& function : functions_) run(*function.graph);
    return;
  }
  EbkGraph& graph = *FunctionNamed(words[2]).graph;
  out << "before " << pass << "\n";
  LlPrintGraph(graph, out);
  const bool changed = run(graph);
  out << "after " << pass << (changed ? ": changed" : ": unchanged") << "\n";
  LlPrintGraph(graph, out);
}

// Has its own test of written_ because it is called directly and not through Operate.
void LlScript::RunTracker(std::ostream& out, bool timing, std::ostream& times) {
  if (written_) Fail("the module is written: no tracker after module");
  for (Function& function : functions_) LlRunTracker(*function.graph, out, timing, times);
}

void LlScript::Operate(const std::vector<std::string>& words, std::ostream& out) {
  const std::string& operation = words[0];
  // Tested before the operation is looked at, so after module even an unknown word gets this
  // message.
  if (written_) Fail("the module is written: no " + operation + " after module");
  if (operation == "module") {
    if (words.size() > 2 || (words.size() == 2 && words[1] != "print")) Fail("module [print]");
    // Must be set before ModuleRun, during which LayoutPrinter reads it through its reference.
    printLayout_ = words.size() == 2;
    handler_->ModuleRun();
    written_ = true;
  } else if (operation == "done") {
    for (Function& function : functions_) function.graph->SetDone(false);
  } else if (operation == "flow") {
    for (Function& function : functions_) function.graph->BuildFlow(true);
  } else if (operation == "positions") {
    if (words.size() != 2 || !IsNumber(words[1])) Fail("positions START");
    auto at = static_cast<int32_t>(Number(words[1]));
    // Each function starts where the one before it ended: from 0x100, a first function of 20 bytes
    // puts the next at 276.
    for (Function& function : functions_) at = function.graph->EndPosition(at);
  } else if (operation == "remove") {
    if (words.size() < 3 || words.size() > 4 || (words.size() == 4 && words[3] != "keep"))
      Fail("remove FUNCTION NODE [keep]");
    EbkGraph& graph = *FunctionNamed(words[1]).graph;
    EbkNode* node = NodeAt(graph, words[2]);
    // Brackets the removal and needs the matching ReleaseFlows below, under the same condition.
    if (words.size() == 4) graph.KeepFlows();
    graph.RemoveNode(node);
    if (words.size() == 4) graph.ReleaseFlows();
  } else if (operation == "earliest") {
    if (words.size() != 4) Fail("earliest FUNCTION NODE NODE");
    EbkGraph& graph = *FunctionNamed(words[1]).graph;
    EbkNode* a = NodeAt(graph, words[2]);
    EbkNode* b = NodeAt(graph, words[3]);
    // Compares node pointers but prints the numbers as the script gave them; if both name the same
    // node, the first is printed.
    out << "earliest of " << words[2] << " and " << words[3] << ": "
        << (graph.EarliestPosition(a, b) == a ? words[2] : words[3]) << "\n";
  } else if (operation == "print") {
    for (const Function& function : functions_) LlPrintGraph(*function.graph, out);
  } else if (operation == "pass") {
    RunPass(words, out);
  } else if (operation == "share") {
    if (words.size() > 2 || (words.size() == 2 && words[1] != "relays" && words[1] != "calls"))
      Fail("share [relays|calls]");
    // Without an argument cross-jumping is chosen; the check above leaves "calls" as the only
    // other word by the last branch.
    const LlSharing sharing =
        words.size() == 1 ? LlSharing::kCrossJump : words[1] == "relays" ? LlSharing::kRelays : LlSharing::kCalls;
    LlShareCode(*handler_, sharing, out);
  } else if (operation == "reach") {
    if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "statements"))
      Fail("reach FUNCTION [statements]");
    LlPrintReachability(*FunctionNamed(words[1]).graph, words.size() == 3, out);
  } else {
    // Reached only when the line is run, so operations before it have already taken effect and
    // printed.
    Fail("no operation " + operation);
  }
}
