// A range limit on an expression node: checked on the folded constant (As025 once when it
// fails), or handed to the object writer when the value is only known at link time.
#pragma once

#include "compiler_core/assembler/AeExpression.h"

#include <cstdint>
#include <string>

class ByteVector;

class AeLimit {
public:
  enum Kind : int32_t { kNone = 0, kLower = 1, kUpper = 2, kRange = 3 };

  AeLimit(int32_t kind, const AeExpression& lower, const AeExpression& upper, std::string message,
          const DiSourceRange& range);

  // True when the value lies within the limit; a failure is reported once when asked.
  bool Check(int64_t value, bool report);
  // Writes the limit after the limited value for the linker to check.
  void Emit(const AeExpression& expression, ByteVector& buffer);
  // "Allowed range is ..., value is ...", after the quoted message text when there is one.
  std::string Text(int64_t value) const;

  int32_t Kind() const { return kind_; }
  const AeExpression& Lower() const { return lower_; }
  const AeExpression& Upper() const { return upper_; }
  bool Checked() const { return checked_; }
  bool Reported() const { return reported_; }

private:
  int32_t kind_;
  AeExpression lower_;
  AeExpression upper_;
  std::string message_;
  bool checked_ = false;
  bool reported_ = false;
  DiSourceRange range_;
};
