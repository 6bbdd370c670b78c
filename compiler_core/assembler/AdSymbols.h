// The linkage of a whole source's symbols: EXTERN, EXTWEAK and IMPORT name symbols other
// modules define, PUBLIC, PUBWEAK and EXPORT offer this module's symbols to them, and SYMBOL,
// BLOCK and OVERLOAD declare names for other tools. The makers work on the symbol table while
// the source is read; the items take no room. Inline text refuses all of them with As075.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"

#include <cstdint>
#include <string>
#include <vector>

struct SymbolRecord;

// EXTERN and IMPORT (kind 0), EXTWEAK (kind 1): each symbol, optionally followed by ":" and a
// type name, becomes extern unless it is public (As012), a SET symbol (As019) or defined
// (As007).
class AdExtern final : public AdDirective {
public:
  AdExtern(const DiSourceRange& range, int32_t kind) : AdDirective(range), kind_(kind) {}
  static ApAction Create(ApAction directive, ApAction symbols, int32_t kind);
  bool HasCode() const override { return false; }
  int32_t Kind() const { return kind_; }

private:
  int32_t kind_;
};

// PUBLIC and EXPORT (kind 0), PUBWEAK (kind 1): each symbol becomes public unless it is extern
// (As012) or a SET symbol (As019). In KOBIN a weak public marks the segment of its definition,
// and at the end of the module the plain public labels of such a segment are reported as made
// tentative (As070).
class AdPublic final : public AdDirective {
public:
  AdPublic(const DiSourceRange& range, int32_t kind) : AdDirective(range), kind_(kind) {}
  static ApAction Create(ApAction directive, ApAction symbols, int32_t kind);
  bool HasCode() const override { return false; }
  void ModuleEndChecks() override;
  int32_t Kind() const { return kind_; }
  const std::vector<SymbolRecord*>& Symbols() const { return symbols_; }

private:
  int32_t kind_;
  // Owned by the symbol table.
  std::vector<SymbolRecord*> symbols_;
};

// label SYMBOL string [, symbol], label BLOCK symbol, expression and label OVERLOAD symbol,
// expression: the names are declared and nothing more is done with the operands. ELF cannot
// carry them (As078).
class AdNameDeclaration : public AdDirective {
public:
  using AdDirective::AdDirective;
  // The directive's operands: SYMBOL a string and an optional symbol, the others a symbol and
  // an expression.
  static ApAction Create(ApAction label, ApAction directive, ApAction operands);
  bool HasCode() const override { return false; }
  bool SupportedInElf() const override { return false; }
};

class AdSymbol final : public AdNameDeclaration {
public:
  using AdNameDeclaration::AdNameDeclaration;
  std::string Designator() const override { return "SYMBOL"; }
};

class AdBlock final : public AdNameDeclaration {
public:
  using AdNameDeclaration::AdNameDeclaration;
  std::string Designator() const override { return "BLOCK"; }
};

class AdOverload final : public AdNameDeclaration {
public:
  using AdNameDeclaration::AdNameDeclaration;
  std::string Designator() const override { return "OVERLOAD"; }
};
