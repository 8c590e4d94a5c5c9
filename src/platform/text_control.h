#pragma once
// The one text control of the program: a view of our own over a
// QTextDocument that shows every formatted text (gap-fill text, help views,
// feedback, dictionary entry, info pages). Keys and mouse belong to the screen:
// they arrive as signals first, and only what the screen lets through edits
// the text (and only in edit mode 0).
//
// Positions are characters from 0; a paragraph end is one character ("\n" in
// Text), a line break "\v", an embedded object one U+FFFC. Lengths and
// positions on screen are twips (15 per pixel) unless a name says pixels.
// Colours cross the boundary as &HBBGGRR.
//
// Fields are runs of characters that carry one id; objects are inline named
// pictures. Both come from and go to the formatted text (platform/rtf.h).
#include <QImage>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVector>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;
class QPrinter;

namespace platform {

class TextControl : public QWidget {
  Q_OBJECT

 public:
  explicit TextControl(QWidget* parent = nullptr);
  ~TextControl() override;

  // The document shown; Load puts a new one in place.
  QTextDocument* Document() const { return doc_; }

  // --- Loading ---
  // Formats 5 and 8 are the formatted text; any other format reads the bytes
  // as plain Windows-1252 text. The change notification runs once.
  void Load(const QByteArray& bytes, int format = 5);
  QByteArray Save(int format = 5) const;
  void Clear();
  // The rich-text box's names for the same.
  QByteArray TextRTF() const { return Save(5); }
  void SetTextRTF(const QByteArray& rtf) { Load(rtf, 5); }
  // Typing stops at this many of the learner's characters (marks do not
  // count); 0 means no limit.
  long MaxLength() const { return maxLength_; }
  void SetMaxLength(long length) { maxLength_ = std::max(0L, length); }

  // Off: the text is laid out in the fonts its formats name alone, and a
  // character they lack shows as their missing-glyph box. On (as made), such
  // a character is looked for in the machine's other fonts: with thousands
  // installed, a character that none has took seconds at every font size.
  void Set_Font_Merging(bool on);

  // Edits between these two are laid out once, at the end: a long text
  // rewritten piece by piece. Geometry read inside is that of before.
  void Begin_Edit_Batch();
  void End_Edit_Batch();

  // --- Text and selection ---
  QString Text() const;
  void SetText(const QString& text);
  long TextLength() const;
  long SelStart() const;
  void SetSelStart(long start);    // keeps the length where the text allows
  long SelLength() const;
  void SetSelLength(long length);  // moves the end of the selection
  QString SelText() const;
  // Replaces the selection (or inserts at the caret) in the format of its first
  // character; Change and then PosChange run before this returns.
  void SetSelText(const QString& text);
  // The marks that a judgement writes with an answer ("*", "_", a closing
  // blank) are shown but are not the learner's: the selection becomes a mark
  // (standing for the text given, empty for none) or text again. Text typed or
  // set next to a mark is never a mark.
  void SetSelMark(bool mark, const QString& standsFor = QString());
  // The text as the learner typed it: marks left out, or what they stand for.
  QString Learner_Text() const;
  long Learner_Length() const { return Learner_Text().size(); }
  // Letters typed and pasted in this colour whatever they replace or follow;
  // -1 (the default): in the format of the place they go to.
  void SetTypedColor(long bgr) { typedColor_ = bgr; }
  // Finds the text from a position (case as given) and selects it; -1 when absent.
  long Find(const QString& text, long start = 0, int flags = 0);

  // --- Format of the selection (FormatSelection true) or of the whole text ---
  bool FormatSelection() const { return formatSelection_; }
  void SetFormatSelection(bool on) { formatSelection_ = on; }
  long ForeColor() const;
  void SetForeColor(long bgr);
  long TextBkColor() const;  // -1 when the text has no background of its own
  void SetTextBkColor(long bgr);
  void RemoveSelectionBackground();
  double FontSize() const;
  void SetFontSize(double points);
  QString FontName() const;
  void SetFontName(const QString& name);
  bool FontBold() const;
  void SetFontBold(bool on);
  bool FontItalic() const;
  void SetFontItalic(bool on);
  int FontUnderline() const;  // 0 none, 1 single, 2 double
  void SetFontUnderline(int style);

