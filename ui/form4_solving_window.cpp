#include "ui/form4_solving_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <memory>

#include "core/clue_text.h"
#include "core/solving.h"
#include "persistence/crossword_file.h"
#include "persistence/last_crossword.h"
#include "render/crossword_picture.h"
#include "render/page_printing.h"
#include "ui/answer_grid.h"
#include "ui/file_dialogs.h"
#include "ui/form5_banner.h"
#include "ui/form6_help_window.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui/solving_layout.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"
#include "web/web_page.h"

namespace zoreslov {

namespace {

constexpr int kDesignedClientWidth = 868;
constexpr int kDesignedClientHeight = 628;
constexpr int kDesignedPictureWidth = 601;
constexpr int kDesignedPictureHeight = 480;
constexpr int kPanelHeight = kSolvingPanelHeight;
constexpr int kRedrawDelayMs = 100;

// "1 ч 02 мин 05 с", "2 мин 05 с" or "5 с".
QString DurationText(qint64 milliseconds) {
  const qint64 total = milliseconds / 1000;
  const qint64 hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
  const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  if (hours > 0) return QStringLiteral("%1 ч %2 мин %3 с").arg(hours).arg(twoDigits(minutes), twoDigits(seconds));
  if (minutes > 0) return QStringLiteral("%1 мин %2 с").arg(minutes).arg(twoDigits(seconds));
  return QStringLiteral("%1 с").arg(seconds);
}

}  // namespace

Form4::Form4(Session& session, Form5& banner, Form6& help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_session(session),
      m_banner(banner),
      m_help(help),
      m_image1(new QLabel(this)),
      m_stringGrid1(new AnswerGrid(this)),
      m_panel1(new QFrame(this)),
      m_memo1(new QPlainTextEdit(m_panel1)) {
  setObjectName(QStringLiteral("Form4"));
  setFont(TahomaFont(11));
  setFixedSize(kDesignedClientWidth, kDesignedClientHeight);

  m_image1->setObjectName(QStringLiteral("Image1"));
  m_image1->setGeometry(0, 0, kDesignedPictureWidth, kDesignedPictureHeight);
  m_image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  m_stringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  m_stringGrid1->setGeometry(kDesignedPictureWidth + kSolvingGridGap, 0,
                             kDesignedClientWidth - kDesignedPictureWidth - kSolvingGridGap, kDesignedPictureHeight);

  m_panel1->setObjectName(QStringLiteral("Panel1"));
  m_panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_memo1->setObjectName(QStringLiteral("Memo1"));
  m_memo1->setFont(TahomaFont(19));
  m_memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The clue is the crossword's, not the person's to edit; keys always go to the squares.
  m_memo1->setReadOnly(true);
  m_memo1->setFocusPolicy(Qt::NoFocus);
  auto* panelLayout = new QVBoxLayout(m_panel1);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  panelLayout->addWidget(m_memo1);
  m_panel1->setGeometry(0, kDesignedClientHeight - kPanelHeight, kDesignedClientWidth, kPanelHeight);

  m_timer1.setObjectName(QStringLiteral("Timer1"));
  m_timer1.setInterval(kRedrawDelayMs);
  m_timer1.setSingleShot(true);
  connect(&m_timer1, &QTimer::timeout, this, &Form4::Timer1Timer);

  connect(m_stringGrid1, &AnswerGrid::currentSlotChanged, this, &Form4::SelectCell);
  // Queued: the commands open dialogs, which must not run inside a key event.
  connect(m_stringGrid1, &AnswerGrid::keyReleased, this, &Form4::StringGrid1KeyUp, Qt::QueuedConnection);
  connect(m_stringGrid1, &AnswerGrid::letterTyped, this, &Form4::TypeSquareLetter);
  connect(m_stringGrid1, &AnswerGrid::squareEmptied, this,
          [this](int slot, int position) { EditSquare(slot, position, kEmptySquare); });

  m_image1->installEventFilter(this);
  // A window shortcut, so that it works whatever has the focus; queued
  // like the F-keys, as the dialog it opens must not run inside a key event.
  auto* print = new QShortcut(QKeySequence::Print, this);
  connect(print, &QShortcut::activated, this, &Form4::OpenPrintDialog, Qt::QueuedConnection);
}

void Form4::PrepareOpening(const QString& caption, EnteredLettersOnOpening letters, const QString& file) {
  // The crossword's own title leads the caption.
  const Bytes& title = m_session.state().Title;
  m_caption = title.empty() ? caption : FromCp1251(title) + QStringLiteral(" — ") + caption;
  ShowFileInCaption(file);
  CrosswordState& state = m_session.state();
  if (letters == EnteredLettersOnOpening::Clear) {
    for (Bytes& letter : state.EnteredLetters) letter.clear();
  }
  {
    // The picture follows below, once the window has its size.
    const QScopedValueRollback<bool> drawing(m_drawing, true);
    FillClueLists();
    ShowAllRows();
    m_stringGrid1->SelectSlot(0);
  }
  LayOut();
  m_stringGrid1->ShowFromStart();
  DrawCrossword(0);
  m_clickedCell = -1;
  m_wordsRevealed = 0;
  m_lettersRevealed = 0;
  m_solvedTold = CrosswordSolved(state);
  m_openFor.start();
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    move(CentredPlace(size() + FrameSize(), screen->availableGeometry()));
  }
}

int Form4::OpenModal(const QString& caption, EnteredLettersOnOpening letters, const QString& file) {
  PrepareOpening(caption, letters, file);
  return exec();
}

// The caption says which file the crossword is in, when it is in one.
void Form4::ShowFileInCaption(const QString& file) {
  setWindowTitle(file.isEmpty() ? m_caption : QFileInfo(file).fileName() + QStringLiteral(" — ") + m_caption);
}

// Both clue lists, each word with its number, clue and length.
void Form4::FillClueLists() {
  CrosswordState& state = m_session.state();
  ComposeClueLines(state);
  AnswerListSection across{QString::fromUtf8(kAcrossHeadingUtf8), {}};
  AnswerListSection down{QString::fromUtf8(kDownHeadingUtf8), {}};
  for (int s = 0; s < std::min(state.SlotCount, kClueLineCapacity - 1); ++s) {
    const AnswerListWord word{s, QString::number(s + 1), FromCp1251(ClueWithLength(state, s)), SquareCount(state, s)};
    (IsHorizontal(state, s) ? across : down).words.append(word);
  }
  m_stringGrid1->SetWords({across, down});
}

void Form4::ShowRows(const std::vector<int>& words) {
  const CrosswordState& state = m_session.state();
  for (const int slot : words) {
    m_stringGrid1->SetSquares(slot, FromCp1251(SquareLetters(state, slot)));
    m_stringGrid1->SetMark(slot, FromCp1251(SquaresMark(state, slot)));
  }
}

void Form4::ShowAllRows() {
  std::vector<int> words(std::max(0, m_session.state().SlotCount));
  for (int s = 0; s < static_cast<int>(words.size()); ++s) words[s] = s;
  ShowRows(words);
}

void Form4::DrawCrossword(int slot) { Draw(slot, true); }

void Form4::DrawNewCrossword(int slot) { Draw(slot, false); }

void Form4::Draw(int slot, bool enteredLetters) {
  CrosswordState& state = m_session.state();
  if (state.SlotCount <= 0) return;  // no word, nothing to draw
  if (slot < 0 || slot >= state.SlotCount) slot = 0;
  const QScopedValueRollback<bool> drawing(m_drawing, true);

  // On a small screen the picture is drawn at a smaller scale, not shrunk
  // afterwards, so its lines and letters stay sharp.
  const qreal ratio = devicePixelRatioF();
  QImage picture = DrawCrosswordPicture(state, slot, enteredLetters, ratio * m_pictureScale);
  picture.setDevicePixelRatio(ratio);
  m_image1->setPixmap(QPixmap::fromImage(picture));
  m_image1->resize(picture.deviceIndependentSize().toSize());

  ComposeClueLines(state);
  const QString selectedWord = JoinLines(SelectedWordText(state, slot));
  if (m_memo1->toPlainText() != selectedWord) m_memo1->setPlainText(selectedWord);
  update();
}

PictureSize Form4::pictureSize() const {
  const QSize size = CrosswordPictureSize(m_session.state());
  return {size.width(), size.height()};
}

// The window is sized from the picture and the clue lists; where that does
// not fit the screen's available area the picture is drawn smaller and the
// lists scroll.
void Form4::LayOut() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize available = screen ? screen->availableGeometry().size() : QSize(1 << 20, 1 << 20);
  const SolvingWindowLayout layout = LayOutSolvingWindow(CrosswordPictureSize(m_session.state()),
                                                         m_stringGrid1->naturalSize(), available, FrameSize());
  m_pictureScale = layout.pictureScale;
  setFixedSize(layout.client);
  m_image1->setGeometry(layout.picture);
  m_stringGrid1->setGeometry(layout.grid);
  m_panel1->setGeometry(layout.panel);
}

