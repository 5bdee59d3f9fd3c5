/*
 * Drives the form and control layer built over Qt through its event loop, real key, mouse and
 * wheel events, and a scripted user interface. Each test makes forms with
 * TApplication::CreateForm, hangs controls on them by owner and parent, and checks both the
 * layer's own view (Text, ItemIndex, Selected) and what the Qt widgets underneath hold. Message
 * boxes and modal dialogs do not wait for a person: the ScriptedUi member records each message and
 * modal form and answers from the queues a test fills beforehand. Several tests rely on order: a
 * form must be shown, and sometimes exposed or active, before keys or clicks reach it.
 */
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "ScriptedUi.h"
#include "platform/Application.h"
#include "platform/Codec.h"
#include "platform/ComCtrls.h"
#include "platform/FirstShow.h"
#include "platform/StdCtrls.h"
#include "platform/Threads.h"

using namespace platform;

// ui is declared before app, so it is built before the application and destroyed after it.
class FormsTest : public ::testing::Test {
 protected:
  ScriptedUi ui;
  TApplication app;
};

// The list keeps creation order, not name order: the edit made first sits at index 0 whatever its
// name.
TEST_F(FormsTest, ComponentsKeepCreationOrderAndAreFoundIgnoringCase) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* b = new TEdit(form, form, "Second_DATA_EDIT");
  auto* a = new TLabel(form, form, "First_DATA_LABEL");
  // Each new control with form as owner joins its Components list; the count here is 2.
  ASSERT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(form->Components(0), b);
  EXPECT_EQ(form->Components(1), a);
  EXPECT_EQ(form->FindComponent("second_data_edit"), b);
  EXPECT_EQ(form->FindComponent("FIRST_data_label"), a);
  EXPECT_EQ(form->FindComponent("Third"), nullptr);
  // An empty name matches nothing.
  EXPECT_EQ(form->FindComponent(""), nullptr);
  // Deleting a component takes it out of its owner's list, so the count drops from 2 to 1.
  delete b;
  EXPECT_EQ(form->ComponentCount(), 1);
}

// Looking up stays right as components come and go: the first of a name in creation order wins.
TEST_F(FormsTest, LookupFollowsComponentsAddedAndRemoved) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* first = new TEdit(form, form, "Pole_DATA_EDIT");
  EXPECT_EQ(form->FindComponent("POLE_data_edit"), first);
  // Differs from first only in case, so both match the same lookups.
  auto* second = new TEdit(form, form, "pole_DATA_EDIT");
  auto* other = new TLabel(form, form, "Inne_DATA_LABEL");
  // Both edits match; the earlier one in creation order wins.
  EXPECT_EQ(form->FindComponent("Pole_DATA_EDIT"), first);
  EXPECT_EQ(form->FindComponent("inne_data_label"), other);
  delete first;
  // With first deleted, the next match in creation order, second, takes its place.
  EXPECT_EQ(form->FindComponent("Pole_DATA_EDIT"), second);
  delete second;
  EXPECT_EQ(form->FindComponent("Pole_DATA_EDIT"), nullptr);
  // The lookup compares whole names; a prefix one letter short finds nothing.
  EXPECT_EQ(form->FindComponent("Pole_DATA_EDI"), nullptr);
  EXPECT_EQ(form->FindComponent("Inne_DATA_LABEL"), other);
}

// The first form created becomes the main form; CreateForm shows neither.
TEST_F(FormsTest, FirstFormIsMainAndFormsStartHidden) {
  TForm *main = nullptr, *other = nullptr;
  app.CreateForm(main);
  app.CreateForm(other);
  EXPECT_EQ(app.MainForm(), main);
  EXPECT_FALSE(main->Visible());
  EXPECT_FALSE(other->Visible());
}

