// The type records of a KOBIN module: the type handler replays one call per numbered type onto
// this writer, and each becomes one record. Records are kept by type number and written in
// number order, so the group reads in index order whatever order the numbering finished in.
// Below level 1 names are written inline; from level 1 on they are name indices.
#pragma once

#include "compiler_core/output/dwarf/types/OgTypeHandlerVisitor.h"
#include "compiler_core/output/dwarf/types/OgTypeNameHandler.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/KbToIndex.h"

#include <bitset>
#include <cstdint>
#include <map>

class OgNameHandler;
class OgTypeHandler;
class PaFieldIterator;
class PaStructureType;

// Where the type numbering and the name handler meet: the numbering tells the name handler of
// the names its types mention, and the name handler has the numbering number every type it
// names. Without a name handler (below level 1) nothing is named.
class OgKobinTypeNames final : public KbToTypeIndex, public OgTypeNameHandler {
public:
  explicit OgKobinTypeNames(OgTypeHandler& types) : types_(types) {}
  void Attach(OgNameHandler* names) { names_ = names; }

  uint32_t TypeIndex(const PaType* type) const override;
  void AddMemberName(const std::string& name, uint32_t handle) override;
  void AddTypedefName(const PaTypedefSymbol* symbol) override;
  uint32_t AddTypeName(const PaType* type) override;
  uint32_t TypeHandle(const PaEnumType* type) override;

private:
  OgTypeHandler& types_;
  OgNameHandler* names_ = nullptr;
};

class OgKobinTypes final : public OgTypeHandlerVisitor {
public:
  struct Options {
    bool sized = false;
    // Below level 1 names are inline; from level 2 on virtual bases are listed as members.
    bool inlineNames = true;
    bool virtualBases = false;
    // Attributes the records leave out.
    std::bitset<32> functionAttributeMask, dataTypeAttributeMask;
  };

  // The name handler is needed from level 1 on.
  OgKobinTypes(const Options& options, OgTypeHandler& types, OgNameHandler* names)
      : options_(options), types_(types), names_(names) {}

  void Enumeration(unsigned long number, const PaEnumType* type, unsigned long integerCode) override;
  void Typedef(unsigned long number, const PaTypedefSymbol* symbol, unsigned long namedNumber) override;
  void PtrToMember(unsigned long number, unsigned long memberNumber, unsigned long classNumber,
                   unsigned long contextNumber) override;
  void Qualified(unsigned long number, const PaType* type, unsigned long unqualifiedNumber,
                 const PaType* unqualified) override;
  void Pointer(unsigned long number, unsigned long pointeeNumber) override;
  void Reference(unsigned long number, unsigned long referencedNumber) override;
  void Array(unsigned long number, const PaArrayType* type, unsigned long elementNumber) override;
  void Structure(unsigned long number, const PaStructureType* type) override;
  void FixedPoint(unsigned long number, const PaFixedPointType* type) override;
  void BitField(unsigned long number, unsigned short width, unsigned short position,
                unsigned long declaredNumber) override;
  void Function(unsigned long number, const PaFunctionType* type) override;

  // The records in type number order.
  void WriteTo(ByteVector& out) const;

private:
  // A new record with its head: tag, type number and kind.
  ByteVector& Record(unsigned long number, uint8_t kind);
  void Sized(unsigned long value, ByteVector& out) const;
  uint32_t TypeNameIndex(const PaType* type) const;
  uint32_t TypeNumber(const PaType* type) const;
  uint32_t MemberType(const PaFieldIterator& field) const;
  uint32_t MemberKind(PaStructureType& type, const PaFieldIterator& field) const;
  uint32_t MemberName(PaStructureType& type, const PaFieldIterator& field) const;

  Options options_;
  OgTypeHandler& types_;
  OgNameHandler* names_;
  std::map<unsigned long, ByteVector> records_;
};
