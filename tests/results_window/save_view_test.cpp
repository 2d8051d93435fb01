// "Save view as…": the pictures' context menu and the Save shortcut through
// the real widgets, the dialog answered through the toolkit, and the files
// written (by the window and by fenrik-views) checked as a user would open
// them: an SVG renders to the window's own picture, a PNG and a PDF have the
// picture's size.
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "faults/faulty_file_system.h"
#include "image_compare.h"
#include "results_window/view_image.h"
#include "results_window_fixture.h"
#include "support/window_texts.h"
#include "toolkit/user_settings.h"

namespace results_window::testing {
namespace {

namespace fs = std::filesystem;

// The SVG file as Qt SVG draws it at the picture's size; null when it is not
// well-formed XML or not an SVG that Qt SVG reads.
QImage RenderSvg(const std::string& content) {
  QXmlStreamReader xml(QByteArray::fromStdString(content));
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError()) {
    ADD_FAILURE() << "not well-formed XML: " << xml.errorString().toStdString();
    return {};
  }
  QSvgRenderer renderer(QByteArray::fromStdString(content));
  if (!renderer.isValid()) {
    ADD_FAILURE() << "Qt SVG does not read it";
    return {};
  }
  QImage image(kViewWidthPixels, kViewHeightPixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

class SaveView : public ResultsWindowTest {
 protected:
  void SetUp() override {
    toolkit::SetSaveFileHandler([this](const toolkit::SaveFileQuestion& q) {
      questions.push_back(q);
      return answer;
    });
  }
  void TearDown() override { toolkit::SetSaveFileHandler(nullptr); }

  void OpenPratt(truss::FileSystem* fileSystem = nullptr) {
    StartFenrik(fileSystem);
    AnalyzeExample("pratt-bridge.dat");
    PostProcess();
    ASSERT_NE(Form2(), nullptr);
  }

  // Right-clicks the picture shown and picks the menu's first item, Save
  // view as; the menu's captions are kept.
  void SaveThroughMenu() {
    QWidget* picture = toolkit::WidgetOf(*C().picture[Form2()->ViewState() - 1]);
    menuItems.clear();
    QTimer::singleShot(0, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* action : menu->actions()) menuItems.push_back(action->text().toStdString());
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(100, 100);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, picture->mapToGlobal(at));
    QApplication::sendEvent(picture, &event);
    toolkit::testing::SettleEvents();
  }

  void Answer(const std::string& name, std::size_t type) {
    answer = {true, (fs::path(program.Path()) / name).string(), type};
  }

  // The picture of the view shown, inside its border.
  QImage ScreenPicture() {
    const QImage grabbed = Drawing(Form2()->ViewState() - 1);
    const int border = (grabbed.width() - kViewWidthPixels) / 2;
    return grabbed.copy(border, border, kViewWidthPixels, kViewHeightPixels);
  }

  std::vector<toolkit::SaveFileQuestion> questions;
  toolkit::SaveFileAnswer answer;
  std::vector<std::string> menuItems;
};

// The folder proposed is the model's (pratt-bridge.dat was read from the
// current folder), not the working folder.
TEST_F(SaveView, MenuProposesTheViewShownInTheModelsFolder) {
  OpenPratt();
  answer = {};  // cancelled
  const char* names[] = {"Truss-stress", "Truss-axial-force", "Truss-deformed", "Truss-stress"};
  for (const char* name : names) {
    SaveThroughMenu();
    ASSERT_FALSE(menuItems.empty()) << name;
    // The window's Save shortcut shown beside the item.
    EXPECT_EQ(menuItems.front(), "名前を付けて図を保存…\tCtrl+S");
    ASSERT_FALSE(questions.empty()) << name;
    EXPECT_EQ(questions.back().name, name);
    EXPECT_EQ(questions.back().directory, work.Path());
    Toggle();
  }
  const toolkit::SaveFileQuestion& q = questions.back();
  ASSERT_EQ(q.types.size(), 3u);
  EXPECT_EQ(q.types[0].extension, ".png");
  EXPECT_EQ(q.types[1].extension, ".svg");
  EXPECT_EQ(q.types[2].extension, ".pdf");
  EXPECT_EQ(q.caption, "名前を付けて図を保存…");
  // A cancelled dialog writes nothing and says nothing.
  EXPECT_FALSE(fs::exists((program / "Truss-stress.png")));
  EXPECT_EQ(Status(), "");
}

TEST_F(SaveView, MenuSpeaksTheWindowsLanguage) {
  const toolkit::testing::ScopedLanguage english(toolkit::Language::English);
  OpenPratt();
  SaveThroughMenu();
  ASSERT_FALSE(menuItems.empty());
  EXPECT_EQ(menuItems.front(), "Save view as…\tCtrl+S");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Save view as…");
  EXPECT_EQ(questions[0].types[0].description, "PNG image");
}

TEST_F(SaveView, SaveShortcutAsksLikeTheMenu) {
  OpenPratt();
  Toggle();
  Answer("by-shortcut.svg", 1);
  QWidget* window = toolkit::WidgetOf(Form2()->Window());
  QApplication::setActiveWindow(window);
  QTest::keySequence(window, QKeySequence::Save);
  toolkit::testing::SettleEvents();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].name, "Truss-axial-force");
  EXPECT_TRUE(fs::exists((program / "by-shortcut.svg")));
}

