// Files and command output read back as text, as the tests compare them.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tests {

// The whole file, byte for byte; empty when it cannot be read.
std::string fileText(const std::string &path);

// The text's lines without their line ends; no last empty line after a final
// line end.
std::vector<std::string> linesOf(const std::string &text);

// Blocks until the file holds `text` (woken by the folder's changes, not by a
// clock), or the deadline passes; the file's text then.
std::string waitForText(const std::string &path, const std::string &text,
                        std::chrono::milliseconds deadline);

}  // namespace tests
