// The package as a user gets it: installed into a temporary prefix, a C program
// (the drawing guide's text recipe) and a C++ program built against it through
// its CMake package and its pkg-config file, run on the emulator. Each shows on
// the glass what the same program shows when built inside this tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "png_file.h"

namespace {

namespace fs = std::filesystem;

// Jobs for the builds of the library from source: enough to keep them short.
const std::string kBuildJobs = "4";

// How much of a failed command's output a failure shows: its end says why.
constexpr std::size_t kLogTail = 3000;

// Runs a shell command with its output in a log; empty when it succeeds,
// otherwise the command and what it printed.
std::string run(const std::string &command, const fs::path &log) {
  // The redirections are appended to the text, so in a "cd ... && program" command they bind to
  // the last part only. The shell opens the log before the command starts: its folder must exist
  // already, and an earlier log of the same name is overwritten. Some tests use this to capture a
  // command's output, standard error included.
  if (std::system((command + " >" + log.string() + " 2>&1").c_str()) == 0) return {};
  std::ifstream text(log);
  std::stringstream output;
  output << text.rdbuf();
  std::string printed = output.str();
  // Keeps the last 3000 characters: of 5000 printed, those from position 2000 on, after "...".
  if (printed.size() > kLogTail) printed = "..." + printed.substr(printed.size() - kLogTail);
  return "failed: " + command + "\n" + printed;
}

// The single quotes keep the shell from splitting or expanding the path, which must itself hold no
// single quote.
std::string quoted(const fs::path &path) { return "'" + path.string() + "'"; }

// The program's one refresh, as the emulator's picture of the glass.
std::string glassOf(const fs::path &program, const fs::path &folder, support::GrayPicture &glass) {
  // Output folder and log take the program's file name, so two builds both called "consumer" share
  // them. That works because each picture is read back before the next program runs.
  const fs::path output = folder / ("glass-of-" + program.filename().string());
  const std::string failure =
      run("EPD_EMU_PACING=instant EPD_EMU_OUTPUT=" + quoted(output) + " " + quoted(program),
          folder / (program.filename().string() + ".log"));
  if (!failure.empty()) return failure;
  std::string error;
  // A program that exits with 0 but leaves no such picture fails here, with the reader's message
  // as the result.
  if (!support::readGrayPng((output / "glass-001-full.png").string(), glass, &error)) return error;
  return {};
}

// The compiler and linker flags that pkg-config gives for the package whose
// epaper.pc lies in folder, as a shell substitution.
std::string pkgConfigFlags(const fs::path &folder) {
  // The substitution is expanded by the shell that runs the compiler, and stays unquoted there so
  // that the flags split into separate arguments. A failing pkg-config does not stop the command
  // by itself; it shows as a compile or link error.
  return "$(PKG_CONFIG_PATH=" + quoted(folder) + " " EPD_PKG_CONFIG " --cflags --libs epaper)";
}

// Installs once for the whole suite, since every test starts from the same prefix. The tests put
// their own builds and logs beside it in folder_, under names of their own, so they do not depend
// on each other's order.
class InstalledPackage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // An array and not a pointer to a literal: mkdtemp writes the name it chose over the X's.
    char pattern[] = "/tmp/epd-install-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    prefix_ = folder_ / "prefix";
    // The result is only stored here; SetUp asserts on it, so a failed install is reported by each
    // test with the end of its log.
    setUp_ = run(EPD_CMAKE " --install " EPD_BUILD_DIR " --prefix " + quoted(prefix_),
                 folder_ / "install.log");
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    // The error_code overload does not throw, so a file that cannot be removed leaves remains in
    // /tmp but fails no test.
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  // A fatal failure in SetUp keeps the test's body from running against a half-filled prefix.
  void SetUp() override { ASSERT_EQ(setUp_, "") << "cmake --install"; }

