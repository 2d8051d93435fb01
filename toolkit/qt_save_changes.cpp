// The question before a window with unsaved edits closes, with Qt's own
// Save, Discard and Cancel buttons (Qt's translations speak for them), or the
// answer a test put in its place.
#include <QMessageBox>
#include <utility>

#include "toolkit/qt_control.h"
#include "toolkit/qt_support.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

std::function<SaveChangesAnswer(const SaveChangesQuestion&)>& Handler() {
  static std::function<SaveChangesAnswer(const SaveChangesQuestion&)> handler;
  return handler;
}

}  // namespace

SaveChangesAnswer AskSaveChanges(Window& parent, const SaveChangesQuestion& question) {
  if (Handler()) return Handler()(question);
  QMessageBox box(QMessageBox::Warning, qt::ToQString(question.caption),
                  qt::ToQString(question.text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  dynamic_cast<qt::WidgetHolder&>(parent).Widget());
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChangesAnswer::Save;
    case QMessageBox::Discard:
      return SaveChangesAnswer::Discard;
    default:
      return SaveChangesAnswer::Cancel;
  }
}

void SetSaveChangesHandler(std::function<SaveChangesAnswer(const SaveChangesQuestion&)> handler) {
  Handler() = std::move(handler);
}

}  // namespace toolkit
