// Checks the payload messages of the front-end protocol: explicit and enum
// defaults, the encodings that depend on each field's type, values the schema
// does not declare, field order on the wire and the required-field rule
// through nested messages.
#include "platform/qvueservices/protocol/qdp.pb.h"
#include "tests/platform/qvueservices/protocol/WireBytes.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::TextFormat;
using qvue::protocol::test::FieldNumbers;
using qvue::protocol::test::Hex;
using qvue::protocol::test::Unhex;

std::unique_ptr<Message> NewMessage(const std::string& name) {
  const auto* type = DescriptorPool::generated_pool()->FindMessageTypeByName("qdp." + name);
  if (type == nullptr) return nullptr;
  return std::unique_ptr<Message>(MessageFactory::generated_factory()->GetPrototype(type)->New());
}

std::string FieldText(const Message& message, const std::string& field) {
  std::string text;
  TextFormat::PrintFieldValueToString(
      message, message.GetDescriptor()->FindFieldByName(field), -1, &text);
  return text;
}

TEST(Payload, UnsetFieldsReadTheirDefaults) {
  struct Case {
    const char* message;
    const char* field;
    const char* reads;
  };
  const Case cases[] = {
      {"ProgressBar", "max", "100"},
      {"ProgressBar", "value", "0"},
      {"ProgressBar", "min", "0"},
      {"ReadMemory", "word_size", "1"},
      {"WriteMemory", "word_size", "1"},
      {"QueryNamedLocations", "only_visible", "true"},
      // An enum without 0 starts at its first declared value.
      {"SelfTestMessage", "cmd", "EXIT"},
      {"SetBreakpointOnUle", "access_type", "FETCH_INSTR"},
      {"ExecuteRequest", "execute_request_type", "GO"},
      {"GetContext", "contextType", "TARGET"},
      {"SetContext", "contextType", "TARGET"},
      {"RecordEntry", "direction", "INCOMING"},
      {"OpenDialog", "type", "MESSAGE_BOX"},
      {"DebugCommand", "message_type", "TIMEOUT"},
      {"DebugCommand", "failed", "false"},
      {"DebugCommand", "kernel_result_code", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + "." + c.field);
    std::unique_ptr<Message> message = NewMessage(c.message);
    ASSERT_NE(message, nullptr);
    const auto* field = message->GetDescriptor()->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(message->GetReflection()->HasField(*message, field));
    EXPECT_EQ(FieldText(*message, c.field), c.reads);
  }
}

TEST(Payload, ClearRestoresTheExplicitDefault) {
  qdp::ProgressBar bar;
  bar.set_max(5);
  bar.Clear();
  EXPECT_FALSE(bar.has_max());
  EXPECT_EQ(bar.max(), 100);
}

TEST(Payload, RequiredFieldWithDefaultIsStillMissingUntilSet) {
  qdp::ReadMemory read;
  read.mutable_location()->set_address(0);
  read.set_num_units(1);
  EXPECT_EQ(read.word_size(), 1);
  EXPECT_FALSE(read.IsInitialized());
  EXPECT_EQ(read.InitializationErrorString(), "word_size");
  EXPECT_EQ(FieldNumbers(read.SerializePartialAsString()), (std::vector<int>{2, 4}));
  read.set_word_size(1);
  EXPECT_TRUE(read.IsInitialized());
}

TEST(Payload, UnsetSubMessageReadsTheDefaultInstanceAndWritesNothing) {
  qdp::Context context;
  context.set_handle(1);
  EXPECT_EQ(&context.exec_location(), &qdp::Location::default_instance());
  EXPECT_FALSE(context.has_exec_location());
  EXPECT_EQ(&qdp::Context::default_instance().exec_location(), &qdp::Location::default_instance());
  EXPECT_EQ(Hex(context.SerializeAsString()), "08 01");
}

template <class M>
std::string Wire(const std::function<void(M&)>& fill) {
  M message;
  fill(message);
  return Hex(message.SerializePartialAsString());
}