// Closing the main form before Run still calls OnClose once; Run then sees the program as ended
// and returns.
TEST_F(FormsTest, CloseBeforeTheLoopEndsTheProgramWithoutAQuestion) {
  TForm* main = nullptr;
  app.CreateForm(main);
  int asked = 0;
  main->OnClose = [&](TObject*, TCloseAction&) { ++asked; };
  main->Close();
  app.Run();  // returns at once
  EXPECT_TRUE(app.Terminated());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(main->Visible());
}

// The handler answers caNone on the first close (closes reaches 1) and caFree on the second.
TEST_F(FormsTest, CloseActionNoneKeepsTheMainWindowRunning) {
  TForm* main = nullptr;
  app.CreateForm(main);
  int closes = 0;
  main->OnClose = [&](TObject*, TCloseAction& a) { a = ++closes == 1 ? TCloseAction::caNone : TCloseAction::caFree; };
  // A zero timer runs both closes inside the event loop Run starts.
  QTimer::singleShot(0, [&] {
    main->Close();
    EXPECT_FALSE(app.Terminated());
    // After caNone the main form stays visible and the program is not ended; the second close,
    // answered with caFree, ends it.
    EXPECT_TRUE(main->Visible());
    main->Close();
  });
  app.Run();
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(app.Terminated());
}

namespace {
// Counts Paint events on the widget it is installed on; returning false lets each event still
// reach that widget.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
};
}  // namespace

// A tab given the visibility it has changes nothing: its page is not shown over the current one
// and nothing is painted again (every preview sets the tab of page 2).
TEST_F(FormsTest, ATabKeepingItsVisibilityChangesNothing) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->SetClientSize(300, 200);
  auto* pages = new TPageControl(form, form, "PageControl");
  pages->SetAlign(TAlign::alClient);
  auto* sheet1 = new TTabSheet(form, pages, "TabSheet1", "Strona 1");
  auto* sheet2 = new TTabSheet(form, pages, "TabSheet2", "Strona 2");
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
  // Lets the first paints after showing happen before the counter is installed, so it sees only
  // later ones.
  QApplication::processEvents();
  PaintCounter counter;
  pages->Widget()->installEventFilter(&counter);
  // Both tabs are already visible, so each of these three rounds asks for no change.
  for (int i = 0; i < 3; ++i) {
    sheet2->SetTabVisible(true);
    sheet1->SetTabVisible(true);
    QApplication::processEvents();
  }
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  // The page of the second tab stays hidden under the current first page.
  EXPECT_FALSE(sheet2->Widget()->isVisible());
  // A real change still shows.
  sheet2->SetTabVisible(false);
  EXPECT_FALSE(pages->Tabs()->isTabVisible(1));
  sheet2->SetTabVisible(true);
  EXPECT_TRUE(pages->Tabs()->isTabVisible(1));
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  pages->Widget()->removeEventFilter(&counter);
}

TEST_F(FormsTest, AStartTimedFromOutsideSaysShownAfterTheFirstPaintAndEnds) {
  TForm* main = nullptr;
  app.CreateForm(main);
  main->SetClientSize(200, 100);
  PaintCounter counter;
  main->Widget()->installEventFilter(&counter);
  // A start that never paints would hang: the test gives up after a while.
  bool gaveUp = false;
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&] {
    gaveUp = true;
    QApplication::exit(1);
  });
  giveUp.start(10000);
  // With this variable set, Run writes "shown" and a line break to standard output once the main
  // form is first painted, then returns.
  qputenv(kExitAfterShowVariable, "1");
  testing::internal::CaptureStdout();
  app.Run();
  const std::string said = testing::internal::GetCapturedStdout();
  // Removed right after Run so no later test starts in this mode.
  qunsetenv(kExitAfterShowVariable);
  EXPECT_EQ(said, "shown\n");
  EXPECT_GE(counter.paints, 1) << "the line follows the first paint";
  EXPECT_FALSE(gaveUp);
  main->Widget()->removeEventFilter(&counter);
}

