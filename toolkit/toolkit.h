// The window toolkit the panels and the results window are built on: windows
// placed and sized in twips, controls with change and click callbacks, picture
// areas that keep their drawing, the drive, directory and file lists, beep.
// Only the implementation behind this header knows Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/status_line.h"  // Colour (&H00BBGGRR)
#include "toolkit/language.h"

namespace toolkit {

using truss::Colour;

// Twips (1/1440 inch) to device-independent pixels from the screen's logical
// DPI: 15 twips a pixel at 96 DPI.
int TwipsToPixels(int twips);
double PixelsPerTwip();

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;  // twips
};

struct Font {
  enum class Family { Sans, Serif, JapaneseFixed } family = Family::Sans;
  double points = 8.25;
};

// An item of a context menu: a caption and what choosing it does. An item
// with children opens them as a submenu; an empty caption is a line between
// items.
struct MenuItem {
  std::string caption;
  std::function<void()> handler;
  bool enabled = true;
  std::vector<MenuItem> children;
};

class Control {
 public:
  virtual ~Control() = default;
  virtual void SetRect(const Rect& rect) = 0;
  virtual Rect GetRect() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  virtual void SetFont(const Font& font) = 0;
  virtual void SetTextColour(Colour colour) = 0;
  virtual void SetBackColour(Colour colour) = 0;
  virtual void SetToolTip(const std::string& text) = 0;
  // What a screen reader says for the control: its name (a box's row and
  // column, in the window's language) and a description (the tooltip when
  // none is given).
  virtual void SetAccessibleName(const std::string& name) = 0;
  virtual void SetAccessibleDescription(const std::string& text) = 0;
};

// A table as the accessibility bridge hands it to a screen reader: a name,
// the column headings and a row of cells for each item.
struct AccessibleTable {
  std::string name;
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
};

// Single-line box; Change fires on every change of the text, typed or set by
// the program (also from inside another Change), not when set to the same text.
class TextBox : public Control {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
  virtual void SetRightAligned(bool right) = 0;
  // A marked box has a red background: its text does not read as it looks.
  virtual void SetMarked(bool marked) = 0;
  virtual bool IsMarked() const = 0;
  std::function<void()> onChange;
  // Runs when the focus leaves the box (not for the box's own context menu).
  // The box then shows its text from the first character.
  std::function<void()> onFocusOut;
  // Runs when the box takes the focus (a click, Tab, or Focus).
  std::function<void()> onFocusIn;
  // Gives the box the keyboard focus, its window shown and brought to the front.
  virtual void Focus() = 0;
  // Makes the box a status line: read-only, out of the tab order, and each
  // new text announced to the accessibility bridge as it is shown.
  virtual void SetStatusLine() = 0;
};

// Multi-line, read-only box with a vertical scroll bar.
// Its context menu holds the window's items before its own.
class TextPane : public Control {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
  // The accessibility bridge reads the pane as this table, not as its text.
  virtual void SetAccessibleTable(const AccessibleTable& table) = 0;
};

class CheckBox : public Control {
 public:
  virtual void SetChecked(bool checked) = 0;
  virtual bool IsChecked() const = 0;
  std::function<void()> onChange;
};

// The caption wraps at the label's width unless SetWordWrap(false). A label
// given a width or height of 0 takes the size of its caption.
class Label : public Control {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  virtual void SetWordWrap(bool wrap) = 0;
};

// A disabled button fires no Click.
class Button : public Control {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  std::function<void()> onClick;
};

// A fixed decorative line between two points (twips, in the window). Its
// rect is the box from the first point to the second; SetRect moves the
// points to the rect's top-left and bottom-right corners.
class Line : public Control {
 public:
  virtual void SetPoints(int x1, int y1, int x2, int y2) = 0;
  virtual void SetLineColour(Colour colour) = 0;
  virtual void SetLineWidth(int pixels) = 0;
};

