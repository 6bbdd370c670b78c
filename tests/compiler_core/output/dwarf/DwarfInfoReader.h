// A reader of one written compilation unit for the tests: its abbreviations and entries as a
// flat list with their depth, decoded apart from the writer, so that tests name tags and
// attributes instead of counting bytes.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/compiler_core/output/dwarf/DwarfTestSupport.h"

// Decodes an abbreviation table and then one unit into a flat vector of entries in file order,
// where the depth alone records the tree. The constructor does all the decoding with one cursor
// over bytes_: first the table, then the unit, whose entries can't be read without it. After that
// the reader answers lookups by tag, name or offset. They hand out pointers into dies_, which stay
// valid while the reader lives and isn't assigned to.
struct DwarfDie {
  struct Value {
    uint64_t number = 0;  // constants, flags, references (offsets in the unit)
    std::string text;
    std::vector<uint8_t> block;
  };
  uint32_t offset = 0;
  int depth = 0;
  uint32_t tag = 0;
  std::vector<std::pair<uint32_t, Value>> attributes;

  bool Has(uint32_t attribute) const {
    for (const auto& [at, value] : attributes)
      if (at == attribute) return true;
    return false;
  }
  // An absent attribute gives an empty value, so a number of 0 may mean absent or zero; Has tells
  // them apart. If an attribute occurs twice, the first one wins.
  const Value& At(uint32_t attribute) const {
    for (const auto& [at, value] : attributes)
      if (at == attribute) return value;
    static const Value none;
    return none;
  }
  uint64_t Number(uint32_t attribute) const { return At(attribute).number; }
  std::string Name() const { return At(0x03).text; }
};

class DwarfInfoReader {
public:
  DwarfInfoReader(const std::vector<uint8_t>& abbreviations, const std::vector<uint8_t>& info, bool littleEndian)
      : bytes_(abbreviations), littleEndian_(littleEndian) {
    ReadAbbreviations();
    // The cursor still stands at the end of the table here; ReadUnit sets it back to 0.
    bytes_ = info;
    ReadUnit();
  }

  // The unit whose ".debug_info" is `info`, in a written object of one abbreviation table.
  static DwarfInfoReader OfUnit(const WrittenObject& written, const ElfObject::Section& info) {
    // The object must already hold its abbreviation section, since the result of Find is
    // dereferenced as it comes.
    const std::string abbreviations = written.view.Contents(*written.view.Find(".debug_abbrev"));
    return DwarfInfoReader(SectionBytes(abbreviations.begin(), abbreviations.end()), written.Contents(info),
                           written.view.littleEndian);
  }

  const std::vector<DwarfDie>& Dies() const { return dies_; }
  const DwarfDie* AtOffset(uint64_t offset) const {
    for (const DwarfDie& die : dies_)
      if (die.offset == offset) return &die;
    return nullptr;
  }
  // The entry a reference attribute of `die` points at.
  const DwarfDie* Target(const DwarfDie& die, uint32_t attribute) const {
    // Null means either that the attribute is absent or that no entry starts exactly at that
    // offset.
    return die.Has(attribute) ? AtOffset(die.Number(attribute)) : nullptr;
  }
  const DwarfDie* Find(uint32_t tag, const std::string& name) const {
    for (const DwarfDie& die : dies_)
      if (die.tag == tag && die.Name() == name) return &die;
    return nullptr;
  }
  size_t Count(uint32_t tag) const {
    size_t count = 0;
    for (const DwarfDie& die : dies_) count += die.tag == tag;
    return count;
  }
  // The entries one level below `parent`, in order.
  std::vector<const DwarfDie*> Children(const DwarfDie& parent) const {
    std::vector<const DwarfDie*> children;
    // The index comes from the address, so parent must be an element of dies_ and not a copy. With
    // depths 0, 1, 2, 1 the children of the first entry are the second and the fourth; the walk
    // ends at the first entry no deeper than the parent.
    for (size_t i = size_t(&parent - dies_.data()) + 1; i < dies_.size() && dies_[i].depth > parent.depth; ++i)
      if (dies_[i].depth == parent.depth + 1) children.push_back(&dies_[i]);
    return children;
  }

private:
  struct Abbreviation {
    uint32_t tag;
    bool children;
    std::vector<std::pair<uint32_t, uint32_t>> attributes;
  };