TEST_F(FormsTest, ShowModalRunsOnShowAndReturnsTheModalResult) {
  TForm *main = nullptr, *dialog = nullptr;
  app.CreateForm(main);
  app.CreateForm(dialog);
  int shown = 0;
  dialog->OnShow = [&](TObject*) { ++shown; };
  // Each ShowModal takes the next queued action: this one sets mrOk, which ShowModal returns.
  ui.modalActions.push_back([](TForm& f) { f.SetModalResult(mrOk); });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  // Closing the dialog without a result makes ShowModal return mrCancel.
  ui.modalActions.push_back([](TForm& f) { f.Close(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  // OnShow ran for both ShowModal calls, and the scripted interface recorded both modal forms.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(ui.modalForms.size(), 2u);
}

TEST_F(FormsTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  app.Title = "Norwel - Wendolia";
  TForm* main = nullptr;
  app.CreateForm(main);
  auto* button = new TButton(main, main, "B", "OK");
  int after = 0;
  // The exception is not passed on to the test: it becomes one message box with the exception's
  // text, the application's Title as caption and the stop icon.
  button->OnClick = [&](TObject*) { throw std::runtime_error("'abc' is not a valid integer value"); };
  button->Click();
  button->OnClick = [&](TObject*) { ++after; };
  // The program goes on after the exception: this second handler runs once.
  button->Click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "'abc' is not a valid integer value");
  EXPECT_EQ(ui.messages[0].caption, "Norwel - Wendolia");
  EXPECT_EQ(ui.messages[0].flags, MB_ICONSTOP);
  EXPECT_EQ(after, 1);
}

TEST_F(FormsTest, MaxLengthLimitsTypingOnlyAndNoButtonIsDefault) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* edit = new TEdit(form, form, "E");
  edit->SetMaxLength(3);
  auto* ok = new TButton(form, form, "OK", "OK");
  int pressed = 0;
  ok->OnClick = [&](TObject*) { ++pressed; };
  form->Show();
  edit->SetText("longer than three");
  // MaxLength does not cut text the program sets; all 17 characters stay.
  EXPECT_EQ(edit->Text(), "longer than three");  // set by the program: whole
  edit->SetText("");
  QTest::keyClicks(edit->LineEdit(), "abcdef");
  // Typing stops at three characters: "abcdef" becomes "abc".
  EXPECT_EQ(edit->Text(), "abc");
  QTest::keyClick(edit->LineEdit(), Qt::Key_Return);
  QTest::keyClick(edit->LineEdit(), Qt::Key_Escape);
  // No button is default, so neither Return nor Escape presses OK, and Escape does not close the
  // form.
  EXPECT_EQ(pressed, 0);
  EXPECT_TRUE(form->Visible());
  // A longer stored text can still be shortened by the user.
  edit->SetText("abcdef");
  edit->LineEdit()->end(false);
  QTest::keyClick(edit->LineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "abcde");
}

TEST_F(FormsTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* edit = new TEdit(form, form, "E");
  auto* list = new TComboBox(form, form, "L", TComboBoxStyle::csDropDownList);
  list->Items().Add("a");
  auto* check = new TCheckBox(form, form, "C", "c");
  auto* typed = new TComboBox(form, form, "T");
  typed->Items().Add("Arial");
  auto* apply = new TButton(form, form, "Apply", "Zastosuj");
  auto* close = new TButton(form, form, "Close", "Zamknij");
  std::vector<std::string> pressed;
  apply->OnClick = [&](TObject*) { pressed.push_back("apply"); };
  close->OnClick = [&](TObject*) { pressed.push_back("close"); };
  apply->SetDefault(true);
  EXPECT_TRUE(apply->Default());
  EXPECT_FALSE(close->Default());
  form->SetClientSize(300, 200);
  int y = 0;
  // Places the controls 30 pixels apart from y 30 down; typed keeps its default bounds.
  for (TControl* c : std::initializer_list<TControl*>{edit, list, check, apply, close})
    c->SetBounds(0, (y += 30), 100, 25);
  form->Show();
  form->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  // Return in the edit, the drop-down list and the check box each press the default button: three
  // of the five presses.
  for (TControl* c : std::initializer_list<TControl*>{edit, list, check}) {
    c->SetFocus();
    QTest::keyClick(c->Widget(), Qt::Key_Return);
  }
  typed->SetFocus();
  QTest::keyClicks(typed->Combo()->lineEdit(), "Comic");
  // Return in an editable combo box presses the default button as well, the fourth press, and
  // keeps what was typed.
  QTest::keyClick(typed->Combo()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(typed->Text(), "Comic") << "the typed text stays";
  // Keypad Enter in the edit is the fifth press.
  QTest::keyClick(edit->LineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(pressed, std::vector<std::string>(5, "apply"));
  // Enter on another button presses that one; a disabled default button is not pressed.
  pressed.clear();
  close->SetFocus();
  // Return on a focused button presses that button, not the default one.
  QTest::keyClick(close->Widget(), Qt::Key_Return);
  apply->SetEnabled(false);
  edit->SetFocus();
  // With the default button disabled, Return in the edit presses nothing, so only "close" was
  // recorded.
  QTest::keyClick(edit->LineEdit(), Qt::Key_Return);
  EXPECT_EQ(pressed, std::vector<std::string>{"close"});
}

TEST_F(FormsTest, KeyDownSeesWindowsKeyCodesBeforeTheBox) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* edit = new TEdit(form, form, "E");
  std::vector<std::pair<uint16_t, TShiftState>> keys;
  edit->OnKeyDown = [&](TObject* sender, uint16_t& key, TShiftState shift) {
    EXPECT_EQ(sender, edit);
    keys.emplace_back(key, shift);
    // Setting the key to 0 keeps it from the box, so the X typed below never reaches the text.
    if (key == 'X') key = 0;  // kept from the box
  };
  form->Show();
  edit->SetText("abc");
  edit->LineEdit()->setCursorPosition(3);
  // Cursor 3 moves left to 2: the handler sees VK_LEFT and the box still acts on the key.
  QTest::keyClick(edit->LineEdit(), Qt::Key_Left);
  EXPECT_EQ(edit->LineEdit()->cursorPosition(), 2) << "the box still moves its caret";
  QTest::keyClick(edit->LineEdit(), Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(edit->LineEdit(), Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(edit->LineEdit(), Qt::Key_Down, Qt::AltModifier);
  edit->LineEdit()->setCursorPosition(3);
  // The handler sees 'X' and 'Y', upper case with no shift state, while the box receives a
  // lower-case y; with X dropped the text becomes "abcy".
  QTest::keyClick(edit->LineEdit(), Qt::Key_X);
  QTest::keyClick(edit->LineEdit(), Qt::Key_Y);
  const std::vector<std::pair<uint16_t, TShiftState>> expected = {
      {VK_LEFT, 0}, {VK_UP, ssShift}, {VK_RIGHT, ssCtrl}, {VK_DOWN, ssAlt}, {'X', 0}, {'Y', 0}};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(edit->Text(), "abcy") << "x was kept from the box";
}

TEST_F(FormsTest, EditableComboKeepsTypedTextAndItsTextThroughItemsClear) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* combo = new TComboBox(form, form, "C");
  // Limits typing only; neither text set below is longer than 31.
  combo->SetMaxLength(31);
  for (const char* g : {"celujący", "dobry", "uczestniczył "}) combo->Items().Add(g);
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(combo->Text(), "");
  combo->SetText("uczestniczył ");
  EXPECT_EQ(combo->Text(), "uczestniczył ");
  combo->SetText("spoza listy");
  EXPECT_EQ(combo->Text(), "spoza listy");
  // A text that is no item leaves no item chosen.
  EXPECT_EQ(combo->ItemIndex(), -1);
  // Clearing the items keeps the editable text.
  combo->Items().Clear();
  EXPECT_EQ(combo->Text(), "spoza listy");
  // None of the SetText calls or the Clear fired OnChange.
  EXPECT_EQ(changes, 0);  // set by code: no OnChange
  combo->Items().Add("dobry");
  // Emitting activated, as a choice by the user does, fires OnChange once.
  combo->Combo()->activated(0);
  EXPECT_EQ(changes, 1);
}

TEST_F(FormsTest, BoxesHoldOneLineWhateverIsPastedTypedOrSet) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* edit = new TEdit(form, form, "E");
  edit->SetMaxLength(40);
  auto* combo = new TComboBox(form, form, "C");
  auto* memo = new TMemo(form, form, "M");
  int memoChanges = 0;
  memo->OnChange = [&](TObject*) { ++memoChanges; };
  form->Show();
  // Each case pairs a pasted text with the single line expected from it.
  struct Case {
    std::string pasted, line;
  };
  // The table's own results: a trailing break is dropped, a \r\n pair inside becomes one space,
  // the control bytes \x1A, \x01 and \x7F vanish, a tab becomes a space, and the three-byte
  // sequence between a and b becomes a space.
  const Case cases[] = {
      {"Nowak\n", "Nowak"},
      {"a\r\nb", "a b"},
      {"x\x1Ay", "xy"},
      {"\x01", ""},
      {"a\tb\x7F", "a b"},
      {"a\xE2\x80\xA8"
       "b",
       "a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    // Cleaned the same way in the edit and in the line of the editable combo box, whether pasted
    // from the clipboard or inserted as if typed.
    for (QLineEdit* line : {edit->LineEdit(), combo->Combo()->lineEdit()}) {
      line->clear();
      QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
      line->paste();
      EXPECT_EQ(line->text().toStdString(), c.line);
      line->clear();
      line->insert(QString::fromStdString(c.pasted));  // as typed
      EXPECT_EQ(line->text().toStdString(), c.line);
    }
    // Text set by the program is cleaned too.
    edit->SetText(c.pasted);
    EXPECT_EQ(edit->Text(), c.line);
    combo->SetText(c.pasted);
    EXPECT_EQ(combo->Text(), c.line);
    // A memo keeps its line breaks; each line is cleaned.
    memo->SetText("");
    memo->Edit()->setFocus();
    // A break of its own goes in front of each case, so the memo holds at least two lines and its
    // first is "1\t2" cleaned to "1 2".
    QApplication::clipboard()->setText(QString::fromStdString("1\t2\r\n" + c.pasted));
    memo->Edit()->paste();
    ASSERT_GE(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Lines().Strings(0), "1 2");
    for (int i = 1; i < memo->Lines().Count(); ++i)
      EXPECT_EQ(memo->Lines().Strings(i), OneLineText(memo->Lines().Strings(i)));
    memo->Lines().Clear();
    // An added line stays one line even when the case holds breaks: "<a\r\nb" is added as "<a b".
    memo->Lines().Add("<" + c.pasted);
    EXPECT_EQ(memo->Lines().Count(), 1);
    EXPECT_EQ(memo->Lines().Strings(0), "<" + c.line);
  }
  // Pastes into the memo fired its OnChange.
  EXPECT_GT(memoChanges, 0);
  // An item of a list goes in cleaned too.
  combo->Items().Add("z\tlisty");
  EXPECT_EQ(combo->Items().Strings(0), "z listy");
}

// A box of a hidden window holds what was set and shows it once on screen; whatever reads it, the
// text, the item chosen and the change events are as if it had been set on screen.
TEST_F(FormsTest, BoxesOfHiddenWindowsShowWhatWasSetWhenShown) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* edit = new TEdit(form, form, "E_DATA_EDIT");
  auto* watched = new TEdit(form, form, "W_DATA_EDIT");
  auto* combo = new TComboBox(form, form, "C_DATA_COMBOBOX");
  auto* later = new TComboBox(form, form, "L_DATA_COMBOBOX");
  for (const char* item : {"dobry", "bardzo dobry"}) combo->Items().Add(item);
  int changes = 0;
  watched->OnChange = [&](TObject*) { ++changes; };

  edit->SetText("pierwszy\tdrugi");
  // On a hidden form, SetText on an edit still fires OnChange, which reaches 1 here.
  watched->SetText("z obsługą");
  combo->SetText("bardzo dobry");
  later->SetText("celujący");
  // An item matching the text but added after it does not choose that item: ItemIndex stays -1
  // while the text stays.
  later->Items().Add("celujący");  // an item added after the text: the text stays, not chosen
  EXPECT_EQ(edit->Text(), "pierwszy drugi");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo->Text(), "bardzo dobry");
  // A text matching an item that already exists chooses that item, here index 1.
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(later->ItemIndex(), -1);
  EXPECT_EQ(later->Text(), "celujący");

  // Changed to a text that is no item before the form is shown; the widget shows it with no item
  // chosen.
  combo->SetText("niedostateczny");
  form->Show();
  // What the widgets themselves hold, as they are painted.
  const auto shown = [](TControl* c) {
    auto* box = qobject_cast<QComboBox*>(c->Widget());
    return (box ? box->currentText() : static_cast<QLineEdit*>(c->Widget())->text()).toStdString();
  };
  EXPECT_EQ(shown(edit), "pierwszy drugi");
  EXPECT_EQ(shown(combo), "niedostateczny");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(shown(later), "celujący");
  // Once shown, a text goes straight to the box.
  edit->SetText("trzeci");
  EXPECT_EQ(edit->LineEdit()->text().toStdString(), "trzeci");
  // Hiding the form again does not stop SetText from reaching the widget.
  form->Hide();
  edit->SetText("czwarty");
  EXPECT_EQ(edit->Text(), "czwarty");
  EXPECT_EQ(edit->LineEdit()->text().toStdString(), "czwarty");
}

TEST_F(FormsTest, DropDownListTakesOnlyItsItems) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* list = new TComboBox(form, form, "L", TComboBoxStyle::csDropDownList);
  list->Items().Add("kobieta");
  list->Items().Add("mężczyzna");
  EXPECT_EQ(list->Text(), "");
  list->SetItemIndex(1);
  EXPECT_EQ(list->Text(), "mężczyzna");
  // A drop-down list takes only its items; an unknown text clears the choice and Text becomes "".
  list->SetText("nieznana");
  EXPECT_EQ(list->Text(), "");
}

