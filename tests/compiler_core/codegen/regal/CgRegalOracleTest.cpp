// The colouring against a brute-force oracle: random straight-line live ranges of up to ten
// values (fresh values, copies, and on T8 bytes taken from words) are fed to the allocator as
// the rules would; the test keeps its own model of which values meet and how they may share,
// checks every colouring against it, and compares the cost of what stays in memory with the
// optimum found by exhaustive search. Interval graphs that fit the class never spill.
#include "tests/compiler_core/codegen/regal/RegalFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

using C01::reg_node;

// A temporary left without register costs more than any register variable.
constexpr int64_t kTemporaryCost = 1000;

// A value as the model sees it: a root and the path of the part below it.
struct ModelValue {
  int32_t root;
  int32_t path;
  int32_t depth;
};

// The path from `whole` down to `part`, or -1 when `whole` does not contain it.
int32_t Below(const ModelValue& whole, const ModelValue& part) {
  if (whole.root != part.root || part.depth < whole.depth) return -1;
  const int32_t mask = whole.depth == 0 ? 0 : (1 << (2 * whole.depth)) - 1;
  if ((part.path & mask) != whole.path) return -1;
  return part.path >> (2 * whole.depth);
}

struct ModelVertex {
  reg_node* node;
  int32_t cls;
  bool variable;
  int64_t cost;
  ModelValue value;
};

// How two vertices that met may share: hard, or soft with the path of the first's entry.
struct Meeting {
  size_t a, b;
  bool soft;
  int32_t path;  // > 0: b is a's part at path; < 0: a is b's part at -path
};

struct Graph {
  std::vector<ModelVertex> vertices;
  std::vector<Meeting> meetings;
  int32_t largestLiveSet = 0;
};

struct Options {
  std::vector<int32_t> classes;  // the classes vertices are drawn from
  bool copies;
  bool parts;        // bytes (class 0) from words (class 1)
  bool variables;    // register variables with costs among the temporaries
  int32_t maxLive;   // 0: no limit
};

class CgRegalOracleTest : public RegalFixture {
 protected:
  Graph Generate(std::mt19937& random, const Options& options) {
    Graph g;
    std::vector<size_t> live;
    const int32_t count = 1 + int32_t(random() % 10);
    int32_t roots = 0;
    auto kill = [&](size_t at) {
      ModelVertex& v = g.vertices[live[at]];
      if (v.variable) delayed_kill_C01(v.node);
      release_C01(v.node);
      live.erase(live.begin() + long(at));
    };
    for (int32_t i = 0; i < count; ++i) {
      while (!live.empty() && (random() % 3 == 0 || (options.maxLive && int32_t(live.size()) >= options.maxLive)))
        kill(random() % live.size());
      ModelVertex v{};
      v.cls = options.classes[random() % options.classes.size()];
      // A temporary of a one-register class would have to merge with its like; the rules give
      // such classes to register variables only.
      v.variable = options.variables && (random() % 2 == 0 || regal_register_file_C01().Count(v.cls) == 1);
      v.cost = v.variable ? 1 + int64_t(random() % 20) : kTemporaryCost;
      set_current_node_C01(uintptr_t(i));
      if (v.variable) {
        v.node = new_regvar_variable_C01(v.cls, false, -v.cost, uint32_t(i));
      } else {
        v.node = new_regvar_C01(v.cls, false);
        if (options.variables) make_spillable_C01(v.node);
      }
      // Where the value comes from: a live vertex of the same class, a live word's half, or new.
      std::vector<size_t> sources, words;
      for (size_t u : live) {
        if (g.vertices[u].cls == v.cls) sources.push_back(u);
        if (g.vertices[u].cls == t8::kWords && v.cls == t8::kBytes) words.push_back(u);
      }
      const int64_t weight = int64_t(random() % 4);
      const uint32_t choice = random() % 3;
      if (options.copies && choice == 0 && !sources.empty()) {
        const ModelVertex& u = g.vertices[sources[random() % sources.size()]];
        v.value = u.value;
        defines_C01(v.node, u.node, weight);
      } else if (options.parts && choice == 1 && !words.empty()) {
        const ModelVertex& u = g.vertices[words[random() % words.size()]];
        const int32_t side = 1 + int32_t(random() % 2);
        v.value = {u.value.root, u.value.path | side << (2 * u.value.depth), u.value.depth + 1};
        defines_C01(v.node, side == 1 ? ref_node_C01(u.node) : ref_node_right_C01(u.node), weight);
      } else {
        v.value = {roots++, 0, 0};
        defines_C01(v.node, nullptr, 0);
      }
      const size_t index = g.vertices.size();
      for (size_t u : live) {
        const ModelVertex& w = g.vertices[u];
        const int32_t down = Below(v.value, w.value), up = Below(w.value, v.value);
        const bool related = down >= 0 || up >= 0;
        if (related && !(v.variable && w.variable))
          g.meetings.push_back({index, u, true, down >= 0 ? down : -up});
        else
          g.meetings.push_back({index, u, false, 0});
      }
      g.vertices.push_back(v);
      live.push_back(index);
      g.largestLiveSet = std::max(g.largestLiveSet, int32_t(live.size()));
    }
    while (!live.empty()) kill(live.size() - 1);
    return g;
  }

