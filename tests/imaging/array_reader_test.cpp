// Reading C arrays back: what C means by each form of value, and the line and
// column of anything that is not one.
#include "array_reader.h"

#include <gtest/gtest.h>

namespace {

// One text to parse and the outcome it must have. A null `error` marks a row that has to read, and
// then `bytes` is compared; with an `error` set, `bytes` is ignored, which is why those rows leave
// it as {}.
struct Row {
  const char *label;
  const char *text;
  // Empty takes an array without asking for a name; otherwise the name must match as a whole word,
  // so "b" passes over `ab[1] = {5}` and gives {6}.
  const char *name;
  std::vector<std::uint8_t> bytes;  // when it reads
  // Only a part of the message is needed, so a row may leave out the line and column, or the tail,
  // when they are not its point.
  const char *error;                // when it does not
};

TEST(ArrayReader, ReadsWhatCMeansAndRefusesTheRestWithItsPlace) {
  const Row rows[] = {
      {"every base",
       "uint8_t a[] = {255, 0377, 0xFf, 0b11111111, 0};",
       "",
       {255, 255, 255, 255, 0},
       nullptr},
      {"suffixes",
       "uint8_t a[5] = {0x12u, 7U, 9l, 10LL, 11ull};",
       "",
       {0x12, 7, 9, 10, 11},
       nullptr},
      {"character constants",
       R"(char a[] = {'a', '\n', '\x1F', '\033', '\0', '\'', '\\'};)",
       "",
       {'a', '\n', 0x1F, 033, 0, '\'', '\\'},
       nullptr},
      {"a last comma", "uint8_t a[2] = {1, 2,};", "", {1, 2}, nullptr},
      {"a size by name", "uint8_t a[SIZE] = {1, 2};", "", {1, 2}, nullptr},
      {"comments skipped, also between values",
       "// b[1] = {9};\n/* c[1] = {8}; */ uint8_t a[] = {1 /* one */, // two\n 2};",
       "",
       {1, 2},
       nullptr},
      {"by name, past a declaration and a string",
       "extern const uint8_t b[2]; const char *s = \"b[1] = {7};\"; const uint8_t b[2] = {3, 4};",
       "b",
       {3, 4},
       nullptr},
      {"a whole word only", "uint8_t ab[1] = {5}; uint8_t b[1] = {6};", "b", {6}, nullptr},
      {"08 is not octal",
       "a[] = {1,\n 08};",
       "",
       {},
       "line 2, column 2: \"08\" is not a number: 8 is not an octal digit"},
      {"09 neither", "a[] = {09};", "", {}, "line 1, column 8: \"09\" is not a number"},
      {"a missing comma",
       "a[] = {1 2};",
       "",
       {},
       "line 1, column 10: expected , or } after \"1\", found \"2\""},
      {"more than declared",
       "a[3] = {1, 2, 3, 4};",
       "",
       {},
       "line 1, column 3: the array is declared with 3 values but holds 4"},
      {"fewer than declared",
       "a[0x10] = {1};",
       "",
       {},
       "line 1, column 3: the array is declared with 0x10 values but holds 1"},
      {"only in a comment", "/* a[2] = {1, 2}; */", "", {}, "no array definition"},
      {"a name only in a comment", "// b[1] = {1};\na[1] = {2};", "b", {}, "no array b defined"},
      {"larger than a byte",
       "a[] = {0x100};",
       "",
       {},
       "line 1, column 8: \"0x100\" is larger than a byte (255)"},
      {"256", "a[] = {\n\n   256 };", "", {}, "line 3, column 4: \"256\" is larger than a byte"},
      {"a long number", "a[] = {99999999999999999999999999};", "", {}, "is larger than a byte"},
      {"a negative value",
       "a[] = {-1};",
       "",
       {},
       "line 1, column 8: expected a byte value, found \"-\""},
      {"a float", "a[] = {1.5};", "", {}, "\"1.5\" is not an integer constant"},
      {"a wrong suffix", "a[] = {12lu3};", "", {}, "\"12lu3\" is not an integer constant"},
      {"mixed-case ll", "a[] = {1lL};", "", {}, "\"1lL\" is not an integer constant"},
      {"hex without digits", "a[] = {0x};", "", {}, "\"0x\" has no digits"},
      {"binary without digits", "a[] = {0b};", "", {}, "\"0b\" has no digits"},
      {"an octal escape takes three digits at most",
       R"(a[] = {'\0101'};)",
       "",
       {},
       "holds more than one character"},
      {"two characters", "a[] = {'ab'};", "", {}, "\"'ab'\" holds more than one character"},
      {"an unknown escape", R"(a[] = {'\q'};)", "", {}, "\\q is not an escape"},
      {"a character past a byte", R"(a[] = {'\x100'};)", "", {}, "larger than a byte"},
      {"no closing brace",
       "a[] = {1, 2",
       "",
       {},
       "line 1, column 7: the array's { has no closing }"},
      {"a comment that does not end",
       "a[] = {1, /* 2};",
       "",
       {},
       "line 1, column 11: a comment that does not end"},
      {"a string that does not end",
       "s = \"abc\n a[] = {1};",
       "",
       {},
       "line 1, column 5: a string that does not end"},
      {"a name",
       "a[] = {1, oops};",
       "",
       {},
       "line 1, column 11: expected a byte value, found \"oops\""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.label);
    // Fresh for each row, so that neither bytes nor a message left by an earlier row can satisfy
    // this one.
    std::vector<std::uint8_t> bytes;
    std::string error;
    const bool read = imaging::parseArraySource(row.text, row.name, bytes, error);
    if (row.error == nullptr) {
      // Fatal, unlike the other checks: a row that wrongly fails to read ends the test with the
      // parser's message, and the rows after it do not run.
      ASSERT_TRUE(read) << error;
      EXPECT_EQ(bytes, row.bytes);
    } else {
      EXPECT_FALSE(read);
      // A substring search: "is larger than a byte" matches whatever place stands before it. An
      // empty `error` would be found in any message, so a failing row needs real text to check
      // anything.
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
  }
}

}  // namespace
