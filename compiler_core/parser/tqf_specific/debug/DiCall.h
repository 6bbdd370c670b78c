// Call records: one possible callee of a call site with the function pointers passed to it.
// Lists of them hang on call nodes and print in the compiler's dumps. Records and their
// argument records live in pools that only grow until the process ends.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

class PaSymbol;

// An assembler label a call may reach; it knows its own name.
class DiCallLabel {
public:
  virtual ~DiCallLabel() = default;
  virtual std::string Name() const = 0;
};

// A function symbol or a parameter's value passed as one argument of the call.
struct DiCallArgument {
  uint32_t argumentIndex;
  PaSymbol* symbol;
  uint32_t parameterIndex;  // used when no symbol is given
  DiCallArgument* next;
};

class DiCall {
public:
  enum Kind : int32_t { to_function = 0, to_label, unknown, through_parameter, virtual_call };

  // Each puts a new record in front of `next` and answers it.
  static DiCall* NewToFunction(PaSymbol* function, DiCall* next);
  static DiCall* NewToLabel(const DiCallLabel* label, DiCall* next);
  static DiCall* NewUnknown(DiCall* next);
  static DiCall* NewThroughParameter(uint32_t parameterIndex, DiCall* next);
  static DiCall* NewVirtual(DiCall* next);

  // Each puts the argument in front of the record's list.
  void AddArgument(uint32_t argumentIndex, PaSymbol* function);
  void AddParameterArgument(uint32_t argumentIndex, uint32_t parameterIndex);

  int32_t Kind() const { return kind_; }
  bool HasKnownTarget() const { return kind_ == to_function || kind_ == to_label; }
  bool IsVirtual() const { return kind_ == virtual_call; }
  PaSymbol* TargetSymbol() const { return kind_ == to_function ? symbol_ : nullptr; }
  const DiCallLabel* TargetLabel() const { return kind_ == to_label ? label_ : nullptr; }
  // The parameter index of a call through a parameter; -1 for other kinds.
  int64_t ParameterIndex() const { return kind_ == through_parameter ? int64_t{parameterIndex_} : -1; }
  const DiCallArgument* Arguments() const { return arguments_; }
  DiCall* Next() const { return next_; }

  // "(Calls: " the records with their arguments ")"; lists print newest first.
  static void PrintList(std::ostream& stream, const DiCall* list);

  DiCall(int32_t kind, DiCall* next) : kind_(kind), next_(next) {}

private:
  int32_t kind_;
  PaSymbol* symbol_ = nullptr;
  const DiCallLabel* label_ = nullptr;
  uint32_t parameterIndex_ = 0;
  DiCallArgument* arguments_ = nullptr;
  DiCall* next_;
};
