// The drive, directory and file lists.
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <map>
#include <memory>

#include "toolkit/dir_listing.h"
#include "toolkit/mounts.h"
#include "toolkit/qt_control.h"
#include "toolkit/qt_controls.h"

namespace toolkit::qt {

namespace {

// Shows drives, directories and files as three separate list controls that share no state; none
// updates another, each only reports through its own handlers. A control keeps the names or paths
// behind its rows in a vector in row order and rebuilds both together, so that a row number leads
// back to its string. The widget subclasses turn popups, presses, double-clicks and keys into
// callbacks, which the control sets in its constructor and clears in its destructor.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class DriveCombo final : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> beforePopup;

  void showPopup() override {
    if (beforePopup) beforePopup();  // drives come and go while the program runs
    QComboBox::showPopup();
  }
};

class QtDriveList final : public QtControl<DriveList> {
 public:
  explicit QtDriveList(QWidget* window)
      : QtControl(new DriveCombo(window)), combo_(static_cast<DriveCombo*>(Widget())) {
    combo_->beforePopup = [this] { Refresh(); };
    // The first Refresh fills the list with nothing chosen; the drive of the current directory is
    // then chosen by index, or none if IndexOf gives -1. The signal is connected last, so this
    // first choice stays silent.
    Refresh();
    const std::string current = DriveOf(NormalisePath(CurrentDirectory()), drives_);
    combo_->setCurrentIndex(IndexOf(current));
    QObject::connect(combo_, &QComboBox::currentIndexChanged, guard(), [this] {
      if (!refreshing_) Fire(onChange);
    });
  }
  ~QtDriveList() override { combo_->beforePopup = nullptr; }

  std::vector<std::string> Drives() const override { return drives_; }
  std::string Drive() const override {
    const int index = combo_->currentIndex();
    return index >= 0 && index < static_cast<int>(drives_.size()) ? drives_[index] : std::string();
  }
  // Takes a listed drive as it stands, or anything else as a path whose drive is looked up in the
  // fresh list. With no match the choice stays as it was; setting the drive already chosen does
  // not fire onChange, as the index does not move.
  void SetDrive(const std::string& drive) override {
    Refresh();
    const std::string chosen =
        Contains(drives_, drive) ? drive : DriveOf(NormalisePath(drive), drives_);
    if (chosen.empty()) return;
    combo_->setCurrentIndex(IndexOf(chosen));
  }

 private:
  int IndexOf(const std::string& drive) const {
    const auto it = std::find(drives_.begin(), drives_.end(), drive);
    return it == drives_.end() ? -1 : static_cast<int>(it - drives_.begin());
  }

  void Refresh() {
    // The choice is carried over by name, since its index can shift: with /a and /c listed and /c
    // chosen at 1, a new /b moves /c to 2, and onChange stays silent.
    const std::string current = Drive();
    std::vector<std::string> drives = CurrentDrives();
    // A chosen drive that has gone stays in the list until another is chosen,
    // so the choice never changes behind the user's back.
    if (!current.empty() && !Contains(drives, current)) {
      drives.push_back(current);
      std::sort(drives.begin(), drives.end());
    }
    // clear() and the first addItem move the combo's index to -1 and 0 with a signal each; the
    // flag keeps these from reaching onChange.
    refreshing_ = true;
    drives_ = drives;
    combo_->clear();
    for (const std::string& drive : drives_) combo_->addItem(ToQString(drive));
    // Also undoes the combo's own choice of its first item when nothing was chosen before: IndexOf
    // of the empty name gives -1.
    combo_->setCurrentIndex(IndexOf(current));
    refreshing_ = false;
  }

  DriveCombo* combo_;
  std::vector<std::string> drives_;
  bool refreshing_ = false;
};

// A list whose rows are entered by double-click or Return.
class EnterList final : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void(int row)> enter;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && item != nullptr && enter) {
      // Entering can rebuild the list and delete the item, so only its row number is passed on and
      // the item is not used afterwards.
      enter(row(item));
      event->accept();
      return;
    }
    QListWidget::mouseDoubleClickEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0 &&
        enter) {
      enter(currentRow());
      return;
    }
    QListWidget::keyPressEvent(event);
  }
};

