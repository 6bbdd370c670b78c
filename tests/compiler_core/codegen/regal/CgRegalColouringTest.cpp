// The colouring's choices: simplify by preference weight and by the room vertices gain as
// partners leave, register variables that stay in memory when their best register scores too
// low, one-register classes merged before colouring, preferences normalised by what the class
// can block, spills by cost per pressure as partners leave, a register for each word while
// they last.
#include "tests/compiler_core/codegen/regal/RegalFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using C01::reg_node;

class CgRegalColouringTest : public RegalFixture {
 protected:
  CgRegalColouringTest() { StartT8(); }
  ~CgRegalColouringTest() override { head.next = head.prev = &head; }

  // A work list of the vertices, in order.
  reg_node* WorkList(const std::vector<reg_node*>& vertices) {
    head.kind = C01::kListHead;
    head.next = head.prev = &head;
    for (reg_node* v : vertices) {
      v->prev = head.prev;
      v->next = &head;
      head.prev->next = v;
      head.prev = v;
    }
    return &head;
  }

  reg_node* Vertex(int64_t prefWeight, int32_t degree, int32_t style = C01::kTemporary) {
    reg_node* v = new_regvar_C01(t8::kBytes, false);
    v->prefWeight = prefWeight;
    v->degree = degree;
    v->style = style;
    return v;
  }

  void Consume() {
    while (regal_queue_C01()) get_next_reg_C01();
  }

  reg_node head{};
};

TEST_F(CgRegalColouringTest, SimplifyTakesAVertexWithoutPreferencesAtOnce) {
  reg_node* first = Vertex(0, 5);
  reg_node* lighter = Vertex(-4, 0);
  EXPECT_EQ(choose_simplify_C01(WorkList({first, lighter})), first);
  // With a positive weight it looks on: the lightest, on equal weight the one with more room.
  reg_node* heavy = Vertex(6, 0);
  reg_node* light = Vertex(2, 3);
  reg_node* roomier = Vertex(2, 1);
  EXPECT_EQ(choose_simplify_C01(WorkList({heavy, light, roomier})), roomier);
  EXPECT_EQ(choose_simplify_C01(WorkList({})), nullptr);
  Consume();
}

TEST_F(CgRegalColouringTest, SpillTakesTheCheapestVariablePerPressureElseTheLargestClass) {
  reg_node* temporary = Vertex(0, 9);
  reg_node* dear = Vertex(0, 9, C01::kRegisterVariable);
  dear->cost = 30;
  dear->pressure = 3;  // 10 per register
  reg_node* cheap = Vertex(0, 9, C01::kOptionalTemporary);
  cheap->cost = 18;
  cheap->pressure = 2;  // 9 per register
  reg_node* tie = Vertex(0, 9, C01::kRegisterVariable);
  tie->cost = 9;
  tie->pressure = 0;  // divided by 1
  EXPECT_EQ(choose_spill_C01(WorkList({temporary, dear, cheap, tie})), cheap);
  reg_node* word = new_regvar_C01(t8::kWords, false);
  reg_node* byte = new_regvar_C01(t8::kBytes, false);
  EXPECT_EQ(choose_spill_C01(WorkList({word, byte, temporary})), byte);  // k 9 against 6
  EXPECT_EQ(choose_spill_C01(WorkList({})), nullptr);
  Consume();
}

TEST_F(CgRegalColouringTest, SpillsFollowTheRatiosVerticesHaveAsPartnersLeave) {
  // One register; a, b and c meet each other, d meets b only: every vertex is a spill
  // candidate. d goes first, and b's pressure falls from 3 to 2: its cost per pressure rises
  // from 4 to 6, above c's 4.5, so c goes next (by b's ratio before d left, b would). Then a
  // (10) before b (12): b is taken last and selected first, so only b gets the register.
  BuiltDescription flat = BuiltDescription::Flat(1);
  DescriptionTable table(flat.Descriptor());
  Start(&table);
  reg_node* a = new_regvar_C01(0, true);
  reg_node* b = new_regvar_C01(0, true);
  reg_node* c = new_regvar_C01(0, true);
  release_C01(a);
  release_C01(c);
  reg_node* d = new_regvar_C01(0, true);
  release_C01(b);
  release_C01(d);
  ASSERT_TRUE(interfere_hard_C01(a, b) && interfere_hard_C01(a, c) && interfere_hard_C01(b, c));
  ASSERT_TRUE(interfere_hard_C01(b, d) && !interfere_hard_C01(a, d) && !interfere_hard_C01(c, d));
  for (const auto& [v, cost] : {std::pair{a, 10}, {b, 12}, {c, 9}, {d, 1}}) {
    v->style = C01::kRegisterVariable;
    v->cost = cost;
  }
  EXPECT_EQ(assign_colors_C01(nullptr), 1);
  EXPECT_GE(register_of_C01(b), 0);
  for (reg_node* v : {a, c, d}) EXPECT_EQ(register_of_C01(v), -1);
  Consume();
  release_regal_memory_C01();
  shutdown_regal_C01();
}

