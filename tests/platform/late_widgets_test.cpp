// A window that makes its widgets late: until then its boxes and labels answer as their widgets
// would, and once made the widgets are those of a window that made them at the start. Each case
// runs the same steps on a control of an ordinary window, which is the reference.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedUi.h"
#include "WidgetLayout.h"
#include "platform/Application.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

using namespace platform;

namespace {

// Each step pairs a label for failure messages with an action run on one control.
template <typename Control>
using Step = std::pair<const char*, std::function<void(Control&)>>;

// Each string is bracketed so that empty entries stay visible; for example, items "a" and "" give
// "[a][]" and then the trailing "[]".
std::string Items(TStrings& items) {
  std::string out;
  for (int i = 0; i < items.Count(); ++i) out += "[" + items.Strings(i) + "]";
  return out + "[" + items.Strings(items.Count()) + "]";  // one past the end reads as ""
}

// The control-side answers are joined with '|'. Compare checks these strings between the late
// control and the eager one, so any state that must match has to appear here.
std::string Observe(TComboBox& c) {
  return c.Text() + "|" + std::to_string(c.ItemIndex()) + "|" + std::to_string(c.Items().Count()) + "|" +
         Items(c.Items()) + "|" + (c.Enabled() ? "on" : "off");
}

std::string Observe(TEdit& e) {
  return e.Text() + "|" + (e.ReadOnly() ? "ro" : "rw") + "|" + (e.Enabled() ? "on" : "off");
}

std::string Observe(TMemo& m) {
  return m.Text() + "|" + std::to_string(m.Lines().Count()) + "|" + Items(m.Lines()) + "|" +
         (m.Enabled() ? "on" : "off");
}

// The widget-side observers read the Qt widget itself. Comparing them after MakeLateWidgets checks
// that the late widget got the same state: block count, cursor position, scroll bar policy and
// scroll positions, not only the text.
std::string Observe(QPlainTextEdit* m) {
  return m->toPlainText().toStdString() + "|" + std::to_string(m->document()->blockCount()) +
         std::to_string(m->document()->isEmpty()) + "|" + std::to_string(m->textCursor().position()) + "|" +
         std::to_string(int(m->horizontalScrollBarPolicy())) + "|" + std::to_string(m->verticalScrollBar()->value()) +
         "," + std::to_string(m->horizontalScrollBar()->value());
}

std::string Observe(TLabel& l) { return l.Text() + "|" + (l.Enabled() ? "on" : "off"); }

// Only an editable box has a lineEdit, so the modified flag and max length are appended only in
// that style.
std::string Observe(QComboBox* c) {
  std::string out = std::to_string(c->isEditable()) + "|" + std::to_string(c->currentIndex()) + "|" +
                    c->currentText().toStdString() + "|";
  for (int i = 0; i < c->count(); ++i) out += "[" + c->itemText(i).toStdString() + "]";
  if (c->lineEdit())
    out += "|" + std::to_string(c->lineEdit()->isModified()) + std::to_string(c->lineEdit()->maxLength());
  return out;
}

std::string Observe(QLineEdit* e) {
  return e->text().toStdString() + "|" + std::to_string(e->isReadOnly()) + std::to_string(e->isModified()) +
         std::to_string(e->maxLength());
}

std::string Observe(QLabel* l) {
  return l->text().toStdString() + "|" + std::to_string(int(l->alignment())) + std::to_string(l->wordWrap()) +
         std::to_string(l->autoFillBackground()) + std::to_string(l->testAttribute(Qt::WA_TranslucentBackground)) +
         std::to_string(l->testAttribute(Qt::WA_TransparentForMouseEvents)) + std::to_string(int(l->textFormat()));
}

// The fixture holds two forms made by the same application. On eager, widgets are made as controls
// are created; late is switched to making them later. Each form holds a panel named Panel1 that
// contains a button.
class LateWidgetsTest : public ::testing::Test {
 protected:
  ScriptedUi ui;
  TApplication app;
  TForm* eager = nullptr;
  TForm* late = nullptr;
  TPanel* eagerPanel = nullptr;
  TPanel* latePanel = nullptr;