  // The installed program's glass equals the in-tree program's.
  static void expectSameGlass(const fs::path &installed, const fs::path &inTree) {
    support::GrayPicture expected, shown;
    ASSERT_EQ(glassOf(inTree, folder_, expected), "");
    // Two blank pictures would be equal too, so the reference must have at least one black pixel
    // before the comparison means anything.
    ASSERT_NE(std::count(expected.pixels.begin(), expected.pixels.end(), 0), 0) << "no ink";
    ASSERT_EQ(glassOf(installed, folder_, shown), "");
    // The sizes are compared apart from the pixels because a turned picture has as many of them:
    // 250 x 122 and 122 x 250 are both 30500.
    EXPECT_EQ(shown.width, expected.width);
    EXPECT_EQ(shown.height, expected.height);
    // Compared with == inside EXPECT_TRUE, so a difference prints this one line and not two lists
    // of pixel values.
    EXPECT_TRUE(shown.pixels == expected.pixels) << installed << " shows another picture";
  }

  static fs::path folder_;
  static fs::path prefix_;
  static std::string setUp_;
};

// Static members that are not inline need these definitions outside the class; they are static
// because SetUpTestSuite runs before any test object exists.
fs::path InstalledPackage::folder_;
fs::path InstalledPackage::prefix_;
std::string InstalledPackage::setUp_;

TEST_F(InstalledPackage, FindPackageBuildsACAndACxxProject) {
  for (const char *language : {"C", "CXX"}) {
    SCOPED_TRACE(language);
    // One build folder per language, so the second configure does not meet the first one's CMake
    // cache.
    const fs::path build = folder_ / (std::string("find-package-") + language);
    // CMAKE_PREFIX_PATH is what leads find_package to the temporary prefix. The log lies beside
    // the build folder, not in it, because the shell opens it before CMake has created that
    // folder.
    ASSERT_EQ(
        run(EPD_CMAKE " -S " EPD_CONSUMER_DIR " -B " + quoted(build) +
                " -DCONSUMER_LANGUAGE=" + language +
                " -DRECIPE_DIR=" EPD_RECIPE_DIR " -DCMAKE_PREFIX_PATH=" + quoted(prefix_) +
                " -DCMAKE_C_COMPILER=" EPD_C_COMPILER " -DCMAKE_CXX_COMPILER=" EPD_CXX_COMPILER,
            build.string() + "-configure.log"),
        "");
    ASSERT_EQ(run(EPD_CMAKE " --build " + quoted(build), build.string() + "-build.log"), "");
    expectSameGlass(build / "consumer",
                    std::string(language) == "C" ? EPD_IN_TREE_C : EPD_IN_TREE_CPP);
  }
}

TEST_F(InstalledPackage, EpdImageAndThePicturesHeaderAreInstalled) {
  EXPECT_TRUE(fs::exists(prefix_ / EPD_INCLUDEDIR / "epaper" / "pictures.h"));
  const fs::path drawn = folder_ / "basemap.png";
  // The installed tool turns the array in the generated source back into a picture, which must
  // match the PNG in the assets pixel for pixel.
  ASSERT_EQ(run(quoted(prefix_ / EPD_BINDIR / "epd-image") +
                    " to-png " EPD_SOURCE_DIR
                    "/src/generated/pictures.cpp --name gImage_basemap --frame " +
                    quoted(drawn),
                folder_ / "epd-image.log"),
            "");
  support::GrayPicture shown, source;
  std::string error;
  ASSERT_TRUE(support::readGrayPng(drawn.string(), shown, &error)) << error;
  ASSERT_TRUE(support::readGrayPng(EPD_SOURCE_DIR "/assets/gImage_basemap.png", source, &error))
      << error;
  EXPECT_TRUE(shown.pixels == source.pixels);
}

TEST_F(InstalledPackage, ProgramsAreNamedInOneStyleAndTheDemosFormerNameLinksToIt) {
  const fs::path programs = prefix_ / EPD_BINDIR;
  for (const char *program : {"epd-demo", "epd", "epd-image", "epd-fontgen"}) {
    EXPECT_TRUE(fs::is_regular_file(programs / program)) << program;
  }
  // The link holds a bare name, not a path, so it stays valid wherever the prefix lies. On
  // anything but a link read_symlink throws, which fails the test as well.
  EXPECT_EQ(fs::read_symlink(programs / "epd_demo"), "epd-demo");
}

