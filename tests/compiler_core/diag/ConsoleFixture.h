// A console of its own for each test, with the front end's composer, a test table "Zz" and
// a handler that records what was delivered.
#pragma once

#include "compiler_core/diag/MsConsoleConcrete.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsMessageFormatter.h"
#include "compiler_core/diag/MsMessageHandlerStdout.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

struct Delivered {
  MsMessageKind kind;
  std::string text;
};

class RecordingHandler : public MsMessageHandler {
public:
  void Message(const MsMessage& message) override {
    std::ostringstream text;
    uint16_t column = 0;
    message.WriteContents(column, 0, 0, text);
    delivered.push_back({message.Kind(), text.str()});
  }
  std::vector<Delivered> delivered;
};

inline const char* const kTestTexts[] = {nullptr, "first %s", "second %s", "third"};

class ConsoleFixture : public testing::Test {
protected:
  ConsoleFixture() {
    console.SetApplicationInterface(&PaConsoleApplicationInterface::Instance());
    console.AddSubSystemWithoutFlags(kZz, kTestTexts, 1, 3, "Zz", nullptr);
    console.SetMessageHandler(&recorder);
    // Handlers print tags through the process's console.
    MsConsole::Instance().AddSubSystemWithoutFlags(kZz, kTestTexts, 1, 3, "Zz", nullptr);
  }

  static constexpr uint16_t kZz = 'Z' | 'z' << 8;
  static MsgId Zz(uint16_t number) { return MsgId('Z', 'z', number); }

  std::ostringstream standardStream;
  MsMessageFormatter formatter{79};
  MsMessageHandlerStdout standardHandler{standardStream};
  MsConsoleConcrete console{standardHandler, formatter};
  RecordingHandler recorder;
};
