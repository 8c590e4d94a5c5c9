/*
 * Shows and edits rich text held in a QTextDocument, with one cursor, sel_, for the selection.
 * Fields and objects have no store of their own: they are properties in the character formats, and
 * the lists of them are gathered by a scan of the text and kept until the document changes. An
 * edit changes the document, puts sel_ in its new place, then reports through After_Edit and
 * Notify_Selection, in that order. Layout is in unzoomed pixels; Scale() and the scroll offsets
 * turn these into window pixels, and callers mostly see twips. Pages are counted and printed from
 * a separate clone, built on demand and dropped by Invalidate.
 */
#include "platform/text_control.h"

#include "platform/key_codes.h"

#include "platform/ansi.h"
#include "platform/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

// 1440 twips to the inch at 96 pixels to the inch give 15, so an A4 width of 11906 twips is about
// 793.7 pixels.
constexpr double kTwips = 15.0;          // twips per pixel
constexpr double kDefaultPageWidth = 11906;  // A4, when the text follows the window
// The properties that tie a run to a field. They are cleared together, since a run left with only
// its Field_Id would still be listed as a field.
constexpr int kAllFieldProps[] = {Field_Id, Field_Kind, Field_Group, Field_Data, Field_Link};

// Qt's selectedText() gives paragraph ends and line breaks as Unicode separators. Each is
// exchanged for exactly one character, so an offset in the result is also a position in the
// document; Find depends on this.
QString To_Outside(QString s) {
  for (QChar& ch : s) {
    if (ch == QChar::ParagraphSeparator) ch = QChar('\n');
    else if (ch == QChar::LineSeparator) ch = QChar('\v');
  }
  return s;
}

// The pair "\r\n" has to go first: otherwise "a\r\nb" would become "a\n\nb", with an empty
// paragraph between. The result can be shorter than the argument, so callers take the end of an
// insertion from the cursor and not from the length of the text they passed.
QString To_Inside(QString s) {
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  s.replace(QChar('\v'), QChar::LineSeparator);
  return s;
}

// A text format taken from a character that may be an object.
QTextCharFormat Text_Format_Of(QTextCharFormat f) {
  // Text typed beside a picture starts from the picture's format. Were the object type and id left
  // in, Objects() would list the typed letters as further copies of that object.
  if (f.isImageFormat() || f.hasProperty(Object_Id)) {
    for (int p : {int(QTextFormat::ImageName), int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight),
                  int(Object_Id), int(Object_Name), int(Object_Type), int(Object_Kind), int(Object_Data),
                  int(Picture_Bytes), int(Picture_Format), int(Picture_File)})
      f.clearProperty(p);
    f.setObjectType(QTextFormat::NoObject);
  }
  return f;
}

}  // namespace

int Virtual_Key_Code(int key) { return Vb_Key_Code(key); }

namespace {

// The id of the first entry after the one of `id` (from the start for 0) that
// `matches`; 0 when none does or `id` is not in the list.
template <class List, class Match>
int Next_Id(const List& list, int id, Match matches) {
  // The order is that of the list, which is the order in the text and not that of the numbers.
  // With ids 7, 3, 9 a search from 7 begins at 3, and one from 9 ends with 0.
  size_t i = 0;
  if (id != 0) {
    while (i < list.size() && list[i].id != id) ++i;
    if (i == list.size()) return 0;
    ++i;
  }
  for (; i < list.size(); ++i)
    if (matches(list[i])) return list[i].id;
  return 0;
}
}  // namespace

// The widget is the parent and so owns the document. The document's own margin is zero because
// Apply_Layout sets the margins on the root frame.
QTextDocument* TextControl::New_Document() {
  auto* doc = new QTextDocument(this);
  doc->setUndoRedoEnabled(false);
  doc->setDocumentMargin(0);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(12);
  // The formats name families and sizes, never this, so the whole text follows it.
  if (!fontMerging_) font.setStyleStrategy(QFont::NoFontMerging);
  doc->setDefaultFont(font);
  return doc;
}

void TextControl::Set_Font_Merging(bool on) {
  // A new default font lays the whole text out again, so an unchanged setting stops here.
  if (fontMerging_ == on) return;
  fontMerging_ = on;
  QFont font = doc_->defaultFont();
  font.setStyleStrategy(on ? QFont::PreferDefault : QFont::NoFontMerging);
  doc_->setDefaultFont(font);
}

TextControl::TextControl(QWidget* parent) : QWidget(parent), doc_(New_Document()), sel_(doc_) {
  setFocusPolicy(Qt::StrongFocus);
  // Moves are needed with no button held too, for MouseMove and ObjectMouseOver.
  setMouseTracking(true);
  setAcceptDrops(true);
  // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Attach_Document();
  Apply_Layout();
}

// The connections belong to one document, so this runs again for each new doc_; those of a deleted
// document go with it. contentsChange also comes for changes of format, which matters because
// fields and objects live in the formats.
void TextControl::Attach_Document() {
  connect(doc_, &QTextDocument::contentsChange, this, [this](int, int, int) { Invalidate(); });
  connect(doc_->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
    Clamp_Scroll();
    update();
  });
}

// The print clone has no parent, so it is deleted by hand; doc_ goes as a child of the widget.
TextControl::~TextControl() { delete printDoc_; }

// Batches nest, and only the outermost opens an edit block. Qt holds contentsChange back until
// that block ends, so nothing marks the field and object lists as stale in between and they are
// gathered afresh at each call.
void TextControl::Begin_Edit_Batch() {
  if (batch_++ == 0) {
    batchCursor_ = QTextCursor(doc_);
    batchCursor_.beginEditBlock();
  }
}

void TextControl::End_Edit_Batch() {
  // A surplus call is ignored. After two Begin calls the first End only lowers the count to 1, and
  // the second closes the block.
  if (batch_ == 0 || --batch_ > 0) return;
  batchCursor_.endEditBlock();
  batchCursor_ = QTextCursor();
  Invalidate();
  update();
}

// Drops what is derived from the document: both lists and the print clone. A FieldInfo pointer or
// a print document got earlier must not be used after an edit.
void TextControl::Invalidate() {
  fieldsValid_ = objectsValid_ = false;
  delete printDoc_;
  printDoc_ = nullptr;
}

// --- Loading ---

void TextControl::Load(const QByteArray& bytes, int format) {
  // A new document is read before it has a layout, so that the text is laid
  // out once and not after every piece the reader adds.
  QTextDocument* fresh = New_Document();
  // Formats 5 and 8 are both read as RTF; every other number is taken as plain text in the ANSI
  // code page.
  if (format == 5 || format == 8) {
    Read_Rtf(bytes, *fresh);
  } else {
    QTextCursor(fresh).insertText(To_Inside(Ansi_To_Text(bytes)));
  }
  QTextDocument* old = doc_;
  doc_ = fresh;
  // sel_ moves over before the old document is deleted, since a QTextCursor left on a deleted
  // document becomes null.
  sel_ = QTextCursor(doc_);
  // The reader filled the new document before Attach_Document connected it, so no change notice
  // has cleared the lists and the print clone.
  Invalidate();
  Attach_Document();
  delete old;
  // New ids start above the highest one read, so they cannot meet an id already in the text: with
  // fields 2 and 7 the next is 8, and with none it is 1.
  int maxField = 0, maxObject = 0;
  for (const auto& f : Fields()) maxField = std::max(maxField, f.id);
  for (const auto& o : Objects()) maxObject = std::max(maxObject, o.id);
  nextFieldId_ = maxField + 1;
  nextObjectId_ = maxObject + 1;
  currentField_ = currentObject_ = 0;
  sel_ = QTextCursor(doc_);
  // Notify_Selection drops the waiting format only when the selection differs from the last one
  // reported, which need not be so here.
  hasInputFormat_ = false;
  scrollX_ = scrollY_ = 0;
  // The new document has neither page size nor margins yet.
  Apply_Layout();
  After_Edit();
  Notify_Selection();
}

QByteArray TextControl::Save(int format) const {
  if (format == 5 || format == 8) return Write_Rtf(*doc_);
  return Text_To_Ansi(Text());
}

// Goes through the plain text branch of Load, so the document itself is replaced: ids start again
// from 1, no field or object is current, and the view is back at the top.
void TextControl::Clear() { Load(QByteArray(), 1); }