// Every link of the installed README and docs leads to an installed file.
TEST_F(InstalledPackage, TheDocsLinksLeadToInstalledFiles) {
  const fs::path docs = prefix_ / EPD_DOCDIR;
  std::vector<fs::path> pages = {docs / "README.md"};
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(docs)) {
    if (entry.path().extension() == ".md" && entry.path() != pages.front()) {
      pages.push_back(entry.path());
    }
  }
  // README.md is put in by hand, so more than one page means that the search found others.
  ASSERT_GT(pages.size(), 1u) << "no docs below " << docs;
  // Captures the target up to ")" or "#": "](docs/a.md#pins)" gives "docs/a.md". A colon before
  // either prevents a match, which leaves out web addresses, and "](#pins)" has nothing to
  // capture.
  static const std::regex link("\\]\\(([^)#:]+)[)#]");
  for (const fs::path &page : pages) {
    std::ifstream in(page);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The iterator refers to text without copying it, so text has to be a named string that
    // outlives the loop.
    for (std::sregex_iterator m(text.begin(), text.end(), link), end; m != end; ++m) {
      EXPECT_TRUE(fs::exists(page.parent_path() / (*m)[1].str()))
          << page.lexically_relative(docs) << " links to " << (*m)[1];
    }
  }
}

// The doctor's hint names the page where the package put it.
TEST_F(InstalledPackage, TheDoctorPointsAtTheInstalledDocs) {
  // Its report, with what the board said, in the log.
  const fs::path report = folder_ / "doctor.log";
  // The result of run is dropped on purpose: the exit code is not what is tested, and the text it
  // returns may be cut. The report is read whole from the log instead.
  run("EPD_EMU_FAULT=setup-fails EPD_EMU_OUTPUT=none " + quoted(prefix_ / EPD_BINDIR / "epd") +
          " doctor",
      report);
  std::ifstream in(report);
  const std::string said((std::istreambuf_iterator<char>(in)), {});
  const fs::path page = prefix_ / EPD_DOCDIR / "docs" / "raspberry-pi.md";
  // The prefix got its random name only in this run, so a path fixed when the program was built
  // could not match.
  EXPECT_NE(said.find("(" + page.string() + " lists each)"), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(page));
}

// A user with the board library installed gets its own <wiringPi.h>; ours is
// there by its folder's name for a program that calls millis on our boards.
TEST_F(InstalledPackage, OurBoardDeclarationsNeverStandInForTheBoardLibrarysHeader) {
  const std::string flags = pkgConfigFlags(prefix_ / EPD_LIBDIR / "pkgconfig");
  const fs::path system = folder_ / "system-include";
  fs::create_directories(system);
  // The temporary stream is closed at the end of the statement, so the header is complete on disk
  // before the compiler reads it.
  std::ofstream(system / "wiringPi.h") << "#define THE_BOARD_LIBRARYS_OWN_HEADER 1\n";
  const fs::path theirs = folder_ / "includes-theirs.c";
  std::ofstream(theirs) << "#include <wiringPi.h>\n"
                           "#ifndef THE_BOARD_LIBRARYS_OWN_HEADER\n"
                           "#error another wiringPi.h stands in for the board library's\n"
                           "#endif\n";
  // Folders given with -I are searched before those given with -isystem, whatever their order on
  // the line. A wiringPi.h directly in a folder that the package's flags add with -I would
  // therefore be found first and hit the #error.
  EXPECT_EQ(
      run(EPD_C_COMPILER " -c " + quoted(theirs) + " -o " + quoted(folder_ / "includes-theirs.o") +
              " " + flags + " -isystem " + quoted(system),
          folder_ / "includes-theirs.log"),
      "");
  const fs::path ours = folder_ / "includes-ours.c";
  // Both branches give 0 because the program is linked but never run; the call is there so that
  // the linker has to find millis.
  std::ofstream(ours) << "#include \"board/wiringPi.h\"\n"
                         "int main(void) { return millis() > 0 ? 0 : 0; }\n";
  EXPECT_EQ(run(EPD_C_COMPILER " " + quoted(ours) + " -o " + quoted(folder_ / "includes-ours") +
                    " " + flags,
                folder_ / "includes-ours.log"),
            "");
}

