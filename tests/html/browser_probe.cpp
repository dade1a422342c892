// Drives the browser as the converter does, for the tests: a JSON list of pages on the standard input, what each
// printed written beside as page-N.pdf, and what came back as JSON on the standard output.
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

#include "engine/html/browser.h"

using quire::engine::html::Browser;
using quire::engine::html::LaunchOptions;
using quire::engine::html::PageJob;
using quire::engine::html::Proxy;
using Json = nlohmann::json;

namespace {

// Turns a JSON request into printed pages and a JSON answer. `main` starts one browser and uses it
// for the pages in turn; `JobOf` fills a job for each, with a default for what the page leaves
// out. The answers gather in order, and an exception from the start or from a page ends the run
// but keeps those gathered before it.
PageJob JobOf(const Json& page) {
  PageJob job;
  if (page.contains("html")) {
    job.source = PageJob::Source::html;
    job.text = page["html"];
  } else {
    job.text = page.value("url", std::string());
  }
  // `value` gives the default only for a missing key; a key of the wrong type throws, which `main`
  // reports as a failure.
  job.print_background = page.value("background", true);
  job.load_images = page.value("images", true);
  job.javascript = page.value("javascript", true);
  job.print_media_type = page.value("print_media", true);
  job.minimum_font_size = page.value("minimum_font_size", 0);
  job.default_encoding = page.value("encoding", std::string());
  job.user_style_sheet = page.value("style_sheet", std::string());
  job.javascript_delay_ms = page.value("delay", 0);
  job.zoom = page.value("zoom", 1.0);
  job.block_local_files = page.value("block_local_files", true);
  job.login = {page.value("user", std::string()), page.value("password", std::string())};
  if (page.contains("proxy")) {
    const Json& proxy = page["proxy"];
    job.proxy = Proxy{proxy.value("type", 2),
                      proxy.value("host", std::string()),
                      proxy.value("port", 0),
                      {proxy.value("user", std::string()), proxy.value("password", std::string())}};
  }
  job.paper_width = page.value("width", 612.0);
  job.paper_height = page.value("height", 792.0);
  job.margin_top = job.margin_bottom = job.margin_left = job.margin_right = page.value("margin", 0.0);
  job.landscape = page.value("landscape", false);
  job.outline = page.value("outline", false);
  return job;
}

}  // namespace

int main(int argc, char** argv) {
  Json request = Json::parse(std::cin);
  LaunchOptions options;
  options.program = request.value("program", std::string());
  // The command line wins over the request's own program.
  if (argc > 1) options.program = argv[1];
  options.cookie_jar = request.value("cookie_jar", std::string());
  Json answers = Json::array();
  try {
    auto browser = Browser::Start(options);
    int n = 0;
    // A request with no "pages" reads as null here, which loops zero times and answers an empty
    // list.
    for (const Json& page : request["pages"]) {
      auto printed = browser->Print(JobOf(page));
      // The number counts pages, not files: if the second of three prints nothing, page-1.pdf and
      // page-3.pdf are written.
      std::string name = "page-" + std::to_string(++n) + ".pdf";
      // The temporary stream closes at the end of the statement, so the file is complete before
      // its name is answered.
      if (!printed.pdf.empty()) std::ofstream(name, std::ios::binary) << printed.pdf;
      answers.push_back({{"pdf", printed.pdf.empty() ? "" : name},
                         {"status", printed.http_status},
                         {"failure", printed.failure},
                         {"console", printed.console}});
    }
  } catch (const std::exception& failure) {
    // The exit code is 0 here too, so a caller must look for "failure" in the answer.
    std::cout << Json{{"pages", answers}, {"failure", failure.what()}}.dump() << std::endl;
    return 0;
  }
  std::cout << Json{{"pages", answers}}.dump() << std::endl;
  return 0;
}
