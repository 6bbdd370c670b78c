// The shared setup object seen by every hook: the root option group, the command line and
// the source files, the accessors and objects the components publish for each other and
// for the target setup, the sign-on texts and the actions run after the setup.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BeBackend;
class BeSetupAccessor;
class ClLine;
class ClParser;
class GoMain;
class GoSetupAccessor;
class MsSetupAccessor;
class OgOutput;
class OgSetupAccessor;
class PaSetupAccessor;

class SuSetup {
public:
  // Run once the whole setup has succeeded, in registration order.
  class Action {
  public:
    virtual ~Action() = default;
    virtual void Run() = 0;
  };

  virtual ~SuSetup() = default;

  // The components' accessors: valid while their hooks are inside their continuations.
  virtual void SetConsoleAccessor(MsSetupAccessor* accessor) = 0;
  virtual void SetFrontEndAccessor(PaSetupAccessor* accessor) = 0;
  virtual void SetOptimizerAccessor(GoSetupAccessor* accessor) = 0;
  virtual void SetBackEndAccessor(BeSetupAccessor* accessor) = 0;
  virtual void SetOutputAccessor(OgSetupAccessor* accessor) = 0;
  virtual MsSetupAccessor* ConsoleAccessor() const = 0;
  virtual PaSetupAccessor* FrontEndAccessor() const = 0;
  virtual GoSetupAccessor* OptimizerAccessor() const = 0;
  virtual BeSetupAccessor* BackEndAccessor() const = 0;
  virtual OgSetupAccessor* OutputAccessor() const = 0;

  // The components' products, published on the way back out of the chain.
  virtual void SetOptimizerMain(GoMain* main) = 0;
  virtual GoMain* OptimizerMain() const = 0;
  virtual void SetBackEnd(BeBackend* backEnd) = 0;
  virtual BeBackend* BackEnd() const = 0;
  virtual void SetOutputObject(OgOutput* output) = 0;
  virtual OgOutput* OutputObject() const = 0;
  // Readable only through the SuPostSetupState face.
  virtual void SetPostSetupObject1(int32_t value) = 0;
  virtual void SetPostSetupObject2(int32_t value) = 0;

  // The root option group; a hook installs a group that holds its options and the old root.
  virtual void SetOptions(ClParser* root) = 0;
  virtual ClParser& Options() const = 0;
  virtual ClLine& CommandLine() const = 0;

  // The first source file name; empty before the parse.
  virtual const char* SourceFileName() const = 0;
  // The i-th further source file name ("mfc"), none past the end.
  virtual std::optional<std::string> ExtraSourceFileName(size_t i) const = 0;
  virtual const std::vector<std::string>& SourceFiles() const = 0;
  // The base of output names derived with "+".
  virtual const std::string& OutputBase() const = 0;
  virtual void SetOutputBase(const std::string& base) = 0;

  virtual int32_t Variant() const = 0;
  // The query callback applied to the variant: a variant text, or null.
  virtual const char* QueryVariant() const = 0;
  virtual bool CodeGenerationEnabled() const = 0;

  virtual void AddPostSetupAction(std::unique_ptr<Action> action) = 0;
  virtual void SkipPostSetupActions() = 0;

  // Sign-on texts 1 to 4: the sign-on line, the copyright line, a variant line, an extra line.
  virtual const std::string& SignOnText(int number) const = 0;
  virtual void SetSignOnText(int number, const std::string& text) = 0;
  const std::string& SignOnText1() const { return SignOnText(1); }
  const std::string& SignOnText2() const { return SignOnText(2); }
  const std::string& SignOnText3() const { return SignOnText(3); }
  const std::string& SignOnText4() const { return SignOnText(4); }
  void SetSignOnText1(const std::string& text) { SetSignOnText(1, text); }
  void SetSignOnText2(const std::string& text) { SetSignOnText(2, text); }
  void SetSignOnText3(const std::string& text) { SetSignOnText(3, text); }
  void SetSignOnText4(const std::string& text) { SetSignOnText(4, text); }
  // The lines a tool identifies itself with: texts 1 and 2, and 3 unless it is empty.
  std::vector<std::string> ToolLines() const {
    std::vector<std::string> lines{SignOnText1(), SignOnText2()};
    if (!SignOnText3().empty()) lines.push_back(SignOnText3());
    return lines;
  }
};

// What the setup leaves for the target's post-setup hook: the front end's language code and
// its MISRA C code.
class SuPostSetupState {
public:
  virtual ~SuPostSetupState() = default;
  virtual int32_t PostSetupObject1() const = 0;
  virtual int32_t PostSetupObject2() const = 0;
};
