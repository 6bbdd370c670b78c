// Intrinsic functions: a description per intrinsic (number, name, result and parameter types,
// a class word) shared by the handler and its users, the matching of two descriptions, and the
// handler that keeps the target's descriptions by name and recognises a declared function as
// one of them by its name and prototype.
#pragma once

#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

#include <map>
#include <string>
#include <vector>

class PaSymbol;

class IntrinsicDescriptor : public GeRcObjectShare {
public:
  // Parameter markers 0 and 1 must match exactly; kAnyMarker matches every marker.
  static constexpr int32_t kAnyMarker = 2;

  IntrinsicDescriptor(int32_t number, std::string name, TcType::Number resultType, int32_t classWord)
      : number_(number), name_(std::move(name)), resultType_(resultType), classWord_(classWord) {}

  IntrinsicDescriptor& AddParameter(TcType::Number type, int32_t marker) {
    parameters_.push_back({type, marker});
    return *this;
  }

  int32_t Number() const { return number_; }
  const std::string& Name() const { return name_; }
  TcType::Number ResultType() const { return resultType_; }
  int32_t ClassWord() const { return classWord_; }
  size_t ParameterCount() const { return parameters_.size(); }
  TcType::Number ParameterType(size_t i) const { return parameters_.at(i).type; }
  int32_t ParameterMarker(size_t i) const { return parameters_.at(i).marker; }
  // Only a registered description is an intrinsic; one made from a declaration never is.
  bool Registered() const { return registered_; }

private:
  friend class TtIntrinsicHandler;

  struct Parameter {
    TcType::Number type;
    int32_t marker;
  };

  int32_t number_;
  std::string name_;
  TcType::Number resultType_;
  int32_t classWord_;
  std::vector<Parameter> parameters_;
  bool registered_ = false;
};

using IntrinsicHandle = GeRcPtr<IntrinsicDescriptor>;

// Numbers are compared only when both descriptions are registered.
bool IntrinsicDescriptorMatch(const IntrinsicDescriptor& a, const IntrinsicDescriptor& b);

class TtIntrinsicHandler {
public:
  TtIntrinsicHandler() = default;
  TtIntrinsicHandler(const TtIntrinsicHandler&) = delete;
  TtIntrinsicHandler& operator=(const TtIntrinsicHandler&) = delete;
  virtual ~TtIntrinsicHandler() = default;
  // Whether a declaration whose name is registered but whose prototype matches none of the
  // descriptions is refused outright (an empty handle) rather than taken as a function.
  virtual bool RejectUnmatched(PaSymbol* /*declaration*/) const { return false; }
  virtual int32_t ClassOf(PaSymbol* /*declaration*/) const { return 0; }

  static IntrinsicHandle Describe(int32_t number, std::string name, TcType::Number resultType, int32_t classWord) {
    return IntrinsicHandle(new IntrinsicDescriptor(number, std::move(name), resultType, classWord));
  }
  void Register(const IntrinsicHandle& description);

  // The description of a function declaration: the registered intrinsic it matches, else the
  // unregistered description of the declaration itself (or an empty handle when unmatched
  // declarations are refused). A declaration without a prototype never matches.
  IntrinsicHandle Find(PaSymbol* declaration) const;
  // The first registered description of the number in name order; an empty handle for none.
  IntrinsicHandle FindByNumber(int32_t number) const;
  // The number of the intrinsic the declaration is, when it is one.
  bool IntrinsicNumberOf(PaSymbol* declaration, int32_t* number) const;
  // Whether the parameter of the registered intrinsic of that number is marked 1.
  bool IntrinsicParameterMarked(int32_t number, size_t parameter) const;

private:
  // The first registered description of the name that matches `built`.
  IntrinsicHandle Match(const IntrinsicDescriptor& built) const;

  std::multimap<std::string, IntrinsicHandle> byName_;
};
