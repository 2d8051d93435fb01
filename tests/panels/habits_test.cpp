// The input windows' habits through their real widgets: undo and redo of
// every kind of step, the question before unsaved edits are lost, boxes that
// do not read as they look, and model files opened by path, dropped or
// chosen from the recent files.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "panels/captions.h"
#include "panels_fixture.h"
#include "support/window_texts.h"
#include "toolkit/user_settings.h"

namespace panels::testing {
namespace {

using toolkit::SaveChangesAnswer;
using toolkit::SaveChangesQuestion;
using truss::testing::kTriangleDataFile;

class Habits : public PanelsTest {
 protected:
  ~Habits() override {
    // The handler set by Answer captures this and writes to questions, so it has to go before the
    // members do.
    toolkit::SetSaveChangesHandler({});
    // A test that ended the program left the event loop's end pending, which
    // would end every menu's loop of the next test at once: the loop runs
    // once to take it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // The timer above ends this loop even when no earlier exit was pending, so the destructor
    // cannot hang here.
    QCoreApplication::exec();
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Edit(NodeX(1)), key, modifiers);
  }
  void UndoKey() { Key(Qt::Key_Z, Qt::ControlModifier); }
  void RedoKey(int k = 0) {
    if (k % 2 == 0) {
      Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      Key(Qt::Key_Y, Qt::ControlModifier);
    }
  }

  // Every box shows what the panels hold.
  void ExpectBoxesShowThePanels() {
    const truss::PanelTexts& p = P().Panel();
    for (int row = 1; row <= truss::kMaxNodes; ++row) {
      // A failed ASSERT leaves only this helper, at the first row that differs; the calling test
      // goes on.
      ASSERT_EQ(Shown(NodeX(row)), p.Text(row, truss::NodeText::X)) << row;
      ASSERT_EQ(Shown(LoadZ(row)), p.Text(row, truss::NodeText::LoadZ)) << row;
      ASSERT_EQ(FixZ(row)->IsChecked(), p.Flag(row, truss::NodeFlag::FixZ)) << row;
    }
    for (int row = 1; row <= truss::kMaxElements; ++row)
      ASSERT_EQ(Shown(LeftNode(row)), p.Text(row, truss::ElementText::Left)) << row;
    ASSERT_EQ(Shown(ModulusBox()), p.E0Text());
  }

  // The captions of the context menu over widget; choose, when given, is
  // the path of captions of an item to choose ({"Recent files", "/a.dat"}).
  std::vector<std::string> MenuOver(QWidget* widget, std::vector<std::string> choose = {}) {
    std::vector<std::string> captions;
    // The timer's lambda refers to the locals of this function, so the function may not return
    // before the lambda has run. This flag tells when it has.
    bool ran = false;
    // An open menu runs its own event loop and holds up the sendEvent below. The timer is
    // therefore set first, and fires inside that loop to read the menu and close it.
    QTimer::singleShot(0, [&] {
      ran = true;
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        // Separators are left out, so an index into the result counts real items: 0 is Undo and 1
        // is Redo in the tests below.
        if (action->isSeparator()) continue;
        const std::string caption = action->text().toStdString();
        captions.push_back(caption);
        if (!choose.empty() && caption == choose[0] && choose.size() == 1) chosen = action;
        if (action->menu() == nullptr) continue;
        for (QAction* child : action->menu()->actions()) {
          // An item of a submenu is listed after its parent as "parent > child", which keeps equal
          // captions in different submenus apart.
          captions.push_back(caption + " > " + child->text().toStdString());
          if (choose.size() == 2 && caption == choose[0] &&
              child->text().toStdString() == choose[1])
            chosen = child;
        }
      }
      // The menu is closed before the action runs, so whatever the action does happens without a
      // popup in front.
      menu->close();
      if (chosen != nullptr) chosen->trigger();
    });
    const QPoint at(2, 2);
    // The event carries the point twice, in the widget's own coordinates and on the screen, as a
    // real right click does.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    while (!ran) QCoreApplication::processEvents();  // no menu opened
    return captions;
  }
  bool Holds(const std::vector<std::string>& captions, const std::string& caption) {
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
  }