// A drawing area; coordinates in twips from the inner top-left corner, y down.
// What is drawn stays until Clear, also while the area is hidden, resized or
// given another back colour. The border is 30 twips on each side, so the
// inner size is the rect's size less 60 twips. Text is drawn in the area's
// font and the drawing colour.
class PictureArea : public Control {
 public:
  virtual int InnerWidth() const = 0;   // twips
  virtual int InnerHeight() const = 0;  // twips
  virtual void SetDrawColour(Colour colour) = 0;
  virtual void SetLineWidth(int pixels) = 0;  // pixels at 96 DPI
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
  virtual void DrawCircle(int cx, int cy, int radius) = 0;
  virtual void DrawText(int left, int top, const std::string& text) = 0;
  virtual void Clear() = 0;
  // Adds an item to the area's context menu (right click); the handler runs
  // when the item is chosen.
  virtual void AddMenuItem(const std::string& caption, std::function<void()> handler) = 0;
  // The same with a shortcut ("Ctrl+M"), shown beside the item, that chooses
  // it while the area is visible in the active window.
  virtual void AddMenuItem(const std::string& caption, std::function<void()> handler,
                           const std::string& shortcut) = 0;
  // A click of the left button on the drawing, at x and y in twips from the
  // inner top-left corner.
  std::function<void(int x, int y)> onClick;
  // The figures behind the drawing, which the accessibility bridge gives as a
  // table inside the picture.
  virtual void SetAccessibleTable(const AccessibleTable& table) = 0;
  // Tab stops at the area, so the keyboard reaches its menu and a screen
  // reader its name.
  virtual void SetFocusable(bool focusable) = 0;
};

// A drop-down list of fixed items; onChange fires when another item is
// chosen, by the user or the program.
class ChoiceBox : public Control {
 public:
  virtual void SetItems(const std::vector<std::string>& items) = 0;
  virtual std::vector<std::string> Items() const = 0;
  virtual void SetChosen(int index) = 0;  // from 0; -1 for none
  virtual int Chosen() const = 0;
  std::function<void()> onChange;
};

// A read-only grid of texts under a heading row, with scroll bars as needed;
// each cell may have a text colour of its own. Rows and columns count from 0.
// Arrow keys move between its cells; Tab leaves it for the next control.
class Table : public Control {
 public:
  virtual void SetHeadings(const std::vector<std::string>& headings) = 0;
  // Replaces every row; the cells take the table's text colour.
  virtual void SetRows(const std::vector<std::vector<std::string>>& rows) = 0;
  virtual int RowCount() const = 0;
  virtual void SetCellColour(int row, int column, Colour colour) = 0;
};

// The mounted real file systems, shown by their mount points.
class DriveList : public Control {
 public:
  virtual std::vector<std::string> Drives() const = 0;
  virtual std::string Drive() const = 0;
  // Chooses a drive (as the user would) and fires onChange when the choice
  // changes. Any path may be given: the drive that holds it is chosen.
  virtual void SetDrive(const std::string& drive) = 0;
  std::function<void()> onChange;
};

// Shows a path and its subdirectories; a double-click enters one (".." goes
// up). It remembers per drive the last directory it showed, so SetToDrive
// shows that one. Paths are absolute, without a trailing separator ("/" for
// the root). It starts in the process's current directory.
class DirectoryList : public Control {
 public:
  virtual std::string Path() const = 0;
  // Reads the directory again and shows it; onChange fires when the path
  // changes. False, and nothing changes, when it cannot be read.
  virtual bool SetPath(const std::string& path) = 0;
  // Shows the drive's current (remembered) directory, or the nearest one
  // above it on that drive when it is gone; false, and nothing changes, when
  // the drive cannot be read.
  virtual bool SetToDrive(const std::string& drive) = 0;
  std::function<void()> onChange;
};

// The files of a directory matching a pattern ("*.dat", case ignored,
// names beginning with a dot included; "*.dat;*.txt" for several), sorted.
// It starts in the process's current directory with the pattern "*".
class FileList : public Control {
 public:
  virtual void SetPath(const std::string& path) = 0;  // reads the files again
  virtual std::string Path() const = 0;
  virtual void SetPattern(const std::string& pattern) = 0;
  virtual std::vector<std::string> Files() const = 0;
  virtual std::string FileName() const = 0;  // the chosen file, without directory
  std::function<void()> onClick;
  std::function<void()> onDoubleClick;  // arrives after the Click
};

