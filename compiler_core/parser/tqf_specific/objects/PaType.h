// The back end's view of a front-end type: one PaType object per type record, made by
// PaAllTypesTQF::Create, holding nothing but the record and reading it at every question.
// The class of the object follows the kind of the record after typedefs; a typedef's object
// keeps the typedef record, so the qualifiers and attributes of its chain stay visible.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

struct field_entry;
struct type_entry;
class DiSourceRange;
class SsAbstractType;
class PaDataType;
class PaFunctionType;
class PaIntegerType;
class PaEnumType;
class PaFloatType;
class PaComplexType;
class PaImaginaryType;
class PaFixedPointType;
class PaPointerType;
class PaBasicType;
class PaScalarType;
class PaArrayType;
class PaStructType;
class PaUnionType;
class PaStructureType;
class PaAggregateType;
class PaVoidType;
class PaPtrToMemberType;
class PaTypeVisitor;
class PaTypedefSymbol;
class PaStructFields;
class PaFieldIterator;
class PaBaseClassIterator;
class PaEnumeratorIterator;
struct PaNamespace;

// Qualifier word bits: const, volatile, restrict, a memory attribute (its number in bits 8-15)
// and type attributes (one bit each in the high word).
inline constexpr uint64_t pa_const = 0x01;
inline constexpr uint64_t pa_volatile = 0x02;
inline constexpr uint64_t pa_restrict = 0x04;
inline constexpr uint64_t pa_memory_present = 0x08;
inline constexpr uint64_t pa_type_attributes_present = 0x10;

// Basic type kind numbers of scalar types; fixed-point types follow from 23 on.
enum PaBasicTypeKind : uint8_t {
  pa_not_basic = 0,
  pa_char = 1,
  pa_signed_char = 2,
  pa_unsigned_char = 3,
  pa_short = 4,
  pa_unsigned_short = 5,
  pa_int = 6,
  pa_unsigned_int = 7,
  pa_long = 8,
  pa_unsigned_long = 9,
  pa_long_long = 10,
  pa_unsigned_long_long = 11,
  pa_float = 12,
  pa_complex_float = 15,
  pa_imaginary_float = 18,
  pa_bool = 21,
  pa_wchar_t = 22,
  pa_first_fixed_point = 23,
};
inline constexpr int pa_basic_type_kind_slots = 29;

// Which numbering a type attribute belongs to.
enum class PaTypeAttributeSelector : uint8_t { Data = 0, Function = 1 };

class PaType {
public:
  explicit PaType(type_entry* record) : record_(record) {}
  PaType(const PaType&) = delete;
  PaType& operator=(const PaType&) = delete;
  virtual ~PaType() = default;

  virtual PaIntegerType* AsInteger() { return nullptr; }
  virtual PaFloatType* AsFloat() { return nullptr; }
  virtual PaComplexType* AsComplex() { return nullptr; }
  virtual PaImaginaryType* AsImaginary() { return nullptr; }
  virtual PaFixedPointType* AsFixedPoint() { return nullptr; }
  virtual PaPointerType* AsPointer() { return nullptr; }
  virtual PaDataType* AsData() { return nullptr; }
  virtual PaBasicType* AsBasic() { return nullptr; }
  virtual PaScalarType* AsScalar() { return nullptr; }
  virtual PaArrayType* AsArray() { return nullptr; }
  virtual PaStructType* AsStruct() { return nullptr; }
  virtual PaUnionType* AsUnion() { return nullptr; }
  virtual PaStructureType* AsStructure() { return nullptr; }
  virtual PaAggregateType* AsAggregate() { return nullptr; }
  virtual PaFunctionType* AsFunction() { return nullptr; }
  virtual PaVoidType* AsVoid() { return nullptr; }
  // The target scalar type of this type.
  virtual const SsAbstractType* SsType();
  virtual void Accept(PaTypeVisitor& visitor) = 0;

  // The record; the front end calls Rebind when it copied another record's contents, with
  // this object's adapter word, over `record`.
  type_entry* FrontEndType() const { return record_; }
  // The record of a type object that may be null.
  static type_entry* FrontEndTypeOf(const PaType* type) { return type ? type->record_ : nullptr; }
  void Rebind(type_entry* record) { record_ = record; }

  uint64_t Size() const;
  uint8_t Alignment() const;
  uint16_t BitWidth();
  bool IsSigned() const;
  PaIntegerType* SignedType();
  PaIntegerType* UnsignedType();
  PaIntegerType* NextLargerInteger();
  PaIntegerType* NextLesserInteger();
  uint8_t BasicTypeKind() const;
  static PaScalarType* FromParst(uint16_t code);
  // The scalar type the target registered for a basic type kind; null for none.
  static PaScalarType* FromBasicTypeKind(uint8_t kind);

