// Intrinsic functions: a descriptor per intrinsic (number, name, return and parameter types)
// shared by the handler and its users, the comparison of a declaration with a descriptor,
// and the handler that keeps the target's descriptors by name.
#pragma once

#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class IntrinsicDescriptor : public GeRcObjectShare {
public:
  // Parameter kinds 0 and 1 must match exactly; kAnyKind matches every kind.
  static constexpr int32_t kAnyKind = 2;

  // A descriptor without a number is one made from a declaration in the program.
  IntrinsicDescriptor(std::optional<int32_t> number, std::string name, TcType::Number returnType, int32_t secondWord)
      : number_(number), name_(std::move(name)), returnType_(returnType), secondWord_(secondWord) {}

  void AddParameter(TcType::Number type, int32_t kind) { parameters_.push_back({type, kind}); }

  const std::optional<int32_t>& Number() const { return number_; }
  const std::string& Name() const { return name_; }
  TcType::Number ReturnType() const { return returnType_; }
  int32_t SecondWord() const { return secondWord_; }
  size_t ParameterCount() const { return parameters_.size(); }
  TcType::Number ParameterType(size_t i) const { return parameters_.at(i).type; }
  int32_t ParameterKind(size_t i) const { return parameters_.at(i).kind; }

private:
  struct Parameter {
    TcType::Number type;
    int32_t kind;
  };

  std::optional<int32_t> number_;
  std::string name_;
  TcType::Number returnType_;
  int32_t secondWord_;
  std::vector<Parameter> parameters_;
};

// Numbers are compared only when both descriptors carry one.
bool IntrinsicDescriptorMatch(const IntrinsicDescriptor& a, const IntrinsicDescriptor& b);

class TtIntrinsicHandler {
public:
  TtIntrinsicHandler() = default;
  TtIntrinsicHandler(const TtIntrinsicHandler&) = delete;
  TtIntrinsicHandler& operator=(const TtIntrinsicHandler&) = delete;
  virtual ~TtIntrinsicHandler() = default;

  // Keeps a reference under the descriptor's name.
  void Register(const GeRcPtr<IntrinsicDescriptor>& descriptor) { byName_[descriptor->Name()] = descriptor; }
  // The descriptor registered under the name, or null.
  const IntrinsicDescriptor* Find(const std::string& name) const;

private:
  std::map<std::string, GeRcPtr<IntrinsicDescriptor>> byName_;
};
