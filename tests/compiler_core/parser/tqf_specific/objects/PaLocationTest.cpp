// Interned locations: identity by the tuple (number C only for non-static ones), labels only for
// static ones, names from the kind's label, the label record or the named place.
#include "compiler_core/parser/tqf_specific/objects/PaLocation.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TextLabel : public PaLocationLabel {
public:
  explicit TextLabel(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }

private:
  std::string name_;
};

class Labels : public PaLabelFactory {
public:
  PaLocationLabel* KindLabel(const PaLocationKind&, uintptr_t data) override {
    return Make("kind " + std::to_string(data));
  }
  PaLocationLabel* NamedPlaceLabel(const char* text, uint32_t) override { return Make(std::string("place ") + text); }
  PaLocationLabel* RecordLabel(const PaLocationLabelRecord& record) override {
    return Make(std::string("record ") + (record.name ? record.name : ""));
  }
  int made = 0;

private:
  PaLocationLabel* Make(std::string name) {
    ++made;
    return labels_.emplace_back(std::make_unique<TextLabel>(std::move(name))).get();
  }
  std::vector<std::unique_ptr<TextLabel>> labels_;
};

using Locations = ObjectsFixture;

TEST_F(Locations, TheSameTupleIsTheSameLocation) {
  PaLocationKind memory;
  EXPECT_EQ(PaLocation::ForKind(memory, 7, true), PaLocation::ForKind(memory, 7, true));
  EXPECT_FALSE(PaLocation::ForKind(memory, 7, true) == PaLocation::ForKind(memory, 7, false));
  EXPECT_FALSE(PaLocation::ForKind(memory, 7, true) == PaLocation::ForKind(memory, 8, true));
  // Number C tells non-static locations apart only.
  EXPECT_FALSE(PaLocation::Intern(&memory, 1, 0, 0, false, 1, nullptr, nullptr) ==
               PaLocation::Intern(&memory, 1, 0, 0, false, 2, nullptr, nullptr));
  EXPECT_EQ(PaLocation::Intern(&memory, 1, 0, 0, true, 1, nullptr, nullptr),
            PaLocation::Intern(&memory, 1, 0, 0, true, 2, nullptr, nullptr));
  PaLocation first = PaLocation::ForKind(memory, 100, false);
  PaLocation second = PaLocation::ForKind(memory, 101, false);
  EXPECT_EQ(second.Serial(), first.Serial() + 1);
  EXPECT_EQ(PaLocation::ForKind(memory, 100, false).Serial(), first.Serial());

  PaLocation standard = PaLocation::MakeDefault();
  EXPECT_EQ(standard, PaLocation::MakeDefault());
  EXPECT_EQ(standard.ByteB(), 1);
  EXPECT_FALSE(standard.IsStatic());
  EXPECT_TRUE(standard.IsEmpty());
  EXPECT_FALSE(first.IsEmpty());
}

// A range given to the target is told apart by both ends; it names no label of its own.
TEST_F(Locations, NumberRangesDifferByEitherEnd) {
  PaLocation range = PaLocation::ForNumberRange(0x100, 0x1FF);
  EXPECT_EQ(range, PaLocation::ForNumberRange(0x100, 0x1FF));
  EXPECT_FALSE(range == PaLocation::ForNumberRange(0x100, 0x2FF));
  EXPECT_FALSE(range == PaLocation::ForNumberRange(0x101, 0x1FF));
  EXPECT_FALSE(range.IsStatic());
  EXPECT_TRUE(range.IsEmpty());
  Labels labels;
  EXPECT_STOP(range.Label(labels), "It must be static to get a label");
  EXPECT_STOP(range.Name(labels), "Unknown location type.");
}

TEST_F(Locations, LabelsAndNames) {
  Labels labels;
  PaLocationKind memory;
  PaLocation ofKind = PaLocation::ForKind(memory, 3, true);
  EXPECT_EQ(ofKind.Name(labels), "kind 3");
  EXPECT_EQ(PaLocation::ForNamedPlace("VECTORS", 0, 0).Label(labels)->Name(), "place VECTORS");
  EXPECT_EQ(PaLocation::ForNamedPlace("VECTORS", 0, 0).Name(labels), "VECTORS");

  // A label record makes its label once; its name is its own, or a stand-in when it has none.
  PaLocationLabelRecord named{"L12"}, bare{};
  PaLocation ofRecord = PaLocation::ForLabelRecord(named);
  int before = labels.made;
  PaLocationLabel* label = ofRecord.Label(labels);
  EXPECT_EQ(ofRecord.Label(labels), label);
  EXPECT_EQ(labels.made, before + 1);
  EXPECT_EQ(ofRecord.Name(labels), "L12");
  EXPECT_EQ(PaLocation::ForLabelRecord(bare).Name(labels), "???DummyLabelName???");

  EXPECT_STOP(PaLocation::ForKind(memory, 3, false).Label(labels), "It must be static to get a label");
  EXPECT_STOP(PaLocation::MakeDefault().Name(labels), "Unknown location type.");
}

}  // namespace
