/* The pooled constants of initializers and their packed form. */
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"

#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/support/PaSupportServices.h"

namespace {

/* Objects larger than this are not packed when the initializer covers less than 1/32 of them. */
constexpr uint64_t sparse_object_size = 100000;

type_entry* walked_type(type_entry* type) { return f_skip_typerefs(type); }

field_entry* first_field(type_entry* type) { return first_initializable_field(type->class_type.fields); }
field_entry* next_field(field_entry* field) { return first_initializable_field(field->next); }

// Without a cursor the size is only measured. With one the bytes are written and the record is
// given back, so the constant must not be used afterwards. An `int` of 300 takes two bytes, one of
// -1 a single byte.
uint64_t pack_integer(constant_entry* constant, uint8_t** cursor) {
  uint64_t size = type_is_signed_integral(constant->type)
                      ? pa_encode_sleb128(int64_t(constant->integer.value), cursor)
                      : pa_encode_uleb128(constant->integer.value, cursor);
  if (cursor) pa_release_pooled_constant(constant);
  return size;
}

/* The initialized part is too small a share of a large object. */
bool too_sparse(type_entry* type, uint64_t covered, uint64_t whole) {
  // For 64000 four-byte elements (256000 bytes) the limit is 2000: 1999 leading elements are too
  // few, 2000 are enough. An object of exactly 100000 bytes is not refused.
  return type->size > sparse_object_size && covered < whole / 32;
}

uint64_t pack_aggregate(constant_entry* aggregate, uint8_t** cursor) {
  type_entry* type = walked_type(aggregate->type);
  constant_entry* element = aggregate->aggregate.first;
  uint64_t total = 0;
  // A size of 0 means that the part cannot be packed; it clears the total, and the whole aggregate
  // is then given up.
  auto add = [&](uint64_t size) {
    total = size ? total + size : 0;
    return size != 0;
  };
  if (type->kind == tk_array) {
    uint64_t count = array_element_count(type);
    type_entry* element_type = array_element_type(type);
    for (uint64_t index = 0; index < count; ++index) {
      if (element) {
        // A writing call gives the element's record back, so the link is read before it.
        constant_entry* next = element->next;
        if (!add(pack_integer_aggregate(element, cursor))) return 0;
        element = next;
        continue;
      }
      // Sparseness is judged while measuring only. In the writing pass the buffer is already
      // allocated and earlier elements are released, so there is no way back.
      if (!cursor && too_sparse(type, index, count)) return 0;
      // From the first element left out, the rest are all zero and are settled in one step. For
      // `int a[5] = {1, 300}` the written values take 1 + 2 bytes and the three missing ones 1
      // each, 6 in all. When writing, this call has already put down one zero element, hence the
      // loop below starts at 1.
      uint64_t fill = packed_zero_fill_size(element_type, cursor);
      if (fill == 0) return 0;
      uint64_t remaining = count - index;
      if (!cursor) return total + fill * remaining;
      for (uint64_t rest = 1; rest < remaining; ++rest) packed_zero_fill_size(element_type, cursor);
      total += fill * remaining;
      break;
    }
  } else if (type->kind == tk_class || type->kind == tk_struct) {
    for (field_entry* field = first_field(type); field; field = next_field(field)) {
      if (element) {
        constant_entry* next = element->next;
        if (!add(pack_integer_aggregate(element, cursor))) return 0;
        element = next;
        continue;
      }
      // The share covered is taken from the field's offset, in bytes against the object's size.
      if (!cursor && too_sparse(type, field->offset, type->size)) return 0;
      if (!add(packed_zero_fill_size(field->type, cursor))) return 0;
    }
  } else {
    // A union, for one, ends here: its initializer is kept as ordinary constants.
    return 0;
  }
  if (cursor) pa_release_pooled_constant(aggregate);
  return total;
}

/* Arrays with a variable, template-dependent or unknown bound have no fixed shape to pack. */
bool bound_is_constant(type_entry* type) {
  type = walked_type(type);
  if (type->kind != tk_array) return true;
  return !array_has_dependent_bound(type) && !(type->array.array_flags & af_variable_length) &&
         !type_is_array_without_bound(type);
}

}  // namespace

bool is_integral_integer_constant(constant_entry* constant) {
  return constant->kind == ck_integer && type_is_integral(constant->type);
}

constant_entry* copy_scalar_initializer_constant(constant_entry* constant) {
  if (!constant) return pa_new_pooled_constant();
  if (!is_integral_integer_constant(constant)) return duplicate_constant(constant);
  constant_entry* copy = pa_new_pooled_constant();
  copy_constant_record(constant, copy);
  // Set after the record is copied over, so that the copy counts as pooled and is not linked into
  // the source's list.
  copy->flags_a |= cfa_pooled;
  copy->next = nullptr;
  return copy;
}