  void SetUp() override {
    app.CreateForm(eager);
    app.CreateForm(late);
    // MakeWidgetsLate is called before any control is added. The buttons added below are what let
    // the late form actually defer its later controls.
    late->MakeWidgetsLate();
    eagerPanel = new TPanel(eager, eager, "Panel1");
    latePanel = new TPanel(late, late, "Panel1");
    // A window makes widgets late only once it holds one that takes the focus.
    new TButton(eager, eagerPanel, "Button1");
    new TButton(late, latePanel, "Button1");
  }

  // Runs the steps on both controls, comparing what they answer after each, and what their widgets
  // hold once the late one's are made; OnChange must have fired as often on both.
  template <typename Control, typename Widget>
  void Compare(const std::function<Control*(TForm*, TPanel*)>& make, const std::vector<Step<Control>>& steps,
               const std::string& what) {
    // The reference control goes on the eager form and the tested one on the late form. The two
    // assertions check that, at this point, only the reference has a widget.
    Control* reference = make(eager, eagerPanel);
    Control* tested = make(late, latePanel);
    ASSERT_FALSE(tested->HasWidget()) << what;
    ASSERT_TRUE(reference->HasWidget()) << what;
    int referenceChanges = 0, testedChanges = 0;
    // Labels get no OnChange handlers, so both counters stay 0 for them.
    if constexpr (!std::is_same_v<Control, TLabel>) {
      reference->OnChange = [&](TObject*) { ++referenceChanges; };
      tested->OnChange = [&](TObject*) { ++testedChanges; };
    }
    for (const auto& [step, run] : steps) {
      run(*reference);
      // Each step runs on the reference first and then on the tested control. A step such as
      // Parent()->SetEnabled acts on each form's own panel.
      run(*tested);
      EXPECT_EQ(Observe(*tested), Observe(*reference)) << what << ", after " << step;
      EXPECT_EQ(testedChanges, referenceChanges) << what << ", OnChange after " << step;
    }
    // The steps and Observe go through the control only, so nothing should have forced a widget
    // yet. If something did, the checks below would no longer test widgets made late.
    EXPECT_FALSE(tested->HasWidget()) << what << ": nothing asked for a widget";
    // The tested control's widget is expected to be built from the state the control has held
    // until now.
    late->MakeLateWidgets();
    ASSERT_TRUE(tested->HasWidget()) << what;
    // Widget() gives a generic pointer; the Widget type argument names the Qt class to cast to,
    // for example QComboBox for TComboBox.
    auto* r = static_cast<Widget*>(reference->Widget());
    auto* t = static_cast<Widget*>(tested->Widget());
    EXPECT_EQ(Observe(t), Observe(r)) << what;
    // WidgetLine compares the two widgets in the helper's text form as well.
    EXPECT_EQ(WidgetLine(t), WidgetLine(r)) << what;
    // Building the widget from the held state must not count as a change.
    EXPECT_EQ(testedChanges, referenceChanges) << what << ": making the widget fires no OnChange";
    // And from now on it is the widget that answers.
    for (const auto& [step, run] : steps) {
      run(*reference);
      run(*tested);
      EXPECT_EQ(Observe(*tested), Observe(*reference)) << what << ", made, after " << step;
    }
    EXPECT_EQ(testedChanges, referenceChanges) << what;
  }
};

}  // namespace

