// The four solvers against the meaning of their answers on random graphs: a variable is in a
// union solver's set when some walk into the block carries it there, and in an intersection
// solver's set when no walk from the boundary takes it away. Walks are followed one variable
// at a time over (block, member or not) states, never by iterating the equations.
#include "compiler_core/optimizer/dataflow/GoBitSetSolvers.h"
#include "compiler_core/optimizer/dataflow/GoFlowGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRandomVariables = 30;

SmallBitSet RandomSet(std::mt19937& random, uint32_t percent) {
  SmallBitSet set(kRandomVariables);
  for (uint32_t v = 0; v < kRandomVariables; ++v)
    if (random() % 100 < percent) set.Insert(v);
  return set;
}

// Block numbers with gaps, shuffled against the list order; edges anywhere, into the first
// block and out of the last included, some blocks reaching nothing and reached by nothing.
struct RandomProblem {
  GoFlowGraph graph;
  GoBitSetArray a, b, initial;
  SmallBitSet boundary;
  std::string text;

  explicit RandomProblem(std::mt19937& random) {
    const int32_t count = 1 + static_cast<int32_t>(random() % 40);
    std::vector<int32_t> numbers(count * 2);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    numbers.resize(count);
    const int32_t numberCount = count * 2 + 1;
    graph = GoFlowGraph(numbers, numberCount);
    std::ostringstream out;
    for (int32_t from : numbers) {
      out << from << " ->";
      for (uint32_t edges = random() % 4; edges > 0; --edges) {
        const int32_t to = numbers[random() % count];
        graph.AddEdge(from, to);
        out << ' ' << to;
      }
      out << '\n';
    }
    text = out.str();
    a.resize(numberCount), b.resize(numberCount), initial.resize(numberCount);
    for (int32_t block : numbers) {
      a[block] = RandomSet(random, 15);
      b[block] = RandomSet(random, 15);
      initial[block] = RandomSet(random, 10);
    }
    boundary = RandomSet(random, 50);
  }
};

bool Through(GoTransfer::Shape shape, bool in, bool inA, bool inB) {
  switch (shape) {
  case GoTransfer::Shape::KillAGenB: return (in && !inA) || inB;
  case GoTransfer::Shape::KillBGenA: return (in && !inB) || inA;
  case GoTransfer::Shape::AddAThenKillB: return (in || inA) && !inB;
  }
  return false;
}

struct Variant {
  const char* name;
  bool forward;
  bool unite;
};

// The states (block, v held) that walks reach, each walk starting at a block with its starting
// value and never entering the boundary block.
std::vector<std::array<bool, 2>> Reached(const RandomProblem& problem, const Variant& variant,
                                         GoTransfer::Shape shape, uint32_t v) {
  const GoFlowGraph& graph = problem.graph;
  const int32_t boundary = variant.forward ? graph.First() : graph.Last();
  std::vector<std::array<bool, 2>> seen(graph.NumberCount(), {false, false});
  std::vector<std::pair<int32_t, bool>> work;
  for (int32_t block : graph.Order()) {
    const bool start = block == boundary ? problem.boundary.Contains(v)
                                         : !variant.unite || problem.initial[block].Contains(v);
    work.emplace_back(block, start);
  }
  while (!work.empty()) {
    const auto [block, held] = work.back();
    work.pop_back();
    if (seen[block][held]) continue;
    seen[block][held] = true;
    const bool out = Through(shape, held, problem.a[block].Contains(v), problem.b[block].Contains(v));
    for (int32_t next : variant.forward ? graph.Successors(block) : graph.Predecessors(block))
      if (next != boundary) work.emplace_back(next, out);
  }
  return seen;
}

TEST(BitSetSolvers, AnswersMatchWhatWalksCarryOnRandomGraphs) {
  const Variant variants[] = {
      {"forward union", true, true},
      {"backward union", false, true},
      {"forward intersection", true, false},
      {"backward intersection", false, false},
  };
  const GoTransfer::Shape shapes[] = {GoTransfer::Shape::KillAGenB, GoTransfer::Shape::KillBGenA,
                                      GoTransfer::Shape::AddAThenKillB};
  std::mt19937 random(109);
  for (int32_t round = 0; round < 2000; ++round) {
    const RandomProblem problem(random);
    SCOPED_TRACE(problem.text);
    for (const Variant& variant : variants) {
      SCOPED_TRACE(variant.name);
      for (GoTransfer::Shape shape : shapes) {
        const GoTransfer transfer{shape, &problem.a, &problem.b};
        const GoBitSetArray sets =
            variant.forward
                ? (variant.unite ? GoSolveForwardUnion(problem.graph, problem.boundary, problem.initial, transfer)
                                 : GoSolveForwardIntersection(problem.graph, problem.boundary, kRandomVariables, transfer))
                : (variant.unite ? GoSolveBackwardUnion(problem.graph, problem.boundary, problem.initial, transfer)
                                 : GoSolveBackwardIntersection(problem.graph, problem.boundary, kRandomVariables, transfer));
        ASSERT_EQ(sets.size(), static_cast<size_t>(problem.graph.NumberCount()));
        for (uint32_t v = 0; v < kRandomVariables; ++v) {
          const auto seen = Reached(problem, variant, shape, v);
          for (int32_t block : problem.graph.Order()) {
            const bool expected = variant.unite ? seen[block][true] : !seen[block][false];
            ASSERT_EQ(sets[block].Contains(v), expected)
                << "block " << block << " variable " << v << " shape " << static_cast<int>(shape);
          }
        }
      }
    }
  }
}

TEST(BitSetSolvers, AnEmptyListGivesEmptySets) {
  const GoFlowGraph graph({}, 3);
  const GoBitSetArray none(3);
  const GoTransfer transfer{GoTransfer::Shape::KillAGenB, &none, &none};
  for (const GoBitSetArray& sets : {GoSolveForwardUnion(graph, SmallBitSet(4, true), none, transfer),
                                    GoSolveBackwardIntersection(graph, SmallBitSet(4, true), 4, transfer)}) {
    ASSERT_EQ(sets.size(), 3u);
    for (const SmallBitSet& set : sets) EXPECT_TRUE(set.Empty());
  }
}

}  // namespace
