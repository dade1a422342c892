// The messages of the debugging pipe.
#include "engine/html/devtools.h"

#include <algorithm>

namespace quire::engine::html {

// Send numbers a command and writes it, and CallAll opens a slot in answers_ under that number and
// waits. Wait calls Pump until its condition holds, and Pump takes one message at a time from the
// buffer, filing an answer in its slot or passing an event to on_event. No thread reads in the
// background, so events arrive only while something waits.
int DevTools::Send(const std::string& method, const Json& params, const std::string& session) {
  int id = next_id_++;
  Json message{{"id", id}, {"method", method}, {"params", params.is_null() ? Json::object() : params}};
  if (!session.empty()) message["sessionId"] = session;
  // Text that is not valid UTF-8 gets replacement characters here, where the default handler would
  // throw.
  std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
  text.push_back('\0');
  // A browser that takes nothing for this long is hung, whatever the page's own deadline.
  if (!process_.Write(text, Clock::now() + std::chrono::seconds(10))) throw Failure("the browser does not answer");
  return id;
}

Json DevTools::Call(const std::string& method, const Json& params, const std::string& session,
                    Clock::time_point deadline) {
  return CallAll({{method, params}}, session, deadline).front();
}

std::vector<Json> DevTools::CallAll(const std::vector<Command>& commands, const std::string& session,
                                    Clock::time_point deadline) {
  std::vector<int> ids;
  for (const auto& [method, params] : commands) {
    ids.push_back(Send(method, params, session));
    // The empty slot marks the answer as awaited; Pump drops answers that have none.
    answers_[ids.back()];
  }
  auto forget = [&] {
    for (int id : ids) answers_.erase(id);
  };
  bool answered = Wait(
      [&] { return std::all_of(ids.begin(), ids.end(), [&](int id) { return answers_[id].has_value(); }); }, deadline);
  if (!answered) {
    // Without this, a late answer would be filed and kept with nobody to collect it.
    forget();
    throw TimedOut();
  }
  std::vector<Json> results;
  for (size_t i = 0; i < ids.size(); ++i) {
    Json answer = std::move(*answers_[ids[i]]);
    if (auto error = answer.find("error"); error != answer.end() && error->is_object()) {
      std::string message = error->value("message", std::string("failed"));
      if (auto data = error->find("data"); data != error->end() && data->is_string())
        message += ": " + data->get<std::string>();
      forget();
      throw Failure(commands[i].first + ": " + message);
    }
    results.push_back(answer.value("result", Json::object()));
  }
  forget();
  return results;
}

bool DevTools::Wait(const std::function<bool()>& done, Clock::time_point deadline) {
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    Pump(deadline);
  }
  return true;
}

void DevTools::Pump(Clock::time_point deadline) {
  size_t end = buffer_.find('\0');
  if (end == std::string::npos) {
    size_t searched = buffer_.size();
    if (!process_.Read(buffer_, deadline)) return;
    // Only the new bytes are searched: with 100 already held, the search starts at 100.
    end = buffer_.find('\0', searched);
    if (end == std::string::npos) return;
  }
  Json message = Json::parse(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
  // Removed before it is handled, so a handler that throws does not meet the same message again.
  buffer_.erase(0, end + 1);
  if (message.is_discarded() || !message.is_object()) throw Failure("the browser sent a message that is not JSON");
  if (auto id = message.find("id"); id != message.end()) {
    // Numbers start at 1, so 0 finds no slot.
    if (auto awaited = answers_.find(id->is_number_integer() ? id->get<int>() : 0); awaited != answers_.end())
      awaited->second = std::move(message);
    return;
  }
  if (on_event && message.contains("method")) on_event(message);
}

}  // namespace quire::engine::html
