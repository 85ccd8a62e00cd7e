/*
 * Runs the main window. CreateControls builds fixed-size widgets, and half a second after the
 * first non-spontaneous show a one-shot timer loads the dictionary. The handlers start a
 * generation run, interrupt it, choose the word source or reopen a crossword from file. A run
 * happens inside Button3Click itself: the generator calls back through GenerationHooks to pump
 * events, feed the depth gauge and start or stop the one-second counter timer. FinishRun then
 * reports the outcome and opens the solving window modally with this window hidden. m_runActive
 * and m_closePending are shared guards: create, word source and open return early during a run,
 * and a close is deferred until FinishRun.
 */
#include "ui/form1_main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QUrl>
#include <exception>
#include <optional>

#include "core/parse_number.h"
#include "core/run_control.h"
#include "core/russian_plural.h"
#include "core/themed_placement.h"
#include "persistence/last_crossword.h"
#include "ui/contact.h"
#include "ui/file_dialogs.h"
#include "ui/form4_solving_window.h"
#include "ui/form5_banner.h"
#include "ui/form6_help_window.h"
#include "ui/form7_word_source.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui/solving_layout.h"
#include "ui/text_conversion.h"
#include "ui/ui_fonts.h"
#include "ui/ui_resources.h"

namespace zoreslov {

namespace {

// Client area size; the constructor fixes the window to it.
constexpr int kClientWidth = 717;
constexpr int kClientHeight = 459;
// Period of Timer1, which copies the variant counter into Edit2 while a search runs.
constexpr int kCounterTickMs = 1000;
// Wait between a showing and Timer2Timer, which loads the dictionary on the first showing only.
constexpr int kFirstShowDelayMs = 500;
const QColor kContactColour(Qt::blue);
// Set while the mouse moves over the contact line; moving over the title picture restores
// kContactColour (see eventFilter).
const QColor kContactHoverColour(Qt::red);

QString MainCaption() {
  // The run of spaces pushes the second half of the caption away from the program name in the
  // title bar.
  return QStringLiteral("ЗОРЕСЛОВ") + QString(131, QLatin1Char(' ')) + QStringLiteral("2019 г.  Версия  1.57");
}

// Caption of the solving window for a freshly generated crossword; FinishRun passes
// state.SlotCount as the word count.
QString NewCrosswordCaption(const QString& wordCount) {
  return QStringLiteral("НОВЫЙ КРОССВОРД - ") + wordCount +
         QStringLiteral(" слов.         F1- Помощь. F2- Печать. F5- Сохранение. F9- Подсказка.");
}

// captionStart comes from the caller: Button1Click and Button2Click each pass their own prefix.
QString ReopenedCaption(const QString& captionStart, const QString& wordCount) {
  return captionStart + wordCount + QStringLiteral(" слов.       Печать - F2, сохранить - F5, подсказка - F9");
}

// Common look of Edit1, Edit2 and Edit3; callers set read-only and frame themselves.
QLineEdit* NumberField(QWidget* parent, const char* name, const QRect& geometry) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setGeometry(geometry);
  field->setAlignment(Qt::AlignCenter);
  field->setFont(TahomaFont(16, true));
  return field;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

Form1::Form1(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_session(session) {
  InitUiResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(MainCaption());
  setWindowIcon(QIcon(QStringLiteral(":/zoreslov/pictures/zoreslov.png")));
  setFont(TahomaFont(11));
  setFixedSize(kClientWidth, kClientHeight);
  // Centred rather than at the designed place, which leaves a small screen.
  if (const QScreen* screen = this->screen()) {
    // size() is the client area; adding kDesignedFrame centres the framed window as a whole on the
    // available screen area.
    move(CentredPlace(size() + kDesignedFrame, screen->availableGeometry()));
  }
  CreateControls();

  // The start-up reset; the dictionary follows half a second after the first showing.
  m_firstShowPending = true;
  // Only the state is cleared here. Timer2Timer sets the grid size and loads the dictionary only
  // while m_firstShowPending is set, so later showings just reset the fields.
  ClearCrosswordState(m_session.state());

  m_form5 = new Form5(this);
  m_form6 = new Form6(this);
  // Form4 keeps references to the banner and help windows, so it is created after Form5 and Form6.
  m_form4 = new Form4(m_session, *m_form5, *m_form6, this);
  m_form7 = new Form7(m_session, this);
  // When the solving window closes, SolvingWindowClosed shows this window again and reports any
  // save problem.
  connect(m_form4, &Form4::solvingWindowClosed, this, &Form1::SolvingWindowClosed);
  // Queued: the help is a modal window, not to be run inside a key event.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &Form1::ShowHelp, Qt::QueuedConnection);
}

void Form1::ShowHelp() {
  // While the solving window is open this window is hidden, so F1 on it opens no help from here.
  if (isVisible()) m_form6->exec();
}

Form1::~Form1() = default;

void Form1::CreateControls() {
  m_panel2 = new QFrame(this);
  m_panel2->setObjectName(QStringLiteral("Panel2"));
  m_panel2->setGeometry(8, 8, 441, 397);
  m_panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_panel2->setLineWidth(1);

  m_image1 = new QLabel(m_panel2);
  m_image1->setObjectName(QStringLiteral("Image1"));
  m_image1->setGeometry(m_panel2->contentsRect());
  m_image1->setAlignment(Qt::AlignCenter);
  const QPixmap title(QStringLiteral(":/zoreslov/pictures/title.png"));
  if (!title.isNull()) {
    // Scaled to the label keeping the aspect ratio; a missing picture leaves the label empty.
    m_image1->setPixmap(title.scaled(m_image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  // Mouse tracking makes MouseMove arrive without a pressed button; the filter turns it into the
  // hover colour.
  m_image1->setMouseTracking(true);
  m_image1->installEventFilter(this);

  m_label3 = new QLabel(QString::fromUtf8(kContactLineUtf8), m_panel2);
  m_label3->setObjectName(QStringLiteral("Label3"));
  m_label3->setGeometry(45, 366, 361, 19);
  QFont contactFont = TahomaFont(16, true);
  contactFont.setUnderline(true);
  m_label3->setFont(contactFont);
  m_label3->setCursor(Qt::PointingHandCursor);
  m_label3->setMouseTracking(true);
  m_label3->installEventFilter(this);
  // The contact line overlaps the picture label inside Panel2, so it must be stacked above it to
  // be seen and clicked.
  m_label3->raise();
  SetContactColour(kContactColour);

  m_label2 = new QLabel(QStringLiteral("Слов в кроссворде:"), this);
  m_label2->setObjectName(QStringLiteral("Label2"));
  m_label2->setGeometry(504, 64, 100, 13);

  m_edit3 = NumberField(this, "Edit3", QRect(626, 56, 37, 27));
  m_edit3->setReadOnly(true);

  m_trackBar1 = new QSlider(Qt::Horizontal, this);
  m_trackBar1->setObjectName(QStringLiteral("TrackBar1"));
  m_trackBar1->setGeometry(465, 94, 241, 33);
  m_trackBar1->setRange(kMinWordCount, kMaxWordCount);
  // ShowWordSource later changes the maximum and tick interval to suit the word source.
  m_trackBar1->setValue(kMinWordCount);
  m_trackBar1->setSingleStep(1);
  m_trackBar1->setPageStep(2);
  m_trackBar1->setTickPosition(QSlider::TicksBelow);
  m_trackBar1->setTickInterval(1);
  connect(m_trackBar1, &QSlider::valueChanged, this, &Form1::TrackBar1Change);

  m_label5 = new QLabel(QStringLiteral("Уровень:"), this);
  m_label5->setObjectName(QStringLiteral("Label5"));
  m_label5->setGeometry(504, 138, 60, 16);
  m_comboBox1 = new QComboBox(this);
  m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
  m_comboBox1->setGeometry(570, 133, 93, 25);
  for (DictionaryLevel level : kAllLevels) {
    // Item data carries the level. Setting the current index from the level's number relies on
    // kAllLevels listing the levels in order of their values.
    m_comboBox1->addItem(QString::fromUtf8(LevelTitle(level)), static_cast<int>(level));
  }
  m_comboBox1->setCurrentIndex(static_cast<int>(m_session.level()));
  // activated fires only on a user's choice, so the setCurrentIndex calls in Timer2Timer and
  // ComboBox1Change do not re-enter ComboBox1Change.
  connect(m_comboBox1, &QComboBox::activated, this, &Form1::ComboBox1Change);

  m_label1 = new QLabel(QStringLiteral("РАССМОТРЕНО ВАРИАНТОВ:"), this);
  m_label1->setObjectName(QStringLiteral("Label1"));
  m_label1->setGeometry(520, 166, 143, 13);

  m_edit2 = NumberField(this, "Edit2", QRect(473, 185, 233, 27));

  m_edit1 = NumberField(this, "Edit1", QRect(465, 226, 233, 24));
  m_edit1->setReadOnly(true);
  m_edit1->setFrame(false);
  // The gauge takes the button colour as its background and red text, so the frameless field reads
  // as a strip of stars on the window.
  QPalette gauge = m_edit1->palette();
  gauge.setColor(QPalette::Base, gauge.color(QPalette::Button));
  gauge.setColor(QPalette::Text, Qt::red);
  m_edit1->setPalette(gauge);
  // Numbers written by the backtrackDepth hook are turned into stars by Edit1Change.
  connect(m_edit1, &QLineEdit::textChanged, this, &Form1::Edit1Change);

  m_panel1 = new QFrame(this);
  m_panel1->setObjectName(QStringLiteral("Panel1"));
  m_panel1->setGeometry(8, 414, 698, 5);
  m_panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

  m_button3 = Button(this, "Button3", QStringLiteral("Создать кроссворд"), QRect(8, 425, 153, 26));
  m_button4 = Button(this, "Button4", QStringLiteral("Прервать процесс"), QRect(192, 425, 153, 26));
  m_button1 = Button(this, "Button1", QStringLiteral("Прочитать последний"), QRect(375, 426, 153, 25));
  m_button2 = Button(this, "Button2", QStringLiteral("Прочитать сохраненный"), QRect(553, 426, 153, 25));
  // Nothing can be generated before the dictionary is loaded.
  m_button3->setEnabled(false);
  // Interrupt is enabled only between the start of a run and its end or its finished crossword.
  m_button4->setEnabled(false);
  connect(m_button3, &QPushButton::clicked, this, &Form1::Button3Click);
  connect(m_button4, &QPushButton::clicked, this, &Form1::Button4Click);
  connect(m_button1, &QPushButton::clicked, this, &Form1::Button1Click);
  connect(m_button2, &QPushButton::clicked, this, &Form1::Button2Click);

  m_button5 = Button(this, "Button5", QStringLiteral("Откуда брать слова…"), QRect(465, 262, 241, 25));
  // Both stay disabled until Timer2Timer has loaded the dictionary.
  m_button5->setEnabled(false);
  m_comboBox1->setEnabled(false);
  connect(m_button5, &QPushButton::clicked, this, &Form1::Button5Click);
  m_label4 = new QLabel(this);
  m_label4->setObjectName(QStringLiteral("Label4"));
  m_label4->setGeometry(465, 293, 241, 112);
  m_label4->setWordWrap(true);
  m_label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Tab order as listed, from the gauge through the buttons to the word-source button.
  setTabOrder(m_edit1, m_button3);
  setTabOrder(m_button3, m_edit2);
  setTabOrder(m_edit2, m_trackBar1);
  setTabOrder(m_trackBar1, m_edit3);
  setTabOrder(m_edit3, m_button4);
  setTabOrder(m_button4, m_button1);
  setTabOrder(m_button1, m_button2);
  setTabOrder(m_button2, m_button5);

  m_timer1.setObjectName(QStringLiteral("Timer1"));
  m_timer1.setInterval(kCounterTickMs);
  // Started and stopped by the searchStarted and searchEnded hooks of a run.
  connect(&m_timer1, &QTimer::timeout, this, &Form1::Timer1Timer);
  m_timer2.setObjectName(QStringLiteral("Timer2"));
  m_timer2.setInterval(kFirstShowDelayMs);
  // Single-shot: each FormShow restarts it once.
  m_timer2.setSingleShot(true);
  connect(&m_timer2, &QTimer::timeout, this, &Form1::Timer2Timer);
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only showings made by the program (such as show() after the solving window closes) reset the
  // fields, not those from the window system.
  if (!event->spontaneous()) FormShow();
}

void Form1::FormShow() {
  m_timer1.stop();
  m_edit2->clear();
  m_edit3->setText(QString::number(m_trackBar1->value()));
  m_timer2.start();
  // Reopening the last crossword is offered only while its file exists.
  m_button1->setEnabled(LastCrosswordExists());
}

void Form1::Timer2Timer() {
  m_edit2->clear();
  m_timer2.stop();
  // Runs after every showing but loads the dictionary only the first time.
  if (!m_firstShowPending) return;
  m_firstShowPending = false;
  m_session.state().GridSize = kStandardGridSize;
  m_edit3->setText(QString::number(kMinWordCount));
  m_trackBar1->setValue(kMinWordCount);
  m_session.random().Seed(m_session.NextSeed());
  const DictionaryLoadResult loaded = m_session.LoadDictionary();
  m_edit2->clear();
  // On a failed load the create, word-source and level controls stay disabled.
  if (loaded.status != DictionaryLoadStatus::Loaded) {
    ShowWarning(this, loaded.message);
    return;
  }
  m_button3->setEnabled(!m_runActive);
  m_button5->setEnabled(!m_runActive);
  m_comboBox1->setCurrentIndex(static_cast<int>(m_session.level()));
  const QString restored = m_session.RestoreWordSource();
  ShowWordSource();
  // The warning from restoring the word source comes after the label shows the source in use.
  if (!restored.isEmpty()) ShowWarning(this, restored);
}

void Form1::ShowWordSource() {
  m_label4->setText(m_session.wordSourceText());
  // A themed list is laid out with up to 60 words; the fill takes 5 to 20.
  const bool themed = m_session.wordSource() == WordSourceKind::ListThemed;
  // If the slider's value exceeds the new maximum, QSlider lowers it and valueChanged updates
  // Edit3 through TrackBar1Change.
  m_trackBar1->setMaximum(themed ? kMaxThemedWords : kMaxWordCount);
  m_trackBar1->setTickInterval(themed ? 5 : 1);
  EnableLevelChoice();
}

// The level picks words of the built-in dictionary; an own list is taken whole.
void Form1::EnableLevelChoice() {
  const bool builtIn = m_session.wordSource() == WordSourceKind::BuiltIn;
  // Enabled only for the built-in dictionary, outside a run, after a load.
  m_comboBox1->setEnabled(builtIn && !m_runActive && m_session.dictionaryLoaded());
  m_comboBox1->setToolTip(builtIn ? QStringLiteral("Лёгкий: только известные слова; Обычный: и редкие; "
                                                   "Трудный: весь словарь")
                                  : QStringLiteral("Уровень относится ко встроенному словарю; "
                                                   "слова своего списка берутся все"));
}

// The next crossword takes the chosen level; a level the program lacks is
// refused and the choice goes back to the level in use.
void Form1::ComboBox1Change(int index) {
  const auto level = static_cast<DictionaryLevel>(m_comboBox1->itemData(index).toInt());
  const DictionaryLoadResult used = m_session.UseLevel(level);
  if (used.status != DictionaryLoadStatus::Loaded) {
    // m_session.level() is still the level in use, so the combo box goes back to it.
    m_comboBox1->setCurrentIndex(static_cast<int>(m_session.level()));
    ShowWarning(this, used.message);
  }
}

void Form1::Button5Click() {
  if (m_runActive || !m_session.dictionaryLoaded()) return;
  m_form7->Choose();
  ShowWordSource();
}

void Form1::Timer1Timer() {
  // Clearing Edit1 empties the depth gauge once a second; the next backtrackDepth report redraws
  // it.
  CounterTick(m_session.state());
  m_edit2->setText(QString::number(m_session.state().VariantCounter));
  m_edit1->clear();
}

void Form1::TrackBar1Change(int position) { m_edit3->setText(QString::number(position)); }

// The depth gauge: a number written into Edit1 becomes that many pieces,
// "*" for an even number, "* " for an odd one.
void Form1::Edit1Change(const QString& text) {
  // The stars written below fire textChanged again, and the leading '*' stops a second conversion;
  // empty text does the same.
  if (text.isEmpty() || text.startsWith(QLatin1Char('*'))) return;
  const int32_t depth = ParseNumber(ToCp1251(text));
  // Example: "3" is odd, so the gauge becomes "* * * "; "4" gives "****". A depth of 0 or below
  // leaves it empty.
  const QString piece = depth % 2 == 0 ? QStringLiteral("*") : QStringLiteral("* ");
  QString gauge;
  for (int32_t i = 0; i < depth; ++i) gauge += piece;
  m_edit1->setText(gauge);
}

void Form1::SetContactColour(const QColor& colour) {
  QPalette palette = m_label3->palette();
  palette.setColor(QPalette::WindowText, colour);
  m_label3->setPalette(palette);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_label3) {
    if (event->type() == QEvent::MouseMove) {
      SetContactColour(kContactHoverColour);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
               m_label3->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
      Label3Click();
    }
  } else if (watched == m_image1 && event->type() == QEvent::MouseMove) {
    SetContactColour(kContactColour);
  }
  // Events are only watched, never consumed, so the labels keep their own handling.
  return QWidget::eventFilter(watched, event);
}

// With no handler for "mailto:" links nothing happens, as with any link.
void Form1::Label3Click() {
  QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(kContactAddress)));
}

void Form1::Button3Click() {
  if (m_runActive || !m_session.dictionaryLoaded()) return;
  // From here until FinishRun every command but Interrupt is refused or disabled.
  m_runActive = true;
  // A close from an earlier run must not end this one.
  m_closePending = false;
  m_button3->setEnabled(false);
  m_button4->setEnabled(true);
  m_button1->setEnabled(false);
  m_button2->setEnabled(false);
  m_button5->setEnabled(false);
  m_comboBox1->setEnabled(false);
  m_runReport.clear();
  m_bestSoFarKept = false;
  ShowWordSource();
  CrosswordState& state = m_session.state();
  // A list's own title goes with every crossword made from it.
  state.Title = m_session.wordSource() == WordSourceKind::BuiltIn ? Bytes() : m_session.wordListTitle();
  state.VariantCounter = 0;
  state.InterruptRequested = false;
  m_edit2->setText(QString::number(state.VariantCounter));

  GenerationHooks hooks;
  // Pumps events during the search so the Interrupt button and closing the window are still
  // handled.
  hooks.processEvents = ThrottledEvents([] { QCoreApplication::processEvents(); });
  // The depth goes to Edit1 as a number; Edit1Change turns it into stars.
  hooks.backtrackDepth = [this](int32_t depth) { m_edit1->setText(QString::number(depth)); };
  hooks.searchStarted = [this] { m_timer1.start(); };
  hooks.searchEnded = [this] { m_timer1.stop(); };

  GenerationResult result;
  try {
    if (m_session.wordSource() == WordSourceKind::ListThemed) {
      // The themed search shows its counter as it goes: it lasts about a second.
      GenerationHooks themed = hooks;
      themed.counterChanged = [this](int32_t value) { m_edit2->setText(QString::number(value)); };
      const ThemedOutcome outcome = RunThemedPlacement(state, m_session.activeDictionary(), m_session.random(),
                                                       m_session.NextSeed(), m_trackBar1->value(), themed);
      result = outcome.result;
      if (!outcome.notice.empty()) {
        m_label4->setText(m_session.wordSourceText() + QLatin1Char('\n') + QString::fromStdString(outcome.notice));
      }
      if (!outcome.unplaced.empty()) {
        QStringList words;
        for (int32_t e : outcome.unplaced) words.append(FromCp1251(m_session.activeDictionary().entries[e].word));
        m_runReport = QStringLiteral("Не поместились в кроссворд (%1): %2.").arg(words.size()).arg(words.join(QStringLiteral(", ")));
      }
      // The best crossword so far is offered only after an interruption that placed at least two
      // words.
      m_bestSoFarKept = result.status == GenerationStatus::Interrupted && outcome.placed >= 2;
    } else {
      // A list may hold too few words of some length for any layout: its fill
      // gives up after a while instead of searching without end.
      SearchDeadline deadline(state, m_session.options().listFillLimit);
      if (m_session.wordSource() == WordSourceKind::ListFill) {
        // Only a ListFill run gets the deadline in its event hook.
        hooks.processEvents = deadline.hook(std::move(hooks.processEvents));
      }
      result = RunGeneration(state, m_session.activeIndex(), m_session.random(), m_session.NextSeed(),
                             [this] { return m_trackBar1->value(); }, hooks);
      // An interruption by the deadline, not by a close, becomes a failure with an explanation.
      // FinishRun then shows a warning instead of "Прерывание пользователя!".
      if (deadline.passed() && result.status == GenerationStatus::Interrupted && !m_closePending) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_session.options().listFillLimit);
        result = {GenerationStatus::Failed,
                  QStringLiteral("Из этого списка кроссворд из %1 слов не составился за %2 с: в списке, видимо, "
                                 "мало слов какой-то длины от 3 до 9 букв. Задайте меньше слов, дополните список "
                                 "или составьте тематический кроссворд.")
                      .arg(m_trackBar1->value())
                      .arg(seconds.count())
                      .toStdString()};
      }
    }
  } catch (const std::exception& e) {
    // An exception becomes a failed result, so FinishRun still restores the controls.
    result = {GenerationStatus::Failed, std::string("Кроссворд составить не удалось: ") + e.what()};
  }
  // Stopped here as well, in case the run ended without its searchEnded hook.
  m_timer1.stop();
  FinishRun(result);
}

void Form1::FinishRun(const GenerationResult& result) {
  CrosswordState& state = m_session.state();
  // A crossword counts as finished only if nothing asked to stop it and no close is pending.
  bool finished = result.status == GenerationStatus::Finished && !state.InterruptRequested && !m_closePending;
  if (finished) {
    m_form4->DrawNewCrossword(0);
    m_edit2->setText(QString::number(state.VariantCounter) + QStringLiteral(" - ГОТОВО!"));
    m_edit1->clear();
    // The crossword is done: there is nothing left to interrupt.
    m_button4->setEnabled(false);
    QCoreApplication::processEvents();
    // The pause keeps "ГОТОВО!" on screen. WaitWithEvents ends it early when an interrupt or close
    // is requested.
    WaitWithEvents(m_session.options().finishPause);
    // Closing the main window during the pause still ends the program.
    finished = !state.InterruptRequested && !m_closePending;
    if (finished) {
      QApplication::beep();
      if (!m_runReport.isEmpty()) ShowInformation(this, m_runReport);
      hide();
      m_form4->OpenModal(NewCrosswordCaption(QString::number(state.SlotCount)));
    }
  }
  if (!finished) {
    m_edit2->clear();
    m_edit1->clear();
    // A deferred close shows no messages: the window closes below.
    if (!m_closePending) {
      if (result.status == GenerationStatus::Failed) {
        ShowWarning(this, QString::fromStdString(result.message));
      } else if (m_bestSoFarKept) {
        // An interrupted themed search has a crossword to offer: the best it
        // found so far, whole and valid.
        QApplication::beep();
        QString question = QStringLiteral("Составление прервано. Лучший кроссворд, найденный до сих пор: %1 %2 на "
                                          "сетке %3 × %3.")
                               .arg(state.SlotCount)
                               .arg(QString::fromUtf8(RussianPlural(state.SlotCount, "слово", "слова", "слов")))
                               .arg(state.GridSize);
        if (!m_runReport.isEmpty()) question += QLatin1Char('\n') + m_runReport;
        question += QStringLiteral("\n\nОткрыть его или отказаться?");
        // A close may have been requested while the question was open.
        if (AskChoice(this, question, QStringLiteral("Открыть"), QStringLiteral("Отказаться")) && !m_closePending) {
          finished = true;
          m_form4->DrawNewCrossword(0);
          hide();
          m_form4->OpenModal(NewCrosswordCaption(QString::number(state.SlotCount)));
        }
      } else {
        QApplication::beep();
        ShowInformation(this, QStringLiteral("Прерывание пользователя!"));
      }
    }
  }

  // Both paths end here: counter text, controls and the level choice are restored before any
  // deferred close.
  m_edit2->setText(finished ? QString::number(state.VariantCounter) + QStringLiteral(" - ГОТОВО!") : QString());
  m_edit1->clear();
  QCoreApplication::processEvents();
  m_button3->setEnabled(true);
  m_button4->setEnabled(false);
  m_button1->setEnabled(true);
  m_button2->setEnabled(true);
  m_button5->setEnabled(true);
  m_runActive = false;
  EnableLevelChoice();
  // m_runActive is now false, so closeEvent accepts this close.
  if (m_closePending) close();
}

void Form1::WaitWithEvents(std::chrono::milliseconds duration) {
  constexpr int kSliceMs = 20;
  QElapsedTimer clock;
  clock.start();
  const CrosswordState& state = m_session.state();
  // Waits in slices of a local event loop, each ended by a single-shot timer, and checks the stop
  // conditions between slices. Example: 1000 ms takes about 50 slices, and a stop is seen within
  // 20 ms.
  while (clock.elapsed() < duration.count() && !state.InterruptRequested && !m_closePending) {
    QEventLoop slice;
    // The last slice is cut to the time left.
    const auto left = duration.count() - clock.elapsed();
    QTimer::singleShot(static_cast<int>(std::min<qint64>(kSliceMs, left)), &slice, &QEventLoop::quit);
    slice.exec();
  }
}

// Only records the request; the run sees it in its own checks and returns to FinishRun.
void Form1::Button4Click() { RequestInterrupt(m_session.state()); }

void Form1::closeEvent(QCloseEvent* event) {
  if (m_runActive) {
    // The run is nested in a button handler below us: stop it, and close
    // once it has returned (a fraction of a second later).
    m_closePending = true;
    RequestInterrupt(m_session.state());
    event->ignore();
    return;
  }
  event->accept();
}

// The last crossword's caption does not name its file.
void Form1::Button1Click() { OpenCrossword(FromFilePath(LastCrosswordPath()), QStringLiteral("ПОСЛЕДНИЙ КРОССВОРД - ")); }

void Form1::Button2Click() {
  QFileDialog dialog(this, QStringLiteral("Загрузить сохраненный кроссворд:"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A typed name of no existing file skips the banner and goes straight to the reader.
  dialog.setFileMode(QFileDialog::AnyFile);
  // As the solving window saves them.
  dialog.setDefaultSuffix(QStringLiteral("crs"));
  // The visible filter texts are those before the last parentheses; the
  // patterns in them also match lower- and upper-case names.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters({QStringLiteral("Файлы (*.CRS) (*.crs *.CRS)"),
                         QStringLiteral("Кроссворд ipuz (*.ipuz) (*.ipuz *.IPUZ)"), QStringLiteral("Все файлы (*.*) (*)")});
  UseRussianFileView(dialog);
  // Cancelling, or accepting with no file, does nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenCrossword(dialog.selectedFiles().constFirst(), QStringLiteral("СОХРАНЕННЫЙ КРОССВОРД - "), true);
}

void Form1::OpenCrossword(const QString& path, const QString& captionStart, bool nameInCaption) {
  if (m_runActive) return;
  CrosswordState& state = m_session.state();
  FileResult read;
  PictureSize size;
  try {
    std::optional<BannerShown> banner;
    // The banner is shown only for an existing file. Its object lives in the try block, so it is
    // destroyed before any warning appears.
    if (QFileInfo(path).isFile()) banner.emplace(*m_form5, *this);
    read = ReadCrosswordForSolving(ToFilePath(path), state, size);
  } catch (const std::exception& e) {
    // A failed read leaves the main window shown and reports the message.
    read = {FileStatus::Failed, std::string("Файл не прочитан: ") + e.what()};
  }
  if (!read.done()) {
    ShowWarning(this, QString::fromStdString(read.message));
    return;
  }
  // Edit3 shows the word count of the loaded crossword, and the caption takes it from there.
  m_edit3->setText(QString::number(state.SlotCount));
  hide();
  // A reopened crossword keeps the letters already entered in it.
  m_form4->OpenModal(ReopenedCaption(captionStart, m_edit3->text()), EnteredLettersOnOpening::Keep,
                     nameInCaption ? path : QString());
}

void Form1::SolvingWindowClosed(const QString& saveProblem) {
  m_edit2->clear();
  // This showing is non-spontaneous, so FormShow resets the fields and re-checks the last
  // crossword's file; the dictionary is not reloaded.
  show();
  if (!saveProblem.isEmpty()) ShowWarning(this, saveProblem);
}

}  // namespace zoreslov