// --- Text and selection ---

QString TextControl::Text() const {
  QTextCursor c(doc_);
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  return To_Outside(c.selectedText());
}

void TextControl::SetText(const QString& text) {
  QTextCursor c(doc_);
  // At the start of a paragraph Qt's charFormat() reads the character behind the position,
  // elsewhere the one before it. So this is the format of the first character of the old text, and
  // the whole new text is set in it.
  const QTextCharFormat f = Text_Format_Of(QTextCursor(doc_).charFormat());
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  // Fields and objects go with the old text.
  QTextCharFormat plain = f;
  for (int p : kAllFieldProps) plain.clearProperty(p);
  // A mark left here would pass to all the new text, and Learner_Text would give the mark's string
  // in place of its characters.
  plain.clearProperty(Judgement_Mark);
  Replace_Range(c, text, plain);
  sel_ = QTextCursor(doc_);
  After_Edit();
  Notify_Selection();
}

// Qt counts the closing paragraph end that every document has: "abc" has a characterCount of 4 and
// a length of 3, and an empty text gives 0.
long TextControl::TextLength() const { return doc_->characterCount() - 1; }

// The lower end, whichever way the selection was drawn; sel_ itself keeps anchor and caret apart.
long TextControl::SelStart() const { return sel_.selectionStart(); }

long TextControl::SelLength() const { return sel_.selectionEnd() - sel_.selectionStart(); }

void TextControl::SetSelStart(long start) {
  const long len = TextLength();
  start = std::clamp(start, 0L, len);
  // The length is kept as far as the text reaches. In a text of 10 with 6 characters selected, a
  // start of 7 leaves min(6, 3) = 3 selected. It must be read before sel_ moves.
  const long length = std::min(SelLength(), len - start);
  sel_.setPosition(int(start));
  sel_.setPosition(int(start + length), QTextCursor::KeepAnchor);
  Notify_Selection();
}

void TextControl::SetSelLength(long length) {
  const long start = SelStart();
  // Limits the length to the text behind the start: from 7 in a text of 10, a length of 50 becomes
  // 3 and a negative one 0.
  length = std::clamp(length, 0L, TextLength() - start);
  sel_.setPosition(int(start));
  sel_.setPosition(int(start + length), QTextCursor::KeepAnchor);
  Notify_Selection();
}

QString TextControl::SelText() const { return To_Outside(sel_.selectedText()); }

// Replaces the selection, or inserts at the caret, and leaves the caret behind the new text.
// editMode_ is not tested here: it holds back typing, cutting and pasting, not the program's own
// calls.
void TextControl::SetSelText(const QString& text) {
  QTextCursor c = sel_;
  c.setPosition(int(SelStart()));
  c.setPosition(int(SelStart() + SelLength()), QTextCursor::KeepAnchor);
  Replace_Range(c, text, Insert_Format());
  sel_.setPosition(c.position());
  // The waiting format is used up by this insertion, even when the caret ends where it was.
  hasInputFormat_ = false;
  After_Edit();
  Notify_Selection();
}

// Returns the position of the match and selects it, or returns -1 and leaves the selection alone.
// A negative start searches from the beginning. A paragraph end in the searched text must be given
// as "\n", as Text() has it.
long TextControl::Find(const QString& text, long start, int flags) {
  if (text.isEmpty()) return -1;
  const long at = Text().indexOf(text, std::max(0L, start), Qt::CaseSensitive);
  if (at < 0) return -1;
  sel_.setPosition(int(at));
  sel_.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
  Notify_Selection();
  return at;
}

// Leaves the cursor behind the new text; callers read its position to place the caret or to
// measure what was added. It emits nothing itself, so the caller has to finish with After_Edit and
// Notify_Selection.
void TextControl::Replace_Range(QTextCursor& c, const QString& text, const QTextCharFormat& f) {
  const QString inside = To_Inside(text);
  if (inside.isEmpty()) c.removeSelectedText();
  else c.insertText(inside, f);
}

QTextCharFormat TextControl::Insert_Format() const {
  QTextCursor c(doc_);
  const int start = int(SelStart());
  // A replacement takes the format of the first character it replaces.
  c.setPosition(SelLength() > 0 ? start + 1 : start);
  // Qt reads the character before the position, so for a selection of 4 to 6 the position 5 gives
  // the format of character 4. Field properties stay in: a letter typed right behind a field's
  // last character joins that field.
  QTextCharFormat f = Text_Format_Of(c.charFormat());
  f.clearProperty(Judgement_Mark);
  if (hasInputFormat_ && SelLength() == 0) f.merge(inputFormat_);
  return f;
}

// The marked characters stay in the text and keep their positions. The mark holds a string that
// Learner_Count and Learner_Text take in place of each of them.
void TextControl::SetSelMark(bool mark, const QString& standsFor) {
  if (SelLength() == 0) return;
  QTextCursor c(doc_);
  c.setPosition(int(SelStart()));
  c.setPosition(int(SelStart() + SelLength()), QTextCursor::KeepAnchor);
  if (mark) {
    QTextCharFormat f;
    f.setProperty(Judgement_Mark, standsFor);
    c.mergeCharFormat(f);
  } else {
    // A merge cannot take a property away: each run is set again without it.
    for (long at = SelStart(); at < SelStart() + SelLength();) {
      // Goes one character at a time, since neighbours may differ in format. Inside a paragraph
      // the position at + 1 reads the format of the character at `at`, which is then written back
      // whole without the mark.
      QTextCursor run(doc_);
      run.setPosition(int(at + 1));
      QTextCharFormat f = run.charFormat();
      run.setPosition(int(at));
      run.setPosition(int(at + 1), QTextCursor::KeepAnchor);
      f.clearProperty(Judgement_Mark);
      run.setCharFormat(f);
      ++at;
    }
  }
}

// Counts from `from` up to but not including `to`, a marked character counting as the length of
// its string. Five characters, two of them marked with a string of three, give 3 + 2 * 3 = 9.
long TextControl::Learner_Count(long from, long to) const {
  long n = 0;
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      // Cuts the run to the range asked for: a run from 4 to 10 and a range from 6 to 20 share 6
      // to 10, four characters.
      const long a = std::max<long>(from, fr.position()), e = std::min<long>(to, fr.position() + fr.length());
      if (a >= e) continue;
      const QTextCharFormat f = fr.charFormat();
      n += f.hasProperty(Judgement_Mark) ? (e - a) * f.stringProperty(Judgement_Mark).size() : e - a;
    }
    // A paragraph end lies in no fragment, so it is counted by its position, the last one of its
    // block. The end of the last block is left out, as in TextLength.
    if (b.next().isValid() && b.position() + b.length() - 1 >= from && b.position() + b.length() - 1 < to) ++n;
  }
  return n;
}

QString TextControl::Learner_Text() const {
  QString out;
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
    if (b != doc_->begin()) out += QChar('\n');
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      const QTextCharFormat f = fr.charFormat();
      if (!f.hasProperty(Judgement_Mark)) {
        out += To_Outside(fr.text());
        continue;
      }
      // The string comes once for each marked character, not once for the run: three characters
      // marked "x" give "xxx". This keeps the text in step with Learner_Count.
      for (int k = 0; k < fr.length(); ++k) out += f.stringProperty(Judgement_Mark);
    }
  }
  return out;
}

// Called once sel_ is in its new place, so that a handler of Change finds text and selection in
// agreement. PosChange follows from Notify_Selection.
void TextControl::After_Edit() {
  emit Change();
  update();
}

void TextControl::Notify_Selection() {
  const long s = SelStart(), l = SelLength();
  // Compares with what was last reported, so callers may call this after any step and PosChange
  // comes only for a real change of start or length. A waiting format belongs to the old caret
  // place and goes when the caret moves.
  if (s == lastStart_ && l == lastLength_) return;
  lastStart_ = s;
  lastLength_ = l;
  hasInputFormat_ = false;
  update();
  emit PosChange();
}

// --- Format ---

QTextCharFormat TextControl::Read_Format() const {
  // Answers for one character: the first of the selection, the one before the caret when nothing
  // is selected, or the first of the whole text when formatSelection_ is off. A mixed range gives
  // no sign of being mixed.
  QTextCursor c(doc_);
  if (formatSelection_) {
    c.setPosition(int(SelStart()) + (SelLength() > 0 ? 1 : 0));
    QTextCharFormat f = c.charFormat();
    if (hasInputFormat_ && SelLength() == 0) f.merge(inputFormat_);
    return f;
  }
  c.setPosition(TextLength() > 0 ? 1 : 0);
  return c.charFormat();
}

