// Value numbers: the allocator's record of which vertices hold the same value or parts of one
// another's, so that such vertices may share registers. Values are counted trees; a leaf gets
// its two parts the first time someone asks for one.
#include "compiler_core/codegen/regal/CgRegalState.h"

#include <vector>

namespace C01 {

ValueNumber* NewLeaf() {
  auto* value = static_cast<ValueNumber*>(ValueNumber::Pool().Allocate());
  value->count = 0;
  value->left = value->right = nullptr;
  return value;
}

void Hold(ValueNumber* value) {
  if (value) ++value->count;
}

void Drop(ValueNumber* value) {
  std::vector<ValueNumber*> pending;
  if (value) pending.push_back(value);
  while (!pending.empty()) {
    ValueNumber* v = pending.back();
    pending.pop_back();
    if (--v->count > 0) continue;
    if (v->left) pending.push_back(v->left);
    if (v->right) pending.push_back(v->right);
    ValueNumber::Pool().Free(v);
  }
}

ValueNumber* ValuePart(ValueNumber* value, int32_t path) {
  while (path > 0 && value) {
    // Only the missing part is made: the other may be shared with its definer.
    for (ValueNumber** side : {&value->left, &value->right}) {
      if (!*side) {
        *side = NewLeaf();
        Hold(*side);
      }
    }
    value = (path & 3) == 1 ? value->left : value->right;
    path >>= 2;
  }
  return value;
}

ValueNumber* BuildValueNumber(ValueNumber* old, int32_t path, ValueNumber* part) {
  // The spine from the old value down to the part that changes, rebuilt from the bottom up.
  struct Step {
    ValueNumber* old;
    int32_t digit;
  };
  std::vector<Step> spine;
  for (; path != 0; path >>= 2) {
    const int32_t digit = path & 3;
    if (digit != 1 && digit != 2) Fail("build_value_number", "Illegal path " + std::to_string(path));
    spine.push_back({old, digit});
    if (old) {
      ValuePart(old, digit);
      old = digit == 1 ? old->left : old->right;
    }
  }
  ValueNumber* result = part;
  while (!spine.empty()) {
    const Step step = spine.back();
    spine.pop_back();
    ValueNumber* kept = step.old ? (step.digit == 1 ? step.old->right : step.old->left) : nullptr;
    ValueNumber* changed = step.old ? (step.digit == 1 ? step.old->left : step.old->right) : nullptr;
    if (step.old && changed == result) {
      result = step.old;
      continue;
    }
    ValueNumber* node = NewLeaf();
    node->left = step.digit == 1 ? result : kept;
    node->right = step.digit == 1 ? kept : result;
    Hold(node->left);
    Hold(node->right);
    result = node;
  }
  return result;
}

int32_t ContainsPath(const ValueNumber* whole, const ValueNumber* part) {
  if (!whole || !part) return -1;
  struct At {
    const ValueNumber* value;
    int32_t path;
    int32_t depth;
  };
  std::vector<At> pending{{whole, 0, 0}};
  while (!pending.empty()) {
    const At at = pending.back();
    pending.pop_back();
    if (at.value == part) return at.path;
    // Deeper parts than a path can name are not shared. A value defined in one part only (a
    // widened byte) has no other part.
    if (at.depth >= 15) continue;
    if (at.value->right) pending.push_back({at.value->right, at.path | (2 << (2 * at.depth)), at.depth + 1});
    if (at.value->left) pending.push_back({at.value->left, at.path | (1 << (2 * at.depth)), at.depth + 1});
  }
  return -1;
}

}  // namespace C01
