/*
 * Finds an array definition in C text and turns its initialiser into bytes, or refuses it with a
 * reason. parseArraySource drives the work: it pulls tokens one at a time through Reader, which
 * holds the current token and owns the Lexer that walks the text. Number and character tokens go
 * to integerValue and characterValue, which work out the value and leave the byte limit to the
 * caller. Nothing is preprocessed, so macros and expressions are refused as values. Reading stops
 * at the array's closing brace.
 */
#include "array_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "printable_text.h"

namespace imaging {
namespace {

using Value = std::uint64_t;

constexpr Value kLargestByte = 255;
// Past this a constant is too large for anything here, whatever its digits go
// on to say: counting stops rather than overflows.
constexpr Value kBeyondAnyCount = Value{1} << 40;
constexpr std::size_t kLongestQuote = 24;

enum class Kind { Identifier, Number, Character, String, Punctuation, End };

// text is the spelling as written, quotes included; line and column count from 1 and mark the
// token's start.
struct Token {
  Kind kind;
  std::string text;
  int line;
  int column;
};

bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentifierCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string where(int line, int column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

std::string quoted(const std::string &text) {
  return "\"" + support::printable(text, kLongestQuote) + "\"";
}

// Splits C text into the tokens that matter here, skipping white space and
// comments; numbers are C's preprocessing numbers (digits, letters, dots and
// an exponent's sign), so 08, 0x12u and 1e3 are each one token.
class Lexer {
 public:
  explicit Lexer(const std::string &text) : text_(text) {}

  // False with the reason in error for a comment, string or character
  // constant that does not end.
  bool next(Token &token, std::string &error) {
    if (!skipBlanks(error)) return false;
    // Set after the blanks and before at_ moves, so the position is the token's first character.
    // Past the end, every further call gives End again.
    token = {Kind::End, "", line_, column()};
    if (at_ >= text_.size()) return true;
    const std::size_t start = at_;
    const char c = text_[at_];
    if (isIdentifierStart(c)) {
      while (at_ < text_.size() && isIdentifierCharacter(text_[at_])) ++at_;
      token.kind = Kind::Identifier;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && at_ + 1 < text_.size() &&
                std::isdigit(static_cast<unsigned char>(text_[at_ + 1])))) {
      ++at_;
      while (at_ < text_.size()) {
        const char d = text_[at_];
        // A sign belongs to the number only straight after an exponent letter: 1e+3 is one token,
        // 1+3 is three. By the same rule 0xE+1 is one token, which integerValue refuses for its
        // suffix.
        const bool sign = (d == '+' || d == '-') && std::strchr("eEpP", text_[at_ - 1]) != nullptr;
        if (!isIdentifierCharacter(d) && d != '.' && !sign) break;
        ++at_;
      }
      token.kind = Kind::Number;
    } else if (c == '\'' || c == '"') {
      if (!skipQuoted(c, token, error)) return false;
      token.kind = c == '\'' ? Kind::Character : Kind::String;
    } else {
      // One character at a time, so a minus is a token of its own and -1 is refused as a value.
      ++at_;
      token.kind = Kind::Punctuation;
    }
    token.text = text_.substr(start, at_ - start);
    return true;
  }

 private:
  int column() const { return static_cast<int>(at_ - lineStart_) + 1; }

  // The one place that counts lines. Code that moves at_ directly must not step over a newline, or
  // later positions come out wrong.
  void advance() {
    if (text_[at_] == '\n') {
      ++line_;
      lineStart_ = at_ + 1;
    }
    ++at_;
  }

  bool skipBlanks(std::string &error) {
    while (at_ < text_.size()) {
      if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
        advance();
      } else if (text_.compare(at_, 2, "//") == 0) {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else if (text_.compare(at_, 2, "/*") == 0) {
        const int line = line_;
        const int col = column();
        // Starts past the opening mark, so that its star cannot serve as the closing one too.
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string::npos) {
          error = where(line, col) + "a comment that does not end";
          return false;
        }
        while (at_ < end + 2) advance();
      } else {
        return true;
      }
    }
    return true;
  }

  bool skipQuoted(char quote, const Token &token, std::string &error) {
    ++at_;
    while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
      // A backslash takes the next character with it, so an escaped quote does not close the
      // constant. A newline is never skipped and leaves it unclosed.
      at_ += text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n' ? 2 : 1;
    }
    if (at_ >= text_.size() || text_[at_] != quote) {
      error = where(token.line, token.column) +
              (quote == '\'' ? "a character constant" : "a string") + " that does not end";
      return false;
    }
    ++at_;
    return true;
  }

