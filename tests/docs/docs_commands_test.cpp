// The commands in the README and the docs work as written on a fresh clone:
// every build folder a command uses is configured earlier on the same page,
// every preset, target and script it names exists, and every path into a
// build folder is one that the build makes, a program only once the page has
// built it (the whole build, or the target of its name).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "external_tool.h"
#include "text_files.h"

namespace {

namespace fs = std::filesystem;
using tests::fileText;
using tests::linesOf;

struct CommandText {
  std::string text;
  bool fenced;  // a line to run, not a mention in a sentence
};

// The shell text of a page in reading order: each line of a fenced block, and
// each inline code span of a paragraph (spans may wrap across its lines).
std::vector<CommandText> commandTextsOf(const std::string &page) {
  std::vector<CommandText> texts;
  std::string paragraph;
  const auto endParagraph = [&] {
    static const std::regex span("`([^`]+)`");
    for (std::sregex_iterator m(paragraph.begin(), paragraph.end(), span), end; m != end; ++m) {
      texts.push_back({(*m)[1], false});
    }
    paragraph.clear();
  };
  bool fenced = false;
  for (const std::string &line : linesOf(page)) {
    if (line.rfind("```", 0) == 0) {
      endParagraph();
      fenced = !fenced;
    } else if (fenced) {
      texts.push_back({line.substr(0, line.find(" #")), true});
    } else if (line.find_first_not_of(' ') == std::string::npos) {
      endParagraph();
    } else {
      paragraph += line + " ";
    }
  }
  endParagraph();
  return texts;
}

// Splits on whitespace alone; quotes stay in the words as ordinary characters.
std::vector<std::string> wordsOf(const std::string &command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The commands of a text, split where the shell would run the next one.
std::vector<std::vector<std::string>> commandsOf(const std::string &text) {
  // The alternatives are tried from left to right, so the double bar has to come before the single
  // one: "a || b" is then cut once, not into three parts with an empty one between. The -1 below
  // asks for the text between the separators.
  static const std::regex separator("&&|\\|\\||;|\\|");
  std::vector<std::vector<std::string>> commands;
  for (std::sregex_token_iterator part(text.begin(), text.end(), separator, -1), end; part != end;
       ++part) {
    commands.push_back(wordsOf(*part));
  }
  return commands;
}

// Only configure presets carry a folder, relative to the source folder. Build and test presets are
// kept as bare names, and their folder is looked up in binaryDirOf under the same name.
struct Presets {
  std::map<std::string, std::string> binaryDirOf;  // configure presets
  std::set<std::string> build;
  std::set<std::string> test;
};

// Matches text patterns instead of parsing JSON, so it depends on the spacing of "name": "..." and
// on the sections standing in the order configure, build, test. A name belongs to the section its
// position falls in. A section that is absent starts at npos, which no position exceeds.
Presets presetsOf(const std::string &json) {
  Presets presets;
  static const std::regex name("\"name\": \"([^\"]+)\"");
  static const std::regex binaryDir("\"binaryDir\": \"\\$\\{sourceDir\\}/([^\"]+)\"");
  const std::size_t buildStart = json.find("\"buildPresets\"");
  const std::size_t testStart = json.find("\"testPresets\"");
  for (std::sregex_iterator m(json.begin(), json.end(), name), end; m != end; ++m) {
    const std::size_t at = static_cast<std::size_t>(m->position());
    if (at > testStart) {
      presets.test.insert((*m)[1]);
    } else if (at > buildStart) {
      presets.build.insert((*m)[1]);
    } else {
      // The text from this name up to the next one, so that a folder is credited to its own
      // preset. For the last name the length is oversized and substr() stops at the end. A preset
      // with no matching binaryDir gets no entry.
      const std::string rest = json.substr(at, json.find("\"name\"", at + 1) - at);
      std::smatch dir;
      if (std::regex_search(rest, dir, binaryDir)) presets.binaryDirOf[(*m)[1]] = dir[1];
    }
  }
  return presets;
}

// The targets the build knows, from its own list of them.
std::set<std::string> targetsOf(const std::string &buildDir) {
  std::set<std::string> targets;
  const std::string command = EPD_CMAKE " --build '" + buildDir + "' --target help 2>/dev/null";
  const std::string listing = tests::runCommand(command).output;
  // "... name" from make, "name: phony" and the like from ninja.
  static const std::regex makeLine("^\\.\\.\\. ([^ ]+)");
  static const std::regex ninjaLine("^([^ :]+): ");
  for (const std::string &line : linesOf(listing)) {
    std::smatch m;
    if (std::regex_search(line, m, makeLine) || std::regex_search(line, m, ninjaLine)) {
      targets.insert(m[1]);
    }
  }
  return targets;
}

// Our programs by the names they are installed under.
const std::set<std::string> kInstalledPrograms = {"epd", "epd-demo", "epd-image", "epd-fontgen"};

// "build/NAME" of a path into a build folder, and the rest of the path.
bool splitBuildPath(std::string word, std::string &folder, std::string &rest) {
  // "./build/default/src/" gives folder "build/default" and rest "src"; "build/default" gives the
  // same folder and an empty rest.
  if (word.rfind("./", 0) == 0) word = word.substr(2);
  if (word.rfind("build/", 0) != 0) return false;
  const std::size_t slash = word.find('/', 6);
  folder = word.substr(0, slash);
  rest = slash == std::string::npos ? "" : word.substr(slash + 1);
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  // 6 is the length of "build/": that prefix with no name after it is not a build folder.
  return folder.size() > 6;
}

class DocsCommands : public testing::Test {
 protected:
  // The two assertions stop a test whose lists could not be read; otherwise each preset and target
  // on a page would be reported as missing.
  void SetUp() override {
    presets_ = presetsOf(fileText(EPD_SOURCE_DIR "/CMakePresets.json"));
    ASSERT_TRUE(presets_.binaryDirOf.count("default")) << "no presets read";
    targets_ = targetsOf(EPD_BUILD_DIR);
    ASSERT_TRUE(targets_.count("epd_demo")) << "no targets read from " EPD_BUILD_DIR;
  }

  // What is wrong with the page's commands, one line each.
  std::vector<std::string> problemsOf(const fs::path &page) const {
    std::vector<std::string> problems;
    std::set<std::string> configured;
    // Per build folder, the targets the page has built so far; "" for all.
    std::map<std::string, std::set<std::string>> built;
    const auto say = [&](const std::string &text, const std::string &problem) {
      problems.push_back(page.filename().string() + ": `" + text + "`: " + problem);
    };
    const auto use = [&](const std::string &text, const std::string &folder) {
      if (!configured.count(folder)) say(text, folder + " is not configured before this");
    };
    const auto preset = [&](const std::string &text, const std::set<std::string> &kind,
                            const std::string &name) {
      if (name.front() == '<') return;  // a placeholder for the reader's choice
      if (!kind.count(name)) say(text, "no such preset: " + name);
      const auto dir = presets_.binaryDirOf.find(name);
      if (dir != presets_.binaryDirOf.end()) use(text, dir->second);
    };
    for (const CommandText &command : commandTextsOf(fileText(page))) {
      const std::string &text = command.text;
      for (std::vector<std::string> words : commandsOf(text)) {
        while (!words.empty() &&
               (words.front() == "sudo" || words.front().find('=') != std::string::npos)) {
          words.erase(words.begin());
        }
        if (words.empty()) continue;
        const std::string &program = words[0];
        if (command.fenced && kInstalledPrograms.count(program)) {
          say(text, program + " is on the PATH only once installed: run the built program");
        }
        const auto after = [&](const std::string &flag) -> std::string {
          for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i] == flag) return words[i + 1];
          }
          return "";
        };
        const bool builds = program == "cmake" && after("--build") != "";
        if (program == "cmake" && !builds && after("--preset") != "" && after("--install") == "") {
          const std::string name = after("--preset");
          if (name.front() != '<' && !presets_.binaryDirOf.count(name)) {
            say(text, "no such configure preset: " + name);
          } else if (name.front() != '<') {
            configured.insert(presets_.binaryDirOf.at(name));
          }
        }
        if (program == "cmake" && after("-B") != "") configured.insert(after("-B"));
        if (builds) {
          std::string folder = after("--build");
          if (folder == "--preset") {
            preset(text, presets_.build, after("--preset"));
            const auto dir = presets_.binaryDirOf.find(after("--preset"));
            folder = dir == presets_.binaryDirOf.end() ? "" : dir->second;
          }
          built[folder].insert(after("--target"));
        }
        if (program == "ctest" && after("--preset") != "") {
          preset(text, presets_.test, after("--preset"));
        }
        for (const std::string &target : {after("--target")}) {
          if (!target.empty() && !targets_.count(target)) say(text, "no such target: " + target);
        }
        for (const std::string &word : words) {
          std::string folder, rest;
          if (splitBuildPath(word, folder, rest) && folder.find('<') == std::string::npos) {
            if (after("-B") != word) use(text, folder);
            const fs::path made = fs::path(EPD_BUILD_DIR) / rest;
            if (!rest.empty() && !fs::exists(made)) say(text, "the build makes no " + rest);
            std::string target = made.filename().string();
            std::replace(target.begin(), target.end(), '-', '_');
            const std::set<std::string> &targets = built[folder];
            if (fs::is_regular_file(made) && after("-B") != word && !targets.count("") &&
                !targets.count(target)) {
              say(text, rest + " is not built before this");
            }
          }
          std::string script = word.rfind("./", 0) == 0 ? word.substr(2) : word;
          if ((script.rfind("scripts/", 0) == 0 || script.rfind("fuzz/", 0) == 0) &&
              access((std::string(EPD_SOURCE_DIR "/") + script).c_str(), X_OK) != 0) {
            say(text, "no such program: " + script);
          }
        }
      }
    }
    return problems;
  }

  Presets presets_;
  std::set<std::string> targets_;
};

