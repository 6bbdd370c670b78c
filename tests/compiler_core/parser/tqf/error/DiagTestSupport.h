// Shared by the tests of the front end's diagnostics: fresh IL memory and diagnostics state for
// each test, the console's standard output captured, source files on disk that positions can
// point into, and a console application interface that records what it is asked to compose.
#pragma once

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/diag/MsMessageContent.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>


class DiagnosticsFixture : public IlMemoryFixture {
protected:
  DiagnosticsFixture() : savedConsoleHooks_(fe_console_hooks) {
    diag_pre_init();
    diag_init_for_compilation();
    source_position_init_for_compilation();
    diag_context_hooks = {};
    MsConsole& console = MsConsole::Instance();
    console.SetStandardHandlerStream(printed_);
    console.SetErrorLimit(0);
    console.SetRemarksEnabled(false);
    console.SetWarningsEnabled(true);
  }
  ~DiagnosticsFixture() override {
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    fe_console_hooks = savedConsoleHooks_;
    diag_context_hooks = {};
  }

  std::string Printed() const { return printed_.str(); }
  uint32_t Errors() const { return MsConsole::Instance().ErrorCount(); }
  uint32_t Warnings() const { return MsConsole::Instance().WarningCount(); }

  // A file on disk with `text`, entered as a source file record whose first line has sequence
  // number `first_seq`, under `name` (included from `parent` when one is given).
  source_file_entry* SourceFile(const char* name, const std::string& text, uint32_t first_seq,
                                source_file_entry* parent = nullptr) {
    std::filesystem::path path = directory_ / name;
    std::ofstream(path) << text;
    paths_.push_back(std::make_unique<std::string>(path.string()));
    source_file_entry* file;
    make_source_file_entry(parent, first_seq, 1, name, paths_.back()->c_str(), nullptr, &file, false, false, false,
                           false, false, false, false);
    return file;
  }

private:
  fe_console_hook_table savedConsoleHooks_;
  std::ostringstream printed_;
  const TemporaryFolder temporary_{"kvc-diag"};
  const std::filesystem::path& directory_ = temporary_.path();
  std::vector<std::unique_ptr<std::string>> paths_;  // the records point into them
};

inline source_position At(uint32_t seq, uint16_t column) { return {seq, column, 0, 0, -1}; }

// A content that writes what it was made from: the text and its string arguments.
class RecordedContent final : public MsMessageContentInterface {
public:
  explicit RecordedContent(std::string text) : text_(std::move(text)) {}
  void AddRef() override { ++count_; }
  void Release() override {
    if (--count_ == 0) delete this;
  }
  void Write(uint16_t indent, uint16_t& column, uint16_t, uint8_t, std::ostream& stream) override {
    stream << std::string(indent, ' ') << text_ << '\n';
    column = 0;
  }

private:
  std::string text_;
  int count_ = 1;
};

// Records each text the console composes ("text|string1|string2") instead of composing it,
// for messages whose fill-ins (symbols) the composer cannot write yet.
class RecordingApplication final : public MsConsole::ApplicationInterface {
public:
  RecordingApplication() { MsConsole::Instance().SetApplicationInterface(this); }
  ~RecordingApplication() override {
    MsConsole::Instance().SetApplicationInterface(&PaConsoleApplicationInterface::Instance());
  }

  MsMessageContentInterface* CreateContent(const char* text, const DiSourcePosition&,
                                           const MsMessageArgs& args) override {
    std::string entry = text;
    for (size_t i = 0; i < args.StringCount(); ++i) entry += "|" + args.String(i);
    composed.push_back(entry);
    return new RecordedContent(entry);
  }
  bool GetSourceLine(const DiSourcePosition&, std::string&) override { return false; }
  void WriteSourceLine(const DiSourcePosition&, std::ostream&) override {}
  void NoteError() override {}
  bool IsSuppressedPosition(const DiSourcePosition&) override { return false; }

  std::vector<std::string> composed;
};