  const std::string &text_;
  std::size_t at_ = 0;
  std::size_t lineStart_ = 0;
  int line_ = 1;
};

int digitValue(char c) {
  if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
  if (std::isxdigit(static_cast<unsigned char>(c))) {
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
  }
  return -1;
}

// u, l, ll and their mixes in either case (ul, LLU ...), or nothing.
bool isIntegerSuffix(const std::string &suffix) {
  // Cuts off a leading u, then splits the rest at a later one. LLU leaves ll with u in last place
  // and passes; ulu has u at both ends and lul has a letter after it, so both fail.
  std::string lower;
  for (char c : suffix) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.empty()) return true;
  const bool unsignedFirst = lower[0] == 'u';
  const std::string length = unsignedFirst ? lower.substr(1) : lower;
  const std::size_t u = length.find('u');
  const std::string longs = u == std::string::npos ? length : length.substr(0, u);
  const bool unsignedLast = u != std::string::npos;
  if (unsignedFirst && unsignedLast) return false;
  if (unsignedLast && u + 1 != length.size()) return false;
  if (longs != "" && longs != "l" && longs != "ll") return false;
  // ll must be one case: lL is not a suffix.
  const std::size_t l = suffix.find_first_of("lL");
  return longs != "ll" || suffix[l] == suffix[l + 1];
}

// An integer constant's value, or a reason it is not one.
bool integerValue(const std::string &text, Value &value, std::string &problem) {
  int base = 10;
  std::size_t at = 0;
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    at = 2;
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
    base = 2;
    at = 2;
  } else if (text[0] == '0') {
    base = 8;
  }
  const std::size_t digitsFrom = at;
  value = 0;
  while (at < text.size()) {
    const int digit = digitValue(text[at]);
    // Outside hex a letter ends the digits and starts the suffix: 12u stops at u, and 1e3 stops at
    // e, leaving e3 to be refused as a suffix.
    if (digit < 0 || (base != 16 && digit >= 10)) break;
    if (digit >= base) {
      problem = quoted(text) + " is not a number: " + text[at] +
                (base == 8 ? " is not an octal digit (a leading 0 makes it octal)"
                           : " is not a binary digit");
      return false;
    }
    // value is at most 2^40 before the step, so times 16 plus 15 stays well inside 64 bits.
    // Without the limit, 2^64 + 5 would wrap to 5 and be taken for a byte.
    value = std::min(value * static_cast<Value>(base) + static_cast<Value>(digit), kBeyondAnyCount);
    ++at;
  }
  if ((base == 16 || base == 2) && at == digitsFrom) {
    problem = quoted(text) + " has no digits";
    return false;
  }
  if (!isIntegerSuffix(text.substr(at))) {
    problem = quoted(text) + " is not an integer constant";
    return false;
  }
  return true;
}

struct Escape {
  char letter;
  char value;
};

constexpr Escape kEscapes[] = {{'n', '\n'},  {'t', '\t'}, {'r', '\r'}, {'a', '\a'},
                               {'b', '\b'},  {'f', '\f'}, {'v', '\v'}, {'\\', '\\'},
                               {'\'', '\''}, {'"', '"'},  {'?', '?'}};

// A character constant's value: one character or one escape.
bool characterValue(const std::string &text, Value &value, std::string &problem) {
  const std::string inside = text.substr(1, text.size() - 2);
  std::size_t used = 1;
  if (inside.empty()) {
    problem = "an empty character constant";
    return false;
  }
  value = static_cast<unsigned char>(inside[0]);
  if (inside[0] == '\\' && inside.size() > 1) {
    const char e = inside[1];
    used = 2;
    if (e == 'x') {
      // Takes as many hex digits as there are: \x41 is 4 * 16 + 1 = 65, while \x141 is 321 and
      // fails the caller's byte check.
      value = 0;
      while (used < inside.size() && std::isxdigit(static_cast<unsigned char>(inside[used]))) {
        value =
            std::min(value * 16 + static_cast<Value>(digitValue(inside[used])), kBeyondAnyCount);
        ++used;
      }
      if (used == 2) {
        problem = quoted(text) + ": \\x needs hex digits";
        return false;
      }
    } else if (e >= '0' && e <= '7') {
      value = 0;
      // Back to 1 because e is itself the first of at most three digits. \101 gives 64 + 0 + 1 =
      // 65; \777 gives 511, which the caller refuses.
      used = 1;
      while (used < inside.size() && used < 4 && inside[used] >= '0' && inside[used] <= '7') {
        value = value * 8 + static_cast<Value>(inside[used] - '0');
        ++used;
      }
    } else {
      const Escape *escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [e](const Escape &known) { return known.letter == e; });
      if (escape != std::end(kEscapes)) {
        value = static_cast<unsigned char>(escape->value);
      } else {
        problem =
            quoted(text) + ": \\" + support::printable(std::string(1, e)) + " is not an escape";
        return false;
      }
    }
  }
  // Besides 'ab' this catches one visible character stored as several bytes, such as an accented
  // letter in UTF-8.
  if (used != inside.size()) {
    problem = quoted(text) + " holds more than one character";
    return false;
  }
  return true;
}

