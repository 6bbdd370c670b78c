// ALIGN, ALIGNRAM, EVEN and ODD in whole sources: the location counter moves on to the next
// multiple of a power of two, or to the next even or odd location. ALIGN, EVEN and ODD fill
// the gap with a fill byte; ALIGNRAM only reserves it. Inline text refuses them with As075.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"

#include <cstdint>

// The bytes from the location to the next multiple of 2 to the exponent (31 at most); a
// negative exponent asks for the next odd location.
int64_t AdPadding(int32_t exponent, int64_t location);

// ALIGN exponent [, fill] and ALIGNRAM exponent. A string operand is As062 and pads nothing.
class AdAlign final : public AdDirective {
public:
  // Null expressions for a string operand.
  AdAlign(const DiSourceRange& range, AeExpression* exponent, AeExpression* fill, bool ram)
      : AdDirective(range), exponent_(exponent), fill_(fill), ram_(ram) {}
  // The arguments: the exponent and, for ALIGN, an optional fill value.
  static ApAction Create(ApAction directive, ApAction arguments);
  int32_t CodeSize() override;
  bool SizeSettled() override;
  void Encode() override;

private:
  // Owned by the pending list.
  AeExpression* exponent_;
  AeExpression* fill_;
  bool ram_;
};

// EVEN [fill] and ODD [fill].
class AdEvenOdd final : public AdDirective {
public:
  AdEvenOdd(const DiSourceRange& range, int32_t direction, AeExpression* fill)
      : AdDirective(range), direction_(direction), fill_(fill) {}
  // The argument: an optional fill value.
  static ApAction Create(ApAction directive, ApAction argument);
  int32_t CodeSize() override { return int32_t(AdPadding(direction_, Address())); }
  void Encode() override;

private:
  // +1 EVEN, -1 ODD.
  int32_t direction_;
  AeExpression* fill_;
};
