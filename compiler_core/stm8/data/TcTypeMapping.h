// Translations into STM8 basic types: of the front end's basic type kinds and of its memory
// attribute numbers 1 to 8. None of them fails: outside their tables they answer
// TcType::kNone, null or the empty text.
#pragma once

#include "compiler_core/stm8/data/TcType.h"

TcType::Number BasicKindToTcType(uint16_t kind);
const char* BasicKindName(uint16_t kind);
// The unsigned partner of a signed integer type.
TcType::Number UnsignedTcType(TcType::Number t);
// The scalar type of the kind's basic type, or null.
const SsAbstractType* BasicKindSsType(uint16_t kind);

const char* MemoryAttributeName(uint16_t attribute);
uint16_t CanonicalMemoryAttribute(uint16_t attribute);
bool IsMemoryAttribute(uint16_t canonical);
TcType::Number MemoryAttributePointerTcType(uint16_t canonical);
// In bytes; 0 for an invalid attribute.
int32_t MemoryAttributePointerSize(uint16_t attribute);
// The name of the integer that indexes pointers of the attribute; empty where there is none.
const char* MemoryAttributeIndexTypeName(uint16_t attribute);
// The scalar type of the attribute's pointers, or null.
const SsAbstractType* MemoryAttributeSsType(uint16_t attribute);