// The scripts cover item lists, picks past the end and -1, a text that matches no item, texts with
// control characters, a text longer than a line edit allows, and control settings. Five scripts in
// two styles give ten comparisons, each on a new pair of boxes.
TEST_F(LateWidgetsTest, DropDownBoxesAnswerAsTheirWidgetsWould) {
  // 40000 characters is more than the 32767 that a QLineEdit takes by default.
  const std::string longText(40000, 'a');
  const std::vector<std::pair<const char*, std::vector<Step<TComboBox>>>> scripts = {
      {"items, picks and texts",
       {{"Add a", [](TComboBox& c) { c.Items().Add("a"); }},
        {"Add b", [](TComboBox& c) { c.Items().Add("b"); }},
        {"SetText b", [](TComboBox& c) { c.SetText("b"); }},
        {"SetText unknown", [](TComboBox& c) { c.SetText("wolny tekst"); }},
        {"Add c", [](TComboBox& c) { c.Items().Add("c"); }},
        {"SetItemIndex 0", [](TComboBox& c) { c.SetItemIndex(0); }},
        {"SetItemIndex past the end", [](TComboBox& c) { c.SetItemIndex(7); }},
        {"SetItemIndex 2", [](TComboBox& c) { c.SetItemIndex(2); }},
        {"SetItemIndex -1", [](TComboBox& c) { c.SetItemIndex(-1); }},
        {"SetText a", [](TComboBox& c) { c.SetText("a"); }},
        {"Clear", [](TComboBox& c) { c.Items().Clear(); }},
        {"Add d", [](TComboBox& c) { c.Items().Add("d"); }},
        {"SetText d", [](TComboBox& c) { c.SetText("d"); }}}},
      {"a text before any item",
       {{"SetText", [](TComboBox& c) { c.SetText("dobry"); }},
        {"Add dobry", [](TComboBox& c) { c.Items().Add("dobry"); }},
        {"Add celujący", [](TComboBox& c) { c.Items().Add("celujący"); }},
        {"SetText again", [](TComboBox& c) { c.SetText("dobry"); }},
        {"Clear", [](TComboBox& c) { c.Items().Clear(); }}}},
      {"cleaned texts, duplicates and letter case",
       {{"Add with a tab", [](TComboBox& c) { c.Items().Add("a\tb"); }},
        {"Add the same", [](TComboBox& c) { c.Items().Add("a b"); }},
        {"SetText with a line break", [](TComboBox& c) { c.SetText("a\r\nb"); }},
        {"SetText other case", [](TComboBox& c) { c.SetText("A B"); }},
        {"SetText empty", [](TComboBox& c) { c.SetText(""); }}}},
      {"a text longer than a line edit takes",
       {{"Add", [](TComboBox& c) { c.Items().Add("x"); }},
        {"SetText long", [longText](TComboBox& c) { c.SetText(longText); }}}},
      {"settings of the control",
       {{"Add", [](TComboBox& c) { c.Items().Add("x"); }},
        {"SetBounds", [](TComboBox& c) { c.SetBounds(12, 34, 56, 21); }},
        {"SetEnabled false", [](TComboBox& c) { c.SetEnabled(false); }},
        {"parent disabled", [](TComboBox& c) { c.Parent()->SetEnabled(false); }},
        {"parent enabled", [](TComboBox& c) { c.Parent()->SetEnabled(true); }},
        {"SetHint", [](TComboBox& c) { c.SetHint("podpowiedź"); }},
        {"SetFont",
         [](TComboBox& c) {
           TFont f;
           f.Name = "Arial";
           f.Height = -13;
           f.Bold = true;
           c.SetFont(f);
         }},
        {"SetMaxLength", [](TComboBox& c) { c.SetMaxLength(5); }}}},
  };
  // The label suffix names which style was used; csDropDown is the editable one.
  for (const auto style : {TComboBoxStyle::csDropDown, TComboBoxStyle::csDropDownList}) {
    for (const auto& [what, steps] : scripts) {
      Compare<TComboBox, QComboBox>(
          [style](TForm* form, TPanel* panel) { return new TComboBox(form, panel, "Combo1", style); }, steps,
          std::string(what) + (style == TComboBoxStyle::csDropDown ? " (editable)" : " (list)"));
    }
  }
}

