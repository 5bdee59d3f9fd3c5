/*
 * Builds the standard controls on Qt widgets: each constructor creates its widget and hands it to
 * AttachWidget, and the controls with handlers connect Qt signals or event filters to them through
 * SafeCall. Text entering a one-line box, an editable drop-down box or a memo is cleaned to single
 * lines by OneLine, MemoText and CleanLines, and the TypingLimit validator holds typing to
 * MaxLength. TEdit and an editable TComboBox keep a text set while hidden in pending_; BeforeShow,
 * LineEdit() and Combo() apply it, while Text() reads it without applying it. The item and line
 * lists are thin TStrings views that read and change the Qt widget directly.
 */
#include "platform/StdCtrls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>

#include "platform/Codec.h"

namespace platform {

// Used only to give a panel its widget.
QWidget* NewAlignWidget(TWinControl* owner);  // Controls.cpp

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
// toStdString gives UTF-8, so S and Q turn text back and forth without loss.
std::string S(const QString& s) { return s.toStdString(); }

// A one-line box holds one line: what is pasted or typed is cleaned as it enters.
QString OneLine(const QString& text) {
  // Fast path: text with no control character, DEL or Unicode line or paragraph separator is
  // returned unchanged, and only otherwise does it take the round trip through UTF-8 and
  // OneLineText.
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      return Q(OneLineText(S(text)));
  return text;
}

// A memo's text with every line cleaned; its line breaks stay.
std::string MemoText(const std::string& text) {
  // Every CR, LF or CRLF counts as one break and becomes a single LF, so "a\r\nb\rc" turns into
  // "a\nb\nc"; a trailing break leaves an empty last line.
  std::string out, line;
  const auto end = [&] {
    out += OneLineText(line);
    line.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // Skipping the LF after a CR keeps a CRLF pair from making two breaks.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      end();
      out += '\n';
    } else {
      line += text[i];
    }
  }
  // Flushes the line after the last break, which may be empty.
  end();
  return out;
}

// Cleans the input and holds typing to a limit: input that would make the text longer than the
// limit is refused, unless it shortens a longer text the program set.
class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* edit, const int* maxLength) : QValidator(edit), maxLength_(maxLength) {
    // last_ follows every change, whether typed or set by the program, so validate can tell
    // whether input grows the text.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
  }
  State validate(QString& input, int& pos) const override {
    const QString clean = OneLine(input);
    if (clean != input) {
      // When cleaning drops characters the cursor moves back by as many, kept within the new text:
      // a 5-character input with the cursor at 5 cleaned to 4 characters puts the cursor at 4.
      pos = std::clamp(pos - static_cast<int>(input.size() - clean.size()), 0, static_cast<int>(clean.size()));
      input = clean;
    }
    const int limit = *maxLength_;
    // A limit of 0 or less means no limit. With a limit of 10 and a text of 15 set by the program,
    // deleting one character (14) passes because it is shorter than 15, while typing one more (16)
    // is refused.
    if (limit > 0 && input.size() > limit && input.size() > last_.size()) return Invalid;
    return Acceptable;
  }

 private:
  const int* maxLength_;
  QString last_;
};

// The validator is parented to the edit, so it lives as long as the edit does; maxLength_ is read
// on each validation, so a later SetMaxLength applies at once.
void LimitTyping(QLineEdit* edit, const int* maxLength) { edit->setValidator(new TypingLimit(edit, maxLength)); }

// The Windows virtual-key code of a key; 0 for keys the program has no use for.
uint16_t VirtualKey(int key) {
  // Qt's codes for A to Z and 0 to 9 are their ASCII codes, which are also the Windows virtual-key
  // codes, so they pass through unchanged.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<uint16_t>(key);
  switch (key) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    default:
      return 0;
  }
}

// Longer texts are set at once: the widget would cut them, and Text() must give what it holds.
constexpr size_t kLongestKeptText = 32767;

// Runs `onShow` as the widget is shown, before it paints.
class BeforeShow : public QObject {
 public:
  BeforeShow(QObject* parent, std::function<void()> onShow) : QObject(parent), onShow_(std::move(onShow)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) onShow_();
    // Returns false so the show goes on as usual.
    return false;
  }

 private:
  std::function<void()> onShow_;
};

