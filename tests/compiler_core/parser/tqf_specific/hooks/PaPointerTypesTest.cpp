// Pointer types by memory: pointers to void and to other types in a memory, what indexes them
// and the type of the sizes of what they point to; the error type where a memory has no index.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf_specific/hooks/PaClassMemories.h"
#include "compiler_core/parser/tqf_specific/hooks/PaPointerTypes.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace {

const SsIntegralType target_pointer(16, false);
constexpr uint8_t far_memory = near_memory + 1;

class PointerTypes : public ObjectsFixture {
protected:
  PointerTypes() {
    PaTypeToOther::Instance().RegisterMemoryAttribute(near_memory, 10, &target_pointer, 2, 1, false, true, true);
    PaTypeToOther::Instance().RegisterMemoryAttribute(far_memory, 11, &target_pointer, 3, 1, false, true, true);
    // Near pointers are indexed by int; far pointers have no index type.
    PaPointerType::InsertIndexType(near_memory, of(cached_integer_type(ik_int)));
  }
};

TEST_F(PointerTypes, TheIndexOfAPointerAndTheSizesOfItsObjectsFollowItsMemory) {
  type_entry* near_void = PaPointerToVoidIn(near_memory);
  EXPECT_EQ(PaPointerIndexType(near_void), cached_integer_type(ik_int));
  EXPECT_EQ(PaSizeTypeForPointer(near_void), cached_integer_type(ik_unsigned_int));
  // The counted elements of an array allocated there are of the size type.
  type_entry* counts = PaPointerToIntegerIn(near_memory);
  EXPECT_EQ(of(counts)->PointedToType()->WithoutMemoryAttribute(), integer(ik_unsigned_int));
  EXPECT_EQ(of(counts)->PointedToType()->MemoryAttribute(), near_memory);
  for (type_entry* no_index : {PaPointerToVoidIn(far_memory), cached_integer_type(ik_int), cached_error_type()}) {
    EXPECT_EQ(PaPointerIndexType(no_index), cached_error_type());
    EXPECT_EQ(PaSizeTypeForPointer(no_index), cached_error_type());
  }
}

TEST_F(PointerTypes, APointerToVoidIsOneInAnyMemory) {
  type_entry* near_void = PaPointerToVoidIn(near_memory);
  type_entry* far_void = PaPointerToVoidIn(far_memory);
  EXPECT_TRUE(PaIsPointerToVoid(near_void));
  EXPECT_TRUE(PaIsPointerToVoid(qualified_type(far_void, tq_const, 0)));
  EXPECT_TRUE(PaIsPointerToVoidIn(far_void, far_memory));
  EXPECT_FALSE(PaIsPointerToVoidIn(far_void, near_memory));
  type_entry* near_int = PaPointerToIn(cached_integer_type(ik_int), near_memory);
  EXPECT_FALSE(PaIsPointerToVoid(near_int));
  EXPECT_FALSE(PaIsPointerToVoid(cached_void_type()));
  EXPECT_FALSE(PaIsPointerToVoid(cached_error_type()));
  // The plain pointer to void points into the memory the target gives void by default.
  EXPECT_TRUE(PaIsPointerToVoid(PaPointerToVoid()));
}

}  // namespace
