#include "exercise/form_tooltips.h"

#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/message_table.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

#include <utility>

namespace {

// Qt's own tooltips: a registered control keeps its tip text; the tooltip
// object adds the auto-pop delay and wraps tips wider than the largest width.
class Qt_Tooltip final : public QObject, public Tooltip_Object {
 public:
  void Create(QWidget& form) override {
    if (!owner_) owner_ = &form;
  }
  void MaxTipWidth(int width) override { maxWidth_ = width; }
  void DelayTime(int index, int milliseconds) override {
    if (index == 2) autoPop_ = milliseconds;
  }
  void AddTool(QWidget& control, const QString& tipText) override {
    control.setToolTipDuration(autoPop_);
    if (!tipText.isEmpty()) control.setToolTip(tipText);
    control.removeEventFilter(this);
    control.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || maxWidth_ <= 0) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    const QString tip = control ? control->toolTip() : QString();
    if (!control || tip.isEmpty() || Qt::mightBeRichText(tip)) return false;
    if (QFontMetrics(QToolTip::font()).horizontalAdvance(tip) <= maxWidth_) return false;
    const QString wrapped = QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                                .arg(maxWidth_)
                                .arg(tip.toHtmlEscaped());
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), wrapped, control, {}, autoPop_);
    return true;
  }

 private:
  QPointer<QWidget> owner_;
  int maxWidth_ = 0;
  int autoPop_ = -1;
};

struct Tooltip_Holder {
  Tooltip_Factory factory = [] { return std::unique_ptr<Tooltip_Object>(new Qt_Tooltip); };
  std::unique_ptr<Tooltip_Object> object;
};

Tooltip_Holder& Holder() {
  static Tooltip_Holder holder;
  return holder;
}

struct Message_Pair {
  std::int32_t open = 0, solved = 0;
};

Message_Pair Tooltip_Messages(std::int16_t type, std::int16_t subtype, bool openWordLabel, bool solvedWordLabel,
                              bool solved) {
  switch (type) {
    case 2: return {122, 126};
    case 3:
      switch (subtype) {
        case 1: return {137, 139};
        case 2: return {243, 245};
        case 4: return {402, 408};
        default: return {};
      }
    case 5:
      // The open column tells a word label by -1, the solved one by any non-zero value.
      if (solved) return {0, solvedWordLabel ? 118 : 116};
      return {openWordLabel ? 112 : 114, 0};
    case 12:
      if (subtype == 1) return {261, 265};
      if (subtype == 3) return {424, 422};
      return {};
    case 13: return {282, 282};
    case 14: return {301, 301};
    case 16: return {331, 333};
    case 17: return {351, 353};
    case 18:
      if (subtype == 1) return {362, 362};
      if (subtype == 2) return {374, 376};
      return {};
    default: return {};
  }
}

}  // namespace

Tooltip_Object* Shared_Tooltip() { return Holder().object.get(); }

Tooltip_Factory Set_Tooltip_Factory(Tooltip_Factory factory) {
  Tooltip_Holder& h = Holder();
  h.object.reset();
  return std::exchange(h.factory, std::move(factory));
}

void Install_Form_Tooltips(QWidget& form) {
  Tooltip_Holder& h = Holder();
  if (!h.object) h.object = h.factory();
  Tooltip_Object& tip = *h.object;
  tip.Create(form);
  tip.MaxTipWidth(300);
  tip.DelayTime(2, 5000);
  for (QWidget* control : form.findChildren<QWidget*>()) tip.AddTool(*control, QString());
}

void Set_Hint_Tooltip(QWidget& control, const QString& hint, std::int16_t solved, std::int16_t wordLabel) {
  QString text;
  if (!hint.isEmpty() && solved == 0) {
    text = (Current_Exercise_Type == 5 ? QStringLiteral("Taivutus: ") : QStringLiteral("Vihje: ")) + hint;
  } else {
    const bool isSolved = solved == -1;
    const Message_Pair m =
        Tooltip_Messages(Current_Exercise_Type, Current_Exercise_Subtype, wordLabel == -1, wordLabel != 0, isSolved);
    const std::int32_t number = isSolved ? m.solved : m.open;
    if (number != 0) text = Get_Message_Text(number);
  }
  if (Display_Settings.Show_Button_Tips != 1) {
    control.setToolTip(QString());
    return;
  }
  if (text.left(50) != control.toolTip().left(50)) control.setToolTip(text);
}