TEST_F(FormsTest, CheckBoxClickFiresOnRealChangesOnly) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* box = new TCheckBox(form, form, "X", "x");
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  // Setting the state it already has fires nothing; the repeated true counts once too.
  box->SetChecked(false);
  EXPECT_EQ(clicks, 0);
  box->SetChecked(true);
  box->SetChecked(true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormsTest, TreeClickFiresForTheMouseNotTheKeyboard) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* tree = new TTreeView(form, form, "T");
  int clicks = 0;
  tree->OnClick = [&](TObject*) { ++clicks; };
  // Nodes are numbered depth first: pupil 0, its document 1, the second pupil 2.
  TTreeNode* pupil = tree->AddChild(nullptr, "Nowak Jan");
  TTreeNode* doc = tree->AddChild(pupil, "arkusz ocen strona 1");
  TTreeNode* second = tree->AddChild(nullptr, "Zych Piotr");
  ASSERT_EQ(tree->Count(), 3);
  EXPECT_EQ(tree->Item(1), doc);
  EXPECT_EQ(tree->Item(2), second);
  // A selection made by the program is no click.
  tree->SetSelected(doc);
  EXPECT_EQ(tree->Selected(), doc);
  EXPECT_EQ(clicks, 0);
  form->Show();
  const QRect r = tree->Tree()->visualItemRect(pupil->QtItem());
  // A mouse click on the first pupil fires OnClick once and selects that node.
  QTest::mouseClick(tree->Tree()->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tree->Selected(), pupil);
  // Clear removes every node and leaves nothing selected.
  tree->Clear();
  EXPECT_EQ(tree->Count(), 0);
  EXPECT_EQ(tree->Selected(), nullptr);
}

