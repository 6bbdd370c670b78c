// The code generator's tree nodes and their maker: every node class, for the code generator
// and the target side that derives from it.
#pragma once

#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgCvmNode.h"
#include "compiler_core/codegen/CgIndCvm.h"
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgValueCvm.h"
