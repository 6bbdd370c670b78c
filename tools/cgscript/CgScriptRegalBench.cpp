// The benchmark's generator: one seeded sequence of instructions, replayed either through the
// allocator's routines or as C statements, so that both sides see the same function.
#include "tools/cgscript/CgScriptRegalBench.h"

#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <chrono>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// One instruction: a load of a fresh value, or an operation on live values; `dies` lists the
// operands whose last use it is.
struct Step {
  int32_t result;
  bool word;
  int32_t left = -1, right = -1;  // -1: a load
  bool leftDies = false, rightDies = false;
};

// The first `across` instructions load words that stay live to the end.
std::vector<Step> Generate(int32_t instructions, int32_t across) {
  std::mt19937 random(uint32_t(instructions) * 7919u + 1);
  std::vector<Step> steps;
  for (int32_t i = 0; i < across; ++i) steps.push_back(Step{i, true});
  std::vector<int32_t> live[2];
  for (int32_t i = across; i < across + instructions; ++i) {
    const bool word = random() % 3 == 0;
    std::vector<int32_t>& pool = live[word];
    // The pressure rises and falls: up to 24 values of a kind live at once.
    const bool load = pool.size() < 2 || (pool.size() < 24 && random() % 2 == 0);
    Step step{i, word};
    if (!load) {
      const size_t l = random() % pool.size();
      size_t r = random() % pool.size();
      if (r == l) r = (r + 1) % pool.size();
      step.left = pool[l];
      step.right = pool[r];
      step.leftDies = random() % 3 != 0;
      step.rightDies = random() % 2 == 0;
      std::vector<int32_t> kept;
      for (size_t k = 0; k < pool.size(); ++k)
        if (!((k == l && step.leftDies) || (k == r && step.rightDies))) kept.push_back(pool[k]);
      pool = kept;
    }
    pool.push_back(i);
    steps.push_back(step);
  }
  return steps;
}

std::string Name(int32_t value) { return "t" + std::to_string(value); }

}  // namespace

int RunRegalBench(int32_t instructions, int32_t across, std::ostream& out) {
  const std::vector<Step> steps = Generate(instructions, across);
  T8Interface target;
  CgFunctionInfo function{CgFunctionInfo::Fields{}};
  const auto start = std::chrono::steady_clock::now();
  setup_regal_C01(&target, nullptr, 2, 0);
  release_regal_memory_C01();
  init_regal_C01(across + instructions, target, function);
  std::vector<C01::reg_node*> vertices(steps.size(), nullptr);
  std::vector<bool> dead(steps.size(), false);
  for (const Step& step : steps) {
    C01::reg_node* v = new_regvar_C01(step.word ? 1 : 0, false);
    make_spillable_C01(v);
    if (step.left < 0) {
      defines_C01(v, nullptr, 0);
    } else {
      defines_C01(v, vertices[size_t(step.left)], 2);
      C01NodeList dying = nullptr;
      if (step.leftDies) dying = cons_C01(vertices[size_t(step.left)], dying), dead[size_t(step.left)] = true;
      if (step.rightDies) dying = cons_C01(vertices[size_t(step.right)], dying), dead[size_t(step.right)] = true;
      release_C01(dying);
    }
    vertices[size_t(step.result)] = v;
  }
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!dead[i]) release_C01(vertices[i]);
  assign_colors_C01(nullptr);
  int32_t withoutRegister = 0;
  for (size_t i = 0; i < vertices.size(); ++i) withoutRegister += get_next_reg_C01() < 0 ? 1 : 0;
  exit_regal_C01();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  release_regal_memory_C01();
  shutdown_regal_C01();
  out << "regal " << instructions << " instructions, " << vertices.size() << " vertices, " << withoutRegister
      << " without register: " << ms << " ms\n";
  return 0;
}

int PrintRegalBenchSource(int32_t instructions, int32_t across, std::ostream& out) {
  const std::vector<Step> steps = Generate(instructions, across);
  out << "unsigned char b[32];\nunsigned int w[32];\nunsigned int f(void) {\n  unsigned int s = 0;\n";
  std::vector<bool> dead(steps.size(), false);
  for (const Step& step : steps) {
    const char* type = step.word ? "unsigned int" : "unsigned char";
    out << "  " << type << " " << Name(step.result) << " = ";
    if (step.left < 0)
      out << (step.word ? "w[" : "b[") << step.result % 32 << "]";
    else
      out << Name(step.left) << " + " << Name(step.right);
    out << ";\n";
    if (step.leftDies) dead[size_t(step.left)] = true;
    if (step.rightDies) dead[size_t(step.right)] = true;
  }
  // What is still live at the end is used once more, as the allocator saw it.
  for (size_t i = 0; i < steps.size(); ++i)
    if (!dead[i]) out << "  s += " << Name(int32_t(i)) << ";\n";
  out << "  return s;\n}\n";
  return 0;
}