  // The close question answered as given; the questions asked are kept.
  void Answer(SaveChangesAnswer answer) {
    // The answer is copied into the handler, which stays in force for later windows until it is
    // replaced or the fixture goes.
    toolkit::SetSaveChangesHandler([this, answer](const SaveChangesQuestion& q) {
      questions.push_back(q);
      return answer;
    });
  }
  // Grows with each question over all the windows of a test; a test with several cases clears it
  // between them.
  std::vector<SaveChangesQuestion> questions;
};

TEST_F(Habits, EachKindOfStepIsUndoneAndRedoneAndSaid) {
  WriteFile(work / "truss.dat", kTriangleDataFile);
  Start();
  Click(InputButton());
  TypeInto(NodeX(4), "2438");
  Click(FixX(2));
  Click(ResetButton());
  EXPECT_EQ(MenuOver(Edit(NodeZ(5)))[0], "Data Reset を元に戻す\tCtrl+Z");
  {
    toolkit::testing::ScopedLanguage english(toolkit::Language::English);
    EXPECT_EQ(MenuOver(Edit(NodeZ(5)))[0], "Undo Data Reset\tCtrl+Z");
  }
  // Each step's name in the menu in the window's language, in the status
  // line in English.
  const struct {
    const char* japanese;
    const char* english;
    const char* status;
  } steps[] = {
      {"節点 2 x 方向の固定を元に戻す", "Undo fixing node 2 in x", "fixing node 2 in x"},
      {"節点 4 x の入力を元に戻す", "Undo typing in node 4 x", "typing in node 4 x"},
      {"truss.dat の読み込みを元に戻す", "Undo Input of truss.dat", "Input of truss.dat"},
  };
  UndoKey();
  for (const auto& step : steps) {
    EXPECT_EQ(MenuOver(Edit(NodeZ(5)))[0], std::string(step.japanese) + "\tCtrl+Z");
    {
      toolkit::testing::ScopedLanguage english(toolkit::Language::English);
      EXPECT_EQ(MenuOver(Edit(NodeZ(5)))[0], std::string(step.english) + "\tCtrl+Z");
    }
    UndoKey();
    EXPECT_EQ(Status(), "Undone: " + std::string(step.status) + ".");
  }
  for (int k = 0; k < 4; ++k) RedoKey(0);
  EXPECT_EQ(MenuOver(Edit(NodeZ(5)))[0], "Data Reset を元に戻す\tCtrl+Z");

  UndoKey();
  EXPECT_EQ(Status(), "Undone: Data Reset.");
  EXPECT_EQ(StatusColour(), truss::kBlack);
  EXPECT_EQ(Shown(NodeX(4)), "2438");
  EXPECT_EQ(Shown(InputName()), "") << "the file names are not the panels'";
  UndoKey();
  EXPECT_EQ(Status(), "Undone: fixing node 2 in x.");
  EXPECT_FALSE(FixX(2)->IsChecked());
  UndoKey();
  EXPECT_EQ(Status(), "Undone: typing in node 4 x.");
  ExpectFreshNodeRow(4);
  EXPECT_EQ(Shown(NodeX(3)), "500");
  UndoKey();
  EXPECT_EQ(Status(), "Undone: Input of truss.dat.");
  ExpectFreshNodeRow(3);
  const int beepsBefore = beeps.count();
  UndoKey();
  EXPECT_EQ(beeps.count(), beepsBefore + 1) << "nothing left to undo";

  const std::vector<std::string> menu = MenuOver(toolkit::WidgetOf(P().Form3()));
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[0], "元に戻す\tCtrl+Z");
  EXPECT_EQ(menu[1], "truss.dat の読み込みをやり直す\tCtrl+Shift+Z");
  RedoKey(0);
  EXPECT_EQ(Status(), "Redone: Input of truss.dat.");
  {
    toolkit::testing::ScopedLanguage english(toolkit::Language::English);
    EXPECT_EQ(MenuOver(Edit(Area(2)))[1], "Redo typing in node 4 x\tCtrl+Shift+Z");
  }
  RedoKey(1);
  EXPECT_EQ(Status(), "Redone: typing in node 4 x.");
  EXPECT_EQ(Shown(NodeX(4)), "2438");
  RedoKey(0);
  EXPECT_TRUE(FixX(2)->IsChecked());
}

