/*
 * Turns a web page into a grey picture by running headless Chromium as a child process and reading
 * back the screenshot it saves. findChromium gives the full path that renderPage runs, and pageUrl
 * gives a local file the form of a URL. renderPage puts the browser's profile and the screenshot
 * in one temporary folder, so the picture has to be read before that folder is removed. A run
 * counts as good only when the exit status is 0 and the screenshot can be read.
 */
#include "page_render.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "picture_input.h"

namespace tools::epd {
namespace {

namespace fs = std::filesystem;

constexpr const char *kChromiumNames[] = {"chromium", "chromium-browser"};
constexpr char kChromiumPackage[] = "chromium";
constexpr int kExecFailed = 127;
// Headless Chromium lays a page out in a window of its size only from this
// many rows on; a shorter window's page is cut short of the window.
constexpr int kShortestWholeWindow = 144;

// The top rows of the picture.
support::GrayPicture topRows(support::GrayPicture picture, int rows) {
  // A picture already shorter than rows keeps its height; otherwise cutting the tail of the pixels
  // drops the bottom rows.
  picture.height = std::min(picture.height, rows);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  return picture;
}

std::string onPath(const std::string &name) {
  const char *path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  std::size_t start = 0;
  // The <= lets an empty last entry count: "/usr/bin:" has 9 characters, and the second pass
  // starts at 9 and looks in ".", as an empty PATH entry means the current folder. An unset PATH
  // is searched the same way.
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    const std::string candidate = folder + "/" + name;
    // A folder can pass the X_OK test too, so folders are ruled out.
    if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) return candidate;
    start = end + 1;
  }
  return "";
}

// The program with its words, its output and errors to /dev/null; its exit
// status, or kExecFailed.
int runQuietly(const std::vector<std::string> &words) {
  const pid_t child = fork();
  if (child < 0) return kExecFailed;
  if (child == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    std::vector<char *> argv;
    for (const std::string &word : words) argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    // execv does not search the PATH, so the first word must already be a path, as onPath returns
    // it. It comes back only on failure.
    execv(argv[0], argv.data());
    // _exit rather than exit, so that the child does not flush output buffers copied from the
    // parent or run its exit handlers.
    _exit(kExecFailed);
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kExecFailed;
  }
  // A child ended by a signal has no exit status, and is reported like one that never started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : kExecFailed;
}

}  // namespace

bool findChromium(std::string &program, std::string &error) {
  for (const char *name : kChromiumNames) {
    program = onPath(name);
    if (!program.empty()) return true;
  }
  error = std::string(
              "no chromium or chromium-browser on the PATH to render the page; install "
              "the package ") +
          kChromiumPackage + " (sudo apt install " + kChromiumPackage + ")";
  return false;
}

std::string pageUrl(const std::string &word) {
  std::error_code failed;
  // A word with a colon, such as "localhost:8000", is passed on as it is without a look at the
  // disk.
  if (word.find(':') == std::string::npos && fs::is_regular_file(word, failed)) {
    return "file://" + fs::absolute(word, failed).string();
  }
  return word;
}

bool renderPage(const std::string &chromium, const std::string &url, const PageShot &shot,
                support::GrayPicture &picture, std::string &error) {
  // A profile of its own, so that a browser the user has open is not asked.
  char pattern[] = "/tmp/epd-page-XXXXXX";
  // mkdtemp writes the folder's real name over the X's, so pattern must be a writable array and is
  // copied only afterwards.
  if (mkdtemp(pattern) == nullptr) {
    error = "no folder for the browser's profile in /tmp";
    return false;
  }
  const std::string profile = pattern;
  const std::string png = profile + "/page.png";
  // For a glass of 122 rows the window is 144 high, and topRows later drops the lowest 22.
  const int windowRows = std::max(shot.height, kShortestWholeWindow);
  std::vector<std::string> words = {
      chromium,
      "--headless",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--hide-scrollbars",
      "--force-device-scale-factor=1",
      "--user-data-dir=" + profile,
      "--window-size=" + std::to_string(shot.width) + "," + std::to_string(windowRows),
      "--virtual-time-budget=" + std::to_string(shot.waitMs),
      "--screenshot=" + png};
  // Chromium's sandbox refuses to run as root.
  if (geteuid() == 0) words.push_back("--no-sandbox");
  words.push_back(url);
  const int status = runQuietly(words);
  std::error_code failed;
  support::GrayPicture taken;
  const bool rendered =
      status == 0 && fs::is_regular_file(png, failed) && imaging::readPicture(png, taken, error);
  fs::remove_all(profile, failed);
  if (!rendered) {
    // This replaces any reason readPicture gave. Status 127 also stands for a browser that could
    // not be started or was ended by a signal.
    error = chromium + " could not render " + url + " (exit status " + std::to_string(status) + ")";
    return false;
  }
  picture = topRows(taken, shot.height);
  return true;
}

}  // namespace tools::epd