// Each view, saved as SVG from the menu, renders to what the window shows.
TEST_F(SaveView, SvgRendersToTheWindowsPicture) {
  OpenPratt();
  for (const char* name : {"stress.svg", "axial.svg", "deformed.svg"}) {
    SCOPED_TRACE(name);
    Answer(name, 1);
    SaveThroughMenu();
    const QImage svg = RenderSvg(ProgramFile(name));
    ASSERT_FALSE(svg.isNull());
    const QImage screen = ScreenPicture();
    EXPECT_LE(Mismatches(screen, svg), kSmoothingLeftovers);
    Toggle();
  }
  // The check sees a wrong drawing: another view, or the right one moved by
  // three pixels.
  const QImage stress = RenderSvg(ProgramFile("stress.svg"));
  QImage moved(stress.size(), QImage::Format_RGB32);
  moved.fill(stress.pixel(0, 0));
  QPainter(&moved).drawImage(3, 0, ScreenPicture());
  EXPECT_GT(Mismatches(stress, moved), 3 * kSmoothingLeftovers);
  Toggle();
  EXPECT_GT(Mismatches(stress, ScreenPicture()), 3 * kSmoothingLeftovers);
}

TEST_F(SaveView, PngAndPdfHaveThePicturesSize) {
  OpenPratt();
  Answer("view.png", 0);
  SaveThroughMenu();
  const QImage png = QImage::fromData(QByteArray::fromStdString(ProgramFile("view.png")), "PNG");
  EXPECT_EQ(png.size(), QSize(826, 570));
  // Scaled down, it is the screen's picture, smoothed.
  EXPECT_LE(
      Mismatches(ScreenPicture(), png.scaled(kViewWidthPixels, kViewHeightPixels,
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
      kSmoothingLeftovers);

  Answer("view.pdf", 2);
  SaveThroughMenu();
  const std::string pdf = ProgramFile("view.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [0 0.25 309.75 214"), std::string::npos);
  EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos;
       at = pdf.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_EQ(pages, 1u);
}

// A write that fails says so in red and leaves the earlier file as it was,
// with no temporary file beside it.
TEST_F(SaveView, FailedWriteLeavesNoHalfFile) {
  truss::testing::FaultyFileSystem full(truss::testing::FaultyFileSystem::Call::Write, ENOSPC,
                                        "Truss-stress.svg", 100);
  OpenPratt(&full);
  WriteFile(program / "Truss-stress.svg", "earlier");
  Answer("Truss-stress.svg", 1);
  SaveThroughMenu();
  EXPECT_EQ(Status(), "Cannot write Truss-stress.svg: No space left on device.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_EQ(ProgramFile("Truss-stress.svg"), "earlier");
  EXPECT_EQ(full.Failures(), 1);
  for (const std::string& temporary : full.Temporaries()) EXPECT_FALSE(fs::exists(temporary));
}

// Runs act once a modal window of type T is up (a dialog opened from a
// handler runs its own event loop).
template <class T>
void WhenModal(std::function<void(T*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      act(modal);
    }
  });
  poll->start(20);
}