TEST_F(InstalledPackage, PkgConfigBuildsACAndACxxProgram) {
  const std::string flags = pkgConfigFlags(prefix_ / EPD_LIBDIR / "pkgconfig");
  const fs::path c = folder_ / "pkg-config-c";
  const fs::path cpp = folder_ / "pkg-config-cpp";
  // The flags come after the sources because a linker takes static libraries from left to right,
  // and only for symbols already missing when it reaches them.
  ASSERT_EQ(run(EPD_C_COMPILER " " EPD_RECIPE_DIR "/recipe_main.c " EPD_RECIPE_DIR "/text.c -o " +
                    quoted(c) + " " + flags,
                folder_ / "pkg-config-c.log"),
            "");
  ASSERT_EQ(
      run(EPD_CXX_COMPILER " " EPD_CONSUMER_DIR "/consumer.cpp -o " + quoted(cpp) + " " + flags,
          folder_ / "pkg-config-cpp.log"),
      "");
  expectSameGlass(c, EPD_IN_TREE_C);
  expectSameGlass(cpp, EPD_IN_TREE_CPP);
}

// Imports the module from folder (and nowhere else of ours) with python, the
// folder on PYTHONPATH unless the interpreter finds it itself, shows a picture
// on the emulator and checks the glass; empty when it did.
std::string pythonShowsAPicture(const fs::path &folder, const fs::path &log,
                                const std::string &python = EPD_PYTHON, bool onPath = true) {
  // The script goes to the shell inside double quotes, so it may use single quotes only and
  // nothing the shell expands there, such as a dollar sign. A failed assert ends Python with a
  // non-zero code, which makes run return the traceback. The picture has only 0 and 255, so
  // convert('1') has nothing to dither.
  const std::string script =
      "import epaper, pathlib, sys\n"
      "from PIL import Image, ImageDraw\n"
      "assert pathlib.Path(epaper.__file__).is_relative_to(sys.argv[1]), epaper.__file__\n"
      "picture = Image.new('L', (250, 122), 255)\n"
      "ImageDraw.Draw(picture).rectangle((10, 20, 60, 50), fill=0)\n"
      "with epaper.Panel() as panel:\n"
      "    panel.show(picture)\n"
      "assert epaper.emulator.glass().tobytes() == picture.convert('1').tobytes()\n";
  const std::string path = onPath ? "PYTHONPATH=" + quoted(folder) + " " : std::string();
  // With -c, Python looks for modules in the current folder first; starting in / keeps a copy in
  // the folder the test was started from out of the way. The last argument is the script's
  // sys.argv[1].
  return run("cd / && EPD_EMU_PACING=instant EPD_EMU_OUTPUT=none " + path + python + " -c \"" +
                 script + "\" " + quoted(folder),
             log);
}

TEST_F(InstalledPackage, PythonModuleFromThePrefixShowsAPicture) {
  if (std::string(EPD_PYTHON).empty()) GTEST_SKIP() << "the Python module is not built";
  EXPECT_EQ(pythonShowsAPicture(prefix_ / EPD_PYTHON_DIR, folder_ / "python.log"), "");
}

// As the README has it, in a fresh virtual environment; no package comes from
// the network (PIP_NO_INDEX), the build folder is the test's.
TEST_F(InstalledPackage, PipInstallsTheModuleIntoAVirtualEnvironment) {
  if (std::string(EPD_PYTHON).empty()) GTEST_SKIP() << "the Python module is not built";
  const fs::path venv = folder_ / "venv";
  // The system's packages stay visible in the environment, because the script needs Pillow and pip
  // may not fetch it.
  ASSERT_EQ(run(EPD_PYTHON " -m venv --system-site-packages " + quoted(venv), folder_ / "venv.log"),
            "");
  ASSERT_EQ(run("cd " EPD_SOURCE_DIR " && PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1"
                " CMAKE_BUILD_PARALLEL_LEVEL=" +
                    kBuildJobs + " " + quoted(venv / "bin" / "pip") +
                    " install --config-settings build-dir=" + quoted(folder_ / "pip-build") + " .",
                folder_ / "pip.log"),
            "");
  // The environment's own Python finds the module in its site-packages, hence no PYTHONPATH; the
  // script still checks that the module lies below venv.
  EXPECT_EQ(pythonShowsAPicture(venv, folder_ / "python-venv.log", quoted(venv / "bin" / "python"),
                                false),
            "");
}

