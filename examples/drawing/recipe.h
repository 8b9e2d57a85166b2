/* One recipe of the drawing guide: draws into the frame that recipe_main.c set up. */
#ifndef EPD_RECIPE_H
#define EPD_RECIPE_H

void draw(void);

#endif
