// One page loaded and printed in a target of its own.
#pragma once

#include <set>
#include <string>

#include "engine/html/browser.h"
#include "engine/html/browser_rules.h"
#include "engine/html/devtools.h"

namespace quire::engine::html {

/// The load of one page in an attached target: its requests held to the rules, its logins answered, its status
/// and console kept, and then its printing.
class PageLoad {
 public:
  PageLoad(DevTools& devtools, const PageJob& job, std::string session, std::string frame, Clock::time_point deadline);

  /// Loads the page and prints it into `printed`. Throws TimedOut at the deadline, Failure when the browser fails.
  void Run(Printed& printed);
  /// Whether the events of that session are this page's: its own, or of a frame of it that runs apart.
  bool Owns(const std::string& session) const;
  /// Takes an event of this page's.
  void Take(const Json& event);

 private:
  Json Call(const std::string& method, const Json& params = Json::object());
  void Navigate();
  void AwaitQuiet();
  void AddUserStyleSheet();
  std::string Print();

  DevTools& devtools_;
  const PageJob& job_;
  std::string session_, frame_;
  Clock::time_point deadline_;
  Logins logins_;
  Printed* printed_ = nullptr;
  std::set<std::string> in_flight_, frames_, loads_;  // loads_: the loaders whose load event came
  bool crashed_ = false;
};

}  // namespace quire::engine::html