TEST_F(LateWidgetsTest, EditBoxesAnswerAsTheirWidgetsWould) {
  const std::string longText(40000, 'b');
  // Setting the same text twice and the empty text twice lets the OnChange counts show whether a
  // repeated value fires the handler alike on both. A text set after SetMaxLength(3) must end up
  // as the widget would hold it.
  const std::vector<Step<TEdit>> steps = {
      {"SetText", [](TEdit& e) { e.SetText("Łucja"); }},
      {"SetText the same", [](TEdit& e) { e.SetText("Łucja"); }},
      {"SetText with a line break", [](TEdit& e) { e.SetText("a\nb\tc"); }},
      {"SetText empty", [](TEdit& e) { e.SetText(""); }},
      {"SetText empty again", [](TEdit& e) { e.SetText(""); }},
      {"SetText long", [longText](TEdit& e) { e.SetText(longText); }},
      {"SetMaxLength", [](TEdit& e) { e.SetMaxLength(3); }},
      {"SetText past the limit", [](TEdit& e) { e.SetText("dłuższy niż limit"); }},
      {"SetReadOnly", [](TEdit& e) { e.SetReadOnly(true); }},
      {"SetBounds", [](TEdit& e) { e.SetBounds(1, 2, 300, 18); }},
      {"SetEnabled false", [](TEdit& e) { e.SetEnabled(false); }},
      {"SetEnabled true", [](TEdit& e) { e.SetEnabled(true); }},
      {"parent disabled", [](TEdit& e) { e.Parent()->SetEnabled(false); }},
      {"SetHint", [](TEdit& e) { e.SetHint("h"); }},
  };
  Compare<TEdit, QLineEdit>([](TForm* form, TPanel* panel) { return new TEdit(form, panel, "Edit1"); }, steps, "edit");
}

// The memo steps probe line handling: clearing an empty memo and adding to it, embedded tabs and
// line breaks, a no-break space, and a text with mixed "\r\n", "\n" and "\r" separators plus a
// control character. The text must split into the same lines that the widget makes.
TEST_F(LateWidgetsTest, MemosAnswerAsTheirWidgetsWould) {
  const std::vector<Step<TMemo>> steps = {
      {"Clear an empty memo", [](TMemo& m) { m.Lines().Clear(); }},
      {"Add an empty line to an empty memo", [](TMemo& m) { m.Lines().Add(""); }},
      {"Add", [](TMemo& m) { m.Lines().Add("pierwsza"); }},
      {"Add an empty line", [](TMemo& m) { m.Lines().Add(""); }},
      {"Add with a tab and a line break", [](TMemo& m) { m.Lines().Add("a\tb\r\nc"); }},
      {"Add a no-break space", [](TMemo& m) { m.Lines().Add("x\u00a0y"); }},
      {"Clear", [](TMemo& m) { m.Lines().Clear(); }},
      {"SetText of lines", [](TMemo& m) { m.SetText("jeden\r\ndwa\nstop\x1a\rtrzy"); }},
      {"SetText the same", [](TMemo& m) { m.SetText("jeden\r\ndwa\nstop\x1a\rtrzy"); }},
      {"SetText ending in a line break", [](TMemo& m) { m.SetText("a\r\n"); }},
      {"SetText empty", [](TMemo& m) { m.SetText(""); }},
      {"Add after SetText empty", [](TMemo& m) { m.Lines().Add("z"); }},
      {"SetHorizontalScrollBar", [](TMemo& m) { m.SetHorizontalScrollBar(true); }},
      {"SetBounds", [](TMemo& m) { m.SetBounds(3, 4, 200, 60); }},
      {"SetEnabled false", [](TMemo& m) { m.SetEnabled(false); }},
  };
  Compare<TMemo, QPlainTextEdit>([](TForm* form, TPanel* panel) { return new TMemo(form, panel, "Memo1"); }, steps,
                                 "memo");
}

