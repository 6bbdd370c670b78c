// How deep each runtime-library routine uses the stack below its caller's SP: the contract
// table's near and far depths by the routine's name (a family's row by its prefix), and for
// the routines the table has no row for, what their sources push beyond the return address.
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace ta_libfun_depth {

struct TableDepth {
  const char* name;
  bool family;
  uint32_t depth[2];
};

const TableDepth kTableDepths[] = {
#define TA_LIBFUN_CONTRACT(name, used, defined, delta, bits, reads, writes, divides, nearDepth, farDepth) \
  {name, false, {nearDepth, farDepth}},
#define TA_LIBFUN_FAMILY(prefix, parameters, used, defined, delta, bits, reads, writes, divides, nearDepth, farDepth) \
  {prefix, true, {nearDepth, farDepth}},
#include "compiler_core/stm8/libfun/TaLibfunContracts.def"
#undef TA_LIBFUN_CONTRACT
#undef TA_LIBFUN_FAMILY
};

// Routines without a row, told by a prefix of the name and, for the loads and stores, their
// memory form: the bytes each pushes beyond its return address and what it leaves pushed
// (?push_ and the long arguments leave bytes; the epilogue, reached by a jump, only pops; an
// EEPROM write of a value pushes it and calls the block write).
struct SourceDepth {
  const char* prefix;
  const char* form;
  uint32_t beyond[2];
};

const SourceDepth kSourceDepths[] = {
    {"?push_", "", {1, 1}},
    {"?pop_", "", {1, 1}},
    {"?epilogue_", "", {0, 0}},
    {"?load", "_0x", {1, 1}},
    {"?load", "_asp", {3, 3}},
    {"?load", "_xsp", {4, 4}},
    {"?load", "_dbsp", {3, 4}},
    {"?move1616_v_x_y_tos16", "", {3, 3}},
    {"?move1616_v_x_y_a", "", {1, 1}},
    {"?move1624_", "", {1, 1}},
    {"?move2416_", "", {1, 1}},
    {"?move2424_", "", {3, 3}},
    {"?longfarg", "", {0, 0}},
    {"?switch8vlt_", "", {1, 1}},
    {"?switch16vlt_", "", {2, 2}},
    {"__eeprom_write_many", "", {0, 0}},
    {"__eeprom_write_8", "", {3, 4}},
    {"__eeprom_write_16", "", {4, 5}},
    {"__eeprom_write_24", "", {5, 6}},
    {"__eeprom_write_32", "", {6, 7}},
};

bool StartsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

}  // namespace ta_libfun_depth

namespace ta_libfun {

uint32_t Impl::StackDepth(bool far) const {
  namespace depth = ta_libfun_depth;
  const std::string name = RoutineName();
  const depth::TableDepth* family = nullptr;
  for (const depth::TableDepth& row : depth::kTableDepths) {
    if (!row.family && name == row.name) return row.depth[far];
    if (row.family && depth::StartsWith(name, row.name) && (!family || std::strlen(row.name) > std::strlen(family->name)))
      family = &row;
  }
  if (family) return family->depth[far];
  for (const depth::SourceDepth& row : depth::kSourceDepths)
    if (depth::StartsWith(name, row.prefix) && name.find(row.form) != std::string::npos)
      return (far ? 3 : 2) + uint32_t(std::max(0, -StackDelta())) + row.beyond[far];
  return kUnknownDepth;
}

}  // namespace ta_libfun