void TextControl::Apply_Format(const QTextCharFormat& f) {
  if (formatSelection_ && SelLength() == 0) {
    // Nothing selected: the format waits for the next text typed or set here.
    inputFormat_.merge(f);
    hasInputFormat_ = true;
    return;
  }
  QTextCursor c(doc_);
  if (formatSelection_) {
    c.setPosition(int(SelStart()));
    c.setPosition(int(SelStart() + SelLength()), QTextCursor::KeepAnchor);
  } else {
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  }
  // A merge changes just the properties that f holds, so setting a colour leaves font and field
  // properties as they are.
  c.mergeCharFormat(f);
  // A text of no characters keeps the format for the text that comes.
  if (!formatSelection_ && TextLength() == 0) QTextCursor(doc_).mergeBlockCharFormat(f);
  update();
}

long TextControl::ForeColor() const {
  const QTextCharFormat f = Read_Format();
  return f.hasProperty(QTextFormat::ForegroundBrush) ? Colour_To_Bgr(f.foreground().color()) : 0;
}

void TextControl::SetForeColor(long bgr) {
  QTextCharFormat f;
  f.setForeground(Colour_From_Bgr(bgr));
  Apply_Format(f);
}

long TextControl::TextBkColor() const {
  const QTextCharFormat f = Read_Format();
  // -1 means no background, which keeps it apart from 0, a black one.
  if (!f.hasProperty(QTextFormat::BackgroundBrush) || f.background().style() == Qt::NoBrush) return -1;
  return Colour_To_Bgr(f.background().color());
}

void TextControl::SetTextBkColor(long bgr) {
  QTextCharFormat f;
  f.setBackground(Colour_From_Bgr(bgr));
  Apply_Format(f);
}

void TextControl::RemoveSelectionBackground() {
  QTextCursor c(doc_);
  c.setPosition(int(SelStart()));
  c.setPosition(int(SelStart() + SelLength()), QTextCursor::KeepAnchor);
  if (!c.hasSelection()) return;
  // mergeCharFormat cannot take a property away: rewrite each run.
  const int end = c.selectionEnd();
  for (int pos = c.selectionStart(); pos < end;) {
    QTextCursor run(doc_);
    run.setPosition(pos + 1);
    QTextCharFormat f = run.charFormat();
    const QTextBlock block = doc_->findBlock(pos);
    int runEnd = end;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (frag.position() <= pos && pos < frag.position() + frag.length()) {
        // A run is cut at the end of the selection: with 3 to 9 selected and a fragment from 0 to
        // 5, characters 3 and 4 are rewritten and the loop goes on at 5.
        runEnd = std::min(end, frag.position() + frag.length());
        f = frag.charFormat();
        break;
      }
    }
    if (runEnd <= pos) runEnd = pos + 1;  // a paragraph end
    f.clearBackground();
    run.setPosition(pos);
    run.setPosition(runEnd, QTextCursor::KeepAnchor);
    run.setCharFormat(f);
    pos = runEnd;
  }
  update();
}

double TextControl::FontSize() const { return Read_Format().font().pointSizeF(); }

void TextControl::SetFontSize(double points) {
  if (points <= 0) return;
  QTextCharFormat f;
  f.setFontPointSize(points);
  Apply_Format(f);
}

QString TextControl::FontName() const {
  const QStringList fam = Read_Format().fontFamilies().toStringList();
  // A run whose format names no family is drawn in the document's default font, so that is the
  // name given.
  return fam.isEmpty() ? doc_->defaultFont().family() : fam.first();
}

void TextControl::SetFontName(const QString& name) {
  if (name.isEmpty()) return;
  QTextCharFormat f;
  f.setFontFamilies({name});
  Apply_Format(f);
}

// Weights from DemiBold up read as bold, though SetFontBold writes only Bold or Normal.
bool TextControl::FontBold() const { return Read_Format().fontWeight() >= QFont::DemiBold; }

void TextControl::SetFontBold(bool on) {
  QTextCharFormat f;
  f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  Apply_Format(f);
}

bool TextControl::FontItalic() const { return Read_Format().fontItalic(); }

void TextControl::SetFontItalic(bool on) {
  QTextCharFormat f;
  f.setFontItalic(on);
  Apply_Format(f);
}

int TextControl::FontUnderline() const {
  const QTextCharFormat f = Read_Format();
  // Tested first, because a style 2 underline is a dashed line to Qt and would otherwise be
  // reported as 1.
  if (f.boolProperty(Underline_Style_2)) return 2;
  return f.underlineStyle() != QTextCharFormat::NoUnderline ? 1 : 0;
}

void TextControl::SetFontUnderline(int style) {
  QTextCharFormat f;
  f.setUnderlineStyle(style == 0 ? QTextCharFormat::NoUnderline
                      : style == 2 ? QTextCharFormat::DashUnderline
                                   : QTextCharFormat::SingleUnderline);
  // Written as false for the other styles too. A merge cannot remove a property, so an older true
  // would stay and FontUnderline would go on answering 2.
  f.setProperty(Underline_Style_2, style == 2);
  Apply_Format(f);
}

// --- Fields ---

const std::vector<TextControl::FieldInfo>& TextControl::Fields() const {
  if (fieldsValid_ && batch_ == 0) return fields_;  // inside a batch the change notices wait
  fields_.clear();
  // Maps an id to its place in fields_. A field falls into several fragments when its format
  // varies: pieces 4 to 7 and 7 to 10 with the same id make one entry, 4 to 10. The first piece
  // gives start and group, later ones only move the end.
  std::map<int, size_t> at;
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const int id = frag.charFormat().intProperty(Field_Id);
      if (id <= 0) continue;
      const long end = frag.position() + frag.length();
      const auto found = at.find(id);
      if (found == at.end()) {
        at.emplace(id, fields_.size());
        fields_.push_back({id, frag.position(), end, frag.charFormat().intProperty(Field_Group)});
      } else {
        fields_[found->second].end = end;
      }
    }
  }
  fieldsValid_ = true;
  return fields_;
}

// The pointer goes into fields_ and lasts until that list is gathered again, so callers copy the
// range before they edit. Inside a batch the next call of Fields() is already enough to spoil it.
const TextControl::FieldInfo* TextControl::Find_Field(int id) const {
  if (id <= 0) return nullptr;
  for (const auto& f : Fields())
    if (f.id == id) return &f;
  return nullptr;
}

// A null cursor stands for an unknown id; callers test isNull().
QTextCursor TextControl::Field_Cursor(int id) const {
  const FieldInfo* f = Find_Field(id);
  if (!f) return {};
  QTextCursor c(doc_);
  c.setPosition(int(f->start));
  c.setPosition(int(f->end), QTextCursor::KeepAnchor);
  return c;
}

// The group must match exactly, so 0 finds the fields of group 0. ObjectNext differs here: its
// type 0 takes objects of every type.
int TextControl::FieldNext(int id, int group) const {
  return Next_Id(Fields(), id, [group](const FieldInfo& f) { return f.group == group; });
}

// The current field may have lost its text to an edit since it was chosen, so the id is checked at
// each call.
int TextControl::FieldCurrent() const { return Find_Field(currentField_) ? currentField_ : 0; }

void TextControl::SetFieldCurrent(int id) { currentField_ = Find_Field(id) ? id : 0; }

int TextControl::FieldAtPosition(long position) const {
  for (const auto& f : Fields())
    if (f.start <= position && position < f.end) return f.id;
  return 0;
}

long TextControl::FieldStart() const {
  const FieldInfo* f = Find_Field(currentField_);
  // Counts from 1, unlike FieldAtPosition. A field at positions 4 to 7 starts at 5, and FieldEnd
  // gives 7 as its last character, so end - start + 1 is the length, 3.
  return f ? f->start + 1 : 0;
}

long TextControl::FieldEnd() const {
  const FieldInfo* f = Find_Field(currentField_);
  return f ? f->end : 0;
}

QString TextControl::FieldText() const {
  const QTextCursor c = Field_Cursor(currentField_);
  return c.isNull() ? QString() : To_Outside(c.selectedText());
}