// The other kinds of step, each named in the Undo item in both languages.
TEST_F(Habits, EveryKindOfStepIsNamedInTheMenuInBothLanguages) {
  Start();
  const struct {
    std::function<void()> step;
    const char* japanese;  // the whole item: no blank between Japanese words
    const char* english;
  } steps[] = {
      {[&] { TypeInto(Area(2), "12"); }, "部材 2 A の入力を元に戻す", "typing in member 2 A"},
      {[&] { TypeInto(RightNode(3), "4"); }, "部材 3 右節点の入力を元に戻す",
       "typing in member 3 right node"},
      {[&] { TypeInto(LoadZ(3), "1000"); }, "節点 3 荷重 z の入力を元に戻す",
       "typing in node 3 load z"},
      {[&] { Click(FixX(2)); }, "節点 2 x 方向の固定を元に戻す", "fixing node 2 in x"},
      {[&] { Click(FixX(2)); }, "節点 2 x 方向の固定の解除を元に戻す", "freeing node 2 in x"},
      {[&] {
         P().ApplyStep(truss::StepOf(truss::StepKind::kSizeMembers),
                       [&] { P().Panel().SetText(2, truss::ElementText::Area, "5"); });
       },
       "部材の選定を元に戻す", "Size members"},
      {[&] {
         const int row = P().Panel().AddActionRow(truss::ActionKind::kTemperature);
         P().ApplyStep(
             truss::TypingStep(truss::ActionKind::kTemperature, row, truss::ActionField::Value),
             [&] {
               P().Panel().SetActionText(truss::ActionKind::kTemperature, row,
                                         truss::ActionField::Value, "40");
             });
       },
       "温度変化 1 ΔT (K) の入力を元に戻す", "typing in Temperature 1 ΔT (K)"},
      {[&] {
         const int row = P().Panel().AddActionRow(truss::ActionKind::kMisfit);
         P().ApplyStep(truss::TypingStep(truss::ActionKind::kMisfit, row, truss::ActionField::Item),
                       [&] {
                         P().Panel().SetActionText(truss::ActionKind::kMisfit, row,
                                                   truss::ActionField::Item, "3");
                       });
       },
       "製作誤差 1 部材の入力を元に戻す", "typing in Misfit 1 member"},
      {[&] { Click(ResetButton()); }, "Data Reset を元に戻す", "Data Reset"},
  };
  for (const auto& s : steps) {
    s.step();
    SCOPED_TRACE(s.english);
    EXPECT_EQ(MenuOver(Edit(NodeZ(5)))[0], std::string(s.japanese) + "\tCtrl+Z");
    toolkit::testing::ScopedLanguage english(toolkit::Language::English);
    EXPECT_EQ(MenuOver(Edit(NodeZ(5)))[0], "Undo " + std::string(s.english) + "\tCtrl+Z");
  }
  UndoKey();
  EXPECT_EQ(MenuOver(Edit(NodeZ(5)))[1], "Data Reset をやり直す\tCtrl+Shift+Z");
}

