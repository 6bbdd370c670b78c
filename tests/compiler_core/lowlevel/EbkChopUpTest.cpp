// The chop-up of cross-subroutines on T8 graphs: a subroutine splits at its first entry that no
// branch inside reaches (nor any label behind it), a split-off part splits again, the part in
// front falls into it and runs as before; single-entry subroutines and graphs of kind 2 stay.
#include "tests/compiler_core/lowlevel/T8Interpreter.h"

namespace {

struct ChopCase {
  const char* what;
  // "name*:" places a kept label (an entry), "name:" a plain one.
  std::vector<std::string> lines;
  int32_t kind;
  // The first line of each graph the subroutine ends up as.
  std::vector<std::string> pieces;
};

// Names the case in test listings, which would otherwise show the record's raw bytes.
void PrintTo(const ChopCase& c, std::ostream* out) { *out << c.what; }

class EbkChopUpTest : public T8RunFixture, public testing::WithParamInterface<ChopCase> {
protected:
  EbkGraph& Subroutine(const std::vector<std::string>& lines, int32_t kind) {
    EbkGraph& f = Build({"NOP", "RET"}, "f");
    auto* graph = new EbkGraph(f, kind, nullptr);
    handler->GraphOrder().InsertGraphAfter(graph, &f, false);
    for (const std::string& line : lines) {
      if (line.back() != ':') {
        Emit(*graph, line);
        continue;
      }
      const bool kept = line[line.size() - 2] == '*';
      EbkLabelNode* label = Place(*graph, line.substr(0, line.size() - (kept ? 2 : 1)));
      if (kept) label->Label()->AddFlags(EbkLabel::kKept);
    }
    graph->SetDone(true);
    return *graph;
  }
  // The graphs from `first` on while each falls into the next, by their first line.
  std::vector<std::string> Pieces(const EbkGraph& first) const {
    std::vector<std::string> pieces;
    for (const EbkGraph* graph = &first; graph;
         graph = graph->FallsIntoNext() ? handler->GraphOrder().NextGraphInGroup(graph) : nullptr) {
      const EbkNode* node = graph->First();
      const EbkLabelNode* label = node ? node->AsLabelNode() : nullptr;
      pieces.push_back(label && label->Label()->Symbol() ? label->Label()->Symbol()->Name() + ":" : "?");
    }
    return pieces;
  }
};

TEST_P(EbkChopUpTest, SplitsAtEntriesNothingInsideReaches) {
  const ChopCase& c = GetParam();
  EbkGraph& graph = Subroutine(c.lines, c.kind);
  std::vector<Machine> before;
  for (const Machine& start : Starts()) before.push_back(RunInModule(graph, start));
  handler->ChopUpModule();
  EXPECT_EQ(Pieces(graph), c.pieces) << c.what;
  for (size_t index = 0; index < Starts().size(); ++index)
    EXPECT_EQ(RunInModule(graph, Starts()[index]), before[index]) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EbkChopUpTest,
    testing::Values(
        ChopCase{"one entry only", {"s*:", "INC A", "RET"}, 3, {"s:"}},
        ChopCase{"two entries", {"s*:", "INC A", "e1*:", "DEC A", "RET"}, 3, {"s:", "e1:"}},
        ChopCase{"the split-off part splits again",
                 {"s*:", "INC A", "e1*:", "DEC A", "e2*:", "ADD A, #3", "RET"},
                 3,
                 {"s:", "e1:", "e2:"}},
        ChopCase{"a branch lands at the first entry: the next is tried",
                 {"s*:", "JREQ e1", "INC A", "e1*:", "DEC A", "e2*:", "ADD A, #3", "RET"},
                 3,
                 {"s:", "e2:"}},
        ChopCase{"a branch lands behind the entry",
                 {"s*:", "JREQ m", "INC A", "e1*:", "DEC A", "m:", "ADD A, #3", "RET"},
                 3,
                 {"s:"}},
        ChopCase{"a plain label is no entry", {"s*:", "INC A", "m:", "DEC A", "RET"}, 3, {"s:"}},
        ChopCase{"a graph of kind 2", {"s*:", "INC A", "e1*:", "DEC A", "RET"}, 2, {"s:"}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
