/*
 * Keeps the webs by key and joins them into groups through their `next` pointers. At makes a web
 * on first request and records its key, Root finds a group's representative, and Absorb moves one
 * root's stores, uses and links into another. Absorbed webs stay in the map, so old keys still
 * lead to their group.
 */
#include "compiler_core/optimizer/promotion/GoPromotionWeb.h"

#include "compiler_core/optimizer/ir/GoCvm.h"
#include "compiler_core/optimizer/ir/GoVar.h"

namespace {

// Process-wide: webs of every function are numbered apart.
uint32_t nextSerial = 0;

}  // namespace

GoWebKey GoPromotionWebMap::KeyOf(const GoVar& variable, const GoCvm* definition) {
  // Adding one keeps a definition with creation number 0 apart from no definition: number 41 of
  // variable 7 gives {7, 42}, none gives {7, 0}.
  return {variable.Number(), definition ? definition->CreationNumber() + 1 : 0};
}

GoPromotionWeb& GoPromotionWebMap::At(const GoWebKey& key, GoVar& variable, bool* made) {
  auto [found, added] = webs_.try_emplace(key);
  if (added) {
    found->second = std::make_unique<GoPromotionWeb>();
    found->second->variable = &variable;
    found->second->serial = ++nextSerial;
    order_.push_back(key);
  }
  if (made) *made = added;
  return *found->second;
}

GoPromotionWeb* GoPromotionWebMap::Find(const GoWebKey& key) const {
  const auto found = webs_.find(key);
  return found == webs_.end() ? nullptr : found->second.get();
}

GoPromotionWeb* GoPromotionWebMap::Root(GoPromotionWeb* web) const {
  GoPromotionWeb* root = web;
  while (root && root->next) root = root->next;
  while (web && web != root) {
    GoPromotionWeb* up = web->next;
    web->next = root;
    web = up;
  }
  return root;
}

void GoPromotionWebMap::Absorb(GoPromotionWeb& into, GoPromotionWeb& other) const {
  into.stores.merge(other.stores);
  into.uses.merge(other.uses);
  // Links between the two groups become internal and are dropped.
  for (auto link = into.links.begin(); link != into.links.end();)
    link = Root(Find(link->first)) == &other ? into.links.erase(link) : std::next(link);
  for (const auto& [key, link] : other.links)
    if (Root(Find(key)) != &into) into.links.emplace(key, link);
  // Set only after the link loops, since from here on Root answers `into` for both groups.
  other.next = &into;
  if (other.Has(GoPromotionWeb::kLoopEntry) || other.Has(GoPromotionWeb::kAbsorbedLoop))
    into.flags |= GoPromotionWeb::kAbsorbedLoop;
  other.stores.clear();
  other.uses.clear();
  other.links.clear();
}

void GoPromotionWebMap::Exclude(const GoVar& variable) { excluded_.insert(variable.Number()); }

bool GoPromotionWebMap::IsExcluded(const GoVar& variable) const { return excluded_.count(variable.Number()) != 0; }
