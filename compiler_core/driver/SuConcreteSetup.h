// The setup object of one run: what the hooks publish and read while the setup sequence runs.
#pragma once

#include "compiler_core/driver/SuSetup.h"

#include <array>
#include <deque>

class SuConcreteSetup final : public SuSetup, public SuPostSetupState {
public:
  using QueryCallback = const char* (*)(int32_t variant);

  SuConcreteSetup(ClParser& root, ClLine& commandLine, int32_t variant, QueryCallback query, bool codeGeneration)
      : root_(&root), commandLine_(commandLine), variant_(variant), query_(query), codeGeneration_(codeGeneration) {}

  void SetConsoleAccessor(MsSetupAccessor* accessor) override { consoleAccessor_ = accessor; }
  void SetFrontEndAccessor(PaSetupAccessor* accessor) override { frontEndAccessor_ = accessor; }
  void SetOptimizerAccessor(GoSetupAccessor* accessor) override { optimizerAccessor_ = accessor; }
  void SetBackEndAccessor(BeSetupAccessor* accessor) override { backEndAccessor_ = accessor; }
  void SetOutputAccessor(OgSetupAccessor* accessor) override { outputAccessor_ = accessor; }
  MsSetupAccessor* ConsoleAccessor() const override { return consoleAccessor_; }
  PaSetupAccessor* FrontEndAccessor() const override { return frontEndAccessor_; }
  GoSetupAccessor* OptimizerAccessor() const override { return optimizerAccessor_; }
  BeSetupAccessor* BackEndAccessor() const override { return backEndAccessor_; }
  OgSetupAccessor* OutputAccessor() const override { return outputAccessor_; }

  void SetOptimizerMain(GoMain* main) override { optimizerMain_ = main; }
  GoMain* OptimizerMain() const override { return optimizerMain_; }
  void SetBackEnd(BeBackend* backEnd) override { backEnd_ = backEnd; }
  BeBackend* BackEnd() const override { return backEnd_; }
  void SetOutputObject(OgOutput* output) override { output_ = output; }
  OgOutput* OutputObject() const override { return output_; }
  void SetPostSetupObject1(int32_t value) override { postSetupObjects_[0] = value; }
  void SetPostSetupObject2(int32_t value) override { postSetupObjects_[1] = value; }
  int32_t PostSetupObject1() const override { return postSetupObjects_[0]; }
  int32_t PostSetupObject2() const override { return postSetupObjects_[1]; }

  void SetOptions(ClParser* root) override { root_ = root; }
  ClParser& Options() const override { return *root_; }
  ClLine& CommandLine() const override { return commandLine_; }

  const char* SourceFileName() const override { return sourceFileName_.c_str(); }
  std::optional<std::string> ExtraSourceFileName(size_t i) const override;
  const std::vector<std::string>& SourceFiles() const override { return sourceFiles_; }
  const std::string& OutputBase() const override { return outputBase_; }
  void SetOutputBase(const std::string& base) override { outputBase_ = base; }

  int32_t Variant() const override { return variant_; }
  const char* QueryVariant() const override { return query_ ? query_(variant_) : nullptr; }
  bool CodeGenerationEnabled() const override { return codeGeneration_; }

  void AddPostSetupAction(std::unique_ptr<Action> action) override { actions_.push_back(std::move(action)); }
  void SkipPostSetupActions() override { actionsAllowed_ = false; }

  const std::string& SignOnText(int number) const override { return signOnTexts_.at(size_t(number - 1)); }
  void SetSignOnText(int number, const std::string& text) override { signOnTexts_.at(size_t(number - 1)) = text; }

  // Filled by the step that parses the command line.
  void SetSourceFileName(const std::string& name) { sourceFileName_ = name; }
  void AddExtraSourceFileName(const std::string& name) { extraSourceFileNames_.push_back(name); }
  void SetSourceFiles(std::vector<std::string> names) { sourceFiles_ = std::move(names); }
  // Runs the post-setup actions unless they were skipped.
  void RunPostSetupActions();

private:
  ClParser* root_;
  ClLine& commandLine_;
  int32_t variant_;
  QueryCallback query_;
  bool codeGeneration_;
  MsSetupAccessor* consoleAccessor_ = nullptr;
  PaSetupAccessor* frontEndAccessor_ = nullptr;
  GoSetupAccessor* optimizerAccessor_ = nullptr;
  BeSetupAccessor* backEndAccessor_ = nullptr;
  OgSetupAccessor* outputAccessor_ = nullptr;
  GoMain* optimizerMain_ = nullptr;
  BeBackend* backEnd_ = nullptr;
  OgOutput* output_ = nullptr;
  std::array<int32_t, 2> postSetupObjects_{};
  std::string sourceFileName_;
  std::deque<std::string> extraSourceFileNames_;
  std::vector<std::string> sourceFiles_;
  std::string outputBase_;
  std::array<std::string, 4> signOnTexts_;
  std::vector<std::unique_ptr<Action>> actions_;
  bool actionsAllowed_ = true;
};
