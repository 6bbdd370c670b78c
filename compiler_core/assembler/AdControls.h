// Conditional assembly (IF, ELSEIF, ELSE, ENDIF), the controls that change how the rest of
// a whole source is read (CASEON, CASEOFF, RADIX) and those that change how it is listed. A stack of open conditionals decides which
// lines are assembled; the lines of a branch that is not are skipped by the scanner, which
// stops at the next conditional directive so that its maker can decide again.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"

#include <cstdint>
#include <vector>

struct AcConditionalEntry {
  // This branch's test.
  bool condition = true;
  // The enclosing level assembles and this branch's test holds.
  bool enclosingActive = true;
  // The branches of this conditional whose test held, this one included.
  int32_t taken = 1;
  int32_t elses = 0;
  DiSourceRange position;
};

// The open conditionals of a whole source; its empty top reads as an assembled branch.
class AcConditionalStack {
public:
  bool Empty() const { return entries_.empty(); }
  AcConditionalEntry Top() const { return entries_.empty() ? AcConditionalEntry() : entries_.back(); }
  // Only the first branch whose test holds is assembled, and only inside an assembled level.
  bool Assembling() const {
    const AcConditionalEntry top = Top();
    return top.enclosingActive && top.taken == 1;
  }
  // A branch with the test: one more taken than the previous branch of its conditional when
  // the test holds.
  void PushBranch(bool condition, const AcConditionalEntry& previous, const DiSourceRange& at);
  // ELSE: the branch is taken unless an earlier one was.
  void PushElse(const AcConditionalEntry& previous, const DiSourceRange& at);
  AcConditionalEntry Pop();
  // Puts the scanner into skipping while the lines are not assembled or an expansion is being
  // left after EXITM; answers whether they are assembled.
  bool UpdateSkipping() const;

private:
  std::vector<AcConditionalEntry> entries_;
};

// The item of a conditional directive; it makes no code. List mode: 0, or for ELSE and ENDIF
// in an assembled stretch 1 when the lines after it are assembled, 2 when not.
class AdConditional final : public AdDirective {
public:
  AdConditional(const DiSourceRange& range, int32_t code, bool assemblingAfter, int32_t listMode)
      : AdDirective(range), code_(code), assemblingAfter_(assemblingAfter), listMode_(listMode) {}
  // IF and ELSEIF: the test must be an absolute value known where it stands; one that is not
  // is reported and counts as false. ELSEIF outside a conditional is As017 and changes nothing.
  static ApAction Create(ApAction directive, ApAction test);
  // ELSE (As017 outside a conditional or after another ELSE) and ENDIF (As018 outside one).
  static ApAction CreateEnd(ApAction directive);
  bool HasCode() const override { return false; }
  bool AlwaysListed() const override { return true; }
  // The lines after it are listed unless LSTCND leaves out the branches not assembled.
  void AfterListed(AcListOptions& options) const override;
  int32_t Code() const { return code_; }
  bool AssemblingAfter() const { return assemblingAfter_; }
  int32_t ListMode() const { return listMode_; }

private:
  int32_t code_;
  bool assemblingAfter_;
  int32_t listMode_;
};

// CASEON and CASEOFF: names read after it are told apart by case, or not.
class AdCase final : public AdDirective {
public:
  AdCase(const DiSourceRange& range, bool caseSensitive) : AdDirective(range), caseSensitive_(caseSensitive) {}
  static ApAction Create(ApAction directive);
  bool HasCode() const override { return false; }
  bool CaseSensitive() const { return caseSensitive_; }

private:
  bool caseSensitive_;
};

// RADIX: the base of numbers read after it without a base of their own; 10 when the value is
// not an absolute value known where it stands.
class AdRadix final : public AdDirective {
public:
  AdRadix(const DiSourceRange& range, int32_t radix) : AdDirective(range), radix_(radix) {}
  static ApAction Create(ApAction directive, ApAction value);
  bool HasCode() const override { return false; }
  int32_t Radix() const { return radix_; }

private:
  int32_t radix_;
};

// LSTCND, LSTCOD, LSTEXP, LSTMAC, LSTOUT, LSTPAG, LSTREP and LSTXRF with "+" or "-", PAGE,
// PAGSIZ and COL: its own line is listed, and the lines after it as the control says. The
// value is 1 for "+", 0 for "-", the operand of PAGSIZ and COL (-1 when it is not known where
// it stands), 0 for PAGE.
class AdList final : public AcAsmListItem {
public:
  AdList(const DiSourceRange& range, int32_t code, int32_t value) : AcAsmListItem(range), code_(code), value_(value) {}
  // The argument is the "+" or "-" token, the operand of PAGSIZ and COL, or empty for PAGE.
  static ApAction Create(ApAction directive, ApAction argument);
  bool AlwaysListed() const override { return true; }
  void AfterListed(AcListOptions& options) const override;
  int32_t Code() const { return code_; }
  int32_t ListValue() const { return value_; }

private:
  int32_t code_;
  int32_t value_;
};
