// The constant-count shifts run on the simulator core: every sequence TaShift emits, for each
// goal and call kind, is assembled into a routine of its own, linked with the runtime library
// it calls and run over every 8- and 16-bit value and over edge and random 32-bit values, in
// registers and loaded from memory; the result must be the host's shift and nothing outside
// the sequence's registers may change.
#include "compiler_core/stm8/emit/TaShift.h"

#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;
using ShiftOp = void (*)(const TaOp&, int32_t);
using ShiftOp16 = void (*)(const TaOp&, int32_t, const TaOp&);

// The function a sequence is emitted in: near or far, size or speed goal.
struct Kind {
  bool far;
  bool speed;
};
constexpr Kind kKinds[] = {{false, false}, {false, true}, {true, false}, {true, true}};

struct Op {
  char kind;  // 'l', 'r' or 'a', as the host reference names them
  ShiftOp shift8, shift32;
  ShiftOp16 shift16;
};
const Op kOps[] = {{'l', TaShift::Sll8_R_R_K, TaShift::Sll32_R_R_K, TaShift::Sll16_R_R_K},
                   {'r', TaShift::Srl8_R_R_K, TaShift::Srl32_R_R_K, TaShift::Srl16_R_R_K},
                   {'a', TaShift::Sra8_R_R_K, TaShift::Sra32_R_R_K, TaShift::Sra16_R_R_K}};

// One emitted sequence as a routine of the case module; equal sequences of one call kind
// share their routine.
struct Case {
  std::string name;
  bool far;
};

// One operation per test: left, logical right, arithmetic right.
class TaShiftCoreTest : public TaEmitFixture, public testing::WithParamInterface<int> {
protected:
  TaShiftCoreTest() {
    InstallMessageGroups();
    TaSetCodeModel(0);
  }
  ~TaShiftCoreTest() override { TaSetCodeModel(1); }

  // The sequence's routine, emitted in a function of the kind.
  const Op& op() const { return kOps[GetParam()]; }

  Case Emit(Kind kind, const std::function<void()>& shift) {
    TaFunctionTraits traits;
    traits.far = kind.far;
    traits.goal = kind.speed ? 2 : 0;
    Function(traits);
    sink.nodes.clear();
    shift();
    Lines lines = ExpandedLines(sink);
    auto [found, added] = routines_.try_emplace({kind.far, lines}, "?shift_case" + std::to_string(routines_.size()));
    return {found->second, kind.far};
  }

  // Assembles the routines into one object and links it with the small library; false when
  // the assembler fails (its messages are on stderr).
  bool Link() {
    std::ostringstream source;
    source << "        MODULE  ?shift_cases\n        RTMODEL \"__code_model\", \"small\"\n";
    for (int32_t b = 0; b < 16; ++b) source << "        EXTERN  ?b" << b << "\n";
    std::set<std::string> called;
    const std::regex routine(R"(\?[a-z][a-z0-9_]*)");
    for (const auto& [key, name] : routines_)
      for (const std::string& line : key.second)
        for (std::sregex_iterator it(line.begin(), line.end(), routine), end; it != end; ++it)
          if (!std::regex_match(it->str(), std::regex(R"(\?b[0-9]+)"))) called.insert(it->str());
    for (const std::string& name : called) source << "        EXTERN  " << name << "\n";
    for (const auto& [key, name] : routines_) {
      const bool far = key.first;
      const std::string label = far ? name + "_f" : name;
      source << "        PUBLIC  " << label << "\n        SECTION " << (far ? ".far_func" : ".near_func")
             << ".text:CODE:ROOT(0)\n" << label << ":\n";
      for (const std::string& line : key.second) {
        // A call with its data is one line: the data goes on its own, as a constant.
        const size_t data = line.find(", DC8 #");
        if (data == std::string::npos) {
          source << "        " << line << "\n";
        } else {
          source << "        " << line.substr(0, data) << "\n        DC8 " << line.substr(data + 7) << "\n";
        }
      }
      source << (far ? "        RETF\n" : "        RET\n");
    }
    source << "        END\n";
    const std::string dir = testing::TempDir();
    std::string stem = std::string("shift_cases_") + testing::UnitTest::GetInstance()->current_test_info()->name() +
                             "_" + std::to_string(getpid());
    std::replace(stem.begin(), stem.end(), '/', '_');
    stem = dir + "/" + stem;
    std::ofstream(stem + ".s") << source.str();
    const std::string command = std::string(KV_ASMPROBE) + " --source --elf -o " + stem + ".o " + stem + ".s";
    const bool assembled = std::system(command.c_str()) == 0;
    if (assembled)
      bench_ = std::make_unique<RtBench>(RtBench::Library::kSmall, "", std::vector<std::string>{stem + ".o"});
    std::remove((stem + ".s").c_str());
    std::remove((stem + ".o").c_str());
    return assembled;
  }

