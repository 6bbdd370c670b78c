// Until the STM8 selection table is generated, every walk of it stops.
#include "compiler_core/stm8/cgen/TaSelectionTable.h"

#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Supplies one shared table object in which each lookup ends in the same fatal error, so its
// reference can be fetched and passed on, but a walk never gets an answer back.
class PendingTable final : public CgTable {
 public:
  PendingTable() : CgTable(&descriptor_) {}
  int32_t Transition2(int32_t, int32_t, int32_t) const override { Stop(); }
  int32_t Transition1(int32_t, int32_t) const override { Stop(); }
  int32_t Transition0(int32_t) const override { Stop(); }
  int32_t Rule(int32_t, int32_t, int32_t&, int32_t&) const override { Stop(); }
  int32_t InnerRule(int32_t) const override { Stop(); }
  int32_t RuleAction(int32_t) const override { Stop(); }

 private:
  // Being noreturn, it lets the int32_t overrides end here without a return value.
  [[noreturn]] static void Stop() { FatalGeneralError("TCgTable_P01: not built yet"); }
  static constexpr CgTableDescriptor descriptor_{};
};

}  // namespace

const CgTable& TaSelectionTable() {
  // Built on the first call and never deleted, so the reference stays valid even during static
  // destruction.
  static const PendingTable* table = new PendingTable;
  return *table;
}
