// The descriptors' defaults, their persistent form (round trips, truncated streams, the
// two size forms reading each other) and the set-break macros' keywords.
#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Dbp::BpDescriptor;

// Saving a location asks the kernel whether it names a source file.
class DbpDescriptorsTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
  }
};

// The saved form as plain words. Comparing these stands in for comparing descriptors field by
// field.
std::vector<uint32_t> Words(const BpDescriptor& descriptor) {
  IfPerOStream stream;
  EXPECT_TRUE(descriptor.Save(stream));
  return stream.Words();
}

// One filled descriptor of every type, with every field away from its default.
std::vector<std::pair<std::function<std::unique_ptr<BpDescriptor>()>, std::unique_ptr<BpDescriptor>>> Filled() {
  std::vector<std::pair<std::function<std::unique_ptr<BpDescriptor>()>, std::unique_ptr<BpDescriptor>>> all;
  // Fills the fields that the code and data descriptors share through their common base, so both
  // can be filled by the same function.
  auto locEtc = [](Dbp::LocEtcDescriptor& d) {
    d.location = "{main.c}.12.5";
    d.condition = "x == 1";
    d.conditionTrue = false;
    d.skipCount = 7;
    d.action = "y = 2";
    d.taskSpecific = true;
    d.task = 3;
  };
  auto code = std::make_unique<Dbp::LocEtcWithSizeDescriptor>();
  locEtc(*code);
  // Each filled descriptor is paired with a function that makes an empty one of the same type. The
  // tests know only the base class and could not otherwise make a fresh object to load into.
  all.emplace_back([] { return std::make_unique<Dbp::LocEtcWithSizeDescriptor>(); }, std::move(code));
  auto data = std::make_unique<Dbp::DataLocEtcWithoutSizeDescriptor>();
  locEtc(*data);
  data->access = 2;
  all.emplace_back([] { return std::make_unique<Dbp::DataLocEtcWithoutSizeDescriptor>(); }, std::move(data));
  auto only = std::make_unique<Dbp::LocOnlyDescriptor>();
  only->location = "Memory:0x8024";
  all.emplace_back([] { return std::make_unique<Dbp::LocOnlyDescriptor>(); }, std::move(only));
  auto imm = std::make_unique<Dbp::DataImmDescriptor>();
  imm->location = "x";
  imm->access = 1;
  imm->action = "n++";
  all.emplace_back([] { return std::make_unique<Dbp::DataImmDescriptor>(); }, std::move(imm));
  auto log = std::make_unique<Dbp::LogDescriptor>();
  log->location = "bump";
  log->condition = "calls";
  log->conditionTrue = false;
  log->message = "\"x=\", x";
  log->macroStyle = true;
  log->taskSpecific = true;
  log->task = 9;
  all.emplace_back([] { return std::make_unique<Dbp::LogDescriptor>(); }, std::move(log));
  auto dataLog = std::make_unique<Dbp::DataLogDescriptor>();
  dataLog->location = "calls";
  dataLog->access = 1;
  all.emplace_back([] { return std::make_unique<Dbp::DataLogDescriptor>(); }, std::move(dataLog));
  return all;
}

// Saves each descriptor, loads the words into a fresh object and saves that again. The two results
// must be equal. Every shorter prefix of the stream must then be refused, so no trailing field is
// optional.
TEST_F(DbpDescriptorsTest, EveryTypeReadsBackWhatItWroteAndNoShorterStream) {
  for (const auto& [make, filled] : Filled()) {
    const std::vector<uint32_t> words = Words(*filled);
    auto read = make();
    IfPerIStream whole(words);
    ASSERT_TRUE(read->Load(whole)) << words.size();
    EXPECT_EQ(Words(*read), words);
    // Guards the comparison above: if the filled object saved the same words as a default one, a
    // Load that read nothing would pass as well.
    EXPECT_NE(Words(*make()), words) << "every filled field differs from the default";
    // Runs from the empty stream up to one word short of the full length. A new object is used for
    // each cut, so no attempt can profit from what an earlier one had read.
    for (size_t cut = 0; cut < words.size(); ++cut) {
      IfPerIStream truncated(std::vector<uint32_t>(words.begin(), words.begin() + static_cast<long>(cut)));
      EXPECT_FALSE(make()->Load(truncated)) << "cut at word " << cut << " of " << words.size();
    }
  }
}

