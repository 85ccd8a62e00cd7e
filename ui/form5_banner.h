// Form5, the processing banner: a frameless strip "О Б Р А Б О Т К А ..."
// shown while a crossword file is written or read and while a page prints.
#pragma once

#include <QWidget>

class QLabel;

namespace zoreslov {

class Form5 : public QWidget {
  Q_OBJECT

 public:
  explicit Form5(QWidget* parent = nullptr);

  // Shows the banner centred on `over`'s place (also when `over` is hidden)
  // and paints it at once: the operation that follows lets no events run.
  void ShowOver(const QWidget& over);
  void CloseBanner();

 private:
  QLabel* m_panel1;
};

// Shows the banner for the lifetime of the object.
class BannerShown {
 public:
  BannerShown(Form5& banner, const QWidget& over) : m_banner(banner) { m_banner.ShowOver(over); }
  ~BannerShown() { m_banner.CloseBanner(); }
  BannerShown(const BannerShown&) = delete;
  BannerShown& operator=(const BannerShown&) = delete;

 private:
  Form5& m_banner;
};

}  // namespace zoreslov
