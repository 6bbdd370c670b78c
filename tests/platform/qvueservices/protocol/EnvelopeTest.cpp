// Checks the DebugCommand envelope on the wire: header presence and defaults,
// codes the schema does not declare, replies, payload order, the extension
// range and the initialisation rule over present payloads.
#include "platform/qvueservices/protocol/qdp.pb.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"
#include "tests/platform/qvueservices/protocol/WireBytes.h"

#include <google/protobuf/stubs/common.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qdp::DebugCommand;
using qvue::protocol::test::FieldNumbers;
using qvue::protocol::test::Hex;
using qvue::protocol::test::Unhex;

// Feeds hex bytes to DebugCommand and compares what it reports or writes back, so the tests fix
// the wire form as well as the accessors. A tag is the field number times eight plus the wire
// type: 08 is field 1 (message_type) as a varint, 10 is field 2 (id) and 18 is field 3 (reply_to).
// Unhex and Hex convert between the two forms, and FieldNumbers reduces a message to its fields in
// written order. The last test swaps the library's log handler, which is global, and restores it.
TEST(Envelope, EmptyEnvelopeReadsTimeoutWithoutMessageType) {
  // The driver's notifications are such envelopes.
  DebugCommand command;
  ASSERT_TRUE(command.ParseFromString(""));
  EXPECT_FALSE(command.has_message_type());
  EXPECT_EQ(command.message_type(), DebugCommand::TIMEOUT);
  EXPECT_FALSE(command.failed());
  EXPECT_EQ(command.kernel_result_code(), 0);
  EXPECT_EQ(command.reply_to(), 0);
  EXPECT_TRUE(command.IsInitialized());
  EXPECT_EQ(command.SerializeAsString(), "");
}

TEST(Envelope, UndeclaredMessageTypeTravelsOnAsUnknownField) {
  // The codes are varints in hex: 3E is 62, and the ten-byte one is -1.
  for (const char* code : {"12", "13", "22", "28", "3E", "FF FF FF FF FF FF FF FF FF 01"}) {
    SCOPED_TRACE(code);
    DebugCommand command;
    ASSERT_TRUE(command.ParseFromString(Unhex(std::string("08 ") + code + " 10 05")));
    EXPECT_FALSE(command.has_message_type());
    EXPECT_EQ(command.message_type(), DebugCommand::TIMEOUT);
    // The unknown code does not stop the parse, so the field after it is still read.
    EXPECT_EQ(command.id(), 5);
    // Known fields first, the kept code after them.
    EXPECT_EQ(Hex(command.SerializeAsString()), "10 05 08 " + std::string(code));
  }
}

TEST(Envelope, ReplyCarriesExactlyTheServicesHeaderAndPayload) {
  struct Case {
    const char* request;
    const char* replyTo;
  };
  // A request without id gets reply_to 0, written as present.
  for (const Case& c : {Case{"10 2A", "2A"}, Case{"", "00"}}) {
    SCOPED_TRACE(c.request);
    DebugCommand request;
    ASSERT_TRUE(request.ParseFromString(Unhex(c.request)));

    DebugCommand reply;
    reply.set_message_type(DebugCommand::REPLY);
    reply.set_reply_to(request.id());
    reply.set_receiver_id("s");
    reply.set_sender_id("s");
    // Asking for the mutable message is enough to make it present, so it is written even though it
    // is empty.
    reply.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
    // After the two one-letter ids, DA 3E is the tag of field 1003 with a length of 3, and its
    // content A2 06 00 is field 100 with length 0.
    EXPECT_EQ(Hex(reply.SerializeAsString()),
              std::string("08 01 18 ") + c.replyTo + " 42 01 73 4A 01 73 DA 3E 03 A2 06 00");
  }
}

TEST(Envelope, RepeatedZonesAreOneRecordEachInOrder) {
  DebugCommand command;
  EXPECT_EQ(command.get_zones_size(), 0);
  command.add_get_zones()->set_id(1);
  command.add_get_zones()->set_id(2);
  // A2 09 is the tag of field 148, 02 the length of the record, and 10 01 the zone's id.
  EXPECT_EQ(Hex(command.SerializeAsString()), "A2 09 02 10 01 A2 09 02 10 02");

  DebugCommand parsed;
  ASSERT_TRUE(parsed.ParseFromString(command.SerializeAsString()));
  ASSERT_EQ(parsed.get_zones_size(), 2);
  EXPECT_EQ(parsed.get_zones(0).id(), 1);
  EXPECT_EQ(parsed.get_zones(1).id(), 2);
}

