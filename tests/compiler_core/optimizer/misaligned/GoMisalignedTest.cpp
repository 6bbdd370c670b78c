// Misaligned accesses on a layout that aligns int and long at 2: which accesses are found
// misaligned, what each of the target's methods makes of them (run by the interpreter on a
// packed structure whose fields lie at odd offsets, in either byte order), the statements
// removed on the way, and the stops.
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/misaligned/GoMisaligned.h"
#include "compiler_core/optimizer/misaligned/GoMisalignedAccess.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "tests/compiler_core/optimizer/entry/AnsweringTarget.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"
#include "tests/compiler_core/optimizer/ir/SymbolFunctionFixture.h"
#include "tests/support/ConsoleStop.h"
#include "tools/goir/GoIrInterpreter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Answers {
  int32_t load = 1;
  int32_t store = 1;
  int32_t blockCopy = 0;
  bool intrinsicAsked = false;
};

class AnsweringControl final : public GoTargetControlAdvanced {
public:
  AnsweringControl(GoTargetControl& control, Answers& answers)
      : GoTargetControlAdvanced(control, nullptr, 1, 3, false), answers_(answers) {}
  int32_t MisalignedAccessMethod(int32_t op, int32_t) override {
    return op == GoKindToCvmOperator(go_load) ? answers_.load : answers_.store;
  }
  int32_t BlockCopyMethod(int32_t, int32_t) override { return answers_.blockCopy; }
  GoWord GetUnalignedAccessIntrinsic(GoWord, GoWord, GoWord) override {
    answers_.intrinsicAsked = true;
    return kIntrinsic;
  }
  static constexpr int32_t kIntrinsic = 77;

private:
  Answers& answers_;
};

// int and long aligned at 2 while the fixture lives.
class WideAlignment {
public:
  WideAlignment() {
    for (uint8_t kind : kKinds) {
      saved_.push_back(cached_integer_type(kind)->alignment);
      cached_integer_type(kind)->alignment = 2;
    }
  }
  ~WideAlignment() {
    for (size_t i = 0; i < saved_.size(); ++i) cached_integer_type(kKinds[i])->alignment = saved_[i];
  }

private:
  static constexpr uint8_t kKinds[] = {ik_int, ik_unsigned_int, ik_long, ik_unsigned_long};
  std::vector<uint8_t> saved_;
};

class Misaligned : public SymbolFunctionFixture {
protected:
  Misaligned() {
    // The pass finds its byte and wide unsigned types by size, and shifts by an unsigned char.
    PaIntegerType::Register(integer(ik_signed_char)->AsInteger(), uchar->AsInteger());
    PaIntegerType::Register(sint->AsInteger(), uint->AsInteger());
    PaIntegerType::Register(slong->AsInteger(), ulong->AsInteger());
    PaTypeToOther::Instance().RegisterInteger(ulong, 6, &u32_);
    PaSetShiftCountType(uchar);
    packed = of(structure_of(tk_struct, 7, 1, {cached_integer_type(ik_unsigned_char), cached_integer_type(ik_int),
                                               cached_integer_type(ik_long)}));
    aligned = of(structure_of(tk_struct, 8, 2, {cached_integer_type(ik_int), cached_integer_type(ik_long)}));
    GoMain::Instance().TargetSettings().SetTargetControl(new GoAnsweringTarget<AnsweringControl, Answers>(answers));
  }
  ~Misaligned() override {
    GoMain::Instance().TargetSettings().SetTargetControl(new GoTargetControl);
    PaSetShiftCountType(nullptr);
  }

