// Spill records between the operands of a node: live values handed to reloads that may stay
// without register, replacements that take the spilled vertices' places in the list words,
// and pressure far beyond the register file ending in spill results, never in a failure.
#include "tests/compiler_core/codegen/regal/RegalFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

using C01::reg_node;

class CgRegalSpillTest : public RegalFixture {
 protected:
  CgRegalSpillTest() { StartT8(); }

  void Consume() {
    while (regal_queue_C01()) get_next_reg_C01();
  }
};

TEST_F(CgRegalSpillTest, LiveValuesOfTheWordGoToReloadsAndComeBackAsReplacements) {
  reg_node* a = new_regvar_C01(t8::kWords, true);
  reg_node* dead = new_regvar_C01(t8::kWords, true);
  release_C01(dead);
  reg_node* b = new_regvar_C01(t8::kX, true);
  reg_node* word = cons_C01(a, cons_C01(dead, b));
  spill_node_C01* chain = spill_C01(&word, 2, nullptr);
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(chain->next, nullptr);
  EXPECT_EQ(chain->next->next, nullptr);
  // Pushed on the chain: the last spilled first.
  EXPECT_EQ(chain->spilled, b);
  EXPECT_EQ(chain->next->spilled, a);
  for (spill_node_C01* r = chain; r; r = r->next) {
    EXPECT_EQ(r->word, &word);
    EXPECT_EQ(r->path, 2);
    EXPECT_EQ(r->cls, r->spilled->cls);
    EXPECT_EQ(r->reload->style, C01::kOptionalTemporary);
    EXPECT_EQ(r->reload->cls, T8SelectionTable().Descriptor()->spillClasses[r->cls]);
    EXPECT_TRUE(r->reload->flags & C01::kLive);
    EXPECT_FALSE(r->spilled->flags & C01::kLive);
    EXPECT_EQ(r->reload->value, r->spilled->value);
  }
  for (spill_node_C01* r = chain; r; r = r->next) unspill_C01(r, 5);
  EXPECT_EQ(word->first, chain->next->replacement);
  EXPECT_EQ(word->second->first, dead);
  EXPECT_EQ(word->second->second, chain->replacement);  // the bare vertex at the end
  EXPECT_EQ(chain->replacement->cls, t8::kX);
  EXPECT_EQ(chain->next->reload->cost, 5);
  EXPECT_FALSE(chain->next->reload->flags & C01::kLive);
  release_C01(word);
  Consume();
}

TEST_F(CgRegalSpillTest, WithRegistersToSpareSpilledReloadAndReplacementShareOne) {
  reg_node* v = new_regvar_C01(t8::kWords, true);
  reg_node* word = v;
  spill_node_C01* record = spill_C01(&word, 0, nullptr);
  reg_node* other = new_regvar_C01(t8::kWords, true);
  release_C01(other);
  unspill_C01(record, 8);
  EXPECT_EQ(word, record->replacement);  // a bare vertex is replaced in the word itself
  release_C01(word);
  EXPECT_EQ(assign_colors_C01(nullptr), 0);
  const int32_t reg = register_of_C01(record->spilled);
  EXPECT_GE(reg, 0);
  EXPECT_EQ(register_of_C01(record->reload), reg);
  EXPECT_EQ(register_of_C01(record->replacement), reg);
  Consume();
}

TEST_F(CgRegalSpillTest, AWordThatLostItsVertexStops) {
  reg_node* v = new_regvar_C01(t8::kWords, true);
  reg_node* word = v;
  spill_node_C01* record = spill_C01(&word, 0, nullptr);
  reg_node* stranger = new_regvar_C01(t8::kWords, false);
  word = stranger;
  EXPECT_EQ(Stop([&] { unspill_C01(record, 1); }),
            "[unspill_C01]: Register not found in argument R" + std::to_string(stranger->number));
}

