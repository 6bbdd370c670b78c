// The interference graph as the rules build it: soft interference by path between holders of
// one value or of parts of it, hard interference once a value is overwritten, register
// variables' counted lives, the frequency factor, node lists, and the queue's checks.
#include "compiler_core/util/SmallBitSet.h"
#include "tests/compiler_core/codegen/regal/RegalFixture.h"

#include <gtest/gtest.h>

namespace {

using C01::reg_node;

class CgRegalGraphTest : public RegalFixture {
 protected:
  CgRegalGraphTest() {
    // Without X and Y every word is a pair of page-zero bytes.
    StartT8();
    target->reserved = {t8::X, t8::Y};
    target->allowEmpty = true;
    init_regal_C01(32, *target, function);
  }

  // The vertices of a node list in order.
  static std::vector<reg_node*> Elements(reg_node* list) {
    std::vector<reg_node*> out;
    while (list && list->kind == C01::kCell) {
      out.push_back(list->first);
      list = list->second;
    }
    if (list) out.push_back(list);
    return out;
  }

  // Colours and then consumes the queue as the code pass would.
  int32_t ColourAndConsume() {
    const int32_t result = assign_colors_C01(nullptr);
    while (regal_queue_C01()) get_next_reg_C01();
    return result;
  }
};

TEST_F(CgRegalGraphTest, APartOfAValueInterferesSoftlyByItsPathAndSharesTheSubRegister) {
  reg_node* word = new_regvar_C01(t8::kWords, false);
  defines_C01(word, nullptr, 0);
  reg_node* left = new_regvar_C01(t8::kBytes, false);
  defines_C01(left, ref_node_C01(word), 4);
  C01::inf_node* fromWord = soft_interference_C01(word, left);
  ASSERT_NE(fromWord, nullptr);
  EXPECT_EQ(fromWord->path, 1);  // the byte is the word's left part
  EXPECT_EQ(soft_interference_C01(left, word)->path, -1);
  EXPECT_FALSE(interfere_hard_C01(word, left));
  release_C01(cons_C01(word, left));
  EXPECT_EQ(ColourAndConsume(), 0);
  EXPECT_EQ(register_of_C01(word), t8::W0);
  EXPECT_EQ(register_of_C01(left), sub_register_C01(t8::W0, 1));
  EXPECT_EQ(register_of_C01(left), t8::B1);
}

// A word is two bytes: interfering with one takes two of a byte's registers and one of a
// word's, and the degrees (what simplification trusts) say so on both sides.
TEST_F(CgRegalGraphTest, DegreesCountTheRegistersAPartnerTakesOfTheVertexsClass) {
  reg_node* word = new_regvar_C01(t8::kWords, true);
  reg_node* byte = new_regvar_C01(t8::kBytes, true);
  ASSERT_TRUE(interfere_hard_C01(word, byte));
  EXPECT_EQ(byte->degree, 2);
  EXPECT_EQ(word->degree, 1);
  EXPECT_EQ(byte->pressure, 1);
  EXPECT_EQ(word->pressure, 2);
  release_C01(cons_C01(word, byte));
  EXPECT_EQ(ColourAndConsume(), 0);
}

TEST_F(CgRegalGraphTest, TheRightPartOfTheLeftPartHasPathNine) {
  reg_node* v = new_regvar_C01(t8::kWords, true);
  reg_node* inner = nullptr;
  EXPECT_EQ(part_path_C01(ref_node_right_C01(ref_node_C01(v)), &inner), 9);
  EXPECT_EQ(inner, v);
  EXPECT_EQ(part_path_C01(ref_node_C01(ref_node_right_C01(v)), nullptr), 6);
  EXPECT_EQ(ref_node_C01(nullptr), nullptr);
  EXPECT_EQ(ref_node_C01(cons_C01(v, nullptr)), nullptr);
  release_C01(v);
  get_next_reg_C01();
}

// A word live across 40 bytes made one after another: its partners fill several chunks and
// come back latest first (the order colouring visits them in), each weighed by the classes.
TEST_F(CgRegalGraphTest, AVertexMetByManyKeepsEveryHardPartnerLatestFirst) {
  reg_node* across = new_regvar_C01(t8::kWords, true);
  std::vector<reg_node*> bytes;
  std::vector<int32_t> latestFirst;
  for (int i = 0; i < 40; ++i) {
    bytes.push_back(new_regvar_C01(t8::kBytes, true));
    latestFirst.insert(latestFirst.begin(), bytes.back()->number);
    release_C01(bytes.back());
  }
  std::vector<int32_t> partners;
  for (int32_t n : C01::HardPartners(across->hard)) partners.push_back(n);
  EXPECT_EQ(partners, latestFirst);
  EXPECT_EQ(across->degree, 40);
  for (reg_node* b : bytes) {
    std::vector<int32_t> own;
    for (int32_t n : C01::HardPartners(b->hard)) own.push_back(n);
    EXPECT_EQ(own, std::vector<int32_t>{across->number});
    EXPECT_EQ(b->degree, 2);
    EXPECT_EQ(b->pressure, 1);
  }
  release_C01(across);
  EXPECT_EQ(ColourAndConsume(), 0);
  for (reg_node* b : bytes) {
    EXPECT_NE(register_of_C01(b), sub_register_C01(register_of_C01(across), 1)) << b->number;
    EXPECT_NE(register_of_C01(b), sub_register_C01(register_of_C01(across), 2)) << b->number;
  }
}

TEST_F(CgRegalGraphTest, CopiesOfOneValueShareUntilOneIsRedefined) {
  reg_node* source = new_regvar_C01(t8::kBytes, false);
  defines_C01(source, nullptr, 0);
  reg_node* a = new_regvar_C01(t8::kBytes, false);
  reg_node* b = new_regvar_C01(t8::kBytes, false);
  defines_C01(a, source, 0);
  defines_C01(b, source, 0);
  release_C01(source);
  // Holders of one byte may share its register: neither blocks the other, so no entry is kept.
  EXPECT_EQ(soft_interference_C01(a, b), nullptr);
  EXPECT_FALSE(interfere_hard_C01(a, b));
  activate_C01(a);
  EXPECT_TRUE(interfere_hard_C01(a, b));
  EXPECT_EQ(soft_interference_C01(a, b), nullptr);
  // A second definition from another value does the same through defines.
  reg_node* c = new_regvar_C01(t8::kBytes, false);
  defines_C01(c, b, 0);
  reg_node* other = new_regvar_C01(t8::kBytes, true);
  defines_C01(c, other, 0);
  EXPECT_TRUE(interfere_hard_C01(b, c));
  EXPECT_EQ(c->value, other->value);
  release_C01(cons_C01(cons_C01(a, b), cons_C01(c, other)));
  EXPECT_EQ(ColourAndConsume(), 0);
  EXPECT_NE(register_of_C01(a), register_of_C01(b));
  EXPECT_NE(register_of_C01(b), register_of_C01(c));
}

TEST_F(CgRegalGraphTest, CopiesGetTheSameRegisterWhenTheyPreferIt) {
  reg_node* source = new_regvar_C01(t8::kBytes, false);
  defines_C01(source, nullptr, 0);
  reg_node* copy = new_regvar_C01(t8::kBytes, false);
  defines_C01(copy, source, 3);
  reg_node* bystander = new_regvar_C01(t8::kBytes, true);
  release_C01(cons_C01(source, cons_C01(copy, bystander)));
  EXPECT_EQ(ColourAndConsume(), 0);
  EXPECT_EQ(register_of_C01(copy), register_of_C01(source));
  EXPECT_NE(register_of_C01(bystander), register_of_C01(source));
}

TEST_F(CgRegalGraphTest, ARegisterVariableDiesAtItsLastCountedUseOnlyWhenAKillIsPending) {
  for (const bool pendingKill : {true, false}) {
    SCOPED_TRACE(pendingKill);
    reg_node* v = new_regvar_variable_C01(t8::kBytes, true, 0, 7);
    EXPECT_TRUE(live_variables_C01().Contains(7));
    increment_count_C01(v);
    if (pendingKill) delayed_kill_C01(v);
    release_C01(v);
    EXPECT_EQ(v->useCount, 0);
    EXPECT_EQ((v->flags & C01::kLive) != 0, !pendingKill);
    EXPECT_EQ(live_variables_C01().Contains(7), !pendingKill);
    kill_regvar_C01(v);
    EXPECT_FALSE(v->flags & C01::kLive);
    unkill_regvar_C01(v);
    EXPECT_TRUE(v->flags & C01::kLive);
    EXPECT_EQ(Stop([&] { release_C01(v); }), "[release_C01]: Negative count");
  }
  EXPECT_EQ(Stop([] { increment_count_C01(new_regvar_C01(0, false)); }),
            "[increment_count_C01]: Not a register variable");
}

TEST_F(CgRegalGraphTest, TheFrequencyFactorIsClampedAndScalesWeights) {
  const struct {
    int64_t asked, factor;
  } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {512, 512}, {16777216, 16777216}, {20000000, 16777216}};
  for (const auto& c : cases) {
    set_frequency_C01(c.asked);
    EXPECT_EQ(frequency_C01(), c.factor) << c.asked;
  }
  // 2^24 times a large weight stays exact.
  reg_node* v = new_regvar_variable_C01(t8::kBytes, false, 0, 1);
  add_cost_C01(v, 1000000);
  EXPECT_EQ(v->cost, int64_t(1000000) << 24);
  reg_node* w = new_regvar_C01(t8::kBytes, false);
  add_pref_C01(w, t8::kA, 3000);
  EXPECT_EQ(w->prefWeight, int64_t(3000) << 24);
  add_cost_C01(w, 5);  // not a register variable
  EXPECT_EQ(w->cost, 0);
  set_frequency_C01(1);
}