TEST(Payload, EachFieldIsEncodedAsItsType) {
  struct Case {
    const char* what;
    std::string wire;
    const char* expected;
  };
  const Case cases[] = {
      // Addresses at or above 2^63 travel as negative int64.
      {"Location.address 2^63",
       Wire<qdp::Location>([](auto& m) { m.set_address(INT64_MIN); }),
       "08 80 80 80 80 80 80 80 80 80 01"},
      // A negative int32 is sign-extended to ten bytes.
      {"DeleteBreakpoint.id -1", Wire<qdp::DeleteBreakpoint>([](auto& m) { m.set_id(-1); }),
       "08 FF FF FF FF FF FF FF FF FF 01"},
      {"NotifyEvent.number -1", Wire<qdp::NotifyEvent>([](auto& m) { m.set_number(-1); }),
       "08 FF FF FF FF FF FF FF FF FF 01"},
      {"BreakpointInfo.id 2^32-1",
       Wire<qdp::BreakpointInfo>([](auto& m) { m.set_id(4294967295u); }), "08 FF FF FF FF 0F"},
      {"TaskInfo.id 2^32-1", Wire<qdp::TaskInfo>([](auto& m) { m.set_id(4294967295u); }),
       "08 FF FF FF FF 0F"},
      // The three index fields are zigzag-encoded.
      {"RegisterGrouping.index -1", Wire<qdp::RegisterGrouping>([](auto& m) { m.set_index(-1); }),
       "08 01"},
      {"RegisterGrouping.index 1", Wire<qdp::RegisterGrouping>([](auto& m) { m.set_index(1); }),
       "08 02"},
      {"QueryNamedLocations.index -1",
       Wire<qdp::QueryNamedLocations>([](auto& m) { m.set_index(-1); }), "08 01"},
      {"NamedLocationInfo.index -1",
       Wire<qdp::NamedLocationInfo>([](auto& m) { m.set_index(-1); }), "60 01"},
      {"NamedLocationInfo.mask 2^64-1",
       Wire<qdp::NamedLocationInfo>([](auto& m) { m.set_mask(UINT64_MAX); }),
       "58 FF FF FF FF FF FF FF FF FF 01"},
      // Set fields are written even when they hold the default or zero.
      {"QueryNamedLocations.only_visible false",
       Wire<qdp::QueryNamedLocations>([](auto& m) { m.set_only_visible(false); }), "28 00"},
      {"ProgressBar.max 100", Wire<qdp::ProgressBar>([](auto& m) { m.set_max(100); }), "38 64"},
      {"TargetIsRunning.is_running false",
       Wire<qdp::TargetIsRunning>([](auto& m) { m.set_is_running(false); }), "08 00"},
      {"OpenDialog.type MESSAGE_BOX",
       Wire<qdp::OpenDialog>([](auto& m) { m.set_type(qdp::MESSAGE_BOX); }), "08 00"},
      {"LoadModule.filename empty", Wire<qdp::LoadModule>([](auto& m) { m.set_filename(""); }),
       "0A 00"},
      // Bytes travel unchecked, zero bytes included.
      {"Value.value raw bytes",
       Wire<qdp::Value>([](auto& m) { m.set_value(std::string("\xFF\x00\xC3", 3)); }),
       "12 03 FF 00 C3"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.wire, c.expected) << c.what;
}

TEST(Payload, UndeclaredEnumValueLeavesTheFieldUnsetAndTravelsOn) {
  struct Case {
    const char* message;
    const char* field;
    const char* wire;
    const char* reads;
    bool initialised;
    const char* rewritten;
  };
  const Case cases[] = {
      {"ExecuteRequest", "execute_request_type", "08 0A 12 01 75", "GO", false, "12 01 75 08 0A"},
      {"GetContext", "contextType", "08 00", "TARGET", false, "08 00"},
      {"SetBreakpointOnUle", "access_type", "0A 01 75 10 05", "FETCH_INSTR", true,
       "0A 01 75 10 05"},
      {"SetBreakpointOnUle", "access_type", "10 00 0A 01 75", "FETCH_INSTR", true,
       "0A 01 75 10 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + c.wire);
    std::unique_ptr<Message> message = NewMessage(c.message);
    ASSERT_TRUE(message->ParsePartialFromString(Unhex(c.wire)));
    const auto* field = message->GetDescriptor()->FindFieldByName(c.field);
    EXPECT_FALSE(message->GetReflection()->HasField(*message, field));
    EXPECT_EQ(FieldText(*message, c.field), c.reads);
    EXPECT_EQ(message->IsInitialized(), c.initialised);
    EXPECT_EQ(Hex(message->SerializePartialAsString()), c.rewritten);
  }
}

TEST(Payload, FieldsAreWrittenInNumberOrderNotDeclarationOrder) {
  qdp::Disassemble disassemble;
  disassemble.mutable_context()->set_handle(1);
  disassemble.mutable_end_location()->set_address(2);
  disassemble.mutable_start_location()->set_address(1);
  disassemble.set_num_lines(2);
  disassemble.add_disassembly_text()->mutable_location()->set_address(1);
  disassemble.add_disassembly_text()->mutable_location()->set_address(2);
  EXPECT_TRUE(disassemble.IsInitialized());
  EXPECT_EQ(FieldNumbers(disassemble.SerializeAsString()), (std::vector<int>{1, 2, 3, 4, 5, 5}));
}

TEST(Payload, RepeatedNumbersAreWrittenUnpackedAndReadInEitherForm) {
  const std::string unpacked = "12 02 08 00 20 03 28 01 38 01 38 02 38 03";
  qdp::ReadMemory read;
  read.mutable_location()->set_address(0);
  read.set_num_units(3);
  read.set_word_size(1);
  for (int64_t word : {1, 2, 3}) read.add_data(word);
  EXPECT_EQ(Hex(read.SerializeAsString()), unpacked);

  qdp::ReadMemory packed;
  ASSERT_TRUE(packed.ParseFromString(Unhex("12 02 08 00 20 03 28 01 3A 03 01 02 03")));
  ASSERT_EQ(packed.data_size(), 3);
  EXPECT_EQ(Hex(packed.SerializeAsString()), unpacked);

  // Parallel lists of different lengths travel unchanged.
  qdp::StructureType structure;
  structure.add_field_names("a");
  structure.add_field_names("b");
  for (int offset : {0, 4, 8}) structure.add_field_offsets(offset);
  structure.add_field_type_names("t");
  structure.set_tag_name("s");
  EXPECT_EQ(Hex(structure.SerializeAsString()),
            "0A 01 61 0A 01 62 10 00 10 04 10 08 1A 01 74 22 01 73");
}

template <class M>
std::function<std::unique_ptr<Message>()> Build(std::function<void(M&)> fill) {
  return [fill] {
    auto message = std::make_unique<M>();
    fill(*message);
    return std::unique_ptr<Message>(std::move(message));
  };
}

TEST(Payload, RequiredFieldsAreCheckedThroughPresentSubMessages) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Message>()> build;
    bool initialised;
  };
  const Case cases[] = {
      {"Disassemble whose context lacks handle", Build<qdp::Disassemble>([](auto& m) {
         m.mutable_start_location()->set_address(0);
         m.mutable_context();
       }),
       false},
      {"Disassemble with a text lacking location", Build<qdp::Disassemble>([](auto& m) {
         m.mutable_start_location()->set_address(0);
         m.mutable_context()->set_handle(1);
         m.add_disassembly_text();
       }),
       false},
      {"GetCallstack whose base lacks handle", Build<qdp::GetCallstack>([](auto& m) {
         m.mutable_base();
         m.add_context()->set_handle(1);
       }),
       false},
      {"ReleaseCallstack without contexts", Build<qdp::ReleaseCallstack>([](auto&) {}), true},
      {"QueryBreakpoint without breakpoint", Build<qdp::QueryBreakpoint>([](auto&) {}), false},
      {"QueryBreakpoint with empty breakpoint",
       Build<qdp::QueryBreakpoint>([](auto& m) { m.mutable_breakpoint(); }), true},
      {"BreakpointHit without breakpoint", Build<qdp::BreakpointHit>([](auto&) {}), false},
      {"GetContext with contextType only",
       Build<qdp::GetContext>([](auto& m) { m.set_contexttype(qdp::TARGET); }), true},
      {"SetContext with contextType only",
       Build<qdp::SetContext>([](auto& m) { m.set_contexttype(qdp::TARGET); }), false},
      {"GetSymbols with empty symbols", Build<qdp::GetSymbols>([](auto& m) {
         m.mutable_context()->set_handle(1);
         m.mutable_symbols();
       }),
       true},
      {"EvaluateExpression empty", Build<qdp::EvaluateExpression>([](auto&) {}), true},
      {"EvaluateExpression whose context lacks handle",
       Build<qdp::EvaluateExpression>([](auto& m) { m.mutable_context(); }), false},
      {"Type empty", Build<qdp::Type>([](auto&) {}), true},
      {"Type whose structure lacks tag_name",
       Build<qdp::Type>([](auto& m) { m.mutable_structure_type()->add_field_names("f"); }), false},
      {"GetMacros with a macro lacking paramDescription", Build<qdp::GetMacros>([](auto& m) {
         auto* macro = m.add_macros();
         macro->set_kind(0);
         macro->set_name("n");
         macro->set_filename("f");
       }),
       false},
      {"GetServices with a service lacking its type",
       Build<qdp::GetServices>([](auto& m) { m.add_services()->set_provider_id("p"); }), false},
      {"OpenDialog with a property lacking value", Build<qdp::OpenDialog>([](auto& m) {
         m.set_type(qdp::PROGRESS_BAR);
         m.add_property()->set_name("n");
       }),
       false},
      {"GenericDialogServiceMessage with a property lacking value",
       Build<qdp::GenericDialogServiceMessage>([](auto& m) { m.add_property()->set_name("n"); }),
       false},
      {"SetExecLocation without ule",
       Build<qdp::SetExecLocation>([](auto& m) { m.mutable_context()->set_handle(1); }), false},
      {"TargetIsRunning without is_running", Build<qdp::TargetIsRunning>([](auto&) {}), false},
      {"RecordEntry whose envelope holds an empty log output",
       Build<qdp::RecordEntry>([](auto& m) { m.mutable_command()->mutable_log_output(); }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.build()->IsInitialized(), c.initialised) << c.what;
}

}  // namespace