// Holds the token being looked at; advance replaces it, so a caller that needs it later must copy
// it first. The text and the error string are held by reference and must outlive the reader.
class Reader {
 public:
  Reader(const std::string &text, std::string &error) : lexer_(text), error_(error) {}

  bool advance() { return lexer_.next(token_, error_); }

  bool fail(const Token &at, const std::string &problem) {
    error_ = where(at.line, at.column) + problem;
    return false;
  }

  bool is(const char *punctuation) const {
    return token_.kind == Kind::Punctuation && token_.text == punctuation;
  }

  Token token_{Kind::End, "", 1, 1};

 private:
  Lexer lexer_;
  std::string &error_;
};

}  // namespace

bool parseArraySource(const std::string &text, const std::string &name,
                      std::vector<std::uint8_t> &bytes, std::string &error) {
  // Values read before a refusal stay in bytes, so they count only when the result is true.
  bytes.clear();
  Reader in(text, error);
  if (!in.advance()) return false;
  // Find NAME [ SIZE? ] = { among the tokens.
  Token size{Kind::End, "", 0, 0};
  // A mismatch goes on from the token that broke the pattern, without going back. In extern char
  // a[4]; the semicolon stands where = should, so a mere declaration is passed over and a later
  // definition can be found. The end needs testing only here, as the lexer repeats End.
  for (;;) {
    if (in.token_.kind == Kind::End) {
      error = name.empty() ? "no array definition (NAME[] = { ... }) found"
                           : "no array " + name + " defined";
      return false;
    }
    const bool candidate =
        in.token_.kind == Kind::Identifier && (name.empty() || in.token_.text == name);
    if (!in.advance()) return false;
    if (!candidate || !in.is("[")) continue;
    if (!in.advance()) return false;
    // A size given by name (a macro, a constant) cannot be checked here.
    const bool sized = in.token_.kind == Kind::Number || in.token_.kind == Kind::Identifier;
    // Reset for each candidate, so that the size of an array passed over is not held against the
    // one found.
    size = in.token_.kind == Kind::Number ? in.token_ : Token{Kind::End, "", 0, 0};
    if (sized && !in.advance()) return false;
    if (!in.is("]")) continue;
    if (!in.advance()) return false;
    if (!in.is("=")) continue;
    if (!in.advance()) return false;
    if (in.is("{")) break;
  }
  // Copied because advance overwrites token_: an unclosed array is reported at its brace, not at
  // the end of the text.
  const Token open = in.token_;
  for (;;) {
    if (!in.advance()) return false;
    // Tested before a value is expected, which admits both {} and a comma after the last value.
    if (in.is("}")) break;
    const Token value = in.token_;
    Value number = 0;
    std::string problem;
    if (value.kind == Kind::End) return in.fail(open, "the array's { has no closing }");
    if (value.kind == Kind::Number) {
      if (!integerValue(value.text, number, problem)) return in.fail(value, problem);
    } else if (value.kind == Kind::Character) {
      if (!characterValue(value.text, number, problem)) return in.fail(value, problem);
    } else {
      return in.fail(value, "expected a byte value, found " + quoted(value.text));
    }
    if (number > kLargestByte) {
      return in.fail(value, quoted(value.text) + " is larger than a byte (255)");
    }
    bytes.push_back(static_cast<std::uint8_t>(number));
    if (!in.advance()) return false;
    if (in.is("}")) break;
    if (in.token_.kind == Kind::End) return in.fail(open, "the array's { has no closing }");
    if (!in.is(",")) {
      return in.fail(in.token_, "expected , or } after " + quoted(value.text) + ", found " +
                                    quoted(in.token_.text));
    }
  }
  // Stricter than C, which fills missing values with zeros: [4] = {1, 2} is refused because 4 is
  // not 2. A size left out or given by name is not compared.
  if (size.kind == Kind::Number) {
    Value declared = 0;
    std::string problem;
    if (!integerValue(size.text, declared, problem)) return in.fail(size, problem);
    if (declared != bytes.size()) {
      return in.fail(size, "the array is declared with " + size.text + " values but holds " +
                               std::to_string(bytes.size()));
    }
  }
  return true;
}

}  // namespace imaging