TEST_F(CgRegalGraphTest, ListsKeepTheirOrderAndIgnoreOtherKinds) {
  reg_node* a = new_regvar_C01(0, false);
  reg_node* b = new_regvar_C01(0, false);
  reg_node* c = new_regvar_C01(0, false);
  reg_node* one = cons_C01(a, nullptr);
  EXPECT_EQ(one->kind, C01::kCell);
  EXPECT_EQ(Elements(one), (std::vector<reg_node*>{a}));
  reg_node* pair = pair_node_C01(b, a);
  EXPECT_EQ(cons_C01(pair, one), one);
  EXPECT_EQ(cons_C01(nullptr, one), one);
  // A list ending in a bare vertex still takes a second list behind it.
  reg_node* ab = cons_C01(a, b);
  EXPECT_EQ(Elements(cons_C01(ab, cons_C01(c, nullptr))), (std::vector<reg_node*>{a, b, c}));
  EXPECT_EQ(pair_node_C01(one, nullptr), nullptr);
  EXPECT_EQ(pair->first, a);
  EXPECT_EQ(pair->second, b);
}

TEST_F(CgRegalGraphTest, TheQueueHandsOutRegistersInCreationOrderAndIsCheckedAtTheEnd) {
  EXPECT_EQ(Stop([] { get_next_reg_C01(); }), "[get_next_reg_C01]: Queue empty");
  EXPECT_EQ(Stop([] { exit_regal_C01(); }), "");
  init_regal_C01(32, *target, function);
  for (int i = 0; i < 3; ++i) new_regvar_C01(0, false);
  EXPECT_EQ(Stop([] { exit_regal_C01(); }), "[exit_regal_C01]: Registers left in queue3");
  init_regal_C01(32, *target, function);
  reg_node* a = new_regvar_C01(t8::kA, true);
  reg_node* b = new_regvar_C01(t8::kBytes, true);
  interferes_C01(a, b);
  EXPECT_EQ(assign_colors_C01(nullptr), 0);
  EXPECT_EQ(get_next_reg_C01(), t8::A);
  EXPECT_EQ(get_next_reg_C01(), register_of_C01(b));
  EXPECT_TRUE(register_used_C01(t8::A));
  EXPECT_EQ(Stop([] { exit_regal_C01(); }), "");
}