TEST_F(DocsCommands, EveryCommandWorksAsWrittenAfterTheReadmesOwn) {
  std::vector<fs::path> pages = {EPD_SOURCE_DIR "/README.md"};
  for (const fs::directory_entry &entry : fs::directory_iterator(EPD_SOURCE_DIR "/docs")) {
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  }
  // Each page starts with nothing configured or built, so a page in docs cannot lean on a command
  // given in the README.
  for (const fs::path &page : pages) {
    EXPECT_THAT(problemsOf(page), testing::IsEmpty()) << page;
  }
}

// The README's builds run several compilers at a time: each build preset says
// how many, as the README does.
TEST_F(DocsCommands, EveryBuildPresetRunsSeveralJobs) {
  const std::string json = fileText(EPD_SOURCE_DIR "/CMakePresets.json");
  const std::string builds = json.substr(
      json.find("\"buildPresets\""), json.find("\"testPresets\"") - json.find("\"buildPresets\""));
  static const std::regex preset("\\{[^}]*\"name\": \"([^\"]+)\"[^}]*\\}");
  static const std::regex jobs("\"jobs\": ([0-9]+)");
  int presets = 0;
  for (std::sregex_iterator m(builds.begin(), builds.end(), preset), end; m != end; ++m) {
    ++presets;
    const std::string entry = (*m)[0];
    std::smatch count;
    ASSERT_TRUE(std::regex_search(entry, count, jobs)) << (*m)[1] << " says no jobs";
    EXPECT_GT(std::stoi(count[1]), 1) << (*m)[1];
  }
  EXPECT_EQ(static_cast<std::size_t>(presets), presets_.build.size());
}

// The reader itself: a page with each kind of fault is told each one.
TEST_F(DocsCommands, APageWithBrokenCommandsIsToldWhatIsWrong) {
  const fs::path page = fs::path(EPD_TEST_OUTPUT_DIR) / "broken.md";
  std::ofstream(page) << "Redraw with `cmake --build build/default --target fonts`.\n\n"
                         "```sh\n"
                         "cmake --preset default\n"
                         "cmake --build --preset default --target no_such_target\n"
                         "cmake --build --preset nopreset\n"
                         "./scripts/no-such-script\n"
                         "build/default/src/no-such-program\n"
                         "build/default/tools/epd_image/epd-image --help\n"
                         "epd-image --help\n"
                         "```\n";
  EXPECT_THAT(problemsOf(page),
              testing::ElementsAre(testing::HasSubstr("build/default is not configured"),
                                   testing::HasSubstr("no such target: no_such_target"),
                                   testing::HasSubstr("no such preset: nopreset"),
                                   testing::HasSubstr("no such program: scripts/no-such-script"),
                                   testing::HasSubstr("the build makes no src/no-such-program"),
                                   testing::HasSubstr("epd-image is not built before this"),
                                   testing::HasSubstr("epd-image is on the PATH only once")));
}

}  // namespace
