/* One recipe of the drawing guide: draws into the frame that recipe_main.c set up. */
#pragma once

void draw(void);
