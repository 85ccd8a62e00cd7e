#include "ui/form5_banner.h"

#include <QCoreApplication>
#include <QLabel>

#include "ui/ui_fonts.h"

namespace zoreslov {

namespace {
constexpr int kClientWidth = 416;
constexpr int kClientHeight = 59;
constexpr int kBevelWidth = 5;
}  // namespace

Form5::Form5(QWidget* parent)
    // A tool window stays above its own program's windows, not above others.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      m_panel1(new QLabel(QStringLiteral("О Б Р А Б О Т К А ..."), this)) {
  setObjectName(QStringLiteral("Form5"));
  setFixedSize(kClientWidth, kClientHeight);
  m_panel1->setObjectName(QStringLiteral("Panel1"));
  m_panel1->setGeometry(0, 0, kClientWidth, kClientHeight);
  m_panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_panel1->setLineWidth(kBevelWidth);
  m_panel1->setAlignment(Qt::AlignCenter);
  m_panel1->setFont(TahomaFont(13, true));
  m_panel1->setAutoFillBackground(true);
}

void Form5::ShowOver(const QWidget& over) {
  const QRect place = over.frameGeometry();
  move(place.center() - QPoint(width() / 2, height() / 2));
  show();
  raise();
  // The window system must map the banner before it can be painted; user
  // input stays queued until the operation is over.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
}

void Form5::CloseBanner() { hide(); }

}  // namespace zoreslov