// The handler edits the memo from inside OnChange. The late memo must settle on the same lines,
// and fire OnChange as often as the eager one, both before its widget exists and after it is made.
TEST_F(LateWidgetsTest, AMemoThatKeepsItsNumberOfLinesDoesSoWithOrWithoutItsWidget) {
  // As a record-sheet field does: its change handler cuts what is too long, through the memo itself.
  const auto make = [](TForm* form, TPanel* panel) {
    auto* memo = new TMemo(form, panel, "Memo1");
    // The count is held in a shared_ptr so that the lambda stored in the memo and the test both
    // see it after make returns.
    auto changes = std::make_shared<int>(0);
    memo->OnChange = [memo, changes](TObject*) {
      ++*changes;
      // Clear and Add inside the handler fire OnChange again. This check ends the recursion once
      // at most two lines remain, because Clear leaves 0 lines and the two Adds leave 1 and then
      // 2.
      if (memo->Lines().Count() <= 2) return;
      std::vector<std::string> kept = {memo->Lines().Strings(0), memo->Lines().Strings(1)};
      memo->Lines().Clear();
      for (const std::string& line : kept) memo->Lines().Add(line);
    };
    return std::pair{memo, changes};
  };
  auto [reference, referenceChanges] = make(eager, eagerPanel);
  auto [tested, testedChanges] = make(late, latePanel);
  for (TMemo* memo : {reference, tested}) {
    memo->Lines().Clear();
    // Adding "3" makes three lines, so the handler cuts back to "1" and "2". Adding "4" does the
    // same again. SetText with three lines is then cut to "a" and "b".
    for (const char* line : {"1", "2", "3", "4"}) memo->Lines().Add(line);
    memo->SetText("a\r\nb\r\nc");
  }
  ASSERT_FALSE(tested->HasWidget());
  EXPECT_EQ(Observe(*tested), Observe(*reference));
  EXPECT_EQ(*testedChanges, *referenceChanges);
  late->MakeLateWidgets();
  // After the widget is made, only the widget's state is compared; the change counts were compared
  // above.
  EXPECT_EQ(Observe(static_cast<QPlainTextEdit*>(tested->Widget())),
            Observe(static_cast<QPlainTextEdit*>(reference->Widget())));
}

// The label text contains tags, so textFormat in the QLabel observer shows whether both labels
// treat it alike. The alignment values 1 and 2 are used as the step names label them.
TEST_F(LateWidgetsTest, LabelsAnswerAsTheirWidgetsWould) {
  const std::vector<Step<TLabel>> steps = {
      {"SetText", [](TLabel& l) { l.SetText("Świadectwo <b>ukończenia</b>"); }},
      {"SetAlignment centre", [](TLabel& l) { l.SetAlignment(1); }},
      {"SetAlignment right", [](TLabel& l) { l.SetAlignment(2); }},
      {"SetTransparent", [](TLabel& l) { l.SetTransparent(true); }},
      {"SetWordWrap", [](TLabel& l) { l.SetWordWrap(true); }},
      {"SetFont",
       [](TLabel& l) {
         TFont f;
         f.Name = "Times New Roman";
         f.Height = -20;
         f.Italic = true;
         l.SetFont(f);
       }},
      {"SetBounds", [](TLabel& l) { l.SetBounds(5, 6, 70, 80); }},
      {"SetVisible false", [](TLabel& l) { l.SetVisible(false); }},
      {"SetEnabled false", [](TLabel& l) { l.SetEnabled(false); }},
  };
  Compare<TLabel, QLabel>([](TForm* form, TPanel* panel) { return new TLabel(form, panel, "Label1", "a"); }, steps,
                          "label");
}

