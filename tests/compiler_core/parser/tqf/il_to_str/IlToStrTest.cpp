// Types written as C and C++ text: declarators inside out, qualifiers after what they qualify,
// tags by language, typedefs by the shorter text, and the target's memory keywords.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/support/PaSupportServices.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace {

// Fixture for the printer tests. Types are built with the small helpers below and printed through
// an output control block whose callback gathers the pieces in a string, which the tests compare
// with the expected text.
class IlToStr : public TypeSystemFixture {
protected:
  // Makes near memory the default and gives every other memory the keyword @far. The hooks are set
  // for each test, since a new fixture object is built for each one, so a test may clear one of
  // them.
  IlToStr() {
    fe_adapter_hooks.default_memory_attribute_is = [](uint32_t memory) { return memory == near_memory; };
    fe_adapter_hooks.memory_attribute_keyword = [](uint32_t memory) { return memory == near_memory ? "@near" : "@far"; };
  }
  // Tests that switch to C++ rely on this to return to C.
  ~IlToStr() override { language_dialect = ld_ansi_c; }

  // A record that appends to `text`.
  static output_control_block Collecting(std::string* text) {
    // The defaults are filled in first and the callback and its data after them. The block holds
    // only a pointer to the caller's string, so the string must outlive the block. The callback
    // finds it through self, which keeps working when the block is returned by value.
    output_control_block control;
    init_output_control_block(&control);
    control.put_text = [](const char* piece, output_control_block* self) {
      *static_cast<std::string*>(self->user_data) += piece;
    };
    control.user_data = text;
    return control;
  }

  // Prints in message mode unless compilable is set. In message mode a placeholder can stand for
  // something that cannot be written as source, where compilable mode stops.
  static std::string Text(const type_entry* type, bool compilable = false) {
    std::string text;
    output_control_block control = Collecting(&text);
    control.compilable = compilable;
    form_type(type, &control);
    return text;
  }

  static type_entry* Int(uint8_t kind = ik_int) { return cached_integer_type(kind); }
  static type_entry* Ptr(type_entry* type) { return make_pointer_type(type, false, false); }
  static type_entry* Const(type_entry* type) { return qualified_type(type, tq_const, 0); }
  // Makes a new tagged type that keeps the given pointer as its name, so the characters must live
  // as long as the type. A null name makes an unnamed type.
  static type_entry* Tag(uint8_t kind, const char* name) {
    type_entry* type = alloc_type(kind);
    type->header.name = name;
    return type;
  }
};

TEST_F(IlToStr, DeclaratorsComeOutAsWritten) {
  type_entry* int_to_char = make_routine_type_with_params(Int(), Int(ik_char));
  type_entry* variadic = make_routine_type_with_params(Int(), Int());
  variadic->routine.supplement->routine_flags |= rf_ellipsis;
  type_entry* unprototyped = make_routine_type_with_params(Int());
  // With the prototype flag cleared, an empty parameter list prints as (), while a prototyped one
  // prints as (void). The cast is needed because ~ widens its operand to int.
  unprototyped->routine.supplement->routine_flags &= uint8_t(~rf_prototyped);
  // No bound is set on this array, which makes it print as [] and not as [0].
  type_entry* unknown_bound = alloc_type(tk_array);
  unknown_bound->array.element_type = Int();
  struct Case {
    type_entry* type;
    const char* text;
  } cases[] = {
      {Const(Ptr(Const(Int()))), "int const *const"},
      {Ptr(int_to_char), "int (*)(char)"},
      {array_of(Ptr(Int()), 3), "int *[3]"},
      {Ptr(array_of(Int(), 3)), "int (*)[3]"},
      {Ptr(Ptr(Int(ik_unsigned_long))), "unsigned long **"},
      {array_of(Const(Ptr(Int())), 2), "int *const [2]"},
      {Ptr(Const(Ptr(Int()))), "int *const *"},
      {array_of(array_of(Int(ik_char), 3), 2), "char [2][3]"},
      {unknown_bound, "int []"},
      {make_routine_type_with_params(Ptr(Int())), "int *(void)"},
      {Ptr(make_routine_type_with_params(Ptr(int_to_char))), "int (*(*)(void))(char)"},
      {variadic, "int (int, ...)"},
      {unprototyped, "int ()"},
      {Tag(tk_struct, "S"), "struct S"},
      {Ptr(Tag(tk_union, nullptr)), "union <unnamed> *"},
      {cached_float_type(fk_long_double), "long double"},
      {cached_void_type(), "void"},
  };
  // A pointer to a function or an array needs parentheses, because the suffixes () and [] bind
  // tighter than *. So a pointer to an array of 3 is int (*)[3], while an array of 3 pointers is
  // int *[3].
  for (const Case& c : cases) EXPECT_EQ(Text(c.type), c.text);
}

TEST_F(IlToStr, CPlusPlusNamesTagsAndReferences) {
  language_dialect = ld_cplusplus;
  type_entry* s = Tag(tk_struct, "S");
  // C++ drops the tag of a named class type, but an unnamed one keeps it, since the tag is all
  // there is to tell what it is.
  EXPECT_EQ(Text(s), "S");
  EXPECT_EQ(Text(Tag(tk_class, nullptr)), "class <unnamed>");
  EXPECT_EQ(Text(make_lvalue_reference_type(Const(Int()))), "int const &");
  EXPECT_EQ(Text(make_rvalue_reference_type(s)), "S &&");
  EXPECT_EQ(Text(make_pointer_to_member_type(Int(), s)), "int S::*");
  // Parameter lists are always shown in C++, and an empty one is empty.
  EXPECT_EQ(Text(make_routine_type_with_params(cached_void_type())), "void ()");

  type_entry* in_space = Tag(tk_struct, "T");
  // The namespace is a local object that the scope points to, so the type may be printed only
  // while this test runs. The printer goes from the type to its parent scope and from there to the
  // namespace to form N::T.
  namespace_entry space{};
  space.header.name = "N";
  il_scope* scope = alloc_il_scope(sk_namespace, 1, nullptr);
  scope->assoc = &space;
  in_space->header.parent_scope = scope;
  EXPECT_EQ(Text(in_space), "N::T");
}