  PaType* PointerTo(PaType* type) { return type->WithMemoryAttribute(near_memory)->PointerToAsIs(); }
  // The address `offset` bytes into what `base` points to, typed as a pointer to `type`.
  GoExprCvm* At(GoExprCvm* base, GoExprCvm* offset, PaType* type) {
    return build->MakeBinary59Typed(PointerTo(type), base, offset);
  }
  GoExprCvm* Field(NamedVariableSymbol& object, int64_t offset, PaType* type) {
    return At(Address(object), Constant(offset), type);
  }
  GoIndExprCvm* LoadAt(GoExprCvm* address, PaType* type) { return build->MakeLoad(type, address, nullptr); }
  void StoreAt(GoExprCvm* address, PaType* type, GoExprCvm* value) {
    Add(build->MakeRootExpr(build->MakeStore(type, address, value, nullptr)));
  }
  // Ends the function before its blocks are built, then runs the pass.
  bool Rewrite() {
    GoFunctionImpl& made = Made();
    made.RootList().Splice(build->MakeLeave(2));
    return made.RewriteMisaligned();
  }
  // Every access that remains, misaligned.
  std::vector<std::string> MisalignedLeft() {
    std::vector<std::string> left;
    const GoRootCvm* head = Made().RootList().First();
    for (GoRootCvm* root = Made().RootList().First(); root; root = root->NextOrNull(head))
      for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) {
        const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
        PaType* structure = nullptr;
        PaType* index = nullptr;
        if (access && (node->Kind() == go_load || node->Kind() == go_store) &&
            GoIsMisalignedAccess(*access, &structure, &index))
          left.push_back(std::to_string(node->Kind()) + " of " + std::to_string(node->Type()->Size()));
      }
    return left;
  }
  // The statements' tops in a short notation: "t<n> = <value>" for a store to the n-th
  // temporary stored, "s@<offset>" for bytes of s, loads of temporaries by their number;
  // conversions are left out.
  std::vector<std::string> Shapes() {
    temporaries_.clear();
    std::vector<std::string> shapes;
    const GoRootCvm* head = Made().RootList().First();
    for (GoRootCvm* root = Made().RootList().First(); root; root = root->NextOrNull(head)) {
      if (root->Kind() == go_label) shapes.push_back("label");
      if (root->Kind() == go_jump_if_true) shapes.push_back("loop");
      if (root->Kind() == go_root_expr || root->Kind() == go_return_value) shapes.push_back(Shape(root->Op1()));
    }
    return shapes;
  }
  std::string Shape(const GoExprCvm* node) {
    switch (node->Kind()) {
    case go_convert: return Shape(node->Op1());
    case go_or: return "(" + Shape(node->Op1()) + " | " + Shape(node->Op2()) + ")";
    case go_shl: return "(" + Shape(node->Op1()) + " << " + Shape(node->Op2()) + ")";
    case go_shr: return "(" + Shape(node->Op1()) + " >> " + Shape(node->Op2()) + ")";
    case go_const: return std::to_string(node->AsConst()->Value64());
    case go_var_addr: {
      const GoVarAddrCvm* address = node->AsVarAddr();
      if (address->Symbol()) return address->Symbol()->Name();
      auto [at, fresh] = temporaries_.try_emplace(address->Variable(), temporaries_.size());
      return "t" + std::to_string(at->second);
    }
    case go_addr_add: return Shape(node->Op1()) + "@" + Shape(node->Op2());
    case go_load: return Shape(node->Op1());
    case go_store: return Shape(node->Op1()) + " = " + Shape(node->Op2());
    case go_icall: return "intrinsic " + std::to_string(node->AsICall()->IntrinsicNumber());
    default: return "?" + std::to_string(node->Kind());
    }
  }
  std::vector<int32_t> Kinds() const {
    std::vector<int32_t> kinds;
    const GoRootCvm* head = Made().RootList().First();
    for (GoRootCvm* root = Made().RootList().First(); root; root = root->NextOrNull(head))
      kinds.push_back(root->Kind());
    return kinds;
  }

  const SsIntegralType u32_{32, false};
  PaType* ulong = integer(ik_unsigned_long);
  std::map<const GoVar*, size_t> temporaries_;
  WideAlignment wide;
  ScopedTargetFlag flag13{13, true};
  Answers answers;
  PaType* packed = nullptr;
  PaType* aligned = nullptr;
};

struct AccessCase {
  const char* what;
  bool misaligned;
};

TEST_F(Misaligned, AnAccessIsMisalignedWhereItsAddressMayMissTheTypesAlignment) {
  NamedVariableSymbol& s = Object("s", packed, false);
  NamedVariableSymbol& s2 = Object("s2", packed, false);
  s2.alignment = 2;
  NamedVariableSymbol& p = Object("p", PointerTo(aligned), false);
  NamedVariableSymbol& i = Object("i", sint, false);
  NamedVariableSymbol& q = Object("q", intPointer, false);
  Begin();
  auto viaP = [&](GoExprCvm* offset) { return At(Load(p), offset, sint); };
  const std::vector<std::pair<AccessCase, GoIndExprCvm*>> cases = {
      {{"a byte of a packed structure", false}, LoadAt(Field(s, 3, uchar), uchar)},
      {{"an int of a packed structure", true}, LoadAt(Field(s, 1, sint), sint)},
      {{"an int of a packed structure aligned by its variable", false}, LoadAt(Field(s2, 2, sint), sint)},
      {{"an odd int of a packed structure aligned by its variable", true}, LoadAt(Field(s2, 1, sint), sint)},
      {{"an int at 4 in an aligned structure", false}, LoadAt(viaP(Constant(4)), sint)},
      {{"an int at 3 in an aligned structure", true}, LoadAt(viaP(Constant(3)), sint)},
      {{"an int at -3 from a field of an aligned structure", true}, LoadAt(At(viaP(Constant(4)), Constant(-3), sint), sint)},
      {{"an int at -2 from a field of an aligned structure", false}, LoadAt(At(viaP(Constant(4)), Constant(-2), sint), sint)},
      {{"an int at minus an unknown index", true},
       LoadAt(viaP(build->MakeBinaryTyped(go_negate, sint, Load(i), nullptr)), sint)},
      {{"an int at an unknown index", true}, LoadAt(viaP(Load(i)), sint)},
      {{"an int at twice an unknown index", false},
       LoadAt(viaP(build->MakeBinaryTyped(go_mul, sint, Load(i), Constant(2))), sint)},
      {{"an int through a pointer to int", false}, LoadAt(Load(q), sint)},
  };
  for (const auto& [expected, access] : cases) {
    PaType* structure = nullptr;
    PaType* index = nullptr;
    EXPECT_EQ(GoIsMisalignedAccess(*access, &structure, &index), expected.misaligned) << expected.what;
    if (expected.misaligned) {
      EXPECT_NE(index, nullptr) << expected.what;
    }
    delete access;
  }
}

