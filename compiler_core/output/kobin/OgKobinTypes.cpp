// The type records, one per visitor call.
#include "compiler_core/output/kobin/OgKobinTypes.h"

#include "compiler_core/output/dwarf/types/OgBasesWithoutFields.h"
#include "compiler_core/output/dwarf/types/OgTypeHandler.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/generator/OgNameHandler.h"
#include "compiler_core/output/kobin/OgKobinRecords.h"
#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

// The kinds whose names end in 0 belong to the layout with inline names. Their counterparts
// kEnumKind and kStructKind hold name indices instead, and kStructKind also covers unions, told
// apart by a StructKind field.
enum TypeKind : uint8_t {
  kPointerKind = 15, kStructKind0 = 17, kUnionKind0 = 18, kBitFieldKind = 19, kFunctionKind = 20, kArrayKind = 41,
  kQualifiedKind = 42, kQualifiedFunctionKind = 43, kEnumKind0 = 44, kTypedefKind = 49, kPtrToMemberKind = 50,
  kEnumKind = 51, kStructKind = 52, kReferenceKind = 53,
};
// The first four exclude each other. kWithVirtualBases is added to one of them, so a class becomes
// 3 + 8 = 11.
enum StructKind : uint32_t { kStruct = 1, kUnion = 2, kClass = 3, kFixedPoint = 4, kWithVirtualBases = 8 };
// Plain members use their access, 0 to 2, as the kind. The two base kinds leave room for an access
// to be added, and kFlaggedMember is added on top of any kind that MemberKind finds.
enum MemberKindCode : uint32_t {
  kVptrMember = 6, kVbasePointerMember = 10, kBaseMember = 12, kVirtualBaseMember = 16, kListedVirtualBase = 20,
  kFlaggedMember = 0x80,
};
constexpr uint32_t kNoName = 0xFFFFFFFF;
constexpr uint32_t kVariadicMarker = 13;
constexpr uint8_t kNoMemoryAttribute = 255;

// The visitor hands over const types, while the lookups and queries used here take non-const ones.
PaType* Mutable(const PaType* type) { return const_cast<PaType*>(type); }

void PutAttributeBits(uint32_t bits, ByteVector& out) { OgKobinPutBitVector8(32, &bits, out); }

}  // namespace

uint32_t OgKobinTypeNames::TypeIndex(const PaType* type) const {
  return static_cast<uint32_t>(types_.NumberOf(Mutable(type)));
}

// The index is dropped here; the call is made for its effect on the name handler.
void OgKobinTypeNames::AddMemberName(const std::string& name, uint32_t handle) { names_->NameIndex(name, handle); }

// Uses the same arguments as OgKobinTypes::Typedef, so both ask for the same entry.
void OgKobinTypeNames::AddTypedefName(const PaTypedefSymbol* symbol) { names_->SymbolIndex(symbol, ""); }

uint32_t OgKobinTypeNames::AddTypeName(const PaType* type) { return names_->TypeIndex(type); }

uint32_t OgKobinTypeNames::TypeHandle(const PaEnumType* type) { return names_->TypeIndex(type); }

// Starts the record kept under this number and returns it for the caller to complete. Nothing goes
// to the output until WriteTo. A second call with the same number would append to the existing
// record rather than replace it.
ByteVector& OgKobinTypes::Record(unsigned long number, uint8_t kind) {
  ByteVector& record = records_[number];
  record.Push(kKobinType);
  Sized(number, record);
  OgKobinPutU8(kind, record);
  return record;
}

void OgKobinTypes::Sized(unsigned long value, ByteVector& out) const { OgKobinPutSized(value, options_.sized, out); }

// Every layout that refers to names by index needs the name handler; only the inline layout can do
// without it.
uint32_t OgKobinTypes::TypeNameIndex(const PaType* type) const {
  if (!names_) FatalGeneralError("OgKobinTypes: a name index without a name handler");
  return names_->TypeIndex(type);
}

uint32_t OgKobinTypes::TypeNumber(const PaType* type) const {
  return static_cast<uint32_t>(types_.NumberOf(Mutable(type)));
}

// Records come out in the order of the container, not in the order of the visitor calls.
void OgKobinTypes::WriteTo(ByteVector& out) const {
  for (const auto& [number, record] : records_) out.AppendVector(record);
}