void TextControl::SetFieldText(const QString& text) {
  QTextCursor c = Field_Cursor(currentField_);
  if (c.isNull()) return;
  QTextCursor first(doc_);
  // The position behind the first character gives that character's format with its field
  // properties, so the new text is still the same field. With an empty text the field goes, having
  // no character left to carry it.
  first.setPosition(c.selectionStart() + 1);
  const QTextCharFormat f = Text_Format_Of(first.charFormat());
  // The selection stays put unless it lay behind the field.
  const long start = c.selectionStart(), end = c.selectionEnd();
  // Kept before the replacement, because Qt moves sel_ by itself when text changes around it.
  const long a = sel_.anchor(), p = sel_.position();
  Replace_Range(c, text, f);
  // Measured on the cursor, since To_Inside may have shortened the text.
  const long added = c.position() - start;
  // For a field from 10 to 15 given 8 characters, a caret at 3 stays, one at 12 stays, and one at
  // 20 goes to 20 + 8 - 5 = 23. Given a single character, the caret at 12 is drawn back to 11.
  auto moved = [&](long x) { return x <= start ? x : x >= end ? x + added - (end - start) : std::min(x, start + added); };
  sel_.setPosition(int(moved(a)));
  sel_.setPosition(int(moved(p)), QTextCursor::KeepAnchor);
  After_Edit();
  Notify_Selection();
}

QVariant TextControl::Field_Property(int id, int property) const {
  const FieldInfo* f = Find_Field(id);
  if (!f) return {};
  QTextCursor c(doc_);
  // The first character answers for the whole field, as Set_Field_Property writes the value to
  // each of its runs. For an unknown id the invalid QVariant turns into an empty string or 0 in
  // the callers.
  c.setPosition(int(f->start) + 1);
  return c.charFormat().property(property);
}

void TextControl::Set_Field_Property(int id, int property, const QVariant& value) {
  const FieldInfo* info = Find_Field(id);
  if (!info) return;
  // Copied out, because the first merge below marks the list behind info as out of date.
  const long start = info->start, end = info->end;
  QTextCharFormat f;
  f.setProperty(property, value);
  // Only the field's own runs: a range may span a paragraph end.
  for (QTextBlock b = doc_->findBlock(int(start)); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (frag.charFormat().intProperty(Field_Id) != id) continue;
      QTextCursor c(doc_);
      c.setPosition(frag.position());
      c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
      c.mergeCharFormat(f);
    }
  }
}

QString TextControl::FieldData(int id) const { return Field_Property(id, Field_Data).toString(); }
void TextControl::SetFieldData(int id, const QString& data) { Set_Field_Property(id, Field_Data, data); }
QString TextControl::FieldLinkText(int id) const { return Field_Property(id, Field_Link).toString(); }
void TextControl::SetFieldLinkText(int id, const QString& link) { Set_Field_Property(id, Field_Link, link); }
int TextControl::FieldKind(int id) const { return Field_Property(id, Field_Kind).toInt(); }
void TextControl::SetFieldKind(int id, int kind) { Set_Field_Property(id, Field_Kind, kind); }
int TextControl::FieldGroup(int id) const { return Field_Property(id, Field_Group).toInt(); }
void TextControl::SetFieldGroup(int id, int group) { Set_Field_Property(id, Field_Group, group); }

int TextControl::FieldInsert(const QString& text) {
  // A field exists only through its characters, so an empty text cannot make one, and 0 is
  // returned without using up an id.
  if (To_Inside(text).isEmpty()) return 0;
  const int id = nextFieldId_++;
  QTextCharFormat f = Insert_Format();
  // Overwrites the id that Insert_Format brings along when the caret stands in a field, so the new
  // text belongs to the new field alone.
  f.setProperty(Field_Id, id);
  f.setProperty(Field_Kind, 0);
  f.setProperty(Field_Group, 0);
  f.setProperty(Field_Data, QString());
  f.setProperty(Field_Link, QString());
  QTextCursor c(doc_);
  c.setPosition(int(SelStart()));
  c.setPosition(int(SelStart() + SelLength()), QTextCursor::KeepAnchor);
  Replace_Range(c, text, f);
  sel_.setPosition(c.position());
  hasInputFormat_ = false;
  currentField_ = id;
  After_Edit();
  Notify_Selection();
  return id;
}

bool TextControl::FieldDelete(bool keepText) {
  const FieldInfo* info = Find_Field(currentField_);
  if (!info) return false;
  const int id = currentField_;
  currentField_ = 0;
  // Removing the text removes the field with it. With keepText only the properties go: no
  // character changes, so neither Change nor PosChange is emitted.
  if (!keepText) {
    QTextCursor c = Field_Cursor(id);
    c.removeSelectedText();
    After_Edit();
    Notify_Selection();
    return true;
  }
  const long start = info->start, end = info->end;
  // The runs are gathered before any is changed, since setting a format can split or join the
  // fragments being walked.
  std::vector<std::pair<int, int>> runs;
  for (QTextBlock b = doc_->findBlock(int(start)); b.isValid() && b.position() < end; b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().intProperty(Field_Id) == id)
        runs.emplace_back(it.fragment().position(), it.fragment().length());
  for (const auto& [pos, len] : runs) {
    QTextCursor c(doc_);
    c.setPosition(pos + 1);
    QTextCharFormat f = c.charFormat();
    for (int p : kAllFieldProps) f.clearProperty(p);
    c.setPosition(pos);
    c.setPosition(pos + len, QTextCursor::KeepAnchor);
    // setCharFormat replaces the whole format, which is what takes the cleared properties away; a
    // merge would leave them.
    c.setCharFormat(f);
  }
  return true;
}

// --- Objects ---

const std::vector<TextControl::ObjectInfo>& TextControl::Objects() const {
  if (objectsValid_ && batch_ == 0) return objects_;
  objects_.clear();
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const QTextCharFormat f = frag.charFormat();
      const int id = f.intProperty(Object_Id);
      // Both are required: a picture without an id is not an object.
      if (!f.isImageFormat() || id <= 0) continue;
      // Equal neighbouring characters share one fragment, so each position gets its own entry,
      // even under the same id.
      for (int i = 0; i < frag.length(); ++i) objects_.push_back({id, long(frag.position() + i), f.intProperty(Object_Type)});
    }
  }
  objectsValid_ = true;
  return objects_;
}

int TextControl::ObjectNext(int type, int id) const {
  return Next_Id(Objects(), id, [type](const ObjectInfo& o) { return type == 0 || o.type == type; });
}

// An id that is not in the text leaves no object current.
void TextControl::SetObjectCurrent(int id) {
  currentObject_ = 0;
  for (const auto& o : Objects())
    if (o.id == id) currentObject_ = id;
}

// An object is a single character, so the cursor selects exactly one. Where an id occurs twice the
// first in the text is taken.
QTextCursor TextControl::Object_Cursor(int id) const {
  for (const auto& o : Objects()) {
    if (o.id != id) continue;
    QTextCursor c(doc_);
    c.setPosition(int(o.position));
    c.setPosition(int(o.position) + 1, QTextCursor::KeepAnchor);
    return c;
  }
  return {};
}

QTextImageFormat TextControl::Object_Format(int id) const {
  const QTextCursor c = Object_Cursor(id);
  if (c.isNull()) return {};
  QTextCursor at(doc_);
  // Behind the object, charFormat() reads the object's own character. An unknown id gives an image
  // format with none of the object's properties, so the getters below return empty strings and 0.
  at.setPosition(c.selectionEnd());
  return at.charFormat().toImageFormat();
}

void TextControl::Set_Object_Format(int id, const QTextImageFormat& f) {
  QTextCursor c = Object_Cursor(id);
  if (c.isNull()) return;
  c.setCharFormat(f);
  update();
}

QString TextControl::ObjectName() const { return Object_Format(currentObject_).stringProperty(Object_Name); }
int TextControl::ObjectType() const { return Object_Format(currentObject_).intProperty(Object_Type); }
int TextControl::ObjectKind() const { return Object_Format(currentObject_).intProperty(Object_Kind); }
QString TextControl::ObjectData() const { return Object_Format(currentObject_).stringProperty(Object_Data); }

