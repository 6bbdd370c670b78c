// The allocator's iteration as cgscript drives it, and its printing.
#include "tools/cgscript/CgScriptAllocation.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/codegen/phases/CgCodegenPhase.h"
#include "compiler_core/codegen/phases/CgForestPhaseRunner.h"
#include "compiler_core/codegen/phases/CgRegalPhase.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/WtConsoleAgent.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "tests/compiler_core/codegen/t8/T8Code.h"
#include "tools/cgscript/CgScriptForestPrint.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>

namespace {

// Matches the whole word by content, so a print name that is not known is ignored without a
// message.
bool Wanted(const std::vector<std::string>& prints, const char* print) {
  return std::find(prints.begin(), prints.end(), print) != prints.end();
}

// The vertices in creation order; the queue is whole until the code pass takes from it.
std::vector<C01::reg_node*> Vertices() {
  // Collects the pointers by following the queue links from the head; an empty queue gives an
  // empty vector. The vertices still belong to the allocator, so the result must not be used after
  // exit_regal_C01.
  std::vector<C01::reg_node*> vertices;
  for (C01::reg_node* v = regal_queue_C01(); v; v = v->queue) vertices.push_back(v);
  return vertices;
}

std::string VertexName(const C01::reg_node* v) { return "v" + std::to_string(v->number); }

// Writes one line per vertex. A merged vertex keeps its own line and also names the vertex it
// resolves to. Soft partners and preferences show a path number after the colon, and a preference
// ends with its weight after "*".
void PrintGraph(std::ostream& out) {
  // Indexed by the low two bits of style, so the order of these names must follow the style
  // values; the mask keeps other bits from reaching past the fourth name.
  static const char* const kStyles[] = {"temporary", "variable", "reload", "mandatory"};
  for (C01::reg_node* v : Vertices()) {
    out << VertexName(v) << " class " << v->cls << " " << kStyles[v->style & 3];
    if (v->flags & C01::kSpillable) out << " spillable";
    if (v->representative) out << " merged into " << VertexName(resolve_C01(v));
    if (v->cost) out << " cost " << v->cost;
    out << " hard {";
    // The separator starts empty and becomes a space after the first entry, so an empty set prints
    // as "{}".
    const char* separator = "";
    for (int32_t n : C01::HardPartners(v->hard)) {
      out << separator << "v" << n;
      separator = " ";
    }
    out << "} soft {";
    separator = "";
    for (const C01::inf_node* e = v->soft; e; e = e->next, separator = " ")
      out << separator << VertexName(e->partner) << ":" << e->path;
    out << "} prefs {";
    separator = "";
    for (const C01::pref_node* p = v->prefs; p; p = p->next, separator = " ") {
      // A preference without a partner is for a register class, so cls is printed in place of a
      // vertex name.
      if (p->partner)
        out << separator << VertexName(p->partner) << ":" << p->path;
      else
        out << separator << "class " << p->cls;
      out << "*" << p->weight;
    }
    out << "}\n";
  }
}

void PrintColouring(int32_t result, std::ostream& out) {
  for (C01::reg_node* v : Vertices()) {
    // A merged vertex is resolved first, so it shows the register of the vertex it was merged
    // into. A negative register means memory and must not reach T8RegisterName.
    const int32_t reg = register_of_C01(resolve_C01(v));
    out << VertexName(v) << " " << (reg < 0 ? "memory" : T8RegisterName(reg)) << "\n";
  }
  out << "colouring result " << result << "\n";
}

// The listing names variables and functions as the script does.
void StartListing(const CgScriptNames& names, bool wholeLoop) {
  T8Code::Names listingNames;
  listingNames.label = names.label;
  // The lambda holds names by reference, so the caller's object must live for as long as the
  // listing can ask for an address.
  listingNames.address = [&names](const CgCvm& node) {
    const auto* location = static_cast<const CgLocation*>(node.Location());
    // Kind 40 with a symbol is named by that symbol; other locations go by number through the
    // script's names. A node without a location becomes "?" so the listing can still be printed.
    if (node.Kind() == 40 && location && location->Symbol()) return location->Symbol()->Name();
    return location ? names.location(uint32_t(location->Number())) : std::string("?");
  };
  T8CodeListing().StartFunction(listingNames, wholeLoop);
}

void PrintListing(std::ostream& out) {
  for (const std::string& line : T8CodeListing().Lines()) out << line << "\n";
}

// The frame T8's prologue laid out: "frame SIZE" (the auto area), then per auto "auto NAME at
// OFFSET size S meets {NAMES}" with its offset from the frame pointer (the area's lowest byte)
// and the autos its live range meets.
void PrintFrame(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out) {
  out << "frame " << T8CodeListing().FrameSize() << "\n";
  const CgVariableTab& table = forest.Table();
  for (uint32_t number = 0; number < table.LocationCount(); ++number) {
    const CgVariableLocation* location = table.Location(number);
    // What the auto area holds: no parameter, no merged location, nothing unused.
    if (!location || location == table.DefaultFrameLocation() || !location->IsInFrame() || location->Representative() ||
        location->IsParameter() || !location->HasRealUse())
      continue;
    int32_t offset = 0;
    // An auto for which no offset can be given is left out, as offset would not hold a real
    // position.
    if (!location->FramePointerOffset(offset)) continue;
    out << "auto " << names.location(number) << " at " << offset << " size " << location->Size() << " meets {";
    const char* separator = "";
    for (uint32_t member : location->Interference()) {
      // Interference members are relative to the location itself: member 0 is the next number, so
      // location 3 with member 1 meets location 5. Each meeting is thus listed under the lower
      // number of the pair.
      out << separator << names.location(number + member + 1);
      separator = " ";
    }
    out << "}\n";
  }
}

// An agent of the development environment whose user asks to stop when the console asks for
// the stopAt-th time; it counts the questions.
class StopAgent final : public WtConsoleAgent {
 public:
  explicit StopAgent(int32_t stopAt) : stopAt_(stopAt) {}
  void Message(uint32_t, const std::string&, const std::string&, const std::string&, uint32_t, uint32_t, uint32_t,
               uint32_t) override {}
  void Comment(uint32_t, const std::string&, const std::string&, const std::string&, uint32_t, uint32_t) override {}
  void Dependency(const std::string&) override {}
  void Output(const std::string&) override {}
  void Include(const std::string&) override {}
  // Every call counts as a question. With stopAt 3 the first two answers are false, and the third
  // and later ones true, so a stop once asked for stays asked for.
  bool StopRequested() override { return ++questions_ >= stopAt_; }
  int32_t Questions() const { return questions_; }
  // Reads the count without raising it, so RunLoop can test it after the run without adding a
  // question.
  bool Stopped() const { return questions_ >= stopAt_; }

