// The reachability solver against a brute force: on many small random acyclic T8 graphs every
// path from the entry is followed, and the statements passed last on some path into each node
// must be exactly the ones the solver says are live there.
#include "tests/compiler_core/lowlevel/GraphFixture.h"

#include "compiler_core/lowlevel/EbkReachabilityExport.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <random>
#include <set>

namespace {

enum class Shape { kStatement, kNop, kBranch, kJump, kLabel, kReturn };

struct Item {
  Shape token;
  int label = -1;  // the label a branch aims at, or the label itself
};

// A graph's items: branches and jumps only aim forward, and never at the next object node
// with sync nodes between (the clean-up removes such a jump before any analysis runs).
std::vector<Item> RandomItems(std::mt19937& random) {
  std::vector<Item> items;
  const int length = 4 + static_cast<int>(random() % 12);
  int labels = 0;
  for (int i = 0; i < length; ++i) {
    switch (random() % 6) {
      case 0: case 1: items.push_back({Shape::kStatement}); break;
      case 2: items.push_back({Shape::kNop}); break;
      case 3: items.push_back({Shape::kLabel, labels++}); break;
      case 4: items.push_back({random() % 2 ? Shape::kBranch : Shape::kJump}); break;
      default: items.push_back({random() % 4 ? Shape::kNop : Shape::kReturn}); break;
    }
  }
  items.push_back({Shape::kReturn});
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].token != Shape::kBranch && items[i].token != Shape::kJump) continue;
    std::vector<int> targets;
    bool syncBetween = false, objectBetween = false;
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (items[j].token == Shape::kLabel && !(syncBetween && !objectBetween)) targets.push_back(items[j].label);
      if (items[j].token == Shape::kStatement) syncBetween = true;
      else objectBetween = true;
    }
    if (targets.empty()) items[i] = {Shape::kNop};
    else items[i].label = targets[random() % targets.size()];
  }
  return items;
}

// Per item: whether some path reaches it, and the last statement (-1: none yet) of each path.
std::vector<std::pair<bool, std::set<int>>> BruteForce(const std::vector<Item>& items) {
  std::vector<std::pair<bool, std::set<int>>> seen(items.size());
  std::map<int, size_t> labelAt;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].token == Shape::kLabel) labelAt[items[i].label] = i;
  std::vector<std::pair<size_t, int>> work = {{0, -1}};
  while (!work.empty()) {
    auto [at, last] = work.back();
    work.pop_back();
    for (; at < items.size(); ++at) {
      seen[at].first = true;
      seen[at].second.insert(last);
      const Item& item = items[at];
      if (item.token == Shape::kStatement) last = static_cast<int>(at);
      if (item.token == Shape::kReturn) break;
      if (item.token == Shape::kBranch) work.emplace_back(labelAt.at(item.label), last);
      if (item.token == Shape::kJump) {
        work.emplace_back(labelAt.at(item.label), last);
        break;
      }
    }
  }
  return seen;
}

class StateRecorder final : public EbkPerOutlineDataflowExporter<EbkStatementsReachabilityOutlineState> {
public:
  void ExportOutline(EbkOutline*, const EbkStatementsReachabilityOutlineState& state, EbkNode& node) override {
    live[&node] = state.Nodes();
  }
  std::map<EbkNode*, std::vector<EbkSyncWithOutlineNode*>> live;
};

class EbkReachabilityOracleTest : public GraphFixture {};

TEST_F(EbkReachabilityOracleTest, TheSolverAgreesWithEveryPathOfRandomAcyclicGraphs) {
  std::mt19937 random(118);
  for (int round = 0; round < 1000; ++round) {
    const std::vector<Item> items = RandomItems(random);
    const std::string prefix = "r" + std::to_string(round) + "_";
    EbkGraph& graph = NewGraph(prefix + "f");
    std::vector<EbkNode*> nodes;
    for (const Item& item : items) {
      const std::string label = prefix + "L" + std::to_string(item.label);
      switch (item.token) {
        case Shape::kStatement: nodes.push_back(graph.EmitStatementSync(EbkSyncInfo::New({}), nullptr)); break;
        case Shape::kNop: nodes.push_back(Emit(graph, "NOP")); break;
        case Shape::kBranch: nodes.push_back(Emit(graph, "JREQ " + label)); break;
        case Shape::kJump: nodes.push_back(Emit(graph, "JRA " + label)); break;
        case Shape::kLabel: nodes.push_back(Place(graph, label)); break;
        case Shape::kReturn: nodes.push_back(Emit(graph, "RET")); break;
      }
    }
    graph.SetDone(false);
    EbkStatementsReachabilityAnalyzer analyzer(graph);
    analyzer.Solve();
    StateRecorder recorder;
    Export(analyzer, recorder);
    const auto expected = BruteForce(items);
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE("round " + std::to_string(round) + ", item " + std::to_string(i));
      if (!expected[i].first) {
        EXPECT_EQ(recorder.live.count(nodes[i]), 0u) << "no outline is live where no path leads";
        continue;
      }
      ASSERT_EQ(recorder.live.count(nodes[i]), 1u);
      std::set<int> solved;
      for (EbkSyncWithOutlineNode* statement : recorder.live[nodes[i]])
        solved.insert(static_cast<int>(std::find(nodes.begin(), nodes.end(), statement) - nodes.begin()));
      std::set<int> paths = expected[i].second;
      paths.erase(-1);
      EXPECT_EQ(solved, paths);
    }
  }
}

}  // namespace
