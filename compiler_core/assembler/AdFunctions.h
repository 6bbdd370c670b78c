// The functions a whole source describes for the call graph and the stack-usage analysis:
// FUNCTION marks a label as a function with its attribute value, ARGFRAME and LOCFRAME give
// the frames of the function (or of the call) named last, FUNCALL records a call. The makers
// check the operands and keep the frames in the symbols; at the end of the module the items
// hand functions and calls to the output. Inline text refuses all of them with As075.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"
#include "compiler_core/assembler/SymbolRecord.h"

#include <cstdint>
#include <memory>
#include <string>

// FUNCTION symbol, attributes.
class AdFunction final : public AdDirective {
public:
  AdFunction(const DiSourceRange& range, SymbolRecord* function) : AdDirective(range), function_(function) {}
  static ApAction Create(ApAction directive, ApAction symbol, ApAction attributes);
  bool HasCode() const override { return false; }
  void ModuleEnd(AsObjectOutput& output) override;

private:
  // Owned by the symbol table.
  SymbolRecord* function_;
};

// ARGFRAME segment, size, kind and LOCFRAME segment, size, kind: a stack or static frame of
// the current function or call.
class AdFrame final : public AdDirective {
public:
  AdFrame(const DiSourceRange& range, bool argument) : AdDirective(range), argument_(argument) {}
  static ApAction Create(ApAction directive, ApAction segment, ApAction size, ApAction kind);
  bool HasCode() const override { return false; }
  bool SupportedInElf() const override { return false; }
  std::string Designator() const override { return argument_ ? "ARGFRAME" : "LOCFRAME"; }

private:
  bool argument_;
};

// FUNCALL caller [, callee]: the caller calls the callee, or through a pointer; the frame
// lines that follow describe the frames of this call.
class AdFuncall final : public AdDirective {
public:
  AdFuncall(const DiSourceRange& range, SymbolRecord* caller, SymbolRecord* callee, bool hasCallee,
            std::unique_ptr<SymbolRecord> call)
      : AdDirective(range), caller_(caller), callee_(callee), hasCallee_(hasCallee), call_(std::move(call)) {}
  // The symbols list holds the caller and, optionally, the callee.
  // The frame lines after it no longer describe its call.
  ~AdFuncall() override;
  static ApAction Create(ApAction directive, ApAction symbols);
  bool HasCode() const override { return false; }
  bool SupportedInElf() const override { return false; }
  std::string Designator() const override { return "FUNCALL"; }
  void ModuleEnd(AsObjectOutput& output) override;

private:
  // Owned by the symbol table; null when not found.
  SymbolRecord* caller_;
  SymbolRecord* callee_;
  bool hasCallee_;
  // The frames of this call.
  std::unique_ptr<SymbolRecord> call_;
};