// The history keeps the newest 1000 steps; the status line says so when the
// first one is forgotten, once, and after a command's own message.
TEST_F(Habits, TheFirstForgottenStepIsSaidOnce) {
  Start();
  TypeInto(NodeX(1), "0");
  TypeInto(NodeZ(1), "5");  // straight from x into z of the same node: two steps
  EXPECT_EQ(P().History().UndoSteps(), 2u);
  for (int k = 0; k < 998; ++k)
    P().ApplyStep(truss::NamedStep("step"),
                  [&] { P().Panel().SetText(2, truss::NodeText::Z, std::to_string(k)); });
  EXPECT_EQ(P().History().UndoSteps(), 1000u);
  EXPECT_EQ(Status(), "Welcome to Fenrik.exe!");
  WriteFile(work / "tri.dat", kTriangleDataFile);
  P().OpenFile(work / "tri.dat");
  const std::string notice =
      "Undo keeps the newest 1000 steps: the oldest are forgotten from now on.";
  EXPECT_EQ(Status(), notice);
  EXPECT_EQ(P().History().UndoSteps(), 1000u);
  Click(ResetButton());
  EXPECT_NE(Status(), notice);
  TypeInto(NodeX(4), "9");
  EXPECT_NE(Status(), notice);
}

TEST_F(Habits, TypingIsOneStepPerBoxBetweenFocusChangesAndARuleIsPartOfIt) {
  Start();
  TypeInto(NodeX(1), "0");
  TypeInto(NodeX(2), "1000");
  // Typed at the end of a box that still has the focus: one step.
  QLineEdit* edit = Edit(NodeX(2));
  // The box keeps the focus through both additions, so "1000" becomes "100057" in a single step.
  edit->setFocus(Qt::MouseFocusReason);
  TypeAtEnd(NodeX(2), "5");
  TypeAtEnd(NodeX(2), "7");
  edit->clearFocus();
  EXPECT_EQ(Shown(NodeX(2)), "100057");
  // Node 1 made unused: node 2's next edit is set back to -10 with it.
  TypeInto(NodeX(1), "-1");
  TypeInto(NodeX(2), "3");
  EXPECT_EQ(Shown(NodeX(2)), "-10");
  // The five steps are "0", "1000", the added "57", "-1", and the "3" together with its change to
  // -10.
  EXPECT_EQ(P().History().UndoSteps(), 5u);

  // One undo leads from -10 straight to 100057; the typed 3 is never a state of its own.
  UndoKey();
  EXPECT_EQ(Shown(NodeX(2)), "100057") << "put back, the rule not applied again";
  UndoKey();
  EXPECT_EQ(Shown(NodeX(1)), "0");
  // The 5 and the 7 go together, back to 1000.
  UndoKey();
  EXPECT_EQ(Shown(NodeX(2)), "1000");
}

