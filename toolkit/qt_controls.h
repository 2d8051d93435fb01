// Makers of the controls a window holds; each control's widget is a child of
// the given window widget.
#pragma once

#include <QWidget>
#include <memory>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

std::unique_ptr<TextBox> MakeTextBox(QWidget* window);
std::unique_ptr<TextPane> MakeTextPane(QWidget* window);
std::unique_ptr<CheckBox> MakeCheckBox(QWidget* window);
std::unique_ptr<Label> MakeLabel(QWidget* window);
std::unique_ptr<Button> MakeButton(QWidget* window);
std::unique_ptr<Line> MakeLine(QWidget* window);
std::unique_ptr<PictureArea> MakePictureArea(QWidget* window);
std::unique_ptr<DriveList> MakeDriveList(QWidget* window);
std::unique_ptr<DirectoryList> MakeDirectoryList(QWidget* window);
std::unique_ptr<FileList> MakeFileList(QWidget* window);
std::unique_ptr<ChoiceBox> MakeChoiceBox(QWidget* window);
std::unique_ptr<Table> MakeTable(QWidget* window);

}  // namespace toolkit::qt
