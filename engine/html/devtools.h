// The browser's debugging protocol over its pipe: commands and their answers, and the events between them.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/context.h"
#include "engine/html/process.h"

namespace quire::engine::html {

using Json = nlohmann::json;

/// A wait that reached its deadline.
class TimedOut : public Failure {
 public:
  TimedOut() : Failure("timed out") {}
};

/// One connection to the browser's debugging pipe. Messages are JSON texts, each ended by a NUL byte.
class DevTools {
 public:
  explicit DevTools(Process& process) : process_(process) {}

  /// Called with every event as it arrives, also while `Call` waits for an answer; it may `Send`, but not wait.
  std::function<void(const Json& event)> on_event;

  /// Sends a command to the browser (an empty session) or to an attached target; answers its number. Its answer
  /// is dropped when it comes.
  int Send(const std::string& method, const Json& params, const std::string& session = {});
  /// Sends a command and waits for its result. Throws Failure with the browser's message when the command
  /// failed, and TimedOut at the deadline.
  Json Call(const std::string& method, const Json& params, const std::string& session, Clock::time_point deadline);
  /// Sends commands at once, which the browser takes in their order, and waits for all their results; throws as
  /// `Call` does.
  using Command = std::pair<std::string, Json>;
  std::vector<Json> CallAll(const std::vector<Command>& commands, const std::string& session,
                            Clock::time_point deadline);
  /// Handles what comes until `done()` holds (true), or the deadline passes (false).
  bool Wait(const std::function<bool()>& done, Clock::time_point deadline);

 private:
  /// Handles the messages that are complete in the buffer; reads more first when there are none.
  void Pump(Clock::time_point deadline);

  Process& process_;
  std::string buffer_;
  int next_id_ = 1;
  std::map<int, std::optional<Json>> answers_;  // of the commands awaited, as they come
};

}  // namespace quire::engine::html