// A seeded random session of typing, ticks, Inputs and Resets through the
// widgets, undone with the keys to the start and redone to the end, every
// state on the way met again.
TEST_F(Habits, ARandomSessionUndoesToTheStartAndRedoesToTheEnd) {
  WriteFile(work / "truss.dat", kTriangleDataFile);
  WriteFile(work / "other.dat", kTriangleDataFile);
  std::string other = kTriangleDataFile;
  // Both strings are 20 characters long, so the columns of the file stay in place. The changed
  // numbers make Input of the two files lead to different states.
  other.replace(other.find("      1000         0"), 20, "      1200       -30");
  WriteFile(work / "other.dat", other);
  Start();
  // The seed is fixed and the standard defines this generator's output, so each run makes the same
  // session. Taking the remainder avoids the standard distributions, whose results differ between
  // libraries.
  std::mt19937 random(22);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Besides plain numbers the list has the empty text, -1 and -10 as unused rows show them, a text
  // that is no number and one with a comma.
  const std::vector<std::string> texts = {"", "-1", "-10", "0", "5", "12.5", "abc", "1828,8", "3"};
  // The first entry is the state before any step, so n steps go with n + 1 states.
  std::vector<std::string> states = {Snapshot(P().Panel())};
  for (int action = 0; action < 120; ++action) {
    // Of the twelve values three type in a node row, three in a member row, two click a fixing
    // box, one types E0, one does Input and two do Data Reset.
    const int kind = pick(12);
    const std::string text = texts[pick(static_cast<int>(texts.size()))];
    const int row = 1 + pick(5);
    if (kind < 3) {
      toolkit::TextBox* boxes[] = {NodeX(row), NodeZ(row), LoadX(row), LoadZ(row)};
      TypeInto(boxes[pick(4)], text);
    } else if (kind < 6) {
      toolkit::TextBox* boxes[] = {LeftNode(row), RightNode(row), Area(row), SecondMoment(row),
                                   YoungRatio(row)};
      TypeInto(boxes[pick(5)], text);
    } else if (kind < 8) {
      Click(pick(2) == 0 ? FixX(row) : FixZ(row));
    } else if (kind == 8) {
      TypeInto(ModulusBox(), text);
    } else if (kind == 9) {
      // The name is typed anew each time, because the name box may have been emptied by a Data
      // Reset before.
      Retype(InputName(), pick(2) == 0 ? "truss" : "other");
      Click(InputButton());
    } else {
      Click(ResetButton());
    }
    // An action that changes nothing, such as a second Data Reset in a row, adds no state here,
    // and the next line demands that it adds no undo step either.
    if (Snapshot(P().Panel()) != states.back()) states.push_back(Snapshot(P().Panel()));
    ASSERT_EQ(P().History().UndoSteps() + 1, states.size()) << "action " << action;
  }
  // Makes sure that enough of the 120 actions changed something for the walk below to mean much.
  ASSERT_GT(states.size(), 60u);
  // Undoing from states[k] has to give states[k - 1]. The index is unsigned, so the loop stops at
  // 1 and never goes below zero.
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    UndoKey();
    ASSERT_EQ(Snapshot(P().Panel()), states[k - 1]) << "undone to state " << k - 1;
  }
  // The snapshots are taken from the panels alone, so the boxes are compared separately at both
  // ends of the walk.
  ExpectBoxesShowThePanels();
  for (std::size_t k = 1; k < states.size(); ++k) {
    // The running index makes the session redo with both shortcuts in turn.
    RedoKey(static_cast<int>(k));
    ASSERT_EQ(Snapshot(P().Panel()), states[k]) << "redone to state " << k;
  }
  ExpectBoxesShowThePanels();
}

TEST_F(Habits, EndingWithoutEditsAsksNothing) {
  WriteFile(work / "truss.dat", kTriangleDataFile);
  // With Cancel an unexpected question would also keep the windows open, so the check of Form1
  // fails in the very turn that asked.
  Answer(SaveChangesAnswer::Cancel);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Start();
    if (way == 1) Click(InputButton());  // read, then nothing changed
    if (way == 2) {
      TypeInto(NodeX(1), "7");
      // The history holds two steps here, yet the contents are as they were at the start, so there
      // is nothing to lose and no question.
      TypeInto(NodeX(1), "-10");  // changed back by hand
    }
    Click(EndButton());
    EXPECT_FALSE(P().Form1().IsVisible());
  }
  EXPECT_TRUE(questions.empty());
}