TEST_F(InstalledPackage, DebianPackageBuildsAProgramOnceUnpacked) {
  const fs::path packages = folder_ / "deb";
  ASSERT_EQ(
      run(EPD_CPACK " --config " EPD_BUILD_DIR "/CPackConfig.cmake -G DEB -B " + quoted(packages),
          folder_ / "cpack.log"),
      "");
  fs::path package;
  for (const fs::directory_entry &entry : fs::directory_iterator(packages)) {
    // The file is found by its extension, so the test need not know the name CPack gives it.
    if (entry.path().extension() == ".deb") package = entry.path();
  }
  ASSERT_FALSE(package.empty()) << "no .deb in " << packages;
  // What the programs and the module run on, not what building them took.
  const fs::path fields = folder_ / "deb-depends.txt";
  ASSERT_EQ(run("dpkg-deb -f " + quoted(package) + " Depends", fields), "");
  std::ifstream depends(fields);
  const std::string dependsOn((std::istreambuf_iterator<char>(depends)), {});
  EXPECT_NE(dependsOn.find("libjpeg"), std::string::npos) << dependsOn;
  // Both checks are needed: "libjpeg-dev" alone would satisfy the first.
  EXPECT_EQ(dependsOn.find("-dev"), std::string::npos) << dependsOn;
  if (!std::string(EPD_PYTHON).empty()) {
    const fs::path suggests = folder_ / "deb-suggests.txt";
    ASSERT_EQ(run("dpkg-deb -f " + quoted(package) + " Suggests", suggests), "");
    std::ifstream suggested(suggests);
    // The whole output is compared, with the newline dpkg-deb adds, so a second suggested package
    // fails too.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(suggested)), {}), "python3-tk\n")
        << "the preview window's Tk";
  }
  const fs::path root = folder_ / "deb-root";
  // Only unpacks the files: nothing is registered with the system, no package script runs and no
  // root rights are needed.
  ASSERT_EQ(run("dpkg-deb -x " + quoted(package) + " " + quoted(root), folder_ / "dpkg-deb.log"),
            "");
  const fs::path program = folder_ / "from-deb";
  // The package lies below root and not in /usr, so the flags from its epaper.pc must lead to the
  // headers and library there.
  ASSERT_EQ(run(EPD_C_COMPILER " " EPD_RECIPE_DIR "/recipe_main.c " EPD_RECIPE_DIR "/text.c -o " +
                    quoted(program) + " " + pkgConfigFlags(root / "usr/lib/pkgconfig"),
                folder_ / "from-deb.log"),
            "");
  expectSameGlass(program, EPD_IN_TREE_C);
  if (!std::string(EPD_PYTHON).empty()) {
    EXPECT_EQ(pythonShowsAPicture(root / "usr" / EPD_PYTHON_SYSTEM_DIR, folder_ / "python-deb.log"),
              "");
    // Installed, the package's folder is one the system's Python looks in.
    EXPECT_EQ(
        run(EPD_PYTHON " -c \"import sys; assert '/usr/" EPD_PYTHON_SYSTEM_DIR "' in sys.path\"",
            folder_ / "python-path.log"),
        "");
  }
}

