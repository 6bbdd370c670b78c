// The intern set of locations: one ordered set for the run; a tuple once made is never freed.
#include "compiler_core/parser/tqf_specific/objects/PaLocation.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <set>
#include <tuple>

namespace {

struct TupleOrder {
  bool operator()(const PaLocation::Tuple& a, const PaLocation::Tuple& b) const {
    if (a.isStatic != b.isStatic) return a.isStatic < b.isStatic;
    // Both tuples have the same isStatic here, so skipping numberC for static ones still leaves a
    // consistent order. serial is left out as well; comparing it would make equal places look
    // different.
    if (!a.isStatic && a.numberC != b.numberC) return a.numberC < b.numberC;
    auto key = [](const PaLocation::Tuple& t) {
      // Text is compared by address, not by spelling: equal strings stored at two addresses make
      // two locations.
      return std::make_tuple(reinterpret_cast<uintptr_t>(t.kind), t.data, reinterpret_cast<uintptr_t>(t.labelRecord),
                             t.numberA, t.byteB, reinterpret_cast<uintptr_t>(t.text));
    };
    return key(a) < key(b);
  }
};

std::set<PaLocation::Tuple, TupleOrder>& Interned() {
  // The set is allocated once and never deleted, so handles stay valid even while static objects
  // are destroyed at exit.
  static auto* tuples = new std::set<PaLocation::Tuple, TupleOrder>;
  return *tuples;
}

constexpr const char* kDummyLabelName = "???DummyLabelName???";

}  // namespace

PaLocation PaLocation::Intern(const PaLocationKind* kind, uintptr_t data, uint32_t numberA, uint8_t byteB,
                              bool isStatic, uint32_t numberC, PaLocationLabelRecord* labelRecord, const char* text) {
  std::set<Tuple, TupleOrder>& tuples = Interned();
  // The serial is the set's size before insertion, so the first tuple gets 0. For a duplicate,
  // insert returns the existing element with its old serial. Set nodes never move, which lets a
  // handle keep the address.
  Tuple tuple{kind, data, labelRecord, numberA, byteB, uint8_t(isStatic), numberC, text, uint32_t(tuples.size())};
  return PaLocation(&*tuples.insert(tuple).first);
}

// byteB is 1 so that the default stays distinct from the range 0 to 0, which has the same
// remaining values.
PaLocation PaLocation::MakeDefault() { return Intern(nullptr, 0, 0, 1, false, 0, nullptr, nullptr); }

PaLocation PaLocation::ForKind(const PaLocationKind& kind, uintptr_t data, bool isStatic) {
  return Intern(&kind, data, 0, 0, isStatic, 0, nullptr, nullptr);
}

PaLocation PaLocation::ForLabelRecord(PaLocationLabelRecord& record) {
  return Intern(nullptr, 0, 0, 0, true, 0, &record, nullptr);
}

PaLocation PaLocation::ForNamedPlace(const char* text, uint32_t numberA, uint8_t byteB) {
  return Intern(nullptr, 0, numberA, byteB, true, 0, nullptr, text);
}

PaLocation PaLocation::ForNumberRange(uint32_t first, uint32_t last) {
  return Intern(nullptr, 0, first, 0, false, last, nullptr, nullptr);
}

// A kind takes precedence over text, and text over a label record. Only the record's label is
// cached, so the factory is asked for it once per record.
PaLocationLabel* PaLocation::Label(PaLabelFactory& factory) const {
  if (!IsStatic()) FatalGeneralError("It must be static to get a label");
  if (tuple_->kind) return factory.KindLabel(*tuple_->kind, tuple_->data);
  if (tuple_->text) return factory.NamedPlaceLabel(tuple_->text, 0);
  PaLocationLabelRecord* record = tuple_->labelRecord;
  if (!record) FatalGeneralError("Unknown location type.");
  if (!record->label) record->label = factory.RecordLabel(*record);
  return record->label;
}

std::string PaLocation::Name(PaLabelFactory& factory) const {
  // Going through Label means a location with a kind must be static to have a name.
  if (tuple_->kind) return Label(factory)->Name();
  if (const PaLocationLabelRecord* record = tuple_->labelRecord) {
    // A record that is flagged or numbered but has no name yields an empty string; only one with
    // none of the three gets the dummy name.
    if (record->name || record->flagged || record->number) return record->name ? record->name : "";
    return kDummyLabelName;
  }
  if (tuple_->text) return tuple_->text;
  FatalGeneralError("Unknown location type.");
}
