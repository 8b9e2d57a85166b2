#include "index_page.h"

#include "output_folder.h"
#include "output_text.h"
#include "replaced_file.h"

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
img { image-rendering: pixelated; border: 1px solid #888; display: block; }
</style>
</head>
<body>
<h1>Emulated panel</h1>
<p>The glass after each refresh, in landscape: picture column = 249 &minus; memory line,
picture row = memory column. Grey rows are memory columns that are not on the glass.</p>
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

void appendRow(std::string &page, const PictureEntry &entry) {
  const std::string number = std::to_string(entry.number);
  page += "<tr><td class=\"figure\">" + number + "</td><td>" + refreshKindName(entry.kind) +
          "</td><td>0x22 = " + hexByte(entry.updateControl2) + "</td><td class=\"figure\">" +
          secondsText(entry.startNs, 6) + " s</td><td class=\"figure\">" +
          secondsText(entry.endNs - entry.startNs, 6) + " s</td><td>" +
          hiddenRowsText(entry.firstVisibleColumn) + "</td><td><a href=\"" + entry.fileName +
          "\"><img src=\"" + entry.fileName + "\" alt=\"glass after refresh " + number +
          "\"></a></td></tr>\n";
}

}  // namespace

std::string indexPageHtml(const std::vector<PictureEntry> &entries) {
  std::string page = kPageStart;
  if (entries.empty()) {
    page += "<p>No refresh yet.</p>\n";
  } else {
    page +=
        "<table>\n<tr><th>#</th><th>Kind</th><th>Update control</th><th>Start</th>"
        "<th>Duration</th><th>Off the glass</th><th>Glass</th></tr>\n";
    for (const PictureEntry &entry : entries) appendRow(page, entry);
    page += "</table>\n";
  }
  page += kPageEnd;
  return page;
}

bool writeIndexPage(const std::string &folder, const std::vector<PictureEntry> &entries,
                    std::string *error) {
  return replaceFile(outputPath(folder, "index.html"), indexPageHtml(entries), error);
}

}  // namespace epdemu
