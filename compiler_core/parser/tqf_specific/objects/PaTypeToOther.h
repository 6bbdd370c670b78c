// The type map: connects the adapter's type objects with the target's scalar types and with
// the 16-bit type codes ("parst codes") under which the target names its types, and keeps
// the target's descriptions of its memory attributes. The target type setup fills it before
// parsing; afterwards only fixed-point types and the structure code cache are added.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class PaTypeToOther {
public:
  // A registered scalar type: its target type, its code and, for a pointer, whether the
  // memory attribute is a code memory attribute.
  struct Entry {
    const SsAbstractType* target;
    uint16_t code;
    bool codeMemory;
  };

  struct MemoryDescription {
    uint16_t pointerSize;
    uint16_t pointerAlignment;
    bool hasHeap;
    uint16_t pointerCode;
  };

  class ScalarTypeVisitor {
  public:
    virtual ~ScalarTypeVisitor() = default;
    virtual void Visit(PaType& type) = 0;
  };

  static PaTypeToOther& Instance();
  // Forgets every registration (a new compilation, or a test).
  static void Reset();

  // Registration by the target type setup.
  void RegisterInteger(PaType* type, uint16_t code, const SsAbstractType* target);
  void RegisterFloat(PaType* type, uint16_t code, const SsAbstractType* target);
  void RegisterFixedPoint(const char* className, uint16_t code, const SsAbstractType* target);
  void InsertFixedPoint(const char* className, PaFixedPointType* type);
  // Hands the class name of a fixed-point class record to InsertFixedPoint.
  void InsertFixedPointType(type_entry* classRecord, PaFixedPointType* type);
  void RegisterMemoryAttribute(uint8_t memory, uint16_t pointerCode, const SsAbstractType* pointerTarget,
                               uint16_t pointerSize, uint16_t pointerAlignment, bool codeMemory, bool enabled,
                               bool hasHeap);
  void RegisterParstName(uint16_t code, const std::string& name);
  void RegisterStructureParst(uint16_t code, uint16_t size, uint16_t alignment, const char* name);
  void AddHalfSizeMemory(uint8_t memory) { halfSizeMemories_.insert(memory); }
  void SetVoidParst(uint16_t code) { voidCode_ = code; }
  void SetUnionParst(uint16_t code) { unionCode_ = code; }
  void SetStructParst(uint16_t code) { structCode_ = code; }
  void SetFunctionParst(uint16_t code) { functionCode_ = code; }
  void SetArrayParst(uint16_t code) { arrayCode_ = code; }
  // A structure of one scalar field stands for that field's type.
  void SetSingleFieldUnwrapping(bool on) { unwrapSingleField_ = on; }

  // Queries.
  // While unwrapping is on, the scalar type a chain of single-field structures stands for.
  PaType* Unwrapped(PaType* type) { return unwrapSingleField_ ? UnwrapSingleField(type) : type; }
  const Entry* Find(PaType* type);
  // The scalar type registered under a basic type kind; null for a kind without one.
  const Entry* FindBasicKind(uint8_t kind) const;
  uint16_t Parst(PaType* type);
  const SsAbstractType* Type(PaType* type);
  PaScalarType* BasicType(uint16_t code);
  // The target's scalar type registered under the code; null for an unknown code.
  const SsAbstractType* TargetTypeOfParst(uint16_t code) const;
  uint8_t FixedPointKind(const char* className) const;
  std::string ParstName(uint16_t code) const;
  bool IsAggregateParst(uint16_t code) const;
  bool HasPointerSize(uint8_t memory) const;
  void PointerSizeAndAlignment(uint8_t memory, uint16_t* size, uint16_t* alignment) const;
  bool HasHeap(uint8_t memory) const;
  bool IsEnabled(uint8_t memory) const;
  bool IsCodeMemoryAttribute(uint8_t memory) const;
  bool IsDataMemoryAttribute(uint8_t memory) const;
  bool IsHalfSizeMemory(uint8_t memory) const { return halfSizeMemories_.count(memory) != 0; }
  // The memory attribute of a pointer code, or -1.
  int32_t MemoryAttributeOfPointerParst(uint16_t code) const;
  void ForEachScalarType(ScalarTypeVisitor& visitor) const;

private:
  static constexpr int kFixedPointSlots = 6;
  using Slots = std::array<std::optional<Entry>, pa_basic_type_kind_slots>;

  void RecordType(uint16_t code, PaType* type, const SsAbstractType* target);
  std::optional<uint16_t> StructureParst(PaStructureType* structure);
  PaType* UnwrapSingleField(PaType* type);

  Slots integers_;
  std::map<std::pair<uint16_t, bool>, Entry> extraIntegers_;
  Slots floats_;
  Slots fixedPoints_;
  std::array<std::string, kFixedPointSlots> fixedPointNames_;
  std::map<uint8_t, Entry> pointers_;
  std::map<uint16_t, uint8_t> memoryOfPointerCode_;
  std::map<uint16_t, PaType*> typesByCode_;
  std::map<uint16_t, const SsAbstractType*> targetsByCode_;
  std::map<uint16_t, std::string> names_;
  std::map<uint8_t, MemoryDescription> memories_;
  std::vector<bool> enabledMemories_;
  std::set<uint8_t> halfSizeMemories_;
  struct StructureCode {
    uint16_t code;
    uint16_t size;
    uint16_t alignment;
  };
  std::vector<StructureCode> structureCodes_;
  std::map<const type_entry*, std::optional<uint16_t>> structureCache_;
  std::vector<PaType*> scalarTypes_;
  uint16_t voidCode_ = 0;
  uint16_t unionCode_ = 0;
  uint16_t structCode_ = 0;
  uint16_t functionCode_ = 0;
  uint16_t arrayCode_ = 0;
  bool unwrapSingleField_ = false;
};
