// The open dialog and the confirmation, or the answers a test put in their
// place.
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <utility>

#include "toolkit/qt_control.h"
#include "toolkit/qt_support.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

// Puts two modal questions to the user: which existing file to open, and whether to go ahead with
// something. Each Ask function first looks in its own static slot; a handler stored there gives
// the whole answer and no dialog is built. Otherwise a Qt dialog over the parent window blocks in
// exec until it is answered. Storing an empty function brings the dialog back.
std::function<OpenFileAnswer(const OpenFileQuestion&)>& OpenHandler() {
  static std::function<OpenFileAnswer(const OpenFileQuestion&)> handler;
  return handler;
}

std::function<bool(const Confirmation&)>& ConfirmationHandler() {
  static std::function<bool(const Confirmation&)> handler;
  return handler;
}

// The window must also be a qt::WidgetHolder, as QtWindow is; for one that is not, the reference
// cast throws std::bad_cast.
QWidget* WidgetOfWindow(Window& window) { return dynamic_cast<qt::WidgetHolder&>(window).Widget(); }

}  // namespace

OpenFileAnswer AskOpenFile(Window& parent, const OpenFileQuestion& question) {
  if (OpenHandler()) return OpenHandler()(question);
  QFileDialog dialog(WidgetOfWindow(parent), qt::ToQString(question.caption),
                     qt::ToQString(question.directory));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  QStringList filters;
  // A type with description "Text" and extension ".txt" becomes the filter "Text (*.txt)".
  for (const FileType& type : question.types)
    filters << qt::ToQString(type.description) + " (*" + qt::ToQString(type.extension) + ")";
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {true, qt::FromQString(dialog.selectedFiles().first())};
}

void SetOpenFileHandler(std::function<OpenFileAnswer(const OpenFileQuestion&)> handler) {
  OpenHandler() = std::move(handler);
}

bool AskConfirmation(Window& parent, const Confirmation& question) {
  if (ConfirmationHandler()) return ConfirmationHandler()(question);
  QMessageBox box(QMessageBox::Question, qt::ToQString(question.caption),
                  qt::ToQString(question.text), QMessageBox::NoButton, WidgetOfWindow(parent));
  // The text is shown as written: a section named "<50" is no markup.
  box.setTextFormat(Qt::PlainText);
  QPushButton* confirm = box.addButton(qt::ToQString(question.confirm), QMessageBox::AcceptRole);
  QPushButton* decline = box.addButton(qt::ToQString(question.decline), QMessageBox::RejectRole);
  // Enter and Escape both decline, so only a deliberate choice of the other button confirms.
  box.setDefaultButton(decline);
  box.setEscapeButton(decline);
  box.exec();
  // With buttons added by hand, exec's result is no standard button code, so the clicked button
  // itself is compared.
  return box.clickedButton() == confirm;
}

void SetConfirmationHandler(std::function<bool(const Confirmation&)> handler) {
  ConfirmationHandler() = std::move(handler);
}

}  // namespace toolkit
