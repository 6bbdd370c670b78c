// Where something lives, as the symbols and the back end compare it: a kind object with its
// datum, a label record, a named place, with numbers beside them. Locations are interned for the
// whole run, so two handles are equal exactly when they describe the same place.
#pragma once

#include <cstdint>
#include <string>

class PaSymbol;

class PaLocationLabel {
public:
  virtual ~PaLocationLabel() = default;
  virtual std::string Name() const = 0;
};

// An object that knows a kind of place (a memory, a segment) and makes its labels.
class PaLocationKind {
public:
  virtual ~PaLocationKind() = default;
  // The symbol whose label names the place, when there is one: its type says how wide an
  // address of the place is.
  virtual PaSymbol* Symbol() const { return nullptr; }
};

// A label-like record of the front end that carries a label of its own once asked.
struct PaLocationLabelRecord {
  const char* name = nullptr;
  bool flagged = false;
  uint32_t number = 0;
  PaLocationLabel* label = nullptr;
};

// Makes the labels of locations (the object writers').
class PaLabelFactory {
public:
  virtual ~PaLabelFactory() = default;
  virtual PaLocationLabel* KindLabel(const PaLocationKind& kind, uintptr_t data) = 0;
  virtual PaLocationLabel* NamedPlaceLabel(const char* text, uint32_t number) = 0;
  virtual PaLocationLabel* RecordLabel(const PaLocationLabelRecord& record) = 0;
};

class PaLocation {
public:
  struct Tuple {
    const PaLocationKind* kind;
    uintptr_t data;
    PaLocationLabelRecord* labelRecord;
    uint32_t numberA;
    uint8_t byteB;
    uint8_t isStatic;
    uint32_t numberC;  // compared only for non-static locations
    const char* text;
    uint32_t serial;   // order of creation; no part of the identity
  };

  static PaLocation Intern(const PaLocationKind* kind, uintptr_t data, uint32_t numberA, uint8_t byteB, bool isStatic,
                           uint32_t numberC, PaLocationLabelRecord* labelRecord, const char* text);
  static PaLocation MakeDefault();
  static PaLocation ForKind(const PaLocationKind& kind, uintptr_t data, bool isStatic);
  static PaLocation ForLabelRecord(PaLocationLabelRecord& record);
  static PaLocation ForNamedPlace(const char* text, uint32_t numberA, uint8_t byteB);
  // The addresses `first` to `last` that the target is given to place something in; such a
  // location is not static, so two ranges with the same start differ by their end.
  static PaLocation ForNumberRange(uint32_t first, uint32_t last);

  const PaLocationKind* Kind() const { return tuple_->kind; }
  uintptr_t Data() const { return tuple_->data; }
  PaLocationLabelRecord* LabelRecord() const { return tuple_->labelRecord; }
  uint8_t ByteB() const { return tuple_->byteB; }
  bool IsStatic() const { return tuple_->isStatic != 0; }
  uint32_t Serial() const { return tuple_->serial; }
  bool IsEmpty() const { return !tuple_->kind && !tuple_->data && !tuple_->labelRecord && !tuple_->text; }

  PaLocationLabel* Label(PaLabelFactory& factory) const;
  std::string Name(PaLabelFactory& factory) const;

  bool operator==(const PaLocation& other) const { return tuple_ == other.tuple_; }

private:
  explicit PaLocation(const Tuple* tuple) : tuple_(tuple) {}
  const Tuple* tuple_;
};
