// One conversion: one browser prints the queue in order, the contents pages last, once the numbers of the pages
// they list are known; then everything is appended to the document at once, so that a conversion that stops
// leaves the document as it was.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/documents/support.h"
#include "engine/filters/replacement.h"
#include "engine/html/converter.h"

namespace quire::engine::html {
namespace {

/// Rounds of printing the contents pages again, when their own length moved the numbers that they list.
constexpr int kContentsRounds = 4;

/// What was printed of one item of the queue.
struct Result {
  // Null until the item is printed, and for good when it was left out; such an item counts no
  // pages and gets no links.
  std::unique_ptr<Printout> printout;
  std::vector<Heading> headings;  // cut to the depth; none when it is not in the outline
  // Set by Place from the page counts, then set again by Append from where the pages really went.
  int first = 0;                  // its first page in the document, from 0, counted from the first appended
  std::string url;                // what the browser loaded, for the links of other pages to it
};

// Holds the state of one run, in which the order matters: ordinary pages give the headings and
// counts, the contents pages are made from these, and only then is the document touched. It keeps
// references to the converter and the document, so both must outlive it.
class Conversion {
 public:
  Conversion(Converter& converter, Document& document)
      : converter_(converter), options_(converter.options), queue_(converter.queue), document_(document) {}

  bool Run() {
    // Comes before the browser is started, so that a target that is refused costs no printing.
    if (!options_.outline_file.empty()) CheckTarget(options_.outline_file);
    const std::filesystem::path program = ChooseBrowser();
    LaunchOptions launch;
    launch.program = program;
    if (!options_.cookie_jar.empty()) launch.cookie_jar = FileSystemPath(options_.cookie_jar);
    converter_.Note("starting the browser " + Utf8Of(program));
    browser_ = Browser::Start(launch);
    results_.resize(queue_.size());
    // Contents pages list headings too, so one in the queue is reason enough to collect them, even
    // with no outline asked for.
    const bool needs_headings =
        options_.outline || !options_.outline_file.empty() ||
        std::ranges::any_of(queue_, [](const Item& i) { return i.kind == Item::Kind::contents; });
    for (std::size_t i = 0; i < queue_.size(); ++i) {
      if (queue_[i].kind != Item::Kind::contents) PrintPage(i, needs_headings);
    }
    // A contents page in the queue lets the run go on even when each other item was left out.
    if (std::ranges::none_of(results_, [](const Result& result) { return result.printout != nullptr; }) &&
        std::ranges::none_of(queue_, [](const Item& i) { return i.kind == Item::Kind::contents; })) {
      throw Stop{"no page was printed: nothing was converted"};
    }
    PrintContents();
    browser_.reset();  // The cookies are written back now.
    Append();
    return true;
  }

 private:
  void PrintPage(std::size_t index, bool needs_headings) {
    const Item& item = queue_[index];
    converter_.Note("loading " + Describe(item, index));
    const PageJob job = JobOf(options_, item, needs_headings);
    const Printed printed = browser_->Print(job);
    if (item.page.debug_javascript) {
      for (const std::string& line : printed.console) converter_.Note("console: " + line);
    }
    // After a failure the status stays that of the latest failed page: 200, then an ignored 404,
    // then 200 leaves 404.
    converter_.http_status = failed_ ? converter_.http_status : printed.http_status;
    std::string failure = printed.failure;
    // An error page is often printed as well, so the status counts as a failure even when there is
    // a PDF; e_ignore can then keep that PDF.
    if (failure.empty() && printed.http_status >= 400) failure = "HTTP status " + std::to_string(printed.http_status);
    if (failure.empty() && printed.pdf.empty()) failure = "nothing was printed";
    if (!failure.empty()) {
      failed_ = true;
      converter_.http_status = printed.http_status;
      switch (item.page.load_error_handling) {
        // The item's result stays empty, so the pages after it move up.
        case VEZ_HTML2PDF_e_skip:
          return converter_.Note(Describe(item, index) + " failed to load (" + failure + "): left out");
        case VEZ_HTML2PDF_e_ignore:
          if (printed.pdf.empty()) {
            return converter_.Note(Describe(item, index) + " failed to load (" + failure + "): nothing to keep");
          }
          converter_.Note(Describe(item, index) + " failed to load (" + failure + "): kept as it was printed");
          break;
        // Any other setting gives up the whole queue; the document has not been changed yet.
        default: throw Stop{Describe(item, index) + " failed to load (" + failure + "): nothing was converted"};
      }
    }
    Result& result = results_[index];
    result.printout = std::make_unique<Printout>(printed.pdf);
    // The URL as UrlOf made it, since Resolve compares it with the links in the printed pages.
    if (item.kind == Item::Kind::url) result.url = job.text;
    if (needs_headings && item.page.include_in_outline)
      result.headings = result.printout->Headings(options_.outline_depth);
    converter_.Note(Describe(item, index) + ": " + std::to_string(result.printout->pages()) + " pages");
  }

