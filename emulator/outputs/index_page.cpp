/*
 * Builds one page of the run's HTML report as a string, from a PageContents that the caller has
 * filled in. indexPageHtml joins the head, links, navigation and timeline, then a section for each
 * refresh of the page, and at the end the log lines that came after the last refresh. The helpers
 * each return a finished piece of HTML, empty where there is nothing to say. Picture names come
 * from names:: and picture sizes from picturedColumns, the same sources the picture writer uses,
 * so the links and outlines fit the files. Nothing is written to disk here.
 */
#include "index_page.h"

#include <cstdio>

#include "output_names.h"
#include "output_text.h"
#include "page_follow.h"
#include "pictured_columns.h"
#include "written_window.h"

namespace emulator {
namespace {

// The window outlines rely on two of these rules: a.glass is positioned and span.window is
// absolute inside it, so their percentages are fractions of the link's box, which the block-level
// image fills. Without them the outlines would drift off the picture.
const char kStyle[] = R"(<style>
body { font-family: sans-serif; margin: 1.2em; color: #222; max-width: 1800px; }
h1 { font-size: 1.4em; margin: 0 0 0.3em; }
h2 { font-size: 1.05em; margin: 0 0 0.4em; font-weight: normal; }
h2 b { font-weight: bold; }
.figure { font-variant-numeric: tabular-nums; }
nav, .links, .note, .panel, #run-state { margin: 0.3em 0; color: #444; }
code { background: #f2f2f2; padding: 0 0.25em; }
section.refresh { border-top: 1px solid #ccc; padding: 0.8em 0; }
section.quiet { padding: 0.3em 0; color: #555; }
a.pin { float: right; font-size: 0.8em; margin-left: 1em; }
section:target { background: #fffbe6; }
.pictures { display: flex; flex-wrap: wrap; gap: 1em; }
figure { margin: 0; flex: 1 1 20em; }
figure img { width: 100%; height: auto; image-rendering: pixelated; border: 1px solid #888;
  display: block; box-sizing: border-box; }
a.glass { position: relative; display: block; }
span.window { position: absolute; box-sizing: border-box; border: 2px solid #e0201a; }
span.window.previous { border-style: dashed; border-color: #1a5fe0; }
figcaption { font-size: 0.85em; color: #555; margin-top: 0.2em; }
.key { display: inline-block; width: 0.8em; height: 0.8em; vertical-align: middle; }
details { margin-top: 0.4em; }
p.windows { font-size: 0.85em; color: #444; margin: 0.3em 0; }
p.warning { margin: 0.3em 0; padding: 0.2em 0.5em; background: #fff4e0; border-left: 3px solid #e08a00;
  font-size: 0.9em; }
p.warning .expected { color: #555; }
details pre { font-size: 0.8em; background: #f7f7f7; padding: 0.5em; overflow-x: auto; }
.timeline { display: flex; gap: 0.5em; margin: 0.6em 0 1em; }
.lanes div { height: 16px; line-height: 16px; font-size: 0.75em; text-align: right; color: #444; }
.strip { flex: 1; min-width: 0; }
.strip svg { width: 100%; height: 80px; display: block; }
.strip rect.lane { fill: #f4f4f4; stroke: #fff; }
.axis { display: flex; justify-content: space-between; font-size: 0.75em; color: #555; }
</style>
)";

// Names the picture rows, or columns in portrait, that lie off the glass. With 128 pictured
// columns from 0, 122 visible and the glass starting at column 2, landscape gives rows 0 to 1 and
// rows 124 to 127; portrait gives columns 126 to 127 and columns 0 to 3.
std::string hiddenRowsText(int firstVisibleColumn, const PanelRow &panel, View view) {
  const PicturedColumns columns = picturedColumns(firstVisibleColumn, panel);
  const char *rows = view == View::Portrait ? "columns " : "rows ";
  const auto shown = [&](int row) {
    // Portrait counts from the other side, as placeOf does when it draws.
    return std::to_string(view == View::Portrait ? columns.count - 1 - row : row);
  };
  // Both bounds count from the first pictured column, not from memory column 0.
  const int hiddenBefore = firstVisibleColumn - columns.first;
  const int firstHiddenAfter = hiddenBefore + panel.visibleSources;
  std::string text;
  if (hiddenBefore > 0) {
    // The mirrored numbering turns a range round, so portrait swaps the two ends to keep the lower
    // number first.
    text += rows + shown(view == View::Portrait ? hiddenBefore - 1 : 0) + "&ndash;" +
            shown(view == View::Portrait ? 0 : hiddenBefore - 1);
  }
  if (firstHiddenAfter < columns.count) {
    if (!text.empty()) text += " and ";
    text += rows + shown(view == View::Portrait ? columns.count - 1 : firstHiddenAfter) +
            "&ndash;" + shown(view == View::Portrait ? firstHiddenAfter : columns.count - 1);
  }
  return text.empty() ? "none" : text;
}

std::string percent(int part, int whole) {
  char text[16];
  // The 100.0 makes this a floating-point division. Four significant digits are kept: 3 of 128 is
  // 2.344%. The whole must not be 0.
  std::snprintf(text, sizeof text, "%.4g%%", 100.0 * part / whole);
  return text;
}

// Placed in fractions of the picture, so they sit right at any scale and in
// either view (portrait turns the landscape box a quarter clockwise).
std::string windowOutlines(const std::vector<WrittenWindow> &windows,
                           const PicturedColumns &columns, View view) {
  std::string spans;
  for (const WrittenWindow &window : windows) {
    const LandscapeBox box = landscapeBox(window, columns);
    // A box without width has nothing to outline in the picture; windowList still names its
    // window.
    if (box.width == 0) continue;
    const bool portrait = view == View::Portrait;
    // In portrait the box's rows run from the right edge: a landscape box at y 10 with height 20,
    // of 128 columns, starts at 128 - 10 - 20 = 98, so left is 76.56%. Its x becomes the top
    // unchanged.
    const std::string place =
        portrait
            ? "left:" + percent(columns.count - box.y - box.height, columns.count) +
                  ";top:" + percent(box.x, columns.lines) +
                  ";width:" + percent(box.height, columns.count) +
                  ";height:" + percent(box.width, columns.lines)
            : "left:" + percent(box.x, columns.lines) + ";top:" + percent(box.y, columns.count) +
                  ";width:" + percent(box.width, columns.lines) +
                  ";height:" + percent(box.height, columns.count);
    // The previous class draws the dashed outline, which windowList's text ties to 0x26; the
    // wording and the style have to agree.
    spans += std::string("<span class=\"window") +
             (window.memory == Ram::Previous ? " previous" : "") + "\" style=\"" + place +
             "\" title=\"" + htmlEscaped(writtenWindowText(window, columns, view)) + "\"></span>";
  }
  return spans;
}

std::string windowList(const std::vector<WrittenWindow> &windows, const PicturedColumns &columns,
                       View view) {
  // No windows means no paragraph at all, rather than a heading with nothing under it.
  if (windows.empty()) return "";
  std::string list =
      "<p class=\"windows\">Windows written since the refresh before (outlined on the glass: "
      "solid 0x24, dashed 0x26):";
  for (const WrittenWindow &window : windows)
    list += "<br>" + htmlEscaped(writtenWindowText(window, columns, view));
  return list + "</p>\n";
}

// The log lines since `previous` (0: power-on), folded.
std::string linesHtml(const std::vector<std::string> &lines, std::uint64_t leftOut, int previous) {
  // The summary counts the lines left out too: 200 kept and 50 left out read as 250 log lines, and
  // a last line in the block points to the protocol log for the 50.
  const std::uint64_t count = lines.size() + leftOut;
  std::string html =
      "<details><summary>" + std::to_string(count) + (count == 1 ? " log line" : " log lines") +
      " since " + (previous > 0 ? "refresh " + std::to_string(previous) : std::string("power-on")) +
      "</summary><pre>";
  // Each line is escaped on its own; the newline after it shows as a break because the block is a
  // pre element.
  for (const std::string &line : lines) html += htmlEscaped(line) + "\n";
  if (leftOut > 0)
    html += "... " + std::to_string(leftOut) + " more in " + names::kProtocolLog + "\n";
  return html + "</pre></details>\n";
}

std::string warningsHtml(const std::vector<PageWarning> &warnings) {
  std::string html;
  for (const PageWarning &warning : warnings) {
    html += "<p class=\"warning\">" + htmlEscaped(warning.line);
    // The note is optional, and its line break is written only along with it.
    if (!warning.note.empty())
      html += "<br><span class=\"expected\">" + htmlEscaped(warning.note) + "</span>";
    html += "</p>\n";
  }
  return html;
}

std::string commandsHtml(const PageRefresh &refresh) {
  // The warnings stay outside the folded log, so they can be seen without opening it. For refresh
  // 1 the number passed on is 0, which linesHtml words as power-on.
  return warningsHtml(refresh.warnings) +
         linesHtml(refresh.commands, refresh.commandsLeftOut, refresh.number - 1);
}

std::string headingHtml(const PageRefresh &refresh) {
  // The duration is an unsigned difference, so endNs must not lie before startNs. Times are cut to
  // six places: 1234567890 ns shows as 1.234567.
  return "<h2><b>Refresh " + std::to_string(refresh.number) + "</b> · <span class=\"kind\">" +
         htmlEscaped(refresh.name) + "</span> (0x22 = " + hexByte(refresh.updateControl2) +
         ") · <span class=\"figure\">t = " + secondsText(refresh.startNs, 6) +
         " s</span> · <span class=\"figure\">lasted " +
         secondsText(refresh.endNs - refresh.startNs, 6) + " s</span>" +
         (refresh.displays ? "" : " · displays nothing") + "</h2>\n";
}

// A glass picture's width before the page scales it.
int pictureWidth(const PicturedColumns &columns, const PageContents &contents) {
  // The same width renderGlass gives its picture, as long as contents.scale is the clamped scale
  // the pictures were drawn at.
  return (contents.view == View::Portrait ? columns.count : columns.lines) * contents.scale;
}

std::string refreshHtml(const PageRefresh &refresh, const PageContents &contents) {
  const std::string number = std::to_string(refresh.number);
  // Covers both a refresh that displayed nothing and one whose pictures failed. Neither may link
  // to picture files, and the second gets a note saying why there are none.
  if (!refresh.displays || !refresh.pictured) {
    return "<section class=\"refresh quiet\" id=\"refresh-" + number + "\">\n" +
           pinLink(refresh.number) + headingHtml(refresh) +
           (refresh.displays ? "<p class=\"note\">Its pictures could not be written.</p>\n" : "") +
           commandsHtml(refresh) + "</section>\n";
  }
  // Number and kind together form the file name, so both must be the ones the picture was written
  // under.
  const std::string glass = names::glass(refresh.number, refresh.kind);
  const std::string changes = names::changes(refresh.number);
  // comparedWith is 0 when no earlier refresh of the run serves as the base. The comparison then
  // started from the found glass, or from the power-on glass if none was found.
  const std::string against = refresh.comparedWith > 0
                                  ? "refresh " + std::to_string(refresh.comparedWith)
                                  : std::string(contents.found ? "the glass as this run found it"
                                                               : "the glass at power-on");
  // Uses the first visible column recorded with this refresh, so that the outlines and the rows
  // named as hidden match this picture even if other refreshes have another.
  const PicturedColumns columns = picturedColumns(refresh.firstVisibleColumn, *contents.panel);
  const int naturalWidth = pictureWidth(columns, contents);
  // The stylesheet lets a figure grow to fill its row; this limit stops the browser from enlarging
  // the picture past its own pixels.
  const std::string figureStyle = " style=\"max-width: " + std::to_string(naturalWidth) + "px\"";
  return "<section class=\"refresh\" id=\"refresh-" + number + "\">\n" + pinLink(refresh.number) +
         headingHtml(refresh) + "<div class=\"pictures\">\n<figure" + figureStyle +
         "><a class=\"glass\" href=\"" + glass + "\"><img src=\"" + glass +
         "\" alt=\"glass after refresh " + number + "\">" +
         windowOutlines(refresh.windows, columns, contents.view) +
         "</a><figcaption>The glass. Off the glass (grey): " +
         hiddenRowsText(refresh.firstVisibleColumn, *contents.panel, contents.view) +
         ".</figcaption></figure>\n<figure" + figureStyle + "><a href=\"" + changes +
         "\"><img class=\"changes\" src=\"" + changes + "\" alt=\"changes in refresh " + number +
         "\"></a><figcaption>Changes since " + against +
         ": <span class=\"key\" style=\"background:#c82828\"></span> turned black, "
         "<span class=\"key\" style=\"background:#2878dc\"></span> turned white."
         "</figcaption></figure>\n</div>\n" +
         windowList(refresh.windows, columns, contents.view) + commandsHtml(refresh) +
         "</section>\n";
}

// The panel keeps its picture between programs; this run started from it.
std::string foundHtml(const PageContents &contents) {
  const std::string found = names::found();
  // Sized from the found glass's own first visible column, which is kept apart from those of the
  // refreshes.
  const int naturalWidth =
      pictureWidth(picturedColumns(contents.foundFirstVisibleColumn, *contents.panel), contents);
  return "<section class=\"refresh\" id=\"found\">\n<h2><b>Before refresh 1</b> · the glass as "
         "this run found it</h2>\n<div class=\"pictures\">\n<figure style=\"max-width: " +
         std::to_string(naturalWidth) + "px\"><a class=\"glass\" href=\"" + found +
         "\"><img src=\"" + found +
         "\" alt=\"the glass as this run found it\"></a><figcaption>As the last run into this "
         "folder left the panel (" +
         names::kPanelState +
         "); <code>EPD_EMU_PANEL=new</code> starts from a new panel.</figcaption></figure>\n"
         "</div>\n</section>\n";
}

std::string navigationHtml(const PageContents &contents) {
  // A run that fits on one page gets no navigation. A middle page gets both links, the first only
  // the later one and the last only the earlier one.
  if (contents.page == 1 && !contents.hasNextPage) return "";
  std::string html = "<nav>Page " + std::to_string(contents.page);
  if (contents.page > 1)
    html += " · <a href=\"" + names::page(contents.page - 1) + "\">earlier refreshes</a>";
  if (contents.hasNextPage)
    html += " · <a href=\"" + names::page(contents.page + 1) + "\">later refreshes</a>";
  return html + "</nav>\n";
}

std::string panelHtml(const PanelRow &panel) {
  return "<p class=\"panel\">The " + panelDescription(panel) +
         " (<code>EPD_EMU_MODEL=" + panel.name + "</code>)</p>\n";
}

std::string linksHtml(const PageContents &contents) {
  const std::string log = names::kProtocolLog;
  std::string html = "<p class=\"links\"><a href=\"" + log + "\">" + log + "</a>";
  // Without a trace the page says how to get one, instead of linking to a file this run does not
  // write.
  if (!contents.trace) {
    return html + " · no line trace (run with <code>EPD_EMU_TRACE=1</code> for one)</p>\n";
  }
  // The trace's name goes into the link and into both command lines, so that they can be copied as
  // they stand.
  const std::string trace = names::kTrace;
  return html + " · <a href=\"" + trace + "\">" + trace +
         "</a></p>\n"
         "<details><summary>Opening the trace</summary><p>Decode the SPI bytes (idle stretches "
         "compressed, which takes seconds):</p><pre>sigrok-cli -I vcd:compress=100000 -i " +
         trace +
         " -P spi:clk=SCLK:mosi=MOSI:cs=CS -A spi=mosi-data</pre><p>See the lines:</p>"
         "<pre>pulseview -I vcd:compress=100000 -i " +
         trace + "</pre></details>\n";
}

}  // namespace

// contents.panel is dereferenced unchecked and must point to a panel.
std::string indexPageHtml(const PageContents &contents) {
  // Judged by the number of refreshes and not by hasNextPage: a full page already names its
  // successor in data-next-page while hasNextPage may still be false. On a page with room left the
  // attribute is empty.
  const bool full = static_cast<int>(contents.refreshes.size()) >= kRefreshesPerPage;
  // contents.timelineHtml goes in unescaped, so the caller must hand over finished HTML.
  // refreshesSoFar counts the whole run and not just this page's refreshes.
  std::string page =
      std::string(
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width\">\n"
          "<title>Emulated panel</title>\n") +
      kStyle + "</head>\n<body data-refreshes=\"" + std::to_string(contents.refreshesSoFar) +
      "\" data-next-page=\"" + (full ? names::page(contents.page + 1) : "") +
      "\">\n<h1>Emulated panel</h1>\n" + panelHtml(*contents.panel) + linksHtml(contents) +
      navigationHtml(contents) + "<p id=\"run-state\"></p>\n" + contents.timelineHtml;
  // Only the first page shows the found glass, because it comes before refresh 1.
  if (contents.found && contents.page == 1) page += foundHtml(contents);
  if (contents.refreshes.empty()) page += "<p class=\"note\">No refresh yet.</p>\n";
  for (const PageRefresh &refresh : contents.refreshes) page += refreshHtml(refresh, contents);
  // These lines belong to the end of the run so far, so a page that has a successor leaves them
  // out. An interrupted refresh has no section of its own and is told of here, under the number it
  // would have had: after 7 refreshes it is refresh 8.
  if (!contents.sinceLastRefresh.empty() && !contents.hasNextPage) {
    page +=
        "<section class=\"refresh quiet\" id=\"since-last-refresh\">\n<h2>After the last "
        "refresh</h2>\n" +
        (contents.interrupted.empty()
             ? std::string()
             : "<p class=\"warning\">Refresh " + std::to_string(contents.refreshesSoFar + 1) + " " +
                   htmlEscaped(contents.interrupted) + "</p>\n") +
        linesHtml(contents.sinceLastRefresh, contents.sinceLastRefreshLeftOut,
                  contents.refreshesSoFar) +
        "</section>\n";
  }
  // Repeated from the top, so that a reader at the end of a long page can move on without
  // scrolling back.
  page += navigationHtml(contents);
  return page + followScript() + "</body>\n</html>\n";
}

}  // namespace emulator
