// Building glyphs from others: turning, mirroring, and laying marks over a
// letter, shortening the letter where an accent needs the room.
#pragma once

#include <string>
#include <vector>

namespace tools::fontgen {

using Rows = std::vector<std::string>;

struct Mark {
  Rows rows;
  int gap = -1;  // blank rows it wants above the letter; -1 lays it over as drawn
};

Rows turned(Rows rows);
Rows mirrored(Rows rows);

// The letter with the mark over it; empty when an accent does not fit even
// after every repeated row of the letter is dropped.
Rows withMark(Rows letter, const Mark &mark);

}  // namespace tools::fontgen