  /// Numbers the pages from the counts that are known (one for a contents page not yet printed), and places the
  /// headings.
  std::vector<Placed> Place() {
    std::vector<Placed> placed;
    int page = 0;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
      Result& result = results_[i];
      result.first = page;
      // A heading's own page counts from 0 within its printout: page 1 of an item that starts at 3
      // is placed at 4. The order of this list also gives the line numbers that Resolve looks up.
      for (const Heading& heading : result.headings) placed.push_back({heading, page + heading.page});
      // With items of three pages, a contents page not yet printed, and two pages, the first pages
      // are 0, 3 and 4.
      page += result.printout ? result.printout->pages() : queue_[i].kind == Item::Kind::contents ? 1 : 0;
    }
    return placed;
  }

  // Printing can change the length of a contents page, and with it the numbers that it lists. If
  // one taken as 1 page comes out as 2, what follows moves by one, so the next round prints all
  // contents pages again with new numbers. It ends when no length changed, or after the last
  // round.
  void PrintContents() {
    for (int round = 0; round < kContentsRounds; ++round) {
      // Taken once a round, so that all contents pages of a round list the same numbers.
      const std::vector<Placed> placed = Place();
      bool moved = false;
      for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].kind != Item::Kind::contents) continue;
        const int before = results_[i].printout ? results_[i].printout->pages() : 1;
        Item page;
        page.kind = Item::Kind::html;
        page.text = ContentsHtml(queue_[i].contents, placed);
        page.page.javascript = false;  // It has none, and headings are text, never markup.
        if (round == 0) converter_.Note("making " + Describe(queue_[i], i));
        const Printed printed = browser_->Print(JobOf(options_, page, false));
        // A contents page has no load error setting to consult: without it the conversion stops.
        if (printed.pdf.empty()) throw Stop{"the contents page was not printed: " + printed.failure};
        results_[i].printout = std::make_unique<Printout>(printed.pdf);
        moved = moved || results_[i].printout->pages() != before;
      }
      if (!moved) return;
    }
  }

  void Append() {
    // Placed once more, now that the printed length of the contents pages is known; Resolve and
    // the outline both read this list.
    placed_ = Place();
    // The page count before appending is the number of the first new page, and the point that a
    // failure cuts back to.
    const int start = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document_.pdf); });
    const int objects = Mu([&](fz_context* ctx) { return pdf_xref_len(ctx, document_.pdf); });
    try {
      for (Result& result : results_) {
        if (result.printout) result.first = AppendPages(document_, *result.printout) - start;
      }
      start_ = start;
      // A loop of its own, because a link may lead to a later item, whose pages must be in the
      // document first.
      for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (!results_[i].printout) continue;
        // Tells Resolve whether a link may be a line of the contents, so it must be set before
        // AppendLinks.
        contents_ = queue_[i].kind == Item::Kind::contents;
        LinkRules rules;
        rules.internal = contents_ || queue_[i].page.internal_links;
        rules.external = contents_ || queue_[i].page.external_links;
        // The lambda captures nothing; it gets this object back through the context set below.
        rules.resolve = [](const void* self, const std::string& uri) {
          return static_cast<const Conversion*>(self)->Resolve(uri);
        };
        rules.context = this;
        AppendLinks(document_, *results_[i].printout, start + results_[i].first, rules);
      }
      // A copy, because placed_ must go on counting from the first appended page: Resolve adds
      // start_ itself.
      std::vector<Placed> in_document = placed_;
      for (Placed& heading : in_document) heading.page += start;
      if (!options_.compress) Decompress(document_, objects);
      // The last page, inclusive: 4 pages appended to a document of 5 are numbers 5 to 8.
      const int last = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document_.pdf); }) - 1;
      if (options_.image_dpi > 0) {
        const int made = Downsample(document_, start, last, options_.image_dpi, options_.image_quality);
        if (made)
          converter_.Note(std::to_string(made) + " images downsampled to " + std::to_string(options_.image_dpi) +
                          " dpi");
      }
      if (!options_.outline_file.empty()) WriteOutline(options_.outline_file, in_document);
      if (options_.outline) AddOutline(document_, in_document);
    } catch (...) {
      Mu([&](fz_context* ctx) {
        const int now = pdf_count_pages(ctx, document_.pdf);
        // Nothing is deleted when the failure came before the first page was appended.
        if (now > start) pdf_delete_page_range(ctx, document_.pdf, start, now);
      });
      throw;
    }
    const int appended = Mu([&](fz_context* ctx) { return pdf_count_pages(ctx, document_.pdf); }) - start;
    converter_.Note("appended " + std::to_string(appended) + " pages from page " + std::to_string(start + 1) +
                    ", with " + std::to_string(placed_.size()) + " headings");
  }

  /// A link out that leads into the document: a line of the contents page being linked, or the URL of a page of
  /// the queue.
  Target Resolve(const std::string& uri) const {
    if (contents_) {
      const long line = ContentsLineOf(uri);
      // A number outside the list is not taken as a line, and the link is then tried as a URL.
      if (line >= 0 && static_cast<std::size_t>(line) < placed_.size()) {
        const Placed& heading = placed_[static_cast<std::size_t>(line)];
        return {start_ + heading.page, heading.heading.x, heading.heading.y, true};
      }
    }
    // The fragment is cut off, so 'page.html#notes' leads to the first page of 'page.html';
    // without a '#' the whole text is compared.
    const std::string bare = uri.substr(0, uri.find('#'));
    for (std::size_t i = 0; i < queue_.size(); ++i) {
      // When a URL is queued twice, the first one printed is where the link leads.
      if (results_[i].printout && !results_[i].url.empty() && results_[i].url == bare) {
        return {start_ + results_[i].first, 0, 0, false};
      }
    }
    return {};
  }

  Converter& converter_;
  const Options& options_;
  const std::vector<Item>& queue_;
  Document& document_;
  std::unique_ptr<Browser> browser_;
  // One for each item of the queue, under the same index.
  std::vector<Result> results_;
  std::vector<Placed> placed_;
  bool failed_ = false, contents_ = false;
  int start_ = 0;
};

}  // namespace

// Failures end as a line in the log and false. The log and status are cleared first, so that they
// tell of this run only.
bool Run(Converter& converter, Document& document) {
  converter.log.clear();
  converter.http_status = 0;
  if (converter.queue.empty()) {
    converter.Note("nothing is queued: nothing was converted");
    return false;
  }
  try {
    Conversion conversion(converter, document);
    return conversion.Run();
  } catch (const Stop& stop) {
    converter.Note(stop.reason);
  } catch (const Failure& failure) {
    converter.Note(std::string("the conversion failed: ") + failure.what());
  } catch (const std::exception& failure) {
    converter.Note(std::string("the conversion failed: ") + failure.what());
  }
  return false;
}

}  // namespace quire::engine::html