// A routine without a name is named by its special kind in messages.
TEST_F(IlToStr, UnnamedRoutinesAreNamedByTheirSpecialKind) {
  struct Case {
    uint8_t special_kind;
    const char* text;
  };
  for (const Case& c : {Case{rsk_constructor, "<constructor>"}, Case{rsk_destructor, "<destructor>"},
                        Case{rsk_conversion, "<conversion>"}, Case{rsk_ordinary, "<unnamed>"}}) {
    routine_entry* routine = alloc_routine();
    // The routine keeps no name, so the special kind alone decides the text. An ordinary routine
    // falls back to the general placeholder.
    routine->special_kind = c.special_kind;
    std::string text;
    output_control_block control = Collecting(&text);
    form_unqualified_name(routine, iek_routine, &control);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(IlToStr, TypedefsShowTheShorterTextAndKeepTheChoice) {
  type_entry* short_name = typedef_of(Ptr(make_routine_type_with_params(Int(), Int(ik_char))), "fp");
  // The name fp has 2 characters against the 13 of int (*)(char), so the name is printed and the
  // outer pointer is added to it.
  EXPECT_EQ(Text(Ptr(short_name)), "fp *");
  type_entry* long_name = typedef_of(Int(), "a_very_long_name");
  EXPECT_EQ(Text(Const(long_name)), "int const");
  // Printing is not free of side effects: it records on the typedef itself that the referenced
  // type was shorter, here int with 3 characters against 16.
  EXPECT_TRUE(long_name->typeref.typeref_flags & trf_prints_referenced_shorter);
  // A tie keeps the name.
  EXPECT_EQ(Text(typedef_of(Int(), "i_t")), "i_t");
}

TEST_F(IlToStr, TheDefaultMemoryIsLeftOutAndOthersNamedByTheTarget) {
  type_entry* near_int = qualified_type(Int(), with_memory_attribute(empty_qualifier_set, near_memory).qualifiers, 0);
  // The number 7 stands for any memory other than near, which the fixture's hook answers with
  // @far.
  type_entry* far_int = qualified_type(Int(), with_memory_attribute(empty_qualifier_set, 7).qualifiers, 0);
  EXPECT_EQ(Text(Ptr(near_int)), "int *");
  EXPECT_EQ(Text(Ptr(Const(far_int))), "int const @far *");
  // Without the hook there is no keyword for a memory that is not the default, so printing stops
  // and does not leave the qualifier out.
  fe_adapter_hooks.memory_attribute_keyword = nullptr;
  EXPECT_THAT(StopReport([&] { Text(far_int); }), HasSubstr("pa_memory_attribute_keyword: hook not installed"));
}

TEST_F(IlToStr, PlaceholdersAndBadIlStopWhereTextMustCompile) {
  EXPECT_EQ(Text(cached_error_type()), "<error-type>");
  EXPECT_EQ(Text(nullptr), "<null-type>");
  EXPECT_THAT(StopReport([&] { Text(cached_error_type(), true); }), HasSubstr("form_type_specifier: error type"));
  // An unnamed typedef that carries the qualifier puts volatile directly on an array. Qualifiers
  // belong on the element type, so this stops even in message mode.
  type_entry* qualified_array = typedef_of(array_of(Int(), 2), nullptr, tq_volatile);
  EXPECT_THAT(StopReport([&] { Text(qualified_array); }), HasSubstr("form_type_first_part: qualifier on array type"));
  // An unknown integer kind yields a marker text, while an unknown segment operator below stops.
  EXPECT_STREQ(int_kind_name(40), "**BAD-INT-KIND**");
  EXPECT_STREQ(zrn_segment_operator_string(2), "__segment_size");
  EXPECT_THAT(StopReport([] { zrn_segment_operator_string(3); }), HasSubstr("zrn_segment_operator_string: bad kind"));
}

TEST_F(IlToStr, IntegerConstantsShowTheirTypeBySuffixOrCast) {
  struct Case {
    uint8_t int_kind;
    uint64_t value;
    bool in_expression;
    const char* text;
  } cases[] = {
      {ik_unsigned_long, 5, false, "5UL"},
      {ik_unsigned_short, 5, false, "(unsigned short)5"},
      {ik_unsigned_short, 5, true, "((unsigned short)5)"},
      {ik_long_long, 7, false, "7LL"},
      {ik_int, uint64_t(-3), false, "-3"},
      {ik_int, uint64_t(-3), true, "(-3)"},
      {ik_unsigned_int, 65535, true, "65535U"},
  };
  // A kind with a literal suffix uses it and remains a single token, so 65535U needs no
  // parentheses in an expression. Short has no suffix and needs a cast, and both a cast and a
  // minus sign are wrapped when the constant is part of an expression.
  for (const Case& c : cases) {
    constant_entry* constant = alloc_constant(ck_integer);
    set_integer_constant_of_kind(constant, c.value, c.int_kind);
    std::string text;
    output_control_block control = Collecting(&text);
    form_constant(constant, c.in_expression, &control);
    EXPECT_EQ(text, c.text);
  }
}

// A number used as an address keeps its pointer type by a cast, which C++ must spell out.
TEST_F(IlToStr, IntegerAddressesAreCastToTheirPointerType) {
  constant_entry* address = alloc_constant(ck_integer);
  address->type = Ptr(Int(ik_char));  // one byte wide here
  address->integer.value = 200;
  // The lambda reads the constant and the dialect anew at each call, so the changes made between
  // the checks take effect.
  auto text = [&](bool in_expression) {
    std::string text;
    output_control_block control = Collecting(&text);
    form_constant(address, in_expression, &control);
    return text;
  };
  EXPECT_EQ(text(false), "(char *)200");
  EXPECT_EQ(text(true), "((char *)200)");
  // A negative number names the address the pointer holds, not a 64-bit value.
  address->integer.value = uint64_t(-1);
  // The pointer is one byte wide, so only the low 8 bits of the stored 64-bit value count: all
  // ones becomes 255.
  EXPECT_EQ(text(false), "(char *)255");
  language_dialect = ld_cplusplus;
  address->integer.value = 200;
  EXPECT_EQ(text(false), "reinterpret_cast<char *>(200)");
  // reinterpret_cast brings its own parentheses, so the text is the same inside an expression.
  EXPECT_EQ(text(true), "reinterpret_cast<char *>(200)");
}

// The text of a constant, printed by a record with the given mode flags.
template <typename Setup>
std::string ConstantText(const constant_entry* constant, Setup setup, bool in_expression = false) {
  std::string text;
  output_control_block control;
  init_output_control_block(&control);
  control.put_text = [](const char* piece, output_control_block* self) {
    *static_cast<std::string*>(self->user_data) += piece;
  };
  control.user_data = &text;
  // Runs after the defaults are in place, so that the mode flags it sets are the ones the printer
  // sees.
  setup(control);
  form_constant(constant, in_expression, &control);
  return text;
}

constant_entry* NarrowString(const std::string& characters) {
  constant_entry* constant = alloc_constant(ck_string);
  // A deque does not move its elements when it grows at the end, so pointers into earlier strings
  // stay valid. In a vector, short strings would move along with their objects.
  static std::deque<std::string> storage;  // the constant keeps a pointer into its string
  // The terminating null is part of the stored length, so the empty string has length 1.
  const std::string* bytes = &storage.emplace_back(characters + '\0');
  constant->string.bytes = bytes->data();
  constant->string.length = bytes->size();
  return constant;
}

TEST_F(IlToStr, StringConstantsAreEscapedAndLongOnesCutInMessages) {
  auto plain = [](output_control_block&) {};
  auto compilable = [](output_control_block& control) { control.compilable = true; };
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  struct Case {
    std::string characters;
    bool compilable;
    std::string text;
  } cases[] = {
      {thirty, false, "\"abcdefghijklmnopqrstu...\""},
      {thirty.substr(0, 24), false, "\"" + thirty.substr(0, 24) + "\""},
      {thirty.substr(0, 25), false, "\"abcdefghijklmnopqrstu...\""},
      {thirty, true, "\"" + thirty + "\""},
      {"", false, "\"\""},
      {"say \"hi\"\n\t'x'\\", false, R"("say \"hi\"\n\t\'x\'\\")"},
      {"\a\x01\xff?", false, R"("\a\001\377?")"},
      {"\a?", true, R"("\a\?")"},
  };
  for (const Case& c : cases) {
    // The unary plus turns both lambdas into plain function pointers of one type, so the
    // conditional has a single type. Messages show up to 24 characters whole; from 25 on they show
    // the first 21 followed by three dots. Compilable text is not cut. The question mark is
    // escaped only in compilable text.
    EXPECT_EQ(ConstantText(NarrowString(c.characters), c.compilable ? +compilable : +plain), c.text)
        << c.characters;
  }
  // Compilable text reopens the literal every 128 characters, escapes counted as written.
  std::string long_text = ConstantText(NarrowString(std::string(300, 'x')), compilable);
  // The 300 characters split into 128, 128 and 44. Adjacent literals are joined by the compiler,
  // so the meaning stays the same.
  EXPECT_EQ(long_text, "\"" + std::string(128, 'x') + "\" \"" + std::string(128, 'x') + "\" \"" +
                           std::string(44, 'x') + "\"");
  // With no_string_split set, the same string stays in one literal.
  std::string unsplit = ConstantText(NarrowString(std::string(300, 'x')), [](output_control_block& control) {
    control.compilable = true;
    control.no_string_split = true;
  });
  EXPECT_EQ(unsplit, "\"" + std::string(300, 'x') + "\"");
}

/* A wide string of `char_kind` whose characters are laid out as the target stores them, each
   in `size` bytes, with its terminating null character. */
constant_entry* WideString(uint8_t char_kind, uint64_t size, const std::vector<uint64_t>& characters) {
  static std::deque<std::string> storage;
  std::string& bytes = storage.emplace_back();
  for (uint64_t character : characters) {
    for (uint64_t i = 0; i < size; ++i) {
      // Byte i holds the low end first on a little-endian target and the high end first otherwise.
      // With a size of 2, 0x123 is stored as 23 01 or as 01 23. The target setting is read here,
      // so it must be set before the string is built.
      uint64_t shift = 8 * (target_types.little_endian ? i : size - 1 - i);
      bytes += char((character >> shift) & 0xFF);
    }
  }
  bytes.append(size, '\0');
  constant_entry* constant = alloc_constant(ck_string);
  constant->flags_a |= char_kind;
  // The data pointer is taken only after the last append, since appending can move the characters.
  constant->string.bytes = bytes.data();
  constant->string.length = bytes.size();
  return constant;
}

TEST_F(IlToStr, WideStringConstantsShowTheirCharactersInHexadecimal) {
  auto plain = [](output_control_block&) {};
  // The stored bytes differ between the two orders, but the printed text must not. The loop ends
  // with little-endian, which then holds for the checks below it.
  for (bool little_endian : {false, true}) {
    target_types.little_endian = little_endian;
    EXPECT_EQ(ConstantText(WideString(2, 2, {'h', 0x123, 0xFFFF}), plain), R"(u"\x68\x123\xffff")");
    EXPECT_EQ(ConstantText(WideString(1, 2, {0x8000}), plain), R"(L"\x8000")");
    EXPECT_EQ(ConstantText(WideString(3, 4, {0x1F600, 'A'}), plain), R"(U"\x1f600\x41")");
    EXPECT_EQ(ConstantText(WideString(3, 4, {}), plain), R"(U"")");
  }
  // The cut in messages counts characters, not bytes.
  std::vector<uint64_t> twenty_five(25, 'a');
  std::string shown;
  for (int i = 0; i < 21; ++i) shown += R"(\x61)";
  // The string has 25 characters in 50 bytes, one more than the limit of 24, so 21 are shown.
  EXPECT_EQ(ConstantText(WideString(2, 2, twenty_five), plain), "u\"" + shown + "...\"");
  std::vector<uint64_t> twenty_four(24, 'a');
  // The 24 characters take 96 bytes and are still shown whole. The expected size is the prefix U,
  // two quotes and 4 characters for each \x61, which makes 99.
  EXPECT_EQ(ConstantText(WideString(3, 4, twenty_four), plain).size(), 3 + 24 * 4u);
}

TEST_F(IlToStr, CharacterConstantsAreQuotedWithTheirKind) {
  struct Case {
    uint8_t int_kind;
    uint8_t char_kind;
    uint64_t value;
    const char* text;
  } cases[] = {
      {ik_char, 0, 'a', "'a'"},
      {ik_char, 0, '\'', R"('\'')"},
      {ik_char, 0, '\n', R"('\n')"},
      {ik_char, 0, 0, R"('\000')"},
      {ik_char, 0, uint64_t(-1), R"('\377')"},
      {ik_signed_char, 0, 'z', "(signed char)'z'"},
      {ik_unsigned_char, 0, 200, R"((unsigned char)'\310')"},
      {ik_int, 1, 'x', R"(L'\x78')"},
      {ik_unsigned_short, 2, 0x263a, R"(u'\x263a')"},
      {ik_unsigned_long, 3, 0x1f600, R"(U'\x1f600')"},
  };
  // The char kind selects the prefix and the hexadecimal form. Without one, the character is
  // written plainly or as three octal digits, so 200 becomes \310, and the integer kind shows as a
  // cast unless it is plain char. The stored value -1 prints by its low byte as \377.
  for (const Case& c : cases) {
    constant_entry* constant = alloc_constant(ck_integer);
    set_integer_constant_of_kind(constant, c.value, c.int_kind);
    constant->flags_b |= cfb_char_literal;
    constant->flags_a |= c.char_kind;
    EXPECT_EQ(ConstantText(constant, [](output_control_block&) {}), c.text);
  }
  // The tab is kept out of the table because its text depends on a mode flag: it is escaped by
  // default and written as is when raw_tab is set.
  constant_entry* tab = alloc_constant(ck_integer);
  set_integer_constant_of_kind(tab, '\t', ik_char);
  tab->flags_b |= cfb_char_literal;
  EXPECT_EQ(ConstantText(tab, [](output_control_block&) {}), R"('\t')");
  EXPECT_EQ(ConstantText(tab, [](output_control_block& control) { control.raw_tab = true; }), "'\t'");
}

TEST_F(IlToStr, FloatConstantsCarryTheirKindAndSpellInfinitiesWhenCompilable) {
  // Every floating kind as the target's 32-bit float.
  static const SsFloatType target_float(32, 8, true, SsFloatType::kToNearest);
  // The globals keep a pointer to the float type, which is why it is static. They are set to null
  // again at the end of the test.
  pa_float_kind_types[0] = pa_float_kind_types[1] = pa_float_kind_types[2] = &target_float;
  auto float_constant = [](uint8_t kind, const char* value) {
    constant_entry* constant = alloc_constant(ck_float);
    constant->type = cached_float_type(kind);
    int error = 0;
    pa_float_from_text(kind, value, &constant->floating, &error);
    return constant;
  };
  // A negative infinity is made by negating the positive one in place.
  auto infinity = [](uint8_t kind, bool negative) {
    constant_entry* constant = alloc_constant(ck_float);
    constant->type = cached_float_type(kind);
    pa_float_plus_infinity(&constant->floating, kind);
    int error = 0, inexact = 0;
    if (negative) pa_fp_negate(kind, pa_float_image(constant->floating), &constant->floating, &error, &inexact);
    return constant;
  };
  auto plain = [](output_control_block&) {};
  auto compilable = [](output_control_block& control) { control.compilable = true; };
  auto traditional = [](output_control_block& control) { control.traditional_c = true; };
  EXPECT_EQ(ConstantText(float_constant(fk_float, "1.5"), plain), "1.5F");
  EXPECT_EQ(ConstantText(float_constant(fk_double, "1.5"), plain), "1.5");
  EXPECT_EQ(ConstantText(float_constant(fk_long_double, "1.5"), plain), "1.5L");
  // Traditional C has no F suffix, so float is shown by a cast, while double needs nothing.
  EXPECT_EQ(ConstantText(float_constant(fk_float, "1.5"), traditional), "(float)1.5");
  EXPECT_EQ(ConstantText(float_constant(fk_double, "1.5"), traditional), "1.5");
  // C has no literal for an infinity, so compilable text spells it as a division by zero. The
  // operands carry the suffix of the kind, and the sign goes on the numerator.
  EXPECT_EQ(ConstantText(infinity(fk_float, false), compilable), "(1.0F/0.0F)");
  EXPECT_EQ(ConstantText(infinity(fk_double, true), compilable), "(-1.0/0.0)");
  constant_entry* nan = alloc_constant(ck_float);
  nan->type = cached_float_type(fk_double);
  pa_float_nan(&nan->floating, fk_double);
  EXPECT_EQ(ConstantText(nan, compilable), "(0.0/0.0)");

  // Imaginary and complex values as the lowering spells them with the imaginary unit; each
  // part carries the kind's suffix.
  constant_entry* imaginary = float_constant(fk_float, "2.5");
  // The float constant is relabelled in place: its value stays and only the kind and type change,
  // so the same number prints with the imaginary unit.
  imaginary->kind = ck_imaginary;
  imaginary->type = cached_imaginary_type(fk_float);
  EXPECT_EQ(ConstantText(imaginary, plain), "(2.5F*__I__)");
  constant_entry* complex = alloc_constant(ck_complex);
  complex->type = cached_complex_type(fk_long_double);
  // The two parts are copied out of separate constants. The pair comes from new and not from the
  // IL allocators, so the test deletes it after the last print that uses it.
  complex->complex = new complex_constant_value{float_constant(fk_long_double, "1.5")->floating,
                                                infinity(fk_long_double, true)->floating};
  // Only the text up to the plus sign is compared, 8 characters in all. The infinity that follows
  // is checked just in its compilable form.
  EXPECT_EQ(ConstantText(complex, plain).substr(0, 8), "(1.5L + ");
  EXPECT_EQ(ConstantText(complex, compilable), "(1.5L + (-1.0L/0.0L)*__I__)");
  delete complex->complex;
  pa_float_kind_types[0] = pa_float_kind_types[1] = pa_float_kind_types[2] = nullptr;
}

TEST_F(IlToStr, NullPointerConstantsShowTheirType) {
  constant_entry* null_pointer = alloc_constant(ck_integer);
  // The value is left as allocated, and the pointer type is what turns the 0 into a cast null
  // pointer.
  null_pointer->type = Ptr(Int());
  EXPECT_EQ(ConstantText(null_pointer, [](output_control_block&) {}), "(int *)0");
  EXPECT_EQ(ConstantText(null_pointer, [](output_control_block&) {}, true), "((int *)0)");
  language_dialect = ld_cplusplus;
  constant_entry* nullptr_value = alloc_constant(ck_integer);
  // For this type the text is the keyword alone, with no cast and no number.
  nullptr_value->type = cached_type_kind15();
  EXPECT_EQ(ConstantText(nullptr_value, [](output_control_block&) {}), "nullptr");
}

TEST_F(IlToStr, MemberPointerConstantsNameTheClassAndMember) {
  language_dialect = ld_cplusplus;
  type_entry* s = Tag(tk_struct, "S");
  // The field is zero-initialized and has no parent scope, so the S in the expected text can only
  // come from the pointer-to-member type.
  field_entry field{};
  field.header.name = "count";
  constant_entry* member_pointer = alloc_constant(ck_ptr_to_member);
  member_pointer->type = make_pointer_to_member_type(Int(), s);
  member_pointer->ptr_to_member.member = &field;
  EXPECT_EQ(ConstantText(member_pointer, [](output_control_block&) {}), "&S::count");
  // A null member stands for the null member pointer, which prints as 0 without its type.
  member_pointer->ptr_to_member.member = nullptr;
  EXPECT_EQ(ConstantText(member_pointer, [](output_control_block&) {}), "0");
}

// A setup that changes no flag, for constants printed in the default message mode.
void Plain(output_control_block&) {}

// The entity is an untyped pointer that the printer reads according to address_kind, so the two
// must match. The offset is in bytes, and the type decides which subobject at that offset gets
// named.
constant_entry* AddressOf(uint8_t address_kind, void* entity, type_entry* type, uint64_t offset = 0) {
  constant_entry* constant = alloc_constant(ck_address);
  constant->address.address_kind = address_kind;
  constant->address.entity = entity;
  constant->address.offset = offset;
  constant->type = type;
  return constant;
}

// Storage kind 1 places the variable at file scope whatever region is current.
variable_entry* NamedVariable(const char* name, type_entry* type) {
  variable_entry* variable = alloc_variable(1);
  variable->header.name = name;
  variable->type = type;
  return variable;
}

// Negative numbers are passed in their 64-bit two's complement form, as in uint64_t(-3).
constant_entry* IntConstant(uint64_t value) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, ik_int);
  return constant;
}

