// Checks the two protocol schema files as the library registers them: their
// serialised descriptors, the declaration order the front end depends on, the
// pairing of envelope codes with payloads, and registration at load.
#include "platform/qvueservices/protocol/qdp.pb.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::MessageFactory;

std::string SerializedDescriptor(const FileDescriptor* file) {
  FileDescriptorProto proto;
  file->CopyTo(&proto);
  return proto.SerializeAsString();
}

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char b : bytes) hash = (hash ^ b) * 0x100000001b3u;
  return hash;
}

const FileDescriptor* QdpFile() { return qdp::DebugCommand::descriptor()->file(); }
const FileDescriptor* RpcFile() { return qvueRPC::InvokeMethod::descriptor()->file(); }

TEST(ProtocolSchema, BothFilesAreInTheGeneratedPoolUnderTheirImportNames) {
  const FileDescriptor* qdp = DescriptorPool::generated_pool()->FindFileByName("qdp.proto");
  const FileDescriptor* rpc = DescriptorPool::generated_pool()->FindFileByName("qvueRPC.proto");
  ASSERT_NE(qdp, nullptr);
  ASSERT_NE(rpc, nullptr);
  EXPECT_EQ(qdp->package(), "qdp");
  EXPECT_EQ(qdp->dependency_count(), 0);
  EXPECT_EQ(rpc->package(), "qvueRPC");
  ASSERT_EQ(rpc->dependency_count(), 1);
  EXPECT_EQ(rpc->dependency(0), qdp);
  EXPECT_EQ(qdp->options().java_outer_classname(), "QDP");
  EXPECT_EQ(rpc->options().java_outer_classname(), "QvueRPC");
}

// The sizes are the front end's own figures for these files. Size alone
// cannot see a changed label, type or one-byte field number, so the content
// is pinned too: change the digests only with a deliberate change of the wire
// contract, agreed with the front end.
TEST(ProtocolSchema, SerialisedDescriptorsMatchTheFrontEndsFiles) {
  const std::string qdp = SerializedDescriptor(QdpFile());
  const std::string rpc = SerializedDescriptor(RpcFile());
  EXPECT_EQ(qdp.size(), 10676u);
  EXPECT_EQ(rpc.size(), 1026u);
  EXPECT_EQ(Fnv1a(qdp), 0x29522b4eafed68cfu);
  EXPECT_EQ(Fnv1a(rpc), 0x4f7e3a6629112251u);
}

TEST(ProtocolSchema, MessagesKeepTheirDeclarationOrder) {
  // The index of a message in the file descriptor is part of the contract.
  const std::vector<std::string> qdp = {
      "VersionInfo", "OpenSession", "CloseSession", "NotifyEvent", "LoadModule",
      "FlashModule", "GetCycleCounter", "ExecuteRequest", "TargetIsRunning", "Location",
      "BreakpointInfo", "SetBreakpointOnUle", "SetBreakpointFromDescriptor",
      "QueryBreakpoint", "DeleteBreakpoint", "EnableBreakpoint", "DisableBreakpoint",
      "SourceLocation", "SourceRange", "Context", "GetContext", "SetContext",
      "GetCallstack", "ReleaseCallstack", "TaskInfo", "GetTaskInfo", "GetTaskContext",
      "SelfTestMessage", "BreakpointHit", "DisassemblyText", "Disassemble",
      "GetSourceLocation", "ReadMemory", "WriteMemory", "NamedLocationInfo",
      "QueryNamedLocations", "RegisterGrouping", "Symbol", "Value", "Type",
      "FunctionType", "ArrayType", "StructureType", "PointerType", "EvaluateExpression",
      "AssignExpression", "LoadPlugin", "Service", "GetServices", "SymbolList",
      "GetSymbols", "RegisterType", "IncompleteMessage", "AddVariableMapping",
      "MacroDescription", "LoadMacroFile", "UnloadMacroFile", "GetMacroFiles",
      "GetMacros", "GetAllUserBreakpoints", "GetRecentlyHitBreaks", "SetExecLocation",
      "Zone", "GetDefaultZone", "DialogProperty", "OpenDialog", "ProgressBar",
      "GenericDialogServiceMessage", "PropertyTree", "DriverCommand", "DebugCommand",
      "LogOutput", "RecordEntry"};
  const std::vector<std::string> rpc = {"Parameter", "InvokeMethod", "Value",
                                        "RPCInvokeMethod"};
  auto names = [](const FileDescriptor* file) {
    std::vector<std::string> list;
    for (int i = 0; i < file->message_type_count(); ++i)
      list.push_back(file->message_type(i)->name());
    return list;
  };
  EXPECT_EQ(names(QdpFile()), qdp);
  EXPECT_EQ(names(RpcFile()), rpc);

  std::vector<std::string> enums;
  for (int i = 0; i < QdpFile()->enum_type_count(); ++i)
    enums.push_back(QdpFile()->enum_type(i)->name());
  EXPECT_EQ(enums, (std::vector<std::string>{"ExecuteRequestType", "AccessType", "ContextType",
                                             "SelfTestCommand", "DialogType"}));
}

