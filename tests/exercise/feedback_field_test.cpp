// The spoken line of the final feedback: a field of the message window that plays its clip.
#include "content/sound_fixture.h"

#include "exercise/message_window.h"

namespace {

class FeedbackFieldTest : public SoundTest {};

TEST_F(FeedbackFieldTest, TheSpokenLinePlaysItsClip) {
  Clip_Tables(6, 1) = Make_Table({{1, 0, 800, 1}, {2, 1000, 1700, 2}, {3, 2000, 2600, 3}});
  frmPalaute window;
  auto plays = [&] {
    QStringList out;
    for (const QString& c : engine.calls)
      if (c.startsWith(u"play")) out << c;
    return out;
  };
  window.Field_Activated(2, QStringLiteral("2") + QChar(0));
  EXPECT_EQ(plays(), QStringList{QStringLiteral("play 1000 1700")});
  EXPECT_EQ(Window().MCISoitin.FileName(), dir.Path() + QStringLiteral("qal_pal.snd"));
  engine.calls.clear();
  window.Field_Activated(2, QStringLiteral("0"));  // no clip: playback only stops
  window.Field_Activated(1, QStringLiteral("3"));  // another kind of field: nothing
  EXPECT_TRUE(plays().isEmpty());
  EXPECT_TRUE(engine.calls.contains(QStringLiteral("stop")));
}

}  // namespace