  // --- Fields ---
  // The next field after `id` in text order (0 starts) within the group
  // (0 the standard fields, 1024 the second group); 0 when there is none.
  int FieldNext(int id, int group = 0) const;
  int FieldCurrent() const;
  void SetFieldCurrent(int id);
  int FieldAtPosition(long position) const;  // the field holding the character at position; 0 none
  long FieldStart() const;  // first character of the current field, from 1; 0 without one
  long FieldEnd() const;    // last character of the current field, from 1; 0 without one
  QString FieldText() const;
  void SetFieldText(const QString& text);
  QString FieldData(int id) const;
  void SetFieldData(int id, const QString& data);
  QString FieldLinkText(int id) const;
  void SetFieldLinkText(int id, const QString& link);
  int FieldKind(int id) const;
  void SetFieldKind(int id, int kind);
  int FieldGroup(int id) const;
  void SetFieldGroup(int id, int group);
  // Puts a field holding the text in place of the selection and makes it the
  // current field; gives its id, 0 for an empty text.
  int FieldInsert(const QString& text);
  // Removes the current field, keeping its characters as plain text or not.
  bool FieldDelete(bool keepText);

  // --- Embedded objects ---
  // The next object after `id` of the type (0 any, 1, 2); 0 when none.
  int ObjectNext(int type, int id) const;
  int ObjectCurrent() const { return currentObject_; }
  void SetObjectCurrent(int id);
  QString ObjectName() const;
  int ObjectType() const;
  int ObjectKind() const;
  QString ObjectData() const;
  void SetObjectData(const QString& data);
  long ObjectPosition() const;  // the anchor's character position; -1 without a current object
  // Inserts a named object at the caret; gives its id.
  int ObjectInsert(const QString& name, int type, int kind, const QSize& sizePixels = {});
  // Puts a JPEG or PNG picture into the current object. A picture the control
  // cannot show raises Error 57 and gives false.
  bool SetObjectPicture(const QByteArray& bytes);
  // Loads the current object's picture from a file, by the control's own
  // readers (any picture format they know, whatever the name says); false
  // when it could not. ObjectPictureFile() names the file loaded last.
  bool SetObjectPictureFile(const QString& path);
  QString ObjectPictureFile() const;
  QSize ObjectSize() const;  // shown size in pixels at zoom 100
  double ObjectScaleX() const;  // percent of the picture's own size
  double ObjectScaleY() const;
  void SetObjectScaleX(double percent);
  void SetObjectScaleY(double percent);
  QRect ObjectRect(int id) const;  // on the control, in pixels

  // --- View ---
  int ZoomFactor() const { return zoom_; }
  void SetZoomFactor(int percent);
  long ScrollPosY() const;
  void SetScrollPosY(long twips);
  long ScrollPosX() const;
  void SetScrollPosX(long twips);
  int EditMode() const { return editMode_; }  // 0 free, 1 read only with caret, 2 read only
  // The colour of the whole box behind the text (white unless a screen sets it).
  long BackColor() const { return backColor_; }
  void SetBackColor(long bgr);
  void SetEditMode(int mode) { editMode_ = mode; }
  // What the left button does in the text. 0: nothing of its own (views, and
  // screens that place the caret themselves); 1: a drag selects from where the
  // screen put the caret on the press; 2: as in any text box, the press places
  // the caret (with Shift it selects to there), a drag selects, a double click
  // selects the word.
  int MouseSelects() const { return mouseSelects_; }
  void SetMouseSelects(int mode) { mouseSelects_ = mode; }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool on);
  bool LockWindowUpdate() const { return !updatesEnabled(); }
  void SetLockWindowUpdate(bool on);
  // Page, line and column of the caret, each from 1.
  std::array<long, 3> CurrentInputPosition() const;
  int ViewMode() const { return viewMode_; }  // 0 screen, 2 pages
  void SetViewMode(int mode);
  void Refresh();
  void SetFocus();
  // Lays the text out now (before printing in the page view).
  void Reformat();

  // --- Geometry ---
  long TextHeight() const;  // height of the whole text in twips as shown
  // How far the text scrolls down, in twips: what of its height lies beyond
  // the control's; 0 when the whole text is in view.
  long ScrollRangeY() const;
  QPoint CaretPosition() const;  // top left of the caret on the control, pixels
  // Where the caret stands at a position, on the control in pixels: one pixel
  // wide, the line's height.
  QRect Position_Rect(long position) const;
  // Vertical offset (from the top of the text, as shown) and height of a line, pixels.
  QPair<int, int> LineGeometry(long line) const;
  long CharacterAt(long xTwips, long yTwips) const;  // below 0 when no character is there
  void MoveToLineStart();  // the Home key

