#pragma once
// A balloon tip window in the manner of the common controls' tooltip class:
// controls are registered as tools with a text each; the window watches their
// pointer events and shows the tool's text after the initial delay, hides it
// after the auto-pop delay or when the pointer leaves or presses. Colours are
// &HBBGGRR numbers, margins and widths pixels, times milliseconds.
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>

namespace platform {

class Tip_Window : public QObject {
  Q_OBJECT

 public:
  // The delay kinds: 0 automatic (sets the other three from one time), 1 reshow, 2 auto-pop, 3 initial.
  enum { Delay_Automatic = 0, Delay_Reshow = 1, Delay_Autopop = 2, Delay_Initial = 3 };

  explicit Tip_Window(QWidget* owner);
  ~Tip_Window() override;

  // False when the control is a tool already.
  bool Add_Tool(QWidget* control, const QString& text);
  bool Remove_Tool(QWidget* control);
  bool Has_Tool(QWidget* control) const;
  int Tool_Count() const;
  // The i-th tool (0-based, in the order of registering); nullptr past the end.
  QWidget* Tool(int i) const;
  QString Tool_Text(QWidget* control) const;
  void Set_Tool_Text(QWidget* control, const QString& text);

  std::uint32_t Back_Color() const { return back_; }
  void Set_Back_Color(std::uint32_t bgr);
  std::uint32_t Fore_Color() const { return fore_; }
  void Set_Fore_Color(std::uint32_t bgr);
  int Delay_Time(int kind) const;
  // A negative time puts the kind back to its default.
  void Set_Delay_Time(int kind, int ms);
  QMargins Margin() const { return margin_; }
  void Set_Margin(const QMargins& margin);
  // -1: no limit.
  int Max_Tip_Width() const { return maxWidth_; }
  void Set_Max_Tip_Width(int width) { maxWidth_ = width; }

  // The tip while it is up (tests look at it).
  bool Tip_Shown() const;
  QString Shown_Text() const;
  // Shows the tool's tip now, below the pointer, as the initial delay would.
  void Show_Tip(QWidget* control);
  void Hide_Tip();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tool_Entry {
    QPointer<QWidget> control;
    QString text;
  };
  int Find(QWidget* control) const;
  void Apply_Look();

  QList<Tool_Entry> tools_;
  QPointer<QWidget> hovered_;
  QPointer<QWidget> shownFor_;
  QTimer initial_, autopop_;
  QLabel* tip_;
  std::uint32_t back_, fore_;
  int initialMs_, autopopMs_, reshowMs_;
  QMargins margin_;
  int maxWidth_ = -1;
};

}  // namespace platform
