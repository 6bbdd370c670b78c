/*
 * Writes an encoded aggregate constant by walking its type and decoding one variable-length
 * integer for each scalar the walk reaches. Braces and separators go to one callback and numbers
 * to another, so a client can treat values apart from punctuation. The walk keeps arrays and
 * classes on an explicit stack, while a single byte cursor moves forward through the constant.
 * Nothing in the bytes marks where a list begins or ends, so the order of the walk has to match
 * the order in which the bytes were laid down.
 */
#include "compiler_core/parser/tqf/il_to_str/encoded_aggregates.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/support/PaSupportServices.h"

#include <string>
#include <vector>

namespace {

type_entry* encoded_element_type(type_entry* type) {
  while (type->kind == tk_typeref) type = type->typeref.referenced_type;
  return type;
}

class encoded_aggregate_reader {
public:
  // Both callbacks are held by reference and have to outlive the reader, which is a temporary
  // inside form_encoded_aggregate.
  encoded_aggregate_reader(const constant_entry* constant, const std::function<void(const char*)>& punctuation,
                           const std::function<void(const char*)>& number)
      : cursor_(constant->encoded.bytes),
        end_(cursor_ + constant->encoded.length),
        punctuation_(punctuation),
        number_(number) {}

  /* The elements nest as the type does; the walk keeps its own stack of open lists. */
  void form(type_entry* whole) {
    struct open_list {
      type_entry* type;
      field_entry* next_field; /* a class's next field */
      uint64_t remaining;            /* an array's elements still to come */
      bool first;
    };
    std::vector<open_list> open;
    type_entry* pending = whole;
    for (;;) {
      if (pending) {
        type_entry* type = encoded_element_type(pending);
        pending = nullptr;
        if (type->kind == tk_integer) {
          scalar(type);
        } else if (type->kind == tk_array) {
          punctuation_("{");
          open.push_back({type, nullptr, type->array.element_count, true});
        } else if (type->kind == tk_class || type->kind == tk_struct) {
          punctuation_("{");
          open.push_back({type, first_initializable_field(type->class_type.fields), 0, true});
        } else {
          diag_internal_error("unexpected type in zrn_form_aggregate_constant");
        }
      }
      // A scalar as the whole type never opens a list, so the walk ends here after one number;
      // otherwise it ends once the outermost brace is closed.
      if (open.empty()) return;
      // This reference points into the vector, so it must not be used after a push; pushes happen
      // only on the next turn of the loop. For int[2] the turns write "{", a number, ", ", a
      // number and "}".
      open_list& top = open.back();
      bool more = top.type->kind == tk_array ? top.remaining > 0 : top.next_field != nullptr;
      if (!more) {
        punctuation_("}");
        open.pop_back();
        continue;
      }
      if (!top.first) punctuation_(", ");
      top.first = false;
      if (top.type->kind == tk_array) {
        --top.remaining;
        pending = top.type->array.element_type;
      } else {
        pending = top.next_field->type;
        top.next_field = first_initializable_field(top.next_field->next);
      }
    }
  }

private:
  void scalar(const type_entry* type) {
    if (cursor_ >= end_) diag_internal_error("form_constant: encoded aggregate shorter than its type");
    const uint8_t* read = cursor_;
    // Signedness picks the decoder because the same bytes mean different values: 0x7F is -1 as
    // signed LEB128 and 127 as unsigned.
    std::string digits = int_kind_is_signed[type->integer.int_kind] ? std::to_string(pa_decode_sleb128(&read))
                                                                    : std::to_string(pa_decode_uleb128(&read));
    if (read > end_) diag_internal_error("form_constant: encoded aggregate shorter than its type");
    cursor_ = read;
    number_(digits.c_str());
  }

  const uint8_t* cursor_;
  const uint8_t* end_;
  const std::function<void(const char*)>& punctuation_;
  const std::function<void(const char*)>& number_;
};

}  // namespace

void form_encoded_aggregate(const constant_entry* constant, const std::function<void(const char*)>& punctuation,
                            const std::function<void(const char*)>& number) {
  encoded_aggregate_reader(constant, punctuation, number).form(constant->type);
}
