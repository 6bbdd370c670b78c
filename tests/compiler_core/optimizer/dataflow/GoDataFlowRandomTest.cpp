// The data flow of random functions against the definitions: each block's reads, writes and
// first definitions from the statements the generator wrote, and the variables dead at each
// block's end from a walk over every path (a variable is live when some path reads it before
// writing it whole). Calls and accesses through a pointer touch the address-exposed variables,
// those whose address the function hands to a call.
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kFunctions = 2000;
constexpr int kMaxBlocks = 40;
constexpr int kVariables = 30;
constexpr int kPointer = kVariables + 1;  // read by the accesses through a pointer

struct Event {
  enum Kind { read, write, mayWrite } kind;
  int variable;
};

// A generated function: per block its events in execution order and its successors.
struct Sketch {
  std::vector<std::vector<Event>> events;
  std::vector<std::vector<int>> successors;
  std::vector<bool> exposed;  // by variable 1..kPointer
};

class Generator {
public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  std::string Function(Sketch& sketch) {
    const int blocks = Pick(1, kMaxBlocks);
    sketch.events.assign(static_cast<size_t>(blocks), {});
    sketch.successors.assign(static_cast<size_t>(blocks), {});
    sketch.exposed.assign(kPointer + 1, false);
    for (int v = 1; v <= kVariables; ++v) sketch.exposed[static_cast<size_t>(v)] = Pick(0, 3) == 0;
    std::string text;
    for (int b = 0; b < blocks; ++b) {
      text += b == 0 ? "enter\n" : "label L" + std::to_string(b) + "\n";
      text += "expr (const int " + std::to_string(b) + ")\n";  // finds the block again
      // The exposed variables are those whose address the first block hands to a call.
      if (b == 0)
        for (int v = 1; v <= kVariables; ++v)
          if (sketch.exposed[static_cast<size_t>(v)]) text += AddressCall(sketch, b, v);
      const int statements = Pick(0, 4);
      for (int s = 0; s < statements; ++s) text += Statement(sketch, b);
      text += Terminator(sketch, b, blocks);
    }
    return text;
  }

private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  static std::string Name(int v) { return "v" + std::to_string(v); }
  static std::string Load(int v, const std::string& type = "int") {
    return "(load " + type + " var=" + Name(v) + " off=0 (varaddr " + type + "* " + Name(v) + "))";
  }
  static std::string Store(int v, const std::string& value) {
    return "expr (store int var=" + Name(v) + " off=0 (varaddr int* " + Name(v) + ") " + value + ")\n";
  }
  static void Add(Sketch& sketch, int b, Event::Kind kind, int v) {
    sketch.events[static_cast<size_t>(b)].push_back({kind, v});
  }
  static void AddExposed(Sketch& sketch, int b, Event::Kind kind) {
    for (int v = 1; v <= kVariables; ++v)
      if (sketch.exposed[static_cast<size_t>(v)]) Add(sketch, b, kind, v);
  }

  std::string Statement(Sketch& sketch, int b) {
    const int x = Pick(1, kVariables), y = Pick(1, kVariables);
    switch (Pick(0, 6)) {
      case 0:
        Add(sketch, b, Event::write, x);
        return Store(x, "(const int 1)");
      case 1:
        Add(sketch, b, Event::read, x);
        return "expr " + Load(x) + "\n";
      case 2:
        Add(sketch, b, Event::read, y);
        Add(sketch, b, Event::write, x);
        return Store(x, Load(y));
      case 3:
        Add(sketch, b, Event::read, kPointer);
        AddExposed(sketch, b, Event::mayWrite);
        return "expr (store int " + Load(kPointer, "int*") + " (const int 3))\n";
      case 4:
        Add(sketch, b, Event::read, kPointer);
        AddExposed(sketch, b, Event::read);
        return "expr (load int " + Load(kPointer, "int*") + ")\n";
      default:
        if (sketch.exposed[static_cast<size_t>(x)]) return AddressCall(sketch, b, x);
        AddExposed(sketch, b, Event::read);
        AddExposed(sketch, b, Event::mayWrite);
        return "expr (fcall int (funcaddr int* g) (argend void))\n";
    }
  }

  // A call handed the address of the exposed variable x.
  static std::string AddressCall(Sketch& sketch, int b, int x) {
    AddExposed(sketch, b, Event::read);
    AddExposed(sketch, b, Event::mayWrite);
    return "expr (fcall int (funcaddr int* g) (arg int* (argend void) (varaddr int* " + Name(x) + ")))\n";
  }

