// Random expression trees of 8, 16 and 32-bit integers, walked by the peephole pass under a
// random demand until no rule applies: on random inputs the demanded bits stay as they were.
#include "tests/compiler_core/optimizer/peephole/PeepholeFixture.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kTrees = 100000;
constexpr int kInputs = 8;
constexpr int kMaxDepth = 6;

class TreeGenerator {
public:
  TreeGenerator(GoMakerBase& maker, uint32_t seed) : maker_(maker), random_(seed) {}

  // Loads to copy into the trees, by type.
  void AddLoad(PaType* type, const GoExprCvm* load) { loads_.push_back({type, load}); }
  PaType* AnyType() { return loads_[Pick(0, static_cast<int>(loads_.size()) - 1)].type; }

  GoExprCvm* Tree(PaType* type, int depth) {
    if (depth == 0 || Pick(0, 9) < 2) return Leaf(type);
    const int bits = GoPeepholeBits(type);
    switch (Pick(0, 12)) {
    case 0: case 1: return Binary(go_add, type, depth);
    case 2: return Binary(go_sub, type, depth);
    case 3: return Binary(go_mul, type, depth);
    case 4: return Binary(go_and, type, depth);
    case 5: return Binary(go_or, type, depth);
    case 6: return Binary(go_xor, type, depth);
    case 7: return maker_.MakeBinaryTyped(Pick(0, 1) ? go_complement : go_negate, type, Tree(type, depth - 1), nullptr);
    case 8: case 9: {
      GoExprCvm* count = maker_.MakeConst(Pick(0, bits - 1), uchar_);
      return maker_.MakeBinaryTyped(Pick(0, 1) ? go_shl : go_shr, type, Tree(type, depth - 1), count);
    }
    case 10: {
      // Positive divisors only: a signed minimum divided by -1 has no value.
      GoExprCvm* divisor = maker_.MakeConst(Pick(0, 3) ? Pick(1, 16) : Pick(1, 127), type);
      return maker_.MakeBinaryTyped(Pick(0, 1) ? go_rem : go_div, type, Tree(type, depth - 1), divisor);
    }
    default:
      return maker_.MakeUnary(Tree(AnyType(), depth - 1), type, 1);
    }
  }

  uint64_t Mask(PaType* type) {
    const uint64_t full = GoBitWidthMask(GoPeepholeBits(type));
    switch (Pick(0, 4)) {
    case 0: return full;
    case 1: return 0xFF & full;
    case 2: return (uint64_t{1} << Pick(0, GoPeepholeBits(type) - 1)) & full;
    case 3: return ~(full >> Pick(1, GoPeepholeBits(type) - 1)) & full;
    default: return random_() & full;
    }
  }
  uint64_t Input() { return (static_cast<uint64_t>(random_()) << 32) | random_(); }
  void SetByteType(PaType* type) { uchar_ = type; }

private:
  GoExprCvm* Binary(int32_t kind, PaType* type, int depth) {
    GoExprCvm* a = Tree(type, depth - 1);
    return maker_.MakeBinaryTyped(kind, type, a, Tree(type, depth - 1));
  }
  GoExprCvm* Leaf(PaType* type) {
    if (Pick(0, 2) == 0) {
      static const int64_t interesting[] = {0, 1, 2, 3, 5, 15, 16, 127, 128, 240, 255, 256, 0x7FFF, -1, -16, 320};
      const int64_t value = Pick(0, 1) ? interesting[Pick(0, 15)] : static_cast<int64_t>(Input());
      return maker_.MakeConst(GoPeepholeWiden(static_cast<uint64_t>(value), type), type);
    }
    std::vector<const GoExprCvm*> ofType;
    for (const auto& [loadType, load] : loads_)
      if (loadType == type) ofType.push_back(load);
    return ofType[Pick(0, static_cast<int>(ofType.size()) - 1)]->Clone(maker_);
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  struct TypedLoad {
    PaType* type;
    const GoExprCvm* load;
  };
  GoMakerBase& maker_;
  std::mt19937 random_;
  std::vector<TypedLoad> loads_;
  PaType* uchar_ = nullptr;
};

class PeepholeRandom : public PeepholeFixture {};

TEST_F(PeepholeRandom, SimplifiedTreesKeepTheirDemandedBits) {
  // One statement per variable whose loads the trees copy: two each of uchar, int, uint, long.
  const char* const names[] = {"xc", "yc", "xi", "yi", "xu", "yu", "xl"};
  std::string text = "enter\n";
  for (const char* name : names) text += "expr " + Expand(name) + "\n";
  Build(text + "leave 2\n");
  GoMakerBase& maker = Universe().Maker();
  TreeGenerator generator(maker, 122);
  generator.SetByteType(Universe().TypeNamed("uchar"));
  for (size_t i = 0; i < std::size(names); ++i) {
    const GoExprCvm* load = Statement(1, static_cast<int32_t>(i) + 1).Op1();
    generator.AddLoad(load->Type(), load);
  }
  GoPeephole peephole(Shared());
  for (int tree = 0; tree < kTrees; ++tree) {
    PaType* type = generator.AnyType();
    std::unique_ptr<GoRootCvm> holder(maker.MakeRootExpr(generator.Tree(type, kMaxDepth)));
    const std::unique_ptr<GoExprCvm> original(holder->Op1()->Clone(maker));
    const uint64_t mask = generator.Mask(type);
    int changes = 0;
    while (peephole.SimplifiesWithValue(holder->Op1(), mask)) ASSERT_LT(++changes, 1000) << Printed(original.get());
    for (int input = 0; input < kInputs; ++input) {
      const uint64_t values[2] = {generator.Input(), generator.Input()};
      std::vector<const GoVar*> seen;
      const LoadInput read = [&](const GoVar* variable) {
        for (size_t i = 0; i < seen.size(); ++i)
          if (seen[i] == variable) return values[i % 2] ^ (i / 2);
        seen.push_back(variable);
        return values[(seen.size() - 1) % 2] ^ ((seen.size() - 1) / 2);
      };
      const uint64_t before = ValueWith(original.get(), read);
      const uint64_t after = ValueWith(holder->Op1(), read);
      ASSERT_EQ(before & mask, after & mask) << Printed(original.get()) << "\nbecame " << Printed(holder->Op1())
                                             << "\nunder mask " << mask;
    }
  }
}

}  // namespace