// The frame the window manager puts around the window once it has been
// shown; before that, the frame the window was designed with.
QSize Form4::FrameSize() const {
  const QSize frame = frameGeometry().size() - geometry().size();
  return frame.width() > 0 || frame.height() > 0 ? frame : kDesignedFrame;
}

void Form4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  m_stringGrid1->setFocus();
  if (m_stringGrid1->currentSlot() != 0) m_stringGrid1->SelectSlot(0);
  // Once the window system has given the window its size, too.
  m_stringGrid1->ShowFromStart();
  QTimer::singleShot(0, m_stringGrid1, &AnswerGrid::ShowFromStart);
}

void Form4::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the window: only its close box does.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool Form4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_image1 && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The picture may be drawn smaller than its own size on a small screen.
    if (mouse->button() == Qt::LeftButton) PictureClicked(mouse->position() / m_pictureScale);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Form4::done(int result) {
  if (!isVisible()) {
    QDialog::done(result);
    return;
  }
  m_timer1.stop();
  QString saveProblem;
  try {
    BannerShown banner(m_banner, BannerAnchor());
    const FileResult saved = SaveLastCrossword(m_session.state(), pictureSize());
    if (!saved.done()) saveProblem = QString::fromStdString(saved.message);
  } catch (const std::exception& e) {
    saveProblem = QStringLiteral("Последний кроссворд не сохранён: %1").arg(QString::fromLocal8Bit(e.what()));
  }
  QDialog::done(result);
  emit solvingWindowClosed(saveProblem);
}