// Hands a box's key presses to its OnKeyDown before the box sees them.
class KeyDownFilter : public QObject {
 public:
  KeyDownFilter(QObject* parent, TControl* control, const TKeyEvent* handler)
      : QObject(parent), control_(control), handler_(handler) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Without a handler, or for an unmapped key, the box gets the press untouched.
    if (e->type() != QEvent::KeyPress || !*handler_) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    uint16_t key = VirtualKey(k->key());
    if (key == 0) return false;
    TShiftState shift = 0;
    if (k->modifiers() & Qt::ShiftModifier) shift |= ssShift;
    if (k->modifiers() & Qt::AltModifier) shift |= ssAlt;
    if (k->modifiers() & Qt::ControlModifier) shift |= ssCtrl;
    SafeCall([&] { (*handler_)(control_, key, shift); });
    // When the handler leaves key at 0 the press is eaten and the box never sees it; otherwise the
    // box handles it as usual.
    return key == 0;
  }

 private:
  TControl* control_;
  const TKeyEvent* handler_;
};
}  // namespace

// ---- TEdit

TEdit::TEdit(TComponent* owner, TWinControl* parent, std::string name) : TControl(owner, parent, std::move(name)) {
  auto* edit = new QLineEdit;
  AttachWidget(edit);
  LimitTyping(edit, &maxLength_);
  edit->installEventFilter(new KeyDownFilter(edit, this, &OnKeyDown));
  // The pending text reaches the widget here, before the first paint.
  edit->installEventFilter(new BeforeShow(edit, [this] { ApplyPending(); }));
  // textChanged fires for texts set by the program as well as typed ones; that is why SetText does
  // not defer a text when OnChange is set.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString&) {
    if (OnChange) SafeCall([this] { OnChange(this); });
  });
}

QLineEdit* TEdit::LineEdit() const {
  // Anyone taking the widget gets it with the pending text already in it.
  ApplyPending();
  return static_cast<QLineEdit*>(Widget());
}

// Reads the pending text without applying it, so asking a hidden box for its text does not lay it
// out.
std::string TEdit::Text() const { return pending_ ? *pending_ : S(static_cast<QLineEdit*>(Widget())->text()); }

void TEdit::SetText(const std::string& text) {
  std::string clean = OneLineText(text);
  // Deferred only while hidden, without OnChange and for texts the widget would not cut; in every
  // other case the text goes in at once and drops any older pending one.
  if (!Widget()->isVisible() && !OnChange && clean.size() <= kLongestKeptText) {
    pending_ = std::move(clean);
    return;
  }
  pending_.reset();
  ShowText(Q(clean));
}

void TEdit::ShowText(const QString& text) const {
  // Uses Widget() and not LineEdit(), which would apply the pending text again from inside
  // ApplyPending.
  auto* edit = static_cast<QLineEdit*>(Widget());
  edit->setText(text);
  // A text set by the program counts as not edited by the user.
  edit->setModified(false);
}

void TEdit::ApplyPending() const {
  if (!pending_) return;
  const QString text = Q(*pending_);
  // Reset before ShowText, so the text is applied only once.
  pending_.reset();
  ShowText(text);
}

void TEdit::SetReadOnly(bool readOnly) { LineEdit()->setReadOnly(readOnly); }
bool TEdit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }

// ---- TComboBox

class TComboBox::ItemList : public TStrings {
 public:
  explicit ItemList(TComboBox* box) : box_(box) {}
  void Clear() override {
    // Emptying the list keeps the text shown in an editable box.
    QComboBox* c = box_->Combo();
    // Blocking signals keeps the list change from emitting the box's change signals.
    const QSignalBlocker block(c);
    const QString text = c->isEditable() ? c->currentText() : QString();
    c->clear();
    if (c->isEditable()) c->setEditText(text);
  }
  void Add(const std::string& item) override {
    QComboBox* c = box_->Combo();
    const QSignalBlocker block(c);
    const QString text = c->isEditable() ? c->currentText() : QString();
    // Qt makes item 0 current when an item is added to an empty box; the old index is put back, so
    // a box with nothing chosen stays so. An editable box also gets its typed text back.
    const int index = c->currentIndex();
    c->addItem(Q(OneLineText(item)));
    if (c->isEditable()) {
      if (index < 0) c->setCurrentIndex(-1);
      c->setEditText(text);
    } else {
      c->setCurrentIndex(index);
    }
  }
  int Count() const override { return box_->Combo()->count(); }
  std::string Strings(int index) const override { return S(box_->Combo()->itemText(index)); }