// The list is linked in, not copied; releasing or finalizing the aggregate also consumes its
// pooled elements.
constant_entry* make_pooled_aggregate(type_entry* type, constant_entry* first, constant_entry* last) {
  constant_entry* aggregate = pa_new_pooled_constant();
  aggregate->kind = ck_pooled_aggregate;
  aggregate->type = type;
  aggregate->aggregate.first = first;
  aggregate->aggregate.last = last;
  return aggregate;
}

constant_entry* finalize_pooled_constant(constant_entry* constant) {
  if (!is_pooled_constant(constant)) return constant;
  constant_entry* result;
  if (constant->kind == ck_pooled_aggregate) {
    result = alloc_constant(ck_aggregate);
    result->type = constant->type;
    result->flags_b = constant->flags_b;
    result->header.position = constant->header.position;
    constant_entry* last = nullptr;
    for (constant_entry* element = constant->aggregate.first; element;) {
      // Finalizing may release the element, and the link of the final one is cleared below, so the
      // successor is fetched first.
      constant_entry* next = element->next;
      constant_entry* final_element = finalize_pooled_constant(element);
      final_element->next = nullptr;
      (last ? last->next : result->aggregate.first) = final_element;
      last = final_element;
      element = next;
    }
    result->aggregate.last = last;
  } else {
    result = duplicate_constant(constant);
  }
  pa_release_pooled_constant(constant);
  return result;
}

void release_pooled_constants(constant_entry* list) {
  for (constant_entry* constant = list; constant;) {
    constant_entry* next = constant->next;
    if (is_pooled_constant(constant)) {
      // The elements go first because the head of their list is read from the aggregate's own
      // record.
      if (constant->kind == ck_pooled_aggregate) release_pooled_constants(constant->aggregate.first);
      pa_release_pooled_constant(constant);
    }
    constant = next;
  }
}

uint64_t pack_integer_aggregate(constant_entry* constant, uint8_t** write_cursor) {
  uint64_t size = 0;
  if (is_integral_integer_constant(constant)) size = pack_integer(constant, write_cursor);
  else if (constant->kind == ck_pooled_aggregate) size = pack_aggregate(constant, write_cursor);
  // 0 can stand for failure because even the number zero takes one byte. A caller that passes a
  // cursor must have measured a nonzero size before.
  if (write_cursor && size == 0) assertion_failed("pack_integer_aggregate:", "nothing written");
  return size;
}

uint64_t packed_zero_fill_size(type_entry* type, uint8_t** write_cursor) {
  type = walked_type(type);
  // Zero is the same single byte in the signed and unsigned forms, so signedness does not matter
  // here.
  if (type_is_integral(type)) return pa_encode_uleb128(0, write_cursor);
  if (type->kind == tk_array) {
    uint64_t count = array_element_count(type);
    if (count == 0) return 0;
    // When writing, this puts down the first element and the loop the others; when measuring, the
    // multiplication replaces the loop. An `int[3][4]` gives 4 for the inner array and 12 for the
    // whole.
    uint64_t one = packed_zero_fill_size(array_element_type(type), write_cursor);
    for (uint64_t index = 1; write_cursor && one && index < count; ++index)
      packed_zero_fill_size(array_element_type(type), write_cursor);
    return one * count;
  }
  if (type->kind == tk_class || type->kind == tk_struct) {
    uint64_t total = 0;
    for (field_entry* field = first_field(type); field; field = next_field(field)) {
      uint64_t size = packed_zero_fill_size(field->type, write_cursor);
      // One field without a packed form, such as a floating-point one, rules out the whole class.
      if (size == 0) return 0;
      total += size;
    }
    return total;
  }
  return 0;
}

constant_entry* finish_initializer_constant(constant_entry* constant) {
  constant_entry* result = nullptr;
  if (constant->kind == ck_pooled_aggregate && bound_is_constant(constant->type)) {
    // Measuring leaves the pooled records intact, so a result of 0 can still fall through to
    // finalize_pooled_constant.
    uint64_t size = pack_integer_aggregate(constant, nullptr);
    if (size > 0) {
      auto* buffer = static_cast<uint8_t*>(tracked_malloc(size));
      result = alloc_constant(ck_encoded_aggregate);
      result->type = constant->type;
      // The start of the buffer is stored before the writing call, which moves `buffer` forward.
      result->encoded.bytes = buffer;
      result->encoded.length = size;
      pack_integer_aggregate(constant, &buffer);
    }
  }
  if (!result) result = finalize_pooled_constant(constant);
  // Only the outermost initializer can expect an empty pool: during a nested one, the enclosing
  // levels may still hold pooled elements.
  if (initializer_nesting_depth <= 1 && pa_pooled_constants_in_use() != 0)
    assertion_failed("finish_initializer_constant:", "temporary constants left in the pool");
  return result;
}
