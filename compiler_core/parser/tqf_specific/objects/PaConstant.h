// A constant of the front end as the object writers and debug records key and print it: the
// symbols an address or member pointer constant names, an integer's value, a data member
// pointer's member, and a fixed order so that constants can be map keys. The handle owns
// nothing.
#pragma once

#include <cstdint>

struct constant_entry;
class PaStructureType;
class PaSymbol;
class PaType;
class SsValue;

class PaConstant {
public:
  explicit PaConstant(constant_entry* constant) : constant_(constant) {}

  PaType* Type() const;
  // The variable or routine whose address the constant is, through a pointer; null otherwise.
  PaSymbol* AddressedSymbol() const;
  // The same through a reference.
  PaSymbol* ReferencedSymbol() const;
  // The routine of a pointer to a member function; null otherwise.
  PaSymbol* MemberFunction() const;
  bool IsInteger() const;
  SsValue IntegerValue() const;
  // The integer's value as one of `type` (an enumerator's as one of its enum).
  SsValue IntegerValueAs(PaType& type) const;
  bool IsDataMemberPointer() const;
  const char* DataMemberName() const;
  // Null when the data member belongs to no class.
  PaStructureType* DataMemberClass() const;

  static bool Less(const PaConstant& a, const PaConstant& b);
  static bool Equal(const PaConstant& a, const PaConstant& b) { return !Less(a, b) && !Less(b, a); }

private:
  // The addressed entity's symbol when the constant is an address whose type is a reference
  // (or not); null for any other constant.
  PaSymbol* AddressSymbol(bool reference) const;

  constant_entry* constant_;
};