TEST_F(IlToStr, AddressConstantsNameTheSubobjectTheyPointAt) {
  type_entry* char_type = cached_integer_type(ik_char);
  type_entry* int_type = cached_integer_type(ik_int);
  // struct S { char c; int i; } with int two bytes wide, i at offset 1.
  type_entry* s_type = Tag(tk_struct, "S");
  field_entry* c = alloc_field();
  c->header.name = "c";
  c->type = char_type;
  field_entry* i = alloc_field();
  i->header.name = "i";
  i->type = int_type;
  i->offset = 1;
  c->next = i;
  s_type->class_type.fields = c;
  // The sizes are filled in by hand because no layout is computed here: 1 byte for c and 2 for i
  // make 3, and four 2-byte elements make 8 for the array below.
  s_type->size = 3;
  type_entry* array = array_of(int_type, 4);
  array->size = 8;
  variable_entry* x = NamedVariable("x", int_type);
  variable_entry* a = NamedVariable("a", array);
  variable_entry* s_var = NamedVariable("s", s_type);
  routine_entry* f = alloc_routine();
  f->header.name = "f";
  f->type = make_routine_type_with_params(cached_void_type());
  set_current_il_region(new_region_number());  // labels live in a function's memory
  label_entry* label = alloc_label();
  label->header.name = "L";
  set_current_il_region(file_scope_region_number);
  constant_entry* string = NarrowString("ab");
  function_name_record* segment_end = make_function_name_record("DATA", 1, nullptr);

  struct Case {
    constant_entry* constant;
    const char* text;
  } cases[] = {
      {AddressOf(ak_variable, x, Ptr(int_type)), "&x"},
      {AddressOf(ak_variable, a, Ptr(int_type)), "a"},
      {AddressOf(ak_variable, a, Ptr(array)), "&a"},
      {AddressOf(ak_variable, a, Ptr(int_type), 4), "&a[2]"},
      {AddressOf(ak_routine, f, Ptr(f->type)), "f"},
      {AddressOf(ak_variable, s_var, Ptr(int_type), 1), "&s.i"},
      {AddressOf(ak_variable, s_var, Ptr(char_type), 2), "(char *)&s.i + 1"},
      {AddressOf(ak_variable, x, make_lvalue_reference_type(int_type)), "reference to x"},
      {AddressOf(ak_label, label, Ptr(cached_void_type())), "&&L"},
      {AddressOf(ak_constant, string, Ptr(char_type)), "\"ab\""},
      {AddressOf(ak_function_name, segment_end, Ptr(cached_void_type())), "__segment_end(\"DATA\")"},
  };
  // The pointer type selects among objects that share an address: at offset 0 of the array, a
  // pointer to int gives a and a pointer to the array gives &a. Offset 4 divided by the element
  // size 2 gives a[2]. Offset 2 in s lies one byte into i, where no char member starts, so the
  // text takes &s.i, casts it and adds 1.
  for (const Case& c : cases) EXPECT_EQ(ConstantText(c.constant, Plain), c.text);

  // Among constants only a string has an address that can be named, so an integer constant stops
  // the printer.
  EXPECT_THAT(StopReport([&] { ConstantText(AddressOf(ak_constant, IntConstant(1), Ptr(int_type)), Plain); }),
              HasSubstr("form_lvalue_for_addressed_entity: address of nonstring con"));
  EXPECT_THAT(StopReport([&] { ConstantText(AddressOf(9, x, Ptr(int_type)), Plain); }),
              HasSubstr("form_lvalue_for_addressed_entity: bad addr constant kind"));
}

