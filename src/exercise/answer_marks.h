#pragma once
// The marks that a judgement writes into an answer box with the coloured
// answer: "*" where letters or words are missing, "_" for a blank that should
// not be there, and the blank that closes the answer. They are shown, but the
// learner did not type them: the box's Learner_Text leaves them out (a "_"
// counts as the blank it stands for), so the learner may type on after them or
// delete them, and the next Enter judges only the learner's letters.

namespace platform {
class TextControl;
}

// Marks the judgement's marks in the box's text as it now stands.
void Mark_Judgement_Marks(platform::TextControl& box);
