/*
 * Reads the text art of a font's extra glyphs into an ExtensionArt, checking it against the ASCII
 * art whose name and cell size it must share. The Reader goes through the file once: marks and
 * pieces are stored by name, and a glyph is either drawn in rows or composed from what came before
 * it. A recipe can therefore use only definitions above it. The first error throws FontArtError
 * with path and line number.
 */
#include "extension_art.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "glyph_compose.h"

namespace tools::fontgen {
namespace {

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// rfind from position 0 tests the prefix only; "U+" with nothing after it is no code.
bool isCodeToken(const std::string &token) { return token.size() > 2 && token.rfind("U+", 0) == 0; }

// Pads to at least four digits: 0xE9 becomes U+00E9, while 0x1F600 keeps its five.
std::string codeLabel(std::uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

class Reader {
 public:
  Reader(std::istream &in, const std::string &path, const FontArt &font)
      : in_(in), path_(path), font_(font) {}

  ExtensionArt read() {
    readHeader();
    std::string line;
    while (nextContentLine(line)) {
      std::istringstream fields(line);
      std::string keyword;
      fields >> keyword;
      if (keyword == "mark") {
        readMark(fields);
      } else if (keyword == "piece") {
        std::string name;
        if (!(fields >> name) || !endOfLine(fields)) fail("expected \"piece NAME\"");
        const std::string label = "piece " + name;
        // Repeating a name replaces the piece for later glyphs; glyphs already built keep the rows
        // they copied.
        pieces_[name] = readRows(label);
      } else if (keyword == "replacement") {
        if (!endOfLine(fields)) fail("expected \"replacement\" alone on its line");
        art_.replacement = readRows("the replacement");
      } else if (isCodeToken(keyword)) {
        readGlyph(keyword, fields);
      } else {
        fail("expected \"mark\", \"piece\", \"replacement\" or a glyph \"U+XXXX\", found \"" +
             line + "\"");
      }
    }
    // The replacement may stand anywhere after the header, so its absence shows only at the end.
    if (art_.replacement.empty()) fail("no \"replacement\" glyph");
    return art_;
  }

 private:
  [[noreturn]] void fail(const std::string &what) const {
    throw FontArtError(path_ + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  // Takes a field off the stream when there is one, so call it only after the wanted fields are
  // read.
  static bool endOfLine(std::istringstream &fields) {
    std::string rest;
    return !(fields >> rest);
  }

  bool nextLine(std::string &line) {
    if (!std::getline(in_, line)) return false;
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  // Skips blank lines between items. Drawings are read with nextLine instead, where a blank line
  // counts as a missing row.
  bool nextContentLine(std::string &line) {
    while (nextLine(line)) {
      if (!line.empty()) return true;
    }
    return false;
  }

  void readHeader() {
    std::string line;
    while (nextContentLine(line)) {
      // '#' is also ink, so comments are recognised only until the header is found.
      if (line[0] == '#') continue;
      std::istringstream fields(line);
      std::string keyword;
      if (!(fields >> keyword >> art_.name) || keyword != "extension" || !endOfLine(fields)) {
        fail("expected the header \"extension NAME\", found \"" + line + "\"");
      }
      // The rows are measured by font_'s cell and letters are taken from its glyphs, so art for
      // another font must stop here.
      if (art_.name != font_.name) {
        fail("extension of " + art_.name + " read with the art of " + font_.name);
      }
      return;
    }
    fail("no \"extension NAME\" header");
  }

  // Reads exactly one cell of rows, starting on the next line; every returned row has the font's
  // width. The label only names the item in errors.
  Rows readRows(const std::string &label) {
    Rows rows;
    std::string line;
    for (int row = 0; row < font_.height; ++row) {
      if (!nextLine(line) || line.empty()) {
        fail(label + ": has " + std::to_string(row) + " rows, expected " +
             std::to_string(font_.height));
      }
      if (line.find_first_not_of({kInk, kPaper}) != std::string::npos) {
        fail(label + ": row " + std::to_string(row) + " may hold only '#' and '.', found \"" +
             line + "\"");
      }
      if (static_cast<int>(line.size()) != font_.width) {
        fail(label + ": row " + std::to_string(row) + " is " + std::to_string(line.size()) +
             " cells wide, expected " + std::to_string(font_.width));
      }
      rows.push_back(line);
    }
    return rows;
  }

  void readMark(std::istringstream &fields) {
    std::string name;
    if (!(fields >> name)) fail("expected \"mark NAME [GAP]\"");
    // Without GAP the mark keeps the default gap of a new Mark.
    Mark mark;
    std::string gap;
    if (fields >> gap) {
      try {
        mark.gap = std::stoi(gap);
      } catch (const std::exception &) {
        fail("mark " + name + ": the gap \"" + gap + "\" is not a number of rows");
      }
      if (mark.gap < 0) fail("mark " + name + ": the gap cannot be negative");
    }
    if (!endOfLine(fields)) fail("expected \"mark NAME [GAP]\"");
    mark.rows = readRows("mark " + name);
    marks_[name] = mark;
  }

  std::uint32_t parseCode(const std::string &token) {
    std::size_t used = 0;
    unsigned long value = 0;
    try {
      value = std::stoul(token.substr(2), &used, 16);
    } catch (const std::exception &) {
      used = 0;
    }
    // All characters after "U+" must be used up: for "U+00E9x" stoul stops after 4 of 5, and the
    // token is refused. A conversion that throws leaves used at 0 and ends here too.
    if (used == 0 || used != token.size() - 2 || value > kLastCodePoint) {
      fail("\"" + token + "\" is not a code point U+XXXX");
    }
    return static_cast<std::uint32_t>(value);
  }

  // The label is the character between quotes, which may itself be a quote.
  static bool takeLabel(std::string &rest, std::string &label) {
    // The search for the closing quote starts at index 2, so that ''' gives a quote as the label.
    // A label may be several bytes long, as UTF-8 needs. On failure both strings stay unchanged.
    if (rest.size() < 3 || rest[0] != '\'') return false;
    const std::size_t close = rest.find('\'', 2);
    if (close == std::string::npos) return false;
    label = rest.substr(1, close - 1);
    rest = rest.substr(close + 1);
    return true;
  }

  Rows baseRows(const std::string &token, const std::string &glyph) {
    // Exactly three bytes, so a quoted character beyond ASCII, being longer in UTF-8, does not
    // match and ends up in the search for a piece.
    if (token.size() == 3 && token[0] == '\'' && token[2] == '\'') {
      const int code = static_cast<unsigned char>(token[1]);
      if (code < kFirstCode || code > kLastCode) fail(glyph + ": '" + token + "' is not ASCII");
      // The ASCII glyphs lie in code order from kFirstCode, so the difference is the index.
      return font_.glyphs[code - kFirstCode].rows;
    }
    if (isCodeToken(token)) {
      const std::uint32_t code = parseCode(token);
      // The glyph being built is not in the list yet, so it cannot build on itself.
      for (const ExtensionGlyph &earlier : art_.glyphs) {
        if (earlier.code == code) return earlier.rows;
      }
      fail(glyph + ": builds on " + token + ", which is not drawn above it");
    }
    const auto piece = pieces_.find(token);
    if (piece == pieces_.end()) fail(glyph + ": no piece named \"" + token + "\" above it");
    return piece->second;
  }

  // Words split at spaces, except that a quoted character such as ' ' is one.
  static std::vector<std::string> words(const std::string &text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == ' ') {
        ++i;
      } else if (text[i] == '\'' && i + 2 < text.size() && text[i + 2] == '\'') {
        out.push_back(text.substr(i, 3));
        i += 3;
      } else {
        // For the last word find gives npos, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        out.push_back(text.substr(i, end - i));
        i = end;
      }
    }
    return out;
  }

  // Applies the recipe from left to right to one set of rows, so the order matters: "'e' turned +
  // acute" turns the letter and then lays the mark upright, while "'e' + acute turned" turns the
  // mark as well.
  Rows composed(const std::string &recipeText, const std::string &glyph) {
    const std::vector<std::string> recipe = words(recipeText);
    if (recipe.empty()) fail(glyph + ": nothing after '='");
    const std::string &base = recipe[0];
    Rows rows = baseRows(base, glyph);
    for (std::size_t i = 1; i < recipe.size(); ++i) {
      const std::string &token = recipe[i];
      if (token == "turned") {
        rows = turned(rows);
      } else if (token == "mirrored") {
        rows = mirrored(rows);
      } else if (token == "+") {
        // Steps onto the mark's name, which the loop then does not see as a word of its own.
        if (++i == recipe.size()) fail(glyph + ": no mark after '+'");
        const std::string &name = recipe[i];
        const auto mark = marks_.find(name);
        if (mark == marks_.end()) fail(glyph + ": no mark named \"" + name + "\" above it");
        rows = withMark(rows, mark->second);
        // Empty rows are the sign that the mark found no room.
        if (rows.empty()) {
          fail(glyph + ": mark " + name + " does not fit above " + base +
               " even with every repeated row dropped; draw the glyph instead");
        }
      } else {
        fail(glyph + ": expected \"turned\", \"mirrored\" or \"+ MARK\", found \"" + token + "\"");
      }
    }
    return rows;
  }

  void readGlyph(const std::string &codeToken, std::istringstream &fields) {
    ExtensionGlyph glyph;
    glyph.code = parseCode(codeToken);
    std::string name = codeLabel(glyph.code);
    if (glyph.code <= static_cast<std::uint32_t>(kLastCode)) {
      fail(name + ": codes up to " + std::to_string(kLastCode) + " belong to the font's own art");
    }
    // Strictly ascending codes also rule out duplicates. The comparison needs only the last glyph,
    // because the earlier ones passed the same test.
    if (!art_.glyphs.empty() && glyph.code <= art_.glyphs.back().code) {
      fail(name + ": comes after " + codeLabel(art_.glyphs.back().code) +
           "; glyphs go in ascending code order, each once");
    }
    std::string rest;
    std::getline(fields, rest);
    // If only spaces are left, find_first_not_of gives npos and the whole string is erased, which
    // then counts as a drawn glyph.
    rest.erase(0, rest.find_first_not_of(' '));
    std::string label;
    if (takeLabel(rest, label)) {
      // Compared byte by byte with the UTF-8 of the code, so the art file has to be saved in
      // UTF-8.
      if (label != utf8(glyph.code)) {
        fail(name + ": labelled '" + label + "', which is not the character " + name);
      }
      name += " '" + label + "'";
      rest.erase(0, rest.find_first_not_of(' '));
    }
    // With nothing after the code and label, the rows follow on the next lines; '=' starts a
    // recipe on this one.
    if (rest.empty()) {
      glyph.rows = readRows(name);
    } else if (rest[0] == '=') {
      glyph.rows = composed(rest.substr(1), name);
    } else {
      fail(name + ": expected '=' or the end of the line, found \"" + rest + "\"");
    }
    art_.glyphs.push_back(glyph);
  }

  std::istream &in_;
  std::string path_;
  // Held by reference, so the font must outlive the Reader.
  const FontArt &font_;
  int lineNumber_ = 0;
  ExtensionArt art_;
  // Marks and pieces have separate names, so one of each may be called the same.
  std::map<std::string, Mark> marks_;
  std::map<std::string, Rows> pieces_;
};

}  // namespace

// Puts the high bits in the lead byte and six bits in each byte after it: 0xE9 becomes C3 A9, and
// 0x20AC becomes E2 82 AC. The code must not exceed 0x10FFFF, which parseCode ensures for codes
// read from art.
std::string utf8(std::uint32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

ExtensionArt readExtensionArt(std::istream &in, const std::string &path, const FontArt &font) {
  return Reader(in, path, font).read();
}

}  // namespace tools::fontgen