  // Calls the routine with the state and reports every fault once per case.
  RtState Run(const Case& c, RtRegisters defined, const RtState& in, const std::string& what) {
    RtContract contract;
    contract.name = c.name;
    contract.defined = defined | kRtFlags;
    contract.depth[0] = contract.depth[1] = 16;
    const RtRun run = bench_->Call(contract, c.far, in, {});
    if (!run.faults.empty() && reported_.insert(c.name).second) ADD_FAILURE() << what << ": " << run.faults[0];
    return run.out;
  }

  // Registers the sequences may not change, set to a pattern; CC with H, I0 and I1 set.
  static RtState Pattern() {
    RtState in;
    in.a = 0x5A;
    in.x = 0xC3A5;
    in.y = 0x1E2D;
    in.cc = 0x38;
    for (int32_t i = 0; i < 16; ++i) in.vregs[i] = uint8_t(0x11 * i + 3);
    return in;
  }

  bool Failed(const std::string& name) const { return reported_.count(name) != 0; }

  std::map<std::pair<bool, Lines>, std::string> routines_;
  std::unique_ptr<RtBench> bench_;
  std::set<std::string> reported_;
};

std::string What(const char* width, const Op& op, int32_t count, Kind kind, const char* more = "") {
  std::ostringstream text;
  text << width << " '" << op.kind << "' by " << count << (kind.far ? " far" : " near")
       << (kind.speed ? " speed" : " size") << more;
  return text.str();
}

TEST_P(TaShiftCoreTest, EightBitsEveryValueAndCount) {
  struct Planned {
    Case c;
    const Op* op;
    int32_t count;
    std::string what;
  };
  std::vector<Planned> plan;
  const Op& op = this->op();
  for (int32_t count = 0; count <= 16; ++count)
    for (Kind kind : kKinds)
      plan.push_back({Emit(kind, [&] { op.shift8(kA, count); }), &op, count, What("8", op, count, kind)});
  ASSERT_TRUE(Link()) << "the sequences do not assemble";
  std::set<std::string> done;
  for (const Planned& p : plan) {
    if (!done.insert(p.c.name).second) continue;
    RtState in = Pattern();
    for (uint32_t value = 0; value < 256 && !Failed(p.c.name); ++value) {
      in.a = uint8_t(value);
      const RtState out = Run(p.c, RtLeaves("a"), in, p.what);
      if (out.a != RtShift(p.op->kind, value, p.count, 8)) {
        ADD_FAILURE() << p.what << " of " << value << " gives " << int(out.a);
        break;
      }
    }
  }
}

TEST_P(TaShiftCoreTest, SixteenBitsEveryValueAndCount) {
  struct Planned {
    Case c;
    const Op* op;
    int32_t count;
    bool scratch;
    std::string what;
  };
  std::vector<Planned> plan;
  const Op& op = this->op();
  for (int32_t count = 0; count <= 16; ++count)
    for (bool scratch : {false, true})
      for (Kind kind : kKinds)
        plan.push_back({Emit(kind, [&] { op.shift16(kX, count, scratch ? kA : TaOp()); }), &op, count, scratch,
                        What("16", op, count, kind, scratch ? " with scratch A" : "")});
  ASSERT_TRUE(Link()) << "the sequences do not assemble";
  // Equal sequences are one routine: each runs once, over every value.
  std::set<std::string> done;
  for (const Planned& p : plan) {
    if (!done.insert(p.c.name + (p.scratch ? "+a" : "")).second) continue;
    const RtRegisters defined = RtLeaves("x") | (p.scratch ? RtLeaves("a") : 0);
    RtState in = Pattern();
    for (uint32_t value = 0; value < 65536 && !Failed(p.c.name); ++value) {
      in.x = uint16_t(value);
      const RtState out = Run(p.c, defined, in, p.what);
      if (out.x != RtShift(p.op->kind, value, p.count, 16)) {
        ADD_FAILURE() << p.what << " of " << value << " gives " << out.x;
        break;
      }
    }
  }
}

// Edge values (0, 1, -1, the extremes, 2^k and its neighbours) and `randomCases` seeded ones.
std::vector<uint32_t> Values32(int32_t randomCases) {
  std::vector<uint32_t> values = {0, 1, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x80000001, 0x12345678, 0xFEDCBA98};
  for (int32_t bit = 0; bit < 32; ++bit)
    for (uint32_t near : {0u, 1u, 0xFFFFFFFFu}) values.push_back((1u << bit) + near);
  std::mt19937 random(102);
  for (int32_t i = 0; i < randomCases; ++i) values.push_back(uint32_t(random()));
  return values;
}