  // --- Pages and printing (twips) ---
  double PageWidth() const { return pageWidth_; }
  void SetPageWidth(double twips);
  double PageHeight() const { return pageHeight_; }
  void SetPageHeight(double twips);
  double PageMarginL() const { return margins_[0]; }
  double PageMarginT() const { return margins_[1]; }
  double PageMarginR() const { return margins_[2]; }
  double PageMarginB() const { return margins_[3]; }
  void SetPageMarginL(double twips) { Set_Margin(0, twips); }
  void SetPageMarginT(double twips) { Set_Margin(1, twips); }
  void SetPageMarginR(double twips) { Set_Margin(2, twips); }
  void SetPageMarginB(double twips) { Set_Margin(3, twips); }
  int PageCount() const;
  // The device that PrintPage draws into (a painter open on a printer).
  void SetPrintDevice(QPainter* painter) { printDevice_ = painter; }
  QPainter* PrintDevice() const { return printDevice_; }
  bool PrintPage(int page);  // pages from 1
  // Prints pages first to last in the copies as one document of its own.
  bool PrintPages(QPrinter& printer, const QString& documentName, int first, int last, int copies);
  // Draws one page of the print layout at the painter's origin, in pixels at
  // 96 per inch; false for a page that does not exist.
  bool Draw_Page(QPainter& painter, int page) const;

 signals:
  void Change();
  void PosChange();  // the selection changed
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void KeyUp(int& keyCode, int shift);
  void Click();
  void DblClick();
  void MouseDown(int button, int shift, long x, long y);
  void MouseMove(int button, int shift, long x, long y);
  void MouseUp(int button, int shift, long x, long y);
  void VScroll();
  void DragOver(QObject* source, long x, long y, int state);
  void DragDrop(QObject* source, long x, long y);
  void Lock(int reason);
  void ObjectClicked(int id);
  void ObjectMouseOver(int id);
  void Error(int number, const QString& description, bool& handled);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct FieldInfo { int id; long start, end; int group; };  // end exclusive
  struct ObjectInfo { int id; long position; int type; };

  const std::vector<FieldInfo>& Fields() const;
  const std::vector<ObjectInfo>& Objects() const;
  const FieldInfo* Find_Field(int id) const;
  QTextCursor Field_Cursor(int id) const;
  QTextCursor Object_Cursor(int id) const;
  QTextImageFormat Object_Format(int id) const;
  void Set_Object_Format(int id, const QTextImageFormat& f);
  void Set_Field_Property(int id, int property, const QVariant& value);
  QVariant Field_Property(int id, int property) const;
  QTextCharFormat Read_Format() const;
  void Apply_Format(const QTextCharFormat& f);
  QTextCharFormat Insert_Format() const;
  void Replace_Range(QTextCursor& c, const QString& text, const QTextCharFormat& f);
  void After_Edit();
  void Notify_Selection();
  void Set_Margin(int i, double twips);
  void Apply_Layout();
  void Sync_Width() const;
  void Clamp_Scroll();
  double Scale() const { return zoom_ / 100.0; }
  QPointF To_Document(QPointF widgetPoint) const;
  int Shift_State(Qt::KeyboardModifiers m) const;
  void Move_Caret(QTextCursor::MoveOperation op, bool select);
  long Position_At(QPointF widgetPoint) const;  // the caret position nearest a point
  void Select_Between(long a, long b);
  void Type_Char(int ascii);
  long Learner_Count(long from, long to) const;
  bool Clipboard_Key(int code, int shift);  // copy, cut, paste; true when the key was one
  QTextDocument* Print_Layout() const;
  QTextLine Line_At(long position, QTextBlock* blockOut = nullptr) const;
  void Invalidate();
  void Attach_Document();

  QTextDocument* New_Document();

  bool fontMerging_ = true;
  QTextDocument* doc_;
  long backColor_ = 0xFFFFFF;
  QTextCursor sel_;  // anchor = selection start, position = its end
  long lastStart_ = 0, lastLength_ = 0;
  QTextCharFormat inputFormat_;  // format set with an empty selection, for the next insertion
  bool hasInputFormat_ = false;
  bool formatSelection_ = true;
  bool hideSelection_ = true;
  int editMode_ = 0;
  long maxLength_ = 0;
  long typedColor_ = -1;
  int viewMode_ = 0;
  int zoom_ = 100;
  double scrollX_ = 0, scrollY_ = 0;  // pixels as shown
  double pageWidth_ = 0, pageHeight_ = 16838;  // page width 0: the text follows the window
  std::array<double, 4> margins_{0, 0, 0, 0};   // left, top, right, bottom
  int currentField_ = 0;
  int currentObject_ = 0;
  int nextFieldId_ = 1, nextObjectId_ = 1;
  QPainter* printDevice_ = nullptr;
  int hoverObject_ = 0;
  bool pressed_ = false;
  int mouseSelects_ = 0;
  long dragAnchor_ = -1;  // where a drag with the left button selects from
  int batch_ = 0;
  QTextCursor batchCursor_;

  mutable bool fieldsValid_ = false, objectsValid_ = false;
  mutable std::vector<FieldInfo> fields_;
  mutable std::vector<ObjectInfo> objects_;
  mutable QTextDocument* printDoc_ = nullptr;
};

// The classic virtual-key code of a Qt key (0 when it has none).
int Virtual_Key_Code(int qtKey);

}  // namespace platform
