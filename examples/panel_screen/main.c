/* epd_panel_screen [PANEL]: the demonstration screen laid out for the panel
 * of that name (the 2.13-inch one without), shown with a full refresh. On
 * the emulator, EPD_EMU_MODEL=PANEL makes the emulated panel that one. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "2in13_epd.h"
#include "epd_panel.h"
#include "panel_screen.h"

static void printUsage(FILE *out) {
  fprintf(out, "usage: epd_panel_screen [PANEL]\n  PANEL is one of");
  for (size_t i = 0; EPD_Panel_At(i) != NULL; ++i) fprintf(out, " %s", EPD_Panel_At(i)->name);
  fprintf(out, " (the first without)\n");
}

int main(int argc, char **argv) {
  if (argc > 2 || (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0))) {
    printUsage(argc > 2 ? stderr : stdout);
    return argc > 2 ? 2 : 0;
  }
  const EPD_PanelRow *panel = argc == 2 ? EPD_Panel_Find(argv[1]) : EPD_Panel_At(0);
  if (panel == NULL) {
    fprintf(stderr, "epd_panel_screen: no panel is called '%s'\n", argv[1]);
    printUsage(stderr);
    return 2;
  }
  uint8_t *frame = malloc(EPD_Panel_FrameBytes(panel));
  if (frame == NULL) return 1;
  EPD_GPIO_Init();
  PanelScreen_Show(panel, frame);
  free(frame);
  return 0;
}
