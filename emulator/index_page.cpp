/*
 * Builds the HTML page that lists refreshes and puts it on disk. indexPageHtml joins a fixed head,
 * one table row per entry and a fixed tail whose script counts the loaded pictures; appendRow
 * assembles each row from the small text helpers. writeIndexPage builds the whole page in memory
 * first, writes it to a temporary name and then renames it. Nothing is kept between calls, so the
 * caller passes the full list of entries each time.
 */
#include "index_page.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "output_folder.h"
#include "output_text.h"
#include "written_window.h"

namespace epdemu {
namespace {

constexpr int kMemoryColumns = kPanelLineBytes * 8;

const char kPageStart[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Emulated panel</title>
<style>
body { font-family: sans-serif; margin: 1.5em; color: #222; }
table { border-collapse: collapse; }
th, td { border-bottom: 1px solid #ccc; padding: 0.4em 0.8em; text-align: left; vertical-align: top; }
td.figure { text-align: right; font-variant-numeric: tabular-nums; }
td.windows { font-size: 0.85em; white-space: nowrap; }
img { image-rendering: pixelated; display: block; }
a.glass { position: relative; display: inline-block; border: 1px solid #888; }
span.window { position: absolute; box-sizing: border-box; border: 2px solid #e0201a; }
span.window.previous { border-style: dashed; border-color: #1a5fe0; }
</style>
</head>
<body>
<h1>Emulated panel</h1>
<p>The glass after each refresh, in landscape: picture column = 249 &minus; memory line,
picture row = memory column. Grey rows are memory columns that are not on the glass.
Outlined: the windows written into memory since the refresh before (solid: the shown memory
0x24; dashed: the second memory 0x26).</p>
)";

const char kPageEnd[] = R"(<p id="pictures-loaded">Pictures not checked yet.</p>
<script>
window.addEventListener('load', function () {
  var loaded = 0;
  for (var i = 0; i < document.images.length; i++) {
    if (document.images[i].naturalWidth > 0) loaded++;
  }
  var report = document.getElementById('pictures-loaded');
  report.setAttribute('data-loaded', String(loaded));
  report.textContent = loaded + ' of ' + document.images.length + ' pictures loaded.';
});
</script>
</body>
</html>
)";

// Names the picture rows before and after the visible band. With a first visible column of 8 the
// first part reads rows 0 to 7 and the second starts at 8 + kVisibleColumns; with 0 the first part
// is left out. A part that would be empty is not written.
std::string hiddenRowsText(int firstVisibleColumn) {
  const int firstHiddenAfter = firstVisibleColumn + kVisibleColumns;
  std::string text;
  if (firstVisibleColumn > 0) text += "rows 0&ndash;" + std::to_string(firstVisibleColumn - 1);
  if (firstHiddenAfter < kMemoryColumns) {
    if (!text.empty()) text += " and ";
    text +=
        "rows " + std::to_string(firstHiddenAfter) + "&ndash;" + std::to_string(kMemoryColumns - 1);
  }
  return text.empty() ? "none" : text;
}

// The 100.0 makes the division floating point, so 1 of 8 gives "12.5%" and not a truncated whole
// number. whole must not be zero.
std::string percent(int part, int whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4g%%", 100.0 * part / whole);
  return text;
}

// Placed in fractions of the picture, so they sit right at any scale.
std::string windowOutlines(const std::vector<WrittenWindow> &windows) {
  std::string spans;
  for (const WrittenWindow &window : windows) {
    const LandscapeBox box = landscapeBox(window);
    // A box without width gets no outline, but windowList still names its window in the text
    // column.
    if (box.width == 0) continue;
    spans +=
        std::string("<span class=\"window") + (window.memory == Ram::Previous ? " previous" : "") +
        "\" style=\"left:" + percent(box.x, kPanelLines) +
        ";top:" + percent(box.y, kMemoryColumns) + ";width:" + percent(box.width, kPanelLines) +
        ";height:" + percent(box.height, kMemoryColumns) + "\" title=\"" +
        writtenWindowText(window) + "\"></span>";
  }
  return spans;
}

std::string windowList(const std::vector<WrittenWindow> &windows) {
  if (windows.empty()) return "none";
  std::string list;
  for (const WrittenWindow &window : windows) {
    list += (list.empty() ? "" : "<br>") + writtenWindowText(window);
  }
  return list;
}

// The duration is an unsigned difference, so an entry must not end before it starts. The outlines
// go inside the same link as the picture because their percentages are relative to that positioned
// element.
void appendRow(std::string &page, const PictureEntry &entry) {
  const std::string number = std::to_string(entry.number);
  page += "<tr><td class=\"figure\">" + number + "</td><td>" + refreshKindName(entry.kind) +
          "</td><td>0x22 = " + hexByte(entry.updateControl2) + "</td><td class=\"figure\">" +
          secondsText(entry.startNs, 6) + " s</td><td class=\"figure\">" +
          secondsText(entry.endNs - entry.startNs, 6) + " s</td><td>" +
          hiddenRowsText(entry.firstVisibleColumn) + "</td><td class=\"windows\">" +
          windowList(entry.windows) + "</td><td><a class=\"glass\" href=\"" + entry.fileName +
          "\"><img src=\"" + entry.fileName + "\" alt=\"glass after refresh " + number + "\">" +
          windowOutlines(entry.windows) + "</a></td></tr>\n";
}

}  // namespace

std::string indexPageHtml(const std::vector<PictureEntry> &entries) {
  std::string page = kPageStart;
  if (entries.empty()) {
    page += "<p>No refresh yet.</p>\n";
  } else {
    page +=
        "<table>\n<tr><th>#</th><th>Kind</th><th>Update control</th><th>Start</th>"
        "<th>Duration</th><th>Off the glass</th><th>Windows written</th><th>Glass</th></tr>\n";
    for (const PictureEntry &entry : entries) appendRow(page, entry);
    page += "</table>\n";
  }
  page += kPageEnd;
  return page;
}

bool writeIndexPage(const std::string &folder, const std::vector<PictureEntry> &entries,
                    std::string *error) {
  const std::string path = outputPath(folder, "index.html");
  const std::string partPath = path + ".part";
  const std::string page = indexPageHtml(entries);
  std::FILE *file = std::fopen(partPath.c_str(), "wb");
  // A failed open leaves written false and skips the write; a short write counts as a failure too.
  bool written = file && std::fwrite(page.data(), 1, page.size(), file) == page.size();
  // Buffered data may fail to reach the disk only at the close, so its result counts as well. The
  // close stands first in the condition so that the file is closed even after a failed write.
  if (file) written = std::fclose(file) == 0 && written;
  if (written && std::rename(partPath.c_str(), path.c_str()) == 0) return true;
  *error = path + ": " + std::strerror(errno);
  // Removed only after the error text is built, since this call may change errno itself.
  std::remove(partPath.c_str());
  return false;
}

}  // namespace epdemu
