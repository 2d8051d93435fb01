// The yardstick for the windows' start-up: a bare Qt Widgets program that
// shows two empty windows with the input windows' titles and sizes, and does
// nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget form3;
  form3.setWindowTitle("Truss --- Element Data");
  form3.setFixedSize(737, 495);
  form3.move(53, 7);
  QWidget form1;
  form1.setWindowTitle("Truss --- Nodal Data, Boundary Conditions and Loading Conditions");
  form1.setFixedSize(733, 526);
  form1.move(13, 47);
  form3.show();
  form1.show();
  return QApplication::exec();
}