void OgKobinTypes::Enumeration(unsigned long number, const PaEnumType* type, unsigned long integerCode) {
  PaType& enumType = *Mutable(type);
  ByteVector& record = Record(number, options_.inlineNames ? kEnumKind0 : kEnumKind);
  Sized(integerCode, record);
  if (options_.inlineNames)
    OgKobinPutString8(enumType.NameText(), record);
  else
    OgKobinPutU32(TypeNameIndex(type), record);
  // The count precedes the enumerators but is known only after the loop, so they are collected
  // apart. An enumeration without enumerators gets a count of 0 and nothing after it.
  ByteVector enumerators;
  uint32_t count = 0;
  for (auto enumerator = enumType.EnumeratorsBegin(); !enumerator->AtEnd(); enumerator->Next(), ++count) {
    const char* name = enumerator->Name();
    // Indexed enumerator names have the name of the enumeration as their parent. names_ can be
    // used directly here, because TypeNameIndex above has already stopped if there is no handler.
    if (options_.inlineNames)
      OgKobinPutString8(name ? name : "", enumerators);
    else
      OgKobinPutU32(names_->NameIndex(name ? name : "", TypeNameIndex(type)), enumerators);
    OgKobinPutU32(enumerator->Value().ToValue(0), enumerators);
  }
  OgKobinPutU32(count, record);
  record.AppendVector(enumerators);
}

void OgKobinTypes::Typedef(unsigned long number, const PaTypedefSymbol* symbol, unsigned long namedNumber) {
  ByteVector& record = Record(number, kTypedefKind);
  Sized(namedNumber, record);
  if (!names_) FatalGeneralError("OgKobinTypes: a typedef record without a name handler");
  OgKobinPutU32(names_->SymbolIndex(symbol, ""), record);
}

void OgKobinTypes::PtrToMember(unsigned long number, unsigned long memberNumber, unsigned long classNumber,
                               unsigned long contextNumber) {
  ByteVector& record = Record(number, kPtrToMemberKind);
  for (unsigned long index : {memberNumber, classNumber, contextNumber}) Sized(index, record);
}

void OgKobinTypes::Qualified(unsigned long number, const PaType* type, unsigned long unqualifiedNumber,
                             const PaType* unqualified) {
  PaType& full = *Mutable(type);
  PaType& base = *Mutable(unqualified);
  // The record states only what this type adds to the unqualified one. For const volatile over
  // const, just the volatile flag 0x02 is set.
  const auto adds = [&](bool has, bool baseHas) { return has && !baseHas; };
  uint8_t kind = kQualifiedKind;
  uint32_t flags = 0, bits = 0;
  bool withBits = true;
  if (full.AsData()) {
    // The limit is inclusive, so the attribute with that number is examined too. Attributes set in
    // the option's mask are left out of the record even when they are added.
    for (uint32_t n = 0; n <= PaType::DataAttributeBitLimit(); ++n)
      if (adds(full.HasDataTypeAttribute(n), base.HasDataTypeAttribute(n)) && !options_.dataTypeAttributeMask[n])
        bits |= uint32_t{1} << n;
    if (adds(full.IsConst(), base.IsConst())) flags |= 0x01;
    if (adds(full.IsVolatile(), base.IsVolatile())) flags |= 0x02;
    if (adds(full.IsRestrict(), base.IsRestrict())) flags |= 0x04;
  } else if (full.AsFunction()) {
    // Function types use their own record kind, and the same flag bits have other meanings there:
    // 0x01 is const for data but trap for a function.
    kind = kQualifiedFunctionKind;
    for (uint32_t n = 0; n <= PaType::FunctionAttributeBitLimit(); ++n)
      if (adds(full.HasFunctionTypeAttribute(n), base.HasFunctionTypeAttribute(n)) &&
          !options_.functionAttributeMask[n])
        bits |= uint32_t{1} << n;
    if (adds(full.IsTrap(), base.IsTrap())) flags |= 0x01;
    if (adds(full.IsMonitor(), base.IsMonitor())) flags |= 0x02;
    if (adds(full.IsInterrupt(), base.IsInterrupt())) flags |= 0x04;
    if (adds(full.IsTask(), base.IsTask())) flags |= 0x80;
    // Unlike the flags above, these two describe the full type and are set even when the
    // unqualified type has them as well.
    if (full.HasFlagA2()) flags |= 0x08;
    if (full.IsVariadic()) flags |= 0x10;
  } else {
    // Neither data nor function: the kind stays kQualifiedKind, the flags stay 0, and the bit
    // vector below is written with length 0 instead of 32.
    withBits = false;
  }
  ByteVector& record = Record(number, kind);
  // 255 says that no memory attribute is added, which includes the case where the unqualified type
  // already has one.
  OgKobinPutU8(adds(full.HasMemoryAttribute(), base.HasMemoryAttribute()) ? full.MemoryAttribute()
                                                                             : kNoMemoryAttribute,
               record);
  Sized(unqualifiedNumber, record);
  OgKobinPutU32(flags, record);
  if (withBits)
    PutAttributeBits(bits, record);
  else
    OgKobinPutBitVector8(0, &bits, record);
}

