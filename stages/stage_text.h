/* stage_text.h: stages drawn as 14 lines of 14 characters, read and written. */
#pragma once

#include <string>

#include "puzzle/stage_record.h"

/* The legend, one character a cell:
 *   #  wall
 *   .  light floor (colour 0)     @  the start, on a light floor
 *   :  dark floor (colour 1)      &  the start, on a dark floor
 *   o  light movable tile         O  the start, on a light tile
 *   x  dark movable tile          X  the start, on a dark tile
 *   *  switch
 *   g  light goal                 G  dark goal
 * Lines starting with ';' are comments; the first comment is the title.
 * Blank lines are ignored. Exactly one start mark is allowed. */

/* Fills record (reset first: par 0, state 1 when parsed) and title. On a
 * fault returns false with a message naming the line and column. */
bool ParseStageText(const std::string& text, StageRecord* record, std::string* title,
                    std::string* error);

/* The 14 grid lines of a record, each ending in a newline. */
std::string FormatStageGrid(const StageRecord& record);