 private:
  int32_t stopAt_;
  int32_t questions_ = 0;
};

}  // namespace

int RunLoop(CgCvmForest& forest, const CgScriptNames& names, const std::vector<std::string>& prints, int32_t stopAt,
            std::ostream& out) {
  StartListing(names, true);
  // Declared outside the try block so that the handler can still read its count. With stopAt zero
  // or negative there is no agent and every console exception goes on to the caller.
  std::unique_ptr<StopAgent> agent(stopAt > 0 ? new StopAgent(stopAt) : nullptr);
  bool generated = false;
  try {
    generated = forest.Run();
  } catch (const MsConsoleException&) {
    // Only an exception that comes after the agent asked to stop is taken as the requested stop;
    // others are rethrown unchanged, so real failures are not reported as stops.
    if (!agent || !agent->Stopped()) throw;
    out << "stopped at question " << agent->Questions() << " after " << forest.RoundsTaken() << " rounds\n";
    return 1;
  }
  if (Wanted(prints, "rounds")) out << "rounds " << forest.RoundsTaken() << "\n";
  // The frame is printed only after a successful run, while the rounds and the listing are printed
  // on failure too, which helps to see how far the run got.
  if (generated && Wanted(prints, "frame")) PrintFrame(forest, names, out);
  if (Wanted(prints, "code")) PrintListing(out);
  out.flush();
  return generated ? 0 : 1;
}

int RunAllocation(CgCvmForest& forest, const CgScriptNames& names, const std::vector<std::string>& prints,
                  std::ostream& out) {
  CgInterface& target = forest.Target();
  CgVariableTab& table = forest.Table();
  const auto start = std::chrono::steady_clock::now();
  // Drops whatever an earlier allocation left before the allocator is set up again for this
  // function's table and target.
  release_regal_memory_C01();
  init_regal_C01(int32_t(table.RegisterAllocatedValues()), target, forest.Info());
  // Every rule of the code pass must take the vertices its allocation routine made.
  CgRuleReplay replay;
  // The pass records its rules in replay, which the code pass checks against later. If it fails,
  // the run ends with status 1 before colouring, and no print is made.
  if (!CgRunRegalPhase(forest.Runner(), forest.Blocks(), *forest.Liveness(), target, table, &replay)) {
    out.flush();
    return 1;
  }
  // cgscript has no inline-assembler statements to blame a failure on: no failure record.
  const int32_t result = assign_colors_C01(nullptr);
  // Both prints must come before the code pass, which takes vertices off the queue that Vertices
  // walks.
  if (Wanted(prints, "graph")) PrintGraph(out);
  if (Wanted(prints, "colouring")) PrintColouring(result, out);
  out.flush();

  // The listing must be started before the code pass runs, and CheckRules must be given the replay
  // before it too, or there would be nothing to compare the rules with.
  StartListing(names, false);
  CgCodegenPhase code(target, table);
  code.CheckRules(&replay);
  const bool generated = forest.Runner().Run(forest.Blocks(), *forest.Liveness(), code);
  // Read before exit_regal_C01 ends the allocator's state, since the time print below still needs
  // the number.
  const int32_t vertices = regal_vertices_made_C01();
  exit_regal_C01();
  if (Wanted(prints, "time")) {
    // The clock has run since before the allocator's release and setup, so asking for the graph or
    // the colouring as well adds their printing to the time.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto& lines = T8CodeListing().Lines();
    // Lines that begin with a space count as instructions; anything starting in the first column
    // is left out.
    const auto instructions = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == ' '; });
    out << "allocation " << instructions << " instructions, " << vertices << " vertices: " << ms << " ms\n";
  }
  if (Wanted(prints, "code")) PrintListing(out);
  // The status follows the code pass alone; the colouring's result is printed but does not change
  // it.
  return generated ? 0 : 1;
}
