// The save dialog: Qt's own file dialog (so Qt's translations speak for its
// buttons), with the extension of the name kept to the chosen type, or the
// answer a test put in its place.
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <utility>

#include "toolkit/qt_control.h"
#include "toolkit/qt_support.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

std::function<SaveFileAnswer(const SaveFileQuestion&)>& Handler() {
  static std::function<SaveFileAnswer(const SaveFileQuestion&)> handler;
  return handler;
}

QString FilterOf(const FileType& type) {
  return qt::ToQString(type.description) + " (*" + qt::ToQString(type.extension) + ")";
}

// The name with the type's extension in place of any of the question's.
QString WithExtension(const QString& name, const SaveFileQuestion& question, std::size_t type) {
  QString stem = name;
  for (const FileType& t : question.types) {
    const QString extension = qt::ToQString(t.extension);
    if (stem.endsWith(extension, Qt::CaseInsensitive)) {
      stem.chop(extension.size());
      break;
    }
  }
  return stem + qt::ToQString(question.types[type].extension);
}

// Qt's dialog asks before replacing a file only for the name it accepts, so
// the extension is put right before it looks.
class SaveDialog final : public QFileDialog {
 public:
  SaveDialog(QWidget* parent, const SaveFileQuestion& question)
      : QFileDialog(parent, qt::ToQString(question.caption), qt::ToQString(question.directory)),
        question_(question) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const toolkit::FileType& type : question.types) filters << FilterOf(type);
    setNameFilters(filters);
    selectNameFilter(filters.value(static_cast<int>(question.type)));
    selectFile(WithExtension(qt::ToQString(question.name), question, question.type));
    connect(this, &QFileDialog::filterSelected, this, [this](const QString&) {
      const QStringList typed = selectedFiles();
      const QString name = typed.isEmpty() ? QString() : QFileInfo(typed.first()).fileName();
      selectFile(
          WithExtension(name.isEmpty() ? qt::ToQString(question_.name) : name, question_, Type()));
    });
  }

  std::size_t Type() const {
    const qsizetype index = nameFilters().indexOf(selectedNameFilter());
    return index < 0 ? question_.type : static_cast<std::size_t>(index);
  }

  void accept() override {
    const QStringList typed = selectedFiles();
    if (!typed.isEmpty() && !QFileInfo(typed.first()).isDir())
      selectFile(WithExtension(typed.first(), question_, Type()));
    QFileDialog::accept();
  }

 private:
  SaveFileQuestion question_;
};

}  // namespace

SaveFileAnswer AskSaveFile(Window& parent, const SaveFileQuestion& question) {
  if (question.types.empty()) return {};
  if (Handler()) return Handler()(question);
  SaveDialog dialog(dynamic_cast<qt::WidgetHolder&>(parent).Widget(), question);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {true, qt::FromQString(dialog.selectedFiles().first()), dialog.Type()};
}

void SetSaveFileHandler(std::function<SaveFileAnswer(const SaveFileQuestion&)> handler) {
  Handler() = std::move(handler);
}

}  // namespace toolkit