  bool Shareable(const Meeting& m, int32_t ra, int32_t rb) const {
    if (ra < 0 || rb < 0 || !Overlap(ra, rb)) return true;
    if (!m.soft) return false;
    if (m.path == 0) return ra == rb;
    if (m.path > 0) return sub_register_C01(ra, m.path) == rb;
    return sub_register_C01(rb, -m.path) == ra;
  }

  bool Overlap(int32_t a, int32_t b) const {
    const CgTableDescriptor& d = regal_register_file_C01().Description();
    return CgMasksOverlap(d.registers[a].mask, d.registers[b].mask, d.maskWords);
  }

  std::vector<int32_t> ClassRegisters(int32_t cls) const {
    const CgRegisterFile& file = regal_register_file_C01();
    std::vector<int32_t> regs;
    for (int32_t i = 0; i < file.Count(cls); ++i) regs.push_back(file.NumberOf(file.Class(cls)[i]));
    return regs;
  }

  // The cheapest assignment by exhaustive search (registers first, memory last, bounded).
  int64_t Optimum(const Graph& g) const {
    const size_t n = g.vertices.size();
    std::vector<std::vector<int32_t>> options(n);
    for (size_t i = 0; i < n; ++i) {
      options[i] = ClassRegisters(g.vertices[i].cls);
      options[i].push_back(-1);
    }
    std::vector<std::vector<const Meeting*>> earlier(n);
    for (const Meeting& m : g.meetings) earlier[std::max(m.a, m.b)].push_back(&m);
    std::vector<int32_t> chosen(n, -1);
    int64_t best = INT64_MAX;
    struct Frame {
      size_t vertex;
      size_t option;
      int64_t cost;
    };
    std::vector<Frame> stack{{0, 0, 0}};
    while (!stack.empty() && best > 0) {
      Frame& f = stack.back();
      if (f.vertex == n) {
        best = std::min(best, f.cost);
        stack.pop_back();
        continue;
      }
      if (f.option == options[f.vertex].size()) {
        stack.pop_back();
        continue;
      }
      const int32_t reg = options[f.vertex][f.option++];
      const int64_t cost = f.cost + (reg < 0 ? g.vertices[f.vertex].cost : 0);
      if (cost >= best) continue;
      bool fits = true;
      for (const Meeting* m : earlier[f.vertex]) {
        const size_t other = m->a == f.vertex ? m->b : m->a;
        const int32_t ra = m->a == f.vertex ? reg : chosen[other];
        const int32_t rb = m->a == f.vertex ? chosen[other] : reg;
        fits = fits && Shareable(*m, ra, rb);
      }
      if (!fits) continue;
      chosen[f.vertex] = reg;
      stack.push_back({f.vertex + 1, 0, cost});
    }
    return best;
  }