TEST_F(InstalledPackage, SharedLibraryHasItsSonameAndBuildsAProgram) {
  const fs::path build = folder_ / "shared";
  const fs::path prefix = folder_ / "shared-prefix";
  // A second build from source, with everything but the library switched off.
  ASSERT_EQ(run(EPD_CMAKE " -S " EPD_SOURCE_DIR " -B " + quoted(build) +
                    " -DBUILD_SHARED_LIBS=ON -DEPD_BUILD_DEMO=OFF -DEPD_BUILD_TOOLS=OFF"
                    " -DEPD_BUILD_EXAMPLES=OFF -DEPD_BUILD_TESTS=OFF -DEPD_BUILD_BENCHMARKS=OFF",
                build.string() + "-configure.log"),
            "");
  ASSERT_EQ(run(EPD_CMAKE " --build " + quoted(build) + " --parallel " + kBuildJobs,
                build.string() + "-build.log"),
            "");
  ASSERT_EQ(run(EPD_CMAKE " --install " + quoted(build) + " --prefix " + quoted(prefix),
                build.string() + "-install.log"),
            "");
  const fs::path libraries = prefix / EPD_LIBDIR;
  EXPECT_TRUE(fs::is_symlink(libraries / "libepaper.so"));
  // Programs ask for the soname libepaper.so.0 when they start, while libepaper.so is the name the
  // linker looks for.
  EXPECT_EQ(fs::read_symlink(libraries / "libepaper.so.0"), "libepaper.so." EPD_VERSION);
  EXPECT_FALSE(fs::exists(libraries / "libepaper.a"));
  EXPECT_FALSE(fs::exists(libraries / "libepd_emulator.a")) << "the board is inside the library";

  const fs::path consumer = folder_ / "shared-consumer";
  // No CONSUMER_LANGUAGE is given, so this builds the project's default, which must be C to match
  // the picture below.
  ASSERT_EQ(run(EPD_CMAKE " -S " EPD_CONSUMER_DIR " -B " + quoted(consumer) +
                    " -DRECIPE_DIR=" EPD_RECIPE_DIR " -DCMAKE_PREFIX_PATH=" + quoted(prefix),
                consumer.string() + "-configure.log"),
            "");
  ASSERT_EQ(run(EPD_CMAKE " --build " + quoted(consumer), consumer.string() + "-build.log"), "");
  // Runs from its build folder without LD_LIBRARY_PATH: CMake records the folder of a linked
  // shared library in programs it builds.
  expectSameGlass(consumer / "consumer", EPD_IN_TREE_C);
}

TEST_F(InstalledPackage, SubprojectBuildsOnlyTheLibraryAndItsBoardUnderOurPrefix) {
  const fs::path build = folder_ / "subproject";
  ASSERT_EQ(run(EPD_CMAKE " -S " EPD_SUBPROJECT_DIR " -B " + quoted(build) +
                    " -DEPAPER_SOURCE_DIR=" EPD_SOURCE_DIR " -DRECIPE_DIR=" EPD_RECIPE_DIR,
                build.string() + "-configure.log"),
            "");
  const fs::path targets = build.string() + "-targets.log";
  // The list is read in the form CMake's Makefile generators print it.
  ASSERT_EQ(run(EPD_CMAKE " --build " + quoted(build) + " --target help", targets), "");
  std::ifstream help(targets);
  std::vector<std::string> ours;
  for (std::string line; std::getline(help, line);) {
    // "... name" for each target; object files and CMake's own targets aside.
    if (line.rfind("... ", 0) != 0 || line.find('.', 4) != std::string::npos) continue;
    // Cuts the name at the next space: "... all (the default" gives "all". Without one, find
    // returns npos and substr runs to the end of the line.
    const std::string name = line.substr(4, line.find(' ', 4) - 4);
    // CMake's own targets, and "user", the subproject's program.
    if (name == "all" || name == "clean" || name == "depend" || name == "edit_cache" ||
        name == "rebuild_cache" || name == "user") {
      continue;
    }
    ours.push_back(name);
  }
  // The match is exact in both directions: a target newly visible to a parent project fails here
  // until it is listed or switched off for subprojects.
  EXPECT_THAT(ours, testing::UnorderedElementsAre("epaper", "epd_emulator", "epd_emulator_outputs",
                                                  "epd_emulator_model", "epd_png_file"));

  ASSERT_EQ(run(EPD_CMAKE " --build " + quoted(build) + " --parallel " + kBuildJobs,
                build.string() + "-build.log"),
            "");
  expectSameGlass(build / "user", EPD_IN_TREE_C);
}

}  // namespace
