/*
 * Lets the person pick the word source: the built-in dictionary or a word list file, which is read
 * and reported on at once. Choose loads the session's current path and source into the controls
 * and runs the dialog. ReadList, reached from Choose, from the file button or from a caller,
 * stores the parsed list in m_list and picks default modes. UpdateControls derives from m_list and
 * the radio buttons which options and the OK button are enabled, and Accept hands the choice to
 * the Session, which alone decides whether it is taken.
 */
#include "ui/form7_word_source.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/themed_placement.h"
#include "ui/file_dialogs.h"
#include "ui/session.h"

namespace zoreslov {

namespace {

// What the report area shows until a list is read.
const QString kLineFormat = QStringLiteral(
    "В каждой строке списка — слово и вопрос к нему, например:\n"
    "СОЛНЦЕ - Звезда в центре Солнечной системы\n\n"
    "Между словом и вопросом — « - », табуляция или «;». Слово — от 2 до 20 русских букв (Ё читается как Е), "
    "без пробелов, дефисов и цифр. Файл в UTF-8 или Windows-1251; пустые строки и строки, начинающиеся с «#», "
    "пропускаются.");

}  // namespace

Form7::Form7(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QStringLiteral("Откуда брать слова"));
  setModal(true);

  m_builtIn = new QRadioButton(QStringLiteral("Встроенный словарь"), this);
  m_builtIn->setObjectName(QStringLiteral("RadioButton1"));
  m_ownList = new QRadioButton(QStringLiteral("Свой список слов:"), this);
  m_ownList->setObjectName(QStringLiteral("RadioButton2"));
  auto* sourceGroup = new QButtonGroup(this);
  sourceGroup->addButton(m_builtIn);
  sourceGroup->addButton(m_ownList);

  m_file = new QLineEdit(this);
  m_file->setObjectName(QStringLiteral("Edit1"));
  m_file->setReadOnly(true);
  m_choose = new QPushButton(QStringLiteral("Выбрать файл…"), this);
  m_choose->setObjectName(QStringLiteral("Button1"));
  // Not auto-default, so Enter presses «Готово», the dialog's default button, rather than opening
  // the file dialog.
  m_choose->setAutoDefault(false);
  m_taken = new QLabel(this);
  m_taken->setObjectName(QStringLiteral("Label1"));
  m_report = new QPlainTextEdit(this);
  m_report->setObjectName(QStringLiteral("Memo1"));
  m_report->setReadOnly(true);
  m_report->setMinimumSize(460, 110);

  auto* modeBox = new QGroupBox(QStringLiteral("Как составлять из списка"), this);
  m_themed = new QRadioButton(QStringLiteral("Тематический кроссворд: разместить слова списка (от 5 до %1 слов)")
                                  .arg(kMaxThemedWords),
                              modeBox);
  m_themed->setObjectName(QStringLiteral("RadioButton3"));
  m_fill = new QRadioButton(
      QStringLiteral("Обычный кроссворд: заполнить сетку словами списка (нужно не меньше %1 слов от 3 до 9 букв)")
          .arg(kEnoughWordsForFill),
      modeBox);
  m_fill->setObjectName(QStringLiteral("RadioButton4"));
  m_fillRefused = new QLabel(modeBox);
  m_fillRefused->setObjectName(QStringLiteral("Label2"));
  m_fillRefused->setWordWrap(true);
  m_fillRefused->setIndent(20);
  auto* modeLayout = new QVBoxLayout(modeBox);
  modeLayout->addWidget(m_themed);
  modeLayout->addWidget(m_fill);
  modeLayout->addWidget(m_fillRefused);