  std::string Terminator(Sketch& sketch, int b, int blocks) {
    std::vector<int>& successors = sketch.successors[static_cast<size_t>(b)];
    // Mostly on to the next block, so that most blocks are reached; back edges make loops.
    const int choice = b == blocks - 1 ? 0 : Pick(0, 7);
    if (choice == 0) return "leave 2\n";
    const int target = Pick(0, 1) ? b + 1 : Pick(1, blocks - 1);
    if (choice <= 3) {
      successors = {target};
      return "jump L" + std::to_string(target) + "\n";
    }
    const int other = Pick(1, blocks - 1);
    const int tested = Pick(1, kVariables);
    Add(sketch, b, Event::read, tested);
    successors = {target, other};
    return "jumpt L" + std::to_string(target) + " " + Load(tested) + "\njump L" + std::to_string(other) + "\n";
  }

  std::mt19937 random_;
};

// The blocks some path from the first block reaches; the others are gone with the clean-up.
std::vector<bool> Reached(const Sketch& sketch) {
  std::vector<bool> seen(sketch.events.size(), false);
  std::vector<int> work{0};
  while (!work.empty()) {
    const int b = work.back();
    work.pop_back();
    if (seen[static_cast<size_t>(b)]) continue;
    seen[static_cast<size_t>(b)] = true;
    work.insert(work.end(), sketch.successors[static_cast<size_t>(b)].begin(),
                sketch.successors[static_cast<size_t>(b)].end());
  }
  return seen;
}

// Live at the end of `b`: some path on from there reads v before it writes v whole.
bool LiveAtEnd(const Sketch& sketch, int b, int v) {
  std::vector<bool> seen(sketch.events.size(), false);
  std::vector<int> work(sketch.successors[static_cast<size_t>(b)]);
  while (!work.empty()) {
    const int c = work.back();
    work.pop_back();
    if (seen[static_cast<size_t>(c)]) continue;
    seen[static_cast<size_t>(c)] = true;
    bool decided = false;
    for (const Event& event : sketch.events[static_cast<size_t>(c)]) {
      if (event.variable != v || event.kind == Event::mayWrite) continue;
      if (event.kind == Event::read) return true;
      decided = true;
      break;
    }
    if (!decided) work.insert(work.end(), sketch.successors[static_cast<size_t>(c)].begin(),
                              sketch.successors[static_cast<size_t>(c)].end());
  }
  return false;
}

class DataFlowRandom : public DataFlowFixture {
protected:
  // The block whose marker statement is `expr (const int b)`, or null.
  static const GoBasicBlock* BlockOf(int b) {
    for (const GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
      for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
        const GoRootExprCvm* expr = root->AsRootExpr(go_root_expr);
        if (expr && expr->Expr()->AsConstValue(b)) return block;
      }
    return nullptr;
  }
};

TEST_F(DataFlowRandom, SetsEqualWhatPathsGiveByDefinition) {
  Var(kPointer, "int*");
  Generator generator(109);
  int checkedBlocks = 0;
  for (int f = 0; f < kFunctions; ++f) {
    Sketch sketch;
    const std::string text = generator.Function(sketch);
    GoDataFlowImpl& data = Compute(text);
    if (HasFailure()) return;
    const std::vector<bool> reached = Reached(sketch);
    for (int b = 0; b < static_cast<int>(sketch.events.size()); ++b) {
      if (!reached[static_cast<size_t>(b)]) continue;
      const GoBasicBlock* block = BlockOf(b);
      ASSERT_TRUE(block) << b << "\n" << text;
      ++checkedBlocks;
      std::vector<bool> read(kPointer + 1), written(kPointer + 1), first(kPointer + 1);
      for (const Event& event : sketch.events[static_cast<size_t>(b)]) {
        const size_t v = static_cast<size_t>(event.variable);
        if (event.kind == Event::read) read[v] = true;
        if (event.kind == Event::write && !read[v]) first[v] = true;
        if (event.kind != Event::read) written[v] = true;
      }
      for (int v = 1; v <= kPointer; ++v) {
        const uint32_t n = Number(static_cast<uint32_t>(v));
        const size_t i = static_cast<size_t>(v);
        const std::string where = "function " + std::to_string(f) + " block " + std::to_string(b) + " v" +
                                  std::to_string(v) + "\n" + text;
        ASSERT_EQ(data.MayRead()[block->Number()].Contains(n), read[i]) << "mayRead, " << where;
        ASSERT_EQ(data.MayWrite()[block->Number()].Contains(n), written[i]) << "mayWrite, " << where;
        ASSERT_EQ(data.DefinedFirst()[block->Number()].Contains(n), first[i]) << "definedFirst, " << where;
        ASSERT_EQ(data.IsDeadAtExit(*block, n), !LiveAtEnd(sketch, b, v)) << "deadAtExit, " << where;
      }
    }
  }
  EXPECT_GT(checkedBlocks, kFunctions * 5);
}

}  // namespace