void TextControl::SetObjectData(const QString& data) {
  QTextImageFormat f = Object_Format(currentObject_);
  if (!f.isValid()) return;
  f.setProperty(Object_Data, data);
  Set_Object_Format(currentObject_, f);
}

long TextControl::ObjectPosition() const {
  for (const auto& o : Objects())
    if (o.id == currentObject_) return o.position;
  return -1;
}

int TextControl::ObjectInsert(const QString& name, int type, int kind, const QSize& size) {
  const int id = nextObjectId_++;
  QTextImageFormat f;
  // Merging into an image format keeps it an image while font, colours and a field around the
  // caret come along. The object's own properties are set afterwards and win.
  f.merge(Insert_Format());
  f.setName(QStringLiteral("lumora-object:%1").arg(id));
  f.setProperty(Object_Id, id);
  f.setProperty(Object_Name, name);
  f.setProperty(Object_Type, type);
  f.setProperty(Object_Kind, kind);
  f.setProperty(Object_Data, QString());
  f.setWidth(size.width());
  f.setHeight(size.height());
  QTextCursor c(doc_);
  c.setPosition(int(SelStart()));
  c.setPosition(int(SelStart() + SelLength()), QTextCursor::KeepAnchor);
  // Qt draws an image at this character when its format is an image format. It takes one position
  // in the text, replacing the selection if there is one.
  c.insertText(QString(QChar::ObjectReplacementCharacter), f);
  sel_.setPosition(c.position());
  currentObject_ = id;
  After_Edit();
  Notify_Selection();
  return id;
}

bool TextControl::SetObjectPicture(const QByteArray& bytes) {
  QTextImageFormat f = Object_Format(currentObject_);
  if (!f.isValid()) return false;
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  // Found from the bytes themselves. Only JPEG and PNG are decoded; other data is left as a null
  // image and ends in the Error signal below.
  const QByteArray kind = reader.format().toLower();
  const QImage image = (kind == "jpeg" || kind == "jpg" || kind == "png") ? reader.read() : QImage();
  if (image.isNull()) {
    bool handled = false;
    emit Error(57, QStringLiteral("Kuvaa ei voi näyttää."), handled);
    return false;
  }
  // A new name for every picture, so that no cached copy of the old one shows.
  static int serial = 0;
  const QString url = QStringLiteral("lumora-object:%1:%2").arg(currentObject_).arg(++serial);
  doc_->addResource(QTextDocument::ImageResource, QUrl(url), image);
  f.setName(url);
  f.setProperty(Picture_Bytes, bytes);
  f.setProperty(Picture_Format, kind == "png" ? QStringLiteral("png") : QStringLiteral("jpeg"));
  // A size given at ObjectInsert is kept and the picture is drawn into it; the picture's own size
  // is used only when width or height is missing. SetObjectPictureFile always takes the picture's
  // size.
  if (f.width() <= 0 || f.height() <= 0) {
    f.setWidth(image.width());
    f.setHeight(image.height());
  }
  Set_Object_Format(currentObject_, f);
  return true;
}

bool TextControl::SetObjectPictureFile(const QString& path) {
  QTextImageFormat f = Object_Format(currentObject_);
  if (!f.isValid()) return false;
  QImageReader reader(path);
  // The content decides, so a file with the wrong extension can still be read.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  // A failure is told by the result alone; no Error signal comes from here.
  if (image.isNull()) return false;
  // Kept as PNG, so that the text written out holds a picture it can read again.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return false;
  static int serial = 0;
  // This counter is separate from the one in SetObjectPicture and both begin at 1, so the
  // different prefix keeps the two sets of names apart.
  const QString url = QStringLiteral("lumora-object-file:%1:%2").arg(currentObject_).arg(++serial);
  doc_->addResource(QTextDocument::ImageResource, QUrl(url), image);
  f.setName(url);
  f.setProperty(Picture_Bytes, png);
  f.setProperty(Picture_Format, QStringLiteral("png"));
  f.setProperty(Picture_File, path);
  f.setWidth(image.width());
  f.setHeight(image.height());
  Set_Object_Format(currentObject_, f);
  return true;
}

QString TextControl::ObjectPictureFile() const {
  const QTextImageFormat f = Object_Format(currentObject_);
  return f.isValid() ? f.stringProperty(Picture_File) : QString();
}

QSize TextControl::ObjectSize() const {
  const QTextImageFormat f = Object_Format(currentObject_);
  return f.isValid() ? QSize(qRound(f.width()), qRound(f.height())) : QSize();
}

double TextControl::ObjectScaleX() const {
  const QTextImageFormat f = Object_Format(currentObject_);
  const QImage image = doc_->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
  // The width shown against the picture's own: 50 for a picture 200 wide is 25 percent. An object
  // without a picture has nothing to compare with and answers 100.
  return image.isNull() ? 100 : f.width() * 100.0 / image.width();
}

double TextControl::ObjectScaleY() const {
  const QTextImageFormat f = Object_Format(currentObject_);
  const QImage image = doc_->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
  return image.isNull() ? 100 : f.height() * 100.0 / image.height();
}

void TextControl::SetObjectScaleX(double percent) {
  QTextImageFormat f = Object_Format(currentObject_);
  const QImage image = doc_->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
  if (image.isNull() || percent <= 0) return;
  // Reckoned from the picture's own width and not the present one, so setting 50 percent twice
  // still gives 50 and not 25.
  f.setWidth(image.width() * percent / 100.0);
  Set_Object_Format(currentObject_, f);
}

void TextControl::SetObjectScaleY(double percent) {
  QTextImageFormat f = Object_Format(currentObject_);
  const QImage image = doc_->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
  if (image.isNull() || percent <= 0) return;
  f.setHeight(image.height() * percent / 100.0);
  Set_Object_Format(currentObject_, f);
}

QRect TextControl::ObjectRect(int id) const {
  const QTextCursor c = Object_Cursor(id);
  if (c.isNull()) return {};
  QTextBlock block;
  const QTextLine line = Line_At(c.selectionStart(), &block);
  if (!line.isValid()) return {};
  const QTextImageFormat f = Object_Format(id);
  const QRectF blockRect = doc_->documentLayout()->blockBoundingRect(block);
  const double x = blockRect.left() + line.cursorToX(c.selectionStart() - block.position());
  // An image stands on the baseline of its line: with an ascent of 40 and a height of 30 its top
  // lies 10 below the top of the line.
  const double top = blockRect.top() + line.y() + line.ascent() - f.height();
  const double s = Scale();
  return QRectF(x * s - scrollX_, top * s - scrollY_, f.width() * s, f.height() * s).toRect();
}

// --- View ---

void TextControl::SetZoomFactor(int percent) {
  percent = std::clamp(percent, 10, 400);
  if (percent == zoom_) return;
  // The scroll offsets are in zoomed pixels, so they grow with the zoom to keep the same text in
  // view: from 100 to 150 percent, 200 becomes 300.
  const double ratio = double(percent) / zoom_;
  zoom_ = percent;
  scrollX_ *= ratio;
  scrollY_ *= ratio;
  Apply_Layout();  // relays out only when the text follows the window
  Clamp_Scroll();
  update();
}

long TextControl::ScrollPosY() const { return std::lround(scrollY_ * kTwips); }
long TextControl::ScrollPosX() const { return std::lround(scrollX_ * kTwips); }

void TextControl::SetScrollPosY(long twips) {
  const double old = scrollY_;
  scrollY_ = twips / kTwips;
  Clamp_Scroll();
  // Compared after clamping, so a request beyond the end, when already at the end, neither paints
  // nor emits VScroll.
  if (scrollY_ != old) {
    update();
    emit VScroll();
  }
}

void TextControl::SetScrollPosX(long twips) {
  const double old = scrollX_;
  scrollX_ = twips / kTwips;
  Clamp_Scroll();
  if (scrollX_ != old) update();
}

// A text smaller than the window has no range and stays at 0. Asking for the document size makes
// Qt finish the layout first, so the limit fits the present text.
void TextControl::Clamp_Scroll() {
  const QSizeF size = doc_->documentLayout()->documentSize() * Scale();
  scrollY_ = std::clamp(scrollY_, 0.0, std::max(0.0, size.height() - height()));
  scrollX_ = std::clamp(scrollX_, 0.0, std::max(0.0, size.width() - width()));
}

