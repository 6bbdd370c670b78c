// The kind names of the IR text form, indexed by kind number.
#include "tools/goir/GoIrKinds.h"

#include <iterator>

namespace {

// Translates node kind numbers to their text names and back through one table, in which an entry's
// position is its kind number. GoIrKindName indexes the table and GoIrKindNamed searches it from
// the front. A null entry holds the place of a number that has no name, so that later entries keep
// their positions.
const char* const kindNames[] = {
    "label", "icall", "argend", "fcall", "vcall", "thunk", "jump", "jumpf", "jumpt", "calljump",
    "switch", "enter", nullptr, "leave", "neg", "not", "add", "sub", "mul", "div",
    "rem", "addas", "subas", "mulas", "divas", "remas", "shr", "shl", "shras", "shlas",
    "and", "or", "xor", "andas", "oras", "xoras", "conv", "gt", "lt", "ge",
    "le", "eq", "ne", "const", "funcaddr", "bitstore", "bitload", "varaddr", "arg", "return",
    "expr", "load", "store", "postinc", "postdec", "preinc", "predec", "addraddas", "addrsubas", "addradd",
    "addrsub", "bitpostinc", "bitpostdec", "bitpreinc", "bitpredec", "bitaddas", "bitsubas", "bitmulas", "bitdivas",
    "bitremas", "bitshras", "bitshlas", "bitandas", "bitoras", "bitxoras", "seq", "sext", "asm", "alt", "qmark",
    "land", "lor", "lnot", "dload", "dstore", "phi", "fieldaddr", "bitval", "dloadp", "pstore",
    "volatile", "sync", "stmtexpr", "exswitch", "asmarg", "asmend",
};
// Catches a missing or surplus entry, but not two that are swapped.
static_assert(std::size(kindNames) == 96, "one name per kind number up to 95");

}  // namespace

const char* GoIrKindName(int32_t kind) {
  // Number 12 is in range and still gives null.
  return kind >= 0 && kind < static_cast<int32_t>(std::size(kindNames)) ? kindNames[kind] : nullptr;
}

int32_t GoIrKindNamed(const std::string& name) {
  // Null entries are skipped first, because comparing a string with a null pointer is undefined.
  for (int32_t kind = 0; kind < static_cast<int32_t>(std::size(kindNames)); ++kind)
    if (kindNames[kind] && name == kindNames[kind]) return kind;
  return -1;
}
