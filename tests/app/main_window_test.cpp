/*
 * Tests of the main window, each run on a freshly started program: filling and sorting the pupil
 * tree, which popup-menu items a selection enables, toolbar and menu pictures, wheel scrolling, a
 * settings box, and the Open, Save, Save as and New commands. The file commands work through a
 * working copy: Open copies the chosen file into it and lists its pupils, and Save copies it back
 * over the open file. Dialogs and questions are scripted through the fixture's `ui` queues, which
 * must be filled before the click that uses them; an empty queue acts as a cancelled dialog. Many
 * tests also check the file system: modes, symbolic links and leftover files.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "AppFixture.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"

using namespace platform;
namespace fs = std::filesystem;

// Fixture that starts the program for each test and adds helpers to stage data files and to read
// the pupil tree by its node texts.
class MainWindowTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Messages raised while starting are cleared, so each test's message count covers only its own
    // steps.
    StartUp();
    ui.messages.clear();
  }
  // The working copy the program edits; Open fills it from the chosen file and Save copies it
  // back.
  std::string WorkingCopy() { return Data("data_temp.tmp"); }
  // The smallest record the format allows: a header line, one empty pupil-data section and the end
  // line, each ended by CRLF. Record("Nowak Jan") gives four lines.
  static std::string Record(const std::string& key) {
    return "<DANE SWIADECTW DLA: " + key +
           ">\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t</DANE UCZNIA WENDOLIA>\r\n</KONIEC DANYCH SWIADECTW>\r\n";
  }
  // Texts of the top-level nodes in display order, which is what the sorting tests compare.
  std::vector<std::string> Roots() {
    std::vector<std::string> out;
    for (int i = 0; i < FGlowna->TreeView->RootCount(); ++i) out.push_back(FGlowna->TreeView->Root(i)->Text());
    return out;
  }
  // Looks a node up by exact text. An empty document returns the pupil node itself, and nullptr
  // means no match. With equal pupil names, a document search goes on to the later roots.
  TTreeNode* Node(const std::string& pupil, const std::string& document = "") {
    TTreeView* tree = FGlowna->TreeView;
    for (int i = 0; i < tree->RootCount(); ++i) {
      TTreeNode* root = tree->Root(i);
      if (root->Text() != pupil) continue;
      if (document.empty()) return root;
      for (int c = 0; c < root->Count(); ++c)
        if (root->Item(c)->Text() == document) return root->Item(c);
    }
    return nullptr;
  }
  // Overwrites szkola.wdl, queues its path as the next open dialog's answer and clicks Open, so
  // the test continues with that file open and copied.
  void Open(const std::string& bytes) {
    WriteBytes(folders.Root() + "/szkola.wdl", bytes);
    ui.openDialogs.push_back(folders.Root() + "/szkola.wdl");
    FGlowna->OtworzPlikToolButtonClick(nullptr);
  }
};

// Case-insensitive sorting that treats a Polish letter as its base letter. For example, Żak sorts
// as Zak, between Zabłocka and Zych, and Ćma sorts as Cma, before Cyr. Keys that fold to the same
// text keep file order, so Łukasz and Lukasz stay as given. The é case shows that é is not folded
// to e: it sorts after z.
TEST_F(MainWindowTest, TreeIsSortedByFoldedKeysAndEqualKeysKeepFileOrder) {
  struct Case {
    std::vector<std::string> file, tree;
  };
  const Case cases[] = {
      {{"Zych Piotr", "Żak Anna", "Zabłocka Ewa"}, {"Zabłocka Ewa", "Żak Anna", "Zych Piotr"}},
      {{"Łukasz Adam", "Lukasz Adam"}, {"Łukasz Adam", "Lukasz Adam"}},
      {{"Lukasz Adam", "Łukasz Adam"}, {"Lukasz Adam", "Łukasz Adam"}},
      {{"nowak jan", "Nowak Jan"}, {"nowak jan", "Nowak Jan"}},
      {{"Aé", "Az", "Ab"}, {"Ab", "Az", "Aé"}},
      {{"Śliwa Ola", "Sowa Jan", "Ćma Ala", "Cyr Ela"}, {"Ćma Ala", "Cyr Ela", "Śliwa Ola", "Sowa Jan"}},
  };
  for (const auto& c : cases) {
    // A fresh copy for each call, since the fill may take the names over.
    std::vector<std::string> names = c.file;
    FGlowna->vFunWypelnijDrzewoUczniow(names, static_cast<int>(names.size()));
    // An exact match also shows that each fill replaces the previous case's nodes.
    EXPECT_EQ(Roots(), c.tree);
  }
}

TEST_F(MainWindowTest, EachPupilHasTheSixteenDocumentsInOrder) {
  // Written out as the office knows the list, not taken from the program's table.
  const std::vector<std::string> documents = {
      "świad. ukończ. klasy I",         "świad. ukończ. klasy I z wyr.",  "świad. ukończ. klasy II",
      "świad. ukończ. klasy II z wyr.", "świad. ukończ. klasy III",       "świad. ukończ. klasy III z wyr.",
      "świad. ukończ. klasy IV",        "świad. ukończ. klasy IV z wyr.", "świad. ukończ. klasy V",
      "świad. ukończ. klasy V z wyr.",  "świad. ukończenia szkoły",       "świad. ukończenia szkoły z wyr.",
      "arkusz ocen strona 1",           "arkusz ocen strona 2",           "arkusz ocen strona 3",
      "arkusz ocen strona 4",
  };
  const std::vector<std::string> pupils = {"Nowak Jan", "Kowalska Anna"};
  std::vector<std::string> names = pupils;  // the fill takes the names over
  // The second argument is the number of names to list.
  FGlowna->vFunWypelnijDrzewoUczniow(names, 2);
  for (const std::string& name : pupils) {
    SCOPED_TRACE(name);
    TTreeNode* pupil = Node(name);
    ASSERT_NE(pupil, nullptr);
    std::vector<std::string> items;
    for (int i = 0; i < pupil->Count(); ++i) items.push_back(pupil->Item(i)->Text());
    EXPECT_EQ(items, documents);
  }
  // Filling the tree leaves no node selected.
  EXPECT_EQ(FGlowna->TreeView->Selected(), nullptr);
}

TEST_F(MainWindowTest, SelectionAndPopupMenuState) {
  std::vector<std::string> names = {"Nowak Jan"};
  FGlowna->vFunWypelnijDrzewoUczniow(names, 1);
  // Argument 1 gives the selected pupil's name and 0 the selected document's name; both are empty
  // while nothing is selected.
  EXPECT_EQ(FGlowna->strFunWybranyElementDrzewa(1), "");
  FGlowna->TreeView->ClickNode(Node("Nowak Jan"));
  EXPECT_EQ(FGlowna->strFunWybranyElementDrzewa(1), "Nowak Jan");
  EXPECT_EQ(FGlowna->strFunWybranyElementDrzewa(0), "");
  EXPECT_TRUE(FGlowna->Edytujdaneucznia1->Enabled());
  // A pupil node enables editing the pupil but not a document.
  EXPECT_FALSE(FGlowna->Edytujdokument1->Enabled());
  FGlowna->TreeView->ClickNode(Node("Nowak Jan", "arkusz ocen strona 3"));
  // With a document selected, level 1 still reports its pupil.
  EXPECT_EQ(FGlowna->strFunWybranyElementDrzewa(1), "Nowak Jan");
  EXPECT_EQ(FGlowna->strFunWybranyElementDrzewa(0), "arkusz ocen strona 3");
  EXPECT_TRUE(FGlowna->Drukujwybranewiadectwo2->Enabled());
  EXPECT_TRUE(FGlowna->Dodajucznia1->Enabled());
}

TEST_F(MainWindowTest, RightClickSetsThePopupMenuForTheNodeItSelects) {
  std::vector<std::string> names = {"Nowak Jan"};
  FGlowna->vFunWypelnijDrzewoUczniow(names, 1);
  // The tree is shown and expanded so that nodes have real on-screen rectangles for the
  // right-click position.
  FGlowna->Show();
  QTreeWidget* tree = FGlowna->TreeView->Tree();
  tree->expandAll();
  // A right-click on a node: the menu as it pops up, closed again at once.
  const auto rightClick = [&](TTreeNode* node) {
    std::vector<bool> state;
    // The zero timer is queued before the signal so that it can run while the popup menu is
    // processing events. It records the three items' states and closes the menu so the emit
    // returns; if it never runs, state stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
      state = {FGlowna->Edytujdaneucznia1->Enabled(), FGlowna->Edytujdokument1->Enabled(),
               FGlowna->Drukujwybranewiadectwo2->Enabled()};
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    // The click lands on the node's centre, so the handler acts on that node as a real right-click
    // would.
    emit tree->customContextMenuRequested(tree->visualItemRect(node->QtItem()).center());
    return state;
  };
  FGlowna->TreeView->ClickNode(Node("Nowak Jan"));
  // A right-click on a document both selects it and enables all three items, even though a pupil
  // was selected before.
  EXPECT_EQ(rightClick(Node("Nowak Jan", "arkusz ocen strona 3")), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(FGlowna->strFunWybranyElementDrzewa(0), "arkusz ocen strona 3");
  // On a pupil node, only pupil editing stays enabled.
  EXPECT_EQ(rightClick(Node("Nowak Jan")), (std::vector<bool>{true, false, false}));
}

TEST_F(MainWindowTest, ToolbarPicturesSayPrintAndAddAPupil) {
  // Without a desktop icon theme the program's own pictures stand in.
  if (!QIcon::fromTheme("document-print").isNull()) GTEST_SKIP() << "the desktop's theme has its own";
  // Both images are converted to ARGB32 so that pixel formats do not decide the comparison. A
  // missing picture file gives a null image and fails the check.
  const auto same = [](const QIcon& icon, const std::string& file) {
    const QImage own = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_ARGB32);
    return !own.isNull() && icon.pixmap(own.size()).toImage().convertToFormat(QImage::Format_ARGB32) == own;
  };
  EXPECT_TRUE(same(FGlowna->ImageList->Icon(FGlowna->DrukujToolButton->ImageIndex()), Program("ikony/drukuj.png")));
  EXPECT_TRUE(
      same(FGlowna->ImageList->Icon(FGlowna->DodajUczniaToolButton->ImageIndex()), Program("ikony/dodaj_ucznia.png")));
}

// The theme's and the style's help pictures are a lifebuoy that reads as "close": ours is used
// whatever the desktop offers.
TEST_F(MainWindowTest, HelpButtonShowsOurQuestionMark) {
  // Unlike the print and add-pupil pictures, this one is checked even when a desktop theme is
  // present.
  const QImage own = QImage(QString::fromStdString(Program("ikony/pomoc.png"))).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(own.isNull());
  const QIcon icon = FGlowna->ImageList->Icon(FGlowna->PomocToolButton->ImageIndex());
  EXPECT_EQ(icon.pixmap(own.size()).toImage().convertToFormat(QImage::Format_ARGB32), own);
}

TEST_F(MainWindowTest, MenuSeparatorsCarryNoText) {
  int separators = 0;
  // Walks the whole menu tree recursively. Each item whose caption is "-" must be a separator
  // action with no text.
  std::function<void(TMenuItem*)> walk = [&](TMenuItem* item) {
    if (item->Caption() == "-") {
      ++separators;
      EXPECT_TRUE(item->Action()->isSeparator());
      EXPECT_TRUE(item->Action()->text().isEmpty()) << item->Name();
    }
    for (int i = 0; i < item->Count(); ++i) walk(item->Items(i));
  };
  for (int i = 0; i < FGlowna->MainMenu1->Count(); ++i) walk(FGlowna->MainMenu1->Items(i));
  for (int i = 0; i < FGlowna->TreeViewPopupMenu->Count(); ++i) walk(FGlowna->TreeViewPopupMenu->Items(i));
  // The count covers the main menu and the tree popup together.
  EXPECT_EQ(separators, 9);
}

TEST_F(MainWindowTest, WheelScrollsBothPreviewPages) {
  // Pages larger than the view give the scroll boxes a range to move in.
  FGlowna->Image1->SetPicture(QImage(1031, 1462, QImage::Format_RGB32));
  FGlowna->Image2->SetPicture(QImage(1031, 1462, QImage::Format_RGB32));
  FGlowna->Show();
  app->ProcessMessages();
  bool handled = false;
  // One notch down moves both preview boxes by 120, and the notch back up returns the first to the
  // top. The handled flag is not checked.
  FGlowna->FormMouseWheel(nullptr, -120, handled);
  EXPECT_EQ(FGlowna->ScrollBox1->VertScrollPosition(), 120);
  EXPECT_EQ(FGlowna->ScrollBox2->VertScrollPosition(), 120);
  FGlowna->FormMouseWheel(nullptr, 120, handled);
  EXPECT_EQ(FGlowna->ScrollBox1->VertScrollPosition(), 0);
}

TEST_F(MainWindowTest, CrossOutBoxWritesTheSetting) {
  // Each change of the box is written to the settings file at once, as the text TRUE or FALSE.
  FGlowna->WykreskujPusteCheckBox->SetChecked(true);
  EXPECT_EQ(FGlowna->Funkcje->strFunWczytajDanaZPlikuUstawien("<WYKRESKUJ_PUSTE>"), "TRUE");
  FGlowna->WykreskujPusteCheckBox->SetChecked(false);
  EXPECT_EQ(FGlowna->Funkcje->strFunWczytajDanaZPlikuUstawien("<WYKRESKUJ_PUSTE>"), "FALSE");
}

TEST_F(MainWindowTest, OpenCopiesTheFileAndListsItsPupils) {
  // The line outside any record is skipped. The three pupils are listed in sorted order, not in
  // file order.
  Open(Record("Nowak Jan") + Record("Adamska Ewa") + "tekst poza rekordem\r\n" + Record("Zych Piotr"));
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), folders.Root() + "/szkola.wdl");
  EXPECT_EQ(Roots(), (std::vector<std::string>{"Adamska Ewa", "Nowak Jan", "Zych Piotr"}));
  // The working copy is a byte-for-byte copy of the opened file.
  EXPECT_EQ(ReadBytes(WorkingCopy()), ReadBytes(folders.Root() + "/szkola.wdl"));
  EXPECT_EQ(ui.openRequests.at(0).filter, "Wendolia|*.wdl");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowTest, CancelledOpenChangesNothing) {
  Open(Record("Nowak Jan"));
  const std::string before = ReadBytes(WorkingCopy());
  // No open-dialog answer is queued, so the dialog counts as cancelled.
  FGlowna->OtworzPlikToolButtonClick(nullptr);  // dialog cancelled
  EXPECT_EQ(ReadBytes(WorkingCopy()), before);
  EXPECT_EQ(Roots().size(), 1u);
}

// Copying a directory fails. Even the file opened earlier is then closed: the status bar is empty,
// the tree is empty and the working copy is gone.
TEST_F(MainWindowTest, OpenThatFailsToCopyLeavesNoFileOpen) {
  Open(Record("Nowak Jan"));
  fs::create_directory(folders.Root() + "/katalog.wdl");
  ui.openDialogs.push_back(folders.Root() + "/katalog.wdl");
  FGlowna->OtworzPlikToolButtonClick(nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message gives the source, the working-copy target and the copy's error code.
  EXPECT_EQ(ui.messages[0].text, "Błąd kopiowania pliku\nz :" + folders.Root() + "/katalog.wdl\ndo :" + WorkingCopy() +
                                     "\nKod błędu: 21\nDane świadectw nie zostały wczytane.");
  EXPECT_EQ(ui.messages[0].caption, "Błąd");
  EXPECT_EQ(ui.messages[0].flags, 16);
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), "");
  EXPECT_TRUE(Roots().empty());
  EXPECT_FALSE(PathExists(WorkingCopy()));
}

TEST_F(MainWindowTest, OpenClearsAReadOnlyMark) {
  WriteBytes(folders.Root() + "/ro.wdl", Record("Nowak Jan"));
  // Only the owner may read; after Open, the owner's write bit is set again.
  fs::permissions(folders.Root() + "/ro.wdl", fs::perms::owner_read);
  ui.openDialogs.push_back(folders.Root() + "/ro.wdl");
  FGlowna->OtworzPlikToolButtonClick(nullptr);
  EXPECT_NE(fs::status(folders.Root() + "/ro.wdl").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(MainWindowTest, OpenWithChangesAsksToSaveFirst) {
  Open(Record("Nowak Jan"));
  FGlowna->bZmiany = true;
  // The save question is answered No, and the open dialog then gets no answer. Nothing is saved or
  // opened, so the flag stays set.
  ui.answers = {IDNO};
  FGlowna->OtworzPlikToolButtonClick(nullptr);  // then cancels the open dialog
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Czy chcesz zapisać zmiany ?");
  EXPECT_EQ(ui.messages[0].caption, "");
  // The message-box flags are pinned here as the program passes them.
  EXPECT_EQ(ui.messages[0].flags, 4);
  EXPECT_TRUE(FGlowna->bZmiany);
}

TEST_F(MainWindowTest, SaveWritesTheWorkingCopyOverTheOpenFile) {
  Open(Record("Nowak Jan"));
  // Edits are simulated by writing the working copy directly.
  WriteBytes(WorkingCopy(), Record("Nowak Jan") + Record("Nowy Uczeń"));
  FGlowna->bZmiany = true;
  FGlowna->Zapisz1Click(nullptr);
  EXPECT_EQ(ReadBytes(folders.Root() + "/szkola.wdl"), ReadBytes(WorkingCopy()));
  EXPECT_FALSE(FGlowna->bZmiany);
  // With a file open, Save asks for no name.
  EXPECT_TRUE(ui.saveRequests.empty());
}

TEST_F(MainWindowTest, FailedSaveIsReportedAndKeepsTheFileAndTheFlag) {
  Open(Record("Nowak Jan"));
  const std::string before = ReadBytes(folders.Root() + "/szkola.wdl");
  // Without a working copy the copy fails. The open file stays as it was, and the flag still marks
  // unsaved changes.
  fs::remove(WorkingCopy());
  FGlowna->bZmiany = true;
  FGlowna->Zapisz1Click(nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: bFunZapiszIstniejacyPlikSwiadectw()\n\nBłąd kopiowania pliku z\n" +
                                     WorkingCopy() + "\ndo:\n" + folders.Root() +
                                     "/szkola.wdl\nKod błędu: 2\n\nDane nie zostały zapisane.");
  EXPECT_EQ(ReadBytes(folders.Root() + "/szkola.wdl"), before);
  EXPECT_TRUE(FGlowna->bZmiany);
}

TEST_F(MainWindowTest, SaveReachesTheRealFileKeepsItsModeAndWritesNothingElse) {
  const std::string shared = folders.Root() + "/wspolny";
  fs::create_directory(shared);
  const std::string real = shared + "/szkola.wdl";
  const std::string victim = folders.Root() + "/cudzy.txt";
  WriteBytes(victim, "nie ruszać");
  // Only the permission bits are compared; type bits are masked off.
  const auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
  // The sorted names in the shared folder, taken before and after the save, so that any temporary
  // or extra file left behind shows up.
  const auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(shared)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  struct Case {
    const char* name;
    fs::perms perms;
    bool throughLink;
    bool trapped;  // links planted at the new file's names and at the names older versions used
  };
  const Case cases[] = {
      {"a file of the user alone", fs::perms::owner_read | fs::perms::owner_write, false, false},
      {"a file the group may write",
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
           fs::perms::others_read,
       false, false},
      {"through a symbolic link", fs::perms::owner_read | fs::perms::owner_write, true, false},
      {"with a link at every name it might use", fs::perms::owner_read | fs::perms::owner_write, false, true},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder holding just the real file with the case's mode.
    fs::remove_all(shared);
    fs::create_directory(shared);
    WriteBytes(real, Record("Stary Uczen"));
    fs::permissions(real, c.perms);
    std::string opened = real;
    if (c.throughLink) {
      opened = folders.Root() + "/skrot.wdl";
      fs::remove(opened);
      fs::create_symlink(real, opened);
    }
    std::vector<std::string> traps;
    if (c.trapped) {
      // Links to the victim file sit at every name the save might try. The forced temporary names
      // "a" and "b" make the last two names ones it will use, so the save has to work around them
      // without writing through them.
      for (const char* t : {"szkola.wdl.zapis", "szkola.wdl.new", ".szkola.wdl.a.tmp", ".szkola.wdl.b.tmp"}) {
        fs::create_symlink(victim, shared + "/" + t);
        traps.push_back(t);
      }
      SetTemporaryNamesForTesting({"a", "b"});
    }
    const auto before = names();
    ui.openDialogs.push_back(opened);
    FGlowna->OtworzPlikToolButtonClick(nullptr);
    // The round number makes each case's content different, so a file left by an earlier case
    // cannot pass.
    const std::string content = Record("Stary Uczen") + Record("Nowy " + std::to_string(++round));
    WriteBytes(WorkingCopy(), content);
    FGlowna->Zapisz1Click(nullptr);
    // Reset right after the save, so later rounds and the Save as below use the usual names.
    SetTemporaryNamesForTesting({});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ReadBytes(real), content);
    EXPECT_EQ(mode(real), c.perms);
    if (c.throughLink) {
      // Saving through a link writes the real file and keeps the link as a link.
      EXPECT_TRUE(fs::is_symlink(opened));
    }
    EXPECT_EQ(names(), before);
    EXPECT_EQ(ReadBytes(victim), "nie ruszać");
  }
  // Save as makes a new file readable by the user alone.
  ui.saveDialogs.push_back(shared + "/nowy.wdl");
  FGlowna->Zapiszjako1Click(nullptr);
  EXPECT_EQ(mode(shared + "/nowy.wdl"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(MainWindowTest, SaveOntoAnotherUsersLinkReplacesTheNameAndNeverWritesWhatItPointsAt) {
  // Planting a link owned by another user needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // A shared folder like /tmp, where another user put a link to a file of this user's elsewhere.
  const std::string shared = folders.Root() + "/wspolny", name = shared + "/u.wdl";
  const std::string victim = folders.Root() + "/prywatny.wdl", shortcut = folders.Root() + "/skrot.wdl";
  const auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  struct Case {
    const char* name;
    bool openThroughLink;  // else the working copy comes from another file and is saved as the name
    std::string saved;     // what the user chooses or opens
  };
  const Case cases[] = {
      {"Save as onto the name", false, name},
      {"Open through the link, then Save", true, name},
      {"Save as onto the user's own link to that name", false, shortcut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(shared);
    fs::remove(shortcut);
    fs::create_directory(shared);
    // World-writable with the sticky bit, as a shared temporary folder is.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    WriteBytes(victim, Record("Prywatny Uczen"));
    fs::permissions(victim, readOnly);
    // The link named u.wdl in the shared folder belongs to another user and points at this user's
    // read-only private file.
    ASSERT_TRUE(PlantLinkAsAnotherUser(victim, shared, "u.wdl"));
    // The user's own link to that shared name, used in the third case.
    fs::create_symlink(name, shortcut);
    ui.messages.clear();
    FGlowna->bZmiany = false;
    if (c.openThroughLink) {
      ui.openDialogs.push_back(c.saved);
      FGlowna->OtworzPlikToolButtonClick(nullptr);
      ASSERT_EQ(FGlowna->StatusBar->SimpleText(), c.saved);
    } else {
      Open(Record("Nowak Jan"));
    }
    // The working copy plus one new record, so the expected content differs from the victim's.
    const std::string content = ReadBytes(WorkingCopy()) + Record("Nowy Uczen");
    WriteBytes(WorkingCopy(), content);
    FGlowna->bZmiany = true;
    if (c.openThroughLink) {
      FGlowna->Zapisz1Click(nullptr);
    } else {
      ui.saveDialogs.push_back(c.saved);
      ui.answers.push_back(IDYES);
      FGlowna->Zapiszjako1Click(nullptr);
    }
    // In every case the victim keeps its content and its read-only mode.
    EXPECT_EQ(ReadBytes(victim), Record("Prywatny Uczen"));
    EXPECT_EQ(mode(victim), readOnly);
    // The name is the user's own file now, readable by the user alone.
    EXPECT_FALSE(fs::is_symlink(name));
    EXPECT_EQ(ReadBytes(name), content);
    EXPECT_EQ(mode(name), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink(shortcut));
    // The status bar shows the path as chosen or opened, so in the third case it shows the
    // shortcut.
    EXPECT_EQ(FGlowna->StatusBar->SimpleText(), c.saved);
    for (const auto& m : ui.messages) EXPECT_EQ(m.caption, "Zapisz") << m.text;  // the question only
  }
}

// Save and Save as clear the file's read-only mark (the owner's write bit), as Open does, and keep
// every other mode bit.
TEST_F(MainWindowTest, SaveAndSaveAsClearTheReadOnlyMarkAndKeepTheOtherModeBits) {
  const auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
  struct Case {
    fs::perms before, after;
  };
  const Case cases[] = {
      {fs::perms(0444), fs::perms(0644)}, {fs::perms(0440), fs::perms(0640)}, {fs::perms(0400), fs::perms(0600)},
      {fs::perms(0640), fs::perms(0640)}, {fs::perms(0604), fs::perms(0604)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    // Save over the open file, which was given this mode while it was open.
    Open(Record("Nowak Jan"));
    const std::string file = folders.Root() + "/szkola.wdl";
    fs::permissions(file, c.before);
    WriteBytes(WorkingCopy(), Record("Nowak Jan") + Record("Nowy Uczen"));
    ui.messages.clear();
    FGlowna->Zapisz1Click(nullptr);
    EXPECT_EQ(ReadBytes(file), ReadBytes(WorkingCopy()));
    EXPECT_EQ(mode(file), c.after);
    // Save as onto another existing file.
    const std::string other = folders.Root() + "/inny.wdl";
    fs::remove(other);
    // The target is recreated with the case's mode, so the overwrite question is always asked.
    WriteBytes(other, "stary");
    fs::permissions(other, c.before);
    ui.saveDialogs.push_back(other);
    ui.answers.push_back(IDYES);
    FGlowna->Zapiszjako1Click(nullptr);
    EXPECT_EQ(ReadBytes(other), ReadBytes(WorkingCopy()));
    EXPECT_EQ(mode(other), c.after);
    // The question comes from Save as. The plain Save before it asks nothing, because messages
    // were cleared before it.
    EXPECT_EQ(ui.messages.size(), 1u) << "the question only";
  }
}

TEST_F(MainWindowTest, SaveThatFailsPartWayLeavesTheFileAsItWas) {
  Open(Record("Nowak Jan"));
  const std::string file = folders.Root() + "/szkola.wdl";
  const std::string before = ReadBytes(file);
  // A working copy over 20000 bytes cannot be written under the 10000-byte limit, so the copy
  // fails part way.
  WriteBytes(WorkingCopy(), Record("Nowak Jan") + std::string(20000, 'x') + "\r\n");
  FGlowna->bZmiany = true;
  {
    // The limit holds only inside this block, so it is gone before the checks below.
    FileSizeLimit limit(10000);
    FGlowna->Zapisz1Click(nullptr);
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: bFunZapiszIstniejacyPlikSwiadectw()\n\nBłąd kopiowania pliku z\n" +
                                     WorkingCopy() + "\ndo:\n" + file +
                                     "\nKod błędu: 27\n\nDane nie zostały zapisane.");
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_TRUE(FGlowna->bZmiany);
  // No temporary file named after szkola.wdl may be left in the folder.
  for (const auto& e : fs::directory_iterator(folders.Root()))
    EXPECT_EQ(e.path().filename().string().rfind(".szkola.wdl.", 0), std::string::npos);
}

TEST_F(MainWindowTest, SaveIntoAFolderThatTakesNoNewFileCopiesOverTheFile) {
  const std::string shared = folders.Root() + "/wspolny";
  fs::create_directory(shared);
  WriteBytes(shared + "/szkola.wdl", Record("Nowak Jan"));
  ui.openDialogs.push_back(shared + "/szkola.wdl");
  FGlowna->OtworzPlikToolButtonClick(nullptr);
  WriteBytes(WorkingCopy(), Record("Nowak Jan") + Record("Nowy Uczen"));
  // While the folder refuses new files, Save still succeeds by copying over the existing file in
  // place. The setting is cleared right after.
  SetUnwritableFolderForTesting(shared);
  FGlowna->Zapisz1Click(nullptr);
  SetUnwritableFolderForTesting("");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadBytes(shared + "/szkola.wdl"), Record("Nowak Jan") + Record("Nowy Uczen"));
  EXPECT_FALSE(FGlowna->bZmiany);
}

TEST_F(MainWindowTest, OpeningAPipeIsRefusedAtOnce) {
  const std::string pipe = folders.Root() + "/potok.wdl";
  // A named pipe: reading it would block until some process writes.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ui.openDialogs.push_back(pipe);
  FGlowna->OtworzPlikToolButtonClick(nullptr);  // would wait for a writer for ever
  ASSERT_EQ(ui.messages.size(), 1u);
  // The pipe is refused with a message instead of blocking, and no file becomes open.
  EXPECT_EQ(ui.messages[0].text, "Błąd kopiowania pliku\nz :" + pipe + "\ndo :" + WorkingCopy() +
                                     "\nKod błędu: 22\nDane świadectw nie zostały wczytane.");
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), "");
}

TEST_F(MainWindowTest, SaveWithNoFileOpenAsksForANameAndAddsTheExtension) {
  WriteBytes(WorkingCopy(), Record("Nowak Jan"));
  FGlowna->bZmiany = true;
  ui.saveDialogs.push_back(folders.Root() + "/szkola");
  // With no file open, Save asks for a name. The dialog offers "nowy" with the default extension
  // wdl, and the answer without an extension is saved as szkola.wdl.
  FGlowna->Zapisz1Click(nullptr);
  ASSERT_EQ(ui.saveRequests.size(), 1u);
  EXPECT_EQ(ui.saveRequests[0].fileName, "nowy");
  EXPECT_EQ(ui.saveRequests[0].defaultExt, "wdl");
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), folders.Root() + "/szkola.wdl");
  EXPECT_EQ(ReadBytes(folders.Root() + "/szkola.wdl"), Record("Nowak Jan"));
  // Unlike Save as, a Save through the dialog clears the flag.
  EXPECT_FALSE(FGlowna->bZmiany);
}

TEST_F(MainWindowTest, SaveAsOntoAnExistingFileAsksAndNoWritesNothing) {
  Open(Record("Nowak Jan"));
  WriteBytes(folders.Root() + "/inny.wdl", "stary");
  FGlowna->bZmiany = true;
  ui.saveDialogs.push_back(folders.Root() + "/inny.wdl");
  // No answer is queued for the overwrite question, so it counts as refused. The existing file and
  // the open file stay as they were.
  FGlowna->Zapiszjako1Click(nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Wybrany plik już istnieje.\nCzy chcesz zastąpić istniejący plik ?");
  EXPECT_EQ(ui.messages[0].caption, "Zapisz");
  EXPECT_EQ(ui.messages[0].flags, 36);
  EXPECT_EQ(ReadBytes(folders.Root() + "/inny.wdl"), "stary");
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), folders.Root() + "/szkola.wdl");

  ui.answers = {IDYES};
  ui.saveDialogs.push_back(folders.Root() + "/inny.wdl");
  // With Yes, the file is overwritten and becomes the open file.
  FGlowna->Zapiszjako1Click(nullptr);
  EXPECT_EQ(ReadBytes(folders.Root() + "/inny.wdl"), Record("Nowak Jan"));
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), folders.Root() + "/inny.wdl");
  EXPECT_TRUE(FGlowna->bZmiany);  // Save as leaves the flag
}

TEST_F(MainWindowTest, SaveAfterNewWithNothingAddedReportsTheMissingWorkingCopy) {
  // After New there is no working copy, so the copy fails. Its error code is reported and the
  // target is not created.
  FGlowna->bZmiany = true;
  ui.saveDialogs.push_back(folders.Root() + "/pusty.wdl");
  FGlowna->Zapisz1Click(nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: vFunZapiszNowyPlikSwiadectw()\n\nBłąd podczas próby kopiowania pliku\nz\n" +
                                     WorkingCopy() + "\ndo\n" + folders.Root() +
                                     "/pusty.wdl\nKod błędu: 2\n\nDane nie zostały zapisane.");
  EXPECT_FALSE(PathExists(folders.Root() + "/pusty.wdl"));
  EXPECT_TRUE(FGlowna->bZmiany);
}

TEST_F(MainWindowTest, NewAsksOnlyWithChangesAndResets) {
  Open(Record("Nowak Jan"));
  // Without changes, New asks nothing and closes everything: the status bar, the tree and the
  // working copy.
  FGlowna->NowyPlikToolButtonClick(nullptr);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), "");
  EXPECT_TRUE(Roots().empty());
  EXPECT_FALSE(PathExists(WorkingCopy()));

  Open(Record("Nowak Jan"));
  FGlowna->bZmiany = true;
  // Yes saves to the open file without a dialog, and the tree is then cleared.
  ui.answers = {IDYES};  // save: the dialog is not needed, the file is open
  FGlowna->NowyPlikToolButtonClick(nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Edycja");
  EXPECT_EQ(ui.messages[0].flags, 36);
  EXPECT_TRUE(Roots().empty());
  EXPECT_TRUE(FGlowna->bZmiany);  // New leaves the flag as it was
}

TEST_F(MainWindowTest, NewWithCancelledSaveKeepsEverything) {
  // A working copy and a listed pupil exist, but no file is open.
  WriteBytes(WorkingCopy(), Record("Nowak Jan"));
  FGlowna->bFunWczytajListeUczniow();
  FGlowna->bZmiany = true;
  ui.answers = {IDYES};
  // Yes needs a save dialog, and none is queued, so the save is cancelled and New keeps the tree
  // and the working copy.
  FGlowna->NowyPlikToolButtonClick(nullptr);  // save dialog cancelled
  EXPECT_EQ(Roots().size(), 1u);
  EXPECT_TRUE(PathExists(WorkingCopy()));
}

TEST_F(MainWindowTest, PupilListWithoutWorkingCopyReportsAndKeepsTheTree) {
  std::vector<std::string> names = {"Nowak Jan"};
  FGlowna->vFunWypelnijDrzewoUczniow(names, 1);
  // Reading the pupil list without a working copy fails with a message and leaves the current tree
  // as it was.
  EXPECT_FALSE(FGlowna->bFunWczytajListeUczniow());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: bFunWczytajListeUczniow()\n\nBłąd otwarcia pliku do odczytu:\n" +
                                     WorkingCopy() + "\nKod błędu: 2");
  EXPECT_EQ(Roots().size(), 1u);
}

TEST_F(MainWindowTest, CommandLineOpensAnExistingFile) {
  WriteBytes(folders.Root() + "/klasa.wdl", Record("Nowak Jan"));
  // A path given on the command line is opened like the Open command: the status bar shows it and
  // its pupils are listed.
  vFunOtworzZLiniiPolecen(folders.Root() + "/klasa.wdl");
  EXPECT_EQ(FGlowna->StatusBar->SimpleText(), folders.Root() + "/klasa.wdl");
  EXPECT_EQ(Roots().size(), 1u);
}