void OgKobinTypes::Pointer(unsigned long number, unsigned long pointeeNumber) {
  Sized(pointeeNumber, Record(number, kPointerKind));
}

void OgKobinTypes::Reference(unsigned long number, unsigned long referencedNumber) {
  Sized(referencedNumber, Record(number, kReferenceKind));
}

void OgKobinTypes::Array(unsigned long number, const PaArrayType* type, unsigned long elementNumber) {
  PaType& array = *Mutable(type);
  ByteVector& record = Record(number, kArrayKind);
  Sized(elementNumber, record);
  OgKobinPutU32(static_cast<uint32_t>(array.Size()), record);
  OgKobinPutU32(static_cast<uint32_t>(array.ElementCount()), record);
}

uint32_t OgKobinTypes::MemberType(const PaFieldIterator& field) const {
  // A bit-field refers to a type number of its own, not to that of its declared type. The BitField
  // record holds the width, the position and the declared type.
  if (field.IsBitField()) return static_cast<uint32_t>(types_.BitfieldNumber(field));
  return TypeNumber(field.FieldType());
}

// The tests run from special to plain, and the first match decides. A virtual base with access 1
// gives 16 + 1 = 17, and with the extra flag 17 + 128 = 145.
uint32_t OgKobinTypes::MemberKind(PaStructureType& type, const PaFieldIterator& field) const {
  bool isVirtual = false;
  uint8_t access = 0;
  uint32_t kind = 0;
  // isVirtual and access are filled in by this call and are read only when it finds a base.
  if (type.BaseClassOfField(field.Field(), &isVirtual, &access)) {
    kind = (isVirtual ? kVirtualBaseMember : kBaseMember) + access;
  } else if (type.PointerMemberTarget(field.Field())) {
    kind = kVbasePointerMember;
  } else if (field.IsVptrField()) {
    kind = kVptrMember;
  } else {
    // A plain access is the kind itself, so a larger value could be read as another kind; 6, for
    // instance, is kVptrMember.
    if (field.Access() > 2) FatalGeneralError("Unknown PaTypeAdvanced accessRight");
    kind = field.Access();
  }
  return field.HasFlag20() ? kind + kFlaggedMember : kind;
}

uint32_t OgKobinTypes::MemberName(PaStructureType& type, const PaFieldIterator& field) const {
  // The order follows MemberKind. A base takes the name of its type, a virtual base pointer takes
  // a fixed name under that base, and other members are named without a parent. A missing or empty
  // name gives kNoName.
  if (PaType* base = type.BaseClassOfField(field.Field(), nullptr, nullptr)) return TypeNameIndex(base);
  if (PaType* virtualBase = type.PointerMemberTarget(field.Field()))
    return names_->NameIndex("__vbase_ptr", TypeNameIndex(virtualBase));
  const char* name = field.Name();
  return name && *name ? names_->NameIndex(name, OgNameHandler::kNoParent) : kNoName;
}

