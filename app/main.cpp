#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("ЗОРЕСЛОВ"));
  window.resize(717, 459);
  window.show();
  return app.exec();
}
