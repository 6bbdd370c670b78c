// When the value-number tables grow: past two nodes a bucket on average, to the next prime
// above twice the size, so that lookups stay short in large functions.
#include "compiler_core/lowlevel/ect/EctDictionary.h"

namespace {

bool IsPrime(size_t n) {
  if (n < 2) return false;
  for (size_t d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

}  // namespace

size_t EctDictionaryGrowth::NextBucketCount(size_t nodes, size_t buckets) {
  if (nodes <= 2 * buckets) return 0;
  size_t grown = 2 * buckets + 1;
  while (!IsPrime(grown)) grown += 2;
  return grown;
}