namespace {
// A window whose controls of every kind are created in turns, the ones made at once (buttons,
// memos, panels) between the ones made late, overlapping, with a tab order set on some.
void Build(TForm* form) {
  // The scroll box fills the form and holds most controls. Two buttons placed on the form itself
  // come before and after them in creation order.
  auto* box = new TScrollBox(form, form, "ScrollBox1");
  box->SetAlign(TAlign::alClient);
  auto* first = new TButton(form, form, "Pierwszy", "1");
  first->SetBounds(0, 0, 40, 20);
  std::vector<TControl*> chain;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    auto* label = new TLabel(form, box, "Label" + n, "etykieta " + n);
    label->SetBounds(10, 30 * i, 200, 25);
    auto* edit = new TEdit(form, box, "Edit" + n);
    edit->SetBounds(20, 30 * i + 5, 150, 20);  // over the label
    auto* memo = new TMemo(form, box, "Memo" + n);
    memo->SetBounds(200, 30 * i, 100, 40);
    auto* combo = new TComboBox(form, box, "Combo" + n);
    combo->SetBounds(150, 30 * i + 10, 100, 20);  // over the edit and the memo
    auto* button = new TButton(form, box, "Button" + n, "b");
    button->SetBounds(160, 30 * i, 30, 30);
    auto* inner = new TPanel(form, box, "Panel" + n);
    inner->SetBounds(0, 200 + 40 * i, 300, 35);
    auto* innerEdit = new TEdit(form, inner, "InnerEdit" + n);
    innerEdit->SetBounds(2, 2, 50, 20);
    // Row 1 is skipped and each kept row is inserted at the front. The chain becomes Combo2,
    // Edit2, Combo0, Edit0 and then Ostatni: the reverse of creation order, with a gap.
    if (i != 1) chain.insert(chain.begin(), {combo, edit});
  }
  // This is called after every child is placed. The test later compares the resulting size while
  // the late form's widgets do not exist yet.
  box->UpdateContentSize();
  auto* last = new TButton(form, form, "Ostatni", "2");
  last->SetBounds(0, 0, 40, 20);
  chain.push_back(last);
  // On the late form, some controls in the chain have no widgets yet. The layouts can only match
  // if the late form carries this order until its widgets are made.
  form->ChainTabOrder(chain);
}
}  // namespace

TEST_F(LateWidgetsTest, WidgetsMadeLateStackAndTakeTabAsIfMadeAtTheStart) {
  Build(eager);
  Build(late);
  // Edits, labels and combo boxes are the kinds checked here as still without widgets.
  for (const char* name : {"Edit1", "Label0", "Combo2"})
    EXPECT_FALSE(dynamic_cast<TControl*>(late->FindComponent(name))->HasWidget()) << name;
  // The scroll box is as large as the controls will be.
  EXPECT_EQ(dynamic_cast<TScrollBox*>(late->FindComponent("ScrollBox1"))->ClientWidget()->size(),
            dynamic_cast<TScrollBox*>(eager->FindComponent("ScrollBox1"))->ClientWidget()->size());
  late->MakeLateWidgets();
  // WidgetLayout lists each form's widget tree as indexed lines. Comparing them line by line
  // checks the stacking and the tab order named in the test.
  const auto made = WidgetLayout(late->Widget()), reference = WidgetLayout(eager->Widget());
  ASSERT_EQ(made.size(), reference.size());
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i], reference[i]) << "line " << i;
}

TEST_F(LateWidgetsTest, ShowingTheWindowOrAskingForOneWidgetMakesThemAll) {
  // The loop has one pass for each way: Show, ShowModal, or asking one control for its Widget().
  // Each way must make the widgets of the form's remaining late controls.
  for (int way = 0; way < 3; ++way) {
    TForm* form = nullptr;
    app.CreateForm(form);
    form->MakeWidgetsLate();
    auto* early = new TEdit(form, form, "Edit0");
    // Edit0 comes before any widget that takes the focus, so it is made at once. Edit1 after it is
    // the first late control.
    EXPECT_TRUE(early->HasWidget()) << "no widget that takes the focus before it: made at once";
    auto* edit = new TEdit(form, form, "Edit1");
    auto* label = new TLabel(form, form, "Label1", "x");
    // This control is deleted before anything is made. A ComponentCount of 3 afterwards (Edit0,
    // Edit1 and Label1) shows it left the form.
    auto* gone = new TComboBox(form, form, "Combo1");
    gone->Items().Add("a");
    delete gone;  // forgotten: nothing is made for it
    edit->SetText("tekst");
    ASSERT_FALSE(edit->HasWidget());
    if (way == 0) {
      form->Show();
    } else if (way == 1) {
      form->ShowModal();  // the scripted service closes it at once
    } else {
      // Asking the label alone must also make the edit, as checked below.
      EXPECT_NE(label->Widget(), nullptr);
    }
    EXPECT_TRUE(edit->HasWidget()) << way;
    EXPECT_TRUE(label->HasWidget()) << way;
    EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->text(), "tekst") << way;
    EXPECT_EQ(form->ComponentCount(), 3) << way;
    form->Hide();
    delete form;
  }
  // A window that did not ask makes its widgets at once.
  TForm* plain = nullptr;
  app.CreateForm(plain);
  EXPECT_TRUE((new TEdit(plain, plain, "Edit1"))->HasWidget());
  // Nor does one when the tests switch late widgets off.
  SetLateWidgetsForTesting(false);
  TForm* off = nullptr;
  app.CreateForm(off);
  off->MakeWidgetsLate();
  EXPECT_TRUE((new TEdit(off, off, "Edit1"))->HasWidget());
  SetLateWidgetsForTesting(true);
}