  // The qualifier word of the record (typedef and array records carry qualifiers).
  uint64_t QualifierWord() const;
  bool IsConst() const { return QualifierWord() & pa_const; }
  bool IsVolatile() const { return QualifierWord() & pa_volatile; }
  bool IsRestrict() const { return QualifierWord() & pa_restrict; }
  bool HasMemoryAttribute() const { return QualifierWord() & pa_memory_present; }
  uint8_t MemoryAttribute() const;
  bool IsPacked() const { return HasTypeAttribute(PaTypeAttributeSelector::Data, 0); }
  bool HasDataTypeAttribute(uint32_t n) const { return HasTypeAttribute(PaTypeAttributeSelector::Data, n + 1); }
  bool HasFunctionTypeAttribute(uint32_t n) const {
    return HasTypeAttribute(PaTypeAttributeSelector::Function, n + 4);
  }
  bool IsInterrupt() const { return HasTypeAttribute(PaTypeAttributeSelector::Function, 0); }
  bool IsMonitor() const { return HasTypeAttribute(PaTypeAttributeSelector::Function, 1); }
  bool IsTrap() const { return HasTypeAttribute(PaTypeAttributeSelector::Function, 2); }
  bool IsTask() const { return HasTypeAttribute(PaTypeAttributeSelector::Function, 3); }
  bool HasTypeAttribute(PaTypeAttributeSelector selector, uint32_t number) const;
  // The keywords that name memory and type attributes; null for one without a name or bit.
  static const char* MemoryAttributeName(uint8_t memory);
  static const char* DataTypeAttributeName(uint32_t n);
  static const char* FunctionTypeAttributeName(uint32_t n);
  // Whether the memory is the default data memory (of a data memory) or code memory.
  static bool IsDefaultMemory(uint8_t memory);
  // The target has not named its default data memory or its default code memory.
  static bool DefaultMemoriesIncomplete();
  // The default heap memory (255 when the target has none).
  static uint16_t DefaultHeapMemory();
  static uint32_t DataAttributeBitLimit() { return 31; }
  static uint32_t FunctionAttributeBitLimit() { return 31; }
  // Raw qualifier words as the front-end hooks hold them.
  static bool WordHasPacked(uint64_t word);
  static bool WordIsOnlyPacked(uint64_t word);

  bool IsSame(const PaType* other) const;
  bool IsConvertibleTo(PaType* other);
  // Writes the type as the front end prints it; a null type prints "(null)".
  static void Print(const PaType* type, std::ostream& stream);
  std::string Text() const;
  // The name of the type's declaration (its alternative name when the declaration selects
  // one); null, or the empty text, when it has none.
  const char* Name() const;
  std::string NameText() const;
  DiSourceRange DeclarationRange() const;
  // A declaration of `name` with this type: "int (*name)[3]".
  void PrintDeclaration(std::ostream& stream, const std::string& name) const;
  PaPtrToMemberType* AsPtrToMember();
  PaTypedefSymbol* TypedefSymbol() const;
  // For a named typedef whose record refers to another named typedef (a typedef repeated under
  // a new name): that typedef; else null.
  PaType* RepeatedTypedef() const;
  PaType* AttachedType() const;
  PaScalarType* PromotedScalarType();

  // Derived types.
  PaType* Unqualified() const;
  PaType* WithMemoryAttribute(uint8_t memory) const;
  PaType* WithoutMemoryAttribute() const;
  PaDataType* AddConst() const { return Qualified(pa_const); }
  PaDataType* AddVolatile() const { return Qualified(pa_volatile); }
  PaDataType* AddRestrict() const { return Qualified(pa_restrict); }
  PaDataType* RemoveConst() const { return Unqualifying(pa_const); }
  PaDataType* RemoveVolatile() const { return Unqualifying(pa_volatile); }
  PaType* WithTypeAttribute(PaTypeAttributeSelector selector, uint32_t number) const;
  PaDataType* WithPacked() const { return WithDataAttributeNumber(0); }
  PaDataType* WithDataTypeAttribute(uint32_t n) const { return WithDataAttributeNumber(n + 1); }
  PaFunctionType* WithInterrupt() const { return WithFunctionAttributeNumber(0); }
  PaFunctionType* WithMonitor() const { return WithFunctionAttributeNumber(1); }
  PaFunctionType* WithTrap() const { return WithFunctionAttributeNumber(2); }
  PaFunctionType* WithTask() const { return WithFunctionAttributeNumber(3); }
  PaFunctionType* WithFunctionTypeAttribute(uint32_t n) const { return WithFunctionAttributeNumber(n + 4); }

  // The target mapping.
  uint16_t Parst();
  bool PointsToHalfSizeMemory() const;

