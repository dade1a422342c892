// Loading a page: the protocol's page, network, fetch and emulation domains, and printing what was loaded.
#include "engine/html/browser_page.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/html/devtools_base64.h"

namespace quire::engine::html {
namespace {

constexpr double kPointsPerInch = 72.0;

/// What a console call wrote: its arguments' values, or their descriptions, apart by spaces.
std::string ConsoleLine(const Json& params) {
  std::string line;
  for (const Json& argument : params.value("args", Json::array())) {
    if (!line.empty()) line += ' ';
    if (auto value = argument.find("value"); value != argument.end())
      line += value->is_string() ? value->get<std::string>() : value->dump();
    else
      line += argument.value("description", argument.value("type", std::string()));
  }
  return line;
}

/// Every request paused, and every login challenge handed over.
Json FetchRules() { return {{"patterns", Json::array({{{"urlPattern", "*"}}})}, {"handleAuthRequests", true}}; }

/// Frames that the browser runs apart are attached as they come, and wait for their rules before they load.
Json AutoAttach() { return {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}}; }

}  // namespace

PageLoad::PageLoad(DevTools& devtools, const PageJob& job, std::string session, std::string frame,
                   Clock::time_point deadline)
    : devtools_(devtools),
      job_(job),
      session_(std::move(session)),
      frame_(std::move(frame)),
      deadline_(deadline),
      logins_(job) {}

Json PageLoad::Call(const std::string& method, const Json& params) {
  return devtools_.Call(method, params, session_, deadline_);
}

bool PageLoad::Owns(const std::string& session) const { return session == session_ || frames_.count(session) > 0; }

void PageLoad::Take(const Json& event) {
  std::string method = event.value("method", std::string()), session = event.value("sessionId", std::string());
  Json params = event.value("params", Json::object());
  if (method == "Fetch.requestPaused") {
    std::string id = params.value("requestId", std::string());
    std::string url = params.value("request", Json::object()).value("url", std::string());
    if (Allowed(job_, url, params.value("resourceType", std::string())))
      devtools_.Send("Fetch.continueRequest", {{"requestId", id}}, session);
    else
      devtools_.Send("Fetch.failRequest", {{"requestId", id}, {"errorReason", "BlockedByClient"}}, session);
  } else if (method == "Fetch.authRequired") {
    devtools_.Send("Fetch.continueWithAuth",
                   {{"requestId", params.value("requestId", std::string())},
                    {"authChallengeResponse", logins_.Answer(params.value("authChallenge", Json::object()))}},
                   session);
  } else if (method == "Target.attachedToTarget") {
    // A frame of another site, which the browser runs apart: its requests are held to the same rules.
    std::string frame = params.value("sessionId", std::string());
    frames_.insert(frame);
    devtools_.Send("Network.enable", Json::object(), frame);
    devtools_.Send("Fetch.enable", FetchRules(), frame);
    if (!job_.javascript) devtools_.Send("Emulation.setScriptExecutionDisabled", {{"value", true}}, frame);
    devtools_.Send("Target.setAutoAttach", AutoAttach(), frame);
    devtools_.Send("Runtime.runIfWaitingForDebugger", Json::object(), frame);
  } else if (method == "Network.requestWillBeSent") {
    in_flight_.insert(params.value("requestId", std::string()));
  } else if (method == "Network.loadingFinished" || method == "Network.loadingFailed") {
    in_flight_.erase(params.value("requestId", std::string()));
  } else if (session != session_) {
    // Of a frame apart, nothing else counts: the page's own status, load and console are the main frame's.
  } else if (method == "Network.responseReceived") {
    Json response = params.value("response", Json::object());
    std::string scheme = ParseUrl(response.value("url", std::string())).scheme;
    if (params.value("type", std::string()) == "Document" && params.value("frameId", std::string()) == frame_ &&
        (scheme == "http" || scheme == "https"))
      printed_->http_status = response.value("status", 0);
  } else if (method == "Page.lifecycleEvent") {
    if (params.value("name", std::string()) == "load" && params.value("frameId", std::string()) == frame_)
      loads_.insert(params.value("loaderId", std::string()));
  } else if (method == "Runtime.consoleAPICalled") {
    printed_->console.push_back(ConsoleLine(params));
  } else if (method == "Runtime.exceptionThrown") {
    Json details = params.value("exceptionDetails", Json::object());
    std::string text = details.value("text", std::string());
    if (auto description = details.value("exception", Json::object()).value("description", std::string());
        !description.empty())
      text += " " + description;
    printed_->console.push_back(text);
  } else if (method == "Page.javascriptDialogOpening") {
    // No one is there to answer: an alert is taken as read, a question as declined.
    std::string type = params.value("type", std::string());
    printed_->console.push_back(type + ": " + params.value("message", std::string()));
    devtools_.Send("Page.handleJavaScriptDialog", {{"accept", type == "alert" || type == "beforeunload"}}, session);
  } else if (method == "Inspector.targetCrashed") {
    crashed_ = true;
  }
}