 private:
  TComboBox* box_;
};

namespace {
// A wheel turn changes the choice only of the box being edited; over any other box it scrolls the
// window, so that scrolling through a page of grades never changes one. Enter in an editable box
// whose list is closed goes on to the window, as it does from a drop-down list (a default button).
class ComboWidget : public QComboBox {
 protected:
  void wheelEvent(QWheelEvent* e) override {
    if (hasFocus())
      QComboBox::wheelEvent(e);
    else
      e->ignore();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (isEditable() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !view()->isVisible()) {
      e->ignore();
      return;
    }
    QComboBox::keyPressEvent(e);
  }
};
}  // namespace

TComboBox::TComboBox(TComponent* owner, TWinControl* parent, std::string name, TComboBoxStyle style)
    : TControl(owner, parent, std::move(name)), style_(style), items_(std::make_unique<ItemList>(this)) {
  auto* combo = new ComboWidget;
  combo->setFocusPolicy(Qt::StrongFocus);
  combo->setEditable(style == TComboBoxStyle::csDropDown);
  // NoInsert keeps Enter from adding the typed text to the list; with no completer, typing is not
  // completed from the items.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(16);
  if (combo->isEditable()) {
    combo->setCompleter(nullptr);
    // The typing limit goes on the box's own line edit, which exists only once the box is
    // editable.
    LimitTyping(combo->lineEdit(), &maxLength_);
  }
  combo->setCurrentIndex(-1);
  AttachWidget(combo);
  combo->installEventFilter(new BeforeShow(combo, [this] { ApplyPending(); }));
  // activated fires only when the user picks an item, so SetText and SetItemIndex never call
  // OnChange.
  QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [this](int) {
    if (OnChange) SafeCall([this] { OnChange(this); });
  });
}

TComboBox::~TComboBox() = default;

QComboBox* TComboBox::Combo() const {
  ApplyPending();
  return static_cast<QComboBox*>(Widget());
}

std::string TComboBox::Text() const {
  return pending_ ? *pending_ : S(static_cast<QComboBox*>(Widget())->currentText());
}

void TComboBox::SetText(const std::string& value) {
  std::string text = OneLineText(value);
  // Only an editable box defers its text; a drop-down list selects its item at once, since that
  // choice decides ItemIndex.
  if (style_ == TComboBoxStyle::csDropDown && !Widget()->isVisible() && text.size() <= kLongestKeptText) {
    pending_ = std::move(text);
    return;
  }
  pending_.reset();
  ShowText(text);
}