// A picture laid over a base as its rows are shown: what is shown and the whole picture are the
// base with everything painted over it at once, and the base itself (a kept background) stays as
// it was, whichever picture the image showed before.
TEST_F(LateWidgetsTest, APictureOverABaseIsTheBaseWithEverythingPaintedOverIt) {
  auto* box = new TScrollBox(late, late, "ScrollBox1");
  box->SetAlign(TAlign::alClient);
  auto* image = new TImage(late, box, "Image1");
  late->SetClientSize(200, 120);
  // The pixel at (x, y) is (x, y mod 256, 200), so the rows differ and a band painted at the wrong
  // place would show.
  QImage base(180, 700, QImage::Format_RGB32);
  for (int y = 0; y < base.height(); ++y)
    for (int x = 0; x < base.width(); ++x) base.setPixel(x, y, qRgb(x, y % 256, 200));
  // kept is a separate copy, used afterwards to check that nothing painted into base.
  const QImage kept = base.copy();
  // Shapes that cross the bands' edges; each call paints only what its rows ask for.
  const auto paint = [](int shift) {
    // The callback ignores the rows it is given and draws every ellipse. Any limit to the rows of
    // a band comes from the painter it is handed. The ellipses are 70 px tall and start every 45
    // px, so they cross band edges. An antialiased 3 px pen at fractional positions blends the
    // edge pixels, so painting twice at a band edge would change them.
    return [shift](QPainter& painter, TDeviceRows) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(Qt::black, 3));
      for (int y = 5 + shift; y < 700; y += 45) painter.drawEllipse(QRectF(10.5 + shift, y + 0.3, 150, 70));
    };
  };
  // This paints the whole height, rows 0 to 699, in one call over the kept base. It is the
  // reference that both the shown part and Picture() must equal.
  const auto atOnce = [&](int shift) {
    QImage expected = kept.copy();
    QPainter painter(&expected);
    paint(shift)(painter, TDeviceRows{0, expected.height() - 1});
    return expected;
  };
  late->Show();
  // The shifts 0, 7 and 3 move the ellipses and ask for scroll positions 0, 630 and 270. Going
  // back to a smaller shift after a larger one would expose a picture left from an earlier pass.
  for (const int shift : {0, 7, 3}) {
    image->SetPictureOver(base, paint(shift));
    EXPECT_EQ(image->Width(), 180);
    EXPECT_EQ(image->Height(), 700);
    box->SetVertScrollPosition(90 * shift);
    QApplication::processEvents();
    const QImage expected = atOnce(shift);
    // As the window has it (painted only where the picture is in view, before the whole is made).
    QWidget* window = late->Widget();
    // grabWindow reads what is on screen, so the processEvents call above must already have let
    // the window paint.
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inView = image->Widget()->visibleRegion().boundingRect();
    ASSERT_FALSE(inView.isEmpty());
    // Fewer than 700 rows in view means only part of the image is visible. The shown check
    // therefore compares a part that was painted before the whole picture was made.
    ASSERT_LT(inView.height(), 700);
    const QRect onWindow(image->Widget()->mapTo(window, inView.topLeft()), inView.size());
    EXPECT_TRUE(shown.copy(onWindow) == expected.copy(inView)) << "shift " << shift;
    EXPECT_TRUE(image->Picture() == expected) << "shift " << shift;
    EXPECT_TRUE(base == kept) << "the base is left as it was";
  }
  late->Hide();
}

