#pragma once
// The listening phase that comes before the matching in the "listen and match"
// round: a word of the round is played, the child clicks its label, and the
// listening timer replays the word (three hearings at most) or, 3 s after an
// answer, plays the next one. The phase is over when every word was found.
//
// The screen owns the timer and the labels; this class keeps the phase's count
// and drives the timer through it.
#include <cstdint>
#include <functional>

namespace platform {
class VbTimer;
}

class Picture_Word_Listening {
 public:
  // asked: the screen's selected item, which holds the word being played.
  Picture_Word_Listening(platform::VbTimer& timer, std::int16_t& asked);
  Picture_Word_Listening(const Picture_Word_Listening&) = delete;
  Picture_Word_Listening& operator=(const Picture_Word_Listening&) = delete;

  // The screen's side: whether label d can be asked (it has a caption and is
  // not found yet), playing item i (the playback stopped first), and what each
  // tick does after its own work (wrong labels back to black).
  std::function<bool(int)> Drawable;
  std::function<void(int)> Play;
  std::function<void()> After_Tick;

  // 1: the next tick draws and plays a new word; 2: it replays the current one.
  std::int16_t Listening_State = 2;
  std::int16_t Replay_Count = 0;
  std::int16_t Heard_Count = 0;
  std::int16_t Last_Listened_Label = 0;

  // A random label not found yet (re-seeded from the clock); 0 when every word
  // was heard or none is left to ask.
  std::int16_t arvoSeuraavaTehtava() const;
  // The listen button and the first activation: draws a word and plays it.
  void Kuuntelu_Näppäin_MouseReleased();
  void Lausuntakello_Timer();

  enum class Press { Found_Before, Wrong, Right };
  // A click on label i (green: found before). A wrong or right answer lets
  // the next word come 3 s later; a right one counts the word as heard.
  Press Label_Pressed(int i, bool green);
  bool All_Heard() const;
  // The switch to matching: the timer stops for good.
  void Stop();

 private:
  void Start_Timer(int interval);
  platform::VbTimer& timer_;
  std::int16_t& asked_;
};

// The replay interval: 5 s after the word, plus the delay of the queue's first entry.
int Listening_Replay_Interval();
