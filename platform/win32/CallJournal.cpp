// The process-wide journal of stand-in calls and the queue of scripted answers.
#include "platform/win32/CallJournal.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace platform {

namespace {

// One lock guards the lines, the sink and the answers alike.
struct JournalState {
  std::mutex lock;
  std::vector<std::string> lines;
  std::function<void(const std::string&)> sink;
  std::deque<int> answers;
};

// Built on the first call, so code that runs during static initialization can already use the
// journal.
JournalState& State() {
  static JournalState state;
  return state;
}

}  // namespace

void JournalRecord(const std::string& line) {
  JournalState& state = State();
  // The sink is copied under the lock but called after it is released. The mutex is not recursive,
  // so a sink that itself uses the journal would otherwise deadlock.
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard<std::mutex> hold(state.lock);
    state.lines.push_back(line);
    sink = state.sink;
  }
  if (sink) sink(line);
}

void JournalSetSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().sink = std::move(sink);
}

std::vector<std::string> JournalTake() {
  std::lock_guard<std::mutex> hold(State().lock);
  std::vector<std::string> lines;
  // The swap empties the journal and takes its lines in one step under the lock, so no line is
  // lost or returned twice.
  lines.swap(State().lines);
  return lines;
}

std::string JournalText(const char* text) {
  std::string escaped;
  // A null text gives an empty string.
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '\t': escaped += "\\t"; break;
      default: escaped += *p;
    }
  }
  return escaped;
}

void ScriptAnswer(int answer) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().answers.push_back(answer);
}

std::optional<int> NextScriptedAnswer() {
  std::lock_guard<std::mutex> hold(State().lock);
  auto& answers = State().answers;
  // An empty queue gives nullopt, which keeps "nothing scripted" apart from a scripted answer of
  // 0.
  if (answers.empty()) return std::nullopt;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

void ClearScriptedAnswers() {
  std::lock_guard<std::mutex> hold(State().lock);
  State().answers.clear();
}

void PlatformFatal(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "platform: %s\n", message.c_str());
  std::fflush(stderr);
  // _Exit runs no static destructors or atexit handlers and need not flush streams, hence the
  // explicit flushes above.
  std::_Exit(70);
}

}  // namespace platform
