// The one implementation of the declaration scopes: shared family set and symbol map, the
// family deleted as a whole, tree copies and the hand-over to variables.
#include "compiler_core/optimizer/scopes/GoScope.h"

#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <vector>

namespace {

// Each scope of a family holds a share of this, while the family set holds plain pointers.
// Deleting one scope deletes them all, so whoever holds the root from NewRoot owns the pointers
// that NewChild returns, and these must not be deleted separately.
struct GoScopeShared {
  GoScopeFamily family;
  // Only looked up; the hand-over walks the variable table instead.
  std::map<const PaSymbol*, GoScope*> symbols;
};

class GoScopeImpl final : public GoScope {
public:
  GoScopeImpl(GoScope* parent, std::shared_ptr<GoScopeShared> shared) : parent_(parent), shared_(std::move(shared)) {
    shared_->family.insert(this);
  }

  ~GoScopeImpl() override {
    // The share is gone when another scope's destructor is already deleting the family.
    if (!shared_) return;
    // The others must not delete the family again.
    std::shared_ptr<GoScopeShared> shared = std::move(shared_);
    // The set is copied and emptied first because its ordering reads the scopes' creation numbers,
    // which must not happen once they are deleted.
    std::vector<GoScope*> others(shared->family.begin(), shared->family.end());
    shared->family.clear();
    for (GoScope* scope : others) {
      if (scope == this) continue;
      static_cast<GoScopeImpl*>(scope)->shared_.reset();
      delete scope;
    }
  }

  GoScopeFamily::const_iterator Begin() const override { return shared_->family.begin(); }
  GoScopeFamily::const_iterator End() const override { return shared_->family.end(); }

  GoScope* NewChild() override { return new GoScopeImpl(this, shared_); }

  std::unique_ptr<GoScopeMap> CopyTree(const GoScope* sourceRoot) override {
    auto map = std::make_unique<GoScopeMap>();
    // The source scopes are gathered before any NewChild call. If the source belongs to this
    // scope's own family, each copy joins the set being walked, and the walk would go on to copy
    // the copies.
    std::vector<const GoScope*> pending;
    for (auto it = sourceRoot->Begin(); it != sourceRoot->End(); ++it)
      if (*it != sourceRoot) pending.push_back(*it);
    (*map)[sourceRoot] = NewChild();
    // A scope whose parent is never mapped (the source was not a family root) is left out.
    for (bool progress = true; progress && !pending.empty();) {
      progress = false;
      std::vector<const GoScope*> waiting;
      for (const GoScope* scope : pending) {
        // Null is mapped only after this loop. Were it there earlier, a family root met here would
        // find a null parent copy and call NewChild on it. With source 2 in the chain 1, 2, 3,
        // scope 3 is copied, scope 1 waits, and the next pass makes no progress and ends the loop.
        auto parent = map->find(scope->Parent());
        if (parent == map->end()) {
          waiting.push_back(scope);
          continue;
        }
        (*map)[scope] = parent->second->NewChild();
        progress = true;
      }
      pending.swap(waiting);
    }
    (*map)[nullptr] = nullptr;
    return map;
  }

  void AddSymbol(PaSymbol* symbol) override {
    if (!symbol->AsDataSymbol()) return;
    shared_->symbols.emplace(symbol, this);
  }

  GoScope* Root() override {
    GoScope* scope = this;
    while (scope->Parent()) scope = scope->Parent();
    return scope;
  }

  GoScope* Parent() const override { return parent_; }

  // Meant to run once, after the last AddSymbol: a second call finds the map empty and sets the
  // scope of each automatic or marked variable to null. Variables that fail the test below keep
  // the scope they had.
  void AssignToVariables(GoVarTab& variables) override {
    for (GoVar::Common* variable : variables.ByCreation()) {
      PaSymbol* symbol = variable->Symbol();
      if (!symbol || !TakesScope(*symbol)) continue;
      auto found = shared_->symbols.find(symbol);
      variable->SetScope(found == shared_->symbols.end() ? nullptr : found->second);
    }
    shared_->symbols.clear();
  }

private:
  static bool TakesScope(PaSymbol& symbol) {
    const PaDataSymbol* data = symbol.AsDataSymbol();
    if (data && data->IsAutomatic()) return true;
    const PaVariableSymbol* variable = symbol.AsVariableSymbol();
    return variable && variable->HasVariableMark();
  }

  GoScope* parent_;
  std::shared_ptr<GoScopeShared> shared_;
};

}  // namespace

// Null sorts before each scope and is not less than itself, which lets it serve as a map key.
bool GoScopeLess::operator()(const GoScope* a, const GoScope* b) const {
  if (!a || !b) return a == nullptr && b != nullptr;
  return a->CreationNumber() < b->CreationNumber();
}

std::unique_ptr<GoScope> GoScope::NewRoot() {
  return std::make_unique<GoScopeImpl>(nullptr, std::make_shared<GoScopeShared>());
}