TEST_F(Habits, TheCloseQuestionSavesDiscardsOrCancels) {
  struct Case {
    SaveChangesAnswer answer;
    bool closeBox;       // the close box of Form3, else End Program
    bool fileExists;     // truss.dat in the save folder already
    bool ends;           // the windows go
    const char* status;  // after the answer
  };
  // In the last case Save is chosen but the file is already there. The save is refused, so the
  // windows stay, although the user did not cancel.
  const Case cases[] = {
      {SaveChangesAnswer::Cancel, false, false, false, ""},
      {SaveChangesAnswer::Cancel, true, false, false, ""},
      {SaveChangesAnswer::Discard, false, false, true, ""},
      {SaveChangesAnswer::Discard, true, false, true, ""},
      {SaveChangesAnswer::Save, false, false, true, "Data saved on truss.dat."},
      {SaveChangesAnswer::Save, true, false, true, "Data saved on truss.dat."},
      {SaveChangesAnswer::Save, false, true, false, "File truss.dat exists!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.answer)) + (c.closeBox ? " close box" : "") +
                 (c.fileExists ? " exists" : ""));
    // A Save case leaves truss.dat behind, which would make the next Save find an existing file.
    std::filesystem::remove(work / "truss.dat");
    if (c.fileExists) WriteFile(work / "truss.dat", "old");
    questions.clear();
    Answer(c.answer);
    Start();
    TypeInto(NodeX(1), "12");
    // Empties the status line after the edit, so that an empty line at the end shows that Cancel
    // and Discard reported nothing.
    P().Status().Show(truss::kBlack, "");
    if (c.closeBox) {
      toolkit::WidgetOf(P().Form3())->close();
    } else {
      Click(EndButton());
    }
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Fenrik");
    EXPECT_EQ(questions[0].text, captions::kUnsavedEditsQuestion);
    // Both windows stay or go together, whichever of them the user closed.
    EXPECT_EQ(P().Form1().IsVisible(), !c.ends);
    EXPECT_EQ(P().Form3().IsVisible(), !c.ends);
    EXPECT_EQ(Status(), c.status);
    const bool saved = std::string(c.status) == "Data saved on truss.dat.";
    if (saved) {
      EXPECT_NE(ReadFile(work / "truss.dat").find("Data (N mm)"), std::string::npos);
    }
    if (c.fileExists) {
      EXPECT_EQ(ReadFile(work / "truss.dat"), "old");
      // Asked again, Save now overwrites it, as a second press of Save does.
      Click(EndButton());
      // The edits are still unsaved after the refusal, so ending asks a second time.
      EXPECT_EQ(questions.size(), 2u);
      EXPECT_FALSE(P().Form1().IsVisible());
      EXPECT_NE(ReadFile(work / "truss.dat"), "old");
    }
  }
}

TEST_F(Habits, BrisdenAsksUnderItsOwnName) {
  Answer(SaveChangesAnswer::Cancel);
  InputPanelOptions options = FenrikOptions();
  // The program's name in the options becomes the caption of the question.
  options.programName = "Brisden";
  Start(options);
  // A single tick is already an unsaved edit.
  Click(FixZ(3));
  Click(EndButton());
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Brisden");
  EXPECT_TRUE(P().Form1().IsVisible());
}

TEST_F(Habits, ABoxThatDoesNotReadAsItLooksIsMarkedAndSaysHow) {
  // The tooltips in the windows' language: Japanese, and English in English
  // windows.
  struct Case {
    std::function<toolkit::TextBox*()> box;
    const char* typed;
    const char* ja;  // empty: not marked
    const char* en;
  };
  const Case cases[] = {
      {[&] { return NodeX(1); }, "abc", "0 と読みました（「abc」は数値ではありません）。",
       "Read as 0: \"abc\" is not a number."},
      {[&] { return NodeZ(1); }, "1828,8", "1828 と読みました（カンマで数値が終わります）。",
       "Read as 1828: the comma ends the number."},
      {[&] { return Area(3); }, "12 mm", "12 と読みました（「mm」の前で数値が終わります）。",
       "Read as 12: the number ends before \"mm\"."},
      {[&] { return LoadZ(2); }, " 12 ", "", ""},
      {[&] { return NodeZ(2); }, "", "", ""},
      {[&] { return YoungRatio(1); }, "1.5E3", "", ""},
  };
  Start();
  for (const toolkit::Language language : toolkit::testing::kBothLanguages) {
    SCOPED_TRACE(::testing::PrintToString(language));
    const toolkit::testing::ScopedLanguage speaking(language);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      toolkit::TextBox* box = c.box();
      TypeInto(box, "1");
      TypeInto(box, c.typed);
      const char* tip = language == toolkit::Language::Japanese ? c.ja : c.en;
      EXPECT_EQ(box->IsMarked(), *tip != '\0');
      EXPECT_EQ(Edit(box)->toolTip().toStdString(), tip);
      EXPECT_EQ(Shown(box), c.typed) << "the text stays as typed";
    }
  }
  // E0 keeps its last number in place of one it cannot read.
  TypeInto(ModulusBox(), "abc");
  EXPECT_TRUE(ModulusBox()->IsMarked());
  EXPECT_EQ(Edit(ModulusBox())->toolTip().toStdString(),
            "200000 と読みました（「abc」は数値ではありません）。");
  // The mark goes with its cause, also by undo and by Data Reset.
  TypeInto(NodeX(1), "12");
  EXPECT_FALSE(NodeX(1)->IsMarked());
  EXPECT_EQ(Edit(NodeX(1))->toolTip().toStdString(), "");
  UndoKey();
  EXPECT_TRUE(NodeX(1)->IsMarked());
  Click(ResetButton());
  EXPECT_FALSE(NodeZ(1)->IsMarked());
  EXPECT_FALSE(ModulusBox()->IsMarked());
}