// A large tree is filled without widget items for its children; whichever way a child is reached
// (the user opens its parent, the keyboard moves onto it, the program selects it) the widget
// shows it in its place with its text.
TEST_F(FormsTest, TreeChildrenAppearWhereverTheyAreReached) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->SetClientSize(300, 600);
  auto* tree = new TTreeView(form, form, "T");
  tree->SetBounds(0, 0, 300, 600);
  const std::vector<std::string> documents = {"świad. ukończ. klasy I", "arkusz ocen strona 1", "arkusz ocen strona 2"};
  // Every node added between BeginUpdate and EndUpdate reaches the widget only at EndUpdate; each
  // pupil's documents are added without widget items of their own.
  tree->BeginUpdate();
  for (const char* pupil : {"Adamska Ola", "Nowak Jan", "Zych Piotr"}) {
    TTreeNode* root = tree->AddChild(nullptr, pupil);
    for (const std::string& d : documents) tree->AddChild(root, d);
  }
  tree->EndUpdate();
  form->Show();
  app.ProcessMessages();
  QTreeWidget* widget = tree->Tree();
  const auto shown = [&](int root) {
    std::vector<std::string> texts;
    QTreeWidgetItem* item = widget->topLevelItem(root);
    for (int i = 0; i < item->childCount(); ++i) texts.push_back(item->child(i)->text(0).toStdString());
    return texts;
  };
  // Each pupil still reports children to the view, so each can be opened.
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(widget->model()->hasChildren(widget->model()->index(r, 0)), true) << "root " << r;
  // The user opens the first pupil with the keyboard and moves down onto its first document.
  tree->SetSelected(tree->Root(0));
  widget->setFocus();
  // Right opens the first pupil, which gives its three documents widget items in order.
  QTest::keyClick(widget, Qt::Key_Right);
  EXPECT_EQ(shown(0), documents);
  QTest::keyClick(widget, Qt::Key_Down);
  EXPECT_EQ(tree->Selected(), tree->Root(0)->Item(0));
  // The program selects a document of a pupil never opened.
  tree->SetSelected(tree->Root(2)->Item(2));
  EXPECT_EQ(widget->currentItem()->text(0).toStdString(), "arkusz ocen strona 2");
  EXPECT_EQ(widget->currentItem()->parent()->text(0).toStdString(), "Zych Piotr");
  EXPECT_EQ(shown(2), documents);
  // A pupil never opened goes with its documents; the others keep theirs in order.
  tree->Delete(tree->Root(1));
  ASSERT_EQ(widget->topLevelItemCount(), 2);
  EXPECT_EQ(tree->Count(), 8);
  EXPECT_EQ(tree->Item(4)->Text(), "Zych Piotr");
  // The selection stays on Zych Piotr's third document, now under root 1.
  EXPECT_EQ(tree->Selected(), tree->Root(1)->Item(2));
  // A node added under an opened pupil appears at once.
  tree->AddChild(tree->Root(0), "arkusz ocen strona 3");
  EXPECT_EQ(shown(0).back(), "arkusz ocen strona 3");
}