struct MethodCase {
  const char* what;
  int32_t load;
  int32_t store;
  bool littleEndian;
};

// s.f := 0x1234; s.g := 0x89abcdef; out := s.g; return s.f, with f and g at odd offsets.
TEST_F(Misaligned, EveryMethodKeepsWhatTheAccessesRead) {
  const MethodCase cases[] = {
      {"automatic, low byte first", 1, 1, true},     {"automatic, high byte first", 1, 1, false},
      {"byte loop", 2, 2, true},                     {"bytes by shifts, high byte first", 3, 3, false},
      {"halves, low byte first", 5, 6, true},        {"halves, high byte first", 5, 6, false},
      {"bytes unrolled, high byte first", 7, 7, false},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.what);
    answers.load = c.load;
    answers.store = c.store;
    NamedVariableSymbol& s = Object("s", packed, false);
    NamedVariableSymbol& out = Object("out", slong, false);
    // The interpreter asks the routine's type for what it returns.
    type_entry* returningInt = alloc_type(tk_routine);
    returningInt->routine.return_type = cached_integer_type(ik_int);
    TestSymbolFacts facts = Facts("f");
    facts.type = of(returningInt);
    facts.temporariesMemory = near_memory;
    TestFunction routine(facts);
    Begin(&routine).TargetSettings().SetLittleEndian(c.littleEndian);
    StoreAt(Field(s, 1, sint), sint, Constant(0x1234));
    StoreAt(Field(s, 3, slong), slong, build->MakeConst(0x89abcdef, slong));
    Store(out, LoadAt(Field(s, 3, slong), slong));
    Return(LoadAt(Field(s, 1, sint), sint));
    EXPECT_TRUE(Rewrite());
    EXPECT_EQ(MisalignedLeft(), std::vector<std::string>{});
    Made().BuildControlFlow();

    GoIrInterpreter interpreter({&Made()}, {&s, &out}, c.littleEndian);
    const GoIrRunResult run = interpreter.Run("f", 100'000);
    ASSERT_EQ(run.status, GoIrRunResult::Status::finished) << run.message;
    EXPECT_EQ(run.exitValue, 0x1234);
    const std::vector<uint8_t> little{0, 0x34, 0x12, 0xef, 0xcd, 0xab, 0x89};
    const std::vector<uint8_t> big{0, 0x12, 0x34, 0x89, 0xab, 0xcd, 0xef};
    EXPECT_EQ(*interpreter.Memory().StaticBytes("s"), c.littleEndian ? little : big);
    const std::vector<uint8_t> value(c.littleEndian ? little.begin() + 3 : big.begin() + 3,
                                     c.littleEndian ? little.end() : big.end());
    EXPECT_EQ(*interpreter.Memory().StaticBytes("out"), value);
  }
}

TEST_F(Misaligned, ALongReadHighByteFirstIsJoinedByShiftsFromItsLastByte) {
  NamedVariableSymbol& s = Object("s", packed, false);
  NamedVariableSymbol& out = Object("out", slong, false);
  out.alignment = 2;
  Begin().TargetSettings().SetLittleEndian(false);
  Store(out, LoadAt(Field(s, 3, slong), slong));
  EXPECT_TRUE(Rewrite());
  EXPECT_EQ(Shapes(), (std::vector<std::string>{"t0 = s@3@3", "t1 = s@3@2", "t2 = s@3@1", "t3 = s@3",
                                                "out = ((((((t3 << 8) | t2) << 8) | t1) << 8) | t0)"}));
}