  // Pointers.
  PaType* PointedToType() const;
  // Null when the default memory rules find no memory for the pointed-to type.
  PaPointerType* PointerTo() const;
  PaPointerType* PointerToAsIs() const;
  bool IsReference() const;
  PaIntegerType* PointerIndexType() const;
  static uint8_t DefaultCodeMemoryAttribute();

  // Arrays.
  PaType* ElementType() const;
  uint64_t ElementCount() const;
  bool IsVariableLength() const;
  PaType* TypedefTarget() const;

  // Structures and unions.
  PaStructFields* Fields();
  PaFieldIterator* FieldsBegin();
  static PaFieldIterator* FieldsEnd() { return nullptr; }
  // For a base-class subobject field: its base class, whether virtual, and its access.
  PaType* BaseClassOfField(field_entry* field, bool* isVirtual, uint8_t* access) const;
  // For a compiler-generated "__p_" field: the unqualified type its pointer points to.
  PaType* PointerMemberTarget(field_entry* field) const;
  // The first direct base class, or null.
  PaBaseClassIterator* BaseClassesBegin();
  // The class lists direct base classes (never for a C structure).
  bool HasBaseClasses() const;
  // The packing alignment as an index: 0 none, 1 for 1, 2 for 2, 3 for 4, 4 for 8, 5 for 16.
  uint8_t PackedMaxAlignment() const;
  bool IsClass() const;
  PaStructureType* EnclosingClass() const;
  // The namespace whose scope declares the type (a named typedef: the typedef), else none.
  PaNamespace Namespace() const;
  // The structure's name as the object writers print it: empty without one, and a reserved
  // name ("__x") with "Z" for its second character.
  std::string OutputName() const;

  // Functions.
  PaType* ReturnType() const;
  uint32_t ParameterCount() const;
  PaType* ParameterType(uint32_t index) const;
  bool ParameterFlag(uint32_t index) const;
  // The parameters of the lowered routine, hidden ones included.
  uint32_t LoweredParameterCount() const;
  PaType* LoweredParameterType(uint32_t index) const;
  bool IsVariadic() const;
  bool HasFlagA2() const;
  bool IsConstMember() const;
  bool IsVolatileMember() const;

  // Enums.
  // The enumerators in declaration order.
  std::unique_ptr<PaEnumeratorIterator> EnumeratorsBegin();

  // The record with typedefs followed to the first record of another kind.
  type_entry* Skipped() const;

protected:
  type_entry* record_;

private:
  PaDataType* Qualified(uint64_t bits) const;
  PaDataType* Unqualifying(uint64_t bits) const;
  PaDataType* WithDataAttributeNumber(uint32_t number) const;
  PaFunctionType* WithFunctionAttributeNumber(uint32_t number) const;
};

// Kind tests that take a missing type as no type of the kind.
inline bool PaIsInteger(PaType* type) { return type && type->AsInteger(); }
inline bool PaIsPointer(PaType* type) { return type && type->AsPointer(); }

// Types of the whole compilation.
PaType* PaVoidTypeOf();
PaIntegerType* PaBoolType();
// The plain integer type of the kind that bool uses, without the bool flag.
PaIntegerType* PaBoolIntegerType();
PaType* PaShiftCountType();
void PaSetShiftCountType(PaType* type);
// The first signed integer type, by ascending width, of at least `size` bytes; null when none.
PaIntegerType* PaFindTypeOfAtLeastSize(uint64_t size);

class PaErrorType final : public PaType {
public:
  using PaType::PaType;
  void Accept(PaTypeVisitor& visitor) override;
};

class PaFunctionType final : public PaType {
public:
  using PaType::PaType;
  PaFunctionType* AsFunction() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

class PaDataType : public PaType {
public:
  using PaType::PaType;
  PaDataType* AsData() override { return this; }
};

class PaVoidType final : public PaDataType {
public:
  using PaDataType::PaDataType;
  PaVoidType* AsVoid() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

class PaPtrToMemberType final : public PaDataType {
public:
  using PaDataType::PaDataType;
  void Accept(PaTypeVisitor& visitor) override;
  PaType* MemberType() const;
  PaType* ClassType() const;
};

class PaBasicType : public PaDataType {
public:
  using PaDataType::PaDataType;
  PaBasicType* AsBasic() override { return this; }

  class BasicTypeVisitor {
  public:
    virtual ~BasicTypeVisitor() = default;
    // False ends the walk.
    virtual bool Visit(PaBasicType& type) = 0;
  };
};

class PaComplexType final : public PaBasicType {
public:
  using PaBasicType::PaBasicType;
  PaComplexType* AsComplex() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

class PaImaginaryType final : public PaBasicType {
public:
  using PaBasicType::PaBasicType;
  PaImaginaryType* AsImaginary() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

class PaScalarType : public PaBasicType {
public:
  using PaBasicType::PaBasicType;
  PaScalarType* AsScalar() override { return this; }
};

class PaIntegerType : public PaScalarType {
public:
  using PaScalarType::PaScalarType;
  PaIntegerType* AsInteger() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
  virtual PaEnumType* AsEnum() { return nullptr; }
  // For an enum the plain integer type of its underlying kind.
  virtual PaIntegerType* IntegerType() { return this; }