TEST_F(CgRegalColouringTest, SimplifyFollowsTheRoomVerticesGainAsPartnersLeave) {
  // Three registers; b meets h, h meets a, a meets c, all of one positive weight. b and c have
  // the most room (2), b is first; once b leaves, h has as much room as c and comes before it,
  // so h goes next (by its room before b left, c would), then a, then c. Coloured in reverse:
  // c and h take the first register, a and b the second.
  BuiltDescription flat = BuiltDescription::Flat(3);
  DescriptionTable table(flat.Descriptor());
  Start(&table);
  reg_node* b = new_regvar_C01(0, true);
  reg_node* h = new_regvar_C01(0, true);
  release_C01(b);
  reg_node* a = new_regvar_C01(0, true);
  release_C01(h);
  reg_node* c = new_regvar_C01(0, true);
  release_C01(a);
  release_C01(c);
  ASSERT_TRUE(interfere_hard_C01(b, h) && interfere_hard_C01(h, a) && interfere_hard_C01(a, c));
  ASSERT_TRUE(!interfere_hard_C01(b, a) && !interfere_hard_C01(b, c) && !interfere_hard_C01(h, c));
  for (reg_node* v : {b, h, a, c}) v->prefWeight = 5;
  EXPECT_EQ(assign_colors_C01(nullptr), 0);
  EXPECT_EQ(register_of_C01(c), register_of_C01(h));
  EXPECT_EQ(register_of_C01(a), register_of_C01(b));
  EXPECT_NE(register_of_C01(c), register_of_C01(a));
  EXPECT_LT(register_of_C01(c), register_of_C01(a));
  Consume();
  release_regal_memory_C01();
  shutdown_regal_C01();
}

TEST_F(CgRegalColouringTest, EveryWordLiveTogetherGetsItsOwnRegisterWhileTheyLast) {
  for (int32_t count = 1; count <= 6; ++count) {
    SCOPED_TRACE(count);
    Restart();
    std::vector<reg_node*> words;
    for (int32_t i = 0; i < count; ++i) words.push_back(new_regvar_C01(t8::kWords, true));
    EXPECT_EQ(assign_colors_C01(nullptr), 0);
    std::set<int32_t> registers;
    for (reg_node* w : words) registers.insert(register_of_C01(w));
    EXPECT_EQ(registers.size(), size_t(count));
    EXPECT_EQ(registers.count(-1), 0u);
    Consume();
  }
}