// The selection is hidden only while the control lacks the focus; paintEvent draws it regardless
// when it has it.
void TextControl::SetHideSelection(bool on) {
  hideSelection_ = on;
  update();
}

void TextControl::SetLockWindowUpdate(bool on) {
  setUpdatesEnabled(!on);
  if (!on) update();
}

QTextLine TextControl::Line_At(long position, QTextBlock* blockOut) const {
  doc_->documentLayout()->documentSize();  // the layout is lazy
  const QTextBlock block = doc_->findBlock(int(position));
  if (blockOut) *blockOut = block;
  if (!block.isValid() || !block.layout()) return {};
  return block.layout()->lineForTextPosition(int(position - block.position()));
}

std::array<long, 3> TextControl::CurrentInputPosition() const {
  Sync_Width();
  const long pos = sel_.position();
  QTextBlock block;
  const QTextLine line = Line_At(pos, &block);
  if (!line.isValid()) return {1, 1, 1};
  const long lineNo = block.firstLineNumber() + line.lineNumber() + 1;
  long page = 1;
  if (viewMode_ == 2 && doc_->pageSize().height() > 0) {
    const double top = doc_->documentLayout()->blockBoundingRect(block).top() + line.y();
    // With pages 1122.5 high, a line whose top is at 1150 gives long(1.02) + 1 = page 2. Outside
    // the paged view the page is 1.
    page = long(top / doc_->pageSize().height()) + 1;
  }
  return {page, lineNo, pos - block.position() - line.textStart() + 1};
}

void TextControl::SetViewMode(int mode) {
  // Mode 2 is the paged view; every other value is kept as 0.
  viewMode_ = mode == 2 ? 2 : 0;
  Apply_Layout();
}

void TextControl::Refresh() {
  // Paints before it returns, unlike update(), which waits for the event loop.
  repaint();
}

void TextControl::SetFocus() { setFocus(Qt::OtherFocusReason); }

void TextControl::Reformat() {
  Apply_Layout();
  doc_->documentLayout()->documentSize();
  Clamp_Scroll();
  update();
}

void TextControl::Set_Margin(int i, double twips) {
  // The indexes are 0 left, 1 top, 2 right and 3 bottom; a negative margin becomes 0.
  margins_[size_t(i)] = std::max(0.0, twips);
  // Needed even when the screen layout stays the same: top and bottom margins do not show outside
  // the paged view, yet the print clone holds the old ones.
  Invalidate();
  Apply_Layout();
}

void TextControl::SetPageWidth(double twips) {
  pageWidth_ = std::max(0.0, twips);
  Invalidate();
  Apply_Layout();
}

void TextControl::SetPageHeight(double twips) {
  pageHeight_ = std::max(0.0, twips);
  Invalidate();
  Apply_Layout();
}

// Fits doc_ to the view. The width is the set page width, else A4 in the paged view, else that of
// the window: 800 pixels at a Scale() of 2 lay the text out 400 wide.
void TextControl::Apply_Layout() {
  QSizeF page;
  const double pageW = pageWidth_ > 0 ? pageWidth_ : (viewMode_ == 2 ? kDefaultPageWidth : 0);
  page.setWidth(pageW > 0 ? pageW / kTwips : std::max(1.0, width() / Scale()));
  // A height of -1 tells Qt there are no page breaks, so the text is one endless page.
  page.setHeight(viewMode_ == 2 && pageHeight_ > 0 ? pageHeight_ / kTwips : -1);
  // Setting a page size lays out the whole text, so it is done only for a new value; the margins
  // below are compared for the same reason.
  if (doc_->pageSize() != page) doc_->setPageSize(page);
  QTextFrameFormat ff = doc_->rootFrame()->frameFormat();
  const bool paged = viewMode_ == 2;
  const double l = margins_[0] / kTwips, r = margins_[2] / kTwips;
  const double t = paged ? margins_[1] / kTwips : 0, b = paged ? margins_[3] / kTwips : 0;
  if (ff.leftMargin() != l || ff.rightMargin() != r || ff.topMargin() != t || ff.bottomMargin() != b) {
    ff.setLeftMargin(l);
    ff.setRightMargin(r);
    ff.setTopMargin(t);
    ff.setBottomMargin(b);
    doc_->rootFrame()->setFrameFormat(ff);
  }
}

// --- Geometry ---

void TextControl::Sync_Width() const {
  // A hidden control gets no resize event: its text follows its width all the same.
  if (pageWidth_ > 0 || viewMode_ == 2) return;
  const double w = std::max(1.0, width() / Scale());
  if (doc_->pageSize().width() != w) const_cast<TextControl*>(this)->Apply_Layout();
}

long TextControl::TextHeight() const {
  Sync_Width();
  // In twips at the present zoom: a document 100 high at a Scale() of 2 gives 100 * 2 * 15 = 3000.
  return std::lround(doc_->documentLayout()->documentSize().height() * Scale() * kTwips);
}

long TextControl::ScrollRangeY() const {
  Sync_Width();
  // How far the text reaches below the window: 900 pixels of text in a window 600 high leave 300,
  // or 4500 twips. A text that fits gives 0.
  const double beyond = doc_->documentLayout()->documentSize().height() * Scale() - height();
  return std::lround(std::max(0.0, beyond) * kTwips);
}

QPoint TextControl::CaretPosition() const { return Position_Rect(sel_.position()).topLeft(); }

// The place of the caret in window pixels, one pixel wide and at least one high. A position
// without a line gives an empty rectangle, which CaretPosition turns into the point 0, 0.
QRect TextControl::Position_Rect(long pos) const {
  Sync_Width();
  QTextBlock block;
  const QTextLine line = Line_At(pos, &block);
  if (!line.isValid()) return {};
  const QRectF br = doc_->documentLayout()->blockBoundingRect(block);
  const double x = br.left() + line.cursorToX(int(pos - block.position()));
  const double y = br.top() + line.y();
  const QPoint top = QPointF(x * Scale() - scrollX_, y * Scale() - scrollY_).toPoint();
  return QRect(top, QSize(1, std::max(1, int(std::lround(line.height() * Scale())))));
}

QPair<int, int> TextControl::LineGeometry(long lineNo) const {
  Sync_Width();
  doc_->documentLayout()->documentSize();
  const QTextBlock block = doc_->findBlockByLineNumber(int(lineNo - 1));
  if (!block.isValid() || !block.layout()) return {0, 0};
  const QTextLine line = block.layout()->lineAt(int(lineNo - 1) - block.firstLineNumber());
  if (!line.isValid()) return {0, 0};
  const double top = doc_->documentLayout()->blockBoundingRect(block).top() + line.y();
  return {int(std::lround(top * Scale() - scrollY_)), int(std::lround(line.height() * Scale()))};
}

QPointF TextControl::To_Document(QPointF p) const {
  // Undoes what paintEvent does: first the scroll, which is in window pixels, then the zoom. The
  // pixel 50 with a scroll of 150 at a Scale() of 2 is 100 in the document.
  return QPointF((p.x() + scrollX_) / Scale(), (p.y() + scrollY_) / Scale());
}

long TextControl::CharacterAt(long xTwips, long yTwips) const {
  Sync_Width();
  const QPointF p = To_Document(QPointF(xTwips / kTwips, yTwips / kTwips));
  // An exact hit gives -1 where no character lies under the point, so a click beside an object
  // does not count as one on it. Position_At takes the nearest position instead.
  return doc_->documentLayout()->hitTest(p, Qt::ExactHit);
}

void TextControl::MoveToLineStart() { Move_Caret(QTextCursor::StartOfLine, false); }