  // Seven bits per byte, lowest first, until a byte without the top bit: 0xB7 0x07 is 55 + 7 x 128
  // = 951. Reading past the end throws, as at() checks the index.
  uint64_t ULeb() {
    uint64_t value = 0;
    for (unsigned shift = 0;; shift += 7) {
      const uint8_t byte = bytes_.at(at_++);
      value |= uint64_t(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return value;
    }
  }
  int64_t SLeb() {
    int64_t value = 0;
    unsigned shift = 0;
    uint8_t byte;
    do {
      byte = bytes_.at(at_++);
      value |= int64_t(byte & 0x7F) << shift;
      shift += 7;
    } while (byte & 0x80);
    // Bit 0x40 of the last byte is the sign: 0x7F gives 127, then 127 | -128 = -1. After ten bytes
    // the shift is 70, which the language doesn't define, hence the test against 64.
    if (shift < 64 && (byte & 0x40)) value |= -(int64_t(1) << shift);
    return value;
  }
  uint64_t Fixed(unsigned size) {
    uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i) {
      const uint64_t byte = bytes_.at(at_++);
      value |= littleEndian_ ? byte << (8 * i) : byte << (8 * (size - 1 - i));
    }
    return value;
  }

  void ReadAbbreviations() {
    while (uint64_t code = ULeb()) {
      Abbreviation& abbreviation = abbreviations_[code];
      abbreviation.tag = uint32_t(ULeb());
      abbreviation.children = bytes_.at(at_++) != 0;
      while (true) {
        const auto attribute = uint32_t(ULeb()), form = uint32_t(ULeb());
        // Only a pair of two zeros ends the list, so both numbers are read before either is
        // tested.
        if (!attribute && !form) break;
        abbreviation.attributes.emplace_back(attribute, form);
      }
    }
  }

  // Entries carry no length, so each form must consume exactly its own bytes or all later entries
  // are misread. That is why an unknown form throws instead of being skipped.
  DwarfDie::Value Read(uint32_t form) {
    DwarfDie::Value value;
    switch (form) {
    case 0x01: case 0x06: case 0x10: case 0x13: value.number = Fixed(4); break;
    case 0x05: value.number = Fixed(2); break;
    case 0x0b: case 0x0c: value.number = Fixed(1); break;
    case 0x0d: value.number = uint64_t(SLeb()); break;
    case 0x0f: case 0x15: value.number = ULeb(); break;
    case 0x08:
      while (uint8_t c = bytes_.at(at_++)) value.text += char(c);
      break;
    case 0x09: case 0x0a: {
      const uint64_t length = form == 0x09 ? ULeb() : Fixed(1);
      value.block.assign(bytes_.begin() + std::ptrdiff_t(at_), bytes_.begin() + std::ptrdiff_t(at_ + length));
      at_ += length;
      break;
    }
    default: throw std::runtime_error("DwarfInfoReader: form " + std::to_string(form));
    }
    return value;
  }

  void ReadUnit() {
    at_ = 0;
    // The length field doesn't count its own 4 bytes.
    const uint64_t end = Fixed(4) + 4;
    // 4 bytes of length, 2 of version, 4 of abbreviation offset and 1 of address size make 11.
    at_ = 11;  // version, abbreviation offset, address size
    int depth = 0;
    while (at_ < end) {
      const auto offset = uint32_t(at_);
      const uint64_t code = ULeb();
      // A zero code ends a list of children and makes no entry of its own.
      if (code == 0) {
        --depth;
        continue;
      }
      const Abbreviation& abbreviation = abbreviations_.at(code);
      DwarfDie& die = dies_.emplace_back();
      die.offset = offset;
      die.depth = depth;
      die.tag = abbreviation.tag;
      for (const auto& [attribute, form] : abbreviation.attributes) {
        die.attributes.emplace_back(attribute, Read(form));
      }
      // Raised only after the entry has taken its own depth, so that what follows is one level
      // below it.
      if (abbreviation.children) ++depth;
    }
  }

  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
  bool littleEndian_;
  std::map<uint64_t, Abbreviation> abbreviations_;
  std::vector<DwarfDie> dies_;
};
