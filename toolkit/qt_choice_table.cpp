// Choice boxes and tables.
#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "toolkit/qt_control.h"
#include "toolkit/qt_controls.h"

namespace toolkit::qt {

namespace {

class QtChoiceBox final : public QtControl<ChoiceBox> {
 public:
  explicit QtChoiceBox(QWidget* window)
      : QtControl(new QComboBox(window)), combo_(static_cast<QComboBox*>(Widget())) {
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QObject::connect(combo_, &QComboBox::currentIndexChanged, guard(), [this] { Fire(onChange); });
  }

  // New items choose none and fire nothing: the caller chooses next.
  void SetItems(const std::vector<std::string>& items) override {
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    for (const std::string& item : items) combo_->addItem(ToQString(item));
    combo_->setCurrentIndex(-1);
  }
  std::vector<std::string> Items() const override {
    std::vector<std::string> items;
    for (int k = 0; k < combo_->count(); ++k) items.push_back(FromQString(combo_->itemText(k)));
    return items;
  }
  void SetChosen(int index) override { combo_->setCurrentIndex(index); }
  int Chosen() const override { return combo_->currentIndex(); }

 private:
  QComboBox* combo_;
};

class QtTable final : public QtControl<Table> {
 public:
  explicit QtTable(QWidget* window)
      : QtControl(new QTableWidget(window)), table_(static_cast<QTableWidget*>(Widget())) {
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setVisible(false);
    table_->setWordWrap(false);
    // Arrow keys move between the cells; Tab goes on to the next control.
    table_->setTabKeyNavigation(false);
  }

  void SetHeadings(const std::vector<std::string>& headings) override {
    QStringList labels;
    for (const std::string& heading : headings) labels << ToQString(heading);
    table_->setColumnCount(static_cast<int>(labels.size()));
    table_->setHorizontalHeaderLabels(labels);
    table_->resizeColumnsToContents();
  }

  void SetRows(const std::vector<std::vector<std::string>>& rows) override {
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const std::vector<std::string>& cells = rows[static_cast<std::size_t>(r)];
      for (int c = 0; c < static_cast<int>(cells.size()) && c < table_->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(ToQString(cells[static_cast<std::size_t>(c)]));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(r, c, item);
      }
    }
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
  }
  int RowCount() const override { return table_->rowCount(); }
  void SetCellColour(int row, int column, Colour colour) override {
    if (QTableWidgetItem* item = table_->item(row, column); item != nullptr)
      item->setForeground(ToQColor(colour));
  }

 private:
  QTableWidget* table_;
};

}  // namespace

std::unique_ptr<ChoiceBox> MakeChoiceBox(QWidget* window) {
  return std::make_unique<QtChoiceBox>(window);
}
std::unique_ptr<Table> MakeTable(QWidget* window) { return std::make_unique<QtTable>(window); }

}  // namespace toolkit::qt