// Codes and payload fields are tied by name only; these are the exceptions.
TEST(ProtocolSchema, EnvelopeCodesPairWithPayloadFieldsByName) {
  const Descriptor* envelope = qdp::DebugCommand::descriptor();
  const auto* codes = qdp::DebugCommand_MessageType_descriptor();
  EXPECT_EQ(codes->value_count(), 58);

  std::set<std::string> payloadsWithoutCode;
  std::set<std::string> paired;
  for (int i = 0; i < envelope->field_count(); ++i) {
    const FieldDescriptor* field = envelope->field(i);
    if (field->number() < 100) continue;
    std::string upper = field->name();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (codes->FindValueByName(upper) == nullptr)
      payloadsWithoutCode.insert(field->name());
    else
      paired.insert(upper);
  }
  std::set<std::string> codesWithoutPayload;
  for (int i = 0; i < codes->value_count(); ++i)
    if (!paired.count(codes->value(i)->name())) codesWithoutPayload.insert(codes->value(i)->name());

  EXPECT_EQ(payloadsWithoutCode, (std::set<std::string>{"get_symbols", "progress_bar",
                                                        "generic_dialog_service_message",
                                                        "property_tree"}));
  EXPECT_EQ(codesWithoutPayload,
            (std::set<std::string>{"TIMEOUT", "REPLY", "CLOSE_SESSION", "RESET_SERVER",
                                   "GET_LOCALS", "GET_PARAMETERS", "TERMINATE_SERVER",
                                   "END_OF_STREAM", "UNLOAD_ALL_MACRO_FILES", "PERSIST",
                                   "INVOKE_DIALOG"}));
}

TEST(ProtocolSchema, OnlyCloseSessionAndRecordEntryAreOutOfTheEnvelopesReach) {
  std::set<const Descriptor*> reached;
  std::vector<const Descriptor*> pending = {qdp::DebugCommand::descriptor()};
  while (!pending.empty()) {
    const Descriptor* message = pending.back();
    pending.pop_back();
    if (!reached.insert(message).second) continue;
    for (int i = 0; i < message->field_count(); ++i)
      if (const Descriptor* sub = message->field(i)->message_type()) pending.push_back(sub);
  }
  std::set<std::string> unreached;
  for (int i = 0; i < QdpFile()->message_type_count(); ++i)
    if (!reached.count(QdpFile()->message_type(i)))
      unreached.insert(QdpFile()->message_type(i)->name());
  EXPECT_EQ(unreached, (std::set<std::string>{"CloseSession", "RecordEntry"}));
}

TEST(ProtocolSchema, EnvelopeExtensionRangeHoldsTheRpcExtension) {
  const Descriptor* envelope = qdp::DebugCommand::descriptor();
  ASSERT_EQ(envelope->extension_range_count(), 1);
  EXPECT_EQ(envelope->extension_range(0)->start, 1000);
  EXPECT_EQ(envelope->extension_range(0)->end - 1, FieldDescriptor::kMaxNumber);

  const FieldDescriptor* ext =
      DescriptorPool::generated_pool()->FindExtensionByNumber(envelope, 1003);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->full_name(), "qvueRPC.rpc_invoke_ext");
  EXPECT_EQ(ext->message_type(), qvueRPC::InvokeMethod::descriptor());
  EXPECT_FALSE(ext->is_repeated());
  EXPECT_EQ(qvueRPC::rpc_invoke_ext.number(), 1003);
}

// Every class's default instance is what the generated factory hands out for
// its descriptor, so reflection-built and generated messages interoperate.
TEST(ProtocolSchema, FactoryPrototypesAreTheDefaultInstances) {
  for (const FileDescriptor* file : {QdpFile(), RpcFile()}) {
    for (int i = 0; i < file->message_type_count(); ++i) {
      const Descriptor* type = file->message_type(i);
      SCOPED_TRACE(type->full_name());
      const auto* prototype = MessageFactory::generated_factory()->GetPrototype(type);
      ASSERT_NE(prototype, nullptr);
      EXPECT_EQ(prototype->GetDescriptor(), type);
      EXPECT_EQ(prototype->ByteSizeLong(), 0u);
    }
  }
  EXPECT_EQ(MessageFactory::generated_factory()->GetPrototype(qdp::DebugCommand::descriptor()),
            &qdp::DebugCommand::default_instance());
  EXPECT_EQ(MessageFactory::generated_factory()->GetPrototype(qvueRPC::Value::descriptor()),
            &qvueRPC::Value::default_instance());
}

TEST(ProtocolSchema, EnumValidityFollowsTheDeclaredValues) {
  struct Case {
    const char* what;
    bool (*valid)(int);
    std::vector<int> accepted;
    std::vector<int> refused;
  };
  const Case cases[] = {
      {"MessageType", qdp::DebugCommand_MessageType_IsValid, {0, 1, 17, 20, 33, 35, 39, 41, 61},
       {-1, 18, 19, 34, 40, 62}},
      {"ExecuteRequestType", qdp::ExecuteRequestType_IsValid, {1, 9}, {0, 10, -1}},
      {"AccessType", qdp::AccessType_IsValid, {1, 4}, {0, 5}},
      {"ContextType", qdp::ContextType_IsValid, {1, 3}, {0, 4}},
      {"SelfTestCommand", qdp::SelfTestCommand_IsValid, {1, 7, 8}, {0, 9}},
      {"DialogType", qdp::DialogType_IsValid, {0, 1}, {-1, 2}},
      {"Direction", qdp::RecordEntry_Direction_IsValid, {1, 2}, {0, 3}},
  };
  for (const Case& c : cases) {
    for (int v : c.accepted) EXPECT_TRUE(c.valid(v)) << c.what << ' ' << v;
    for (int v : c.refused) EXPECT_FALSE(c.valid(v)) << c.what << ' ' << v;
  }
}

}  // namespace