TEST_F(Habits, AModelOpenedByItsPathMovesTheFileListsToItsFolder) {
  std::filesystem::create_directory(work / "models");
  WriteFile(work / "models/roof.dat", kTriangleDataFile);
  Start();
  P().OpenFile("models/roof.dat");  // as given on the command line, from the current folder
  EXPECT_EQ(Status(), "Data input from roof.dat.");
  EXPECT_EQ(Shown(NodeX(2)), "1000");
  // The relative path given above ends up as a full path in both directory lists.
  EXPECT_EQ(InputDirectories()->Path(), work / "models");
  EXPECT_EQ(SaveDirectories()->Path(), work / "models");
  EXPECT_EQ(Shown(InputName()), "roof.dat");
  EXPECT_EQ(Shown(SaveName()), "roof.dat");
  // A model that has just been read counts as unchanged.
  EXPECT_FALSE(P().HasUnsavedEdits());

  // A model in a folder that is not there: said, and the lists stay.
  P().OpenFile(work / "gone/roof.dat");
  // The message gives the name without its folder, followed by the system's reason.
  EXPECT_EQ(Status(), "Cannot read roof.dat: No such file or directory.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(InputDirectories()->Path(), work / "models");
}

// Neither a file too large to read nor one holding a NUL byte is a file of
// the older format: said in red as such, the help and the commands as they
// were, and no recent file remembered.
TEST_F(Habits, AFileTooLargeOrHoldingANulByteIsRefusedWithItsReason) {
  WriteFile(work / "big.dat", kTriangleDataFile);
  std::filesystem::resize_file(work / "big.dat", 16 * 1024 * 1024 + 1);
  WriteFile(work / "nul.dat", std::string(kTriangleDataFile) + std::string(1, '\0'));
  const struct {
    const char* name;
    const char* status;
  } cases[] = {
      {"big.dat", "Cannot read big.dat: larger than 16 MiB."},
      {"nul.dat", "Cannot read nul.dat: not a model file (it holds a NUL byte)."},
  };
  Start();
  const std::string help = Caption(1), fresh = Shown(NodeX(2));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    P().OpenFile(work / c.name);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(StatusColour(), truss::kRed);
    EXPECT_EQ(Caption(1), help);
    EXPECT_TRUE(AnalyzeButton()->IsEnabled());
    EXPECT_EQ(Shown(NodeX(2)), fresh);
  }
  EXPECT_EQ(toolkit::ReadSettingList(toolkit::kSettingRecentFiles), std::vector<std::string>{});
}

