// A small compilation for reading and writing IR text outside the compiler: the front end's
// type system at STM8 sizes with one near memory (5, 2-byte pointers), the integer and
// pointer types registered with target arithmetic, one routine and its maker, and the type
// names of the text form: "void", "uchar", "schar", "int", "uint", "long", and "T*" for a near
// pointer; and the functions a text may name.
#pragma once

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoMaker.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class GoIrUniverse {
public:
  // One per process: the front end's type system is process-wide.
  GoIrUniverse();
  ~GoIrUniverse();
  GoIrUniverse(const GoIrUniverse&) = delete;
  GoIrUniverse& operator=(const GoIrUniverse&) = delete;

  // Null for a name the text form does not know.
  PaType* TypeNamed(const std::string& name) const;
  // Empty for a type the text form cannot name.
  std::string NameOf(const PaType* type) const;

  // The function a "(funcaddr T name)" of the text form names; null for an unknown name.
  void NameFunction(const std::string& name, PaSymbol* symbol) { functions_[name] = symbol; }
  PaSymbol* FunctionNamed(const std::string& name) const {
    auto found = functions_.find(name);
    return found == functions_.end() ? nullptr : found->second;
  }

  // Serials the text reader made only to reach a higher one: no text has named them yet, so
  // the first text that does gives them its type. Looked up only.
  std::set<uint32_t>& UnnamedSerials() { return unnamed_; }

  GoFunctionImpl& Function() { return function_; }
  GoMakerBase& Maker() { return maker_; }

private:
  struct Setup;
  std::unique_ptr<Setup> setup_;
  GoFunctionImpl function_{nullptr};
  GoMakerBase maker_{&function_};
  std::map<std::string, PaSymbol*> functions_;
  std::set<uint32_t> unnamed_;
};