TEST_F(CgRegalGraphTest, MisusesStopWithTheirPlace) {
  reg_node* v = new_regvar_C01(0, true);
  reg_node* ref = ref_node_C01(v);
  const struct {
    std::function<void()> action;
    const char* stop;
  } cases[] = {
      {[&] { interferes_C01(ref, v); }, "[interferes_C01]: Illegal node types (1, 0)"},
      {[&] { defines_C01(ref, ref_node_C01(v), 0); }, "[defines_C01]: Illegal node combination (1, 1)"},
      {[&] { release_C01(ref); }, "[release_C01]: Illegal node type 1"},
      {[&] { dynamic_C01(ref); }, "[dynamic_C01]: Illegal node type 1"},
      {[&] { get_regvar_C01(ref); }, "[get_regvar_C01]: Not a register variable"},
      {[&] { kill_regvar_C01(v); }, "[kill_regvar_C01]: Not a register variable"},
  };
  for (const auto& c : cases) EXPECT_EQ(Stop(c.action), c.stop);
  EXPECT_EQ(make_mandatory_C01(v), -2);
  EXPECT_EQ(make_mandatory_C01(ref), 0);
  EXPECT_EQ(register_of_C01(ref), -1);
}

// A word of which one part alone is defined (a byte widened to a word, say) has a value with
// the other part missing: searches for shared parts must pass the missing side, and a later
// reader of the defined part must find the byte's value there, not a fresh one.
TEST_F(CgRegalGraphTest, AValueKnownInOnePartOnlyKeepsThatPartShared) {
  for (const int32_t side : {1, 2}) {
    SCOPED_TRACE(side);
    init_regal_C01(32, *target, function);
    const auto part = [side](reg_node* v) { return side == 1 ? ref_node_C01(v) : ref_node_right_C01(v); };
    reg_node* seed = new_regvar_C01(t8::kBytes, false);
    defines_C01(seed, nullptr, 0);
    reg_node* other = new_regvar_C01(t8::kBytes, false);
    defines_C01(other, seed, 0);  // a live vertex with a value of its own
    release_C01(seed);
    reg_node* byte = new_regvar_C01(t8::kBytes, false);
    defines_C01(byte, nullptr, 0);
    reg_node* word = new_regvar_C01(t8::kWords, false);
    defines_C01(part(word), byte, 1);  // the part would like the byte's register
    ASSERT_NE(soft_interference_C01(word, byte), nullptr);
    EXPECT_EQ(soft_interference_C01(word, byte)->path, side);
    EXPECT_TRUE(interfere_hard_C01(word, other));
    reg_node* copy = new_regvar_C01(t8::kBytes, false);
    defines_C01(copy, part(word), 0);
    EXPECT_FALSE(interfere_hard_C01(copy, byte));  // one value: they may share
    EXPECT_TRUE(interfere_hard_C01(copy, other));
    release_C01(cons_C01(other, cons_C01(byte, cons_C01(word, copy))));
    EXPECT_EQ(ColourAndConsume(), 0);
    EXPECT_EQ(register_of_C01(byte), sub_register_C01(register_of_C01(word), side));
    EXPECT_NE(register_of_C01(other), register_of_C01(byte));
  }
}