// A top-level window with a fixed client area. Disabled, it takes no input and
// ignores close requests. onUnload runs when it is closed by its close box or
// Close; a window that is not shown has nothing to close. After QuitNow a
// window is gone for good: it closes and shows no more, and runs no onUnload.
class Window {
 public:
  virtual ~Window() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetClientSize(int widthTwips, int heightTwips) = 0;
  // The outer top-left corner of the window, in twips from the screen's.
  virtual void Move(int leftTwips, int topTwips) = 0;
  virtual int Left() const = 0;  // twips
  virtual int Top() const = 0;
  virtual void SetBackColour(Colour colour) = 0;
  virtual void SetFont(const Font& font) = 0;
  virtual void Show() = 0;   // not modal; brings it to the front
  virtual void Close() = 0;  // as the close box does
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  virtual bool IsVisible() const = 0;

  virtual TextBox& AddTextBox() = 0;
  virtual TextPane& AddTextPane() = 0;
  virtual CheckBox& AddCheckBox() = 0;
  virtual Label& AddLabel() = 0;
  virtual Button& AddButton() = 0;
  virtual Line& AddLine() = 0;
  virtual PictureArea& AddPictureArea() = 0;
  virtual DriveList& AddDriveList() = 0;
  virtual DirectoryList& AddDirectoryList() = 0;
  virtual FileList& AddFileList() = 0;
  virtual ChoiceBox& AddChoiceBox() = 0;
  virtual Table& AddTable() = 0;
  // Tab order follows the order in which focusable controls were added.

  std::function<void()> onUnload;
  // Runs on the standard Save shortcut (Ctrl+S) while the window is active.
  std::function<void()> onSaveShortcut;
  // Run on Ctrl+Z, and on Ctrl+Shift+Z or Ctrl+Y, while the window is active,
  // also while a text box has the focus: once set, they take these keys (and
  // the Undo and Redo of the boxes' context menus) from the boxes' own undo.
  std::function<void()> onUndoShortcut;
  std::function<void()> onRedoShortcut;
  // Asked before the window closes by its close box or Close: false keeps it
  // open, and onUnload does not run.
  std::function<bool()> onQueryUnload;
  // A local file dropped onto the window, by its path.
  std::function<void(const std::string& path)> onFileDropped;
  // Adds items to the window's context menu, asked for each time the menu
  // opens: over the window and its labels, lists and buttons, and in its text
  // boxes and panes before their own items. Each call's items come after a
  // line. The Menu key and Shift+F10 open it where the keyboard focus is.
  virtual void AddContextMenu(std::function<std::vector<MenuItem>()> items) = 0;
  // Runs the handler on the key sequence ("Ctrl+M", as Qt writes it) while the
  // window is active, also while one of its boxes has the focus.
  virtual void AddShortcut(const std::string& keys, std::function<void()> handler) = 0;
  // Escape and Ctrl+W close the window as its close box does.
  virtual void CloseOnEscape() = 0;
};

std::unique_ptr<Window> CreateWindow();

// A repeating timer on the program's event loop: onTick runs every interval
// while it runs. Destroying it stops it.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  std::function<void()> onTick;
};

std::unique_ptr<Timer> CreateTimer();

// Window texts are written in Japanese where they are defined, each marked
// with WindowText and the window it belongs to (Form1, Form2, Form3), and
// shown through Translated. The English translations are compiled into the
// program. Window titles and status messages are the same in every language
// and are not translated.
//
// The language of the texts made from now on, chosen once at start-up, after
// the application object exists and before the first window. Qt's own texts
// (the text boxes' context menus) follow it where Qt has the translation.
void UseLanguage(Language language);
// The language chosen last (Japanese before any choice).
Language LanguageInUse();
// The text in the language in use; the text itself when it has no
// translation.
std::string Translated(const char* window, const char* text);
// The same with "%1" in the text replaced by the argument, which may sit
// elsewhere in another language.
std::string Translated(const char* window, const char* text, const std::string& argument);
// The same with "%1", "%2" ... replaced by the arguments in turn.
std::string Translated(const char* window, const char* text,
                       const std::vector<std::string>& arguments);