TEST_F(IlToStr, AggregatesRepeatsDesignatorsAndDifferences) {
  constant_entry* aggregate = alloc_constant(ck_aggregate);
  constant_entry* designator = alloc_constant(ck_designator);
  designator->designator.index = 2;
  // Members are linked through next, and the designator is a list member of its own, standing
  // before the value 5.
  aggregate->aggregate.first = IntConstant(1);
  aggregate->aggregate.first->next = designator;
  designator->next = IntConstant(5);
  EXPECT_EQ(ConstantText(aggregate, Plain), "{1, [2] = , 5}");

  constant_entry* repeat = alloc_constant(ck_init_repeat);
  // One element stands for all three repetitions. C has no notation for this, so compilable mode
  // stops.
  repeat->repeat.count = 3;
  repeat->repeat.element = IntConstant(0);
  EXPECT_EQ(ConstantText(repeat, Plain), "<3 repetitions of 0>");
  EXPECT_THAT(StopReport([&] { ConstantText(repeat, [](output_control_block& c) { c.compilable = true; }); }),
              HasSubstr("form_constant: repeat constant"));

  variable_entry* x = NamedVariable("x", cached_integer_type(ik_int));
  variable_entry* y = NamedVariable("y", cached_integer_type(ik_int));
  constant_entry* difference = alloc_constant(ck_address_difference);
  difference->difference.minuend = AddressOf(ak_variable, x, Ptr(cached_integer_type(ik_int)));
  difference->difference.subtrahend = AddressOf(ak_variable, y, Ptr(cached_integer_type(ik_int)));
  EXPECT_EQ(ConstantText(difference, Plain), "(&x - &y)");
}

