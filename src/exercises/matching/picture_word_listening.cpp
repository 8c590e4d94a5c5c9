/*
 * Runs the listening phase as a small state machine on one timer. A draw stores the asked position
 * in the screen's variable, plays it and starts the replay wait (state 2). An answer shortens the
 * wait and sets state 1, so that the next tick draws again.
 */
#include "exercises/matching/picture_word_listening.h"

#include "content/sound_queue.h"
#include "exercises/matching/picture_word_data.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "platform/vb_timer.h"

int Listening_Replay_Interval() { return 5000 + (Sound_Queue.In_Range(1) ? Sound_Queue[1].Delay : 0); }

Picture_Word_Listening::Picture_Word_Listening(platform::VbTimer& timer, std::int16_t& asked)
    : timer_(timer), asked_(asked) {
  // The callback holds this object's address, so the object must stay in place for as long as the
  // timer can tick.
  timer_.On_Timer = [this] { Lausuntakello_Timer(); };
}

std::int16_t Picture_Word_Listening::arvoSeuraavaTehtava() const {
  const int n = Round_Size;
  if (Heard_Count >= n || !Drawable) return 0;
  // Without a label left to ask the draw would never end.
  bool any = false;
  // Must test the same range 0..n as the draw below, or the draw could loop forever.
  for (int d = 0; d <= n && !any; ++d) any = Drawable(d);
  if (!any) return 0;
  platform::Reseed_From_Clock();
  int d = 0;
  do d = static_cast<int>(platform::Int((n + 1) * static_cast<float>(platform::Generator().Rnd())));
  while (d > n || !Drawable(d));
  return static_cast<std::int16_t>(d);
}

void Picture_Word_Listening::Start_Timer(int interval) {
  // Switching off and on makes the new interval count from now.
  timer_.Set_Enabled(false);
  timer_.Set_Interval(interval);
  timer_.Set_Enabled(true);
}

void Picture_Word_Listening::Kuuntelu_Näppäin_MouseReleased() {
  timer_.Set_Enabled(false);
  asked_ = arvoSeuraavaTehtava();
  if (Play) Play(asked_);
  Start_Timer(Listening_Replay_Interval());
  Listening_State = 2;
  Replay_Count = 0;
}

void Picture_Word_Listening::Lausuntakello_Timer() {
  if (Listening_State == 1) {
    timer_.Set_Enabled(false);
    asked_ = arvoSeuraavaTehtava();
    if (Play) Play(asked_);
    Start_Timer(Listening_Replay_Interval());
    Listening_State = 2;
    Replay_Count = 0;
  } else if (Listening_State == 2 && Replay_Count < 3) {
    if (Play) Play(asked_);
    // The first replay raises the count to 1; the second finds 1 and stops the timer. With the
    // first playing that makes three hearings.
    if (Replay_Count++ == 1) timer_.Set_Enabled(false);
  }
  if (After_Tick) After_Tick();
}

Picture_Word_Listening::Press Picture_Word_Listening::Label_Pressed(int i, bool green) {
  Last_Listened_Label = static_cast<std::int16_t>(i);
  // Returns before touching the timer, so a click on a found word leaves the replays running.
  if (green) return Press::Found_Before;
  Start_Timer(3000);
  Listening_State = 1;
  if (i != asked_) return Press::Wrong;
  ++Heard_Count;
  return Press::Right;
}

bool Picture_Word_Listening::All_Heard() const { return Heard_Count >= Round_Size; }

void Picture_Word_Listening::Stop() { timer_.Set_Enabled(false); }