class QtDirectoryList final : public QtControl<DirectoryList> {
 public:
  explicit QtDirectoryList(QWidget* window)
      : QtControl(new EnterList(window)), list_(static_cast<EnterList*>(Widget())) {
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->enter = [this](int row) { Enter(row); };
    path_ = NormalisePath(CurrentDirectory());
    Show(path_);
  }
  ~QtDirectoryList() override { list_->enter = nullptr; }

  std::string Path() const override { return path_; }

  bool SetPath(const std::string& path) override {
    const std::string directory = NormalisePath(path);
    if (!CanReadDirectory(directory)) return false;
    Show(directory);
    return true;
  }

  // Returns to the directory last shown on the drive, or to its root. If /mnt/a/x/y is remembered
  // but y is gone, the loop tries /mnt/a/x, then /mnt/a; when the root cannot be read either, it
  // returns false and the list stays as it was.
  bool SetToDrive(const std::string& drive) override {
    const std::string root = NormalisePath(drive);
    const auto remembered = remembered_.find(root);
    std::string directory = remembered == remembered_.end() ? root : remembered->second;
    // A remembered directory may have been removed since; then the nearest
    // one above it on the same drive is shown.
    while (!CanReadDirectory(directory)) {
      if (directory == root || directory == "/" || DriveOf(directory, {root}).empty()) return false;
      directory = ParentDirectory(directory);
    }
    Show(directory);
    return true;
  }

 private:
  // Row 0 shows the path itself; then ".." unless at the root; then the
  // subdirectories. targets_ holds the directory each row leads to.
  void Show(const std::string& directory) {
    const std::vector<std::string> subdirectories = ListSubdirectories(directory);
    // Compared before path_ is overwritten. onChange waits until the rows and targets_ are
    // complete, so a handler may ask for the path or set another one.
    const bool changed = directory != path_;
    path_ = directory;
    const std::string drive = DriveOf(directory, CurrentDrives());
    if (!drive.empty()) remembered_[drive] = directory;

    QStyle* style = list_->style();
    list_->clear();
    // Grows by one entry with each row added: for /home with a subdirectory docs it ends as /home,
    // /, /home/docs, so row 2 leads to /home/docs. At / there is no parent row and subdirectories
    // start at row 1.
    targets_.clear();
    auto* here = new QListWidgetItem(style->standardIcon(QStyle::SP_DirOpenIcon), ToQString(path_));
    here->setToolTip(ToQString(path_));
    list_->addItem(here);
    targets_.push_back(path_);
    if (path_ != "/") {
      list_->addItem(new QListWidgetItem(style->standardIcon(QStyle::SP_FileDialogToParent), ".."));
      targets_.push_back(ParentDirectory(path_));
    }
    for (const std::string& name : subdirectories) {
      list_->addItem(
          new QListWidgetItem(style->standardIcon(QStyle::SP_DirClosedIcon), ToQString(name)));
      targets_.push_back(JoinPath(path_, name));
    }
    if (changed) Fire(onChange);
  }

  void Enter(int row) {
    if (row <= 0 || row >= static_cast<int>(targets_.size())) return;
    // A copy, because Show takes its argument by reference and clears targets_ before it is done
    // with it.
    const std::string target = targets_[row];
    // A directory that went away or may not be read: the list stays put.
    if (!CanReadDirectory(target)) {
      Beep();
      return;
    }
    Show(target);
  }

  EnterList* list_;
  std::string path_;
  std::vector<std::string> targets_;
  std::map<std::string, std::string> remembered_;  // drive -> last directory shown on it
};

