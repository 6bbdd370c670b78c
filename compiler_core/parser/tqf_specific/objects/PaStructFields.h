// The fields of a structure or union, cached as a vector in declaration order. The cache is
// checked against the record before every use and rebuilt when the record changed, so a
// structure completed after its first use is seen complete. Field types are answered
// qualified as the structure is.
#pragma once

#include <cstdint>
#include <vector>

struct field_entry;
class PaType;

class PaStructFields {
public:
  explicit PaStructFields(PaType& structure) : structure_(structure) {}

  uint32_t Count();
  PaType* FieldTypeAt(uint32_t index);
  const char* FieldNameAt(uint32_t index);
  bool IsBitFieldAt(uint32_t index);
  uint32_t ByteOffsetAt(uint32_t index);

private:
  void Refresh();
  field_entry* At(uint32_t index);

  PaType& structure_;
  std::vector<field_entry*> fields_;
  bool prefixBit3_ = false;
  bool sizeWasZero_ = true;
  bool built_ = false;
};

// A field's type qualified as its structure is (memory attribute, const, volatile, restrict
// and the data type attributes other than "__packed").
PaType* PaQualifiedFieldType(PaType& structure, field_entry* field);

// Walks all fields of a structure, compiler-generated ones included.
class PaFieldIterator {
public:
  PaFieldIterator(field_entry* field, PaType& structure) : field_(field), structure_(structure) {}
  // The next field's iterator (this one is consumed), or null at the end.
  static PaFieldIterator* Next(PaFieldIterator* iterator);

  const char* Name() const;
  bool IsBitField() const;
  bool HasFlag20() const;
  uint32_t ByteOffset() const;
  uint16_t BitOffset() const;
  uint8_t BitSize() const;
  uint8_t Access() const;
  bool IsVptrField() const;
  PaType* FieldType() const;
  field_entry* Field() const { return field_; }

private:
  field_entry* field_;
  PaType& structure_;
};