TEST_F(Habits, AModelDroppedOnEitherWindowIsRead) {
  std::filesystem::create_directory(work / "models");
  WriteFile(work / "models/roof.dat", kTriangleDataFile);
  for (bool onForm3 : {false, true}) {
    SCOPED_TRACE(onForm3);
    Start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(work / "models/roof.dat"))});
    // The drop lands on a box inside the window, where a user is likely to let go, and must still
    // be read as a model file.
    QWidget* target = onForm3 ? Edit(Area(4)) : Edit(NodeX(2));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt offers a drop only where the drag was accepted on entering, so the rest would mean
    // nothing without this.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(Status(), "Data input from roof.dat.");
    EXPECT_EQ(Shown(RightNode(3)), "1");
    EXPECT_EQ(InputDirectories()->Path(), work / "models");
  }
}

TEST_F(Habits, TheRecentFilesAndTheirFoldersAreInTheFilePanelsMenu) {
  std::filesystem::create_directory(work / "a");
  std::filesystem::create_directory(work / "b");
  WriteFile(work / "a/one.dat", kTriangleDataFile);
  WriteFile(work / "a/two.dat", kTriangleDataFile);
  Start();
  // Taken before any file is used: the submenu is there already, without the files that follow.
  const std::vector<std::string> none = MenuOver(List(InputFiles())->viewport());
  EXPECT_TRUE(Holds(none, "最近のファイル"));
  EXPECT_FALSE(Holds(none, "最近のファイル > " + work / "a/one.dat"));

  P().OpenFile(work / "a/one.dat");
  P().OpenFile(work / "a/two.dat");
  // Only the save list moves, so the third file goes to folder b while the input list stays in a.
  SaveDirectories()->SetPath(work / "b");
  Retype(SaveName(), "three");
  Click(SaveButton());
  ASSERT_EQ(Status(), "Data saved on three.dat.");
  // Opened and saved files both enter the list, the newest first.
  EXPECT_EQ(
      toolkit::ReadSettingList(toolkit::kSettingRecentFiles),
      (std::vector<std::string>{work / "b/three.dat", work / "a/two.dat", work / "a/one.dat"}));
  EXPECT_EQ(toolkit::LastModelFolder(), work / "b");

  const std::vector<std::string> menu = MenuOver(toolkit::WidgetOf(P().Form1()));
  for (const std::string& item :
       {"最近のファイル > " + work / "b/three.dat", "最近のファイル > " + work / "a/two.dat",
        "最近のフォルダー > " + work / "b", "最近のフォルダー > " + work / "a"})
    EXPECT_TRUE(Holds(menu, item)) << item;
  // Two files came from folder a, and it is listed without a closing slash; a second spelling
  // would show up as another entry.
  EXPECT_FALSE(Holds(menu, "最近のフォルダー > " + work / "a" + "/"));

  // A folder moves both lists there; a file is read.
  MenuOver(List(SaveFiles())->viewport(), {"最近のフォルダー", work / "a"});
  EXPECT_EQ(InputDirectories()->Path(), work / "a");
  EXPECT_EQ(SaveDirectories()->Path(), work / "a");
  // Gives the read below something to replace: three.dat holds node 1's x as 0, so a 99 left in
  // the box would show that nothing was read.
  TypeInto(NodeX(1), "99");
  MenuOver(List(InputFiles())->viewport(), {"最近のファイル", work / "b/three.dat"});
  EXPECT_EQ(Status(), "Data input from three.dat.");
  EXPECT_EQ(Shown(NodeX(1)), "0");

  // The newest eight are kept.
  for (int k = 0; k < 10; ++k) {
    // Each save has a new name and adds an entry. After ten of them the eight newest are m9 down
    // to m2, and the files used earlier have dropped out.
    Retype(SaveName(), "m" + std::to_string(k));
    Click(SaveButton());
  }
  const std::vector<std::string> recent = toolkit::ReadSettingList(toolkit::kSettingRecentFiles);
  ASSERT_EQ(recent.size(), 8u);
  EXPECT_EQ(recent.front(), work / "b/m9.dat") << "saved where three.dat was read";
}

}  // namespace
}  // namespace panels::testing
