// A set the call-frame analysis attaches to a code node: an ordered map from a 32-bit key to
// a location expression, held by a handle that owns its own copy. The empty handle is the
// empty set; copies are deep, so two code nodes never share a map.
#pragma once

#include "compiler_core/output/locexpr/OgLocationExpr.h"

#include <cstdint>
#include <map>
#include <memory>

class EbkAttachedSet {
public:
  using Map = std::map<uint32_t, OgLocationExprRef>;

  EbkAttachedSet() = default;
  explicit EbkAttachedSet(Map map) : map_(std::make_unique<Map>(std::move(map))) {}
  EbkAttachedSet(const EbkAttachedSet& other) : map_(other.map_ ? std::make_unique<Map>(*other.map_) : nullptr) {}
  EbkAttachedSet& operator=(const EbkAttachedSet& other);
  EbkAttachedSet(EbkAttachedSet&&) = default;
  EbkAttachedSet& operator=(EbkAttachedSet&&) = default;

  // No map or no entry.
  bool IsEmpty() const { return !map_ || map_->empty(); }
  const Map* Entries() const { return map_.get(); }
  // The map, made empty on first use.
  Map& Edit();

  friend bool operator==(const EbkAttachedSet& a, const EbkAttachedSet& b);

private:
  std::unique_ptr<Map> map_;
};

// The location expression an attached operand carries is trivial when it says nothing: the
// empty expression. Every other expression is a plain location the passes may move.
inline bool EbkIsTrivialLocation(const OgLocationExprRef& location) { return !location; }
inline bool EbkIsPlainLocation(const OgLocationExprRef& location) { return static_cast<bool>(location); }