// An initializer kept as variable-length integers reads back as the braced list of its source:
// elements in the type's order, nested lists for arrays and structures, unnamed bit-fields left
// out, signed elements by their sign.
TEST_F(IlToStr, EncodedAggregatesPrintAsTheBracedListOfTheirType) {
  // Each call takes the field that follows, so a list is built from its last member to its first,
  // and nested calls read in declaration order.
  auto field = [](const char* name, type_entry* type, field_entry* next) {
    field_entry* member = alloc_field();
    member->header.name = name;
    member->type = type;
    member->next = next;
    return member;
  };
  type_entry* inner = Tag(tk_struct, "in");
  inner->class_type.fields = field("c", Int(ik_long), field("d", Int(ik_unsigned_int), nullptr));
  field_entry* gap = field(nullptr, Int(ik_unsigned_int), field("e", array_of(typedef_of(inner, "in_t"), 2), nullptr));
  // The gap lies between b and e but has no value in the encoded stream. The printer must pass
  // over it without reading one, or every value after it would shift.
  gap->flags |= ff_unnamed_bit_field;
  type_entry* outer = Tag(tk_struct, "s");
  outer->class_type.fields = field("a", Int(), field("b", array_of(Int(ik_unsigned_char), 2), gap));

  static std::deque<std::vector<uint8_t>> streams;  // the constant keeps a pointer into its bytes
  auto encoded = [&](type_entry* type, const std::vector<int64_t>& values, const std::vector<bool>& signs) {
    // 64 bytes are ample for the seven values used here, each of which takes at most 5 bytes.
    std::vector<uint8_t>& bytes = streams.emplace_back(64);
    uint8_t* cursor = bytes.data();
    // The signs must agree with the element types, since the bytes do not tell which encoding was
    // used. For example, -7 is the single byte 0x79 in the signed form, which reads as 121 in the
    // unsigned one.
    for (size_t i = 0; i < values.size(); ++i)
      signs[i] ? pa_encode_sleb128(values[i], &cursor) : pa_encode_uleb128(uint64_t(values[i]), &cursor);
    constant_entry* constant = alloc_constant(ck_encoded_aggregate);
    constant->type = type;
    constant->encoded.bytes = bytes.data();
    // The length is what was written and not the size of the buffer, so the printer can tell when
    // the values run out.
    constant->encoded.length = uint64_t(cursor - bytes.data());
    return constant;
  };
  auto plain = [](output_control_block&) {};
  //                                  a   b[0] b[1] e[0].c e[0].d e[1].c e[1].d
  constant_entry* whole = encoded(outer, {-7, 200, 0, -70000, 4000000000, 1, 2},
                                  {true, false, false, true, false, true, false});
  // The type alone gives the nesting: one value for a, two for b and two for each of the two
  // structures in e, seven in all. The structure is reached through a typedef, which the printer
  // has to look behind.
  EXPECT_EQ(ConstantText(whole, +plain), "{-7, {200, 0}, {{-70000, 4000000000}, {1, 2}}}");
  EXPECT_EQ(ConstantText(encoded(array_of(Int(), 0), {}, {}), +plain), "{}");

  // Holds values for a and b[0] only, so reading b[1] runs past the end.
  constant_entry* short_one = encoded(outer, {-7, 200}, {true, false});
  EXPECT_THAT(StopReport([&] { ConstantText(short_one, +plain); }),
              HasSubstr("encoded aggregate shorter than its type"));
  // A pointer member has no encoding that the printer knows, so it stops although a value is
  // present.
  type_entry* with_pointer = Tag(tk_struct, "p");
  with_pointer->class_type.fields = field("q", Ptr(Int()), nullptr);
  EXPECT_THAT(StopReport([&] { ConstantText(encoded(with_pointer, {0}, {false}), +plain); }),
              HasSubstr("unexpected type in zrn_form_aggregate_constant"));
}