TEST_F(LateWidgetsTest, APictureIsMadeWhenFirstShownAndOnlyOnce) {
  auto* box = new TScrollBox(late, late, "ScrollBox1");
  box->SetAlign(TAlign::alClient);
  auto* image = new TImage(late, box, "Image1");
  int made = 0;
  // made counts calls to the factory.
  image->SetPictureWhenShown(QSize(30, 40), [&made] {
    ++made;
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
  });
  // Before the window is shown, the size, width, height and scroll room come from the declared
  // QSize alone.
  EXPECT_EQ(made, 0);
  EXPECT_EQ(image->PictureSize(), QSize(30, 40));
  EXPECT_EQ(image->Width(), 30);
  EXPECT_EQ(image->Height(), 40);
  EXPECT_EQ(box->ClientWidget()->size(), QSize(30, 40)) << "the scroll box has the picture's room already";
  late->Show();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(image->Picture().pixelColor(3, 3), QColor(Qt::red));
  late->Hide();
  late->Show();
  // A second Show reuses the picture made the first time.
  EXPECT_EQ(made, 1);
  late->Hide();

  // Asked for before it is shown, it is made then.
  auto* other = new TImage(late, box, "Image2");
  // Asking for Picture() before the window is shown calls the factory then. A null QImage leaves
  // Picture null and PictureSize empty, replacing the declared 5x5.
  other->SetPictureWhenShown(QSize(5, 5), [&made] {
    ++made;
    return QImage();  // a file that went bad: the page stays empty
  });
  EXPECT_TRUE(other->Picture().isNull());
  EXPECT_EQ(made, 2);
  EXPECT_TRUE(other->PictureSize().isEmpty());
}

// A picture view paints alone only what its picture covers whole with nothing to let through;
// wherever a picture lets the background through (or is stretched), the window shows the picture
// over what lies under it, whichever picture the view showed before.
TEST_F(LateWidgetsTest, APictureShowsOverTheBackgroundWhereItLetsItThrough) {
  auto* box = new TScrollBox(late, late, "ScrollBox1");
  box->SetAlign(TAlign::alClient);
  auto* image = new TImage(late, box, "Image1");
  late->SetClientSize(120, 90);
  late->Show();
  QWidget* window = late->Widget();
  const auto grab = [&] {
    QApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  // at is the image's top-left corner in window coordinates. The point 10 px right and 10 px down
  // from it is sampled before any picture is set, as the colour that lies under the image.
  const QPoint at = image->Widget()->mapTo(window, QPoint(0, 0));
  const QColor under = grab().pixelColor(at + QPoint(10, 10));
  QImage solid(60, 50, QImage::Format_RGB32);
  solid.fill(QColor(10, 120, 30));
  // The transparent picture has an alpha channel and the solid one has none, and the expected
  // colour follows hasAlphaChannel.
  QImage clear(60, 50, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  struct Case {
    const char* name;
    const QImage& picture;
    bool stretch;
    bool opaque;
  };
  // The order goes solid, transparent, then solid again, so the opaque flag must come back after a
  // transparent picture. A stretched picture is expected never to be opaque.
  for (const Case& c : {Case{"solid", solid, false, true}, Case{"transparent", clear, false, false},
                        Case{"solid again", solid, false, true}, Case{"solid stretched", solid, true, false},
                        Case{"transparent stretched", clear, true, false}}) {
    image->SetStretch(c.stretch);
    // With stretch on, the bounds match the 60x50 picture, so stretching changes no pixel, yet the
    // view must still not be opaque.
    if (c.stretch) image->SetBounds(0, 0, 60, 50);
    image->SetPicture(c.picture);
    const QImage shown = grab();
    EXPECT_EQ(image->Widget()->testAttribute(Qt::WA_OpaquePaintEvent), c.opaque) << c.name;
    // At the sampled point, a transparent picture shows what was under it and a solid one shows
    // its fill colour.
    EXPECT_EQ(shown.pixelColor(at + QPoint(10, 10)), c.picture.hasAlphaChannel() ? under : QColor(10, 120, 30))
        << c.name;
  }
  late->Hide();
}
