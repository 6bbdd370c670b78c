// Declaration scopes of one function for the optimizer: a family of scopes, each knowing its
// enclosing one, with a shared map from each declared data symbol to its scope. The IR builder
// makes the root, records declared symbols, and finally hands the scopes to the function's
// variables; copied code recreates a family below a scope of another.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

class GoScope;
class GoVarTab;
class PaSymbol;

// Scopes order by creation, so that walks over a family never depend on addresses.
struct GoScopeLess {
  bool operator()(const GoScope* a, const GoScope* b) const;
};

using GoScopeFamily = std::set<GoScope*, GoScopeLess>;
// Old scope to new scope; a null scope maps to null.
using GoScopeMap = std::map<const GoScope*, GoScope*, GoScopeLess>;

class GoScope {
public:
  GoScope(const GoScope&) = delete;
  GoScope& operator=(const GoScope&) = delete;
  // Deletes every scope of the family.
  virtual ~GoScope() = default;

  virtual GoScopeFamily::const_iterator Begin() const = 0;
  virtual GoScopeFamily::const_iterator End() const = 0;
  virtual GoScope* NewChild() = 0;
  // Recreates the family of `sourceRoot` below this scope.
  virtual std::unique_ptr<GoScopeMap> CopyTree(const GoScope* sourceRoot) = 0;
  // A data symbol keeps the first scope recorded for it; other symbols are never recorded.
  virtual void AddSymbol(PaSymbol* symbol) = 0;
  virtual GoScope* Root() = 0;
  virtual GoScope* Parent() const = 0;
  // Gives each automatic or marked variable of the table its symbol's scope (null when
  // none was recorded), then forgets the symbols.
  virtual void AssignToVariables(GoVarTab& variables) = 0;

  // A new family.
  static std::unique_ptr<GoScope> NewRoot();

  uint64_t CreationNumber() const { return creation_; }

protected:
  GoScope() : creation_(++created_) {}

private:
  uint64_t creation_;
  static inline uint64_t created_ = 0;
};