  m_ok = new QPushButton(QStringLiteral("Готово"), this);
  m_ok->setObjectName(QStringLiteral("Button2"));
  m_ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
  cancel->setObjectName(QStringLiteral("Button3"));
  cancel->setAutoDefault(false);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_ownList);
  fileRow->addWidget(m_file, 1);
  fileRow->addWidget(m_choose);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_builtIn);
  layout->addLayout(fileRow);
  layout->addWidget(m_taken);
  layout->addWidget(m_report, 1);
  layout->addWidget(modeBox);
  layout->addLayout(buttons);

  connect(m_choose, &QPushButton::clicked, this, &Form7::Button1Click);
  // The two source buttons share one exclusive group, so any switch between them toggles
  // m_builtIn, and this one connection covers both directions.
  connect(m_builtIn, &QRadioButton::toggled, this, &Form7::UpdateControls);
  connect(m_ok, &QPushButton::clicked, this, &Form7::Accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool Form7::Choose() {
  m_path = m_session.wordListPath();
  // Earlier reads are dropped, so nothing from a previous opening carries over when the session
  // has no list path.
  m_list = {};
  m_file->setText(m_path);
  m_taken->clear();
  m_report->setPlainText(kLineFormat);
  // The list is read afresh from the file each time, so the report shows the file as it is now;
  // ReadList also checks «Свой список» and a mode, which the next lines override.
  if (!m_path.isEmpty()) ReadList(m_path);
  // The source in use, not the defaults of the list just read.
  const bool list = m_session.wordSource() != WordSourceKind::BuiltIn;
  (list ? m_ownList : m_builtIn)->setChecked(true);
  // For the built-in source the mode buttons keep the defaults ReadList chose from the list's
  // size.
  if (list) (m_session.wordSource() == WordSourceKind::ListFill ? m_fill : m_themed)->setChecked(true);
  UpdateControls();
  return exec() == QDialog::Accepted;
}

void Form7::ReadList(const QString& path) {
  m_path = path;
  m_file->setText(path);
  // QFile::encodeName gives the path in the file system's 8-bit encoding for std::filesystem.
  m_list = ReadWordListFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
  const int taken = static_cast<int>(m_list.entries.size());
  // Three outcomes: an unread file with the reason, all lines taken, or some lines refused, with a
  // description of them in the report.
  if (m_list.status != WordListStatus::Read) {
    m_taken->setText(QStringLiteral("Список не прочитан."));
    m_report->setPlainText(QString::fromStdString(DescribeWordList(m_list)));
  } else if (m_list.refusedCount == 0) {
    m_taken->setText(QStringLiteral("Взято слов: %1.").arg(taken));
    m_report->setPlainText(QStringLiteral("Взяты все строки списка."));
  } else {
    m_taken->setText(QStringLiteral("Взято слов: %1. Не взято строк: %2:").arg(taken).arg(m_list.refusedCount));
    m_report->setPlainText(QString::fromStdString(DescribeRefusals(m_list)));
  }
  (FillWordCount(m_list) >= kEnoughWordsForFill ? m_fill : m_themed)->setChecked(true);
  // Checking m_ownList toggles m_builtIn and so calls UpdateControls, but only when it was not
  // already checked; the explicit call below covers that case.
  m_ownList->setChecked(true);
  UpdateControls();
}

void Form7::Button1Click() {
  QFileDialog dialog(this, QStringLiteral("Выбрать список слов:"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("Списки слов (*.txt *.TXT)"), QStringLiteral("Все файлы (*)")});
  if (!m_path.isEmpty()) dialog.setDirectory(QFileInfo(m_path).absolutePath());
  UseRussianFileView(dialog);
  // Cancel or an empty selection leaves the current list and controls unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ReadList(dialog.selectedFiles().constFirst());
}

void Form7::UpdateControls() {
  const bool list = m_ownList->isChecked();
  const bool usable = m_list.status == WordListStatus::Read && !m_list.entries.empty();
  // A fill from too few words could search without end.
  const bool fillable = usable && FillWordCount(m_list) >= kEnoughWordsForFill;
  m_themed->setEnabled(list);
  m_fill->setEnabled(list && fillable);
  // A checked but now disabled fill button would otherwise stay chosen; e.g. reading a small list
  // after a large one moves the choice to the themed layout.
  if (!fillable && m_fill->isChecked()) m_themed->setChecked(true);
  m_fillRefused->setText(usable && !fillable ? QStringLiteral("Обычный кроссворд из этого списка не составить: %1.")
                                                   .arg(FillShortfallText(m_list))
                                             : QString());
  // The explanation line is shown only for a readable list that is too small for the fill.
  m_fillRefused->setVisible(!m_fillRefused->text().isEmpty());
  // OK is always on for the built-in dictionary; for a list it needs a read list with at least one
  // word, the same test Session::UseWordList makes.
  m_ok->setEnabled(!list || usable);
}

void Form7::Accept() {
  if (m_builtIn->isChecked()) {
    m_session.UseBuiltInDictionary();
  } else if (!m_session.UseWordList(m_path, m_list, m_themed->isChecked())) {
    return;
  }
  accept();
}

}  // namespace zoreslov
