// Checks the method-invocation payload: how the rpc_invoke_ext extension rides
// in the envelope, what an absent payload reads as, the text form that failure
// answers quote, and the encoding of the RPC value fields.
#include "platform/qvueservices/protocol/qdp.pb.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"
#include "tests/platform/qvueservices/protocol/WireBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using qdp::DebugCommand;
using qvue::protocol::test::Hex;
using qvue::protocol::test::Unhex;
using qvueRPC::rpc_invoke_ext;

// rpc_invoke_ext { rpc_extension { method_id { int_value: 7 } } }
constexpr const char* kMethodSeven = "DA 3E 07 A2 06 04 0A 02 10 07";

TEST(RpcPayload, ExtensionIsFieldTenOhThreeWithTwoTagBytes) {
  DebugCommand command;
  command.MutableExtension(rpc_invoke_ext)
      ->mutable_rpc_extension()
      ->mutable_method_id()
      ->set_int_value(7);
  EXPECT_EQ(Hex(command.SerializeAsString()), kMethodSeven);
}

TEST(RpcPayload, ReceivedFieldTenOhThreeIsReadAsTheExtension) {
  DebugCommand command;
  ASSERT_TRUE(command.ParseFromString(Unhex(kMethodSeven)));
  ASSERT_TRUE(command.HasExtension(rpc_invoke_ext));
  EXPECT_EQ(command.unknown_fields().field_count(), 0);
  EXPECT_EQ(command.GetExtension(rpc_invoke_ext).rpc_extension().method_id().int_value(), 7);
  EXPECT_EQ(Hex(command.SerializeAsString()), kMethodSeven);
}

TEST(RpcPayload, AbsentPayloadReadsAsMethodZeroWithoutCreatingAnything) {
  for (const char* wire : {"", "DA 3E 00", "DA 3E 03 A2 06 00"}) {
    SCOPED_TRACE(wire);
    DebugCommand command;
    ASSERT_TRUE(command.ParseFromString(Unhex(wire)));
    const qvueRPC::InvokeMethod& invoke = command.GetExtension(rpc_invoke_ext);
    EXPECT_EQ(invoke.rpc_extension().method_id().int_value(), 0);
    EXPECT_FALSE(invoke.rpc_extension().has_method_id());
    EXPECT_EQ(Hex(command.SerializeAsString()), Hex(Unhex(wire)));
  }
  DebugCommand empty;
  EXPECT_EQ(&empty.GetExtension(rpc_invoke_ext), &qvueRPC::InvokeMethod::default_instance());
  EXPECT_FALSE(empty.HasExtension(rpc_invoke_ext));
}

TEST(RpcPayload, ValueTextFormIsOneLineWithoutTrailingBlank) {
  struct Case {
    std::function<void(qvueRPC::Value&)> fill;
    const char* text;
  };
  const Case cases[] = {
      {[](auto& v) { v.set_int_value(7); }, "int_value: 7"},
      {[](auto& v) { v.set_int_value(12); }, "int_value: 12"},
      {[](auto& v) { v.set_string_value("go"); }, "string_value: \"go\""},
      {[](auto& v) {
         v.set_int_value(3);
         v.set_string_value("a");
       },
       "string_value: \"a\" int_value: 3"},
      {[](auto&) {}, ""},
  };
  for (const Case& c : cases) {
    qvueRPC::Value value;
    c.fill(value);
    EXPECT_EQ(value.ShortDebugString(), c.text);
  }
}

TEST(RpcPayload, ValueFieldsAreEncodedAsTheirTypes) {
  struct Case {
    std::function<void(qvueRPC::Value&)> fill;
    const char* wire;
  };
  const Case cases[] = {
      {[](auto& v) { v.set_int_value(-1); }, "10 FF FF FF FF FF FF FF FF FF 01"},
      {[](auto& v) { v.set_int64_value(INT64_MIN); }, "30 80 80 80 80 80 80 80 80 80 01"},
      {[](auto& v) { v.set_double_value(1.0); }, "21 00 00 00 00 00 00 F0 3F"},
      {[](auto& v) { v.set_float_value(1.0f); }, "1D 00 00 80 3F"},
      {[](auto& v) { v.set_bool_value(false); }, "28 00"},
      {[](auto& v) { v.set_bytes_value(std::string("\0\xFF", 2)); }, "3A 02 00 FF"},
      {[](auto& v) { v.mutable_values(); }, ""},
      {[](auto& v) { v.add_values(); }, "A2 06 00"},
  };
  for (const Case& c : cases) {
    qvueRPC::Value value;
    c.fill(value);
    EXPECT_EQ(Hex(value.SerializeAsString()), c.wire);
  }
}

TEST(RpcPayload, FieldsNumberedHundredTakeTwoTagBytes) {
  qvueRPC::Parameter parameter;
  parameter.add_elements();
  EXPECT_EQ(Hex(parameter.SerializeAsString()), "A2 06 00");
  qvueRPC::InvokeMethod invoke;
  invoke.mutable_rpc_extension();
  EXPECT_EQ(Hex(invoke.SerializeAsString()), "A2 06 00");
}

TEST(RpcPayload, FieldWithUnexpectedWireTypeIsKeptAsUnknown) {
  // int_value (2) sent length-delimited, then bool_value (5).
  qvueRPC::Value value;
  ASSERT_TRUE(value.ParseFromString(Unhex("12 01 41 28 01")));
  EXPECT_FALSE(value.has_int_value());
  EXPECT_TRUE(value.bool_value());
  EXPECT_EQ(Hex(value.SerializeAsString()), "28 01 12 01 41");
}

TEST(RpcPayload, EnvelopeWithPayloadSurvivesARoundTrip) {
  DebugCommand request;
  request.set_id(9);
  auto* call = request.MutableExtension(rpc_invoke_ext)->mutable_rpc_extension();
  call->mutable_method_id()->set_int_value(1);
  call->add_args()->set_int64_value(1000);
  call->add_args()->set_string_value("send");
  auto* record = call->add_args();
  record->add_values()->set_double_value(0.5);
  record->add_values()->set_bool_value(true);
  call->mutable_return_value()->set_double_value(2.5);

  DebugCommand parsed;
  ASSERT_TRUE(parsed.ParseFromString(request.SerializeAsString()));
  EXPECT_EQ(parsed.ShortDebugString(), request.ShortDebugString());
  EXPECT_EQ(parsed.SerializeAsString(), request.SerializeAsString());
  EXPECT_EQ(parsed.GetExtension(rpc_invoke_ext).rpc_extension().args(2).values(1).bool_value(),
            true);
}

}  // namespace
