// The pool hands out records from its newest block and frees every block together when the
// last record comes back, so the front end's many short-lived element records cost no
// allocation each.
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"

#include <memory>
#include <vector>

namespace {

constexpr uint32_t kRecordsPerBlock = 10000;

struct ConstantPool {
  std::vector<std::unique_ptr<constant_entry[]>> blocks;
  uint32_t newestFill = kRecordsPerBlock;
  uint64_t inUse = 0;
};

ConstantPool& Pool() {
  static ConstantPool pool;
  return pool;
}

}  // namespace

constant_entry* PaNewPooledConstant() {
  ConstantPool& pool = Pool();
  if (pool.newestFill == kRecordsPerBlock) {
    // Left uncleared: each record is cleared when it is handed out, and a pool that empties
    // often (once per initializer) would otherwise clear megabytes for a few records.
    pool.blocks.push_back(std::make_unique_for_overwrite<constant_entry[]>(kRecordsPerBlock));
    pool.newestFill = 0;
  }
  constant_entry* record = &pool.blocks.back()[pool.newestFill++];
  *record = constant_entry{};
  record->flags_a = cfa_pooled;
  ++pool.inUse;
  return record;
}

void PaReleasePooledConstant(constant_entry* constant) {
  if (!(constant->flags_a & cfa_pooled))
    report_assertion_failure("PaTQF", __LINE__, "PaReleasePooledConstant:", "the record is not pooled");
  ConstantPool& pool = Pool();
  if (pool.inUse == 0) report_assertion_failure("PaTQF", __LINE__, "PaReleasePooledConstant:", "the pool is empty");
  constant->flags_a &= uint8_t(~cfa_pooled);
  if (--pool.inUse != 0) return;
  pool.blocks.clear();
  pool.newestFill = kRecordsPerBlock;
}

uint64_t PaPooledConstantsInUse() { return Pool().inUse; }
