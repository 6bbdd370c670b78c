// The records a debug type numbering queues for the object writer: one visitor operation per
// kind of type record, each given the record's number first, and the holders that keep one
// deferred call with its arguments until the writer replays the queue.
#pragma once

#include <tuple>

class PaArrayType;
class PaEnumType;
class PaFixedPointType;
class PaFunctionType;
class PaStructureType;
class PaType;
class PaTypedefSymbol;

class OgTypeHandlerVisitor {
public:
  virtual ~OgTypeHandlerVisitor() = default;
  virtual void Enumeration(unsigned long number, const PaEnumType* type, unsigned long integerCode) = 0;
  virtual void Typedef(unsigned long number, const PaTypedefSymbol* symbol, unsigned long namedNumber) = 0;
  // The context is the type in whose typedef the pointer to member was reached (0 outside one).
  virtual void PtrToMember(unsigned long number, unsigned long memberNumber, unsigned long classNumber,
                           unsigned long contextNumber) = 0;
  virtual void Qualified(unsigned long number, const PaType* type, unsigned long unqualifiedNumber,
                         const PaType* unqualified) = 0;
  virtual void Pointer(unsigned long number, unsigned long pointeeNumber) = 0;
  virtual void Reference(unsigned long number, unsigned long referencedNumber) = 0;
  virtual void Array(unsigned long number, const PaArrayType* type, unsigned long elementNumber) = 0;
  virtual void Structure(unsigned long number, const PaStructureType* type) = 0;
  virtual void FixedPoint(unsigned long number, const PaFixedPointType* type) = 0;
  virtual void BitField(unsigned long number, unsigned short width, unsigned short position,
                        unsigned long declaredNumber) = 0;
  virtual void Function(unsigned long number, const PaFunctionType* type) = 0;
};

template <class Visitor>
class OgHolderInterface {
public:
  virtual ~OgHolderInterface() = default;
  virtual void Call(Visitor& visitor) const = 0;
};

// One deferred call of a visitor operation with the values it was given.
template <class Visitor, class... Args>
class OgHolder final : public OgHolderInterface<Visitor> {
public:
  using Operation = void (Visitor::*)(Args...);
  OgHolder(Operation operation, Args... args) : operation_(operation), args_(args...) {}
  void Call(Visitor& visitor) const override {
    std::apply([&](const Args&... args) { (visitor.*operation_)(args...); }, args_);
  }

private:
  Operation operation_;
  std::tuple<Args...> args_;
};

template <class Visitor, class A, class B>
using OgHolder2 = OgHolder<Visitor, A, B>;
template <class Visitor, class A, class B, class C>
using OgHolder3 = OgHolder<Visitor, A, B, C>;
template <class Visitor, class A, class B, class C, class D>
using OgHolder4 = OgHolder<Visitor, A, B, C, D>;