void TComboBox::ShowText(const std::string& text) const {
  auto* c = static_cast<QComboBox*>(Widget());
  const QSignalBlocker block(c);
  if (c->isEditable()) {
    // Exact, case-sensitive match; -1 when no item has the text, which leaves no item current.
    const int index = c->findText(Q(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    c->setCurrentIndex(index);
    // setCurrentIndex puts the item's text in the edit line, so the given text is set again after
    // it; for -1 it is the only text.
    c->setEditText(Q(text));
    c->lineEdit()->setModified(false);
  } else {
    c->setCurrentIndex(c->findText(Q(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
}

void TComboBox::ApplyPending() const {
  if (!pending_) return;
  const std::string text = std::move(*pending_);
  pending_.reset();
  ShowText(text);
}

int TComboBox::ItemIndex() const {
  QComboBox* c = Combo();
  // An editable box whose text no longer equals the current item's, as when the user typed over
  // it, reports no item: "Ala" chosen and then edited to "Alan" gives -1.
  if (c->isEditable() && c->currentIndex() >= 0 && c->itemText(c->currentIndex()) != c->currentText()) return -1;
  return c->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
  // Both calls go through Combo(), so a pending text is applied before the new index is set.
  const QSignalBlocker block(Combo());
  Combo()->setCurrentIndex(index);
}

// ---- TMemo

class TMemo::LineList : public TStrings {
 public:
  explicit LineList(TMemo* memo) : memo_(memo) {}
  void Clear() override { memo_->Edit()->clear(); }
  void Add(const std::string& line) override { memo_->Edit()->appendPlainText(Q(OneLineText(line))); }
  int Count() const override {
    auto* doc = memo_->Edit()->document();
    // An empty document still has one block, which counts here as no lines.
    if (doc->isEmpty()) return 0;
    return doc->blockCount();
  }
  std::string Strings(int index) const override {
    return S(memo_->Edit()->document()->findBlockByNumber(index).text());
  }

 private:
  TMemo* memo_;
};

namespace {
// Hands a memo's typed characters to its key handler first. Enter with a modifier counts as Enter
// and, when it passes, starts a new line like a plain Enter.
class MemoKeys : public QObject {
 public:
  explicit MemoKeys(TMemo* memo) : QObject(memo->Edit()), memo_(memo) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !memo_->OnKeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const QString text = k->text();
    // Only Enter and single ASCII characters go to the handler; other keys and longer texts reach
    // the memo unseen.
    if (!enter && (text.size() != 1 || text[0].unicode() >= 128)) return false;
    char key = enter ? '\r' : static_cast<char>(text[0].unicode());
    SafeCall([&] { memo_->OnKeyPress(memo_, key); });
    // The handler set the key to 0: the memo never gets it.
    if (key == 0) return true;
    // A plain Enter, or one on the keypad, is left to the memo; with any other modifier the filter
    // inserts the new block itself and eats the key.
    if (enter && k->modifiers() != Qt::NoModifier && k->modifiers() != Qt::KeypadModifier) {
      memo_->Edit()->textCursor().insertBlock();
      return true;
    }
    return false;
  }

 private:
  TMemo* memo_;
};
}  // namespace

TMemo::TMemo(TComponent* owner, TWinControl* parent, std::string name)
    : TControl(owner, parent, std::move(name)), lines_(std::make_unique<LineList>(this)) {
  auto* edit = new QPlainTextEdit;
  // Long lines are not wrapped; SetHorizontalScrollBar decides whether the sideways bar always
  // shows.
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next control, as in the other boxes.
  edit->setTabChangesFocus(true);
  AttachWidget(edit);
  edit->installEventFilter(new MemoKeys(this));
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
    // CleanLines' own edits emit textChanged again; the guard keeps them from cleaning again and
    // firing OnChange twice.
    if (cleaning_) return;
    CleanLines();
    // OnChange runs after the cleaning, so the handler sees the cleaned text.
    if (OnChange) SafeCall([this] { OnChange(this); });
  });
}

void TMemo::CleanLines() {
  // A memo line holds no control character (a pasted tab, Ctrl-Z, a line separator): each line
  // that does is cleaned in place, which keeps the cursor and the undo history.
  QTextDocument* doc = Edit()->document();
  cleaning_ = true;
  QTextCursor cursor(doc);
  // The edit block is opened lazily, so text that needs no cleaning adds no undo step, and all
  // cleaned lines undo as one step.
  bool editing = false;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    const QString clean = OneLine(text);
    if (clean == text) continue;
    if (!editing) {
      cursor.beginEditBlock();
      editing = true;
    }
    cursor.setPosition(block.position());
    // length() counts the block's separator, so the selection stops just before it and the line
    // break stays.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(clean);
  }
  if (editing) cursor.endEditBlock();
  cleaning_ = false;
}

TMemo::~TMemo() = default;
void TMemo::SetHorizontalScrollBar(bool shown) {
  Edit()->setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}
QPlainTextEdit* TMemo::Edit() const { return static_cast<QPlainTextEdit*>(Widget()); }
std::string TMemo::Text() const { return S(Edit()->toPlainText()); }
// setPlainText emits textChanged, so CleanLines and OnChange run for a text set by the program
// too.
void TMemo::SetText(const std::string& text) { Edit()->setPlainText(Q(MemoText(text))); }

// ---- TLabel

TLabel::TLabel(TComponent* owner, TWinControl* parent, std::string name, const std::string& caption)
    : TControl(owner, parent, std::move(name)), caption_(caption) {
  auto* label = new QLabel(Q(caption));
  // Plain text, so a caption with markup shows as written.
  label->setTextFormat(Qt::PlainText);
  AttachWidget(label);
}

void TLabel::SetText(const std::string& caption) {
  // The caption is kept here, and Text() returns it rather than reading the widget.
  caption_ = caption;
  static_cast<QLabel*>(Widget())->setText(Q(caption));
}

void TLabel::SetTransparent(bool transparent) {
  // A transparent label paints no background and lets mouse clicks go through to what lies under
  // it.
  Widget()->setAttribute(Qt::WA_TranslucentBackground, transparent);
  Widget()->setAutoFillBackground(!transparent);
  Widget()->setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
}

void TLabel::SetAlignment(int alignment) {
  // Any value other than 1 or 2 aligns left; the text is always centred vertically.
  Qt::Alignment a = alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft;
  static_cast<QLabel*>(Widget())->setAlignment(a | Qt::AlignVCenter);
}

void TLabel::SetWordWrap(bool wrap) { static_cast<QLabel*>(Widget())->setWordWrap(wrap); }

// ---- TButton

TButton::TButton(TComponent* owner, TWinControl* parent, std::string name, const std::string& caption)
    : TControl(owner, parent, std::move(name)) {
  auto* button = new QPushButton(Q(caption));
  // No button is the window's default: Enter and Esc press nothing.
  button->setAutoDefault(false);
  button->setDefault(false);
  AttachWidget(button);
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    if (OnClick) SafeCall([this] { OnClick(this); });
  });
}