// Marks a window text for translation where it is written down; lupdate reads
// it as QT_TRANSLATE_NOOP (toolkit/CMakeLists.txt).
constexpr const char* WindowText(const char* /*window*/, const char* text) { return text; }

// The save dialog: a file name in a directory, as one of several file types.
struct FileType {
  std::string description;  // "PNG image"
  std::string extension;    // ".png"
};
struct SaveFileQuestion {
  std::string caption;
  std::string directory;
  std::string name;  // proposed, without extension
  std::vector<FileType> types;
  std::size_t type = 0;  // the one proposed
};
struct SaveFileAnswer {
  bool chosen = false;   // false when the user cancelled
  std::string path;      // ends in the chosen type's extension
  std::size_t type = 0;  // index into the question's types
};
// Asks with the save dialog over the window. The file written matches its
// name (MatchNameToType); a file that exists is chosen only after the
// dialog's confirmation.
SaveFileAnswer AskSaveFile(Window& parent, const SaveFileQuestion& question);
// A name typed with one of the types' extensions (case ignored) is of that
// type, whatever the filter shows; a name without one gets the extension of
// the filter's type. The answer is chosen, with the path and its type.
SaveFileAnswer MatchNameToType(const std::string& path, const std::vector<FileType>& types,
                               std::size_t filter);
// Answers in place of the dialog (tests choose for the user); an empty
// handler restores the dialog.
void SetSaveFileHandler(std::function<SaveFileAnswer(const SaveFileQuestion&)> handler);

// The open dialog: an existing file of one of the types, from a directory.
struct OpenFileQuestion {
  std::string caption;
  std::string directory;
  std::vector<FileType> types;
};
struct OpenFileAnswer {
  bool chosen = false;  // false when the user cancelled
  std::string path;
};
OpenFileAnswer AskOpenFile(Window& parent, const OpenFileQuestion& question);
// Answers in place of the dialog; an empty handler restores the dialog.
void SetOpenFileHandler(std::function<OpenFileAnswer(const OpenFileQuestion&)> handler);

// A question over the window that the user confirms or declines: the text,
// and the captions of the two buttons. Declining is the default answer.
struct Confirmation {
  std::string caption;
  std::string text;
  std::string confirm;
  std::string decline;
};
bool AskConfirmation(Window& parent, const Confirmation& question);
// Answers in place of the dialog; an empty handler restores the dialog.
void SetConfirmationHandler(std::function<bool(const Confirmation&)> handler);

// The question before a window with unsaved edits closes: Save, Discard or
// Cancel, in a dialog with the caption as its title. Escape cancels.
enum class SaveChangesAnswer { Save, Discard, Cancel };
struct SaveChangesQuestion {
  std::string caption;
  std::string text;
};
SaveChangesAnswer AskSaveChanges(Window& parent, const SaveChangesQuestion& question);
// Answers in place of the dialog; an empty handler restores the dialog.
void SetSaveChangesHandler(std::function<SaveChangesAnswer(const SaveChangesQuestion&)> handler);

// System services.
void Beep();
// Replaces what Beep does (tests count beeps); an empty handler restores the
// system beep.
void SetBeepHandler(std::function<void()> handler);
// The running program's directory, no trailing separator ("" for the root),
// byte for byte as the executable's path names it; none when that path cannot
// be read.
std::optional<std::string> ProgramDirectory();
std::string CurrentDirectory();  // the process's current directory
Colour ButtonTextColour();
// The part of the primary screen that windows may take (without the
// desktop's panels), in twips; none without a screen.
std::optional<Rect> ScreenArea();
// The wait cursor over every window of the program while it lives.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
// Ends the program at once: every window goes without its Unload handler and
// the event loop ends (straight away, or as soon as it starts).
void QuitNow();

}  // namespace toolkit