void TextControl::Move_Caret(QTextCursor::MoveOperation op, bool select) {
  // Moves by line need finished line breaks, and the layout is made only on request.
  doc_->documentLayout()->documentSize();
  QTextCursor c(doc_);
  // The selection keeps the end it was begun at; Shift and the arrows move the other.
  c.setPosition(sel_.anchor());
  c.setPosition(sel_.position(), QTextCursor::KeepAnchor);
  c.movePosition(op, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  sel_.setPosition(c.anchor());
  sel_.setPosition(c.position(), QTextCursor::KeepAnchor);
  Notify_Selection();
}

// --- Pages and printing ---

QTextDocument* TextControl::Print_Layout() const {
  if (printDoc_) return printDoc_;
  // A clone lets the paper have its own page size and margins without disturbing the layout on
  // screen. It is kept for further pages until Invalidate deletes it, so callers must not store
  // the pointer.
  printDoc_ = doc_->clone();
  const double w = (pageWidth_ > 0 ? pageWidth_ : kDefaultPageWidth) / kTwips;
  printDoc_->setPageSize(QSizeF(w, std::max(1.0, pageHeight_ / kTwips)));
  QTextFrameFormat ff = printDoc_->rootFrame()->frameFormat();
  ff.setLeftMargin(margins_[0] / kTwips);
  ff.setTopMargin(margins_[1] / kTwips);
  ff.setRightMargin(margins_[2] / kTwips);
  ff.setBottomMargin(margins_[3] / kTwips);
  printDoc_->rootFrame()->setFrameFormat(ff);
  return printDoc_;
}

int TextControl::PageCount() const { return Print_Layout()->pageCount(); }

bool TextControl::Draw_Page(QPainter& painter, int page) const {
  QTextDocument* doc = Print_Layout();
  if (page < 1 || page > doc->pageCount()) return false;
  const QSizeF size = doc->pageSize();
  painter.save();
  // Qt stacks the pages in one tall column: at 1122.5 high, page 3 begins at 2245. The painter is
  // shifted up by that much and clipped, so the neighbouring pages stay out.
  const QRectF rect(0, (page - 1) * size.height(), size.width(), size.height());
  painter.translate(0, -rect.top());
  painter.setClipRect(rect);
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = rect;
  // Text without a colour of its own prints black whatever the palette of the desktop.
  ctx.palette.setColor(QPalette::Text, Qt::black);
  doc->documentLayout()->draw(&painter, ctx);
  painter.restore();
  return true;
}

bool TextControl::PrintPage(int page) {
  if (!printDevice_ || !printDevice_->isActive()) return false;
  QPainter& p = *printDevice_;
  // The layout counts 96 pixels to the inch, so a device of 600 dots to the inch is drawn at 6.25
  // times the size.
  const double s = p.device()->logicalDpiX() / 96.0;
  p.save();
  p.scale(s, s);
  const bool ok = Draw_Page(p, page);
  p.restore();
  return ok;
}

bool TextControl::PrintPages(QPrinter& printer, const QString& documentName, int first, int last, int copies) {
  const int count = PageCount();
  // The range is cut to the pages there are, so a large `last` prints to the end. An empty range
  // or fewer than one copy returns false before the printer is touched.
  first = std::max(1, first);
  last = std::min(count, last);
  if (first > last || copies < 1) return false;
  printer.setDocName(documentName);
  // The whole sheet is used and the printer's margins are zero, because the clone already has the
  // margins of the text in its pages; otherwise they would be added twice.
  printer.setFullPage(true);
  const double w = (pageWidth_ > 0 ? pageWidth_ : kDefaultPageWidth) / 1440.0;
  printer.setPageSize(QPageSize(QSizeF(w, pageHeight_ / 1440.0), QPageSize::Inch));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The earlier device is put back afterwards, so a caller that had set its own printDevice_ finds
  // it again.
  QPainter* old = printDevice_;
  printDevice_ = &painter;
  bool firstPage = true;
  for (int c = 0; c < copies; ++c) {
    for (int p = first; p <= last; ++p) {
      // A new page is asked for between pages only, as the painter begins on the first. Copies
      // come as whole sets: pages 1 and 2 in two copies print 1, 2, 1, 2.
      if (!firstPage) printer.newPage();
      firstPage = false;
      PrintPage(p);
    }
  }
  printDevice_ = old;
  return painter.end();
}

// --- Drawing and input ---

void TextControl::SetBackColor(long bgr) {
  backColor_ = bgr & 0xFFFFFF;
  update();
}

void TextControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Colour_From_Bgr(backColor_));
  const double s = Scale();
  // The shift comes before the scale because the scroll offsets are in window pixels; the other
  // way round they would be zoomed a second time.
  p.translate(-scrollX_, -scrollY_);
  p.scale(s, s);
  QAbstractTextDocumentLayout::PaintContext ctx;
  // The clip is in the document's own units, so the visible part is scaled back.
  ctx.clip = QRectF(scrollX_ / s, scrollY_ / s, width() / s, height() / s);
  ctx.palette = palette();
  ctx.palette.setColor(QPalette::Text, Qt::black);
  if (sel_.hasSelection() && (!hideSelection_ || hasFocus())) {
    QAbstractTextDocumentLayout::Selection sel;
    sel.cursor = sel_;
    sel.format.setBackground(palette().highlight());
    sel.format.setForeground(palette().highlightedText());
    ctx.selections.append(sel);
  }
  // Edit mode 2 shows no caret, even with the focus.
  if (hasFocus() && editMode_ != 2) ctx.cursorPosition = sel_.position();
  doc_->documentLayout()->draw(&p, ctx);
  if (viewMode_ == 2 && doc_->pageSize().height() > 0) {
    p.setPen(Qt::gray);
    const double h = doc_->pageSize().height();
    for (int i = 1; i < doc_->pageCount(); ++i) p.drawLine(QPointF(0, i * h), QPointF(doc_->pageSize().width(), i * h));
  }
}

void TextControl::resizeEvent(QResizeEvent*) {
  // A set page width does not depend on the window, so the layout stays and only the scroll limits
  // change.
  if (pageWidth_ <= 0) Apply_Layout();
  Clamp_Scroll();
}

int TextControl::Shift_State(Qt::KeyboardModifiers m) const {
  // The bits add up: 1 for Shift, 2 for Ctrl, 4 for Alt, so Ctrl+Shift is 3.
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

void TextControl::keyPressEvent(QKeyEvent* e) {
  int code = Virtual_Key_Code(e->key());
  const int shift = Shift_State(e->modifiers());
  // A handler of KeyDown may close the screen and delete this control; nothing of it may be
  // touched after that.
  const QPointer<TextControl> alive(this);
  if (code != 0) emit KeyDown(code, shift);
  if (!alive) return;
  const bool select = shift & 1;
  // A key taken as a clipboard command is done with. Without this, Shift+Delete would cut the
  // selection and then go on to delete the next character as well.
  if (Clipboard_Key(code, shift)) code = 0;
  switch (code) {
    case 37: Move_Caret(QTextCursor::Left, select); break;
    case 39: Move_Caret(QTextCursor::Right, select); break;
    case 38: Move_Caret(QTextCursor::Up, select); break;
    case 40: Move_Caret(QTextCursor::Down, select); break;
    case 36: Move_Caret(QTextCursor::StartOfLine, select); break;
    case 35: Move_Caret(QTextCursor::EndOfLine, select); break;
    // Delete has no character code, so -1 stands for it, and no KeyPress is emitted.
    case 46: Type_Char(-1); break;
    default: break;
  }
  // The character of the key, as its code in the code page.
  int ascii = 0;
  if (e->key() == Qt::Key_Backspace) ascii = 8;
  else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) ascii = 13;
  else if (e->key() == Qt::Key_Escape) ascii = 27;
  else if (e->key() == Qt::Key_Tab) ascii = 9;
  else ascii = Vb_Key_Ascii(e);  // Ctrl+letter is its control code on every platform
  if (ascii != 0) {
    emit KeyPress(ascii);
    // Tested again because a handler of KeyPress may have set the code to 0 to keep the character
    // out.
    if (ascii != 0) Type_Char(ascii);
  }
  e->accept();
}

