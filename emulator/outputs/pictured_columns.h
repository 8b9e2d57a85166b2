// The memory columns a picture of the glass shows: the whole bytes that hold
// the visible columns, so that the hidden rest of those bytes shows as well.
#ifndef EPDEMU_PICTURED_COLUMNS_H
#define EPDEMU_PICTURED_COLUMNS_H

#include "emulator_types.h"

namespace epdemu {

struct PicturedColumns {
  int first = 0;  // the first column of a byte
  int count = 0;  // 128 (16 bytes), or 136 (17) when the glass starts at a byte's last column
  int end() const { return first + count; }
};

constexpr PicturedColumns picturedColumns(int firstVisibleColumn) {
  const int firstByte = firstVisibleColumn / kColumnsPerByte;
  const int lastByte = (firstVisibleColumn + kVisibleColumns - 1) / kColumnsPerByte;
  return {firstByte * kColumnsPerByte, (lastByte - firstByte + 1) * kColumnsPerByte};
}

}  // namespace epdemu

#endif
