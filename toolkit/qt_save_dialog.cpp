// The save dialog: Qt's own file dialog (so Qt's translations speak for its
// buttons), whose answer's type follows the name's extension, or the answer a
// test put in its place.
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
      selectFile(WithExtension(name.isEmpty() ? qt::ToQString(question_.name) : name, question_,
                               FilterType()));
    });
  }

  std::size_t FilterType() const {
    const qsizetype index = nameFilters().indexOf(selectedNameFilter());
    return index < 0 ? question_.type : static_cast<std::size_t>(index);
  }
  std::size_t Type() const {
    const QStringList typed = selectedFiles();
    if (typed.isEmpty()) return FilterType();
    return MatchNameToType(qt::FromQString(typed.first()), question_.types, FilterType()).type;
  }

  // The name as typed decides; the dialog then asks about the file that will
  // be written, not about one of the name without its extension.
  void accept() override {
    const QStringList typed = selectedFiles();
    if (!typed.isEmpty() && !QFileInfo(typed.first()).isDir()) {
      const SaveFileAnswer matched =
          MatchNameToType(qt::FromQString(typed.first()), question_.types, FilterType());
      selectFile(qt::ToQString(matched.path));
    }
    QFileDialog::accept();
  }

 private:
  SaveFileQuestion question_;
};

}  // namespace

SaveFileAnswer MatchNameToType(const std::string& path, const std::vector<FileType>& types,
                               std::size_t filter) {
  const std::size_t slash = path.rfind('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  for (std::size_t k = 0; k < types.size(); ++k) {
    const std::string& extension = types[k].extension;
    if (name.size() > extension.size() &&
        QString::fromStdString(name).endsWith(qt::ToQString(extension), Qt::CaseInsensitive))
      return {true, path, k};
  }
  if (filter >= types.size()) return {true, path, filter};
  return {true, path + types[filter].extension, filter};
}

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