void PageLoad::Run(Printed& printed) {
  printed_ = &printed;
  std::vector<DevTools::Command> setup{
      {"Page.enable", Json::object()},       {"Page.setLifecycleEventsEnabled", {{"enabled", true}}},
      {"Network.enable", Json::object()},    {"Runtime.enable", Json::object()},
      {"Inspector.enable", Json::object()},  {"Fetch.enable", FetchRules()},
      {"Target.setAutoAttach", AutoAttach()}};
  if (!job_.javascript) setup.push_back({"Emulation.setScriptExecutionDisabled", {{"value", true}}});
  if (!job_.print_media_type) setup.push_back({"Emulation.setEmulatedMedia", {{"media", "screen"}}});
  devtools_.CallAll(setup, session_, deadline_);
  Navigate();
  if (crashed_) {
    printed.failure = "the page crashed while loading";
    return;
  }
  if (job_.javascript && job_.javascript_delay_ms > 0) {
    auto until = Clock::now() + std::chrono::milliseconds(job_.javascript_delay_ms);
    devtools_.Wait([] { return false; }, std::min(until, deadline_));
    if (until > deadline_) throw TimedOut();
  }
  if (!job_.user_style_sheet.empty()) AddUserStyleSheet();
  printed.pdf = Print();
  if (printed.failure.empty() && printed.http_status >= 400)
    printed.failure = Shown(job_.text) + " answered with the HTTP status " + std::to_string(printed.http_status);
}

void PageLoad::Navigate() {
  if (job_.source == PageJob::Source::html) {
    Call("Page.setDocumentContent", {{"frameId", frame_}, {"html", job_.text}});
  } else {
    Json answer = Call("Page.navigate", {{"url", Shown(job_.text)}});
    if (std::string error = answer.value("errorText", std::string()); !error.empty())
      printed_->failure = "cannot load " + Shown(job_.text) + ": " + error;
    // The load of this navigation, and not a late one of the blank page that the target began with.
    // A navigation without a loader loads no document (a javascript: URL): there is nothing to wait for.
    std::string loader = answer.value("loaderId", std::string());
    if (!loader.empty() && !devtools_.Wait([&] { return crashed_ || loads_.count(loader) > 0; }, deadline_))
      throw TimedOut();
  }
  AwaitQuiet();
}

void PageLoad::AwaitQuiet() {
  // What the page still fetches after its load event (images that scripts add, frames of HTML text): a short
  // while for the network to fall quiet, as long as it does not outlast the page's own time.
  auto until = std::min(deadline_, Clock::now() + std::chrono::milliseconds(500));
  auto quiet = [&] { return crashed_ || in_flight_.empty(); };
  devtools_.Wait(quiet, until);
  if (!quiet() && Clock::now() >= deadline_) throw TimedOut();
}

void PageLoad::AddUserStyleSheet() {
  std::string sheet = job_.user_style_sheet, text;
  Url url = ParseUrl(sheet);
  if (url.scheme == "http" || url.scheme == "https") {
    // A sheet on the network is fetched by the page, under the page's own rules.
    std::string quoted;
    for (char c : sheet) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    text = "@import url(\"" + quoted + "\");";
  } else {
    std::filesystem::path path = sheet;
    if (url.scheme == "file") {
      // file:///x is the path /x, and file:///C:/x the path C:/x.
      std::string rest = Decoded(url.rest.substr(0, url.rest.find_first_of("?#")));
      if (rest.size() > 2 && rest[0] == '/' && rest[2] == ':') rest.erase(0, 1);
      path = rest;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) throw Failure("cannot read the user style sheet " + path.string());
    text = bytes.str();
  }
  Call("DOM.enable");
  Call("CSS.enable");
  Json sheet_id = Call("CSS.createStyleSheet", {{"frameId", frame_}}).value("styleSheetId", Json());
  Call("CSS.setStyleSheetText", {{"styleSheetId", sheet_id}, {"text", text}});
}

std::string PageLoad::Print() {
  double zoom = job_.zoom > 0 ? std::clamp(job_.zoom, 0.1, 2.0) : 1.0;
  Json answer = Call("Page.printToPDF", {{"landscape", job_.landscape},
                                         {"printBackground", job_.print_background},
                                         {"scale", zoom},
                                         {"paperWidth", job_.paper_width / kPointsPerInch},
                                         {"paperHeight", job_.paper_height / kPointsPerInch},
                                         {"marginTop", job_.margin_top / kPointsPerInch},
                                         {"marginBottom", job_.margin_bottom / kPointsPerInch},
                                         {"marginLeft", job_.margin_left / kPointsPerInch},
                                         {"marginRight", job_.margin_right / kPointsPerInch},
                                         {"preferCSSPageSize", false},
                                         {"generateDocumentOutline", job_.outline},
                                         {"transferMode", "ReturnAsBase64"}});
  std::string pdf = DecodeBase64(answer.value("data", std::string()));
  if (pdf.empty()) throw Failure("the browser printed nothing");
  return pdf;
}

}  // namespace quire::engine::html
