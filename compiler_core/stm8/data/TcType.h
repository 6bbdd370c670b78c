// The STM8 basic target types, numbered 1 to 20: name, size and class of each, and the
// target scalar type that folds its constants. The numbers are shared by the STM8 setup,
// the front end's type description and the back end.
#pragma once

#include <cstdint>

class SsAbstractType;

class TcType {
public:
  using Number = uint16_t;

  enum : Number {
#define TC_TYPE(number, enumerator, name, size, index, flags) k##enumerator = number,
#include "compiler_core/stm8/data/TcTypes.def"
#undef TC_TYPE
    kNone = 0xFFFF,  // "no type", where a type does not apply
  };

  struct Entry {
    const char* name = nullptr;
    int32_t size = 0;
    uint32_t indexType = kNone;
    bool isSigned = false;
    bool isBool = false;
    bool isFloat = false;
    bool isPointer = false;
    bool isAggregate = false;
    bool isVoid = false;
    bool isInteger = false;
  };

  // Every operation but IsValidNumber and OrNone stops the run for a number outside 1-20.
  static const Entry& Info(Number t);
  static const char* Name(Number t) { return Info(t).name; }
  static int32_t Size(Number t) { return Info(t).size; }
  static int32_t BitSize(Number t) { return Info(t).size * 8; }
  static int32_t SizeInBits(Number t) { return BitSize(t); }
  static Number IndexType(Number t) { return Number(Info(t).indexType); }
  static bool IsInteger(Number t) { return Info(t).isInteger; }
  static bool IsBool(Number t) { return Info(t).isBool; }
  static bool IsSigned(Number t) { return Info(t).isSigned; }
  static bool IsFloat(Number t) { return Info(t).isFloat; }
  static bool IsPointer(Number t) { return Info(t).isPointer; }
  static bool IsAggregate(Number t) { return Info(t).isAggregate; }
  static bool IsVoid(Number t) { return Info(t).isVoid; }
  static bool IsScalar(Number t);
  static bool IsValidNumber(Number t) { return t >= kChar && t <= kArray; }
  static Number OrNone(Number t) { return IsValidNumber(t) ? t : Number(kNone); }
  // The type handler's scalar type; null for void, union, struct, function and array.
  static const SsAbstractType* ToSsType(Number t);
};