void TextControl::Type_Char(int ascii) {
  if (ascii == 27) return;
  // In a locked text every key that reaches this point, Backspace and Delete included, is reported
  // through Lock and changes nothing. Escape has already left and is not reported.
  if (editMode_ != 0) {
    emit Lock(ascii);
    return;
  }
  if (ascii == 8 || ascii == -1) {
    // With nothing selected the neighbour is selected first, then removed like any selection: from
    // a caret at 5, Backspace takes 4 to 5 and Delete 5 to 6. At the start or the end of the text
    // there is no neighbour and nothing happens.
    if (SelLength() == 0) {
      if (ascii == 8 && SelStart() == 0) return;
      if (ascii == -1 && SelStart() >= TextLength()) return;
      const long at = ascii == 8 ? SelStart() - 1 : SelStart();
      sel_.setPosition(int(at));
      sel_.setPosition(int(at + 1), QTextCursor::KeepAnchor);
    }
    SetSelText(QString());
    return;
  }
  if (ascii > 0 && ascii < 32 && ascii != 13 && ascii != 9) return;  // control codes are commands, not text
  const long start = SelStart(), end = start + SelLength();
  // The characters about to be replaced do not count: in a full text of 10 with 3 selected, 7
  // remain and the letter is let in. Marked characters count by their string, and a limit of 0
  // means none.
  if (maxLength_ > 0 && Learner_Count(0, TextLength()) - Learner_Count(start, end) >= maxLength_) return;
  QTextCharFormat f = Insert_Format();
  if (typedColor_ >= 0) f.setForeground(Colour_From_Bgr(typedColor_));
  QTextCursor c(doc_);
  c.setPosition(int(start));
  c.setPosition(int(end), QTextCursor::KeepAnchor);
  Replace_Range(c, ascii == 13 ? QStringLiteral("\n") : QString(Ansi_Char(ascii)), f);
  sel_.setPosition(c.position());
  hasInputFormat_ = false;
  After_Edit();
  Notify_Selection();
}

// Knows both sets of keys: Ctrl+C and Ctrl+Insert, Ctrl+X and Shift+Delete, Ctrl+V and
// Shift+Insert. The shift state must match exactly, so Ctrl+Shift+C is not a copy. True means the
// key was a command, even if there was nothing to do.
bool TextControl::Clipboard_Key(int code, int shift) {
  const bool copy = (code == 67 || code == 45) && shift == 2;
  const bool cut = (code == 88 && shift == 2) || (code == 46 && shift == 1);
  const bool paste = (code == 86 && shift == 2) || (code == 45 && shift == 1);
  if (!copy && !cut && !paste) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if ((copy || cut) && SelLength() > 0 && clipboard) clipboard->setText(SelText());
  // A locked text can still be copied, and a cut there has by now copied without removing. Cut and
  // paste end here with no Lock signal.
  if (editMode_ != 0) return true;
  if (cut && SelLength() > 0) SetSelText(QString());
  if (paste && clipboard) {
    // A pasted text is typed letter by letter, so the screen's key filter and
    // the length limit see every character; line ends and tabs become blanks.
    const QString text = clipboard->text();
    const QPointer<TextControl> alive(this);
    for (QChar ch : text) {
      if (ch.unicode() < 32 || ch.unicode() == 0x7F) ch = u' ';
      // Characters outside the code page have no key code to report, so they are passed over.
      if (!Is_Ansi_Representable(ch)) continue;
      int ascii = Ansi_Code(ch);
      emit KeyPress(ascii);
      if (!alive) return true;
      // A handler may turn a letter into another or into 0; a code of 13 is refused, so a paste
      // cannot start a new paragraph.
      if (ascii != 0 && ascii != 13) Type_Char(ascii);
    }
  }
  return true;
}

void TextControl::keyReleaseEvent(QKeyEvent* e) {
  int code = Virtual_Key_Code(e->key());
  if (code != 0) emit KeyUp(code, Shift_State(e->modifiers()));
  e->accept();
}

namespace {
int Button_Code(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
}  // namespace

long TextControl::Position_At(QPointF p) const {
  Sync_Width();
  const int at = doc_->documentLayout()->hitTest(To_Document(p), Qt::FuzzyHit);
  // The hit test can answer with a position outside the text, such as -1, which no cursor may be
  // given.
  return std::clamp(long(at), 0L, TextLength());
}

void TextControl::Select_Between(long a, long b) {
  // The first argument becomes the anchor and the second the caret, so b may be the smaller when a
  // drag runs backwards.
  sel_.setPosition(int(a));
  sel_.setPosition(int(b), QTextCursor::KeepAnchor);
  Notify_Selection();
}

void TextControl::mousePressEvent(QMouseEvent* e) {
  pressed_ = true;
  const QPointF p = e->position();
  const QPointer<TextControl> alive(this);
  emit MouseDown(Button_Code(e->button()), Shift_State(e->modifiers()), std::lround(p.x() * kTwips),
                 std::lround(p.y() * kTwips));
  if (!alive) return;
  dragAnchor_ = -1;
  // With mouseSelects_ at 1 the click leaves the selection alone, and a drag selects from its old
  // start. At 2 the click sets the caret, or with Shift extends from the anchor. At 0 the mouse
  // selects nothing.
  if (e->button() == Qt::LeftButton && mouseSelects_ == 1) dragAnchor_ = SelStart();
  if (e->button() == Qt::LeftButton && mouseSelects_ == 2 && isVisible()) {
    const long at = Position_At(p);
    if (e->modifiers() & Qt::ShiftModifier) {
      dragAnchor_ = sel_.anchor();
      Select_Between(dragAnchor_, at);
    } else {
      dragAnchor_ = at;
      Select_Between(at, at);
    }
  }
  const long at = CharacterAt(std::lround(p.x() * kTwips), std::lround(p.y() * kTwips));
  for (const auto& o : Objects())
    if (o.position == at) emit ObjectClicked(o.id);
}

void TextControl::mouseMoveEvent(QMouseEvent* e) {
  const QPointF p = e->position();
  const long x = std::lround(p.x() * kTwips), y = std::lround(p.y() * kTwips);
  // The text may have become shorter since the button went down, so the stored anchor is limited
  // to its present length.
  if (dragAnchor_ >= 0 && (e->buttons() & Qt::LeftButton) && mouseSelects_ != 0)
    Select_Between(std::min(dragAnchor_, TextLength()), Position_At(p));
  emit MouseMove(Button_Code(e->buttons()), Shift_State(e->modifiers()), x, y);
  int over = 0;
  // The hit test is spared when there are no objects. Over an object, ObjectMouseOver comes with
  // each move and not just on entering.
  if (!Objects().empty()) {
    const long at = CharacterAt(x, y);
    for (const auto& o : Objects())
      if (o.position == at) over = o.id;
  }
  if (over != 0) emit ObjectMouseOver(over);
  hoverObject_ = over;
}

void TextControl::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF p = e->position();
  emit MouseUp(Button_Code(e->button()), Shift_State(e->modifiers()), std::lround(p.x() * kTwips),
               std::lround(p.y() * kTwips));
  dragAnchor_ = -1;
  // A click needs the press and the release inside this control, and comes after MouseUp. The
  // release that ends a double click gives none, since mouseDoubleClickEvent does not set
  // pressed_.
  if (pressed_ && rect().contains(p.toPoint())) emit Click();
  pressed_ = false;
}

void TextControl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && mouseSelects_ == 2) {
    QTextCursor c(doc_);
    c.setPosition(int(Position_At(e->position())));
    c.select(QTextCursor::WordUnderCursor);
    if (c.hasSelection()) Select_Between(c.selectionStart(), c.selectionEnd());
  }
  emit DblClick();
}

void TextControl::wheelEvent(QWheelEvent* e) {
  // One notch of a common wheel is 120 units and moves 40 pixels, or 600 twips. Turning away from
  // the user is positive and scrolls up.
  SetScrollPosY(ScrollPosY() - std::lround(e->angleDelta().y() / 120.0 * 40 * kTwips));
  e->accept();
}

void TextControl::dragEnterEvent(QDragEnterEvent* e) {
  e->acceptProposedAction();
  const QPointF p = e->position();
  // The last argument tells the stage of the drag: 0 on entering, 2 on moving, 1 on leaving.
  emit DragOver(e->source(), std::lround(p.x() * kTwips), std::lround(p.y() * kTwips), 0);
}

void TextControl::dragMoveEvent(QDragMoveEvent* e) {
  e->acceptProposedAction();
  const QPointF p = e->position();
  emit DragOver(e->source(), std::lround(p.x() * kTwips), std::lround(p.y() * kTwips), 2);
}

void TextControl::dragLeaveEvent(QDragLeaveEvent*) { emit DragOver(nullptr, 0, 0, 1); }

void TextControl::dropEvent(QDropEvent* e) {
  e->acceptProposedAction();
  const QPointF p = e->position();
  // The drop is only reported; the text changes only if a handler changes it.
  emit DragDrop(e->source(), std::lround(p.x() * kTwips), std::lround(p.y() * kTwips));
}

bool TextControl::focusNextPrevChild(bool) { return false; }  // Tab is a key of the text

}  // namespace platform
