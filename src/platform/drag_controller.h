#pragma once
// Manual drag and drop inside one window, the classic way: a press handler
// starts a drag of a control (Drag 1), a picture of it (its drag icon, or a
// copy of the control) follows the pointer, and the release drops it on the
// control under the pointer, which gets its DragDrop with the source and the
// point in its own units. Drag 2 cancels. While the pointer moves, the target
// under it hears enter, over and leave through DragOver and may refuse the
// drop. Everything runs in the window's own event handling: no nested event
// loop (QDrag::exec is never used), so it works the same offscreen.
//
// Typical use on a screen (Exercise_Screen owns one as Drag):
//   Drag.Set_Drop_Target(gapLabel, {
//       .DragDrop = [this](QWidget* source, double x, double y) { Drop_Word(source); },
//       .DragOver = [this](QWidget* source, double x, double y, int state) { return Accepts(source); }});
//   connect(wordLabel, &platform::Label::MouseDown, this, [this, wordLabel](int button, int, double, double) {
//     if (button == 1) Drag.Begin_Drag(wordLabel);   // Drag 1
//   });
//   ... Drag.Cancel_Drag();                          // Drag 2
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <unordered_map>

class QLabel;

namespace platform {

// What a control does with drags over it. x and y are in the target's units:
// a PictureBox's scale units, twips for every other control.
struct Drop_Target {
  enum State { Enter = 0, Leave = 1, Over = 2 };
  std::function<void(QWidget* source, double x, double y)> DragDrop{};
  // False refuses the drop while the pointer stays over the target (the answer
  // of the last enter or over counts); unset accepts.
  std::function<bool(QWidget* source, double x, double y, int state)> DragOver{};
};

class Drag_Controller : public QObject {
 public:
  explicit Drag_Controller(QWidget* window);
  ~Drag_Controller() override;

  // Makes a control of the window a drop target (again, replacing its handlers).
  void Set_Drop_Target(QWidget* control, Drop_Target target);
  void Remove_Drop_Target(QWidget* control);

  // Drag 1: the source follows the pointer from here on; the icon, when given,
  // is shown in place of a copy of the control. A drag under way is cancelled first.
  void Begin_Drag(QWidget* source, const QImage& icon = QImage());
  // Drag 2: ends the drag without a drop (the target under the pointer hears leave).
  void Cancel_Drag();
  // The picture that follows the pointer, changed while the drag goes on
  // (a DragOver handler shows whether the place under it takes the drop).
  void Set_Drag_Icon(const QImage& icon);

  bool Dragging() const { return source_ != nullptr; }
  QWidget* Source() const { return source_; }
  // The control under a point of the window (window pixels) that is a drop target, or nullptr.
  QWidget* Target_At(const QPoint& windowPoint) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Move_To(const QPoint& globalPos);
  void Drop_At(const QPoint& globalPos);
  void End_Drag();
  QPointF Units_At(QWidget* target, const QPoint& globalPos) const;
  bool Ask(QWidget* target, const QPoint& globalPos, int state);

  QPointer<QWidget> window_;
  std::unordered_map<QWidget*, Drop_Target> targets_;
  QPointer<QWidget> source_;
  QPointer<QWidget> over_;  // the target under the pointer
  bool overAccepts_ = true;
  QLabel* ghost_ = nullptr;
  QPoint grabOffset_;  // where on the source the drag was taken
};

}  // namespace platform