// The file written is of the type its name says, whatever the filter shows;
// a name without one of the types' extensions gets the filter's.
TEST_F(SaveView, TheNameDecidesTheTypeWhateverTheFilter) {
  OpenPratt();
  struct Case {
    const char* typed;
    std::size_t filter;  // 0 PNG, 1 SVG, 2 PDF
    const char* written;
    const char* starts;  // the file's first bytes
  };
  const Case cases[] = {
      {"a.svg", 0, "a.svg", "<?xml"},
      {"b.pdf", 0, "b.pdf", "%PDF"},
      {"c.png", 1, "c.png", "\x89PNG"},
      {"d.PDF", 1, "d.PDF", "%PDF"},
      {"e.svg", 2, "e.svg", "<?xml"},
      {"f", 1, "f.svg", "<?xml"},
      {"g", 2, "g.pdf", "%PDF"},
      {"h.jpeg", 0, "h.jpeg.png", "\x89PNG"},
      {"i.png.svg", 0, "i.png.svg", "<?xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Answer(c.typed, c.filter);
    SaveThroughMenu();
    const std::string written = ProgramFile(c.written);
    EXPECT_EQ(written.rfind(c.starts, 0), 0u);
    EXPECT_FALSE(fs::exists(program / (std::string(c.typed) + ".png")) && c.filter != 0);
  }
  EXPECT_EQ(Status(), "");
}

// Once a model has been read or saved, its folder is proposed, not the
// working folder.
TEST_F(SaveView, TheFolderOfTheLastModelIsProposed) {
  OpenPratt();
  const std::string models = work / "models";
  fs::create_directory(models);
  toolkit::RememberRecentFile(models + "/roof.dat");
  answer = {};
  SaveThroughMenu();
  ASSERT_FALSE(questions.empty());
  EXPECT_EQ(questions.back().directory, models);
}

// The toolkit's own dialog, in a Japanese window: Qt's Japanese buttons, the
// proposed name in the model's folder, the extension following the type,
// and a file that exists replaced only after the confirmation.
TEST_F(SaveView, RealDialogFollowsTheTypeAndConfirmsAReplacement) {
  toolkit::SetSaveFileHandler(nullptr);
  OpenPratt();
  WriteFile(work / "Truss-stress.svg", "earlier");
  std::string proposed, afterType, saveButton, directory;
  bool confirmed = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    directory = dialog->directory().absolutePath().toStdString();
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    if (name == nullptr || types == nullptr || buttons == nullptr) return dialog->reject();
    proposed = name->text().toStdString();
    saveButton = buttons->button(QDialogButtonBox::Save) != nullptr
                     ? buttons->button(QDialogButtonBox::Save)->text().toStdString()
                     : buttons->buttons().value(0)->text().toStdString();
    types->setCurrentIndex(1);
    emit types->activated(1);  // as a choice in the list makes it
    afterType = name->text().toStdString();
    // The confirmation, answered Yes, once Save is pressed.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      confirmed = true;
      box->button(QMessageBox::Yes)->click();
    });
    QTest::keyClick(name, Qt::Key_Return);
  });
  SaveThroughMenu();
  EXPECT_EQ(proposed, "Truss-stress.png");
  EXPECT_EQ(afterType, "Truss-stress.svg");
  EXPECT_EQ(directory, work.Path());
  EXPECT_EQ(saveButton, "保存(&S)");
  EXPECT_TRUE(confirmed);
  EXPECT_FALSE(RenderSvg(ReadFile(work / "Truss-stress.svg")).isNull());
}

// In the real dialog too, a name typed with an extension of another type
// than the one shown is written as the name says.
TEST_F(SaveView, RealDialogWritesTheTypeTheTypedNameSays) {
  toolkit::SetSaveFileHandler(nullptr);
  OpenPratt();
  std::string filter;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (name == nullptr) return dialog->reject();
    filter = dialog->selectedNameFilter().toStdString();
    name->setText("typed.pdf");
    QTest::keyClick(name, Qt::Key_Return);
  });
  SaveThroughMenu();
  EXPECT_NE(filter.find("*.png"), std::string::npos) << "the PNG type was shown";
  EXPECT_EQ(ReadFile(work / "typed.pdf").rfind("%PDF", 0), 0u);
  EXPECT_FALSE(fs::exists(work / "typed.pdf.png"));
  EXPECT_FALSE(fs::exists(work / "typed.png"));
}

// fenrik-views, run on the window's report with a display it may not use,
// writes the three views as the window draws them.
TEST_F(SaveView, FenrikViewsDrawsAsTheWindow) {
  OpenPratt();
  const std::string command = "QT_QPA_PLATFORM=xcb DISPLAY=:97 " FENRIK_VIEWS " '" +
                              program.Path() + "' > '" + (work / "out.txt") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile((work / "out.txt"));
  for (const char* name : {"Truss-stress.svg", "Truss-axial-force.svg", "Truss-deformed.svg"}) {
    SCOPED_TRACE(name);
    const QImage svg = RenderSvg(ProgramFile(name));
    ASSERT_FALSE(svg.isNull());
    EXPECT_LE(Mismatches(ScreenPicture(), svg), kSmoothingLeftovers);
    Toggle();
  }
}

}  // namespace
}  // namespace results_window::testing