TEST_F(IlToStr, ExpressionsAndInitializationsInMessages) {
  std::string text;
  output_control_block control = Collecting(&text);
  auto expression_text = [&](const expr_node* node) {
    // The block appends to the same string each time, so the string is emptied before each print.
    text.clear();
    form_expression(node, &control);
    return text;
  };
  expr_node* variable = alloc_expr_node(enk_variable);
  variable->variable = NamedVariable("x", cached_integer_type(ik_int));
  EXPECT_EQ(expression_text(variable), "x");
  expr_node* negative = alloc_expr_node(enk_constant);
  negative->constant = IntConstant(uint64_t(-3));
  EXPECT_EQ(expression_text(negative), "(-3)");
  expr_node* parameter = alloc_expr_node(enk_param_ref);
  // The first number is the parameter's position and the second its level. Level 1 is the
  // innermost and gets no note, so level 2 reads as one level up and level 4 as 3 levels up.
  parameter->param_ref = {2, 2};
  EXPECT_EQ(expression_text(parameter), "<parameter #2 (one level up)>");
  parameter->param_ref = {1, 4};
  EXPECT_EQ(expression_text(parameter), "<parameter #1 (3 levels up)>");
  parameter->param_ref.levels = 1;
  parameter->flags |= enf_pack_expansion;
  EXPECT_EQ(expression_text(parameter), "<parameter #1>...");
  EXPECT_EQ(expression_text(alloc_expr_node(enk_error)), "<error>");
  EXPECT_EQ(expression_text(alloc_expr_node(enk_operation)), "<expression>");
  // The type and the initialization combine into the text of a value initialization. The tag
  // appears because the dialect is C here.
  expr_node* value_init = alloc_expr_node(enk_dynamic_init);
  value_init->type = Tag(tk_struct, "S");
  value_init->init = alloc_dynamic_init(dik_zero);
  EXPECT_EQ(expression_text(value_init), "struct S()");

  struct Case {
    uint8_t kind;
    const char* text;
  } cases[] = {{dik_none, "<no-init>"},       {dik_zero, "<zero-init>"},     {dik_constant, "7"},
               {dik_expression, "x"},         {dik_class_returning_call, "call returning class: x"},
               {dik_constructor, "<constructor-call>"}, {dik_bitwise_copy, "<bitwise-copy>"}};
  for (const Case& c : cases) {
    dynamic_init* init = alloc_dynamic_init(c.kind);
    // The kind tells the printer which member to read, so the matching one is filled in for the
    // kinds that need an operand.
    if (c.kind == dik_constant) init->constant = IntConstant(7);
    if (c.kind == dik_expression || c.kind == dik_class_returning_call) init->expression = variable;
    text.clear();
    form_dynamic_init(init, &control);
    EXPECT_EQ(text, c.text) << int(c.kind);
  }
  constant_entry* as_constant = alloc_constant(ck_dynamic_init);
  as_constant->init = alloc_dynamic_init(dik_zero);
  EXPECT_EQ(ConstantText(as_constant, Plain), "dynamic-init: <zero-init>");

  // Comes last because it changes the block that the checks above share.
  control.compilable = true;
  EXPECT_THAT(StopReport([&] { form_expression(variable, &control); }),
              HasSubstr("form_expression: doesn't handle compilable output"));
}

