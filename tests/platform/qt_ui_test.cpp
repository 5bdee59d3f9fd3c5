// The real UI service's message boxes and the library's own dialogs, as a user meets them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/Application.h"
#include "platform/Menus.h"

namespace platform {
UiService* CreateQtUiService();  // QtUi.cpp
}

using namespace platform;

namespace {

// Filled in from inside the open box: answer is what MessageBox returned, title is the box's
// window title, and each flag records whether the box was still visible after Esc or after a close
// request.
struct BoxRun {
  int answer = 0;
  QString title;
  bool openAfterEscape = false, openAfterClose = false;
};

// Shows a real message box; once it is up, presses Esc and tries its close box, then (when it is
// still open) presses the button with `press` as its text.
BoxRun RunBox(int flags, const std::string& caption, const QString& press) {
  // Static, so one Qt service is made on the first call and every later RunBox uses it.
  static std::unique_ptr<UiService> qt(CreateQtUiService());
  BoxRun run;
  // A zero-delay timer fires once the event loop runs, which happens inside the modal box
  // MessageBox shows, so by then the box is the active modal widget. The captured reference to run
  // stays valid because MessageBox returns only after the box is gone.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    run.title = box->windowTitle();
    // Keys go to the focused child, or to the box itself when nothing inside it has focus.
    QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(focus, Qt::Key_Escape);
    run.openAfterEscape = box->isVisible();
    // Esc has already answered the box, so no button is pressed.
    if (!run.openAfterEscape) return;
    box->close();
    run.openAfterClose = box->isVisible();
    // In the cancel cases press is empty and matches no button, but Esc has already closed those
    // boxes before this point.
    for (QAbstractButton* b : box->buttons())
      if (b->text() == press) b->click();
  });
  run.answer = qt->MessageBox("Czy chcesz zapisać zmiany ?", caption, flags);
  return run;
}

}  // namespace

TEST(QtUiTest, EscAndTheCloseBoxAnswerOnlyInABoxWithACancelButton) {
  struct Case {
    int flags;
    QString press;
    bool escapeAnswers;
    int answer;
  };
  // Only MB_OKCANCEL and MB_YESNOCANCEL have a cancel button, so only they expect Esc to close the
  // box with IDCANCEL; the others stay open until the named button answers them.
  const Case cases[] = {
      {MB_YESNO, "Nie", false, IDNO},           {MB_YESNO | MB_ICONQUESTION, "Tak", false, IDYES},
      {MB_OK | MB_ICONSTOP, "OK", false, IDOK}, {MB_OKCANCEL, "", true, IDCANCEL},
      {MB_YESNOCANCEL, "", true, IDCANCEL},
  };
  for (const Case& c : cases) {
    const BoxRun run = RunBox(c.flags, "Koniec", c.press);
    EXPECT_EQ(run.openAfterEscape, !c.escapeAnswers) << c.flags;
    if (!c.escapeAnswers) {
      EXPECT_TRUE(run.openAfterClose) << c.flags;
    }
    EXPECT_EQ(run.answer, c.answer) << c.flags;
    EXPECT_EQ(run.title.toStdString(), "Koniec");
  }
}

TEST(QtUiTest, EmptyCaptionShowsNoTitleText) {
  const BoxRun run = RunBox(MB_YESNO, "", "Nie");
  // Qt would put the program's name in place of an empty title.
  EXPECT_FALSE(run.title.isEmpty());
  // The title holds something, yet only blank characters.
  EXPECT_TRUE(run.title.trimmed().isEmpty()) << run.title.toStdString();
}

TEST(QtUiTest, LibraryDialogsSpeakPolish) {
  TApplication app;
  app.Initialize();
  QFileDialog save(nullptr, QString(), QString(), "Wendolia (*.wdl)");
  // Qt's widget-based dialog is forced, so its button box and lookInLabel exist as children to be
  // found.
  save.setOption(QFileDialog::DontUseNativeDialog);
  save.setAcceptMode(QFileDialog::AcceptSave);
  auto* buttons = save.findChild<QDialogButtonBox*>();
  ASSERT_TRUE(buttons);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Anuluj");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text().toStdString(), "&Zachowaj");
  auto* lookIn = save.findChild<QLabel*>("lookInLabel");
  ASSERT_TRUE(lookIn);
  EXPECT_EQ(lookIn->text().toStdString(), "Szukaj w:");
  QInputDialog input;
  input.show();
  auto* inputButtons = input.findChild<QDialogButtonBox*>();
  ASSERT_TRUE(inputButtons);
  EXPECT_EQ(inputButtons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Anuluj");
}

TEST(QtUiTest, MenuSeparatorsCarryNoText) {
  TApplication app;
  // A caption of "-" makes a separator: its action carries no text, while Caption still returns
  // "-".
  TMenuItem separator(&app, "N1", "-");
  TMenuItem item(&app, "Koniec1", "Koniec");
  EXPECT_TRUE(separator.Action()->isSeparator());
  EXPECT_TRUE(separator.Action()->text().isEmpty()) << "some styles draw it before the line";
  EXPECT_EQ(separator.Caption(), "-");
  EXPECT_EQ(item.Action()->text(), "Koniec");
}
