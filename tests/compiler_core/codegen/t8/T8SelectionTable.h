// The test target's selection table: the generated T8 automaton and descriptor behind the
// code generator's table interface.
#pragma once

#include "compiler_core/codegen/CgGeneratedTable.h"
#include "tests/compiler_core/codegen/t8/T8Table.h"

const CgGeneratedTable& T8SelectionTable();