void Form4::SelectCell(int slot) {
  if (slot < 0) return;
  // A rebuilt list can move its current word while a drawing is under way;
  // the timer then draws the new word.
  if (!m_drawing) DrawCrossword(slot);
  m_timer1.start();
}

void Form4::Timer1Timer() {
  m_timer1.stop();
  DrawCrossword(m_stringGrid1->currentSlot());
  m_stringGrid1->viewport()->update();
}

void Form4::StringGrid1KeyUp(int key) {
  // The help, print and save commands open windows that take the focus;
  // afterwards the person goes on typing where they were (the caret stays).
  switch (key) {
    case Qt::Key_F1:
      ShowHelp();
      break;
    case Qt::Key_F2:
      PrintCrossword();
      m_stringGrid1->setFocus();
      break;
    case Qt::Key_F3:
      CheckAllRows();
      break;
    case Qt::Key_F4:
      RevealCurrentLetter();
      break;
    case Qt::Key_F5:
      SaveToFile();
      m_stringGrid1->setFocus();
      break;
    case Qt::Key_F6:
      SaveAsWebPage();
      m_stringGrid1->setFocus();
      break;
    case Qt::Key_F9:
      RevealCurrentWord();
      break;
    default:
      break;
  }
}

// A letter typed goes where the person means it (the whole answer over the
// letters already there, or only the missing ones) and the caret moves on.
void Form4::TypeSquareLetter(int slot, char letter) {
  const TypedResult typed = TypeLetter(m_session.state(), slot, m_stringGrid1->typingCaret(), letter);
  m_stringGrid1->SetCaret(typed.caret);
  ShowChangedSquares(typed.changedSlots);
}

void Form4::EditSquare(int slot, int position, char letter) {
  ShowChangedSquares(SetSquare(m_session.state(), slot, position, letter));
}

// The picture and every row through a changed square show it at once, and
// those rows are checked again.
void Form4::ShowChangedSquares(const std::vector<int>& changed) {
  if (changed.empty()) return;
  ShowRows(changed);
  DrawCrossword(m_stringGrid1->currentSlot());
  // Not inside the key event: the message at the finish is a modal box.
  QTimer::singleShot(0, this, &Form4::AnnounceIfSolved);
}

void Form4::ShowHelp() {
  m_help.exec();
  m_stringGrid1->setFocus();
}