// Bounds that are expressions: a recorded VLA size shows while its routine is read, a
// template's bound shows its expression or constant.
TEST_F(IlToStr, ArrayBoundsShowTheirExpression) {
  // The hook is a plain function pointer, so its lambda cannot capture. Static variables are the
  // way for the test to switch the current routine on and off.
  static il_scope body{};
  static bool in_body = false;
  auto* const saved = fe_unit_hooks.current_function_scope;
  fe_unit_hooks.current_function_scope = [] { return in_body ? &body : nullptr; };
  expr_node* n = alloc_expr_node(enk_variable);
  n->variable = NamedVariable("n", Int());
  type_entry* vla = array_of(Int(ik_char), 0);
  vla->array.array_flags |= af_variable_length;
  // Nothing has been recorded about the size yet, so the bound prints as a star.
  EXPECT_EQ(Text(vla), "char [*]");
  in_body = true;
  // The size is found by way of the flag on the array, the scope it names and that scope's list,
  // where the record for this array type holds the expression. All of these links have to be set.
  vla_dimension_entry* dimension = alloc_vla_dimension();
  dimension->array_type = vla;
  dimension->size = n;
  body.vla_dimensions = dimension;
  vla->array.vla_scope = &body;
  vla->array.array_flags |= af_vla_dimension_recorded;
  EXPECT_EQ(Text(Ptr(vla)), "char (*)[n]");
  // A copy of the array (the pointed-to array of its address) shares the recorded dimension.
  type_entry* copy = array_of(Int(ik_char), 0);
  copy->array.array_flags |= af_variable_length;
  // The record names vla and not this copy, so the printer must follow the link back to the
  // original to find the size.
  copy->array.copied_from_array = vla;
  EXPECT_EQ(Text(Ptr(copy)), "char (*)[n]");
  std::string text;
  output_control_block star = Collecting(&text);
  star.vla_bound_as_star = true;
  form_type(vla, &star);
  EXPECT_EQ(text, "char [*]");
  in_body = false;
  // The record still exists, but no routine is current, so a message shows a placeholder and
  // compilable text stops.
  EXPECT_EQ(Text(vla), "char [<expr>]");
  EXPECT_THAT(StopReport([&] { Text(vla, true); }), HasSubstr("form_array_bound: variable-length bound outside a routine"));

  type_entry* dependent = array_of(Int(), 0);
  dependent->array.array_flags = af_dependent_expression_bound;
  dependent->array.bound_expression = n;
  EXPECT_EQ(Text(dependent), "int [n]");
  // The flags are assigned and not combined, so that just one of them says where the bound is:
  // first the expression, now the constant.
  dependent->array.array_flags = af_dependent_constant_bound;
  dependent->array.bound_constant = IntConstant(4);
  EXPECT_EQ(Text(dependent), "int [4]");
  // Puts back the earlier hook, since this one refers to this test's own scope.
  fe_unit_hooks.current_function_scope = saved;
}