  // The registered integer of the next larger (lesser) width of the same signedness; null at
  // the end of the registry.
  PaIntegerType* NextLarger();
  PaIntegerType* NextLesser();
  // Enters each type under its bit width unless that width is taken; either may be null.
  static void Register(PaIntegerType* signed_type, PaIntegerType* unsigned_type);
  static void ClearRegistries();
};

class PaEnumType final : public PaIntegerType {
public:
  using PaIntegerType::PaIntegerType;
  void Accept(PaTypeVisitor& visitor) override;
  PaEnumType* AsEnum() override { return this; }
  PaIntegerType* IntegerType() override;
};

class PaFloatType final : public PaScalarType {
public:
  using PaScalarType::PaScalarType;
  PaFloatType* AsFloat() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

class PaFixedPointType final : public PaScalarType {
public:
  using PaScalarType::PaScalarType;
  PaFixedPointType* AsFixedPoint() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

class PaPointerType final : public PaScalarType {
public:
  using PaScalarType::PaScalarType;
  PaPointerType* AsPointer() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
  // The signed integer type that indexes pointers into memory attribute `memory`.
  static void InsertIndexType(uint8_t memory, PaType* type);
  static void ClearIndexTypes();
};

class PaAggregateType : public PaDataType {
public:
  using PaDataType::PaDataType;
  PaAggregateType* AsAggregate() override { return this; }
};

class PaArrayType final : public PaAggregateType {
public:
  using PaAggregateType::PaAggregateType;
  PaArrayType* AsArray() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

// Owns the field cache of a structure or union.
class PaStructureType : public PaAggregateType {
public:
  explicit PaStructureType(type_entry* record);
  ~PaStructureType() override;
  PaStructureType* AsStructure() override { return this; }
  PaStructFields& FieldCache() { return *fields_; }

private:
  std::unique_ptr<PaStructFields> fields_;
};

class PaStructType final : public PaStructureType {
public:
  using PaStructureType::PaStructureType;
  PaStructType* AsStruct() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

class PaUnionType final : public PaStructureType {
public:
  using PaStructureType::PaStructureType;
  PaUnionType* AsUnion() override { return this; }
  void Accept(PaTypeVisitor& visitor) override;
};

class PaTypeVisitor {
public:
  virtual void VisitInteger(PaIntegerType& type) = 0;
  virtual void VisitEnum(PaEnumType& type) = 0;
  virtual void VisitFloat(PaFloatType& type) = 0;
  virtual void VisitComplex(PaComplexType& type) = 0;
  virtual void VisitImaginary(PaImaginaryType& type) = 0;
  virtual void VisitFixedPoint(PaFixedPointType& type) = 0;
  virtual void VisitPointer(PaPointerType& type) = 0;
  virtual void VisitArray(PaArrayType& type) = 0;
  virtual void VisitStruct(PaStructType& type) = 0;
  virtual void VisitUnion(PaUnionType& type) = 0;
  virtual void VisitFunction(PaFunctionType& type) = 0;
  virtual void VisitVoid(PaVoidType& type) = 0;
  virtual void VisitPtrToMember(PaPtrToMemberType& type) = 0;
  virtual ~PaTypeVisitor() = default;
};

// Finds pointer-to-member types, which have no cast of their own.
class PaPtrToMemberDetector final : public PaTypeVisitor {
public:
  void VisitInteger(PaIntegerType&) override {}
  void VisitEnum(PaEnumType&) override {}
  void VisitFloat(PaFloatType&) override {}
  void VisitComplex(PaComplexType&) override {}
  void VisitImaginary(PaImaginaryType&) override {}
  void VisitFixedPoint(PaFixedPointType&) override {}
  void VisitPointer(PaPointerType&) override {}
  void VisitArray(PaArrayType&) override {}
  void VisitStruct(PaStructType&) override {}
  void VisitUnion(PaUnionType&) override {}
  void VisitFunction(PaFunctionType&) override {}
  void VisitVoid(PaVoidType&) override {}
  void VisitPtrToMember(PaPtrToMemberType& type) override { found = &type; }

  PaPtrToMemberType* found = nullptr;
};

// Calls the visitor for each basic type: the integer kinds from plain char to unsigned long
// long, then the floating kinds.
void PaForEachBasicType(PaBasicType::BasicTypeVisitor& visitor);