int32_t RandomCases() {
  return std::getenv("RT_RANDOM_CASES") ? std::atoi(std::getenv("RT_RANDOM_CASES")) : 100'000;
}

TEST_P(TaShiftCoreTest, ThirtyTwoBitsEdgeAndRandomValues) {
  const std::vector<uint32_t> values = Values32(RandomCases());

  struct Planned {
    Case c;
    const Op* op;
    int32_t count;
    int32_t reg;
    std::string what;
  };
  std::vector<Planned> plan;
  const Op& op = this->op();
  for (int32_t count = 0; count <= 40; ++count)
    for (Kind kind : kKinds) {
      // The library forms take ?l0; the byte moves and the steps by a bit or two of the speed
      // goal any long register.
      const int32_t reg = kind.speed && ((count % 8 == 0 && count < 32) || count <= 2) ? 2 : 0;
      plan.push_back({Emit(kind, [&] { op.shift32(R(TaReg::kL0 + reg), count); }), &op, count, reg,
                      What("32", op, count, kind, reg ? " of ?l2" : "")});
    }
  ASSERT_TRUE(Link()) << "the sequences do not assemble";
  std::set<std::string> done;
  for (const Planned& p : plan) {
    if (!done.insert(p.c.name).second) continue;
    const RtRegisters defined = RtLeaves("l" + std::to_string(p.reg)) | RtLeaves("a") | RtLeaves("x");
    RtState in = Pattern();
    for (uint32_t value : values) {
      if (Failed(p.c.name)) break;
      in.SetLong(p.reg, value);
      const RtState out = Run(p.c, defined, in, p.what);
      if (out.Long(p.reg) != uint32_t(RtShift(p.op->kind, value, p.count, 32))) {
        ADD_FAILURE() << p.what << " of " << value << " gives " << out.Long(p.reg);
        break;
      }
    }
  }
}

// The memory forms read their operand through X or Y with an offset (short, zero and long
// forms) into any long register: the operand lies at the bench's kOperand, the base below it.
TEST_P(TaShiftCoreTest, ThirtyTwoBitsFromMemory) {
  const std::vector<uint32_t> values = Values32(RandomCases() / 10);
  struct Form {
    int32_t dst;
    bool y;
    int64_t offset;
  };
  const Form kForms[] = {{0, false, 0}, {1, true, 4}, {3, false, 255}, {2, true, 0x200}};
  struct Planned {
    Case c;
    Form form;
    int32_t count;
    std::string what;
  };
  std::vector<Planned> plan;
  const Op& op = this->op();
  using MemoryShift = void (*)(const TaOp&, const TaOp&, int64_t, int32_t);
  const MemoryShift shift = op.kind == 'l' ? TaShift::Sll32_R_0x_K : op.kind == 'r' ? TaShift::Srl32_R_0x_K
                                                                                    : TaShift::Sra32_R_0x_K;
  for (int32_t count : {8, 16, 24})
    for (const Form& form : kForms)
      for (Kind kind : kKinds) {
        const std::string more = " from " + std::to_string(form.offset) + (form.y ? ",Y" : ",X") + " into ?l" +
                                 std::to_string(form.dst);
        plan.push_back({Emit(kind, [&] { shift(R(TaReg::kL0 + form.dst), form.y ? kY : kX, form.offset, count); }),
                        form, count, What("32", op, count, kind, more.c_str())});
      }
  ASSERT_TRUE(Link()) << "the sequences do not assemble";
  std::set<std::string> done;
  for (const Planned& p : plan) {
    if (!done.insert(p.c.name).second) continue;
    const RtRegisters defined = RtLeaves("l" + std::to_string(p.form.dst)) | RtLeaves("a");
    RtState in = Pattern();
    (p.form.y ? in.y : in.x) = uint16_t(RtBench::kOperand - p.form.offset);
    for (uint32_t value : values) {
      if (Failed(p.c.name)) break;
      in.SetMemory32(value);
      const RtState out = Run(p.c, defined, in, p.what);
      if (out.Long(p.form.dst) != uint32_t(RtShift(op.kind, value, p.count, 32)) || out.memory != in.memory) {
        ADD_FAILURE() << p.what << " of " << value << " gives " << out.Long(p.form.dst);
        break;
      }
    }
  }
}

std::string OpName(const testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Left", "RightLogical", "RightArithmetic"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Shift, TaShiftCoreTest, testing::Values(0, 1, 2), OpName);

}  // namespace
