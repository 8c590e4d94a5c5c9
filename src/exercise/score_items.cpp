/*
 * Defines the score table and feedback flag that score_items.h declares.
 */
#include "exercise/score_items.h"

Score_Items_Table Score_Items;
std::int16_t Final_Feedback_Shown = 0;