TEST_F(CgRegalColouringTest, AVariableStaysInMemoryUnlessItsBestRegisterBeatsItsCost) {
  const struct {
    int64_t score;
    int32_t result;
  } cases[] = {{-5, 1}, {-4, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    Restart();
    reg_node* v = new_regvar_variable_C01(t8::kBytes, true, -5, 3);  // cost 5
    add_pref_C01(v, t8::kBytes, c.score);
    EXPECT_EQ(assign_colors_C01(nullptr), c.result);
    EXPECT_EQ(register_of_C01(v) >= 0, c.result == 0);
    EXPECT_EQ((v->flags & C01::kHasRegister) != 0, c.result == 0);
    Consume();
  }
}

TEST_F(CgRegalColouringTest, OneRegisterClassesAreMergedBeforeColouring) {
  reg_node* first = new_regvar_C01(t8::kA, true);
  release_C01(first);
  reg_node* second = new_regvar_C01(t8::kA, true);
  reg_node* other = new_regvar_C01(t8::kBytes, true);
  release_C01(cons_C01(second, other));
  EXPECT_EQ(assign_colors_C01(nullptr), 0);
  EXPECT_EQ(resolve_C01(second), first);
  EXPECT_EQ(get_next_reg_C01(), t8::A);
  EXPECT_EQ(get_next_reg_C01(), t8::A);
  EXPECT_NE(get_next_reg_C01(), t8::A);

  Restart();
  reg_node* a = new_regvar_C01(t8::kA, true);
  reg_node* b = new_regvar_C01(t8::kA, true);
  (void)a;
  (void)b;
  EXPECT_EQ(Stop([] { assign_colors_C01(nullptr); }), "[assign_colors_C01]: Cannot coalesce physical registers R2");
}

TEST_F(CgRegalColouringTest, NormalisingDropsWhatTheClassCannotBlockAndMergesTheRest) {
  reg_node* x = new_regvar_C01(t8::kX, false);
  add_pref_C01(x, t8::kA, 10);  // X and A share nothing
  EXPECT_EQ(x->prefWeight, 10);
  normalize_prefs_C01(x);
  EXPECT_EQ(x->prefWeight, 0);
  EXPECT_EQ(x->prefs, nullptr);

  reg_node* v = new_regvar_C01(t8::kBytes, true);
  reg_node* p = new_regvar_C01(t8::kBytes, false);
  reg_node* q = new_regvar_C01(t8::kBytes, false);
  pref_C01(v, p, 2);
  add_pref_C01(v, t8::kA, 1);
  pref_C01(v, q, 7);
  pref_C01(v, p, 4);      // joins the entry toward p
  add_pref_C01(v, t8::kA, -3);  // and this one the class preference
  normalize_prefs_C01(v);
  EXPECT_EQ(v->prefWeight, 2 + 1 + 7 + 4 - 3);
  std::vector<std::pair<reg_node*, int64_t>> order;
  for (C01::pref_node* e = v->prefs; e; e = e->next) order.push_back({e->partner, e->weight});
  EXPECT_EQ(order, (std::vector<std::pair<reg_node*, int64_t>>{{q, 7}, {p, 6}, {nullptr, -2}}));
  EXPECT_TRUE(v->flags & C01::kNegativePreference);
  // A partner that became a hard partner is dropped.
  interferes_C01(v, q);
  normalize_prefs_C01(v);
  EXPECT_EQ(v->prefs->partner, p);
  EXPECT_EQ(v->prefWeight, 4);
  Consume();
}

TEST_F(CgRegalColouringTest, AnEmptyGraphSelectsNothing) {
  EXPECT_EQ(assign_colors_C01(nullptr), 0);
  EXPECT_EQ(regal_queue_C01(), nullptr);
}

TEST_F(CgRegalColouringTest, RunningOutOfRegistersIsAResultForSpillableVerticesOnly) {
  RecordedFailures failures;
  // Seven live words need seven of the six word registers.
  std::vector<reg_node*> words;
  for (int i = 0; i < 7; ++i) {
    words.push_back(new_regvar_C01(t8::kWords, true));
    make_spillable_C01(words.back());
  }
  EXPECT_EQ(assign_colors_C01(&failures), 2);
  ASSERT_EQ(failures.told.size(), 1u);
  EXPECT_EQ(register_of_C01(failures.told[0]), -1);
  Consume();

  Restart();
  for (int i = 0; i < 7; ++i) new_regvar_C01(t8::kWords, true);
  EXPECT_EQ(Stop([] { assign_colors_C01(nullptr); }), "[assign_colors_C01]: Coloring failed");
}

TEST_F(CgRegalColouringTest, CoalescingIsConservative) {
  // p and q never meet, but each meets a partner that has two partners of its own: merged,
  // they would have two significant partners. With two registers that is refused, with
  // three the merge goes ahead.
  for (const int32_t registers : {2, 3}) {
    SCOPED_TRACE(registers);
    BuiltDescription flat = BuiltDescription::Flat(registers);
    DescriptionTable table(flat.Descriptor());
    Start(&table);
    reg_node* p = new_regvar_C01(0, true);
    reg_node* a = new_regvar_C01(0, true);
    release_C01(p);
    reg_node* x = new_regvar_C01(0, true);
    release_C01(cons_C01(a, x));
    reg_node* q = new_regvar_C01(0, true);
    reg_node* b = new_regvar_C01(0, true);
    release_C01(q);
    reg_node* y = new_regvar_C01(0, true);
    release_C01(cons_C01(b, y));
    pref_C01(p, q, 5);
    EXPECT_FALSE(interfere_hard_C01(p, q));
    EXPECT_EQ(may_coalesce(p, q), registers == 3);
    EXPECT_EQ(assign_colors_C01(nullptr), 0);
    EXPECT_EQ(resolve_C01(q) == p, registers == 3);
    // Unmerged, the preference still steers q to p's register.
    EXPECT_EQ(register_of_C01(q), register_of_C01(p));
    Consume();
    release_regal_memory_C01();
    shutdown_regal_C01();
  }
}

}  // namespace