void OgKobinTypes::Structure(unsigned long number, const PaStructureType* constType) {
  PaStructureType& type = *const_cast<PaStructureType*>(constType);
  const bool isUnion = type.AsUnion() != nullptr;
  // Members are gathered first because their count stands before them in the record, and the
  // virtual bases listed below may still raise it.
  ByteVector members;
  uint32_t count = 0;
  for (PaFieldIterator* field = type.FieldsBegin(); field; field = PaFieldIterator::Next(field), ++count) {
    const char* name = field->Name();
    if (options_.inlineNames) {
      // The inline layout leaves out the offset for union members. The indexed layout below writes
      // it for unions too.
      if (!isUnion) OgKobinPutU32(field->ByteOffset(), members);
      OgKobinPutString8(name ? name : "", members);
      Sized(MemberType(*field), members);
      // Inline members carry no kind, so the rest of the loop is for the indexed layout only.
      continue;
    }
    OgKobinPutU32(field->ByteOffset(), members);
    OgKobinPutU32(MemberName(type, *field), members);
    Sized(MemberType(*field), members);
    OgKobinPutU32(MemberKind(type, *field), members);
  }
  if (options_.inlineNames) {
    ByteVector& record = Record(number, isUnion ? kUnionKind0 : kStructKind0);
    OgKobinPutString8(type.OutputName(), record);
    OgKobinPutU32(static_cast<uint32_t>(type.Size()), record);
    OgKobinPutU16(count, record);
    record.AppendVector(members);
    return;
  }
  // These bases have no field for the loop above to meet, so they are added as extra members with
  // offset 0 and kind 20. This must happen before the count is written.
  if (options_.virtualBases)
    for (PaType* base : OgBasesWithoutFields(type, true)) {
      OgKobinPutU32(0, members);
      OgKobinPutU32(TypeNameIndex(base), members);
      Sized(TypeNumber(base), members);
      OgKobinPutU32(kListedVirtualBase, members);
      ++count;
    }
  ByteVector& record = Record(number, kStructKind);
  OgKobinPutU32(TypeNameIndex(&type), record);
  // The union test comes first, then class, and struct is what remains. The addition of 8 below
  // follows the option alone, whether or not this type has a virtual base.
  const uint32_t kind = isUnion ? kUnion : type.IsClass() ? kClass : kStruct;
  OgKobinPutU32(options_.virtualBases ? kind + kWithVirtualBases : kind, record);
  OgKobinPutU32(static_cast<uint32_t>(type.Size()), record);
  OgKobinPutU32(count, record);
  record.AppendVector(members);
}

void OgKobinTypes::FixedPoint(unsigned long number, const PaFixedPointType* constType) {
  PaType& type = *Mutable(constType);
  // A fixed-point type is described as a structure without members. The member count is 16 bits in
  // the inline layout and 32 bits in the indexed one, as in Structure.
  if (options_.inlineNames) {
    ByteVector& record = Record(number, kStructKind0);
    OgKobinPutString8(type.NameText(), record);
    OgKobinPutU32(static_cast<uint32_t>(type.Size()), record);
    OgKobinPutU16(0, record);
    return;
  }
  ByteVector& record = Record(number, kStructKind);
  OgKobinPutU32(TypeNameIndex(&type), record);
  OgKobinPutU32(kFixedPoint, record);
  OgKobinPutU32(static_cast<uint32_t>(type.Size()), record);
  OgKobinPutU32(0, record);
}

void OgKobinTypes::BitField(unsigned long number, unsigned short width, unsigned short position,
                            unsigned long declaredNumber) {
  ByteVector& record = Record(number, kBitFieldKind);
  OgKobinPutU8(width, record);
  OgKobinPutU8(position, record);
  Sized(declaredNumber, record);
}

void OgKobinTypes::Function(unsigned long number, const PaFunctionType* constType) {
  PaType& type = *Mutable(constType);
  // These bits differ from those of a qualified function: trap is 0x10 here but 0x01 there, and
  // monitor is 0x08 here but 0x02 there.
  uint32_t flags = 0;
  if (type.HasFlagA2()) flags |= 0x01;
  if (type.IsInterrupt()) flags |= 0x04;
  if (type.IsMonitor()) flags |= 0x08;
  if (type.IsTrap()) flags |= 0x10;
  const uint32_t count = type.LoweredParameterCount();
  ByteVector& record = Record(number, kFunctionKind);
  Sized(TypeNumber(type.ReturnType()), record);
  OgKobinPutU8(flags, record);
  // The variadic marker counts as one more parameter. Two parameters and an ellipsis give a count
  // of 3, followed by two type numbers and the marker 13, so this test must agree with the one
  // after the loop.
  OgKobinPutU8(count + (type.IsVariadic() ? 1 : 0), record);
  for (uint32_t index = 0; index < count; ++index) Sized(TypeNumber(type.LoweredParameterType(index)), record);
  if (type.IsVariadic()) Sized(kVariadicMarker, record);
}