QPushButton* TButton::Button() const { return static_cast<QPushButton*>(Widget()); }
std::string TButton::Text() const { return S(Button()->text()); }
void TButton::SetText(const std::string& caption) { Button()->setText(Q(caption)); }
// click() emits clicked, so OnClick runs as for a mouse click.
void TButton::Click() { Button()->click(); }
void TButton::SetDefault(bool isDefault) { Button()->setDefault(isDefault); }
bool TButton::Default() const { return Button()->isDefault(); }

// ---- TCheckBox

TCheckBox::TCheckBox(TComponent* owner, TWinControl* parent, std::string name, const std::string& caption)
    : TControl(owner, parent, std::move(name)) {
  auto* box = new QCheckBox(Q(caption));
  AttachWidget(box);
  // toggled fires only when the state changes, so setting the same state again calls nothing.
  QObject::connect(box, &QCheckBox::toggled, box, [this](bool) {
    if (OnClick) SafeCall([this] { OnClick(this); });
  });
}

QCheckBox* TCheckBox::Box() const { return static_cast<QCheckBox*>(Widget()); }
bool TCheckBox::Checked() const { return Box()->isChecked(); }
void TCheckBox::SetChecked(bool checked) { Box()->setChecked(checked); }
std::string TCheckBox::Text() const { return S(Box()->text()); }
void TCheckBox::SetText(const std::string& caption) { Box()->setText(Q(caption)); }

// ---- TPanel, TGroupBox

TPanel::TPanel(TComponent* owner, TWinControl* parent, std::string name) : TWinControl(owner, parent, std::move(name)) {
  // A panel is a plain container: NewAlignWidget gives it its widget.
  AttachWidget(NewAlignWidget(this));
}

namespace {
class GroupWidget : public QGroupBox {
 public:
  explicit GroupWidget(TWinControl* owner) : owner_(owner) {}

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QGroupBox::resizeEvent(e);
    // The owner's Realign runs after every size change of the box, so its children follow the new
    // size.
    owner_->Realign();
  }

 private:
  TWinControl* owner_;
};
}  // namespace

TGroupBox::TGroupBox(TComponent* owner, TWinControl* parent, std::string name, const std::string& caption)
    : TWinControl(owner, parent, std::move(name)) {
  auto* box = new GroupWidget(this);
  box->setTitle(Q(caption));
  AttachWidget(box);
}

}  // namespace platform

namespace platform {
// The list objects are owned by the control and live as long as it does.
TStrings& TComboBox::Items() { return *items_; }
TStrings& TMemo::Lines() { return *lines_; }
}  // namespace platform