TEST_F(FormsTest, MessageBoxesGoThroughTheServiceWithWindowsFlags) {
  // One queued answer: the first box gets IDYES; with none left, the second yes/no box returns
  // IDNO and the stop box IDOK.
  ui.answers = {IDYES};
  EXPECT_EQ(Ui().MessageBox("Czy chcesz zapisać zmiany ?", "", MB_YESNO), IDYES);
  EXPECT_EQ(Ui().MessageBox("Czy na pewno?", "Koniec", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(Ui().MessageBox("Błąd", "Błąd", MB_ICONSTOP), IDOK);
  ASSERT_EQ(ui.messages.size(), 3u);
  // 36 is the Windows MB_YESNO (4) combined with MB_ICONQUESTION (32), passed on unchanged.
  EXPECT_EQ(ui.messages[1].flags, 36);
}

TEST_F(FormsTest, WorkerThreadHandsItsResultToTheGuiThread) {
  std::atomic<bool> done{false};
  std::thread::id workerId, guiId;
  // The function runs on another thread; PostToGui queues its callback for the GUI thread.
  StartThread([&] {
    workerId = std::this_thread::get_id();
    PostToGui([&] {
      guiId = std::this_thread::get_id();
      done = true;
    });
  });
  // ProcessMessages runs the queued callback; up to 500 rounds of 2 ms give it about a second.
  for (int i = 0; i < 500 && !done; ++i) {
    app.ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(guiId, std::this_thread::get_id());
  EXPECT_NE(workerId, guiId);
}

TEST_F(FormsTest, WheelGoesToTheFormHandlerOnceAndOnToTheControlUnderTheMouse) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->SetClientSize(400, 300);
  auto* tree = new TTreeView(form, form, "T");
  tree->SetBounds(0, 0, 100, 300);
  for (int i = 0; i < 100; ++i) tree->AddChild(nullptr, "uczeń " + std::to_string(i));
  int turns = 0;
  form->OnMouseWheel = [&](TObject*, int delta, bool&) { turns += delta; };
  form->Show();
  app.ProcessMessages();
  QWidget* viewport = tree->Tree()->viewport();
  // angleDelta (0, -120) is one notch down.
  QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  // The form's handler got the turn exactly once, with its delta of -120.
  EXPECT_EQ(turns, -120);
  // The tree under the mouse scrolled as well.
  EXPECT_GT(tree->Tree()->verticalScrollBar()->value(), 0);  // the tree scrolled itself too
}

// A memo's key handler sees typed characters first, Enter as 13, and can discard them.
TEST_F(FormsTest, MemoKeyHandlerSeesTypingFirstAndCanDiscardIt) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* memo = new TMemo(form, form, "M_DATA_MEMO");
  std::vector<int> seen;
  // Sees each typed character first; setting it to 0 discards it, here the q.
  memo->OnKeyPress = [&](TObject*, char& key) {
    seen.push_back(key);
    if (key == 'q') key = 0;
  };
  QTest::keyClicks(memo->Edit(), "aq");
  QTest::keyClick(memo->Edit(), Qt::Key_Return);
  QTest::keyClick(memo->Edit(), Qt::Key_B);
  // Return comes to the handler as 13 and still reaches the memo as a line break, giving "a\nb".
  EXPECT_EQ(seen, (std::vector<int>{'a', 'q', '\r', 'b'}));
  EXPECT_EQ(memo->Text(), "a\nb");
}

// Scrolling a window over a grade box that is not being edited leaves the grade and passes the turn
// on (to the scroll box around it); the box being edited takes the turn.
TEST_F(FormsTest, WheelChangesOnlyTheFocusedDropDownBox) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->SetClientSize(200, 100);
  auto* combo = new TComboBox(form, form, "C");
  combo->SetBounds(0, 0, 150, 21);
  auto* other = new TEdit(form, form, "E");
  other->SetBounds(0, 40, 50, 21);
  for (const char* item : {"celujący", "bardzo dobry", "dobry"}) combo->Items().Add(item);
  combo->SetText("bardzo dobry");
  form->Show();
  app.ProcessMessages();
  // Sends one notch down to the combo box and reports whether it took the event.
  const auto turn = [&] {
    QWheelEvent wheel(QPointF(10, 10), combo->Widget()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo->Widget(), &wheel);
    return wheel.isAccepted();
  };
  // With another control focused the combo box turns down the wheel, so it goes on to its parent,
  // and the grade stays.
  other->SetFocus();
  EXPECT_FALSE(turn());
  EXPECT_EQ(combo->Text(), "bardzo dobry");
  combo->SetFocus();
  // Focused, it takes the notch and moves one item down: "bardzo dobry" at index 1 becomes "dobry"
  // at index 2.
  EXPECT_TRUE(turn());
  EXPECT_EQ(combo->Text(), "dobry");
}
