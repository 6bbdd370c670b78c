// Printer blocks: each writes to the stream it was set up with, nested blocks give the stream
// back when restored, the flag shows default memories, and the plain form writes bare numbers.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class Printers : public ObjectsFixture {
protected:
  Printers() {
    fe_adapter_hooks.default_memory_attribute_is = [](uint32_t memory) { return memory == near_memory; };
    fe_adapter_hooks.memory_attribute_keyword = [](uint32_t) { return "__near"; };
  }

  // A pointer to int placed in the default memory.
  static type_entry* pointer_to_near_int() {
    type_entry* near_int = qualified_type(cached_integer_type(ik_int),
                                          with_memory_attribute(empty_qualifier_set, near_memory).qualifiers, 0);
    return make_pointer_type(near_int, false, false);
  }
};

TEST_F(Printers, NestedBlocksWriteToTheirOwnStreamsAndGiveThemBack) {
  std::ostringstream outer, inner;
  PaPrinterBlock first, second;
  pa_init_printer(&first, outer, false);
  pa_printer_write(&first.control, "a");
  pa_init_printer(&second, inner, false);
  pa_printer_write(&second.control, "b");
  pa_restore_printer(&second);
  pa_printer_write(&first.control, "c");
  pa_restore_printer(&first);
  EXPECT_EQ(outer.str(), "ac");
  EXPECT_EQ(inner.str(), "b");
  EXPECT_STOP(pa_printer_write(&first.control, "d"), "no printer is set up");
}

TEST_F(Printers, LiteralCharactersGoThroughTheirOwnRoutineWhenTheBlockHasOne) {
  std::ostringstream stream;
  PaPrinterBlock printer;
  pa_init_printer(&printer, stream);
  static std::string literals;
  literals.clear();
  printer.control.put_literal_text = [](const char* text, output_control_block*) { literals += text; };
  pa_printer_write(&printer.control, "'x'");
  printer.control.put_literal_text = nullptr;
  pa_printer_write(&printer.control, "y");
  pa_restore_printer(&printer);
  EXPECT_EQ(literals, "'x'");
  EXPECT_EQ(stream.str(), "y");
}

TEST_F(Printers, OptionsOfTheTwoForms) {
  type_entry* pointer = pointer_to_near_int();
  constant_entry* seven = alloc_constant(ck_integer);
  set_integer_constant_of_kind(seven, 7, ik_unsigned_int);
  struct Case {
    int form;  // 0: flag clear, 1: flag set, 2: the plain form
    const char* type;
    const char* constant;
  };
  const Case cases[] = {{0, "int *", "7U"}, {1, "int __near *", "7U"}, {2, "int *", "7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    std::ostringstream stream;
    PaPrinterBlock printer;
    if (c.form == 2)
      pa_init_printer(&printer, stream);
    else
      pa_init_printer(&printer, stream, c.form == 1);
    form_type(pointer, &printer.control);
    pa_printer_write(&printer.control, "|");
    form_constant(seven, false, &printer.control);
    pa_restore_printer(&printer);
    EXPECT_EQ(stream.str(), std::string(c.type) + "|" + c.constant);
  }
  // A type object prints itself as its text, without default memories.
  std::ostringstream printed;
  PaType::Print(of(pointer), printed);
  EXPECT_EQ(printed.str(), of(pointer)->Text());
  EXPECT_EQ(printed.str(), "int *");
}

}  // namespace
