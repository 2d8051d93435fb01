// The interfaces the toolkit gives the accessibility bridge in place of Qt's
// own, and the keyboard's second context menu key.
#include "toolkit/qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <map>
#include <utility>

#include "toolkit/qt_support.h"

namespace toolkit::qt {

namespace {

constexpr const char* kWindowRoleProperty = "toolkitWindowRole";

class TableInterface;

// A cell of a table, or (row -1) the heading of a column. It reads its text
// from the table as the bridge asks, so a cell outlives a change of rows
// harmlessly: it is then no longer valid.
class CellInterface final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellInterface(TableInterface* table, int row, int column)
      : table_(table), row_(row), column_(column) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override {
    return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  TableInterface* table_;
  int row_, column_;
};

// A widget read as the table its TableSource holds: the headings first
// among its children, then the cells row by row.
class TableInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  TableInterface(QWidget* widget, const TableSource* source)
      : QAccessibleWidget(widget, QAccessible::Table), source_(source) {}
  ~TableInterface() override {
    for (const auto& [at, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  }

  const AccessibleTable& Data() const { return source_->Table(); }
  bool HasCell(int row, int column) const {
    return row >= -1 && row < rowCount() && column >= 0 && column < columnCount();
  }
  QString CellText(int row, int column) const {
    if (!HasCell(row, column)) return {};
    if (row < 0) return ToQString(Data().headings[static_cast<std::size_t>(column)]);
    const std::vector<std::string>& cells = Data().rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size()
               ? ToQString(cells[static_cast<std::size_t>(column)])
               : QString();
  }
  // The widget's rect cut into a strip for the heading and each row.
  QRect CellRect(int row, int column) const {
    const QRect all = rect();
    const int rows = rowCount() + 1, columns = std::max(columnCount(), 1);
    const int h = std::max(all.height() / rows, 1), w = std::max(all.width() / columns, 1);
    return {all.left() + column * w, all.top() + (row + 1) * h, w, h};
  }
  QAccessibleInterface* Cell(int row, int column) const {
    if (!HasCell(row, column)) return nullptr;
    auto& id = cells_[{row, column}];
    if (id == 0)
      id = QAccessible::registerAccessibleInterface(
          new CellInterface(const_cast<TableInterface*>(this), row, column));
    return QAccessible::accessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !Data().name.empty()) return ToQString(Data().name);
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return (rowCount() + 1) * columnCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || columnCount() == 0) return nullptr;
    return Cell(index / columnCount() - 1, index % columnCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const QAccessibleTableCellInterface* cell =
        child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (cell == nullptr || cell->table() != this) return -1;
    return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return row >= 0 ? Cell(row, column) : nullptr;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override { return CellText(-1, column); }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return static_cast<int>(Data().headings.size()); }
  int rowCount() const override { return static_cast<int>(Data().rows.size()); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  const TableSource* source_;
  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

bool CellInterface::isValid() const { return table_->HasCell(row_, column_); }
QWindow* CellInterface::window() const { return table_->window(); }
QAccessibleInterface* CellInterface::parent() const { return table_; }
QString CellInterface::text(QAccessible::Text t) const {
  return t == QAccessible::Name ? table_->CellText(row_, column_) : QString();
}
QRect CellInterface::rect() const { return table_->CellRect(row_, column_); }
QList<QAccessibleInterface*> CellInterface::columnHeaderCells() const {
  if (row_ < 0) return {};
  QAccessibleInterface* heading = table_->Cell(-1, column_);
  return heading != nullptr ? QList<QAccessibleInterface*>{heading}
                            : QList<QAccessibleInterface*>{};
}
QAccessibleInterface* CellInterface::table() const { return table_; }

// Asked before Qt's own factory, for each class of a widget from the most
// derived one up.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (const auto* source = dynamic_cast<const TableSource*>(widget))
    return new TableInterface(widget, source);
  if (dynamic_cast<const GraphicSource*>(widget) != nullptr)
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (className == QLatin1String("QWidget") && widget->isWindow() &&
      widget->property(kWindowRoleProperty).toBool())
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

// Shift+F10 does what the Menu key does: the context menu of the widget
// with the focus, at its middle, from the keyboard.
class MenuKeyFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
    if (QApplication::activePopupWidget() != nullptr) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || watched != focus) return false;
    const QPoint middle = focus->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, middle, focus->mapToGlobal(middle));
    QApplication::sendEvent(focus, &menu);
    return true;
  }
};

// Lies over its parent; what it shows on the screen is nothing.
class TableOverlay final : public QWidget, public TableSource {
 public:
  explicit TableOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    show();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
      setGeometry(parentWidget()->rect());
    return false;
  }
};

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed || QCoreApplication::instance() == nullptr) return;
  installed = true;
  QAccessible::installFactory(Factory);
  QCoreApplication::instance()->installEventFilter(new MenuKeyFilter(QCoreApplication::instance()));
}

void TableSource::SetTable(AccessibleTable table) {
  table_ = std::move(table);
  auto* self = dynamic_cast<QWidget*>(this);
  if (self == nullptr || !QAccessible::isActive()) return;
  QAccessibleTableModelChangeEvent reset(self, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&reset);
}

TableSource* MakeTableOverlay(QWidget* parent) { return new TableOverlay(parent); }

void MarkAsWindow(QWidget* window) { window->setProperty(kWindowRoleProperty, true); }
void UnmarkWindow(QWidget* window) { window->setProperty(kWindowRoleProperty, QVariant()); }

}  // namespace toolkit::qt
