// One piece of section contents on its way to an ELF object: the values of one instruction or
// data item (1 to 4 bytes each, kept with their widths, in no byte order yet) or a run of
// reserved space, plus the relocations that patch it. The assembler makes one per emitted
// item and the ELF output places it into section data in the object's byte order. Up to
// seven stream bytes live inside the object, so the common case allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/KbLabel.h"

class ElfSectionBytes;

class ElfInstrData {
public:
  struct Relocation {
    static constexpr uint8_t kPreferLocal = 0x01;  // choose a local symbol at the target if there is one
    static constexpr uint8_t kRela = 0x02;         // an explicit addend (RELA); else the addend is 0

    uint32_t offset = 0;     // of the field, from the start of this object's data
    uint8_t type = 0;        // the target's ELF relocation type, passed on unchanged
    uint8_t fieldSize = 0;   // 1 to 4; read by the listing only
    uint8_t flags = 0;
    KbLabel target;
    uint64_t addend = 0;

    bool PreferLocal() const { return (flags & kPreferLocal) != 0; }
    bool IsRela() const { return (flags & kRela) != 0; }
    friend bool operator==(const Relocation&, const Relocation&) = default;
  };

  // Walks the values: width 1 to 4 and the value assembled least significant byte first.
  class Iter {
  public:
    explicit Iter(const ElfInstrData& data);
    bool AtEnd() const { return position_ >= length_; }
    uint32_t Width() const;
    uint32_t Value() const;
    void Next();
    // The widths of the values passed so far.
    uint32_t Offset() const { return offset_; }

  private:
    const uint8_t* stream_;
    size_t length_;
    size_t position_ = 0;
    uint32_t offset_ = 0;
  };

  ElfInstrData() = default;
  ElfInstrData(const ElfInstrData& other);
  ElfInstrData(ElfInstrData&& other) noexcept { Swap(other); }
  ElfInstrData& operator=(ElfInstrData other) noexcept {
    Swap(other);
    return *this;
  }
  ~ElfInstrData() = default;
  void Swap(ElfInstrData& other) noexcept;

  // Reserved bytes; an object holds either values or space, never both.
  void AddSpace(uint32_t count);

  void Append8(uint32_t value) { AppendValue(1, value); }
  void Append16(uint32_t value) { AppendValue(2, value); }
  void Append24(uint32_t value) { AppendValue(3, value); }
  void Append32(uint32_t value) { AppendValue(4, value); }
  // A value with a relocation (no addend) over its field.
  void Append8(uint32_t value, uint8_t type, const KbLabel& target, bool preferLocal) {
    AppendRelocated(1, value, type, target, preferLocal);
  }
  void Append16(uint32_t value, uint8_t type, const KbLabel& target, bool preferLocal) {
    AppendRelocated(2, value, type, target, preferLocal);
  }
  void Append24(uint32_t value, uint8_t type, const KbLabel& target, bool preferLocal) {
    AppendRelocated(3, value, type, target, preferLocal);
  }
  void Append32(uint32_t value, uint8_t type, const KbLabel& target, bool preferLocal) {
    AppendRelocated(4, value, type, target, preferLocal);
  }

  // Relocations of the field that starts at the current end (the data size, or the space count).
  void AddRelocation(uint8_t type, const KbLabel& target, uint8_t fieldSize, bool preferLocal);
  void AddRelocationWithAddend(uint8_t type, const KbLabel& target, uint8_t fieldSize, uint64_t addend,
                               bool preferLocal);

  // The data size, or the space count when there are no values.
  uint32_t Size() const { return dataSize_ != 0 ? dataSize_ : space_; }
  bool HasData() const { return dataSize_ != 0; }
  size_t RelocationCount() const { return relocations_ ? relocations_->size() : 0; }
  Relocation RelocationAt(size_t index) const { return (*relocations_)[index]; }
  void ReplaceTarget(const KbLabel& from, const KbLabel& to);

  // Appends the values in the section's byte order; relocations are left to the caller.
  void WriteTo(ElfSectionBytes& section) const;
  // The values as hexadecimal numbers of twice their width, relocated ones as dots, one blank
  // apart; a non-zero lineWidth wraps and pads lines to that width.
  std::string Listing(uint32_t lineWidth, bool withPrefix) const;

  // The intermediate form kept inside other records, and back. Space reads back as data size,
  // and an addend reads back as its low 32 bits.
  void Serialize(ByteVector& out) const;
  static ElfInstrData Deserialize(const uint8_t** cursor);

  // Stream bytes held inside the object; more move out into a byte vector.
  static constexpr uint8_t kInlineCapacity = 7;
  bool StreamIsInline() const { return inlineLength_ != kOutOfLine; }
  size_t StreamLength() const { return StreamIsInline() ? inlineLength_ : outOfLine_->size(); }

private:
  static constexpr uint8_t kOutOfLine = 255;

  const uint8_t* Stream() const { return StreamIsInline() ? inline_ : outOfLine_->data(); }
  uint8_t* ReserveStreamBytes(size_t count);
  void AppendValue(uint32_t width, uint32_t value);
  void AppendRelocated(uint32_t width, uint32_t value, uint8_t type, const KbLabel& target, bool preferLocal);
  void AddRelocationRecord(const Relocation& relocation);
  bool IsCoveredByRelocation(uint32_t offset, uint32_t width) const;

  uint32_t dataSize_ = 0;
  uint32_t space_ = 0;
  uint8_t inline_[kInlineCapacity] = {};
  uint8_t inlineLength_ = 0;
  std::unique_ptr<std::vector<uint8_t>> outOfLine_;
  std::unique_ptr<std::vector<Relocation>> relocations_;
};