struct ChoiceCase {
  const char* what;
  Answers answers;
  bool structureValue;
  std::vector<std::string> shapes;
};

// With the generic answers (automatic, no block copy) an integer is joined by shifts and a
// structure copied by a byte loop; a block copy is made only when the target asks for one.
TEST_F(Misaligned, TheTargetsAnswersChooseTheRewriting) {
  const std::vector<std::string> shifts{"t0 = s@3", "t1 = s@3@1", "t2 = s@3@2", "t3 = s@3@3",
                                        "out = ((((((t3 << 8) | t2) << 8) | t1) << 8) | t0)"};
  const std::vector<std::string> loop{"t0 = 0", "label", "t1 = s@3@t0", "out@t0 = t1", "t0 = ?16", "loop"};
  const ChoiceCase cases[] = {
      {"an integer with the generic answers", {}, false, shifts},
      {"a structure with the generic answers", {}, true, {"t0 = 0", "label", "t1 = s@3@t0", "t2@t0 = t1",
                                                          "t0 = ?16", "loop", "out = t2"}},
      {"an integer the target copies by a byte loop", {1, 1, 2, false}, false, loop},
      {"an integer read by the target's intrinsic", {4, 4, 0, false}, false, {"t0 = intrinsic 77", "out = t0"}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    answers = c.answers;
    PaType* type = c.structureValue ? aligned : slong;
    NamedVariableSymbol& s = Object("s", of(structure_of(tk_struct, 11, 1, {})), false);
    NamedVariableSymbol& out = Object("out", type, false);
    out.alignment = 2;
    Begin();
    Store(out, LoadAt(Field(s, 3, type), type));
    EXPECT_TRUE(Rewrite());
    EXPECT_EQ(Shapes(), c.shapes);
    EXPECT_EQ(answers.intrinsicAsked, c.answers.load == 4);
  }
}

TEST_F(Misaligned, UselessStatementsGoOnlyWhenThePassRuns) {
  NamedVariableSymbol& x = Object("x", sint, false);
  x.alignment = 2;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "flag 13 set" : "flag 13 clear");
    flag13.Set(on);
    Begin();
    GoLabelCvm* used = build->MakeLabel(0);
    Add(build->MakeLabel(0));
    Add(build->MakeJumpOfKind(go_jump_if_true, used, Constant(0)));
    Add(build->MakeJumpOfKind(go_jump_if_true, used, Constant(1)));
    Add(build->MakeSwitch(used, Load(x)));
    Add(build->MakeRootExpr(Constant(5)));
    Add(build->MakeRootExpr(Load(x)));
    Add(build->MakeRootExpr(build->MakeLoad(sint, Address(x, true), nullptr)));
    Add(used);
    EXPECT_EQ(Rewrite(), on);
    const std::vector<int32_t> all{go_enter,   go_label,     go_jump_if_true, go_jump_if_true, go_switch, go_root_expr,
                                   go_root_expr, go_root_expr, go_label,        go_leave};
    const std::vector<int32_t> kept{go_enter, go_jump, go_jump, go_root_expr, go_label, go_leave};
    EXPECT_EQ(Kinds(), on ? kept : all);
  }
}

struct StopCase {
  const char* what;
  Answers answers;
  bool structureValue;
  const char* report;
};

TEST_F(Misaligned, AMethodTheAccessCannotTakeStops) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  const StopCase cases[] = {
      {"a load split as a store", {6, 6, 0, false}, false, "GoMisalignedImpl::GenerateMisalignedLoadInd.*Bad method\\."},
      {"a store split as a load", {1, 5, 0, false}, false,
       "GoMisalignedImpl::GenerateMisalignedStoreInd.*Bad method\\."},
      {"an unknown method", {9, 9, 0, false}, false, "Bad method\\."},
      {"shifts for a structure", {3, 3, 0, false}, true, "Illegal misaligned method"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    answers = c.answers;
    PaType* type = c.structureValue ? aligned : sint;
    NamedVariableSymbol& s = Object("s", of(structure_of(tk_struct, 11, 1, {})), false);
    NamedVariableSymbol& out = Object("out", type, false);
    Begin();
    Store(out, LoadAt(Field(s, 3, type), type));
    StoreAt(Field(s, 1, type), type, Load(out));
    EXPECT_EXIT(RunAsTheCompiler([&] { Rewrite(); }), testing::ExitedWithCode(3), c.report);
  }
  Begin();
  EXPECT_EXIT(RunAsTheCompiler([&] { GoMisaligned(Made()).RewriteMisaligned(build->MakeLabel(0)); }),
              testing::ExitedWithCode(3), "GoMisaligned::RewriteMisaligned.*illegal CVM");
}

}  // namespace
