// What the name handler records for each index it hands out: one visitor operation per kind
// of named entity, replayed in index order onto a writer of name records (the n-th call made
// by a replay describes index n), and the template descriptions some of them carry.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The arguments of a template instance. Kinds: 0 type (value: type index), 1 template (symbol
// index), 2 plain value (name index of its text), 3 and 4 variable symbols (symbol index),
// 5 named constant (name index within its type), 6 other symbol (symbol index).
struct OgNameHandlerTemplateArgs {
  struct Entry {
    std::uint32_t kind = 0;
    std::uint32_t flag = 0;
    std::uint32_t value = 0;
  };
  std::vector<Entry> entries;
};

// The parameters of a template. Kinds: 0 type (extra 0), 1 template template parameter (extra:
// index of its own parameter list), 2 non-type parameter (extra: type index of its type).
struct OgNameHandlerTemplateParameterList {
  struct Entry {
    std::uint32_t kind = 0;
    std::uint32_t nameIndex = 0;
    std::uint32_t extra = 0;
  };
  std::vector<Entry> entries;
};

struct OgNameHandlerTemplateSignature {
  std::uint32_t nameIndex = 0;
  std::vector<std::uint32_t> typeIndices;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
};

class OgNameHandlerVisitor {
 public:
  // The index of no parent, no signature and no class instance.
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  virtual ~OgNameHandlerVisitor() = default;
  virtual void Name(const std::string& text, std::uint32_t parent) = 0;
  virtual void TypedFunction(std::uint32_t name, std::uint32_t functionType) = 0;
  virtual void Block(std::uint32_t parent, std::uint32_t number) = 0;
  virtual void ClassInstance(std::uint32_t name, std::uint32_t parameterList, const OgNameHandlerTemplateArgs& args) = 0;
  virtual void MemberInstance(std::uint32_t name, std::uint32_t parameterList, std::uint32_t signature,
                              std::uint32_t classInstance, const OgNameHandlerTemplateArgs& args) = 0;
  virtual void FunctionInstance(std::uint32_t name, std::uint32_t parameterList, std::uint32_t signature,
                                const OgNameHandlerTemplateArgs& args) = 0;
  virtual void WrappedName(std::uint32_t name) = 0;
  virtual void Signature(const OgNameHandlerTemplateSignature& signature) = 0;
  virtual void ParameterList(const OgNameHandlerTemplateParameterList& list) = 0;
};
