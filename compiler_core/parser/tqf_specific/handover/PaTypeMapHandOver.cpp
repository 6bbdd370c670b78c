// Hands the described types to the type map.
#include "compiler_core/parser/tqf_specific/handover/PaTypeMapHandOver.h"

#include "compiler_core/parser/tqf/decl_specifiers/extended_integer_keywords.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"

namespace {

// Fills the PaTypeToOther singleton from the target description held by PaInit, so that front-end
// types can be matched to the target's type numbers and scalar types. PaHandOverTypeMap runs the
// steps in sequence: integers, floating and fixed-point types, memories, aggregate codes, then the
// shift-count type. Integer names in the description are resolved with Integer(), and a name
// without a record ends in PaInternalError. The front end's types are reached through its cached
// basic types, so those must exist before the hand-over starts.
PaIntegerType* IntegerOfKind(uint8_t kind) { return pa_type_for(cached_integer_type(kind))->AsInteger(); }

// bool and wchar_t take the number and the scalar type of the signed or unsigned side of the
// integer they are described with.
void RegisterSpecialInteger(const PaTargetDescription& d, const PaTargetDescription::SpecialInteger& special,
                            type_entry* type) {
  const PaIntegerRecord* record = d.Integer(special.baseName);
  if (!record)
    PaInternalError("PaInit - InitSpecialIntegerTQF", ("Didn't find the integer named '" + special.baseName + "'").c_str());
  // A number of -1 means that the description gives none, and the base integer's number for the
  // chosen sign is used. The scalar type comes from the base integer even when a number is given.
  int32_t number = special.number != -1 ? special.number
                   : special.isUnsigned ? record->unsignedNumber
                                        : record->signedNumber;
  const SsAbstractType* target = special.isUnsigned ? record->unsignedType : record->signedType;
  PaTypeToOther::Instance().RegisterInteger(pa_type_for(type), uint16_t(number), target);
}

// An integer record's signed kind and its unsigned partner, paired by width.
void RegisterIntegerPair(const PaIntegerRecord& record, uint8_t signedKind) {
  PaTypeToOther& map = PaTypeToOther::Instance();
  PaIntegerType* signedType = IntegerOfKind(signedKind);
  // The partner is found from the record's own kind, not from signedKind, because the char record
  // is passed with a signed kind chosen by the caller.
  PaIntegerType* unsignedType = IntegerOfKind(PaUnsignedPartner(record.kind));
  map.RegisterInteger(signedType, uint16_t(record.signedNumber), record.signedType);
  map.RegisterInteger(unsignedType, uint16_t(record.unsignedNumber), record.unsignedType);
  PaIntegerType::Register(signedType, unsignedType);
}

void RegisterIntegers(const PaTargetDescription& d) {
  const PaIntegerRecord& plainChar = *d.charRecord;
  // Plain char is a type distinct from signed char and unsigned char, yet it shares the number and
  // scalar type of one of them. With plainCharIsSigned set it gets signedNumber and signedType,
  // otherwise the unsigned two.
  PaTypeToOther::Instance().RegisterInteger(
      IntegerOfKind(kPaPlainChar),
      uint16_t(plainChar.plainCharIsSigned ? plainChar.signedNumber : plainChar.unsignedNumber),
      plainChar.plainCharIsSigned ? plainChar.signedType : plainChar.unsignedType);
  RegisterIntegerPair(plainChar, kPaSignedChar);
  for (const PaIntegerRecord& record : d.integers) {
    RegisterIntegerPair(record, record.kind);
    // A kind without a keyword of its own answers 0, and nothing is registered for it.
    if (uint16_t token = extended_integer_keyword(record.kind))
      pa_register_keyword(token, PaAttributeKind::Data, record.name.c_str(), record.kind, true, true, nullptr, false,
                          false);
  }
  RegisterSpecialInteger(d, d.boolType, cached_bool_type());
  RegisterSpecialInteger(d, d.wcharType, cached_wchar_t_type());
}

void RegisterFloats(const PaTargetDescription& d) {
  PaTypeToOther& map = PaTypeToOther::Instance();
  for (const PaFloatRecord& record : d.floats)
    map.RegisterFloat(pa_type_for(cached_float_type(PaInit::PaGetFK(record.name))), uint16_t(record.number),
                      record.type);
  // Fixed-point types are registered by name, with no front-end type looked up for them.
  for (const PaFloatRecord& record : d.fixedPoints)
    map.RegisterFixedPoint(record.name.c_str(), uint16_t(record.number), record.type);
}

void RegisterMemories(const PaTargetDescription& d) {
  PaTypeToOther& map = PaTypeToOther::Instance();
  for (const PaMemoryRecord& memory : d.memories) {
    map.RegisterMemoryAttribute(uint8_t(memory.memory), uint16_t(memory.pointerNumber), memory.pointerType,
                                uint16_t(memory.pointerSize), uint16_t(memory.pointerAlignment), memory.IsCode(),
                                memory.enabled, memory.hasHeap);
    // A memory without an index type name still has its pointer description registered above; just
    // the index type is left out.
    if (memory.indexTypeName.empty()) continue;
    bool isUnsigned = false;
    const PaIntegerRecord* index = d.Integer(memory.indexTypeName, &isUnsigned);
    if (!index) PaInternalError("PaInit - InsertIndexType", ("Didn't find the integer named '" + memory.indexTypeName + "'").c_str());
    // For "signed char" the kind is set outright instead of being read from the record that the
    // lookup found. For a name that the lookup reports as unsigned, the partner of the kind is
    // inserted.
    uint8_t kind = memory.indexTypeName == "signed char" ? uint8_t(kPaSignedChar) : index->kind;
    PaPointerType::InsertIndexType(uint8_t(memory.memory), IntegerOfKind(isUnsigned ? PaUnsignedPartner(kind) : kind));
  }
  for (uint16_t memory : d.halfSizeMemories) map.AddHalfSizeMemory(uint8_t(memory));
}

void RegisterCodes(const PaInit& setup) {
  const PaTargetDescription& d = setup.Description();
  PaTypeToOther& map = PaTypeToOther::Instance();
  // The binding goes by position, so the order here must match the member order of
  // aggregateNumbers; a changed order would still compile and give the kinds each other's codes.
  const auto& [voidCode, unionCode, structCode, functionCode, arrayCode] = d.aggregateNumbers;
  map.SetVoidParst(uint16_t(voidCode));
  map.SetUnionParst(uint16_t(unionCode));
  map.SetStructParst(uint16_t(structCode));
  map.SetFunctionParst(uint16_t(functionCode));
  map.SetArrayParst(uint16_t(arrayCode));
  for (const PaTypeMapEntry& entry : d.typeMapEntries) map.RegisterStructureParst(entry.a, entry.b, entry.c, nullptr);
  for (const auto& [number, name] : setup.TypeNames()) map.RegisterParstName(uint16_t(number), name);
  map.SetSingleFieldUnwrapping(d.singleFieldStructUnwrapping);
}

void SetShiftCountType(const PaTargetDescription& d) {
  bool isUnsigned = false;
  const PaIntegerRecord* record = d.Integer(d.shiftCountType, &isUnsigned);
  if (!record) PaInternalError("PaInit - InitShiftCount", ("Didn't find the integer named '" + d.shiftCountType + "'").c_str());
  // The record stands for both signs, so the sign reported by the lookup decides between its kind
  // and the unsigned partner.
  PaSetShiftCountType(IntegerOfKind(isUnsigned ? PaUnsignedPartner(record->kind) : record->kind));
}

}  // namespace

void PaHandOverTypeMap(const PaInit& setup) {
  const PaTargetDescription& d = setup.Description();
  RegisterIntegers(d);
  RegisterFloats(d);
  RegisterMemories(d);
  RegisterCodes(setup);
  SetShiftCountType(d);
}
