// The protocol warnings on stderr as well, for a program run by hand.
#ifndef EPDEMU_WARNING_ECHO_H
#define EPDEMU_WARNING_ECHO_H

#include "recorder.h"

namespace epdemu {

class WarningEcho final : public Recorder {
 public:
  void warned(const WarningEvent &warning) override;

 private:
  int echoed_ = 0;
};

}  // namespace epdemu

#endif