  // Checks the allocator's colouring against the model; returns the cost left in memory.
  int64_t Check(const Graph& g, uint32_t seed) {
    int64_t cost = 0;
    const std::vector<uint32_t>& reserved = regal_register_file_C01().Reserved();
    const CgTableDescriptor& d = regal_register_file_C01().Description();
    for (const ModelVertex& v : g.vertices) {
      const int32_t reg = register_of_C01(v.node);
      if (reg < 0) {
        cost += v.cost;
        continue;
      }
      const std::vector<int32_t> regs = ClassRegisters(v.cls);
      EXPECT_NE(std::find(regs.begin(), regs.end(), reg), regs.end()) << "seed " << seed;
      EXPECT_FALSE(CgMasksOverlap(d.registers[reg].mask, reserved.data(), d.maskWords)) << "seed " << seed;
    }
    for (const Meeting& m : g.meetings)
      EXPECT_TRUE(Shareable(m, register_of_C01(g.vertices[m.a].node), register_of_C01(g.vertices[m.b].node)))
          << "seed " << seed << ": vertices " << m.a << " and " << m.b;
    return cost;
  }

  // Colours `graphs` random graphs; prints the excess over the optimum.
  void RunOracle(const char* name, const Options& options, int32_t graphs) {
    std::mt19937 random(20261228);
    int64_t excess = 0, worst = 0;
    int32_t above = 0;
    for (int32_t i = 0; i < graphs; ++i) {
      const uint32_t seed = uint32_t(random());
      std::mt19937 one(seed);
      Restart();
      const Graph g = Generate(one, options);
      const std::string stop = Stop([] { assign_colors_C01(nullptr); });
      ASSERT_EQ(stop, "") << "seed " << seed;
      const int64_t cost = Check(g, seed);
      const int64_t optimum = Optimum(g);
      ASSERT_GE(cost, optimum) << "seed " << seed;
      excess += cost - optimum;
      worst = std::max(worst, cost - optimum);
      above += cost > optimum ? 1 : 0;
      if (HasFailure()) return;
    }
    std::printf("%s: %d graphs, %d above the optimum, mean excess %.3f, worst %lld\n", name, graphs, above,
                double(excess) / graphs, static_cast<long long>(worst));
  }

  // Interval graphs whose largest live set fits the class colour without spilling.
  void RunIntervals(int32_t cls, int32_t registers, int32_t graphs) {
    std::mt19937 random(cls + 17);
    for (int32_t i = 0; i < graphs; ++i) {
      const uint32_t seed = uint32_t(random());
      std::mt19937 one(seed);
      Restart();
      const Graph g = Generate(one, {{cls}, false, false, false, registers});
      ASSERT_LE(g.largestLiveSet, registers);
      ASSERT_EQ(Stop([] { EXPECT_EQ(assign_colors_C01(nullptr), 0); }), "") << "seed " << seed;
      EXPECT_EQ(Check(g, seed), 0) << "seed " << seed;
      if (HasFailure()) return;
    }
  }
};

TEST_F(CgRegalOracleTest, EightRegistersOfOneClass) {
  // Nine registers, the last reserved: the class keeps eight.
  BuiltDescription flat = BuiltDescription::Flat(9);
  DescriptionTable table(flat.Descriptor());
  Start(&table);
  target->reserved = {8};
  Restart();
  ASSERT_EQ(regal_register_file_C01().Count(0), 8);
  RunOracle("eight registers", {{0}, true, false, true, 0}, 10000);
  RunIntervals(0, 8, 2000);
}

TEST_F(CgRegalOracleTest, TheIrregularFileOfT8) {
  StartT8();
  RunOracle("T8 bytes and words", {{t8::kBytes, t8::kWords}, true, true, true, 0}, 10000);
  RunOracle("T8 with single registers", {{t8::kBytes, t8::kWords, t8::kW0, t8::kB0}, true, true, true, 0}, 2000);
  RunIntervals(t8::kBytes, 9, 1000);
  RunIntervals(t8::kWords, 6, 1000);
}

TEST_F(CgRegalOracleTest, TwoRunsOfOneGraphGiveTheSameAllocation) {
  StartT8();
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    std::vector<int32_t> runs[2];
    for (std::vector<int32_t>& registers : runs) {
      std::mt19937 one(seed);
      Restart();
      const Graph g = Generate(one, {{t8::kBytes, t8::kWords, t8::kW0}, true, true, true, 0});
      assign_colors_C01(nullptr);
      for (const ModelVertex& v : g.vertices) registers.push_back(register_of_C01(v.node));
    }
    ASSERT_EQ(runs[0], runs[1]) << "seed " << seed;
  }
}

}  // namespace