// Whether a kind has a size belongs to its type and is not written to the stream. That is why the
// two forms can read each other's data.
TEST_F(DbpDescriptorsTest, DefaultsAndTheTwoSizeFormsOfAKind) {
  const Dbp::LocEtcWithSizeDescriptor code;
  EXPECT_TRUE(code.location.empty() && code.condition.empty() && code.action.empty());
  EXPECT_TRUE(code.conditionTrue);
  EXPECT_EQ(code.skipCount, 0u);
  EXPECT_FALSE(code.taskSpecific);
  EXPECT_EQ(code.task, 0u);
  EXPECT_TRUE(code.Validate());
  EXPECT_TRUE(code.HasSize());
  EXPECT_FALSE(Dbp::LocEtcWithoutSizeDescriptor().HasSize());
  EXPECT_FALSE(Dbp::DataLogDescriptor().HasSize());

  Dbp::DataLocEtcWithSizeDescriptor with;
  with.location = "x";
  with.access = 1;
  with.skipCount = 2;
  Dbp::DataLocEtcWithoutSizeDescriptor without;
  // Written by the form with a size and read by the one without. Saving it again must give
  // identical words, so neither form adds a mark of its own.
  IfPerIStream stream(Words(with));
  ASSERT_TRUE(without.Load(stream));
  EXPECT_EQ(Words(without), Words(with));
  // Copying has to carry both the access of the data descriptor and the skip count of its base.
  Dbp::DataLocEtcWithoutSizeDescriptor copy = without;
  EXPECT_EQ(copy.access, 1);
  EXPECT_EQ(copy.skipCount, 2u);
}

// The two access parsers number the same letters differently: "R" is 1 for data but 0 for an
// immediate, and "W" is 2 and 1. Read and write together exists only for data, in either letter
// order. Keywords in lower case are refused.
TEST_F(DbpDescriptorsTest, MacroKeywords) {
  struct Case {
    const char* text;
    bool data;
    int32_t dataAccess;
    bool immediate;
    int32_t immediateAccess;
  };
  const Case cases[] = {
      {"RW", true, 0, false, -1}, {"WR", true, 0, false, -1}, {"R", true, 1, true, 0},
      {"W", true, 2, true, 1},    {"rw", false, -1, false, -1}, {"", false, -1, false, -1},
  };
  for (const Case& c : cases) {
    // Preset to a value neither parser produces. The refused rows expect -1, which shows that a
    // failed parse leaves the caller's variable alone.
    int32_t access = -1;
    EXPECT_EQ(Dbp::ParseDataAccess(c.text, access), c.data) << c.text;
    EXPECT_EQ(access, c.dataAccess) << c.text;
    // Set back because the data parser may have just stored a result, which would hide whether the
    // immediate parser wrote one.
    access = -1;
    EXPECT_EQ(Dbp::ParseImmediateAccess(c.text, access), c.immediate) << c.text;
    EXPECT_EQ(access, c.immediateAccess) << c.text;
  }
  bool flag = false;
  // The parser runs before the flag is read, as && evaluates its left side first. Both keywords of
  // a pair are tried, so the flag must be written as true and as false.
  EXPECT_TRUE(Dbp::ParseConditionKind("TRUE", flag) && flag);
  EXPECT_TRUE(Dbp::ParseConditionKind("CHANGED", flag) && !flag);
  EXPECT_FALSE(Dbp::ParseConditionKind("true", flag));
  EXPECT_TRUE(Dbp::ParseMessageKind("ARGS", flag) && flag);
  EXPECT_TRUE(Dbp::ParseMessageKind("TEXT", flag) && !flag);
  EXPECT_FALSE(Dbp::ParseMessageKind("args", flag));
}

}  // namespace