TEST_F(CgRegalSpillTest, FortyLiveWordsSummedInReverseOrderEndInSpillsNotFailure) {
  RecordedFailures failures;
  std::vector<reg_node*> loads;
  for (int i = 0; i < 40; ++i) {
    loads.push_back(new_regvar_C01(t8::kWords, false));
    make_spillable_C01(loads.back());
    defines_C01(loads.back(), nullptr, 0);
  }
  reg_node* sum = loads.back();
  for (int i = 38; i >= 0; --i) {
    reg_node* next = new_regvar_C01(t8::kWords, false);
    make_spillable_C01(next);
    defines_C01(next, sum, 2);
    release_C01(cons_C01(sum, loads[size_t(i)]));
    sum = next;
  }
  release_C01(sum);
  EXPECT_EQ(Stop([&] { EXPECT_EQ(assign_colors_C01(&failures), 2); }), "");
  std::set<reg_node*> withoutRegister;
  for (reg_node* v = regal_queue_C01(); v; v = v->queue)
    if (register_of_C01(v) < 0) withoutRegister.insert(v);
  EXPECT_EQ(withoutRegister, std::set<reg_node*>(failures.told.begin(), failures.told.end()));
  EXPECT_GE(failures.told.size(), 40u - 6u);
  Consume();
}

TEST_F(CgRegalSpillTest, OfTwentyFourBytesLiveInALoopTheDearestNineGetTheRegisters) {
  // Register variables whose uses in the loop body are weighted by its depth; costs distinct.
  set_frequency_C01(64);
  std::vector<reg_node*> variables;
  for (uint32_t i = 0; i < 24; ++i) {
    reg_node* v = new_regvar_variable_C01(t8::kBytes, true, 0, i);
    add_cost_C01(v, int64_t((i * 7) % 24) + 1);
    variables.push_back(v);
  }
  for (reg_node* v : variables) {
    increment_count_C01(v);
    delayed_kill_C01(v);
  }
  for (reg_node* v : variables) release_C01(v);
  set_frequency_C01(1);
  int32_t result = -1;
  EXPECT_EQ(Stop([&] { result = assign_colors_C01(nullptr); }), "");
  EXPECT_EQ(result, 1);
  std::vector<int64_t> kept, left;
  for (reg_node* v : variables) (register_of_C01(v) >= 0 ? kept : left).push_back(v->cost);
  ASSERT_EQ(kept.size(), 9u);
  EXPECT_GT(*std::min_element(kept.begin(), kept.end()), *std::max_element(left.begin(), left.end()));
  Consume();
}

TEST_F(CgRegalSpillTest, RisingPressureNeverEndsInColoringFailed) {
  std::mt19937 random(11);
  for (int32_t live = 2; live <= 60; ++live) {
    SCOPED_TRACE(live);
    Restart();
    RecordedFailures failures;
    // A balanced sum of `live` loads of mixed widths, the loads all made first.
    std::vector<reg_node*> values;
    for (int32_t i = 0; i < live; ++i) {
      values.push_back(new_regvar_C01(random() % 2 ? t8::kWords : t8::kBytes, false));
      make_spillable_C01(values.back());
      defines_C01(values.back(), nullptr, 0);
    }
    while (values.size() > 1) {
      reg_node* a = values[values.size() - 2];
      reg_node* b = values.back();
      values.resize(values.size() - 2);
      reg_node* sum = new_regvar_C01(a->cls, false);
      make_spillable_C01(sum);
      defines_C01(sum, a, 1);
      release_C01(cons_C01(a, b));
      values.insert(values.begin() + long(random() % (values.size() + 1)), sum);
    }
    release_C01(values[0]);
    int32_t result = -1;
    EXPECT_EQ(Stop([&] { result = assign_colors_C01(&failures); }), "");
    EXPECT_EQ(result, failures.told.empty() ? 0 : 2);
    Consume();
  }
}

}  // namespace