void Form4::PrintCrossword() {
  const int slot = m_stringGrid1->currentSlot();
  const PageContent page{&m_session.state(), slot < 0 ? 0 : slot, true};
  PrintResult printed;
  try {
    BannerShown banner(m_banner, BannerAnchor());
    printed = m_session.Print(page);
  } catch (const std::exception& e) {
    printed = {PrintStatus::Failed, QStringLiteral("Печать не удалась: %1").arg(QString::fromLocal8Bit(e.what()))};
  }
  if (printed.status == PrintStatus::Printed) return;
  if (!AskYesNo(this, printed.message + QStringLiteral("\n\nСохранить страницу в файл PDF, чтобы напечатать её позже?"))) {
    return;
  }
  QFileDialog dialog(this, QStringLiteral("Сохранение страницы в файле PDF:"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters({QStringLiteral("PDF файлы (*.pdf) (*.pdf *.PDF)")});
  UseRussianFileView(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const PrintResult saved = SavePageAsPdf(page, dialog.selectedFiles().constFirst());
  if (saved.status != PrintStatus::Printed) ShowWarning(this, saved.message);
}

void Form4::SaveToFile() {
  QFileDialog dialog(this, QStringLiteral("Сохранение кроссворда в файле:"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("crs"));
  // The visible filter texts are those before the last parentheses; the
  // patterns in them also match lower- and upper-case names.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QString ipuzFilter = QStringLiteral("Кроссворд ipuz (*.ipuz) (*.ipuz *.IPUZ)");
  dialog.setNameFilters(
      {QStringLiteral("CRS файлы (*.CRS) (*.crs *.CRS)"), ipuzFilter, QStringLiteral("Все файлы (*.*) (*)")});
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, ipuzFilter](const QString& filter) {
    dialog.setDefaultSuffix(filter == ipuzFilter ? QStringLiteral("ipuz") : QStringLiteral("crs"));
  });
  UseRussianFileView(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  // An ipuz file goes to other programs: it is written on its own (the
  // dialog has asked before replacing a file), and the window stays as it was.
  const bool ipuz = path.endsWith(QStringLiteral(".ipuz"), Qt::CaseInsensitive);
  FileResult written;
  try {
    BannerShown banner(m_banner, BannerAnchor());
    written = ipuz ? WriteIpuzFile(ToFilePath(path), m_session.state())
                   : WriteCrosswordFile(ToFilePath(path), m_session.state(), pictureSize());
  } catch (const std::exception& e) {
    written = {FileStatus::Failed, std::string("Файл не записан: ") + e.what()};
  }
  if (!written.done()) {
    ShowWarning(this, QString::fromStdString(written.message));
    return;
  }
  if (ipuz) return;
  ShowFileInCaption(path);
}

// The crossword as a page anyone solves in a browser; the page starts empty,
// whatever has been typed here.
void Form4::SaveAsWebPage() {
  QFileDialog dialog(this, QStringLiteral("Сохранить как веб-страницу"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("html"));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters({QStringLiteral("Веб-страницы (*.html) (*.html *.htm *.HTML *.HTM)")});
  dialog.selectFile(QStringLiteral("кроссворд.html"));
  UseRussianFileView(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  std::string message;
  bool written = false;
  try {
    written = WriteWebPage(ComposeWebPage(m_session.state()), QFile::encodeName(path).toStdString(), message);
  } catch (const std::exception& e) {
    message = std::string("Веб-страница не записана: ") + e.what();
  }
  if (!written) {
    ShowWarning(this, QString::fromStdString(message));
    return;
  }
  ShowInformation(this, QStringLiteral("Веб-страница сохранена: %1\n\nЕё открывают в любом браузере, на компьютере "
                                       "или телефоне, и разгадывают прямо на странице, без интернета. "
                                       "Файл можно отправить другим.")
                            .arg(QDir::toNativeSeparators(path)));
}

// Only a reveal that changed a square counts at the finish.
void Form4::RevealCurrentWord() {
  const int slot = m_stringGrid1->currentSlot();
  if (slot < 0) return;
  const std::vector<int> changed = RevealWord(m_session.state(), slot);
  if (changed.empty()) return;
  ++m_wordsRevealed;
  ShowRows(changed);
  DrawCrossword(slot);
  AnnounceIfSolved();
}

void Form4::PictureClicked(QPointF position) {
  const CrosswordState& state = m_session.state();
  const int cell = CellAtPicturePoint(state, position);
  const int slot = SlotForClick(state, cell, m_clickedCell, m_stringGrid1->currentSlot());
  if (slot < 0 || slot >= state.SlotCount) return;
  m_clickedCell = cell;
  m_stringGrid1->setFocus();
  // The next letter goes into the clicked square. The list's own change of
  // word draws the picture for it, as a click on the clue would.
  m_stringGrid1->SelectSlot(slot, TypingStart(SquareAtCell(state, slot, cell)));
}

void Form4::CheckAllRows() { ShowAllRows(); }

void Form4::RevealCurrentLetter() {
  const int slot = m_stringGrid1->currentSlot();
  if (slot < 0) return;
  const RevealedLetter revealed = RevealLetter(m_session.state(), slot);
  if (revealed.position < 0) return;
  ++m_lettersRevealed;
  ShowRows(revealed.changedSlots);
  DrawCrossword(slot);
  AnnounceIfSolved();
}

void Form4::AnnounceIfSolved() {
  if (!isVisible()) return;
  if (!CrosswordSolved(m_session.state())) {
    m_solvedTold = false;
    return;
  }
  if (m_solvedTold) return;
  m_solvedTold = true;
  ShowInformation(this, QStringLiteral("Кроссворд решён!\n\nВремя: %1.\nОткрыто подсказкой: слов — %2, букв — %3.")
                            .arg(DurationText(m_openFor.elapsed()))
                            .arg(m_wordsRevealed)
                            .arg(m_lettersRevealed));
  m_stringGrid1->setFocus();
}

PrintResult Form4::PrintContentTo(QPrinter& printer, PrintContent content) {
  const CrosswordState& state = m_session.state();
  if (state.SlotCount <= 0) return {PrintStatus::Failed, QStringLiteral("В кроссворде нет слов.")};
  const int row = std::max(m_stringGrid1->currentSlot(), 0);
  const auto shown = std::make_unique<CrosswordState>(StateForPrintContent(state, content));
  const PageContent page{.state = shown.get(),
                         .selectedSlot = SelectedSlotForPrintContent(content, row),
                         .kind = content};
  return PrintPageTo(printer, page);
}

void Form4::OpenPrintDialog() {
  if (!isVisible()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Кроссворд"));
  // Where the pages start; the person may change paper, orientation and margins in the dialog.
  UseStandardLayout(printer);
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setWindowTitle(QStringLiteral("Печать кроссворда"));
  if (const QScreen* screen = this->screen()) dialog.resize(screen->availableGeometry().size() * 0.8);

  auto* content = new QComboBox(&dialog);
  content->setObjectName(QStringLiteral("PrintContent"));
  content->addItem(QStringLiteral("Как на экране"), int(PrintContent::Screen));
  content->addItem(QStringLiteral("Чистый бланк"), int(PrintContent::Clean));
  content->addItem(QStringLiteral("Ответы"), int(PrintContent::Answers));
  content->setToolTip(QStringLiteral("Что напечатать: кроссворд с вашими буквами, пустой кроссворд или ответы"));
  // On a toolbar row of its own: at the end of the dialog's own toolbar a
  // small screen pushes it into the overflow menu.
  if (auto* window = dialog.findChild<QMainWindow*>()) {
    auto* bar = new QToolBar(window);
    bar->setObjectName(QStringLiteral("PrintContentBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->addWidget(new QLabel(QStringLiteral(" Содержание: "), bar));
    bar->addWidget(content);
    window->addToolBarBreak();
    window->addToolBar(bar);
  }
  auto* preview = dialog.findChild<QPrintPreviewWidget*>();
  connect(content, &QComboBox::currentIndexChanged, &dialog, [preview] {
    if (preview) preview->updatePreview();
  });

  QString problem;
  connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
    try {
      const PrintResult printed = PrintContentTo(*target, PrintContent(content->currentData().toInt()));
      if (printed.status != PrintStatus::Printed) problem = printed.message;
    } catch (const std::exception& e) {
      problem = QStringLiteral("Печать не удалась: %1").arg(QString::fromLocal8Bit(e.what()));
    }
  });
  // The choice of content is what a person most likely changes first.
  QTimer::singleShot(0, content, [content] { content->setFocus(); });
  dialog.exec();
  if (!problem.isEmpty()) ShowWarning(this, problem);
  m_stringGrid1->setFocus();
}

const QWidget& Form4::BannerAnchor() const {
  if (const QWidget* main = parentWidget()) return *main;
  return *this;
}

}  // namespace zoreslov