class FileListWidget final : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void(int row)> pressed;
  std::function<void(int row)> doubleClicked;

 protected:
  // A click is taken from the press; Qt delivers the second press of a
  // double-click as the double-click event only, which thus comes after it.
  void mousePressEvent(QMouseEvent* event) override {
    QListWidget::mousePressEvent(event);
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && item != nullptr && pressed) pressed(row(item));
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && item != nullptr && doubleClicked) {
      doubleClicked(row(item));
      event->accept();
      return;
    }
    QListWidget::mouseDoubleClickEvent(event);
  }
  // Moving through the list with the keys chooses files as clicks do.
  void keyPressEvent(QKeyEvent* event) override {
    // Compared around the base call, so a key that leaves the current row where it is, such as
    // Down on the last row, reports nothing.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0 && pressed) pressed(currentRow());
  }
};

// Lists the files of one directory that match a pattern. fileName_ is either empty or one of
// files_: Choose takes it from there, and Read clears it when the choice is not kept. Losing the
// choice this way fires no handler.
class QtFileList final : public QtControl<FileList> {
 public:
  explicit QtFileList(QWidget* window)
      : QtControl(new FileListWidget(window)), list_(static_cast<FileListWidget*>(Widget())) {
    list_->pressed = [this](int row) { Click(row); };
    list_->doubleClicked = [this](int row) { DoubleClick(row); };
    path_ = NormalisePath(CurrentDirectory());
    Read(false);
  }
  ~QtFileList() override {
    list_->pressed = nullptr;
    list_->doubleClicked = nullptr;
  }

  void SetPath(const std::string& path) override {
    const std::string directory = NormalisePath(path);
    const bool same = directory == path_;
    path_ = directory;
    Read(same);
  }
  std::string Path() const override { return path_; }
  void SetPattern(const std::string& pattern) override {
    // A different pattern drops the choice even if the chosen file still matches, as going from *
    // to *.txt does with a.txt chosen.
    const bool same = pattern == pattern_;
    pattern_ = pattern;
    Read(same);
  }
  std::vector<std::string> Files() const override { return files_; }
  std::string FileName() const override { return fileName_; }

 private:
  // Reading the same directory again keeps the chosen file while it is there.
  void Read(bool keepChoice) {
    files_ = ListFiles(path_, pattern_);
    list_->clear();
    for (const std::string& name : files_) list_->addItem(ToQString(name));
    const auto chosen = std::find(files_.begin(), files_.end(), fileName_);
    if (keepChoice && chosen != files_.end()) {
      list_->setCurrentRow(static_cast<int>(chosen - files_.begin()));
    } else {
      fileName_.clear();
    }
  }

  void Choose(int row) {
    fileName_ = files_[row];
    if (list_->currentRow() != row) list_->setCurrentRow(row);
  }

  void Click(int row) {
    if (row < 0 || row >= static_cast<int>(files_.size())) return;
    Choose(row);
    Fire(onClick);
  }

  void DoubleClick(int row) {
    if (row < 0 || row >= static_cast<int>(files_.size())) return;
    if (files_[row] != fileName_) {
      // The press before went to another row (or none): this one is clicked first.
      Choose(row);
      // The onClick handler may destroy this control. The weak pointer is a local and expires with
      // alive_, so the test touches no member, and onDoubleClick is not fired on a destroyed
      // object.
      const std::weak_ptr<int> alive = alive_;
      Fire(onClick);
      if (alive.expired()) return;
    }
    Fire(onDoubleClick);
  }

  FileListWidget* list_;
  std::string path_;
  std::string pattern_ = "*";
  std::vector<std::string> files_;
  std::string fileName_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

std::unique_ptr<DriveList> MakeDriveList(QWidget* window) {
  return std::make_unique<QtDriveList>(window);
}
std::unique_ptr<DirectoryList> MakeDirectoryList(QWidget* window) {
  return std::make_unique<QtDirectoryList>(window);
}
std::unique_ptr<FileList> MakeFileList(QWidget* window) {
  return std::make_unique<QtFileList>(window);
}

}  // namespace toolkit::qt
