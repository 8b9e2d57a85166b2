// epd doctor: the board's set-up, the panel's lines and, when asked, whether a
// panel answers, one check a line with what to do when it fails.
#ifndef EPD_SHELL_DOCTOR_H
#define EPD_SHELL_DOCTOR_H

#include <ostream>

namespace epd_shell {

// 0 when every check passed, 1 otherwise.
int runDoctor(bool probe, std::ostream &out);

}  // namespace epd_shell

#endif
