// Call records and their argument records, kept in process-wide pools, and their dump.
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"

#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <deque>
#include <ostream>

namespace {

// Deques never move what they hold, so records can point at each other.
std::deque<DiCall>& CallPool() {
  static std::deque<DiCall> pool;
  return pool;
}

std::deque<DiCallArgument>& ArgumentPool() {
  static std::deque<DiCallArgument> pool;
  return pool;
}

DiCall* NewRecord(int32_t kind, DiCall* next) { return &CallPool().emplace_back(kind, next); }

}  // namespace

DiCall* DiCall::NewToFunction(PaSymbol* function, DiCall* next) {
  DiCall* call = NewRecord(to_function, next);
  call->symbol_ = function;
  return call;
}

DiCall* DiCall::NewToLabel(const DiCallLabel* label, DiCall* next) {
  DiCall* call = NewRecord(to_label, next);
  call->label_ = label;
  return call;
}

DiCall* DiCall::NewUnknown(DiCall* next) { return NewRecord(unknown, next); }

DiCall* DiCall::NewThroughParameter(uint32_t parameterIndex, DiCall* next) {
  DiCall* call = NewRecord(through_parameter, next);
  call->parameterIndex_ = parameterIndex;
  return call;
}

DiCall* DiCall::NewVirtual(DiCall* next) { return NewRecord(virtual_call, next); }

void DiCall::AddArgument(uint32_t argumentIndex, PaSymbol* function) {
  arguments_ = &ArgumentPool().emplace_back(DiCallArgument{argumentIndex, function, 0, arguments_});
}

void DiCall::AddParameterArgument(uint32_t argumentIndex, uint32_t parameterIndex) {
  arguments_ = &ArgumentPool().emplace_back(DiCallArgument{argumentIndex, nullptr, parameterIndex, arguments_});
}

void DiCall::PrintList(std::ostream& stream, const DiCall* list) {
  stream << "(Calls: ";
  for (const DiCall* call = list; call; call = call->next_) {
    if (call != list) stream << ", ";
    switch (call->kind_) {
    case to_function: stream << call->symbol_->UniqueName(); break;
    case to_label: stream << call->label_->Name(); break;
    case unknown: stream << "<unknown>"; break;
    case through_parameter: stream << "<param " << call->parameterIndex_ << '>'; break;
    default: stream << "<virtual>"; break;
    }
    if (!call->arguments_) continue;
    stream << " [Args: ";
    for (const DiCallArgument* argument = call->arguments_; argument; argument = argument->next) {
      if (argument != call->arguments_) stream << ", ";
      stream << argument->argumentIndex << '-';
      if (argument->symbol)
        stream << argument->symbol->UniqueName();
      else
        stream << argument->parameterIndex;
    }
    stream << ']';
  }
  stream << ')';
}