TEST(Envelope, SeveralPayloadsAreWrittenInFieldNumberOrder) {
  DebugCommand command;
  command.mutable_driver_command()->set_cmd("x");
  command.mutable_log_output()->set_message("m");
  command.mutable_log_output()->set_level(1);
  command.mutable_open_session();
  command.set_message_type(DebugCommand::OPEN_SESSION);
  // The message type was set last but comes first, and log_output, touched twice, is one field.
  EXPECT_EQ(FieldNumbers(command.SerializeAsString()), (std::vector<int>{1, 100, 102, 154}));
}

TEST(Envelope, UndeclaredExtensionNumbersAreKeptAndWrittenAfterTheExtension) {
  // Fields 536870911 (varint 1) and 2000 (varint 7), then 1003 and 1.
  const std::string wire = Unhex("F8 FF FF FF 0F 01 80 7D 07 DA 3E 00 08 01");
  DebugCommand command;
  ASSERT_TRUE(command.ParseFromString(wire));
  EXPECT_TRUE(command.HasExtension(qvueRPC::rpc_invoke_ext));
  EXPECT_EQ(command.unknown_fields().field_count(), 2);
  // Known fields are sorted, 1 before 1003, while the unknown pair keeps its order of arrival,
  // 536870911 before 2000.
  EXPECT_EQ(Hex(command.SerializeAsString()), "08 01 DA 3E 00 F8 FF FF FF 0F 01 80 7D 07");
}

TEST(Envelope, IsInitialisedOnlyWhenEveryPresentPayloadIs) {
  // Each case fills a fresh command, so a payload set by one case cannot affect the next.
  struct Case {
    const char* what;
    std::function<void(DebugCommand&)> fill;
    bool initialised;
  };
  const Case cases[] = {
      {"empty", [](DebugCommand&) {}, true},
      {"log_output without level",
       [](DebugCommand& c) { c.mutable_log_output()->set_message("m"); }, false},
      {"log_output complete",
       [](DebugCommand& c) {
         // Presence is what counts: an empty text and a zero level still satisfy the required
         // fields.
         c.mutable_log_output()->set_message("");
         c.mutable_log_output()->set_level(0);
       },
       true},
      {"context whose location lacks its address",
       [](DebugCommand& c) {
         // The gap lies three messages down, so the check has to descend through every present
         // submessage.
         auto* context = c.mutable_get_context()->mutable_context();
         context->set_handle(1);
         context->mutable_exec_location()->set_zone_id(0);
       },
       false},
      {"registered type whose function type lacks return_type",
       [](DebugCommand& c) {
         c.mutable_register_type()->mutable_type()->mutable_function_type()->set_num_params(0);
       },
       false},
      {"zones, which hold no required field", [](DebugCommand& c) { c.add_get_zones(); }, true},
      {"empty rpc payload",
       [](DebugCommand& c) { c.MutableExtension(qvueRPC::rpc_invoke_ext); }, true},
  };
  for (const Case& c : cases) {
    DebugCommand command;
    c.fill(command);
    EXPECT_EQ(command.IsInitialized(), c.initialised) << c.what;
  }
}

// In every build type: a release build used to go on and read what it was
// overwriting.
TEST(Envelope, MergingAMessageIntoItselfIsAFatalError) {
  // Static because the handler has to be a plain function pointer, so its lambda can capture
  // nothing. The clear that follows matters when the test is repeated in one process.
  static std::vector<std::string> reports;
  reports.clear();
  google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(
      [](google::protobuf::LogLevel level, const char* file, int, const std::string& message) {
        // The reports are only collected here; the exception comes from the library after the
        // handler returns.
        if (level == google::protobuf::LOGLEVEL_FATAL) reports.push_back(std::string(file) + ": " + message);
      });
  DebugCommand command;
  command.set_reply_to(7);
  EXPECT_THROW(command.MergeFrom(command), google::protobuf::FatalException);
  // A reference to the base class picks the other MergeFrom overload, which must make the same
  // check.
  const google::protobuf::Message& asMessage = command;
  EXPECT_THROW(command.MergeFrom(asMessage), google::protobuf::FatalException);
  // Restored before the ASSERT, which would leave the test early and keep this handler installed.
  google::protobuf::SetLogHandler(previous);
  ASSERT_EQ(reports.size(), 2u);
  for (const std::string& report : reports) {
    // Searched for rather than compared whole, because a directory may precede the file name and
    // more text follows.
    EXPECT_NE(report.find("qdp.pb.cc: CHECK failed: (&from) != (this): "), std::string::npos) << report;
  }
  command.CopyFrom(command);  // copying onto itself is no error and changes nothing
  EXPECT_EQ(command.reply_to(), 7);
}

}  // namespace