TEST_F(CgRegalGraphTest, ForgettingValuesTurnsSharingIntoHardInterference) {
  reg_node* source = new_regvar_C01(t8::kBytes, false);
  defines_C01(source, nullptr, 0);
  reg_node* copy = new_regvar_C01(t8::kBytes, false);
  defines_C01(copy, source, 0);
  forget_values_C01();
  EXPECT_TRUE(interfere_hard_C01(source, copy));
  EXPECT_EQ(source->value, nullptr);
  reg_node* later = new_regvar_C01(t8::kBytes, true);
  EXPECT_TRUE(interfere_hard_C01(later, copy));
}

TEST_F(CgRegalGraphTest, VerticesBeyondTheEstimateStillTestHardInterferenceExactly) {
  init_regal_C01(0, *target, function);  // the smallest tables: they grow
  std::vector<reg_node*> live;
  for (int i = 0; i < 80; ++i) live.push_back(new_regvar_C01(t8::kBytes, true));
  for (reg_node* a : live) {
    for (reg_node* b : live) {
      if (a != b) {
        EXPECT_TRUE(interfere_hard_C01(a, b)) << a->number << " " << b->number;
      }
    }
  }
  reg_node* apart = new_regvar_C01(t8::kBytes, false);
  EXPECT_FALSE(interfere_hard_C01(apart, live[70]));
  EXPECT_FALSE(interfere_hard_C01(apart, live[3]));
}

TEST_F(CgRegalGraphTest, HardInterferenceIsExactHoweverFarApartThePartnersWereMade) {
  // A value live across 700 short ones: its partners are made up to 701 vertices after it,
  // in words of their own, whatever the estimate.
  for (const int32_t estimate : {0, 100, 5000}) {
    init_regal_C01(estimate, *target, function);
    reg_node* across = new_regvar_C01(t8::kBytes, true);
    std::vector<reg_node*> brief;
    for (int i = 0; i < 700; ++i) {
      brief.push_back(new_regvar_C01(t8::kBytes, true));
      release_C01(brief.back());
    }
    reg_node* last = new_regvar_C01(t8::kBytes, true);
    for (reg_node* v : {brief.front(), brief[511], brief[512], brief.back(), last})
      EXPECT_TRUE(interfere_hard_C01(across, v)) << estimate << ": " << v->number;
    for (reg_node* v : {brief.front(), brief[1], brief[600], brief.back()})
      EXPECT_FALSE(interfere_hard_C01(last, v)) << estimate << ": " << v->number;
    EXPECT_FALSE(interfere_hard_C01(brief[3], brief[4])) << estimate;
    release_C01(cons_C01(across, last));
    while (regal_queue_C01()) get_next_reg_C01();
  }
}

}  // namespace