// A decltype shows its operand; only decltype of a plain name goes without the parentheses
// that make it the type of an lvalue expression.
TEST_F(IlToStr, DecltypeSpecifiersShowTheirOperand) {
  language_dialect = ld_cplusplus;
  expr_node* x = alloc_expr_node(enk_variable);
  x->variable = NamedVariable("x", Int());
  type_entry* of_name = alloc_type(tk_typeref);
  of_name->typeref.referenced_type = Int();
  // Both flags together mean decltype of a plain name. With trf_decltype alone, the same operand
  // gets the second pair of parentheses.
  of_name->typeref.typeref_flags = trf_decltype | trf_decltype_of_name;
  of_name->typeref.supplement->words[0] = x;
  EXPECT_EQ(Text(Ptr(of_name)), "decltype(x) *");
  type_entry* of_expression = alloc_type(tk_typeref);
  of_expression->typeref.referenced_type = Int();
  of_expression->typeref.typeref_flags = trf_decltype;
  of_expression->typeref.supplement->words[0] = x;
  EXPECT_EQ(Text(of_expression), "decltype((x))");
  // An operand that was not kept shows as a placeholder, and the referenced type int is not
  // printed in its place.
  of_expression->typeref.supplement->words[0] = nullptr;
  EXPECT_EQ(Text(of_expression), "decltype(<expr>)");
}

TEST_F(IlToStr, TemplateParametersAndArgumentListsPrintByName) {
  language_dialect = ld_cplusplus;
  type_entry* param = alloc_type(tk_template_param);
  param->header.name = "T";
  EXPECT_EQ(Text(param), "T");
  EXPECT_EQ(Text(Ptr(param)), "T *");
  // An identity of -1 marks a placeholder type, which prints as auto although the name T is still
  // set.
  param->template_param.supplement->identity = -1;
  EXPECT_EQ(Text(param), "auto");

  constant_entry* n = alloc_constant(ck_template_param);
  set_template_param_constant_kind(n, tpc_parameter);
  n->header.name = "N";
  n->type = Int();
  template_arg_entry* args = alloc_template_arg(tak_type);
  args->value[0] = Ptr(Int());
  // The kind 3 record between the two arguments prints nothing, not even a comma. The flag on the
  // last record adds the three dots after N.
  args->next = alloc_template_arg(3);
  args->next->next = alloc_template_arg(1);
  args->next->next->value[0] = n;
  args->next->next->flags |= 0x10;
  std::string text;
  output_control_block control = Collecting(&text);
  form_template_args(args, &control);
  EXPECT_EQ(text, "<int *, N...>");
}

}  // namespace
